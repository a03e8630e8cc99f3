#include "print/printdriver.h"

#include "core/records.h"
#include "core/state.h"
#include "platform/msgbox.h"
#include "print/printframe.h"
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

DialogPrinterChooser::DialogPrinterChooser() : printer_(QPrinter::HighResolution) {}
DialogPrinterChooser::~DialogPrinterChooser() = default;

PrintSurface *DialogPrinterChooser::choosePrinter(bool setupDialog) {
  surface_.reset();
  int answer = QDialog::Rejected;
  if (setupDialog) {
    QPageSetupDialog dialog(&printer_, parent_);
    answer = dialog.exec();
  } else {
    QPrintDialog dialog(&printer_, parent_);
    answer = dialog.exec();
  }
  if (answer != QDialog::Accepted)
    return nullptr;
  surface_ = std::make_unique<PrinterSurface>(printer_);
  return surface_.get();
}

void DialogPrinterChooser::showSetup() {
  QPageSetupDialog dialog(&printer_, parent_);
  dialog.exec();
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
    for (const PrintSection &section : sections)
      if (run.PrintItem[static_cast<std::size_t>(section.item)] != 0)
        section.print(frame);
    printer->EndDoc();
    return true;
  } catch (const PrintFailure &e) {
    failure = e.reason();
  } catch (const std::exception &e) {
    failure = QString::fromLocal8Bit(e.what());
  } catch (...) {
    failure.clear();
  }
  if (printer)
    printer->Abort();
  run.PrintOK = false;
  reportFailure(failure);
  return false;
}

} // namespace kt36
