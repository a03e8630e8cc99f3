/*
 * Pins the strings that the lookup functions give for numeric settings, above all for values
 * outside a table. Band plans and CTCSS tones then give an empty string, while DCS values and
 * channel tone cells fall back to a fixed entry. The tests change no shared state, so their order
 * does not matter.
 */
#include "core/tables.h"

#include <gtest/gtest.h>

namespace {

TEST(Tables, BandPlanTexts) {
  EXPECT_EQ(BandPlanTextOf(0), "UHF(RX:400 - 510 MHz TX:400 - 480 MHz) VHF(136 - 174 MHz)");
  EXPECT_EQ(BandPlanTextOf(1), "UHF(430 - 432 MHz) VHF(144 - 146 MHz)");
  EXPECT_EQ(BandPlanTextOf(2), "");
  EXPECT_EQ(BandPlanTextOf(-1), "");
}

TEST(Tables, CtcssTonesAreTheFiftyOneStandardTonesInOrder) {
  const QStringList texts = CtcssToneTexts();
  ASSERT_EQ(texts.size(), 51);
  EXPECT_EQ(texts.first(), "62.5");
  EXPECT_EQ(texts[13], "100.0");
  EXPECT_EQ(texts[20], "127.3"); // the tone of new channels
  EXPECT_EQ(texts.last(), "254.1");
  for (int i = 1; i < kCtcssToneCount; ++i)
    EXPECT_LT(kCtcssTones[i - 1], kCtcssTones[i]) << i;
  EXPECT_EQ(CtcssToneText(51), "");
  EXPECT_EQ(CtcssToneText(-1), "");
  EXPECT_EQ(TenthsText(kDefaultCustomCtcss), "151.1");
}

TEST(Tables, DcsTexts) {
  // Values 0 to 511 are normal codes and 512 to 1023 the same codes inverted, with the low nine
  // bits shown as three octal digits: 531 - 512 = 19, which is 023, so "023I". The last two rows,
  // 1112 and -1, lie outside and give code 000 normal.
  struct Case {
    int value;
    const char *code, *item;
  } cases[] = {{0, "000N", "D000N"},
               {19, "023N", "D023N"},
               {511, "777N", "D777N"},
               {512, "000I", "D000I"},
               {531, "023I", "D023I"},
               {1023, "777I", "D777I"},
               {600 - 512 + 1024, "000N", "D000N"},
               {-1, "000N", "D000N"}};
  for (const auto &c : cases) {
    EXPECT_EQ(DcsCodeText(c.value), c.code) << c.value;
    EXPECT_EQ(DcsItemText(c.value), c.item) << c.value;
  }
  EXPECT_EQ(DcsOctalText(8), "010");
  EXPECT_EQ(DcsOctalText(600), "000");
  const QStringList codes = DcsCodeTexts();
  ASSERT_EQ(codes.size(), 512);
  EXPECT_EQ(codes[19], "023N");
  const QStringList items = DcsItemTexts();
  ASSERT_EQ(items.size(), 1024);
  EXPECT_EQ(items[531], "D023I");
  for (int v = 0; v < 1024; ++v)
    ASSERT_EQ(items[v], DcsItemText(v)) << v;
}

// One rule for the grid's tone cells and the printed channel blocks.
TEST(Tables, ChannelToneTexts) {
  // Type 1 reads only ctcss, where 51, one past the last tone, selects the custom text and other
  // bad indexes give the first tone. Type 2 takes its polarity from invert, not from dcs: 600
  // falls back to 000 but keeps the "I".
  struct Case {
    int type, ctcss, dcs, invert;
    const char *text;
  } cases[] = {{1, 0, 0, 0, "62.5"},    {1, 50, 0, 0, "254.1"},  {1, 51, 0, 0, "Own"},
               {1, 52, 0, 0, "62.5"},   {1, 53, 0, 0, "62.5"},   {1, -1, 0, 0, "62.5"},
               {2, 0, 19, 0, "D023N"},  {2, 0, 19, 1, "D023I"},  {2, 0, 19, 7, "D023I"},
               {2, 0, 19, -1, "D023N"}, {2, 0, 511, 0, "D777N"}, {2, 0, 512, 0, "D000N"},
               {2, 0, 600, 1, "D000I"}, {2, 0, -3, 0, "D000N"},  {0, 13, 19, 1, "None"},
               {3, 13, 19, 1, "None"},  {-1, 13, 19, 1, "None"}};
  for (const Case &c : cases)
    EXPECT_EQ(ChannelToneText(c.type, c.ctcss, c.dcs, c.invert, "None", "Own"), c.text)
        << c.type << " " << c.ctcss << " " << c.dcs << " " << c.invert;
}

TEST(Tables, ListTexts) {
  EXPECT_EQ(StepTexts(),
            (QStringList{"2.5K", "5K", "6.25K", "10K", "12.5K", "20K", "25K", "30K", "50K"}));
  EXPECT_EQ(kStepKHz.size(), 9u);
  EXPECT_EQ(BandwidthTexts(), (QStringList{"25KHz", "12.5KHz"}));
  EXPECT_EQ(BandwidthCellText(0), "25K");
  EXPECT_EQ(BandwidthCellText(1), "12.5K");
  // Cells accept more values than the two-entry list offers.
  EXPECT_EQ(BandwidthCellText(2), "20K");
  EXPECT_EQ(BandwidthCellText(3), "12.5K");
  EXPECT_EQ(kTone5StandardTexts.size(), 15);
}

} // namespace
