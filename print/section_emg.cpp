// The embedded-message section: the radio's dealer and factory information
// as the viewer FrmEMG shows it, its fixed English captions beside its boxes.

#include "link/FrmEMG.h"
#include "print/dialogread.h"
#include "print/printframe.h"
#include "print/printsections.h"
#include "print/printtext.h"

namespace kt36 {

// Reads everything from the hidden viewer rather than from the PrintData argument, which stays
// unnamed because nothing here uses it. The section runs in three steps: load the form, collect
// its texts into rows, then print them between beginSection and endSection.
void Prt_EMG(PrintFrame &frame, const PrintData &) {
  // The form is held until the function returns, so the reference f and the controls read through
  // it stay valid while the rows are built.
  const auto form = loadHidden<FrmEMG>();
  const FrmEMG &f = *form;
  frame.beginSection(printText(printTexts().PrintTextEmbedded));

  // Captions start at 10 percent and values at 35, in print order. Each caption is paired with its
  // control by hand, since the names do not always match: lblRadioType stands beside
  // cboRadioModel. The description row joins two captions with a space.
  const PrintRow rows[] = {
      {{10, captionOf(f.Label2)}, {35, textOf(f.Text1[FrmEMG::txtAreaCode])}},
      {{10, captionOf(f.Label1[FrmEMG::lblManufactureCode])},
       {35, textOf(f.Text1[FrmEMG::txtManufactureCode])}},
      {{10, captionOf(f.Label1[FrmEMG::lblUserCode])}, {35, textOf(f.Text1[FrmEMG::txtUserCode])}},
      {{10, captionOf(f.Label1[FrmEMG::lblRadioType])},
       {35, textOf(f.Combo1[FrmEMG::cboRadioModel])}},
      {{10, captionOf(f.Label1[FrmEMG::lblFrequency])},
       {35, textOf(f.Combo1[FrmEMG::cboBandPlan])}},
      {{10, captionOf(f.Label1[FrmEMG::lblSerialNumber])},
       {35, textOf(f.Text1[FrmEMG::txtSerialNumber])}},
      {{10, captionOf(f.Label1[FrmEMG::lblProductedDate])},
       {35, textOf(f.Text1[FrmEMG::txtProductionDate])}},
      {{10, captionOf(f.Label1[FrmEMG::lblMaintainedDate])},
       {35, textOf(f.Text1[FrmEMG::txtMaintainedDate])}},
      {{10, captionOf(f.Label1[FrmEMG::lblVersion])}, {35, textOf(f.Text1[FrmEMG::txtVersion])}},
      {{10, captionOf(f.Label1[FrmEMG::lblMaintained]) + QLatin1Char(' ') +
                captionOf(f.Label1[FrmEMG::lblDescription])},
       {35, textOf(f.Text1[FrmEMG::txtDescription])}},
      {{10, captionOf(f.Label1[FrmEMG::lblDealerCode])},
       {35, textOf(f.Text1[FrmEMG::txtDealerCode])}},
      {{10, captionOf(f.Label1[FrmEMG::lblStockDate])},
       {35, textOf(f.Text1[FrmEMG::txtStockDate])}},
      {{10, captionOf(f.Label1[FrmEMG::lblSellDate])}, {35, textOf(f.Text1[FrmEMG::txtSellDate])}},
      {{10, captionOf(f.Label1[FrmEMG::lblSeller])}, {35, textOf(f.Text1[FrmEMG::txtSeller])}},
  };
  // No page-break callback is passed, unlike in the communication book, because these rows have no
  // column header to repeat.
  for (const PrintRow &row : rows)
    frame.printRowOnPage(row);
  frame.endSection();
}

} // namespace kt36
