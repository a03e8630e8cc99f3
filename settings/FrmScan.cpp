/*
 * Builds, loads and runs a dialog over ScanEdit, a copy of the scan settings in the working data.
 * The constructor creates and connects the controls, then loading fills the lists, shows the copy
 * and writes it back once. While the dialog is open, a new scan or priority mode recomputes which
 * controls are enabled, and a new priority mode also refills the revert list. That list takes its
 * items from the hidden Combo2, so a revert choice is matched by text and stored as an index into
 * Combo2. OK reads the controls into the copy and stores it.
 */
#include "settings/FrmScan.h"

#include "core/formhelpers.h"
#include "core/langtext.h"
#include "core/state.h"
#include "settings/scan.h"

#include <algorithm>

namespace kt36 {

namespace {

constexpr int kTextScanTitle = 2400; // label j shows the text 2400 + j
constexpr int kTextScanEntryBeep = 2413;

constexpr int kComboLeft = 2400;
// Wide enough for the longest item, "Priority CH1 + Priority CH2".
constexpr int kComboWidth = 3300;
// Row r starts at 240 + 420 * r, so row 9, the last, starts at 4020 and ends above the buttons at
// 4560.
constexpr int kScanRowPitch = 420;

// Gives a reference into the working data, so assigning to the result changes the settings
// themselves.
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
  const int rowOf[kCombo1Count] = {0, 1, 2, 2, 3, 3, 4, 5, 6, 7, 8, 9, 9};
  // Boxes 4 and 5 both have row 3 and so the same top, 240 + 420 * 3 = 1500; this works because
  // box 5 is hidden below.
  for (int i = 0; i < kCombo1Count; ++i) {
    const int top = 240 + kScanRowPitch * rowOf[i];
    add(Label1, i, this, 120, top + 45, 1000, 225);
    add(Combo1, i, this, kComboLeft, top, kComboWidth, 315);
  }
  Combo2 = add<DropDownList>(QStringLiteral("Combo2"), this, kComboLeft, 240 + kScanRowPitch * 9,
                             kComboWidth, 315);
  // Shares row 9 with Combo2 and with lists 11 and 12; it is the one control of that row left
  // visible.
  Check1 = add<platform::CheckBox>(QStringLiteral("Check1"), this, kComboLeft,
                                   240 + kScanRowPitch * 9, kComboWidth, 285);
  CommandOK = add<QPushButton>(QStringLiteral("CommandOK"), this, 2880, 4560, 1335, 375);
  CommandCancel = add<QPushButton>(QStringLiteral("CommandCancel"), this, 4365, 4560, 1335, 375);
  for (int i : {cboPriorityChannel1Spare, cboPriorityChannel2Spare, cboScanKind, cboWaitTime}) {
    Combo1[i]->hide();
    Label1[i]->hide();
  }
  Combo2->hide();

  for (int i = 0; i < kCombo1Count; ++i)
    connect(Combo1[i], &DropDownList::click, this, [this, i](bool) { Combo1_Click(i); });
  connect(CommandOK, &QPushButton::clicked, this, [this] { CommandOK_Click(); });
  connect(CommandCancel, &QPushButton::clicked, this, [this] { CommandCancel_Click(); });
  setCancelButton(CommandCancel);
  setTabOrder({Combo1[cboScanMode], Combo1[cboPriorityMode], Combo1[cboPriorityChannel1],
               Combo1[cboPriorityChannel2], Combo1[cboRevertChannel], Combo1[cboLookBackTimeA],
               Combo1[cboLookBackTimeB], Combo1[cboRxResumeDelay], Combo1[cboTxResumeDelay], Check1,
               CommandOK, CommandCancel});

  // Loading comes last because it uses every control created above, Combo2 and Check1 included.
  Form_Load();
}

// ---- Loading ------------------------------------------------------------------------

void FrmScan::Form_Load() {
  InitScanCaptions();
  // The lists need their items before ShowScanData can select among them, and ScanEdit must hold
  // the settings before they are shown. rememberShown follows once the controls show their loaded
  // values.
  InitScanLists();
  ScanEdit = scanData();
  ShowScanData();
  rememberShown();
}

void FrmScan::InitScanCaptions() {
  setWindowTitle(GetLangText(kTextScanTitle));
  // These labels need a table because the spare labels 3 and 5 have no text of their own: label 4
  // takes 2405 and label 6 takes 2406. From label 7 on, the number is again 2400 plus the index.
  const std::pair<int, int> captions[] = {{lblScanMode, 2402},
                                          {lblPriorityMode, 2403},
                                          {lblPriorityChannel1, 2404},
                                          {lblPriorityChannel2, 2405},
                                          {lblRevertChannel, 2406}};
  for (const auto &[label, text] : captions)
    Label1[label]->setText(GetLangText(text));
  for (int j = lblLookBackTimeA; j <= lblWaitTime; ++j)
    Label1[j]->setText(GetLangText(kTextScanTitle + j));
  Label1[lblPriorityChannel1Spare]->setText(QStringLiteral("-"));
  Label1[lblPriorityChannel2Spare]->setText(QStringLiteral("-"));
  Check1->setText(GetLangText(kTextScanEntryBeep));
  SetOkCancelCaptions(*this);
  // The spare labels are passed over and stay where the constructor put them.
  for (int j = 0; j < kCombo1Count; ++j)
    if (j != cboPriorityChannel1Spare && j != cboPriorityChannel2Spare)
      placeLabel(Label1[j], Combo1[j]);
}

void FrmScan::InitScanLists() {
  fillList(Combo1[cboScanMode], ScanModeItems());
  fillList(Combo1[cboPriorityMode], ScanPriorityModeItems());
  const QStringList channels = ScanPriorityChannelItems();
  fillList(Combo1[cboPriorityChannel1], channels);
  fillList(Combo1[cboPriorityChannel2], channels);
  for (int i : {cboLookBackTimeA, cboLookBackTimeB})
    fillList(Combo1[i], ScanLookBackItems());
  for (int i : {cboRxResumeDelay, cboTxResumeDelay})
    fillList(Combo1[i], ScanResumeDelayItems());
  fillList(Combo1[cboScanKind], ScanKindItems());
  fillList(Combo1[cboWaitTime], ScanWaitTimeItems());
  // InitRevertList copies its item texts from this list, so it has to be filled before
  // ShowScanData runs.
  fillList(Combo2, ScanRevertMasterItems());
}

void FrmScan::ShowScanData() {
  // A value outside its list shows the list's first item, which OK stores.
  const auto byIndex = [this](int list, int position, int stored) {
    ShowStoredIndex(Combo1[list], position, QString::number(stored));
  };
  const auto byText = [this](int list, const QString &text) {
    ShowStoredText(Combo1[list], text, text);
  };
  byIndex(cboScanMode, ScanEdit.ScanMode, ScanEdit.ScanMode);
  byIndex(cboPriorityMode, ScanEdit.PriorityMode, ScanEdit.PriorityMode);
  // The priority channels are listed by the number the main grid shows.
  byText(cboPriorityChannel1, QString::number(ScanEdit.PriorityChannel1));
  byText(cboPriorityChannel2, QString::number(ScanEdit.PriorityChannel2));
  // InitRevertList only switches priority boxes on, so all four start switched off here.
  for (int i = cboFirstPriorityBox; i <= cboLastPriorityBox; ++i)
    Combo1[i]->setEnabled(false);
  // Reads the priority mode from its list, which must therefore be showing already, and fills the
  // revert list before the stored choice is looked up in it.
  InitRevertList();
  byText(cboRevertChannel, Combo2->List(ScanEdit.RevertChannel));
  // The wait time is stored with an offset, so its list position is the byte less
  // kScanWaitTimeOffset; the loop below still passes the unshifted byte as the stored value.
  const std::pair<int, int> positions[] = {{cboLookBackTimeA, ScanEdit.LookBackTimeA},
                                           {cboLookBackTimeB, ScanEdit.LookBackTimeB},
                                           {cboRxResumeDelay, ScanEdit.RxResumeDelay},
                                           {cboTxResumeDelay, ScanEdit.TxResumeDelay},
                                           {cboScanKind, ScanEdit.ScanKind},
                                           {cboWaitTime, ScanEdit.WaitTime - kScanWaitTimeOffset}};
  for (const auto &[list, position] : positions)
    byIndex(list, position, list == cboWaitTime ? ScanEdit.WaitTime : position);
  // Any value above 1 counts as off: a stored 5 becomes 0 before the check box shows it.
  if (ScanEdit.EntryBeep > 1)
    ScanEdit.EntryBeep = 0;
  Check1->setValue(ScanEdit.EntryBeep);
  UpdateScanEnables();
  scanData() = ScanEdit;
}

// ---- Rules ----------------------------------------------------------------------------

void FrmScan::InitRevertList() {
  const int mode = Combo1[cboPriorityMode]->ListIndex();
  Combo1[cboRevertChannel]->Clear();
  // The mode yields indexes into Combo2, and their texts are added in that order. A row here need
  // not equal its index there: if a mode offered 0, 2 and 5, the second row would stand for 2.
  for (int master : ScanRevertChoicesOffered(mode))
    Combo1[cboRevertChannel]->AddItem(Combo2->List(master));
  const std::array<bool, 4> on = ScanPriorityBoxesOfMode(mode);
  // Flag k belongs to box 2 + k, so flags 0 to 3 cover boxes 2 to 5, spares included. A false flag
  // leaves its box as it is.
  for (int k = 0; k < 4; ++k)
    if (on[static_cast<std::size_t>(k)])
      Combo1[cboFirstPriorityBox + k]->setEnabled(true);
}

void FrmScan::UpdateScanEnables() {
  const auto on =
      ScanEnables(Combo1[cboScanMode]->ListIndex(), Combo1[cboPriorityMode]->ListIndex());
  // Without a result for this pair of modes, every control keeps its present state.
  if (!on)
    return;
  // The scan mode's own list is never switched.
  for (int i = cboPriorityMode; i < kCombo1Count; ++i)
    Combo1[i]->setEnabled((*on)[static_cast<std::size_t>(i)]);
  Check1->setEnabled((*on)[kScanCheckEnableIndex]);
}

int FrmScan::masterIndexOf(const QString &text) const {
  return ComboIndexOfText(Combo2, text, 0);
}

// Just three lists act at once; the others are read when OK is pressed.
void FrmScan::Combo1_Click(int index) {
  switch (index) {
  case cboScanMode:
    UpdateScanEnables();
    break;
  case cboPriorityMode: {
    // The refill must precede the lookup below, which searches the new items.
    InitRevertList();
    UpdateScanEnables();
    // The revert choice carries over where the new mode offers it.
    const int kept = ScanEdit.RevertChannel <= 7 ? ScanEdit.RevertChannel : 0;
    // The old choice is looked up by text in the refilled list. The text then showing is turned
    // back into an index of Combo2, so ScanEdit matches the list even if the choice had to change.
    Combo1[cboRevertChannel]->setText(
        ComboItemByText(Combo1[cboRevertChannel], Combo2->List(kept)));
    ScanEdit.RevertChannel = static_cast<byte>(masterIndexOf(Combo1[cboRevertChannel]->Text()));
    break;
  }
  case cboRevertChannel:
    ScanEdit.RevertChannel = static_cast<byte>(masterIndexOf(Combo1[cboRevertChannel]->Text()));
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
  // Taken before the controls are read, so that keepUnchanged has the earlier bytes to restore.
  const ScanType before = ScanEdit;
  ScanEdit.ScanMode = position(cboScanMode);
  ScanEdit.PriorityMode = position(cboPriorityMode);
  // Priority channels are stored as the number shown, not as a list position; 0 is the fallback.
  ScanEdit.PriorityChannel1 =
      static_cast<byte>(ValOrDefault(Combo1[cboPriorityChannel1]->Text(), 0));
  ScanEdit.PriorityChannel2 =
      static_cast<byte>(ValOrDefault(Combo1[cboPriorityChannel2]->Text(), 0));
  ScanEdit.RevertChannel = static_cast<byte>(masterIndexOf(Combo1[cboRevertChannel]->Text()));
  ScanEdit.LookBackTimeA = position(cboLookBackTimeA);
  ScanEdit.LookBackTimeB = position(cboLookBackTimeB);
  ScanEdit.RxResumeDelay = position(cboRxResumeDelay);
  ScanEdit.TxResumeDelay = position(cboTxResumeDelay);
  ScanEdit.ScanKind = position(cboScanKind);
  // Reverses the subtraction made in ShowScanData: position 0 stores kScanWaitTimeOffset itself.
  ScanEdit.WaitTime = static_cast<byte>(position(cboWaitTime) + kScanWaitTimeOffset);
  ScanEdit.EntryBeep = static_cast<byte>(Check1->Value());
  // A list left as it showed the block keeps its byte.
  keepUnchanged<ScanType, byte>({{&ScanType::ScanMode, Combo1[cboScanMode]},
                                 {&ScanType::PriorityMode, Combo1[cboPriorityMode]},
                                 {&ScanType::PriorityChannel1, Combo1[cboPriorityChannel1]},
                                 {&ScanType::PriorityChannel2, Combo1[cboPriorityChannel2]},
                                 {&ScanType::RevertChannel, Combo1[cboRevertChannel]},
                                 {&ScanType::LookBackTimeA, Combo1[cboLookBackTimeA]},
                                 {&ScanType::LookBackTimeB, Combo1[cboLookBackTimeB]},
                                 {&ScanType::RxResumeDelay, Combo1[cboRxResumeDelay]},
                                 {&ScanType::TxResumeDelay, Combo1[cboTxResumeDelay]},
                                 {&ScanType::ScanKind, Combo1[cboScanKind]},
                                 {&ScanType::WaitTime, Combo1[cboWaitTime]},
                                 {&ScanType::EntryBeep, Check1}},
                                ScanEdit, before);
  scanData() = ScanEdit;
  unload(true);
}

// Choices made since loading changed at most ScanEdit, so nothing has to be undone in the working
// data.
void FrmScan::CommandCancel_Click() {
  unload(false);
}

} // namespace kt36
