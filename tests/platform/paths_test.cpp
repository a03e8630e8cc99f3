#include "platform/paths.h"
#include "tests/testsupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

class Paths : public ::testing::Test {
protected:
  void SetUp() override {
    setProgramDirForTests(program_.file("V100"));
    setUserDataDirForTests(user_.path());
  }
  void TearDown() override {
    setProgramDirForTests({});
    setUserDataDirForTests({});
    setProgramDirWritableForTests(std::nullopt);
  }
  testsupport::ScratchDir program_;
  testsupport::ScratchDir user_;
};

TEST(PathsDefault, ProgramDirIsTheExecutablesFolder) {
  EXPECT_EQ(programDir(), QCoreApplication::applicationDirPath());
}

TEST_F(Paths, ProgramAndParentFolders) {
  EXPECT_EQ(programDir(), program_.file("V100"));
  EXPECT_EQ(programParentDir(), program_.path());
}

TEST_F(Paths, ProgramFileTakesEitherSeparatorAndAnyCase) {
  program_.write("V100/language/english.ini", "[OTHER]\n");
  const QString exact = program_.file("V100/language/english.ini");
  EXPECT_EQ(programFile("language/english.ini"), exact);
  EXPECT_EQ(programFile("\\language\\english.ini"), exact);
  EXPECT_EQ(programFile("/language/english.ini"), exact);
  EXPECT_EQ(programFile("Language/ENGLISH.ini"), exact);
  // A file that does not exist keeps the name it was asked for.
  EXPECT_EQ(programFile("Language/chinese.ini"), program_.file("V100/language/chinese.ini"));
  EXPECT_EQ(programFile("Init/a.dat"), program_.file("V100/Init/a.dat"));
}

TEST_F(Paths, WritableFolderIsUsedAsItIs) {
  program_.write("V100/Setting.ini", "[A]\n");
  EXPECT_EQ(writableProgramFile("Setting.ini"), program_.file("V100/Setting.ini"));
  EXPECT_EQ(writableProgramFile("language/mysetup.ini"),
            program_.file("V100/language/mysetup.ini"));
}

TEST_F(Paths, UnwritableFolderFallsBackToASeededUserCopy) {
  program_.write("V100/language/mysetup.ini", "[ports]\nCOM1=/dev/ttyS0\n");
  setProgramDirWritableForTests(false);

  const QString file = writableProgramFile("\\language\\mysetup.ini");
  EXPECT_EQ(file, user_.file("language/mysetup.ini"));
  EXPECT_EQ(user_.read("language/mysetup.ini"), "[ports]\nCOM1=/dev/ttyS0\n");
  EXPECT_TRUE(QFileInfo(file).isWritable());

  // The user's copy is the one from now on; it is not seeded again.
  user_.write("language/mysetup.ini", "[ports]\n");
  EXPECT_EQ(writableProgramFile("language/mysetup.ini"), file);
  EXPECT_EQ(user_.read("language/mysetup.ini"), "[ports]\n");

  // Nothing to seed from: the user's file is simply new.
  EXPECT_EQ(writableProgramFile("BatchFun.ini"), user_.file("BatchFun.ini"));
  EXPECT_FALSE(QFileInfo::exists(user_.file("BatchFun.ini")));
}

// The program folder tried with a new file: once while its rights stay as they
// are, whatever number of files are asked for, and again at once when they
// change, with the answer that follows from them.
TEST_F(Paths, AFolderIsTriedOnceWhileItsRightsStayAsTheyAre) {
  const testsupport::PermissionsBind asUser;
  ASSERT_TRUE(asUser.holds());
  program_.write("V100/language/mysetup.ini", "[language]\n");
  program_.write("V100/Setting.ini", "");
  const QString language = program_.file("V100/language");
  const QFileDevice::Permissions open = QFile::permissions(language);
  const QFileDevice::Permissions readOnly =
      QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser | QFileDevice::ExeUser;
  struct Step {
    const char *name;
    QFileDevice::Permissions rights; // of the language folder
    bool inProgramFolder;
    int probes; // new tries of the language folder
  } steps[] = {
      {"first ask", open, true, 1},           {"asked again", open, true, 0},
      {"made read-only", readOnly, false, 1}, {"still read-only", readOnly, false, 0},
      {"writable again", open, true, 1},
  };
  QFileDevice::Permissions rights = open;
  for (const Step &step : steps) {
    SCOPED_TRACE(step.name);
    // Setting rights, even the same ones, is a change of the folder.
    if (rights != step.rights) {
      rights = step.rights;
      ASSERT_TRUE(QFile::setPermissions(language, rights));
    }
    const int before = writeProbesForTests();
    for (int i = 0; i < 10; ++i) {
      const QString file = writableProgramFile("language/mysetup.ini");
      ASSERT_EQ(file, step.inProgramFolder ? program_.file("V100/language/mysetup.ini")
                                           : user_.file("language/mysetup.ini"));
    }
    EXPECT_EQ(writeProbesForTests() - before, step.probes);
    // The program folder's own answer is kept apart from its language folder's.
    EXPECT_EQ(writableProgramFile("Setting.ini"), program_.file("V100/Setting.ini"));
  }
  ASSERT_TRUE(QFile::setPermissions(language, open));
}

} // namespace
