// The 5-Tone dialog's decode info codes: choosing one of the eight, showing
// and storing it, the responses its function allows, and OK's check of the
// remote kill, stun and wake-up codes.

#include "fivetone/Frm5Tone.h"

#include "core/formhelpers.h"
#include "core/langtext.h"
#include "fivetone/infocodes.h"
#include "fivetone/tone5data.h"
#include "platform/msgbox.h"

#include <QGroupBox>

namespace kt36 {

namespace {

constexpr int kInfoCodeCaption = 3005;

} // namespace

void Frm5Tone::Combo6_Click() {
  if (CurInfoCodeID > 0)
    SaveInfoCode(CurInfoCodeID);
  CurInfoCodeID = Combo6->ListIndex() + 1;
  Frame3->setTitle(GetLangText(kInfoCodeCaption) + Combo6->Text());
  ShowInfoCode();
}

void Frm5Tone::ShowInfoCode() {
  const int k = Combo6->ListIndex();
  if (k < 0 || k >= kInfoCodeCount)
    return;
  const InfoCodeType &info = Tone5Edit().InfoCodes[static_cast<std::size_t>(k)];
  const InfoCodeControls c = showInfoCodeValues(info);
  // The function first: its rule shapes the response list. A function the
  // list has no item for shows its stored value marked and leaves the full
  // response list.
  ShowStoredIndex(Combo7[cboInfoFunction], c.function, QString::number(info.Function));
  if (c.function < 0)
    applyFunctionRule(c.rule);
  // Then the response as stored, even where the rule would choose another.
  ShowStoredIndex(Combo7[cboInfoResponse], c.response, QString::number(info.Response));
  Text5->setText(c.code);
  Text7->setText(c.name);
  // The info code as shown: only what the user changes of it is stored.
  rememberShown(Combo7);
  rememberShown(Text5);
  rememberShown(Text7);
}

void Frm5Tone::SaveInfoCode(int id) {
  if (id < 1 || id > kInfoCodeCount)
    return;
  InfoCodeType &info = Tone5Edit().InfoCodes[static_cast<std::size_t>(id - 1)];
  const InfoCodeType before = info;
  saveInfoCodeValues(info, Combo7[cboInfoFunction]->ListIndex(),
                     Combo7[cboInfoResponse]->ListIndex(), Text5->text(), Text7->text());
  // What the user left as it was shown keeps its bytes.
  keepUnchanged(Combo7[cboInfoFunction], info.Function, before.Function);
  keepUnchanged(Combo7[cboInfoResponse], info.Response, before.Response);
  keepUnchanged(Text5, info.Code, before.Code);
  keepUnchanged(Text5, info.CodeLength, before.CodeLength);
  // A function without a name empties the name box: the name follows the
  // function the user chose.
  if (!changed(Text7) && !changed(Combo7[cboInfoFunction]))
    info.Name = before.Name;
}

void Frm5Tone::Combo7_Click(int index) {
  if (index != cboInfoFunction)
    return;
  applyFunctionRule(
      infoFunctionRule(Combo7[cboInfoFunction]->ListIndex(), Combo7[cboInfoResponse]->ListIndex()));
}

void Frm5Tone::applyFunctionRule(const InfoFunctionRule &rule) {
  platform::DropDownList *responses = Combo7[cboInfoResponse];
  const QStringList texts = infoResponseTexts();
  responses->Clear();
  for (int i = 0; i < rule.responseCount && i < texts.size(); ++i)
    responses->AddItem(texts.at(i));
  responses->setListIndex(rule.response);
  responses->setEnabled(rule.responseEnabled);
  Text7->setEnabled(rule.nameEnabled);
  // A function without a name empties it, so it is stored blank.
  if (!rule.nameEnabled)
    Text7->clear();
}

bool Frm5Tone::IsInfoKillStunWakenOK() {
  const std::vector<MessageText> faults = infoKillStunWakenFaults(Tone5Edit());
  for (MessageText fault : faults)
    platform::showMessage(messageText(fault));
  return faults.empty();
}

} // namespace kt36
