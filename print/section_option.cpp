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
constexpr int kDetailList = 18;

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

  QString displayMode = textOf(f.Combo1[0]);
  if (f.Combo1[0] && f.Combo1[0]->ListIndex() == kDisplayModeWithDetail)
    displayMode += textOf(f.Combo1[kDetailList]);
  frame.printRowOnPage({{10, captionOf(f.Label1[0])}, {50, displayMode}});

  // Memory channel A, the broadcast channel, squelch level 1, the sub
  // display, the main band, the tail-elimination mode and the PF1 key are
  // left out.
  for (const int n : {1, 2, 3, 5, 8, 9, 10, 11, 12, 14, 16, 17, 19, 20, 21, 22, 23})
    frame.printRowOnPage({{10, captionOf(f.Label1[n])}, {50, textOf(f.Combo1[n])}});
  for (const int n : {1, 2, 3})
    frame.printRowOnPage({{10, captionOf(f.Check1[n])}, {55, onOffOf(f.Check1[n])}});
  frame.endSection();
}

} // namespace kt36
