// Copy, cut and paste of whole channels: the commands on the channel list and
// the Ctrl keys of the channel grid.

#include "core/channels.h"
#include "core/messagetexts.h"
#include "mainwin/channelclipboard.h"
#include "tests/mainwin/windowfixture.h"

#include <QTest>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace kt36::mainwin {
namespace {

using testing::channelReferences;
using testing::GridEditTest;
using Cmd = ChannelClipCommand;

// Tests copy, cut and paste of channels at two levels. The command cases call
// RunChannelClipCommand on the program state, while the key tests send key events to the channel
// grid of the window. Both compare the slots in use and the messages shown. The state is shared by
// the whole program, so the command fixture resets it before each case. Two rules explain most
// results: a cut copies first, even when the removal is then refused, and pasting after copying an
// empty row removes the target channel. Rows are slot numbers, one above the channel number, so
// channel "2" is row 3.
const QString kMustRetain = QStringLiteral("Must retain the one channels!");
// Shown when slot 205 or 206 would become empty, by a cut or by an empty paste. Pasting a real
// channel over them is allowed. With a single memory channel left, a VFO cut still gives this
// message and not the one above.
const QString kVfoNotNull = QStringLiteral("VFO can't be null!");

// Sorted because list order depends on the history of pastes, not on the slot. Duplicates are
// kept, so a list filled with copies of one slot still compares by its full length.
std::vector<int> slotsInUse() {
  std::vector<int> found;
  for (int i = 0; i < UsedChannelCount(); ++i)
    found.push_back(state().ChannelList[static_cast<std::size_t>(i)].Slot);
  std::sort(found.begin(), found.end());
  return found;
}

// Slots 2 and 3 are memory channels "1" and "2"; 201 to 206 are the special ones, with the two
// VFOs last.
const std::vector<int> kDefaultSlots = {2, 3, 201, 202, 203, 204, 205, 206};

// Gives the default slots without the removed ones and with the added ones, sorted to match
// slotsInUse(). For example, ({}, {3}) leaves 2 and 201 to 206.
std::vector<int> defaultSlotsWith(std::initializer_list<int> added,
                                  std::initializer_list<int> removed = {}) {
  std::vector<int> found;
  for (int slot : kDefaultSlots)
    if (std::find(removed.begin(), removed.end(), slot) == removed.end())
      found.push_back(slot);
  found.insert(found.end(), added);
  std::sort(found.begin(), found.end());
  return found;
}

// ---- The commands on the channel list --------------------------------------------

enum class ListStart {
  Defaults,         // memory channels "1" and "2", the six special channels
  OneMemoryChannel, // channel "2" removed
  FullList,         // 206 records: the data file held slot "1" many times
};

// One run of commands from a prepared list, with the state expected at its end.
struct ClipCase {
  const char *name;
  ListStart start;
  std::vector<std::pair<Cmd, int>> steps;
  // Empty stands for "the same slots as before the steps", which also serves the full list without
  // writing out 206 numbers.
  std::vector<int> slotsAfter;
  // All messages in the order shown; an empty list demands that none appeared.
  QStringList messages;
  // 1 when the clipboard holds a channel, 0 when nothing was copied or the last copy was of an
  // empty row.
  int clipboardValid;
  int clipboardSlot; // of the last channel copied; 0 when not checked
};

class ClipCommandTest : public ::testing::TestWithParam<ClipCase> {
protected:
  void SetUp() override {
    resetProgramState();
    // The messages' texts come from the shipped language files.
    platform::setProgramDirForTests(QStringLiteral(KT36_SOURCE_DIR "/resources"));
    // The two refusal texts at the top are compared word for word in English, so the language
    // can't be left to what an earlier test set.
    setLanguage(kLanguageEnglish);
    CreateDefaultChannels();
  }
  // The folder is set through a free function and would otherwise outlast this fixture.
  void TearDown() override { platform::setProgramDirForTests(QString()); }
  platform::ScriptedMessageBox boxes;
};

// Stands in a case's messages for the text a full list is refused with,
// which the language file gives.
const QString kListFull = QStringLiteral("<the channel list is full>");

TEST_P(ClipCommandTest, ChangesTheListAsTheKeysPromise) {
  const ClipCase &c = GetParam();
  ProgramState &s = state();
  if (c.start == ListStart::OneMemoryChannel) {
    // Slot 3 is channel "2", which leaves slot 2 as the only memory channel. The cases rest on
    // this, hence the assertion.
    ASSERT_TRUE(DeleteChannel(3));
  }
  if (c.start == ListStart::FullList) {
    // Taken by value, then written to each free place: 8 default records plus 198 copies make 206.
    const ChannelRecord first = s.ChannelList[0];
    for (int i = UsedChannelCount(); i < kMaxChannels; ++i)
      s.ChannelList[static_cast<std::size_t>(i)] = first;
    // The copies count as channels only once the stored count covers them.
    s.WorkingData.ChannelCount = kMaxChannels;
  }
  // Read after the list is prepared, so that cases without expected slots compare with their own
  // starting list.
  const std::vector<int> before = slotsInUse();

  for (const auto &[command, slot] : c.steps)
    RunChannelClipCommand(command, slot);

  EXPECT_EQ(slotsInUse(), c.slotsAfter.empty() ? before : c.slotsAfter);
  QStringList messages = c.messages;
  // The case table is built before the fixture has chosen folder and language, so the real text
  // can be looked up only now.
  messages.replaceInStrings(kListFull, messageText(MessageText::ChannelListFull));
  EXPECT_EQ(boxes.texts(), messages);
  EXPECT_EQ(s.ChannelClipboard.Valid, c.clipboardValid);
  // The slot is checked only where the case gives one, since after an empty copy just the valid
  // flag matters.
  if (c.clipboardSlot) {
    EXPECT_EQ(s.ChannelClipboard.Slot, c.clipboardSlot);
  }
}

// On a full list the target decides: slot 50 has no record and would need a new one, so the paste
// is refused, while slot 201 already has one that is overwritten. With one memory channel left, an
// empty paste is refused even on the unused row 60, where there is nothing to remove.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClipCommandTest,
    ::testing::Values(
        ClipCase{
            "PasteBeforeAnyCopyDoesNothing", ListStart::Defaults, {{Cmd::Paste, 50}}, {}, {}, 0, 0},
        ClipCase{"CopyThenPasteIntoAnEmptyRow",
                 ListStart::Defaults,
                 {{Cmd::Copy, 2}, {Cmd::Paste, 50}},
                 defaultSlotsWith({50}),
                 {},
                 1,
                 2},
        ClipCase{"EmptyCopyPastedRemovesTheChannel",
                 ListStart::Defaults,
                 {{Cmd::Copy, 50}, {Cmd::Paste, 3}},
                 defaultSlotsWith({}, {3}),
                 {},
                 0,
                 0},
        ClipCase{"EmptyCopyPastedOnTheLastMemoryChannel",
                 ListStart::OneMemoryChannel,
                 {{Cmd::Copy, 50}, {Cmd::Paste, 2}},
                 {},
                 {kMustRetain},
                 0,
                 0},
        ClipCase{"EmptyCopyPastedOnAnEmptyRowWithOneMemoryChannel",
                 ListStart::OneMemoryChannel,
                 {{Cmd::Copy, 50}, {Cmd::Paste, 60}},
                 {},
                 {kMustRetain},
                 0,
                 0},
        ClipCase{"CutOfASpecialChannelAndPasteBack",
                 ListStart::Defaults,
                 {{Cmd::Cut, 201}, {Cmd::Paste, 201}},
                 kDefaultSlots,
                 {},
                 1,
                 201},
        ClipCase{"CutOfTheOnlyMemoryChannelKeepsItAndCopiesIt",
                 ListStart::OneMemoryChannel,
                 {{Cmd::Cut, 2}},
                 {},
                 {kMustRetain},
                 1,
                 2},
        ClipCase{"CutOfVfo1KeepsItAndCopiesIt",
                 ListStart::Defaults,
                 {{Cmd::Cut, 205}},
                 {},
                 {kVfoNotNull},
                 1,
                 205},
        ClipCase{"CutOfVfo2WithOneMemoryChannel",
                 ListStart::OneMemoryChannel,
                 {{Cmd::Cut, 206}},
                 {},
                 {kVfoNotNull},
                 1,
                 206},
        ClipCase{"EmptyCopyPastedOnVfo2",
                 ListStart::Defaults,
                 {{Cmd::Copy, 50}, {Cmd::Paste, 206}},
                 {},
                 {kVfoNotNull},
                 0,
                 0},
        ClipCase{"CopyPastedOverVfo1",
                 ListStart::Defaults,
                 {{Cmd::Copy, 3}, {Cmd::Paste, 205}},
                 kDefaultSlots,
                 {},
                 1,
                 3},
        ClipCase{"PasteNeedingA207thRecord",
                 ListStart::FullList,
                 {{Cmd::Copy, 3}, {Cmd::Paste, 50}},
                 {},
                 {kListFull},
                 1,
                 3},
        ClipCase{"PasteOverAChannelOfAFullList",
                 ListStart::FullList,
                 {{Cmd::Copy, 3}, {Cmd::Paste, 201}},
                 {},
                 {},
                 1,
                 3}),
    [](const ::testing::TestParamInfo<ClipCase> &info) { return std::string(info.param.name); });

// ---- The keys of the channel grid ---------------------------------------------------

class ClipboardKeysTest : public GridEditTest {
protected:
  // The commands act on the current row, so the cell has to be selected before the key is sent.
  void press(int row, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    channels().setCurrentCell(row, 1);
    QTest::keyClick(&channels(), key, modifiers);
  }
  // Covers the columns that describe the channel. Column 0 is left out because it holds the row's
  // own label, which differs between rows and stays after a cut.
  QStringList rowCells(int row) {
    QStringList cells;
    for (int col = 1; col <= 10; ++col)
      cells << channels().TextMatrix(row, col);
    return cells;
  }
  // Returns a reference, so assignments through it reach the program state.
  OptionType &options() { return state().WorkingData.RadioSettings.OptionData; }
};

TEST_F(ClipboardKeysTest, CopyCutPasteRedrawRowsAndRepairReferences) {
  ProgramState &s = state();
  channelOf(3).Name.assign("RPT");
  // The name was written straight into the state, which leaves the grid as it was. Without this
  // redraw row 3 would lack the name when the rows are compared.
  w->ReShowGrid(frmMain::kChannelGrid, 3);
  // References hold the channel number, not the slot: 2 here means slot 3, and the 49 expected
  // below means slot 50.
  options().ChannelA = 2; // channel "2", slot 3

  press(3, Qt::Key_C);
  press(50, Qt::Key_V);
  EXPECT_EQ(rowCells(50), rowCells(3));
  // A copy, so that setting its slot to 3 for the comparison leaves the pasted channel alone.
  ChannelRecord pasted = channelOf(50);
  pasted.Slot = 3;
  EXPECT_EQ(pasted, channelOf(3)) << "an identical channel with its own slot";

  press(3, Qt::Key_X);
  EXPECT_FALSE(ChannelExists(3));
  // The row remains in the grid with its ten cells blank; only the label in column 0 stays.
  EXPECT_EQ(rowCells(3), QStringList(10, QString()));
  EXPECT_EQ(channels().TextMatrix(3, 0), QStringLiteral("2"));
  EXPECT_EQ(options().ChannelA, 49) << "re-pointed at the last channel in list order up to "
                                       "\"PL2\": the one pasted into channel \"49\"";

  // The cut left the channel on the clipboard, so pasting on the same row brings it back, name
  // included.
  press(3, Qt::Key_V);
  EXPECT_EQ(channelOf(3).Name.text(), "RPT");
  EXPECT_EQ(channels().TextMatrix(3, 3), QStringLiteral("RPT"));
  EXPECT_TRUE(boxes.shown().empty());
  // -1 marks that a copy has taken place, which is what allows a paste to act.
  EXPECT_EQ(s.ChannelClipValid[0], -1);
}

// A paste that would need a 207th record is refused with a message of the
// program's language.
TEST_F(ClipboardKeysTest, APasteIntoAFullListSaysSoInTheProgramsLanguage) {
  ProgramState &s = state();
  const ChannelRecord first = s.ChannelList[0];
  for (int i = UsedChannelCount(); i < kMaxChannels; ++i)
    s.ChannelList[static_cast<std::size_t>(i)] = first;
  s.WorkingData.ChannelCount = kMaxChannels;
  // The refused paste changes nothing, so both passes of the loop start from this same list.
  const std::vector<int> before = slotsInUse();
  for (const int language : {kLanguageEnglish, kLanguageChinese}) {
    SCOPED_TRACE(language == kLanguageChinese ? "in Chinese" : "in English");
    setLanguage(language);
    // Without this the second language would also find the message of the first.
    boxes.clear();
    press(3, Qt::Key_C);
    press(50, Qt::Key_V);
    const QString text = messageText(MessageText::ChannelListFull);
    // If the text were missing, an empty message box would satisfy the comparison that follows.
    EXPECT_FALSE(text.isEmpty());
    EXPECT_EQ(boxes.texts(), QStringList{text});
    if (language == kLanguageChinese) {
      EXPECT_EQ(testsupport::latinWordsIn(boxes.texts().join(u'\n')), QStringList());
    }
    EXPECT_EQ(slotsInUse(), before);
  }
}

TEST_F(ClipboardKeysTest, VfoRowsSurviveCutAndEmptyPaste) {
  // Kept from before the cut, to show that row 205 is unchanged and that row 206 later receives
  // the same content.
  const QStringList vfo1 = rowCells(205);
  press(205, Qt::Key_X);
  press(206, Qt::Key_V);
  // One message for two keys: the cut was refused, the paste of the copied channel on 206 was not.
  EXPECT_EQ(boxes.texts(), QStringList{kVfoNotNull});
  EXPECT_EQ(rowCells(205), vfo1);
  EXPECT_EQ(rowCells(206), vfo1) << "the cut copy went to the clipboard";

  boxes.clear();
  // Row 60 has no channel, so this empties the clipboard and turns the next paste into a removal,
  // which a VFO row refuses.
  press(60, Qt::Key_C);
  press(205, Qt::Key_V);
  EXPECT_EQ(boxes.texts(), QStringList{kVfoNotNull});
  EXPECT_TRUE(ChannelExists(205));
  EXPECT_EQ(rowCells(205), vfo1);
}

// A key with its modifiers, sent to one of the window's grids.
struct ChordCase {
  const char *name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  int grid;
};

// Adds a parameter to a fixture that already has its own base, which is what WithParamInterface is
// for.
class ClipboardChordTest : public ClipboardKeysTest,
                           public ::testing::WithParamInterface<ChordCase> {};

TEST_P(ClipboardChordTest, OnlyCtrlAloneInTheChannelGridActs) {
  const ChordCase &c = GetParam();
  ProgramState &s = state();
  // Sets the state that copying an empty row leaves behind. A paste then removes the channel, so V
  // and X have the same visible effect and one expectation serves both.
  s.ChannelClipValid[0] = -1; // a paste would act
  s.ChannelClipboard.Valid = 0;
  const bool acts = c.grid == frmMain::kChannelGrid && c.modifiers == Qt::ControlModifier;

  // Row 3 is selected in the FM grid too, so a key handled there by mistake would remove channel
  // "2" and be noticed.
  w->MSFlexGrid1[c.grid]->setCurrentCell(3, 1);
  QTest::keyClick(w->MSFlexGrid1[c.grid], c.key, c.modifiers);

  // Ctrl+V pastes the empty clipboard and Ctrl+X cuts: either removes "2".
  EXPECT_EQ(slotsInUse(), acts ? defaultSlotsWith({}, {3}) : kDefaultSlots);
  EXPECT_TRUE(boxes.shown().empty());
}

// Only the first two cases act. The others each break one condition: an extra modifier, Ctrl
// missing, or the wrong grid.
INSTANTIATE_TEST_SUITE_P(
    Chords, ClipboardChordTest,
    ::testing::Values(
        ChordCase{"CtrlV", Qt::Key_V, Qt::ControlModifier, frmMain::kChannelGrid},
        ChordCase{"CtrlX", Qt::Key_X, Qt::ControlModifier, frmMain::kChannelGrid},
        ChordCase{"CtrlShiftV", Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier,
                  frmMain::kChannelGrid},
        ChordCase{"CtrlAltV", Qt::Key_V, Qt::ControlModifier | Qt::AltModifier,
                  frmMain::kChannelGrid},
        ChordCase{"CtrlShiftX", Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier,
                  frmMain::kChannelGrid},
        ChordCase{"AltX", Qt::Key_X, Qt::AltModifier, frmMain::kChannelGrid},
        ChordCase{"PlainV", Qt::Key_V, Qt::NoModifier, frmMain::kChannelGrid},
        ChordCase{"CtrlVInTheFmGrid", Qt::Key_V, Qt::ControlModifier, frmMain::kFmGrid},
        ChordCase{"CtrlXInTheFmGrid", Qt::Key_X, Qt::ControlModifier, frmMain::kFmGrid}),
    [](const ::testing::TestParamInfo<ChordCase> &info) { return std::string(info.param.name); });

// Keys as the user presses them: each held down in turn, then all let go.
struct HeldKey {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers; // in force once the key is down
};

// A key sequence that must leave the data alone, and the row it is pressed on.
struct UntouchedCase {
  const char *name;
  int row;
  std::vector<HeldKey> keys;
  bool copyFirst; // Ctrl+C on row 3 beforehand, so that Ctrl+V pastes
};

class ClipboardUntouchedTest : public ClipboardKeysTest,
                               public ::testing::WithParamInterface<UntouchedCase> {};

// New data refer to channel "0", which no data hold. A key that changes no
// channel must leave that as it is: the data stay byte for byte as saved, so
// leaving the program offers no save.
TEST_P(ClipboardUntouchedTest, KeysThatRemoveNoChannelChangeNoByte) {
  const UntouchedCase &c = GetParam();
  if (c.copyFirst)
    press(3, Qt::Key_C);
  // Checked after the optional copy, so a copy that marked the data as changed would already stop
  // the test here.
  ASSERT_FALSE(IsDataChanged());
  const std::vector<int> references = channelReferences();
  // All five references must start at 0, a channel that doesn't exist. If they named real
  // channels, an unwanted repair would leave them as they are and go unseen.
  ASSERT_EQ(references, std::vector<int>(5, 0));

  channels().setCurrentCell(c.row, 1);
  for (const HeldKey &k : c.keys)
    QTest::keyPress(&channels(), k.key, k.modifiers);
  // Let go in reverse order, so Ctrl comes up last and the handling of key releases is covered as
  // well.
  for (auto k = c.keys.rbegin(); k != c.keys.rend(); ++k)
    QTest::keyRelease(&channels(), k->key, k->modifiers);

  EXPECT_EQ(channelReferences(), references);
  EXPECT_EQ(slotsInUse(), kDefaultSlots);
  EXPECT_FALSE(IsDataChanged()) << "exit would offer to save what nobody edited";
  EXPECT_TRUE(boxes.shown().empty());
}

constexpr auto kCtrl = Qt::ControlModifier;
constexpr auto kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// Two of these reach the paste command: one before anything was copied, which does nothing, and
// one that puts channel "2" back over itself, which must end with identical bytes.
INSTANTIATE_TEST_SUITE_P(
    Keys, ClipboardUntouchedTest,
    ::testing::Values(
        UntouchedCase{"CtrlAlone", 3, {{Qt::Key_Control, kCtrl}}, false},
        UntouchedCase{"CtrlC", 3, {{Qt::Key_Control, kCtrl}, {Qt::Key_C, kCtrl}}, false},
        UntouchedCase{
            "CtrlCOnAnEmptyRow", 60, {{Qt::Key_Control, kCtrl}, {Qt::Key_C, kCtrl}}, false},
        UntouchedCase{
            "CtrlShiftC",
            3,
            {{Qt::Key_Control, kCtrl}, {Qt::Key_Shift, kCtrlShift}, {Qt::Key_C, kCtrlShift}},
            false},
        UntouchedCase{"CtrlS", 3, {{Qt::Key_Control, kCtrl}, {Qt::Key_S, kCtrl}}, false},
        UntouchedCase{
            "CtrlVBeforeAnyCopy", 3, {{Qt::Key_Control, kCtrl}, {Qt::Key_V, kCtrl}}, false},
        UntouchedCase{"CtrlVOfTheChannelOverItself",
                      3,
                      {{Qt::Key_Control, kCtrl}, {Qt::Key_V, kCtrl}},
                      true}),
    [](const ::testing::TestParamInfo<UntouchedCase> &info) {
      return std::string(info.param.name);
    });

// A paste of an empty clipboard over a channel, and a cut, take a channel
// away: references to it, and every other reference to no channel, are
// re-pointed at channels that exist.
TEST_F(ClipboardKeysTest, KeysThatRemoveAChannelRepointTheReferences) {
  RadioSettingsType &r = state().WorkingData.RadioSettings;
  r.OptionData.ChannelA = 200;      // "PL1", slot 201
  r.OptionData.ChannelB = 204;      // "VFO1" is never a reference
  r.AlertData.EmergencyChannel = 2; // channel "2", slot 3

  press(60, Qt::Key_C); // a row without a channel
  press(201, Qt::Key_V);
  ASSERT_EQ(slotsInUse(), defaultSlotsWith({}, {201}));
  // Order: channel A, channel B, the emergency channel and two that were 0 from the start. The 2
  // survives because its channel still exists; 202 is slot 203.
  EXPECT_EQ(channelReferences(), std::vector<int>({202, 202, 2, 202, 202}))
      << "all but channel \"2\" re-pointed at \"PL2\", the last in list order";

  // Now the emergency channel loses its target as well and joins the others at 202.
  press(3, Qt::Key_X);
  ASSERT_EQ(slotsInUse(), defaultSlotsWith({}, {3, 201}));
  EXPECT_EQ(channelReferences(), std::vector<int>(5, 202));
  EXPECT_TRUE(boxes.shown().empty());
}

} // namespace
} // namespace kt36::mainwin
