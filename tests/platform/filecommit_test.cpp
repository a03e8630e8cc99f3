// Replacing a set of files as one: a crash at any step leaves, after recovery,
// all old files or all new ones, and nothing of the commit behind.

#include "platform/filecommit.h"

#include "tests/testsupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace kt36::platform;

namespace {

struct CrashHere {};

class FileSet {
public:
  QString journal() const { return dir.file("a.dat.journal"); }
  QStringList targets() const { return {dir.file("a.dat"), dir.file("a.fre")}; }
  std::vector<FileContent> contents(const QByteArray &dat, const QByteArray &fre) const {
    return {{dir.file("a.dat"), dat}, {dir.file("a.fre"), fre}};
  }
  QStringList files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }
  QByteArray read(const char *name) const { return dir.read(name); }

  testsupport::ScratchDir dir;
};

} // namespace

TEST(FileCommit, ReplacesEveryFileAndLeavesNothingBehind) {
  FileSet set;
  ASSERT_TRUE(commitFiles(set.journal(), set.contents("old dat", "old fre")));
  ASSERT_TRUE(commitFiles(set.journal(), set.contents("new dat", QByteArray())));
  EXPECT_EQ(set.read("a.dat"), "new dat");
  EXPECT_EQ(set.read("a.fre"), QByteArray());
  EXPECT_EQ(set.files(), (QStringList{"a.dat", "a.fre"}));
  EXPECT_EQ(recoverFiles(set.journal(), set.targets()), Recovery::Clean);
}

TEST(FileCommit, KeepsPermissionsAndFollowsALink) {
  FileSet set;
  set.dir.write("real.dat", "old");
  QFile::setPermissions(set.dir.file("real.dat"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  ASSERT_TRUE(QFile::link(set.dir.file("real.dat"), set.dir.file("a.dat")));
  ASSERT_TRUE(commitFiles(set.journal(), set.contents("new", "fre")));
  EXPECT_TRUE(QFileInfo(set.dir.file("a.dat")).isSymLink());
  EXPECT_EQ(set.read("real.dat"), "new");
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(set.dir.file("real.dat")).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(FileCommit, RefusedCommitChangesNothing) {
  // The second target cannot be replaced: the first is not replaced either.
  FileSet set;
  ASSERT_TRUE(commitFiles(set.journal(), set.contents("old dat", "old fre")));
  QFile::remove(set.dir.file("a.fre"));
  ASSERT_TRUE(QDir().mkpath(set.dir.file("a.fre")));
  QString error;
  EXPECT_FALSE(commitFiles(set.journal(), set.contents("new dat", "new fre"), &error));
  EXPECT_TRUE(error.contains("a.fre")) << error.toStdString();
  EXPECT_EQ(set.read("a.dat"), "old dat");
  EXPECT_EQ(set.files(), QStringList{"a.dat"});
}

TEST(FileCommit, CrashAtEveryStepRecoversToOldOrNew) {
  struct Case {
    CommitStep step;
    int occurrence; // which time the step is reached (renames: 1st or 2nd)
    Recovery recovery;
    bool isNew;
  } cases[] = {
      {CommitStep::TemporariesWritten, 1, Recovery::RolledBack, false},
      {CommitStep::JournalWritten, 1, Recovery::RolledBack, false},
      {CommitStep::Committed, 1, Recovery::Completed, true},
      {CommitStep::TargetReplaced, 1, Recovery::Completed, true},
      {CommitStep::TargetReplaced, 2, Recovery::Completed, true},
      {CommitStep::JournalRemoved, 1, Recovery::Clean, true},
  };
  for (const Case &c : cases) {
    const std::string name =
        std::to_string(static_cast<int>(c.step)) + "/" + std::to_string(c.occurrence);
    FileSet set;
    ASSERT_TRUE(commitFiles(set.journal(), set.contents("old dat", "old fre"))) << name;
    int seen = 0;
    setCommitStepHookForTests([&](CommitStep step) {
      if (step == c.step && ++seen == c.occurrence)
        throw CrashHere{};
    });
    EXPECT_THROW(commitFiles(set.journal(), set.contents("new dat", "new fre")), CrashHere) << name;
    setCommitStepHookForTests(nullptr);

    EXPECT_EQ(recoverFiles(set.journal(), set.targets()), c.recovery) << name;
    EXPECT_EQ(set.read("a.dat"), c.isNew ? "new dat" : "old dat") << name;
    EXPECT_EQ(set.read("a.fre"), c.isNew ? "new fre" : "old fre") << name;
    EXPECT_EQ(set.files(), (QStringList{"a.dat", "a.fre"})) << name;
    // A second look finds nothing more to do.
    EXPECT_EQ(recoverFiles(set.journal(), set.targets()), Recovery::Clean) << name;
  }
}

TEST(FileCommit, DamagedOrContradictedJournal) {
  // A journal that does not read whole names nothing: the old files stand.
  {
    FileSet set;
    ASSERT_TRUE(commitFiles(set.journal(), set.contents("old dat", "old fre")));
    set.dir.write("a.dat.new", "new dat");
    set.dir.write("a.dat.journal", "KT36 commit journal 1\n7 0000 x\nend 0000\n");
    EXPECT_EQ(recoverFiles(set.journal(), set.targets()), Recovery::RolledBack);
    EXPECT_EQ(set.read("a.dat"), "old dat");
    EXPECT_EQ(set.files(), (QStringList{"a.dat", "a.fre"}));
  }
  // A journal whose new contents are nowhere (the files were changed by hand
  // after the crash) is not completed with anything else.
  {
    FileSet set;
    ASSERT_TRUE(commitFiles(set.journal(), set.contents("old dat", "old fre")));
    setCommitStepHookForTests([](CommitStep step) {
      if (step == CommitStep::Committed)
        throw CrashHere{};
    });
    EXPECT_THROW(commitFiles(set.journal(), set.contents("new dat", "new fre")), CrashHere);
    setCommitStepHookForTests(nullptr);
    QFile::remove(set.dir.file("a.fre.new"));
    QString error;
    EXPECT_EQ(recoverFiles(set.journal(), set.targets(), &error), Recovery::Failed);
    EXPECT_TRUE(error.contains("a.fre")) << error.toStdString();
  }
}

TEST(FileCommit, RecoveryNeverReachesOutsideTheJournalsFolder) {
  // A journal naming a file in another folder, with that file's new contents
  // waiting there: recovery leaves that folder alone.
  struct Case {
    const char *what;
    QByteArray head;
    QString (*named)(const QString &journalFolder, const QString &victim);
  } cases[] = {
      {"a name leading up and out", "KT36 commit journal 2",
       [](const QString &folder, const QString &victim) {
         return QDir(folder).relativeFilePath(victim);
       }},
      {"an absolute path", "KT36 commit journal 2",
       [](const QString &, const QString &victim) { return victim; }},
      {"an absolute path of the first form", "KT36 commit journal 1",
       [](const QString &, const QString &victim) { return victim; }},
  };
  for (const Case &c : cases) {
    FileSet set;
    testsupport::ScratchDir outside;
    outside.write("victim", "old");
    outside.write("victim.new", "new");
    set.dir.write("a.dat.journal",
                  testsupport::commitJournal(
                      c.head, {c.named(set.dir.path(), outside.file("victim"))}, {"new"}));

    recoverFiles(set.journal(), set.targets());

    EXPECT_EQ(outside.read("victim"), "old") << c.what;
    EXPECT_EQ(outside.read("victim.new"), "new") << c.what;
  }
}
