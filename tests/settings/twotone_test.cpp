// The 2-Tone dialog: its header bytes, the tone boxes' limits, the repairs of
// showing, OK and Cancel, and the encode table with its floating editors.

#include "core/state.h"
#include "core/uihooks.h"
#include "settings/Frm2Tone.h"
#include "settings/twotone.h"
#include "tests/core/installfolder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>

#include <vector>

namespace {

using H = TwoToneHeaderType;
using E = TwoToneEntryType;

// The offsets may come in any order and need not be neighbours, so one comparison can cover
// scattered header bytes, and a failure prints the whole list.
std::vector<int> bytesOf(const H &h, std::initializer_list<int> at) {
  std::vector<int> out;
  for (int i : at)
    out.push_back(h.Bytes[static_cast<std::size_t>(i)]);
  return out;
}
// Gives the eight bytes in stored order: both dividers, then both tones, each high byte first.
// Name and Empty are not among them and are checked separately.
std::vector<int> entryBytes(const E &e) {
  return {e.Bytes.begin(), e.Bytes.end()};
}

// This is the stored data. The dialog edits its own copy in RadioSettingsEdit, so tests look here
// to see what OK took over and at the copy to see what a cell committed.
TwoToneType &data() {
  return state().WorkingData.RadioSettings.TwoToneData;
}

// A header as the radio's defaults have it, with the decode dividers the
// dialog computes.
void validHeader(H &h) {
  // Bytes 12 to 19 hold the four tones in tenths of a hertz, low byte first: 145, 12 is 12 * 256 +
  // 145 = 3217, or 321.7 Hz. Bytes 0 to 3 repeat the first two tones high byte first, and 5 to 8
  // hold their dividers: 58, 72 is 14920, which is 4800000 / 321.7 cut to a whole number.
  const std::array<byte, 24> bytes = {12,  145, 36, 65, 0,   58, 72,  20, 51, 30, 1,  1,
                                      145, 12,  65, 36, 121, 24, 214, 79, 5,  7,  10, 3};
  h.Bytes = bytes;
}

// Tones are passed in tenths of a hertz. A tone2Tenths of 0 means no second tone and skips its
// division, which would otherwise divide by zero.
E entry(int tone1Tenths, int tone2Tenths, const char *name) {
  E e;
  e.Empty = 0;
  // The divider is 9600000 / (16 * f), cut and not rounded: 10000 tenths are 1000 Hz and give 600,
  // and 3217 tenths give 1865 from 1865.09.
  e.setHighFirst(E::kDivider1, static_cast<int>(9600000 / (16 * tone1Tenths / 10.0)));
  e.setHighFirst(E::kTone1, tone1Tenths);
  if (tone2Tenths) {
    e.setHighFirst(E::kDivider2, static_cast<int>(9600000 / (16 * tone2Tenths / 10.0)));
    e.setHighFirst(E::kTone2, tone2Tenths);
  }
  e.Name.assign(name);
  return e;
}

E emptyEntry() {
  E e;
  e.Empty = 1;
  e.Name.assign("");
  return e;
}

class TwoToneDialogTest : public ::testing::Test {
protected:
  // Every test starts with entry 0 fully used, entry 3 holding only a first tone, and all others
  // empty. In the grid these are rows 1 and 4, because row 0 is the heading.
  void SetUp() override {
    validHeader(data().Header);
    for (E &e : data().Entries)
      e = emptyEntry();
    data().Entries[0] = entry(10000, 15000, "FIRE");
    data().Entries[3] = entry(3217, 0, "");
    // The hook captures this fixture, so SetUp installs a new one for each test. The count shows
    // whether closing the dialog asked for the channel list to be drawn again.
    ui::hooks().reShowListByData = [this] { ++redraws; };
  }

  // The dialog shown and active, for keys and focus.
  void show(Frm2Tone &form) {
    // The window must be active before keyboard focus can be tested. Tests that only set values or
    // call click() on a button leave this out and work on a form that was never shown.
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  }
  // Runs the events already queued, so that focus changes and editor moves have happened before
  // the test checks them.
  static void settle() { QCoreApplication::processEvents(); }
  // cellRect counts from the grid's corner while the mouse event goes to the viewport inside it,
  // so the centre has to be mapped or the click could land on a neighbouring cell.
  static QPoint cellPoint(const Frm2Tone &form, int row, int col) {
    const platform::FlexGrid *grid = form.MSHFlexGrid1;
    return grid->viewport()->mapFrom(grid, grid->cellRect(row, col).center());
  }
  static void clickCell(Frm2Tone &form, int row, int col) {
    // The cell must be scrolled into view first, because its position is worked out after the
    // scroll and a hidden cell cannot be hit.
    form.MSHFlexGrid1->showCell(row, col);
    QTest::mouseClick(form.MSHFlexGrid1->viewport(), Qt::LeftButton, {}, cellPoint(form, row, col));
  }
  static void typeInto(QWidget *box, const QString &text) { QTest::keyClicks(box, text); }
  // The editor lies exactly over the cell.
  static bool overCell(const Frm2Tone &form, const QWidget *editor, int row, int col) {
    // A widget's geometry is relative to its parent, so the cell's rectangle is asked for in the
    // same parent's coordinates. Both position and size must agree.
    return editor->geometry() == form.MSHFlexGrid1->cellRectIn(row, col, editor->parentWidget());
  }

  installtest::InstallFolder install;
  int redraws = 0;
};

} // namespace

// ---- Header bytes -------------------------------------------------------------------

struct HeaderCase {
  const char *description;
  int format;
  std::array<const char *, 4> tones;
  // The texts SaveTwoToneHeader returns for the four boxes, after limits and defaults have been
  // applied to what was typed.
  std::array<const char *, 4> shownAfter;
  std::vector<int> decode;     // bytes 0..3 and 5..8
  std::vector<int> tonesBytes; // bytes 12..19
};

class TwoToneHeaderBytes : public ::testing::TestWithParam<HeaderCase> {};

// Starts from a valid header and replaces every control, so a byte left unwritten would keep its
// old value and fail one of the three byte comparisons. Together these cover all 24 bytes.
TEST_P(TwoToneHeaderBytes, OkStoresTonesDividersAndByteOrdersAsTheRadioTakesThem) {
  const HeaderCase &c = GetParam();
  H h;
  validHeader(h);
  TwoToneHeaderControls controls;
  controls.decodeFormat = c.format;
  controls.decodeChoice = 2;
  // These are list positions, not stored values. The first three lists start at a stored 5, so
  // positions 0, 95 and 5 become bytes 5, 100 and 10. The last two are stored as they are, 20 in
  // byte 23 and 250 in byte 9.
  controls.timing = {0, 95, 5, 20, 250};
  controls.sideTone = 1;
  for (std::size_t k = 0; k < 4; ++k)
    controls.tones[k] = QString::fromLatin1(c.tones[k]);
  // The call writes into h and also returns the box texts, so both results of one save are
  // checked.
  const auto shown = SaveTwoToneHeader(h, controls);
  for (std::size_t k = 0; k < 4; ++k)
    EXPECT_EQ(shown[k], QString::fromLatin1(c.shownAfter[k])) << k;
  EXPECT_EQ(bytesOf(h, {0, 1, 2, 3, 5, 6, 7, 8}), c.decode);
  EXPECT_EQ(bytesOf(h, {12, 13, 14, 15, 16, 17, 18, 19}), c.tonesBytes);
  EXPECT_EQ(bytesOf(h, {4, 9, 10, 11, 20, 21, 22, 23}),
            (std::vector<int>{c.format, 250, 2, 1, 5, 100, 10, 20}));
}

// Each tone is stored low byte first in its own slot, and the tones the format uses are stored
// again high byte first with their dividers. With Long B at 1000 Hz, 10000 becomes 39, 16 and the
// divider 4800000 / 1000 = 4800 becomes 18, 192. A single-tone format leaves the second pair of
// tone and divider at zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, TwoToneHeaderBytes,
    ::testing::Values(HeaderCase{"A-B from 321.7 and 928.1",
                                 0,
                                 {"321.7", "928.1", "626.5", "2043.8"},
                                 {"321.7", "928.1", "626.5", "2043.8"},
                                 {12, 145, 36, 65, 58, 72, 20, 51},
                                 {145, 12, 65, 36, 121, 24, 214, 79}},
                      HeaderCase{"Long B of 1000 Hz",
                                 13,
                                 {"321.7", "1000", "626.5", "2043.8"},
                                 {"321.7", "1000", "626.5", "2043.8"},
                                 {39, 16, 0, 0, 18, 192, 0, 0},
                                 {145, 12, 16, 39, 121, 24, 214, 79}},
                      HeaderCase{"below 280, from 280 up, above 3116 and no number",
                                 9,
                                 {"100.0", "285.0", "5000.0", "."},
                                 {"280", "285", "3116", "2000"},
                                 // D-A: 2000 Hz and 280 Hz; dividers 2400 and 17142
                                 {78, 32, 10, 240, 9, 96, 66, 246},
                                 {240, 10, 34, 11, 184, 121, 32, 78}}),
    [](const auto &info) { return testsupport::testNameOf(info.param.description); });

// Leaving a box has a higher minimum than OK: 285 becomes 288 here, while OK keeps it. Text that
// is not one number, such as "1.2.3", also gives 288. Valid numbers lose needless zeros at both
// ends.
TEST(TwoToneToneBoxes, LeavingABoxKeeps288To3116AndShowsAPlainNumber) {
  const std::pair<const char *, const char *> cases[] = {
      {"", "288"},      {"285", "288"},   {"288", "288"}, {"321.70", "321.7"}, {"3116.0", "3116"},
      {"5000", "3116"}, {"1000", "1000"}, {".", "288"},   {"1.2.3", "288"},    {"0288.5", "288.5"}};
  for (const auto &[typed, shown] : cases)
    EXPECT_EQ(ToneBoxAfterFocus(QString::fromLatin1(typed)), QString::fromLatin1(shown)) << typed;
}

// Only the high byte decides. 232, 3 is 1000, or 100.0 Hz, and stays although it is below the
// limit applied at OK, and 255, 254 stays as 6527.9. A high byte of 0 or 255 replaces both bytes,
// each tone having its own fixed value.
TEST(TwoToneRepairs, ToneBytesWithAHighByteOf0Or255TakeTheirFixedValues) {
  const struct {
    int at;
    int low, high; // as stored
    int lowAfter, highAfter;
    const char *shown;
  } cases[] = {
      {H::kToneA, 145, 0, 145, 12, "321.7"},     {H::kToneB, 7, 255, 65, 36, "928.1"},
      {H::kToneC, 0, 0, 121, 24, "626.5"},       {H::kToneD, 200, 255, 214, 79, "2043.8"},
      {H::kToneA, 232, 3, 232, 3, "100.0"},      {H::kToneD, 184, 121, 184, 121, "3116.0"},
      {H::kToneB, 255, 254, 255, 254, "6527.9"},
  };
  for (const auto &c : cases) {
    H h;
    validHeader(h);
    h.Bytes[static_cast<std::size_t>(c.at)] = static_cast<byte>(c.low);
    h.Bytes[static_cast<std::size_t>(c.at + 1)] = static_cast<byte>(c.high);
    RepairTwoToneHeader(h);
    EXPECT_EQ(bytesOf(h, {c.at, c.at + 1}), (std::vector<int>{c.lowAfter, c.highAfter})) << c.at;
    // Each tone takes two bytes, so half the distance from the first tone gives the index 0 to 3.
    // For the third tone, (16 - 12) / 2 is 2.
    EXPECT_EQ(TwoToneHeaderToneText(h, (c.at - H::kToneA) / 2), QString::fromLatin1(c.shown));
  }
  // The side tone: 0 and 1 stay, anything above becomes 0.
  for (const auto &[stored, after] : {std::pair{0, 0}, {1, 1}, {2, 0}, {255, 0}}) {
    H h;
    validHeader(h);
    h.Bytes[H::kSideTone] = static_cast<byte>(stored);
    RepairTwoToneHeader(h);
    EXPECT_EQ(h.Bytes[H::kSideTone], after) << stored;
  }
}

// ---- Encode entries ---------------------------------------------------------------------

struct CommitCase {
  const char *description;
  int column;
  const char *text;
  const char *cell;
  // What the commit reports, as opposed to the stored Empty byte below. The two can differ: a
  // second tone put into an empty row reports no emptying, yet Empty is still 1.
  bool emptied;
  int empty;
  std::vector<int> bytes; // Divider1, Divider2, Tone1, Tone2, high byte first
};

// Input is first held to 288 to 3116 Hz, then stored in tenths with its divider, 600000 / f cut to
// a whole number. For 5000 that is 3116 Hz, tone 31160 (121, 184) and divider 192 from 192.55.
TEST(TwoToneEntries, CommittingAToneCellStoresToneAndDividerByTheSixteenFRule) {
  const CommitCase cases[] = {
      {"1000 into an empty row", 1, "1000", "1000.0", false, 0, {2, 88, 0, 0, 39, 16, 0, 0}},
      {"5000 is 3116", 1, "5000", "3116.0", false, 0, {0, 192, 0, 0, 121, 184, 0, 0}},
      {"100 is 288", 1, "100", "288.0", false, 0, {8, 35, 0, 0, 11, 64, 0, 0}},
      {"a second tone leaves Empty alone",
       2,
       "1000",
       "1000.0",
       false,
       1,
       {0, 0, 2, 88, 0, 0, 39, 16}},
  };
  for (const CommitCase &c : cases) {
    // Each case gets a new empty entry, so the bytes of the column that was not committed must
    // still be zero.
    E e = emptyEntry();
    const ToneCellCommit commit = CommitToneCell(e, c.column, QString::fromLatin1(c.text));
    EXPECT_EQ(commit.cell, QString::fromLatin1(c.cell)) << c.description;
    EXPECT_EQ(commit.entryEmptied, c.emptied) << c.description;
    EXPECT_EQ(e.Empty, c.empty) << c.description;
    EXPECT_EQ(entryBytes(e), c.bytes) << c.description;
  }

  // No number in column 1 empties the whole entry, in column 2 only the
  // second tone.
  E used = entry(10000, 15000, "FIRE");
  // Copied before the first commit, because CommitToneCell changes the entry in place and the next
  // call wipes all of used.
  E second = used;
  const ToneCellCommit cleared = CommitToneCell(used, 1, QString());
  EXPECT_TRUE(cleared.entryEmptied);
  EXPECT_EQ(used.Empty, 1);
  EXPECT_EQ(entryBytes(used), std::vector<int>(8, 0));
  // Emptying also clears the name, which then holds seven spaces and not zero bytes.
  EXPECT_EQ(used.Name.raw(), std::string(7, ' '));
  // A lone point counts as no number, just like empty text. The cell becomes blank, the second
  // divider and tone go to zero, and the first pair with 600 and 10000 stays.
  EXPECT_EQ(CommitToneCell(second, 2, QStringLiteral(".")).cell, QString());
  EXPECT_EQ(second.Empty, 0);
  EXPECT_EQ(entryBytes(second), (std::vector<int>{2, 88, 0, 0, 39, 16, 0, 0}));
  EXPECT_EQ(second.Name.text(), "FIRE");
}

// The stored name always has seven bytes, padded with spaces, while the text handed back for the
// cell has no trailing spaces.
TEST(TwoToneEntries, NamesFillSevenBytesAndRowsShowOnlyWithAFirstDivider) {
  E e = emptyEntry();
  EXPECT_EQ(CommitNameCell(e, QStringLiteral("SEVEN77")), QStringLiteral("SEVEN77"));
  EXPECT_EQ(e.Name.raw(), "SEVEN77");
  EXPECT_EQ(CommitNameCell(e, QStringLiteral("AB  ")), QStringLiteral("AB"));
  EXPECT_EQ(e.Name.raw(), "AB     ");

  EXPECT_EQ(TwoToneEntryCells(entry(3217, 9281, "AB")),
            (std::array<QString, 3>{"321.7", "928.1", "AB"}));
  EXPECT_EQ(TwoToneEntryCells(entry(3217, 0, "")), (std::array<QString, 3>{"321.7", "", ""}));
  // The tones and the name are still stored here. A first divider of zero alone is enough to blank
  // all three cells, the name included.
  E noDivider = entry(3217, 9281, "AB");
  noDivider.setHighFirst(E::kDivider1, 0);
  EXPECT_EQ(TwoToneEntryCells(noDivider), (std::array<QString, 3>{}));
  // Here the bytes are complete and only the flag differs, so Empty hides the row whatever the
  // entry holds.
  E unused = entry(3217, 9281, "AB");
  unused.Empty = 1;
  EXPECT_EQ(TwoToneEntryCells(unused), (std::array<QString, 3>{}));
}

// ---- Loading --------------------------------------------------------------------------------

TEST_F(TwoToneDialogTest, ALoadFillsEveryCaptionListAndCellAndChangesNoData) {
  // A header that needs the repairs of showing.
  H &h = data().Header;
  // A side tone above 1 and a high byte of 255 both trigger a repair, so the copy is bound to
  // differ from the stored data once the form has loaded.
  h.Bytes[H::kSideTone] = 2;
  h.Bytes[H::kToneC + 1] = 255;
  // Taken after the damage was put in. The comparison at the end therefore fails if loading writes
  // its repairs back into the stored settings.
  const RadioSettingsType before = state().WorkingData.RadioSettings;

  Frm2Tone form;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("2-Tone"));
  EXPECT_EQ(form.SSTab1->TabCaption(0), QStringLiteral("Encode"));
  EXPECT_EQ(form.SSTab1->TabCaption(1), QStringLiteral("Decode"));
  EXPECT_EQ(form.SSTab1->Tab(), 0);
  EXPECT_EQ(form.Label1[Frm2Tone::lblResetTime]->text(), QStringLiteral("Reset Time (s)"));
  EXPECT_EQ(form.Label3[Frm2Tone::lblToneC]->text(), QStringLiteral("C Tone (Hz)"));
  EXPECT_EQ(form.Check1->text(), QStringLiteral("Side Tone"));
  EXPECT_EQ(form.CommandOK->text(), QStringLiteral("&OK"));
  // The lengths follow from the ranges: 0.5 to 10.0 in tenths is 96 entries, 0 to 2000 in hundreds
  // is 21, and the reset time from a stored 0 to 250 is 251.
  const std::pair<platform::DropDownList *, int> counts[] = {
      {form.Combo1[Frm2Tone::cboFirstToneTime], 96}, {form.Combo1[Frm2Tone::cboLongToneTime], 96},
      {form.Combo1[Frm2Tone::cboGapTime], 21},       {form.Combo1[Frm2Tone::cboResetTime], 251},
      {form.Combo2[Frm2Tone::cboDecodeFormat], 15},  {form.Combo2[Frm2Tone::cboDecodeResponse], 3}};
  for (const auto &[list, count] : counts)
    EXPECT_EQ(list->ListCount(), count) << list->objectName().toStdString();
  EXPECT_EQ(form.Combo1[Frm2Tone::cboFirstToneTime]->List(95), QStringLiteral("10.0"));
  EXPECT_EQ(form.Combo1[Frm2Tone::cboGapTime]->List(20), QStringLiteral("2000"));
  EXPECT_EQ(form.Combo2[Frm2Tone::cboDecodeFormat]->List(14), QStringLiteral("Long C"));
  EXPECT_EQ(form.Combo2[Frm2Tone::cboDecodeResponse]->List(2), QStringLiteral("Reply"));

  // The valid header as stored.
  const QStringList shown = {form.Combo1[Frm2Tone::cboFirstToneTime]->Text(),
                             form.Combo1[Frm2Tone::cboSecondToneTime]->Text(),
                             form.Combo1[Frm2Tone::cboLongToneTime]->Text(),
                             form.Combo1[Frm2Tone::cboGapTime]->Text(),
                             form.Combo1[Frm2Tone::cboResetTime]->Text(),
                             form.Combo2[Frm2Tone::cboDecodeFormat]->Text(),
                             form.Combo2[Frm2Tone::cboDecodeResponse]->Text()};
  // Durations are stored in tenths, so 5, 7 and 10 show as 0.5, 0.7 and 1.0, and the reset time 30
  // as 3.0. The gap is stored in hundreds, so 3 shows as 300.
  EXPECT_EQ(shown, (QStringList{"0.5", "0.7", "1.0", "300", "3.0", "A-B", "Ring"}));
  EXPECT_EQ(form.Check1->Value(), 0) << "a side tone of 2 shows off";
  EXPECT_EQ(form.Text2[Frm2Tone::txtToneC]->text(), QStringLiteral("626.5"));
  EXPECT_EQ(form.Text2[Frm2Tone::txtToneA]->text(), QStringLiteral("321.7"));
  // The format A-B uses only the first two tones, so only their boxes take input.
  EXPECT_TRUE(form.Text2[Frm2Tone::txtToneA]->isEnabled());
  EXPECT_TRUE(form.Text2[Frm2Tone::txtToneB]->isEnabled());
  EXPECT_FALSE(form.Text2[Frm2Tone::txtToneC]->isEnabled());

  // The table, as printing reads it.
  const platform::FlexGrid *grid = form.MSHFlexGrid1;
  // One heading row and 32 entries, so entry n is in row n + 1 while its first column shows n. The
  // other columns are first tone, second tone and name.
  EXPECT_EQ(grid->Rows(), 33);
  EXPECT_EQ(grid->Cols(), 4);
  // TextArray counts cells row by row, so the index is row * 4 + column: 3 is the last heading and
  // 128 the first cell of row 32.
  EXPECT_EQ(grid->TextArray(0 * 4 + 3), QStringLiteral("Name"));
  EXPECT_EQ(grid->TextArray(1 * 4 + 0), QStringLiteral("0"));
  EXPECT_EQ(grid->TextArray(32 * 4 + 0), QStringLiteral("31"));
  EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("1000.0"));
  EXPECT_EQ(grid->TextMatrix(1, 2), QStringLiteral("1500.0"));
  EXPECT_EQ(grid->TextMatrix(1, 3), QStringLiteral("FIRE"));
  EXPECT_EQ(grid->TextMatrix(4, 1), QStringLiteral("321.7"));
  EXPECT_EQ(grid->TextMatrix(4, 2), QString());
  EXPECT_EQ(grid->TextMatrix(2, 1), QString());
  EXPECT_EQ(grid->ColWidth(1), grid->ColWidth(3));
  EXPECT_EQ(grid->cellForeColor(0, 2), QColor(0, 0, 155));
  EXPECT_EQ(grid->cellForeColor(5, 0), QColor(0, 0, 255));
  EXPECT_TRUE(form.Text1->isHidden());
  EXPECT_TRUE(form.Text3->isHidden());
  // Row 0 is the heading and cannot belong to an entry, so 0 here fits with both editors still
  // being hidden.
  EXPECT_EQ(form.CurTwoToneRow, 0);

  // The repairs act on the working copy only.
  EXPECT_EQ(state().WorkingData.RadioSettings, before);
  EXPECT_EQ(state().RadioSettingsEdit.TwoToneData.Header.Bytes[H::kSideTone], 0);
  EXPECT_EQ(bytesOf(state().RadioSettingsEdit.TwoToneData.Header, {16, 17}),
            (std::vector<int>{121, 24}));
}

// Each value lies just outside its list or far beyond it, for example 101 and 4 around the
// duration range of 5 to 100. The defaults differ by list: the long tone falls back to 1.0 and the
// gap to 1000, not to their first entries.
TEST_F(TwoToneDialogTest, ValuesOutsideTheListsShowTheDefaultsAndOkStoresWhatIsShown) {
  H &h = data().Header;
  h.Bytes[H::kDecodeFormat] = 20;
  h.Bytes[H::kDuration1] = 101;
  h.Bytes[H::kDuration2] = 4;
  h.Bytes[H::kDuration3] = 3;
  h.Bytes[H::kDuration4] = 30;
  h.Bytes[H::kDecodeTime] = 251;
  h.Bytes[H::kDecodeResponse] = 3;
  h.Bytes[H::kSideTone] = 2;
  h.Bytes[H::kToneC + 1] = 255;
  h.Bytes[H::kToneA + 1] = 0;

  Frm2Tone form;
  EXPECT_EQ(form.Combo2[Frm2Tone::cboDecodeFormat]->Text(), QStringLiteral("A-B"));
  // The list falls back to A-B, but the boxes follow the stored 20 when the form loads, so none of
  // them is enabled until a format is chosen.
  for (int k = 0; k < Frm2Tone::kText2Count; ++k)
    EXPECT_FALSE(form.Text2[k]->isEnabled()) << "format 20 names no box";
  const QStringList shown = {form.Combo1[Frm2Tone::cboFirstToneTime]->Text(),
                             form.Combo1[Frm2Tone::cboSecondToneTime]->Text(),
                             form.Combo1[Frm2Tone::cboLongToneTime]->Text(),
                             form.Combo1[Frm2Tone::cboGapTime]->Text(),
                             form.Combo1[Frm2Tone::cboResetTime]->Text(),
                             form.Combo2[Frm2Tone::cboDecodeResponse]->Text()};
  EXPECT_EQ(shown, (QStringList{"0.5", "0.5", "1.0", "1000", "0.0", "None"}));
  EXPECT_EQ(form.Text2[Frm2Tone::txtToneA]->text(), QStringLiteral("321.7"));

  form.CommandOK->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  // The stored bytes now match what was on show: format, reset time, response and side tone are 0,
  // the durations 5, 5 and 10, and the gap 10 for 1000.
  EXPECT_EQ(bytesOf(h, {4, 9, 10, 11, 20, 21, 22, 23}),
            (std::vector<int>{0, 0, 0, 0, 5, 5, 10, 10}));
  EXPECT_EQ(bytesOf(h, {0, 1, 2, 3, 12, 13, 16, 17}),
            (std::vector<int>{12, 145, 36, 65, 145, 12, 121, 24}));
  EXPECT_EQ(redraws, 1) << "OK repairs the tone references";
}

// ---- OK and Cancel ------------------------------------------------------------------------

TEST_F(TwoToneDialogTest, OkTakesTheWholeWorkingCopyAndRepairsChannelReferences) {
  // Two 2-Tone channels: one on entry 3, which the user empties, one on the
  // entry still in use.
  state().WorkingData.ChannelCount = 2;
  state().ChannelList[0].Slot = 2;
  state().ChannelList[0].OptSignal = 2;
  state().ChannelList[0].TwoToneIndex = 3;
  state().ChannelList[1].Slot = 3;
  state().ChannelList[1].OptSignal = 2;
  state().ChannelList[1].TwoToneIndex = 0;
  // Values in blocks the dialog does not edit. OK takes over the whole settings copy, so these
  // would be lost if the copy had not been filled from the stored data first.
  state().WorkingData.RadioSettings.ScanData.WaitTime = 9;
  state().WorkingData.RadioSettings.OptionData.PowerOnText.assign("HELLO");
  RadioSettingsType before = state().WorkingData.RadioSettings;
  // An empty copy makes sure the form fills it when it is built. If it relied on what was there,
  // OK would write blank blocks over the two values set above.
  state().RadioSettingsEdit = {}; // whatever an earlier dialog left

  Frm2Tone form;
  form.Combo2[Frm2Tone::cboDecodeFormat]->setListIndex(13); // Long B
  EXPECT_TRUE(form.Text2[Frm2Tone::txtToneB]->isEnabled());
  EXPECT_FALSE(form.Text2[Frm2Tone::txtToneA]->isEnabled());
  form.Text2[Frm2Tone::txtToneB]->setText(QStringLiteral("1000"));
  form.Check1->setValue(1);
  // Makes the first tone of entry 3 the open cell. No other cell is entered before OK, so the
  // emptied text can only reach the entry through OK itself.
  form.MSHFlexGrid1->setCurrentCell(4, 1);
  ASSERT_EQ(form.CurTwoToneRow, 4);
  form.Text1->setText(QString());
  form.CommandOK->click();

  const H &h = data().Header;
  // Long B puts its tone first: 39, 16 is 10000 and 18, 192 is the divider 4800. Byte 4 holds list
  // position 13 and byte 11 the side tone.
  EXPECT_EQ(bytesOf(h, {0, 1, 2, 3, 4, 5, 6, 7, 8, 11}),
            (std::vector<int>{39, 16, 0, 0, 13, 18, 192, 0, 0, 1}));
  EXPECT_EQ(bytesOf(h, {14, 15}), (std::vector<int>{16, 39}));
  EXPECT_EQ(h.lowFirst(H::kToneB), 10000);
  EXPECT_EQ(data().Entries[3].Empty, 1) << "the open cell is committed at OK";
  EXPECT_EQ(data().Entries[0], entry(10000, 15000, "FIRE"));
  // Entry 3 is now empty, so the channel that pointed to it is set to 0. The second channel
  // already pointed to an entry in use and keeps its index.
  EXPECT_EQ(state().ChannelList[0].TwoToneIndex, 0);
  EXPECT_EQ(state().ChannelList[1].TwoToneIndex, 0);
  EXPECT_EQ(redraws, 1);
  // Every other block comes back as it was.
  before.TwoToneData = data();
  EXPECT_EQ(state().WorkingData.RadioSettings, before);
}

TEST_F(TwoToneDialogTest, CancelLeavesTheDataAndRunsNoRepair) {
  state().WorkingData.ChannelCount = 1;
  state().ChannelList[0].Slot = 2;
  state().ChannelList[0].OptSignal = 2;
  // OK would change this index because entry 9 is empty. If it is still 9 at the end, the repair
  // of references did not run.
  state().ChannelList[0].TwoToneIndex = 9; // an empty entry
  data().Header.Bytes[H::kSideTone] = 2;   // repaired on the copy only
  const RadioSettingsType stored = state().WorkingData.RadioSettings;

  // Escape reaches a dialog as reject(), so both ways out are covered. Each pass builds a new
  // form, which loads a fresh copy and does not see the edits of the pass before.
  for (bool byEscape : {false, true}) {
    Frm2Tone form;
    form.Combo2[Frm2Tone::cboDecodeFormat]->setListIndex(5);
    form.Text2[Frm2Tone::txtToneD]->setText(QStringLiteral("999"));
    form.MSHFlexGrid1->setCurrentCell(2, 1);
    form.Text1->setText(QStringLiteral("1200"));
    form.MSHFlexGrid1->setCurrentCell(3, 1); // commits into the copy
    // Shows that the copy really was changed, as otherwise the comparison after Cancel would prove
    // nothing.
    EXPECT_EQ(state().RadioSettingsEdit.TwoToneData.Entries[1].Empty, 0);
    if (byEscape)
      form.reject();
    else
      form.CommandCancel->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(state().WorkingData.RadioSettings, stored);
  }
  EXPECT_EQ(redraws, 0);
  EXPECT_EQ(state().ChannelList[0].TwoToneIndex, 9);
}

// ---- Tone boxes with the focus ----------------------------------------------------------------

TEST_F(TwoToneDialogTest, ABoxTheUserLeavesGets288WhileOkAlone280) {
  // 285 Hz lies between the two minimums, 280 at OK and 288 on leaving a box. Whichever rule was
  // applied to this box can be read from the result.
  data().Header.setLowFirst(H::kToneA, 2850);
  data().Header.setLowFirst(H::kToneB, 1000);  // high byte 3: shown as 100.0
  data().Header.setLowFirst(H::kToneD, 50000); // 5000.0 Hz
  Frm2Tone form;
  show(form);
  // The tone boxes are on the second tab, and a widget on a hidden page cannot receive the focus.
  form.SSTab1->setTab(1);
  EXPECT_EQ(form.Text2[Frm2Tone::txtToneB]->text(), QStringLiteral("100.0"));
  form.Combo2[Frm2Tone::cboDecodeFormat]->setListIndex(8); // C-D: the boxes C and D take input

  // The user types into C, empties it and leaves it.
  form.Text2[Frm2Tone::txtToneC]->setFocus();
  // Taking the focus selects the whole text, which is why a single Backspace below empties the
  // box.
  EXPECT_EQ(form.Text2[Frm2Tone::txtToneC]->selectedText(), QStringLiteral("626.5"));
  QTest::keyClick(form.Text2[Frm2Tone::txtToneC], Qt::Key_Backspace);
  QTest::keyClick(form.Text2[Frm2Tone::txtToneC], Qt::Key_Return); // Enter moves on like Tab
  settle();
  EXPECT_TRUE(form.Text2[Frm2Tone::txtToneD]->hasFocus());
  EXPECT_EQ(form.Text2[Frm2Tone::txtToneC]->text(), QStringLiteral("288"));
  // The box rule takes digits and the point only, on every way in.
  typeInto(form.Text2[Frm2Tone::txtToneD], QStringLiteral("1a2-3.4e"));
  EXPECT_EQ(form.Text2[Frm2Tone::txtToneD]->text(), QStringLiteral("123.4"));
  form.Text2[Frm2Tone::txtToneD]->selectAll();
  // insertFiltered puts in a whole string without key events, so the filter must work there too: x
  // and Y are dropped and 98.7 remains.
  form.Text2[Frm2Tone::txtToneD]->insertFiltered(QStringLiteral("x9Y8.7"));
  EXPECT_EQ(form.Text2[Frm2Tone::txtToneD]->text(), QStringLiteral("98.7"));
  // Set again after the typing tests so that OK meets a value above the maximum.
  form.Text2[Frm2Tone::txtToneD]->setText(QStringLiteral("5000.0"));

  form.CommandOK->click();
  const H &h = data().Header;
  // This box was disabled by the C-D format and never had the focus, so only OK's minimum of 280
  // applied to it and 2850 passes unchanged.
  EXPECT_EQ(h.lowFirst(H::kToneA), 2850) << "285 stays without the focus";
  EXPECT_EQ(bytesOf(h, {14, 15}), (std::vector<int>{240, 10})) << "100 becomes 280";
  EXPECT_EQ(h.lowFirst(H::kToneC), 2880);
  EXPECT_EQ(bytesOf(h, {18, 19}), (std::vector<int>{184, 121})) << "5000 becomes 3116";
  // OK also writes the corrected text back into the box, not just into the header.
  EXPECT_EQ(form.Text2[Frm2Tone::txtToneB]->text(), QStringLiteral("280"));
}

// ---- The encode table -------------------------------------------------------------------------

TEST_F(TwoToneDialogTest, EnterWalksTheTableAndCommitsAsItGoes) {
  Frm2Tone form;
  show(form);
  platform::FlexGrid *grid = form.MSHFlexGrid1;
  // Refers to the live copy and not to a snapshot, so each check below sees what the last key
  // press committed.
  const TwoToneType &copy = state().RadioSettingsEdit.TwoToneData;

  clickCell(form, 2, 1);
  ASSERT_FALSE(form.Text1->isHidden());
  EXPECT_TRUE(form.Text1->hasFocus());
  EXPECT_TRUE(overCell(form, form.Text1, 2, 1));
  typeInto(form.Text1, QStringLiteral("1000"));
  QTest::keyClick(form.Text1, Qt::Key_Return);
  EXPECT_EQ(grid->TextMatrix(2, 1), QStringLiteral("1000.0"));
  EXPECT_EQ(copy.Entries[1].Empty, 0);
  EXPECT_EQ(entryBytes(copy.Entries[1]), (std::vector<int>{2, 88, 0, 0, 39, 16, 0, 0}));
  EXPECT_EQ(grid->Col(), 2);
  EXPECT_TRUE(overCell(form, form.Text1, 2, 2));

  typeInto(form.Text1, QStringLiteral("5000"));
  QTest::keyClick(form.Text1, Qt::Key_Return); // column 2 moves on to the name
  EXPECT_EQ(grid->TextMatrix(2, 2), QStringLiteral("3116.0"));
  // The second tone fills only its own pairs: divider 192 as 0, 192 and tone 31160 as 121, 184.
  // The first pair, 600 and 10000, is as it was.
  EXPECT_EQ(entryBytes(copy.Entries[1]), (std::vector<int>{2, 88, 0, 192, 39, 16, 121, 184}));
  EXPECT_TRUE(form.Text1->isHidden());
  ASSERT_FALSE(form.Text3->isHidden());
  EXPECT_TRUE(form.Text3->hasFocus());
  EXPECT_TRUE(overCell(form, form.Text3, 2, 3));

  // The name rule: no backslash, no tilde, nothing outside ASCII, seven bytes.
  typeInto(form.Text3, QStringLiteral("A\\B~C"));
  // The character is carried by the event's text and not by a key code, so the name rule has to
  // look at the text to refuse it.
  QKeyEvent accented(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("é"));
  QApplication::sendEvent(form.Text3, &accented);
  EXPECT_EQ(form.Text3->text(), QStringLiteral("ABC"));
  form.Text3->insertFiltered(QStringLiteral("~DEFGHIJ"));
  // The tilde is dropped and the rest is cut at the length limit: ABC has room for four more, so
  // DEFG goes in and HIJ does not.
  EXPECT_EQ(form.Text3->text(), QStringLiteral("ABCDEFG"));
  QTest::keyClick(form.Text3, Qt::Key_Return);
  EXPECT_EQ(copy.Entries[1].Name.raw(), "ABCDEFG");
  EXPECT_EQ(grid->TextMatrix(2, 3), QStringLiteral("ABCDEFG"));
  // Enter on the name ends the row and opens the first tone of the next one.
  EXPECT_EQ(grid->Row(), 3);
  EXPECT_EQ(grid->Col(), 1);
  EXPECT_TRUE(form.Text1->hasFocus());

  // Enter on an empty first tone goes one row down; an entry whose first
  // tone is emptied empties as a whole.
  QTest::keyClick(form.Text1, Qt::Key_Return);
  EXPECT_EQ(grid->Row(), 4);
  EXPECT_EQ(form.Text1->text(), QStringLiteral("321.7"));
  EXPECT_EQ(form.Text1->selectedText(), QStringLiteral("321.7"));
  QTest::keyClick(form.Text1, Qt::Key_Backspace);
  QTest::keyClick(form.Text1, Qt::Key_Return);
  EXPECT_EQ(grid->Row(), 5);
  EXPECT_EQ(copy.Entries[3].Empty, 1);
  EXPECT_EQ(entryBytes(copy.Entries[3]), std::vector<int>(8, 0));
  for (int c = 1; c <= 3; ++c)
    EXPECT_EQ(grid->TextMatrix(4, c), QString());

  // From the last row Enter comes back to row 1.
  clickCell(form, 32, 1);
  QTest::keyClick(form.Text1, Qt::Key_Return);
  EXPECT_EQ(grid->Row(), 1);
  EXPECT_EQ(grid->Col(), 1);
  EXPECT_EQ(form.Text1->text(), QStringLiteral("1000.0"));
  clickCell(form, 32, 1);
  typeInto(form.Text1, QStringLiteral("400"));
  QTest::keyClick(form.Text1, Qt::Key_Return);
  // An empty second tone does not end the row as an empty first tone does, since the entry is in
  // use and may still get a name.
  QTest::keyClick(form.Text1, Qt::Key_Return); // column 2 left empty
  EXPECT_FALSE(form.Text3->isHidden());
  QTest::keyClick(form.Text3, Qt::Key_Return);
  EXPECT_EQ(grid->Row(), 1);
  EXPECT_EQ(grid->Col(), 1);
  EXPECT_EQ(copy.Entries[31].Empty, 0);
  EXPECT_EQ(grid->TextMatrix(32, 2), QString());
}

// A row counts as having a first tone as soon as one is typed in its open editor, even before the
// commit. The empty row 6 checks the refusal, the typed 700 checks the pass, and rows 7 and 8
// check that a tone counts for its own row only.
TEST_F(TwoToneDialogTest, TheSecondToneAndTheNameWaitForAFirstTone) {
  Frm2Tone form;
  show(form);
  platform::FlexGrid *grid = form.MSHFlexGrid1;

  // Columns 2 and 3 of an empty row open column 1.
  for (int col : {2, 3}) {
    clickCell(form, 6, col);
    EXPECT_EQ(grid->Col(), 1) << col;
    EXPECT_EQ(form.CurTwoToneCol, 1) << col;
    EXPECT_FALSE(form.Text1->isHidden()) << col;
    EXPECT_TRUE(form.Text3->isHidden()) << col;
    EXPECT_TRUE(overCell(form, form.Text1, 6, 1)) << col;
  }
  // With a first tone typed in that very row, column 2 opens and the tone is
  // committed.
  typeInto(form.Text1, QStringLiteral("700"));
  // The typed 700 is still only in the editor at this click. It has to be taken into account
  // before the column is decided, or the click would lead back to column 1.
  clickCell(form, 6, 2);
  EXPECT_EQ(grid->Col(), 2);
  EXPECT_EQ(grid->TextMatrix(6, 1), QStringLiteral("700.0"));
  EXPECT_EQ(state().RadioSettingsEdit.TwoToneData.Entries[5].Empty, 0);
  // A tone typed in another row does not open this one's name.
  clickCell(form, 7, 1);
  typeInto(form.Text1, QStringLiteral("800"));
  clickCell(form, 8, 3);
  EXPECT_EQ(grid->Row(), 8);
  EXPECT_EQ(grid->Col(), 1);
  EXPECT_EQ(grid->TextMatrix(7, 1), QStringLiteral("800.0"));
  // A rows' own name opens where it has a first tone.
  clickCell(form, 1, 3);
  EXPECT_EQ(grid->Col(), 3);
  EXPECT_EQ(form.Text3->text(), QStringLiteral("FIRE"));
}

TEST_F(TwoToneDialogTest, DividersOfAnotherRuleStayUntilTheirCellIsChanged) {
  // Entry 0 with dividers made by 2 f, as the radio's own defaults have them.
  E &first = data().Entries[0];
  // 4800000 / 321.7 gives 14920, where the dialog's own rule would give 1865. The difference shows
  // whether a cell was committed.
  first.setHighFirst(E::kDivider1, 14920);
  first.setHighFirst(E::kTone1, 3217);
  first.setHighFirst(E::kDivider2, 5172);
  first.setHighFirst(E::kTone2, 9281);
  // Entry 1 in use without a first divider shows empty and stays in use.
  E &second = data().Entries[1];
  second = entry(10000, 0, "X");
  // The row then shows blank although the entry is in use. The last check makes sure the dialog
  // does not take a blank row for an entry the user emptied.
  second.setHighFirst(E::kDivider1, 0);

  Frm2Tone form;
  show(form);
  EXPECT_EQ(form.MSHFlexGrid1->TextMatrix(2, 1), QString());
  const TwoToneType &copy = state().RadioSettingsEdit.TwoToneData;
  // Moves to another row first, so that going to row 1 is a real change of cell and opens the
  // editor.
  form.MSHFlexGrid1->setCurrentCell(5, 1);
  form.MSHFlexGrid1->setCurrentCell(1, 1); // entering alone commits nothing
  EXPECT_FALSE(form.Text1->isHidden());
  EXPECT_EQ(copy.Entries[0].highFirst(E::kDivider1), 14920);
  form.MSHFlexGrid1->setCurrentCell(5, 1); // nor leaving it as it shows
  EXPECT_EQ(copy.Entries[0].highFirst(E::kDivider1), 14920);
  form.MSHFlexGrid1->setCurrentCell(1, 1);
  // The text differs from the shown "321.7" though the number is the same. A changed text is what
  // leads to the commit, which then works out the divider again as 600000 / 321.7 = 1865.
  form.Text1->setText(QStringLiteral("321.70")); // the same tone, typed
  form.MSHFlexGrid1->setCurrentCell(5, 1);       // leaving it commits the tone
  EXPECT_EQ(copy.Entries[0].highFirst(E::kDivider1), 1865);
  // Committing column 1 leaves the second tone's divider alone, so the two can follow different
  // rules in one entry.
  EXPECT_EQ(copy.Entries[0].highFirst(E::kDivider2), 5172);
  EXPECT_EQ(copy.Entries[1].Empty, 0);
}

TEST_F(TwoToneDialogTest, AnOpenEditorScrollsWithItsCellAndItsTextStaysWithItsEntry) {
  struct Case {
    int col;
    const char *typed;
    const char *afterScroll; // the cell, committed by the scroll
    const char *more;
    const char *atLeave;
  };
  // The first case tells the cell from the editor: the scroll commits 60 as 288.0, but the editor
  // keeps "60", so one more 0 makes 600 and not a change to 288.0. The name case runs through the
  // same steps in the other editor.
  for (const Case &c : {Case{1, "60", "288.0", "0", "600.0"}, Case{3, "XY", "XY", "0", "XY0"}}) {
    SCOPED_TRACE(c.col);
    Frm2Tone form;
    show(form);
    platform::FlexGrid *grid = form.MSHFlexGrid1;
    platform::TextBox *editor = c.col == 1 ? form.Text1 : form.Text3;
    clickCell(form, 1, c.col);
    // Selects the shown text so that typing replaces it and is not added to it.
    editor->selectAll();
    typeInto(editor, QString::fromLatin1(c.typed));

    QScrollBar *bar = grid->verticalScrollBar();
    // Without enough rows out of view the bar would stop short of 3 and the open row would not
    // leave its place.
    ASSERT_GT(bar->maximum(), 3);
    bar->setValue(3);
    settle();
    // Committed at the scroll, and the editor went with row 1 (out of sight
    // under the header) instead of staying over the row now in its place.
    EXPECT_EQ(grid->TextMatrix(1, c.col), QString::fromLatin1(c.afterScroll));
    EXPECT_TRUE(overCell(form, editor, 1, c.col));
    EXPECT_FALSE(editor->isHidden());

    // More typing still goes into entry 0 when the editor is left.
    typeInto(editor, QString::fromLatin1(c.more));
    bar->setValue(0);
    settle();
    EXPECT_TRUE(overCell(form, editor, 1, c.col));
    // Leaving for another row is what commits the text typed since the scroll.
    clickCell(form, 6, 1);
    EXPECT_EQ(grid->TextMatrix(1, c.col), QString::fromLatin1(c.atLeave));
    const TwoToneType &copy = state().RadioSettingsEdit.TwoToneData;
    if (c.col == 1)
      EXPECT_EQ(copy.Entries[0].highFirst(E::kTone1), 6000);
    else
      EXPECT_EQ(copy.Entries[0].Name.raw(), "XY0    ");
    // Entry 0 is the only one that may differ from the stored data. Text committed to the row that
    // had moved into the editor's old place would show up here.
    for (int e = 1; e < kTwoToneEntries; ++e)
      EXPECT_EQ(copy.Entries[static_cast<std::size_t>(e)],
                data().Entries[static_cast<std::size_t>(e)])
          << e;
  }
}
