#pragma once

// The machine's print system as the print run meets it: the printer that the
// print dialog starts from, and the printers installed. Asking either loads
// the print system and asks the print server. Tests put a print system of
// their own in its place, so that what a run does never depends on the
// printers of the machine it runs on.

#include <QStringList>

#include <memory>

class QPrinter;

namespace kt36 {

class PrintSystem {
public:
  virtual ~PrintSystem() = default;
  // A new printer at high resolution, set to the default printer where the
  // system has one.
  virtual std::unique_ptr<QPrinter> makePrinter() = 0;
  // The names of the printers installed.
  virtual QStringList installedPrinters() = 0;
};

// The print system in force: the machine's unless another is installed.
PrintSystem &printSystem();
// Installs a print system (not owned); nullptr restores the machine's.
void setPrintSystem(PrintSystem *system);

} // namespace kt36
