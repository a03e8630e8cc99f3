#include "print/printdriver.h"

#include "core/messages.h"
#include "core/records.h"
#include "core/state.h"
#include "platform/msgbox.h"
#include "print/printframe.h"
#include "print/printsystem.h"
#include "print/printtext.h"

#include <QPageSetupDialog>
#include <QPrintDialog>

#include <exception>

namespace kt36 {

namespace {

constexpr double kTextPoints = 10;

PrinterChooser *&installedChooser() {
  static PrinterChooser *chooser = nullptr;
  return chooser;
}

// What a dialog loaded for printing may change in the data model, put back
// when the run ends on any path.
class DataKeeper {
public:
  DataKeeper()
      : data_(state().WorkingData), channels_(state().ChannelList),
        edit_(state().RadioSettingsEdit) {}
  ~DataKeeper() {
    ProgramState &s = state();
    s.WorkingData = data_;
    s.ChannelList = channels_;
    s.RadioSettingsEdit = edit_;
  }
  DataKeeper(const DataKeeper &) = delete;
  DataKeeper &operator=(const DataKeeper &) = delete;

private:
  DataFileType data_;
  ChannelArray channels_;
  RadioSettingsType edit_;
};

void reportFailure(const QString &reason) {
  QString text = printText(printTexts().PrintTextFailed);
  if (!reason.isEmpty())
    text += QLatin1Char('\n') + reason;
  platform::showMessage(text, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
}

} // namespace

PrintRunState &printRun() {
  static PrintRunState run;
  return run;
}

PrinterChooser &printerChooser() {
  if (PrinterChooser *chooser = installedChooser())
    return *chooser;
  // Made once and kept to the end of the process: its printer must not be
  // torn down after the application object is gone.
  static auto *dialogs = new DialogPrinterChooser;
  return *dialogs;
}

void setPrinterChooser(PrinterChooser *chooser) {
  installedChooser() = chooser;
}

// ---- Choosers -----------------------------------------------------------------------

DialogPrinterChooser::DialogPrinterChooser() = default;
DialogPrinterChooser::~DialogPrinterChooser() = default;

// The printer is made when it is first asked for: making one loads the print
// system and asks the print server for its printers, which opening the
// selection dialog has no need of.
// A printer that could not start (none is installed) stays marked active and
// refuses every later change, so the user's next choice in the print dialog
// (a file, another paper) would be lost: it is replaced by a new printer with
// the same choices.
void DialogPrinterChooser::preparePrinter() {
  surface_.reset();
  if (!printer_) {
    printer_ = printSystem().makePrinter();
    return;
  }
  if (printer_->printerState() != QPrinter::Active)
    return;
  std::unique_ptr<QPrinter> fresh = printSystem().makePrinter();
  fresh->setPrinterName(printer_->printerName());
  fresh->setPageLayout(printer_->pageLayout());
  fresh->setFullPage(printer_->fullPage());
  fresh->setColorMode(printer_->colorMode());
  fresh->setDuplex(printer_->duplex());
  fresh->setCopyCount(printer_->copyCount());
  printer_ = std::move(fresh);
}

PrinterDialogSeam &printerDialogs() {
  static PrinterDialogSeam seam([](QWidget *owner, QPrinter &printer, bool setupDialog) {
    if (setupDialog) {
      QPageSetupDialog dialog(&printer, owner);
      return dialog.exec() == QDialog::Accepted;
    }
    QPrintDialog dialog(&printer, owner);
    return dialog.exec() == QDialog::Accepted;
  });
  return seam;
}

PrintSurface *DialogPrinterChooser::choosePrinter(bool setupDialog) {
  preparePrinter();
  if (!printerDialogs().open(parent_, *printer_, setupDialog))
    return nullptr;
  surface_ = std::make_unique<PrinterSurface>(*printer_);
  return surface_.get();
}

void DialogPrinterChooser::showSetup() {
  preparePrinter();
  printerDialogs().open(parent_, *printer_, true);
}

PdfPrinterChooser::PdfPrinterChooser(const QString &path, const QPageSize &pageSize)
    : printer_(QPrinter::HighResolution) {
  printer_.setOutputFormat(QPrinter::PdfFormat);
  printer_.setOutputFileName(path);
  printer_.setPageSize(pageSize);
}
PdfPrinterChooser::~PdfPrinterChooser() = default;

PrintSurface *PdfPrinterChooser::choosePrinter(bool) {
  surface_ = std::make_unique<PrinterSurface>(printer_);
  return surface_.get();
}

// ---- The run ------------------------------------------------------------------------

bool PrintSelectedItems(bool setupDialog) {
  return PrintSelectedItems(printSections(), setupDialog);
}

bool PrintSelectedItems(std::span<const PrintSection> sections, bool setupDialog) {
  PrintRunState &run = printRun();
  run.PrintOK = true;

  const DataKeeper keeper;
  PrintSurface *printer = nullptr;
  QString failure;
  try {
    printer = printerChooser().choosePrinter(setupDialog);
    if (!printer) {
      run.PrintOK = false; // cancelled: nothing to say
      return false;
    }
    printer->setFontSize(kTextPoints);
    PrintFrame frame(*printer);
    const ProgramState &s = state();
    const PrintData data{s.WorkingData, s.ChannelList};
    for (const PrintSection &section : sections)
      if (run.PrintItem[static_cast<std::size_t>(section.item)] != 0)
        section.print(frame, data);
    printer->EndDoc();
    return true;
  } catch (const PrintFailure &e) {
    failure = e.reason();
  } catch (...) {
    failure = exceptionReason(std::current_exception());
  }
  if (printer)
    printer->Abort();
  run.PrintOK = false;
  reportFailure(failure);
  return false;
}

} // namespace kt36
