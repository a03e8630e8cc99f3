/*
 * Shows the DTMF record of the working data in lists and code boxes and writes it back on OK.
 * There is no working copy: the controls hold the edits, and shown_ keeps their values as first
 * displayed so that OK can tell edits from untouched fields. Changing the separator or the own ID
 * rewrites the composed codes in the boxes, which is why the load order and loaded_ matter. OK
 * stores at once and leaves the closing to a timer; saved_ blocks the buttons in between.
 */
#include "settings/FrmDTMF.h"

#include "core/formhelpers.h"
#include "core/langtext.h"
#include "core/messagetexts.h"
#include "core/state.h"
#include "core/tables.h"
#include "platform/msgbox.h"
#include "platform/numeric.h"
#include "settings/subdialogs.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <vector>

namespace kt36 {

namespace {

constexpr int kTextDtmfCodeFrame = 1601;
constexpr int kTextCodeMemoriesFrame = 1602;
constexpr int kTextDtmfDigits = 1603;
constexpr int kTextSideTone = 1612;
constexpr int kTextSpecialCallButton = 3003;
// Off is shared by the ANI, group-code and pause lists; in each it is item 0.
constexpr int kTextDtmfOff = 1755;
constexpr int kTextDtmfOn = 1756;
constexpr int kTextMilliseconds = 1780;
constexpr const char *kOptionKillCode = "60069";
constexpr const char *kOptionStunCode = "60093";
constexpr const char *kOptionPttIdBegin = "60302";
constexpr const char *kOptionPttIdEnd = "60303";

// A reference into the live working data: writing through it changes the record at once, so only
// OK may do so.
DtmfType &dtmfData() {
  return state().WorkingData.RadioSettings.DtmfData;
}

// Layout in twips. The lists' column: each label ends 100 twips before its
// list.
constexpr int kMemoryListLeft = 2900;
constexpr int kMemoryListWidth = 1500;
constexpr int kMemoryListHeight = 330;
constexpr int kBoxHeight = 315;
constexpr int kRowTop = 240;
// The pitch exceeds the list height of 330 by 75 twips, the gap between two rows.
constexpr int kRowPitch = 405;
// Row 3, for example, starts at 240 + 405 * 3 = 1455.
constexpr int memoryRowTop(int row) {
  return kRowTop + kRowPitch * row;
}
// Controls the dialog keeps but never shows lie below its client area.
constexpr int kMemoryOutsideTop = 9000;
// The code memories' frame at the right.
constexpr int kFrameLeft = 6100;
constexpr int kFrameWidth = 3700;
constexpr int kMemoryLeft = 600;
constexpr int kMemoryTop = 300;
constexpr int kMemoryPitch = 375;
constexpr int kCodeWidth = 2950;

} // namespace

// Takes ownership of the timer it is given, so a caller can supply its own. The controls are all
// created and wired before Form_Load, which hides, fills and reads them.
FrmDTMF::FrmDTMF(QWidget *parent, std::unique_ptr<LinkTimer> okTimer)
    : DialogForm(parent, 9950, 8100), okTimer_(std::move(okTimer)) {
  using platform::CheckBox;
  using platform::DropDownList;
  using platform::TextBox;
  // Without a timer from the caller the dialog makes a real one.
  if (!okTimer_)
    okTimer_ = std::make_unique<QtLinkTimer>(kDtmfOkTimerMs);
  okTimer_->setHandler([this] { OKTimer_Timer(); });

  // The visible column, top to bottom: send time, own ID, separator, group
  // code, decode response and the five timing lists.
  const struct {
    int index;
    int row;
  } listRows[] = {{cboSendTime, 0},       {cboSeparator, 2},       {cboGroupCode, 3},
                  {cboDecodeResponse, 4}, {cboFirstDigitDelay, 5}, {cboPreSendDelay, 6},
                  {cboResetTime, 7},      {cboPostSendDelay, 8},   {cboPauseTime, 9}};
  // Row 1 is absent from the table: the own ID's text box takes it below. The indexes are those of
  // the control arrays, not the order on screen.
  for (const auto &r : listRows) {
    add(Label3, r.index, this, 0, memoryRowTop(r.row) + 45, 0, 255);
    add(Combo1, r.index, this, kMemoryListLeft, memoryRowTop(r.row), kMemoryListWidth,
        kMemoryListHeight);
  }
  Text3 = add<TextBox>(QStringLiteral("Text3"), this, kMemoryListLeft, memoryRowTop(1), 700,
                       kBoxHeight);
  // The own ID's label is placed on Combo1(4), which shares Text3's left edge.
  add(Label3, lblOwnId, this, 0, memoryRowTop(1) + 30, 0, 255);
  // Never shown: the code-group selector, ANI, the PTT-ID mode and Combo1(4).
  for (const int index : {cboCodeGroup, cboAni, cboPttIdMode, cboOwnIdSpare}) {
    // This index already has its label, added above for the own ID; adding another would give one
    // index two labels.
    if (index != cboOwnIdSpare)
      add(Label3, index, this, 0, kMemoryOutsideTop + 45, 0, 255);
    add(Combo1, index, this, kMemoryListLeft, kMemoryOutsideTop, kMemoryListWidth,
        kMemoryListHeight);
  }
  Check1 = add<CheckBox>(QStringLiteral("Check1"), this, 600, memoryRowTop(10), 3800, kBoxHeight);
  for (int i = kDtmfPttIdBeginBox; i <= kDtmfStunBox; ++i) {
    // The four kinds of code after the memories continue the left column below the side-tone box
    // in row 10: the first stands in row 11, at 240 + 405 * 11 = 4695.
    const int row = 11 + i - kDtmfPttIdBeginBox;
    add(Label1, i, this, 0, memoryRowTop(row) + 30, 0, 255);
    add(Text2, i, this, kMemoryListLeft, memoryRowTop(row), kCodeWidth, kBoxHeight);
  }

  Frame1 = add<QGroupBox>(QStringLiteral("Frame1"), this, kFrameLeft, 120, kFrameWidth, 7200);
  for (int i = txtFirstMemory; i <= txtLastMemory; ++i) {
    // Memory boxes are 315 high at a pitch of 375, so 60 twips stay free between them.
    const int top = kMemoryTop + kMemoryPitch * i;
    add(Label1, i, Frame1, 0, top + 30, 0, 255);
    add(Text2, i, Frame1, kMemoryLeft, top, kCodeWidth, kBoxHeight);
  }
  Label2 = add<QLabel>(QStringLiteral("Label2"), Frame1, 120, 6360, kFrameWidth - 240, 255);
  CommandSpecial = add<QPushButton>(QStringLiteral("CommandSpecial"), Frame1, 120, 6690, 1800, 375);

  Frame2 = add<QGroupBox>(QStringLiteral("Frame2"), this, 120, kMemoryOutsideTop, 3000, 700);
  Text1 = add<TextBox>(QStringLiteral("Text1"), Frame2, 120, 300, kCodeWidth, kBoxHeight);

  CommandOK = add<QPushButton>(QStringLiteral("CommandOK"), this, 7200, 7560, 1215, 375);
  CommandCancel = add<QPushButton>(QStringLiteral("CommandCancel"), this, 8580, 7560, 1215, 375);

  // Keys: the code boxes take DTMF digits, the own ID digits; Enter moves on.
  for (int i = 0; i < kDtmfCodeBoxes; ++i) {
    setBoxRule(Text2[i], dtmfCodeChar);
    // Boxes from kDtmfKillBox on take the shorter limit, the ones before it the full code length.
    Text2[i]->setMaxBytes(i < kDtmfKillBox ? kDtmfCodeMaxLength : kDtmfShortCodeMaxLength);
    // Each box reports its focus so that the special-call button knows which one to fill.
    connect(Text2[i], &TextBox::gotFocus, this, [this, i] { Text2_GotFocus(i); });
  }
  setBoxRule(Text1, dtmfCodeChar);
  Text1->setMaxBytes(kDtmfCodeMaxLength);
  setBoxRule(Text3, dtmfIdChar);
  Text3->setMaxBytes(kDtmfOwnIdLength);
  setEnterAsTab(Text2);
  setEnterAsTab(Text1);
  setEnterAsTab(Text3);
  setEnterAsTab(Combo1);
  connect(Text3, &TextBox::gotFocus, this, [this] { Text3_GotFocus(); });
  connect(Text3, &TextBox::lostFocus, this, [this] { Text3_LostFocus(); });
  connect(Combo1[cboSeparator], &DropDownList::click, this,
          [this](bool) { Combo1_Click(cboSeparator); });

  // The lists top to bottom, the PTT-ID, kill and stun codes, the memories,
  // the buttons, then the controls never shown.
  std::vector<QWidget *> order = {Combo1[cboSendTime],       Text3,
                                  Combo1[cboSeparator],      Combo1[cboGroupCode],
                                  Combo1[cboDecodeResponse], Combo1[cboFirstDigitDelay],
                                  Combo1[cboPreSendDelay],   Combo1[cboResetTime],
                                  Combo1[cboPostSendDelay],  Combo1[cboPauseTime]};
  for (int i = kDtmfPttIdBeginBox; i <= kDtmfStunBox; ++i)
    order.push_back(Text2[i]);
  for (int i = txtFirstMemory; i <= txtLastMemory; ++i)
    order.push_back(Text2[i]);
  order.insert(order.end(),
               {CommandSpecial, CommandOK, CommandCancel, Text1, Combo1[cboOwnIdSpare], Check1});
  // Each call places one widget after another, so the chain has to be built from the front, pair
  // by pair.
  for (std::size_t k = 1; k < order.size(); ++k)
    QWidget::setTabOrder(order[k - 1], order[k]);
  setCancelButton(CommandCancel);
  connect(CommandOK, &QPushButton::clicked, this, [this] { CommandOK_Click(); });
  connect(CommandCancel, &QPushButton::clicked, this, [this] { CommandCancel_Click(); });
  connect(CommandSpecial, &QPushButton::clicked, this, [this] { CommandSpecial_Click(); });

  Form_Load();
}

// The handler captures this; stopping the timer and clearing the handler keeps a late tick from
// reaching a dialog that is being destroyed.
FrmDTMF::~FrmDTMF() {
  okTimer_->stop();
  okTimer_->setHandler({});
}

// The order counts: the lists need their items before ShowDtmfData selects in them, loaded_ turns
// true only after that so the separator's click is ignored during the load, and rememberShown then
// takes the finished display as the baseline for OK.
void FrmDTMF::Form_Load() {
  // Until a code box gets the focus, a special call goes into box 0.
  CurDTMFEditID = 0;
  okTimer_->stop();
  for (const int index : {cboCodeGroup, cboAni, cboPttIdMode}) {
    Label3[index]->hide();
    Combo1[index]->hide();
  }
  // Kept for the form's shape, never offered.
  Combo1[cboOwnIdSpare]->hide();
  Frame2->hide();
  InitDtmfList();
  ShowDtmfData();
  loaded_ = true;
  rememberShown();
}

void FrmDTMF::InitDtmfList() {
  setWindowTitle(QStringLiteral("DTMF"));
  Frame2->setTitle(GetLangText(kTextDtmfCodeFrame));
  Frame1->setTitle(GetLangText(kTextCodeMemoriesFrame));
  Label2->setText(GetLangText(kTextDtmfDigits));
  // One text per Label3 index: entry 4, text 3002, names the own ID. The loop reads kCombo1Count
  // entries, so a list added to Combo1 needs its text here as well.
  const int label3Ids[] = {1710, 1740, 1741, 1743, 3002, 1604, 1605,
                           1606, 1607, 1608, 1609, 1610, 1611};
  for (int i = 0; i < kCombo1Count; ++i)
    Label3[i]->setText(GetLangText(label3Ids[i]));
  Check1->setText(GetLangText(kTextSideTone));
  CommandSpecial->setText(GetLangText(kTextSpecialCallButton));
  Label1[kDtmfKillBox]->setText(GetLangOption(QLatin1String(kOptionKillCode)));
  Label1[kDtmfStunBox]->setText(GetLangOption(QLatin1String(kOptionStunCode)));
  Label1[kDtmfPttIdBeginBox]->setText(GetLangOption(QLatin1String(kOptionPttIdBegin)));
  Label1[kDtmfPttIdEndBox]->setText(GetLangOption(QLatin1String(kOptionPttIdEnd)));
  for (int i = lblFirstMemory; i <= lblLastMemory; ++i)
    Label1[i]->setText(QStringLiteral("M%1").arg(i + 1));
  // The labels were created with width 0, so they are placed only now that their texts are set.
  for (int i = 0; i < kCombo1Count; ++i)
    platform::placeLabel(Label3[i], Combo1[i]);
  for (int i = 0; i < kDtmfCodeBoxes; ++i)
    platform::placeLabel(Label1[i], Text2[i]);
  platform::fitLabel(Label2);

  for (int n = 1; n <= 16; ++n)
    Combo1[cboCodeGroup]->AddItem(QStringLiteral("M%1").arg(n));
  Combo1[cboAni]->AddItem(GetLangText(kTextDtmfOff));
  Combo1[cboAni]->AddItem(GetLangText(kTextDtmfOn));
  for (const int ms : kDtmfSendTimeMs)
    Combo1[cboSendTime]->AddItem(QString::number(ms) + GetLangText(kTextMilliseconds));
  for (const int id : {1755, 1765, 1766, 1767})
    Combo1[cboPttIdMode]->AddItem(GetLangText(id));
  Combo1[cboGroupCode]->AddItem(GetLangText(kTextDtmfOff));
  // The same digits fill both lists, but the group code has Off in front: the digit at index 2 of
  // the separator list is at index 3 of the group codes.
  for (const QString &digit : kDtmfSpecialDigits) {
    Combo1[cboSeparator]->AddItem(digit);
    Combo1[cboGroupCode]->AddItem(digit);
  }
  // The text IDs skip 1652, so the third response, index 2, is text 1653.
  for (const int id : {1650, 1651, 1653})
    Combo1[cboDecodeResponse]->AddItem(GetLangText(id));
  // Index k stands for k steps: item 25 reads 250 in the first-digit list and 2.5 in the reset
  // list.
  for (int k = 0; k <= 250; ++k) {
    Combo1[cboFirstDigitDelay]->AddItem(QString::number(10 * k));
    Combo1[cboResetTime]->AddItem(platform::formatNumber(k / 10.0, QStringLiteral("0.0")));
  }
  // These two lists have no 0 item, so their positions are one lower: 250 is item 24, not 25.
  for (int k = 1; k <= 250; ++k) {
    Combo1[cboPreSendDelay]->AddItem(QString::number(10 * k));
    Combo1[cboPostSendDelay]->AddItem(QString::number(10 * k));
  }
  Combo1[cboPauseTime]->AddItem(GetLangText(kTextDtmfOff));
  // Off is item 0 and the numbers start at 5, so n is item n - 4: 5 is item 1 and 75 is item 71.
  for (int n = 5; n <= 75; ++n)
    Combo1[cboPauseTime]->AddItem(QString::number(n));
  SetOkCancelCaptions(*this);
}

void FrmDTMF::ShowDtmfData() {
  // The qualified name picks the free function, which the method of the same name hides; it turns
  // the record into list positions and texts.
  const DtmfControls c = kt36::ShowDtmfData(dtmfData());
  Combo1[cboAni]->setListIndex(c.ani);
  Combo1[cboSendTime]->setListIndex(c.sendTime);
  Combo1[cboPttIdMode]->setListIndex(c.pttIdMode);
  Text3->setText(c.ownId);
  // The code boxes are still empty here: choosing the separator rewrites
  // nothing while the dialog opens.
  Combo1[cboSeparator]->setListIndex(c.separator);
  Combo1[cboGroupCode]->setListIndex(c.groupCode);
  // The PTT-ID, kill and stun codes first, then the memories.
  for (int i = kDtmfPttIdBeginBox; i <= kDtmfStunBox; ++i)
    Text2[i]->setText(c.codes[static_cast<std::size_t>(i)]);
  for (int i = txtFirstMemory; i <= txtLastMemory; ++i)
    Text2[i]->setText(c.codes[static_cast<std::size_t>(i)]);
  Combo1[cboDecodeResponse]->setListIndex(c.decodeResponse);
  Combo1[cboFirstDigitDelay]->setListIndex(c.firstDigitDelay);
  // A timing value without an item shows the list's first one, the repair
  // that OK stores.
  const DtmfType &d = dtmfData();
  // Passing -1 tells ShowStoredIndex that the stored number has no item, so index is shown as a
  // repair and OK counts the list as changed. With a plain setListIndex the old number would be
  // taken for untouched and kept.
  const auto showTiming = [this](int list, int index, bool missing, int stored) {
    if (missing)
      ShowStoredIndex(Combo1[list], -1, QString::number(stored), index);
    else
      Combo1[list]->setListIndex(index);
  };
  showTiming(cboPreSendDelay, c.preSendDelay, c.preSendDelayMissing, d.PreSendDelay);
  showTiming(cboResetTime, c.resetTime, c.resetTimeMissing, d.ResetTime);
  showTiming(cboPostSendDelay, c.postSendDelay, c.postSendDelayMissing, d.PostSendDelay);
  showTiming(cboPauseTime, c.pauseTime, c.pauseTimeMissing, d.PauseTime);
  Check1->setValue(c.sideTone);
  // Read back from the controls rather than copied from c, so that OK compares like with like even
  // if a control took a value differently.
  shown_ = controlValues();
  // Gives the own ID a known old value before the box first gets the focus.
  ownIdAtFocus_ = Text3->text();
}

// Lists are read as positions and boxes as text. Both snapshots, the one at load and the one at
// OK, come from here, so a new control has to be added here to be saved.
DtmfControls FrmDTMF::controlValues() const {
  DtmfControls c;
  c.ani = Combo1[cboAni]->ListIndex();
  c.sendTime = Combo1[cboSendTime]->ListIndex();
  c.pttIdMode = Combo1[cboPttIdMode]->ListIndex();
  c.ownId = Text3->text();
  c.separator = Combo1[cboSeparator]->ListIndex();
  c.groupCode = Combo1[cboGroupCode]->ListIndex();
  c.decodeResponse = Combo1[cboDecodeResponse]->ListIndex();
  c.firstDigitDelay = Combo1[cboFirstDigitDelay]->ListIndex();
  c.preSendDelay = Combo1[cboPreSendDelay]->ListIndex();
  c.resetTime = Combo1[cboResetTime]->ListIndex();
  c.postSendDelay = Combo1[cboPostSendDelay]->ListIndex();
  c.pauseTime = Combo1[cboPauseTime]->ListIndex();
  c.sideTone = Check1->Value();
  for (int i = 0; i < kDtmfCodeBoxes; ++i)
    c.codes[static_cast<std::size_t>(i)] = Text2[i]->text();
  return c;
}

// A new separator is carried into the codes already entered. Boxes after kDtmfLastComposedBox are
// left alone, and a box is written only if its code really changes.
void FrmDTMF::Combo1_Click(int index) {
  if (!loaded_ || index != cboSeparator)
    return;
  const QString separator = Combo1[cboSeparator]->Text();
  for (int i = 0; i <= kDtmfLastComposedBox; ++i) {
    const QString code = rewriteForSeparator(Text2[i]->text(), separator, Text3->text());
    if (code != Text2[i]->text())
      Text2[i]->setText(code);
  }
}

void FrmDTMF::Text2_GotFocus(int index) {
  CurDTMFEditID = index;
}

// Remembers the ID the codes were composed with, which Text3_LostFocus needs to find it in them.
void FrmDTMF::Text3_GotFocus() {
  ownIdAtFocus_ = Text3->text();
}

// Pads the ID first, then replaces the old ID in the composed codes by the padded one, so box and
// codes agree.
void FrmDTMF::Text3_LostFocus() {
  const QString ownId = padDtmfId(Text3->text());
  if (ownId != Text3->text())
    Text3->setText(ownId);
  const QString separator = Combo1[cboSeparator]->Text();
  for (int i = 0; i <= kDtmfLastComposedBox; ++i) {
    const QString code = rewriteForOwnId(Text2[i]->text(), separator, ownIdAtFocus_, ownId);
    if (code != Text2[i]->text())
      Text2[i]->setText(code);
  }
  // Updated only after the loop, which still needs the old ID; from here on the codes carry the
  // new one.
  ownIdAtFocus_ = ownId;
}

// Stores the record and starts the closing timer. Equal kill and stun codes are refused before
// saved_ is set, so the dialog stays open with the record unchanged and OK works again after a
// correction.
void FrmDTMF::CommandOK_Click() {
  // A second click while the timer runs must not store again.
  if (saved_)
    return;
  if (killEqualsStun(Text2[kDtmfKillBox]->text(), Text2[kDtmfStunBox]->text())) {
    Text2[kDtmfKillBox]->setFocus();
    platform::showMessage(messageText(MessageText::KillStunCodesAlike));
    return;
  }
  // Stored now, so that nothing after this can lose it; the timer closes.
  saved_ = true;
  DtmfType &d = dtmfData();
  // A copy is needed because d refers to the live record, which SaveDtmfData overwrites;
  // keepUnchanged takes the old fields from it.
  const DtmfType before = d;
  SaveDtmfData(shown_, controlValues(), d);
  // A list left as it showed the record keeps its field; one that showed the
  // repair of a value without an item counts as changed.
  keepUnchanged<DtmfType, int16>({{&DtmfType::Ani, Combo1[cboAni]},
                                  {&DtmfType::SendTime, Combo1[cboSendTime]},
                                  {&DtmfType::PttIdMode, Combo1[cboPttIdMode]},
                                  {&DtmfType::Separator, Combo1[cboSeparator]},
                                  {&DtmfType::GroupCode, Combo1[cboGroupCode]},
                                  {&DtmfType::DecodeResponse, Combo1[cboDecodeResponse]},
                                  {&DtmfType::FirstDigitDelay, Combo1[cboFirstDigitDelay]},
                                  {&DtmfType::PreSendDelay, Combo1[cboPreSendDelay]},
                                  {&DtmfType::ResetTime, Combo1[cboResetTime]},
                                  {&DtmfType::PostSendDelay, Combo1[cboPostSendDelay]},
                                  {&DtmfType::PauseTime, Combo1[cboPauseTime]},
                                  {&DtmfType::SideTone, Check1}},
                                 d, before);
  // The own ID is text, not one of the int16 fields above, so it gets its own call under the same
  // rule.
  keepUnchanged(Text3, d.OwnId, before.OwnId);
  okTimer_->start();
}

void FrmDTMF::CommandCancel_Click() {
  // After an accepted OK the record is stored; the dialog closes by the timer.
  if (saved_)
    return;
  // Nothing was written to the record before OK, so there is nothing to undo.
  unload(false);
}

void FrmDTMF::CommandSpecial_Click() {
  // CurDTMFEditID still names the last focused code box, since the button's own focus does not
  // change it. A box that takes no composed code ignores the button.
  if (saved_ || CurDTMFEditID > kDtmfLastComposedBox)
    return;
  // Fixed before the dialog opens, so focus moving meanwhile cannot send the code to another box.
  const int target = CurDTMFEditID;
  const auto code = FrmDTMFSpecialSeam().open(this, {Combo1[cboSeparator]->Text(), Text3->text()});
  // Without a result the box keeps its code.
  if (code)
    Text2[target]->setText(*code);
}

void FrmDTMF::OKTimer_Timer() {
  // Stopped first, so that no further tick can unload the dialog a second time.
  okTimer_->stop();
  unload(true);
}

} // namespace kt36
