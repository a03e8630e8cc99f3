/*
 * Checks how the radio data are turned into bytes, saved as a `.dat` file with its companions, and
 * opened again. The first tests place values at fixed offsets in a buffer and compare the decoded
 * records; the later ones run whole saves and opens inside an InstallFolder and look at the global
 * state(), the files on disk and the message texts. WorkingData and ChannelList are what gets
 * edited, SavedData is the snapshot behind IsDataChanged(). MakeNewData() and SaveDataSnapshot()
 * leave the data unchanged, so an edit has to follow them to count. Answers to questions are
 * queued before the open that asks.
 */
#include "core/datafiles.h"

#include "core/channels.h"
#include "core/defaults.h"
#include "core/freq.h"
#include "core/messages.h"
#include "core/messagetexts.h"
#include "core/state.h"
#include "core/uihooks.h"
#include "core/version.h"
#include "platform/filecommit.h"
#include "platform/launcher.h"
#include "tests/core/installfolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <cerrno>
#include <unistd.h>

using installtest::InstallFolder;

namespace {

// Stores v as a 16-bit word with the low byte first: 9300 is 0x2454, so 0x54 goes to `at` and 0x24
// to `at + 1`. A negative value keeps its two's complement form, -1 giving FF FF. Higher bits are
// dropped, and the buffer must already reach `at + 1`.
void putWord(QByteArray &b, int at, int v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

// Copies the characters without the ending NUL, so the rest of the field keeps the bytes it had.
// In a buffer of zeros that leaves the text NUL-terminated. No field width is checked here: a text
// that is too long runs into the next field.
void putText(QByteArray &b, int at, const char *text) {
  for (int i = 0; text[i]; ++i)
    b[at + i] = text[i];
}

// The same size and seed give the same bytes within one build, so a round trip that fails can be
// repeated.
QByteArray randomBytes(int size, unsigned seed) {
  std::mt19937 rng(seed);
  // Draws int and narrows afterwards, because the standard does not allow char as the result type
  // of uniform_int_distribution.
  std::uniform_int_distribution<int> byteDist(0, 255);
  QByteArray b(size, '\0');
  for (char &c : b)
    c = static_cast<char>(byteDist(rng));
  return b;
}

} // namespace

// ---- Layouts ---------------------------------------------------------------------

TEST(DataFileLayout, HandMadeDatFileIsReadAtItsOffsets) {
  // Offsets are spelled out as start of the block + entry size * index + place in the entry, so a
  // shifted field shows up as a wrong value. The blocks follow each other without gaps: the 2-Tone
  // block starts at 529, and its 24 header bytes and 32 entries of 17 bytes end at 1097, where the
  // 5-Tone block starts.
  QByteArray b(kDatFileSize, '\0');
  putWord(b, 0, 1);                              // BandPlanIndex
  // A code entry takes 26 bytes, 24 for the digits and a word for the length. Entry 3 therefore
  // starts at 2 + 78 = 80 and its Length lies at 104.
  putText(b, 2 + 26 * 3, "12345");               // DtmfData.Codes[3].Digits
  putWord(b, 2 + 26 * 3 + 24, 5);                // its Length
  putText(b, 2 + 468, "9876");                   // KillCode.Digits
  putWord(b, 2 + 500, 1);                        // Ani
  putText(b, 2 + 506, "123");                    // OwnId
  putWord(b, 2 + 511, 255);                      // GroupCode
  putWord(b, 2 + 525, 1);                        // SideTone
  // A value above 0x7F is chosen on purpose: reading back 0x91 below shows that the header byte is
  // not sign-extended on its way through char.
  b[529 + 12] = char(0x91);                      // TwoTone header ToneA low byte
  putWord(b, 529 + 24 + 17 * 5, 1);              // TwoTone entry 5 Empty
  putText(b, 529 + 24 + 17 * 5 + 10, "TWO5");    // its Name
  b[1097 + 4] = 70;                              // Tone5 TonePeriod
  putText(b, 1097 + 5, "12345");                 // Tone5 OwnId
  putWord(b, 1097 + 25, 13);                     // AniSeparator
  b[1097 + 27 + 22 * 2 + 2] = 3;                 // InfoCodes[2].CodeLength
  putText(b, 1097 + 203 + 6, "ABC");             // PttIdBegin.Digits
  // Call list entries are 53 bytes long. Entry 7 starts at 1097 + 309 + 371 = 1777, which puts
  // DigitCount at 1781 and the name at 1823.
  b[1097 + 309 + 53 * 7 + 4] = 9;                // CallList[7].DigitCount
  putText(b, 1097 + 309 + 53 * 7 + 46, "CALL7"); // its Name
  putWord(b, 1097 + 5609 + 2 * 15, 9300);        // UserToneFreq[15]
  putWord(b, 6738 + 2 * 31, 1);                  // FunctionFlagC
  putText(b, 6738 + 64, "HELLO");                // PowerOnText
  b[6814 + 13] = 42;                             // PriorityChannel2
  b[6828 + 11] = 5;                              // PreAlertTime
  putWord(b, 6840, 3);                           // ChannelCount
  // FM entry 100 is the last one: it starts at 6842 + 1200 = 8042 and its 12 bytes end at 8054,
  // exactly where the call book begins. Testing the last entry catches a wrong entry size that
  // entry 0 would hide.
  putWord(b, 6842 + 12 * 100 + 2, 1);            // FmChannels[100].Used
  putText(b, 6842 + 12 * 100 + 4, "01080000");
  // The last book entry starts at 8054 + 13 * 127 = 9705 and ends at 9718, where the single option
  // bytes follow.
  putWord(b, 8054 + 13 * 127, 127); // CommBook[127].Index
  putText(b, 8054 + 13 * 127 + 2, "12345");
  putText(b, 8054 + 13 * 127 + 7, "BOOK");
  b[9718] = 2;
  b[9719] = 4;
  b[9720] = 1;
  putText(b, 9721, "KT-36");
  putText(b, 9737, "V100");

  const DataFileType d = decodeDataFile(b);
  const RadioSettingsType &r = d.RadioSettings;
  EXPECT_EQ(d.BandPlanIndex, 1);
  EXPECT_EQ(r.DtmfData.Codes[3].Digits.text(), std::string("12345"));
  EXPECT_EQ(r.DtmfData.Codes[3].Length, 5);
  EXPECT_EQ(r.DtmfData.KillCode.Digits.text(), std::string("9876"));
  EXPECT_EQ(r.DtmfData.Ani, 1);
  EXPECT_EQ(r.DtmfData.OwnId.text(), std::string("123"));
  EXPECT_EQ(r.DtmfData.GroupCode, 255);
  EXPECT_EQ(r.DtmfData.SideTone, 1);
  EXPECT_EQ(r.TwoToneData.Header.Bytes[12], 0x91);
  EXPECT_EQ(r.TwoToneData.Entries[5].Empty, 1);
  EXPECT_EQ(r.TwoToneData.Entries[5].Name.text(), std::string("TWO5"));
  EXPECT_EQ(r.Tone5Data.TonePeriod, 70);
  EXPECT_EQ(r.Tone5Data.OwnId.text(), std::string("12345"));
  EXPECT_EQ(r.Tone5Data.AniSeparator, 13);
  EXPECT_EQ(r.Tone5Data.InfoCodes[2].CodeLength, 3);
  EXPECT_EQ(r.Tone5Data.PttIdBegin.Digits.text(), std::string("ABC"));
  EXPECT_EQ(r.Tone5Data.CallList[7].DigitCount, 9);
  EXPECT_EQ(r.Tone5Data.CallList[7].Name.text(), std::string("CALL7"));
  EXPECT_EQ(r.Tone5Data.UserToneFreq[15], 9300);
  EXPECT_EQ(r.OptionData.FunctionFlagC, 1);
  EXPECT_EQ(r.OptionData.PowerOnText.text(), std::string("HELLO"));
  EXPECT_EQ(r.ScanData.PriorityChannel2, 42);
  EXPECT_EQ(r.AlertData.PreAlertTime, 5);
  EXPECT_EQ(d.ChannelCount, 3);
  EXPECT_EQ(d.FmChannels[100].Used, 1);
  EXPECT_EQ(d.FmChannels[100].Frequency.text(), std::string("01080000"));
  EXPECT_EQ(d.CommBook[127].Index, 127);
  EXPECT_EQ(d.CommBook[127].CallId.text(), std::string("12345"));
  EXPECT_EQ(d.CommBook[127].Name.text(), std::string("BOOK"));
  EXPECT_EQ(d.Tone5DecodeTime, 2);
  EXPECT_EQ(d.OptPf1Key, 4);
  EXPECT_EQ(d.OptRadioFlag, 1);
  EXPECT_EQ(d.Model.text(), std::string("KT-36"));
  EXPECT_EQ(d.Version.text(), std::string("V100"));

  // Encoding must give the whole buffer back, so the zero bytes between the values set above are
  // compared as well. A field decoded from one place and encoded to another fails here.
  EXPECT_EQ(encodeDataFile(d), b);
}

TEST(DataFileLayout, HandMadeChannelRecordIsReadAtItsOffsets) {
  // From field 7 on, the record holds 16-bit words, so field f lies at 30 + 2 * (f - 7). Field 34
  // is at 84, field 38 at 92 and field 43 at 102; the five characters of PttIdCode come right
  // after that.
  QByteArray b(kFreRecordSize, '\0');
  putWord(b, 0, 206);
  putWord(b, 2, 1);
  putWord(b, 4, 1);
  putText(b, 6, "043102500");
  putText(b, 15, "000500000");
  putText(b, 24, "ABCDEF");
  putWord(b, 30, 8);             // StepIndex, field 7
  putWord(b, 30 + 2 * 27, 1511); // CustomCtcss, field 34
  putWord(b, 30 + 2 * 31, 1);    // PttIdFlag, field 38
  putWord(b, 102, 1);            // PttIdDecode, field 43
  putText(b, 104, "12345");

  const ChannelRecord c = decodeChannelRecord(b);
  EXPECT_EQ(c.Slot, 206);
  EXPECT_EQ(c.Valid, 1);
  EXPECT_EQ(c.ScanFlag, 1);
  EXPECT_EQ(c.RxFreq.text(), std::string("043102500"));
  EXPECT_EQ(c.Offset.text(), std::string("000500000"));
  EXPECT_EQ(c.Name.text(), std::string("ABCDEF"));
  EXPECT_EQ(c.StepIndex, 8);
  EXPECT_EQ(c.CustomCtcss, 1511);
  EXPECT_EQ(c.PttIdFlag, 1);
  EXPECT_EQ(c.PttIdDecode, 1);
  EXPECT_EQ(c.PttIdCode.text(), std::string("12345"));
  EXPECT_EQ(encodeChannelRecord(c), b);
}

TEST(DataFileLayout, EveryByteRoundTripsThroughTheRecords) {
  // Random bytes put values into the fields that the program would refuse elsewhere, such as a
  // band plan or channel count out of range, and leave rubbish after the texts. The decoders must
  // pass it all through unchanged; checks and clean-up belong to the opening of a file, not to the
  // layout.
  for (unsigned seed : {1u, 2u, 3u}) {
    const QByteArray dat = randomBytes(kDatFileSize, seed);
    const DataFileType d = decodeDataFile(dat);
    EXPECT_EQ(encodeDataFile(d), dat);
    // Compares records where the line before compares bytes, so the equality of the types is
    // exercised with the same data.
    EXPECT_EQ(decodeDataFile(encodeDataFile(d)), d);

    const QByteArray fre = randomBytes(kFreRecordSize, seed);
    const ChannelRecord c = decodeChannelRecord(fre);
    EXPECT_EQ(encodeChannelRecord(c), fre);
    EXPECT_EQ(decodeChannelRecord(encodeChannelRecord(c)), c);
  }
}

TEST(DataFileLayout, OlderFormLeavesOptionBytesModelAndVersionZero) {
  // The older form stops after Tone5DecodeTime at 9718. The fields behind it, from OptPf1Key at
  // 9719 to the version, must then read as zero and not as leftovers, while everything before them
  // decodes as in the full file.
  QByteArray b = randomBytes(kDatFileSize, 7);
  const DataFileType whole = decodeDataFile(b);
  const DataFileType old = decodeDataFile(b.left(kOldDatFileSize));
  EXPECT_EQ(old.Tone5DecodeTime, whole.Tone5DecodeTime);
  EXPECT_EQ(old.RadioSettings, whole.RadioSettings);
  EXPECT_EQ(old.OptPf1Key, 0);
  EXPECT_EQ(old.OptRadioFlag, 0);
  EXPECT_EQ(old.Model, FixedText<16>{});
  EXPECT_EQ(old.Version, FixedText<4>{});
}

TEST(DataFileNames, CompanionsReplaceTheExtension) {
  // The extension is replaced whatever its case or length. A dot in a folder name is no extension,
  // with `/` as well as with `\` as separator: `/a.x/b` becomes `/a.x/b.fre` and not `/a.fre`.
  struct Case {
    QString data, ext, expected;
  } cases[] = {
      {"/a/b.dat", "fre", "/a/b.fre"},         {"/a/b.DAT", "ted", "/a/b.ted"},
      {"/a.x/b", "fre", "/a.x/b.fre"},         {"b.data", "fre", "b.fre"},
      {"C:\\d.v\\f", "fre", "C:\\d.v\\f.fre"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(companionPath(c.data, c.ext), c.expected) << c.data.toStdString();
  // `.dat` is added only where the file name has no extension. A name ending in a bare dot counts
  // as having none and gets no second dot, while a foreign extension such as `.x` stays as typed.
  EXPECT_EQ(withDataFileExtension("/a/b"), "/a/b.dat");
  EXPECT_EQ(withDataFileExtension("/a/b."), "/a/b.dat");
  EXPECT_EQ(withDataFileExtension("/a.d/b"), "/a.d/b.dat");
  EXPECT_EQ(withDataFileExtension("/a/b.x"), "/a/b.x");
}

// ---- Change tracking ---------------------------------------------------------------

namespace {

// One edit applied to freshly restored data, and whether IsDataChanged() has to report it.
struct ChangeCase {
  const char *name;
  std::function<void(ProgramState &)> change;
  bool changed;
};

// Takes the position in ChannelList, not the slot number. The position must not be negative, since
// the cast would turn it into a huge index.
ChannelRecord &listedChannel(ProgramState &s, int p) {
  return s.ChannelList[static_cast<std::size_t>(p)];
}

} // namespace

// Restores one baseline before each edit, so the cases do not influence each other, and asks
// IsDataChanged() about that single edit. The cases come in pairs where the rule has a border: a
// digit inside the stored length counts and one beyond it does not, test data count in factory
// mode only, and the order of the channels does not count while their slots do.
TEST(ChangeTracking, WhatCountsAsAChange) {
  InstallFolder install;
  MakeNewData();
  ProgramState &s = state();
  // Some content for the comparisons to bite on.
  s.WorkingData.RadioSettings.DtmfData.Codes[0].Digits.assign("123");
  // Length 3 sets the border for two cases below: changing byte 2 touches the last digit in use,
  // changing byte 5 touches one that is not.
  s.WorkingData.RadioSettings.DtmfData.Codes[0].Length = 3;
  auto &ptt = s.WorkingData.RadioSettings.Tone5Data.PttIdBegin;
  ptt.Digits.assign("123456789012345678901234");
  // Fills the code to its full 24 digits, so that the case changing byte 23 reaches the last
  // possible digit and finds a comparison that stops one short.
  ptt.DigitCount = 24;
  s.WorkingData.RadioSettings.Tone5Data.OwnIdLength = 3;
  s.WorkingData.RadioSettings.Tone5Data.OwnId.assign("12345");
  // The snapshot has to follow the content set above; otherwise the baseline itself would already
  // count as changed and the cases expecting no change could not hold.
  SaveDataSnapshot();
  const auto baseline = std::make_unique<ProgramState>(s);
  ASSERT_FALSE(IsDataChanged());

  const ChangeCase cases[] = {
      {"nothing", [](ProgramState &) {}, false},
      {"channels reordered",
       [](ProgramState &x) { std::swap(listedChannel(x, 0), listedChannel(x, 1)); }, false},
      {"receive frequency", [](ProgramState &x) { listedChannel(x, 0).RxFreq.assign("043100100"); },
       true},
      {"name blanks for NUL", [](ProgramState &x) { listedChannel(x, 0).Name.assign(""); }, false},
      {"PTT-ID check box", [](ProgramState &x) { listedChannel(x, 0).PttIdFlag = 1; }, true},
      {"Spare1", [](ProgramState &x) { listedChannel(x, 0).Spare1 = 1; }, true},
      {"DCS bit 8 copy", [](ProgramState &x) { listedChannel(x, 0).En_DcsBit8 = 1; }, false},
      {"Spare5", [](ProgramState &x) { listedChannel(x, 0).Spare5 = 1; }, false},
      {"channel deleted",
       [](ProgramState &x) {
         // Moves the channel to be deleted to the last place and then shortens the list from 8 to
         // 7. Records at or beyond the count are not channels, so nothing has to be erased.
         std::swap(listedChannel(x, 0), listedChannel(x, 7));
         x.WorkingData.ChannelCount = 7;
       },
       true},
      {"channel on another slot", [](ProgramState &x) { listedChannel(x, 0).Slot = 50; }, true},
      {"DTMF decode response",
       [](ProgramState &x) { x.WorkingData.RadioSettings.DtmfData.DecodeResponse = 2; }, true},
      {"DTMF code digit within its length",
       [](ProgramState &x) { x.WorkingData.RadioSettings.DtmfData.Codes[0].Digits.bytes[2] = '9'; },
       true},
      {"DTMF code digit beyond its length",
       [](ProgramState &x) { x.WorkingData.RadioSettings.DtmfData.Codes[0].Digits.bytes[5] = '9'; },
       false},
      {"5-Tone PTT-ID digit 24",
       [](ProgramState &x) {
         x.WorkingData.RadioSettings.Tone5Data.PttIdBegin.Digits.bytes[23] = 'A';
       },
       true},
      {"5-Tone own ID beyond its length",
       [](ProgramState &x) { x.WorkingData.RadioSettings.Tone5Data.OwnId.bytes[4] = '9'; }, false},
      {"5-Tone call list in use",
       [](ProgramState &x) { x.WorkingData.RadioSettings.Tone5Data.CallList[3].Empty = 0; }, true},
      {"5-Tone call list name",
       [](ProgramState &x) { x.WorkingData.RadioSettings.Tone5Data.CallList[3].Name.assign("X"); },
       true},
      {"2-Tone entry name",
       [](ProgramState &x) { x.WorkingData.RadioSettings.TwoToneData.Entries[1].Name.assign("X"); },
       true},
      {"2-Tone entry in use",
       [](ProgramState &x) { x.WorkingData.RadioSettings.TwoToneData.Entries[1].Empty = 0; }, true},
      {"2-Tone tone A",
       [](ProgramState &x) { x.WorkingData.RadioSettings.TwoToneData.Header.Bytes[12] = 1; }, true},
      {"option word", [](ProgramState &x) { x.WorkingData.RadioSettings.OptionData.Tot = 3; },
       true},
      {"power-on text padding",
       [](ProgramState &x) { x.WorkingData.RadioSettings.OptionData.PowerOnText.assign(""); },
       false},
      {"scan byte", [](ProgramState &x) { x.WorkingData.RadioSettings.ScanData.WaitTime = 9; },
       true},
      {"alert byte", [](ProgramState &x) { x.WorkingData.RadioSettings.AlertData.AlarmTime = 9; },
       true},
      {"PF1 key", [](ProgramState &x) { x.WorkingData.OptPf1Key = 2; }, true},
      {"book call ID", [](ProgramState &x) { x.WorkingData.CommBook[5].CallId.assign("123"); },
       true},
      {"book index", [](ProgramState &x) { x.WorkingData.CommBook[5].Index = 9; }, false},
      {"FM preset in use", [](ProgramState &x) { x.WorkingData.FmChannels[3].Used = 1; }, true},
      {"FM number", [](ProgramState &x) { x.WorkingData.FmChannels[3].Number = 77; }, false},
      {"band plan", [](ProgramState &x) { x.BandPlanIndex = 0; }, true},
      {"model and version fields",
       [](ProgramState &x) {
         // Neither field counts as a change when only it differs from the snapshot, so data from a
         // file with differently padded texts here do not ask to be saved.
         x.WorkingData.Model.assign("OTHER");
         x.WorkingData.Version.assign("V999");
       },
       false},
      {"test data outside factory mode", [](ProgramState &x) { x.TestData[3] = 1; }, false},
      {"test data in factory mode",
       [](ProgramState &x) {
         // The flag uses -1 for on. With it set, the same edit of TestData that the case before
         // ignores has to be reported.
         x.FactoryTestMode = -1;
         x.TestData[3] = 1;
       },
       true},
  };
  for (const ChangeCase &c : cases) {
    // Copies the baseline over the whole global state, which undoes the edit of the previous case,
    // its band plan and factory flag included.
    s = *baseline;
    c.change(s);
    EXPECT_EQ(IsDataChanged(), c.changed) << c.name;
  }
}

// ---- Saving ------------------------------------------------------------------------

namespace {

// New data with three channels, changed since their snapshot.
void threeChangedChannels() {
  // MakeNewData() has to come first, because it leaves the data unchanged. The shorter count and
  // the new name set after it are what IsDataChanged() then reports. The count of 3 also tells
  // this data from plain new data with its 8 channels.
  MakeNewData();
  state().WorkingData.ChannelCount = 3;
  state().ChannelList[0].Name.assign("SAVED");
}

} // namespace

// A save writes one `.dat` of fixed size and one `.fre` with a record for each channel in use,
// here 3. Outside factory mode no `.ted` appears. Afterwards the path is the current file, the
// untitled flag is cleared and the data count as unchanged.
TEST(SaveDataFile, WritesTheLayoutsAndMarksTheDataSaved) {
  InstallFolder install;
  threeChangedChannels();
  ASSERT_TRUE(IsDataChanged());
  const QString path = install.file("a.dat");

  ASSERT_TRUE(WriteDataFile(path));
  EXPECT_EQ(install.read("a.dat").size(), kDatFileSize);
  EXPECT_EQ(install.read("a.fre").size(), 3 * kFreRecordSize);
  EXPECT_FALSE(install.exists("a.ted"));
  // The file is compared with SavedData, not WorkingData: the snapshot taken by the save is what
  // has to be on disk.
  EXPECT_EQ(install.read("a.dat"), encodeDataFile(state().SavedData));
  EXPECT_EQ(install.read("a.fre").left(kFreRecordSize),
            encodeChannelRecord(state().ChannelList[0]));
  EXPECT_EQ(state().DataFilePath, path);
  EXPECT_EQ(state().UntitledFlag, 0);
  EXPECT_FALSE(IsDataChanged());
  EXPECT_TRUE(install.box.shown().empty());
}

TEST(SaveDataFile, SmallerSaveLeavesNoStaleTail) {
  InstallFolder install;
  MakeNewData();
  const QString path = install.file("a.dat");
  ASSERT_TRUE(WriteDataFile(path));
  EXPECT_EQ(install.read("a.fre").size(), 8 * kFreRecordSize);
  // Two channels are left where the file on disk holds eight records. If the save wrote over the
  // old file without shortening it, six old records would stay behind and the next open would find
  // them.
  state().WorkingData.ChannelCount = 2;
  ASSERT_TRUE(WriteDataFile(path));
  EXPECT_EQ(install.read("a.fre").size(), 2 * kFreRecordSize);
}

// The current path must be the one with the extension added. If it stayed at `plain`, a later save
// would go to another name than the file just written.
TEST(SaveDataFile, SaveAsAddsTheExtension) {
  InstallFolder install;
  MakeNewData();
  ASSERT_TRUE(SaveDataFileAs(install.file("plain")));
  EXPECT_TRUE(install.exists("plain.dat"));
  EXPECT_TRUE(install.exists("plain.fre"));
  EXPECT_EQ(state().DataFilePath, install.file("plain.dat"));
}

TEST(SaveDataFile, FailureKeepsOldFilesAndTheDataChanged) {
  // The previous save stays whole whichever file cannot be written now.
  struct Case {
    // Describes one obstacle: where the save goes, which name a folder takes up, and the file and
    // reason the message must give. The named file can be the companion, as in the third case,
    // where `a.dat` is writable but `a.fre` is not.
    const char *name;
    QString target;
    const char *blocker; // a folder in the way of one of the files
    QString failed;      // the file the message names, and why
    QString reason;
  } cases[] = {
      {"missing folder", "nofolder/a.dat", nullptr, "nofolder/a.dat", systemErrorText(ENOENT)},
      {"data file blocked", "a.dat", "a.dat", "a.dat", systemErrorText(EISDIR)},
      {"channel file blocked", "a.dat", "a.fre", "a.fre", systemErrorText(EISDIR)},
  };
  for (const Case &c : cases) {
    InstallFolder install;
    MakeNewData();
    const QString path = install.file(c.target);
    // An earlier save can exist only where `a.dat` itself is not the obstacle. For `a.fre` the
    // pair is saved first, then the channel file gives way to a folder of the same name, so the
    // old `a.dat` is there to be preserved.
    const bool hasOld = c.blocker && QString(c.blocker) != "a.dat";
    if (hasOld) {
      ASSERT_TRUE(WriteDataFile(path)) << c.name;
      QFile::remove(install.file(c.blocker));
    }
    if (c.blocker)
      QDir().mkpath(install.file(c.blocker));
    const QByteArray oldDat = install.read("a.dat");
    // Edits the data and gives the flag and the path values that a successful save would replace.
    // If the failed save touched any of them, or the snapshot, the checks below would see it.
    state().WorkingData.RadioSettings.OptionData.Tot = 5;
    state().UntitledFlag = -1;
    state().DataFilePath = QStringLiteral("new.dat");
    state().ChannelList[0].Name.assign("CHANGE");
    const auto savedBefore = std::make_unique<DataFileType>(state().SavedData);

    EXPECT_FALSE(WriteDataFile(path)) << c.name;
    EXPECT_EQ(install.box.texts(),
              QStringList{"file error.\r\n" + install.file(c.failed) + ": " + c.reason})
        << c.name;
    EXPECT_TRUE(IsDataChanged()) << c.name;
    EXPECT_EQ(state().SavedData, *savedBefore) << c.name;
    EXPECT_EQ(state().UntitledFlag, -1) << c.name;
    EXPECT_EQ(state().DataFilePath, "new.dat") << c.name;
    EXPECT_EQ(install.read("a.dat"), oldDat) << c.name;
    // Looks for working files named after the targets, such as `a.dat.` with something behind it.
    // A failed save has to remove them, also when the other file of the pair is the one that
    // failed.
    const QStringList leftovers = QDir(install.file("")).entryList({"*.dat.*", "*.fre.*"});
    EXPECT_TRUE(leftovers.isEmpty()) << c.name;
  }
}

TEST(SaveDataFile, NameOfItsOwnCompanionIsRefused) {
  // One file cannot be a data file and its companion: the save is refused
  // with a text that says why, and writes nothing.
  struct Case {
    // The comparison of extensions ignores case, as `x.Fre` shows, but the message repeats the
    // extension as it was typed.
    const char *name;
    bool factory; // the factory companion `.ted` is saved too
    const char *extension;
  } cases[] = {
      {"x.fre", false, "fre"},
      {"x.Fre", false, "Fre"},
      {"x.ted", true, "ted"},
  };
  for (const Case &c : cases) {
    InstallFolder install;
    MakeNewData();
    // `.ted` collides only when the save includes the factory companion, so that case needs
    // factory mode on.
    state().FactoryTestMode = c.factory ? -1 : 0;
    // A folder of its own starts out empty, so the listing at the end shows exactly what the
    // refused save left there: nothing.
    QDir().mkpath(install.file("data"));
    const QString path = install.file(QStringLiteral("data/") + c.name);
    state().ChannelList[0].Name.assign("CHANGE");

    EXPECT_FALSE(WriteDataFile(path)) << c.name;
    EXPECT_EQ(install.box.texts(),
              QStringList{"file error.\r\n" + path + ": A data file cannot have this name: its ." +
                          c.extension +
                          " companion would be the file itself. Choose a name ending in .dat."})
        << c.name;
    EXPECT_TRUE(IsDataChanged()) << c.name;
    EXPECT_EQ(QDir(install.file("data")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList())
        << c.name;
  }
}

TEST(SaveDataFile, ReadOnlyTargetIsNotReplaced) {
  const testsupport::PermissionsBind asUser;
  // Permission bits do not stop a process running as root, and the save would then succeed. The
  // test goes on only if the bits really bind, since the EACCES expected below depends on it.
  ASSERT_TRUE(asUser.holds());
  for (const char *locked : {"a.dat", "a.fre"}) {
    InstallFolder install;
    MakeNewData();
    const QString path = install.file("a.dat");
    ASSERT_TRUE(WriteDataFile(path)) << locked;
    const QByteArray oldDat = install.read("a.dat");
    const QByteArray oldFre = install.read("a.fre");
    // Renaming a new file over an old one needs write access to the folder, not to the old file,
    // so a read-only target would not stop the save by itself. Locking each file of the pair in
    // turn shows that the save respects the bit and that neither file is replaced when one is
    // locked.
    QFile::setPermissions(install.file(locked), QFileDevice::ReadOwner);
    state().WorkingData.ChannelCount = 2;
    state().ChannelList[0].Name.assign("CHANGE");

    EXPECT_FALSE(WriteDataFile(path)) << locked;
    EXPECT_EQ(install.box.texts(), QStringList{"file error.\r\n" + install.file(locked) + ": " +
                                               systemErrorText(EACCES)})
        << locked;
    EXPECT_TRUE(IsDataChanged()) << locked;
    EXPECT_EQ(install.read("a.dat"), oldDat) << locked;
    EXPECT_EQ(install.read("a.fre"), oldFre) << locked;
    // Gives the write permission back before the folder of this round goes out of scope.
    QFile::setPermissions(install.file(locked), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
}

// ---- Opening -----------------------------------------------------------------------

namespace {

// What an open that is refused must leave alone.
struct Untouched {
  // Copies what a refused open could disturb. IsDataChanged() looks at the global state and not at
  // `s`, so `s` has to be state() for the copies to belong together, and the object has to be made
  // after the edits and right before the open.
  explicit Untouched(const ProgramState &s)
      : working(std::make_unique<DataFileType>(s.WorkingData)),
        saved(std::make_unique<DataFileType>(s.SavedData)),
        channels(std::make_unique<ChannelArray>(s.ChannelList)), untitled(s.UntitledFlag),
        path(s.DataFilePath), changed(IsDataChanged()) {}
  // Compares the current global state with the copies; `name` only labels a failure with the case
  // it came from.
  void check(const char *name) const {
    const ProgramState &s = state();
    EXPECT_EQ(s.WorkingData, *working) << name;
    EXPECT_EQ(s.SavedData, *saved) << name;
    EXPECT_EQ(s.ChannelList, *channels) << name;
    EXPECT_EQ(s.UntitledFlag, untitled) << name;
    EXPECT_EQ(s.DataFilePath, path) << name;
    EXPECT_EQ(IsDataChanged(), changed) << name;
  }
  std::unique_ptr<DataFileType> working, saved;
  std::unique_ptr<ChannelArray> channels;
  int untitled;
  QString path;
  bool changed;
};

// Takes the buffer by value, so the caller's file stays intact and several damaged variants can be
// made from the same one.
QByteArray withWord(QByteArray b, int at, int v) {
  putWord(b, at, v);
  return b;
}

// Blanks the whole field before writing, so no rest of the old text survives: `KT-99` in a field
// of 16 becomes five characters and eleven blanks, and `V10` in four becomes `V10` and one blank.
// `text` must not be longer than `width`.
QByteArray withText(QByteArray b, int at, int width, const char *text) {
  for (int i = 0; i < width; ++i)
    b[at + i] = ' ';
  putText(b, at, text);
  return b;
}

} // namespace

TEST(OpenDataFile, LoadsASavedFileBack) {
  InstallFolder install;
  int refreshes = 0;
  ui::hooks().reShowListByData = [&] { ++refreshes; };
  ui::hooks().reShowRadioListByData = [&] { ++refreshes; };
  threeChangedChannels();
  // Set before the save so that the file carries plan 0. The open then has to bring back the
  // index, its text and the limits parsed from it, which the check for 510.0 shows.
  state().BandPlanIndex = 0;
  const QString path = install.file("a.dat");
  ASSERT_TRUE(WriteDataFile(path));
  const auto saved = std::make_unique<DataFileType>(state().SavedData);

  // Replaces the data in memory and edits them, so that what is found after the open can only come
  // from the file.
  MakeNewData();
  state().ChannelList[1].Name.assign("OTHER");
  state().DataFilePath = QStringLiteral("new.dat");
  state().UntitledFlag = -1;
  // Making new data may have called the hooks already, so counting starts again right before the
  // open. Both hooks add to the same counter.
  refreshes = 0;

  EXPECT_EQ(ReadDataFile(path), OpenResult::Loaded);
  EXPECT_TRUE(install.box.shown().empty());
  EXPECT_EQ(state().WorkingData, *saved);
  EXPECT_EQ(state().WorkingData.ChannelCount, 3);
  EXPECT_EQ(state().ChannelList[0].Name.text(), std::string("SAVED"));
  EXPECT_EQ(state().BandPlanIndex, 0);
  EXPECT_EQ(state().BandPlanText, GetBandPlanText(0));
  EXPECT_EQ(state().RxHighLimit[0], 510.0);
  EXPECT_EQ(state().DataFilePath, path);
  EXPECT_EQ(state().UntitledFlag, 0);
  EXPECT_FALSE(IsDataChanged());
  EXPECT_EQ(refreshes, 2);
}

TEST(OpenDataFile, KeepsOnlyShownSlotsOnceAndRenumbersTheBook) {
  InstallFolder install;
  MakeNewData();
  const QString path = install.file("a.dat");
  ASSERT_TRUE(WriteDataFile(path));
  // Channel records on slot 0, slot 1, slot 2 twice, then slot 201.
  QByteArray fre;
  const std::pair<int, const char *> records[] = {
      {0, "ZERO"}, {1, "ONE"}, {2, "FIRST"}, {2, "SECOND"}, {201, "PL1"}};
  for (const auto &[slot, name] : records) {
    ChannelRecord c = state().ChannelList[0];
    c.Slot = static_cast<int16>(slot);
    c.Name.assign(name);
    fre += encodeChannelRecord(c);
  }
  install.write("a.fre", fre);
  // The word at 6840 is the channel count. It has to say 5, because the count decides how many
  // records of the channel file are read.
  QByteArray dat = withWord(install.read("a.dat"), 6840, 5);
  dat = withWord(dat, 8054 + 13 * 4, 99); // a book entry with a wrong index
  install.write("a.dat", dat);

  ASSERT_EQ(ReadDataFile(path), OpenResult::Loaded);
  // Of the five records two remain. Slot 0 is no channel, slot 1 is not shown in the list, and of
  // the two records for slot 2 the first one wins. The count is lowered to match.
  ASSERT_EQ(state().WorkingData.ChannelCount, 2);
  EXPECT_EQ(state().ChannelList[0].Slot, 2);
  EXPECT_EQ(state().ChannelList[0].Name.text(), std::string("FIRST"));
  EXPECT_EQ(state().ChannelList[1].Slot, 201);
  // The index stored as 99 is replaced by the position in the book. Neither this nor the dropped
  // channels make the data count as changed after the open.
  EXPECT_EQ(state().WorkingData.CommBook[4].Index, 4);
  EXPECT_FALSE(IsDataChanged());
}

// The model text ends at a NUL, whatever follows it, and trailing blanks are ignored. A leading
// blank is not: ` KT-36` is another model and the file is refused.
TEST(OpenDataFile, ModelIsComparedAfterTrimNull) {
  InstallFolder install;
  MakeNewData();
  ASSERT_TRUE(WriteDataFile(install.file("good.dat")));
  const QByteArray good = install.read("good.dat");
  const std::pair<const char *, QByteArray> models[] = {
      {"blanks", QByteArray("KT-36").leftJustified(16, ' ')},
      {"NUL then blanks", QByteArray("KT-36\0", 6).leftJustified(16, ' ')},
      {"NUL then rubbish", QByteArray("KT-36\0xyz", 9).leftJustified(16, '\0')},
  };
  for (const auto &[name, model] : models) {
    // Swaps just the 16 bytes of the model field, from 9721 up to 9737, and keeps the bytes on
    // both sides, so the version that follows still matches.
    install.write("m.dat", good.left(9721) + model + good.mid(9737));
    install.write("m.fre", install.read("good.fre"));
    EXPECT_EQ(ReadDataFile(install.file("m.dat")), OpenResult::Loaded) << name;
  }
  install.write("m.dat",
                good.left(9721) + QByteArray(" KT-36").leftJustified(16, ' ') + good.mid(9737));
  EXPECT_EQ(ReadDataFile(install.file("m.dat")), OpenResult::Refused);
  EXPECT_TRUE(install.box.texts().endsWith("This file is not a data file of this radio model."));
}

TEST(OpenDataFile, ShortChannelFileGivesFewerChannels) {
  InstallFolder install;
  MakeNewData();
  const QString path = install.file("a.dat");
  ASSERT_TRUE(WriteDataFile(path));
  // Leaves five whole records and 20 bytes of the sixth. The incomplete record must not become a
  // channel, and the message gives 5 as found against the 8 the data file expects.
  install.write("a.fre", install.read("a.fre").left(5 * kFreRecordSize + 20));
  ASSERT_EQ(ReadDataFile(path), OpenResult::Loaded);
  EXPECT_EQ(state().WorkingData.ChannelCount, 5);
  ASSERT_EQ(install.box.shown().size(), 1u);
  EXPECT_TRUE(install.box.texts()[0].contains("Channel records found: 5, expected: 8."));
}

TEST(OpenDataFile, ChannelFileThatDoesNotFitIsNamed) {
  // The data open as always; the user learns which file does not fit and how.
  auto withSlot = [](QByteArray fre, int record, int slot) {
    // The slot is the first word of a record, so writing there moves that record to another
    // channel and leaves its other fields alone.
    putWord(fre, record * kFreRecordSize, slot);
    return fre;
  };
  struct Case {
    const char *name;
    // Builds the channel file to be opened from the fitting one with 8 records and a foreign one
    // with 3. An empty optional means that no file is written at all, which differs from an empty
    // file only in the first line of the message.
    std::function<std::optional<QByteArray>(const QByteArray &fre, const QByteArray &other)> fre;
    int channels;
    QStringList lines; // the lines after the head and the file's name; empty: no message
    bool missing = false;
    int leftOut = 0; // records after the count, named and left out
  } cases[] = {
      {"fitting", [](auto &fre, auto &) { return fre; }, 8, {}},
      {"channel 0 kept in the file", [&](auto &fre, auto &) { return withSlot(fre, 3, 1); }, 7, {}},
      {"missing",
       [](auto &, auto &) { return std::nullopt; },
       0,
       {"Channel records found: 0, expected: 8."},
       true},
      {"empty",
       [](auto &, auto &) { return QByteArray(); },
       0,
       {"Channel records found: 0, expected: 8."}},
      {"shorter",
       [](auto &fre, auto &) { return fre.left(5 * kFreRecordSize); },
       5,
       {"Channel records found: 5, expected: 8."}},
      {"longer",
       [](auto &fre, auto &other) { return fre + other; },
       8,
       {"Channel records found: 11, expected: 8."},
       false,
       3},
      {"cut short at its end",
       [](auto &fre, auto &) { return fre + QByteArray(20, 'x'); },
       8,
       {"Channel records found: 8, expected: 8.", "Records that belong to no channel: 1."}},
      {"another file's channels",
       [](auto &, auto &other) { return other; },
       3,
       {"Channel records found: 3, expected: 8."}},
      {"records of no channel",
       [&](auto &fre, auto &) { return withSlot(withSlot(withSlot(fre, 0, 0), 4, 207), 6, -3); },
       5,
       {"Channel records found: 8, expected: 8.", "Records that belong to no channel: 3."}},
      {"a slot twice",
       [&](auto &fre, auto &) {
         // Copies the slot of record 1 to record 2. Reading just the low byte is enough because
         // slots end at 206, and the unsigned cast keeps a slot above 127 from turning negative.
         return withSlot(fre, 2, static_cast<std::uint8_t>(fre.at(kFreRecordSize)));
       },
       7,
       {"Channel records found: 8, expected: 8.", "Records that belong to no channel: 1."}},
  };
  for (const Case &c : cases) {
    InstallFolder install;
    // The foreign pair is saved first, with three channels. The new data made and saved after it
    // give the pair under test, with eight.
    threeChangedChannels();
    const QString path = install.file("a.dat");
    ASSERT_TRUE(WriteDataFile(install.file("other.dat"))) << c.name;
    MakeNewData();
    ASSERT_TRUE(WriteDataFile(path)) << c.name;
    // Both files are read before `a.fre` is removed, so the case works on the bytes as saved. The
    // removal makes sure that a case without a file really finds none.
    const auto fre = c.fre(install.read("a.fre"), install.read("other.fre"));
    QFile::remove(install.file("a.fre"));
    if (fre)
      install.write("a.fre", *fre);

    ASSERT_EQ(ReadDataFile(path), OpenResult::Loaded) << c.name;
    EXPECT_EQ(state().WorkingData.ChannelCount, c.channels) << c.name;
    EXPECT_FALSE(IsDataChanged()) << c.name;
    if (c.lines.isEmpty()) {
      // No lines expected means no message at all. A record on slot 1 belongs here: it is dropped
      // from the list, giving 7 channels, but the file fits its data file and the user is not
      // bothered.
      EXPECT_TRUE(install.box.shown().empty()) << c.name;
      continue;
    }
    ASSERT_EQ(install.box.shown().size(), 1u) << c.name;
    const QString head = c.missing ? "The channel file of this data file is missing:"
                                   : "The channel file does not match its data file:";
    QStringList tail{
        "The data were opened with the channels the file holds. Check them before saving."};
    if (c.leftOut > 0) {
      // The count decides what is opened: the records after it are named.
      QStringList named;
      // Records are numbered from 1 in the message, so the first one after a count of 8 is record
      // 9. For the longer file these are the three records of the foreign file, and their channel
      // names are taken from there.
      for (int k = 0; k < c.leftOut; ++k)
        named << QStringLiteral("record %1 (channel %2)")
                     .arg(9 + k)
                     .arg(SlotToText(
                         decodeChannelRecord(install.read("other.fre"), k * kFreRecordSize).Slot));
      tail = QStringList{"Records after the first 8 were left out: " + named.join(", ") + ".",
                         "The data were opened with 8 channels, from the first 8 records of the "
                         "file. Check them before saving."};
    }
    const QStringList expected = QStringList{head, install.file("a.fre")} + c.lines + tail;
    EXPECT_EQ(install.box.texts()[0].split("\r\n"), expected) << c.name;
    EXPECT_EQ(install.box.shown()[0].icon, platform::MsgIcon::Exclamation) << c.name;
  }
}

TEST(OpenDataFile, MismatchTextInChinese) {
  InstallFolder install;
  MakeNewData();
  const QString path = install.file("a.dat");
  ASSERT_TRUE(WriteDataFile(path));
  // Cut to two records while the data file still says 8, so both numbers have to appear in the
  // translated text. The language is switched only afterwards, right before the open that builds
  // the message.
  install.write("a.fre", install.read("a.fre").left(2 * kFreRecordSize));
  setLanguage(kLanguageChinese);
  ASSERT_EQ(ReadDataFile(path), OpenResult::Loaded);
  ASSERT_EQ(install.box.shown().size(), 1u);
  EXPECT_TRUE(install.box.texts()[0].contains(QString::fromUtf8("找到的信道记录：2，应有：8。")));
}

TEST(SaveDataFile, CrashDuringASaveOpensTheOldOrTheNewPair) {
  // A crash at each step of the save (simulated by a hook that throws there);
  // the next open gives exactly one of the two pairs and leaves nothing behind.
  struct CrashHere {};
  // In the order the save passes them, because the check further down uses the position in this
  // list: a crash before Committed gives the old pair, one at or after it the new pair.
  const platform::CommitStep steps[] = {
      platform::CommitStep::TemporariesWritten, platform::CommitStep::JournalWritten,
      platform::CommitStep::Committed, platform::CommitStep::TargetReplaced,
      platform::CommitStep::JournalRemoved};
  for (int n = 0; n < static_cast<int>(std::size(steps)); ++n) {
    InstallFolder install;
    MakeNewData();
    const QString path = install.file("a.dat");
    ASSERT_TRUE(WriteDataFile(path)) << n;
    const QByteArray oldDat = install.read("a.dat");
    const QByteArray oldFre = install.read("a.fre");
    threeChangedChannels();
    // Takes a snapshot by hand to learn the bytes the coming save will write, since the crash
    // keeps WriteDataFile() from finishing. The snapshot also marks the data as unchanged, which
    // does not keep the save from writing.
    const QByteArray newDat = encodeDataFile([] {
      SaveDataSnapshot();
      return state().SavedData;
    }());
    const QByteArray newFre = encodeChannelFile(state().ChannelList, 3);

    // The exception leaves WriteDataFile() at the chosen step, so the steps after it do not run
    // and the disk stays as a crash would leave it.
    platform::setCommitStepHookForTests([&](platform::CommitStep step) {
      if (step == steps[n])
        throw CrashHere{};
    });
    EXPECT_THROW(WriteDataFile(path), CrashHere) << n;
    // The hook has to go before the open. It refers to `steps` and `n` of this test, and the open
    // completes or undoes the interrupted save, which must not be cut short again.
    platform::setCommitStepHookForTests(nullptr);

    ASSERT_EQ(ReadDataFile(path), OpenResult::Loaded) << n;
    EXPECT_TRUE(install.box.shown().empty()) << n;
    // Committed has position 2. For 0 and 1 the open must find the old pair with 8 channels, for 2
    // to 4 the new one with 3, even when no target or only some targets had been replaced. A
    // mixture of both is never right.
    const bool isNew = n >= 2;
    EXPECT_EQ(install.read("a.dat"), isNew ? newDat : oldDat) << n;
    EXPECT_EQ(install.read("a.fre"), isNew ? newFre : oldFre) << n;
    EXPECT_EQ(state().WorkingData.ChannelCount, isNew ? 3 : 8) << n;
    // After the open only the two data files may be left: the temporaries and the journal of the
    // interrupted save have to be gone.
    EXPECT_EQ(QDir(install.file("")).entryList({"a.*"}, QDir::Files),
              (QStringList{"a.dat", "a.fre"}))
        << n;
  }
}

TEST(OpenDataFile, RefusedFilesChangeNothing) {
  InstallFolder install;
  platform::RecordingLauncher launcher;
  MakeNewData();
  ASSERT_TRUE(WriteDataFile(install.file("good.dat")));
  const QByteArray good = install.read("good.dat");
  ASSERT_TRUE(ReadVersionIni());

  struct Case {
    // The messages show the order of the checks. A file of 9000 bytes lacks model and version and
    // is refused for the model; one byte short of full size damages only the version and is
    // refused for that; one byte too many passes both and is refused for its size. Band plan and
    // channel count come after these. `@` stands for the path of the file.
    const char *name;
    QByteArray dat;
    QString message;
  } cases[] = {
      {"another model", withText(good, 9721, 16, "KT-99"),
       "This file is not a data file of this radio model."},
      {"9000-byte file", good.left(9000), "This file is not a data file of this radio model."},
      {"older form naming this version", good.left(kOldDatFileSize),
       "This file is not a data file of this radio model."},
      {"version not a version", withText(good, 9737, 4, "v100"),
       "The version of this data file is not valid."},
      {"short version", withText(good, 9737, 4, "V10"),
       "The version of this data file is not valid."},
      {"truncated", good.left(kDatFileSize - 1), "The version of this data file is not valid."},
      // "file error.", then the file and why.
      {"longer than a record", good + "x", "file error.\r\n@: Not a data file of 9741 bytes"},
      {"band plan out of range", withWord(good, 0, 2), "file error.\r\n@: Unknown band plan 2"},
      {"channel count out of range", withWord(good, 6840, 207),
       "file error.\r\n@: Channel count 207 is not between 0 and 206"},
      {"negative channel count", withWord(good, 6840, -1),
       "file error.\r\n@: Channel count -1 is not between 0 and 206"},
  };
  for (const Case &c : cases) {
    state().ChannelList[0].Name.assign("EDITED");
    state().DataFilePath = QStringLiteral("new.dat");
    state().UntitledFlag = -1;
    install.write("bad.dat", c.dat);
    install.box.clear();
    // Made after the edit, the path and the flag were set, so the copies hold changed, untitled
    // data. A refused open must leave them that way, including the answer of IsDataChanged().
    const Untouched before(state());
    EXPECT_EQ(ReadDataFile(install.file("bad.dat")), OpenResult::Refused) << c.name;
    EXPECT_EQ(install.box.texts(),
              QStringList{QString(c.message).replace(u'@', install.file("bad.dat"))})
        << c.name;
    before.check(c.name);
  }
  install.box.clear();
  const Untouched before(state());
  EXPECT_EQ(ReadDataFile(install.file("missing.dat")), OpenResult::Refused);
  EXPECT_EQ(install.box.texts(), QStringList{"file error.\r\n" + install.file("missing.dat") +
                                             ": " + systemErrorText(ENOENT)});
  // Opening a name that does not exist must not create the file as a side effect.
  EXPECT_FALSE(install.exists("missing.dat"));
  before.check("missing file");
  EXPECT_TRUE(launcher.started.empty());
  EXPECT_FALSE(launcher.ended);
}

// When the model fits but the version does not, the user is asked whether to start the program
// version that serves the file. No gives Refused, Yes gives Switched and ends this program, and
// Yes without a suitable version installed gives Refused with a second message.
TEST(OpenDataFile, FileOfAnotherVersionOffersTheSwitch) {
  InstallFolder install;
  // Each Firm line pairs a program version with the file version it serves. `V101V103` sends a
  // file of V103 to the program in the folder `V101`, and V104 appears in no line, so nothing
  // serves it.
  install.scratch.write("Version.ini", "[Version]\nSoftVersionCount=2\nFirmVersionCount=2\n"
                                       "[Firm]\nFirm0=V100V100\nFirm1=V101V103\n");
  ASSERT_TRUE(ReadVersionIni());
  platform::RecordingLauncher launcher;
  MakeNewData();
  ASSERT_TRUE(WriteDataFile(install.file("good.dat")));
  // Changes only the four version bytes at 9737 of a good file, so the version is the one thing
  // that differs.
  install.write("v103.dat", withText(install.read("good.dat"), 9737, 4, "V103"));
  install.write("v104.dat", withText(install.read("good.dat"), 9737, 4, "V104"));

  install.box.answer(platform::MsgResult::No);
  EXPECT_EQ(ReadDataFile(install.file("v103.dat")), OpenResult::Refused);
  ASSERT_EQ(install.box.shown().size(), 1u);
  EXPECT_EQ(install.box.shown()[0].buttons, platform::MsgButtons::YesNo);
  EXPECT_EQ(install.box.shown()[0].text,
            "The version does not match this program. Start the program version that serves "
            "it?\r\nData file version: V1.03\r\nProgram version: V1.00");
  EXPECT_TRUE(launcher.started.empty());

  install.box.clear();
  install.box.answer(platform::MsgResult::Yes);
  EXPECT_EQ(ReadDataFile(install.file("v103.dat")), OpenResult::Switched);
  ASSERT_EQ(launcher.started.size(), 1u);
  EXPECT_EQ(launcher.started[0], install.scratch.file("V101/") +
                                     QFileInfo(QCoreApplication::applicationFilePath()).fileName());
  EXPECT_TRUE(launcher.ended);

  // No program serves V104.
  install.box.clear();
  install.box.answer(platform::MsgResult::Yes);
  EXPECT_EQ(ReadDataFile(install.file("v104.dat")), OpenResult::Refused);
  EXPECT_EQ(install.box.texts().last(),
            "No program version that serves this version is installed.");
}

TEST(OpenDataFile, OlderFormOffersTheVersionThatReadsIt) {
  InstallFolder install;
  install.scratch.write("Version.ini", "[Version]\nSoftVersionCount=1\nFirmVersionCount=1\n"
                                       "[Firm]\nFirm0=V099V100\n");
  ASSERT_TRUE(ReadVersionIni());
  platform::RecordingLauncher launcher;
  MakeNewData();
  ASSERT_TRUE(WriteDataFile(install.file("good.dat")));
  // The older form ends before the model and version fields, so neither can be read from it. The
  // open offers the program version that reads this form, here V099 from the pair `V099V100`, and
  // starts it from its own folder.
  install.write("old.dat", install.read("good.dat").left(kOldDatFileSize));
  install.box.answer(platform::MsgResult::Yes);
  EXPECT_EQ(ReadDataFile(install.file("old.dat")), OpenResult::Switched);
  ASSERT_EQ(launcher.started.size(), 1u);
  EXPECT_TRUE(launcher.started[0].startsWith(install.scratch.file("V099/")));
}

TEST(OpenDataFile, FactoryModeCarriesTheTestDataCompanion) {
  InstallFolder install;
  MakeNewData();
  state().FactoryTestMode = -1;
  state().TestData[5] = 0x55;
  const QString path = install.file("f.dat");
  ASSERT_TRUE(WriteDataFile(path));
  // The companion holds the test data as plain bytes: entry 5 is byte 5 of the file, and the rest
  // is zero.
  QByteArray expected(kTedFileSize, '\0');
  expected[5] = 0x55;
  EXPECT_EQ(install.read("f.ted"), expected);
  EXPECT_FALSE(IsDataChanged());

  // Overwrites the value in memory, so finding 0x55 after the open shows that it came from the
  // companion file.
  state().TestData[5] = 0x11;
  ASSERT_EQ(ReadDataFile(path), OpenResult::Loaded);
  EXPECT_EQ(state().TestData[5], 0x55);
  EXPECT_FALSE(IsDataChanged());

  // Without a companion the test data are those of the last snapshot.
  QFile::remove(install.file("f.ted"));
  // With the companion gone, the open still succeeds and replaces 0x11 by 0x55. That value now
  // comes from the snapshot of the last save or open, not from what was in memory.
  state().TestData[5] = 0x11;
  ASSERT_EQ(ReadDataFile(path), OpenResult::Loaded);
  EXPECT_EQ(state().TestData[5], 0x55);
}

TEST(OpenDataFile, FolderThatCannotBeWrittenGivesTheCountedTestDataToo) {
  // A save in factory mode that counted but was cut short, in a folder that
  // cannot be written: the open takes all three files from where the save
  // left them, and changes nothing.
  const testsupport::PermissionsBind asUser;
  ASSERT_TRUE(asUser.holds());
  struct CrashHere {};
  InstallFolder install;
  MakeNewData();
  state().FactoryTestMode = -1;
  state().TestData[5] = 0x55;
  QDir().mkpath(install.file("data"));
  const QString path = install.file("data/f.dat");
  ASSERT_TRUE(WriteDataFile(path));
  // The second save differs from the finished first one in its channels and in test byte 5, 0x66
  // against 0x55. The values after the open therefore tell which of the two saves was read.
  threeChangedChannels();
  state().TestData[5] = 0x66;
  platform::setCommitStepHookForTests([](platform::CommitStep step) {
    if (step == platform::CommitStep::Committed)
      throw CrashHere{};
  });
  EXPECT_THROW(WriteDataFile(path), CrashHere);
  platform::setCommitStepHookForTests(nullptr);
  const QStringList left = QDir(install.file("data")).entryList(QDir::Files);
  ASSERT_TRUE(left.contains("f.ted.new"));
  // Clears the memory of the interrupted save's data, so that its three channels and its name can
  // only come back from the files.
  MakeNewData();
  // The permissions are kept to be restored at the end. Without write access no entry of the
  // folder can be renamed or removed, so the open cannot finish the save on disk, and the folder
  // could not be cleaned up afterwards either.
  const auto writable = QFile::permissions(install.file("data"));
  ASSERT_TRUE(
      QFile::setPermissions(install.file("data"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));

  ASSERT_EQ(ReadDataFile(path), OpenResult::Loaded);
  EXPECT_TRUE(install.box.shown().empty()) << install.box.texts().join(" | ").toStdString();
  EXPECT_EQ(state().TestData[5], 0x66);
  EXPECT_EQ(state().WorkingData.ChannelCount, 3);
  EXPECT_EQ(state().ChannelList[0].Name.text(), std::string("SAVED"));
  // The same list as before the open: the new contents were read from where they lay, and the
  // leftovers of the save stay for a later open that may write.
  EXPECT_EQ(QDir(install.file("data")).entryList(QDir::Files), left);
  QFile::setPermissions(install.file("data"), writable);
}

TEST(OpenDataFile, FactoryCompanionHooksAreUsed) {
  InstallFolder install;
  std::vector<QString> calls;
  // Captured by reference in the hooks, so changing it between two saves changes where the
  // companion goes. The first path lies in a folder that does not exist and makes the save fail.
  QString companion = install.file("no/such/folder/f.ted");
  // The three hooks load the companion, hand over its path and contents for a save, and hear that
  // it was saved. Loading and saving receive the path of the data file, the last one the path of
  // the companion. Loading fills in 7, a value no save here writes.
  setTestDataCompanionHooks({[&](const QString &p, TestDataType &out) {
                               calls.push_back("load " + p);
                               out.fill(7);
                               return true;
                             },
                             [&](const QString &p, const TestDataType &data) {
                               calls.push_back("save " + p);
                               return platform::FileContent{companion, encodeTestDataFile(data)};
                             },
                             [&](const QString &p) { calls.push_back("saved " + p); }});
  MakeNewData();
  state().FactoryTestMode = -1;
  const QString path = install.file("f.dat");
  state().TestData[0] = 1;
  // A companion that cannot be written fails the whole save, and the other
  // files stay as they were.
  EXPECT_FALSE(WriteDataFile(path));
  EXPECT_FALSE(install.exists("f.dat"));
  EXPECT_FALSE(install.exists("f.fre"));
  ASSERT_EQ(install.box.texts().size(), 1);
  EXPECT_TRUE(install.box.texts()[0].startsWith("file error.\r\n" + companion + ": "))
      << install.box.texts()[0].toStdString();
  EXPECT_TRUE(IsDataChanged());

  // The companion the hook hands over is written with the pair.
  companion = install.file("f.test");
  // Now the companion can be written, and it lands at the path the hook chose, `f.test`, in place
  // of the usual `f.ted`.
  ASSERT_TRUE(WriteDataFile(path));
  EXPECT_EQ(install.read("f.test"), QByteArray(1, '\x01') + QByteArray(kTedFileSize - 1, '\0'));
  ASSERT_EQ(ReadDataFile(path), OpenResult::Loaded);
  EXPECT_EQ(state().TestData[0], 7);
  // The failed save asks for the companion but never reports it as saved. The second save does
  // both, in that order, and the open calls the load hook once.
  EXPECT_EQ(calls, (std::vector<QString>{"save " + path, "save " + path, "saved " + companion,
                                         "load " + path}));
  // The hooks refer to local variables of this test, so they have to be taken out before it
  // returns. Otherwise a later save in factory mode would call into variables that are gone.
  setTestDataCompanionHooks({});
}

// ---- Version switch with changed data -------------------------------------------------

TEST(OpenDataFile, SwitchOffersToSaveChangedDataFirst) {
  InstallFolder install;
  install.scratch.write("Version.ini", "[Version]\nSoftVersionCount=1\nFirmVersionCount=2\n"
                                       "[Firm]\nFirm0=V100V100\nFirm1=V101V103\n");
  ASSERT_TRUE(ReadVersionIni());
  platform::RecordingLauncher launcher;
  MakeNewData();
  const QString path = install.file("mine.dat");
  ASSERT_TRUE(WriteDataFile(path));
  // Made from the saved file before the edit that follows, so the unsaved change lives only in
  // memory and in the save offer.
  install.write("v103.dat", withText(install.read("mine.dat"), 9737, 4, "V103"));
  state().ChannelList[0].Name.assign("EDITED");

  // Cancel at the save offer stays.
  install.box.answer(platform::MsgResult::Yes);
  // The answers are used in order: Yes to the switch, then Cancel to the offer to save. Cancel
  // calls off the switch as well, so no program is started and the edit is still unsaved.
  install.box.answer(platform::MsgResult::Cancel);
  EXPECT_EQ(ReadDataFile(install.file("v103.dat")), OpenResult::Refused);
  EXPECT_EQ(install.box.shown().back().text, "File has been modify,save it now?");
  EXPECT_EQ(install.box.shown().back().buttons, platform::MsgButtons::YesNoCancel);
  EXPECT_TRUE(launcher.started.empty());
  EXPECT_TRUE(IsDataChanged());

  // Yes saves titled data to their file, then switches.
  install.box.answer(platform::MsgResult::Yes);
  install.box.answer(platform::MsgResult::Yes);
  EXPECT_EQ(ReadDataFile(install.file("v103.dat")), OpenResult::Switched);
  EXPECT_FALSE(IsDataChanged());
  // Yes at the save offer writes to the current file `mine.dat` without asking for a name, and
  // does so before the other program starts.
  EXPECT_EQ(decodeDataFile(install.read("mine.dat")), state().SavedData);
  EXPECT_EQ(launcher.started.size(), 1u);

  // A start that fails keeps this program with its data.
  launcher.started.clear();
  // Clears what the successful switch left in the launcher, so that the checks below see only the
  // failed start.
  launcher.ended = false;
  launcher.startSucceeds = false;
  install.box.clear();
  // One answer is enough this time: the data were saved in the step before, so the switch does not
  // offer to save them.
  install.box.answer(platform::MsgResult::Yes);
  EXPECT_EQ(ReadDataFile(install.file("v103.dat")), OpenResult::Refused);
  EXPECT_FALSE(launcher.ended);
  EXPECT_TRUE(install.box.texts().last().startsWith("The program version V1.01 could not be"));
}

// A version whose program cannot be started: the message names the version,
// the program's file and what keeps it from starting, in the program's
// language; this program goes on with its data.
TEST(OpenDataFile, AVersionThatCannotBeStartedSaysWhyInTheProgramsLanguage) {
  struct Case {
    const char *name;
    // Prepares the place where the program of the other version is looked for, so that starting it
    // fails for one particular reason.
    std::function<void(const QString &program)> lay;
    MessageText said;
  };
  const Case cases[] = {
      {"no program there", [](const QString &) {}, MessageText::NoSuchFile},
      {"a folder in its place", [](const QString &program) { QDir().mkpath(program); },
       MessageText::IsAFolder},
      {"a file that may not be run",
       [](const QString &program) {
         QDir().mkpath(QFileInfo(program).absolutePath());
         QFile file(program);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
       },
       MessageText::PermissionDenied},
  };
  for (const int language : {kLanguageEnglish, kLanguageChinese}) {
    for (const Case &c : cases) {
      SCOPED_TRACE(std::string(c.name) + (language == kLanguageChinese ? ", in Chinese" : ""));
      InstallFolder install;
      install.scratch.write("Version.ini", "[Version]\nSoftVersionCount=1\nFirmVersionCount=2\n"
                                           "[Firm]\nFirm0=V100V100\nFirm1=V101V103\n");
      ASSERT_TRUE(ReadVersionIni());
      setLanguage(language);
      platform::RecordingLauncher launcher;
      // The launcher only reports failure and gives no reason. The reason in the message therefore
      // has to come from looking at the program's path, which `lay` has prepared.
      launcher.startSucceeds = false;
      MakeNewData();
      ASSERT_TRUE(WriteDataFile(install.file("mine.dat")));
      install.write("v103.dat", withText(install.read("mine.dat"), 9737, 4, "V103"));
      const QString program = install.scratch.file(
          "V101/" + QFileInfo(QCoreApplication::applicationFilePath()).fileName());
      c.lay(program);
      install.box.clear();
      install.box.answer(platform::MsgResult::Yes);
      EXPECT_EQ(ReadDataFile(install.file("v103.dat")), OpenResult::Refused);
      // The start is attempted with the full path in all three cases, also when nothing is there;
      // the cause is worked out after the failure.
      EXPECT_EQ(launcher.started, std::vector<QString>{program});
      EXPECT_FALSE(launcher.ended);
      const QString text = messageText(MessageText::VersionNotStarted).arg("V1.01") + u'\n' +
                           fileFailure(program, messageText(c.said));
      ASSERT_FALSE(install.box.texts().isEmpty());
      EXPECT_EQ(install.box.texts().last(), text);
      if (language == kLanguageChinese) {
        // The path and the `V` of the version number are the only Latin words allowed in the
        // Chinese message. Anything else found would be a piece left untranslated.
        EXPECT_EQ(testsupport::latinWordsIn(
                      text, {QDir::toNativeSeparators(program), QStringLiteral("V")}),
                  QStringList())
            << text.toStdString();
      }
    }
  }
}

// ---- Initial data files -------------------------------------------------------------

TEST(InitialDataFiles, ShippedFilesEqualNewData) {
  // New data built from the defaults alone and new data read from the
  // generated initial files are the same data.
  for (int plan : {0, 1}) {
    SCOPED_TRACE(plan);
    // Runs at once and returns a copy of the state, because the install folder goes away at the
    // end of the lambda and the next one builds its data in the same global state. `false` gives a
    // folder without initial files, `true` one with them.
    auto fromDefaults = [&] {
      auto install = std::make_unique<InstallFolder>(false);
      state().BandPlanIndex = static_cast<int16>(plan);
      state().BandPlanText = GetBandPlanText(plan);
      ParseBandPlan();
      installInitFileLoaders();
      MakeNewData();
      return std::make_unique<ProgramState>(state());
    }();
    auto fromFiles = [&] {
      auto install = std::make_unique<InstallFolder>(true);
      state().BandPlanIndex = static_cast<int16>(plan);
      state().BandPlanText = GetBandPlanText(plan);
      ParseBandPlan();
      installInitFileLoaders();
      MakeNewData();
      EXPECT_FALSE(IsDataChanged());
      return std::make_unique<ProgramState>(state());
    }();
    // Evens out the two texts before the bytes are compared; they are not part of what the two
    // ways of making new data have to agree on.
    fromDefaults->WorkingData.Model = fromFiles->WorkingData.Model;
    fromDefaults->WorkingData.Version = fromFiles->WorkingData.Version;
    EXPECT_EQ(encodeDataFile(fromFiles->WorkingData), encodeDataFile(fromDefaults->WorkingData));
    ASSERT_EQ(fromFiles->WorkingData.ChannelCount, 8);
    for (int p = 0; p < 8; ++p)
      EXPECT_EQ(fromFiles->ChannelList[static_cast<std::size_t>(p)],
                fromDefaults->ChannelList[static_cast<std::size_t>(p)]);
  }

  // The files the build lays out are these.
  const QString built = QStringLiteral(KT36_PROGRAM_DIR "/Init/KT-36_1.dat");
  // Compares with the file laid out by the build, for plan 1. If the build has not made it, this
  // part is passed over without a failure.
  if (QFileInfo::exists(built)) {
    QFile f(built);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), makeNewDataFiles(1).dat);
  }
}

TEST(InitialDataFiles, MissingOrDamagedFilesKeepTheDefaults) {
  InstallFolder install(false);
  installInitFileLoaders();
  MakeNewData();
  // Data made with no initial file at all serve as the reference: 8 channels, unchanged, and no
  // file created on the way.
  const auto defaults = std::make_unique<ProgramState>(state());
  EXPECT_EQ(state().WorkingData.ChannelCount, 8);
  EXPECT_FALSE(IsDataChanged());
  EXPECT_FALSE(install.exists("Init/KT-36_1.dat"));

  struct Case {
    const char *name;
    // Three ways to be unusable: no bytes at all, too few bytes, and full size with a channel
    // count of 300 where 206 is the highest. The last one shows that the size alone does not
    // decide.
    QByteArray dat;
  } cases[] = {
      {"empty file", QByteArray()},
      {"truncated", makeNewDataFiles(1).dat.left(100)},
      {"channel count out of range", withWord(makeNewDataFiles(1).dat, 6840, 300)},
  };
  for (const Case &c : cases) {
    install.write("Init/KT-36_1.dat", c.dat);
    state().ChannelList[0].Name.assign("STALE");
    EXPECT_FALSE(LoadInitDataFile(install.file("Init/KT-36_1.dat"))) << c.name;
    // A failed load leaves the data counted as unchanged, even though a channel name was altered
    // just before, and keeps the 8 channels.
    EXPECT_FALSE(IsDataChanged()) << c.name;
    EXPECT_EQ(state().WorkingData.ChannelCount, 8) << c.name;
    state().ChannelList[0] = defaults->ChannelList[0];
  }
  EXPECT_FALSE(LoadInitSettingsFile(install.file("Init/none.dat")));
  EXPECT_FALSE(install.exists("Init/none.dat"));
  // Problems with initial files stay silent. The user did not choose these files, and the defaults
  // take their place.
  EXPECT_TRUE(install.box.shown().empty());
}

TEST(InitialDataFiles, FallbackGivesItsSettingsWithDefaultChannels) {
  InstallFolder install(false);
  installInitFileLoaders();
  MakeNewData();
  state().WorkingData.RadioSettings.OptionData.Tot = 9;
  // The file gets a count that differs from the default of 8, so the result shows whether its
  // channels were used. The same goes for Tot, which is set to 9.
  state().WorkingData.ChannelCount = 1;
  // The file below is encoded from SavedData, so the snapshot has to take in the two edits first.
  SaveDataSnapshot();
  install.write("Init/KT-36_1.dat", encodeDataFile(state().SavedData));
  install.write("Init/KT-36_1.fre", encodeChannelRecord(state().ChannelList[0]));

  state().BandPlanIndex = 0;
  state().BandPlanText = GetBandPlanText(0);
  ParseBandPlan();
  MakeNewData(); // no KT-36_0.dat: the settings of KT-36_1.dat, channels of plan 0
  EXPECT_EQ(state().WorkingData.RadioSettings.OptionData.Tot, 9);
  EXPECT_EQ(state().WorkingData.BandPlanIndex, 0);
  EXPECT_EQ(state().WorkingData.ChannelCount, 8);
  // Nine digits in steps of 10 Hz: 045500000 is 455.00000 MHz, a default channel of plan 0.
  // Channels are not taken from the file of the other plan, since its frequencies need not lie in
  // these bands.
  EXPECT_EQ(state().ChannelList[0].RxFreq.text(), std::string("045500000"));
  EXPECT_FALSE(IsDataChanged());
}
