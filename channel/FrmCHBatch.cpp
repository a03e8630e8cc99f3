/*
 * Builds and runs a dialog that collects a channel range, start values, steps, tones, names and
 * settings, and hands them to ApplyBatch as one BatchInputs. The constructor makes the controls,
 * connects the handlers and then loads lists, captions and opening values, in that order. Two
 * pages lie in the same place and share state().BatchFlags: the item page writes the flags, and
 * the value page shows or hides its rows by them through rows_. Other handlers enable the inputs
 * that a choice needs and pass typed text through the batchinput rules. Apply reads the controls
 * with inputs(), runs the generator and shows the resulting texts.
 */
#include "channel/FrmCHBatch.h"

#include "channel/batchflags.h"
#include "channel/batchinput.h"
#include "core/formlanguage.h"
#include "core/freq.h"
#include "core/langtext.h"
#include "core/state.h"
#include "core/tables.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <initializer_list>

namespace kt36 {

using platform::CheckBox;
using platform::DropDownList;
using platform::OptionButton;
using platform::TextBox;

namespace {

// ---- Layout, twips -------------------------------------------------------------
// The form is laid out for the longer of its two languages; labels that name a
// control are placed left of it once their caption is known.

constexpr int kFormWidth = 12900;
constexpr int kFormHeight = 6700;
constexpr int kMargin = 120;

// The range row above the pages.
constexpr int kRangeTop = 150;

// Both pages take the same place.
constexpr int kPageTop = 600;
constexpr int kPageWidth = kFormWidth - 2 * kMargin;
constexpr int kPageHeight = 5350;

// Lines of a page.
constexpr int kFirstLine = 180;
constexpr int kLinePitch = 390;
constexpr int lineTop(int line) {
  return kFirstLine + line * kLinePitch;
}
constexpr int kTextHeight = 315;
constexpr int kListHeight = 330;
constexpr int kButtonLikeHeight = 300; // check boxes and options
constexpr int kLabelHeight = 255;
constexpr int kLabelDrop = 45; // a label's top below its line, to sit level with a box

// Columns of the value page.
constexpr int kRowLabelLeft = kMargin;
constexpr int kRowLabelWidth = 1800;
// A pair of options side by side is 2 * 1500 + 60 = 3060 wide, so from here it ends at 12660,
// exactly the page width. There is no room to move it further right.
constexpr int kDirectionLeft = 9600; // every increment/decrement pair
constexpr int kOptionWidth = 1500;
constexpr int kRightHalf = 6600; // second column of the list rows

// The buttons below the pages.
constexpr int kButtonTop = kPageTop + kPageHeight + 150;
constexpr int kButtonWidth = 1500;
constexpr int kButtonHeight = 375;

// Items and their language texts.
constexpr int kItemCount = kBatchItemCount;
constexpr int kFiveTonePttIdItem = BatchFiveTonePttId; // never shown
constexpr int kCompanderItem = BatchCompander;         // box never shown

// The caption of item k's box (and of its value row).
int itemTextId(int item) {
  // Ids run from 4010 to 4014 for items 0 to 4, skip 4015, and go on from 4016 at item 5 to 4029
  // at item 18; item 19 has 4030. makeValuePage gives items 14 to 18 the ids 4025 + i, which must
  // stay equal to the ones computed here.
  if (item <= BatchName)
    return 4010 + item;
  if (item <= BatchTalkAround)
    return 4011 + item;
  return 4030;
}

// The row label of items 0 to 13 (there is no Label3(5)).
int rowLabelIndex(int item) {
  // Items after the name land one index higher, past the gap: item 5 gets 6 and item 13 gets 14.
  // Later items have no label in Label3 and must not be passed in.
  return item <= BatchName ? item : FrmCHBatch::lblStepRow + (item - BatchStep);
}

// The list of items 5 to 13 and where its row stands: column (0 left, 1 right)
// and line.
struct ListRow {
  int item;
  int combo;
  int column;
  int line;
};
constexpr ListRow kListRows[] = {
    {BatchStep, FrmCHBatch::cboStep, 0, 7},
    {BatchSpacing, FrmCHBatch::cboSpacing, 1, 7},
    {BatchPower, FrmCHBatch::cboPower, 0, 8},
    {BatchOptSignal, FrmCHBatch::cboSignalling, 1, 8},
    {BatchSquelchMode, FrmCHBatch::cboSquelchMode, 0, 9},
    {BatchDtmfPttId, FrmCHBatch::cboDtmfPttId, 1, 9},
    {BatchScrambler, FrmCHBatch::cboScrambler, 0, 10},
    {BatchBusyLock, FrmCHBatch::cboBusyLock, 1, 10},
    {BatchFiveTonePttId, FrmCHBatch::cboFiveTonePttId, 1, 12},
};
constexpr int kCheckLine = 11;
constexpr int kCustomToneLine = 12;
// Five boxes at this pitch start at 120, 2620, 5120, 7620 and 10120; the last one ends at 12520,
// just inside the page's 12660, before fitCaptions widens any of them.
constexpr int kCheckPitch = 2500;

// The largest number of characters each value box takes (Text2(0) .. (11)).
constexpr int kBoxChars[kBatchBoxCount] = {9, 6, 8, 9, 6, 2, 2, 6, 6, 6, 10, 10};
constexpr int kRangeChars = 3;
constexpr int kCustomToneChars = 5;

// Item page: the shown boxes in two columns.
constexpr int kItemPageColumnWidth = 4200;
// Of the 20 items 18 are offered, which fills two columns of nine exactly. The select buttons take
// the place of a third column, at 300 + 2 * 4200 = 8700.
constexpr int kItemsPerColumn = 9;

QString textOf(int id) {
  return GetLangText(id);
}

// The signalling list entry that offers the DTMF memory list.
constexpr int kDtmfSignalling = 1;

// Enabling and disabling change no value.
void enableAll(std::initializer_list<QWidget *> controls, bool enabled) {
  for (QWidget *control : controls)
    control->setEnabled(enabled);
}

} // namespace

// ---- Construction ----------------------------------------------------------------

FrmCHBatch::FrmCHBatch(QWidget *parent) : DialogForm(parent, kFormWidth, kFormHeight) {
  setObjectName(QStringLiteral("FrmCHBatch"));
  setLangId(this, 4000);
  makeRangeRow();
  // Both frames must exist before makeValuePage and makeItemPage run, since these use them as
  // parents.
  Frame1 =
      add<QGroupBox>(QStringLiteral("Frame1"), this, kMargin, kPageTop, kPageWidth, kPageHeight);
  Frame2 =
      add<QGroupBox>(QStringLiteral("Frame2"), this, kMargin, kPageTop, kPageWidth, kPageHeight);
  makeValuePage();
  makeItemPage();

  // This button gets no language id, because its caption depends on the page shown;
  // ChangShowByLanguage and CommandFun_Click set it themselves.
  CommandFun = add<QPushButton>(QStringLiteral("CommandFun"), this, kMargin, kButtonTop,
                                kButtonWidth + 300, kButtonHeight);
  CommandApply = add<QPushButton>(QStringLiteral("CommandApply"), this,
                                  kFormWidth - kMargin - 2 * kButtonWidth - 120, kButtonTop,
                                  kButtonWidth, kButtonHeight);
  CommandClose =
      add<QPushButton>(QStringLiteral("CommandClose"), this, kFormWidth - kMargin - kButtonWidth,
                       kButtonTop, kButtonWidth, kButtonHeight);
  setLangId(CommandApply, 4007);
  setLangId(CommandClose, 4008);
  // Escape and the title-bar close end the dialog as Close does.
  setCancelButton(CommandClose);

  // Connected before Form_Load so that values set during loading can reach the handlers that
  // enable or disable other inputs. Both calls must follow the make functions, as they go through
  // control pointers that are null until then.
  connectHandlers();
  Form_Load();
}

void FrmCHBatch::makeRangeRow() {
  Label1 = add<QLabel>(QStringLiteral("Label1"), this, kMargin, kRangeTop + kLabelDrop, 1500,
                       kLabelHeight);
  setLangId(Label1, 4001);
  // The range options in a container of their own, as every option group of
  // the form: Qt counts every option button below a parent as one group, so
  // options on the form itself would share their group with those of the page.
  auto *rangeOptions =
      add<QWidget>(QStringLiteral("rangeOptions"), this, 1800, kRangeTop, 3650, kButtonLikeHeight);
  add(Option1, optAllChannels, rangeOptions, 0, 0, 1800, kButtonLikeHeight);
  add(Option1, optChannelRange, rangeOptions, 1850, 0, 1800, kButtonLikeHeight);
  setLangId(Option1[optAllChannels], 4002);
  setLangId(Option1[optChannelRange], 4003);
  add(Text1, txtFirstChannel, this, 5500, kRangeTop, 600, kTextHeight);
  Label2 =
      add<QLabel>(QStringLiteral("Label2"), this, 6200, kRangeTop + kLabelDrop, 500, kLabelHeight);
  setLangId(Label2, 4004);
  add(Text1, txtLastChannel, this, 6800, kRangeTop, 600, kTextHeight);
  Check4 = add<CheckBox>(QStringLiteral("Check4"), this, 7700, kRangeTop, 5000, kButtonLikeHeight);
  setLangId(Check4, 4099);
  for (int i = 0; i <= Text1.UBound(); ++i) {
    Text1[i]->setCharFilter(isDigitChar);
    Text1[i]->setMaxBytes(kRangeChars);
  }
}

void FrmCHBatch::makeValuePage() {
  QWidget *page = Frame1;
  // Like the helpers after it, this enters its control in rows_ under the item. A control missing
  // there would stay on the page when its item is switched off.
  auto rowLabel = [this, page](int item, int left, int line) {
    QLabel *label = add(Label3, rowLabelIndex(item), page, left, lineTop(line) + kLabelDrop,
                        kRowLabelWidth, kLabelHeight);
    setLangId(label, itemTextId(item));
    rows_[static_cast<std::size_t>(item)].push_back(label);
  };
  // Left 0 is only a starting value: ChangShowByLanguage moves each of these labels next to its
  // control. A new label needs an entry in the table there as well, or it stays at the page's left
  // edge.
  auto valueLabel = [this, page](int index, int item, int textId, int line) {
    QLabel *label =
        add(Label4, index, page, 0, lineTop(line) + kLabelDrop, kRowLabelWidth, kLabelHeight);
    setLangId(label, textId);
    rows_[static_cast<std::size_t>(item)].push_back(label);
  };
  auto box = [this, page](int index, int item, int left, int line, int width) {
    TextBox *b = add(Text2, index, page, left, lineTop(line), width, kTextHeight);
    b->setCharFilter(batchBoxCharRule(index));
    b->setMaxBytes(kBoxChars[index]);
    // An item of -1 keeps the box out of rows_, so setRowShown can never bring it back after it
    // was hidden. The box is still created, because connectHandlers, SetShowData and inputs() go
    // through every index of Text2. The list helper below treats its hidden lists the same way.
    if (item >= 0)
      rows_[static_cast<std::size_t>(item)].push_back(b);
    return b;
  };
  auto list = [this, page](int index, int item, int left, int line, int width) {
    DropDownList *l = add(Combo1, index, page, left, lineTop(line), width, kListHeight);
    if (item >= 0)
      rows_[static_cast<std::size_t>(item)].push_back(l);
    return l;
  };
  // An option group in a container of its own, its options side by side (or
  // one under the other).
  auto group = [this, page](int frame, platform::ControlArray<OptionButton> &options, int item,
                            std::initializer_list<int> textIds, int left, int line,
                            bool stacked = false) {
    const int count = static_cast<int>(textIds.size());
    const int width = stacked ? kOptionWidth + 900 : count * kOptionWidth + 60;
    const int height = stacked ? (count - 1) * kLinePitch + kButtonLikeHeight : kButtonLikeHeight;
    QWidget *container = add(Frame3, frame, page, left, lineTop(line), width, height);
    int i = 0;
    for (const int id : textIds) {
      OptionButton *o = stacked ? add(options, i, container, 0, i * kLinePitch, kOptionWidth + 900,
                                      kButtonLikeHeight)
                                : add(options, i, container, i * kOptionWidth, 0, kOptionWidth - 60,
                                      kButtonLikeHeight);
      setLangId(o, id);
      ++i;
    }
    // Only the container is entered in the row: hiding a parent widget hides its options too.
    rows_[static_cast<std::size_t>(item)].push_back(container);
  };
  auto check = [this, page](platform::ControlArray<CheckBox> &array, int index, int item,
                            int textId, int left, int line, int width) {
    CheckBox *c = add(array, index, page, left, lineTop(line), width, kButtonLikeHeight);
    setLangId(c, textId);
    rows_[static_cast<std::size_t>(item)].push_back(c);
  };

  // Item 0, receive frequency.
  rowLabel(BatchRxFreq, kRowLabelLeft, 0);
  valueLabel(lblRxStart, BatchRxFreq, 4050, 0);
  box(BoxRxStart, BatchRxFreq, 3900, 0, 1200);
  valueLabel(lblRxStep, BatchRxFreq, 4051, 0);
  box(BoxRxStep, BatchRxFreq, 6600, 0, 900);
  group(fraRxDirection, Option2, BatchRxFreq, {4040, 4041}, kDirectionLeft, 0);

  // Item 1, transmit frequency: the rule's three options one under the other,
  // the offset beside the second, the start frequency beside the third.
  rowLabel(BatchTxFreq, kRowLabelLeft, 1);
  group(fraTxRule, Option3, BatchTxFreq, {4052, 4053, 4050}, 1950, 1, true);
  box(BoxOffset, BatchTxFreq, 4500, 2, 1200);
  group(fraOffsetSign, Option4, BatchTxFreq, {4042, 4043}, kDirectionLeft, 2);
  box(BoxTxStart, BatchTxFreq, 4500, 3, 1200);
  valueLabel(lblTxStep, BatchTxFreq, 4054, 3);
  box(BoxTxStep, BatchTxFreq, 7200, 3, 900);
  group(fraTxDirection, Option5, BatchTxFreq, {4040, 4041}, kDirectionLeft, 3);

  // Items 2 and 3, decode and encode tone; the encode row also has the box
  // that makes it follow the decode tone.
  for (const bool decode : {true, false}) {
    const int item = decode ? BatchDecodeTone : BatchEncodeTone;
    const int line = decode ? 4 : 5;
    rowLabel(item, kRowLabelLeft, line);
    valueLabel(decode ? lblDecodeTone : lblEncodeTone, item, 4055, line);
    list(decode ? cboDecodeTone : cboEncodeTone, item, 3300, line, 1500);
    valueLabel(decode ? lblDecodeInterval : lblEncodeInterval, item, 4056, line);
    box(decode ? BoxDecodeInterval : BoxEncodeInterval, item, 5900, line, 450);
    check(Check3, decode ? chkDecodeRandom : chkEncodeRandom, item, 4044, 6500, line, 1300);
    // Fits between the random box and the direction options: 7850 + 1700 = 9550, and those options
    // start at 9600.
    if (!decode)
      check(Check3, chkEncodeEqualsDecode, item, 4052, 7850, line, 1700);
    group(decode ? fraDecodeDirection : fraEncodeDirection, decode ? Option9 : Option10, item,
          {4040, 4041}, kDirectionLeft, line);
  }

  // Item 4, name.
  rowLabel(BatchName, kRowLabelLeft, 6);
  box(BoxNamePrefix, BatchName, 1950, 6, 1000);
  group(fraNameKind, Option6, BatchName, {4057, 4058}, 3050, 6);
  box(BoxStartId, BatchName, 6750, 6, 900);
  valueLabel(lblIdStep, BatchName, 4059, 6);
  box(BoxIdStep, BatchName, 8750, 6, 750);
  group(fraIdDirection, Option7, BatchName, {4040, 4041}, kDirectionLeft, 6);

  // The identifier boxes of no item are never shown.
  for (const int index : {BoxIdentifier, BoxIdentifierStep})
    box(index, -1, 0, 0, 900)->hide();

  // Items 5 to 13, a list each, in two columns.
  for (const ListRow &r : kListRows) {
    const int labelLeft = r.column == 0 ? kRowLabelLeft : kRightHalf;
    rowLabel(r.item, labelLeft, r.line);
    list(r.combo, r.item, labelLeft + kRowLabelWidth + 30, r.line,
         r.item == BatchOptSignal ? 1800 : 2700);
  }
  // Entered under the signalling item, so it comes and goes with that row. The signalling list is
  // 1800 wide instead of 2700 to make room: it ends at 8430 + 1800 = 10230 and this list starts at
  // 10350.
  list(cboDtmfMemory, BatchOptSignal, kRightHalf + kRowLabelWidth + 1950, 8, 900);
  // The 2-Tone and 5-Tone entries of signalling are never shown.
  for (const int index : {cboTwoToneEntry, cboFiveToneEntry})
    list(index, -1, kRightHalf + kRowLabelWidth + 1950, 8, 900)->hide();

  // Items 14 to 18, the check box is the value and carries the caption.
  for (int i = 0; i <= CheckTalkAround; ++i)
    check(Check1, i, BatchTxInhibit + i, 4025 + i, kRowLabelLeft + i * kCheckPitch, kCheckLine,
          kCheckPitch - 100);

  // Item 19, custom CTCSS tone.
  Label5 = add<QLabel>(QStringLiteral("Label5"), page, kRowLabelLeft,
                       lineTop(kCustomToneLine) + kLabelDrop, kRowLabelWidth, kLabelHeight);
  setLangId(Label5, 4030);
  Text3 = add<TextBox>(QStringLiteral("Text3"), page, kRowLabelLeft + kRowLabelWidth + 30,
                       lineTop(kCustomToneLine), 900, kTextHeight);
  Text3->setCharFilter(isFrequencyChar);
  Text3->setMaxBytes(kCustomToneChars);
  // Assigned as a whole instead of pushed, as these two controls are the entire row of item 19.
  rows_[BatchCustomCtcss] = {Label5, Text3};
}

void FrmCHBatch::makeItemPage() {
  int shown = 0;
  for (int k = 0; k < kItemCount; ++k) {
    const bool offered = k != kFiveTonePttIdItem && k != kCompanderItem;
    // A box that is never shown shares the place of the one before it.
    const int place = offered ? shown++ : std::max(shown - 1, 0);
    const int column = place / kItemsPerColumn;
    const int line = place % kItemsPerColumn;
    CheckBox *box = add(Check2, k, Frame2, 300 + column * kItemPageColumnWidth, lineTop(line),
                        kItemPageColumnWidth - 200, kButtonLikeHeight);
    setLangId(box, itemTextId(k));
    if (!offered)
      box->hide();
  }
  CommandSelAll =
      add<QPushButton>(QStringLiteral("CommandSelAll"), Frame2, 300 + 2 * kItemPageColumnWidth,
                       lineTop(0), kButtonWidth + 300, kButtonHeight);
  CommandSelNone =
      add<QPushButton>(QStringLiteral("CommandSelNone"), Frame2, 300 + 2 * kItemPageColumnWidth,
                       lineTop(1) + 60, kButtonWidth + 300, kButtonHeight);
  setLangId(CommandSelAll, 4045);
  setLangId(CommandSelNone, 4046);
}

void FrmCHBatch::connectHandlers() {
  // The index is captured by value here and in the loops below, since the lambdas run long after
  // the loop variable is gone.
  for (int i = 0; i <= Option1.UBound(); ++i)
    connect(Option1[i], &OptionButton::valueClick, this, [this, i] { Option1_Click(i); });
  for (int i = 0; i <= Text1.UBound(); ++i) {
    connect(Text1[i], &TextBox::textChanged, this, [this, i] { Text1_Change(i); });
    connect(Text1[i], &TextBox::keyPress, this,
            [this, i](int &keyAscii) { Text1_KeyPress(i, keyAscii); });
  }
  for (int i = 0; i < kBatchBoxCount; ++i) {
    connect(Text2[i], &TextBox::textChanged, this, [this, i] { Text2_Change(i); });
    connect(Text2[i], &TextBox::keyPress, this,
            [this, i](int &keyAscii) { Text2_KeyPress(i, keyAscii); });
    connect(Text2[i], &TextBox::lostFocus, this, [this, i] { Text2_LostFocus(i); });
  }
  connect(Text3, &TextBox::keyPress, this, [this](int &keyAscii) { Text3_KeyPress(keyAscii); });
  connect(Text3, &TextBox::lostFocus, this, [this] { Text3_LostFocus(); });
  for (int k = 0; k < kItemCount; ++k)
    connect(Check2[k], &CheckBox::valueClick, this, [this, k] { Check2_Click(k); });
  for (int i = 0; i <= Check1.UBound(); ++i)
    connect(Check1[i], &CheckBox::valueClick, this, [this, i] { Check1_Click(i); });
  for (int i = 0; i <= Check3.UBound(); ++i)
    connect(Check3[i], &CheckBox::valueClick, this, [this, i] { Check3_Click(i); });
  for (int i = 0; i <= Combo1.UBound(); ++i)
    connect(Combo1[i], &DropDownList::click, this, [this, i] { Combo1_Click(i); });
  for (int i = 0; i <= Option3.UBound(); ++i)
    connect(Option3[i], &OptionButton::valueClick, this, [this, i] { Option3_Click(i); });
  for (int i = 0; i <= Option6.UBound(); ++i)
    connect(Option6[i], &OptionButton::valueClick, this, [this, i] { Option6_Click(i); });
  connect(CommandFun, &QPushButton::clicked, this, [this] { CommandFun_Click(); });
  connect(CommandSelAll, &QPushButton::clicked, this, [this] { CommandSelAll_Click(); });
  connect(CommandSelNone, &QPushButton::clicked, this, [this] { CommandSelNone_Click(); });
  connect(CommandApply, &QPushButton::clicked, this, [this] { CommandApply_Click(); });
  connect(CommandClose, &QPushButton::clicked, this, [this] { CommandClose_Click(); });
}

// ---- Loading -----------------------------------------------------------------------

void FrmCHBatch::Form_Load() {
  pageFlag_ = false;
  // The lists have to be filled before SetShowData, which selects the first entry only in lists
  // that have one.
  InitShowList();
  ChangShowByLanguage();
  SetShowData();
}

void FrmCHBatch::InitShowList() {
  // Each list is cleared before it is filled, here and in the helper below, so calling this public
  // method again does not double the entries.
  const QStringList tones = CombinedToneList();
  for (const int index : {cboDecodeTone, cboEncodeTone}) {
    Combo1[index]->Clear();
    Combo1[index]->AddItems(tones);
  }
  auto fill = [this](int index, const QStringList &items) {
    Combo1[index]->Clear();
    Combo1[index]->AddItems(items);
  };
  auto fillTexts = [&fill](int index, std::initializer_list<int> ids) {
    QStringList items;
    for (const int id : ids)
      items << textOf(id);
    fill(index, items);
  };
  // inputs() passes most of these lists on as a position, so the order of the entries is part of
  // their meaning: inserting or moving one changes what the generator receives.
  fill(cboStep, StepTexts());
  fill(cboSpacing, BatchSpacingList());
  // Two entries whose ids are not consecutive: position 1 is text 4074, so the position cannot be
  // turned into a text id by adding it to 4072.
  fillTexts(cboPower, {4072, 4074});
  // DTMF has to stay at position 1, the value of kDtmfSignalling that Combo1_Click compares with.
  fill(cboSignalling, {textOf(4070), QStringLiteral("DTMF")});
  fillTexts(cboSquelchMode, {4075, 4076, 4077, 4078, 4079});
  fillTexts(cboDtmfPttId, {4071, 4080, 4081, 4082});
  fillTexts(cboFiveTonePttId, {4071, 4080, 4081, 4082});
  fillTexts(cboScrambler, {4071, 4083});
  fillTexts(cboBusyLock, {4071, 4084, 4085});
  // Rebuilt at every opening: they follow the memories and entries in use.
  fill(cboDtmfMemory, DtmfMemoryList());
  // These two lists stay hidden but are filled all the same, as inputs() reads their text.
  fill(cboTwoToneEntry, TwoToneEntryList());
  fill(cboFiveToneEntry, FiveToneEntryList());
}

void FrmCHBatch::ChangShowByLanguage() {
  // Every caption from its language id, and the language's font.
  ApplyFormLanguage(this);
  // Set after ApplyFormLanguage and from pageFlag_, so a change of language keeps the caption that
  // belongs to the current page.
  CommandFun->setText(textOf(pageFlag_ ? 4006 : 4005));
  Frame1->setVisible(!pageFlag_);
  Frame2->setVisible(pageFlag_);

  // Has to come after the captions and the font are set, because the widths are taken from the
  // size hints of the controls.
  fitCaptions();
  // The array has a gap at index 5, hence the test for null.
  for (QLabel *label : Label3)
    if (label)
      platform::fitLabel(label);
  platform::fitLabel(Label1);
  platform::fitLabel(Label5);
  platform::placeLabel(Label2, Text1[txtLastChannel]);
  // Each value label stands right before the control it names.
  const std::pair<int, QWidget *> named[] = {
      {lblRxStart, Text2[BoxRxStart]},
      {lblRxStep, Text2[BoxRxStep]},
      {lblTxStep, Text2[BoxTxStep]},
      {lblDecodeTone, Combo1[cboDecodeTone]},
      {lblDecodeInterval, Text2[BoxDecodeInterval]},
      {lblEncodeTone, Combo1[cboEncodeTone]},
      {lblEncodeInterval, Text2[BoxEncodeInterval]},
      {lblIdStep, Text2[BoxIdStep]},
  };
  for (const auto &[label, control] : named)
    platform::placeLabel(Label4[label], control);
}

void FrmCHBatch::fitCaptions() {
  // Options and check boxes as wide as their captions in this language; the
  // options of a group stand side by side (those of the transmit rule one
  // under the other) and their container takes them all.
  const int gap = platform::twipsToPixels(60);
  for (int frame = 0; frame <= Frame3.UBound(); ++frame) {
    QWidget *container = Frame3[frame];
    const bool stacked = frame == fraTxRule;
    int right = 0;
    // The order in which the options are found is their order from left to right. With widths 70
    // and 90 and a gap of 5, they go to 0 and 75 and the container becomes 75 + 90 + 5 = 170 wide.
    // Stacked options all start at 0 and the widest sets the width.
    for (auto *option : container->findChildren<OptionButton *>(Qt::FindDirectChildrenOnly)) {
      const int width = option->sizeHint().width();
      option->setGeometry(stacked ? 0 : right, option->y(), width, option->height());
      right = stacked ? std::max(right, width) : right + width + gap;
    }
    container->resize(right, container->height());
  }
  // Check boxes on the form and on both pages only grow here: after a change to shorter captions
  // they keep the wider size.
  for (CheckBox *box : findChildren<CheckBox *>())
    box->resize(std::max(box->width(), box->sizeHint().width()), box->height());
}

void FrmCHBatch::SetShowData() {
  const auto &flags = state().BatchFlags;
  for (int k = 0; k < kItemCount; ++k)
    Check2[k]->setValue(IsFlagSet(flags[static_cast<std::size_t>(k)]));
  // Sets each row from its flag directly, so the page is right whether or not filling the boxes
  // above ran Check2_Click.
  ShowBatchFun();

  // Only the texts and the encode-equals-decode box are taken from the opening values; option
  // groups and lists go to their first entry below. The random boxes, Check1, Check4 and the
  // custom tone are not touched, so a second call leaves them as the user set them.
  const BatchInputs opening = BatchInputsAtOpening();
  setBoxText(Text1[txtFirstChannel], opening.firstChannel);
  setBoxText(Text1[txtLastChannel], opening.lastChannel);
  for (int i = 0; i < kBatchBoxCount; ++i)
    setBoxText(Text2[i], opening.boxes[static_cast<std::size_t>(i)]);
  Check3[chkEncodeEqualsDecode]->setValue(opening.encodeEqualsDecode ? 1 : 0);
  // Option 0 of each group is the plain choice: all channels, the default transmit rule, an
  // unnumbered name, and no decrement or subtracted offset in what inputs() returns.
  for (auto *group :
       {&Option1, &Option2, &Option3, &Option4, &Option5, &Option6, &Option7, &Option9, &Option10})
    (*group)[0]->setValue(true);
  for (DropDownList *list : Combo1)
    if (list && list->ListCount() > 0)
      list->setListIndex(0);
}

void FrmCHBatch::ShowBatchFun() {
  const auto &flags = state().BatchFlags;
  for (int k = 0; k < kItemCount; ++k)
    setRowShown(k, flags[static_cast<std::size_t>(k)] != 0);
}

void FrmCHBatch::setRowShown(int item, bool shown) {
  // The 5-Tone PTT-ID row is never shown, whatever its flag.
  const bool visible = shown && item != kFiveTonePttIdItem;
  // Hiding a row clears nothing: its controls keep their values, and inputs() goes on reading
  // them.
  for (QWidget *control : rows_[static_cast<std::size_t>(item)])
    control->setVisible(visible);
}

// Writing only a changed text is what ends the loop in the change handlers: setting a text raises
// textChanged again, and the second pass finds the text already corrected and stops. This relies
// on the text rules giving their own result back unchanged.
void FrmCHBatch::setBoxText(TextBox *box, const QString &text) {
  if (box->text() != text)
    box->setText(text);
}

// ---- Item page ---------------------------------------------------------------------

void FrmCHBatch::Check2_Click(int index) {
  // The flag of the 5-Tone PTT-ID item is left as it was, though the save below still runs for it.
  if (index != kFiveTonePttIdItem) {
    // Any value other than 1 counts as off, so the flag stored is exactly 0 or 1.
    const int on = Check2[index]->Value() == 1 ? 1 : 0;
    state().BatchFlags[static_cast<std::size_t>(index)] = static_cast<byte>(on);
    setRowShown(index, on != 0);
  }
  // A failed save keeps the choice for this run; nothing is said.
  SaveBatchFlags();
}

void FrmCHBatch::CommandSelAll_Click() {
  // isHidden() is true just for boxes that were hidden themselves, while isVisible() would also be
  // false for every box when the item page is not shown. The boxes never offered are passed over
  // and keep their value. Storing the flag and showing the row are left to Check2_Click;
  // CommandSelNone_Click works the same way.
  for (int k = 0; k < kItemCount; ++k)
    if (!Check2[k]->isHidden())
      Check2[k]->setValue(1);
}

void FrmCHBatch::CommandSelNone_Click() {
  for (int k = 0; k < kItemCount; ++k)
    if (!Check2[k]->isHidden())
      Check2[k]->setValue(0);
}

void FrmCHBatch::CommandFun_Click() {
  // The flag is turned first, as the caption and both frames are derived from it; that way exactly
  // one page is shown. Nothing entered on either page is lost.
  pageFlag_ = !pageFlag_;
  CommandFun->setText(textOf(pageFlag_ ? 4006 : 4005));
  Frame1->setVisible(!pageFlag_);
  Frame2->setVisible(pageFlag_);
}

// ---- Rules between the controls ----------------------------------------------------

void FrmCHBatch::Option1_Click(int index) {
  // The index is taken as the option now chosen, without reading Value(); Option3_Click and
  // Option6_Click do the same. The boxes keep their text while disabled.
  const bool range = index == optChannelRange;
  Text1[txtFirstChannel]->setEnabled(range);
  Text1[txtLastChannel]->setEnabled(range);
}

void FrmCHBatch::Option3_Click(int index) {
  // At most one of the two is true. Index 1 enables the offset and its sign and disables the
  // start, step and direction; index 2 does the reverse; index 0 disables both sets.
  const bool byOffset = index == optTxByOffset;
  const bool byStart = index == optTxByStart;
  enableAll({Text2[BoxOffset], Option4[optOffsetAdded], Option4[optOffsetSubtracted]}, byOffset);
  enableAll({Text2[BoxTxStart], Text2[BoxTxStep], Option5[optTxUp], Option5[optTxDown]}, byStart);
}

void FrmCHBatch::Option6_Click(int index) {
  enableAll({Text2[BoxStartId], Text2[BoxIdStep], Option7[optIdUp], Option7[optIdDown]},
            index == optNumberedName);
}

void FrmCHBatch::Check3_Click(int index) {
  auto setToneInputs = [this](bool decode, bool enabled) {
    if (decode)
      enableAll({Combo1[cboDecodeTone], Text2[BoxDecodeInterval], Option9[optDecodeUp],
                 Option9[optDecodeDown]},
                enabled);
    else
      enableAll({Combo1[cboEncodeTone], Text2[BoxEncodeInterval], Option10[optEncodeUp],
                 Option10[optEncodeDown]},
                enabled);
  };
  const bool on = Check3[index]->Value() == 1;
  // The follow box needs no check here: while it is ticked, the encode random box is disabled and
  // the user cannot click it.
  if (index == chkDecodeRandom || index == chkEncodeRandom) {
    // Random tones need no start, interval or direction.
    setToneInputs(index == chkDecodeRandom, !on);
    return;
  }
  // Encode following decode needs none of the encode inputs.
  Check3[chkEncodeRandom]->setEnabled(!on);
  // When following is switched off, the encode inputs come back only if random is not ticked. With
  // random ticked first and follow ticked and cleared after it, the random box is enabled again
  // but the tone, interval and direction stay disabled.
  setToneInputs(false, !on && Check3[chkEncodeRandom]->Value() != 1);
}

void FrmCHBatch::Combo1_Click(int index) {
  if (index != cboSignalling)
    return;
  // All three lists are disabled first, so any signalling entry other than DTMF leaves them
  // disabled.
  for (const int list : {cboDtmfMemory, cboTwoToneEntry, cboFiveToneEntry})
    Combo1[list]->setEnabled(false);
  if (Combo1[cboSignalling]->ListIndex() == kDtmfSignalling)
    Combo1[cboDtmfMemory]->setEnabled(true);
}

// The box just ticked wins and the other is cleared. If clearing it runs this handler again, that
// box's value is 0, neither condition holds and it ends there. Both may be off.
void FrmCHBatch::Check1_Click(int index) {
  // Reverse and talk-around exclude each other.
  if (index == CheckReverse && Check1[CheckReverse]->Value() == 1 &&
      Check1[CheckTalkAround]->Value() == 1)
    Check1[CheckTalkAround]->setValue(0);
  else if (index == CheckTalkAround && Check1[CheckTalkAround]->Value() == 1 &&
           Check1[CheckReverse]->Value() == 1)
    Check1[CheckReverse]->setValue(0);
}

// ---- Boxes ---------------------------------------------------------------------------

void FrmCHBatch::Text1_Change(int index) {
  // Corrects the text at each change, so pasted text goes through the range rule as well as typed
  // text.
  setBoxText(Text1[index], RangeBoxText(Text1[index]->text()));
}

void FrmCHBatch::Text1_KeyPress(int index, int &keyAscii) {
  // The key is passed by reference, so the rule can alter it as well as decide whether the focus
  // moves on.
  if (BatchBoxKeyPress(keyAscii, isDigitChar))
    platform::queueTabFrom(Text1[index]);
}

void FrmCHBatch::Text2_Change(int index) {
  // The two step boxes are the only ones corrected while their text changes; the others wait for
  // Text2_LostFocus, which handles the step boxes too.
  if (index == BoxRxStep || index == BoxTxStep)
    setBoxText(Text2[index], StepBoxText(Text2[index]->text()));
}

void FrmCHBatch::Text2_KeyPress(int index, int &keyAscii) {
  if (BatchBoxKeyPress(keyAscii, batchBoxCharRule(index))) {
    // The text is normalised before the move to the next control is queued. The later loss of
    // focus runs the same rule again on the finished text.
    Text2_LostFocus(index);
    platform::queueTabFrom(Text2[index]);
  }
}

void FrmCHBatch::Text2_LostFocus(int index) {
  if (!Text2[index])
    return;
  // The rule receives the texts of all boxes together with the index of the one to normalise. Only
  // that box is written back, so the others stay as the user left them.
  BatchBoxTexts boxes;
  for (int i = 0; i < kBatchBoxCount; ++i)
    boxes[static_cast<std::size_t>(i)] = Text2[i]->text();
  NormaliseBatchBox(boxes, index);
  setBoxText(Text2[index], boxes[static_cast<std::size_t>(index)]);
}

void FrmCHBatch::Text3_KeyPress(int &keyAscii) {
  // Unlike Text2_KeyPress this does not normalise the tone itself; that happens in Text3_LostFocus
  // once the focus leaves.
  if (CustomToneKeyPress(keyAscii))
    platform::queueTabFrom(Text3);
}

void FrmCHBatch::Text3_LostFocus() {
  setBoxText(Text3, NormalizeCtcssText(Text3->text()));
}

// ---- Apply and Close ---------------------------------------------------------------

BatchInputs FrmCHBatch::inputs() const {
  BatchInputs in;
  // The controls are read whether or not they are enabled or their row is shown. The item flags
  // are not copied into the result; they stay in state().BatchFlags.
  in.allChannels = !Option1[optChannelRange]->Value();
  in.firstChannel = Text1[txtFirstChannel]->text();
  in.lastChannel = Text1[txtLastChannel]->text();
  in.clearOutside = Check4->Value() == 1;
  for (int i = 0; i < kBatchBoxCount; ++i)
    in.boxes[static_cast<std::size_t>(i)] = Text2[i]->text();

  in.rxDecrement = Option2[optRxDown]->Value();
  // If neither the offset nor the start option is chosen, the rule is Default, which covers option
  // 0.
  in.txRule = Option3[optTxByOffset]->Value()  ? BatchTxRule::ByOffset
              : Option3[optTxByStart]->Value() ? BatchTxRule::ByStartFrequency
                                               : BatchTxRule::Default;
  in.offsetSubtracted = Option4[optOffsetSubtracted]->Value();
  in.txDecrement = Option5[optTxDown]->Value();

  // Order matters in these braces: list position, random, decrement. The last two are both bool,
  // so swapping them would still compile.
  in.decode = {Combo1[cboDecodeTone]->ListIndex(), Check3[chkDecodeRandom]->Value() == 1,
               Option9[optDecodeDown]->Value()};
  in.encode = {Combo1[cboEncodeTone]->ListIndex(), Check3[chkEncodeRandom]->Value() == 1,
               Option10[optEncodeDown]->Value()};
  in.encodeEqualsDecode = Check3[chkEncodeEqualsDecode]->Value() == 1;

  in.numericId = Option6[optNumberedName]->Value();
  in.idDecrement = Option7[optIdDown]->Value();

  in.step = Combo1[cboStep]->ListIndex();
  in.spacing = Combo1[cboSpacing]->ListIndex();
  in.power = Combo1[cboPower]->ListIndex();
  in.signalling = Combo1[cboSignalling]->ListIndex();
  in.squelchMode = Combo1[cboSquelchMode]->ListIndex();
  in.dtmfPttId = Combo1[cboDtmfPttId]->ListIndex();
  in.scrambler = Combo1[cboScrambler]->ListIndex();
  in.busyLock = Combo1[cboBusyLock]->ListIndex();
  // The next three are taken as text, not as a position: these lists are rebuilt from what is in
  // use, so a position in them can mean something else at the next opening.
  in.dtmfMemory = Combo1[cboDtmfMemory]->Text();
  in.twoToneEntry = Combo1[cboTwoToneEntry]->Text();
  in.fiveToneEntry = Combo1[cboFiveToneEntry]->Text();

  // The loop runs over the size of in.checks, so Check1 must have a box for each of its places.
  for (int i = 0; i < static_cast<int>(in.checks.size()); ++i)
    in.checks[static_cast<std::size_t>(i)] = Check1[i]->Value() == 1;
  in.customTone = Text3->text();
  return in;
}

void FrmCHBatch::showNormalisedTexts(const BatchInputs &normalised) {
  setBoxText(Text1[txtFirstChannel], normalised.firstChannel);
  setBoxText(Text1[txtLastChannel], normalised.lastChannel);
  for (int i = 0; i < kBatchBoxCount; ++i)
    setBoxText(Text2[i], normalised.boxes[static_cast<std::size_t>(i)]);
  setBoxText(Text3, normalised.customTone);
}

void FrmCHBatch::CommandApply_Click() {
  // A copy that can be changed, since it is also the source of the texts shown after the run.
  // Options, lists and check boxes are not written back from it.
  BatchInputs in = inputs();
  // Random tones are drawn afresh for every Apply.
  ApplyBatch(in, clockSeededRandom());
  showNormalisedTexts(in);
}

void FrmCHBatch::CommandClose_Click() {
  unload();
}

} // namespace kt36
