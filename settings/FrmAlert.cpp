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

constexpr int kTextAlertTitle = 2600;
constexpr int kTextFirstListLabel = 2602; // Label1(i): the text 2602 + i
constexpr int kTextLoneWorker = 2612;
constexpr int kTextAutoDetect = 2613;
constexpr int kTextFirstLoneWorkerLabel = 2614; // Label2(i): the text 2614 + i
constexpr int kTextNoIdCode = 2436;
constexpr int kTextAssignedChannel = 2634;
constexpr int kTextCurrentChannel = 2635;
constexpr int kTextAlarmPeriodOff = 2636;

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

// A list shows item `index`; a stored value outside it shows its first item,
// the repair OK stores.
void showByIndex(platform::DropDownList *list, int index, int stored) {
  ShowStoredIndex(list, index, QString::number(stored));
}

// A list shows the item equal to text; else its first item, the repair OK
// stores.
void showByText(platform::DropDownList *list, const QString &text) {
  ShowStoredText(list, text, text);
}

void addNumbers(platform::DropDownList *list, int from, int to) {
  for (int n = from; n <= to; ++n)
    list->AddItem(QString::number(n));
}

} // namespace

FrmAlert::FrmAlert(QWidget *parent) : DialogForm(parent, 4650, 4650) {
  using platform::CheckBox;
  using platform::DropDownList;
  for (int i = 0; i < kCombo1Count; ++i) {
    // Setting 7 is hidden; the emergency channel takes its row's place.
    const int row = i <= cboEmergencyBand ? i : i - 1;
    add(Label1, i, this, 0, rowTop(row) + 45, 0, 255);
    add(Combo1, i, this, kListLeft, rowTop(row), kListWidth, kListHeight);
    connect(Combo1[i], &DropDownList::click, this, [this, i](bool) { Combo1_Click(i); });
  }
  Frame1 = add<QGroupBox>(QStringLiteral("Frame1"), this, 120, kOutsideTop, 4400, 1500);
  Check1 = add<CheckBox>(QStringLiteral("Check1"), Frame1, 240, 300, 3000, 285);
  for (int i = 0; i < kCombo2Count; ++i) {
    add(Label2, i, Frame1, 0, 705 + 405 * i, 0, 255);
    add(Combo2, i, Frame1, kListLeft - 120, 660 + 405 * i, 1500, kListHeight);
  }
  CommandOK = add<QPushButton>(QStringLiteral("CommandOK"), this, 1815, 4080, 1215, 375);
  CommandCancel = add<QPushButton>(QStringLiteral("CommandCancel"), this, 3195, 4080, 1215, 375);

  connect(Check1, &CheckBox::valueClick, this, [this](bool) { Check1_Click(); });
  setTabOrder({Combo1[cboAlarmMode], Combo1[cboIdCodeType], Combo1[cboIdCode], Combo1[cboAlarmTime],
               Combo1[cboTxTime], Combo1[cboRxTime], Combo1[cboChannelSelect],
               Combo1[cboEmergencyBand], Combo1[cboEmergencyChannel], Combo1[cboAlarmPeriod],
               Check1, Combo2[cboPreAlertTime], Combo2[cboLoneWorkerTime], CommandOK,
               CommandCancel});
  setCancelButton(CommandCancel);
  connect(CommandOK, &QPushButton::clicked, this, [this] { CommandOK_Click(); });
  connect(CommandCancel, &QPushButton::clicked, this, [this] { CommandCancel_Click(); });
  Form_Load();
}

void FrmAlert::Form_Load() {
  Label1[lblEmergencyBand]->hide();
  Combo1[cboEmergencyBand]->hide();
  Frame1->hide();
  InitAlertCaptions();
  InitAlertLists();
  AlertEdit = alertData();
  ShowAlertData();
  rememberShown();
}

void FrmAlert::InitAlertCaptions() {
  setWindowTitle(GetLangText(kTextAlertTitle));
  for (int i = 0; i < kCombo1Count; ++i) {
    Label1[i]->setText(GetLangText(kTextFirstListLabel + i));
    platform::placeLabel(Label1[i], Combo1[i]);
  }
  Frame1->setTitle(GetLangText(kTextLoneWorker));
  Check1->setText(GetLangText(kTextAutoDetect));
  for (int i = 0; i < kCombo2Count; ++i) {
    Label2[i]->setText(GetLangText(kTextFirstLoneWorkerLabel + i));
    platform::placeLabel(Label2[i], Combo2[i]);
  }
  SetOkCancelCaptions(*this);
}

void FrmAlert::InitAlertLists() {
  for (int id = 2630; id <= 2633; ++id)
    Combo1[cboAlarmMode]->AddItem(GetLangText(id));
  Combo1[cboIdCodeType]->AddItem(GetLangText(kTextNoIdCode));
  Combo1[cboIdCodeType]->AddItem(QStringLiteral("DTMF"));
  for (int i = cboFirstTime; i <= cboLastTime; ++i)
    addNumbers(Combo1[i], 1, 255);
  Combo1[cboChannelSelect]->AddItem(GetLangText(kTextAssignedChannel));
  Combo1[cboChannelSelect]->AddItem(GetLangText(kTextCurrentChannel));
  Combo1[cboAlarmPeriod]->AddItem(GetLangText(kTextAlarmPeriodOff));
  addNumbers(Combo1[cboAlarmPeriod], 1, 255);
  addNumbers(Combo2[cboPreAlertTime], 1, 254);
  addNumbers(Combo2[cboLoneWorkerTime], 5, 255);
  const ProgramState &s = state();
  Combo1[cboEmergencyChannel]->Clear();
  for (const QString &channel : emergencyChannelItems(s.ChannelList, s.WorkingData.ChannelCount))
    Combo1[cboEmergencyChannel]->AddItem(channel);
}

void FrmAlert::ShowAlertData() {
  showByIndex(Combo1[cboAlarmMode], alertByte(AlertEdit, 0), alertByte(AlertEdit, 0));
  // A 5-Tone ID code is one the type list does not offer, no value past it: it
  // is marked and kept.
  if (alertByte(AlertEdit, 1) == kAlertIdCodeFiveTone)
    MarkStoredValue(Combo1[cboIdCodeType], QString::number(kAlertIdCodeFiveTone));
  else
    showByIndex(Combo1[cboIdCodeType], alertByte(AlertEdit, 1), alertByte(AlertEdit, 1));
  fillIdCodes();
  // The times' lists stand at the positions of their bytes.
  for (int i = cboFirstTime; i <= cboLastTime; ++i)
    showByIndex(Combo1[i], alertByte(AlertEdit, i) - 1, alertByte(AlertEdit, i));
  showByIndex(Combo1[cboChannelSelect], alertByte(AlertEdit, 6), alertByte(AlertEdit, 6));
  // A channel that is not listed shows the lowest listed one; an empty list
  // shows nothing.
  showByText(Combo1[cboEmergencyChannel], SlotToText(alertByte(AlertEdit, 7) + 1));
  showByIndex(Combo1[cboAlarmPeriod], alertByte(AlertEdit, 8), alertByte(AlertEdit, 8));
  if (alertByte(AlertEdit, 9) > 1)
    alertByte(AlertEdit, 9) = 0;
  Check1->setValue(alertByte(AlertEdit, 9));
  Check1_Click();
  showByText(Combo2[cboPreAlertTime], QString::number(alertByte(AlertEdit, 10)));
  showByText(Combo2[cboLoneWorkerTime], QString::number(alertByte(AlertEdit, 11)));
}

void FrmAlert::fillIdCodes() {
  Combo1[cboIdCode]->Clear();
  if (Combo1[cboIdCodeType]->ListIndex() != 1)
    return;
  for (const QString &item : alertIdCodeItems(state().WorkingData.RadioSettings.DtmfData))
    Combo1[cboIdCode]->AddItem(item);
  // The memory the stored record names, not an earlier choice.
  showByText(Combo1[cboIdCode], QStringLiteral("M%1").arg(alertByte(AlertEdit, 2) + 1));
}

void FrmAlert::Combo1_Click(int index) {
  switch (index) {
  case cboAlarmMode: {
    // The local alarm has an alarm time only; the remote ones send an ID code
    // and have transmit and receive times.
    const bool local = Combo1[cboAlarmMode]->ListIndex() == 0;
    Combo1[cboAlarmTime]->setEnabled(local);
    for (const int i : {cboIdCodeType, cboIdCode, cboTxTime, cboRxTime})
      Combo1[i]->setEnabled(!local);
    break;
  }
  case cboIdCodeType:
    fillIdCodes();
    break;
  case cboChannelSelect: {
    const bool assigned = Combo1[cboChannelSelect]->ListIndex() == 0;
    Combo1[cboEmergencyBand]->setEnabled(assigned);
    Combo1[cboEmergencyChannel]->setEnabled(assigned);
    break;
  }
  default:
    break;
  }
}

void FrmAlert::Check1_Click() {
  const bool on = Check1->Value() == 1;
  Combo2[cboPreAlertTime]->setEnabled(on);
  Combo2[cboLoneWorkerTime]->setEnabled(on);
}

void FrmAlert::CommandOK_Click() {
  AlertControls c;
  c.alarmMode = Combo1[cboAlarmMode]->ListIndex();
  c.idCodeType = Combo1[cboIdCodeType]->ListIndex();
  c.idCodeTypeChosen = changed(Combo1[cboIdCodeType]);
  c.idCode = Combo1[cboIdCode]->Text();
  for (int i = 0; i < 3; ++i)
    c.times[static_cast<std::size_t>(i)] = Combo1[cboFirstTime + i]->ListIndex();
  c.channelSelect = Combo1[cboChannelSelect]->ListIndex();
  c.emergencyChannel = Combo1[cboEmergencyChannel]->Text();
  c.alarmPeriod = Combo1[cboAlarmPeriod]->ListIndex();
  c.autoDetect = Check1->Value();
  c.preAlertTime = Combo2[cboPreAlertTime]->Text();
  c.loneWorkerTime = Combo2[cboLoneWorkerTime]->Text();
  const AlertType before = AlertEdit;
  AlertEdit = StoreAlertControls(c, AlertEdit);
  // A list left as it showed the record keeps its byte; one that showed the
  // repair of a value outside it counts as changed.
  keepUnchanged<AlertType, byte>({{&AlertType::AlarmMode, Combo1[cboAlarmMode]},
                                  {&AlertType::IdCodeType, Combo1[cboIdCodeType]},
                                  {&AlertType::AlarmTime, Combo1[cboAlarmTime]},
                                  {&AlertType::AlarmTxTime, Combo1[cboTxTime]},
                                  {&AlertType::AlarmRxTime, Combo1[cboRxTime]},
                                  {&AlertType::ChannelSelect, Combo1[cboChannelSelect]},
                                  {&AlertType::EmergencyChannel, Combo1[cboEmergencyChannel]},
                                  {&AlertType::AlarmPeriod, Combo1[cboAlarmPeriod]},
                                  {&AlertType::AutoDetect, Check1},
                                  {kAlertBytes[10], Combo2[cboPreAlertTime]},
                                  {kAlertBytes[11], Combo2[cboLoneWorkerTime]}},
                                 AlertEdit, before);
  // The code follows its list and the type.
  if (!changed(Combo1[cboIdCodeType]) && !changed(Combo1[cboIdCode]))
    AlertEdit.IdCodeGroup = before.IdCodeGroup;
  alertData() = AlertEdit;
  unload(true);
}

void FrmAlert::CommandCancel_Click() {
  unload(false);
}

} // namespace kt36
