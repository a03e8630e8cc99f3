#pragma once

// The print run: the printer is chosen (the print dialog in the program, a
// PDF file in the tools and tests), then the chosen sections print in their
// fixed order into one document.
//
// A run never changes the data: what a dialog loaded for printing repairs in
// the data model is put back when the run ends, so the data never count as
// changed because of a print. Cancel in the print dialog ends the run quietly;
// any failure (no printer, the printer cannot start or reports an error, the
// file cannot be written, a section fails) gives the document up, leaves
// whatever the output path named as it was and says so in one message, which
// names the printer, or the file and the system's reason.

#include "platform/dialogseam.h"
#include "print/printsections.h"
#include "print/printsurface.h"

#include <QPageSize>
#include <QPrinter>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <span>

class QWidget;

namespace kt36 {

struct PrintRunState {
  // The selection dialog's ticks as its last OK saved them (0 clear, 1
  // ticked), by item.
  std::array<std::int16_t, kPrintItemCount> PrintItem{};
  // True when the last run went to its end.
  bool PrintOK = false;
};
PrintRunState &printRun();

// Where a run prints.
class PrinterChooser {
public:
  virtual ~PrinterChooser() = default;
  // Asks for the printer (the print dialog, or the print set-up dialog when
  // `setupDialog`) and gives the surface that prints on it, owned by the
  // chooser and valid until the next call; nullptr when the user cancelled.
  virtual PrintSurface *choosePrinter(bool setupDialog) = 0;
  // The printer set-up alone (the selection dialog's Set); Cancel changes
  // nothing. A chooser that asks nothing has nothing to set up.
  virtual void showSetup() {}
};

// The chooser in force: the print dialog unless another is installed.
PrinterChooser &printerChooser();
// Installs a chooser (not owned); nullptr restores the print dialog.
void setPrinterChooser(PrinterChooser *chooser);

// The print dialog (or, with `setupDialog`, the print set-up dialog) over a
// printer: true when the user accepted it, the printer then set as chosen.
// Tests answer in its place as the user would (a printer, a file, a paper).
using PrinterDialogSeam = platform::DialogSeam<bool(QWidget *, QPrinter &, bool)>;
PrinterDialogSeam &printerDialogs();

// The program's chooser: the system's print dialog (or print set-up dialog)
// over one printer that keeps its settings between runs, made at the first
// Print or Set.
class DialogPrinterChooser : public PrinterChooser {
public:
  DialogPrinterChooser();
  ~DialogPrinterChooser() override;
  // The window the dialogs belong to.
  void setParent(QWidget *parent) { parent_ = parent; }
  PrintSurface *choosePrinter(bool setupDialog) override;
  void showSetup() override;

private:
  void preparePrinter();

  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<PrinterSurface> surface_;
  QWidget *parent_ = nullptr;
};

// Prints into a PDF file of the given paper size, asking nothing.
class PdfPrinterChooser : public PrinterChooser {
public:
  explicit PdfPrinterChooser(const QString &path,
                             const QPageSize &pageSize = QPageSize(QPageSize::A4));
  ~PdfPrinterChooser() override;
  PrintSurface *choosePrinter(bool setupDialog) override;

private:
  QPrinter printer_;
  std::unique_ptr<PrinterSurface> surface_;
};

// The driver: prints the sections whose items of PrintItem are non-zero, in
// their fixed order, each from a fresh page; the result is PrintOK.
// `setupDialog`: the selection dialog's Set was used, so the print set-up
// dialog asks for the printer.
bool PrintSelectedItems(bool setupDialog = false);
// The same over another table of sections (tests).
bool PrintSelectedItems(std::span<const PrintSection> sections, bool setupDialog);

} // namespace kt36
