/*
 * Checks the conversions between typed frequency text, the fixed-width digits a data file stores
 * and the values a form accepts. The limits of the current band plan live in the process-wide
 * state: a plan's text is put there, ParseBandPlan turns it into limit arrays, and the band
 * lookups, clamps and offset checks are then tested against those limits. The fixture resets that
 * state around each test, and tests that pick no plan run on the 430 - 432 and 144 - 146 MHz
 * limits the reset leaves. Message boxes go to a scripted box, so a test can count the warnings a
 * call raised.
 */
#include "core/freq.h"
#include "core/state.h"
#include "core/tables.h"
#include "platform/msgbox.h"

#include <gtest/gtest.h>

using platform::MsgIcon;
using platform::ScriptedMessageBox;

namespace {

// Sets index and text together, then parses, because the limits change only in the parse. The
// ASSERT leaves this helper alone, not the test that called it; the test goes on but is marked as
// failed.
void chooseBandPlan(int index) {
  state().BandPlanIndex = static_cast<int16>(index);
  state().BandPlanText = BandPlanTextOf(index);
  ASSERT_TRUE(ParseBandPlan());
}

class FreqTest : public ::testing::Test {
protected:
  void SetUp() override { resetProgramState(); }
  void TearDown() override { resetProgramState(); }

  // One warning box with the exclamation icon, then forgets it.
  void expectOneWarning() {
    // Fatal, since the next line reads element 0 and must not do so on an empty list. Clearing at
    // the end lets the next check in the same test count from zero.
    ASSERT_EQ(box.shown().size(), 1u);
    EXPECT_EQ(box.shown()[0].icon, MsgIcon::Exclamation);
    box.clear();
  }
  void expectNoBox() { EXPECT_TRUE(box.shown().empty()) << box.texts().join("|").toStdString(); }

  // Each test gets a new fixture object, so the list of shown boxes starts empty.
  ScriptedMessageBox box;
};

struct TextCase {
  const char *in;
  const char *out;
};

// ---- Band plans -------------------------------------------------------------

TEST_F(FreqTest, ParseBandPlanGivesTheLimitsOfBothPlans) {
  chooseBandPlan(0);
  // A reference, so the checks after the second chooseBandPlan see the new limits without fetching
  // the state again.
  const ProgramState &s = state();
  EXPECT_EQ(s.RxLowLimit, (std::array<double, 2>{400, 136}));
  EXPECT_EQ(s.RxHighLimit, (std::array<double, 2>{510, 174}));
  EXPECT_EQ(s.TxLowLimit, (std::array<double, 2>{400, 136}));
  // Index 0 is the UHF band, index 1 the VHF band. Only here do the transmit limits part from the
  // receive ones: 480 against 510.
  EXPECT_EQ(s.TxHighLimit, (std::array<double, 2>{480, 174}));
  EXPECT_EQ(s.RxBandText[0], "400 - 510 MHz");
  EXPECT_EQ(s.TxBandText[0], "400 - 480 MHz");
  EXPECT_EQ(s.RxBandText[1], "136 - 174 MHz");
  EXPECT_EQ(s.TxBandText[1], "136 - 174 MHz");

  chooseBandPlan(1);
  EXPECT_EQ(s.RxLowLimit, (std::array<double, 2>{430, 144}));
  EXPECT_EQ(s.RxHighLimit, (std::array<double, 2>{432, 146}));
  EXPECT_EQ(s.TxLowLimit, s.RxLowLimit);
  EXPECT_EQ(s.TxHighLimit, s.RxHighLimit);
  EXPECT_EQ(s.TxBandText[0], "430 - 432 MHz");
}

TEST_F(FreqTest, ParseBandPlanLeavesTheLimitsOfAnUnknownText) {
  chooseBandPlan(0);
  // In turn: no text, one band alone, a missing closing bracket, and ranges without numbers. A
  // failed parse must leave plan 0's limits whole; 480 and 136 would differ if plan 1 or a
  // half-read text had got in.
  for (const char *bad : {"", "VHF(136 - 174 MHz)", "UHF(430 - 432 MHz", "UHF(x) VHF(y)"}) {
    state().BandPlanText = QString::fromLatin1(bad);
    EXPECT_FALSE(ParseBandPlan()) << bad;
    EXPECT_EQ(state().TxHighLimit[0], 480);
    EXPECT_EQ(state().RxLowLimit[1], 136);
  }
}

TEST_F(FreqTest, BandOfFreqTextUsesTheReceiveBands) {
  // Bands count from 1 here, though the limit arrays count from 0; 0 means no band. Both edges
  // belong to the band: 430 and 432 give 1, 429.99999 gives 0.
  const TextCase cases[] = {{"431", "1"}, {"430", "1"}, {"432.00000", "1"},
                            {"145", "2"}, {"146", "2"}, {"200", "0"},
                            {"", "0"},    {"abc", "0"}, {"429.99999", "0"}};
  for (const auto &c : cases)
    EXPECT_EQ(QString::number(BandOfFreqText(QString::fromLatin1(c.in))), c.out) << c.in;
  // The explicit length keeps the zero character and the two blanks in the string; without it the
  // text would end after "431".
  EXPECT_EQ(BandOfFreqText(QString::fromLatin1("431\0  ", 6)), 1);
}

// ---- Stored and shown forms -------------------------------------------------

TEST_F(FreqTest, FreqTextToStoredIsAlwaysNineDigits) {
  // The stored number is MHz times 100000, padded to nine digits: 431.025 becomes 43102500, then
  // 043102500. The sixth decimal rounds, so 431.000004 goes down and 431.000006 up to ...001.
  // Negative values store as zero, and 99999, which would need ten digits, stops at 999999999.
  // Text without a number gives an empty result.
  const TextCase cases[] = {{"431.025", "043102500"},
                            {"431.02500", "043102500"},
                            {"145.00001", "014500001"},
                            {"000.00000", "000000000"},
                            {"5.00000", "000500000"},
                            {"431", "043100000"},
                            {"0", "000000000"},
                            {"4310", "431000000"},
                            {"431.000004", "043100000"},
                            {"431.000006", "043100001"},
                            {"-020.00000", "000000000"},
                            {"99999", "999999999"},
                            {"", ""},
                            {"abc", ""}};
  for (const auto &c : cases)
    EXPECT_EQ(FreqTextToStored(QString::fromLatin1(c.in)), c.out) << c.in;
}

TEST_F(FreqTest, StoredFreqToText) {
  // The way back: 043102500 divided by 100000, with three digits before the point. A field of F
  // digits, blanks or nothing counts as unset and gives empty text without a box.
  const TextCase cases[] = {{"043102500", "431.02500"},
                            {"014500000", "145.00000"},
                            {"000000000", "000.00000"},
                            {"FFFFFFFFF", ""},
                            {"", ""},
                            {"         ", ""}};
  for (const auto &c : cases)
    EXPECT_EQ(StoredFreqToText(QString::fromLatin1(c.in)), c.out) << c.in;
  EXPECT_EQ(StoredFreqToText(QString::fromLatin1("\0        ", 9)), "");
  expectNoBox();

  // One letter among the digits is not an unset field: it raises a box without an icon and gives
  // "430", the low limit of the first band in this plan, without decimals.
  EXPECT_EQ(StoredFreqToText("04310A500"), "430");
  ASSERT_EQ(box.texts(), QStringList{"Not IsNumeric"});
  EXPECT_EQ(box.shown()[0].icon, MsgIcon::None);
}

TEST_F(FreqTest, StoredOffsetToText) {
  // Offsets use the same scale as frequencies but are shown without leading zeros, and an unset
  // field means no offset, 0.00000, rather than empty text.
  const TextCase cases[] = {{"FFFFFFFFF", "0.00000"}, {"", "0.00000"},
                            {"000500000", "5.00000"}, {"001000000", "10.00000"},
                            {"000012500", "0.12500"}, {"000000000", "0.00000"}};
  for (const auto &c : cases)
    EXPECT_EQ(StoredOffsetToText(QString::fromLatin1(c.in)), c.out) << c.in;
  expectNoBox();
  EXPECT_EQ(StoredOffsetToText("offset"), "0.00000");
  EXPECT_EQ(box.texts(), QStringList{"Not IsNumeric"});
}

TEST_F(FreqTest, FmForms) {
  // FM fields have eight digits at 10000 to the MHz: 01080000 is 108.0000. Text that is already in
  // MHz is not divided: "100.5" comes back as it is and "95" becomes 95.0000, not 0.0095.
  const TextCase toText[] = {{"01080000", "108.0000"},
                             {"00880000", "88.0000"},
                             {"01005000", "100.5000"},
                             {"FFFFFFFF", ""},
                             {"", ""},
                             {"100.5", "100.5"},
                             {"95", "95.0000"}};
  for (const auto &c : toText)
    EXPECT_EQ(StoredFmToText(QString::fromLatin1(c.in)), c.out) << c.in;
  expectNoBox();
  EXPECT_EQ(StoredFmToText("FM"), "88.0000");
  EXPECT_EQ(box.texts(), QStringList{"Not IsNumeric"});

  // Unlike FreqTextToStored, text that is no number stores as the unset pattern of F digits here;
  // only empty text stays empty. 100.05 becomes 1000500, padded to 01000500.
  const TextCase toStored[] = {{"108.0000", "01080000"}, {"88", "00880000"},
                               {"100.05", "01000500"},   {"", ""},
                               {"abc", "FFFFFFFF"},      {"-5", "00000000"}};
  for (const auto &c : toStored)
    EXPECT_EQ(FmTextToStored(QString::fromLatin1(c.in)), c.out) << c.in;
}

TEST_F(FreqTest, NormalizeCtcssText) {
  // Tones from 62.5 to 254.1 are kept, both ends included, and shown with one decimal. Whatever
  // lies outside or is no number turns into 151.1; blanks around a number do not matter.
  const TextCase cases[] = {{"62.5", "62.5"},  {"254.1", "254.1"}, {"254.2", "151.1"},
                            {"62.4", "151.1"}, {"abc", "151.1"},   {"", "151.1"},
                            {"100", "100.0"},  {" 88.54 ", "88.5"}};
  for (const auto &c : cases)
    EXPECT_EQ(NormalizeCtcssText(QString::fromLatin1(c.in)), c.out) << c.in;
}

// ---- Validation ---------------------------------------------------------------

TEST_F(FreqTest, ReceiveClampAndSnapInBandPlan1) {
  // A value in a band snaps to the raster counted from that band's low limit: 431.0037 is 401.48
  // steps of 2.5 kHz above 430, so step 401 gives 431.00250. A value outside goes to the nearest
  // limit of either band: 287 is 141 from 146 but 143 from 430. Only the second kind warns.
  struct Case {
    const char *in;
    const char *out;
    bool warns;
  } cases[] = {
      {"431.0037", "431.00250", false},  // 2.5 kHz raster from 430.000
      {"431.00625", "431.00625", false}, // on the 6.25 kHz raster
      {"431.0125", "431.01250", false},
      {"145.0037", "145.00250", false}, // raster counted from 144.000
      {"430", "430.00000", false},
      {"432", "432.00000", false},
      {"429", "430.00000", true},
      {"440", "432.00000", true},
      {"300", "430.00000", true}, // nearest of 430, 432, 144, 146
      {"287", "146.00000", true},
      {"288", "430.00000", true}, // 142 MHz from 430 and 146: the earlier wins
      {"", "430.00000", true},
      {"abc", "430.00000", true},
  };
  for (const auto &c : cases) {
    // Each text runs twice, first quiet and then with warnings allowed, to show that the flag
    // changes the box and not the result.
    EXPECT_EQ(RxTextToValid(QString::fromLatin1(c.in), false), c.out) << c.in;
    expectNoBox();
    EXPECT_EQ(RxTextToValid(QString::fromLatin1(c.in), true), c.out) << c.in;
    if (c.warns)
      expectOneWarning();
    else
      expectNoBox();
  }
}

TEST_F(FreqTest, TransmitLimitsDifferInBandPlan0) {
  chooseBandPlan(0);
  EXPECT_EQ(RxTextToValid("500", true), "500.00000");
  EXPECT_EQ(TxTextToValid("500", false), "480.00000");
  expectNoBox();
  // The second argument picks the receive limits, the third allows a warning. 500 lies within 400
  // - 510 but above 480, so the one box checked below comes from the transmit call.
  EXPECT_EQ(FreqTextToValid("500", true, true), "500.00000");
  EXPECT_EQ(FreqTextToValid("500", false, true), "480.00000");
  expectOneWarning();
  EXPECT_EQ(TxTextToValid("", false), "400.00000");
  EXPECT_EQ(RxTextToValid("400.00625", false), "400.00625");
  EXPECT_EQ(TxTextToValid("136.0037", false), "136.00250");
  // The nearest limit of both bands: 300 is 100 from 400 and 126 from 174. It does not ask whether
  // the value is in a band, so 495 gives 510 although it may be received. A selector that is
  // neither kind of limits gives 0.
  EXPECT_EQ(NearestBandLimit(300, false, ReceiveLimits), 400);
  EXPECT_EQ(NearestBandLimit(250, false, ReceiveLimits), 174);
  EXPECT_EQ(NearestBandLimit(495, false, ReceiveLimits), 510);
  EXPECT_EQ(NearestBandLimit(495, false, TransmitLimits), 480);
  EXPECT_EQ(NearestBandLimit(300, false, 2), 0);
  EXPECT_EQ(DefaultTxFreq(false), 400);
  EXPECT_EQ(DefaultRxFreq(true), 400);
  expectOneWarning();
}

TEST_F(FreqTest, OffsetAfterTxClamp) {
  chooseBandPlan(0);
  struct Case {
    const char *offset, *rx;
    int direction;
    const char *out;
  } cases[] = {
      {"0", "500", 0, "-020.00000"}, // transmit clamped below the receive frequency
      {"5", "435", 2, "005.00000"},     {"5", "435", 1, "005.00000"},
      {"50", "435", 2, "045.00000"},    // 485 clamps to 480
      {"0.1", "479.9", 2, "000.10000"}, // the sum lands on the band edge exactly
      {"", "435", 2, "000.00000"},      {"5", "", 2, "000.00000"},
      {"x", "435", 1, "000.00000"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(OffsetAfterTxClamp(QString::fromLatin1(c.offset), QString::fromLatin1(c.rx),
                                 c.direction, false),
              c.out)
        << c.offset << " " << c.rx;
  expectNoBox();
  // 479.9 + 0.1 is not exact in binary, so this shows that a rounding error at the edge is not
  // taken for a clamp.
  OffsetAfterTxClamp("0.1", "479.9", 2, true);
  expectNoBox();
  OffsetAfterTxClamp("50", "435", 2, true);
  expectOneWarning();
}

TEST_F(FreqTest, FmClampAndSnapAlwaysWarnOutOfRange) {
  struct Case {
    const char *in;
    const char *out;
    bool warns;
  } cases[] = {
      {"87.9", "88.0000", true},     {"108.01", "108.0000", true},  {"abc", "88.0000", true},
      {"100.02", "100.0000", false}, {"100.03", "100.0500", false}, {"100.07", "100.0500", false},
      {"100.08", "100.1000", false}, {"88", "88.0000", false},      {"108", "108.0000", false},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(FmTextToValid(QString::fromLatin1(c.in)), c.out) << c.in;
    if (c.warns)
      expectOneWarning();
    else
      expectNoBox();
  }
}

} // namespace
