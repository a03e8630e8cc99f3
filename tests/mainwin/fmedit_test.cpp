// Editing the FM grid through its editor: placement, commits by Enter and by
// cell entry, the refusals, the current FM channel, keys and filters.

#include "core/channels.h"
#include "mainwin/fmpresets.h"
#include "tests/mainwin/windowfixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTest>

#include <string>
#include <vector>

namespace kt36::mainwin {
namespace {

using testing::GridEditTest;

// Drives the editor Text2, which floats over the FM grid, and checks the grid, the working data
// and the message boxes after each action. Text typed there stays pending until Enter, the entry
// of another cell or commitPendingEdits stores it, while dropPendingEdits discards it. Grid row
// and entry index differ by one: preset 0 is on row 1, and the VFO, entry 100, is on row 101. The
// helpers reach straight into the program's working data, so a test can prepare entries and read
// back what an edit stored.
constexpr int kVfoRow = 101;

FmChannelRecord &fmPreset(int index) {
  return state().WorkingData.FmChannels[static_cast<std::size_t>(index)];
}

int16 &fmCurrentIndex() {
  return state().WorkingData.RadioSettings.OptionData.FmCurrentIndex;
}

// Takes the stored form, eight digits with four decimals and no point: "00915000" is 91.5000. Only
// the data change, so a test that needs the grid to match calls ReShowRadioListByData afterwards.
void usePreset(int index, const char *stored) {
  fmPreset(index).Frequency.assign(stored);
  fmPreset(index).Used = 1;
}

class FmEditTest : public GridEditTest {
protected:
  // The base fixture has to run first, since it provides the window w; node N3 then brings up the
  // FM grid.
  void SetUp() override {
    GridEditTest::SetUp();
    w->tvTreeView_NodeClick(QStringLiteral("N3"));
  }

  // Enters a cell of the FM grid as a click does (the grid's current cell
  // may be that cell already).
  void enter(int row) {
    fm().setCurrentCell(row, 1);
    emit fm().click();
  }
  // Sends real key events, so the text passes the editor's key filter, which setText would not
  // exercise.
  void type(const QString &text) { QTest::keyClicks(w->Text2, text); }
  void pressEnter() { QTest::keyClick(w->Text2, Qt::Key_Return); }
  // The editor's text is selected when it is placed: one Backspace empties it.
  void empty() { QTest::keyClick(w->Text2, Qt::Key_Backspace); }

  // FmGridLastCell is the cell the editor stands on, and the one a commit writes to; it is {0, 0}
  // before the first entry.
  int editorRow() const { return w->FmGridLastCell[0]; }
  // isHidden looks at the editor's own state, whereas isVisible would also be false whenever the
  // window itself has not been shown, as in the tests here that never call show.
  bool editorShown() const { return !w->Text2->isHidden(); }
};

TEST_F(FmEditTest, EditorFollowsTheCurrentCellAndPassingOverStoresNothing) {
  EXPECT_FALSE(editorShown()) << "hidden until the first cell entry";
  EXPECT_EQ(w->FmGridLastCell, (std::array<int16, 2>{0, 0}));
  const DataFileType before = state().WorkingData;

  enter(6); // preset 5, not in use
  EXPECT_TRUE(editorShown());
  EXPECT_EQ(editorRow(), 6);
  EXPECT_EQ(w->FmGridRow, 6);
  EXPECT_EQ(w->FmGridCol, 1);
  EXPECT_TRUE(w->Text2->text().isEmpty());

  enter(1); // preset 0, in use
  EXPECT_EQ(w->Text2->text(), QStringLiteral("108.0000"));
  EXPECT_EQ(w->Text2->selectedText(), QStringLiteral("108.0000"))
      << "typing replaces the cell's text";
  // Passes over the VFO and an unused preset, so both kinds of entry are left without typing
  // before the comparison.
  enter(kVfoRow);
  enter(3);
  EXPECT_EQ(state().WorkingData, before) << "entering and leaving without typing stores nothing";
  EXPECT_FALSE(IsDataChanged());
  EXPECT_TRUE(boxes.shown().empty());

  // Entering the cell the editor stands on leaves it as it is.
  type(QStringLiteral("9"));
  // The handler is called for the cell the editor already stands on, row 3. It neither reloads the
  // text nor commits it, so preset 2 stays unused.
  w->FmGrid_EnterCell(frmMain::kFmGrid);
  EXPECT_EQ(w->Text2->text(), QStringLiteral("9"));
  EXPECT_EQ(fmPreset(2).Used, 0);
}

// One line typed into a grid row and what Enter makes of it. The row counts from 1, so row 6 edits
// preset 5; name becomes the suffix of the test's name.
struct TypedCase {
  const char *name;
  int row;
  const char *typed;
  const char *stored; // the entry's Frequency afterwards
  const char *cell;
  bool warned;
  int nextRow;
};

class FmTypedTest : public FmEditTest, public ::testing::WithParamInterface<TypedCase> {};

// Checks the entry, its grid cell, the message and the editor's next position after one Enter. The
// entry's Number equals its grid row, one more than its index, and the editor takes over the text
// of the row it moves to.
TEST_P(FmTypedTest, EnterStoresTheValidatedFrequencyAndMovesDown) {
  const TypedCase &c = GetParam();
  enter(c.row);
  type(QString::fromLatin1(c.typed));
  pressEnter();

  const FmChannelRecord &entry = fmPreset(c.row - 1);
  EXPECT_EQ(entry.Frequency.raw(), c.stored);
  EXPECT_EQ(entry.Used, 1);
  EXPECT_EQ(entry.Number, c.row);
  EXPECT_EQ(fm().TextMatrix(c.row, 1), QString::fromLatin1(c.cell));
  EXPECT_EQ(boxes.texts(), c.warned ? QStringList{GetLangText(2001)} : QStringList());

  EXPECT_EQ(fm().Row(), c.nextRow);
  EXPECT_EQ(fm().Col(), 1);
  EXPECT_EQ(editorRow(), c.nextRow);
  EXPECT_EQ(w->Text2->text(), fm().TextMatrix(c.nextRow, 1));
  EXPECT_TRUE(IsDataChanged());
}

// 100.03 lands on 100.0500, on the raster, without a message. Values outside 88 to 108 are stored
// as the nearer limit with a warning, and text that is no number, such as "9.1.", becomes 88.0000.
// Enter moves one row down, from 100 to the VFO on 101, and from there round to row 1.
INSTANTIATE_TEST_SUITE_P(
    Typed, FmTypedTest,
    ::testing::Values(
        TypedCase{"InBand", 6, "91.5", "00915000", "91.5000", false, 7},
        TypedCase{"OntoTheRaster", 6, "100.03", "01000500", "100.0500", false, 7},
        TypedCase{"AboveTheBand", 6, "120", "01080000", "108.0000", true, 7},
        TypedCase{"BelowTheBand", 6, "87.9", "00880000", "88.0000", true, 7},
        TypedCase{"PointAlone", 6, ".", "00880000", "88.0000", true, 7},
        TypedCase{"TwoPoints", 6, "9.1.", "00880000", "88.0000", true, 7},
        TypedCase{"LastPresetToTheVfo", 100, "95", "00950000", "95.0000", false, kVfoRow},
        TypedCase{"VfoBackToPresetZero", kVfoRow, "99", "00990000", "99.0000", false, 1}),
    [](const ::testing::TestParamInfo<TypedCase> &info) { return std::string(info.param.name); });

TEST_F(FmEditTest, TheVfoAndTheLastPresetInUseAreNeverEmptied) {
  enter(kVfoRow);
  empty();
  pressEnter();
  // An emptied VFO is refused with a message and gets its old frequency back, in the data and in
  // the cell.
  EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("VFO can't be null!")});
  EXPECT_EQ(fmPreset(kFmVfo).Frequency.raw(), "01080000");
  EXPECT_EQ(fmPreset(kFmVfo).Used, 1);
  EXPECT_EQ(fm().TextMatrix(kVfoRow, 1), QStringLiteral("108.0000"));
  EXPECT_EQ(editorRow(), 1) << "the editor moves on";

  // Presets 0 and 5 in use: 5 can go, 0 is the last one and stays.
  boxes.clear();
  usePreset(5, "00915000");
  // The grid has to show preset 5 before the editor enters its row, as usePreset wrote only to the
  // data.
  w->ReShowRadioListByData();
  enter(6);
  empty();
  pressEnter();
  EXPECT_EQ(fmPreset(5).Used, 0);
  // An emptied preset holds eight spaces, not an empty string.
  EXPECT_EQ(fmPreset(5).Frequency.raw(), "        ");
  EXPECT_TRUE(fm().TextMatrix(6, 1).isEmpty());

  enter(1);
  empty();
  // Moving to another cell commits the emptied row 1, just as Enter would. Preset 5 is gone by
  // now, so preset 0 is the last one in use and keeps its frequency.
  enter(2);
  EXPECT_TRUE(boxes.shown().empty()) << "refused without a message";
  EXPECT_EQ(fmPreset(0).Used, 1);
  EXPECT_EQ(fmPreset(0).Frequency.raw(), "01080000");
  EXPECT_EQ(fm().TextMatrix(1, 1), QStringLiteral("108.0000"));
}

// Describes a starting FM current index and one preset to empty. Preset 0 and the VFO are in use
// in the new data already, so inUse lists just the additions.
struct CurrentIndexCase {
  const char *name;
  int current;
  std::vector<int> inUse; // presets in use besides 0 and the VFO
  int cleared;            // the preset the user empties
  int expected;
};

class FmCurrentIndexTest : public FmEditTest,
                           public ::testing::WithParamInterface<CurrentIndexCase> {};

// Emptying a preset must not leave the current index on an unused entry. An index that still
// points at an entry in use stays; otherwise it goes to the lowest preset in use.
TEST_P(FmCurrentIndexTest, StaysOnAnEntryInUse) {
  const CurrentIndexCase &c = GetParam();
  for (int index : c.inUse)
    usePreset(index, "00950000");
  fmCurrentIndex() = static_cast<int16>(c.current);
  w->ReShowRadioListByData();
  enter(c.cleared + 1);
  empty();
  // Entering the row below commits the emptied cell; the index is corrected as part of that
  // commit.
  enter(c.cleared + 2);
  EXPECT_EQ(fmPreset(c.cleared).Used, 0);
  EXPECT_EQ(fmCurrentIndex(), c.expected);
}

// With presets 0, 3 and 7 in use, emptying 7 while it is current gives 0, and emptying 0 while it
// is current gives 3. The VFO's index 100 is kept, but 250 and -1 match no entry and are replaced
// in the same way.
INSTANTIATE_TEST_SUITE_P(Cases, FmCurrentIndexTest,
                         ::testing::Values(CurrentIndexCase{"OnTheClearedPreset", 7, {3, 7}, 7, 0},
                                           CurrentIndexCase{"FirstStillInUse", 0, {3, 7}, 0, 3},
                                           CurrentIndexCase{"OnAnotherPreset", 7, {3, 7}, 3, 7},
                                           CurrentIndexCase{"OnTheVfo", 100, {3}, 0, 100},
                                           CurrentIndexCase{"PastTheVfo", 250, {3, 7}, 7, 0},
                                           CurrentIndexCase{"Negative", -1, {3, 7}, 0, 3}),
                         [](const ::testing::TestParamInfo<CurrentIndexCase> &info) {
                           return std::string(info.param.name);
                         });

TEST_F(FmEditTest, KeysAndPastedTextPassTheDigitFilter) {
  enter(6);
  // Only the digits and the point get through, so these ten characters leave 91.5.
  type(QStringLiteral("a9-b,1.x5~"));
  EXPECT_EQ(w->Text2->text(), QStringLiteral("91.5"));
  QTest::keyClick(w->Text2, Qt::Key_E, Qt::ShiftModifier);
  for (const char *typed : {"é", "中"}) {
    // Characters outside ASCII are sent as hand-built events that carry just their text, with no
    // key code for the filter to go by.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8(typed));
    QCoreApplication::sendEvent(w->Text2, &key);
  }
  EXPECT_EQ(w->Text2->text(), QStringLiteral("91.5"));
  QTest::keyClick(w->Text2, Qt::Key_Backspace);
  EXPECT_EQ(w->Text2->text(), QStringLiteral("91."));
  w->Text2->clear();
  // The limit concerns typing: a stored value such as 108.0000 is longer and still appears whole
  // in the editor.
  type(QStringLiteral("1234567"));
  EXPECT_EQ(w->Text2->text(), QStringLiteral("123456")) << "six typed characters at most";

  // Pasted text meets the same filter.
  w->Text2->clear();
  QGuiApplication::clipboard()->setText(QStringLiteral("9x8.5 MHz"));
  // Shift+Insert is used to paste text, because Ctrl+V is one of the grid's own commands. The
  // letters and the space drop out, leaving 98.5.
  QTest::keyClick(w->Text2, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(w->Text2->text(), QStringLiteral("98.5"));
  EXPECT_EQ(w->Text2->contextMenuPolicy(), Qt::PreventContextMenu);
}

// In the FM grid, Ctrl+C only marks the grid's clipboard as valid. Ctrl+V, once that mark is set,
// and Ctrl+X replace the typed text with the stored frequency; neither changes the FM data or the
// channel clipboard.
TEST_F(FmEditTest, CtrlKeysPutTheStoredValueBack) {
  ProgramState &s = state();
  const ChannelRecord clipboard = s.ChannelClipboard;
  const DataFileType before = s.WorkingData;
  enter(1);
  type(QStringLiteral("99"));

  QTest::keyClick(w->Text2, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(w->Text2->text(), QStringLiteral("99")) << "no paste before a copy or cut";
  QTest::keyClick(w->Text2, Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(w->Text2->text(), QStringLiteral("99")) << "Ctrl with Shift is no command";
  EXPECT_EQ(s.ChannelClipValid[frmMain::kFmGrid], 0);

  QTest::keyClick(w->Text2, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(w->Text2->text(), QStringLiteral("99"));
  // The flag is -1 when set, not 1, so a comparison with 1 would fail.
  EXPECT_EQ(s.ChannelClipValid[frmMain::kFmGrid], -1);
  QTest::keyClick(w->Text2, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(w->Text2->text(), QStringLiteral("108.0000"));

  type(QStringLiteral("95"));
  QTest::keyClick(w->Text2, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(w->Text2->text(), QStringLiteral("108.0000"));
  EXPECT_EQ(s.WorkingData, before) << "the FM data do not change";
  EXPECT_EQ(s.ChannelClipValid[0], 0) << "the channel clipboard is never touched";
  EXPECT_EQ(s.ChannelClipboard, clipboard);
}

// Pending text belongs to the cell it was typed in. Hiding the editor keeps both, and the next
// entry of a different cell stores the text in the old one.
TEST_F(FmEditTest, PendingTextSurvivesViewSwitchesAndIsStoredOnTheNextEntry) {
  enter(6);
  type(QStringLiteral("95"));
  w->tvTreeView_NodeClick(QStringLiteral("N1"));
  EXPECT_FALSE(editorShown());
  EXPECT_EQ(fmPreset(5).Used, 0) << "switching the view commits nothing";

  w->tvTreeView_NodeClick(QStringLiteral("N3"));
  // Row 6 is still the editor's last cell, so entering it again counts as no change and the editor
  // stays hidden.
  w->MSFlexGrid1_Click(frmMain::kFmGrid);
  w->FmGrid_EnterCell(frmMain::kFmGrid);
  EXPECT_FALSE(editorShown()) << "the cell the editor stood on does not show it again";

  // Leaving row 6 for row 9 stores the waiting 95 in preset 5, and the editor appears again on the
  // new row.
  enter(9);
  EXPECT_EQ(fmPreset(5).Frequency.raw(), "00950000");
  EXPECT_EQ(fm().TextMatrix(6, 1), QStringLiteral("95.0000"));
  EXPECT_TRUE(editorShown());

  // A change of language rebuilds the grids; the text waits for its cell.
  type(QStringLiteral("96"));
  w->Form_ReLoad();
  EXPECT_FALSE(editorShown());
  EXPECT_EQ(fmPreset(8).Used, 0);
  enter(20);
  EXPECT_EQ(fmPreset(8).Frequency.raw(), "00960000");
  EXPECT_EQ(fm().TextMatrix(9, 1), QStringLiteral("96.0000"));
}

// The two ways to settle pending text from outside the grid: commitPendingEdits stores it and
// leaves the editor in place, while dropPendingEdits discards it and hides the editor. The drop
// has to come before the data are replaced, or the next cell entry would write old text into the
// new data.
TEST_F(FmEditTest, CommitBeforeACommandAndDropBeforeNewData) {
  enter(6);
  type(QStringLiteral("95"));
  w->commitPendingEdits();
  EXPECT_EQ(fmPreset(5).Frequency.raw(), "00950000");
  EXPECT_TRUE(editorShown()) << "the editor stays on its cell";
  EXPECT_EQ(editorRow(), 6);

  type(QStringLiteral("96"));
  w->dropPendingEdits();
  EXPECT_FALSE(editorShown());
  ResetToNewData();
  // Two entries are needed: the first would commit text left for row 6, the second anything left
  // for row 9.
  enter(9);
  enter(10);
  EXPECT_EQ(fmPreset(5).Used, 0) << "the text of the old data never reaches the new data";
  EXPECT_EQ(fmPreset(8).Used, 0);
  EXPECT_FALSE(IsDataChanged());
}

TEST_F(FmEditTest, ClickingACellOpensTheEditorOverIt) {
  w->resize(900, 700);
  // The window is really shown here, because cell positions, mouse clicks and keyboard focus
  // depend on it.
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  const QRect cell = fm().cellRect(4, 1);
  // A scroll area receives its mouse events on the viewport, so the cell's centre is converted
  // from grid to viewport coordinates.
  QTest::mouseClick(fm().viewport(), Qt::LeftButton, {},
                    fm().viewport()->mapFrom(&fm(), cell.center()));
  EXPECT_EQ(editorRow(), 4);
  EXPECT_TRUE(editorShown());
  // The cell's rectangle is relative to the grid, so the grid's own position is added to get the
  // editor's place in their common parent.
  EXPECT_EQ(w->Text2->geometry(), QRect(fm().geometry().topLeft() + cell.topLeft(), cell.size()));
  EXPECT_TRUE(w->Text2->hasFocus());

  type(QStringLiteral("104"));
  pressEnter();
  EXPECT_EQ(fmPreset(3).Frequency.raw(), "01040000");
  // Focus stays in the editor after Enter, so the user can type one frequency after another down
  // the column.
  EXPECT_TRUE(w->Text2->hasFocus());
  EXPECT_EQ(editorRow(), 5);
  const QRect next = fm().cellRect(5, 1);
  EXPECT_EQ(w->Text2->geometry(), QRect(fm().geometry().topLeft() + next.topLeft(), next.size()));
}

} // namespace
} // namespace kt36::mainwin
