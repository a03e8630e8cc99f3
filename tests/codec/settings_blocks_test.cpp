// Options, scan, alert and communication-book blocks.

#include "codec_support.h"

#include "core/defaults.h"
#include "link/codec_settings.h"

namespace codectest {
namespace {

// Checks how the option, scan, alert and communication-book records become image bytes and how
// they are read back, one block at a time. A test fills the shared program state or patches an
// image, calls the block's SetCommDataBy or GetCommDataBy function, and compares exact bytes at
// fixed addresses or the resulting fields. Encoders and decoders work on the same working data, so
// the scan and alert test copies its records and resets the state before it reads them back.
// Writing the book also reorders its records, and the checks that follow such a write count on the
// new order.
class SettingsCodecTest : public CodecTest {};

TEST_F(SettingsCodecTest, OptionWordsFlagsAndTheirBytes) {
  OptionType &o = settings().OptionData;
  // Each word goes out as a single byte in the order of kOptionWords, so the values 1 to 14 show
  // by their number which word has landed in a wrong place.
  for (int i = 0; i < 14; ++i)
    o.*kOptionWords[i] = static_cast<int16>(i + 1); // DisplayMode .. SubDisplay
  o.SqlKey = 1;
  o.FullBand = 1;
  o.VoicePrompt = 1;
  settings().DtmfData.Ani = 1;
  data().OptRadioFlag = 1;
  o.DisplayOption = 1;
  o.Tot = 27;
  o.AutoPowerOff = 3;
  o.BusyLockOption = 2;
  settings().DtmfData.SendTime = 4;
  o.PowerSave = 5;
  o.ToneBurst = 4;
  o.VoxLevel = 10;
  o.VoxDelay = 5;
  o.TailEliminationMode = 3;
  o.FunctionFlagB = 1;
  o.FunctionFlagC = 1;
  data().OptPf1Key = 2;
  RadioImage image = blankImage();
  ASSERT_TRUE(SetCommDataByOption(image, state().WorkingData));
  // The flag byte 0x9D is 1001 1101: SqlKey, FullBand, Ani, OptRadioFlag and VoicePrompt stand in
  // bits 0, 2, 3, 4 and 7. In the last byte, 0x0A, FunctionFlagB and FunctionFlagC take bits 1 and
  // 3. The zeros at 0x022E and 0x0233 belong to no field set above.
  const Bytes expected = {1,    2,  3, 4, 5, 6, 7, 8, 9,  10, 11, 12, 13, 14, // 0x0220..0x022D
                          0,    2,                                            // spare, PF1 key
                          0x9D,                                               // flags
                          1,    27, 0, 3, 2, 4, 5, 4, 10, 5,  3,              // 0x0231..0x023B
                          0x0A};                                              // function flags
  EXPECT_EQ(bytesAt(image, 0x0220, 29), expected);
}

TEST_F(SettingsCodecTest, OptionDecodingRepairsOnlyPf1KeyAndDisplayOption) {
  struct Case {
    int address;
    int byte;
    int expected;
  };
  // The cases sit on both sides of each limit: a PF1 key of 4 is kept and 5 becomes 0, a display
  // option of 1 is kept and 2 becomes 0. Tot and DisplayMode come through as read, so a range
  // check added to either would fail here.
  const Case cases[] = {{0x022F, 5, 0}, {0x022F, 4, 4},     {0x0231, 2, 0},
                        {0x0231, 1, 1}, {0x0232, 200, 200}, {0x0220, 99, 99}};
  for (const Case &c : cases) {
    RadioImage image = blankImage();
    image.bytes[c.address] = static_cast<std::uint8_t>(c.byte);
    GetCommDataByOption(image, state().WorkingData);
    const OptionType &o = settings().OptionData;
    // An address without a branch of its own falls through to DisplayMode, so a case for a further
    // field needs a new branch.
    const int got = c.address == 0x022F   ? data().OptPf1Key
                    : c.address == 0x0231 ? o.DisplayOption
                    : c.address == 0x0232 ? o.Tot
                                          : o.DisplayMode;
    EXPECT_EQ(got, c.expected) << std::hex << c.address << " = " << std::dec << c.byte;
  }
}

TEST_F(SettingsCodecTest, FlagBytesDecodeBitByBitAndIgnoreTheirUnusedBits) {
  RadioImage image = blankImage();
  // Bits 1, 3, 4 and 6 are set, and the list below starts at bit 0. The pattern reads the same
  // from both ends, so it is the 0x9D of the test that encodes the flags which fixes the bit
  // order.
  image.bytes[0x0230] = 0b0101'1010; // tail elimination, Ani, radio flag, alarm
  image.bytes[0x023C] = 0xFF;        // unused bits set as well
  GetCommDataByOption(image, state().WorkingData);
  const OptionType &o = settings().OptionData;
  EXPECT_EQ((std::vector<int>{o.SqlKey, o.TailElimination, o.FullBand, settings().DtmfData.Ani,
                              data().OptRadioFlag, o.MainSelect, o.Alarm, o.VoicePrompt}),
            (std::vector<int>{0, 1, 0, 1, 1, 0, 1, 0}));
  EXPECT_EQ((std::vector<int>{o.FunctionFlagA, o.FunctionFlagB, o.FunctionFlagC}),
            (std::vector<int>{1, 1, 1}));
  RadioImage again = blankImage();
  ASSERT_TRUE(SetCommDataByOption(again, state().WorkingData));
  // Only bits 0, 1 and 3 have a field, so the 0xFF that was read goes out as 0x0B; the unused bits
  // do not travel through the records.
  EXPECT_EQ(again.bytes[0x023C], 0x0B);
}

TEST_F(SettingsCodecTest, PowerOnText) {
  settings().OptionData.PowerOnText.assign("HI!");
  RadioImage image = blankImage();
  ASSERT_TRUE(SetCommDataByOption(image, state().WorkingData));
  Bytes expected = {'H', 'I', '!'};
  expected.resize(12, 0x00);
  EXPECT_EQ(bytesAt(image, 0x03E0, 12), expected);
  GetCommDataByOption(image, state().WorkingData);
  // The image fills the place with zeros, while the record gets one NUL and then blanks: 3
  // characters, 1 NUL and 8 blanks make 12.
  EXPECT_EQ(settings().OptionData.PowerOnText.raw(), withNul("HI!") + std::string(8, ' '));

  // A 0xFF ends the text just as a zero does, and the 'C' behind it is not picked up.
  putBytes(image, 0x03E0, {'A', 'B', 0xFF, 'C'});
  GetCommDataByOption(image, state().WorkingData);
  EXPECT_EQ(settings().OptionData.PowerOnText.text(), "AB");
  // A text that fills all 12 bytes has no terminator, in the image or in the record.
  putBytes(image, 0x03E0, Bytes(12, 'X'));
  GetCommDataByOption(image, state().WorkingData);
  EXPECT_EQ(settings().OptionData.PowerOnText.raw(), std::string(12, 'X'));
}

TEST_F(SettingsCodecTest, ScanAndAlertAreByteCopiesAroundTheUnusedAlertByte) {
  for (int k = 0; k < 14; ++k)
    settings().ScanData.*kScanBytes[k] = static_cast<byte>(0xB0 + k);
  for (int k = 0; k < 12; ++k)
    settings().AlertData.*kAlertBytes[k] = static_cast<byte>(0xA0 + k);
  RadioImage image = blankImage();
  image.bytes[0x03A7] = 0x77; // what a radio may hold there
  SetCommDataByScan(image, state().WorkingData);
  SetCommDataByAlert(image, state().WorkingData);
  EXPECT_EQ(bytesAt(image, 0x03B0, 14), (Bytes{0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8,
                                               0xB9, 0xBA, 0xBB, 0xBC, 0xBD}));
  // The zero at index 7 is the unused byte, overwriting the 0x77. From there on a field's offset
  // is one more than its index: kAlertBytes[7], holding 0xA7, goes to 0x03A8.
  EXPECT_EQ(bytesAt(image, 0x03A0, 13),
            (Bytes{0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0x00, 0xA7, 0xA8, 0xA9, 0xAA, 0xAB}));
  const ScanType scan = settings().ScanData;
  const AlertType alert = settings().AlertData;
  resetProgramState();
  image.bytes[0x03A7] = 0x77;
  GetCommDataByScan(image, state().WorkingData);
  GetCommDataByAlert(image, state().WorkingData);
  EXPECT_EQ(settings().ScanData, scan);
  EXPECT_EQ(settings().AlertData, alert);
}

TEST_F(SettingsCodecTest, CallIdsAndNamesOfTheBook) {
  auto &book = data().CommBook;
  SetCommBookDefaults();
  book[0].CallId.assign("123");
  book[0].Name.assign("ABCDEF");
  book[1].CallId.assign("12A");
  book[1].Name.assign("XY");
  RadioImage image = blankImage();
  ASSERT_TRUE(SetCommDataByDTMFCommuBook(image, state().WorkingData));
  // Sorted first: "123" (0x123BB) < "12A" (0x12ABB) < empty.
  EXPECT_EQ(bytesAt(image, 0x1980, 5), (Bytes{0x31, 0x32, 0x33, 0x00, 0x00}));
  EXPECT_EQ(bytesAt(image, 0x1985, 5), Bytes(5, 0x00)); // not digits: written empty
  EXPECT_EQ(bytesAt(image, 0x1C00, 8), (Bytes{'A', 'B', 'C', 'D', 'E', 'F', 0, 0}));
  EXPECT_EQ(bytesAt(image, 0x1C08, 8), (Bytes{'X', 'Y', ' ', ' ', ' ', ' ', 0, 0}));
  EXPECT_EQ(bytesAt(image, 0x1C10, 8), (Bytes{' ', ' ', ' ', ' ', ' ', ' ', 0, 0}));

  // Entry 7 is patched at 5 bytes per call ID and 8 per name. Its ID stops at the 'A' (0x41), so
  // the digits 3 and 4 after it are lost and "12" remains.
  putBytes(image, 0x1980 + 5 * 7, {0x31, 0x32, 0x41, 0x33, 0x34});
  putBytes(image, 0x1C00 + 8 * 7, {'N', 'O', 0xFF, 'P', 0, 0});
  GetCommDataByDTMFCommuBook(image, state().WorkingData);
  EXPECT_EQ(book[0].CallId.raw(), withNul("123") + " ");
  EXPECT_EQ(book[0].Name.raw(), "ABCDEF");
  EXPECT_EQ(book[1].CallId.raw(), withNul("") + "    ");
  // The name was written padded with blanks, but reading takes trailing blanks off and ends the
  // text with a NUL.
  EXPECT_EQ(book[1].Name.raw(), withNul("XY") + "   ");
  EXPECT_EQ(book[2].Name.raw(), withNul("") + "     ");
  EXPECT_EQ(book[7].CallId.raw(), withNul("12") + "  ");
  EXPECT_EQ(book[7].Name.raw(), withNul("NO") + "   ");
  for (int a = 0; a < 128; ++a)
    EXPECT_EQ(book[a].Index, a);
}

// Only ASCII digits make a call ID; a digit of another script is no number.
TEST_F(SettingsCodecTest, ACallIdOfOtherThanAsciiDigitsIsWrittenEmpty) {
  auto &book = data().CommBook;
  SetCommBookDefaults();
  book[0].CallId.assign("1\xB2"); // '²' in Windows-1252
  book[0].Name.assign("SUPER");
  RadioImage image = blankImage();
  ASSERT_TRUE(SetCommDataByDTMFCommuBook(image, state().WorkingData));
  // The record must still be first after the sort; otherwise the zeros below could be those of an
  // entry that was empty from the start.
  ASSERT_EQ(book[0].Name.text(), "SUPER");
  EXPECT_EQ(bytesAt(image, 0x1980, 5), Bytes(5, 0x00));
}

TEST_F(SettingsCodecTest, WritingTheBookSortsTheRecordsThemselves) {
  auto &book = data().CommBook;
  const char *ids[] = {"", "500", "20", "99999", "00001"};
  SetCommBookDefaults();
  for (int a = 0; a < 5; ++a) {
    book[a].CallId.assign(ids[a]);
    // The names N0 to N4 mark where each record stood, which shows later that ID and name moved
    // together.
    book[a].Name.assign(std::string("N") + char('0' + a));
  }
  RadioImage image = blankImage();
  ASSERT_TRUE(SetCommDataByDTMFCommuBook(image, state().WorkingData));
  // Keys: "00001", "20BBB", "500BB", "99999", then the empty ones.
  const char *order[] = {"00001", "20", "500", "99999"};
  for (int a = 0; a < 4; ++a) {
    EXPECT_EQ(book[a].CallId.text(), order[a]);
    // Index is renumbered to the new position, so it does not tell where a record stood before the
    // write.
    EXPECT_EQ(book[a].Index, a);
  }
  EXPECT_EQ(book[4].Name.text(), "N0"); // the first empty ID, the others after it
  EXPECT_EQ(book[127].Index, 127);
}

} // namespace
} // namespace codectest
