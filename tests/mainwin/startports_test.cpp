// The start's port check with the program's own services. A configured port
// whose device answers is kept without listing every port of the system
// (that list reads the whole tty tree); a configured port that is not there is
// replaced by the first port listed, from one list.

#include "core/startup.h"
#include "core/state.h"
#include "mainwin/program.h"
#include "platform/profile.h"
#include "tests/core/installfolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

TEST(StartPorts, APresentPortIsKeptWithoutListingAndAMissingOneFromOneList) {
  // A terminal that is there, as a radio simulator's or a cable's.
  const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(grantpt(terminal), 0);
  ASSERT_EQ(unlockpt(terminal), 0);
  const QString device = QString::fromLocal8Bit(ptsname(terminal));

  struct Row {
    const char *name;
    int configured;
    int expected;
    int lists; // times every port of the system is listed
  } rows[] = {
      {"bound terminal", 50, 50, 0},
      {"bound device that is gone", 51, 51, 0},
      {"no device of that number", 9999, 50, 1},
      {"no port chosen", 0, 50, 1},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    installtest::InstallFolder install;
    const QString setup = install.file(QStringLiteral("language/mysetup.ini"));
    platform::writeProfileString(setup, "language", "IsFirstRun", "0");
    platform::writeProfileString(setup, "language", "comPort", QString::number(row.configured));
    platform::writeProfileString(setup, "ports", "COM50", device);
    platform::writeProfileString(setup, "ports", "COM51", "/nonexistent/tty-device");
    startupHooks() = StartupHooks{};
    mainwin::installProgramServices();
    int lists = 0;
    const auto list = startupHooks().listComPorts;
    startupHooks().listComPorts = [&lists, list] {
      ++lists;
      return list();
    };
    ASSERT_TRUE(RunStartSequence());
    EXPECT_EQ(state().ComPortNumber, row.expected);
    EXPECT_EQ(platform::readProfileString(setup, "language", "comPort"),
              QString::number(row.expected));
    EXPECT_EQ(lists, row.lists);
    EXPECT_TRUE(install.box.shown().empty());
    startupHooks() = StartupHooks{};
  }
  ::close(terminal);
}

} // namespace
