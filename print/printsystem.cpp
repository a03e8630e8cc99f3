/*
 * Hands out the print system in force: the one installed through a pointer that both functions
 * share, else a machine one backed by Qt's printer classes.
 */
#include "print/printsystem.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace kt36 {

namespace {

class MachinePrintSystem : public PrintSystem {
public:
  std::unique_ptr<QPrinter> makePrinter() override {
    return std::make_unique<QPrinter>(QPrinter::HighResolution);
  }
  QStringList installedPrinters() override { return QPrinterInfo::availablePrinterNames(); }
};

PrintSystem *&installedPrintSystem() {
  static PrintSystem *system = nullptr;
  return system;
}

} // namespace

PrintSystem &printSystem() {
  if (PrintSystem *system = installedPrintSystem())
    return *system;
  // Built on the first call that finds nothing installed, then kept for later calls.
  static MachinePrintSystem machine;
  return machine;
}

void setPrintSystem(PrintSystem *system) {
  installedPrintSystem() = system;
}

} // namespace kt36
