// The embedded-message section: the radio's dealer and factory information
// as the viewer FrmEMG shows it, its fixed English captions beside its boxes.

#include "link/FrmEMG.h"
#include "print/dialogread.h"
#include "print/printframe.h"
#include "print/printsections.h"
#include "print/printtext.h"

namespace kt36 {

void Prt_EMG(PrintFrame &frame, const PrintData &) {
  const auto form = loadHidden<FrmEMG>();
  const FrmEMG &f = *form;
  frame.beginSection(printText(printTexts().PrintTextEmbedded));

  const PrintRow rows[] = {
      {{10, captionOf(f.Label2)}, {35, textOf(f.Text1[0])}},
      {{10, captionOf(f.Label1[0])}, {35, textOf(f.Text1[6])}},
      {{10, captionOf(f.Label1[9])}, {35, textOf(f.Text1[7])}},
      {{10, captionOf(f.Label1[1])}, {35, textOf(f.Combo1[0])}},
      {{10, captionOf(f.Label1[2])}, {35, textOf(f.Combo1[1])}},
      {{10, captionOf(f.Label1[3])}, {35, textOf(f.Text1[1])}},
      {{10, captionOf(f.Label1[4])}, {35, textOf(f.Text1[2])}},
      {{10, captionOf(f.Label1[5])}, {35, textOf(f.Text1[3])}},
      {{10, captionOf(f.Label1[8])}, {35, textOf(f.Text1[5])}},
      {{10, captionOf(f.Label1[6]) + QLatin1Char(' ') + captionOf(f.Label1[7])},
       {35, textOf(f.Text1[4])}},
      {{10, captionOf(f.Label1[10])}, {35, textOf(f.Text1[8])}},
      {{10, captionOf(f.Label1[11])}, {35, textOf(f.Text1[9])}},
      {{10, captionOf(f.Label1[12])}, {35, textOf(f.Text1[10])}},
      {{10, captionOf(f.Label1[13])}, {35, textOf(f.Text1[11])}},
  };
  for (const PrintRow &row : rows)
    frame.printRowOnPage(row);
  frame.endSection();
}

} // namespace kt36
