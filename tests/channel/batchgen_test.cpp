/*
 * Exercises the batch editor's run over the channel list without its dialog. A test creates
 * channels in the process-wide state, switches on the items it is about, fills a BatchInputs and
 * passes it to ApplyBatch through the fixture's apply. It then reads the channel records back, and
 * in places the inputs too, because a run rewrites some of their texts in normal form. The band
 * plan must be chosen before the inputs are built, since their opening values depend on it.
 */
#include "channel/batchgen.h"

#include "channel/batchflags.h"
#include "core/channels.h"
#include "core/defaults.h"
#include "platform/numeric.h"
#include "tests/channel/batchfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

using batchtest::BatchFixture;

namespace {

class BatchGenTest : public BatchFixture {
protected:
  void SetUp() override {
    // The base class resets the whole program state, so the channel list and the flags are emptied
    // after it.
    BatchFixture::SetUp();
    state().WorkingData.ChannelCount = 0;
    state().BatchFlags.fill(0);
  }

  // Switches exactly these items on.
  static void only(std::initializer_list<BatchItem> items) {
    // Clears what an earlier call switched on, so the items do not add up within a test.
    state().BatchFlags.fill(0);
    for (const BatchItem item : items)
      state().BatchFlags[static_cast<std::size_t>(item)] = 1;
  }

  // The record of a channel as shown ("1".."199"), or nullptr.
  static ChannelRecord *channel(int number) {
    // Slot numbers are one above the shown channel numbers: channel 0 sits in slot 1. The result
    // points at a place in ChannelList, so tests whose run creates channels look them up again
    // afterwards.
    const int at = FindChannelIndex(number + 1);
    return at < 0 ? nullptr : &state().ChannelList[static_cast<std::size_t>(at)];
  }
  static ChannelRecord &add(int number, const char *rx) {
    EXPECT_TRUE(NewChannelAt(number + 1, rx)) << number;
    return *channel(number);
  }
  static void addSpecialSlots() {
    for (int slot = kSlotPL1; slot <= kSlotVFO2; ++slot)
      EXPECT_TRUE(NewChannelAt(slot, "431"));
  }
  // A missing channel gives the text "none", so a comparison fails with a readable message instead
  // of following a null pointer.
  static QString rxOf(int number) {
    const ChannelRecord *r = channel(number);
    return r ? StoredFreqToText(r->RxFreq.asciiText()) : QStringLiteral("none");
  }
  // The stored offset is nine digits in units of 10 Hz: "000060000" is 60000 x 10 Hz = 0.6 MHz.
  // Direction 2 transmits above the receive frequency, 1 below it, and 0 is simplex.
  static void setOffset(ChannelRecord &r, int shiftDir, const char *stored) {
    r.ShiftDir = static_cast<int16>(shiftDir);
    r.Offset.assign(stored);
  }

  // Takes the opening values for everything but the range, so a test sets just the boxes it is
  // about. The bounds may be given in reverse order.
  static BatchInputs range(int from, int to) {
    BatchInputs in = BatchInputsAtOpening();
    in.allChannels = false;
    in.firstChannel = QString::number(from);
    in.lastChannel = QString::number(to);
    return in;
  }

  // Applies with a random source that hands out `draws` in order.
  void apply(BatchInputs &in, std::vector<double> draws = {}) {
    // Counts the draws across the whole run. One draw too many fails at once but still returns a
    // number, so the run can finish; one too few shows in the comparison after it. With no draws
    // scripted, the helper therefore also proves that nothing random was used.
    std::size_t next = 0;
    ApplyBatch(in, [&draws, &next]() {
      if (next >= draws.size()) {
        ADD_FAILURE() << "more random draws than scripted";
        return 0.0;
      }
      return draws[next++];
    });
    EXPECT_EQ(next, draws.size()) << "random draws left over";
  }
};

QString shownMHz(double mhz) {
  return platform::formatNumber(mhz, QStringLiteral("000.00000"));
}

} // namespace

// ---- Item 0: receive frequency -------------------------------------------------

TEST_F(BatchGenTest, ReceiveFrequencyRisesToTheBandEdgeAndStaysThere) {
  ChannelRecord &kept = add(10, "431");
  setOffset(kept, 2, "000060000"); // +0.6 MHz stays inside the band
  ChannelRecord &pushed = add(189, "431");
  setOffset(pushed, 2, "000060000"); // at the top edge +0.6 MHz would leave it
  addSpecialSlots();
  // A copy, not a reference: the comparison at the end needs the record as it was before the run.
  const ChannelRecord special = *channel(202);
  only({BatchRxFreq});
  BatchInputs in = BatchInputsAtOpening();
  in.boxes[BoxRxStart] = "430";
  in.boxes[BoxRxStep] = "12.5";

  apply(in);

  EXPECT_EQ(in.boxes[BoxRxStart], "430.00000");
  EXPECT_EQ(in.boxes[BoxRxStep], "12.5");
  EXPECT_EQ(UsedChannelCount(), 199 + 6);
  // Channel n gets 430 + (n - 1) x 0.0125 MHz, which reaches 432 at channel 161 (160 x 0.0125 =
  // 2); the 38 channels after it stay at that edge. ASSERT stops at the first mismatch instead of
  // reporting every later channel as well.
  for (int number = 1; number <= 199; ++number)
    ASSERT_EQ(rxOf(number), shownMHz(std::min(430.0 + (number - 1) * 0.0125, 432.0))) << number;
  EXPECT_EQ(rxOf(161), "432.00000");
  // Channel 10 receives on 430.1125 and transmits on 430.7125, so its offset survives. Channel 189
  // already receives on 432, where no room is left above, and becomes simplex.
  EXPECT_EQ(channel(10)->ShiftDir, 2);
  EXPECT_EQ(channel(10)->Offset.text(), "000060000");
  EXPECT_EQ(channel(189)->ShiftDir, 0) << "the transmit frequency is kept in the band";
  EXPECT_EQ(channel(189)->Offset.text(), "000000000");
  // Channel 1 did not exist before the run, so these two values are the ones a newly created
  // channel starts with.
  EXPECT_EQ(channel(1)->ScanFlag, 1);
  EXPECT_EQ(channel(1)->De_CTCSS, 20);
  EXPECT_EQ(*channel(202), special) << "special slots are never touched";
  // The grid is redrawn once for the whole run, not once per channel.
  EXPECT_EQ(redraws, 1);
  EXPECT_TRUE(box.shown().empty());
}

TEST_F(BatchGenTest, TransmitFrequencyStaysInTheTransmitBand) {
  useBandPlan(0); // UHF receives up to 510 MHz but transmits up to 480 MHz only
  ChannelRecord &existing = add(2, "470");
  setOffset(existing, 2, "000500000");
  only({BatchRxFreq});
  BatchInputs in = range(1, 4);
  in.boxes[BoxRxStart] = "479.975";
  in.boxes[BoxRxStep] = "12.5";

  apply(in);

  // Channels 1, 3 and 4 are created by the run, and channel 2 had an offset before it. "000001250"
  // is 12.5 kHz, the distance from 479.9875 up to 480 for channel 2 and from 480.0125 down to 480
  // for channel 4.
  const struct {
    int number;
    const char *rx;
    int shiftDir;
    const char *offset;
  } expected[] = {{1, "479.97500", 0, "000000000"},
                  {2, "479.98750", 2, "000001250"}, // was +5 MHz: now up to 480
                  {3, "480.00000", 0, "000000000"},
                  {4, "480.01250", 1, "000001250"}}; // receive-only: transmits at 480
  for (const auto &e : expected) {
    EXPECT_EQ(rxOf(e.number), e.rx) << e.number;
    EXPECT_EQ(channel(e.number)->ShiftDir, e.shiftDir) << e.number;
    EXPECT_EQ(channel(e.number)->Offset.text(), e.offset) << e.number;
  }
}

TEST_F(BatchGenTest, NewAndExistingChannelsKeepAll5Decimals) {
  add(2, "145");
  only({BatchRxFreq});
  // Channel 1 is created and channel 2 is overwritten, so both ways of storing are covered. The
  // step keeps its opening value of 0, which is why both receive the same frequency.
  BatchInputs in = range(1, 2);
  in.boxes[BoxRxStart] = "145.00625";
  apply(in);
  EXPECT_EQ(channel(1)->RxFreq.text(), "014500625");
  EXPECT_EQ(channel(2)->RxFreq.text(), "014500625");
}

TEST_F(BatchGenTest, ReversedRangeStartsAtTheLowerChannel) {
  only({BatchRxFreq});
  BatchInputs in = range(10, 5);
  in.boxes[BoxRxStart] = "430";
  in.boxes[BoxRxStep] = "25";
  apply(in);
  EXPECT_EQ(rxOf(5), "430.00000");
  // Channel 10 is five steps above channel 5: 430 + 5 x 0.025 = 430.125. Counting from the bound
  // typed first would put 430 here instead.
  EXPECT_EQ(rxOf(10), "430.12500");
  EXPECT_EQ(channel(4), nullptr);
  EXPECT_EQ(channel(11), nullptr);
  EXPECT_EQ(UsedChannelCount(), 6);
}

TEST_F(BatchGenTest, WithoutItem0EmptySlotsStayEmpty) {
  add(3, "431");
  // Every item but the receive frequency is on, yet just channel 3 is used afterwards: the other
  // items change existing channels and create none.
  state().BatchFlags.fill(1);
  state().BatchFlags[BatchRxFreq] = 0;
  BatchInputs in = range(1, 5);
  apply(in);
  EXPECT_EQ(UsedChannelCount(), 1);
  EXPECT_NE(channel(3), nullptr);
}

// ---- Clearing outside the range ----------------------------------------------------

TEST_F(BatchGenTest, ClearingOutsideTheRangeKeepsTheRangeAndTheSpecialSlots) {
  for (int number = 0; number <= 20; ++number)
    add(number, "431");
  addSpecialSlots();
  // No item is switched on here, so the clearing is shown to work independently of them. Channel 0
  // lies outside the range too and goes with the rest.
  BatchInputs in = range(5, 10);
  in.clearOutside = true;
  apply(in);
  for (int number = 0; number <= 20; ++number)
    EXPECT_EQ(channel(number) != nullptr, number >= 5 && number <= 10) << number;
  for (int slot = kSlotPL1; slot <= kSlotVFO2; ++slot)
    EXPECT_TRUE(ChannelExists(slot)) << slot;
  EXPECT_TRUE(box.shown().empty());
}

TEST_F(BatchGenTest, ClearingAroundAnEmptyRangeKeepsOneChannelAndSaysSoOnce) {
  for (int number = 1; number <= 20; ++number)
    add(number, "431");
  addSpecialSlots();
  // None of the channels lies in 50..60, so clearing around the range would leave no memory
  // channel at all. One is kept, and the message appears once, not for each channel. The six
  // special slots do not count as the retained one.
  BatchInputs in = range(50, 60);
  in.clearOutside = true;
  apply(in);
  EXPECT_EQ(CountMemoryChannels(), 1);
  EXPECT_EQ(UsedChannelCount(), 1 + 6);
  EXPECT_EQ(box.texts(), QStringList{"Must retain the one channels!"});
}

// ---- Items 2 and 3: tones --------------------------------------------------------------

TEST_F(BatchGenTest, ToneWalkWrapsAroundTheListBothWays) {
  for (int number = 1; number <= 5; ++number)
    add(number, "431");
  // Channel 3 is the one the walk brings to position 0. Its fields are filled beforehand to show
  // that "no tone" changes just the type and leaves the tone number, code and polarity alone.
  ChannelRecord &old = *channel(3);
  old.De_CTCSS = 7;
  old.De_CDCSS = 123;
  old.De_DcsInvert = 1;
  only({BatchDecodeTone});
  BatchInputs in = range(1, 5);
  // The list has 1077 positions, 0 to 1076, so 1075, 1076, 0, 1, 2 is a walk across its end. DCS
  // names are octal while the stored code is the plain number: 776 is 7 x 64 + 7 x 8 + 6 = 510.
  in.decode.start = 1075; // D776I
  in.boxes[BoxDecodeInterval] = "1";
  apply(in);

  const struct {
    int type, ctcss, code, polarity;
  } up[] = {{2, 20, 510, 1}, // 1075
            {2, 20, 511, 1}, // 1076
            {0, 7, 123, 1},  // 0: no tone, the old fields stay
            {1, 0, 0, 0},    // 1: 62.5 Hz
            {1, 1, 0, 0}};   // 2: 67.0 Hz
  for (int number = 1; number <= 5; ++number) {
    const ChannelRecord &r = *channel(number);
    const auto &e = up[number - 1];
    EXPECT_EQ(r.De_CTC_Type, e.type) << number;
    EXPECT_EQ(r.De_CTCSS, e.ctcss) << number;
    EXPECT_EQ(r.De_CDCSS, e.code) << number;
    EXPECT_EQ(r.De_DcsInvert, e.polarity) << number;
  }

  in.decode.start = 1;
  in.decode.decrement = true;
  in.boxes[BoxDecodeInterval] = "2";
  apply(in);
  // Going down by 2 from position 1 gives -1, which wraps to 1076 (code 511, inverted); then
  // follow 1074, 1072 and 1070 with the codes 509, 507 and 505.
  const int down[][3] = {{1, 0, 0}, {2, 511, 1}, {2, 509, 1}, {2, 507, 1}, {2, 505, 1}};
  for (int number = 1; number <= 5; ++number) {
    const ChannelRecord &r = *channel(number);
    EXPECT_EQ(r.De_CTC_Type, down[number - 1][0]) << number;
    // Just the fields that belong to the tone type are compared, as the others may still hold
    // values from the first run.
    if (r.De_CTC_Type == 2) {
      EXPECT_EQ(r.De_CDCSS, down[number - 1][1]) << number;
      EXPECT_EQ(r.De_DcsInvert, down[number - 1][2]) << number;
    } else {
      EXPECT_EQ(r.De_CTCSS, 0) << number;
    }
  }
}

TEST_F(BatchGenTest, RandomTonesDrawOncePerChannelDecodeBeforeEncode) {
  add(1, "431");
  add(2, "431");
  only({BatchDecodeTone, BatchEncodeTone});
  BatchInputs in = range(1, 2);
  in.decode.random = true;
  in.decode.start = 40; // ignored when random
  in.encode.random = true;
  // This is on at opening; left so, the encode tones would be copied from the decode tones and two
  // of the four draws would be left over.
  in.encodeEqualsDecode = false;
  // A draw is multiplied by the 1077 positions and cut to a whole number: 0.5 gives 538, 0.001
  // gives 1, and 1.0 would give 1077 but is held at 1076. The draws go to channel 1 decode,
  // channel 1 encode, channel 2 decode and channel 2 encode.
  apply(in, {0.0, 0.5, 1.0, 0.001});

  const ChannelRecord &one = *channel(1);
  EXPECT_EQ(one.De_CTC_Type, 0); // 0
  EXPECT_EQ(one.En_CTC_Type, 2); // 538: D745N
  // Position 538 is a code of the non-inverted DCS block, counted from the block's first position;
  // octal 745 is 485.
  EXPECT_EQ(one.En_CDCSS, 538 - kCombinedFirstDcs);
  EXPECT_EQ(one.En_DcsInvert, 0);
  const ChannelRecord &two = *channel(2);
  EXPECT_EQ(two.De_CTC_Type, 2); // a draw of 1 still picks the last item, D777I
  EXPECT_EQ(two.De_CDCSS, 511);
  EXPECT_EQ(two.De_DcsInvert, 1);
  EXPECT_EQ(two.En_CTC_Type, 1); // 1: 62.5 Hz
  EXPECT_EQ(two.En_CTCSS, 0);
}

TEST_F(BatchGenTest, EncodeEqualsDecodeCopiesTheChannelsDecodeFields) {
  ChannelRecord &r = add(1, "431");
  r.De_CTC_Type = 2;
  r.De_CTCSS = 5;
  r.De_CDCSS = 19;
  r.De_DcsInvert = 1;
  r.Reverse = 1;
  r.SquelchMode = 0;
  // The copy takes what the channel record holds, not the decode settings of the inputs, which
  // play no part while the decode item is off.
  only({BatchEncodeTone}); // the decode item is off
  BatchInputs in = range(1, 1);
  apply(in);
  EXPECT_EQ(r.En_CTC_Type, 2);
  EXPECT_EQ(r.En_CTCSS, 5);
  EXPECT_EQ(r.En_CDCSS, 19);
  EXPECT_EQ(r.En_DcsInvert, 1);
  EXPECT_EQ(r.SquelchMode, 1) << "reversed: the encode tone governs squelch";
}

// ---- Squelch, reverse and talk-around ---------------------------------------------

TEST_F(BatchGenTest, TheGoverningToneSetsOrClearsSquelchMode1) {
  // The governing tone is the decode tone, or the encode tone on a reversed channel. When the run
  // changes it, a tone forces mode 1, and its absence takes back mode 1 alone.
  const struct {
    int reverse, squelchBefore, tonePosition, squelchAfter;
  } cases[] = {
      {0, 3, 14, 1}, // a CTCSS decode tone: mode 1
      {0, 1, 0, 0},  // no decode tone: mode 1 goes
      {0, 3, 0, 3},  // no decode tone: other modes stay
      {1, 3, 14, 3}, // reversed: the decode tone does not govern
  };
  only({BatchDecodeTone});
  for (const auto &c : cases) {
    // Setting the count to 0 empties the list, so each case works on a newly created channel and
    // inherits nothing from the case before.
    state().WorkingData.ChannelCount = 0;
    ChannelRecord &r = add(1, "431");
    r.Reverse = static_cast<int16>(c.reverse);
    r.SquelchMode = static_cast<int16>(c.squelchBefore);
    BatchInputs in = range(1, 1);
    in.decode.start = c.tonePosition;
    apply(in);
    EXPECT_EQ(r.SquelchMode, c.squelchAfter) << c.reverse << c.squelchBefore << c.tonePosition;
  }
}

TEST_F(BatchGenTest, SquelchModeIsSetOnlyWhereTheChannelHasWhatItNeeds) {
  // Mode 1 needs the governing tone, mode 2 needs optional signalling and mode 4 needs both; a
  // channel lacking what the mode needs ends with 0. In {1, 1, 0, 1, 4, 0} the channel has
  // signalling and a decode tone, but it is reversed and has no encode tone, so mode 4 is refused.
  const struct {
    int reverse, decodeType, encodeType, signal, mode, result;
  } cases[] = {
      {0, 1, 0, 0, 1, 1}, {0, 0, 1, 0, 1, 0}, {1, 0, 1, 0, 1, 1}, {0, 0, 0, 1, 2, 2},
      {0, 1, 0, 0, 2, 0}, {0, 1, 0, 1, 3, 3}, {0, 1, 0, 0, 4, 0}, {1, 1, 0, 1, 4, 0},
      {1, 0, 2, 1, 4, 4}, {0, 1, 1, 1, 0, 0},
  };
  only({BatchSquelchMode});
  for (const auto &c : cases) {
    state().WorkingData.ChannelCount = 0;
    ChannelRecord &r = add(1, "431");
    r.Reverse = static_cast<int16>(c.reverse);
    r.De_CTC_Type = static_cast<int16>(c.decodeType);
    r.En_CTC_Type = static_cast<int16>(c.encodeType);
    r.OptSignal = static_cast<int16>(c.signal);
    BatchInputs in = range(1, 1);
    in.squelchMode = c.mode;
    apply(in);
    EXPECT_EQ(r.SquelchMode, c.result)
        << c.reverse << c.decodeType << c.encodeType << c.signal << c.mode;
  }
}

TEST_F(BatchGenTest, ReverseResetsSquelchAndTalkAroundAndTheOtherWayRound) {
  // Writing the reverse item works the squelch mode out anew from the tone that now governs: 1
  // with a tone, 0 without, so the mode 4 set below survives in no case. Talk-around is cleared
  // where reverse is ticked and kept where it is not, as the two exclude each other.
  const struct {
    bool reverseTicked;
    int decodeType, encodeType;
    int squelch, talkAround;
  } cases[] = {{true, 1, 0, 0, 0}, {true, 0, 2, 1, 0}, {false, 2, 0, 1, 1}, {false, 0, 1, 0, 1}};
  only({BatchReverse});
  for (const auto &c : cases) {
    state().WorkingData.ChannelCount = 0;
    ChannelRecord &r = add(1, "431");
    r.TalkAround = 1;
    r.SquelchMode = 4;
    r.De_CTC_Type = static_cast<int16>(c.decodeType);
    r.En_CTC_Type = static_cast<int16>(c.encodeType);
    BatchInputs in = range(1, 1);
    in.checks[CheckReverse] = c.reverseTicked;
    apply(in);
    EXPECT_EQ(r.Reverse, c.reverseTicked ? 1 : 0);
    EXPECT_EQ(r.SquelchMode, c.squelch) << c.reverseTicked << c.decodeType << c.encodeType;
    EXPECT_EQ(r.TalkAround, c.talkAround) << c.reverseTicked;
  }

  // Talk-around on a reversed channel turns reverse off.
  state().WorkingData.ChannelCount = 0;
  ChannelRecord &r = add(1, "431");
  r.Reverse = 1;
  only({BatchTalkAround});
  BatchInputs in = range(1, 1);
  in.checks[CheckTalkAround] = true;
  apply(in);
  EXPECT_EQ(r.TalkAround, 1);
  EXPECT_EQ(r.Reverse, 0);
}

// ---- Item 4: names ---------------------------------------------------------------------

TEST_F(BatchGenTest, NamesArePrefixAndANumberCountingModuloItsWidth) {
  // The length of the start ID fixes the number's width, and counting wraps within it: "5" with
  // step 3 gives 5, 8, then 11 as 1 and 14 as 4, while "98" runs on to 99, 00, 01. The number
  // takes its room first and the prefix gets what is left of six characters, so "CHAN" with "001"
  // becomes "CHA001" and a six-digit ID leaves no prefix. The step is cut to the same width. An
  // empty ID counts as a single 0.
  const struct {
    const char *prefix;
    bool numeric;
    const char *startId, *idStep;
    bool decrement;
    std::vector<std::string> names; // the six bytes of Name
  } cases[] = {
      {"CH", true, "5", "3", false, {"CH5   ", "CH8   ", "CH1   ", "CH4   "}},
      {"CHAN", true, "001", "1", false, {"CHA001", "CHA002", "CHA003", "CHA004"}},
      {"CH", true, "123456", "1", false, {"123456", "123457", "123458", "123459"}},
      {"", true, "98", "1", false, {"98    ", "99    ", "00    ", "01    "}},
      {"A", true, "2", "1", true, {"A2    ", "A1    ", "A0    ", "A9    "}},
      {"X", true, "007", "5", false, {"X007  ", "X012  ", "X017  ", "X022  "}},
      {"N", true, "5", "12", false, {"N5    ", "N6    ", "N7    ", "N8    "}}, // step cut to 1
      {"", true, "", "", false, {"0     ", "0     ", "0     ", "0     "}},
      {"CH12", false, "5", "1", false, {"CH12  ", "CH12  ", "CH12  ", "CH12  "}},
      {"", false, "5", "1", false, {"      ", "      ", "      ", "      "}},
  };
  for (int number = 1; number <= 4; ++number)
    add(number, "431");
  only({BatchName});
  for (const auto &c : cases) {
    BatchInputs in = range(1, 4);
    in.boxes[BoxNamePrefix] = c.prefix;
    in.numericId = c.numeric;
    in.boxes[BoxStartId] = c.startId;
    in.boxes[BoxIdStep] = c.idStep;
    in.idDecrement = c.decrement;
    apply(in);
    // The raw six bytes are compared, so the blanks that pad a short name are checked as well. The
    // cases can share the four channels because a name is overwritten in full.
    for (int number = 1; number <= 4; ++number)
      EXPECT_EQ(channel(number)->Name.raw(), c.names[static_cast<std::size_t>(number - 1)])
          << c.prefix << "/" << c.startId << "/" << c.idStep << " channel " << number;
  }
}

// ---- Item 1: transmit frequency ---------------------------------------------------------

TEST_F(BatchGenTest, TransmitRules) {
  useBandPlan(0);
  // Plan 0 transmits from 400 to 480 MHz in the UHF band, so 479 + 5 is held at 480 and stored as
  // 1 MHz, and 402 - 5 is held at 400 and stored as 2 MHz. The last case asks for 10^13 units of
  // 10 Hz, far more than 32 bits hold; it must still end at the band edge, 49 MHz above 431, and
  // not at a wrapped value.
  const struct {
    const char *what;
    const char *rx;
    BatchTxRule rule;
    const char *offset;
    bool minus;
    int shiftDir;
    const char *storedOffset;
  } cases[] = {
      {"default is simplex", "431", BatchTxRule::Default, "", false, 0, "000000000"},
      {"plus 5 MHz", "475", BatchTxRule::ByOffset, "5", false, 2, "000500000"},
      {"plus 5 MHz clamped at the top", "479", BatchTxRule::ByOffset, "5", false, 2, "000100000"},
      {"minus 5 MHz clamped at the bottom", "402", BatchTxRule::ByOffset, "5", true, 1,
       "000200000"},
      {"minus 0.6 MHz", "145", BatchTxRule::ByOffset, "0.6", true, 1, "000060000"},
      {"an offset past 32 bits", "431", BatchTxRule::ByOffset, "99999999", false, 2, "004900000"},
  };
  only({BatchTxFreq});
  for (const auto &c : cases) {
    state().WorkingData.ChannelCount = 0;
    ChannelRecord &r = add(1, c.rx);
    // Starts with a 7 MHz shift that no case expects, so an offset left untouched would be
    // noticed, above all under the default rule.
    setOffset(r, 2, "000700000");
    BatchInputs in = range(1, 1);
    in.txRule = c.rule;
    in.boxes[BoxOffset] = c.offset;
    in.offsetSubtracted = c.minus;
    apply(in);
    EXPECT_EQ(r.ShiftDir, c.shiftDir) << c.what;
    EXPECT_EQ(r.Offset.text(), c.storedOffset) << c.what;
  }
  EXPECT_TRUE(box.shown().empty());
}

TEST_F(BatchGenTest, TransmitByStartFrequencyCounts) {
  useBandPlan(0);
  for (int number = 1; number <= 3; ++number)
    add(number, "430");
  only({BatchTxFreq});
  BatchInputs in = range(1, 3);
  in.txRule = BatchTxRule::ByStartFrequency;
  in.boxes[BoxTxStart] = "440";
  in.boxes[BoxTxStep] = "25";
  apply(in);
  // What is stored is the distance from the channel's own receive frequency: 440.025 - 430 =
  // 10.025 MHz, or "001002500".
  const char *offsets[] = {"001000000", "001002500", "001005000"};
  for (int number = 1; number <= 3; ++number) {
    EXPECT_EQ(channel(number)->ShiftDir, 2) << number;
    EXPECT_EQ(channel(number)->Offset.text(), offsets[number - 1]) << number;
  }
  EXPECT_EQ(in.boxes[BoxTxStart], "440.00000");

  // The inputs keep the rule and the 25 kHz step of the first run. Counting down gives 430.05,
  // 430.025 and 430, and the last equals the receive frequency, so channel 3 turns simplex.
  in.txDecrement = true;
  in.boxes[BoxTxStart] = "430.05";
  apply(in);
  EXPECT_EQ(channel(1)->ShiftDir, 2);
  EXPECT_EQ(channel(1)->Offset.text(), "000005000");
  EXPECT_EQ(channel(2)->ShiftDir, 2);
  EXPECT_EQ(channel(2)->Offset.text(), "000002500");
  EXPECT_EQ(channel(3)->ShiftDir, 0);
  EXPECT_EQ(channel(3)->Offset.text(), "000000000");
}

TEST_F(BatchGenTest, TransmitItemSkipsAChannelWithoutReceiveFrequency) {
  ChannelRecord &r = add(1, "431");
  // This filling stands for a channel without a receive frequency. There is nothing to measure an
  // offset from, so each of the three rules leaves the old shift as it is and shows no message.
  r.RxFreq.assign("FFFFFFFFF");
  setOffset(r, 2, "000500000");
  only({BatchTxFreq});
  for (const BatchTxRule rule :
       {BatchTxRule::Default, BatchTxRule::ByOffset, BatchTxRule::ByStartFrequency}) {
    BatchInputs in = range(1, 1);
    in.txRule = rule;
    in.boxes[BoxOffset] = "1";
    apply(in);
    EXPECT_EQ(r.ShiftDir, 2);
    EXPECT_EQ(r.Offset.text(), "000500000");
  }
  EXPECT_TRUE(box.shown().empty());
}

// ---- Items 5 to 19 -------------------------------------------------------------------------

TEST_F(BatchGenTest, ListAndCheckItemsWriteTheirFields) {
  ChannelRecord &r = add(1, "431");
  r.FiveTonePttId = 3;
  // Everything is switched on except the first five items, which have tests of their own. The
  // 5-Tone PTT-ID item is thus on as well, though the zero expected below comes from the DTMF
  // choice.
  state().BatchFlags.fill(1);
  state().BatchFlags[BatchRxFreq] = 0;
  state().BatchFlags[BatchTxFreq] = 0;
  state().BatchFlags[BatchDecodeTone] = 0;
  state().BatchFlags[BatchEncodeTone] = 0;
  state().BatchFlags[BatchName] = 0;
  BatchInputs in = range(1, 1);
  in.step = 4;
  in.power = 1;
  in.signalling = 1;
  in.dtmfMemory = "M3";
  in.twoToneEntry = "5";
  in.fiveToneEntry = "";
  in.dtmfPttId = 2;
  in.scrambler = 1;
  in.busyLock = 2;
  in.checks = {true, true, false, false, true};
  in.customTone = "100";
  apply(in);
  EXPECT_EQ(r.StepIndex, 4);
  EXPECT_EQ(r.Power, 1);
  EXPECT_EQ(r.OptSignal, 1);
  // Memory names count from 1 and the stored index from 0, so "M3" is stored as 2. A 2-Tone entry
  // is stored under the number it shows, and an empty 5-Tone choice as 0.
  EXPECT_EQ(r.DtmfCodeIndex, 2);
  EXPECT_EQ(r.TwoToneIndex, 5);
  EXPECT_EQ(r.FiveToneIndex, 0);
  EXPECT_EQ(r.DtmfPttId, 2);
  EXPECT_EQ(r.FiveTonePttId, 0) << "a DTMF PTT-ID switches the 5-Tone one off";
  EXPECT_EQ(r.Scrambler, 1);
  EXPECT_EQ(r.BusyLock, 2);
  EXPECT_EQ(r.TxInhibit, 1);
  EXPECT_EQ(r.Compander, 1);
  EXPECT_EQ(r.ScanFlag, 0);
  EXPECT_EQ(r.TalkAround, 1);
  // The custom tone is stored in tenths of a hertz, so 100 Hz becomes 1000, and the input's text
  // gains its decimal.
  EXPECT_EQ(r.CustomCtcss, 1000);
  EXPECT_EQ(in.customTone, "100.0");

  in.dtmfMemory = "";
  in.customTone = "254.2";
  apply(in);
  EXPECT_EQ(r.DtmfCodeIndex, 0) << "an empty memory list gives M1";
  // 254.2 Hz is not accepted: the record and the input both end at 151.1 Hz, so what is shown
  // agrees with what is stored.
  EXPECT_EQ(r.CustomCtcss, 1511);
  EXPECT_EQ(in.customTone, "151.1");
}

TEST_F(BatchGenTest, SpacingIsStoredAsTheGridReadsIt) {
  ChannelRecord &r = add(1, "431");
  only({BatchSpacing});
  const QStringList spacings = BatchSpacingList();
  ASSERT_EQ(spacings, (QStringList{"25KHz", "20KHz", "12.5KHz"}));
  // The stored values do not follow the order of the list: 20KHz is at position 1 but stored as 2,
  // and 12.5KHz is at position 2 but stored as 1. The assertion above ties this table to the
  // list's order.
  const int stored[] = {0, 2, 1};
  for (int position = 0; position < 3; ++position) {
    BatchInputs in = range(1, 1);
    in.spacing = position;
    apply(in);
    EXPECT_EQ(r.Bandwidth, stored[position]) << spacings[position].toStdString();
  }
}

TEST_F(BatchGenTest, TheFiveTonePttIdItemIsNeverApplied) {
  ChannelRecord &r = add(1, "431");
  r.FiveTonePttId = 2;
  only({BatchFiveTonePttId});
  BatchInputs in = range(1, 1);
  // Comparing the whole record also catches a change to some other field, not just to the PTT-ID.
  const ChannelRecord before = r;
  apply(in);
  EXPECT_EQ(r, before);
}

// ---- The inputs at opening -------------------------------------------------------------

TEST_F(BatchGenTest, InputsAtOpeningFollowTheDataInForce) {
  useBandPlan(0);
  // Memory indexes 0, 2 and 15 appear as M1, M3 and M16, whereas the 2-Tone entries appear under
  // their own indexes. With no 5-Tone entry in use that list is empty.
  batchtest::useSignalling({0, 2, 15}, {4, 31}, {});

  EXPECT_EQ(DtmfMemoryList(), (QStringList{"M1", "M3", "M16"}));
  EXPECT_EQ(TwoToneEntryList(), (QStringList{"4", "31"}));
  EXPECT_TRUE(FiveToneEntryList().isEmpty());

  const BatchInputs in = BatchInputsAtOpening();
  EXPECT_EQ(in.boxes[BoxRxStart], "400.00000");
  EXPECT_EQ(in.boxes[BoxTxStart], "400.00000");
  EXPECT_EQ(in.boxes[BoxOffset], "0.00000");
  EXPECT_EQ(in.boxes[BoxRxStep], "0");
  EXPECT_EQ(in.boxes[BoxNamePrefix], "");
  EXPECT_TRUE(in.allChannels);
  EXPECT_TRUE(in.encodeEqualsDecode);
  // Each signalling choice opens on the first item of its list, or on an empty text when the list
  // has none.
  EXPECT_EQ(in.dtmfMemory, "M1");
  EXPECT_EQ(in.twoToneEntry, "4");
  EXPECT_EQ(in.fiveToneEntry, "");
}
