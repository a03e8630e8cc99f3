// The password dialog and the port dialog, driven through their handlers.

#include "core/startup.h"
#include "link/FrmComSet.h"
#include "link/FrmPassWord.h"
#include "platform/msgbox.h"
#include "platform/profile.h"
#include "tests/link/linktest.h"
#include "tests/testsupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using platform::SerialPortEntry;

namespace {

// The dialog starts from state().PasswordText and writes back on OK only. PasswordOk starts at 0
// and becomes -1 on OK, which is how a caller can tell the two ways out apart.
TEST(FrmPassWordTest, ShowsTheLastPasswordAndStoresTheTypedOneOnOK) {
  linktest::LinkEnvironment env;
  state().PasswordText = "ab";
  FrmPassWord dlg;
  EXPECT_EQ(dlg.windowTitle(), "Password");
  EXPECT_EQ(dlg.Label1->text(), "Enter password");
  EXPECT_EQ(dlg.CommandOK->text(), "OK");
  EXPECT_EQ(dlg.CommandCancel->text(), "Cancel");
  EXPECT_EQ(dlg.Text1->text(), "ab");
  EXPECT_EQ(dlg.Text1->echoMode(), QLineEdit::Password);
  EXPECT_EQ(dlg.PasswordOk, 0);
  EXPECT_LE(dlg.Label1->geometry().right(), dlg.Text1->x());
  dlg.Text1->clear();
  // Of the nine keys typed, the first four stay. The blank counts as one of them, so the result is
  // "xy z".
  QTest::keyClicks(dlg.Text1, "xy z12345");
  EXPECT_EQ(dlg.Text1->text(), "xy z"); // four characters at most
  // Blanks at the end are dropped when OK stores the text, so "q  " arrives as "q".
  dlg.Text1->setText("q  ");
  dlg.CommandOK->click();
  EXPECT_EQ(dlg.PasswordOk, -1);
  EXPECT_EQ(state().PasswordText, "q");
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST(FrmPassWordTest, CancelKeepsThePassword) {
  linktest::LinkEnvironment env;
  state().PasswordText = "ab";
  FrmPassWord dlg;
  dlg.Text1->setText("zz");
  dlg.CommandCancel->click();
  EXPECT_EQ(dlg.PasswordOk, 0);
  EXPECT_EQ(state().PasswordText, "ab");
}

// Drives FrmComSet with a port list and a refresh timer that the test controls, so ports can come
// and go without hardware or waiting.
class FrmComSetTest : public ::testing::Test {
protected:
  FrmComSetTest() { state().ComPortNumber = 7; }

  // The dialog takes ownership of the timer, so a plain pointer is kept before the move. It is
  // valid only while the returned dialog lives.
  std::unique_ptr<FrmComSet> open() {
    auto timer = std::make_unique<ManualTimer>(kReShowComPortTimerMs);
    refresh = timer.get();
    // The function returns the current content of ports at each call, so a test changes the member
    // and fires the timer to simulate plugging and unplugging.
    return std::make_unique<FrmComSet>(
        nullptr, [this] { return ports; }, std::move(timer));
  }
  QString comPortInFile() const {
    return platform::readProfileString(mySetupFile(), "language", "comPort");
  }

  linktest::LinkEnvironment env;
  platform::ScriptedMessageBox boxes;
  // Not sorted, and with the remembered 7 last, so keeping the system's order and choosing by
  // number can both be told from simply taking the first entry.
  std::vector<SerialPortEntry> ports{{10, "/dev/ttyS9"}, {2, "/dev/ttyS1"}, {7, "/tmp/sim"}};
  ManualTimer *refresh = nullptr;
};

TEST_F(FrmComSetTest, ProposesTheRememberedPortAndRefreshesEverySecond) {
  auto dlg = open();
  EXPECT_EQ(dlg->windowTitle(), "Serial port");
  EXPECT_EQ(dlg->Label1->text(), "Port");
  ASSERT_EQ(dlg->Combo1->count(), 3);
  EXPECT_EQ(dlg->Combo1->itemText(0), "COM10 (/dev/ttyS9)"); // the system's order, no sorting
  EXPECT_EQ(dlg->Combo1->currentText(), "COM7 (/tmp/sim)");
  EXPECT_EQ(dlg->PortID, 7);
  EXPECT_TRUE(refresh->isActive());
  EXPECT_EQ(refresh->interval(), 1000);

  // The adapter of the chosen port goes away: the first listed port is taken.
  ports = {{10, "/dev/ttyS9"}, {2, "/dev/ttyS1"}};
  refresh->fire();
  EXPECT_EQ(dlg->Combo1->currentText(), "COM10 (/dev/ttyS9)");
  EXPECT_EQ(dlg->PortID, 10);
  // The last port goes: no selection, and a returning port is not remembered.
  ports.clear();
  refresh->fire();
  EXPECT_EQ(dlg->Combo1->currentIndex(), -1);
  EXPECT_EQ(dlg->PortID, 0);
  ports = {{2, "/dev/ttyS1"}, {10, "/dev/ttyS9"}};
  // Neither 10, selected before the list ran empty, nor the remembered 7 counts any more: the
  // first listed port, 2, is taken.
  refresh->fire();
  EXPECT_EQ(dlg->PortID, 2);
}

TEST_F(FrmComSetTest, RefreshLeavesAnUnchangedListAlone) {
  auto dlg = open();
  // Refilling the list would remove rows, so a count of 0 shows that an equal list was not
  // rebuilt.
  QSignalSpy removed(dlg->Combo1->model(), &QAbstractItemModel::rowsRemoved);
  refresh->fire();
  refresh->fire();
  EXPECT_EQ(removed.count(), 0); // an open drop-down keeps its place
  EXPECT_EQ(dlg->Combo1->currentText(), "COM7 (/tmp/sim)");
  // Same number, other device path: the list is rebuilt for the new text, but the selection
  // follows the number and stays on 7.
  ports.back().device = "/tmp/sim-renamed";
  refresh->fire();
  EXPECT_GT(removed.count(), 0);
  EXPECT_EQ(dlg->Combo1->currentText(), "COM7 (/tmp/sim-renamed)");
  EXPECT_EQ(dlg->PortID, 7);
}

TEST_F(FrmComSetTest, UnlistedRememberedPortProposesTheFirstAndOKWritesIt) {
  // Port 4 is not in the list, so the dialog falls back to the first entry, 10. The proposal alone
  // changes nothing; OK writes it to the state and the setup file and stops the timer.
  state().ComPortNumber = 4;
  auto dlg = open();
  EXPECT_EQ(dlg->PortID, 10);
  dlg->CommandOK->click();
  EXPECT_EQ(state().ComPortNumber, 10);
  EXPECT_EQ(comPortInFile(), "10");
  EXPECT_FALSE(refresh->isActive());
}

TEST_F(FrmComSetTest, PickingAPortAndOKStoresIt) {
  auto dlg = open();
  dlg->Combo1->setCurrentIndex(1);
  // The handler is called directly after the index is set, as a user's pick would do; it takes the
  // port number over into PortID.
  dlg->Combo1_Click();
  EXPECT_EQ(dlg->PortID, 2);
  refresh->fire(); // the choice survives the refresh
  EXPECT_EQ(dlg->Combo1->currentText(), "COM2 (/dev/ttyS1)");
  dlg->CommandOK->click();
  EXPECT_EQ(state().ComPortNumber, 2);
  EXPECT_EQ(comPortInFile(), "2");
}

// With nothing to choose, OK sets the port in memory to 0 but leaves comPort in the file at its
// earlier value, 1.
TEST_F(FrmComSetTest, OKWithAnEmptyListClearsThePortButNotTheFile) {
  ports.clear();
  auto dlg = open();
  EXPECT_EQ(dlg->PortID, 0);
  EXPECT_EQ(dlg->Combo1->currentIndex(), -1);
  dlg->CommandOK->click();
  EXPECT_EQ(state().ComPortNumber, 0);
  EXPECT_EQ(comPortInFile(), "1");
}

TEST_F(FrmComSetTest, CancelAfterARefreshChangesNothing) {
  auto dlg = open();
  ports = {{2, "/dev/ttyS1"}};
  // The refresh moves the proposal to port 2, as 7 is gone. Cancel must drop that too, so state
  // and file keep their values and the timer stops.
  refresh->fire();
  dlg->CommandCancel->click();
  EXPECT_EQ(state().ComPortNumber, 7);
  EXPECT_EQ(comPortInFile(), "1");
  EXPECT_FALSE(refresh->isActive());
}

// Uses the dialog's own port source and timer instead of the injected ones, with two ports bound
// in the setup file.
TEST(FrmComSetRealList, ListsTheBoundPortsBeforeTheSystemPorts) {
  linktest::LinkEnvironment env;
  platform::ScriptedMessageBox boxes;
  env.dir().write("language/mysetup.ini",
                  "[language]\ncomPort=1\n[ports]\nCOM60=/tmp/radio-a\nCOM61=/tmp/radio-b\n");
  state().ComPortNumber = 61;
  FrmComSet dlg;
  // At least two, not exactly two, because the machine running the test may have serial ports of
  // its own.
  ASSERT_GE(dlg.Combo1->count(), 2);
  EXPECT_EQ(dlg.Combo1->itemText(0), "COM60 (/tmp/radio-a)");
  EXPECT_EQ(dlg.Combo1->itemText(1), "COM61 (/tmp/radio-b)");
  EXPECT_EQ(dlg.PortID, 61);
  EXPECT_TRUE(dlg.ReShowComPortTimer().isActive());
  EXPECT_EQ(dlg.ReShowComPortTimer().interval(), 1000);
  dlg.CommandOK->click();
  EXPECT_EQ(state().ComPortNumber, 61);
  EXPECT_EQ(platform::readProfileString(mySetupFile(), "language", "comPort"), "61");
  // Writing comPort must leave the other sections of the file intact.
  EXPECT_EQ(platform::readProfileString(mySetupFile(), "ports", "COM60"), "/tmp/radio-a");
}

TEST_F(FrmComSetTest, LongDevicePathsFitTheClosedListWithTheWholePathAsTooltip) {
  const QString byId =
      "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0-with-a-long-name";
  ports = {{7, byId}, {2, "/dev/ttyS1"}};
  auto dlg = open();
  dlg->show();
  // The shortening depends on the width of the list, so the dialog has to be on screen before the
  // text is read.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
  QComboBox *list = dlg->Combo1;
  const QString shown = list->currentText();
  // Shortened in the middle: the number, the start and the end of the path.
  EXPECT_TRUE(shown.startsWith("COM7 (/dev/serial/")) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith("long-name)")) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
  // Measured in pixels with the list's own font, since a count of characters would not tell
  // whether the text fits.
  EXPECT_LE(list->fontMetrics().horizontalAdvance(shown), testsupport::comboTextRoom(list));
  EXPECT_EQ(list->toolTip(), "COM7 (" + byId + ")");
  EXPECT_EQ(list->itemData(0, Qt::ToolTipRole).toString(), "COM7 (" + byId + ")");
  // A short path shows whole, and the choice still reads as its port.
  EXPECT_EQ(list->itemText(1), "COM2 (/dev/ttyS1)");
  EXPECT_EQ(dlg->PortID, 7);
  refresh->fire(); // an unchanged list is left alone
  EXPECT_EQ(list->currentText(), shown);
  dlg->CommandOK->click();
  EXPECT_EQ(state().ComPortNumber, 7);
  // Everything stands inside the dialog.
  for (QWidget *w :
       {static_cast<QWidget *>(dlg->Label1), static_cast<QWidget *>(list),
        static_cast<QWidget *>(dlg->CommandOK), static_cast<QWidget *>(dlg->CommandCancel)})
    EXPECT_TRUE(dlg->rect().contains(w->geometry())) << w->metaObject()->className();
}

// Earlier entries are removed before filling, so "old" does not survive. The result is the number
// of the first port, here 10, or 0 for an empty list.
TEST_F(FrmComSetTest, FillComPortListReturnsTheFirstPort) {
  QComboBox combo;
  combo.addItem("old");
  EXPECT_EQ(FillComPortList(&combo, ports), 10);
  EXPECT_EQ(combo.count(), 3);
  EXPECT_EQ(FillComPortList(&combo, {}), 0);
  EXPECT_EQ(combo.count(), 0);
}

} // namespace
