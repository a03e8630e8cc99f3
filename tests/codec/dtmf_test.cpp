// DTMF block: settings with their fallbacks, own ID, the code places.

#include "codec_support.h"

#include "link/codec_dtmf.h"

#include <functional>

namespace codectest {
namespace {

// The DTMF encoder and decoder are called directly here, without the rest of the image. SetUp
// gives the own ID, separator and group code values that the encoder sends unchanged, so a test
// sees only the effect of the field it alters. dtmf() refers to the live record inside the working
// data: tests write through it, encode() turns it into a blank image and expects no message box,
// and the decoder writes its result back into the same record.
class DtmfCodecTest : public CodecTest {
protected:
  void SetUp() override {
    CodecTest::SetUp();
    DtmfType &d = dtmf();
    d.OwnId.assign("000");
    d.Separator = 14;
    d.GroupCode = 10;
  }
  DtmfType &dtmf() { return settings().DtmfData; }
  RadioImage encode() {
    RadioImage image = blankImage();
    EXPECT_TRUE(SetCommDataByDTMF(image, state().WorkingData));
    EXPECT_TRUE(boxes.shown().empty());
    return image;
  }
};

TEST_F(DtmfCodecTest, SettingsAreSentWithTheirFallbacks) {
  struct Case {
    // A pointer to member lets one table drive different fields through the same loop.
    int16 DtmfType::*field;
    int value;
    int address;
    int sent;
  };
  // Values outside a field's range are replaced, not refused: separator 9 is sent as 14, group
  // code 9 as 255 and decode response 3 as 0. For the first digit delay 250 still goes out as it
  // is, while 251 becomes 0.
  const Case cases[] = {
      {&DtmfType::Separator, 9, 0x02E0, 14},        {&DtmfType::Separator, 15, 0x02E0, 15},
      {&DtmfType::GroupCode, 255, 0x02E1, 255},     {&DtmfType::GroupCode, 9, 0x02E1, 255},
      {&DtmfType::GroupCode, 13, 0x02E1, 13},       {&DtmfType::DecodeResponse, 3, 0x02E2, 0},
      {&DtmfType::DecodeResponse, 2, 0x02E2, 2},    {&DtmfType::PreSendDelay, 250, 0x02E3, 250},
      {&DtmfType::FirstDigitDelay, 251, 0x02E4, 0}, {&DtmfType::FirstDigitDelay, 250, 0x02E4, 250},
      {&DtmfType::ResetTime, 40, 0x02E5, 40},       {&DtmfType::SideTone, 1, 0x02ED, 1},
      {&DtmfType::PostSendDelay, 30, 0x02EE, 30},   {&DtmfType::PauseTime, 75, 0x02EF, 75},
  };
  for (const Case &c : cases) {
    // Restores the fields that earlier cases changed, so each case differs from the base record in
    // one field.
    SetUp();
    dtmf().*c.field = static_cast<int16>(c.value);
    EXPECT_EQ(encode().bytes[c.address], c.sent)
        << std::hex << c.address << std::dec << " " << c.value;
  }
}

TEST_F(DtmfCodecTest, SettingsAreReadWithTheirFallbacks) {
  struct Case {
    int address;
    int byte;
    int16 DtmfType::*field;
    int read;
  };
  // The decoder applies the same replacements to what the radio holds: group codes 0 and 9 both
  // read as 255, and a delay of 251 as 0. Reset time has no such limit here, so 255 stays 255.
  const Case cases[] = {
      {0x02E0, 9, &DtmfType::Separator, 14},     {0x02E0, 11, &DtmfType::Separator, 11},
      {0x02E1, 255, &DtmfType::GroupCode, 255},  {0x02E1, 9, &DtmfType::GroupCode, 255},
      {0x02E1, 0, &DtmfType::GroupCode, 255},    {0x02E1, 12, &DtmfType::GroupCode, 12},
      {0x02E2, 3, &DtmfType::DecodeResponse, 0}, {0x02E4, 251, &DtmfType::FirstDigitDelay, 0},
      {0x02E5, 255, &DtmfType::ResetTime, 255},  {0x02EF, 200, &DtmfType::PauseTime, 200},
  };
  for (const Case &c : cases) {
    RadioImage image = blankImage();
    image.bytes[c.address] = static_cast<std::uint8_t>(c.byte);
    GetCommDataByDTMF(image, state().WorkingData);
    EXPECT_EQ(dtmf().*c.field, c.read) << std::hex << c.address << std::dec << " = " << c.byte;
  }
}

TEST_F(DtmfCodecTest, OwnIdIsNormalisedToThreeDigitsInTheRecordsToo) {
  struct Case {
    std::string ownId;
    std::string sent;
  };
  // A short ID is filled on the right, "12" becoming "120". One character that is no digit, a
  // leading blank included, discards the whole ID for "000".
  const Case cases[] = {{"12", "120"}, {"987", "987"}, {"", "000"},
                        {"1A", "000"}, {" 12", "000"}, {"\xB2", "000"}}; // '²' is no ASCII digit
  for (const Case &c : cases) {
    SetUp();
    dtmf().OwnId.assign(c.ownId);
    RadioImage image = encode();
    // The count is 3 even for an empty ID, because the ID is normalised before it is sent. Each
    // digit takes one byte by its value, and the two places left over are zero.
    EXPECT_EQ(image.bytes[0x02E6], 3);
    EXPECT_EQ(bytesAt(image, 0x02E7, 3),
              (Bytes{std::uint8_t(c.sent[0] - '0'), std::uint8_t(c.sent[1] - '0'),
                     std::uint8_t(c.sent[2] - '0')}));
    EXPECT_EQ(bytesAt(image, 0x02EA, 2), Bytes(2, 0));
    EXPECT_EQ(dtmf().OwnId.raw(), c.sent) << "own ID '" << c.ownId << "'";
  }
}

TEST_F(DtmfCodecTest, OwnIdIsReadFromItsCountedDigits) {
  struct Case {
    Bytes bytes; // count, then digits
    std::string ownId;
  };
  // The result has three digits whatever the count: a count of 0 still gives "456", and a count of
  // 4 drops the fourth digit. A bad byte inside the count spoils the ID even beyond the third
  // place, as 0xFF in the fifth does.
  const Case cases[] = {{{4, 1, 2, 3, 4}, "123"}, {{3, 9, 0, 1}, "901"},
                        {{0, 4, 5, 6}, "456"},    {{9, 1, 2, 3, 4, 5}, "123"},
                        {{3, 1, 10, 3}, "000"},   {{5, 1, 2, 3, 4, 0xFF}, "000"}};
  for (const Case &c : cases) {
    RadioImage image = blankImage();
    putBytes(image, 0x02E6, c.bytes);
    GetCommDataByDTMF(image, state().WorkingData);
    EXPECT_EQ(dtmf().OwnId.raw(), c.ownId);
  }
}

TEST_F(DtmfCodecTest, CodePlacesHoldTwoDigitsPerByteAndTheirLength) {
  struct Case {
    const char *what;
    int digitsAt;
    int lengthAt;
    // Returns a reference, so that the test edits the live record. The lambdas need their written
    // return type, as they would otherwise return a copy.
    std::function<DtmfCodeType &(DtmfType &)> code;
  };
  // A place has 12 bytes for 24 digits with the length behind them, hence lengthAt is digitsAt +
  // 12. The memories are 16 bytes apart: M16 is at 0x0400 + 15 * 16 = 0x04F0.
  const Case cases[] = {
      {"M1", 0x0400, 0x040C, [](DtmfType &d) -> DtmfCodeType & { return d.Codes[0]; }},
      {"M16", 0x04F0, 0x04FC, [](DtmfType &d) -> DtmfCodeType & { return d.Codes[15]; }},
      {"PTT-ID begin", 0x0340, 0x034C, [](DtmfType &d) -> DtmfCodeType & { return d.PttIdBegin; }},
      {"PTT-ID end", 0x0350, 0x035C, [](DtmfType &d) -> DtmfCodeType & { return d.PttIdEnd; }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    DtmfCodeType &code = c.code(dtmf());
    code.Digits.assign("123");
    code.Length = 3;
    RadioImage image = encode();
    // The first digit of a pair goes into the high half of the byte. With three digits the last
    // low half stays 0: 0x12, 0x30.
    EXPECT_EQ(bytesAt(image, c.digitsAt, 2), (Bytes{0x12, 0x30}));
    EXPECT_EQ(image.bytes[c.lengthAt], 3);
    GetCommDataByDTMF(image, state().WorkingData);
    EXPECT_EQ(code.Digits.raw(), withNul("123") + std::string(20, ' '));
    EXPECT_EQ(code.Length, 3);

    // Shorter than its length: padded with "0".
    code.Digits.assign("12");
    code.Length = 4;
    EXPECT_EQ(bytesAt(encode(), c.digitsAt, 2), (Bytes{0x12, 0x00}));

    // A full code: 24 digits, no NUL.
    code.Digits.assign("0123456789ABCDEF01234567");
    code.Length = 24;
    image = encode();
    // Digits 23 and 24, "67", share the last byte, at offset 11.
    EXPECT_EQ(image.bytes[c.digitsAt + 11], 0x67);
    GetCommDataByDTMF(image, state().WorkingData);
    EXPECT_EQ(code.Digits.raw(), "0123456789ABCDEF01234567");

    // A length beyond the place reads and writes as empty.
    image.bytes[c.lengthAt] = 25;
    GetCommDataByDTMF(image, state().WorkingData);
    EXPECT_EQ(code.Length, 0);
    EXPECT_EQ(code.Digits.text(), "");
    code.Length = 25;
    EXPECT_EQ(encode().bytes[c.lengthAt], 0);
  }
}

TEST_F(DtmfCodecTest, KillAndStunCodes) {
  dtmf().KillCode.Digits.assign("ABC");
  dtmf().KillCode.Length = 3;
  dtmf().StunCode.Digits.assign("14725836914725");
  dtmf().StunCode.Length = 14;
  RadioImage image = encode();
  // These codes have seven bytes for up to 14 digits and keep their length in the eighth. A full
  // code, like the stun code here, is read back without a NUL.
  EXPECT_EQ(bytesAt(image, 0x02F0, 8), (Bytes{0xAB, 0xC0, 0, 0, 0, 0, 0, 3}));
  EXPECT_EQ(bytesAt(image, 0x02F8, 8), (Bytes{0x14, 0x72, 0x58, 0x36, 0x91, 0x47, 0x25, 14}));
  GetCommDataByDTMF(image, state().WorkingData);
  EXPECT_EQ(dtmf().KillCode.Digits.raw(), withNul("ABC") + std::string(10, ' '));
  EXPECT_EQ(dtmf().StunCode.Digits.raw(), "14725836914725");
  // 15 is one more than the 14 digits that fit, so the code reads as empty.
  image.bytes[0x02F7] = 15;
  GetCommDataByDTMF(image, state().WorkingData);
  EXPECT_EQ(dtmf().KillCode.Length, 0);
}

TEST_F(DtmfCodecTest, DecoderKeepsWhatTheOptionBlockAndTheDialogOwn) {
  dtmf().Ani = 1;
  dtmf().SendTime = 3;
  dtmf().PttIdMode = 2;
  // All three fields were set to values other than zero, so a decoder that took them from the
  // blank image would be noticed.
  GetCommDataByDTMF(blankImage(), state().WorkingData);
  EXPECT_EQ(dtmf().Ani, 1);
  EXPECT_EQ(dtmf().SendTime, 3);
  EXPECT_EQ(dtmf().PttIdMode, 2);
}

} // namespace
} // namespace codectest
