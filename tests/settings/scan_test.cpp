// The scan dialog: captions and lists, the repairs its loading stores, the
// revert list of each priority mode, the enabling rules, the priority
// channels as the main grid numbers them, OK and Cancel.

#include "core/channels.h"
#include "core/defaults.h"
#include "core/state.h"
#include "settings/FrmScan.h"
#include "tests/core/installfolder.h"
#include "tests/testsupport.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QTest>

#include <initializer_list>
#include <vector>

namespace {

// Constructs the real scan dialog on a scan block in the global state, works its lists and
// compares whole blocks before and after. The fixture creates the channels first and then stores
// validScan(), and most tests change a few bytes of it before they open the dialog. Loading may
// already write two repaired bytes back to the state, while the user's choices wait in the
// dialog's ScanEdit until OK. Since ScanType is compared as a whole, a check against an expected
// copy also catches a change in bytes the test never names.
ScanType &scan() {
  return state().WorkingData.RadioSettings.ScanData;
}

// A block the dialog keeps as it is: every value offered.
ScanType validScan() {
  ScanType s;
  s.ScanMode = 1;
  // Mode 3 uses both priority channels, and with it the revert list offers value 7, "Priority CH2
  // + Talkback". The two bytes have to fit each other, or loading would repair the revert channel.
  s.PriorityMode = 3;
  s.RevertChannel = 7;
  // The look-back lists start at 0.5 and go up by a tenth: 5 reads "1.0" and 45, the last
  // position, "5.0".
  s.LookBackTimeA = 5;
  s.LookBackTimeB = 45;
  // The resume lists start at 0.1, so 0 reads "0.1" and 49, the last position, "5.0".
  s.RxResumeDelay = 0;
  s.TxResumeDelay = 49;
  s.ScanKind = 2;
  s.EntryBeep = 1;
  // Shown as 40 x 25 = 1000 milliseconds.
  s.WaitTime = 40;
  // The two spare bytes get different values other than 0, so losing, clearing or swapping them
  // shows in a comparison.
  s.ScanSpareA = 0xA5;
  // Channel numbers as the grid shows them, not slots: 9 and 199 are the slots 10 and 200 that
  // SetUp creates.
  s.PriorityChannel1 = 9;
  s.ScanSpareB = 0x5A;
  s.PriorityChannel2 = 199;
  return s;
}

// Fixture of the scan tests: channels entered out of slot order, so a sorted list proves the
// sorting, and a valid block on top.
class ScanDialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Memory channels shown as 1, 4, 9 and 199, and the special slots.
    for (int slot : {10, 2, 200, 5, kSlotPL1, kSlotPU2, kSlotVFO1})
      NewChannelAt(slot, QStringLiteral("430.000"));
    // Stored after the channels, so the priority channels the block names do exist when a dialog
    // opens.
    scan() = validScan();
  }
  installtest::InstallFolder install;
};

using testsupport::itemsOf;

} // namespace

TEST_F(ScanDialogTest, ALoadFillsCaptionsAndListsAndKeepsTheUnofferedControlsHidden) {
  FrmScan form;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Scan Setting"));
  EXPECT_EQ(form.Label1[FrmScan::lblRevertChannel]->text(), QStringLiteral("Revert Channel"));
  EXPECT_EQ(form.Label1[FrmScan::lblWaitTime]->text(), QStringLiteral("Wait Time (ms)"));
  EXPECT_EQ(form.Label1[FrmScan::lblPriorityChannel1Spare]->text(), QStringLiteral("-"));
  EXPECT_EQ(form.Check1->text(), QStringLiteral("Scan Entry Beep"));
  EXPECT_EQ(form.CommandCancel->text(), QStringLiteral("&Cancel"));
  EXPECT_EQ(itemsOf(form.Combo1[FrmScan::cboScanMode]), (QStringList{"Off", "On"}));
  EXPECT_EQ(itemsOf(form.Combo1[FrmScan::cboPriorityMode]),
            (QStringList{"Off", "Priority CH1", "Priority CH2", "Priority CH1 + Priority CH2"}));
  EXPECT_EQ(
      itemsOf(form.Combo2),
      (QStringList{"Selected", "Selected + Talkback", "Priority CH1", "Priority CH2", "Last Called",
                   "Last Used", "Priority CH1 + Talkback", "Priority CH2 + Talkback"}));
  EXPECT_EQ(itemsOf(form.Combo1[FrmScan::cboScanKind]),
            (QStringList{"None", "Time Operated", "Carrier Operated", "Search"}));
  // 46 items from 0.5 to 5.0 in tenths: position 45 is 0.5 + 4.5.
  EXPECT_EQ(form.Combo1[FrmScan::cboLookBackTimeA]->ListCount(), 46);
  EXPECT_EQ(form.Combo1[FrmScan::cboLookBackTimeA]->List(45), QStringLiteral("5.0"));
  EXPECT_EQ(form.Combo1[FrmScan::cboTxResumeDelay]->ListCount(), 50);
  // The list begins at the stored value 2, so its 254 items stand for 2 to 255, and position 253
  // reads 255 x 25 = 6375.
  EXPECT_EQ(form.Combo1[FrmScan::cboWaitTime]->ListCount(), 254);
  EXPECT_EQ(form.Combo1[FrmScan::cboWaitTime]->List(253), QStringLiteral("6375"));
  EXPECT_EQ(form.Combo1[FrmScan::cboPriorityChannel1Spare]->ListCount(), 0);
  // The casts give the list one element type, as combo boxes and a label are mixed in it.
  for (QWidget *hidden : {static_cast<QWidget *>(form.Combo1[FrmScan::cboPriorityChannel1Spare]),
                          static_cast<QWidget *>(form.Combo1[FrmScan::cboPriorityChannel2Spare]),
                          static_cast<QWidget *>(form.Combo1[FrmScan::cboScanKind]),
                          static_cast<QWidget *>(form.Combo1[FrmScan::cboWaitTime]),
                          static_cast<QWidget *>(form.Combo2),
                          static_cast<QWidget *>(form.Label1[FrmScan::lblScanKind])})
    EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
  EXPECT_FALSE(form.Combo1[FrmScan::cboRevertChannel]->isHidden());

  // The valid block as stored.
  const QStringList shown = {form.Combo1[FrmScan::cboScanMode]->Text(),
                             form.Combo1[FrmScan::cboPriorityMode]->Text(),
                             form.Combo1[FrmScan::cboPriorityChannel1]->Text(),
                             form.Combo1[FrmScan::cboPriorityChannel2]->Text(),
                             form.Combo1[FrmScan::cboRevertChannel]->Text(),
                             form.Combo1[FrmScan::cboLookBackTimeA]->Text(),
                             form.Combo1[FrmScan::cboLookBackTimeB]->Text(),
                             form.Combo1[FrmScan::cboRxResumeDelay]->Text(),
                             form.Combo1[FrmScan::cboTxResumeDelay]->Text(),
                             form.Combo1[FrmScan::cboScanKind]->Text(),
                             form.Combo1[FrmScan::cboWaitTime]->Text()};
  EXPECT_EQ(shown,
            (QStringList{"On", "Priority CH1 + Priority CH2", "9", "199", "Priority CH2 + Talkback",
                         "1.0", "5.0", "0.1", "5.0", "Carrier Operated", "1000"}));
  EXPECT_EQ(form.Check1->Value(), 1);
  // Checked without OK, because loading itself may write to the state.
  EXPECT_EQ(scan(), validScan()) << "opening a valid block changes nothing";
}

TEST_F(ScanDialogTest, PriorityChannelsAreListedAndStoredAsTheGridNumbersThem) {
  scan().PriorityChannel1 = 4;  // the grid's channel 4 (slot 5)
  scan().PriorityChannel2 = 50; // no such channel
  FrmScan form;
  EXPECT_EQ(itemsOf(form.Combo1[FrmScan::cboPriorityChannel1]),
            (QStringList{"1", "4", "9", "199"}));
  // Both lists offer the same channels; a channel chosen in one is not taken out of the other.
  EXPECT_EQ(itemsOf(form.Combo1[FrmScan::cboPriorityChannel2]),
            itemsOf(form.Combo1[FrmScan::cboPriorityChannel1]));
  EXPECT_EQ(form.Combo1[FrmScan::cboPriorityChannel1]->Text(), QStringLiteral("4"));
  EXPECT_EQ(form.Combo1[FrmScan::cboPriorityChannel2]->Text(), QStringLiteral("1"))
      << "the lowest channel listed";
  // The second list is left alone, to show that OK stores its fallback as well: the 50 becomes the
  // 1 that was shown.
  form.Combo1[FrmScan::cboPriorityChannel1]->setText(QStringLiteral("199"));
  form.CommandOK->click();
  EXPECT_EQ(scan().PriorityChannel1, 199);
  EXPECT_EQ(scan().PriorityChannel2, 1);
}

TEST_F(ScanDialogTest, WithoutMemoryChannelsThePriorityListsStayEmptyAndStoreZero) {
  // A count of 0 hides the seven channels of SetUp, though their records are still in the list.
  state().WorkingData.ChannelCount = 0;
  FrmScan form;
  EXPECT_EQ(form.Combo1[FrmScan::cboPriorityChannel1]->ListCount(), 0);
  EXPECT_EQ(form.Combo1[FrmScan::cboPriorityChannel1]->ListIndex(), -1);
  form.CommandOK->click();
  // OK replaces the stored 9 with 0, since an empty list has no channel to keep.
  EXPECT_EQ(scan().PriorityChannel1, 0);
  EXPECT_EQ(scan().PriorityChannel2, 0);
}

TEST_F(ScanDialogTest, RepairsOfLoadingAreStoredAtOnceAndSurviveCancel) {
  ScanType stored = validScan();
  // With priority mode 0 no priority channel is in use, so the revert value 2 has nothing to refer
  // to and falls back to 0, "Selected". The 7 in EntryBeep is neither on nor off and becomes 0.
  stored.PriorityMode = 0;
  stored.RevertChannel = 2; // a choice of priority channel 1
  stored.EntryBeep = 7;
  scan() = stored;
  {
    // The inner block destroys the dialog before the state is compared, so the check sees what
    // really remains.
    FrmScan form;
    EXPECT_EQ(form.Combo1[FrmScan::cboRevertChannel]->Text(), QStringLiteral("Selected"));
    // Mode 0 leaves four of the eight choices: the values 0, 1, 4 and 5.
    EXPECT_EQ(itemsOf(form.Combo1[FrmScan::cboRevertChannel]),
              (QStringList{"Selected", "Selected + Talkback", "Last Called", "Last Used"}));
    EXPECT_EQ(form.Check1->Value(), 0);
    // A user's choice to set against the repairs: it must be gone after Cancel, while the repairs
    // stay.
    form.Combo1[FrmScan::cboRxResumeDelay]->setListIndex(20);
    form.CommandCancel->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
  }
  ScanType expected = stored;
  expected.RevertChannel = 0;
  expected.EntryBeep = 0;
  EXPECT_EQ(scan(), expected);
}

TEST_F(ScanDialogTest, ARevertChoiceCarriesOverWhereTheNewPriorityModeOffersIt) {
  // The revert value is a position in the full list of eight. Mode 1 offers 2 and 6 of the
  // priority choices, mode 2 offers 3 and 7, and mode 0 none. A value the new mode lacks becomes
  // 0: from 7, mode 1 gives "Selected", while mode 2 keeps 7.
  const struct {
    int revert;
    int newMode;
    const char *shown;
    int stored;
  } cases[] = {
      {2, 1, "Priority CH1", 2},
      {3, 1, "Selected", 0},
      {7, 1, "Selected", 0},
      {6, 1, "Priority CH1 + Talkback", 6},
      {7, 2, "Priority CH2 + Talkback", 7},
      {5, 0, "Last Used", 5},
      {2, 0, "Selected", 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(::testing::Message() << c.revert << " to mode " << c.newMode);
    ScanType s = validScan();
    s.RevertChannel = static_cast<byte>(c.revert);
    scan() = s;
    FrmScan form;
    form.Combo1[FrmScan::cboPriorityMode]->setListIndex(c.newMode);
    EXPECT_EQ(form.Combo1[FrmScan::cboRevertChannel]->Text(), QString::fromLatin1(c.shown));
    // ScanEdit follows the pick before OK and holds the number from the full list, not the
    // position in the shortened one.
    EXPECT_EQ(form.ScanEdit.RevertChannel, c.stored);
    form.CommandOK->click();
    EXPECT_EQ(scan().RevertChannel, c.stored);
    EXPECT_EQ(scan().PriorityMode, c.newMode);
  }
}

TEST_F(ScanDialogTest, ListPositionsMapToTheStoredValues) {
  // A wait position p stores p + 2, so 0 and 1, which no item stands for, show the first item and
  // are stored as 2. A look-back value of 46 is one past the last position and falls back to 0.
  const struct {
    int waitTime;
    const char *waitShown;
    int waitStored;
    int lookBack;
    const char *lookBackShown;
    int lookBackStored;
  } cases[] = {
      {0, "50", 2, 5, "1.0", 5},
      {1, "50", 2, 46, "0.5", 0},
      {2, "50", 2, 0, "0.5", 0},
      {255, "6375", 255, 45, "5.0", 45},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.waitTime);
    ScanType s = validScan();
    s.WaitTime = static_cast<byte>(c.waitTime);
    s.LookBackTimeA = static_cast<byte>(c.lookBack);
    // The list has four items, 0 to 3, so OK turns this 9 into 0.
    s.ScanKind = 9;
    scan() = s;
    FrmScan form;
    EXPECT_EQ(form.Combo1[FrmScan::cboWaitTime]->Text(), QString::fromLatin1(c.waitShown));
    EXPECT_EQ(form.Combo1[FrmScan::cboLookBackTimeA]->Text(), QString::fromLatin1(c.lookBackShown));
    // The list already shows the corrected value, but the state keeps the old one until OK.
    EXPECT_EQ(scan().WaitTime, c.waitTime) << "loading repairs only two bytes";
    form.CommandOK->click();
    EXPECT_EQ(scan().WaitTime, c.waitStored);
    EXPECT_EQ(scan().LookBackTimeA, c.lookBackStored);
    EXPECT_EQ(scan().ScanKind, 0);
  }
}

TEST_F(ScanDialogTest, ScanModeAndPriorityModeSwitchTheirControls) {
  // Combo1(1) .. Combo1(12), then Check1.
  const auto enabled = [](const FrmScan &form) {
    // Collected as numbers, so that one comparison covers all controls and a failure prints the
    // whole row.
    std::vector<int> on;
    for (int i = FrmScan::cboPriorityMode; i < FrmScan::kCombo1Count; ++i)
      on.push_back(form.Combo1[i]->isEnabled() ? 1 : 0);
    on.push_back(form.Check1->isEnabled() ? 1 : 0);
    return on;
  };
  // Combo1(2) and Combo1(3) are on in modes 1 and 3, Combo1(4) and Combo1(5) in modes 2 and 3. The
  // others follow the scan mode alone, and scan mode 0 turns off everything, even with priority
  // mode 3.
  const struct {
    int scanMode;
    int priorityMode;
    std::vector<int> on;
  } cases[] = {
      {0, 3, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {1, 0, {1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1}},
      {1, 1, {1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1}},
      {1, 2, {1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {1, 3, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(::testing::Message() << c.scanMode << "/" << c.priorityMode);
    ScanType s = validScan();
    s.ScanMode = static_cast<byte>(c.scanMode);
    s.PriorityMode = static_cast<byte>(c.priorityMode);
    scan() = s;
    FrmScan opened; // as shown
    EXPECT_EQ(enabled(opened), c.on);
    // And as chosen by the user in a dialog opened otherwise.
    scan() = validScan();
    // Opened with scan mode 1 and priority mode 3, then switched. The scan mode is set last, so
    // choosing 0 has to override what the priority mode enabled.
    FrmScan form;
    form.Combo1[FrmScan::cboPriorityMode]->setListIndex(c.priorityMode);
    form.Combo1[FrmScan::cboScanMode]->setListIndex(c.scanMode);
    EXPECT_EQ(enabled(form), c.on);
  }

  // A scan mode of 0 still stores every other value as shown.
  scan() = validScan();
  FrmScan form;
  form.Combo1[FrmScan::cboScanMode]->setListIndex(0);
  form.CommandOK->click();
  ScanType expected = validScan();
  expected.ScanMode = 0;
  EXPECT_EQ(scan(), expected);
}

TEST_F(ScanDialogTest, OkOfAnUntouchedValidBlockGivesItBackByteForByte) {
  FrmScan form;
  // OK writes the whole block back, unlike loading, so this proves that every list turns its
  // position into the byte it came from.
  form.CommandOK->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(scan(), validScan());
}

TEST_F(ScanDialogTest, OnlyAPriorityModeCommittedInTheOpenListIsChosen) {
  // Stored: both priority channels, revert to priority channel 1 (master 2).
  const struct {
    const char *what;
    std::vector<Qt::Key> keys; // after F4 on the priority-mode list
    int clickRow;              // -1: no mouse click
    int mode;
    int revert;
  } cases[] = {
      {"a step and Escape keep every byte", {Qt::Key_Up, Qt::Key_Escape}, -1, 3, 2},
      {"steps and F4 keep every byte", {Qt::Key_Up, Qt::Key_Up, Qt::Key_F4}, -1, 3, 2},
      {"Priority CH1 through Priority CH2 keeps its revert choice",
       {Qt::Key_Up, Qt::Key_Up, Qt::Key_Return},
       -1,
       1,
       2},
      {"Priority CH2 offers no revert to channel 1", {Qt::Key_Up, Qt::Key_Return}, -1, 2, 0},
      {"a mouse click on Priority CH1 keeps the revert choice", {Qt::Key_Up}, 1, 1, 2},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    ScanType stored = validScan();
    stored.RevertChannel = 2;
    scan() = stored;
    FrmScan form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    platform::DropDownList *mode = form.Combo1[FrmScan::cboPriorityMode];
    mode->setFocus();
    // Opens the list part, so the following keys move its marking instead of changing the closed
    // list.
    testsupport::pressListKey(mode, Qt::Key_F4);
    ASSERT_TRUE(mode->isDroppedDown());
    // Passing mode 2 on the way to mode 1 must have no effect: applied in between, it would have
    // dropped the revert value 2 to 0.
    for (const Qt::Key key : c.keys)
      testsupport::pressListKey(mode, key);
    if (c.clickRow >= 0) {
      QAbstractItemView *view = mode->view();
      // An item view takes mouse events on its viewport, and visualRect() is given in the
      // viewport's coordinates.
      QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                        view->visualRect(view->model()->index(c.clickRow, 0)).center());
    }
    // The list must be closed by now, so that the click on OK meets the dialog with no list part
    // open.
    ASSERT_FALSE(mode->isDroppedDown());
    QTest::mouseClick(form.CommandOK, Qt::LeftButton);
    ScanType expected = stored;
    expected.PriorityMode = static_cast<byte>(c.mode);
    expected.RevertChannel = static_cast<byte>(c.revert);
    // Starting from a copy of the stored block, mode and revert channel are the two bytes that may
    // differ.
    EXPECT_EQ(scan(), expected);
  }
}
