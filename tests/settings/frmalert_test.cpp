// The emergency-alarm dialog over AlertData: lists, what a stored record
// shows and what OK stores back, the enable rules, Cancel, and a 5-Tone ID
// code that the dialog cannot show.

#include "core/defaults.h"
#include "core/state.h"
#include "settings/FrmAlert.h"
#include "settings/alertlogic.h"
#include "tests/core/installfolder.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include <initializer_list>
#include <memory>

namespace {

// Returns a reference into the process-wide working data, so a test that writes through it changes
// the record itself. Such writes come before open(), because the dialog fills its controls from
// the record while it is built.
AlertType &alert() {
  return state().WorkingData.RadioSettings.AlertData;
}

// The channels in use, by slot, in list order.
void useAlertChannels(std::initializer_list<int> slotList) {
  // Fills the list from index 0 and leaves records past the new count as they were. After {2, 13,
  // 4, 201, 205}, a call with {201, 202} still has slot 4 at index 2, and only ChannelCount keeps
  // it out of use.
  int n = 0;
  for (const int slot : slotList) {
    ChannelRecord &r = state().ChannelList[static_cast<std::size_t>(n++)];
    r = ChannelRecord{};
    r.Slot = static_cast<int16>(slot);
    r.Valid = 1;
  }
  state().WorkingData.ChannelCount = static_cast<int16>(n);
}

// Memories are numbered from 1 as on screen, so 7 means Codes[6]. Every length is cleared first,
// which makes a second call replace the earlier set; with an empty list no memory is defined.
void defineMemories(std::initializer_list<int> memories) {
  for (auto &code : state().WorkingData.RadioSettings.DtmfData.Codes)
    code.Length = 0;
  for (const int m : memories) {
    auto &code = state().WorkingData.RadioSettings.DtmfData.Codes[static_cast<std::size_t>(m - 1)];
    code.Digits.assign("123");
    code.Length = 3;
  }
}

// An item picked by the user, as a mouse or key choice does.
void userPicks(platform::DropDownList *list, int index) {
  // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the signal
  // is sent by hand. The index is set first so that a handler finds the new item already current.
  list->setCurrentIndex(index);
  emit list->activated(index);
}

// Every byte in range: a DTMF alarm with code M2 on channel 3.
AlertType validAlert() {
  AlertType a;
  // The position is the byte number used with alertByte throughout these tests. Byte 2 holds the
  // code memory counted from 0, so 1 is M2; byte 7 holds the channel number as listed, so 3 stands
  // for slot 4.
  const int bytes[12] = {1, 1, 1, 10, 20, 30, 0, 3, 5, 1, 7, 60};
  for (int n = 0; n < 12; ++n)
    alertByte(a, n) = static_cast<byte>(bytes[n]);
  return a;
}

// Each test starts with three ordinary channels, two special slots, the memories M2 and M7 and a
// record in range. SetAllDefaults has to run before the other steps of SetUp, since it would
// overwrite what they store.
class FrmAlertTest : public ::testing::Test {
protected:
  void SetUp() override {
    SetAllDefaults();
    useAlertChannels({2, 13, 4, 201, 205});
    defineMemories({2, 7});
    alert() = validAlert();
  }
  // Builds a new dialog over the current record without showing it; clicks work on it all the
  // same. The previous dialog is destroyed here, so a reference from an earlier call must not be
  // used afterwards.
  FrmAlert &open() {
    form = std::make_unique<FrmAlert>();
    return *form;
  }
  // OK on the dialog as it opened; the record it stores.
  AlertType okAsOpened() {
    open().CommandOK->click();
    return alert();
  }

  // Declared before the form so that it is built first and outlives the dialog, as members are
  // destroyed in reverse order.
  installtest::InstallFolder install;
  std::unique_ptr<FrmAlert> form;
};

} // namespace

TEST(AlertLists, ChannelsListNumericallyOnceWithoutSpecialSlots) {
  ChannelArray channels{};
  // Slots count from 1 and the items from 0, so slot 13 is listed as "12". Slot 4 occurs twice but
  // gives one "3", and 201 and 206 give nothing. Sorted as text, "100" would come before "12" and
  // "3".
  const int slotList[] = {13, 4, 201, 4, 101, 1, 206};
  for (std::size_t i = 0; i < std::size(slotList); ++i)
    channels[i].Slot = static_cast<int16>(slotList[i]);
  EXPECT_EQ(emergencyChannelItems(channels, 7), QStringList({"0", "3", "12", "100"}));
  // The second argument limits how many records are read: with 2 only slots 13 and 4 count,
  // although the array holds more.
  EXPECT_EQ(emergencyChannelItems(channels, 2), QStringList({"3", "12"}));
  EXPECT_TRUE(emergencyChannelItems(channels, 0).isEmpty());

  DtmfType dtmf;
  dtmf.Codes[0].Length = 1;
  dtmf.Codes[15].Length = 24;
  // A memory is listed only when its length is positive, so a negative length counts as empty,
  // just like 0.
  dtmf.Codes[3].Length = -1;
  EXPECT_EQ(alertIdCodeItems(dtmf), QStringList({"M1", "M16"}));
}

TEST_F(FrmAlertTest, LoadedHiddenItShowsTheRecordForPrinting) {
  FrmAlert &f = open();
  EXPECT_EQ(f.windowTitle(), "Emergency Alarm");
  EXPECT_EQ(f.Label1[FrmAlert::lblAlarmMode]->text(), "Alarm Mode");
  EXPECT_EQ(f.Label1[FrmAlert::lblEmergencyChannel]->text(), "Emergency Channel");
  EXPECT_EQ(f.Frame1->title(), "Lone Worker");
  EXPECT_EQ(f.Check1->text(), "Auto Detect");
  EXPECT_EQ(f.Label2[FrmAlert::lblLoneWorkerTime]->text(), "Lone Worker Time (s)");
  // The texts stand in the order of the Combo1 indexes from 0 to cboChannelSelect; the loop below
  // pairs them by position.
  const char *shown[] = {"Remote Alarm", "DTMF", "M2", "10", "20", "30", "Assigned Channel"};
  for (int i = 0; i <= FrmAlert::cboChannelSelect; ++i)
    EXPECT_EQ(f.Combo1[i]->Text(), shown[i]) << i;
  EXPECT_EQ(f.Combo1[FrmAlert::cboEmergencyChannel]->Text(), "3");
  EXPECT_EQ(f.Combo1[FrmAlert::cboAlarmPeriod]->Text(), "5");
  EXPECT_EQ(f.Check1->Value(), 1);
  EXPECT_EQ(f.Combo2[FrmAlert::cboPreAlertTime]->Text(), "7");
  EXPECT_EQ(f.Combo2[FrmAlert::cboLoneWorkerTime]->Text(), "60");
  EXPECT_EQ(f.Combo1[FrmAlert::cboEmergencyChannel]->ListCount(), 3) << "channels 1, 12 and 3";
  EXPECT_EQ(f.Combo1[FrmAlert::cboIdCode]->ListCount(), 2);
  EXPECT_EQ(f.Combo1[FrmAlert::cboAlarmPeriod]->List(0), "Off");
  // 254 items starting at 1 leave no room for 0 or 255, the two values that the out-of-range test
  // stores in this byte.
  EXPECT_EQ(f.Combo2[FrmAlert::cboPreAlertTime]->ListCount(), 254);
  EXPECT_EQ(f.Combo2[FrmAlert::cboLoneWorkerTime]->List(0), "5");
  // isHidden asks about the control's own state. isVisible would be false for every control here,
  // because the dialog is never shown.
  EXPECT_TRUE(f.Combo1[FrmAlert::cboEmergencyBand]->isHidden());
  EXPECT_TRUE(f.Label1[FrmAlert::lblEmergencyBand]->isHidden());
  EXPECT_TRUE(f.Frame1->isHidden());
  EXPECT_EQ(f.Combo1[FrmAlert::cboEmergencyBand]->ListCount(), 0);

  // A record with every value in range comes back unchanged.
  EXPECT_EQ(okAsOpened(), validAlert());
}

TEST_F(FrmAlertTest, OutOfRangeValuesShowTheFirstItemAndOkStoresIt) {
  // Where the table's control lies outside Combo1.
  constexpr int kOnCombo2 = 10;
  // The offsets keep three kinds of control apart in one number: 12 is Combo2(2), for example.
  // Combo1 indexes therefore have to stay below 10 and Combo2 indexes below 10 as well.
  constexpr int kOnCheck1 = 20;
  // Each row spoils one byte of a valid record. Byte 10 has two rows, one for each end of its
  // range. The last row is the counterpart: 255 is in range for byte 8 and has to survive.
  const struct {
    int byte, stored;
    int control; // Combo1 index, or kOnCombo2 + n for Combo2(n), kOnCheck1 for Check1
    const char *shown;
    // This is the value of the item and not its list position: the first lone worker item is "5"
    // at index 0, and 5 is stored.
    int storedAfter;
  } cases[] = {
      {0, 9, FrmAlert::cboAlarmMode, "Local Alarm", 0},
      {1, 7, FrmAlert::cboIdCodeType, "None", 0},
      {3, 0, FrmAlert::cboAlarmTime, "1", 1},
      {4, 0, FrmAlert::cboTxTime, "1", 1},
      {5, 0, FrmAlert::cboRxTime, "1", 1},
      {6, 5, FrmAlert::cboChannelSelect, "Assigned Channel", 0},
      {7, 150, FrmAlert::cboEmergencyChannel, "1", 1},
      {9, 7, kOnCheck1, "", 0},
      {10, 0, kOnCombo2 + FrmAlert::cboPreAlertTime, "1", 1},
      {10, 255, kOnCombo2 + FrmAlert::cboPreAlertTime, "1", 1},
      {11, 3, kOnCombo2 + FrmAlert::cboLoneWorkerTime, "5", 5},
      {8, 255, FrmAlert::cboAlarmPeriod, "255", 255},
  };
  for (const auto &c : cases) {
    // Starts again from a full valid record, so that what OK stored for the previous row cannot
    // affect this one.
    alert() = validAlert();
    alertByte(alert(), c.byte) = static_cast<byte>(c.stored);
    FrmAlert &f = open();
    // The check box has to be tested first, because its marker 20 also satisfies the Combo2
    // condition and would index Combo2 at 10.
    if (c.control == kOnCheck1)
      EXPECT_FALSE(f.Check1->isChecked()) << c.byte;
    else if (c.control >= kOnCombo2)
      EXPECT_EQ(f.Combo2[c.control - kOnCombo2]->Text(), c.shown) << c.byte;
    else
      EXPECT_EQ(f.Combo1[c.control]->Text(), c.shown) << c.byte;
    f.CommandOK->click();
    EXPECT_EQ(alertByte(alert(), c.byte), c.storedAfter) << c.byte << " " << c.stored;
  }
}

TEST_F(FrmAlertTest, AnEmptiedOrMissingCodeMemory) {
  // M5 is stored but has been emptied: the first defined memory shows and
  // OK stores it.
  alertByte(alert(), 2) = 4;
  // Byte 2 is 4, which means Codes[4], and only M2 and M7 have a length. The list is therefore M2,
  // M7, and its first item stores 1.
  FrmAlert &f = open();
  EXPECT_EQ(f.Combo1[FrmAlert::cboIdCode]->Text(), "M2");
  f.CommandOK->click();
  EXPECT_EQ(alertByte(alert(), 1), 1);
  EXPECT_EQ(alertByte(alert(), 2), 1);

  // No memory holds a code: an empty list, and OK stores 0.
  defineMemories({});
  alertByte(alert(), 2) = 6;
  FrmAlert &g = open();
  EXPECT_EQ(g.Combo1[FrmAlert::cboIdCode]->ListCount(), 0);
  EXPECT_EQ(g.Combo1[FrmAlert::cboIdCode]->Text(), "");
  g.CommandOK->click();
  // An empty list has no item to take a value from. The 0 stored is the same number that M1 would
  // have, although M1 holds no code here.
  EXPECT_EQ(alertByte(alert(), 2), 0);

  // No memory channel: byte 7 becomes 1.
  useAlertChannels({201, 202});
  FrmAlert &h = open();
  // Both slots are special ones, so nothing is listed even though two channels are in use. The
  // byte held 3 until this OK.
  EXPECT_EQ(h.Combo1[FrmAlert::cboEmergencyChannel]->ListCount(), 0);
  h.CommandOK->click();
  EXPECT_EQ(alertByte(alert(), 7), 1);
}

TEST_F(FrmAlertTest, SwitchingTheTypeRefillsTheCodeListFromTheStoredMemory) {
  alertByte(alert(), 1) = 0;
  alertByte(alert(), 2) = 6; // M7
  FrmAlert &f = open();
  // With type 0 the list stays empty, yet byte 2 keeps its 6; the switch below depends on that
  // value still being in the record.
  EXPECT_EQ(f.Combo1[FrmAlert::cboIdCode]->ListCount(), 0);
  f.Combo1[FrmAlert::cboIdCodeType]->setListIndex(1);
  EXPECT_EQ(f.Combo1[FrmAlert::cboIdCode]->ListCount(), 2);
  // M7 is the second item, so this cannot be the fallback to the first one.
  EXPECT_EQ(f.Combo1[FrmAlert::cboIdCode]->Text(), "M7");
  // Chooses M2 without pressing OK. The record still says 6, which is why the refill after
  // switching the type away and back shows M7 again.
  f.Combo1[FrmAlert::cboIdCode]->setListIndex(0);
  f.Combo1[FrmAlert::cboIdCodeType]->setListIndex(0);
  EXPECT_EQ(f.Combo1[FrmAlert::cboIdCode]->ListCount(), 0);
  f.Combo1[FrmAlert::cboIdCodeType]->setListIndex(1);
  EXPECT_EQ(f.Combo1[FrmAlert::cboIdCode]->Text(), "M7")
      << "the stored memory, not the earlier choice";
  f.Combo1[FrmAlert::cboIdCode]->setListIndex(0);
  f.CommandOK->click();
  EXPECT_EQ(alertByte(alert(), 2), 1);
}

TEST_F(FrmAlertTest, EnableRulesFollowModeChannelSelectionAndAutoDetect) {
  FrmAlert &f = open();
  // A remote alarm: ID code, transmit and receive times; no alarm time.
  EXPECT_FALSE(f.Combo1[FrmAlert::cboAlarmTime]->isEnabled());
  for (const int i :
       {FrmAlert::cboIdCodeType, FrmAlert::cboIdCode, FrmAlert::cboTxTime, FrmAlert::cboRxTime})
    EXPECT_TRUE(f.Combo1[i]->isEnabled()) << i;
  // Mode 0 is the local alarm, which turns the rule round: the alarm time becomes available and
  // the four controls checked above are disabled.
  f.Combo1[FrmAlert::cboAlarmMode]->setListIndex(0);
  EXPECT_TRUE(f.Combo1[FrmAlert::cboAlarmTime]->isEnabled());
  for (const int i :
       {FrmAlert::cboIdCodeType, FrmAlert::cboIdCode, FrmAlert::cboTxTime, FrmAlert::cboRxTime})
    EXPECT_FALSE(f.Combo1[i]->isEnabled()) << i;

  EXPECT_TRUE(f.Combo1[FrmAlert::cboEmergencyChannel]->isEnabled());
  f.Combo1[FrmAlert::cboChannelSelect]->setListIndex(1);
  // The band list is hidden but follows the channel selection all the same, together with the
  // channel list.
  EXPECT_FALSE(f.Combo1[FrmAlert::cboEmergencyBand]->isEnabled());
  EXPECT_FALSE(f.Combo1[FrmAlert::cboEmergencyChannel]->isEnabled());
  f.Combo1[FrmAlert::cboChannelSelect]->setListIndex(0);
  EXPECT_TRUE(f.Combo1[FrmAlert::cboEmergencyBand]->isEnabled());

  EXPECT_TRUE(f.Combo2[FrmAlert::cboPreAlertTime]->isEnabled());
  f.Check1->setValue(0);
  EXPECT_FALSE(f.Combo2[FrmAlert::cboPreAlertTime]->isEnabled());
  EXPECT_FALSE(f.Combo2[FrmAlert::cboLoneWorkerTime]->isEnabled());

  // Disabled lists are read like the others.
  f.CommandOK->click();
  EXPECT_EQ(alertByte(alert(), 0), 0);
  // The transmit time was disabled by the local mode and still stores its 20, so disabling a list
  // neither clears nor skips its byte.
  EXPECT_EQ(alertByte(alert(), 4), 20);
  EXPECT_EQ(alertByte(alert(), 9), 0);
}

TEST_F(FrmAlertTest, CancelLeavesTheRecordAsItWas) {
  alertByte(alert(), 3) = 0; // shown as 1, but not stored on Cancel
  // Copied after byte 3 was spoiled. The comparison therefore also proves that opening the dialog
  // does not write the repaired 1 back.
  const AlertType before = alert();
  FrmAlert &f = open();
  // The spy has to exist before the click, since it records only signals emitted after its
  // creation.
  QSignalSpy finished(&f, &QDialog::finished);
  f.Combo1[FrmAlert::cboAlarmMode]->setListIndex(3);
  f.Combo1[FrmAlert::cboAlarmPeriod]->setListIndex(0);
  f.CommandCancel->click();
  ASSERT_EQ(finished.size(), 1);
  EXPECT_EQ(alert(), before);
  // Escape and the title-bar close are Cancel too.
  FrmAlert &g = open();
  g.Combo1[FrmAlert::cboAlarmMode]->setListIndex(3);
  g.reject();
  EXPECT_EQ(alert(), before);
}

TEST_F(FrmAlertTest, AFiveToneIdCodePassesThroughUnlessTheTypeIsChosen) {
  alertByte(alert(), 1) = kAlertIdCodeFiveTone;
  // 37 is no code memory, as those run from 0 to 15. It has to pass through OK as it is while the
  // stored type is 5-Tone.
  alertByte(alert(), 2) = 37;
  FrmAlert &f = open();
  // The type list has no 5-Tone item: it shows the stored type marked.
  EXPECT_EQ(f.Combo1[FrmAlert::cboIdCodeType]->ListIndex(), -1);
  EXPECT_EQ(f.Combo1[FrmAlert::cboIdCodeType]->markedValue(), GetLangText(9429).arg(2));
  EXPECT_EQ(f.Combo1[FrmAlert::cboIdCode]->ListCount(), 0);
  // The list starts at 1, so index 99 is the value 100. An edit elsewhere must reach the record
  // without disturbing the type and code bytes.
  f.Combo1[FrmAlert::cboTxTime]->setListIndex(99);
  f.CommandOK->click();
  EXPECT_EQ(alertByte(alert(), 1), 2);
  EXPECT_EQ(alertByte(alert(), 2), 37);
  EXPECT_EQ(alertByte(alert(), 4), 100);

  // The user picks a type: it is stored, "None" too.
  const struct {
    int pick;
    // For pick 1 the list is filled with M2 and M7; 37 matches neither, so the first item stores
    // 1. For pick 0 the list is empty and the code becomes 0.
    int type, code;
  } picks[] = {{1, 1, 1}, {0, 0, 0}};
  for (const auto &p : picks) {
    alertByte(alert(), 1) = kAlertIdCodeFiveTone;
    alertByte(alert(), 2) = 37;
    FrmAlert &g = open();
    // Goes through activated as a real choice does. The run above, where the type list was left
    // alone, kept type 2; here the picked type replaces it.
    userPicks(g.Combo1[FrmAlert::cboIdCodeType], p.pick);
    g.CommandOK->click();
    EXPECT_EQ(alertByte(alert(), 1), p.type) << p.pick;
    EXPECT_EQ(alertByte(alert(), 2), p.code) << p.pick;
  }
}
