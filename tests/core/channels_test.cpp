#include "core/channels.h"
#include "core/defaults.h"
#include "core/freq.h"
#include "core/state.h"
#include "core/tables.h"
#include "core/uihooks.h"
#include "platform/msgbox.h"
#include "platform/numeric.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>

using platform::ScriptedMessageBox;

namespace {

void useBandPlan(int index) {
  state().BandPlanIndex = static_cast<int16>(index);
  state().BandPlanText = BandPlanTextOf(index);
  ASSERT_TRUE(ParseBandPlan());
}

int16 &count() {
  return state().WorkingData.ChannelCount;
}
RadioSettingsType &settings() {
  return state().WorkingData.RadioSettings;
}

// The slots of the records in use, in list order.
std::vector<int> slotsInList() {
  std::vector<int> v;
  for (int i = 0; i < count(); ++i)
    v.push_back(state().ChannelList[i].Slot);
  return v;
}

ChannelRecord &channel(int slot) {
  const int at = FindChannelIndex(slot);
  EXPECT_GE(at, 0) << "no channel on slot " << slot;
  return state().ChannelList[at < 0 ? 0 : at];
}

// Packed list, one record per slot, every record in use.
void expectListInvariants() {
  ASSERT_GE(count(), 0);
  ASSERT_LE(count(), kMaxChannels);
  std::set<int> seen;
  for (int i = 0; i < count(); ++i) {
    const ChannelRecord &r = state().ChannelList[i];
    EXPECT_TRUE(seen.insert(r.Slot).second) << "slot " << r.Slot << " twice";
    EXPECT_EQ(r.Valid, 1) << "position " << i;
  }
}

class ChannelsTest : public ::testing::Test {
protected:
  void SetUp() override {
    resetProgramState();
    ui::clearHooks();
    count() = 0;
    CreateDefaultChannels(); // 2, 3, 201..206
  }
  void TearDown() override {
    ui::clearHooks();
    resetProgramState();
  }

  ScriptedMessageBox box;
};

using Slots = std::vector<int>;

// ---- Naming and lookup ----------------------------------------------------------

TEST_F(ChannelsTest, SlotTextsAtTheBoundaries) {
  const std::pair<int, const char *> toText[] = {{0, "Unknown"}, {1, "0"},         {2, "1"},
                                                 {200, "199"},   {201, "PL1"},     {202, "PU1"},
                                                 {203, "PL2"},   {204, "PU2"},     {205, "VFO1"},
                                                 {206, "VFO2"},  {207, "Unknown"}, {-1, "Unknown"}};
  for (const auto &[slot, text] : toText)
    EXPECT_EQ(SlotToText(slot), text) << slot;

  const std::pair<const char *, int> fromText[] = {
      {"12", 13},  {"0", 1},   {"199", 200}, {"PL1", 201}, {"PU2", 204},   {"VFO2", 206},
      {"vfo1", 1}, {"abc", 1}, {"", 1},      {" 5 ", 6},   {"VFO1  ", 205}};
  for (const auto &[text, slot] : fromText)
    EXPECT_EQ(SlotFromText(QString::fromLatin1(text)), slot) << text;
  EXPECT_EQ(SlotFromText(QString::fromLatin1("PL1\0  ", 6)), 201);
}

TEST_F(ChannelsTest, LookupAndCounting) {
  EXPECT_TRUE(ChannelExists(205));
  EXPECT_FALSE(ChannelExists(4));
  EXPECT_EQ(FindChannelIndex(201), 2);
  EXPECT_EQ(FindChannelIndex(EmptyChannelRecord(206)), 7);
  EXPECT_EQ(FindChannelIndex(100), -1);
  EXPECT_EQ(CountMemoryChannels(), 2);
  ASSERT_TRUE(NewChannelAt(1, "431")); // the hidden channel "0" counts too
  EXPECT_EQ(CountMemoryChannels(), 3);
  // Stale records beyond the count are not channels.
  state().ChannelList[20].Slot = 50;
  EXPECT_FALSE(ChannelExists(50));
}

TEST_F(ChannelsTest, ComboItemOrDefault) {
  const QStringList items{"a", "b", "c"};
  struct Case {
    int index, def;
    const char *out;
  } cases[] = {{0, 2, "a"}, {2, 0, "c"}, {3, 1, "b"}, {-1, 0, "a"}, {5, 7, ""}, {-1, -1, ""}};
  for (const auto &c : cases)
    EXPECT_EQ(ComboItemOrDefault(c.index, items, c.def), c.out) << c.index << "," << c.def;
  EXPECT_EQ(ComboItemOrDefault(0, {}, 0), "");
}

// ---- Delete and clipboard ---------------------------------------------------------

TEST_F(ChannelsTest, DeleteMovesLaterRecordsDown) {
  EXPECT_TRUE(DeleteChannel(201));
  EXPECT_EQ(slotsInList(), (Slots{2, 3, 202, 203, 204, 205, 206}));
  expectListInvariants();
  EXPECT_FALSE(DeleteChannel(150)); // absent: nothing changes
  EXPECT_EQ(count(), 7);
  EXPECT_TRUE(box.shown().empty());
}

TEST_F(ChannelsTest, DeleteRefusesToRemoveTheLastMemoryChannelWhateverTheSlot) {
  ASSERT_TRUE(DeleteChannel(3));
  const auto before = slotsInList();
  EXPECT_FALSE(DeleteChannel(205)); // VFO1: the count of memory channels decides
  EXPECT_FALSE(DeleteChannel(2));
  EXPECT_EQ(slotsInList(), before);
  EXPECT_EQ(box.texts(),
            (QStringList{"Must retain the one channels!", "Must retain the one channels!"}));
  EXPECT_EQ(box.shown()[0].icon, platform::MsgIcon::None);
}

TEST_F(ChannelsTest, CopyOfAnEmptyRowThenPasteDeletes) {
  CopyChannel(kChannelListKind, 50);
  EXPECT_EQ(state().ChannelClipboard.Valid, 0);
  PasteChannel(kChannelListKind, 3);
  EXPECT_FALSE(ChannelExists(3));
  expectListInvariants();
}

TEST_F(ChannelsTest, PasteOntoAnEmptyRowAppendsACopyWithTheNewSlot) {
  channel(203).Power = 1;
  channel(203).Name.assign("Rep");
  CopyChannel(kChannelListKind, 203);
  PasteChannel(kChannelListKind, 60);
  ASSERT_EQ(count(), 9);
  ChannelRecord expected = channel(203);
  expected.Slot = 60;
  EXPECT_EQ(state().ChannelList[8], expected);

  // Onto a filled row: replaced in place, the count stays.
  PasteChannel(kChannelListKind, 2);
  EXPECT_EQ(count(), 9);
  EXPECT_EQ(FindChannelIndex(2), 0);
  expected.Slot = 2;
  EXPECT_EQ(channel(2), expected);
  expectListInvariants();
}

TEST_F(ChannelsTest, CutRemovesUnlessItIsTheLastMemoryChannel) {
  CutChannel(kChannelListKind, 2);
  EXPECT_FALSE(ChannelExists(2));
  EXPECT_EQ(state().ChannelClipboard.Slot, 2);
  EXPECT_EQ(state().ChannelClipboard.Valid, 1);

  CutChannel(kChannelListKind, 3); // refused: the copy stays on the clipboard
  EXPECT_TRUE(ChannelExists(3));
  EXPECT_EQ(state().ChannelClipboard.Slot, 3);
  EXPECT_EQ(box.texts(), QStringList{"Must retain the one channels!"});
  expectListInvariants();
}

TEST_F(ChannelsTest, ClipboardKeysOfOtherListsChangeNothing) {
  CopyChannel(kChannelListKind, 2);
  const ProgramState before = state();
  for (int kind : {1, 2}) {
    CopyChannel(kind, 50);
    CutChannel(kind, 3);
    PasteChannel(kind, 60);
  }
  EXPECT_EQ(state().ChannelList, before.ChannelList);
  EXPECT_EQ(state().WorkingData, before.WorkingData);
  EXPECT_EQ(state().ChannelClipboard, before.ChannelClipboard);
}

// ---- Reference repair -------------------------------------------------------------

TEST_F(ChannelsTest, ChannelReferencesFollowTheList) {
  OptionType &o = settings().OptionData;
  o.ChannelA = 2;                              // channel "2" (slot 3) exists
  o.ChannelB = 204;                            // VFO1: never kept
  settings().AlertData.EmergencyChannel = 202; // PL2
  settings().ScanData.PriorityChannel1 = 40;   // no such channel
  settings().ScanData.PriorityChannel2 = 203;  // PU2: never kept
  FixChannelRefs({}); // as once every channel came: each reference is checked
  EXPECT_EQ(o.ChannelA, 2);
  EXPECT_EQ(o.ChannelB, 202); // the last record of slot <= 203 in list order
  EXPECT_EQ(settings().AlertData.EmergencyChannel, 202);
  EXPECT_EQ(settings().ScanData.PriorityChannel1, 202);
  EXPECT_EQ(settings().ScanData.PriorityChannel2, 202);

  // After a delete and a move the references point at what is left.
  const ChannelSlots beforeMove = SlotsInUse();
  ASSERT_TRUE(DeleteChannel(203));
  CutChannel(kChannelListKind, 3);
  PasteChannel(kChannelListKind, 9);
  EXPECT_EQ(slotsInList(), (Slots{2, 201, 202, 204, 205, 206, 9}));
  FixChannelRefs(beforeMove);
  EXPECT_EQ(o.ChannelA, 8); // slot 9, the last in list order
  EXPECT_EQ(settings().AlertData.EmergencyChannel, 8);

  // Restricted to a band, only records of that receive band qualify.
  // UHF: 2, 201; VHF: 202, 9 (the moved channel "2").
  EXPECT_EQ(FindChannelInBand(9, 1), 201);
  EXPECT_EQ(FindChannelInBand(2, 1), 2);
  EXPECT_EQ(FindChannelInBand(9, 2), 9);
  EXPECT_EQ(FindChannelInBand(2, 2), 9);

  // Only slots above 203 left: every reference becomes 0.
  const ChannelSlots beforeClear = SlotsInUse();
  count() = 0;
  ASSERT_TRUE(NewChannelAt(205, "431"));
  FixChannelRefs(beforeClear);
  EXPECT_EQ(o.ChannelA, 0);
  EXPECT_EQ(o.ChannelB, 0);
}

// The references move only where the channels changed: a channel went away,
// came, or the list's order changed (which decides the last channel).
// Otherwise they stay as they are, also where they point at no channel.
TEST_F(ChannelsTest, ChannelReferencesMoveOnlyWhenTheChannelsChange) {
  struct Case {
    const char *name;
    std::function<void()> edit;
    int reference; // ChannelA afterwards (slot - 1), from 40: no such channel
  };
  const Case cases[] = {
      {"NoEdit", [] {}, 40},
      {"FieldWrite", [] { SetChannelField(3, "145.5", 1, 0); }, 40},
      {"PasteOverAChannel",
       [] {
         CopyChannel(kChannelListKind, 2);
         PasteChannel(kChannelListKind, 3);
       },
       40},
      {"Delete", [] { ASSERT_TRUE(DeleteChannel(3)); }, 202},       // "PL2", the last
      {"Append", [] { ASSERT_TRUE(NewChannelAt(12, "431")); }, 11}, // the new last
      {"SameChannelsInAnotherOrder",
       [] {
         CutChannel(kChannelListKind, 2);
         PasteChannel(kChannelListKind, 2); // appended: now the last
       },
       1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    count() = 0;
    CreateDefaultChannels();
    settings().OptionData.ChannelA = 40;
    const ChannelSlots before = SlotsInUse();
    c.edit();
    FixChannelRefs(before);
    EXPECT_EQ(settings().OptionData.ChannelA, c.reference);
  }
}

TEST_F(ChannelsTest, ToneReferencesFollowOnlyEntriesThatBecameEmpty) {
  int redraws = 0;
  ui::hooks().reShowListByData = [&] { ++redraws; };
  auto &two = settings().TwoToneData.Entries;
  auto &calls = settings().Tone5Data.CallList;
  for (auto &e : two)
    e.Empty = 1;
  for (auto &c : calls)
    c.Empty = 1;
  for (int j : {5, 7, 9})
    two[static_cast<std::size_t>(j)].Empty = 0;
  for (int k : {12, 40})
    calls[static_cast<std::size_t>(k)].Empty = 0;
  channel(2).OptSignal = 2;
  channel(2).TwoToneIndex = 9;
  channel(3).OptSignal = 1;
  channel(3).TwoToneIndex = 9;
  channel(201).OptSignal = 3;
  channel(201).FiveToneIndex = 40;
  channel(202).OptSignal = 2;
  channel(202).TwoToneIndex = 31; // not in use before the edit either
  channel(203).OptSignal = 3;
  channel(203).FiveToneIndex = 57;

  // Nothing emptied: every reference stays, also those naming no entry.
  ToneEntriesInUse before = ToneEntriesInUseNow();
  FixToneRefs(before);
  EXPECT_EQ(channel(2).TwoToneIndex, 9);
  EXPECT_EQ(channel(202).TwoToneIndex, 31);
  EXPECT_EQ(channel(201).FiveToneIndex, 40);
  EXPECT_EQ(channel(203).FiveToneIndex, 57);
  EXPECT_EQ(redraws, 1);

  // Entries 9 and 40 emptied: their channels take the first entry in use.
  two[9].Empty = 1;
  calls[40].Empty = 1;
  FixToneRefs(before);
  EXPECT_EQ(channel(2).TwoToneIndex, 5);
  EXPECT_EQ(channel(2).OptSignal, 2);
  EXPECT_EQ(channel(3).TwoToneIndex, 9); // not a 2-Tone channel
  EXPECT_EQ(channel(201).FiveToneIndex, 12);
  EXPECT_EQ(channel(202).TwoToneIndex, 31);
  EXPECT_EQ(channel(203).FiveToneIndex, 57);
  EXPECT_EQ(redraws, 2);

  // Every entry emptied: 0.
  before = ToneEntriesInUseNow();
  for (auto &e : two)
    e.Empty = 1;
  for (auto &c : calls)
    c.Empty = 1;
  FixToneRefs(before);
  EXPECT_EQ(channel(2).TwoToneIndex, 0);
  EXPECT_EQ(channel(201).FiveToneIndex, 0);
  EXPECT_EQ(channel(202).TwoToneIndex, 31);
  EXPECT_EQ(FirstUsedTwoTone(-1), -1);
  EXPECT_EQ(ValidTwoTone(32, -1), -1);
  EXPECT_EQ(ValidFiveTone(-1, 3), 3);
}

TEST_F(ChannelsTest, AlertFiveToneReference) {
  auto &calls = settings().Tone5Data.CallList;
  for (auto &c : calls)
    c.Empty = 1;
  calls[3].Empty = 0;
  calls[7].Empty = 0;
  AlertType &a = settings().AlertData;
  a.IdCodeType = 1;
  a.IdCodeGroup = 7;
  ToneEntriesInUse before = ToneEntriesInUseNow();
  calls[7].Empty = 1;
  FixAlertFiveToneRef(before);
  EXPECT_EQ(a.IdCodeGroup, 7); // DTMF: left alone
  a.IdCodeType = 2;
  FixAlertFiveToneRef(before);
  EXPECT_EQ(a.IdCodeGroup, 3); // its entry emptied: the first in use
  a.IdCodeGroup = 50;
  FixAlertFiveToneRef(before);
  EXPECT_EQ(a.IdCodeGroup, 50); // not in use before either: left alone
  a.IdCodeGroup = 3;
  before = ToneEntriesInUseNow();
  calls[3].Empty = 1;
  FixAlertFiveToneRef(before);
  EXPECT_EQ(a.IdCodeGroup, 0);
}

// ---- Records and fields -----------------------------------------------------------

TEST_F(ChannelsTest, EmptyRecord) {
  const ChannelRecord r = EmptyChannelRecord(206);
  EXPECT_EQ(r.Slot, 206);
  EXPECT_EQ(r.Valid, 0);
  EXPECT_EQ(r.ScanFlag, 0);
  EXPECT_EQ(r.RxFreq.raw(), "FFFFFFFFF");
  EXPECT_EQ(r.Offset.raw(), "000000000");
  EXPECT_EQ(r.Name.raw(), "      ");
  EXPECT_EQ(r.CustomCtcss, 1511);
  EXPECT_EQ(r.PttIdCode.raw(), "00000");
  EXPECT_EQ(StoredFreqToText(r.RxFreq.asciiText()), "");
}

TEST_F(ChannelsTest, ToneReadsCarryThePolarity) {
  ChannelRecord &r = channel(2);
  r.En_CDCSS = 19; // octal 023
  r.En_DcsInvert = 1;
  r.De_CDCSS = 100;
  r.De_CTC_Type = 2;
  EXPECT_EQ(GetChannelTone(2, "En_CDCSS"), 531);
  EXPECT_EQ(GetChannelTone(2, "De_CDCSS"), 100);
  EXPECT_EQ(GetChannelTone(2, "De_CTC_Type"), 2);
  EXPECT_EQ(GetChannelTone(2, "En_CTCSS"), 20);
  EXPECT_EQ(GetChannelTone(2, "Power"), 0);
  EXPECT_EQ(GetChannelTone(77, "En_CDCSS"), 0);
}

TEST_F(ChannelsTest, ToneWritesAndSquelchMode) {
  ChannelRecord &r = channel(2);
  r.Valid = 0;
  ASSERT_TRUE(SetChannelField(2, 531, 8, 2));
  EXPECT_EQ(r.De_CDCSS, 19);
  EXPECT_EQ(r.De_DcsInvert, 1);
  EXPECT_EQ(r.SquelchMode, 1); // the decode side governs squelch
  EXPECT_EQ(r.Valid, 1);

  struct Case {
    int reverse, squelchBefore, column, sub, value, squelchAfter;
  } cases[] = {
      {0, 1, 8, 0, 0, 0}, // decode type off: back to carrier squelch
      {1, 1, 8, 0, 0, 1}, // reversed: the decode side does not govern
      {1, 1, 9, 0, 0, 0}, {0, 0, 9, 1, 5, 0}, {1, 0, 9, 1, 5, 1},
      {0, 0, 8, 0, 1, 1}, {0, 2, 8, 0, 0, 2}, {0, 0, 8, 7, 1, 0}, // unknown sub: no change
  };
  for (const auto &c : cases) {
    r.Reverse = static_cast<int16>(c.reverse);
    r.SquelchMode = static_cast<int16>(c.squelchBefore);
    SetChannelField(2, c.value, c.column, c.sub);
    EXPECT_EQ(r.SquelchMode, c.squelchAfter)
        << "reverse " << c.reverse << " column " << c.column << " sub " << c.sub;
  }
  SetChannelField(2, 5, 9, 1);
  EXPECT_EQ(r.En_CTCSS, 5);
  SetChannelField(2, 2, 9, 0);
  EXPECT_EQ(r.En_CTC_Type, 2);
}

TEST_F(ChannelsTest, IntegerAndNameColumns) {
  ChannelRecord &r = channel(3);
  SetChannelField(3, 8, 4, 0);
  SetChannelField(3, 1, 5, 0);
  SetChannelField(3, 1, 7, 0);
  SetChannelField(3, 3, 10, 0);
  SetChannelField(3, 885, 11, 0);
  EXPECT_EQ(r.StepIndex, 8);
  EXPECT_EQ(r.Bandwidth, 1);
  EXPECT_EQ(r.Power, 1);
  EXPECT_EQ(r.OptSignal, 3);
  EXPECT_EQ(r.CustomCtcss, 885);
  const ChannelRecord before = r;
  SetChannelField(3, 1, 6, 0); // display only
  EXPECT_EQ(r, before);

  const std::pair<const char *, const char *> names[] = {
      {"ABCDEFGH", "ABCDEF"}, {"Rep", "Rep   "}, {"", "      "}, {"  ", "      "}};
  for (const auto &[in, raw] : names) {
    SetChannelField(3, QString::fromLatin1(in), 3, 0);
    EXPECT_EQ(r.Name.raw(), raw) << in;
  }
}

// The grid's name editor left as it was shows what the name reads; the bytes
// as read stay, the NUL form of the empty name and bytes after a NUL included.
TEST_F(ChannelsTest, ANameThatReadsAsBeforeKeepsItsBytes) {
  struct Case {
    std::string stored; // six bytes
    const char *typed;
    std::string after;
  };
  const Case cases[] = {
      {std::string("\0     ", 6), "", std::string("\0     ", 6)},
      {std::string("\0     ", 6), "  ", std::string("\0     ", 6)},
      {std::string("AB\0xyz", 6), "AB", std::string("AB\0xyz", 6)},
      {"Rep   ", "Rep", "Rep   "},
      {std::string("\0     ", 6), "A", "A     "},
      {std::string("AB\0xyz", 6), "ABx", "ABx   "},
      {"Rep   ", "", "      "},
  };
  ChannelRecord &r = channel(3);
  for (const Case &c : cases) {
    std::copy(c.stored.begin(), c.stored.end(), r.Name.bytes.begin());
    SetChannelField(3, QString::fromLatin1(c.typed), 3, 0);
    EXPECT_EQ(r.Name.raw(), c.after) << c.typed;
  }
}

TEST_F(ChannelsTest, FieldOfAMissingChannel) {
  const ProgramState before = state();
  EXPECT_FALSE(SetChannelField(90, "431", 1, 0));
  EXPECT_EQ(box.texts(), QStringList{"No Find Data!"});
  EXPECT_EQ(state().ChannelList, before.ChannelList);
}

TEST_F(ChannelsTest, ReceiveAndTransmitColumnsKeepOffsetAndDirection) {
  ChannelRecord &r = channel(2); // 431.00000
  SetChannelField(2, "430.5", 2, 0);
  EXPECT_EQ(r.ShiftDir, 1);
  EXPECT_EQ(r.Offset.raw(), "000050000");
  EXPECT_TRUE(box.shown().empty());

  // A new receive frequency keeps the transmit side below it.
  SetChannelField(2, "431.5", 1, 0);
  EXPECT_EQ(r.RxFreq.raw(), "043150000");
  EXPECT_EQ(r.ShiftDir, 1);
  EXPECT_EQ(r.Offset.raw(), "000050000");

  // Moving the receive frequency to the low edge drags the transmit side up
  // to the band edge silently.
  SetChannelField(2, "430", 1, 0);
  EXPECT_EQ(r.ShiftDir, 0);
  EXPECT_EQ(r.Offset.raw(), "000000000");
  EXPECT_TRUE(box.shown().empty());

  SetChannelField(2, "435", 2, 0); // out of band: warned, clamped to 432
  EXPECT_EQ(r.ShiftDir, 2);
  EXPECT_EQ(r.Offset.raw(), "000200000");
  ASSERT_EQ(box.shown().size(), 1u);
  EXPECT_EQ(box.shown()[0].icon, platform::MsgIcon::Exclamation);
}

TEST_F(ChannelsTest, TypingAFrequencyIntoAnEmptyRow) {
  useBandPlan(0);
  ASSERT_TRUE(AddChannelFromRx(40, "500"));
  ChannelRecord &r = channel(40);
  EXPECT_EQ(r.RxFreq.raw(), "050000000");
  EXPECT_EQ(r.ShiftDir, 1);
  EXPECT_EQ(r.Offset.raw(), "002000000");
  EXPECT_EQ(StoredOffsetToText(r.Offset.asciiText()), "20.00000");
  EXPECT_EQ(r.ScanFlag, 0);
  EXPECT_EQ(r.En_CTCSS, 0);
  EXPECT_EQ(r.De_CTCSS, 0);
  EXPECT_TRUE(box.shown().empty());

  EXPECT_FALSE(AddChannelFromRx(40, "450")); // the slot has its channel already
  EXPECT_EQ(r.RxFreq.raw(), "050000000");
  expectListInvariants();
}

TEST_F(ChannelsTest, ANegativeOffsetIsStoredAsItsSizeWithTheOtherDirection) {
  ChannelRecord r = EmptyChannelRecord(2);
  r.ShiftDir = 0;
  applyClampedOffset(r, "-020.00000");
  EXPECT_EQ(r.Offset.raw(), "002000000");
  EXPECT_EQ(r.ShiftDir, 1);
  r.ShiftDir = 1;
  applyClampedOffset(r, "-000.50000");
  EXPECT_EQ(r.ShiftDir, 2);
  EXPECT_EQ(r.Offset.raw(), "000050000");
  applyClampedOffset(r, "005.00000");
  EXPECT_EQ(r.ShiftDir, 2);
  EXPECT_EQ(r.Offset.raw(), "000500000");
  applyClampedOffset(r, "");
  EXPECT_EQ(r.Offset.raw(), "000000000");
}

// Any mix of grid edits, clipboard keys and deletes keeps the list packed with
// one record per slot and at least one memory channel, every stored frequency
// and offset nine plain digits, the receive frequency inside a receive band and
// the transmit frequency it implies inside a transmit band; the references
// repaired afterwards point at channels that exist.
TEST_F(ChannelsTest, RandomEditsKeepTheListInvariants) {
  useBandPlan(0); // receive up to 510 MHz, transmit only up to 480 MHz
  count() = 0;
  CreateDefaultChannels();
  const char *typed[] = {"431", "500", "509.99", "145.0037", "288", "100", "abc", "", "480.5"};
  std::mt19937 rng(36);
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto units = [](const FixedText<9> &t) { return std::stoll(t.text()); };
  auto inBand = [](long long u, const std::array<double, 2> &lo, const std::array<double, 2> &hi) {
    for (int b = 0; b < 2; ++b)
      if (u >= std::llround(lo[b] * 100000) && u <= std::llround(hi[b] * 100000))
        return true;
    return false;
  };
  for (int step = 0; step < 3000; ++step) {
    const int slot = pick(2, kLastSlot);
    const char *text = typed[pick(0, static_cast<int>(std::size(typed)) - 1)];
    switch (pick(0, 6)) {
    case 0:
      CopyChannel(kChannelListKind, slot);
      break;
    case 1:
      CutChannel(kChannelListKind, slot);
      break;
    case 2:
      PasteChannel(kChannelListKind, slot);
      break;
    case 3:
      DeleteChannel(slot);
      break;
    case 4:
      if (!ChannelExists(slot))
        AddChannelFromRx(slot, text);
      break;
    default:
      if (ChannelExists(slot))
        SetChannelField(slot, text, pick(1, 2), 0);
      break;
    }
    box.clear();
    SCOPED_TRACE(step);
    expectListInvariants();
    ASSERT_GE(CountMemoryChannels(), 1);
    for (int i = 0; i < count(); ++i) {
      const ChannelRecord &r = state().ChannelList[static_cast<std::size_t>(i)];
      ASSERT_TRUE(platform::isAsciiDigits(QString::fromStdString(r.RxFreq.raw())));
      ASSERT_TRUE(platform::isAsciiDigits(QString::fromStdString(r.Offset.raw())));
      const long long rx = units(r.RxFreq);
      const long long tx = r.ShiftDir == 1   ? rx - units(r.Offset)
                           : r.ShiftDir == 2 ? rx + units(r.Offset)
                                             : rx;
      ASSERT_TRUE(inBand(rx, state().RxLowLimit, state().RxHighLimit)) << r.RxFreq.raw();
      ASSERT_TRUE(inBand(tx, state().TxLowLimit, state().TxHighLimit))
          << r.RxFreq.raw() << " dir " << r.ShiftDir << " offset " << r.Offset.raw();
    }
    OptionType &o = settings().OptionData;
    o.ChannelA = static_cast<int16>(pick(0, 205));
    o.ChannelB = static_cast<int16>(pick(0, 205));
    FixChannelRefs({}); // each reference checked, whatever this step changed
    for (int ref : {int{o.ChannelA}, int{o.ChannelB}})
      ASSERT_TRUE(ref == 0 || (ChannelExists(ref + 1) && ref + 1 <= kSlotPL2)) << ref;
  }
}

} // namespace
