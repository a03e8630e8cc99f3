// What stands under a name, as the one look-up of the platform answers it,
// and the reads and writes that ask it: every kind of thing under a name is
// named for what it is, a pipe is never opened (nothing here would end while
// a read or write of it waits), and the same-file check and the save file
// agree with it.

#include "platform/samefile.h"
#include "platform/savefile.h"
#include "platform/standing.h"

#include "tests/testsupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

struct StandingCase {
  const char *what;
  std::function<void(const testsupport::ScratchDir &, const QString &)> make;
  Standing standing;
  int error;
};

void makePipe(const testsupport::ScratchDir &, const QString &path) {
  ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
}

// clang-format off
const StandingCase kStandings[] = {
    {"a file", [](const testsupport::ScratchDir &d, const QString &) { d.write("name", "bytes"); },
     Standing::File, 0},
    {"a link to a file",
     [](const testsupport::ScratchDir &d, const QString &p) {
       d.write("file", "bytes");
       QFile::link(d.file("file"), p);
     },
     Standing::File, 0},
    {"nothing", [](const testsupport::ScratchDir &, const QString &) {}, Standing::Missing, ENOENT},
    {"a link to nothing",
     [](const testsupport::ScratchDir &d, const QString &p) { QFile::link(d.file("gone"), p); },
     Standing::Missing, ENOENT},
    {"a folder", [](const testsupport::ScratchDir &, const QString &p) { QDir().mkdir(p); },
     Standing::Folder, EISDIR},
    {"a link to a folder",
     [](const testsupport::ScratchDir &d, const QString &p) {
       QDir().mkdir(d.file("folder"));
       QFile::link(d.file("folder"), p);
     },
     Standing::Folder, EISDIR},
    {"a pipe", makePipe, Standing::NotAFile, 0},
    {"a link to a device",
     [](const testsupport::ScratchDir &, const QString &p) { QFile::link("/dev/null", p); },
     Standing::NotAFile, 0},
    {"a link to itself",
     [](const testsupport::ScratchDir &, const QString &p) { QFile::link(p, p); },
     Standing::Loop, ELOOP},
    {"a loop of two links",
     [](const testsupport::ScratchDir &d, const QString &p) {
       QFile::link(p, d.file("back"));
       QFile::link(d.file("back"), p);
     },
     Standing::Loop, ELOOP},
};
// clang-format on

TEST(Standing, EveryKindOfThingUnderANameIsNamedForWhatItIs) {
  for (const StandingCase &c : kStandings) {
    SCOPED_TRACE(c.what);
    testsupport::ScratchDir dir;
    const QString name = dir.file("name");
    c.make(dir, name);
    const NameLookUp found = lookUp(name);
    EXPECT_EQ(found.standing, c.standing);
    EXPECT_EQ(found.error, c.error);
    FileFault fault;
    const auto bytes = readFileBytes(name, 100, &fault);
    EXPECT_EQ(bytes.has_value(), c.standing == Standing::File);
    if (bytes) {
      EXPECT_EQ(*bytes, "bytes");
      continue;
    }
    // Nothing but a file is read, and what stands there says why.
    EXPECT_EQ(fault.standing, c.standing);
    EXPECT_EQ(fault.error, c.error);
    EXPECT_FALSE(canReadFile(name));
  }
}

// A name below a file, or below a folder that may not be searched.
TEST(Standing, ANameBelowWhatCannotHoldItIsMissingOrCannotBeReached) {
  testsupport::ScratchDir dir;
  dir.write("plain", "a file");
  EXPECT_EQ(lookUp(dir.file("plain/name")).standing, Standing::Missing);
  EXPECT_EQ(lookUp(dir.file("plain/name")).error, ENOTDIR);

  const testsupport::PermissionsBind asUser;
  ASSERT_TRUE(asUser.holds());
  dir.write("closed/name", "bytes");
  ASSERT_TRUE(QFile::setPermissions(dir.file("closed"), QFileDevice::WriteOwner));
  const NameLookUp found = lookUp(dir.file("closed/name"));
  EXPECT_EQ(found.standing, Standing::Unreachable);
  EXPECT_EQ(found.error, EACCES);
  QFile::setPermissions(dir.file("closed"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// The same file under any name, also one written through "..": the same
// answer as the look-up's. Where neither name holds anything, the place a
// new file would be made decides, as the system resolves it.
TEST(Standing, NamesOfOneFileAreOneFile) {
  testsupport::ScratchDir dir;
  dir.write("store/x.fre", "channels");
  QDir().mkpath(dir.file("view/deeper"));
  ASSERT_TRUE(QFile::link("../store/x.fre", dir.file("view/link.fre")));
  ASSERT_TRUE(QFile::link("../view/link.fre", dir.file("store/chain.fre")));
  ASSERT_EQ(::link(QFile::encodeName(dir.file("store/x.fre")).constData(),
                   QFile::encodeName(dir.file("view/hard.fre")).constData()),
            0);
  // A folder reached through a link: ".." after it is the link's target's
  // parent, where the text says otherwise.
  ASSERT_TRUE(QFile::link(dir.file("view/deeper"), dir.file("store/into")));
  const QString fre = dir.file("store/x.fre");
  for (const char *name : {"view/link.fre", "store/chain.fre", "view/hard.fre",
                           "view/../store/x.fre", "view/deeper/../../store/x.fre"})
    EXPECT_TRUE(namesSameFile(dir.file(name), fre)) << name;
  EXPECT_FALSE(namesSameFile(dir.file("view/x.fre"), fre));
  // Nothing there yet.
  EXPECT_TRUE(namesSameFile(dir.file("view/../store/x.ted"), dir.file("store/x.ted")));
  EXPECT_TRUE(namesSameFile(dir.file("store/into/../new.ted"), dir.file("view/new.ted")));
  EXPECT_FALSE(namesSameFile(dir.file("store/into/../new.ted"), dir.file("new.ted")));
  EXPECT_TRUE(namesSameFile(dir.file("view/link.ted"), dir.file("view/link.ted")));
  EXPECT_FALSE(namesSameFile(dir.file("view/link.ted"), dir.file("store/x.ted")));
}

// Only a file, or nothing, takes a save file: anything else under the name
// fails the opening with what stands there, and nothing opens it or is made
// beside it.
TEST(Standing, ASaveFileTakesTheNameOfAFileOrOfNothing) {
  for (const StandingCase &c : kStandings) {
    SCOPED_TRACE(c.what);
    testsupport::ScratchDir dir;
    const QString name = dir.file("name");
    c.make(dir, name);
    const std::string kind = testsupport::fileKind(name);
    const QStringList entries =
        QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    SaveFile file(name);
    const bool opened = file.open(QIODevice::WriteOnly);
    EXPECT_EQ(opened, c.standing == Standing::File || c.standing == Standing::Missing);
    if (!opened) {
      EXPECT_EQ(file.fault().standing, c.standing);
      EXPECT_EQ(file.fault().error, c.error);
      EXPECT_EQ(testsupport::fileKind(name), kind);
      EXPECT_EQ(
          QDir(dir.path())
              .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
          entries);
      continue;
    }
    file.write("new");
    ASSERT_TRUE(file.commit());
    // Through a link, the file it leads to is replaced, and the link stays.
    EXPECT_EQ(testsupport::fileKind(name), kind == "missing" ? "file" : kind);
    EXPECT_EQ(testsupport::readFile(name), "new");
  }
}

// The platform's answer for the program's writes, which tests give: the
// opening fails with a reason of the opening, a write with a reason of the
// writes; the old file stays.
TEST(Standing, TheSystemsReasonOfAWriteIsKept) {
  for (const int error : {EROFS, EACCES, ENOSPC, EDQUOT, EFBIG, EIO}) {
    SCOPED_TRACE(error);
    testsupport::ScratchDir dir;
    dir.write("file", "old");
    setWriteFailureForTests(error);
    SaveFile file(dir.file("file"));
    const bool opened = file.open(QIODevice::WriteOnly);
    if (opened) {
      file.write("new");
      EXPECT_FALSE(file.commit());
    }
    setWriteFailureForTests(0);
    EXPECT_EQ(opened, error == ENOSPC || error == EDQUOT || error == EFBIG || error == EIO);
    EXPECT_EQ(file.systemError(), error);
    EXPECT_EQ(file.fault().standing, Standing::File);
    EXPECT_EQ(dir.read("file"), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"file"});
  }
}

// A replaced file keeps its permissions.
TEST(Standing, AReplacedFileKeepsItsPermissions) {
  testsupport::ScratchDir dir;
  dir.write("file", "old");
  ASSERT_EQ(::chmod(QFile::encodeName(dir.file("file")).constData(), 0640), 0);
  SaveFile file(dir.file("file"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("new");
  ASSERT_TRUE(file.commit());
  EXPECT_EQ(dir.read("file"), "new");
  EXPECT_EQ(lookUp(dir.file("file")).mode & 07777, 0640u);
}

} // namespace
