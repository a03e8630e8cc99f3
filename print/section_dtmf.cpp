// The DTMF section: the DTMF dialog's captions beside what its lists, boxes
// and side-tone switch show, then the sixteen code memories and the PTT-ID,
// kill and stun codes as their boxes show them. The dialog's load repairs
// out-of-range values in the data themselves; the print shows the repaired
// values and the driver puts the data back afterwards.

#include "print/dialogread.h"
#include "print/printframe.h"
#include "print/printsections.h"
#include "settings/FrmDTMF.h"
#include "settings/dtmflogic.h"

namespace kt36 {

void Prt_DTMF(PrintFrame &frame, const PrintData &) {
  const auto form = loadHidden<FrmDTMF>();
  const FrmDTMF &f = *form;
  frame.beginSection(captionOf(form.get()));

  // ANI and send time, the own ID, then separator to pause time; the
  // code-group selector (0) and the hidden PTT-ID mode (3) are left out.
  frame.printRowOnPage(
      {{10, captionOf(f.Label3[FrmDTMF::lblAni])}, {50, textOf(f.Combo1[FrmDTMF::cboAni])}});
  frame.printRowOnPage({{10, captionOf(f.Label3[FrmDTMF::lblSendTime])},
                        {50, textOf(f.Combo1[FrmDTMF::cboSendTime])}});
  frame.printRowOnPage({{10, captionOf(f.Label3[FrmDTMF::lblOwnId])}, {50, textOf(f.Text3)}});
  for (int n = FrmDTMF::cboSeparator; n <= FrmDTMF::cboPauseTime; ++n)
    frame.printRowOnPage({{10, captionOf(f.Label3[n])}, {50, textOf(f.Combo1[n])}});
  frame.printRowOnPage({{10, captionOf(f.Check1)}, {50, onOffOf(f.Check1)}});

  // M1 to M16, then PTT-ID begin and end, kill and stun.
  for (int n = 0; n < kDtmfCodeBoxes; ++n)
    frame.printRowOnPage({{10, captionOf(f.Label1[n])}, {35, textOf(f.Text2[n])}});
  frame.endSection();
}

} // namespace kt36
