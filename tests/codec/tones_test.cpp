// 2-Tone and 5-Tone blocks.

#include "codec_support.h"

#include "link/codec_fivetone.h"
#include "link/codec_twotone.h"
#include "tests/core/installfolder.h"

namespace codectest {
namespace {

// Checks the 2-Tone and 5-Tone blocks byte by byte: byte order, digit packing, padding,
// empty-entry bitmaps, and what happens to values out of range. The tests set records in the
// shared state, encode them into a blank image, compare bytes at fixed addresses, then often patch
// the image and decode it into the same records. References such as a header or a code therefore
// show the decoded values after a read, and copies are taken beforehand where the old values are
// needed. The two directions treat excess differently: the 5-Tone encoder refuses a count beyond
// its place with a message, while the decoder caps it.
class TwoToneCodecTest : public CodecTest {
protected:
  TwoToneType &twoTone() { return settings().TwoToneData; }
};

TEST_F(TwoToneCodecTest, HeaderWordsChangeTheirByteOrder) {
  TwoToneHeaderType &h = twoTone().Header;
  h.setHighFirst(TwoToneHeaderType::kDecodeTone1, 3217); // record bytes 0C 91
  h.setHighFirst(TwoToneHeaderType::kDecodeTone2, 9281);
  h.setHighFirst(TwoToneHeaderType::kDecodeDivider1, 0x3A48);
  h.setHighFirst(TwoToneHeaderType::kDecodeDivider2, 0x1434);
  h.setLowFirst(TwoToneHeaderType::kToneA, 3217); // record bytes 91 0C
  h.setLowFirst(TwoToneHeaderType::kToneB, 9281);
  h.setLowFirst(TwoToneHeaderType::kToneC, 6265);
  h.setLowFirst(TwoToneHeaderType::kToneD, 20438);
  h.Bytes[TwoToneHeaderType::kDecodeFormat] = 14;
  h.Bytes[TwoToneHeaderType::kDecodeTime] = 250;
  h.Bytes[TwoToneHeaderType::kDecodeResponse] = 2;
  h.Bytes[TwoToneHeaderType::kSideTone] = 1;
  h.Bytes[TwoToneHeaderType::kDuration1] = 5;
  h.Bytes[TwoToneHeaderType::kDuration2] = 6;
  h.Bytes[TwoToneHeaderType::kDuration3] = 100;
  h.Bytes[TwoToneHeaderType::kDuration4] = 7;
  // These two pin the byte order inside the record itself, so that an error in the setters cannot
  // cancel out one in the encoder.
  ASSERT_EQ(h.Bytes[0], 0x0C);
  ASSERT_EQ(h.Bytes[12], 0x91);
  RadioImage image = blankImage();
  ASSERT_TRUE(SetCommDataBy2Tone(image, state().WorkingData));
  // Each pair is swapped on its way to the image. 3217 is 0x0C91: as decode tone 1 it is high byte
  // first in the record and goes out as 91 0C, as tone A it is low byte first and goes out as 0C
  // 91.
  EXPECT_EQ(bytesAt(image, 0x0300, 24),
            (Bytes{0x91, 0x0C, 0x41, 0x24, 0x48, 0x3A, 0x34, 0x14,    // decode tones, dividers
                   2,    5,    6,    100,  7,    250,  1,    14,      // response .. format
                   0x0C, 0x91, 0x24, 0x41, 0x18, 0x79, 0x4F, 0xD6})); // tones A..D
  const TwoToneHeaderType before = h;
  resetProgramState();
  GetCommDataBy2Tone(image, state().WorkingData);
  EXPECT_EQ(twoTone().Header, before);

  // 14 came through the round trip above and is the last format kept here; 15 reads as 0.
  image.bytes[0x030F] = 15;
  GetCommDataBy2Tone(image, state().WorkingData);
  EXPECT_EQ(twoTone().Header.Bytes[TwoToneHeaderType::kDecodeFormat], 0);
}

TEST_F(TwoToneCodecTest, EntriesBitmapAndNames) {
  for (auto &e : twoTone().Entries) {
    e.Empty = 1;
    e.Name.setNul();
  }
  TwoToneEntryType &e0 = twoTone().Entries[0];
  e0.Empty = 0;
  e0.setHighFirst(TwoToneEntryType::kDivider1, 0x3A48);
  e0.setHighFirst(TwoToneEntryType::kDivider2, 0x1434);
  e0.setHighFirst(TwoToneEntryType::kTone1, 3217);
  e0.setHighFirst(TwoToneEntryType::kTone2, 9281);
  e0.Name.assign("ABC");
  TwoToneEntryType &e9 = twoTone().Entries[9]; // not in use, still written in full
  e9.setHighFirst(TwoToneEntryType::kTone1, 1000);
  e9.Name.assign("ABCDEFG");
  RadioImage image = blankImage();
  ASSERT_TRUE(SetCommDataBy2Tone(image, state().WorkingData));
  // An entry takes 16 bytes: four words with the low byte first, seven name characters and a
  // closing zero. A short name is filled up with blanks, whereas the name set to NUL in entry 1
  // gives seven zeros.
  EXPECT_EQ(bytesAt(image, 0x0B00, 16), (Bytes{0x48, 0x3A, 0x34, 0x14, 0x91, 0x0C, 0x41, 0x24, 'A',
                                               'B', 'C', ' ', ' ', ' ', ' ', 0x00}));
  EXPECT_EQ(bytesAt(image, 0x0B90, 16),
            (Bytes{0, 0, 0, 0, 0xE8, 0x03, 0, 0, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 0x00}));
  EXPECT_EQ(bytesAt(image, 0x0B10 + 8, 7), Bytes(7, 0x00)); // empty name
  // A clear bit means in use. Entry 0 is bit 0 of the first byte, hence 0xFE; entry 9 keeps its
  // bit set although its tone and name are written.
  EXPECT_EQ(bytesAt(image, 0x0380, 4), (Bytes{0xFE, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(bytesAt(image, 0x0384, 12), Bytes(12, 0xFF));

  const TwoToneType before = twoTone();
  resetProgramState();
  GetCommDataBy2Tone(image, state().WorkingData);
  EXPECT_EQ(twoTone().Entries[0].Name.raw(), "ABC    "); // blanks, no NUL
  // Whether an entry is empty comes from the bitmap, not from its contents: entry 9 has a tone and
  // a name and still reads as empty.
  EXPECT_EQ(twoTone().Entries[9].Empty, 1);
  EXPECT_EQ(twoTone(), before);
}

TEST_F(TwoToneCodecTest, BlankImageGivesEmptyEntries) {
  GetCommDataBy2Tone(blankImage(), state().WorkingData);
  for (const TwoToneEntryType &e : twoTone().Entries) {
    EXPECT_EQ(e.Empty, 1);
    EXPECT_EQ(e.Bytes, (std::array<byte, 8>{}));
    EXPECT_EQ(e.Name.text(), "");
  }
  EXPECT_EQ(twoTone().Header, TwoToneHeaderType{});
}

// Adds an encoder call that must succeed without a message, and a call list that starts out empty.
class FiveToneCodecTest : public CodecTest {
protected:
  Tone5Type &tone5() { return settings().Tone5Data; }
  RadioImage encode() {
    RadioImage image = blankImage();
    EXPECT_TRUE(SetCommDataBy5Tone(image, state().WorkingData));
    EXPECT_TRUE(boxes.shown().empty());
    return image;
  }
  void SetUp() override {
    CodecTest::SetUp();
    for (auto &c : tone5().CallList) {
      c.Empty = 1;
      // 70 is also the value written or read in place of a period out of range, so untouched
      // entries pass through the encoder unchanged.
      c.Period = 70;
    }
  }
};

TEST_F(FiveToneCodecTest, SettingsAndOwnId) {
  Tone5Type &t = tone5();
  t.Tone5Spare = 0x11;
  t.DecodeResponse = 2;
  t.Standard = 14;
  t.OwnIdLength = 5;
  t.TonePeriod = 70;
  t.OwnId.assign("12345");
  t.DelayA = 20;
  t.DelayB = 21;
  t.ExtraTime = 10;
  t.DecodeTime = 250;
  t.FirstDigitDelay = 22;
  t.SideTone = 1;
  t.AniSeparator = 13;
  t.PauseCode = 15;
  t.PauseTime = 23;
  t.PauseDelay = 250;
  data().Tone5DecodeTime = 200;
  RadioImage image = encode();
  // The own ID takes one byte per digit from 0x0325, holding the digit's value and not its
  // character. The 200 at 0x0334 is Tone5DecodeTime, which lives in the working data outside the
  // 5-Tone record and stands between PauseTime and PauseDelay.
  EXPECT_EQ(bytesAt(image, 0x0320, 22), (Bytes{0x11, 2,  14, 5,   70, 1, 2,  3,  4,  5,   0,
                                               20,   21, 10, 250, 22, 1, 13, 15, 23, 200, 250}));
  const Tone5Type before = t;
  resetProgramState();
  GetCommDataBy5Tone(image, state().WorkingData);
  EXPECT_EQ(tone5().OwnId.raw(), "12345" + withNul(""));
  EXPECT_EQ(data().Tone5DecodeTime, 200);
  // The parts that this test does not set are taken from the decoded record, so the comparison
  // covers just the settings above.
  Tone5Type expected = before;
  expected.OwnId = tone5().OwnId;
  expected.CallList = tone5().CallList;
  expected.InfoCodes = tone5().InfoCodes;
  expected.PttIdBegin = tone5().PttIdBegin;
  expected.PttIdEnd = tone5().PttIdEnd;
  expected.UserToneFreq = tone5().UserToneFreq;
  EXPECT_EQ(tone5(), expected);
}

TEST_F(FiveToneCodecTest, OwnIdDigitsPastItsLengthAreZeroAndShorterIdsAreRead) {
  tone5().OwnIdLength = 3;
  tone5().OwnId.assign("987");
  RadioImage image = encode();
  EXPECT_EQ(bytesAt(image, 0x0325, 5), (Bytes{9, 8, 7, 0, 0}));
  // The byte 12 is turned into the text "12", so three bytes give the four digits 1123, followed
  // by one NUL and one blank in the six-character field.
  putBytes(image, 0x0325, {1, 12, 3});
  GetCommDataBy5Tone(image, state().WorkingData);
  EXPECT_EQ(tone5().OwnId.raw(), "1123" + withNul("") + " "); // a byte above 9 gives two digits
  image.bytes[0x0323] = 200; // the length is kept; only the own-ID place is read
  // The 6 and 7 lie past the five digit bytes and must not show up, though a length of 200 would
  // reach them.
  putBytes(image, 0x0325, {1, 2, 3, 4, 5, 6, 7});
  GetCommDataBy5Tone(image, state().WorkingData);
  EXPECT_EQ(tone5().OwnIdLength, 200);
  EXPECT_EQ(tone5().OwnId.raw(), "12345" + withNul(""));
}

TEST_F(FiveToneCodecTest, CallListCodesPeriodsAndNames) {
  Tone5CodeType &c0 = tone5().CallList[0];
  c0.Empty = 0;
  c0.Standard = 6;
  c0.DigitCount = 5;
  c0.Period = 100;
  c0.Digits.assign("1E1E1");
  c0.Name.assign("BASE");
  Tone5CodeType &c1 = tone5().CallList[1];
  c1.DigitCount = 4;
  c1.Period = 25;
  // The count says 4 but only two digits are there. The encoder fills the rest with E, giving 12
  // EE, and after a read the filling is part of the code: "12EE".
  c1.Digits.assign("12");
  c1.Name.setNul();
  tone5().CallList[2].Period = 120;
  RadioImage image = encode();
  // A call entry takes 32 bytes: four leading bytes with standard, count and period in the last
  // three, 20 bytes with two digits each, seven name characters and a zero. The odd fifth digit of
  // "1E1E1" shares its byte with a filling E.
  EXPECT_EQ(bytesAt(image, 0x0D00, 32),
            (Bytes{0, 6, 5, 100, 0x1E, 0x1E, 0x1E, 0, 0,   0,   0,   0,   0,   0,   0,   0,
                   0, 0, 0, 0,   0,    0,    0,    0, 'B', 'A', 'S', 'E', ' ', ' ', ' ', 0}));
  // The period of 25 goes out as 70, as does the 120 of entry 2, while the 100 of entry 0 is kept.
  EXPECT_EQ(bytesAt(image, 0x0D20, 6), (Bytes{0, 0, 4, 70, 0x12, 0xEE}));
  EXPECT_EQ(image.bytes[0x0D40 + 3], 70);
  // 13 bytes hold 104 bits for the 100 entries; the four left over are set like those of empty
  // entries.
  EXPECT_EQ(bytesAt(image, 0x0390, 13),
            (Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(bytesAt(image, 0x039D, 3), Bytes(3, 0xFF));

  // A period too low is replaced on reading as well, not only on writing.
  image.bytes[0x0D40 + 3] = 29;
  GetCommDataBy5Tone(image, state().WorkingData);
  // Three bytes hold six digits, but the count of 5 leaves the filling E out.
  EXPECT_EQ(tone5().CallList[0].Digits.text(), "1E1E1");
  EXPECT_EQ(tone5().CallList[0].Name.raw(), "BASE   ");
  EXPECT_EQ(tone5().CallList[0].Empty, 0);
  EXPECT_EQ(tone5().CallList[1].Empty, 1);
  EXPECT_EQ(tone5().CallList[1].Digits.text(), "12EE");
  EXPECT_EQ(tone5().CallList[1].Period, 70);
  EXPECT_EQ(tone5().CallList[1].Name.raw(), withNul("") + "      ");
  EXPECT_EQ(tone5().CallList[2].Period, 70);
}

TEST_F(FiveToneCodecTest, PttIdCodesHaveNoNameAndKeepWhatTheImageDoesNotCarry) {
  Tone5CodeType &begin = tone5().PttIdBegin;
  begin.Empty = 1;
  begin.CodeSpare = 9;
  begin.DigitCount = 24;
  begin.Digits.assign("0123456789ABCDEF01234567");
  begin.Period = 50;
  begin.Name.assign("KEEP");
  tone5().UserToneFreq[3] = 12700;
  RadioImage image = encode();
  // 4 leading bytes and 12 bytes for 24 digits fill the 16 bytes, so there is no room for a name.
  // The first byte is 0 although Empty is 1 and CodeSpare is 9: neither is written there.
  EXPECT_EQ(bytesAt(image, 0x0360, 16), (Bytes{0, 0, 24, 50, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB,
                                               0xCD, 0xEF, 0x01, 0x23, 0x45, 0x67}));
  // Emptied first, so that the digits found after the read can only come from the image.
  begin.Digits.assign("");
  GetCommDataBy5Tone(image, state().WorkingData);
  EXPECT_EQ(begin.Digits.text(), "0123456789ABCDEF01234567");
  EXPECT_EQ(begin.Empty, 1);
  EXPECT_EQ(begin.CodeSpare, 9);
  EXPECT_EQ(begin.Name.text(), "KEEP");
  EXPECT_EQ(tone5().UserToneFreq[3], 12700);
}

TEST_F(FiveToneCodecTest, DecodeCodesOneDigitPerByte) {
  InfoCodeType &i0 = tone5().InfoCodes[0];
  i0.Function = 3;
  i0.Response = 1;
  i0.CodeLength = 3;
  i0.Code.assign("A5");
  i0.Name.assign("KILL");
  InfoCodeType &i7 = tone5().InfoCodes[7];
  i7.CodeLength = 12;
  i7.Code.assign("0123456789AB");
  i7.Name.assign("SEVENCH");
  RadioImage image = encode();
  // Unlike the call list, a decode code takes a whole byte per digit. "A5" with a length of 3
  // becomes 0A 05 0E, again filled up with E, and the name after the 16th byte is padded with
  // zeros instead of blanks.
  EXPECT_EQ(bytesAt(image, 0x0500, 24), (Bytes{3, 1, 3, 0x0A, 0x05, 0x0E, 0,   0,   0, 0, 0, 0,
                                               0, 0, 0, 0,    'K',  'I',  'L', 'L', 0, 0, 0, 0}));
  EXPECT_EQ(bytesAt(image, 0x05E0 + 3, 12), (Bytes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0x0A, 0x0B}));
  GetCommDataBy5Tone(image, state().WorkingData);
  EXPECT_EQ(tone5().InfoCodes[0].Code.text(), "A5E");
  EXPECT_EQ(tone5().InfoCodes[0].Name.raw(), withNul("KILL") + "  ");
  EXPECT_EQ(tone5().InfoCodes[7].Name.raw(), "SEVENCH");

  // Function, response and length of 0xFF read as 0, and with a length of 0 the digits 1 and 2
  // behind them are ignored.
  putBytes(image, 0x0520, {0xFF, 0xFF, 0xFF, 1, 2});
  putBytes(image, 0x0540, {1, 1, 4, 0x1F, 0x02, 0x03, 0x04});
  image.bytes[0x0540 + 16] = 0x00;
  GetCommDataBy5Tone(image, state().WorkingData);
  const InfoCodeType &i1 = tone5().InfoCodes[1];
  EXPECT_EQ((std::vector<int>{i1.Function, i1.Response, i1.CodeLength}),
            (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(i1.Code.text(), "");
  // The four bytes give "1F", "2", "3" and "4", five characters in all, of which the length of 4
  // keeps "1F23".
  EXPECT_EQ(tone5().InfoCodes[2].Code.text(), "1F23"); // 0x1F reads as two digits, cut to four
  EXPECT_EQ(tone5().InfoCodes[2].Name.text(), "");
}

// Counts beyond a place: nothing of a code may be cut silently, so the
// encoder refuses them (the PTT-ID codes below); a read caps them to the
// place, so no code leaves its entry.
TEST_F(FiveToneCodecTest, CodeCountsBeyondTheirPlaceAreRefusedAndReadCapped) {
  Tone5CodeType &call = tone5().CallList[5];
  call.Empty = 0;
  call.Digits.assign(std::string(40, '7'));
  call.Name.assign("NAME");
  InfoCodeType &info = tone5().InfoCodes[4];
  info.Code.assign("123456789ABC");
  info.Name.assign("N");
  // Expects one message and an untouched image, which means that the counts are checked before the
  // first byte is written.
  const auto refused = [&] {
    RadioImage image = blankImage();
    boxes.clear();
    EXPECT_FALSE(SetCommDataBy5Tone(image, state().WorkingData));
    EXPECT_EQ(boxes.texts().size(), 1);
    EXPECT_EQ(image, blankImage()) << "nothing written";
  };
  call.DigitCount = 41;
  refused();
  // The count is put right before the other one is broken, so each refusal has a single cause.
  call.DigitCount = 40;
  info.CodeLength = 13;
  refused();
  info.CodeLength = 12;
  boxes.clear();
  RadioImage image = encode();
  const int call5 = 0x0D00 + 32 * 5;
  EXPECT_EQ(image.bytes[call5 + 2], 40);
  // 40 digits fill the 20 bytes right up to the name at offset 24; one more would run into it.
  EXPECT_EQ(bytesAt(image, call5 + 4, 20), Bytes(20, 0x77));
  EXPECT_EQ(bytesAt(image, call5 + 24, 4), (Bytes{'N', 'A', 'M', 'E'}));
  EXPECT_EQ(image.bytes[0x0580 + 2], 12);
  EXPECT_EQ(image.bytes[0x0580 + 15], 0x00);
  EXPECT_EQ(image.bytes[0x0580 + 16], 'N');

  // 200, 99 and 13 are beyond the places of 40, 24 and 12 digits. The read caps both the count and
  // the digits, so the name bytes after a code are never taken for digits.
  image.bytes[call5 + 2] = 200;
  image.bytes[0x0370 + 2] = 99;
  putBytes(image, 0x0370 + 4, Bytes(12, 0x33));
  image.bytes[0x0580 + 2] = 13;
  GetCommDataBy5Tone(image, state().WorkingData);
  EXPECT_EQ(tone5().CallList[5].DigitCount, 40);
  EXPECT_EQ(tone5().CallList[5].Digits.text(), std::string(40, '7'));
  EXPECT_EQ(tone5().PttIdEnd.DigitCount, 24);
  EXPECT_EQ(tone5().PttIdEnd.Digits.text(), std::string(24, '3'));
  EXPECT_EQ(tone5().InfoCodes[4].CodeLength, 12);
  EXPECT_EQ(tone5().InfoCodes[4].Code.text(), "123456789ABC");
}

// The radio keeps 24 digits of a PTT-ID code. A longer one is not cut: the
// encoder stops with a message that names the code, so the write sends nothing.
TEST_F(FiveToneCodecTest, APttIdCodeLongerThanItsPlaceStopsTheEncoderNamingIt) {
  // The shipped language texts, and its message box in place of the fixture's.
  installtest::InstallFolder install{false};
  platform::ScriptedMessageBox &boxes = install.box;
  const std::string fortyDigits = "E1E2345E4142434445464748494A4B4C4D4E4F50";
  const struct {
    bool end;
    std::string digits;
    int count;
    const char *named; // the code as the message names it; empty: it encodes
  } cases[] = {
      {false, fortyDigits, 40, "PTT-ID Begin Code"},
      {true, fortyDigits, 40, "PTT-ID End Code"},
      {false, "123", 25, "PTT-ID Begin Code"},
      {true, fortyDigits.substr(0, 24), 24, ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.digits + " " + std::to_string(c.count));
    // Each case needs fresh records; an overlong Begin code left from the first case would be
    // reported again in the second, which expects the End code alone.
    SetUp();
    boxes.clear();
    Tone5CodeType &code = c.end ? tone5().PttIdEnd : tone5().PttIdBegin;
    code.Digits.assign(c.digits);
    code.DigitCount = static_cast<byte>(c.count);
    const Tone5Type before = tone5();
    RadioImage image = blankImage();
    if (!*c.named) {
      EXPECT_TRUE(SetCommDataBy5Tone(image, state().WorkingData));
      EXPECT_TRUE(boxes.shown().empty());
      // The End code starts at 0x0370 and its count is the third byte; 24 is the largest that
      // fits.
      EXPECT_EQ(bytesAt(image, 0x0370 + 2, 1), Bytes{24});
      continue;
    }
    EXPECT_FALSE(SetCommDataBy5Tone(image, state().WorkingData));
    ASSERT_EQ(boxes.texts().size(), 1);
    // The message is compared in full, with the name of the code, the count and the allowed range,
    // so a change to the shipped wording has to be made here too.
    EXPECT_EQ(boxes.texts()[0].toStdString(),
              "SetCommDataBy5ToneError\nThese values cannot be written to the radio:\n5-Tone, " +
                  std::string(c.named) + ": Number of digits holds " + std::to_string(c.count) +
                  ", which does not fit its place in the radio's memory (0-24)\nNothing was "
                  "written to the radio. Correct these values, then write again.");
    EXPECT_TRUE(tone5() == before); // the records keep the code as it is
  }
}

TEST_F(FiveToneCodecTest, BlankImageGivesAnEmptyCallList) {
  // The user tones are not part of the image, so a read must leave this value alone even when it
  // empties the call list.
  tone5().UserToneFreq[0] = 24000;
  GetCommDataBy5Tone(blankImage(), state().WorkingData);
  for (const Tone5CodeType &c : tone5().CallList) {
    EXPECT_EQ(c.Empty, 1);
    EXPECT_EQ(c.DigitCount, 0);
    EXPECT_EQ(c.Period, 70);
  }
  EXPECT_EQ(tone5().UserToneFreq[0], 24000);
}

} // namespace
} // namespace codectest
