#include "settings/FrmOption.h"

#include "core/channels.h"
#include "core/editorkeys.h"
#include "core/formhelpers.h"
#include "core/langtext.h"
#include "core/state.h"
#include "core/uihooks.h"
#include "settings/optionlists.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

namespace kt36 {

namespace {

constexpr int kTextOptionTitle = 1701;
constexpr int kTextFirstListCaption =
    1702; // Label1(i) before the display detail list: 1702 + i, after it 1701 + i
constexpr int kTextFirstCheckCaption = 1730; // Check1(j): 1730 + j
constexpr int kTextFmRadio = 8200;
constexpr int kTextPowerOnMessage = 1739;
constexpr int kTextPowerOnPassword = 1737;
constexpr int kTextPassword = 1738;
constexpr int kTextOptionOff = 1755;
constexpr int kTextUnlimited = 8101;
constexpr int kTextSeconds = 1781;
constexpr int kTextAutoItem = 1757;
constexpr int kTextPhase120 = 1763;
constexpr int kTextPhase180 = 1764;
constexpr int kTextPhase240 = 8300;

using platform::CheckBox;
using platform::DropDownList;
using platform::TextBox;

constexpr int kListCount = FrmOption::kCombo1Count;
constexpr int kCheckCount = FrmOption::kCheck1Count;
constexpr int kMessageBoxes = kPowerOnBoxes;

// The gap between a label and the control it names.
constexpr int kLabelGap = 30;

// The option each list stores (position in its list), by list index; the
// PF1 list stores into the data file's own byte at OK.
constexpr std::array<int16 OptionType::*, kListCount> kListFields = {
    &OptionType::DisplayMode,
    &OptionType::DisplayTypeA,
    &OptionType::DisplayTypeB,
    &OptionType::RadioDisplay,
    &OptionType::ChannelA,
    &OptionType::ChannelB,
    &OptionType::FmCurrentIndex,
    &OptionType::SquelchLevelA,
    &OptionType::SquelchLevelB,
    &OptionType::ScanTime,
    &OptionType::KeyTime,
    &OptionType::Backlight,
    &OptionType::BacklightColour,
    &OptionType::SubDisplay,
    &OptionType::SqlKey,
    &OptionType::MainSelect,
    &OptionType::Tot,
    &OptionType::AutoPowerOff,
    &OptionType::DisplayOption,
    &OptionType::BusyLockOption,
    &OptionType::PowerSave,
    &OptionType::ToneBurst,
    &OptionType::VoxLevel,
    &OptionType::VoxDelay,
    &OptionType::TailEliminationMode,
    nullptr,
};

// The switch each check box stores; the FM-radio flag is read at OK.
constexpr std::array<int16 OptionType::*, kCheckCount> kCheckFields = {
    &OptionType::FunctionFlagA, &OptionType::FunctionFlagB,
    &OptionType::FunctionFlagC, &OptionType::TailElimination,
    &OptionType::FullBand,      &OptionType::Alarm,
    &OptionType::VoicePrompt,   nullptr,
};

QStringList langTexts(std::initializer_list<int> ids) {
  QStringList texts;
  for (int id : ids)
    texts << GetLangText(id);
  return texts;
}

QStringList numbers(int first, int last) {
  QStringList texts;
  for (int n = first; n <= last; ++n)
    texts << QString::number(n);
  return texts;
}

void fill(DropDownList *list, const QStringList &items) {
  list->Clear();
  for (const QString &item : items)
    list->AddItem(item);
}

// Shows the item at a stored position; a position outside the list shows
// the stored value marked, or the repair OK stores where there is one.
void showPosition(DropDownList *list, int position) {
  ShowStoredIndex(list, position, QString::number(position));
}

// Shows the item with the text; else the text marked.
void showText(DropDownList *list, const QString &text) {
  ShowStoredText(list, text, text);
}

} // namespace

FrmOption::FrmOption(QWidget *parent) : DialogForm(parent, 9450, 7800) {
  // The power-on message: two rows of six one-character boxes.
  for (int i = 0; i < kMessageBoxes; ++i)
    add(Text1, i, this, 2100 + 330 * (i % 6), 120 + 360 * (i / 6), 300, 300);
  Label2 = add<QLabel>(QStringLiteral("Label2"), this, 120, 150, 1800, 240);

  // The first column of lists, Combo1(18) beside the display mode.
  const int rowTop = 960;
  const int rowStep = 390;
  const int listHeight = 330;
  const auto place = [&](int index, int left, int row, int width) {
    add(Combo1, index, this, left, rowTop + rowStep * row, width, listHeight);
    add(Label1, index, this, 120, rowTop + rowStep * row + 45, 1800, 240);
  };
  for (int i = cboDisplayMode; i <= cboSubDisplay; ++i)
    place(i, 2100, i, 1700);
  place(cboPf1Key, 2100, 14, 1700);
  place(cboDisplayDetail, 3900, 0, 1600); // wide enough for "+Frequency"
  // The second column.
  int row = 0;
  for (int i : {cboSqlKey, cboMainBand, cboTot, cboAutoPowerOff, cboPowerSave, cboToneBurst,
                cboVoxLevel, cboVoxDelay, cboTailEliminationMode})
    place(i, 7500, row++, 1800);
  place(cboBusyLock, 7500, row, 1800);

  Frame1 = add<QGroupBox>(QStringLiteral("Frame1"), this, 5400, rowTop + rowStep * 9, 3900, 2640);
  for (int j = 0; j < kCheckCount; ++j)
    add(Check1, j, Frame1, 180, 150 + 300 * j, 3600, 285);

  CommandOK = add<QPushButton>(QStringLiteral("CommandOK"), this, 600, 7200, 1215, 375);
  CommandCancel = add<QPushButton>(QStringLiteral("CommandCancel"), this, 2100, 7200, 1215, 375);

  // Never shown: the busy lock, the detail list's label, a further twenty
  // message boxes and the power-on password.
  Combo1[cboBusyLock]->hide();
  Label1[lblBusyLock]->hide();
  Label1[lblDisplayDetail]->hide();
  for (int i = kMessageBoxes; i < kText1Count; ++i)
    add(Text1, i, this, 120 + 330 * (i % 6), 120, 300, 300)->hide();
  Text2 = add<TextBox>(QStringLiteral("Text2"), this, 5400, 120, 1000, 300);
  Label3 = add<QLabel>(QStringLiteral("Label3"), this, 4200, 150, 1100, 240);
  Check2 = add<CheckBox>(QStringLiteral("Check2"), this, 6600, 120, 2000, 285);
  for (QWidget *unused : std::initializer_list<QWidget *>{Text2, Label3, Check2})
    unused->hide();

  // The PF1 key's items belong to the layout; no language changes them.
  fill(Combo1[cboPf1Key], {QStringLiteral("Off"), QStringLiteral("VOLT"), QStringLiteral("CALL"),
                           QStringLiteral("ALARM"), QStringLiteral("SUBPTT")});

  for (int i = 0; i < kMessageBoxes; ++i) {
    TextBox *box = Text1[i];
    box->setMaxBytes(1);
    setBoxRule(box, [](QChar c) { return isNameChar(c) ? c : QChar(); });
    connect(box, &TextBox::keyPress, this,
            [this, i](int &keyAscii) { Text1_KeyPress(i, keyAscii); });
  }
  for (int i = 0; i < kListCount; ++i)
    connect(Combo1[i], &DropDownList::click, this, [this, i](bool) { Combo1_Click(i); });
  for (int j = 0; j < kCheckCount; ++j)
    connect(Check1[j], &CheckBox::valueClick, this, [this, j](bool) { Check1_Click(j); });
  connect(CommandOK, &QPushButton::clicked, this, [this] { CommandOK_Click(); });
  connect(CommandCancel, &QPushButton::clicked, this, [this] { CommandCancel_Click(); });

  for (int i = 0; i < kMessageBoxes; ++i)
    setEnterAsTab(Text1[i]);
  setEnterAsTab(Combo1);
  setEnterAsTab(Check1);
  // Neither button is the dialog's cancel button: Escape leaves the dialog
  // open; the title-bar close keeps nothing, as Cancel.
  setCancelButton(CommandCancel);
  setEscapeCancels(false);

  std::vector<QWidget *> order;
  for (int i = 0; i < kMessageBoxes; ++i)
    order.push_back(Text1[i]);
  order.push_back(Combo1[cboDisplayMode]);
  order.push_back(Combo1[cboDisplayDetail]);
  for (int i = cboDisplayStyle1; i <= cboAutoPowerOff; ++i)
    order.push_back(Combo1[i]);
  for (int i = cboBusyLock; i <= cboTailEliminationMode; ++i)
    order.push_back(Combo1[i]);
  for (int j = chkFunctionOperation; j <= chkVoicePrompt; ++j)
    order.push_back(Check1[j]);
  order.insert(order.end(), {CommandOK, CommandCancel, Combo1[cboPf1Key], Check1[chkFmRadio]});
  for (std::size_t k = 1; k < order.size(); ++k)
    QWidget::setTabOrder(order[k - 1], order[k]);
  Text1[txtFirstMessageChar]->setFocus();

  Form_Load();
}

void FrmOption::Form_Load() {
  loaded_ = false;
  InitOptionCaption();
  InitOptionList();
  ShowOptionData();
  loaded_ = true;
  rememberShown();
}

void FrmOption::InitOptionCaption() {
  setWindowTitle(GetLangText(kTextOptionTitle));
  for (int i = 0; i < kListCount; ++i) {
    if (i == cboDisplayDetail)
      continue; // no caption of its own
    Label1[i]->setText(GetLangText(kTextFirstListCaption + (i < cboDisplayDetail ? i : i - 1)));
    platform::placeLabel(Label1[i], Combo1[i], kLabelGap);
  }
  Label2->setText(GetLangText(kTextPowerOnMessage));
  platform::placeLabel(Label2, Text1[txtFirstMessageChar], kLabelGap);
  Check2->setText(GetLangText(kTextPowerOnPassword));
  Label3->setText(GetLangText(kTextPassword));
  platform::placeLabel(Label3, Text2, kLabelGap);
  for (int j = 0; j < kCheckCount; ++j)
    Check1[j]->setText(GetLangText(j == chkFmRadio ? kTextFmRadio : kTextFirstCheckCaption + j));
  SetOkCancelCaptions(*this);
}

void FrmOption::InitOptionList() {
  const QString off = GetLangText(kTextOptionOff);
  const QStringList styles = langTexts({1753, 1754});
  const QStringList lists[kListCount] = {
      langTexts({1750, 1751, 1752}),
      styles,
      styles,
      styles,
      {}, // memory channels, below
      {},
      {}, // FM channels, below
      numbers(0, 9),
      numbers(0, 9),
      {QStringLiteral("5s"), QStringLiteral("10s"), QStringLiteral("15s"), QStringLiteral("SCP2s")},
      {QStringLiteral("0s"), QStringLiteral("1s"), QStringLiteral("2s"), QStringLiteral("3s"),
       GetLangText(kTextUnlimited)},
      langTexts({1755, 1756, 1757}),
      langTexts({1758, 1759, 1760}),
      langTexts({8102, 8100, 1755}),
      langTexts({1794, 1795}),
      langTexts({1761, 1762}),
      totItems(off, GetLangText(kTextSeconds)),
      langTexts({1755, 1768, 1769, 1770}),
      langTexts({1796, 1797}),
      {off, QStringLiteral("Repeater"), QStringLiteral("Busy")},
      {off, QStringLiteral("1:2"), QStringLiteral("1:3"), QStringLiteral("1:5"),
       QStringLiteral("1:8"), GetLangText(kTextAutoItem)},
      {off, QStringLiteral("1750 Hz"), QStringLiteral("2100 Hz"), QStringLiteral("1000 Hz"),
       QStringLiteral("1450 Hz")},
      QStringList{off} + numbers(1, 10),
      voxDelayItems(),
      {off, GetLangText(kTextPhase120), GetLangText(kTextPhase180), GetLangText(kTextPhase240)},
      {}, // PF1: fixed
  };
  for (int i = 0; i < cboPf1Key; ++i)
    fill(Combo1[i], lists[i]);

  const ProgramState &s = state();
  const QStringList channels = memoryChannelItems(s.ChannelList, s.WorkingData.ChannelCount);
  fill(Combo1[cboMemoryChannelA], channels);
  fill(Combo1[cboMemoryChannelB], channels);
  fill(Combo1[cboFmChannel], fmChannelItems(s.WorkingData.FmChannels));
}

void FrmOption::showDisplayModeState(int mode) {
  const DisplayModeRule rule = displayModeRule(mode);
  Combo1[cboDisplayStyle1]->setEnabled(rule.stylesEnabled);
  Combo1[cboDisplayStyle2]->setEnabled(rule.stylesEnabled);
  Combo1[cboDisplayDetail]->setVisible(rule.detailVisible);
}

void FrmOption::ShowOptionData() {
  const ProgramState &s = state();
  OptionEdit = s.WorkingData.RadioSettings.OptionData;
  const OptionType &o = OptionEdit;

  showPosition(Combo1[cboDisplayMode], o.DisplayMode);
  showPosition(Combo1[cboDisplayDetail], o.DisplayOption);
  showPosition(Combo1[cboDisplayStyle1], o.DisplayTypeA);
  showPosition(Combo1[cboDisplayStyle2], o.DisplayTypeB);
  showDisplayModeState(o.DisplayMode);
  showPosition(Combo1[cboFmDisplayStyle], o.RadioDisplay);

  showText(Combo1[cboMemoryChannelA], channelOptionText(o.ChannelA));
  showText(Combo1[cboMemoryChannelB], channelOptionText(o.ChannelB));
  showText(Combo1[cboFmChannel], fmOptionText(o.FmCurrentIndex));

  // From the squelch levels on, every list shows its stored position.
  for (int i = cboSquelchLevel1; i < cboPf1Key; ++i)
    if (i != cboDisplayDetail)
      showPosition(Combo1[i], o.*kListFields[static_cast<std::size_t>(i)]);
  showPosition(Combo1[cboPf1Key], s.WorkingData.OptPf1Key);

  for (int j = 0; j < chkFmRadio; ++j)
    Check1[j]->setValue(o.*kCheckFields[static_cast<std::size_t>(j)]);
  Check1[chkFmRadio]->setValue(s.WorkingData.OptRadioFlag);

  const auto boxes = powerOnBoxTexts(o.PowerOnText);
  for (int i = 0; i < kMessageBoxes; ++i)
    Text1[i]->setText(boxes[static_cast<std::size_t>(i)]);
}

void FrmOption::Combo1_Click(int index) {
  if (!loaded_)
    return;
  DropDownList *list = Combo1[index];
  const int position = list->ListIndex();
  if (position < 0)
    return;
  OptionType &o = OptionEdit;
  switch (index) {
  case cboDisplayMode: {
    // The mode's rule first: its selections are stored like the user's own.
    const DisplayModeRule rule = displayModeRule(position);
    Combo1[cboDisplayStyle1]->setListIndex(rule.stylePosition);
    Combo1[cboDisplayStyle2]->setListIndex(rule.stylePosition);
    Combo1[cboDisplayDetail]->setListIndex(0);
    showDisplayModeState(position);
    o.DisplayMode = static_cast<int16>(position);
    return;
  }
  case cboMemoryChannelA:
  case cboMemoryChannelB:
  case cboFmChannel: {
    const QString text = list->Text();
    const int value = index == cboFmChannel ? fmOptionValue(text) : channelOptionValue(text);
    o.*kListFields[static_cast<std::size_t>(index)] = static_cast<int16>(value);
    return;
  }
  case cboPf1Key:
    return; // read at OK
  default:
    o.*kListFields[static_cast<std::size_t>(index)] = static_cast<int16>(position);
  }
}

void FrmOption::Check1_Click(int index) {
  if (auto field = kCheckFields[static_cast<std::size_t>(index)])
    OptionEdit.*field = static_cast<int16>(Check1[index]->Value());
}

void FrmOption::Text1_KeyPress(int index, int &keyAscii) {
  // Typing walks through the boxes: an accepted character lands in this box,
  // then the focus moves on.
  if (keyAscii >= 32 && keyAscii <= 126)
    platform::queueTabFrom(Text1[index]);
}

void FrmOption::CommandOK_Click() {
  ProgramState &s = state();
  // The fields read at OK are stored where their controls changed (a PF1
  // function past the list shows "Off", a repair that counts as a change).
  if (changed(Combo1[cboPf1Key]))
    s.WorkingData.OptPf1Key = static_cast<byte>(std::max(Combo1[cboPf1Key]->ListIndex(), 0));
  if (changed(Check1[chkFmRadio]))
    s.WorkingData.OptRadioFlag = static_cast<byte>(Check1[chkFmRadio]->Value());
  // A message left as it reads keeps its bytes (the NUL form of the empty
  // message, bytes after a NUL).
  std::array<QString, kPowerOnBoxes> boxes;
  bool messageChanged = false;
  for (int i = 0; i < kMessageBoxes; ++i) {
    boxes[static_cast<std::size_t>(i)] = Text1[i]->text();
    messageChanged = messageChanged || changed(Text1[i]);
  }
  if (messageChanged)
    OptionEdit.PowerOnText = powerOnTextOfBoxes(boxes);
  s.WorkingData.RadioSettings.OptionData = OptionEdit;
  ui::LoadShowTree();
  unload(true);
}

void FrmOption::CommandCancel_Click() {
  unload(false);
}

} // namespace kt36
