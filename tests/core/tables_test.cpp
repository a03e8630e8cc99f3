#include "core/tables.h"

#include <gtest/gtest.h>

using namespace kt36;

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
  struct Case {
    int value;
    const char *code, *item;
  } cases[] = {{0, "000N", "D000N"},
               {19, "023N", "D023N"},
               {511, "777N", "D777N"},
               {512, "000I", "D000I"},
               {531, "023I", "D023I"},
               {1023, "777I", "D777I"},
               {600 - 512 + 1024, "000N", "D000N"}};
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
}

TEST(Tables, ListTexts) {
  EXPECT_EQ(StepTexts(),
            (QStringList{"2.5K", "5K", "6.25K", "10K", "12.5K", "20K", "25K", "30K", "50K"}));
  EXPECT_EQ(kStepKHz.size(), 9u);
  EXPECT_EQ(BandwidthTexts(), (QStringList{"25KHz", "12.5KHz"}));
  EXPECT_EQ(BandwidthCellText(0), "25K");
  EXPECT_EQ(BandwidthCellText(1), "12.5K");
  EXPECT_EQ(BandwidthCellText(2), "20K");
  EXPECT_EQ(BandwidthCellText(3), "12.5K");
  EXPECT_EQ(kTone5StandardTexts.size(), 15);
}

} // namespace
