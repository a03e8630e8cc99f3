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

OptionType &options() {
  return state().WorkingData.RadioSettings.OptionData;
}

void useChannels(std::initializer_list<int> inUse) {
  ProgramState &s = state();
  int n = 0;
  for (int slot : inUse) {
    s.ChannelList[static_cast<std::size_t>(n)] = ChannelRecord{};
    s.ChannelList[static_cast<std::size_t>(n)].Slot = static_cast<int16>(slot);
    s.ChannelList[static_cast<std::size_t>(n)].Valid = 1;
    ++n;
  }
  s.WorkingData.ChannelCount = static_cast<int16>(n);
}

void useFm(std::initializer_list<int> entries) {
  for (auto &fm : state().WorkingData.FmChannels)
    fm.Used = 0;
  for (int e : entries)
    state().WorkingData.FmChannels[static_cast<std::size_t>(e)].Used = 1;
}

using testsupport::itemsOf;

class OptionDialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    SetAllDefaults();
    useChannels({2, 3, 12});
    useFm({0, 100});
    ui::hooks().loadShowTree = [this] { ++treeRebuilds; };
  }
  // Shows a loaded dialog and makes it active, for keys and focus.
  static void showActive(FrmOption &form) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  }
  static void settle() { QCoreApplication::processEvents(); }

  installtest::InstallFolder install;
  int treeRebuilds = 0;
};

// ---- Loading --------------------------------------------------------------------------------

TEST_F(OptionDialogTest, LoadingHiddenFillsEveryCaptionAndListHiddenOnesIncluded) {
  options().BusyLockOption = 2;
  FrmOption form;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Function Setting"));
  EXPECT_EQ(form.Label1[0]->text(), QStringLiteral("Display Mode"));
  EXPECT_EQ(form.Label1[17]->text(), QStringLiteral("Auto Power Off"));
  EXPECT_EQ(form.Label1[19]->text(), QStringLiteral("Busy Lock"));
  EXPECT_EQ(form.Label1[25]->text(), QStringLiteral("PF1 Key"));
  EXPECT_EQ(form.Label1[18]->text(), QString());
  EXPECT_EQ(form.Label2->text(), QStringLiteral("Power-On Message"));
  EXPECT_EQ(form.Check1[0]->text(), QStringLiteral("Function Operation"));
  EXPECT_EQ(form.Check1[6]->text(), QStringLiteral("Voice Prompt"));
  EXPECT_EQ(form.Check1[7]->text(), QStringLiteral("FM Radio"));
  EXPECT_EQ(form.Check2->text(), QStringLiteral("Power-On Password"));
  EXPECT_EQ(form.CommandOK->text(), QStringLiteral("&OK"));

  // Every list is filled, the hidden busy lock too, and shows its value.
  for (int i = 0; i <= 25; ++i)
    EXPECT_GT(form.Combo1[i]->ListCount(), 0) << "Combo1(" << i << ")";
  EXPECT_TRUE(form.Combo1[19]->isHidden());
  EXPECT_TRUE(form.Label1[19]->isHidden());
  EXPECT_TRUE(form.Label1[18]->isHidden());
  EXPECT_EQ(form.Combo1[19]->Text(), QStringLiteral("Busy"));
  EXPECT_EQ(form.Combo1[16]->ListCount(), 28);
  EXPECT_EQ(form.Combo1[16]->List(0), QStringLiteral("Off"));
  EXPECT_EQ(form.Combo1[16]->List(27), QStringLiteral("270s"));
  EXPECT_EQ(itemsOf(form.Combo1[23]).size(), 26);
  EXPECT_EQ(form.Combo1[23]->List(0), QStringLiteral("0.5"));
  EXPECT_EQ(form.Combo1[23]->List(25), QStringLiteral("3.0"));
  EXPECT_EQ(itemsOf(form.Combo1[25]), (QStringList{"Off", "VOLT", "CALL", "ALARM", "SUBPTT"}));
  EXPECT_EQ(itemsOf(form.Combo1[13]), (QStringList{"Frequency", "Voltage", "Off"}));
  EXPECT_EQ(itemsOf(form.Combo1[22]).size(), 11);
  // The message boxes: twelve shown, twenty more and the password never.
  for (int i = 0; i < 32; ++i)
    EXPECT_EQ(form.Text1[i]->isHidden(), i >= 12) << "Text1(" << i << ")";
  EXPECT_TRUE(form.Text2->isHidden());
  EXPECT_TRUE(form.Check2->isHidden());
  EXPECT_EQ(form.Text2->text(), QString());
  // Loading changes no data.
  EXPECT_EQ(treeRebuilds, 0);
}

TEST_F(OptionDialogTest, ChineseTextsFillTheListsAndCaptions) {
  setLanguage(kLanguageChinese);
  FrmOption form;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("功能设置"));
  EXPECT_EQ(form.Combo1[16]->List(27), QStringLiteral("270秒"));
  EXPECT_EQ(form.Check1[7]->text(), QStringLiteral("收音机"));
  EXPECT_EQ(form.CommandCancel->text(), QStringLiteral("取消(&C)"));
}

// ---- The display mode -----------------------------------------------------------------------

TEST_F(OptionDialogTest, TheDisplayModeHoldsTheStyleListsOnLoadAndOnAPick) {
  struct Case {
    int stored;         // DisplayMode as stored
    bool enabledOnLoad; // the style lists on opening
    int picked;         // the mode the user then picks
    int style;          // what both style lists then show and store
    bool enabled;
    bool detailShown;
  };
  const Case cases[] = {
      {1, false, 0, 0, true, false}, {0, true, 1, 1, false, true}, {0, true, 2, 1, true, false},
      {2, true, 1, 1, false, true},  {7, true, 2, 1, true, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE("stored " + std::to_string(c.stored) + ", picked " + std::to_string(c.picked));
    options().DisplayMode = static_cast<int16>(c.stored);
    options().DisplayTypeA = 1;
    options().DisplayTypeB = 0;
    options().DisplayOption = 1;
    FrmOption form;
    // On opening the lists show their own stored values, whatever the mode.
    EXPECT_EQ(form.Combo1[1]->ListIndex(), 1);
    EXPECT_EQ(form.Combo1[2]->ListIndex(), 0);
    EXPECT_EQ(form.Combo1[1]->isEnabled(), c.enabledOnLoad);
    EXPECT_EQ(form.Combo1[2]->isEnabled(), c.enabledOnLoad);
    EXPECT_EQ(form.Combo1[18]->isHidden(), c.enabledOnLoad);
    EXPECT_EQ(form.Combo1[18]->ListIndex(), 1);

    form.Combo1[0]->setListIndex(c.picked);
    EXPECT_EQ(form.Combo1[1]->ListIndex(), c.style);
    EXPECT_EQ(form.Combo1[2]->ListIndex(), c.style);
    EXPECT_EQ(form.Combo1[18]->ListIndex(), 0);
    EXPECT_EQ(form.Combo1[1]->isEnabled(), c.enabled);
    EXPECT_EQ(form.Combo1[18]->isHidden(), !c.detailShown);
    form.CommandOK->click();
    EXPECT_EQ(options().DisplayMode, c.picked);
    EXPECT_EQ(options().DisplayTypeA, c.style);
    EXPECT_EQ(options().DisplayTypeB, c.style);
    EXPECT_EQ(options().DisplayOption, 0);
  }
}

TEST_F(OptionDialogTest, TheFmDisplayStyleShowsItsOwnValue) {
  options().RadioDisplay = 1;
  options().DisplayTypeB = 0;
  FrmOption form;
  EXPECT_EQ(form.Combo1[3]->ListIndex(), 1);
}

// ---- Channels and FM ------------------------------------------------------------------------

TEST_F(OptionDialogTest, TheChannelListsHoldTheChannelsInUseInSlotOrder) {
  useChannels({2, 12, 3, 201, 205, 206});
  useFm({0, 5, 100});
  options().ChannelA = 11; // channel "11", slot 12
  options().ChannelB = 2;
  options().FmCurrentIndex = 100;
  FrmOption form;
  EXPECT_EQ(itemsOf(form.Combo1[4]), (QStringList{"1", "2", "11", "PL1"}));
  EXPECT_EQ(itemsOf(form.Combo1[5]), itemsOf(form.Combo1[4]));
  EXPECT_EQ(itemsOf(form.Combo1[6]), (QStringList{"0", "5", "VFO"}));
  EXPECT_EQ(form.Combo1[4]->Text(), QStringLiteral("11"));
  EXPECT_EQ(form.Combo1[5]->Text(), QStringLiteral("2"));
  EXPECT_EQ(form.Combo1[6]->Text(), QStringLiteral("VFO"));

  form.Combo1[4]->setText(QStringLiteral("PL1"));
  form.Combo1[5]->setText(QStringLiteral("11"));
  form.Combo1[6]->setText(QStringLiteral("5"));
  form.CommandOK->click();
  EXPECT_EQ(options().ChannelA, 200);
  EXPECT_EQ(options().ChannelB, 11);
  EXPECT_EQ(options().FmCurrentIndex, 5);

  FrmOption again;
  again.Combo1[6]->setText(QStringLiteral("VFO"));
  again.CommandOK->click();
  EXPECT_EQ(options().FmCurrentIndex, 100);
}

// A value no item shows is kept unless the user picks from that list; the PF1
// key alone is read back from its list, so a value past its items becomes 0.
TEST_F(OptionDialogTest, AValueOutsideItsListIsShownAsTheFirstItemAndKept) {
  options().ChannelA = 50; // no such channel in use
  options().FmCurrentIndex = 7;
  options().Tot = 99;
  options().VoxDelay = -3;
  options().FunctionFlagB = 2;
  state().WorkingData.OptPf1Key = 9;
  state().WorkingData.OptRadioFlag = 3;
  const OptionType before = options();
  FrmOption form;
  EXPECT_EQ(form.Combo1[4]->ListIndex(), 0);
  EXPECT_EQ(form.Combo1[6]->ListIndex(), 0);
  EXPECT_EQ(form.Combo1[16]->ListIndex(), 0);
  EXPECT_EQ(form.Combo1[23]->ListIndex(), 0);
  EXPECT_EQ(form.Combo1[25]->Text(), QStringLiteral("Off"));
  EXPECT_FALSE(form.Check1[1]->isChecked());
  form.CommandOK->click();
  EXPECT_EQ(options().ChannelA, 50);
  EXPECT_EQ(options().FmCurrentIndex, 7);
  EXPECT_EQ(options().Tot, 99);
  EXPECT_EQ(options().VoxDelay, -3);
  EXPECT_EQ(options().FunctionFlagB, 2);
  EXPECT_EQ(state().WorkingData.OptPf1Key, 0);
  EXPECT_EQ(state().WorkingData.OptRadioFlag, 3);
  // The power-on message, empty as a NUL, comes back as twelve blanks.
  OptionType expected = before;
  expected.PowerOnText.assign("            ");
  EXPECT_EQ(options(), expected);
}

TEST_F(OptionDialogTest, EmptyListsShowNothingAndStoreNothing) {
  useChannels({205, 206});
  useFm({});
  options().ChannelA = 3;
  options().FmCurrentIndex = 4;
  FrmOption form;
  EXPECT_EQ(form.Combo1[4]->ListIndex(), -1);
  EXPECT_EQ(form.Combo1[6]->ListIndex(), -1);
  form.CommandOK->click();
  EXPECT_EQ(options().ChannelA, 3);
  EXPECT_EQ(options().FmCurrentIndex, 4);
}

// ---- Lists and switches store at once into the copy, OK keeps them ----------------------------

TEST_F(OptionDialogTest, EachListAndSwitchStoresItsOwnField) {
  FrmOption form;
  struct ListCase {
    int list;
    int position;
    int16 OptionType::*field;
  };
  const ListCase lists[] = {
      {7, 9, &OptionType::SquelchLevelA}, {8, 4, &OptionType::SquelchLevelB},
      {9, 3, &OptionType::ScanTime},      {10, 4, &OptionType::KeyTime},
      {11, 2, &OptionType::Backlight},    {12, 1, &OptionType::BacklightColour},
      {13, 2, &OptionType::SubDisplay},   {14, 1, &OptionType::SqlKey},
      {15, 1, &OptionType::MainSelect},   {16, 27, &OptionType::Tot},
      {17, 3, &OptionType::AutoPowerOff}, {20, 5, &OptionType::PowerSave},
      {21, 4, &OptionType::ToneBurst},    {22, 10, &OptionType::VoxLevel},
      {23, 25, &OptionType::VoxDelay},    {24, 3, &OptionType::TailEliminationMode},
      {3, 1, &OptionType::RadioDisplay},
  };
  for (const ListCase &c : lists)
    form.Combo1[c.list]->setListIndex(c.position);
  const struct {
    int box;
    int16 OptionType::*field;
  } checks[] = {{0, &OptionType::FunctionFlagA}, {1, &OptionType::FunctionFlagB},
                {2, &OptionType::FunctionFlagC}, {3, &OptionType::TailElimination},
                {4, &OptionType::FullBand},      {5, &OptionType::Alarm},
                {6, &OptionType::VoicePrompt}};
  for (const auto &c : checks)
    form.Check1[c.box]->click();
  form.Check1[7]->click();
  form.Combo1[25]->setListIndex(4);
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
  EXPECT_EQ(treeRebuilds, 1);
}

TEST_F(OptionDialogTest, CancelAndTheCloseButtonKeepNothing) {
  options().PowerOnText.assign("RADIO");
  state().WorkingData.OptPf1Key = 2;
  const DataFileType before = state().WorkingData;
  for (const bool viaClose : {false, true}) {
    FrmOption form;
    showActive(form);
    form.Combo1[16]->setListIndex(5);
    form.Combo1[0]->setListIndex(1);
    form.Check1[4]->click();
    form.Check1[7]->click();
    form.Combo1[25]->setListIndex(3);
    form.Text1[0]->setText(QStringLiteral("X"));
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
  EXPECT_EQ(again.Combo1[16]->ListIndex(), 0);
  EXPECT_EQ(again.Text1[0]->text(), QStringLiteral("R"));
  EXPECT_EQ(again.Combo1[25]->ListIndex(), 2);
}

TEST_F(OptionDialogTest, EscapeLeavesTheDialogOpenAndEnterPressesNoButton) {
  FrmOption form;
  showActive(form);
  EXPECT_TRUE(form.Text1[0]->hasFocus());
  QTest::keyClick(form.Text1[0], Qt::Key_Escape);
  form.Combo1[7]->setFocus();
  QTest::keyClick(form.Combo1[7], Qt::Key_Return);
  settle();
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.Combo1[8]->hasFocus());
  EXPECT_FALSE(form.CommandOK->isDefault());
  EXPECT_FALSE(form.CommandCancel->isDefault());
  form.Check1[6]->setFocus();
  QTest::keyClick(form.Check1[6], Qt::Key_Return);
  settle();
  EXPECT_TRUE(form.CommandOK->hasFocus());
  EXPECT_EQ(form.Check1[6]->Value(), 0);
}

TEST_F(OptionDialogTest, EscapeNeverClosesTheDialogWhereverTheFocusIs) {
  // The focus put where a click (the buttons: Tab) puts it; Escape pressed
  // there twice, also in an open list part, which the first one closes.
  enum How { Click, Tab, OpenList };
  const struct {
    const char *description;
    QWidget *(*control)(FrmOption &);
    How how;
  } cases[] = {
      {"message box", [](FrmOption &f) -> QWidget * { return f.Text1[3]; }, Click},
      {"list", [](FrmOption &f) -> QWidget * { return f.Combo1[7]; }, Tab},
      {"list clicked open", [](FrmOption &f) -> QWidget * { return f.Combo1[16]; }, Click},
      {"list opened by key", [](FrmOption &f) -> QWidget * { return f.Combo1[16]; }, OpenList},
      {"PF1 list", [](FrmOption &f) -> QWidget * { return f.Combo1[25]; }, Tab},
      {"check box", [](FrmOption &f) -> QWidget * { return f.Check1[2]; }, Click},
      {"radio check box", [](FrmOption &f) -> QWidget * { return f.Check1[7]; }, Click},
      {"OK button", [](FrmOption &f) -> QWidget * { return f.CommandOK; }, Tab},
      {"Cancel button", [](FrmOption &f) -> QWidget * { return f.CommandCancel; }, Tab},
      {"the frame", [](FrmOption &f) -> QWidget * { return f.Frame1; }, Click},
      {"a label", [](FrmOption &f) -> QWidget * { return f.Label1[3]; }, Click},
      {"the dialog", [](FrmOption &f) -> QWidget * { return &f; }, Click},
  };
  for (const auto &c : cases) {
    FrmOption form;
    showActive(form);
    QWidget *control = c.control(form);
    auto *list = qobject_cast<platform::DropDownList *>(control);
    if (c.how == Click) {
      QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(4, 4));
    } else {
      control->setFocus(Qt::TabFocusReason);
      if (c.how == OpenList)
        QTest::keyClick(control, Qt::Key_F4);
    }
    settle();
    if (list && c.how != Tab) {
      ASSERT_TRUE(list->isDroppedDown()) << c.description;
    }
    for (int press = 0; press < 2; ++press) {
      QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &form;
      if (list && list->isDroppedDown())
        target = list->view();
      QTest::keyClick(target, Qt::Key_Escape);
      settle();
    }
    EXPECT_TRUE(form.isVisible()) << c.description;
    EXPECT_EQ(form.result(), 0) << c.description;
    if (list) {
      EXPECT_FALSE(list->isDroppedDown()) << c.description;
    }
    form.CommandCancel->click();
  }
}

// ---- The power-on message --------------------------------------------------------------------

TEST_F(OptionDialogTest, TheMessageWalksThroughTheBoxesAndBack) {
  const std::string nul(1, '\0');
  const struct {
    const char *description;
    std::string stored;
    std::vector<std::string> boxes; // the first boxes; the rest are empty
    std::string back;               // all twelve characters after OK
  } cases[] = {
      {"five letters", "HELLO", {"H", "E", "L", "L", "O"}, "HELLO       "},
      {"five letters, a NUL", "HELLO" + nul, {"H", "E", "L", "L", "O"}, "HELLO       "},
      {"an inner blank", "AB CD", {"A", "B", "", "C", "D"}, "AB CD       "},
      {"twelve",
       "0123456789AB",
       {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B"},
       "0123456789AB"},
      {"empty", nul, {}, "            "},
      {"leading blanks", "  HI", {"", "", "H", "I"}, "  HI        "},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.description);
    options().PowerOnText.assign(c.stored);
    FrmOption form;
    for (int i = 0; i < 12; ++i) {
      const std::string want = i < static_cast<int>(c.boxes.size()) ? c.boxes[i] : "";
      EXPECT_EQ(form.Text1[i]->text().toStdString(), want) << "Text1(" << i << ")";
    }
    form.CommandOK->click();
    EXPECT_EQ(options().PowerOnText.raw(), c.back);
  }
}

TEST_F(OptionDialogTest, TypingAMessageWalksThroughTheBoxes) {
  FrmOption form;
  showActive(form);
  ASSERT_TRUE(form.Text1[0]->hasFocus());
  QTest::keyClicks(form.Text1[0], QStringLiteral("H"));
  settle();
  EXPECT_EQ(form.Text1[0]->text(), QStringLiteral("H"));
  EXPECT_TRUE(form.Text1[1]->hasFocus());
  // "\" and "~" are refused and the focus stays.
  QTest::keyClicks(form.Text1[1], QStringLiteral("\\~"));
  settle();
  EXPECT_EQ(form.Text1[1]->text(), QString());
  EXPECT_TRUE(form.Text1[1]->hasFocus());
  QTest::keyClicks(form.Text1[1], QStringLiteral("i"));
  settle();
  EXPECT_TRUE(form.Text1[2]->hasFocus());
  // Backspace empties a box and stays.
  form.Text1[1]->setFocus();
  settle();
  QTest::keyClick(form.Text1[1], Qt::Key_Backspace);
  settle();
  EXPECT_EQ(form.Text1[1]->text(), QString());
  EXPECT_TRUE(form.Text1[1]->hasFocus());
  // A pasted text goes through the same rule and fits the one character.
  form.Text1[1]->insertFiltered(QStringLiteral("~yz"));
  EXPECT_EQ(form.Text1[1]->text(), QStringLiteral("y"));
  // The last box moves on to the display mode.
  form.Text1[11]->setFocus();
  settle();
  QTest::keyClick(form.Text1[11], Qt::Key_Z);
  settle();
  EXPECT_TRUE(form.Combo1[0]->hasFocus());
  // Enter in a box moves on without typing.
  form.Text1[5]->setFocus();
  settle();
  QTest::keyClick(form.Text1[5], Qt::Key_Return);
  settle();
  EXPECT_TRUE(form.Text1[6]->hasFocus());
  form.CommandOK->click();
  EXPECT_EQ(options().PowerOnText.raw(), "Hy         z");
}

// ---- The logic on its own ---------------------------------------------------------------------

TEST(OptionLists, ChannelAndFmTextsAndValues) {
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
  EXPECT_EQ(fmOptionValue(QStringLiteral("x")), 0);
  EXPECT_EQ(fmOptionText(100), QStringLiteral("VFO"));
  EXPECT_EQ(fmOptionText(7), QStringLiteral("7"));
}

} // namespace
} // namespace kt36
