// The shared test main's guards, checked on a real test program: the probe's
// tests misbehave as a faulty test would, and each case says how the probe
// must end.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct GuardCase {
  const char *name;
  const char *filter;              // the probe's tests to run
  const char *timeout;             // KT36_TEST_TIMEOUT, or nullptr for the default
  bool noSkips;                    // KT36_NO_SKIPS=1
  int exitCode;                    // how the probe must end
  std::vector<const char *> lines; // text its output must hold
};

void PrintTo(const GuardCase &c, std::ostream *out) {
  *out << c.name;
}

class RunGuardsTest : public ::testing::TestWithParam<GuardCase> {};

TEST_P(RunGuardsTest, EndsTheProbeAsItMust) {
  const GuardCase &c = GetParam();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("KT36_TEST_TIMEOUT"));
  env.remove(QStringLiteral("KT36_NO_SKIPS"));
  if (c.timeout)
    env.insert(QStringLiteral("KT36_TEST_TIMEOUT"), QString::fromLatin1(c.timeout));
  if (c.noSkips)
    env.insert(QStringLiteral("KT36_NO_SKIPS"), QStringLiteral("1"));
  QProcess probe;
  probe.setProcessEnvironment(env);
  probe.setProcessChannelMode(QProcess::MergedChannels);
  probe.start(QStringLiteral(KT36_HARNESS_PROBE),
              {QStringLiteral("--gtest_filter=") + QString::fromLatin1(c.filter)});
  ASSERT_TRUE(probe.waitForStarted());
  // Far more than any case needs: a probe still running then was never ended.
  const bool ended = probe.waitForFinished(90'000);
  if (!ended) {
    probe.kill();
    probe.waitForFinished();
  }
  const std::string output = probe.readAll().toStdString();
  ASSERT_TRUE(ended) << "the probe hangs:\n" << output;
  EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit) << output;
  EXPECT_EQ(probe.exitCode(), c.exitCode) << output;
  for (const char *line : c.lines)
    EXPECT_NE(output.find(line), std::string::npos) << "no \"" << line << "\" in:\n" << output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunGuardsTest,
    ::testing::Values(
        GuardCase{"AssertionInADialogsTimerClosesTheDialog",
                  "Probe.AssertionFailsInsideTheTimerOfAModalDialog:Probe.RunsAfterTheOthers",
                  nullptr,
                  false,
                  1,
                  {"failing inside the dialog's timer",
                   "[  FAILED  ] Probe.AssertionFailsInsideTheTimerOfAModalDialog",
                   "[       OK ] Probe.RunsAfterTheOthers"}},
        GuardCase{"ADialogOpenedAfterAFailureIsClosed",
                  "Probe.DialogOpensAfterTheFailure:Probe.RunsAfterTheOthers",
                  nullptr,
                  false,
                  1,
                  {"[  FAILED  ] Probe.DialogOpensAfterTheFailure",
                   "[       OK ] Probe.RunsAfterTheOthers"}},
        // The limit is reached on purpose; the closing that follows has as
        // long again (its grace) before the program is ended, which a busy
        // machine does not reach.
        GuardCase{"ADialogLeftOpenFailsAtTheTimeLimit",
                  "Probe.DialogThatNobodyCloses:Probe.RunsAfterTheOthers",
                  "5",
                  false,
                  1,
                  {"still running after 5 s", "[  FAILED  ] Probe.DialogThatNobodyCloses",
                   "[       OK ] Probe.RunsAfterTheOthers"}},
        GuardCase{"ATestStuckOutsideAnEventLoopEndsTheProgramNamingIt",
                  "Probe.BusyOutsideAnyEventLoop:Probe.RunsAfterTheOthers",
                  "1",
                  false,
                  1,
                  {"[ TIMEOUT  ] Probe.BusyOutsideAnyEventLoop did not end"}},
        // Armed, with a limit a busy machine does not reach.
        GuardCase{"ADialogTestThatPassesIsLeftAlone",
                  "Probe.DialogClosedByItsOwnTimer:Probe.RunsAfterTheOthers",
                  "60",
                  false,
                  0,
                  {"[       OK ] Probe.DialogClosedByItsOwnTimer"}},
        GuardCase{"ASkippedTestFailsTheRunWhereNoneMayBe",
                  "Probe.Skipped:Probe.RunsAfterTheOthers",
                  nullptr,
                  true,
                  1,
                  {"[ SKIPPED  ] Probe.Skipped, and KT36_NO_SKIPS=1 allows no skipped test"}},
        GuardCase{"ASkippedTestIsOnlyReportedOtherwise",
                  "Probe.Skipped:Probe.RunsAfterTheOthers",
                  nullptr,
                  false,
                  0,
                  {"[  SKIPPED ] Probe.Skipped"}}),
    [](const ::testing::TestParamInfo<GuardCase> &info) { return std::string(info.param.name); });

} // namespace
