// Saves killed at random moments: a child process saves two data sets to one
// data file in turn and is killed with SIGKILL after a random delay, again and
// again. After each kill the program's own open must give exactly one of the
// two data sets, with no message, and leave nothing of the save behind.

#include "tests/crash/datasets.h"

#include "tests/core/installfolder.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <random>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr int kKills = 250;

// The child, started and saving; killed on destruction at the latest.
class SavingChild {
public:
  explicit SavingChild(const QString &dataPath) {
    int fds[2];
    if (::pipe(fds) != 0)
      return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const QByteArray path = QFile::encodeName(dataPath);
    char program[] = KT36_SAVECHILD;
    char *args[] = {program, const_cast<char *>(path.constData()), nullptr};
    if (::posix_spawn(&pid_, program, &actions, nullptr, args, environ) != 0)
      pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    out_ = fds[0];
  }
  ~SavingChild() {
    kill();
    if (out_ >= 0)
      ::close(out_);
  }
  // True once the child has saved both data sets.
  bool waitReady() {
    QByteArray said;
    while (!said.endsWith('\n') && readByte(said)) {
    }
    return said == "ready\n";
  }
  // Waits for `saves` more saves of the child; false when it stopped.
  bool waitSaves(int saves) {
    QByteArray said;
    while (said.size() < saves && readByte(said)) {
    }
    return said.size() == saves;
  }
  // Kills the child; true when it was still saving (it never stops by itself).
  bool kill() {
    if (pid_ <= 0)
      return false;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

private:
  bool readByte(QByteArray &into) {
    char c = 0;
    for (;;) {
      const ssize_t n = pid_ > 0 ? ::read(out_, &c, 1) : 0;
      if (n < 0 && errno == EINTR)
        continue;
      if (n != 1)
        return false;
      into += c;
      return true;
    }
  }

  pid_t pid_ = -1;
  int out_ = -1;
};

} // namespace

TEST(SaveKill, EveryKillLeavesTheOldOrTheNewPair) {
  installtest::InstallFolder install(false);
  // A kill ends a process, not the machine: what the child wrote stays in the
  // page cache either way, so the files may live in memory, where flushing to
  // the disk costs nothing and many more kills fit in the test's time.
  QTemporaryDir memoryDir(QStringLiteral("/dev/shm/kt36-savekill-XXXXXX"));
  const QString folder = memoryDir.isValid() ? memoryDir.path() : install.file("");
  const QString path = folder + QStringLiteral("/a.dat");
  std::unique_ptr<savekill::DataSet> sets[] = {savekill::makeDataSet(0), savekill::makeDataSet(1)};
  QByteArray expected[2];
  for (int k = 0; k < 2; ++k) {
    savekill::useDataSet(*sets[k]);
    kt36::SaveDataSnapshot();
    expected[k] = savekill::savedBytes(kt36::state().SavedData, kt36::state().SavedChannelList);
  }
  ASSERT_NE(expected[0], expected[1]);

  // How long the child takes for one save here: the kills fall anywhere in
  // the two saves after it said "ready".
  std::chrono::microseconds save{};
  {
    SavingChild child(path);
    ASSERT_TRUE(child.waitReady());
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(child.waitSaves(20));
    save = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 start) /
           20;
  }
  std::mt19937 rng(20);
  std::uniform_int_distribution<long> delayUs(0, 2 * save.count());
  int opened[2] = {0, 0};
  int interrupted = 0; // kills that left a save unfinished
  for (int kill = 0; kill < kKills; ++kill) {
    {
      SavingChild child(path);
      ASSERT_TRUE(child.waitReady()) << "kill " << kill;
      ::usleep(static_cast<useconds_t>(delayUs(rng)));
      ASSERT_TRUE(child.kill()) << "kill " << kill;
    }
    const QStringList left = QDir(folder).entryList({"a.*"}, QDir::Files);
    if (left != QStringList{"a.dat", "a.fre"})
      ++interrupted;

    install.box.clear();
    ASSERT_EQ(kt36::ReadDataFile(path), kt36::OpenResult::Loaded) << "kill " << kill;
    EXPECT_TRUE(install.box.shown().empty())
        << "kill " << kill << ": " << install.box.texts().join(" | ").toStdString();
    const QByteArray got =
        savekill::savedBytes(kt36::state().SavedData, kt36::state().SavedChannelList);
    ASSERT_TRUE(got == expected[0] || got == expected[1])
        << "kill " << kill << " opened a mixed pair; before the open the folder held "
        << left.join(", ").toStdString();
    ++opened[got == expected[0] ? 0 : 1];
    ASSERT_EQ(QDir(folder).entryList({"a.*"}, QDir::Files), (QStringList{"a.dat", "a.fre"}))
        << "kill " << kill;
  }
  std::printf("%d kills in saves of %lld us: data set A opened %d times, B %d times; %d kills "
              "interrupted a save\n",
              kKills, static_cast<long long>(save.count()), opened[0], opened[1], interrupted);
  EXPECT_GT(opened[0], 0);
  EXPECT_GT(opened[1], 0);
  EXPECT_GT(interrupted, 0);
}
