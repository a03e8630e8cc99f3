// The link against the radio simulator on a pseudo-terminal, through the real
// serial layer. The reply time-outs wait for a quiet line (tests/link/simline.h),
// so that a busy machine sends nothing again that the radio did not cause; one
// run has the program's own 300 ms timer. Every wait is bounded; a simulator
// that does not start or dies is a clear failure.

#include "link/linkhost.h"

#include "link/frames.h"
#include "link/timers.h"
#include "platform/msgbox.h"
#include "platform/serial.h"
#include "tests/link/linktest.h"
#include "tests/link/simline.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/resource.h>

using linktest::ActingMessageBox;
using linktest::readBlocks;
using platform::MsgButtons;
using platform::MsgResult;

namespace {

const QString kRadioSim = QStringLiteral(KT36_BINARY_DIR "/tools/radiosim/radiosim");
constexpr int kSimWaitMs = 150;
constexpr int kSimPauseMs = 400;
constexpr int kSimLinkPort = 50;

// Runs the event loop for a while (or until quit), never longer.
void spin(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Runs the event loop until `done` holds or `limitMs` has passed; whether it
// holds.
bool spinLinkUntil(const std::function<bool()> &done, int limitMs) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < limitMs)
    spin(5);
  return done();
}

class RadioSimTest : public ::testing::Test {
protected:
  ~RadioSimTest() override {
    host.reset();
    endSim(sim);
    endSim(replugged);
  }

  // Ends a simulator and waits until it is gone: one that went on running
  // would, at its end, remove the path and overwrite the memory file of the
  // next one.
  static void endSim(QProcess &process) {
    if (process.state() == QProcess::NotRunning)
      return;
    process.terminate();
    if (!process.waitForFinished(20000)) {
      process.kill();
      process.waitForFinished(20000);
    }
  }

  // Ends the operation's link and simulator, for the next row of a table.
  void endRow() {
    host.reset();
    endSim(sim);
    outcomes.clear();
  }

  // Runs a simulator whose terminal is reachable as radio-tty, until it has
  // said which terminal it plays on.
  void launchSim(QProcess &process, QStringList args) {
    ASSERT_TRUE(QFile::exists(kRadioSim)) << "radiosim not built: " << kRadioSim.toStdString();
    transcriptPath = env.dir().file("transcript.txt");
    memoryPath = env.dir().file("radio.bin");
    args << "--transcript" << transcriptPath << "--save" << memoryPath << "--link"
         << env.dir().file("radio-tty") << "--factory-word"
         << QString::fromLatin1(FactoryHandshakeFrame());
    process.start(kRadioSim, args);
    ASSERT_TRUE(process.waitForStarted(30000)) << process.errorString().toStdString();
    QElapsedTimer t;
    t.start();
    while (!process.canReadLine() && t.elapsed() < 30000 && process.state() == QProcess::Running)
      process.waitForReadyRead(100);
    const QByteArray line = process.readLine().trimmed();
    ASSERT_TRUE(line.startsWith("PTY /dev/"))
        << "simulator said: " << line.toStdString() << process.readAllStandardError().toStdString();
  }

  // The adapter is unplugged: the radio's terminal goes, and with it the path
  // it was reached by (as the system removes a /dev/serial/by-id link), so
  // that a terminal of another program that takes the same number later is
  // never reached by it.
  void pullCable() {
    sim.kill();
    sim.waitForFinished(20000);
    QFile::remove(env.dir().file("radio-tty"));
    // The port notices its terminal is gone.
    spinLinkUntil([this] { return !host->port().isOpen(); }, 10000);
  }

  // The cable put back: a new simulator on the same path, whose transcript
  // starts afresh.
  void plugInAgain() {
    launchSim(replugged, {});
    if (lineTimer)
      lineTimer->followRadio(transcriptPath);
  }

  using ReplyClock = simline::ReplyClock;

  // Starts the simulator and binds its terminal as COM50 in mysetup.ini.
  void startSim(QStringList args, int waitMs = kSimWaitMs, int pauseMs = kSimPauseMs,
                ReplyClock clock = ReplyClock::QuietLine) {
    launchSim(sim, args);
    if (::testing::Test::HasFatalFailure())
      return;
    const QString link = env.dir().file("radio-tty");
    env.dir().write("language/mysetup.ini",
                    QStringLiteral("[language]\ncomPort=1\n[ports]\nCOM%1=%2\n")
                        .arg(kSimLinkPort)
                        .arg(link)
                        .toUtf8());
    state().ComPortNumber = kSimLinkPort;
    host.reset();
    auto port = std::make_unique<simline::CountedPort>();
    linePort = port.get();
    std::unique_ptr<LinkTimer> wait =
        simline::makeReplyTimer(clock, waitMs, *port, transcriptPath, &lineTimer);
    host = std::make_unique<LinkHost>(std::move(port), std::move(wait),
                                      std::make_unique<QtLinkTimer>(pauseMs),
                                      std::span<std::uint8_t>(image));
    SessionHooks &h = host->session().hooks();
    h.skipEmptyBlocks = [this](int a) { return skip(a); };
    h.stepProgress = [this] { ++steps; };
    h.askPassword = [this] {
      if (!typedPassword)
        return false;
      state().PasswordText = *typedPassword;
      return true;
    };
    h.finished = [this](int op, bool ok) {
      outcomes.push_back({op, ok});
      if (loop)
        loop->quit();
    };
    skip.ranges = {{0x0130, 0x38FF}};
  }

  // Runs one operation to its end; false when it did not end in time.
  bool run(int operation, int limitMs = 20000) {
    if (!host->session().StartCommOperation(operation))
      return false;
    host->session().BeginSession();
    QEventLoop l;
    loop = &l;
    QTimer::singleShot(limitMs, &l, &QEventLoop::quit);
    if (outcomes.empty())
      l.exec();
    loop = nullptr;
    return !outcomes.empty();
  }

  bool succeeded(int op) const {
    return outcomes.size() == 1 && outcomes[0].first == op && outcomes[0].second;
  }
  bool failed(int op) const {
    return outcomes.size() == 1 && outcomes[0].first == op && !outcomes[0].second;
  }

  QStringList transcript() const {
    QFile f(transcriptPath);
    if (!f.open(QIODevice::ReadOnly))
      return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  }
  // The frames the program sent, as the simulator saw them.
  QStringList received() const {
    QStringList frames;
    for (const QString &line : transcript()) {
      if (line.startsWith("< "))
        frames << line.mid(2);
    }
    return frames;
  }
  int count(const QString &frame) const { return static_cast<int>(received().count(frame)); }
  QByteArray radioMemory() const {
    QFile f(memoryPath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  linktest::LinkEnvironment env;
  ActingMessageBox boxes;
  QProcess sim;
  QProcess replugged; // a second simulator on the same path: the cable put back
  QString transcriptPath;
  QString memoryPath;
  std::array<std::uint8_t, 0x4000> image{};
  std::unique_ptr<LinkHost> host;
  simline::CountedPort *linePort = nullptr;
  simline::QuietLineTimer *lineTimer = nullptr; // unless the real timer runs
  linktest::SkipList skip;
  std::optional<QString> typedPassword;
  std::vector<std::pair<int, bool>> outcomes;
  QEventLoop *loop = nullptr;
  int steps = 0;
};

TEST_F(RadioSimTest, CleanReadThroughTheRealPort) {
  startSim({});
  ASSERT_TRUE(run(kCommRead));
  EXPECT_TRUE(succeeded(kCommRead));
  QStringList expected{"PROGRAM", "IDENT", "R 0040"};
  expected << readBlocks(0x0010, 0x0120) << "R 3900"
           << "END";
  EXPECT_EQ(received(), expected);
  EXPECT_EQ(image[0x17], 1); // the simulator's band-plan code arrived in the image
  EXPECT_EQ(image[0x0100], 0xFF);
  EXPECT_TRUE(boxes.shown().empty());
  EXPECT_FALSE(host->port().isOpen());
}

// A machine busy elsewhere is slow to answer without any fault of the radio;
// here the simulator takes three reply time-outs over every answer. The
// tests' time-out waits for it (tests/link/simline.h): nothing goes out again.
TEST_F(RadioSimTest, ASlowMachineSendsNothingAgain) {
  startSim({"--delay", "150"}, 50);
  ASSERT_TRUE(run(kCommInfoRead, 60000));
  EXPECT_TRUE(succeeded(kCommInfoRead));
  QStringList expected{"PROGRAM", "IDENT", "R 0040"};
  expected << readBlocks(0x0010, 0x00F0) << "END";
  EXPECT_EQ(received(), expected);
}

TEST_F(RadioSimTest, SilentRadioPromptsAndCancelFails) {
  startSim({"--fault", "silent@program#*"});
  boxes.answer(MsgResult::Cancel);
  ASSERT_TRUE(run(kCommRead));
  EXPECT_TRUE(failed(kCommRead));
  EXPECT_EQ(received(), (QStringList{"PROGRAM", "PROGRAM", "PROGRAM"}));
  EXPECT_EQ(boxes.texts(), QStringList{linktest::kPromptText});
}

TEST_F(RadioSimTest, SilentRadioRetryReopensThePortAndReconnects) {
  startSim({"--fault", "silent@program#3"});
  bool portOpenAtPrompt = true;
  boxes.whileOpen = [&](const QString &) { portOpenAtPrompt = host->port().isOpen(); };
  boxes.answer(MsgResult::Retry);
  ASSERT_TRUE(run(kCommRead));
  EXPECT_TRUE(succeeded(kCommRead));
  EXPECT_FALSE(portOpenAtPrompt);
  EXPECT_EQ(received().mid(0, 7),
            (QStringList{"PROGRAM", "PROGRAM", "PROGRAM", "END", "PROGRAM", "IDENT", "R 0040"}));
  EXPECT_EQ(boxes.texts(), QStringList{linktest::kPromptText});
}

TEST_F(RadioSimTest, DamagedBlockRepliesAreAskedAgain) {
  for (const char *fault : {"badsum", "badaddr", "badlen", "noack", "garbage=5", "extra"}) {
    SCOPED_TRACE(fault);
    startSim({"--fault", QStringLiteral("%1@read:0x0020").arg(fault)});
    ASSERT_TRUE(run(kCommRead));
    EXPECT_TRUE(succeeded(kCommRead));
    EXPECT_EQ(count("R 0020"), 2);
    EXPECT_EQ(count("R 0030"), 1);
    EXPECT_TRUE(boxes.shown().empty());
    endRow();
  }
}

TEST_F(RadioSimTest, LateBlockReplyIsTakenOrAskedAgain) {
  startSim({"--fault", "late=250@read:0x0020"});
  ASSERT_TRUE(run(kCommRead));
  EXPECT_TRUE(succeeded(kCommRead));
  // The late answer may come alone (taken for the request sent again) or
  // together with the answer to that request (dropped, asked a third time).
  EXPECT_GE(count("R 0020"), 2);
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(RadioSimTest, RepliesInChunksAreGathered) {
  startSim({"--fault", "split=20@any#*"});
  ASSERT_TRUE(run(kCommRead));
  EXPECT_TRUE(succeeded(kCommRead));
  EXPECT_EQ(count("PROGRAM"), 1);
  EXPECT_EQ(count("IDENT"), 1);
  EXPECT_EQ(count("R 0020"), 1);
}

TEST_F(RadioSimTest, ResendRequestsAreAnsweredAtOnce) {
  startSim({"--fault", "resend@write:0x0110#3"});
  ASSERT_TRUE(run(kCommWrite));
  EXPECT_TRUE(succeeded(kCommWrite));
  EXPECT_EQ(count("W 0110"), 4);
}

TEST_F(RadioSimTest, NoReplyToTheFinalEndIsSuccess) {
  startSim({"--fault", "silent@end#*"});
  ASSERT_TRUE(run(kCommInfoRead));
  EXPECT_TRUE(succeeded(kCommInfoRead));
  EXPECT_EQ(received().last(), "END");
}

TEST_F(RadioSimTest, IdentityOfTheSimulatedRadioIsJudged) {
  struct Row {
    const char *name;
    QStringList args;
    int operation;
    bool served;
    QString message;
  };
  const std::vector<Row> rows = {
      {"other model", {"--model", "KT-99"}, kCommRead, false, "Model type is wrong."},
      {"other version", {"--firmware", "V102"}, kCommRead, false, "Version differs"},
      {"killed", {"--killed"}, kCommWrite, false, "Radio is killed,can't be written!"},
      {"stunned", {"--stunned"}, kCommWrite, false, "Radio is fainted,can't be written!"},
      {"stunned read", {"--stunned"}, kCommRead, true, ""},
      {"band code 2 read",
       {"--band", "2"},
       kCommRead,
       false,
       linktest::kBandPlanUnknownText + "\r\n" + linktest::kBandPlanCodeText + " 2"},
      {"features", {"--features", "0x20"}, kCommInfoRead, true, ""},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    boxes.clear();
    startSim(row.args);
    if (row.message.startsWith("Version"))
      boxes.answer(MsgResult::No);
    ASSERT_TRUE(run(row.operation));
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].second, row.served);
    if (row.message.isEmpty())
      EXPECT_TRUE(boxes.shown().empty());
    else
      EXPECT_TRUE(boxes.texts().value(0).startsWith(row.message));
    endRow();
  }
  EXPECT_EQ(state().RadioFeatureFlags[2], 1);
}

TEST_F(RadioSimTest, PasswordRightRestartsAndWrongFails) {
  for (const QString typed : {"ab", "AB"}) {
    SCOPED_TRACE(typed.toStdString());
    state().PasswordText.clear();
    typedPassword = typed;
    startSim({"--password", "ab"});
    ASSERT_TRUE(run(kCommRead));
    if (typed == "ab") {
      EXPECT_TRUE(succeeded(kCommRead));
      EXPECT_EQ(received().mid(0, 8), (QStringList{"PROGRAM", "IDENT", "R 0040", "END", "PROGRAM",
                                                   "IDENT", "R 0040", "R 0010"}));
    } else {
      EXPECT_TRUE(failed(kCommRead));
      EXPECT_EQ(received().last(), "R 0040");
    }
    endRow();
  }
}

TEST_F(RadioSimTest, WriteWithAnotherBandPlanPausesAndReconnects) {
  state().BandPlanIndex = 1;
  startSim({"--band", "0"});
  for (int i = 0; i < 16; ++i)
    image[static_cast<std::size_t>(0x0100 + i)] = static_cast<std::uint8_t>(0x30 + i);
  QElapsedTimer t;
  t.start();
  ASSERT_TRUE(run(kCommWrite));
  EXPECT_TRUE(succeeded(kCommWrite));
  EXPECT_GE(t.elapsed(), kSimPauseMs);
  EXPECT_EQ(received().mid(0, 8), (QStringList{"FACTORY", "IDENT", "R 0040", "R 0010", "W 0010",
                                               "END", "PROGRAM", "IDENT"}));
  const QByteArray memory = radioMemory();
  ASSERT_EQ(memory.size(), 0x4000);
  EXPECT_EQ(memory.at(0x17), 1);
  EXPECT_EQ(memory.mid(0x0100, 16), QByteArray(reinterpret_cast<const char *>(&image[0x0100]), 16));
}

TEST_F(RadioSimTest, FactoryModeWriteCarriesTheTestData) {
  state().FactoryTestMode = -1;
  for (int i = 0; i < 16; ++i)
    state().TestData[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(0x20 + i);
  startSim({"--test-data", "AA0102030405060708090A0B0C0D0E0F"});
  ASSERT_TRUE(run(kCommWrite));
  EXPECT_TRUE(succeeded(kCommWrite));
  EXPECT_EQ(received().mid(0, 8), (QStringList{"FACTORY", "IDENT", "R 0040", "R 0000", "W 0000",
                                               "R 0010", "W 0010", "PROGRAM"}));
  const QByteArray memory = radioMemory();
  ASSERT_EQ(memory.size(), 0x4000);
  EXPECT_EQ(static_cast<std::uint8_t>(memory.at(0)), 0xAA);
  EXPECT_EQ(static_cast<std::uint8_t>(memory.at(1)), 0x21);
}

TEST_F(RadioSimTest, BlockFailingThreeTimesResumesAtThatBlockOnRetry) {
  startSim({"--fault", "silent@read:0x0050#3"});
  boxes.answer(MsgResult::Retry);
  ASSERT_TRUE(run(kCommRead));
  EXPECT_TRUE(succeeded(kCommRead));
  const QStringList r = received();
  const auto resumed = r.lastIndexOf("R 0050");
  EXPECT_EQ(count("R 0050"), 4);
  EXPECT_EQ(r.mid(resumed - 4, 6),
            (QStringList{"END", "PROGRAM", "IDENT", "R 0040", "R 0050", "R 0060"}));
  EXPECT_EQ(steps, 19);
}

TEST_F(RadioSimTest, LateReplyWhileThePromptIsOpenIsDropped) {
  startSim({"--fault", "silent@read:0x0050#2", "--fault", "late=1000@read:0x0050#1"});
  int stateDuringPrompt = -1;
  int addressDuringPrompt = -1;
  boxes.whileOpen = [&](const QString &) {
    // The late reply arrives meanwhile.
    const int before = linePort->inputs();
    EXPECT_TRUE(spinLinkUntil([&] { return linePort->inputs() > before; }, 20000));
    stateDuringPrompt = host->session().CommState();
    addressDuringPrompt = host->session().CommAddress();
  };
  boxes.answer(MsgResult::Retry);
  ASSERT_TRUE(run(kCommRead));
  EXPECT_TRUE(succeeded(kCommRead));
  EXPECT_EQ(stateDuringPrompt, 4);
  EXPECT_EQ(addressDuringPrompt, 0x0050);
  EXPECT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(count("R 0050"), 4);
  EXPECT_TRUE(transcript().contains("> W 0050 late"));
}

TEST_F(RadioSimTest, SimulatorDyingMidTransferFailsClearlyWithoutSpinning) {
  startSim({"--fault", "die@read:0x0100"});
  ASSERT_TRUE(run(kCommRead, 20000)) << "the link hung after the radio died";
  EXPECT_TRUE(failed(kCommRead));
  // Nothing went out after the frame the radio died on: the lost port ended
  // the read, no time-out and no retry, not even one the dead port refused.
  EXPECT_EQ(linePort->writeAttempts(), received().size());
  EXPECT_EQ(received().last(), "R 0100");
  ASSERT_EQ(boxes.shown().size(), 1u);
  // The port had been open: the connection was lost, it is not "cannot be
  // opened".
  EXPECT_TRUE(boxes.shown()[0].text.startsWith(linktest::kConnectionLostText + "\n"))
      << boxes.shown()[0].text.toStdString();
  // The reason names the port and says the device is gone.
  EXPECT_TRUE(boxes.shown()[0].text.contains(env.dir().file("radio-tty") + ": " +
                                             QString::fromLocal8Bit(std::strerror(ENODEV))))
      << boxes.shown()[0].text.toStdString();
  EXPECT_FALSE(host->port().isOpen());
  EXPECT_FALSE(host->WaitTimer().isActive());
  EXPECT_TRUE(sim.state() == QProcess::NotRunning || sim.waitForFinished(20000));

  // Idle afterwards: the event loop must not spin on the dead terminal.
  rusage before{}, after{};
  getrusage(RUSAGE_SELF, &before);
  spin(500);
  getrusage(RUSAGE_SELF, &after);
  const auto cpuMs = [](const rusage &u) {
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
  };
  EXPECT_LT(cpuMs(after) - cpuMs(before), 250.0);
  // A new operation reports that the port is gone instead of hanging.
  boxes.clear();
  outcomes.clear();
  EXPECT_FALSE(host->session().StartCommOperation(kCommRead));
  EXPECT_EQ(boxes.shown().size(), 1u);
}

// The adapter is pulled while the "radio does not answer" prompt is open (the
// simulator and its terminal vanish) and put back (a new simulator on the
// same path) before the user presses Retry.
TEST_F(RadioSimTest, CablePulledAndPutBackDuringThePromptRetryGoesOn) {
  startSim({"--fault", "silent@read:0x0050#3"});
  bool pulled = false;
  boxes.whileOpen = [&](const QString &) {
    if (pulled)
      return;
    pulled = true;
    pullCable();
    EXPECT_FALSE(host->port().isOpen());
    plugInAgain();
  };
  for (int i = 0; i < 3; ++i)
    boxes.answer(MsgResult::Retry);
  ASSERT_TRUE(run(kCommRead));
  EXPECT_TRUE(pulled);
  EXPECT_TRUE(succeeded(kCommRead)) << boxes.texts().join(" | ").toStdString();
  // Nothing but the prompt: no word of a lost device that is back.
  const QStringList said = boxes.texts();
  EXPECT_FALSE(said.isEmpty());
  EXPECT_TRUE(std::all_of(said.begin(), said.end(), [](const QString &t) {
    return t == linktest::kPromptText;
  })) << said.join(" | ").toStdString();
  // The new radio was asked from the restart on, the failed block included.
  EXPECT_EQ(received().mid(0, 4), (QStringList{"END", "PROGRAM", "IDENT", "R 0040"}));
  EXPECT_TRUE(received().contains("R 0050"));
}

TEST_F(RadioSimTest, CablePulledDuringThePromptAndNotPutBackIsReportedAsItIsNow) {
  startSim({"--fault", "silent@read:0x0050#3"});
  boxes.whileOpen = [&](const QString &) {
    if (sim.state() == QProcess::NotRunning)
      return;
    pullCable();
  };
  boxes.answer(MsgResult::Retry);
  ASSERT_TRUE(run(kCommRead));
  EXPECT_TRUE(failed(kCommRead));
  ASSERT_GE(boxes.shown().size(), 2u);
  EXPECT_EQ(boxes.texts().value(boxes.texts().size() - 2), linktest::kPromptText);
  // The port cannot be opened now, and the reason is today's.
  const QString said = boxes.texts().last();
  EXPECT_TRUE(said.startsWith(linktest::kPortFailureText + "\n" + env.dir().file("radio-tty")))
      << said.toStdString();
  EXPECT_FALSE(said.contains(QString::fromLocal8Bit(std::strerror(ENODEV)))) << said.toStdString();
}

// The program's own 300 ms timer on a line paced at 9600 baud. A busy machine
// may make it send a frame again that the radio answered slowly; the read
// still ends with the radio's information.
TEST_F(RadioSimTest, RealTimeOutsAndWirePacing) {
  startSim({"--paced", "--fault", "silent@read:0x0030"}, kWaitTimerMs, kTimerResetMs,
           ReplyClock::Real);
  QElapsedTimer t;
  t.start();
  ASSERT_TRUE(run(kCommInfoRead, 60000));
  EXPECT_TRUE(succeeded(kCommInfoRead));
  // Asked again after the radio's silence; a third time only where the
  // second answer came late. A block is asked for three times at most: more
  // would be sends that no time-out called for, however slow the machine.
  EXPECT_GE(count("R 0030"), 2);
  EXPECT_LE(count("R 0030"), 3);
  // One real time-out of 300 ms plus 20 paced exchanges.
  EXPECT_GE(t.elapsed(), kWaitTimerMs);
  const QByteArray memory = radioMemory();
  ASSERT_EQ(memory.size(), 0x4000);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(&image[0x0010]), 0xF0),
            memory.mid(0x0010, 0xF0));
}

} // namespace
