// Saves killed at random moments: a child process (forked from the test)
// saves two data sets to one data file in turn and is killed with SIGKILL
// after a random delay, again and again. After each kill the program's own
// open must give exactly one of the two data sets, with no message, and leave
// nothing of the save behind. In factory test mode the data set includes the
// test data, saved and opened through the program's own `.ted` companion.

#include "core/datafiles.h"
#include "core/state.h"
#include "link/factory.h"
#include "tests/core/installfolder.h"

#include <QDir>
#include <QFile>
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
  kt36::TestDataType testData{};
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
  set->testData.fill(which == 0 ? 0x11 : 0x22);
  return set;
}

// Makes a data set the working data, as an editor would.
void useDataSet(const DataSet &set) {
  kt36::ProgramState &s = kt36::state();
  s.ModelName = QStringLiteral("KT-36");
  s.BandPlanIndex = 1;
  s.WorkingData = set.data;
  s.ChannelList = set.channels;
  s.TestData = set.testData;
}

// The bytes of the files a data set is saved as, from the snapshot: `.dat`
// and `.fre`, and in factory mode `.ted`.
QByteArray savedBytes() {
  const kt36::ProgramState &s = kt36::state();
  QByteArray bytes = kt36::encodeDataFile(s.SavedData) +
                     kt36::encodeChannelFile(s.SavedChannelList, s.SavedData.ChannelCount);
  if (s.FactoryTestMode)
    bytes += kt36::encodeTestDataFile(s.TestDataSnapshot);
  return bytes;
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

// Kills the saving child again and again; after each kill the program opens
// the data file. `factory`: in factory test mode, with the program's own
// companion procedures, so the `.ted` file is part of every save and open.
void killSavesAndOpen(bool factory) {
  installtest::InstallFolder install(false);
  struct CompanionsUndone {
    ~CompanionsUndone() { kt36::setTestDataCompanionHooks({}); }
  } undone;
  kt36::state().FactoryTestMode = factory ? -1 : 0;
  if (factory)
    kt36::installTestDataCompanions();
  // A kill ends a process, not the machine: what the child wrote stays in the
  // page cache either way, so the files may live in memory, where flushing to
  // the disk costs nothing and many more kills fit in the test's time.
  QTemporaryDir memoryDir(QStringLiteral("/dev/shm/kt36-savekill-XXXXXX"));
  const QString folder = memoryDir.isValid() ? memoryDir.path() : install.file("");
  const QString path = folder + QStringLiteral("/a.dat");
  const QStringList files =
      factory ? QStringList{"a.dat", "a.fre", "a.ted"} : QStringList{"a.dat", "a.fre"};
  std::unique_ptr<savekill::DataSet> sets[] = {savekill::makeDataSet(0), savekill::makeDataSet(1)};
  QByteArray expected[2];
  for (int k = 0; k < 2; ++k) {
    savekill::useDataSet(*sets[k]);
    kt36::SaveDataSnapshot();
    expected[k] = savekill::savedBytes();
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
    if (left != files)
      ++interrupted;

    install.box.clear();
    // Test data that neither set holds: a companion the open did not read
    // shows as a mix.
    kt36::state().TestDataSnapshot.fill(0xEE);
    ASSERT_EQ(kt36::ReadDataFile(path), kt36::OpenResult::Loaded) << "kill " << kill;
    EXPECT_TRUE(install.box.shown().empty())
        << "kill " << kill << ": " << install.box.texts().join(" | ").toStdString();
    const QByteArray got = savekill::savedBytes();
    ASSERT_TRUE(got == expected[0] || got == expected[1])
        << "kill " << kill << " opened a mix of two saves; before the open the folder held "
        << left.join(", ").toStdString();
    ++opened[got == expected[0] ? 0 : 1];
    ASSERT_EQ(QDir(folder).entryList({"a.*"}, QDir::Files), files) << "kill " << kill;
    // The files themselves are those of that save, byte for byte.
    QByteArray onDisk;
    for (const QString &name : files) {
      QFile f(folder + u'/' + name);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "kill " << kill;
      onDisk += f.readAll();
    }
    ASSERT_EQ(onDisk, got) << "kill " << kill;
  }
  std::printf("%d kills in saves of %lld us: data set A opened %d times, B %d times; %d kills "
              "interrupted a save\n",
              kKills, static_cast<long long>(save.count()), opened[0], opened[1], interrupted);
  EXPECT_GT(opened[0], 0);
  EXPECT_GT(opened[1], 0);
  EXPECT_GT(interrupted, 0);
}

} // namespace

TEST(SaveKill, EveryKillLeavesTheOldOrTheNewPair) {
  killSavesAndOpen(false);
}

TEST(SaveKill, InFactoryModeEveryKillLeavesTheOldOrTheNewTriple) {
  killSavesAndOpen(true);
}
