/*
 * Checks reading and writing single values of INI files, each test in a scratch folder of its own.
 * One table drives lookups, which must come out the same through readProfileString and through a
 * ProfileSnapshot of the same file. A second table drives writes: the whole file is compared byte
 * for byte with the expected one, and the value is then read back, so reader and writer are held
 * to the same rules. The remaining tests cover unreadable files, line endings and encodings, and
 * writes that are refused or break off, where the old file must stay as it was and FileFault
 * carries the reason.
 */
#include "platform/profile.h"
#include "platform/standing.h"
#include "tests/testsupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cerrno>

using kt36::platform::ProfileSnapshot;
using kt36::platform::readProfileString;
using kt36::platform::writeProfileString;

namespace {

// The lines each exercise a reading rule, so an edit here can move the results of several tests.
// The key top lies before any section and must stay unreachable, DUP repeats Dup in other letters,
// and [MAIN] repeats [Main], so Later must not be found. The lines of the first [Main] also make
// up the count of 11 that the snapshot test expects.
const QByteArray kSample = "; settings of the program\r\n"
                           "top=before any section\r\n"
                           "[Main]\r\n"
                           "Plain=value\r\n"
                           "  Spaced  =   padded value   \r\n"
                           "Double=\"quoted  \"\r\n"
                           "Single='it''s'\r\n"
                           "Mixed=\"left only\r\n"
                           "Inner=a \"b\" c\r\n"
                           "Twice=\"\"two\"\"\r\n"
                           "Empty=\r\n"
                           "NoEquals\r\n"
                           ";Commented=hidden\r\n"
                           "  ;Indented=hidden too\r\n"
                           "Dup=first\r\n"
                           "DUP=second\r\n"
                           "Long=0123456789\r\n"
                           "Eq=a=b\r\n"
                           "Utf8=中文\r\n"
                           "[other]\r\n"
                           "Plain=from other\r\n"
                           "[MAIN]\r\n"
                           "Later=in the second Main\r\n";

// The name becomes part of the test's name, so it must be unique in the table and hold nothing but
// letters, digits and underscores. The other texts are UTF-8 and are converted with fromUtf8 in
// the test.
struct ReadCase {
  const char *name;
  const char *section;
  const char *key;
  const char *expected;
  // Counts one place more than the text that fits, as a C buffer with its end mark does. The ten
  // digits of Long need 11; with 10 they come back as 012345678, and with 1 or 0 nothing is left.
  int bufferSize;
};

class ProfileRead : public ::testing::TestWithParam<ReadCase> {};

// Every case runs twice, once with the file read for this one lookup and once through a snapshot,
// so a rule changed in one path but not in the other fails here.
TEST_P(ProfileRead, FollowsTheWindowsRules) {
  testsupport::ScratchDir dir;
  dir.write("a.ini", kSample);
  const ReadCase c = GetParam();
  EXPECT_EQ(readProfileString(dir.file("a.ini"), QString::fromUtf8(c.section),
                              QString::fromUtf8(c.key), QStringLiteral("DEF"), c.bufferSize),
            QString::fromUtf8(c.expected))
      << c.section << "/" << c.key;
  // A file read once answers every lookup the same way.
  const ProfileSnapshot snapshot(dir.file("a.ini"));
  // A wrong path would make the cases that expect DEF pass by accident, because an unreadable file
  // gives the default too.
  EXPECT_TRUE(snapshot.isReadable());
  EXPECT_EQ(snapshot.read(QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                          QStringLiteral("DEF"), c.bufferSize),
            QString::fromUtf8(c.expected))
      << "snapshot " << c.section << "/" << c.key;
}

// The order of the steps shows in the cases that combine two rules. Double with a buffer of 4
// gives quo: the quotes go first and the cut comes after, otherwise a quote would take one of the
// three places. Twice loses its outer pair and keeps the inner one, while Inner starts with a
// letter and so loses nothing. The default passes through the same cut, which makes DEF into DE at
// a size of 3. An empty value is a found value and does not fall back to DEF.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileRead,
    ::testing::Values(ReadCase{"Plain", "Main", "Plain", "value", 512},
                      ReadCase{"CaseInsensitive", "main", "PLAIN", "value", 512},
                      ReadCase{"NamesTrimmed", " Main ", " Plain ", "value", 512},
                      ReadCase{"KeyAndValueTrimmed", "Main", "Spaced", "padded value", 512},
                      ReadCase{"OnePairOfDoubleQuotesRemoved", "Main", "Double", "quoted  ", 512},
                      ReadCase{"SingleQuotesNoEscapes", "Main", "Single", "it''s", 512},
                      ReadCase{"UnpairedQuoteKept", "Main", "Mixed", "\"left only", 512},
                      ReadCase{"InnerQuotesKept", "Main", "Inner", "a \"b\" c", 512},
                      ReadCase{"OnlyOnePairRemoved", "Main", "Twice", "\"two\"", 512},
                      ReadCase{"PresentButEmpty", "Main", "Empty", "", 512},
                      ReadCase{"BareKeyReadsEmpty", "Main", "NoEquals", "", 512},
                      ReadCase{"CommentLineIsNoKey", "Main", "Commented", "DEF", 512},
                      ReadCase{"CommentLineByItsText", "Main", ";Commented", "DEF", 512},
                      ReadCase{"IndentedComment", "Main", "Indented", "DEF", 512},
                      ReadCase{"FirstKeyWins", "Main", "Dup", "first", 512},
                      ReadCase{"FirstSectionOnly", "Main", "Later", "DEF", 512},
                      ReadCase{"OtherSection", "Other", "Plain", "from other", 512},
                      ReadCase{"SplitAtFirstEquals", "Main", "Eq", "a=b", 512},
                      ReadCase{"Utf8", "Main", "Utf8", "中文", 512},
                      ReadCase{"KeysBeforeAnySection", "Main", "top", "DEF", 512},
                      ReadCase{"FitsExactly", "Main", "Long", "0123456789", 11},
                      ReadCase{"CutToBufferMinusOne", "Main", "Long", "012345678", 10},
                      ReadCase{"BufferOfOne", "Main", "Long", "", 1},
                      ReadCase{"BufferOfZero", "Main", "Long", "", 0},
                      ReadCase{"CutAfterQuotesGo", "Main", "Double", "quo", 4},
                      ReadCase{"MissingKey", "Main", "Missing", "DEF", 512},
                      ReadCase{"MissingSection", "Missing", "Plain", "DEF", 512},
                      ReadCase{"DefaultIsCutToo", "Main", "Missing", "DE", 3},
                      ReadCase{"EmptyKeyGivesDefault", "Main", "", "DEF", 512}),
    [](const auto &info) { return std::string(info.param.name); });

// A file that is not there is no error for the reader: the lookup falls through to the default.
TEST(ProfileReadFile, MissingFileAndDefaultsTrailingBlanks) {
  testsupport::ScratchDir dir;
  EXPECT_EQ(readProfileString(dir.file("none.ini"), "A", "B", "x"), "x");
  // The default loses its trailing blanks but keeps the leading one, unlike a value from the file,
  // which is trimmed on both sides.
  EXPECT_EQ(readProfileString(dir.file("none.ini"), "A", "B", " x  "), " x");
  EXPECT_EQ(readProfileString(dir.file("none.ini"), "A", "B"), "");
  const ProfileSnapshot missing(dir.file("none.ini"));
  EXPECT_FALSE(missing.isReadable());
  EXPECT_EQ(missing.read("A", "B", " x  "), " x");
  // Counting in a snapshot of a missing file gives 0, so callers need not ask isReadable first.
  EXPECT_EQ(missing.valuedKeyCount("A"), 0);
}

TEST(ProfileReadFile, SnapshotCountsTheKeysThatHoldAValue) {
  testsupport::ScratchDir dir;
  dir.write("a.ini", kSample);
  const ProfileSnapshot snapshot(dir.file("a.ini"));
  // Plain .. Utf8 of the first [Main], less Empty, NoEquals and the second Dup.
  EXPECT_EQ(snapshot.valuedKeyCount("main"), 11);
  // The section is spelled [other] in the sample; counting ignores case as reading does.
  EXPECT_EQ(snapshot.valuedKeyCount("Other"), 1);
  EXPECT_EQ(snapshot.valuedKeyCount("Missing"), 0);
  // An existing file without content is readable, which sets it apart from a missing file although
  // both hold no keys.
  dir.write("empty.ini", "");
  EXPECT_TRUE(ProfileSnapshot(dir.file("empty.ini")).isReadable());
  EXPECT_FALSE(ProfileSnapshot(dir.path()).isReadable()) << "a folder is no file";
}

TEST(ProfileReadFile, LineEndingsAndByteOrderMark) {
  testsupport::ScratchDir dir;
  dir.write("lf.ini", "[S]\nK=lf\n");
  // The byte order mark has to be skipped, or the first line would not start with a bracket and
  // section S would be lost. The last line has no line end and must still count.
  dir.write("bom.ini", "\xEF\xBB\xBF[S]\r\nK=bom");
  EXPECT_EQ(readProfileString(dir.file("lf.ini"), "S", "K"), "lf");
  EXPECT_EQ(readProfileString(dir.file("bom.ini"), "S", "K"), "bom");
}

TEST(ProfileReadFile, DoesNotSplitASurrogatePair) {
  testsupport::ScratchDir dir;
  // In UTF-16 the value is four units long: a, the two halves of the emoji, and z.
  dir.write("a.ini", "[S]\nK=a\xF0\x9F\x98\x80z\n"); // a, U+1F600, z
  // Room for two units would end between the halves, so the first half is dropped as well and a
  // alone remains.
  EXPECT_EQ(readProfileString(dir.file("a.ini"), "S", "K", {}, 3), "a");
  // Room for three units takes a and the whole pair; z is cut off.
  EXPECT_EQ(readProfileString(dir.file("a.ini"), "S", "K", {}, 4).size(), 3);
}

struct WriteCase {
  const char *name;
  // A null array means that there is no file at all, while an empty one makes a file of zero
  // bytes. The cases NewFile and EmptyFile differ in nothing else.
  QByteArray before;
  const char *section;
  const char *key;
  const char *value;
  // The complete file after the write, line ends included, so a change to any other line fails the
  // case.
  QByteArray after;
};

class ProfileWrite : public ::testing::TestWithParam<WriteCase> {};

// Comparing bytes first and the value second catches both a writer that disturbs its surroundings
// and one whose line the reader would not understand.
TEST_P(ProfileWrite, ChangesOnlyWhatItMust) {
  testsupport::ScratchDir dir;
  const WriteCase c = GetParam();
  if (!c.before.isNull())
    dir.write("a.ini", c.before);
  ASSERT_TRUE(writeProfileString(dir.file("a.ini"), QString::fromUtf8(c.section),
                                 QString::fromUtf8(c.key), QString::fromUtf8(c.value)));
  EXPECT_EQ(dir.read("a.ini"), c.after);
  // Reading strips the blanks around a value, hence the trimmed comparison. For the empty value
  // this lookup could not tell a present key from a missing one, as the default is empty too; the
  // byte comparison above does that.
  EXPECT_EQ(
      readProfileString(dir.file("a.ini"), QString::fromUtf8(c.section), QString::fromUtf8(c.key)),
      QString::fromUtf8(c.value).trimmed());
}

// A replaced line is rewritten whole but keeps the file's spelling of the key: "  KEY = old  "
// becomes KEY=new. An added key goes before the blank lines that close its section, so a comment
// about the next section stays with that section. Added lines take the line end the file already
// uses, and a new or empty file gets CRLF. A new section is set off by a blank line unless one is
// there. In OtherBytesKept, bytes that are no valid UTF-8 must survive, so the file cannot be
// decoded and encoded again as a whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileWrite,
    ::testing::Values(
        WriteCase{"ReplaceInPlace", "; c\r\n[A]\r\nx=1\r\n  KEY = old  \r\ny=2\r\n[B]\r\nkey=b\r\n",
                  "a", "key", "new", "; c\r\n[A]\r\nx=1\r\nKEY=new\r\ny=2\r\n[B]\r\nkey=b\r\n"},
        WriteCase{"ReplaceFirstOfTwo", "[A]\nk=1\nk=2\n", "A", "K", "3", "[A]\nk=3\nk=2\n"},
        WriteCase{"AppendToSectionBeforeBlankLines", "[A]\nx=1\n\n; about B\n[B]\ny=2\n", "A", "k",
                  "v", "[A]\nx=1\nk=v\n\n; about B\n[B]\ny=2\n"},
        WriteCase{"AppendAfterCommentInSection", "[A]\nx=1\n;note\n\n[B]\n", "A", "k", "v",
                  "[A]\nx=1\n;note\nk=v\n\n[B]\n"},
        WriteCase{"AppendToLastSectionWithoutNewline", "[A]\r\nx=1", "A", "k", "v",
                  "[A]\r\nx=1\r\nk=v\r\n"},
        WriteCase{"AppendToEmptySection", "[A]\n[B]\n", "A", "k", "v", "[A]\nk=v\n[B]\n"},
        WriteCase{"NewSectionAtTheEnd", "[A]\nx=1\n", "B", "k", "v", "[A]\nx=1\n\n[B]\nk=v\n"},
        WriteCase{"NewSectionAfterBlankLine", "[A]\r\nx=1\r\n\r\n", "B", "k", "v",
                  "[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n"},
        WriteCase{"NewFile", QByteArray(), "S", "k", "v", "[S]\r\nk=v\r\n"},
        WriteCase{"EmptyFile", QByteArray(""), "S", "k", "v", "[S]\r\nk=v\r\n"},
        WriteCase{"OtherBytesKept",
                  "\xEF\xBB\xBF[A]\nraw=\xB0\xA1 not utf-8\n\tx = 1 ;not a comment\n", "A", "x",
                  "2", "\xEF\xBB\xBF[A]\nraw=\xB0\xA1 not utf-8\nx=2\n"},
        WriteCase{"Utf8Value", "[A]\n", "A", "name", "中文", "[A]\nname=中文\n"},
        WriteCase{"EmptyValue", "[A]\nk=1\n", "A", "k", "", "[A]\nk=\n"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ProfileWriteFailure, ReturnsFalseAndKeepsTheOldFile) {
  testsupport::ScratchDir dir;
  // A plain file where the second case below needs a folder, which makes the system answer
  // ENOTDIR.
  dir.write("file", "not a folder");
  // Each failure tells why, as the system says it.
  const struct {
    QString path;
    int error;
  } cases[] = {{dir.file("missing/a.ini"), ENOENT},
               {dir.file("file/a.ini"), ENOTDIR},
               {dir.path(), EISDIR}}; // a folder
  for (const auto &c : cases) {
    FileFault why;
    EXPECT_FALSE(writeProfileString(c.path, "S", "k", "v", &why)) << c.path.toStdString();
    EXPECT_EQ(why.error, c.error) << c.path.toStdString();
  }
  EXPECT_EQ(dir.read("file"), "not a folder");

  // The disk fills up within the file's last bytes, which stay buffered
  // until it closes: the old file stays whole and no temporary is left.
  const QByteArray before = "[ports]\nCOM50=/tmp/radio\n[language]\ncomPort=50\n";
  dir.write("full.ini", before);
  {
    // The limit is the size of the old file. Changing 50 to 5000 makes the new one two bytes
    // longer, so its end no longer fits and the system reports EFBIG. The inner block ends the
    // limit's life before the file is read back.
    const testsupport::FileSizeLimit limit(static_cast<std::uint64_t>(before.size()));
    FileFault why;
    EXPECT_FALSE(writeProfileString(dir.file("full.ini"), "language", "comPort", "5000", &why));
    EXPECT_EQ(why.error, EFBIG);
  }
  EXPECT_EQ(dir.read("full.ini"), before);
  // A leftover named full.ini with something appended would appear in this list.
  EXPECT_EQ(QDir(dir.path()).entryList({"full.ini*"}, QDir::Files | QDir::Hidden),
            QStringList{"full.ini"});
}

// Each refused text would read back as something else: a line break in a value could open a
// section of its own, an equals sign in a key would move the split, and a leading semicolon would
// turn the line into a comment. Empty names are refused as well.
TEST(ProfileWriteFailure, RefusesTextThatWouldBreakTheFile) {
  testsupport::ScratchDir dir;
  const QByteArray before = "[A]\nk=1\n";
  dir.write("a.ini", before);
  const QString f = dir.file("a.ini");
  EXPECT_FALSE(writeProfileString(f, "A", "k", "1\n[B]\nx=2"));
  EXPECT_FALSE(writeProfileString(f, "A", "k", "1\r2"));
  EXPECT_FALSE(writeProfileString(f, "A\n", "k", "v"));
  EXPECT_FALSE(writeProfileString(f, "A", "a=b", "v"));
  EXPECT_FALSE(writeProfileString(f, "A", ";k", "v"));
  EXPECT_FALSE(writeProfileString(f, "A", "", "v"));
  EXPECT_FALSE(writeProfileString(f, "", "k", "v"));
  FileFault why;
  EXPECT_FALSE(writeProfileString(f, "A", "k", "1\n2", &why));
  // The refusal comes from checking the text and not from the disk, yet it is reported through the
  // same FileFault as a system error.
  EXPECT_EQ(why.error, EINVAL);
  // One comparison at the end covers all the refused calls above, since none may have touched the
  // file.
  EXPECT_EQ(dir.read("a.ini"), before);
}

TEST(ProfileWrite, KeepsThePermissionsAndLeavesNoTemporaryFile) {
  testsupport::ScratchDir dir;
  dir.write("a.ini", "[A]\nk=1\n");
  const QString f = dir.file("a.ini");
  // Others get no access, so a replacement file created with common default permissions would
  // differ from this.
  const auto perms = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
  ASSERT_TRUE(QFile::setPermissions(f, perms));
  ASSERT_TRUE(writeProfileString(f, "A", "k", "2"));
  // The mask is needed because Qt also reports flags for the current user, which were not part of
  // what was set.
  EXPECT_EQ(QFile::permissions(f) & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                     QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
            perms);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.ini"});
}

} // namespace
