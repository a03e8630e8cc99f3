// The function-options section: the options dialog's captions beside what
// its lists and switches show, on one page. The power-on message prints as
// its twelve boxes show it, a blank for every empty box.

#include "print/dialogread.h"
#include "print/printframe.h"
#include "print/printsections.h"
#include "settings/FrmOption.h"
#include "settings/optionlists.h"

namespace kt36 {

namespace {

// Display mode 1 shows a second choice, printed right after the mode's text.
constexpr int kDisplayModeWithDetail = 1;

} // namespace

void Prt_Option(PrintFrame &frame, const PrintData &) {
  const auto form = loadHidden<FrmOption>();
  const FrmOption &f = *form;
  frame.beginSection(captionOf(form.get()));

  QString message;
  for (int i = 0; i < kPowerOnBoxes; ++i) {
    const QString box = textOf(f.Text1[i]);
    message += box.isEmpty() ? QStringLiteral(" ") : box;
  }
  frame.printRowOnPage({{10, captionOf(f.Label2)}, {35, message}});

  QString displayMode = textOf(f.Combo1[FrmOption::cboDisplayMode]);
  if (f.Combo1[FrmOption::cboDisplayMode] &&
      f.Combo1[FrmOption::cboDisplayMode]->ListIndex() == kDisplayModeWithDetail)
    displayMode += textOf(f.Combo1[FrmOption::cboDisplayDetail]);
  frame.printRowOnPage({{10, captionOf(f.Label1[FrmOption::lblDisplayMode])}, {50, displayMode}});

  // Memory channel A, the broadcast channel, squelch level 1, the sub
  // display, the main band, the tail-elimination mode and the PF1 key are
  // left out.
  for (const int n :
       {FrmOption::cboDisplayStyle1, FrmOption::cboDisplayStyle2, FrmOption::cboFmDisplayStyle,
        FrmOption::cboMemoryChannelB, FrmOption::cboSquelchLevel2, FrmOption::cboScanTime,
        FrmOption::cboFunctionKeyTime, FrmOption::cboBacklight, FrmOption::cboBacklightColour,
        FrmOption::cboSqlKey, FrmOption::cboTot, FrmOption::cboAutoPowerOff, FrmOption::cboBusyLock,
        FrmOption::cboPowerSave, FrmOption::cboToneBurst, FrmOption::cboVoxLevel,
        FrmOption::cboVoxDelay})
    frame.printRowOnPage({{10, captionOf(f.Label1[n])}, {50, textOf(f.Combo1[n])}});
  for (const int n :
       {FrmOption::chkInternalFunction, FrmOption::chkInitializeKey, FrmOption::chkTailElimination})
    frame.printRowOnPage({{10, captionOf(f.Check1[n])}, {55, onOffOf(f.Check1[n])}});
  frame.endSection();
}

} // namespace kt36
