// The function-options dialog: what it shows of the options, how a choice is
// stored, and that only OK keeps anything.

#include "settings/FrmOption.h"
#include "settings/optionlists.h"

#include "core/defaults.h"
#include "core/state.h"
#include "core/uihooks.h"
#include "tests/core/installfolder.h"
#include "tests/testsupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kt36 {
namespace {

// Builds the real options dialog on prepared working data, works its controls by code or by
// simulated keys and clicks, and compares what the controls show with what the global state holds
// before and after OK. The fixture lays defaults, three channels and two FM entries under the
// dialog tests and counts the calls that rebuild the tree. A test writes its stored values through
// options() first and constructs FrmOption afterwards, because the dialog takes over the stored
// values while it is constructed and then works on a copy until OK. The closing test calls the
// conversions between text and value directly, without a dialog.
OptionType &options() {
  return state().WorkingData.RadioSettings.OptionData;
}

// Puts the slots into ChannelList from index 0 on, in the order given, so a test can enter them
// unsorted and check that the dialog sorts them. The number of slots is not checked against the
// size of the list.
void useChannels(std::initializer_list<int> inUse) {
  ProgramState &s = state();
  int n = 0;
  for (int slot : inUse) {
    // A fresh record first, so no field of a channel put here earlier survives.
    s.ChannelList[static_cast<std::size_t>(n)] = ChannelRecord{};
    s.ChannelList[static_cast<std::size_t>(n)].Slot = static_cast<int16>(slot);
    s.ChannelList[static_cast<std::size_t>(n)].Valid = 1;
    ++n;
  }
  // Records past the new count stay in the list, and the count alone takes them out of use: after
  // {2, 3, 12} a call with {205, 206} leaves slot 12 at index 2 with a count of 2.
  s.WorkingData.ChannelCount = static_cast<int16>(n);
}

// The numbers are indexes into FmChannels, and the dialog shows index 100 as "VFO". Just the Used
// flag is touched; the rest of an entry stays as it was.
void useFm(std::initializer_list<int> entries) {
  // Clearing all flags first makes the call replace the former choice, so an empty list means no
  // FM entry in use.
  for (auto &fm : state().WorkingData.FmChannels)
    fm.Used = 0;
  for (int e : entries)
    state().WorkingData.FmChannels[static_cast<std::size_t>(e)].Used = 1;
}

// Box k of the power-on message, one character each.
platform::TextBox *messageChar(const FrmOption &form, int k) {
  // k counts from 0 and has to stay below kPowerOnBoxes, since the boxes from there on are the
  // hidden ones.
  return form.Text1[FrmOption::txtFirstMessageChar + k];
}

using testsupport::itemsOf;

// Fixture of the dialog tests. Googletest makes a new object for each test, so the rebuild counter
// starts at 0 every time.
class OptionDialogTest : public ::testing::Test {
protected:
  // The defaults come first and the channels and FM entries are laid over them. Slots 2, 3 and 12
  // are the channels the dialog calls 1, 2 and 11.
  void SetUp() override {
    SetAllDefaults();
    useChannels({2, 3, 12});
    useFm({0, 100});
    // Stands in for the real tree rebuild. The count tells a kept change from a dropped one:
    // loading and Cancel must leave it at 0, and one OK must raise it to exactly 1.
    ui::hooks().loadShowTree = [this] { ++treeRebuilds; };
  }
  // Shows a loaded dialog and makes it active, for keys and focus.
  static void showActive(FrmOption &form) {
    form.show();
    // ASSERT_TRUE works only in a function that returns void. On failure it ends this helper, and
    // the calling test runs on with the failure recorded.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  }
  // Handles the events still waiting in the queue, so that a check after a key press sees the
  // focus and texts as they finally are.
  static void settle() { QCoreApplication::processEvents(); }

  // Being a member, it exists before SetUp runs and lasts until the test object is destroyed.
  installtest::InstallFolder install;
  int treeRebuilds = 0;
};

// ---- Loading --------------------------------------------------------------------------------

TEST_F(OptionDialogTest, LoadingHiddenFillsEveryCaptionAndListHiddenOnesIncluded) {
  // Stored before the dialog is built, so that the hidden list has a value other than 0 to show; 2
  // reads "Busy" below.
  options().BusyLockOption = 2;
  FrmOption form;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Function Setting"));
  EXPECT_EQ(form.Label1[FrmOption::lblDisplayMode]->text(), QStringLiteral("Display Mode"));
  EXPECT_EQ(form.Label1[FrmOption::lblAutoPowerOff]->text(), QStringLiteral("Auto Power Off"));
  EXPECT_EQ(form.Label1[FrmOption::lblBusyLock]->text(), QStringLiteral("Busy Lock"));
  EXPECT_EQ(form.Label1[FrmOption::lblPf1Key]->text(), QStringLiteral("PF1 Key"));
  // This label has no caption of its own and is hidden as well, as checked further down.
  EXPECT_EQ(form.Label1[FrmOption::lblDisplayDetail]->text(), QString());
  EXPECT_EQ(form.Label2->text(), QStringLiteral("Power-On Message"));
  EXPECT_EQ(form.Check1[FrmOption::chkFunctionOperation]->text(),
            QStringLiteral("Function Operation"));
  EXPECT_EQ(form.Check1[FrmOption::chkVoicePrompt]->text(), QStringLiteral("Voice Prompt"));
  EXPECT_EQ(form.Check1[FrmOption::chkFmRadio]->text(), QStringLiteral("FM Radio"));
  EXPECT_EQ(form.Check2->text(), QStringLiteral("Power-On Password"));
  // text() gives the caption with its "&", which marks the shortcut letter and is not drawn as
  // such.
  EXPECT_EQ(form.CommandOK->text(), QStringLiteral("&OK"));

  // Every list is filled, the hidden busy lock too, and shows its value.
  for (int i = 0; i < FrmOption::kCombo1Count; ++i)
    EXPECT_GT(form.Combo1[i]->ListCount(), 0) << "Combo1(" << i << ")";
  // isHidden() reports an explicit hide and so works on a dialog that was never shown. isVisible()
  // would be false for every control here and prove nothing.
  EXPECT_TRUE(form.Combo1[FrmOption::cboBusyLock]->isHidden());
  EXPECT_TRUE(form.Label1[FrmOption::lblBusyLock]->isHidden());
  EXPECT_TRUE(form.Label1[FrmOption::lblDisplayDetail]->isHidden());
  EXPECT_EQ(form.Combo1[FrmOption::cboBusyLock]->Text(), QStringLiteral("Busy"));
  // "Off" and 27 times: position 27 reads 270s, which is ten seconds for each position.
  EXPECT_EQ(form.Combo1[FrmOption::cboTot]->ListCount(), 28);
  EXPECT_EQ(form.Combo1[FrmOption::cboTot]->List(0), QStringLiteral("Off"));
  EXPECT_EQ(form.Combo1[FrmOption::cboTot]->List(27), QStringLiteral("270s"));
  // The 26 items run from 0.5 to 3.0, so a position adds a tenth: position 25 is 0.5 + 2.5 = 3.0.
  EXPECT_EQ(itemsOf(form.Combo1[FrmOption::cboVoxDelay]).size(), 26);
  EXPECT_EQ(form.Combo1[FrmOption::cboVoxDelay]->List(0), QStringLiteral("0.5"));
  EXPECT_EQ(form.Combo1[FrmOption::cboVoxDelay]->List(25), QStringLiteral("3.0"));
  EXPECT_EQ(itemsOf(form.Combo1[FrmOption::cboPf1Key]),
            (QStringList{"Off", "VOLT", "CALL", "ALARM", "SUBPTT"}));
  EXPECT_EQ(itemsOf(form.Combo1[FrmOption::cboSubDisplay]),
            (QStringList{"Frequency", "Voltage", "Off"}));
  EXPECT_EQ(itemsOf(form.Combo1[FrmOption::cboVoxLevel]).size(), 11);
  // The message boxes: twelve shown, twenty more and the password never.
  for (int i = 0; i < FrmOption::kText1Count; ++i)
    EXPECT_EQ(form.Text1[i]->isHidden(), i >= kPowerOnBoxes) << "Text1(" << i << ")";
  EXPECT_TRUE(form.Text2->isHidden());
  EXPECT_TRUE(form.Check2->isHidden());
  EXPECT_EQ(form.Text2->text(), QString());
  // Loading changes no data.
  EXPECT_EQ(treeRebuilds, 0);
}

TEST_F(OptionDialogTest, ChineseTextsFillTheListsAndCaptions) {
  // The language has to be set before the dialog is built, because captions and list items are
  // filled in during construction.
  setLanguage(kLanguageChinese);
  FrmOption form;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("功能设置"));
  EXPECT_EQ(form.Combo1[FrmOption::cboTot]->List(27), QStringLiteral("270秒"));
  EXPECT_EQ(form.Check1[FrmOption::chkFmRadio]->text(), QStringLiteral("收音机"));
  EXPECT_EQ(form.CommandCancel->text(), QStringLiteral("取消(&C)"));
}

// ---- The display mode -----------------------------------------------------------------------

TEST_F(OptionDialogTest, TheDisplayModeHoldsTheStyleListsOnLoadAndOnAPick) {
  // One row is a stored mode, what the dialog looks like on opening, and what a pick then does.
  // Opening leaves the styles alone, while a pick sets both styles to one value: 0 for mode 0, and
  // 1 for modes 1 and 2.
  struct Case {
    int stored;         // DisplayMode as stored
    bool enabledOnLoad; // the style lists on opening
    int picked;         // the mode the user then picks
    int style;          // what both style lists then show and store
    bool enabled;
    bool detailShown;
  };
  // Mode 1 alone disables the style lists and shows the detail list; even a stored 7 opens with
  // them enabled. Each row picks a mode different from the stored one, so the pick is always a
  // real change.
  const Case cases[] = {
      {1, false, 0, 0, true, false}, {0, true, 1, 1, false, true}, {0, true, 2, 1, true, false},
      {2, true, 1, 1, false, true},  {7, true, 2, 1, true, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE("stored " + std::to_string(c.stored) + ", picked " + std::to_string(c.picked));
    // All four fields are set anew for every row, since the OK at the end of the row before has
    // overwritten them.
    options().DisplayMode = static_cast<int16>(c.stored);
    // The two styles differ on purpose: lists that showed each other's value, or were levelled on
    // opening already, would fail the checks below.
    options().DisplayTypeA = 1;
    options().DisplayTypeB = 0;
    options().DisplayOption = 1;
    FrmOption form;
    // On opening the lists show their own stored values, whatever the mode.
    EXPECT_EQ(form.Combo1[FrmOption::cboDisplayStyle1]->ListIndex(), 1);
    EXPECT_EQ(form.Combo1[FrmOption::cboDisplayStyle2]->ListIndex(), 0);
    EXPECT_EQ(form.Combo1[FrmOption::cboDisplayStyle1]->isEnabled(), c.enabledOnLoad);
    EXPECT_EQ(form.Combo1[FrmOption::cboDisplayStyle2]->isEnabled(), c.enabledOnLoad);
    // One flag serves both checks, because the detail list is hidden exactly when the style lists
    // are enabled.
    EXPECT_EQ(form.Combo1[FrmOption::cboDisplayDetail]->isHidden(), c.enabledOnLoad);
    EXPECT_EQ(form.Combo1[FrmOption::cboDisplayDetail]->ListIndex(), 1);

    // Choosing the mode changes the dependent lists at once, before OK.
    form.Combo1[FrmOption::cboDisplayMode]->setListIndex(c.picked);
    EXPECT_EQ(form.Combo1[FrmOption::cboDisplayStyle1]->ListIndex(), c.style);
    EXPECT_EQ(form.Combo1[FrmOption::cboDisplayStyle2]->ListIndex(), c.style);
    // The stored detail was 1. A pick puts it back to 0, even for mode 1, where the detail list is
    // shown.
    EXPECT_EQ(form.Combo1[FrmOption::cboDisplayDetail]->ListIndex(), 0);
    EXPECT_EQ(form.Combo1[FrmOption::cboDisplayStyle1]->isEnabled(), c.enabled);
    EXPECT_EQ(form.Combo1[FrmOption::cboDisplayDetail]->isHidden(), !c.detailShown);
    form.CommandOK->click();
    EXPECT_EQ(options().DisplayMode, c.picked);
    EXPECT_EQ(options().DisplayTypeA, c.style);
    EXPECT_EQ(options().DisplayTypeB, c.style);
    EXPECT_EQ(options().DisplayOption, 0);
  }
}

TEST_F(OptionDialogTest, TheFmDisplayStyleShowsItsOwnValue) {
  // The two fields get different values, so a list that wrongly read DisplayTypeB would show 0
  // instead of 1.
  options().RadioDisplay = 1;
  options().DisplayTypeB = 0;
  FrmOption form;
  EXPECT_EQ(form.Combo1[FrmOption::cboFmDisplayStyle]->ListIndex(), 1);
}

// ---- Channels and FM ------------------------------------------------------------------------

TEST_F(OptionDialogTest, TheChannelListsHoldTheChannelsInUseInSlotOrder) {
  // Slot 12 is entered before 3 to prove the sorting. Slots 205 and 206 are in use too, but the
  // channel lists do not offer them.
  useChannels({2, 12, 3, 201, 205, 206});
  useFm({0, 5, 100});
  options().ChannelA = 11; // channel "11", slot 12
  options().ChannelB = 2;
  options().FmCurrentIndex = 100;
  FrmOption form;
  // A stored value is the slot less one: slots 2, 3, 12 and 201 are the values 1, 2, 11 and 200,
  // and 200 reads "PL1".
  EXPECT_EQ(itemsOf(form.Combo1[FrmOption::cboMemoryChannelA]),
            (QStringList{"1", "2", "11", "PL1"}));
  EXPECT_EQ(itemsOf(form.Combo1[FrmOption::cboMemoryChannelB]),
            itemsOf(form.Combo1[FrmOption::cboMemoryChannelA]));
  EXPECT_EQ(itemsOf(form.Combo1[FrmOption::cboFmChannel]), (QStringList{"0", "5", "VFO"}));
  EXPECT_EQ(form.Combo1[FrmOption::cboMemoryChannelA]->Text(), QStringLiteral("11"));
  EXPECT_EQ(form.Combo1[FrmOption::cboMemoryChannelB]->Text(), QStringLiteral("2"));
  EXPECT_EQ(form.Combo1[FrmOption::cboFmChannel]->Text(), QStringLiteral("VFO"));

  // setText picks the item with that text, so the test goes by what the user reads and not by a
  // position that shifts with the channels in use.
  form.Combo1[FrmOption::cboMemoryChannelA]->setText(QStringLiteral("PL1"));
  form.Combo1[FrmOption::cboMemoryChannelB]->setText(QStringLiteral("11"));
  form.Combo1[FrmOption::cboFmChannel]->setText(QStringLiteral("5"));
  form.CommandOK->click();
  // "PL1" is the third position after "1" but stores 200, so the stored number comes from the text
  // and not from the place in the list.
  EXPECT_EQ(options().ChannelA, 200);
  EXPECT_EQ(options().ChannelB, 11);
  EXPECT_EQ(options().FmCurrentIndex, 5);

  // The second dialog opens on the stored 5, so picking "VFO" is a change and shows that the text
  // is turned back into 100.
  FrmOption again;
  again.Combo1[FrmOption::cboFmChannel]->setText(QStringLiteral("VFO"));
  again.CommandOK->click();
  EXPECT_EQ(options().FmCurrentIndex, 100);
}

// A value no item shows is marked in its list and kept unless the user picks
// from that list; the PF1 key alone is repaired at OK, so a value past its
// items shows "Off" and becomes 0.
TEST_F(OptionDialogTest, AValueOutsideItsListIsShownMarkedAndKept) {
  options().ChannelA = 50; // no such channel in use
  options().FmCurrentIndex = 7;
  options().Tot = 99;
  options().VoxDelay = -3;
  // Neither 0 nor 1, so the check box can show it only as partially checked.
  options().FunctionFlagB = 2;
  // The PF1 list has five items, positions 0 to 4, so 9 lies past its end.
  state().WorkingData.OptPf1Key = 9;
  state().WorkingData.OptRadioFlag = 3;
  // Taken after the odd values are in place and before the dialog opens. The comparison at the end
  // covers the whole option block, while OptPf1Key and OptRadioFlag lie outside it and are checked
  // by name.
  const OptionType before = options();
  FrmOption form;
  const std::pair<int, const char *> marked[] = {{FrmOption::cboMemoryChannelA, "50"},
                                                 {FrmOption::cboFmChannel, "7"},
                                                 {FrmOption::cboTot, "99"},
                                                 {FrmOption::cboVoxDelay, "-3"}};
  for (const auto &[list, value] : marked) {
    // No item is selected, and the marked text carries the raw value in the placeholder of
    // language text 9429, so "-3" shows as stored and not as some nearby item.
    EXPECT_EQ(form.Combo1[list]->ListIndex(), -1) << list;
    EXPECT_EQ(form.Combo1[list]->markedValue(), GetLangText(9429).arg(QLatin1String(value)))
        << list;
  }
  EXPECT_EQ(form.Combo1[FrmOption::cboPf1Key]->Text(), QStringLiteral("Off"));
  EXPECT_FALSE(form.Combo1[FrmOption::cboPf1Key]->isMarked());
  EXPECT_EQ(form.Check1[FrmOption::chkInternalFunction]->checkState(), Qt::PartiallyChecked);
  // OK with no control touched: the stored numbers must come through unchanged, except the PF1
  // key, which goes from 9 to 0.
  form.CommandOK->click();
  EXPECT_EQ(options().ChannelA, 50);
  EXPECT_EQ(options().FmCurrentIndex, 7);
  EXPECT_EQ(options().Tot, 99);
  EXPECT_EQ(options().VoxDelay, -3);
  EXPECT_EQ(options().FunctionFlagB, 2);
  EXPECT_EQ(state().WorkingData.OptPf1Key, 0);
  EXPECT_EQ(state().WorkingData.OptRadioFlag, 3);
  // The power-on message, empty as a NUL, keeps its bytes.
  EXPECT_EQ(options(), before);
}

TEST_F(OptionDialogTest, EmptyListsShowNothingAndStoreNothing) {
  // Two channels are in use, yet the lists stay empty because neither slot is one they offer. This
  // is a different case from a channel count of 0.
  useChannels({205, 206});
  useFm({});
  options().ChannelA = 3;
  options().FmCurrentIndex = 4;
  FrmOption form;
  EXPECT_EQ(form.Combo1[FrmOption::cboMemoryChannelA]->ListIndex(), -1);
  EXPECT_EQ(form.Combo1[FrmOption::cboFmChannel]->ListIndex(), -1);
  // With no item selected there is nothing to store, so the old 3 and 4 remain instead of turning
  // into -1 or 0.
  form.CommandOK->click();
  EXPECT_EQ(options().ChannelA, 3);
  EXPECT_EQ(options().FmCurrentIndex, 4);
}

// ---- Lists and switches store at once into the copy, OK keeps them ----------------------------

TEST_F(OptionDialogTest, EachListAndSwitchStoresItsOwnField) {
  FrmOption form;
  // The pointer to member lets one loop compare any field. It fits because these lists store their
  // position as the value, without a conversion.
  struct ListCase {
    int list;
    int position;
    int16 OptionType::*field;
  };
  // No position is 0, so a list that stored nothing would show up against a field still at 0. The
  // display mode and its two style lists are left out, since picking a mode rewrites the styles.
  const ListCase lists[] = {
      {FrmOption::cboSquelchLevel1, 9, &OptionType::SquelchLevelA},
      {FrmOption::cboSquelchLevel2, 4, &OptionType::SquelchLevelB},
      {FrmOption::cboScanTime, 3, &OptionType::ScanTime},
      {FrmOption::cboFunctionKeyTime, 4, &OptionType::KeyTime},
      {FrmOption::cboBacklight, 2, &OptionType::Backlight},
      {FrmOption::cboBacklightColour, 1, &OptionType::BacklightColour},
      {FrmOption::cboSubDisplay, 2, &OptionType::SubDisplay},
      {FrmOption::cboSqlKey, 1, &OptionType::SqlKey},
      {FrmOption::cboMainBand, 1, &OptionType::MainSelect},
      {FrmOption::cboTot, 27, &OptionType::Tot},
      {FrmOption::cboAutoPowerOff, 3, &OptionType::AutoPowerOff},
      {FrmOption::cboPowerSave, 5, &OptionType::PowerSave},
      {FrmOption::cboToneBurst, 4, &OptionType::ToneBurst},
      {FrmOption::cboVoxLevel, 10, &OptionType::VoxLevel},
      {FrmOption::cboVoxDelay, 25, &OptionType::VoxDelay},
      {FrmOption::cboTailEliminationMode, 3, &OptionType::TailEliminationMode},
      {FrmOption::cboFmDisplayStyle, 1, &OptionType::RadioDisplay},
  };
  // All lists are set before any field is read, so a list that writes into a neighbour's field
  // spoils a value checked later.
  for (const ListCase &c : lists)
    form.Combo1[c.list]->setListIndex(c.position);
  // One click has to lead to 1, so this relies on the defaults leaving these boxes unchecked.
  const struct {
    int box;
    int16 OptionType::*field;
  } checks[] = {{FrmOption::chkFunctionOperation, &OptionType::FunctionFlagA},
                {FrmOption::chkInternalFunction, &OptionType::FunctionFlagB},
                {FrmOption::chkInitializeKey, &OptionType::FunctionFlagC},
                {FrmOption::chkTailElimination, &OptionType::TailElimination},
                {FrmOption::chkFullBand, &OptionType::FullBand},
                {FrmOption::chkAlarm, &OptionType::Alarm},
                {FrmOption::chkVoicePrompt, &OptionType::VoicePrompt}};
  for (const auto &c : checks)
    form.Check1[c.box]->click();
  // This box and the PF1 list store outside OptionType, which is why they cannot stand in the
  // tables above.
  form.Check1[FrmOption::chkFmRadio]->click();
  form.Combo1[FrmOption::cboPf1Key]->setListIndex(4);
  // Nothing reaches the data before OK.
  EXPECT_EQ(options().Tot, 0);
  EXPECT_EQ(state().WorkingData.OptPf1Key, 0);
  form.CommandOK->click();
  for (const ListCase &c : lists)
    EXPECT_EQ(options().*c.field, c.position) << "Combo1(" << c.list << ")";
  for (const auto &c : checks)
    EXPECT_EQ(options().*c.field, 1) << "Check1(" << c.box << ")";
  EXPECT_EQ(state().WorkingData.OptPf1Key, 4);
  EXPECT_EQ(state().WorkingData.OptRadioFlag, 1);
  // One rebuild for the whole OK, however many fields have changed.
  EXPECT_EQ(treeRebuilds, 1);
}

TEST_F(OptionDialogTest, CancelAndTheCloseButtonKeepNothing) {
  options().PowerOnText.assign("RADIO");
  state().WorkingData.OptPf1Key = 2;
  // A copy of the entire working data, so a change leaking out anywhere is caught, not just one in
  // the fields touched below.
  const DataFileType before = state().WorkingData;
  // Both ways out must act alike. The second round also starts from the untouched data that the
  // first has just proved.
  for (const bool viaClose : {false, true}) {
    FrmOption form;
    showActive(form);
    form.Combo1[FrmOption::cboTot]->setListIndex(5);
    form.Combo1[FrmOption::cboDisplayMode]->setListIndex(1);
    form.Check1[FrmOption::chkFullBand]->click();
    form.Check1[FrmOption::chkFmRadio]->click();
    form.Combo1[FrmOption::cboPf1Key]->setListIndex(3);
    // The message counts as well: it must not reach the data when the box changes, but only with
    // OK.
    messageChar(form, 0)->setText(QStringLiteral("X"));
    if (viaClose)
      form.close();
    else
      form.CommandCancel->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(state().WorkingData, before) << (viaClose ? "close" : "Cancel");
    EXPECT_EQ(treeRebuilds, 0);
  }
  // The next opening shows the stored values.
  FrmOption again;
  // 0 again although 5 was picked twice, so the dropped copy does not live on in a later dialog.
  EXPECT_EQ(again.Combo1[FrmOption::cboTot]->ListIndex(), 0);
  EXPECT_EQ(messageChar(again, 0)->text(), QStringLiteral("R"));
  EXPECT_EQ(again.Combo1[FrmOption::cboPf1Key]->ListIndex(), 2);
}

TEST_F(OptionDialogTest, EscapeLeavesTheDialogOpenAndEnterPressesNoButton) {
  FrmOption form;
  showActive(form);
  // A freshly opened dialog starts in the first message box, which makes it the target of the
  // first Escape.
  EXPECT_TRUE(messageChar(form, 0)->hasFocus());
  QTest::keyClick(messageChar(form, 0), Qt::Key_Escape);
  form.Combo1[FrmOption::cboSquelchLevel1]->setFocus();
  // Enter acts like Tab here: it goes on to the next control, from squelch list 1 to squelch list
  // 2.
  QTest::keyClick(form.Combo1[FrmOption::cboSquelchLevel1], Qt::Key_Return);
  settle();
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.Combo1[FrmOption::cboSquelchLevel2]->hasFocus());
  // A default button would be pressed by Enter from other controls, so neither button may be one.
  EXPECT_FALSE(form.CommandOK->isDefault());
  EXPECT_FALSE(form.CommandCancel->isDefault());
  form.Check1[FrmOption::chkVoicePrompt]->setFocus();
  QTest::keyClick(form.Check1[FrmOption::chkVoicePrompt], Qt::Key_Return);
  settle();
  EXPECT_TRUE(form.CommandOK->hasFocus());
  // Enter moved the focus on to OK without switching the box.
  EXPECT_EQ(form.Check1[FrmOption::chkVoicePrompt]->Value(), 0);
}

TEST_F(OptionDialogTest, EscapeNeverClosesTheDialogWhereverTheFocusIs) {
  // The focus put where a click (the buttons: Tab) puts it; Escape pressed
  // there twice, also in an open list part, which the first one closes.
  enum How { Click, Tab, OpenList };
  // Each row holds a function and not a pointer, because every case builds its own dialog and the
  // control exists only then.
  const struct {
    const char *description;
    QWidget *(*control)(FrmOption &);
    How how;
  } cases[] = {
      {"message box", [](FrmOption &f) -> QWidget * { return messageChar(f, 3); }, Click},
      {"list", [](FrmOption &f) -> QWidget * { return f.Combo1[FrmOption::cboSquelchLevel1]; },
       Tab},
      {"list clicked open", [](FrmOption &f) -> QWidget * { return f.Combo1[FrmOption::cboTot]; },
       Click},
      {"list opened by key", [](FrmOption &f) -> QWidget * { return f.Combo1[FrmOption::cboTot]; },
       OpenList},
      {"PF1 list", [](FrmOption &f) -> QWidget * { return f.Combo1[FrmOption::cboPf1Key]; }, Tab},
      {"check box", [](FrmOption &f) -> QWidget * { return f.Check1[FrmOption::chkInitializeKey]; },
       Click},
      {"radio check box", [](FrmOption &f) -> QWidget * { return f.Check1[FrmOption::chkFmRadio]; },
       Click},
      {"OK button", [](FrmOption &f) -> QWidget * { return f.CommandOK; }, Tab},
      {"Cancel button", [](FrmOption &f) -> QWidget * { return f.CommandCancel; }, Tab},
      {"the frame", [](FrmOption &f) -> QWidget * { return f.Frame1; }, Click},
      {"a label", [](FrmOption &f) -> QWidget * { return f.Label1[FrmOption::lblFmDisplayStyle]; },
       Click},
      {"the dialog", [](FrmOption &f) -> QWidget * { return &f; }, Click},
  };
  for (const auto &c : cases) {
    FrmOption form;
    showActive(form);
    QWidget *control = c.control(form);
    // Null for a control that is not a list, which makes the list checks below skip it.
    auto *list = qobject_cast<platform::DropDownList *>(control);
    if (c.how == Click) {
      QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(4, 4));
    } else {
      // The buttons are reached this way since a click would press them and end the dialog.
      control->setFocus(Qt::TabFocusReason);
      if (c.how == OpenList)
        QTest::keyClick(control, Qt::Key_F4);
    }
    settle();
    if (list && c.how != Tab) {
      // Makes sure the list part really is open; otherwise the row would test Escape on a closed
      // list and pass for the wrong reason.
      ASSERT_TRUE(list->isDroppedDown()) << c.description;
    }
    // With an open list the first Escape closes the list part and the second meets the closed
    // list, where it could reach the dialog.
    for (int press = 0; press < 2; ++press) {
      // Looked up again for each press, as the first may move the focus. If nothing has the focus,
      // the key goes to the dialog itself.
      QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &form;
      // While the list part is open it is the one to get the keys, not the control that has the
      // focus.
      if (list && list->isDroppedDown())
        target = list->view();
      QTest::keyClick(target, Qt::Key_Escape);
      settle();
    }
    EXPECT_TRUE(form.isVisible()) << c.description;
    // result() is 0 while the dialog is open and also after a rejection, so this line rules out an
    // accept and the one above rules out closing.
    EXPECT_EQ(form.result(), 0) << c.description;
    if (list) {
      EXPECT_FALSE(list->isDroppedDown()) << c.description;
    }
    form.CommandCancel->click();
  }
}

// ---- The power-on message --------------------------------------------------------------------

TEST_F(OptionDialogTest, TheMessageWalksThroughTheBoxesAndBack) {
  // Made by count, because a std::string built from the literal "\0" would be empty.
  const std::string nul(1, '\0');
  const struct {
    const char *description;
    std::string stored;
    std::vector<std::string> boxes; // the first boxes; the rest are empty
    std::string back;               // all twelve characters after OK; a message
                                    // that reads as it did keeps its bytes
  } cases[] = {
      {"five letters", "HELLO", {"H", "E", "L", "L", "O"}, "HELLO       "},
      {"five letters, a NUL", "HELLO" + nul, {"H", "E", "L", "L", "O"}, "HELLO" + nul + "      "},
      {"an inner blank", "AB CD", {"A", "B", "", "C", "D"}, "AB CD       "},
      {"twelve",
       "0123456789AB",
       {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B"},
       "0123456789AB"},
      {"empty", nul, {}, nul + "           "},
      {"leading blanks", "  HI", {"", "", "H", "I"}, "  HI        "},
  };
  // The message comes back as twelve characters: "HELLO" and a NUL are six, followed by six
  // blanks. A blank inside or in front shows as an empty box and returns as a blank, so "AB CD"
  // leaves its third box empty and keeps its letters in place.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.description);
    options().PowerOnText.assign(c.stored);
    FrmOption form;
    for (int i = 0; i < kPowerOnBoxes; ++i) {
      // Rows name just the leading boxes; those past the end of the row must be empty.
      const std::string want = i < static_cast<int>(c.boxes.size()) ? c.boxes[i] : "";
      EXPECT_EQ(messageChar(form, i)->text().toStdString(), want) << "Text1(" << i << ")";
    }
    form.CommandOK->click();
    EXPECT_EQ(options().PowerOnText.raw(), c.back);
  }
  // Boxes the user empties store blanks, twelve for an empty message.
  options().PowerOnText.assign("HI" + nul);
  FrmOption form;
  messageChar(form, 0)->setText(QString());
  messageChar(form, 1)->setText(QString());
  form.CommandOK->click();
  // The NUL that was stored after "HI" is gone too: the message now reads differently, so its old
  // bytes are no longer kept.
  EXPECT_EQ(options().PowerOnText.raw(), "            ");
}

TEST_F(OptionDialogTest, TypingAMessageWalksThroughTheBoxes) {
  FrmOption form;
  showActive(form);
  ASSERT_TRUE(messageChar(form, 0)->hasFocus());
  QTest::keyClicks(messageChar(form, 0), QStringLiteral("H"));
  settle();
  EXPECT_EQ(messageChar(form, 0)->text(), QStringLiteral("H"));
  // A typed character fills its box and sends the focus on, so a message can be typed in one go.
  EXPECT_TRUE(messageChar(form, 1)->hasFocus());
  // "\" and "~" are refused and the focus stays.
  QTest::keyClicks(messageChar(form, 1), QStringLiteral("\\~"));
  settle();
  EXPECT_EQ(messageChar(form, 1)->text(), QString());
  EXPECT_TRUE(messageChar(form, 1)->hasFocus());
  QTest::keyClicks(messageChar(form, 1), QStringLiteral("i"));
  settle();
  EXPECT_TRUE(messageChar(form, 2)->hasFocus());
  // Backspace empties a box and stays.
  messageChar(form, 1)->setFocus();
  settle();
  QTest::keyClick(messageChar(form, 1), Qt::Key_Backspace);
  settle();
  EXPECT_EQ(messageChar(form, 1)->text(), QString());
  EXPECT_TRUE(messageChar(form, 1)->hasFocus());
  // A pasted text goes through the same rule and fits the one character.
  messageChar(form, 1)->insertFiltered(QStringLiteral("~yz"));
  // The "~" is dropped first, then "y" fills the box and "z" finds no room. Cutting to one
  // character before filtering would have left the box empty.
  EXPECT_EQ(messageChar(form, 1)->text(), QStringLiteral("y"));
  // The last box moves on to the display mode.
  messageChar(form, 11)->setFocus();
  settle();
  // Without Shift the key gives a small "z", which is the last character of the stored message.
  QTest::keyClick(messageChar(form, 11), Qt::Key_Z);
  settle();
  EXPECT_TRUE(form.Combo1[FrmOption::cboDisplayMode]->hasFocus());
  // Enter in a box moves on without typing.
  messageChar(form, 5)->setFocus();
  settle();
  QTest::keyClick(messageChar(form, 5), Qt::Key_Return);
  settle();
  EXPECT_TRUE(messageChar(form, 6)->hasFocus());
  form.CommandOK->click();
  // Box 0 holds "H", box 1 the pasted "y" and box 11 "z"; the nine untouched boxes between them
  // become blanks, twelve characters in all.
  EXPECT_EQ(options().PowerOnText.raw(), "Hy         z");
}

// ---- The logic on its own ---------------------------------------------------------------------

TEST(OptionLists, ChannelAndFmTextsAndValues) {
  // Every row is checked in both directions, so text and value must be exact inverses. Plain
  // numbers stand for themselves, and the named channels start at 200.
  const struct {
    const char *text;
    int value;
  } channels[] = {{"0", 0},     {"12", 12},   {"199", 199}, {"PL1", 200},
                  {"PU1", 201}, {"PL2", 202}, {"PU2", 203}};
  for (const auto &c : channels) {
    EXPECT_EQ(channelOptionValue(QLatin1String(c.text)), c.value) << c.text;
    EXPECT_EQ(channelOptionText(c.value), QLatin1String(c.text)) << c.text;
  }
  EXPECT_EQ(fmOptionValue(QStringLiteral("VFO")), 100);
  EXPECT_EQ(fmOptionValue(QStringLiteral("42")), 42);
  // A text that is neither "VFO" nor a number gives 0, which is also the value of a real entry.
  EXPECT_EQ(fmOptionValue(QStringLiteral("x")), 0);
  EXPECT_EQ(fmOptionText(100), QStringLiteral("VFO"));
  EXPECT_EQ(fmOptionText(7), QStringLiteral("7"));
}

} // namespace
} // namespace kt36
