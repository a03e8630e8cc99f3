/*
 * Runs the loading and saving of the batch item flags against BatchFun.ini in a scratch folder. A
 * test prepares the file, loads it into the process-wide flags, and compares both the memory and
 * the bytes on disk, since the two may differ on purpose. The fixture redirects the program and
 * user folders before each test and undoes this afterwards.
 */
#include "channel/batchflags.h"

#include "core/state.h"
#include "platform/paths.h"
#include "tests/testsupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <optional>

namespace {

class BatchFlagsFile : public ::testing::Test {
protected:
  void SetUp() override {
    resetProgramState();
    platform::setProgramDirForTests(scratch.file("V100"));
    platform::setUserDataDirForTests(scratch.file("user"));
    scratch.write("V100/placeholder", "");
  }
  void TearDown() override {
    // Drops the forced write permission, which would otherwise outlive the one test that sets it.
    platform::setProgramDirWritableForTests(std::nullopt);
    platform::setProgramDirForTests(QString());
    platform::setUserDataDirForTests(QString());
    resetProgramState();
  }
  QByteArray flags() const {
    const auto &f = state().BatchFlags;
    return QByteArray(reinterpret_cast<const char *>(f.data()), static_cast<qsizetype>(f.size()));
  }
  testsupport::ScratchDir scratch;
};

// The length must be given: the data holds zero bytes at positions 11 and 15, and a length taken
// from the literal would end at the first.
const QByteArray kDefaults("\1\1\1\1\1\1\1\1\1\1\1\0\1\1\1\0\1\1\1\1", 20);

} // namespace

TEST_F(BatchFlagsFile, MissingFileIsCreatedWithTheDefaults) {
  LoadBatchFlags();
  EXPECT_EQ(flags(), kDefaults);
  EXPECT_EQ(scratch.read("V100/BatchFun.ini"), kDefaults);
}

TEST_F(BatchFlagsFile, CompanderIsOffInMemoryOnly) {
  QByteArray file = kDefaults;
  file[BatchCompander] = 1;
  file[BatchFiveTonePttId] = 1;
  // A stored byte need not be 1 to count as on; IsFlagSet turns this 7 into 1.
  file[BatchRxFreq] = 7;
  scratch.write("V100/BatchFun.ini", file);
  LoadBatchFlags();
  EXPECT_EQ(state().BatchFlags[BatchCompander], 0);
  EXPECT_EQ(state().BatchFlags[BatchFiveTonePttId], 1);
  EXPECT_EQ(IsFlagSet(state().BatchFlags[BatchRxFreq]), 1);
  EXPECT_EQ(scratch.read("V100/BatchFun.ini"), file);
  ASSERT_TRUE(SaveBatchFlags());
  EXPECT_EQ(scratch.read("V100/BatchFun.ini")[BatchCompander], 0);
}

TEST_F(BatchFlagsFile, SaveKeepsBytesBeyondTheRecord) {
  scratch.write("V100/BatchFun.ini", kDefaults + "tail");
  LoadBatchFlags();
  state().BatchFlags[BatchName] = 0;
  ASSERT_TRUE(SaveBatchFlags());
  QByteArray expected = kDefaults + "tail";
  expected[BatchName] = 0;
  EXPECT_EQ(scratch.read("V100/BatchFun.ini"), expected);
}

TEST_F(BatchFlagsFile, ShortFileGivesTheDefaultsForTheMissingItems) {
  scratch.write("V100/BatchFun.ini", QByteArray("\0\0\0", 3));
  LoadBatchFlags();
  // The first three flags come from the file, the other 17 from the defaults.
  EXPECT_EQ(flags(), QByteArray("\0\0\0", 3) + kDefaults.mid(3));

  scratch.write("V100/BatchFun.ini", QByteArray());
  // Zeroed so that the defaults seen below must come from this load and not from the previous one.
  state().BatchFlags.fill(0);
  LoadBatchFlags();
  EXPECT_EQ(flags(), kDefaults) << "an empty file never switches every item off";
  EXPECT_TRUE(scratch.read("V100/BatchFun.ini").isEmpty()) << "loading writes nothing";
}

TEST_F(BatchFlagsFile, AFlagFileThatCannotBeReadGivesTheDefaults) {
  // A folder where the file belongs: nothing can be read or written there.
  ASSERT_TRUE(QDir().mkpath(scratch.file("V100/BatchFun.ini")));
  state().BatchFlags.fill(0);
  LoadBatchFlags();
  EXPECT_EQ(flags(), kDefaults) << "a folder in the file's place";
  ASSERT_TRUE(QDir(scratch.file("V100/BatchFun.ini")).removeRecursively());

  // A file without read permission (the superuser reads it all the same).
  QByteArray off(20, '\0');
  scratch.write("V100/BatchFun.ini", off);
  QFile file(scratch.file("V100/BatchFun.ini"));
  ASSERT_TRUE(file.setPermissions(QFileDevice::WriteOwner));
  state().BatchFlags.fill(0);
  LoadBatchFlags();
  // Opening the file shows whether the permission took effect for this user, which decides the
  // expected result.
  if (file.open(QIODevice::ReadOnly))
    EXPECT_EQ(flags(), off) << "the file was readable after all";
  else
    EXPECT_EQ(flags(), kDefaults) << "an unreadable file";
}

TEST_F(BatchFlagsFile, UnwritableFolderUsesTheUserCopy) {
  platform::setProgramDirWritableForTests(false);
  LoadBatchFlags();
  EXPECT_EQ(flags(), kDefaults);
  EXPECT_EQ(scratch.read("user/BatchFun.ini"), kDefaults);
  // The program folder gets no copy; reading the absent file yields an empty array.
  EXPECT_TRUE(scratch.read("V100/BatchFun.ini").isEmpty());
}
