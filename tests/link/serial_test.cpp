// Port numbering, the "ports" bindings and the port double's receive rule.

#include "platform/serial.h"

#include "core/langtext.h"
#include "core/messages.h"
#include "core/messagetexts.h"
#include "tests/core/installfolder.h"
#include "tests/testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

namespace {

// Each family of device names has its own base: ttyS3 gives 3 + 1 = 4, ttyUSB12 gives 100 + 12 =
// 112 and ttyACM1 gives 200 + 1 = 201. A leading /dev/ may be there or not. The answer 0 means no
// port number, given for another kind of device and for a known prefix that no number follows,
// such as "ttyS" or "ttyUSBx".
TEST(SerialPorts, DeviceNumbersFollowTheWindowsNumbering) {
  const std::vector<std::pair<QString, int>> rows = {
      {"ttyS0", 1},     {"/dev/ttyS3", 4},     {"ttyUSB0", 100}, {"/dev/ttyUSB12", 112},
      {"ttyACM0", 200}, {"/dev/ttyACM1", 201}, {"ttyAMA0", 0},   {"pts/3", 0},
      {"/dev/ttyS", 0}, {"ttyUSBx", 0},
  };
  for (const auto &[device, number] : rows)
    EXPECT_EQ(portNumberOfDevice(device), number) << device.toStdString();
}

// What follows in parentheses after the name is ignored, so "COM12 (/dev/ttyS11)" gives 12, but a
// character straight after the digits spoils the name. Case counts here, unlike in the keys of the
// setup file. Zero and a number as large as 99999 give 0 instead of a port.
TEST(SerialPorts, NumberOfAPortText) {
  const std::vector<std::pair<QString, int>> rows = {
      {"COM1", 1},     {"COM12 (/dev/ttyS11)", 12},
      {"COM255", 255}, {"COM", 0},
      {"COMx", 0},     {"com3", 0},
      {"COM3x", 0},    {"COM99999", 0},
      {"", 0},         {"COM0", 0},
  };
  for (const auto &[text, number] : rows)
    EXPECT_EQ(portNumberOfText(text), number) << text.toStdString();
}

// The section name and its keys match in either case, blanks around the equals sign and quotes
// around the device are dropped, and of two bindings for one number the first wins.
TEST(SerialPorts, BindingsOfThePortsSectionComeFirstAndWin) {
  testsupport::ScratchDir dir;
  // Two entries survive, 7 and 300. COM9 drops out twice, once because it stands before the
  // section and once because it stands in a second section of the same name. COMX has no number,
  // COM0 has the number that means none, COM8 has no device, and the line without an equals sign
  // is passed over.
  dir.write("mysetup.ini",
            "[language]\ncomPort=5\nCOM9=/dev/not-this\n"
            "[Ports]\n; a comment\nCOM7 = /tmp/sim-a\ncom300=\"/dev/serial/by-id/x\"\n"
            "COM7=/tmp/second-binding-of-7\nCOMX=/dev/bad\nCOM0=/dev/zero-port\n"
            "COM8=\nnot a line\n[ports]\nCOM9=/dev/later-section\n");
  const auto bound = boundPortsOf(dir.file("mysetup.ini"));
  // An assertion that ends the test, because the checks after it index both entries.
  ASSERT_EQ(bound.size(), 2u);
  EXPECT_EQ(bound[0].number, 7);
  EXPECT_EQ(bound[0].device, "/tmp/sim-a");
  EXPECT_EQ(bound[0].name(), "COM7");
  EXPECT_EQ(bound[0].text(), "COM7 (/tmp/sim-a)");
  EXPECT_EQ(bound[1].number, 300);
  EXPECT_EQ(bound[1].device, "/dev/serial/by-id/x");

  // The ports of the machine that runs the test may follow the bound ones, so the size has a lower
  // bound and just the first two places are fixed.
  const auto all = listSerialPorts(dir.file("mysetup.ini"));
  ASSERT_GE(all.size(), 2u);
  EXPECT_EQ(all[0].number, 7);
  EXPECT_EQ(all[1].number, 300);
  // The second member of what insert returns is false for a number already in the set, so a port
  // that is both bound and found on the system must come out once.
  std::set<int> numbers;
  for (const auto &p : all)
    EXPECT_TRUE(numbers.insert(p.number).second) << "COM" << p.number << " listed twice";
  EXPECT_TRUE(boundPortsOf(dir.file("missing.ini")).empty());
}

// The start asks whether the configured number is listed without listing
// every port. The answer must never claim a number the list lacks; a bound
// number is listed whether or not its device is there, as in the list.
TEST(SerialPorts, ANumberIsFoundListedOnlyWhereTheListHoldsIt) {
  testsupport::ScratchDir dir;
  dir.write("mysetup.ini", "[language]\ncomPort=7\n[ports]\nCOM7=/tmp/sim-a\n"
                           "COM300=/nonexistent/tty-device\n");
  const QString setup = dir.file("mysetup.ini");
  // The full list is the reference that each quick answer is held against.
  std::set<int> listed;
  for (const auto &p : listSerialPorts(setup))
    listed.insert(p.number);
  struct Row {
    int number;
    bool bound;
  };
  // The false in a row means "not bound", not "not listed": whether COM1 or COM100 exists depends
  // on the machine. The numbers take in the first two of each device family, zero, a negative one
  // and some far above the families.
  const Row rows[] = {{7, true},    {300, true},  {0, false},    {-1, false},    {1, false},
                      {2, false},   {4, false},   {32, false},   {100, false},   {101, false},
                      {200, false}, {201, false}, {9999, false}, {32767, false}, {40000, false}};
  for (const Row &row : rows) {
    SCOPED_TRACE(row.number);
    const bool found = isPortNumberListed(row.number, setup);
    // A bound number has to be found although /nonexistent/tty-device cannot be there. For the
    // others the test runs one way: found must imply listed.
    if (row.bound) {
      EXPECT_TRUE(found);
    }
    if (found) {
      EXPECT_TRUE(listed.count(row.number)) << "found without being listed";
    }
  }
}

// The receive handler runs when the gathered bytes reach the threshold, here on the third byte,
// and takeInput then hands over everything and leaves the buffer empty.
TEST(SerialPorts, MemoryPortGathersUntilTheThreshold) {
  MemorySerialLink port;
  int events = 0;
  port.setReceiveHandler([&] { ++events; });
  // Bytes fed before the open must vanish. If they were kept, the first event would come too early
  // and takeInput would give more than "ZB\x06".
  port.feed("ignored while closed");
  QString reason;
  ASSERT_TRUE(port.open(3, &reason));
  port.setReceiveThreshold(3);
  port.feed("Z");
  port.feed("B");
  EXPECT_EQ(events, 0);
  port.feed("\x06");
  EXPECT_EQ(events, 1);
  EXPECT_EQ(port.takeInput(), QByteArray("ZB\x06"));
  EXPECT_TRUE(port.takeInput().isEmpty());
  // Two bytes are gathered, then cleared, so "c" makes one and not three. Without the clearing the
  // threshold would be reached and events would be 2.
  port.feed("ab");
  port.clearBuffers();
  port.feed("c");
  EXPECT_EQ(events, 1);
  QString failure;
  port.setErrorHandler([&](const QString &r) { failure = r; });
  // A failure both calls the error handler and closes the port, so the write after it is refused
  // with a reason.
  port.fail("gone");
  EXPECT_EQ(failure, "gone");
  EXPECT_FALSE(port.isOpen());
  EXPECT_FALSE(port.write("x", &reason));
  EXPECT_FALSE(reason.isEmpty());
}

// The link is given a function from port number to device, and an empty device means that the
// number has no port. The reason then names the number. Once there is a device, a failed open
// names the device first.
TEST(SerialPorts, OpeningAPortNumberThatIsNotListedGivesAReason) {
  QtSerialLink port([](int) { return QString(); });
  QString reason;
  EXPECT_FALSE(port.open(42, &reason));
  EXPECT_TRUE(reason.contains("COM42"));
  EXPECT_FALSE(port.open(0, &reason));
  EXPECT_FALSE(reason.isEmpty());
  QtSerialLink missing([](int) { return QStringLiteral("/nonexistent/tty-device"); });
  EXPECT_FALSE(missing.open(5, &reason));
  EXPECT_TRUE(reason.startsWith("/nonexistent/tty-device")) << reason.toStdString();
}

// Far longer than bytes take through a pseudo-terminal on a busy machine.
constexpr int kPtyWaitMs = 20000;

// ---- Why a port cannot be opened, in the program's language -----------------------

// A pseudo-terminal's far end, held open for as long as the object lives.
class FarEnd {
public:
  // The constructor cannot assert, so a failure at any step leaves device_ empty and the tests
  // check for that before they use it. O_NOCTTY keeps the new terminal from becoming the
  // controlling terminal of the test process.
  FarEnd() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0 && ptsname(master_))
      device_ = QString::fromLocal8Bit(ptsname(master_));
  }
  ~FarEnd() {
    if (master_ >= 0)
      ::close(master_);
  }
  // A copy would close the same descriptor a second time.
  FarEnd(const FarEnd &) = delete;
  FarEnd &operator=(const FarEnd &) = delete;
  QString device() const { return device_; }
  // The radio goes away: the terminal is gone with its far end.
  void hangUp() {
    ::close(master_);
    // Tells the destructor that nothing is left to close. The old number may by then belong to
    // another open file.
    master_ = -1;
  }

private:
  int master_ = -1;
  QString device_;
};

// What a case lays out for the port, and what the port then says.
struct PortScene {
  // Members are destroyed from last to first: asUser ends, then the other program's link closes,
  // then the far end, and the folder goes last. The two optional members stay empty unless a case
  // fills them.
  testsupport::ScratchDir dir;
  FarEnd terminal;
  std::optional<QtSerialLink> otherProgram;
  std::optional<testsupport::PermissionsBind> asUser;
};

struct OpenReasonCase {
  const char *name;
  int portNumber;
  // Makes the scene; gives the device the port number stands for ("" for
  // none).
  std::function<QString(PortScene &)> lay;
  // The body of the expected reason. For NotASystemPort the port number is still to be filled in.
  MessageText said;
  // Whether the reason starts with the device, a colon and a blank.
  bool namesTheDevice;
  // Whether a second line with the advice about the group follows, which just the refused
  // permission gets.
  bool joinsDialout;
};

// The first two rows both give an empty device and differ by number: 0 means that nothing was
// chosen, 77 that no port has this number. In the other rows the number 5 has no effect on the
// device, as the test's lookup ignores it.
const OpenReasonCase kOpenReasonCases[] = {
    {"no port chosen", 0, [](PortScene &) { return QString(); }, MessageText::NoPortChosen, false,
     false},
    {"a number no port has", 77, [](PortScene &) { return QString(); }, MessageText::NotASystemPort,
     false, false},
    {"a device that is gone", 5,
     [](PortScene &scene) { return scene.dir.file(QStringLiteral("ttyUSB9")); },
     MessageText::NoSuchFile, true, false},
    {"a file that is no terminal", 5,
     [](PortScene &scene) {
       // The file has to exist, or the open would fail with NoSuchFile instead.
       scene.dir.write(QStringLiteral("notes"), "text");
       return scene.dir.file(QStringLiteral("notes"));
     },
     MessageText::NotATerminal, true, false},
    {"a folder", 5,
     [](PortScene &scene) {
       QDir().mkpath(scene.dir.file(QStringLiteral("folder")));
       return scene.dir.file(QStringLiteral("folder"));
     },
     MessageText::IsAFolder, true, false},
    {"a loop of links", 5,
     [](PortScene &scene) {
       const QString loop = scene.dir.file(QStringLiteral("loop"));
       // A link that points to itself can never be resolved, so the system gives up with its own
       // error for loops.
       QFile::link(loop, loop);
       return loop;
     },
     MessageText::LoopOfLinks, true, false},
    // Not a matter of rights: no group membership would open it.
    {"a port another program has", 5,
     [](PortScene &scene) {
       const QString device = scene.terminal.device();
       // The second link lives in the scene, so it still holds the terminal when the link under
       // test tries to open it.
       scene.otherProgram.emplace([device](int) { return device; });
       QString ignored;
       scene.otherProgram->open(5, &ignored);
       return device;
     },
     MessageText::DeviceBusy, true, false},
    {"a port the user may not use", 5,
     [](PortScene &scene) {
       // Permission bits do not stop root, so clearing them proves nothing by itself. The test
       // asserts that asUser holds before it relies on the refusal.
       scene.asUser.emplace();
       QFile::setPermissions(scene.terminal.device(), {});
       return scene.terminal.device();
     },
     MessageText::PermissionDenied, true, true},
};

TEST(SerialPorts, APortThatCannotBeOpenedSaysWhyInTheProgramsLanguage) {
  const installtest::InstallFolder install(false);
  installSerialPortWords();
  for (const int language : {kLanguageEnglish, kLanguageChinese}) {
    setLanguage(language);
    for (const OpenReasonCase &c : kOpenReasonCases) {
      SCOPED_TRACE(std::string(c.name) + (language == kLanguageChinese ? ", in Chinese" : ""));
      // A new scene for each case and language, so that a busy terminal or cleared permissions do
      // not reach the next one.
      PortScene scene;
      ASSERT_FALSE(scene.terminal.device().isEmpty());
      const QString device = c.lay(scene);
      // These checks make a scene that could not be laid fail as such, and not as a wrong reason
      // further down.
      if (scene.asUser) {
        ASSERT_TRUE(scene.asUser->holds());
      }
      if (scene.otherProgram) {
        ASSERT_TRUE(scene.otherProgram->isOpen());
      }
      QtSerialLink port([device](int) { return device; });
      QString reason;
      EXPECT_FALSE(port.open(c.portNumber, &reason));
      EXPECT_FALSE(port.isOpen());
      // The expected text is put together in the order in which the reason reads: number, device
      // in front, group advice behind. A busy port gives the device, ": " and the DeviceBusy text.
      QString expected = messageText(c.said);
      ASSERT_FALSE(expected.isEmpty());
      if (c.said == MessageText::NotASystemPort)
        expected = expected.arg(c.portNumber);
      if (c.namesTheDevice)
        expected = device + QStringLiteral(": ") + expected;
      if (c.joinsDialout)
        expected += u'\n' + messageText(MessageText::JoinDialout);
      EXPECT_EQ(reason, expected);
      if (language == kLanguageChinese) {
        // Apart from the device and the listed words, no Latin word may be left in the Chinese
        // reason, which catches a text that was not translated.
        EXPECT_EQ(
            testsupport::latinWordsIn(reason, {device, QStringLiteral("COM"),
                                               QStringLiteral("sudo usermod -aG dialout $USER"),
                                               QStringLiteral("dialout")}),
            QStringList())
            << reason.toStdString();
      }
      // A port that never opened answers a write with the plain PortNotOpen text and does not
      // repeat why the open failed.
      QString notSent;
      EXPECT_FALSE(port.write("PROGRAM", &notSent));
      EXPECT_EQ(notSent, messageText(MessageText::PortNotOpen));
    }
  }
  // The words are shared by the whole program, so they are emptied again for the tests that
  // follow.
  setSerialPortWords({});
}

// The radio goes away under an open port: the link hears, and a write then
// learns, the device and the system's reason in the program's language.
TEST(SerialPorts, ALostConnectionSaysWhyInTheProgramsLanguage) {
  const installtest::InstallFolder install(false);
  installSerialPortWords();
  for (const int language : {kLanguageEnglish, kLanguageChinese}) {
    SCOPED_TRACE(language == kLanguageChinese ? "in Chinese" : "in English");
    setLanguage(language);
    FarEnd terminal;
    const QString device = terminal.device();
    ASSERT_FALSE(device.isEmpty());
    QtSerialLink port([device](int) { return device; });
    QStringList errors;
    port.setErrorHandler([&errors](const QString &reason) { errors << reason; });
    QString reason;
    ASSERT_TRUE(port.open(9, &reason)) << reason.toStdString();
    terminal.hangUp();
    // The wait runs the event loop, through which the loss is noticed, and ends as soon as the
    // handler has stored an error.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !errors.isEmpty(); }, kPtyWaitMs));
    // Gone with its far end, or still there and failing.
    const QStringList expected{
        device + QStringLiteral(": ") + messageText(MessageText::NoSuchDevice),
        device + QStringLiteral(": ") + messageText(MessageText::InputOutputError)};
    EXPECT_TRUE(expected.contains(errors.value(0))) << errors.value(0).toStdString();
    EXPECT_FALSE(port.write("END", &reason));
    // Unlike a port that never opened, a lost one repeats the reported reason to a later write.
    EXPECT_EQ(reason, errors.value(0));
    if (language == kLanguageChinese) {
      EXPECT_EQ(testsupport::latinWordsIn(errors.value(0), {device}), QStringList())
          << errors.value(0).toStdString();
    }
  }
  setSerialPortWords({});
}

// The real port on a pseudo-terminal: the far end is the master side, which
// the test writes to and closes like a radio that goes away.
class PtySerialLink : public ::testing::Test {
protected:
  // The lookup reads slaveName when the port is opened, not here, so the constructor body may fill
  // it afterwards. It stays empty if the terminal could not be made.
  PtySerialLink() : port([this](int) { return QString::fromLocal8Bit(slaveName); }) {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0 && ptsname(master))
      slaveName = ptsname(master);
    // The handler empties the input each time, so one entry in received is what one event brought.
    port.setReceiveHandler([this] { received << port.takeInput(); });
    port.setErrorHandler([this](const QString &r) { errors << r; });
  }
  // The port closes first, so that closing the master is not taken for a lost radio and no handler
  // runs while the lists are being destroyed.
  ~PtySerialLink() override {
    port.close();
    if (master >= 0)
      ::close(master);
  }
  void radioSends(const QByteArray &bytes) {
    ASSERT_EQ(::write(master, bytes.constData(), static_cast<size_t>(bytes.size())), bytes.size());
  }
  // Returns at the first bytes that arrive, or empty when the time is up. The master must be
  // non-blocking, or read would hold the loop past its limit. The short waits run the event loop,
  // so the port can send.
  QByteArray radioReceives() {
    QByteArray got;
    char buf[64];
    QElapsedTimer waited;
    waited.start();
    while (got.isEmpty() && waited.elapsed() < kPtyWaitMs) {
      const ssize_t n = ::read(master, buf, sizeof buf);
      if (n > 0)
        got.append(buf, n);
      else
        QTest::qWait(10);
    }
    return got;
  }

  int master = -1;
  QByteArray slaveName;
  QtSerialLink port;
  QList<QByteArray> received;
  QStringList errors;
};

TEST_F(PtySerialLink, GathersToTheThresholdClearsAndClosesOnTheFirstError) {
  ASSERT_FALSE(slaveName.isEmpty());
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  QString reason;
  ASSERT_TRUE(port.open(9, &reason)) << reason.toStdString();
  // Raw mode stops the terminal from echoing, translating or gathering lines, so the bytes cross
  // unchanged.
  termios raw{};
  ASSERT_EQ(tcgetattr(master, &raw), 0);
  cfmakeraw(&raw);
  tcsetattr(master, TCSANOW, &raw);

  ASSERT_TRUE(port.write("PROGRAM", &reason));
  EXPECT_EQ(radioReceives(), QByteArray("PROGRAM"));

  // A reply in pieces reaches the link once, whole.
  port.setReceiveThreshold(3);
  radioSends("Z");
  // The pauses let each byte arrive by itself. Sent without them, the three could come together
  // and the test would show nothing about gathering.
  QTest::qWait(50);
  radioSends("B");
  QTest::qWait(50);
  EXPECT_TRUE(received.isEmpty());
  radioSends("\x06");
  EXPECT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }, kPtyWaitMs));
  EXPECT_EQ(received, QList<QByteArray>{QByteArray("ZB\x06")});

  // Emptied input is gone, also what the system still held.
  received.clear();
  // If "xy" outlived the clearing, the 0x06 would be the third byte and raise an event. As it is
  // gone, 0x06, "a" and "b" make up the next three.
  radioSends("xy");
  QTest::qWait(50);
  port.clearBuffers();
  radioSends("\x06");
  QTest::qWait(100);
  EXPECT_TRUE(received.isEmpty());
  radioSends("ab");
  EXPECT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }, kPtyWaitMs));
  // The literal is split because a and b are hex digits and would otherwise be read as part of the
  // \x escape.
  EXPECT_EQ(received.value(0), QByteArray("\x06"
                                          "ab"));

  // The radio goes away: the port closes at once, the link hears it once and
  // learns which device was lost; nothing keeps firing afterwards.
  ::close(master);
  master = -1;
  EXPECT_TRUE(QTest::qWaitFor([&] { return !errors.isEmpty(); }, kPtyWaitMs));
  // Gives a repeated error time to show up before the errors are counted.
  QTest::qWait(200);
  EXPECT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors.value(0).startsWith(QString::fromLocal8Bit(slaveName)))
      << errors.value(0).toStdString();
  EXPECT_FALSE(port.isOpen());
  EXPECT_FALSE(port.write("END", &reason));
  EXPECT_EQ(reason, errors.value(0));
}

TEST_F(PtySerialLink, OpensAt9600EightNoneOneWithoutHandshakingUnlessAsked) {
  ASSERT_FALSE(slaveName.isEmpty());
  // The line settings belong to the terminal, so a second descriptor sees them.
  const auto settings = [this] {
    // If the second open fails, these zeros come back and the speed check fails, so the row cannot
    // pass by accident.
    termios t{};
    const int fd = ::open(slaveName.constData(), O_RDWR | O_NOCTTY);
    if (fd >= 0) {
      tcgetattr(fd, &t);
      ::close(fd);
    }
    return t;
  };
  struct Row {
    const char *name;
    int handshaking, stopBits;
    bool rtsCts, xonXoff, twoStopBits;
  };
  // When both kinds of handshaking are asked for, the expected settings have RTS/CTS on and
  // XON/XOFF off.
  const std::vector<Row> rows = {
      {"the link's own", kNoHandshaking, 1, false, false, false},
      {"XON/XOFF", kXonXoff, 1, false, true, false},
      {"RTS/CTS, two stop bits", kRtsCts, 2, true, false, true},
      {"both asked", kRtsCtsXonXoff, 1, true, false, false},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    QString reason;
    // The first row goes through open to see the defaults that the link picks itself. The others
    // pass their settings to openWith.
    const bool opened = row.handshaking == kNoHandshaking && row.stopBits == 1
                            ? port.open(9, &reason)
                            : port.openWith(9, row.handshaking, row.stopBits, &reason);
    ASSERT_TRUE(opened) << reason.toStdString();
    const termios t = settings();
    EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B9600));
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(t.c_cflag & PARENB, 0u);
    EXPECT_EQ((t.c_cflag & CSTOPB) != 0, row.twoStopBits);
    EXPECT_EQ((t.c_cflag & CRTSCTS) != 0, row.rtsCts);
    EXPECT_EQ((t.c_iflag & IXON) != 0, row.xonXoff);
    port.close();
  }
}

} // namespace
