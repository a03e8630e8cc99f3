// In-place editing of the channel grid, driven with mouse and keys on a shown
// offscreen window: which editor a cell opens and with what, what each editor
// stores when it is committed, the key filters (pasted text included), the
// tone lists by mouse and by keyboard, the commit points and the guards.

#include "core/channels.h"
#include "mainwin/dialoglauncher.h"
#include "platform/dropdownlist.h"
#include "platform/textbox.h"
#include "tests/mainwin/windowfixture.h"
#include "tests/testsupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>

#include <string>
#include <vector>

namespace kt36::mainwin {
namespace {

// Exercises the in-place editors of the channel grid with mouse and key events and checks both the
// stored channel record and the redrawn cell. A double click or Enter opens the editor of a cell;
// Enter, a list choice or entering another cell then stores its value into the slot that was being
// edited. The fixture below supplies the clicks, finds which editor is open and records dialog
// openings and message boxes. Grid rows and slot numbers coincide, so one constant serves as row
// and as slot.
constexpr int kUhfSlot = 2; // default channel "1", 431.00000
constexpr int kVhfSlot = 3; // default channel "2", 145.00000
constexpr int kEmptySlot = 12;
constexpr int kVfo1Slot = 205;

class ChannelEditTest : public testing::GridEditTest {
protected:
  // Replaces the registered dialog openers by one that records the current slot and the owner, so
  // no real dialog appears. The box list is cleared last, so that messages from starting up do not
  // count against a test. A fatal failure in showActive leaves just that function, hence the
  // explicit check before going on.
  void SetUp() override {
    GridEditTest::SetUp();
    clearDialogOpeners();
    setDialogOpener(DialogId::FrmCHEdit, [this](QWidget *owner) {
      dialogs.push_back(state().CurrentSlot);
      dialogOwner = owner;
    });
    showActive(1400, 800);
    if (HasFatalFailure())
      return;
    boxes.clear();
  }

  // The opener captures this fixture, so it is removed before the base class takes the window
  // down.
  void TearDown() override {
    clearDialogOpeners();
    GridEditTest::TearDown();
  }

  platform::FlexGrid &grid() { return channels(); }
  // The window's focus widget: the offscreen platform leaves a closed list's
  // window active, so the main window's own focus is asked.
  bool gridHasFocus() { return w->focusWidget() == &grid(); }
  QString cell(int row, int col) { return grid().TextMatrix(row, col); }

  QPoint at(int row, int col) { return testing::cellCentre(grid(), row, col); }
  void click(int row, int col) { testing::clickCell(grid(), row, col); }
  void doubleClick(int row, int col) { testing::doubleClickCell(grid(), row, col); }

  // The editor that stands open now, by name; "" for none.
  QString openEditor() {
    // The names of all open editors are joined. If two stood open, the result would match neither
    // name, so comparing with one name also proves that no second editor is open.
    QString name;
    for (QWidget *e : editors())
      if (!e->isHidden())
        name += e->objectName();
    return name;
  }
  // A new cell editor has to be added here too, or openEditor cannot see it and a test expecting
  // "" would pass wrongly.
  std::vector<QWidget *> editors() {
    return {w->TextFreRx,     w->TextFreTx,        w->TextName,         w->ComboStep,
            w->ComboWN,       w->ComboPower,       w->ComboDe_CTC_Type, w->ComboDe_CTCSS,
            w->ComboDe_CDCSS, w->ComboEn_CTC_Type, w->ComboEn_CTCSS,    w->ComboEn_CDCSS,
            w->ComboOptSig};
  }

  // Types into the open text editor (its text is selected whole on opening).
  void type(platform::TextBox *box, const QString &text) { QTest::keyClicks(box, text); }
  void enter(QWidget *target) { QTest::keyClick(target, Qt::Key_Return); }

  // Chooses an item of an open list with the mouse, as the user does.
  void pickWithMouse(platform::DropDownList *list, int item) {
    // Opens the list, brings the item into view and clicks its centre. The ASSERTs end only this
    // helper and not the calling test, so callers still check the stored value themselves.
    list->setDroppedDown(true);
    ASSERT_TRUE(list->isDroppedDown());
    QAbstractItemView *view = list->view();
    const QModelIndex index = view->model()->index(item, 0);
    view->scrollTo(index, QAbstractItemView::PositionAtCenter);
    // Lets pending layout and scrolling finish before the item's rectangle is measured.
    QCoreApplication::processEvents();
    // A click outside the viewport would choose nothing, and the later failure would be hard to
    // trace; this stops first and prints the position.
    ASSERT_TRUE(view->viewport()->rect().contains(view->visualRect(index).center()))
        << view->visualRect(index).y() << " in " << view->viewport()->height();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    ASSERT_FALSE(list->isDroppedDown());
  }

  // One entry for each opening of the channel dialog, holding the slot that was current at that
  // moment.
  std::vector<int> dialogs;
  QWidget *dialogOwner = nullptr;
};

// ---- Opening ------------------------------------------------------------------------

struct EditorOpenCase {
  const char *name;
  int row;
  int col;
  const char *editor;  // object name of the editor that opens, "" for none
  const char *shows;   // its text or selected item
  // Differs from col where an empty row sends the user to the receive column first: a double click
  // on column 3 of such a row ends in column 1.
  int currentColAfter; // the grid's current column afterwards
};

class OpeningTest : public ChannelEditTest, public ::testing::WithParamInterface<EditorOpenCase> {};

// Runs once for each row of the table below, on a fresh fixture. It checks which editor opened,
// the current cell, the content, the focus and the placement.
TEST_P(OpeningTest, ADoubleClickOpensTheCellsEditorOverIt) {
  const EditorOpenCase &c = GetParam();
  doubleClick(c.row, c.col);
  EXPECT_EQ(openEditor().toStdString(), c.editor);
  EXPECT_EQ(grid().Col(), c.currentColAfter);
  EXPECT_EQ(state().CurrentSlot, c.row);
  if (*c.editor == '\0')
    return;
  QWidget *editor = w->findChild<QWidget *>(QString::fromLatin1(c.editor));
  ASSERT_NE(editor, nullptr);
  if (auto *box = qobject_cast<platform::TextBox *>(editor)) {
    EXPECT_EQ(box->text().toStdString(), c.shows);
    // Typing replaces a full selection, which is why the other tests type without clearing the
    // box.
    EXPECT_EQ(box->selectedText(), box->text()) << "the whole text is selected";
  } else {
    EXPECT_EQ(static_cast<platform::DropDownList *>(editor)->Text().toStdString(), c.shows);
  }
  EXPECT_TRUE(editor->hasFocus());
  // Taken from the column the grid ended in and not from the clicked one, since a redirected
  // double click puts the editor over the receive cell.
  const QRect cellRect = grid().cellRect(c.row, c.currentColAfter);
  // cellRect counts from the grid's corner, while pos() counts from the parent's, so the grid's
  // own position is added.
  EXPECT_EQ(editor->pos(), grid().geometry().topLeft() + cellRect.topLeft());
  EXPECT_EQ(editor->width(), cellRect.width());
}

// In an empty row the name, decode and signal cells all lead to TextFreRx, because a channel has
// to get its receive frequency before anything else can be edited. The filler column becomes
// current but has no editor.
INSTANTIATE_TEST_SUITE_P(
    Cells, OpeningTest,
    ::testing::Values(EditorOpenCase{"Rx", kUhfSlot, 1, "TextFreRx", "431.00000", 1},
                      EditorOpenCase{"RxOfEmptyRow", kEmptySlot, 1, "TextFreRx", "", 1},
                      EditorOpenCase{"Tx", kUhfSlot, 2, "TextFreTx", "431.00000", 2},
                      EditorOpenCase{"Name", kUhfSlot, 3, "TextName", "", 3},
                      EditorOpenCase{"Step", kUhfSlot, 4, "ComboStep", "2.5K", 4},
                      EditorOpenCase{"Bandwidth", kUhfSlot, 5, "ComboWN", "25KHz", 5},
                      EditorOpenCase{"Power", kUhfSlot, 7, "ComboPower", "High", 7},
                      EditorOpenCase{"Decode", kUhfSlot, 8, "ComboDe_CTC_Type", "Off", 8},
                      EditorOpenCase{"Encode", kUhfSlot, 9, "ComboEn_CTC_Type", "Off", 9},
                      EditorOpenCase{"Signal", kUhfSlot, 10, "ComboOptSig", "Off", 10},
                      EditorOpenCase{"NameOfEmptyRow", kEmptySlot, 3, "TextFreRx", "", 1},
                      EditorOpenCase{"DecodeOfEmptyRow", kEmptySlot, 8, "TextFreRx", "", 1},
                      EditorOpenCase{"SignalOfEmptyRow", kEmptySlot, 10, "TextFreRx", "", 1},
                      EditorOpenCase{"Filler", kUhfSlot, 12, "", "", 12}),
    [](const auto &info) { return std::string(info.param.name); });

// The dialog column works without a channel in the row, unlike the editor columns, and commits an
// open editor on the way.
TEST_F(ChannelEditTest, TheDialogColumnOpensTheChannelDialogAlsoOnAnEmptyRow) {
  doubleClick(kUhfSlot, 2);
  // The receive frequency is 431.00000, so 431.5 lies 0.5 MHz above it. The offset is expected as
  // 000050000, which makes one unit 10 Hz.
  type(w->TextFreTx, QStringLiteral("431.5"));
  doubleClick(kEmptySlot, 11);
  EXPECT_EQ(dialogs, std::vector<int>{kEmptySlot});
  EXPECT_EQ(dialogOwner, w.get());
  EXPECT_EQ(openEditor(), QString());
  // The typed text was stored before the dialog opened.
  EXPECT_EQ(channelOf(kUhfSlot).Offset.asciiText(), QStringLiteral("000050000"));

  // The hidden column (no width, so never clicked) opens nothing.
  grid().setCurrentCell(kUhfSlot, 6);
  // The handler is called directly, as the mouse cannot reach a column without width. The column
  // is still noted as the edited one, but neither an editor nor a second dialog may open.
  w->MSFlexGrid1_DblClick(0);
  EXPECT_EQ(openEditor(), QString());
  EXPECT_EQ(state().EditColumn, 6);
  EXPECT_EQ(dialogs.size(), 1u);
}

// Opening a list has to select the stored item without that selection counting as a choice. The
// values differ from the defaults, so a list left on its first item would show up.
TEST_F(ChannelEditTest, ListsOpenOnTheItemTheCellShowsAndStoreNothingByOpening) {
  ChannelRecord &r = channelOf(kUhfSlot);
  r.Bandwidth = 1; // shown as 12.5K
  r.OptSignal = 1;
  // Affects the cell text only: the signal list offers DTMF as a single item, whichever code is
  // set.
  r.DtmfCodeIndex = 2; // "DTMF M3"
  r.De_CTC_Type = 2;
  // The index is the code's value, and its label is written in octal: 19 is 2 * 8 + 3, so it reads
  // 023. The invert flag turns the ending N into I.
  r.De_CDCSS = 19;
  r.De_DcsInvert = 1;
  w->ReShowGrid(0, kUhfSlot);
  // A copy and not a reference, since r refers to the live record and would change along with it.
  const ChannelRecord before = r;

  doubleClick(kUhfSlot, 5);
  EXPECT_EQ(w->ComboWN->Text(), QStringLiteral("12.5KHz"));
  enter(w->ComboWN); // no choice made: nothing stored
  doubleClick(kUhfSlot, 10);
  EXPECT_EQ(w->ComboOptSig->Text(), QStringLiteral("DTMF"));
  enter(w->ComboOptSig);
  doubleClick(kUhfSlot, 8);
  EXPECT_EQ(w->ComboDe_CTC_Type->Text(), QStringLiteral("DCS"));
  enter(w->ComboDe_CTC_Type); // opens the DCS list on the channel's code
  EXPECT_EQ(openEditor(), QStringLiteral("ComboDe_CDCSS"));
  EXPECT_EQ(w->ComboDe_CDCSS->Text(), QStringLiteral("D023I"));
  enter(w->ComboDe_CDCSS);
  EXPECT_EQ(openEditor(), QString());
  // Compares the whole record, so a stray write to a field that no list here shows is caught as
  // well.
  EXPECT_TRUE(channelOf(kUhfSlot) == before);
  EXPECT_TRUE(boxes.shown().empty());
}

// ---- Receive frequency ------------------------------------------------------------------

struct RxCase {
  const char *name;
  // Row that is double-clicked, and the slot whose record is checked afterwards.
  int slot;
  int memoryChannels; // 1 removes the VHF channel first
  const char *typed;
  bool exists;         // the slot holds a channel afterwards
  const char *cell;    // the row's receive cell afterwards
  const char *message; // the box shown, "" for none
};

class RxCommitTest : public ChannelEditTest, public ::testing::WithParamInterface<RxCase> {};

// Commits one text in the receive cell and checks everything it may touch: the channel's
// existence, the cell, the channel count and the message. Depending on the slot and the text, the
// same Enter creates, changes, removes or leaves a channel.
TEST_P(RxCommitTest, EnterStoresCreatesOrRemoves) {
  const RxCase &c = GetParam();
  if (c.memoryChannels == 1) {
    // With the VHF channel gone, the UHF channel is the last memory channel, which an empty text
    // must not remove.
    ASSERT_TRUE(DeleteChannel(kVhfSlot));
    w->ReShowGrid(0, kVhfSlot);
  }
  // Taken after the optional deletion, so that the deletion is not counted as an effect of the
  // commit.
  const int countBefore = state().WorkingData.ChannelCount;
  const bool existedBefore = ChannelExists(c.slot);
  doubleClick(c.slot, 1);
  ASSERT_EQ(openEditor(), QStringLiteral("TextFreRx"));
  // Typing an empty string would send no key and leave the old text standing, so the selection is
  // deleted instead.
  if (*c.typed == '\0')
    QTest::keyClick(w->TextFreRx, Qt::Key_Backspace); // the selected text goes
  else
    type(w->TextFreRx, QString::fromLatin1(c.typed));
  enter(w->TextFreRx);

  EXPECT_EQ(openEditor(), QString());
  EXPECT_TRUE(gridHasFocus()) << "Enter gives the focus back to the grid";
  EXPECT_EQ(ChannelExists(c.slot), c.exists);
  EXPECT_EQ(cell(c.slot, 1).toStdString(), c.cell);
  // A created channel gives +1 - 0, a removed one 0 - 1, and a kept one +1 - 1, so the count
  // stays.
  EXPECT_EQ(state().WorkingData.ChannelCount,
            countBefore + (c.exists ? 1 : 0) - (existedBefore ? 1 : 0));
  // Joining the texts makes an unexpected second box fail the comparison too, and an empty message
  // means that no text was shown.
  EXPECT_EQ(boxes.texts().join(QLatin1Char('|')).toStdString(), c.message);
}

const char *const kWarn2001 = "The frequency is out of range and has been corrected.";
// Text 2023: nothing was corrected, the text is simply no frequency.
const char *const kNotAFrequency = "The text is not a frequency.";

// The slot decides as much as the text. An empty text removes a memory channel but leaves a VFO as
// it was, and a text that is no number brings a message for an existing memory channel but none
// for an empty row or a VFO. Out-of-range input is stored corrected: 500 becomes 432.00000, with a
// warning.
INSTANTIATE_TEST_SUITE_P(
    Texts, RxCommitTest,
    ::testing::Values(
        RxCase{"NewChannelInEmptyRow", kEmptySlot, 2, "145.0125", true, "145.01250", ""},
        RxCase{"NewChannelClampedIntoTheBand", kEmptySlot, 2, "500", true, "432.00000", kWarn2001},
        RxCase{"ChangedFrequency", kUhfSlot, 2, "430.5", true, "430.50000", ""},
        RxCase{"EmptiedMemoryChannelIsRemoved", kVhfSlot, 2, "", false, "", ""},
        RxCase{"LastMemoryChannelIsKept", kUhfSlot, 1, "", true, "431.00000",
               "Must retain the one channels!"},
        RxCase{"EmptiedVfoIsKept", kVfo1Slot, 2, "", true, "431.00000", ""},
        RxCase{"PointAloneStoresNothing", kUhfSlot, 2, ".", true, "431.00000", kNotAFrequency},
        RxCase{"TwoPointsStoreNothing", kVhfSlot, 2, "145.0.1", true, "145.00000", kNotAFrequency},
        RxCase{"TwoPointsAloneStoreNothing", kVhfSlot, 2, "..", true, "145.00000", kNotAFrequency},
        RxCase{"NoNumberInEmptyRowCreatesNothingAndSaysNothing", kEmptySlot, 2, "..", false, "",
               ""},
        RxCase{"NoNumberOnASpecialSlotSaysNothing", kVfo1Slot, 2, "145.0.1", true, "431.00000", ""},
        RxCase{"EmptyRowStaysEmpty", kEmptySlot, 2, "", false, "", ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ChannelEditTest, RemovingAChannelRepairsTheReferencesToIt) {
  // The option counts channels from zero while slots start at one, so slot 3 is stored as 2.
  state().WorkingData.RadioSettings.OptionData.ChannelA = kVhfSlot - 1;
  doubleClick(kVhfSlot, 1);
  // The text is selected on opening, so one Delete empties the box.
  QTest::keyClick(w->TextFreRx, Qt::Key_Delete);
  enter(w->TextFreRx);
  ASSERT_FALSE(ChannelExists(kVhfSlot));
  // Checks only that the setting no longer names the removed channel, leaving open which channel
  // takes its place.
  EXPECT_NE(state().WorkingData.RadioSettings.OptionData.ChannelA, kVhfSlot - 1);
}

// ---- Transmit frequency and name ------------------------------------------------------------

TEST_F(ChannelEditTest, TransmitAndNameTextsAreStoredOnCommit) {
  // The transmit frequency is not kept as typed but relative to the receive frequency: 431.6
  // against 431.00000 lies above it, which gives direction 2. The cell is built back from both.
  doubleClick(kUhfSlot, 2);
  type(w->TextFreTx, QStringLiteral("431.6"));
  enter(w->TextFreTx);
  EXPECT_EQ(channelOf(kUhfSlot).ShiftDir, 2);
  EXPECT_EQ(cell(kUhfSlot, 2), QStringLiteral("431.60000"));

  doubleClick(kUhfSlot, 3);
  type(w->TextName, QStringLiteral("AB\\C~D12345"));
  EXPECT_EQ(w->TextName->text(), QStringLiteral("ABCD12")) << "\\ and ~ refused, six at most";
  enter(w->TextName);
  EXPECT_EQ(channelOf(kUhfSlot).Name.asciiText(), QStringLiteral("ABCD12"));
  EXPECT_EQ(cell(kUhfSlot, 3), QStringLiteral("ABCD12"));
}

// A commit looks its channel up again and does not rely on it still being there. If it is gone,
// the text is dropped with a message and no channel is created for it.
TEST_F(ChannelEditTest, ACommitWhoseChannelIsGoneStoresNothing) {
  doubleClick(kVhfSlot, 3);
  type(w->TextName, QStringLiteral("LOST"));
  // Deleted behind the open editor, which still holds LOST and still belongs to this slot.
  ASSERT_TRUE(DeleteChannel(kVhfSlot)); // cut meanwhile
  const int count = state().WorkingData.ChannelCount;
  // Entering another cell is what sets off the commit.
  click(kUhfSlot, 4);
  EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("No Find Data!")});
  EXPECT_EQ(state().WorkingData.ChannelCount, count);
  EXPECT_EQ(cell(kVhfSlot, 3), QString());
}

// ---- Key filters --------------------------------------------------------------------------

TEST_F(ChannelEditTest, FrequencyEditorsTakeDigitsAndPointOnlyHoweverTheTextComes) {
  // Both frequency boxes have to follow the same rule, by whichever way the text gets in: keys,
  // the clipboard or a direct insert.
  for (const int col : {1, 2}) {
    SCOPED_TRACE(col);
    doubleClick(kUhfSlot, col);
    auto *box = col == 1 ? w->TextFreRx : w->TextFreTx;
    // The letter, the minus sign and the comma drop out one by one and leave 431.5.
    type(box, QStringLiteral("4a3-1,.5"));
    // Built by hand so that the event carries the accented letter as its text, which the filter
    // has to judge.
    QKeyEvent accented(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("é"));
    QApplication::sendEvent(box, &accented);
    EXPECT_EQ(box->text(), QStringLiteral("431.5"));

    // Ctrl+C, Ctrl+X and Ctrl+V do nothing; the other pastes are filtered.
    QGuiApplication::clipboard()->setText(QStringLiteral("x-43 0.1z"));
    // With everything selected, a working Ctrl+V would replace the text and a working Ctrl+X would
    // empty it, so an unchanged text shows that both are ignored.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("431.5"));
    // Shift+Insert does paste, but through the filter: "x-43 0.1z" loses x, minus, space and z and
    // leaves 430.1.
    QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(box->text(), QStringLiteral("430.1"));
    box->selectAll();
    box->insertFiltered(QStringLiteral("1234567890123")); // a drop or middle click
    EXPECT_EQ(box->text(), QStringLiteral("123456789")) << "nine characters at most";
    enter(box);
  }
}

TEST_F(ChannelEditTest, TheEditorsContextMenuPasteTakesTheirCharacterRule) {
  const struct {
    int col;
    QString clipboard;
    const char *kept;
    const char *cell; // after Enter
  } cases[] = {
      {1, QStringLiteral("-43x0.1e2"), "430.12", "430.12000"},
      {2, QStringLiteral("+431.6"), "431.6", "431.60000"},
      {2, QStringLiteral(" 1e2"), "12", "144.00000"}, // below every band: the nearest limit
      {3, QStringLiteral("A~\\é你 B"), "A B", "A B"},
  };
  // The cases run in order on one channel without a reset, so the transmit cases work against the
  // 430.12 stored by the first.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.kept);
    doubleClick(kUhfSlot, c.col);
    // The box is found by focus, which also confirms that the double click opened a text editor
    // and not a list.
    auto *box = qobject_cast<platform::TextBox *>(QApplication::focusWidget());
    ASSERT_NE(box, nullptr);
    ASSERT_FALSE(testsupport::pasteThroughContextMenu(box, c.clipboard).isEmpty());
    EXPECT_EQ(box->text(), QString::fromUtf8(c.kept));
    enter(box);
    EXPECT_EQ(cell(kUhfSlot, c.col), QString::fromUtf8(c.cell));
  }
}

// ---- Lists ------------------------------------------------------------------------------

TEST_F(ChannelEditTest, AListChoiceIsStoredAtOnce) {
  // Step, power and signal lists write the record and redraw the cell as soon as an item is
  // chosen; Enter is needed only to close the editor.
  doubleClick(kUhfSlot, 4);
  pickWithMouse(w->ComboStep, 4);
  EXPECT_EQ(channelOf(kUhfSlot).StepIndex, 4);
  EXPECT_EQ(cell(kUhfSlot, 4), QStringLiteral("12.5K"));
  EXPECT_EQ(openEditor(), QStringLiteral("ComboStep")) << "a choice leaves the list open";

  doubleClick(kUhfSlot, 7);
  // The power list steps from High to Low while closed, and each step counts as a choice. The tone
  // lists behave differently: there the same key opens the list.
  QTest::keyClick(w->ComboPower, Qt::Key_Down); // a closed list steps and chooses
  EXPECT_EQ(channelOf(kUhfSlot).Power, 1);
  EXPECT_EQ(cell(kUhfSlot, 7), QStringLiteral("Low"));

  doubleClick(kUhfSlot, 10);
  // The code index is still 0 here, so the cell reads DTMF M1; index 2 would read M3.
  pickWithMouse(w->ComboOptSig, 1);
  EXPECT_EQ(channelOf(kUhfSlot).OptSignal, 1);
  EXPECT_EQ(cell(kUhfSlot, 10), QStringLiteral("DTMF M1"));
  enter(w->ComboOptSig);
  EXPECT_EQ(openEditor(), QString());
  EXPECT_TRUE(gridHasFocus());
}

// In an open list the arrow keys move a cursor and choose nothing. Escape drops that cursor
// position, while Return chooses it and also ends the editing.
TEST_F(ChannelEditTest, ArrowStepsInAnOpenListStoreNothingUntilEnter) {
  doubleClick(kUhfSlot, 5);
  w->ComboWN->setDroppedDown(true);
  QTest::keyClick(w->ComboWN->view(), Qt::Key_Down);
  EXPECT_EQ(channelOf(kUhfSlot).Bandwidth, 0);
  // Escape closes without a choice: the list shows the stored value at once.
  QTest::keyClick(w->ComboWN->view(), Qt::Key_Escape);
  EXPECT_EQ(w->ComboWN->Text(), QStringLiteral("25KHz"));
  // Asked again after the pending events, so that a delayed update putting the abandoned item back
  // would be noticed.
  QCoreApplication::processEvents();
  EXPECT_EQ(w->ComboWN->Text(), QStringLiteral("25KHz"));
  EXPECT_EQ(channelOf(kUhfSlot).Bandwidth, 0);

  w->ComboWN->setDroppedDown(true);
  QTest::keyClick(w->ComboWN->view(), Qt::Key_Down);
  // Goes to the popup's view, which has the keys while the list is open. Unlike a mouse choice,
  // this also closes the editor and returns the focus.
  QTest::keyClick(w->ComboWN->view(), Qt::Key_Return);
  EXPECT_EQ(channelOf(kUhfSlot).Bandwidth, 1);
  EXPECT_EQ(cell(kUhfSlot, 5), QStringLiteral("12.5K"));
  EXPECT_EQ(openEditor(), QString());
  EXPECT_TRUE(gridHasFocus());
}

// ---- Tone lists -------------------------------------------------------------------------

TEST_F(ChannelEditTest, ToneTypeByMouseOpensTheToneListAtOnce) {
  // The tone index is kept even while the type is Off, so the tone list opens on the earlier tone
  // and not on its first item.
  channelOf(kUhfSlot).De_CTCSS = 8; // 85.4
  doubleClick(kUhfSlot, 8);
  pickWithMouse(w->ComboDe_CTC_Type, 1);
  EXPECT_EQ(channelOf(kUhfSlot).De_CTC_Type, 1);
  EXPECT_EQ(openEditor(), QStringLiteral("ComboDe_CTCSS"));
  EXPECT_EQ(w->ComboDe_CTCSS->Text(), QStringLiteral("85.4"));
  // The tone list takes the place of the type list over the same cell.
  EXPECT_EQ(w->ComboDe_CTCSS->geometry().topLeft(), w->ComboDe_CTC_Type->geometry().topLeft());
  EXPECT_TRUE(w->ComboDe_CTCSS->hasFocus());
  pickWithMouse(w->ComboDe_CTCSS, 12);
  EXPECT_EQ(channelOf(kUhfSlot).De_CTCSS, 12);
  EXPECT_EQ(cell(kUhfSlot, 8), QStringLiteral("97.4"));

  // Choosing no tone leaves the type list open.
  doubleClick(kUhfSlot, 9);
  // Changed behind the open list, which was filled while the type was Off. Picking Off again must
  // still write 0, even though the list's own selection does not change.
  channelOf(kUhfSlot).En_CTC_Type = 2;
  pickWithMouse(w->ComboEn_CTC_Type, 0);
  EXPECT_EQ(channelOf(kUhfSlot).En_CTC_Type, 0);
  EXPECT_EQ(openEditor(), QStringLiteral("ComboEn_CTC_Type"));

  // Choosing DCS opens the DCS list, whose choice carries the polarity.
  pickWithMouse(w->ComboEn_CTC_Type, 2);
  ASSERT_EQ(openEditor(), QStringLiteral("ComboEn_CDCSS"));
  // The list holds the 512 normal codes first and the inverted ones after them. Item 531 is
  // therefore inverted code 19, octal 023, and is stored as index 19 with the invert flag set.
  pickWithMouse(w->ComboEn_CDCSS, 512 + 19);
  EXPECT_EQ(channelOf(kUhfSlot).En_CDCSS, 19);
  EXPECT_EQ(channelOf(kUhfSlot).En_DcsInvert, 1);
  EXPECT_EQ(cell(kUhfSlot, 9), QStringLiteral("D023I"));
}

// A keyboard user has to step past CTCSS to reach DCS. If every step counted as a choice, the
// CTCSS list would open on the way, so the tone list has to wait for Return.
TEST_F(ChannelEditTest, ToneTypeByKeyboardOpensTheToneListOnlyOnEnter) {
  doubleClick(kUhfSlot, 8);
  QTest::keyClick(w->ComboDe_CTC_Type, Qt::Key_Down); // drops the list open, then steps
  ASSERT_TRUE(w->ComboDe_CTC_Type->isDroppedDown());
  // The first Down opened the list and moved to item 1; this one reaches item 2, DCS.
  QTest::keyClick(w->ComboDe_CTC_Type->view(), Qt::Key_Down);
  EXPECT_EQ(w->ComboDe_CTC_Type->view()->currentIndex().row(), 2) << "the cursor on DCS";
  EXPECT_EQ(w->ComboDe_CTC_Type->Text(), QStringLiteral("Off")) << "is no choice yet";
  EXPECT_EQ(channelOf(kUhfSlot).De_CTC_Type, 0) << "stepping stores nothing";
  EXPECT_EQ(openEditor(), QStringLiteral("ComboDe_CTC_Type")) << "and opens no tone list";

  QTest::keyClick(w->ComboDe_CTC_Type->view(), Qt::Key_Return);
  EXPECT_EQ(channelOf(kUhfSlot).De_CTC_Type, 2);
  ASSERT_EQ(openEditor(), QStringLiteral("ComboDe_CDCSS"));
  EXPECT_EQ(w->ComboDe_CDCSS->Text(), QStringLiteral("D000N"));
  EXPECT_TRUE(w->ComboDe_CDCSS->hasFocus());

  // The same two steps again: the first Down opens the list on item 1, the second reaches item 2,
  // and Return stores it as D002N.
  QTest::keyClick(w->ComboDe_CDCSS, Qt::Key_Down);
  ASSERT_TRUE(w->ComboDe_CDCSS->isDroppedDown());
  QTest::keyClick(w->ComboDe_CDCSS->view(), Qt::Key_Down);
  QTest::keyClick(w->ComboDe_CDCSS->view(), Qt::Key_Return);
  EXPECT_EQ(channelOf(kUhfSlot).De_CDCSS, 2);
  EXPECT_EQ(openEditor(), QString());
  EXPECT_TRUE(gridHasFocus());
  EXPECT_EQ(cell(kUhfSlot, 8), QStringLiteral("D002N"));
  EXPECT_TRUE(boxes.shown().empty());
}

// ---- Commit points and guards ---------------------------------------------------------------

TEST_F(ChannelEditTest, TypedTextIsStoredIntoItsSlotAtTheNextCommitPoint) {
  // Re-entering the receive cell of the edited row keeps the editor open.
  doubleClick(kEmptySlot, 1);
  // Typing alone creates nothing; the channel appears once the cell is left.
  type(w->TextFreRx, QStringLiteral("430.25"));
  // Called directly to repeat the entry of the cell that is already being edited. It must not
  // count as leaving it, or a half-typed frequency would be stored.
  w->MSFlexGrid1_EnterCell(0);
  w->MSFlexGrid1_Click(0);
  EXPECT_EQ(openEditor(), QStringLiteral("TextFreRx"));
  EXPECT_FALSE(ChannelExists(kEmptySlot));
  grid().setCol(2);
  EXPECT_TRUE(ChannelExists(kEmptySlot)) << "leaving the cell commits";
  EXPECT_EQ(openEditor(), QString());

  // Focus elsewhere neither commits nor hides; the next cell entry stores
  // into the slot that was edited.
  doubleClick(kUhfSlot, 3);
  type(w->TextName, QStringLiteral("KEEP"));
  // Moving to the tree is no cell entry, so the text stays pending in its box and the cell stays
  // as it was.
  w->tvTreeView->setFocus();
  EXPECT_EQ(openEditor(), QStringLiteral("TextName"));
  EXPECT_EQ(cell(kUhfSlot, 3), QString());
  // By now the current row is the VHF one, so the commit has to use the remembered edit row;
  // otherwise KEEP would land in the wrong channel.
  click(kVhfSlot, 5);
  EXPECT_EQ(channelOf(kUhfSlot).Name.asciiText(), QStringLiteral("KEEP"));
  EXPECT_EQ(channelOf(kVhfSlot).Name.asciiText(), QString());

  // SaveOldData commits what is open; hiding the editors stores nothing.
  doubleClick(kUhfSlot, 3);
  type(w->TextName, QStringLiteral("SAVED"));
  w->SaveOldData();
  EXPECT_EQ(channelOf(kUhfSlot).Name.asciiText(), QStringLiteral("SAVED"));
  doubleClick(kUhfSlot, 3);
  type(w->TextName, QStringLiteral("DROP"));
  // Hiding also ends the edit: the SaveOldData below finds nothing open, so DROP is lost and SAVED
  // stays.
  w->hideChannelEditors();
  EXPECT_EQ(openEditor(), QString());
  w->SaveOldData();
  EXPECT_EQ(channelOf(kUhfSlot).Name.asciiText(), QStringLiteral("SAVED"));
}

// Covers the keyboard way into an editor: Return on the focused grid opens the current cell, as a
// double click does, and notes its row and column as the edited ones.
TEST_F(ChannelEditTest, EnterOnTheGridOpensTheCurrentCell) {
  click(kVhfSlot, 3);
  grid().setFocus();
  QTest::keyClick(&grid(), Qt::Key_Return);
  EXPECT_EQ(openEditor(), QStringLiteral("TextName"));
  EXPECT_EQ(state().EditColumn, 3);
  EXPECT_EQ(state().EditRow, kVhfSlot);
}

// Filling the grid moves the current cell as well, and such moves must not commit an open editor.
// Each flag is tested alone, then the same kind of move is repeated with both at rest to show that
// the pending text was kept.
TEST_F(ChannelEditTest, CellEntryCommitsNothingBeforeLoadOrWhileFilling) {
  for (const char *guard : {"IsLoaded", "IsFilling"}) {
    SCOPED_TRACE(guard);
    doubleClick(kUhfSlot, 3);
    type(w->TextName, QStringLiteral("GUARD"));
    if (std::string(guard) == "IsLoaded")
      w->IsLoaded = 0;
    else
      w->IsFilling = -1;
    // A cell entry made by code, which outside the guard would store the name and close the
    // editor.
    grid().setCurrentCell(kVhfSlot, 4);
    EXPECT_EQ(openEditor(), QStringLiteral("TextName"));
    EXPECT_NE(channelOf(kUhfSlot).Name.asciiText(), QStringLiteral("GUARD"));
    w->IsLoaded = -1;
    w->IsFilling = 0;
    // Goes to a different column, so that the grid sees another cell entry.
    grid().setCurrentCell(kVhfSlot, 5);
    EXPECT_EQ(channelOf(kUhfSlot).Name.asciiText(), QStringLiteral("GUARD"));
    // Clears the name for the second pass, whose check that GUARD is not yet stored would
    // otherwise fail on the first pass's result.
    channelOf(kUhfSlot).Name.assign("");
    w->ReShowGrid(0, kUhfSlot);
  }
}

// While the flag is set, a selection in the tone lists counts as made by the program, so neither
// the record changes nor a tone list opens.
TEST_F(ChannelEditTest, ToneListsIgnoreChoicesWhileTheProgramSelects) {
  channelOf(kUhfSlot).De_CTC_Type = 1;
  doubleClick(kUhfSlot, 8);
  w->IsComboSetting = -1;
  // Picks DCS by mouse, which without the flag would store 2 and open the DCS list.
  pickWithMouse(w->ComboDe_CTC_Type, 2);
  EXPECT_EQ(channelOf(kUhfSlot).De_CTC_Type, 1);
  EXPECT_EQ(openEditor(), QStringLiteral("ComboDe_CTC_Type"));
  // The other lists do not look at the flag.
  doubleClick(kUhfSlot, 4);
  pickWithMouse(w->ComboStep, 3);
  EXPECT_EQ(channelOf(kUhfSlot).StepIndex, 3);
  w->IsComboSetting = 0;
}

} // namespace
} // namespace kt36::mainwin
