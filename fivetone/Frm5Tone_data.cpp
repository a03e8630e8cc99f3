// The 5-Tone dialog's data road: showing the working copy in the controls,
// storing the controls back, the own ID inside the codes, OK and Cancel, the
// buttons that open the companion dialogs, and the standard lists' handlers.

#include "fivetone/Frm5Tone.h"

#include "core/editorkeys.h"
#include "core/langtext.h"
#include "core/messagetexts.h"
#include "fivetone/codeforms.h"
#include "fivetone/infocodes.h"
#include "fivetone/specialcall.h"
#include "fivetone/standards.h"
#include "fivetone/subdialogs.h"
#include "fivetone/tone5data.h"
#include "fivetone/tone5lists.h"
#include "platform/msgbox.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace kt36 {

namespace {

// The period list's item for the default period of a standard's name.
int defaultPeriodItem(const QString &standardName) {
  return tone5ListIndexOf(Tone5List::Period, defaultTonePeriod(standardName));
}

} // namespace

void Frm5Tone::ShowTone5Data() {
  const Tone5Controls c = showTone5Values(Tone5Edit(), decodeTime_);
  Text2->setText(c.Text2);
  // Each standard before its period: the standard's handler puts in its
  // default period, which the stored one then replaces.
  for (int i = cboStandard; i <= cboPauseCode; ++i)
    Combo1[i]->setListIndex(c.Combo1[static_cast<std::size_t>(i)]);
  Combo1[cboPauseTime]->setEnabled(pauseTimeEnabled(Combo1[cboPauseCode]->ListIndex()));
  Combo1[cboTone5DecodeTime]->setListIndex(c.Combo1[cboTone5DecodeTime]);
  Combo1[cboPauseDelay]->setListIndex(c.Combo1[cboPauseDelay]);
  Check1->setValue(c.Check1);
  // Stores the info code shown until now, then shows info code 1.
  Combo6->setListIndex(0);

  for (int r = 1; r <= kCallListEntries; ++r) {
    const CallRowCells &cells = c.Rows[static_cast<std::size_t>(r - 1)];
    // A plain code leaves its type cell as it is.
    if (cells.type)
      MSHFlexGrid1->setTextMatrix(r, kTypeCol, *cells.type);
    MSHFlexGrid1->setTextMatrix(r, kCodeCol, cells.code);
    MSHFlexGrid1->setTextMatrix(r, kStandardCol, cells.standard);
    MSHFlexGrid1->setTextMatrix(r, kPeriodCol, cells.period);
    MSHFlexGrid1->setTextMatrix(r, kNameCol, cells.name);
  }
  for (int i = 0; i <= Text4.UBound(); ++i) {
    Text4[i]->setText(c.Text4[static_cast<std::size_t>(i)]);
    Combo4[i]->setListIndex(c.Combo4[static_cast<std::size_t>(i)]);
    Combo5[i]->setListIndex(c.Combo5[static_cast<std::size_t>(i)]);
  }
}

void Frm5Tone::SaveTone5Data() {
  Tone5Controls c;
  c.Text2 = Text2->text();
  for (int i = Combo1.LBound(); i <= Combo1.UBound(); ++i)
    c.Combo1[static_cast<std::size_t>(i)] = Combo1[i]->ListIndex();
  c.Check1 = Check1->Value();
  for (int i = 0; i <= Text4.UBound(); ++i) {
    const auto k = static_cast<std::size_t>(i);
    c.Text4[k] = Text4[i]->text();
    c.Combo4[k] = Combo4[i]->ListIndex();
    c.Combo5[k] = Combo5[i]->ListIndex();
  }
  for (int r = 1; r <= kCallListEntries; ++r) {
    CallRowCells &cells = c.Rows[static_cast<std::size_t>(r - 1)];
    cells.type = MSHFlexGrid1->TextMatrix(r, kTypeCol);
    cells.code = MSHFlexGrid1->TextMatrix(r, kCodeCol);
    cells.standard = MSHFlexGrid1->TextMatrix(r, kStandardCol);
    cells.period = MSHFlexGrid1->TextMatrix(r, kPeriodCol);
    cells.name = MSHFlexGrid1->TextMatrix(r, kNameCol);
  }
  saveTone5Values(Tone5Edit(), c, decodeTime_);
}

void Frm5Tone::ReSetSelfIDCode() {
  reSetSelfIdCodes(Tone5Edit(), OldSelfID, Text2->text());
}

void Frm5Tone::CommandOK_Click() {
  if (Text2->text().size() != kTone5IdLength) {
    platform::showMessage(messageText(MessageText::FiveToneIdLength));
    Text2->setFocus();
    return;
  }
  // The box takes digits only, but an own ID from a data file may hold any
  // characters, and the radio takes nothing but decimal digits.
  const QString ownId = Text2->text();
  if (!std::all_of(ownId.begin(), ownId.end(), isDigitChar)) {
    platform::showMessage(messageText(MessageText::OwnIdDigits));
    Text2->setFocus();
    return;
  }
  SaveTone5Cell(CurTone5Row, CurTone5Col);
  SaveTone5Data();
  if (CurInfoCodeID > 0)
    SaveInfoCode(CurInfoCodeID);
  if (!IsInfoKillStunWakenOK())
    return;
  commitTone5Edit(decodeTime_);
  Form_Unload();
  unload(true);
}

void Frm5Tone::CommandCancel_Click() {
  Form_Unload();
  unload(false);
}

void Frm5Tone::Command1_Click() {
  if (!Text3->isHidden()) {
    SaveTone5Cell(CurTone5Row, CurTone5Col);
    hideEditors();
    CurTone5Row = 0;
  }
  openSpecialCall(kSpecialCallList);
}

void Frm5Tone::Command2_Click() {
  openSpecialCall(kSpecialPttIdBegin);
}

void Frm5Tone::Command3_Click() {
  openSpecialCall(kSpecialPttIdEnd);
}

void Frm5Tone::openSpecialCall(int mode) {
  SpecialEditMode = mode;
  SpecialCallRequest request;
  request.mode = mode;
  request.gridRow = MSHFlexGrid1->Row();
  request.ownId = Text2->text();
  const std::optional<SpecialCallResult> result = FrmSpecialSeam().open(this, request);
  if (!result)
    return;
  if (mode == kSpecialCallList) {
    const int row = result->entry + 1;
    MSHFlexGrid1->setTextMatrix(row, kTypeCol, result->typeCell);
    MSHFlexGrid1->setTextMatrix(row, kCodeCol, result->codeCell);
  } else {
    Text4[mode == kSpecialPttIdBegin ? txtPttIdBegin : txtPttIdEnd]->setText(result->codeBoxText);
  }
}

void Frm5Tone::Command4_Click() {
  Frm5ToneDefTSSeam().open(this);
  ShowStandardTone(Combo1[cboStandard]->Text());
}

// ---- Tone standards ----------------------------------------------------------------

void Frm5Tone::ShowStandardTone(const QString &name) {
  Text1->setPlainText(standardToneText(name, Tone5Edit().UserToneFreq));
}

void Frm5Tone::Combo1_Click(int index) {
  if (index == cboStandard) {
    const QString name = Combo1[cboStandard]->Text();
    ShowStandardTone(name);
    Combo1[cboTonePeriod]->setListIndex(defaultPeriodItem(name));
  } else if (index == cboPauseCode) {
    Combo1[cboPauseTime]->setEnabled(pauseTimeEnabled(Combo1[cboPauseCode]->ListIndex()));
  }
}

void Frm5Tone::Combo2_Click(bool byUser) {
  if (CurTone5Row < 1)
    return;
  const QString name = Combo2->Text();
  ShowStandardTone(name);
  // Placing the editor shows the cell's standard and keeps the row's period;
  // the default period comes only with the user's choice of a standard.
  if (byUser)
    MSHFlexGrid1->setTextMatrix(CurTone5Row, kPeriodCol,
                                applyDefaultPeriod(entryOfRow(CurTone5Row), name));
}

void Frm5Tone::Combo4_Click(int index) {
  const QString name = Combo4[index]->Text();
  Combo5[index]->setListIndex(defaultPeriodItem(name));
  ShowStandardTone(name);
}

Tone5CodeType &Frm5Tone::entryOfRow(int row) {
  return Tone5Edit().CallList[static_cast<std::size_t>(row - 1)];
}

} // namespace kt36
