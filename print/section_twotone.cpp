// The 2-Tone section: the decode settings, the encode timing and the encode
// codes in use, two to a line, read from the 2-Tone dialog loaded hidden.
// Its load fills the dialogs' working copy from the data; the driver puts
// the working copy back after the run.

#include "platform/keyedtoolbar.h"
#include "platform/tabcontrol.h"
#include "print/dialogread.h"
#include "print/printframe.h"
#include "print/printsections.h"
#include "print/printtext.h"
#include "settings/Frm2Tone.h"

namespace kt36 {

namespace {

constexpr double kTwoToneCell[4] = {10, 35, 55, 75};
// Number, tone 1, tone 2 and name of a code in the left and right half.
constexpr double kLeftCode[4] = {10, 13, 20, 27};
constexpr double kRightCode[4] = {55, 58, 65, 72};

PrintRow twoToneRow(const QString &a, const QString &b, const QString &c, const QString &d) {
  return {{kTwoToneCell[0], a}, {kTwoToneCell[1], b}, {kTwoToneCell[2], c}, {kTwoToneCell[3], d}};
}

// Control a and control b, each beside its label, on one row.
template <class Labels, class Controls>
PrintRow pairRow(const Labels &labels, const Controls &controls, int a, int b) {
  return twoToneRow(captionOf(controlAt(labels, a)), textOf(controlAt(controls, a)),
                    captionOf(controlAt(labels, b)), textOf(controlAt(controls, b)));
}

QString tabCaption(const platform::TabControl *tabs, int tab) {
  return tabs ? platform::withoutAccessKeys(tabs->TabCaption(tab)) : QString();
}

// A heading of the dialog's tab on a line of its own, kept with the row
// below it.
void printTabHeading(PrintFrame &frame, const QString &caption) {
  frame.keepOnPage(2);
  frame.printAt(PrintFrame::kHeadingPercent, caption);
}

} // namespace

void Prt_2Tone(PrintFrame &frame, const PrintData &) {
  const auto form = loadHidden<Frm2Tone>();
  const Frm2Tone &f = *form;
  frame.beginSection(captionOf(&f));

  // Decode (the dialog's second tab) comes first.
  printTabHeading(frame, tabCaption(f.SSTab1, 1));
  frame.printRowOnPage(
      pairRow(f.Label2, f.Combo2, Frm2Tone::cboDecodeFormat, Frm2Tone::cboDecodeResponse));
  frame.printRowOnPage(pairRow(f.Label3, f.Text2, Frm2Tone::txtToneA, Frm2Tone::txtToneB));
  frame.printRowOnPage(pairRow(f.Label3, f.Text2, Frm2Tone::txtToneC, Frm2Tone::txtToneD));
  frame.printer().Print(QStringLiteral("\r\n"));

  printTabHeading(frame, tabCaption(f.SSTab1, 0));
  frame.printRowOnPage(
      pairRow(f.Label1, f.Combo1, Frm2Tone::cboFirstToneTime, Frm2Tone::cboSecondToneTime));
  frame.printRowOnPage(
      pairRow(f.Label1, f.Combo1, Frm2Tone::cboLongToneTime, Frm2Tone::cboGapTime));
  frame.printRowOnPage(twoToneRow(captionOf(controlAt(f.Label1, Frm2Tone::lblResetTime)),
                                  textOf(controlAt(f.Combo1, Frm2Tone::cboResetTime)),
                                  captionOf(f.Check1), onOffOf(f.Check1)));

  // The codes in use, left half then right half of each line, in entry
  // order; an entry without a first tone is left out.
  const platform::FlexGrid *grid = f.MSHFlexGrid1;
  const int rows = grid ? grid->Rows() : 0;
  const int cols = grid ? grid->Cols() : 0;
  int c = 0;
  for (int r = 1; r < rows; ++r) {
    const int i = cols * r + 1;
    if (grid->TextArray(i).isEmpty())
      continue;
    const double *at = c % 2 == 0 ? kLeftCode : kRightCode;
    const PrintRow code = {{at[0], QString::number(r - 1)},
                           {at[1], grid->TextArray(i)},
                           {at[2], grid->TextArray(i + 1)},
                           {at[3], grid->TextArray(i + 2)}};
    if (c % 2 == 0)
      frame.printRowOnPage(code);
    else
      frame.continueRow(code);
    ++c;
  }
  frame.endSection();
}

} // namespace kt36
