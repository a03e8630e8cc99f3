// The 5-Tone dialog's data road: showing the working copy in the controls,
// storing the controls back, the own ID inside the codes, OK and Cancel, the
// buttons that open the companion dialogs, and the standard lists' handlers.

#include "fivetone/Frm5Tone.h"

#include "core/editorkeys.h"
#include "core/formhelpers.h"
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
  // A stored value a list has no item for: the list's repair, or the value
  // marked.
  const auto showCombo1 = [this, &c](int i) {
    const auto at = static_cast<std::size_t>(i);
    if (c.Combo1Missing[at])
      ShowStoredIndex(Combo1[i], -1, c.Combo1Stored[at], std::max(c.Combo1[at], 0));
    else
      Combo1[i]->setListIndex(c.Combo1[at]);
  };
  // Each standard before its period: the standard's handler puts in its
  // default period, which the stored one then replaces.
  for (int i = cboStandard; i <= cboPauseCode; ++i)
    showCombo1(i);
  Combo1[cboPauseTime]->setEnabled(pauseTimeEnabled(Combo1[cboPauseCode]->ListIndex()));
  showCombo1(cboTone5DecodeTime);
  showCombo1(cboPauseDelay);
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
    const auto at = static_cast<std::size_t>(i);
    Text4[i]->setText(c.Text4[at]);
    Combo4[i]->setListIndex(c.Combo4[at]);
    if (c.Combo5Missing[at])
      ShowStoredIndex(Combo5[i], -1, c.Combo5Stored[at], c.Combo5[at]);
    else
      Combo5[i]->setListIndex(c.Combo5[at]);
  }
}

void Frm5Tone::rememberTone5Shown() {
  rememberShown(Text2);
  rememberShown(Combo1);
  rememberShown(Check1);
  rememberShown(Text4);
  rememberShown(Combo4);
  rememberShown(Combo5);
}

void Frm5Tone::SaveTone5Data() {
  Tone5Controls c;
  Tone5Changed changes;
  c.Text2 = Text2->text();
  changes.Text2 = changed(Text2);
  for (std::size_t i = cboStandard; i < c.Combo1.size(); ++i) {
    c.Combo1[i] = Combo1[static_cast<int>(i)]->ListIndex();
    changes.Combo1[i] = changed(Combo1[static_cast<int>(i)]);
  }
  c.Check1 = Check1->Value();
  changes.Check1 = changed(Check1);
  for (int i = 0; i <= Text4.UBound(); ++i) {
    const auto k = static_cast<std::size_t>(i);
    c.Text4[k] = Text4[i]->text();
    c.Combo4[k] = Combo4[i]->ListIndex();
    c.Combo5[k] = Combo5[i]->ListIndex();
    changes.Text4[k] = changed(Text4[i]);
    changes.Combo4[k] = changed(Combo4[i]);
    changes.Combo5[k] = changed(Combo5[i]);
  }
  saveTone5Values(Tone5Edit(), c, decodeTime_, changes);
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
