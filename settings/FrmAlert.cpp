#include "settings/FrmAlert.h"

#include "core/channels.h"
#include "core/formhelpers.h"
#include "core/langtext.h"
#include "core/state.h"
#include "settings/alertlogic.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace kt36 {

namespace {

AlertType &alertData() {
  return state().WorkingData.RadioSettings.AlertData;
}

// Layout in twips: each label ends 100 twips before its list.
constexpr int kListLeft = 2300;
constexpr int kListWidth = 2100;
constexpr int kListHeight = 330;
constexpr int rowTop(int row) {
  return 240 + 405 * row;
}
// The lone-worker frame is kept but never shown: it lies below the client
// area.
constexpr int kOutsideTop = 9000;

// A list shows item `index`, or its first item for an index outside it.
void showByIndex(platform::DropDownList *list, int index) {
  if (list->ListCount() > 0)
    list->setListIndex(index >= 0 && index < list->ListCount() ? index : 0);
}

// A list shows the item equal to text, or its first item when none is.
void showByText(platform::DropDownList *list, const QString &text) {
  if (list->ListCount() > 0)
    list->setListIndex(std::max(0, static_cast<int>(comboItems(list).indexOf(text))));
}

void addNumbers(platform::DropDownList *list, int from, int to) {
  for (int n = from; n <= to; ++n)
    list->AddItem(QString::number(n));
}

} // namespace

FrmAlert::FrmAlert(QWidget *parent) : DialogForm(parent, 4650, 4650) {
  using platform::CheckBox;
  using platform::DropDownList;
  for (int i = 0; i <= 9; ++i) {
    // Setting 7 is hidden; the emergency channel takes its row's place.
    const int row = i <= 7 ? i : i - 1;
    add(Label1, i, this, 0, rowTop(row) + 45, 0, 255);
    add(Combo1, i, this, kListLeft, rowTop(row), kListWidth, kListHeight);
    connect(Combo1[i], &DropDownList::click, this,
            [this, i](bool byUser) { Combo1_Click(i, byUser); });
  }
  Frame1 = add<QGroupBox>(QStringLiteral("Frame1"), this, 120, kOutsideTop, 4400, 1500);
  Check1 = add<CheckBox>(QStringLiteral("Check1"), Frame1, 240, 300, 3000, 285);
  for (int i = 0; i < 2; ++i) {
    add(Label2, i, Frame1, 0, 705 + 405 * i, 0, 255);
    add(Combo2, i, Frame1, kListLeft - 120, 660 + 405 * i, 1500, kListHeight);
  }
  CommandOK = add<QPushButton>(QStringLiteral("CommandOK"), this, 1815, 4080, 1215, 375);
  CommandCancel = add<QPushButton>(QStringLiteral("CommandCancel"), this, 3195, 4080, 1215, 375);

  connect(Check1, &CheckBox::valueClick, this, [this](bool) { Check1_Click(); });
  setTabOrder({Combo1[0], Combo1[1], Combo1[2], Combo1[3], Combo1[4], Combo1[5], Combo1[6],
               Combo1[7], Combo1[8], Combo1[9], Check1, Combo2[0], Combo2[1], CommandOK,
               CommandCancel});
  setCancelButton(CommandCancel);
  connect(CommandOK, &QPushButton::clicked, this, [this] { CommandOK_Click(); });
  connect(CommandCancel, &QPushButton::clicked, this, [this] { CommandCancel_Click(); });
  Form_Load();
}

void FrmAlert::Form_Load() {
  Label1[7]->hide();
  Combo1[7]->hide();
  Frame1->hide();
  InitAlertCaptions();
  InitAlertLists();
  AlertEdit = alertData();
  ShowAlertData();
}

void FrmAlert::InitAlertCaptions() {
  setWindowTitle(GetLangText(2600));
  for (int i = 0; i <= 9; ++i) {
    Label1[i]->setText(GetLangText(2602 + i));
    platform::placeLabel(Label1[i], Combo1[i]);
  }
  Frame1->setTitle(GetLangText(2612));
  Check1->setText(GetLangText(2613));
  for (int i = 0; i < 2; ++i) {
    Label2[i]->setText(GetLangText(2614 + i));
    platform::placeLabel(Label2[i], Combo2[i]);
  }
  SetOkCancelCaptions(*this);
}

void FrmAlert::InitAlertLists() {
  for (int id = 2630; id <= 2633; ++id)
    Combo1[0]->AddItem(GetLangText(id));
  Combo1[1]->AddItem(GetLangText(2436));
  Combo1[1]->AddItem(QStringLiteral("DTMF"));
  for (int i = 3; i <= 5; ++i)
    addNumbers(Combo1[i], 1, 255);
  Combo1[6]->AddItem(GetLangText(2634));
  Combo1[6]->AddItem(GetLangText(2635));
  Combo1[9]->AddItem(GetLangText(2636));
  addNumbers(Combo1[9], 1, 255);
  addNumbers(Combo2[0], 1, 254);
  addNumbers(Combo2[1], 5, 255);
  const ProgramState &s = state();
  Combo1[8]->Clear();
  for (const QString &channel : emergencyChannelItems(s.ChannelList, s.WorkingData.ChannelCount))
    Combo1[8]->AddItem(channel);
}

void FrmAlert::ShowAlertData() {
  showByIndex(Combo1[0], alertByte(AlertEdit, 0));
  showByIndex(Combo1[1], alertByte(AlertEdit, 1));
  fillIdCodes();
  for (int i = 3; i <= 5; ++i)
    showByIndex(Combo1[i], alertByte(AlertEdit, i) - 1);
  showByIndex(Combo1[6], alertByte(AlertEdit, 6));
  // A channel that is not listed shows the lowest listed one; an empty list
  // shows nothing.
  showByText(Combo1[8], SlotToText(alertByte(AlertEdit, 7) + 1));
  showByIndex(Combo1[9], alertByte(AlertEdit, 8));
  if (alertByte(AlertEdit, 9) > 1)
    alertByte(AlertEdit, 9) = 0;
  Check1->setValue(alertByte(AlertEdit, 9));
  Check1_Click();
  showByText(Combo2[0], QString::number(alertByte(AlertEdit, 10)));
  showByText(Combo2[1], QString::number(alertByte(AlertEdit, 11)));
}

void FrmAlert::fillIdCodes() {
  Combo1[2]->Clear();
  if (Combo1[1]->ListIndex() != 1)
    return;
  for (const QString &item : alertIdCodeItems(state().WorkingData.RadioSettings.DtmfData))
    Combo1[2]->AddItem(item);
  // The memory the stored record names, not an earlier choice.
  showByText(Combo1[2], QStringLiteral("M%1").arg(alertByte(AlertEdit, 2) + 1));
}

void FrmAlert::Combo1_Click(int index, bool byUser) {
  switch (index) {
  case 0: {
    // The local alarm has an alarm time only; the remote ones send an ID code
    // and have transmit and receive times.
    const bool local = Combo1[0]->ListIndex() == 0;
    Combo1[3]->setEnabled(local);
    for (const int i : {1, 2, 4, 5})
      Combo1[i]->setEnabled(!local);
    break;
  }
  case 1:
    if (byUser)
      idCodeTypeChosen_ = true;
    fillIdCodes();
    break;
  case 6: {
    const bool assigned = Combo1[6]->ListIndex() == 0;
    Combo1[7]->setEnabled(assigned);
    Combo1[8]->setEnabled(assigned);
    break;
  }
  default:
    break;
  }
}

void FrmAlert::Check1_Click() {
  const bool on = Check1->Value() == 1;
  Combo2[0]->setEnabled(on);
  Combo2[1]->setEnabled(on);
}

void FrmAlert::CommandOK_Click() {
  AlertControls c;
  c.alarmMode = Combo1[0]->ListIndex();
  c.idCodeType = Combo1[1]->ListIndex();
  c.idCodeTypeChosen = idCodeTypeChosen_;
  c.idCode = Combo1[2]->Text();
  for (int i = 0; i < 3; ++i)
    c.times[static_cast<std::size_t>(i)] = Combo1[3 + i]->ListIndex();
  c.channelSelect = Combo1[6]->ListIndex();
  c.emergencyChannel = Combo1[8]->Text();
  c.alarmPeriod = Combo1[9]->ListIndex();
  c.autoDetect = Check1->Value();
  c.preAlertTime = Combo2[0]->Text();
  c.loneWorkerTime = Combo2[1]->Text();
  AlertEdit = StoreAlertControls(c, AlertEdit);
  alertData() = AlertEdit;
  unload(true);
}

void FrmAlert::CommandCancel_Click() {
  unload(false);
}

} // namespace kt36
