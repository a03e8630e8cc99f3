// The image as a whole: blanking, the order of the encoders, failures by name,
// what a blank image decodes to, and taking over the radio's identity.

#include "codec_support.h"

#include "core/defaults.h"
#include "link/commdata.h"
#include "platform/codepage.h"

#include <functional>

namespace codectest {
namespace {

// Most tests start from the program's default records, change a few fields, encode them with
// SetCommData and compare bytes at fixed addresses, message boxes and the records themselves.
// Others run the opposite way and decode a blank image with GetCommData, or look only at blanking
// and at the takeover of the radio's identity. The records and the list of shown boxes are shared
// state. Tests that loop over cases therefore call SetUp and clear the boxes again before each
// case, then spoil one field and encode into a fresh blank image.
class CommDataTest : public CodecTest {
protected:
  // Realistic data: the program's defaults with the default channels.
  void SetUp() override {
    CodecTest::SetUp();
    SetAllDefaults();
    SetFmDefaults();
    // The count goes back to zero before the default channels are created, so a repeated SetUp
    // inside a loop does not start from the count the last case left.
    data().ChannelCount = 0;
    CreateDefaultChannels();
  }
};

TEST_F(CommDataTest, BlankingSetsBitmapsAndKeepsTestDataAndTheReservedArea) {
  RadioImage image;
  // 0x5A is neither of the two blanking values, 0x00 and 0xFF, so a byte that blanking leaves
  // alone can be told from one it sets.
  image.bytes.fill(0x5A);
  InitRadioImage(image);
  // Both ends are inclusive. ASSERT_EQ returns from the lambda only: a range stops at its first
  // wrong byte, and the ranges after it are still checked.
  const auto expect = [&](int first, int last, int value) {
    for (int a = first; a <= last; ++a)
      ASSERT_EQ(image.bytes[a], value) << std::hex << "at 0x" << a;
  };
  // The ranges join without a gap from 0x0000 to 0x3FFF, so a change to the blanking map shows up
  // here wherever it falls. Two of them keep the marker: 0x0000 to 0x000F and 0x0140 to 0x015F.
  expect(0x0000, 0x000F, 0x5A);
  expect(0x0010, 0x00FF, 0x00);
  expect(0x0100, 0x013F, 0xFF);
  expect(0x0140, 0x015F, 0x5A);
  expect(0x0160, 0x025F, 0x00);
  expect(0x0260, 0x026F, 0xFF);
  expect(0x0270, 0x037F, 0x00);
  expect(0x0380, 0x039F, 0xFF);
  expect(0x03A0, 0x3FFF, 0x00);
}

TEST_F(CommDataTest, TheReservedAreaGoesBackAsTheLastReadLeftIt) {
  RadioImage &image = radioImage();
  InitRadioImage(image);
  // The 32 bytes fill exactly 0x0140 to 0x015F, the range that blanking keeps. They must outlast
  // both the second InitRadioImage and all the encoders.
  putBytes(image, 0x0140, Bytes(32, 0xC3)); // as a read left it
  InitRadioImage(image);
  ASSERT_TRUE(SetCommData(image));
  EXPECT_EQ(bytesAt(image, 0x0140, 32), Bytes(32, 0xC3));
}

TEST_F(CommDataTest, DefaultDataEncodeWithoutMessage) {
  RadioImage image = blankImage();
  EXPECT_TRUE(SetCommData(image));
  EXPECT_TRUE(boxes.shown().empty());
  EXPECT_EQ(bytesAt(image, 0x2020, 4), (Bytes{0x04, 0x31, 0x00, 0x00})); // channel "1"
  EXPECT_EQ(bytesAt(image, 0x0610, 4), (Bytes{0x01, 0x08, 0x00, 0x00})); // FM preset 0
  // The tone is sent in tenths of a hertz with the low byte first: 321.7 Hz is 3217, or 0x0C91,
  // which gives 0x91 and then 0x0C.
  EXPECT_EQ(bytesAt(image, 0x0300, 2), (Bytes{0x91, 0x0C}));             // 321.7 Hz
}

// Each case spoils one field; the encoder that owns it fails by name, nothing
// of the neighbouring fields is written and no later block is encoded.
struct FailureCase {
  const char *what;
  // Takes the whole program state, because the channel list lies beside WorkingData and not inside
  // it.
  std::function<void(ProgramState &)> spoil;
  const char *message;
};

// The expected name follows the encoder that writes the field, not the record that holds it: Ani
// belongs to DtmfData but fails in the option encoder, and an FM frequency fails in the channel
// encoder. Values such as 256 do not fit into one byte; cut down to a byte, 256 would go out as 0,
// so it has to be refused.
const FailureCase kFailures[] = {
    {"bandwidth 4", [](ProgramState &s) { s.ChannelList[0].Bandwidth = 4; },
     "SetCommDataByFrequencyError"},
    {"DCS code 512", [](ProgramState &s) { s.ChannelList[0].De_CDCSS = 512; },
     "SetCommDataByFrequencyError"},
    {"negative DCS code", [](ProgramState &s) { s.ChannelList[0].En_CDCSS = -1; },
     "SetCommDataByFrequencyError"},
    {"shift direction 3", [](ProgramState &s) { s.ChannelList[1].ShiftDir = 3; },
     "SetCommDataByFrequencyError"},
    {"DTMF PTT-ID 16", [](ProgramState &s) { s.ChannelList[0].DtmfPttId = 16; },
     "SetCommDataByFrequencyError"},
    {"reverse 2", [](ProgramState &s) { s.ChannelList[0].Reverse = 2; },
     "SetCommDataByFrequencyError"},
    {"step 256", [](ProgramState &s) { s.ChannelList[0].StepIndex = 256; },
     "SetCommDataByFrequencyError"},
    {"negative custom tone", [](ProgramState &s) { s.ChannelList[0].CustomCtcss = -5; },
     "SetCommDataByFrequencyError"},
    {"slot 0", [](ProgramState &s) { s.ChannelList[0].Slot = 0; }, "SetCommDataByFrequencyError"},
    {"slot 207", [](ProgramState &s) { s.ChannelList[0].Slot = 207; },
     "SetCommDataByFrequencyError"},
    {"scan flag 2", [](ProgramState &s) { s.ChannelList[0].ScanFlag = 2; },
     "SetCommDataByFrequencyError"},
    {"letter in a frequency", [](ProgramState &s) { s.ChannelList[0].RxFreq.assign("04G100000"); },
     "SetCommDataByFrequencyError"},
    {"letter in an FM frequency in use",
     [](ProgramState &s) { s.WorkingData.FmChannels[0].Frequency.assign("0108000X"); },
     "SetCommDataByFrequencyError"},
    {"option word 256", [](ProgramState &s) { s.WorkingData.RadioSettings.OptionData.Tot = 256; },
     "SetCommDataByOptionError"},
    {"option flag 2", [](ProgramState &s) { s.WorkingData.RadioSettings.OptionData.FullBand = 2; },
     "SetCommDataByOptionError"},
    {"radio flag 2", [](ProgramState &s) { s.WorkingData.OptRadioFlag = 2; },
     "SetCommDataByOptionError"},
    {"DTMF Ani 2", [](ProgramState &s) { s.WorkingData.RadioSettings.DtmfData.Ani = 2; },
     "SetCommDataByOptionError"},
    {"negative option word",
     [](ProgramState &s) { s.WorkingData.RadioSettings.OptionData.ChannelA = -1; },
     "SetCommDataByOptionError"},
    {"5-Tone own ID letter",
     [](ProgramState &s) {
       s.WorkingData.RadioSettings.Tone5Data.OwnId.assign("12A45");
       // The length counts all five characters, so the letter in third place belongs to the ID
       // that is sent.
       s.WorkingData.RadioSettings.Tone5Data.OwnIdLength = 5;
     },
     "SetCommDataBy5ToneError"},
    {"5-Tone own ID shorter than its length",
     [](ProgramState &s) {
       // Three digits are stored but five are claimed, so two places have no digit to send.
       s.WorkingData.RadioSettings.Tone5Data.OwnId.assign("123");
       s.WorkingData.RadioSettings.Tone5Data.OwnIdLength = 5;
     },
     "SetCommDataBy5ToneError"},
    {"5-Tone code digit G",
     [](ProgramState &s) {
       auto &c = s.WorkingData.RadioSettings.Tone5Data.CallList[7];
       c.Digits.assign("1G");
       // A count of 2 takes in the "G", the first letter after the hexadecimal digits.
       c.DigitCount = 2;
     },
     "SetCommDataBy5ToneError"},
    {"5-Tone decode code digit X",
     [](ProgramState &s) {
       auto &c = s.WorkingData.RadioSettings.Tone5Data.InfoCodes[2];
       c.Code.assign("X");
       c.CodeLength = 1;
     },
     "SetCommDataBy5ToneError"},
    {"5-Tone pause delay 300",
     [](ProgramState &s) { s.WorkingData.RadioSettings.Tone5Data.PauseDelay = 300; },
     "SetCommDataBy5ToneError"},
    {"5-Tone Empty 2",
     [](ProgramState &s) { s.WorkingData.RadioSettings.Tone5Data.CallList[0].Empty = 2; },
     "SetCommDataBy5ToneError"},
    {"2-Tone Empty -1",
     [](ProgramState &s) { s.WorkingData.RadioSettings.TwoToneData.Entries[4].Empty = -1; },
     "SetCommDataBy2ToneError"},
    {"DTMF kill code shorter than its length",
     [](ProgramState &s) {
       // Two digits with a length of 4 are an error for the kill code. The DTMF memories and
       // PTT-ID codes differ: there the missing digits are filled with "0".
       auto &k = s.WorkingData.RadioSettings.DtmfData.KillCode;
       k.Digits.assign("12");
       k.Length = 4;
     },
     "SetCommDataByDTMFError"},
    {"DTMF memory digit G",
     [](ProgramState &s) {
       auto &m = s.WorkingData.RadioSettings.DtmfData.Codes[3];
       m.Digits.assign("G1");
       m.Length = 2;
     },
     "SetCommDataByDTMFError"},
    {"DTMF delay 256",
     [](ProgramState &s) { s.WorkingData.RadioSettings.DtmfData.PreSendDelay = 256; },
     "SetCommDataByDTMFError"},
    {"DTMF negative length",
     [](ProgramState &s) { s.WorkingData.RadioSettings.DtmfData.PttIdBegin.Length = -1; },
     "SetCommDataByDTMFError"},
};

TEST_F(CommDataTest, EncoderFailuresAreReportedByNameOnce) {
  for (const FailureCase &c : kFailures) {
    SCOPED_TRACE(c.what);
    // Reloads the defaults, which removes the value the previous case spoiled. Without it, an
    // earlier encoder could fail first and give the wrong name.
    SetUp();
    boxes.clear();
    c.spoil(st());
    RadioImage image = blankImage();
    EXPECT_FALSE(SetCommData(image));
    // One box, named after the encoder on its first line (some add why).
    ASSERT_EQ(boxes.texts().size(), 1);
    // Only the text before the first line break is compared, since an encoder may add its reason
    // below its name.
    EXPECT_EQ(boxes.texts()[0].section(u'\n', 0, 0), QString::fromLatin1(c.message));
    EXPECT_EQ(boxes.shown()[0].buttons, platform::MsgButtons::Ok);
    EXPECT_EQ(boxes.shown()[0].title, platform::kAppTitle);
  }
}

// The radio's texts take one byte per character. On a Chinese system a text can
// hold a character of two bytes: the encoder that owns the text fails rather
// than send half characters. The same bytes are two characters of Windows-1252
// and go out as they are.
TEST_F(CommDataTest, ACharacterOfTwoBytesFailsTheEncoderOfItsText) {
  const std::string zhong = "\xD6\xD0"; // one GBK character, "\xD6" "\xD0" in Windows-1252
  const FailureCase cases[] = {
      {"channel name", [&](ProgramState &s) { s.ChannelList[0].Name.assign("A" + zhong); },
       "SetCommDataByFrequencyError"},
      {"power-on text",
       [&](ProgramState &s) { s.WorkingData.RadioSettings.OptionData.PowerOnText.assign(zhong); },
       "SetCommDataByOptionError"},
      {"5-Tone call-list name",
       [&](ProgramState &s) {
         s.WorkingData.RadioSettings.Tone5Data.CallList[9].Name.assign(zhong);
       },
       "SetCommDataBy5ToneError"},
      {"5-Tone decode-code name",
       [&](ProgramState &s) {
         s.WorkingData.RadioSettings.Tone5Data.InfoCodes[1].Name.assign(zhong);
       },
       "SetCommDataBy5ToneError"},
      {"2-Tone entry name",
       [&](ProgramState &s) {
         s.WorkingData.RadioSettings.TwoToneData.Entries[3].Name.assign(zhong);
       },
       "SetCommDataBy2ToneError"},
      {"book name", [&](ProgramState &s) { s.WorkingData.CommBook[5].Name.assign(zhong + "B"); },
       "SetCommDataByDTMFCommuBookError"},
  };
  // The code page is a setting for the whole process. The destructor puts it back even when an
  // ASSERT leaves the test early, so later tests do not run under GBK.
  struct RestorePage {
    platform::CodePage page = platform::systemCodePage();
    ~RestorePage() { platform::setSystemCodePage(page); }
  } restore;
  for (const FailureCase &c : cases) {
    SCOPED_TRACE(c.what);
    // Both pages get the same bytes, so the page alone decides between failure and success.
    for (const auto page : {platform::CodePage::Gbk, platform::CodePage::Windows1252}) {
      SetUp();
      boxes.clear();
      // The page has to be in place before SetCommData runs, because the encoder judges by it
      // whether the two bytes are one character or two.
      platform::setSystemCodePage(page);
      c.spoil(st());
      RadioImage image = blankImage();
      if (page == platform::CodePage::Gbk) {
        EXPECT_FALSE(SetCommData(image));
        ASSERT_EQ(boxes.texts().size(), 1);
        EXPECT_EQ(boxes.texts()[0].section(u'\n', 0, 0), QString::fromLatin1(c.message));
      } else {
        EXPECT_TRUE(SetCommData(image));
        EXPECT_TRUE(boxes.shown().empty());
      }
    }
  }
}

TEST_F(CommDataTest, AFailedChannelEncoderLeavesTheLaterBlocksBlankAndTheBookUnsorted) {
  // Scan mode and alarm time are given values other than zero, so that their bytes differ from a
  // blank image and prove that these encoders ran before the failure.
  settings().ScanData.ScanMode = 3;
  settings().AlertData.AlarmTime = 9;
  // The two IDs stand in the wrong order on purpose: a sort would bring "100" to the front, so
  // finding "900" still in place 0 shows that the book was not sorted.
  data().CommBook[0].CallId.assign("900");
  data().CommBook[1].CallId.assign("100");
  // The second channel is the bad one. The first is valid, yet its record at 0x2020 must stay
  // blank too: the values are checked before any channel is written.
  st().ChannelList[1].Bandwidth = 4;
  RadioImage image = blankImage();
  EXPECT_FALSE(SetCommData(image));
  ASSERT_EQ(boxes.texts().size(), 1);
  EXPECT_EQ(boxes.texts()[0].section(u'\n', 0, 0), "SetCommDataByFrequencyError");
  EXPECT_EQ(image.bytes[0x03B0], 3); // scan and alert were encoded first
  EXPECT_EQ(image.bytes[0x03A3], 9);
  // Zero is the blank value at all these addresses, and a later encoder would have left a mark:
  // the defaults put 0x91 at 0x0300, and the DTMF separator at 0x02E0 is sent as 14 even when the
  // stored value is not accepted.
  EXPECT_EQ(bytesAt(image, 0x0220, 29), Bytes(29, 0)); // options
  EXPECT_EQ(bytesAt(image, 0x0320, 22), Bytes(22, 0)); // 5-Tone
  EXPECT_EQ(bytesAt(image, 0x0300, 24), Bytes(24, 0)); // 2-Tone
  EXPECT_EQ(bytesAt(image, 0x02E0, 32), Bytes(32, 0)); // DTMF
  EXPECT_EQ(bytesAt(image, 0x1980, 10), Bytes(10, 0)); // book
  EXPECT_EQ(data().CommBook[0].CallId.text(), "900");
  // Nothing of the channels was written: the value was refused first.
  EXPECT_EQ(bytesAt(image, 0x2020, 64), Bytes(64, 0));
}

TEST_F(CommDataTest, AWriteChangesTheRecordsInTwoWaysOnly) {
  settings().DtmfData.OwnId.assign("7");
  data().CommBook[0].CallId.assign("900");
  data().CommBook[1].CallId.assign("100");
  // Channels and records are copied before the write, because SetCommData works on the live
  // records and may change them.
  const ChannelArray channels = st().ChannelList;
  DataFileType expected = data();
  RadioImage image = blankImage();
  ASSERT_TRUE(SetCommData(image));
  // These are the two permitted changes, made by hand on the copy: the own ID "7" is filled up to
  // "700", and the book is sorted. Any other difference fails the comparison below.
  expected.RadioSettings.DtmfData.OwnId.assign("700");
  SortCommBook(expected.CommBook);
  EXPECT_EQ(data(), expected);
  // The channel list is not part of data(), so it needs a comparison of its own.
  EXPECT_EQ(st().ChannelList, channels);
  EXPECT_EQ(data().CommBook[0].CallId.text(), "100");
}

TEST_F(CommDataTest, BlankImageDecodesToTheFallbacks) {
  GetCommData(blankImage());
  // The two channels are the VFOs; a blank image yields no memory channel.
  ASSERT_EQ(data().ChannelCount, 2);
  EXPECT_EQ(st().ChannelList[0].Slot, kSlotVFO1);
  EXPECT_EQ(st().ChannelList[1].Slot, kSlotVFO2);
  EXPECT_EQ(st().ChannelList[0].RxFreq.raw(), "000000000");
  for (int i = 0; i < 100; ++i)
    EXPECT_EQ(data().FmChannels[i].Used, 0);
  for (const auto &e : settings().TwoToneData.Entries)
    EXPECT_EQ(e.Empty, 1);
  for (const auto &c : settings().Tone5Data.CallList)
    EXPECT_EQ(c.Empty, 1);
  const DtmfType &d = settings().DtmfData;
  // The image holds 0 at both places. Zero is accepted neither as separator nor as group code, so
  // they read as 14 and 255.
  EXPECT_EQ(d.Separator, 14);
  EXPECT_EQ(d.GroupCode, 255);
  EXPECT_EQ(d.OwnId.raw(), "000");
  EXPECT_EQ(data().OptPf1Key, 0);
  EXPECT_EQ(settings().OptionData.PowerOnText.text(), "");
  for (int a = 0; a < 128; ++a) {
    // The image has only zeros here, so the index must come from the place in the book. An empty
    // ID is a NUL followed by four blanks, five characters in all.
    EXPECT_EQ(data().CommBook[a].Index, a);
    EXPECT_EQ(data().CommBook[a].CallId.raw(), withNul("") + "    ");
  }
  EXPECT_EQ(st().EmbeddedInfo.BandCode, 0);
  EXPECT_EQ(st().EmbeddedInfo.SerialNumber.text(), "");
}

TEST_F(CommDataTest, AdoptRadioIdentityTakesModelAndBandPlan) {
  // Index and model name start with values other than the expected ones, so the test fails if
  // either is not taken over.
  st().BandPlanIndex = 1;
  st().RadioModel = QStringLiteral("KT-36");
  st().RadioBandCode = 0;
  st().RadioBandText = QStringLiteral("UHF(RX:400 - 510 MHz TX:400 - 480 MHz) VHF(136 - 174 MHz)");
  st().ModelName = QStringLiteral("old");
  AdoptRadioIdentity();
  EXPECT_EQ(st().ModelName, "KT-36");
  EXPECT_EQ(st().ModelShownName, "KT-36");
  EXPECT_EQ(st().BandPlanIndex, 0);
  EXPECT_EQ(st().BandPlanText, st().RadioBandText);
  // Index 0 is the UHF part of the band text and index 1 the VHF part. UHF receives up to 510 MHz
  // but transmits only up to 480, which would expose swapped limits.
  EXPECT_DOUBLE_EQ(st().RxLowLimit[0], 400.0);
  EXPECT_DOUBLE_EQ(st().RxHighLimit[0], 510.0);
  EXPECT_DOUBLE_EQ(st().TxHighLimit[0], 480.0);
  EXPECT_DOUBLE_EQ(st().RxLowLimit[1], 136.0);
}

} // namespace
} // namespace codectest
