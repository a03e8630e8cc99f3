// The serial-settings probe: the order in which it tries ports and settings,
// what it keeps and stores, and its caller RadioOperations::SearchPortAndRun
// against simulated radios on pseudo-terminals.

#include "link/probe.h"

#include "core/startup.h"
#include "core/state.h"
#include "link/frames.h"
#include "platform/profile.h"
#include "tests/link/ops_sim.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace {

// One trial of the probe: port, handshaking, stop bits.
using Setting = std::tuple<int, int, int>;

// A radio behind a port of the double: its model and, when set, the only
// setting it answers on.
struct ProbedRadio {
  QString model;
  std::optional<std::pair<int, int>> answersOn; // handshaking, stop bits
};

// Builds the 16-byte identity reply: 'I', up to seven model characters, a 1 at index 8, "V100" at
// 9 to 12, two zeros and a closing 0x06. For "KT-36" the name takes bytes 1 to 5, and bytes 6 and
// 7 keep the 0xFF filler.
QByteArray identityOf(const QString &model) {
  QByteArray r(16, '\xFF');
  r[0] = 'I';
  // Cut to seven characters so that a longer name cannot run into byte 8.
  const QByteArray name = model.toLatin1().left(7);
  for (int i = 0; i < name.size(); ++i)
    r[1 + i] = name[i];
  r[8] = 1;
  // Four bytes replace four, so the array stays 16 long and the indexes below stay right.
  r.replace(9, 4, "V100");
  r[13] = 0;
  r[14] = 0;
  r[15] = 0x06;
  return r;
}

// Runs a PortProbe on an in-memory serial link and a hand-fired timer. The opener notes each
// trial, the write hook plays the radio and leaves its answer in `pending`, and search() delivers
// answers or time-outs one step at a time.
class ProbeTest : public ::testing::Test {
protected:
  ProbeTest() {
    auto port = std::make_unique<platform::MemorySerialLink>();
    auto timer = std::make_unique<ManualTimer>(kWaitTimerMs);
    // The raw pointers are taken before the owners move into the parts; afterwards the probe's
    // side owns both objects and the fixture merely looks at them.
    serial = port.get();
    wait = timer.get();
    PortProbe::Parts parts;
    parts.port = std::move(port);
    parts.waitTimer = std::move(timer);
    parts.opener = [this](int p, int h, int s, QString *reason) {
      // Noted before the port is checked, so a port that refuses to open still shows up as a
      // trial.
      tried.emplace_back(p, h, s);
      if (!openable.contains(p)) {
        if (reason)
          *reason = QStringLiteral("no such port");
        return false;
      }
      // The in-memory link is told just the port number, so the full setting is kept here for the
      // write hook to compare.
      current = {p, h, s};
      return serial->open(p, reason);
    };
    probe = std::make_unique<PortProbe>(std::move(parts));
    serial->onWrite = [this](const QByteArray &frame) {
      const auto [p, h, s] = current;
      const auto radio = radios.find(p);
      if (radio == radios.end())
        return;
      // A radio without a fixed setting answers on every one; otherwise both handshaking and stop
      // bits must match, or the frame goes unanswered.
      if (radio->second.answersOn && *radio->second.answersOn != std::pair(h, s))
        return;
      // The answer is parked, not fed from inside the write, so the probe finishes its send before
      // the reply reaches it.
      if (frame == ProgramHandshakeFrame())
        pending = QByteArrayLiteral("ZB\x06");
      else if (frame == IdentRequestFrame())
        pending = identityOf(radio->second.model);
    };
  }

  // Runs the search to its end: replies are delivered after the send that
  // asked for them, time-outs fire when nothing is pending.
  std::optional<PortProbe::Outcome> search(std::vector<int> candidates, int operation = 1) {
    std::optional<PortProbe::Outcome> outcome;
    probe->Start(std::move(candidates), operation, [&](PortProbe::Outcome o) { outcome = o; });
    // The step limit turns a probe that never finishes into a failed expectation below instead of
    // a hung test.
    for (int steps = 0; probe->isRunning() && steps < 10000; ++steps) {
      if (pending) {
        // Emptied before the feed, because the probe may send its next frame while it handles this
        // reply and so fill `pending` again.
        const QByteArray reply = *std::exchange(pending, std::nullopt);
        serial->feed(reply);
      } else if (!wait->fire()) {
        // With no reply waiting and no time-out to fire nothing can move the probe on; if it still
        // counts as running, the check below fails.
        break;
      }
    }
    EXPECT_FALSE(probe->isRunning());
    EXPECT_FALSE(serial->isOpen()) << "the probe's port is closed at the end";
    // Stays empty when the probe never called back, which compares unequal to every Outcome.
    return outcome;
  }

  QString saved(const char *key) const {
    return platform::readProfileString(mySetupFile(), QStringLiteral("language"),
                                       QString::fromLatin1(key));
  }

  // Declared first, so the scratch installation exists before the probe and is destroyed after it.
  Install install;
  std::unique_ptr<PortProbe> probe;
  platform::MemorySerialLink *serial = nullptr;
  ManualTimer *wait = nullptr;
  std::set<int> openable;
  // Keyed by port number. A port that is openable but has no entry here opens and stays silent.
  std::map<int, ProbedRadio> radios;
  Setting current{};
  // Holds one reply at most.
  std::optional<QByteArray> pending;
  std::vector<Setting> tried;
};

// Every setting of a port in order, handshaking first, then one and two stop
// bits.
std::vector<Setting> allSettingsOf(int port) {
  // Handshaking is the inner loop and changes fastest: port 3 gives (3,0,1) to (3,3,1), then
  // (3,0,2) to (3,3,2).
  std::vector<Setting> s;
  for (int stop = 1; stop <= 2; ++stop)
    for (int hs = 0; hs <= 3; ++hs)
      s.emplace_back(port, hs, stop);
  return s;
}

TEST_F(ProbeTest, TriesEightSettingsPerPortAndSkipsPortsThatDoNotOpen) {
  openable = {3, 9};
  state().ComPortNumber = 5;
  // Compared with its own earlier value, so the test does not depend on what the setup file holds
  // at the start.
  const QString savedBefore = saved("comPort");
  const auto outcome = search({2, 3, 4, 9});
  EXPECT_EQ(outcome, PortProbe::Outcome::NotFound);
  // A port that does not open costs one trial, with the first setting, and its other seven are
  // passed over.
  std::vector<Setting> expected{{2, 0, 1}};
  for (const Setting &s : allSettingsOf(3))
    expected.push_back(s);
  expected.emplace_back(4, 0, 1);
  for (const Setting &s : allSettingsOf(9))
    expected.push_back(s);
  // 1 + 8 + 1 + 8 = 18 trials, of which the 16 on ports 3 and 9 opened and could send.
  EXPECT_EQ(tried, expected);
  // Each setting hears the handshake three times before the next is tried.
  EXPECT_EQ(std::count(serial->written.begin(), serial->written.end(), ProgramHandshakeFrame()),
            16 * 3);
  EXPECT_EQ(state().ComPortNumber, 5) << "nothing found, nothing changed";
  EXPECT_EQ(saved("comPort"), savedBefore);
}

TEST_F(ProbeTest, NothingToTryEndsAtOnce) {
  EXPECT_EQ(search({}), PortProbe::Outcome::NotFound);
  EXPECT_TRUE(tried.empty());
  EXPECT_TRUE(serial->written.empty());
}

TEST_F(ProbeTest, TheRadioOfTheProgramsModelIsFoundAndItsSettingStored) {
  openable = {1, 4};
  // Answers on every setting of port 1 but is the wrong model, so the search has to go past it.
  radios[1] = {QStringLiteral("KT-99"), std::nullopt};
  radios[4] = {QStringLiteral("KT-36"), std::pair(2, 2)};
  const auto outcome = search({1, 4});
  EXPECT_EQ(outcome, PortProbe::Outcome::Found);
  // The match ends the search: handshaking 3 with two stop bits, the one setting left on port 4,
  // is not tried.
  EXPECT_EQ(tried.back(), Setting(4, 2, 2));
  EXPECT_TRUE(probe->Succeeded);
  EXPECT_EQ(state().ComPortNumber, 4);
  EXPECT_EQ(state().ComHandshaking, 2);
  EXPECT_EQ(state().ComStopBits, 2);
  EXPECT_EQ(saved("comPort"), QStringLiteral("4"));
  EXPECT_EQ(saved("Handshaking"), QStringLiteral("2"));
  EXPECT_EQ(saved("StopBit"), QStringLiteral("2"));
}

TEST_F(ProbeTest, OnlyAnotherModelAnsweringKeepsTheFirstSettingThatAnswered) {
  openable = {1, 4};
  radios[1] = {QStringLiteral("KT-99"), std::pair(1, 1)};
  // Answers later and on every setting, yet must not replace the setting kept from port 1.
  radios[4] = {QStringLiteral("KT-98"), std::nullopt};
  const auto outcome = search({1, 4});
  EXPECT_EQ(outcome, PortProbe::Outcome::Answered);
  EXPECT_EQ(tried.size(), 16u) << "the search goes on after another model answered";
  EXPECT_FALSE(probe->Succeeded);
  EXPECT_EQ(state().ComPortNumber, 1);
  EXPECT_EQ(state().ComHandshaking, 1);
  EXPECT_EQ(state().ComStopBits, 1);
  EXPECT_EQ(saved("comPort"), QStringLiteral("1"));
  EXPECT_EQ(saved("Handshaking"), QStringLiteral("1"));
}

TEST_F(ProbeTest, AnIdentityThatNeverComesMovesOn) {
  openable = {1, 2};
  radios[1] = {QStringLiteral("KT-36"), std::nullopt};
  // Replaces the fixture's hook, so `radios` is not consulted in this test.
  serial->onWrite = [this](const QByteArray &frame) {
    // Port 1 answers the handshake but never tells who it is.
    if (std::get<0>(current) == 1 && frame == ProgramHandshakeFrame())
      pending = QByteArrayLiteral("ZB\x06");
    if (std::get<0>(current) == 2 && frame == ProgramHandshakeFrame())
      pending = QByteArrayLiteral("ZB\x06");
    // Port 2 identifies itself on its first setting, which adds the single request to the count
    // below: 8 * 3 + 1 = 25.
    if (std::get<0>(current) == 2 && frame == IdentRequestFrame())
      pending = identityOf(QStringLiteral("KT-36"));
  };
  EXPECT_EQ(search({1, 2}), PortProbe::Outcome::Found);
  EXPECT_EQ(state().ComPortNumber, 2);
  // Per setting of port 1: one handshake, three identity requests.
  EXPECT_EQ(std::count(serial->written.begin(), serial->written.end(), IdentRequestFrame()),
            8 * 3 + 1);
}

// ---- The caller, against simulated radios --------------------------------------------

class ProbeSearch : public SimFixture {
protected:
  // Runs before the base destructor and before the scratch folder goes, so the second simulator
  // ends while its link's folder still exists.
  ~ProbeSearch() override { stopOther(); }

  // A second simulated radio of another model, bound as COM61.
  void startOther() {
    other = std::make_unique<QProcess>();
    const QString link = install.scratch.file(QStringLiteral("other-tty"));
    other->start(kSimulator, {"--model", "KT-99", "--link", link});
    ASSERT_TRUE(other->waitForStarted(30000));
    ASSERT_TRUE(other->waitForReadyRead(30000));
    ASSERT_TRUE(other->readLine().startsWith("PTY "));
    // The appended line falls under [ports] because startSim writes that section last. startSim
    // must therefore come first; called later, it would also overwrite the file and lose COM61.
    QByteArray setup = install.read(QStringLiteral("language/mysetup.ini"));
    setup += QStringLiteral("COM61=%1\n").arg(link).toUtf8();
    install.write(QStringLiteral("language/mysetup.ini"), setup);
  }
  void stopOther() {
    if (other && other->state() != QProcess::NotRunning) {
      other->terminate();
      // A simulator that ignores the polite request for 20 seconds is killed, then waited for
      // again.
      if (!other->waitForFinished(20000))
        other->kill();
      other->waitForFinished(20000);
    }
    other.reset();
  }

  std::unique_ptr<QProcess> other;
};

TEST_F(ProbeSearch, FindsTheRadioAndRunsTheOperationOnIt) {
  startSim({}, makeRadioMemory(MemoryPlan{}));
  startOther();
  // Matches neither radio, so the final port number can only come from the search.
  state().ComPortNumber = 98;
  // The candidates lead past a port with no entry in the setup file and a radio of another model
  // before the right one.
  ops->SearchPortAndRun(kCommInfoRead, {97, 61, kSimPort});
  EXPECT_TRUE(ops->isBusy());
  // Either ending stops the wait, so a failure shows its message box at once rather than after the
  // full limit.
  ASSERT_TRUE(spinUntil([this] { return infoShown > 0 || !install.box.shown().empty(); },
                        kOperationLimitMs));
  ASSERT_TRUE(waitIdle());
  EXPECT_EQ(infoShown, 1);
  EXPECT_TRUE(install.box.shown().empty()) << install.box.texts().join('|').toStdString();
  EXPECT_EQ(state().ComPortNumber, kSimPort);
  EXPECT_EQ(platform::readProfileString(mySetupFile(), QStringLiteral("language"),
                                        QStringLiteral("comPort")),
            QString::number(kSimPort));
}

TEST_F(ProbeSearch, NoRadioAnywhereFailsTheOperation) {
  startSim({}, makeRadioMemory(MemoryPlan{}));
  // The simulator runs on this port, but the port is not among the candidates; the empty
  // transcript at the end proves it was left alone.
  state().ComPortNumber = kSimPort;
  ops->SearchPortAndRun(kCommRead, {97, 98});
  ASSERT_TRUE(spinUntil([this] { return !install.box.shown().empty(); }, kOperationLimitMs));
  EXPECT_EQ(install.box.texts(), QStringList({GetLangText(2006)}));
  EXPECT_FALSE(ops->isBusy());
  EXPECT_EQ(state().ComPortNumber, kSimPort);
  EXPECT_TRUE(received().isEmpty());
}

} // namespace
