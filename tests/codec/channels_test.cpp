// Channel and FM blocks: the worked byte examples, the bitmaps, and what a
// read does to the fields the radio does not hold.

#include "codec_support.h"

#include "link/codec_channels.h"

namespace codectest {
namespace {

// Sets up channels or raw image bytes, runs the encoder or decoder, and compares the outcome with
// exact bytes or whole records. A test normally fills the one shared program state through
// addChannel, turns it into an image with encode(), then lets GetCommDataByFrequency overwrite the
// same list from that image. Decoder-only tests skip the encoder: they start from a blank image,
// clear a slot's bit in the bitmap at 0x0100 and put bytes at the slot's address. Slot n of 1 to
// 200 uses bit n-1 and the 32 bytes at 0x2000 + 32*(n-1), so slot 2 is bit 1 at 0x2020.
class ChannelCodecTest : public CodecTest {
protected:
  // Encodes the list into a blank image; the encoder must succeed.
  RadioImage encode() {
    RadioImage image = blankImage();
    // These are EXPECT checks because ASSERT macros need a function returning void; after a
    // failure the image is still returned and the test runs on.
    EXPECT_TRUE(SetCommDataByFrequency(image, state().WorkingData, state().ChannelList));
    EXPECT_TRUE(boxes.shown().empty());
    return image;
  }
};

// One row holds the text put in the channel, the four bytes expected at the start of its record,
// and the text the decoder rebuilds from those bytes.
struct FreqCase {
  const char *stored;
  Bytes field;
  const char *readBack;
};

TEST_F(ChannelCodecTest, ReceiveFrequencyTravelsAsEightBcdDigitsAndGetsItsNinthBack) {
  // Only eight digits fit in four BCD bytes, so the decoder derives the ninth from the eighth: 2
  // or 7 gives 5, 3 gives 3, 6 gives 6, anything else gives 0. 043500625 is stored as 04350062 and
  // its final 2 brings back the 5. 043500015 is stored as 04350001 and returns as 043500010, so a
  // ninth digit outside the rule is lost.
  const FreqCase cases[] = {
      {"043500625", {0x04, 0x35, 0x00, 0x62}, "043500625"},
      {"043500000", {0x04, 0x35, 0x00, 0x00}, "043500000"},
      {"043501875", {0x04, 0x35, 0x01, 0x87}, "043501875"},
      {"043500833", {0x04, 0x35, 0x00, 0x83}, "043500833"},
      {"043500666", {0x04, 0x35, 0x00, 0x66}, "043500666"},
      {"043500015", {0x04, 0x35, 0x00, 0x01}, "043500010"},
      {"1445", {0x14, 0x45, 0x00, 0x00}, "144500000"}, // short texts are padded with 0
      {"431", {0x04, 0x31, 0x00, 0x00}, "043100000"},  // fewer than four digits: whole MHz
  };
  for (const FreqCase &c : cases) {
    SCOPED_TRACE(c.stored);
    // Without this reset the channels read back in the previous round would stay in the list, and
    // channelOfSlot(2) would find the old entry before the new one.
    resetProgramState();
    addChannel(2, c.stored);
    addChannel(205);
    RadioImage image = encode();
    EXPECT_EQ(bytesAt(image, 0x2020, 4), c.field);
    GetCommDataByFrequency(image, state().WorkingData, state().ChannelList);
    // ASSERT leaves the test here, before the next line would dereference a null pointer.
    ASSERT_NE(channelOfSlot(2), nullptr);
    EXPECT_EQ(channelOfSlot(2)->RxFreq.raw(), c.readBack);
  }
}

// Nine F characters mean no frequency and become four 0xFF bytes. After the read slot 2 is gone
// from the list, while its neighbour with a real frequency stays.
TEST_F(ChannelCodecTest, NoFrequencyIsFFAndTheSlotIsNotReadBack) {
  addChannel(2, "FFFFFFFFF");
  addChannel(3, "044000000");
  addChannel(205);
  RadioImage image = encode();
  EXPECT_EQ(bytesAt(image, 0x2020, 4), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
  GetCommDataByFrequency(image, state().WorkingData, state().ChannelList);
  EXPECT_EQ(channelOfSlot(2), nullptr);
  EXPECT_NE(channelOfSlot(3), nullptr);
}

TEST_F(ChannelCodecTest, EmptyOffsetIsZeroAndOffsetOfLettersReadsAsZero) {
  ChannelRecord &rec = addChannel(2);
  rec.Offset.assign("");
  RadioImage image = encode();
  EXPECT_EQ(bytesAt(image, 0x2024, 4), (Bytes{0, 0, 0, 0}));
  // 0x5A has the nibble A, which is not a decimal digit. One such nibble turns the whole offset
  // into zeros, and the channel is still kept.
  putBytes(image, 0x2024, {0x00, 0x5A, 0x00, 0x00});
  GetCommDataByFrequency(image, state().WorkingData, state().ChannelList);
  EXPECT_EQ(channelOfSlot(2)->Offset.raw(), "000000000");
}

TEST_F(ChannelCodecTest, EveryFieldSitsInItsOwnBits) {
  ChannelRecord &r = addChannel(2);
  r.StepIndex = 8;
  r.TxInhibit = 1;
  r.Reverse = 0;
  r.Bandwidth = 2;
  r.En_DcsInvert = 1;
  // 0x1A5 needs nine bits: the low byte A5 goes to offset 14 of the record and bit 8 goes into the
  // flag byte at offset 9. The decode code 0x023 fits in eight bits, so its ninth bit stays clear.
  r.En_CDCSS = 0x1A5;
  r.ShiftDir = 1;
  r.Power = 1;
  r.TalkAround = 1;
  r.De_DcsInvert = 0;
  r.De_CDCSS = 0x023;
  r.Compander = 1;
  r.En_CTC_Type = 2;
  r.De_CTC_Type = 1;
  r.DtmfCodeIndex = 15;
  r.En_CTCSS = 20;
  r.De_CTCSS = 51;
  r.OptSignal = 3;
  r.TwoToneIndex = 31;
  r.FiveToneIndex = 99;
  r.Name.assign("AB");
  r.BusyLock = 2;
  r.DtmfPttId = 3;
  r.FiveTonePttId = 5;
  r.SquelchMode = 4;
  r.CustomCtcss = 2541;
  RadioImage image = encode();
  // Shared bytes are traced from the values above. At offset 11, 1111 is DTMF index 15, 01 is
  // De_CTC_Type 1 and 10 is En_CTC_Type 2. At offset 26, 0x53 is FiveTonePttId 5 over DtmfPttId 3.
  // The custom tone is stored high byte first: 2541 = 9 * 256 + 237 = 0x09ED. The last two bytes
  // keep the blank image's zeros.
  const Bytes expected = {
      0x04,        0x35, 0x00, 0x00,                    // receive
      0x00,        0x00, 0x00, 0x00,                    // offset
      8,                                                // step
      0b0011'1001,                                      // TX inhibit, 12.5 kHz, invert, bit 8
      0b0100'1110,                                      // shift 2, power, talk-around, compander
      0b1111'0110,                                      // DTMF memory 15, decode CTCSS, encode DCS
      20,          51,   0xA5, 0x23, 3,    31,   99,    // tones, DCS low bytes, signalling
      'A',         'B',  ' ',  ' ',  ' ',  ' ',         // name
      2,           0x53, 4,    0x09, 0xED, 0x00, 0x00}; // busy, PTT-IDs, squelch, tone
  EXPECT_EQ(bytesAt(image, 0x2020, 32), expected);

  // A copy is needed because r refers to an entry of the list that the decoder is about to
  // overwrite.
  const ChannelRecord before = r;
  GetCommDataByFrequency(image, state().WorkingData, state().ChannelList);
  const ChannelRecord &back = *channelOfSlot(2);
  EXPECT_EQ(back.En_CDCSS, 0x1A5);
  EXPECT_EQ(back.En_DcsBit8, 1);
  EXPECT_EQ(back.De_DcsBit8, 0);
  EXPECT_EQ(back.ShiftDir, 1);
  EXPECT_EQ(back.Name.raw(), withNul("AB") + "   ");
  // Just two fields may differ after the round trip: the decoder fills En_DcsBit8 from the ninth
  // bit of the code, and the short name gains its NUL and blanks. Comparing whole records catches
  // a change in any other field that takes part in the record's equality.
  ChannelRecord expectedBack = before;
  expectedBack.En_DcsBit8 = 1;
  expectedBack.Name = back.Name;
  EXPECT_EQ(back, expectedBack);
}

TEST_F(ChannelCodecTest, ShiftCodesBothWays) {
  // ShiftDir 0, 1 and 2 are sent as 0, 2 and 3 in the low two bits of byte 10. Code 1 is not
  // produced by the encoder, but the decoder accepts it and reads it as 0.
  const int sentFor[] = {0, 2, 3};
  for (int dir = 0; dir < 3; ++dir) {
    resetProgramState();
    addChannel(2).ShiftDir = static_cast<int16>(dir);
    RadioImage image = encode();
    EXPECT_EQ(image.bytes[0x2020 + 10] & 3, sentFor[dir]) << "ShiftDir " << dir;
  }
  const int dirOf[] = {0, 0, 1, 2};
  for (int code = 0; code < 4; ++code) {
    RadioImage image = blankImage();
    // Bit 1 stands for slot 2, and a cleared bit means present; in a blank image the slot would be
    // skipped.
    setBitmapBit(image, 0x0100, 1, false);
    putBytes(image, 0x2020, {0x04, 0x35, 0, 0});
    image.bytes[0x2020 + 10] = static_cast<std::uint8_t>(code);
    GetCommDataByFrequency(image, state().WorkingData, state().ChannelList);
    EXPECT_EQ(channelOfSlot(2)->ShiftDir, dirOf[code]) << "code " << code;
  }
}

TEST_F(ChannelCodecTest, NamesComeBackInTheirEmptyAndShortForms) {
  struct Case {
    Bytes bytes;
    std::string name;
  };
  // A full name has no NUL. A shorter one is cut at its first zero byte or its trailing blanks,
  // then gets a NUL and is filled with blanks to six characters, so in the last row the B behind
  // the zero is lost.
  const Case cases[] = {
      {{'A', 'B', 'C', 'D', 'E', 'F'}, "ABCDEF"},
      {{'A', 'B', ' ', ' ', ' ', ' '}, withNul("AB") + "   "},
      {{0, 0, 0, 0, 0, 0}, withNul("") + "     "},
      {{'A', 0, 'B', 0, 0, 0}, withNul("A") + "    "},
  };
  for (const Case &c : cases) {
    RadioImage image = blankImage();
    setBitmapBit(image, 0x0100, 1, false);
    putBytes(image, 0x2020, {0x04, 0x35, 0, 0});
    putBytes(image, 0x2020 + 19, c.bytes);
    GetCommDataByFrequency(image, state().WorkingData, state().ChannelList);
    EXPECT_EQ(channelOfSlot(2)->Name.raw(), c.name);
  }
  resetProgramState();
  addChannel(2).Name.assign("");
  // An empty name is sent as six zero bytes, whereas a short one such as "AB" is padded with
  // blanks.
  EXPECT_EQ(bytesAt(encode(), 0x2020 + 19, 6), Bytes(6, 0x00));
}

TEST_F(ChannelCodecTest, BitmapsAndPlacesOfEverySlotKind) {
  addChannel(1).ScanFlag = 0;   // channel "0"
  addChannel(200).ScanFlag = 1; // channel "199"
  addChannel(201, "043100000"); // PL1
  addChannel(204, "014500000"); // PU2
  addChannel(205, "043200000"); // VFO1
  addChannel(206, "014600000"); // VFO2
  RadioImage image = encode();
  // Present: bit clear for slots 1, 200, 201, 204; VFO1 and VFO2 have no bit.
  EXPECT_EQ(image.bytes[0x0100], 0xFE);
  // Bit 199 is bit 7 of byte 24, as 199 = 24 * 8 + 7, so clearing it leaves 0x7F. In the next byte
  // bits 0 and 3 are cleared, which leaves 0xF6.
  EXPECT_EQ(image.bytes[0x0100 + 24], 0x7F); // slot 200 = bit 199
  EXPECT_EQ(image.bytes[0x0100 + 25], 0xF6); // slots 201 and 204 = bits 200 and 203
  // Scan: bit clear only where ScanFlag is 0.
  EXPECT_EQ(image.bytes[0x0120], 0xFE);
  EXPECT_EQ(image.bytes[0x0120 + 24], 0xFF);
  // Slots above 200 lie outside the table at 0x2000: 201 is at 0x0180, 204 at 0x02A0, and the two
  // VFOs at 0x01C0 and 0x01E0. Different frequencies show that no two of these were swapped.
  EXPECT_EQ(bytesAt(image, 0x2000, 2), (Bytes{0x04, 0x35}));
  EXPECT_EQ(bytesAt(image, 0x2000 + 32 * 199, 2), (Bytes{0x04, 0x35}));
  EXPECT_EQ(bytesAt(image, 0x0180, 2), (Bytes{0x04, 0x31}));
  EXPECT_EQ(bytesAt(image, 0x02A0, 2), (Bytes{0x01, 0x45}));
  EXPECT_EQ(bytesAt(image, 0x01C0, 2), (Bytes{0x04, 0x32}));
  EXPECT_EQ(bytesAt(image, 0x01E0, 2), (Bytes{0x01, 0x46}));

  GetCommDataByFrequency(image, state().WorkingData, state().ChannelList);
  // Six channels were encoded and five come back, in ascending slot order. ASSERT keeps the loop
  // below from reading entries the decoder did not fill.
  ASSERT_EQ(data().ChannelCount, 5);
  const int order[] = {200, 201, 204, 205, 206};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(st().ChannelList[i].Slot, order[i]);
  EXPECT_EQ(channelOfSlot(1), nullptr); // channel "0" is never read back
}

// With no present bit cleared no memory slot is listed, but both VFOs are, even with a frequency
// of zeros. The FM entry at index 100 likewise counts as used without having a bit.
TEST_F(ChannelCodecTest, BlankImageHoldsOnlyTheTwoVfosAndNoFmPresets) {
  GetCommDataByFrequency(blankImage(), state().WorkingData, state().ChannelList);
  ASSERT_EQ(data().ChannelCount, 2);
  EXPECT_EQ(st().ChannelList[0].Slot, 205);
  EXPECT_EQ(st().ChannelList[1].Slot, 206);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(st().ChannelList[i].RxFreq.raw(), "000000000");
    EXPECT_EQ(st().ChannelList[i].Valid, 1);
  }
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(data().FmChannels[i].Used, 0);
    EXPECT_EQ(data().FmChannels[i].Frequency.raw(), "00000000");
    EXPECT_EQ(data().FmChannels[i].Number, i + 1);
  }
  EXPECT_EQ(data().FmChannels[100].Used, 1);
  EXPECT_EQ(data().FmChannels[100].Frequency.raw(), "00000000");
}

// The list order before the read is the reverse of the order after it: slot 10 moves from index 0
// to index 2 and slot 5 from 1 to 0. Keeping the fields by list position would give slot 5 the
// code 11111, so the decoder must match old and new entries by slot number.
TEST_F(ChannelCodecTest, FieldsTheRadioDoesNotHoldStayWithTheirSlot) {
  // Before the read the list holds slot 10 first, then slot 5.
  ChannelRecord &ten = addChannel(10);
  ten.PttIdCode.assign("11111");
  ten.Scrambler = 3;
  ten.ExtraDisplay = 2;
  ten.SignalRelation = 1;
  ten.Spare2 = 7;
  ChannelRecord &five = addChannel(5);
  five.PttIdCode.assign("22222");
  five.PttIdFlag = 1;
  five.PttIdDecode = 1;
  ChannelRecord &vfo2 = addChannel(206);
  // addChannel sets the flag to 1, so a 0 after the read can only be the slot's earlier value.
  vfo2.ScanFlag = 0;
  vfo2.PttIdCode.assign("33333");
  RadioImage image = encode();
  // The radio also holds slot 7, which had no channel before the read.
  putBytes(image, 0x2000 + 32 * 6, {0x04, 0x36, 0, 0});
  // Slot 7 is bit 6 and its record starts at 0x2000 + 32 * 6 = 0x20C0; both the bit and the
  // frequency are set by hand because the list had no such channel to encode.
  setBitmapBit(image, 0x0100, 6, false);

  GetCommDataByFrequency(image, state().WorkingData, state().ChannelList);
  ASSERT_EQ(data().ChannelCount, 5); // 5, 7, 10, VFO1, VFO2
  const ChannelRecord &r5 = *channelOfSlot(5);
  const ChannelRecord &r7 = *channelOfSlot(7);
  const ChannelRecord &r10 = *channelOfSlot(10);
  EXPECT_EQ(r5.PttIdCode.raw(), "22222");
  EXPECT_EQ(r5.PttIdFlag, 1);
  EXPECT_EQ(r5.PttIdDecode, 1);
  EXPECT_EQ(r5.Scrambler, 0);
  EXPECT_EQ(r10.PttIdCode.raw(), "11111");
  EXPECT_EQ(r10.Scrambler, 3);
  EXPECT_EQ(r10.ExtraDisplay, 2);
  EXPECT_EQ(r10.SignalRelation, 1);
  EXPECT_EQ(r10.Spare2, 7);
  // A slot that had no channel gets what a new channel has.
  EXPECT_EQ(r7.PttIdCode.raw(), "00000");
  EXPECT_EQ(r7.Scrambler, 0);
  EXPECT_EQ(r7.PttIdFlag, 0);
  EXPECT_EQ(r7.SignalRelation, 0);
  EXPECT_EQ(channelOfSlot(205)->PttIdCode.raw(), "00000");
  // VFO2 has no scan bit: its scan flag stays with the slot too.
  EXPECT_EQ(channelOfSlot(206)->ScanFlag, 0);
  EXPECT_EQ(channelOfSlot(206)->PttIdCode.raw(), "33333");
}

TEST_F(ChannelCodecTest, CustomToneIsReadUnsignedAndAnImpossibleOneBecomesTheDefault) {
  struct Case {
    std::uint8_t high, low;
    int tone;
  };
  // The high byte comes first: 0x05E7 = 5 * 256 + 231 = 1511. The largest value kept is 32767;
  // 0x8000 is 32768 when read unsigned, too big for a signed 16-bit field, and is replaced by
  // 1511.
  const Case cases[] = {{0x05, 0xE7, 1511},
                        {0x09, 0xED, 2541},
                        {0x7F, 0xFF, 32767},
                        {0x80, 0x00, 1511},
                        {0xFF, 0xFF, 1511}};
  for (const Case &c : cases) {
    RadioImage image = blankImage();
    setBitmapBit(image, 0x0100, 1, false);
    putBytes(image, 0x2020, {0x04, 0x35, 0, 0});
    putBytes(image, 0x2020 + 28, {c.high, c.low});
    GetCommDataByFrequency(image, state().WorkingData, state().ChannelList);
    EXPECT_EQ(channelOfSlot(2)->CustomCtcss, c.tone);
  }
}

TEST_F(ChannelCodecTest, FmPresetsTheirBitmapAndTheVfo) {
  auto &fm = data().FmChannels;
  // The loop runs to 100 inclusive because the FM VFO follows the hundred presets in the same
  // array.
  for (int i = 0; i <= 100; ++i) {
    fm[i].Number = static_cast<int16>(i + 1);
    fm[i].Frequency.assign("00000000");
  }
  fm[0].Used = 1;
  fm[0].Frequency.assign("01080000");
  fm[9].Used = 1;
  fm[9].Frequency.assign("00881000");
  fm[99].Frequency.assign(""); // unused and empty
  fm[100].Used = 1;
  fm[100].Frequency.assign("01001000");
  RadioImage image = encode();
  EXPECT_EQ(bytesAt(image, 0x0610, 4), (Bytes{0x01, 0x08, 0x00, 0x00}));
  EXPECT_EQ(bytesAt(image, 0x0610 + 36, 4), (Bytes{0x00, 0x88, 0x10, 0x00}));
  // An empty preset text becomes four 0xFF bytes, unlike an empty channel offset, which becomes
  // zeros.
  EXPECT_EQ(bytesAt(image, 0x0610 + 396, 4), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(bytesAt(image, 0x0600, 4), (Bytes{0x01, 0x00, 0x10, 0x00}));
  EXPECT_EQ(image.bytes[0x0260], 0xFE);
  // Index 9 is bit 1 of the second bitmap byte, and a cleared bit means used, hence 0xFD.
  EXPECT_EQ(image.bytes[0x0261], 0xFD);
  // This byte covers bits 96 to 103. It stays 0xFF although entry 100 is used, since the FM VFO is
  // not recorded in the bitmap.
  EXPECT_EQ(image.bytes[0x026C], 0xFF);
  EXPECT_EQ(bytesAt(image, 0x026D, 3), Bytes(3, 0xFF));

  // A used bit over a field of no frequency is not a preset; letters read as none.
  setBitmapBit(image, 0x0260, 99, false);
  // Offset 8 is the preset at index 2, four bytes for each preset, and 0x0A holds a nibble that is
  // not a decimal digit. Both this preset and index 99 get a cleared bit, yet must read back as
  // unused with a text of F characters.
  putBytes(image, 0x0610 + 8, {0x01, 0x0A, 0x00, 0x00});
  setBitmapBit(image, 0x0260, 2, false);
  GetCommDataByFrequency(image, state().WorkingData, state().ChannelList);
  EXPECT_EQ(fm[0].Used, 1);
  EXPECT_EQ(fm[9].Frequency.raw(), "00881000");
  EXPECT_EQ(fm[1].Used, 0);
  EXPECT_EQ(fm[99].Used, 0);
  EXPECT_EQ(fm[99].Frequency.raw(), "FFFFFFFF");
  EXPECT_EQ(fm[2].Used, 0);
  EXPECT_EQ(fm[2].Frequency.raw(), "FFFFFFFF");
  EXPECT_EQ(fm[100].Used, 1);
  EXPECT_EQ(fm[100].Frequency.raw(), "01001000");
}

} // namespace
} // namespace codectest
