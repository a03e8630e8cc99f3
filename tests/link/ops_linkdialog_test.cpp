// The link test dialog LoadFrmLink, driven directly: nothing in the program
// opens it.

#include "link/LoadFrmLink.h"

#include "core/messagetexts.h"
#include "core/startup.h"
#include "link/FrmComSet.h"
#include "link/frames.h"
#include "platform/profile.h"
#include "tests/link/ops_support.h"

#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>

#include <string>
#include <vector>

#include <gtest/gtest.h>

using platform::MsgIcon;
using platform::SerialPortEntry;

namespace {

// Plays the radio's side of the link test dialog without hardware: the dialog gets an in-memory
// serial link and timers that run out only when a test fires them. A test builds the dialog with
// `make()`, presses its buttons by calling the click handlers, feeds reply bytes or fires a timer,
// then checks the port, the timers, the message box and the program state. The fixture keeps plain
// pointers to the parts it handed over, so they can be used only after `make()` and while the
// dialog lives. The last test covers the port dialog too, and builds its own parts for each
// combination it tries.
class LinkDialogTest : public ::testing::Test {
protected:
  // The body runs after the member `install` is built, so these values are the ones the dialog
  // finds. Port 7 is the middle entry of `ports`, which tells a remembered port from a fallback to
  // the first one.
  LinkDialogTest() {
    state().ComPortNumber = 7;
    state().IsFirstRun = true;
  }

  std::unique_ptr<LoadFrmLink> make() {
    LoadFrmLink::Parts parts;
    // Reads the member at each call, so a test can change `ports` and fire `reShowTimer` to play a
    // device being plugged in or removed.
    parts.lister = [this] { return ports; };
    auto port = std::make_unique<platform::MemorySerialLink>();
    auto wait = std::make_unique<ManualTimer>(kLinkWaitTimerMs);
    auto end = std::make_unique<ManualTimer>(kLinkEndTimerMs);
    auto reShow = std::make_unique<ManualTimer>(1000);
    // The pointers must be taken before the moves below, which leave the local owners empty.
    serial = port.get();
    linkWait = wait.get();
    endTimer = end.get();
    reShowTimer = reShow.get();
    parts.port = std::move(port);
    parts.linkWaitTimer = std::move(wait);
    parts.endTimer = std::move(end);
    parts.reShowComPortTimer = std::move(reShow);
    return std::make_unique<LoadFrmLink>(nullptr, std::move(parts));
  }

  QString savedComPort() const {
    return platform::readProfileString(mySetupFile(), QStringLiteral("language"),
                                       QStringLiteral("comPort"));
  }

  opstest::Install install;
  std::vector<SerialPortEntry> ports{{3, "/dev/ttyS2"}, {7, "/dev/ttyS6"}, {101, "/dev/ttyUSB1"}};
  platform::MemorySerialLink *serial = nullptr;
  ManualTimer *linkWait = nullptr;
  ManualTimer *endTimer = nullptr;
  ManualTimer *reShowTimer = nullptr;
};

TEST_F(LinkDialogTest, OpensWithTheInstructionsAndTheRememberedPort) {
  auto form = make();
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Initial Setup"));
  EXPECT_EQ(form->Text1->toPlainText(),
            QStringLiteral("Link test") + "\n\n" +
                "1. Connect the programming cable to the computer and to the radio.\n"
                "2. Switch the radio on.\n"
                "3. Choose the communication port below.\n"
                "Then press OK to test the link.");
  EXPECT_EQ(form->Combo1->count(), 3);
  EXPECT_EQ(form->Combo1->currentText(), QStringLiteral("COM7 (/dev/ttyS6)"));
  EXPECT_EQ(state().ComPortNumber, 7);
  EXPECT_TRUE(reShowTimer->isActive());
  EXPECT_FALSE(linkWait->isActive());
  EXPECT_FALSE(serial->isOpen());
}

TEST_F(LinkDialogTest, PortChoiceFollowsTheListAsItChanges) {
  state().ComPortNumber = 55; // not listed: the first port
  auto form = make();
  EXPECT_EQ(state().ComPortNumber, 3);
  form->Combo1->setCurrentIndex(2);
  form->Combo1_Click();
  EXPECT_EQ(state().ComPortNumber, 101);

  // COM101 moves from row 2 to row 1 here, so the check below holds only if the selection follows
  // the port number and not the row.
  ports = {{1, "/dev/ttyS0"}, {101, "/dev/ttyUSB1"}};
  ASSERT_TRUE(reShowTimer->fire());
  EXPECT_EQ(form->Combo1->currentText(), QStringLiteral("COM101 (/dev/ttyUSB1)"));
  // The chosen port is gone now, and the choice falls back to the first one left, COM1. With an
  // empty list further down, the number becomes 0.
  ports = {{1, "/dev/ttyS0"}};
  reShowTimer->fire();
  EXPECT_EQ(state().ComPortNumber, 1);
  ports.clear();
  reShowTimer->fire();
  EXPECT_EQ(form->Combo1->currentIndex(), -1);
  EXPECT_EQ(state().ComPortNumber, 0);
}

TEST_F(LinkDialogTest, AnAnswerMarksTheFirstRunDoneAndCloses) {
  auto form = make();
  form->show();
  form->Command1_Click();
  // The port is saved on OK already, before any reply has come.
  EXPECT_EQ(savedComPort(), QStringLiteral("7"));
  EXPECT_TRUE(serial->isOpen());
  EXPECT_EQ(serial->lastPortNumber, 7);
  ASSERT_EQ(serial->written.size(), 1u);
  EXPECT_EQ(serial->written[0], ProgramHandshakeFrame());
  // Three bytes is the length of the shortest full answer, "ZB" and 0x06.
  EXPECT_EQ(serial->receiveThreshold(), 3);
  EXPECT_TRUE(linkWait->isActive());

  serial->feed(QByteArrayLiteral("ZB\x06\x55")); // more than the answer still counts
  EXPECT_FALSE(linkWait->isActive());
  EXPECT_FALSE(state().IsFirstRun);
  EXPECT_TRUE(form->isVisible()) << "it closes 100 ms later";
  // `fire()` is asserted because it also proves that the answer started this timer; the dialog
  // must stay visible until then.
  ASSERT_TRUE(endTimer->fire());
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->result(), QDialog::Accepted);
  EXPECT_FALSE(serial->isOpen());
  EXPECT_FALSE(reShowTimer->isActive());
  EXPECT_FALSE(endTimer->isActive());
}

TEST_F(LinkDialogTest, NoAnswerSaysSoAndOkTriesAgainOnAFreshPort) {
  auto form = make();
  form->show();
  form->Command1_Click();
  serial->feed(QByteArrayLiteral("ZB")); // not enough for the answer
  // With this byte three have arrived, enough to reach the threshold, but the last is 0x15 and not
  // 0x06, so the first run must stay open.
  serial->feed(QByteArrayLiteral("\x15"));
  EXPECT_TRUE(state().IsFirstRun);
  ASSERT_TRUE(linkWait->fire());
  EXPECT_EQ(install.box.texts(), QStringList({QStringLiteral("Communication Error!")}));
  EXPECT_FALSE(linkWait->isActive());
  EXPECT_TRUE(form->isVisible());

  form->Command1_Click();
  // The second OK opens the port anew instead of reusing the open one. `written` keeps the frames
  // of both tries, so index 1 is the second handshake.
  EXPECT_EQ(serial->openCount, 2);
  EXPECT_EQ(serial->written.size(), 2u);
  EXPECT_EQ(serial->written[1], ProgramHandshakeFrame());
  // Accepted only if the "ZB" and 0x15 left from the first try do not spoil this answer.
  serial->feed(QByteArrayLiteral("ZB\x06"));
  EXPECT_FALSE(state().IsFirstRun);
}

TEST_F(LinkDialogTest, APortThatCannotOpenIsReported) {
  auto form = make();
  // Set after the dialog is built, since the port is opened only on OK. No handshake may go out
  // and no reply timer may start after the failure.
  serial->openFailure = QStringLiteral("/dev/ttyS6: Permission denied");
  form->Command1_Click();
  ASSERT_EQ(install.box.shown().size(), 1u);
  EXPECT_TRUE(
      install.box.shown()[0].text.startsWith(QStringLiteral("Cannot Open Communication Port.\n")));
  EXPECT_EQ(install.box.shown()[0].icon, MsgIcon::Critical);
  EXPECT_TRUE(serial->written.empty());
  EXPECT_FALSE(linkWait->isActive());
}

TEST_F(LinkDialogTest, OkWithoutAPortTriesPortZero) {
  // Must come before `make()`, so that the dialog's first listing is already empty.
  ports.clear();
  auto form = make();
  form->Command1_Click();
  EXPECT_EQ(state().ComPortNumber, 0);
  EXPECT_EQ(savedComPort(), QStringLiteral("1")) << "the file keeps its port";
  EXPECT_EQ(serial->lastPortNumber, 0);
}

TEST_F(LinkDialogTest, CancelClosesThePortAndStopsTheTimers) {
  auto form = make();
  form->show();
  form->Command1_Click();
  // Cancel comes while the reply is still awaited, so the port is open and `linkWait` is running
  // when the dialog has to shut them down.
  form->Command2_Click();
  EXPECT_EQ(form->result(), QDialog::Rejected);
  EXPECT_FALSE(serial->isOpen());
  EXPECT_FALSE(reShowTimer->isActive());
  EXPECT_FALSE(linkWait->isActive());
  EXPECT_TRUE(state().IsFirstRun);
}

// The answer must begin with "ZB" and 0x06; bytes after that are ignored, while a short, altered
// or shifted one fails. QByteArrayLiteral keeps the zero byte in the second case, so that input
// really is five bytes long.
TEST(LinkDialog, IsLink2) {
  const std::pair<QByteArray, bool> cases[] = {
      {QByteArrayLiteral("ZB\x06"), true},  {QByteArrayLiteral("ZB\x06\x00\x01"), true},
      {QByteArrayLiteral("ZB"), false},     {QByteArrayLiteral("ZA\x06"), false},
      {QByteArrayLiteral("\x06ZB"), false}, {QByteArray(), false},
  };
  for (const auto &[bytes, ok] : cases)
    EXPECT_EQ(LoadFrmLink::IsLink2(bytes), ok) << bytes.toHex().toStdString();
}

// OK of the port dialog and of the link test dialog where mysetup.ini cannot
// be written: the port chosen holds until the program ends, and the message
// names the file and the system's reason in the program's language.
TEST(PortChoice, ThatCannotBeSavedSaysWhyInTheProgramsLanguage) {
  const std::vector<SerialPortEntry> ports{{3, "/dev/ttyS2"}, {7, "/dev/ttyS6"}};
  for (const int language : {kLanguageEnglish, kLanguageChinese}) {
    for (const bool linkTest : {false, true}) {
      for (const installtest::SetupUnwritable &way : installtest::kSetupUnwritable) {
        SCOPED_TRACE(std::string(linkTest ? "the link test's OK, " : "the port dialog's OK, ") +
                     way.name + (language == kLanguageChinese ? ", in Chinese" : ""));
        opstest::Install install;
        setLanguage(language);
        state().ComPortNumber = 7;
        // Taken before the file is made unwritable, for the comparison at the end of the pass.
        const QByteArray before = testsupport::readFile(mySetupFile());
        {
          // Lives only for this block, so the dialogs run under it and the file is read back after
          // it has gone.
          const installtest::UnwritableSetup unwritable(way);
          if (linkTest) {
            LoadFrmLink::Parts parts;
            parts.lister = [&ports] { return ports; };
            parts.port = std::make_unique<platform::MemorySerialLink>();
            parts.linkWaitTimer = std::make_unique<ManualTimer>(kLinkWaitTimerMs);
            parts.endTimer = std::make_unique<ManualTimer>(kLinkEndTimerMs);
            parts.reShowComPortTimer = std::make_unique<ManualTimer>(kReShowComPortTimerMs);
            LoadFrmLink form(nullptr, std::move(parts));
            form.Command1->click();
          } else {
            FrmComSet form(
                nullptr, [&ports] { return ports; },
                std::make_unique<ManualTimer>(kReShowComPortTimerMs));
            form.CommandOK->click();
            // Checked for the port dialog only: the link test's OK just starts the test, and no
            // answer is fed here that would close it.
            EXPECT_EQ(form.result(), QDialog::Accepted);
          }
        }
        const QString file = QDir::toNativeSeparators(mySetupFile());
        // Three lines are expected: that the choice was not saved, the file with the reason, and
        // that port 7 is used until the program ends.
        const QString text = messageText(MessageText::PortChoiceNotSaved) + u'\n' + file +
                             QStringLiteral(": ") + messageText(way.said) + u'\n' +
                             messageText(MessageText::PortUsedUntilEnd).arg(7);
        // Comparing the whole list also proves that just one message appeared.
        EXPECT_EQ(install.box.texts(), QStringList{text});
        if (language == kLanguageChinese) {
          // In the Chinese message only the file's path and "COM" may be in Latin letters; any
          // other such word would be untranslated text.
          EXPECT_EQ(testsupport::latinWordsIn(text, {file, QStringLiteral("COM")}), QStringList())
              << text.toStdString();
        }
        EXPECT_EQ(state().ComPortNumber, 7);
        if (way.error != 0) {
          EXPECT_EQ(testsupport::readFile(mySetupFile()), before) << "the file stays as it was";
        }
      }
    }
  }
}

} // namespace
