// A save file takes the place of the old file only with every byte written:
// a write the system cuts short anywhere (in the small writes it gathers, in
// a large one, in the last bytes) fails the file with the system's reason,
// whatever the writer made of the counts write() gave it.

#include "platform/savefile.h"

#include "tests/testsupport.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <optional>

namespace {

// Small writes, one large write, then small writes again: as the PDF writer
// writes, its font data in one piece near the end.
QByteArray writeInPieces(SaveFile &file) {
  QByteArray all;
  const auto put = [&](const QByteArray &bytes) {
    file.write(bytes); // the count is ignored, as the PDF writer ignores it
    all += bytes;
  };
  for (int i = 0; i < 300; ++i)
    put(QByteArray(100, static_cast<char>('a' + i % 26)));
  put(QByteArray(100 * 1024, 'L'));
  for (int i = 0; i < 50; ++i)
    put(QByteArray(100, static_cast<char>('A' + i % 26)));
  return all;
}

TEST(SaveFile, ReplacesTheFileOnlyWithEveryByteWritten) {
  testsupport::ScratchDir dir;
  const QByteArray earlier = "the earlier file";
  constexpr qint64 kWhole = 300 * 100 + 100 * 1024 + 50 * 100;
  const struct {
    const char *where;
    qint64 limit; // the file-size limit; 0 for none
  } cases[] = {
      {"nothing cut", 0},
      {"within the small writes gathered first", 1000},
      {"at the start of the large write", 300 * 100},
      {"within the large write", 300 * 100 + 40 * 1024},
      {"within the last bytes", kWhole - 10},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.where);
    dir.write("file", earlier);
    SaveFile file(dir.file("file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    bool committed = false;
    QByteArray written;
    {
      std::optional<testsupport::FileSizeLimit> limit;
      if (c.limit != 0)
        limit.emplace(static_cast<std::uint64_t>(c.limit));
      written = writeInPieces(file);
      committed = file.commit();
    }
    ASSERT_EQ(written.size(), kWhole);
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"file"})
        << "no temporary is left";
    if (c.limit == 0) {
      EXPECT_TRUE(committed);
      EXPECT_EQ(dir.read("file"), written);
      continue;
    }
    EXPECT_FALSE(committed);
    EXPECT_TRUE(file.failed());
    EXPECT_EQ(file.systemError(), EFBIG);
    EXPECT_EQ(file.errorString(), "File too large");
    EXPECT_EQ(dir.read("file"), earlier);
  }
}

// A file neither committed nor cancelled leaves the old one and no
// temporary; a cancelled one the same.
TEST(SaveFile, AFileNotCommittedLeavesTheOldOne) {
  testsupport::ScratchDir dir;
  dir.write("file", "old");
  for (const bool cancel : {false, true}) {
    {
      SaveFile file(dir.file("file"));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      writeInPieces(file);
      if (cancel)
        file.cancelWriting();
    }
    EXPECT_EQ(dir.read("file"), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"file"});
  }
}

} // namespace
