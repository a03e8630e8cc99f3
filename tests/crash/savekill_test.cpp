// Saves killed at random moments: a child process (forked from the test)
// saves two data sets to one data file in turn and is killed with SIGKILL
// after a random delay, again and again. After each kill the program's own
// open must give exactly one of the two data sets, with no message, and leave
// nothing of the save behind.

#include "core/datafiles.h"
#include "core/state.h"
#include "tests/core/installfolder.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

// The two data sets saved in turn: they differ in the `.dat` record and in
// the number and contents of the channels, so a pair made of one set's `.dat`
// and the other's `.fre` is told from both.
namespace savekill {

struct DataSet {
  kt36::DataFileType data;
  kt36::ChannelArray channels{};
};

// Data set 0 (3 channels) or 1 (all default channels), built from the
// program's own new data.
std::unique_ptr<DataSet> makeDataSet(int which) {
  auto set = std::make_unique<DataSet>();
  const kt36::DataFileBytes files = kt36::makeNewDataFiles(1);
  set->data = kt36::decodeDataFile(files.dat);
  const int defaults = static_cast<int>(files.fre.size() / kt36::kFreRecordSize);
  for (int i = 0; i < defaults; ++i)
    set->channels[static_cast<std::size_t>(i)] =
        kt36::decodeChannelRecord(files.fre, static_cast<qsizetype>(i) * kt36::kFreRecordSize);
  set->data.ChannelCount = static_cast<kt36::int16>(which == 0 ? 3 : defaults);
  for (int i = 0; i < set->data.ChannelCount; ++i)
    set->channels[static_cast<std::size_t>(i)].Name.assign(which == 0 ? "AAAAAA" : "BBBBBB");
  set->data.RadioSettings.OptionData.Tot = static_cast<kt36::int16>(which == 0 ? 1 : 7);
  return set;
}

// Makes a data set the working data, as an editor would.
void useDataSet(const DataSet &set) {
  kt36::ProgramState &s = kt36::state();
  s.ModelName = QStringLiteral("KT-36");
  s.BandPlanIndex = 1;
  s.WorkingData = set.data;
  s.ChannelList = set.channels;
}

// The `.dat` and `.fre` bytes a data set is saved as.
QByteArray savedBytes(const kt36::DataFileType &data, const kt36::ChannelArray &channels) {
  return kt36::encodeDataFile(data) + kt36::encodeChannelFile(channels, data.ChannelCount);
}

} // namespace savekill

namespace {

constexpr int kKills = 250;

// Saves the data sets in turn, without end, until killed; says "ready" once
// both have been saved (so the files exist before the first kill) and writes
// a dot after every further save (so the test learns how long a save takes).
[[noreturn]] void saveForever(const QString &path,
                              const std::unique_ptr<savekill::DataSet> (&sets)[2], int out) {
  for (long round = 0;; ++round) {
    for (const auto &set : sets) {
      savekill::useDataSet(*set);
      if (!kt36::WriteDataFile(path))
        ::_exit(1);
    }
    if (round == 0 ? ::write(out, "ready\n", 6) != 6 : ::write(out, "..", 2) != 2)
      ::_exit(1);
  }
}

// The number of threads of this process.
int threadCount() {
  return static_cast<int>(
      QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// The child, forked and saving; killed on destruction at the latest. A fork
// costs next to nothing beside starting a program, so many kills fit in the
// test's time; the test process has a single thread, so the child may do
// anything the parent could.
class SavingChild {
public:
  SavingChild(const QString &dataPath, const std::unique_ptr<savekill::DataSet> (&sets)[2]) {
    int fds[2];
    if (::pipe(fds) != 0)
      return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      saveForever(dataPath, sets, fds[1]);
    }
    ::close(fds[1]);
    out_ = fds[0];
  }
  ~SavingChild() {
    kill();
    if (out_ >= 0)
      ::close(out_);
  }
  SavingChild(const SavingChild &) = delete;
  SavingChild &operator=(const SavingChild &) = delete;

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
    ASSERT_EQ(threadCount(), 1) << "a fork would copy only this thread";
    SavingChild child(path, sets);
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
      SavingChild child(path, sets);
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
