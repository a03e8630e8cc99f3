// Replacing a set of files as one: a crash at any step leaves, after recovery,
// all old files or all new ones, and nothing of the commit behind.

#include "platform/filecommit.h"

#include "tests/testsupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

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

// A channel file not written yet behind two links: the file the last link
// names is made, and both links stay.
TEST(FileCommit, MakesTheFileAChainOfLinksLeadsTo) {
  FileSet set;
  ASSERT_TRUE(QFile::link(set.dir.file("middle.fre"), set.dir.file("a.fre")));
  ASSERT_TRUE(QFile::link(set.dir.file("real.fre"), set.dir.file("middle.fre")));
  ASSERT_TRUE(commitFiles(set.journal(), set.contents("dat", "fre")));
  EXPECT_TRUE(QFileInfo(set.dir.file("a.fre")).isSymLink());
  EXPECT_TRUE(QFileInfo(set.dir.file("middle.fre")).isSymLink());
  EXPECT_EQ(set.read("real.fre"), "fre");
}

TEST(FileCommit, RefusedCommitChangesNothing) {
  // The second target cannot be replaced: the first is not replaced either.
  FileSet set;
  ASSERT_TRUE(commitFiles(set.journal(), set.contents("old dat", "old fre")));
  QFile::remove(set.dir.file("a.fre"));
  ASSERT_TRUE(QDir().mkpath(set.dir.file("a.fre")));
  CommitFailure failure;
  EXPECT_FALSE(commitFiles(set.journal(), set.contents("new dat", "new fre"), &failure));
  EXPECT_TRUE(failure.text().contains("a.fre")) << failure.text().toStdString();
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
    CommitFailure failure;
    EXPECT_EQ(recoverFiles(set.journal(), set.targets(), &failure), Recovery::Failed);
    EXPECT_TRUE(failure.text().contains("a.fre")) << failure.text().toStdString();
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

namespace {

// Crashes a commit of "new dat" (or `dat`) and "new fre" over "old dat"/"old
// fre" at the `occurrence`th time `step` is reached, leaving what that crash
// leaves.
void crashCommitAt(const FileSet &set, CommitStep step, int occurrence = 1,
                   const QByteArray &dat = "new dat") {
  int seen = 0;
  setCommitStepHookForTests([&](CommitStep s) {
    if (s == step && ++seen == occurrence)
      throw CrashHere{};
  });
  EXPECT_THROW(commitFiles(set.journal(), set.contents(dat, "new fre")), CrashHere);
  setCommitStepHookForTests(nullptr);
}

void removeTemporaries(const FileSet &set) {
  QFile::remove(set.dir.file("a.dat.new"));
  QFile::remove(set.dir.file("a.fre.new"));
}

} // namespace

TEST(FileCommit, JournalWhoseNewFilesAreGoneIsSetAsideUnlessATargetWasReplaced) {
  // The save counted, then its temporaries went (a clean-up, a copy without
  // them). Before any target was replaced the old files stand whole: the
  // journal goes aside, and the files open and save again. Once one was
  // replaced, neither pair is whole and the journal stays.
  struct Case {
    const char *what;
    QByteArray dat; // the commit's new .dat
    CommitStep step;
    int occurrence;
    void (*after)(const FileSet &set);
    Recovery recovery;
  } cases[] = {
      {"temporaries deleted", "new dat", CommitStep::Committed, 1, removeTemporaries,
       Recovery::SetAside},
      {"a temporary of other contents", "new dat", CommitStep::Committed, 1,
       [](const FileSet &set) {
         removeTemporaries(set);
         set.dir.write("a.dat.new", "other");
       },
       Recovery::SetAside},
      {"one file unchanged", "old dat", CommitStep::Committed, 1, removeTemporaries,
       Recovery::SetAside},
      {"cut between its renames", "new dat", CommitStep::TargetReplaced, 1, removeTemporaries,
       Recovery::Failed},
  };
  for (const Case &c : cases) {
    FileSet set;
    ASSERT_TRUE(commitFiles(set.journal(), set.contents("old dat", "old fre"))) << c.what;
    crashCommitAt(set, c.step, c.occurrence, c.dat);
    c.after(set);
    const QByteArray journal = set.read("a.dat.journal");
    const QStringList left = set.files();

    EXPECT_EQ(inspectFiles(set.journal(), set.targets()).settles, c.recovery) << c.what;
    CommitFailure failure;
    EXPECT_EQ(recoverFiles(set.journal(), set.targets(), &failure), c.recovery) << c.what;
    if (c.recovery == Recovery::Failed) {
      EXPECT_EQ(failure.text(), set.dir.file("a.fre") + ": The saved contents are not there")
          << c.what;
      EXPECT_EQ(set.files(), left) << c.what;
      continue;
    }
    EXPECT_EQ(setAsideJournalPath(set.journal()), set.dir.file("a.dat.journal.stale"));
    EXPECT_EQ(set.files(), (QStringList{"a.dat", "a.dat.journal.stale", "a.fre"})) << c.what;
    EXPECT_EQ(set.read("a.dat.journal.stale"), journal) << c.what;
    EXPECT_EQ(set.read("a.dat"), "old dat") << c.what;
    EXPECT_EQ(set.read("a.fre"), "old fre") << c.what;
    EXPECT_EQ(recoverFiles(set.journal(), set.targets()), Recovery::Clean) << c.what;
    EXPECT_TRUE(commitFiles(set.journal(), set.contents("next dat", "next fre"))) << c.what;
    EXPECT_EQ(set.read("a.dat"), "next dat") << c.what;
  }
}

TEST(FileCommit, FolderThatCannotBeWrittenIsLeftAsFound) {
  // A reader of a folder it cannot write (here: without the right to; a
  // read-only medium answers the same) changes nothing and learns where each
  // file's contents stand; once the folder can be written, the recovery
  // finishes there.
  struct Case {
    CommitStep step;
    int occurrence;
    bool temporariesDeleted;
    Recovery settles;
    bool isNew;
  } cases[] = {
      {CommitStep::TemporariesWritten, 1, false, Recovery::RolledBack, false},
      {CommitStep::JournalWritten, 1, false, Recovery::RolledBack, false},
      {CommitStep::Committed, 1, false, Recovery::Completed, true},
      {CommitStep::TargetReplaced, 1, false, Recovery::Completed, true},
      {CommitStep::Committed, 1, true, Recovery::SetAside, false},
  };
  const testsupport::PermissionsBind asUser;
  ASSERT_TRUE(asUser.holds());
  for (const Case &c : cases) {
    const std::string name = std::to_string(static_cast<int>(c.step)) + "/" +
                             std::to_string(c.occurrence) + (c.temporariesDeleted ? "-" : "");
    FileSet set;
    ASSERT_TRUE(commitFiles(set.journal(), set.contents("old dat", "old fre"))) << name;
    crashCommitAt(set, c.step, c.occurrence);
    if (c.temporariesDeleted) {
      QFile::remove(set.dir.file("a.dat.new"));
      QFile::remove(set.dir.file("a.fre.new"));
    }
    const QStringList left = set.files();
    const auto writable = QFile::permissions(set.dir.path());
    ASSERT_TRUE(
        QFile::setPermissions(set.dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    CommitFailure failure;
    EXPECT_EQ(recoverFiles(set.journal(), set.targets(), &failure), Recovery::Unwritable) << name;
    EXPECT_EQ(failure.error, EACCES) << name;
    EXPECT_EQ(set.files(), left) << name;
    const LeftOverFiles found = inspectFiles(set.journal(), set.targets());
    EXPECT_EQ(found.settles, c.settles) << name;
    QFile dat(found.contentsOf(set.dir.file("a.dat")));
    QFile fre(found.contentsOf(set.dir.file("a.fre")));
    ASSERT_TRUE(dat.open(QIODevice::ReadOnly) && fre.open(QIODevice::ReadOnly)) << name;
    EXPECT_EQ(dat.readAll(), c.isNew ? "new dat" : "old dat") << name;
    EXPECT_EQ(fre.readAll(), c.isNew ? "new fre" : "old fre") << name;

    ASSERT_TRUE(QFile::setPermissions(set.dir.path(), writable));
    EXPECT_EQ(recoverFiles(set.journal(), set.targets()), c.settles) << name;
    EXPECT_EQ(set.read("a.dat"), c.isNew ? "new dat" : "old dat") << name;
    EXPECT_EQ(set.read("a.fre"), c.isNew ? "new fre" : "old fre") << name;
  }
}

TEST(FileCommit, OneFileGivenTwiceIsRefusedAndAJournalNamingOneTwiceIsVoid) {
  // A commit of one file under two names could never be finished.
  struct Case {
    const char *what;
    const char *second; // the name the first file is given again under
  } cases[] = {
      {"the same name", "a.dat"},
      {"a link to it", "link.dat"},
  };
  for (const Case &c : cases) {
    FileSet set;
    ASSERT_TRUE(commitFiles(set.journal(), set.contents("old dat", "old fre"))) << c.what;
    ASSERT_TRUE(QFile::link(set.dir.file("a.dat"), set.dir.file("link.dat"))) << c.what;
    CommitFailure failure;
    EXPECT_FALSE(commitFiles(
        set.journal(), {{set.dir.file("a.dat"), "one"}, {set.dir.file(c.second), "two"}}, &failure))
        << c.what;
    EXPECT_EQ(failure.text(), set.dir.file(c.second) + ": Given twice in one save") << c.what;
    EXPECT_EQ(set.read("a.dat"), "old dat") << c.what;
    EXPECT_EQ(set.files(), (QStringList{"a.dat", "a.fre", "link.dat"})) << c.what;
  }
  // Such a journal, as earlier versions wrote one (also in another letter
  // case, one file where the file system does not tell cases apart), holds
  // nothing up.
  for (const char *again : {"a.dat", "A.DAT"}) {
    FileSet set;
    ASSERT_TRUE(commitFiles(set.journal(), set.contents("old dat", "old fre")));
    set.dir.write("a.dat.new", "two");
    set.dir.write("a.dat.journal", testsupport::commitJournal("KT36 commit journal 2",
                                                              {"a.dat", again}, {"one", "two"}));
    EXPECT_EQ(recoverFiles(set.journal(), set.targets()), Recovery::RolledBack) << again;
    EXPECT_EQ(set.files(), (QStringList{"a.dat", "a.fre"})) << again;
    EXPECT_EQ(set.read("a.dat"), "old dat") << again;
  }
}

TEST(FileCommit, NameOfItsOwnTakenBySomethingElseIsNamedAndLeftAlone) {
  // What the commit did not make under a name it keeps a file of its own
  // (a temporary, the journal, the journal's temporary) is neither read,
  // removed nor replaced: recovery and commit fail naming it.
  struct Case {
    const char *what;
    const char *name;
    void (*make)(const QString &path);
    QString reason;
  } cases[] = {
      {"a folder as the journal", "a.dat.journal", [](const QString &p) { QDir().mkdir(p); },
       "Is a directory"},
      {"a pipe as the journal", "a.dat.journal",
       [](const QString &p) { ::mkfifo(QFile::encodeName(p).constData(), 0600); }, "Not a file"},
      {"a link to itself as the journal", "a.dat.journal",
       [](const QString &p) { QFile::link(p, p); }, "Too many levels of symbolic links"},
      {"a folder as the journal's temporary", "a.dat.journal.new",
       [](const QString &p) { QDir().mkdir(p); }, "Is a directory"},
      {"a folder as a temporary", "a.fre.new", [](const QString &p) { QDir().mkdir(p); },
       "Is a directory"},
  };
  for (const Case &c : cases) {
    FileSet set;
    ASSERT_TRUE(commitFiles(set.journal(), set.contents("old dat", "old fre"))) << c.what;
    c.make(set.dir.file(c.name));
    const std::string kind = testsupport::fileKind(set.dir.file(c.name));

    CommitFailure failure;
    EXPECT_EQ(recoverFiles(set.journal(), set.targets(), &failure), Recovery::Failed) << c.what;
    EXPECT_EQ(failure.text(), set.dir.file(c.name) + ": " + c.reason) << c.what;
    EXPECT_TRUE(failure.inTheWay) << c.what;
    failure = {};
    EXPECT_FALSE(commitFiles(set.journal(), set.contents("new dat", "new fre"), &failure))
        << c.what;
    EXPECT_TRUE(failure.inTheWay) << c.what << ": " << failure.text().toStdString();
    EXPECT_EQ(testsupport::fileKind(set.dir.file(c.name)), kind) << c.what;
    EXPECT_EQ(set.read("a.dat"), "old dat") << c.what;
    EXPECT_EQ(set.read("a.fre"), "old fre") << c.what;
  }
}

TEST(FileCommit, JournalSetAsideTakesTheFirstFreeName) {
  // Journals set aside earlier, and anything else under their names, stay.
  FileSet set;
  ASSERT_TRUE(commitFiles(set.journal(), set.contents("old dat", "old fre")));
  set.dir.write("a.dat.journal.stale", "earlier");
  ASSERT_TRUE(QDir().mkdir(set.dir.file("a.dat.journal.stale.2")));
  crashCommitAt(set, CommitStep::Committed);
  removeTemporaries(set);
  const QByteArray journal = set.read("a.dat.journal");

  QString setAsideAs;
  EXPECT_EQ(recoverFiles(set.journal(), set.targets(), nullptr, &setAsideAs), Recovery::SetAside);
  EXPECT_EQ(setAsideAs, set.dir.file("a.dat.journal.stale.3"));
  EXPECT_EQ(setAsideJournalPath(set.journal(), 3), setAsideAs);
  EXPECT_EQ(set.read("a.dat.journal.stale.3"), journal);
  EXPECT_EQ(set.read("a.dat.journal.stale"), "earlier");
  EXPECT_EQ(testsupport::fileKind(set.dir.file("a.dat.journal.stale.2")), "folder");
  EXPECT_EQ(set.read("a.dat"), "old dat");
}
