#include "settings/FrmScan.h"

#include "core/formhelpers.h"
#include "core/langtext.h"
#include "core/state.h"
#include "settings/scan.h"

#include <algorithm>

namespace kt36 {

namespace {

constexpr int kComboLeft = 2400;
// Wide enough for the longest item, "Priority CH1 + Priority CH2".
constexpr int kComboWidth = 3300;
constexpr int kScanRowPitch = 420;

ScanType &scanData() {
  return state().WorkingData.RadioSettings.ScanData;
}

void fillList(platform::DropDownList *list, const QStringList &items) {
  for (const QString &item : items)
    list->AddItem(item);
}

} // namespace

FrmScan::FrmScan(QWidget *parent) : DialogForm(parent, 6000, 5160) {
  using platform::DropDownList;

  // The shown rows, top to bottom; the hidden lists share a row with a shown
  // one or sit below the last.
  const int rowOf[13] = {0, 1, 2, 2, 3, 3, 4, 5, 6, 7, 8, 9, 9};
  for (int i = 0; i <= 12; ++i) {
    const int top = 240 + kScanRowPitch * rowOf[i];
    add(Label1, i, this, 120, top + 45, 1000, 225);
    add(Combo1, i, this, kComboLeft, top, kComboWidth, 315);
  }
  Combo2 = add<DropDownList>(QStringLiteral("Combo2"), this, kComboLeft, 240 + kScanRowPitch * 9,
                             kComboWidth, 315);
  Check1 = add<platform::CheckBox>(QStringLiteral("Check1"), this, kComboLeft,
                                   240 + kScanRowPitch * 9, kComboWidth, 285);
  CommandOK = add<QPushButton>(QStringLiteral("CommandOK"), this, 2880, 4560, 1335, 375);
  CommandCancel = add<QPushButton>(QStringLiteral("CommandCancel"), this, 4365, 4560, 1335, 375);
  for (int i : {3, 5, 11, 12}) {
    Combo1[i]->hide();
    Label1[i]->hide();
  }
  Combo2->hide();

  for (int i = 0; i <= 12; ++i)
    connect(Combo1[i], &DropDownList::click, this, [this, i](bool) { Combo1_Click(i); });
  connect(CommandOK, &QPushButton::clicked, this, [this] { CommandOK_Click(); });
  connect(CommandCancel, &QPushButton::clicked, this, [this] { CommandCancel_Click(); });
  setCancelButton(CommandCancel);
  setTabOrder({Combo1[0], Combo1[1], Combo1[2], Combo1[4], Combo1[6], Combo1[7], Combo1[8],
               Combo1[9], Combo1[10], Check1, CommandOK, CommandCancel});

  Form_Load();
}

// ---- Loading ------------------------------------------------------------------------

void FrmScan::Form_Load() {
  InitScanCaptions();
  InitScanLists();
  ScanEdit = scanData();
  ShowScanData();
}

void FrmScan::InitScanCaptions() {
  setWindowTitle(GetLangText(2400));
  const std::pair<int, int> captions[] = {{0, 2402}, {1, 2403}, {2, 2404}, {4, 2405}, {6, 2406}};
  for (const auto &[label, text] : captions)
    Label1[label]->setText(GetLangText(text));
  for (int j = 7; j <= 12; ++j)
    Label1[j]->setText(GetLangText(2400 + j));
  Label1[3]->setText(QStringLiteral("-"));
  Label1[5]->setText(QStringLiteral("-"));
  Check1->setText(GetLangText(2413));
  SetOkCancelCaptions(*this);
  for (int j = 0; j <= 12; ++j)
    if (j != 3 && j != 5)
      placeLabel(Label1[j], Combo1[j]);
}

void FrmScan::InitScanLists() {
  fillList(Combo1[0], ScanModeItems());
  fillList(Combo1[1], ScanPriorityModeItems());
  const QStringList channels = ScanPriorityChannelItems();
  fillList(Combo1[2], channels);
  fillList(Combo1[4], channels);
  for (int i : {7, 8})
    fillList(Combo1[i], ScanLookBackItems());
  for (int i : {9, 10})
    fillList(Combo1[i], ScanResumeDelayItems());
  fillList(Combo1[11], ScanKindItems());
  fillList(Combo1[12], ScanWaitTimeItems());
  fillList(Combo2, ScanRevertMasterItems());
}

void FrmScan::ShowScanData() {
  Combo1[0]->setText(ComboItemByIndex(Combo1[0], ScanEdit.ScanMode));
  Combo1[1]->setText(ComboItemByIndex(Combo1[1], ScanEdit.PriorityMode));
  // The priority channels are listed by the number the main grid shows.
  Combo1[2]->setText(ComboItemByText(Combo1[2], QString::number(ScanEdit.PriorityChannel1)));
  Combo1[4]->setText(ComboItemByText(Combo1[4], QString::number(ScanEdit.PriorityChannel2)));
  for (int i = 2; i <= 5; ++i)
    Combo1[i]->setEnabled(false);
  InitRevertList();
  Combo1[6]->setText(Combo2->List(ScanEdit.RevertChannel));
  const std::pair<int, int> positions[] = {
      {7, ScanEdit.LookBackTimeA}, {8, ScanEdit.LookBackTimeB},
      {9, ScanEdit.RxResumeDelay}, {10, ScanEdit.TxResumeDelay},
      {11, ScanEdit.ScanKind},     {12, ScanEdit.WaitTime - kScanWaitTimeOffset}};
  for (const auto &[list, position] : positions)
    Combo1[list]->setText(ComboItemByIndex(Combo1[list], position));
  if (ScanEdit.EntryBeep > 1)
    ScanEdit.EntryBeep = 0;
  Check1->setValue(ScanEdit.EntryBeep);
  UpdateScanEnables();
  scanData() = ScanEdit;
}

// ---- Rules ----------------------------------------------------------------------------

void FrmScan::InitRevertList() {
  const int mode = Combo1[1]->ListIndex();
  Combo1[6]->Clear();
  for (int master : ScanRevertChoicesOffered(mode))
    Combo1[6]->AddItem(Combo2->List(master));
  const std::array<bool, 4> on = ScanPriorityBoxesOfMode(mode);
  for (int k = 0; k < 4; ++k)
    if (on[static_cast<std::size_t>(k)])
      Combo1[2 + k]->setEnabled(true);
}

void FrmScan::UpdateScanEnables() {
  const auto on = ScanEnables(Combo1[0]->ListIndex(), Combo1[1]->ListIndex());
  if (!on)
    return;
  for (int i = 1; i <= 12; ++i)
    Combo1[i]->setEnabled((*on)[static_cast<std::size_t>(i)]);
  Check1->setEnabled((*on)[kScanCheckEnableIndex]);
}

int FrmScan::masterIndexOf(const QString &text) const {
  return ComboIndexOfText(Combo2, text, 0);
}

void FrmScan::Combo1_Click(int index) {
  switch (index) {
  case 0:
    UpdateScanEnables();
    break;
  case 1: {
    InitRevertList();
    UpdateScanEnables();
    // The revert choice carries over where the new mode offers it.
    const int kept = ScanEdit.RevertChannel <= 7 ? ScanEdit.RevertChannel : 0;
    Combo1[6]->setText(ComboItemByText(Combo1[6], Combo2->List(kept)));
    ScanEdit.RevertChannel = static_cast<byte>(masterIndexOf(Combo1[6]->Text()));
    break;
  }
  case 6:
    ScanEdit.RevertChannel = static_cast<byte>(masterIndexOf(Combo1[6]->Text()));
    break;
  default:
    break;
  }
}

// ---- OK and Cancel --------------------------------------------------------------------------

void FrmScan::CommandOK_Click() {
  // A list shows a choice wherever it has items; an empty one stores its first
  // position rather than "nothing".
  const auto position = [this](int list) {
    return static_cast<byte>(std::max(0, Combo1[list]->ListIndex()));
  };
  ScanEdit.ScanMode = position(0);
  ScanEdit.PriorityMode = position(1);
  ScanEdit.PriorityChannel1 = static_cast<byte>(ValOrDefault(Combo1[2]->Text(), 0));
  ScanEdit.PriorityChannel2 = static_cast<byte>(ValOrDefault(Combo1[4]->Text(), 0));
  ScanEdit.RevertChannel = static_cast<byte>(masterIndexOf(Combo1[6]->Text()));
  ScanEdit.LookBackTimeA = position(7);
  ScanEdit.LookBackTimeB = position(8);
  ScanEdit.RxResumeDelay = position(9);
  ScanEdit.TxResumeDelay = position(10);
  ScanEdit.ScanKind = position(11);
  ScanEdit.WaitTime = static_cast<byte>(position(12) + kScanWaitTimeOffset);
  ScanEdit.EntryBeep = static_cast<byte>(Check1->Value());
  scanData() = ScanEdit;
  unload(true);
}

void FrmScan::CommandCancel_Click() {
  unload(false);
}

} // namespace kt36
