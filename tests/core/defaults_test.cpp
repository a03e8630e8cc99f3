/*
 * Checks the values that the reset routines put into the shared program state, and which start-up
 * file is chosen over them. Each test dirties or empties part of state(), runs a routine such as
 * SetAllDefaults or InitAllData, then compares the fields, often as raw stored bytes. The state is
 * global, so the fixture resets it on both sides of a test and points the program folder at a
 * scratch folder. Default frequencies follow from the band plan, so a plan must be parsed before
 * channels are made.
 */
#include "core/channels.h"
#include "core/defaults.h"
#include "core/freq.h"
#include "core/state.h"
#include "core/tables.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "tests/testsupport.h"

#include <gtest/gtest.h>

namespace {

// Index and text must change together, because ParseBandPlan takes no argument and works from the
// state. A failed ASSERT here leaves this helper but not the test that called it.
void selectBandPlan(int index) {
  state().BandPlanIndex = static_cast<int16>(index);
  state().BandPlanText = BandPlanTextOf(index);
  ASSERT_TRUE(ParseBandPlan());
}

class DefaultsTest : public ::testing::Test {
protected:
  // The reset comes first, so that nothing left by an earlier test in the same process reaches
  // this one.
  void SetUp() override {
    resetProgramState();
    platform::setProgramDirForTests(scratch.path());
  }
  // The loaders set by a test capture its local lists by reference, and those are gone by now, so
  // they have to be unset. The folder override also goes before scratch is destroyed.
  void TearDown() override {
    setInitDataFileLoader(nullptr);
    setInitSettingsFileLoader(nullptr);
    platform::setProgramDirForTests(QString());
    resetProgramState();
  }

  testsupport::ScratchDir scratch;
  // Stands in for real message boxes and records them, so a test can prove that nothing was asked.
  platform::ScriptedMessageBox box;
};

// Takes a position in the list, not a slot number, and returns a reference into the shared state:
// writing through it changes the program's data.
ChannelRecord &channelAt(int position) {
  return state().ChannelList[position];
}

TEST_F(DefaultsTest, DefaultChannelsOfBandPlan1) {
  // A count of zero makes the list empty without touching the records behind it.
  state().WorkingData.ChannelCount = 0;
  CreateDefaultChannels();
  ASSERT_EQ(state().WorkingData.ChannelCount, 8);
  // List positions, slot numbers and shown names are three different things: position 0 holds slot
  // 2, which reads "1", while slots 201 to 206 have names of their own.
  const int slotOrder[] = {2, 3, 201, 202, 203, 204, 205, 206};
  const char *shown[] = {"1", "2", "PL1", "PU1", "PL2", "PU2", "VFO1", "VFO2"};
  for (int i = 0; i < 8; ++i) {
    const ChannelRecord &r = channelAt(i);
    EXPECT_EQ(r.Slot, slotOrder[i]);
    EXPECT_EQ(SlotToText(r.Slot), shown[i]);
    // The stored form is nine digits, four for whole MHz and five decimals, so "043100000" is 431
    // MHz. Under plan 1 the records alternate between 431 and 145 MHz, the middles of 430 - 432
    // and 144 - 146.
    EXPECT_EQ(r.RxFreq.raw(), i % 2 == 0 ? "043100000" : "014500000") << i;
    EXPECT_EQ(r.Valid, 1);
    EXPECT_EQ(r.ScanFlag, 1);
    EXPECT_EQ(r.En_CTCSS, 20);
    EXPECT_EQ(r.De_CTCSS, 20);
    EXPECT_EQ(r.CustomCtcss, 1511);
    EXPECT_EQ(r.Offset.raw(), "000000000");
    // The unset name is the form that begins with a NUL. It differs in bytes from six blanks,
    // although both read as empty.
    EXPECT_EQ(r.Name, FixedText<6>::nul());
    EXPECT_EQ(r.PttIdCode.raw(), "00000");
    EXPECT_EQ(r.ShiftDir, 0);
    EXPECT_EQ(r.SquelchMode, 0);
  }
  EXPECT_TRUE(box.shown().empty());
}

TEST_F(DefaultsTest, DefaultChannelsOfBandPlan0) {
  // Has to precede CreateDefaultChannels, which takes its frequencies from the plan: the middle of
  // 400 - 510 is 455 MHz and that of 136 - 174 is 155 MHz.
  selectBandPlan(0);
  state().WorkingData.ChannelCount = 0;
  CreateDefaultChannels();
  ASSERT_EQ(state().WorkingData.ChannelCount, 8);
  EXPECT_EQ(channelAt(0).RxFreq.raw(), "045500000");
  EXPECT_EQ(channelAt(1).RxFreq.raw(), "015500000");
}

TEST_F(DefaultsTest, NewChannelAtRoundsTo100HzAndKeepsOneRecordPerSlot) {
  state().WorkingData.ChannelCount = 0;
  EXPECT_TRUE(NewChannelAt(10, "145.12345"));
  // 145.12345 lies halfway between two steps of 0.0001 MHz and goes up to 145.12350.
  EXPECT_EQ(channelAt(0).RxFreq.raw(), "014512350");
  // Slot 10 is taken, so a second record for it is refused; the next call fails on its text.
  // Neither changes the count.
  EXPECT_FALSE(NewChannelAt(10, "145"));
  EXPECT_FALSE(NewChannelAt(11, "abc"));
  EXPECT_EQ(state().WorkingData.ChannelCount, 1);

  state().WorkingData.ChannelCount = kMaxChannels;
  // Slots 1 to kMaxChannels are in use and slot 0 is free, so the refusals below come from the
  // full list and not from a duplicate slot.
  for (int i = 0; i < kMaxChannels; ++i)
    channelAt(i).Slot = static_cast<int16>(i + 1);
  EXPECT_FALSE(NewChannelAt(0, "431"));
  EXPECT_FALSE(NewChannelMidBand(0));
  EXPECT_EQ(state().WorkingData.ChannelCount, kMaxChannels);
}

TEST_F(DefaultsTest, MidBandChannelIsFreshEvenOverAStaleRecord) {
  state().WorkingData.ChannelCount = 0;
  CreateDefaultChannels();
  // Position 8 lies just past the eight defaults, where the next channel goes. Its leftover values
  // must not show up in that channel.
  ChannelRecord &stale = channelAt(8);
  stale.En_DcsBit8 = 1;
  stale.De_DcsBit8 = 1;
  stale.SignalRelation = 1;
  stale.Spare1 = stale.Spare5 = 7;
  stale.Power = 1;

  ASSERT_TRUE(NewChannelMidBand(20));
  ASSERT_EQ(state().WorkingData.ChannelCount, 9);
  // Built from an empty record with just the differing fields set, so comparing whole records also
  // covers the spare fields dirtied above.
  ChannelRecord expected;
  expected.Slot = 20;
  expected.Valid = 1;
  expected.RxFreq.assign("043100000");
  expected.Offset.assign("000000000");
  expected.Name.setNul();
  expected.CustomCtcss = 1511;
  expected.PttIdCode.assign("00000");
  EXPECT_EQ(channelAt(8), expected); // scan off, no tones, nothing inherited
}

TEST_F(DefaultsTest, FmDefaults) {
  // A leftover mark on an entry that the defaults leave unused, to show that the reset clears it.
  state().WorkingData.FmChannels[5].Used = 1;
  SetFmDefaults();
  const auto &fm = state().WorkingData.FmChannels;
  for (int i = 0; i < kFmEntries; ++i) {
    EXPECT_EQ(fm[i].Number, i + 1);
    const bool used = i == 0 || i == kFmVfo;
    EXPECT_EQ(fm[i].Used, used ? 1 : 0) << i;
    EXPECT_EQ(fm[i].Frequency.raw(), used ? "01080000" : "00000000") << i;
  }
  // Two entries are marked used, yet the count is 1: the one at kFmVfo is not counted as a stored
  // channel.
  EXPECT_EQ(CountFmChannels(), 1);
  // FM frequencies have eight digits with four decimals, so "01080000" reads as 108.0000.
  EXPECT_EQ(StoredFmToText(fm[0].Frequency.asciiText()), "108.0000");
}

TEST_F(DefaultsTest, TwoToneResetTwiceGivesTheSameHeaderAndKeepsNames) {
  auto &two = state().WorkingData.RadioSettings.TwoToneData;
  auto &five = state().WorkingData.RadioSettings.Tone5Data;
  // Starting from a filled header shows that the result does not depend on what was there before.
  two.Header.Bytes.fill(0xAA);
  two.Entries[3].Name.assign("Fire");
  two.Entries[3].Empty = 0;
  five.CallList[7].Name.assign("Base");
  five.InfoCodes[2].Name.assign("Kill");
  five.PttIdBegin.Digits.assign("12345");

  SetTwoToneDefaults();
  const TwoToneHeaderType first = two.Header;
  SetTwoToneDefaults();
  EXPECT_EQ(two.Header, first);
  // The header mixes byte orders: 3217 is 0x0C91, held as 0C 91 in the decode fields and as 91 0C
  // in the lettered tone fields.
  EXPECT_EQ(first.highFirst(TwoToneHeaderType::kDecodeTone1), 3217);
  EXPECT_EQ(first.highFirst(TwoToneHeaderType::kDecodeTone2), 9281);
  EXPECT_EQ(first.lowFirst(TwoToneHeaderType::kToneA), 3217);
  EXPECT_EQ(first.lowFirst(TwoToneHeaderType::kToneB), 9281);
  EXPECT_EQ(first.lowFirst(TwoToneHeaderType::kToneC), 6265);
  EXPECT_EQ(first.lowFirst(TwoToneHeaderType::kToneD), 20438);
  EXPECT_EQ(first.Bytes[TwoToneHeaderType::kDuration3], 10);
  EXPECT_EQ(first.Bytes[TwoToneHeaderType::kDuration4], 0);

  SetToneListDefaults();
  SetToneListDefaults();
  EXPECT_EQ(two.Entries[0].Empty, 0);
  EXPECT_EQ(two.Entries[0].highFirst(TwoToneEntryType::kTone1), 3217);
  EXPECT_EQ(two.Entries[0].highFirst(TwoToneEntryType::kTone2), 9281);
  // The reset marks an entry empty again but leaves its name, so a name alone does not mean that
  // the entry is in use.
  EXPECT_EQ(two.Entries[3].Empty, 1);
  EXPECT_EQ(two.Entries[3].Name.text(), "Fire");
  EXPECT_EQ(five.CallList[7].Name.text(), "Base");
  EXPECT_EQ(five.CallList[7].Empty, 1);
  EXPECT_EQ(five.CallList[7].Period, 70);
  EXPECT_EQ(five.InfoCodes[2].Name.text(), "Kill");
  // The code is wiped while the name beside it stays.
  EXPECT_EQ(five.InfoCodes[2].Code, FixedText<12>::nul());
  EXPECT_EQ(five.PttIdBegin.Digits.text(), "12345");
  EXPECT_EQ(five.TonePeriod, 70);
  EXPECT_EQ(five.AniSeparator, 13);
  EXPECT_EQ(five.OwnId, FixedText<6>::nul());
  EXPECT_EQ(five.UserToneFreq[0], 24000);
  EXPECT_EQ(five.UserToneFreq[15], 9300);
  EXPECT_EQ(state().WorkingData.Tone5DecodeTime, 2);
}

TEST_F(DefaultsTest, SettingsBlocks) {
  auto &rs = state().WorkingData.RadioSettings;
  rs.ScanData.WaitTime = 9;
  rs.ScanData.ScanMode = 1;
  rs.OptionData.ChannelA = 5;
  rs.AlertData.AlarmMode = 3;
  rs.DtmfData.Ani = 1;
  state().WorkingData.OptPf1Key = 3;
  state().WorkingData.CommBook[4].Index = 99;
  SetAllDefaults();

  EXPECT_EQ(rs.ScanData.WaitTime, 9); // kept across a reset
  EXPECT_EQ(rs.ScanData.ScanMode, 0);
  EXPECT_EQ(rs.ScanData.LookBackTimeA, 5);
  EXPECT_EQ(rs.ScanData.LookBackTimeB, 5);
  EXPECT_EQ(rs.OptionData.ChannelA, 0);
  EXPECT_EQ(rs.OptionData.PowerOnText, FixedText<12>::nul());
  EXPECT_EQ(state().WorkingData.OptPf1Key, 0);
  // The outer parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(rs.AlertData, (AlertType{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 5}));

  const DtmfType &d = rs.DtmfData;
  EXPECT_EQ(d.Ani, 0);
  // Unset DTMF digits are blanks, not the NUL form used for names, so the raw bytes are compared;
  // text() would read both as empty.
  EXPECT_EQ(d.Codes[15].Digits.raw(), std::string(24, ' '));
  EXPECT_EQ(d.KillCode.Digits.raw(), std::string(14, ' '));
  EXPECT_EQ(d.OwnId.raw(), "000");
  EXPECT_EQ(d.SendTime, 1);
  EXPECT_EQ(d.PttIdMode, 3);
  EXPECT_EQ(d.Separator, 14);
  EXPECT_EQ(d.GroupCode, 10);
  EXPECT_EQ(d.PauseTime, 10);
  EXPECT_EQ(d.PostSendDelay, 20);

  for (int i = 0; i < kCommBookEntries; ++i) {
    const auto &e = state().WorkingData.CommBook[i];
    // Index repeats the entry's position, so the 99 put into entry 4 has to become 4 again.
    EXPECT_EQ(e.Index, i);
    EXPECT_EQ(e.CallId, FixedText<5>::nul());
    EXPECT_EQ(e.Name, FixedText<6>::nul());
  }
}

TEST_F(DefaultsTest, InitAllDataMakesUntitledNewData) {
  ProgramState &s = state();
  s.RadioKilled = s.RadioStunned = 1;
  s.ChannelClipValid = {-1, -1, -1};
  s.UntitledFlag = 0;
  s.DataFilePath = "/x/old.dat";
  s.CommBookFilePath = "/x/old.cb";
  // The list is rebuilt, not extended: 50 channels become the 8 defaults.
  s.WorkingData.ChannelCount = 50;
  InitAllData();
  EXPECT_EQ(s.RadioKilled, 0);
  EXPECT_EQ(s.RadioStunned, 0);
  EXPECT_EQ(s.ChannelClipValid, (std::array<int16, 3>{0, 0, 0}));
  // The flag is -1 when set, not 1.
  EXPECT_EQ(s.UntitledFlag, -1);
  EXPECT_EQ(s.DataFilePath, "new.dat");
  EXPECT_EQ(s.CommBookFilePath, "new.cb");
  EXPECT_EQ(s.WorkingData.ChannelCount, 8);
  EXPECT_EQ(CountFmChannels(), 1);
}

TEST_F(DefaultsTest, LoadInitFileChoosesTheFileOfModelAndBandPlan) {
  QStringList data, settingsOnly;
  // The comma operator notes the path and then reports success, so no file is really read and its
  // contents do not matter.
  setInitDataFileLoader([&](const QString &p) { return data << p, true; });
  setInitSettingsFileLoader([&](const QString &p) { return settingsOnly << p, true; });

  // Neither file: the defaults stay.
  state().BandPlanIndex = 0;
  LoadInitFile();
  EXPECT_TRUE(data.isEmpty());
  EXPECT_TRUE(settingsOnly.isEmpty());

  // Only the fallback: its settings.
  scratch.write("Init/KT-36_1.dat", QByteArray(9741, '\0'));
  // Plan 0 asks for KT-36_0.dat. With only the _1 file present, that one goes to the settings
  // loader and its channels are not asked for.
  LoadInitFile();
  EXPECT_TRUE(data.isEmpty());
  ASSERT_EQ(settingsOnly.size(), 1);
  EXPECT_TRUE(settingsOnly[0].endsWith("/Init/KT-36_1.dat")) << settingsOnly[0].toStdString();

  // The file of the model with its hyphen and the band-plan digit.
  scratch.write("Init/KT-36_0.dat", QByteArray(9741, '\0'));
  // Both files exist now and the plan's own file wins; the fallback list stays at one entry.
  LoadInitFile();
  ASSERT_EQ(data.size(), 1);
  EXPECT_EQ(data[0], scratch.file("Init/KT-36_0.dat"));
  EXPECT_EQ(settingsOnly.size(), 1);
}

TEST_F(DefaultsTest, EmbeddedInfoOfToday) {
  InitEmbeddedInfo(QDate(2024, 3, 7));
  const EmbeddedInfoType &e = state().EmbeddedInfo;
  EXPECT_EQ(e.BandCode, 0);
  // The date as eight digits, 20240307, followed by 00000001.
  EXPECT_EQ(e.SerialNumber.raw(), "2024030700000001");
  EXPECT_EQ(e.ProductionDate.text(), "2024-03-07");
  // Ten characters, a NUL and five blanks make 16 bytes. The length is passed because the literal
  // would otherwise end at its NUL.
  EXPECT_EQ(e.ProductionDate.raw(), std::string("2024-03-07\0     ", 16));
  EXPECT_EQ(e.SellDate, e.ProductionDate);
  EXPECT_EQ(e.ManufactureCode.raw(), "03-1-E-1");
  EXPECT_EQ(e.UserCode.raw(), "001A");
  EXPECT_EQ(e.DealerCode, FixedText<16>::nul());
  EXPECT_EQ(e.Description, FixedText<96>::nul());
  EXPECT_EQ(e.Version, "V1.00");
  EXPECT_EQ(e.AreaCode, "");
  EXPECT_EQ(e.Model, "KT-36");
}

} // namespace
