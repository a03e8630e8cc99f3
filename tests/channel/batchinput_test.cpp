/*
 * Checks how text typed into the numbered boxes becomes a stored value, from a single key press to
 * the decoded number. BatchBoxKeyPress filters keys, RangeBoxText and StepBoxText bound a text,
 * and NormaliseBatchBox puts a box into its final form. ParseToneText, NumberFromText and
 * DefaultData then turn texts into values. The frequency and offset rules depend on the band plan
 * in force, so a plan has to be chosen before a box is normalised. Most tests are tables of input
 * and expected output, which makes a new rule a matter of adding a row.
 */
#include "channel/batchinput.h"

#include "tests/channel/batchfixture.h"

#include <gtest/gtest.h>

using batchtest::BatchFixture;

namespace {

class BatchInputTest : public BatchFixture {
protected:
  // Box `index` holding `text` (box 8 holding `startId`), after leaving it.
  static QString normalised(int index, const QString &text, const QString &startId = "0") {
    BatchBoxTexts boxes;
    boxes[BoxStartId] = startId;
    boxes[BoxIdentifier] = startId;
    boxes[static_cast<std::size_t>(index)] = text;
    NormaliseBatchBox(boxes, index);
    return boxes[static_cast<std::size_t>(index)];
  }
};

struct BoxCase {
  int plan;
  int box;
  const char *in;
  const char *out;
  const char *startId = "0"; // box 8, or box 10 for box 11
};

// Each row sets its own band plan, so one table may mix both plans. The two ID boxes are filled
// before the box under test. The other way round, a row that tests BoxStartId or BoxIdentifier
// would lose its input to `startId`.
void expectBoxes(const std::initializer_list<BoxCase> &cases) {
  for (const BoxCase &c : cases) {
    BatchFixture::useBandPlan(c.plan);
    BatchBoxTexts boxes;
    boxes[BoxStartId] = c.startId;
    boxes[BoxIdentifier] = c.startId;
    boxes[static_cast<std::size_t>(c.box)] = c.in;
    NormaliseBatchBox(boxes, c.box);
    EXPECT_EQ(boxes[static_cast<std::size_t>(c.box)], c.out)
        << "plan " << c.plan << ", box " << c.box << ", \"" << c.in << "\"";
  }
}

} // namespace

TEST_F(BatchInputTest, StartFrequenciesAreClampedAndSnappedInBothBandPlans) {
  // Frequencies count in units of 10 Hz and snap down to a multiple of 250 or 625 units. 431.0013
  // is 130 units above 431 and falls to 431, although 250 is nearer, while 431.00625 is 625 units
  // above and stays. A value between two bands goes to the nearer limit: in plan 0, 200 becomes
  // 174 and 300 becomes 400. Receiving reaches past 480 there, transmitting does not.
  expectBoxes({
      {1, BoxRxStart, "431.0013", "431.00000"},
      {1, BoxRxStart, "431.00625", "431.00625"},
      {1, BoxRxStart, "500", "432.00000"},
      {1, BoxRxStart, "", "430.00000"},
      {1, BoxRxStart, ".", "430.00000"},
      {1, BoxRxStart, "145.0037", "145.00250"},
      {1, BoxTxStart, "433", "432.00000"},
      {1, BoxTxStart, "", "430.00000"},
      {0, BoxRxStart, "480.5", "480.50000"},
      {0, BoxRxStart, "136.0013", "136.00000"},
      {0, BoxRxStart, "200", "174.00000"},
      {0, BoxRxStart, "", "400.00000"},
      {0, BoxTxStart, "480.5", "480.00000"},
      {0, BoxTxStart, "300", "400.00000"},
      {0, BoxTxStart, "", "400.00000"},
  });
  EXPECT_TRUE(box.shown().empty()) << "the normalisers never warn";
}

TEST_F(BatchInputTest, StepsGoOntoTheRasterAndStayAtMost1000) {
  for (const int stepBox : {BoxRxStep, BoxTxStep}) {
    // Steps are in kHz on the same two rasters, 2.5 and 6.25, and round down: 12.3 gives 10 and 7
    // gives 5, but 18.75 stays as three times 6.25. Anything below the smallest raster step
    // becomes 0, as 0.5 does.
    expectBoxes({
        {1, stepBox, "12.3", "10"},
        {1, stepBox, "6.25", "6.25"},
        {1, stepBox, "7", "5"},
        {1, stepBox, "18.75", "18.75"},
        {1, stepBox, "0.5", "0"},
        {1, stepBox, "12.5", "12.5"},
        {1, stepBox, "1000", "1000"},
        {1, stepBox, "5000", "1000"},
        {1, stepBox, "", "0"},
    });
  }
}

TEST_F(BatchInputTest, OffsetsGoOntoTheRasterAndNeverLeave32Bits) {
  // The span that replaces an oversized offset runs from the lowest to the highest transmit limit:
  // 432 - 144 = 288 in plan 1 and 480 - 136 = 344 in plan 0.
  expectBoxes({
      {1, BoxOffset, "0.6", "0.60000"},
      {1, BoxOffset, "1.00625", "1.00625"},
      {1, BoxOffset, "0.0013", "0.00000"},
      {1, BoxOffset, "", "0.00000"},
      {1, BoxOffset, "5", "5.00000"},
      // The largest offset a signed 32-bit count of 10 Hz holds is kept (and
      // snapped); one more is cut to the span of the transmit bands.
      {1, BoxOffset, "21474.83647", "21474.83500"},
      {1, BoxOffset, "21474.83648", "288.00000"},
      {0, BoxOffset, "99999999", "344.00000"},
  });
}

TEST_F(BatchInputTest, CountsAndIdentifiers) {
  // A step box is cut to the number of digits in its ID, given in the fifth column: "12" under ID
  // "5" becomes "1", but under "007" it stays. Leading zeros therefore count and must survive in
  // the ID itself. An identifier of "12" gives way to "000", whereas "1234" is kept.
  expectBoxes({
      {1, BoxDecodeInterval, "", "0"},
      {1, BoxEncodeInterval, "7", "7"},
      {1, BoxStartId, "", "0"},
      {1, BoxStartId, "007", "007"},
      {1, BoxIdStep, "12", "1", "5"},
      {1, BoxIdStep, "12", "12", "007"},
      {1, BoxIdStep, "", "0", "5"},
      {1, BoxIdentifier, "12", "000"},
      {1, BoxIdentifier, "1234", "1234"},
      {1, BoxIdentifier, "", "000"},
      {1, BoxIdentifierStep, "12345", "1234", "1234"},
      {1, BoxNamePrefix, "CH 1", "CH 1"},
  });
}

TEST_F(BatchInputTest, EveryNormaliserIsIdempotent) {
  const char *inputs[] = {"",     ".",   "0",     "431.0013", "145.00625", "500",
                          "12.3", "7",   "18.75", "0.0013",   "99999999",  "21474.83648",
                          "12",   "007", "1234",  "000",      "5000"};
  for (const int plan : {0, 1}) {
    useBandPlan(plan);
    for (int index = 0; index < kBatchBoxCount; ++index) {
      for (const char *in : inputs) {
        BatchBoxTexts boxes;
        boxes.fill(QString::fromLatin1(in));
        // Set after the fill, these give the two step boxes known lengths to be cut to, two and
        // four digits.
        boxes[BoxStartId] = QStringLiteral("05");
        boxes[BoxIdentifier] = QStringLiteral("0005");
        NormaliseBatchBox(boxes, index);
        const BatchBoxTexts once = boxes;
        NormaliseBatchBox(boxes, index);
        // Comparing the whole array also catches a second pass that changes a neighbouring box.
        EXPECT_EQ(boxes, once) << "plan " << plan << ", box " << index << ", \"" << in << "\"";
      }
    }
  }
}

TEST_F(BatchInputTest, StepDataFreSnapsAgainstTheBandThatHoldsTheFrequency) {
  struct Case {
    int plan;
    double in;
    bool isRx;
    double out;
  } cases[] = {
      {1, 145.0013, true, 145.0}, // VHF band, raster from 144
      {1, 433.0013, true, 433.0}, // no band: band 0, raster from 430
      {1, 431.00625, false, 431.00625},
      {0, 480.0013, true, 480.0},     // receive-only part of UHF in plan 0
      {0, 136.00375, false, 136.0025} // 375 units from 136: neither raster
  };
  for (const Case &c : cases) {
    useBandPlan(c.plan);
    // The result comes out of floating-point arithmetic, so the comparison allows a few units in
    // the last place instead of asking for identical bits.
    EXPECT_DOUBLE_EQ(StepDataFre(c.in, c.isRx), c.out) << c.in;
  }
}

TEST(BatchBoxRules, RangeBoxesHoldAWholeChannelNumber) {
  // The result stays within 1 to 199 and fractions are cut, not rounded: 12.7 gives 12, and 0.5
  // gives 0, which is then raised to 1. Text that is no number also ends at 1.
  const struct {
    const char *in;
    const char *out;
  } cases[] = {{"", "1"},  {"abc", "1"},   {"0", "1"},     {"-5", "1"},    {"0.5", "1"},
               {"1", "1"}, {"12.7", "12"}, {"199", "199"}, {"200", "199"}, {"99999", "199"}};
  for (const auto &c : cases)
    EXPECT_EQ(RangeBoxText(c.in), c.out) << c.in;
}

TEST(BatchBoxRules, StepBoxesCapAtTyping) {
  // The cap must not disturb a half-typed number, so "." and the empty text pass unchanged. Only
  // leaving the box, through NormaliseBatchBox, turns an empty step into "0".
  EXPECT_EQ(StepBoxText("1001"), "1000");
  EXPECT_EQ(StepBoxText("1000"), "1000");
  EXPECT_EQ(StepBoxText("12.5"), "12.5");
  EXPECT_EQ(StepBoxText("."), ".");
  EXPECT_EQ(StepBoxText(""), "");
}

TEST(BatchBoxRules, KeysOfTheBoxes) {
  const int letterA = 'a';
  // The key goes in by reference and comes back as 0 when it is refused. Enter is swallowed too,
  // but is reported through the return value so that the caller can act on it. Backspace (8) and
  // 127 pass even where the box's rule takes digits only.
  const struct {
    const char *what;
    EditorCharRule rule;
    int key;
    int out;
    bool enter;
  } cases[] = {
      {"copy", batchBoxCharRule(BoxRxStart), 3, 0, false},
      {"paste", batchBoxCharRule(BoxStartId), 22, 0, false},
      {"cut", batchBoxCharRule(BoxNamePrefix), 24, 0, false},
      {"enter", batchBoxCharRule(BoxRxStart), 13, 0, true},
      {"non-ASCII", batchBoxCharRule(BoxNamePrefix), 0xE9, 0, false},
      {"backspace", batchBoxCharRule(BoxStartId), 8, 8, false},
      {"delete code", batchBoxCharRule(BoxStartId), 127, 127, false},
      {"point in frequency", batchBoxCharRule(BoxOffset), '.', '.', false},
      {"letter in frequency", batchBoxCharRule(BoxTxStep), letterA, 0, false},
      {"letter in name", batchBoxCharRule(BoxNamePrefix), letterA, letterA, false},
      {"capital in name", batchBoxCharRule(BoxNamePrefix), 'Z', 'Z', false},
      {"digit in name", batchBoxCharRule(BoxNamePrefix), '7', '7', false},
      {"space in name", batchBoxCharRule(BoxNamePrefix), ' ', 0, false},
      {"point in name", batchBoxCharRule(BoxNamePrefix), '.', 0, false},
      {"point in ID", batchBoxCharRule(BoxStartId), '.', 0, false},
      {"digit in interval", batchBoxCharRule(BoxDecodeInterval), '4', '4', false},
      {"letter in range", isDigitChar, letterA, 0, false},
  };
  for (const auto &c : cases) {
    int key = c.key;
    EXPECT_EQ(BatchBoxKeyPress(key, c.rule), c.enter) << c.what;
    EXPECT_EQ(key, c.out) << c.what;
  }
}

TEST(BatchBoxRules, CustomToneKeys) {
  // No rule is passed here: digits, the point and the two deleting codes get through, and a minus
  // sign is refused.
  const struct {
    int key;
    int out;
    bool enter;
  } cases[] = {{3, 0, false},     {22, 0, false},    {24, 0, false},  {13, 0, true},
               {200, 0, false},   {'a', 0, false},   {' ', 0, false}, {'-', 0, false},
               {'5', '5', false}, {'.', '.', false}, {8, 8, false},   {127, 127, false}};
  for (const auto &c : cases) {
    int key = c.key;
    EXPECT_EQ(CustomToneKeyPress(key), c.enter) << c.key;
    EXPECT_EQ(key, c.out) << c.key;
  }
}

TEST_F(BatchInputTest, CombinedToneListHasItsFixedLayout) {
  const QStringList list = CombinedToneList();
  // Must be fatal, because the fixed positions read below would lie outside a shorter list.
  ASSERT_EQ(list.size(), kCombinedToneCount);
  EXPECT_EQ(list[kCombinedNoTone], batchtest::kNoToneText);
  EXPECT_EQ(list[1], "62.5");
  EXPECT_EQ(list[14], "100.0");
  EXPECT_EQ(list[51], "254.1");
  EXPECT_EQ(list[kCombinedCustomTone], batchtest::kCustomToneText);
  EXPECT_EQ(list[kCombinedFirstDcs], "D000N");
  // DCS codes are octal and stand at their numeric value: 023 is 2 * 8 + 3 = 19, and 777 is 511,
  // so each polarity takes 512 positions.
  EXPECT_EQ(list[kCombinedFirstDcs + 19], "D023N");
  EXPECT_EQ(list[564], "D777N");
  EXPECT_EQ(list[kCombinedFirstInvertedDcs], "D000I");
  EXPECT_EQ(list[1076], "D777I");
}

TEST_F(BatchInputTest, EveryToneListItemDecodesToItsPosition) {
  const QStringList list = CombinedToneList();
  // Lies outside both the tone indexes (0 to 51) and the DCS codes (0 to 511), so an output that
  // was left alone can be told from one that was written.
  constexpr int16 kUnset = 999;
  for (int p = 0; p < kCombinedToneCount; ++p) {
    int16 type = kUnset, ctcss = kUnset, code = kUnset, polarity = kUnset;
    ParseToneText(list[p], p, type, ctcss, code, polarity);
    int16 wantType = 0, wantCtcss = kUnset, wantCode = kUnset, wantPolarity = kUnset;
    // The ranges are tested from the top down, so each branch needs only its lower bound. The
    // custom tone at position 52 falls into the CTCSS branch and yields index 51.
    if (p >= kCombinedFirstInvertedDcs) {
      wantType = 2, wantCode = static_cast<int16>(p - kCombinedFirstInvertedDcs), wantPolarity = 1;
    } else if (p >= kCombinedFirstDcs) {
      wantType = 2, wantCode = static_cast<int16>(p - kCombinedFirstDcs), wantPolarity = 0;
    } else if (p >= kCombinedFirstCtcss) {
      wantType = 1, wantCtcss = static_cast<int16>(p - 1);
    }
    ASSERT_EQ(type, wantType) << p;
    ASSERT_EQ(ctcss, wantCtcss) << p;
    ASSERT_EQ(code, wantCode) << p;
    ASSERT_EQ(polarity, wantPolarity) << p;
  }
}

TEST_F(BatchInputTest, ParseToneTextWritesOnlyWhatItsRuleNames) {
  constexpr int16 kOld = 77;
  // The type is written for each row, while the other outputs keep 77 unless the rule sets them. A
  // malformed DCS text gives type 0. For D754I the octal value is 7 * 64 + 5 * 8 + 4 = 492, which
  // is also its position 1057 less 565.
  const struct {
    const char *text;
    int position;
    int16 type, ctcss, code, polarity;
  } cases[] = {
      {"D023N", 72, 2, kOld, 19, 0},
      {"D754I", 1057, 2, kOld, 492, 1},
      {"D023X", 72, 0, kOld, kOld, kOld}, // polarity untouched
      {"D02N", 72, 0, kOld, kOld, kOld},
      {"X023N", 72, 0, kOld, kOld, kOld},
      {"D0A3N", 72, 0, kOld, kOld, kOld},
      {"D089N", 72, 0, kOld, kOld, kOld}, // not octal: no DCS code
      {"67.0", 2, 1, 1, kOld, kOld},
      {"Custom Tone  ", 52, 1, 51, kOld, kOld}, // trailing blanks trimmed
      {"D023N", 0, 0, kOld, kOld, kOld},        // position 0 is no tone
      {"anything", 5, 0, kOld, kOld, kOld},
  };
  for (const auto &c : cases) {
    int16 type = kOld, ctcss = kOld, code = kOld, polarity = kOld;
    ParseToneText(c.text, c.position, type, ctcss, code, polarity);
    EXPECT_EQ(type, c.type) << c.text;
    EXPECT_EQ(ctcss, c.ctcss) << c.text;
    EXPECT_EQ(code, c.code) << c.text;
    EXPECT_EQ(polarity, c.polarity) << c.text;
  }
}

TEST(BatchDecoders, NumberFromText) {
  // The listed characters are removed wherever they stand and in whatever order they are listed,
  // so "M1M6" reads as 16, but case matters. Halves round to the even neighbour: 2.5 gives 2 and
  // 3.5 gives 4. Empty text, text that is no number and a value too large for 16 bits yield the
  // default.
  const struct {
    const char *text;
    int16 def;
    const char *characters;
    int16 out;
  } cases[] = {
      {"M3", 1, "M", 3},   {"", 1, "M", 1},   {"12", 0, "", 12},    {"M", 1, "M", 1},
      {"M16", 1, "M", 16}, {"m3", 1, "M", 1}, {"M1M6", 1, "M", 16}, {"2.5", 0, "", 2},
      {"3.5", 0, "", 4},   {"-3", 0, "", -3}, {"99999", 5, "", 5},  {"AB7", 0, "BA", 7},
  };
  for (const auto &c : cases)
    EXPECT_EQ(NumberFromText(c.text, c.def, c.characters), c.out) << c.text;
}

TEST(BatchDecoders, DefaultDataKeepsNumbersOnly) {
  // A valid number comes back as typed, without being reformatted. Anything else is replaced as a
  // whole; "12a" is not shortened to "12".
  EXPECT_EQ(DefaultData("12.5", "0"), "12.5");
  EXPECT_EQ(DefaultData("", "0"), "0");
  EXPECT_EQ(DefaultData(".", "000"), "000");
  EXPECT_EQ(DefaultData("12a", "0"), "0");
}
