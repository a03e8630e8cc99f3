// The channel dialog's rules without a window: squelch offers, display texts,
// what OK does for a slot and its frequency texts.

#include "channel/cheditlogic.h"

#include "core/state.h"
#include "tests/testsupport.h"

#include <gtest/gtest.h>

namespace {

// Order counts here, because the offered modes are compared as whole vectors. With neither flag
// set, mode 0 is the sole offer. Tone without signalling is the one row that forces a mode: it
// offers 0 and 1 and forces 1. The other rows expect -1, which is no mode number.
TEST(ChEditLogic, SquelchModesFollowToneAndSignalling) {
  const struct {
    bool tone, signalling;
    std::vector<int> modes;
    int forced;
  } cases[] = {
      {true, true, {0, 1, 2, 3, 4}, -1},
      {true, false, {0, 1}, 1},
      {false, true, {0, 2}, -1},
      {false, false, {0}, -1},
  };
  for (const auto &c : cases) {
    // On a failure the two flags print as digits, so "10" means tone on and signalling off.
    const SquelchOffer offer = squelchModesOffered(c.tone, c.signalling);
    EXPECT_EQ(offer.modes, c.modes) << c.tone << c.signalling;
    EXPECT_EQ(offer.forcedMode, c.forced) << c.tone << c.signalling;
  }
}

// Direction 1 subtracts the offset and direction 2 adds it: 435.025 with 5 MHz gives 430.025 or
// 440.025. An empty offset counts as no shift, so the receive text comes back unchanged.
TEST(ChEditLogic, TransmitBoxFromReceiveOffsetAndDirection) {
  const struct {
    const char *rx, *offset;
    int dir;
    const char *tx;
  } cases[] = {
      {"435.02500", "5.00000", 0, "435.02500"},
      {"435.02500", "5.00000", 1, "430.02500"},
      {"435.02500", "5.00000", 2, "440.02500"},
      {"435.02500", "5.00000", 7, "435.02500"}, // a direction the list lacks: none
      {"435.02500", "", 1, "435.02500"},
      {"145.00000", "0.60000", 1, "144.40000"},
      {"", "5.00000", 1, ""}, // no receive frequency, nothing to derive
  };
  for (const auto &c : cases)
    EXPECT_EQ(transmitTextForDisplay(c.rx, c.offset, c.dir), c.tx) << c.rx << " " << c.dir;
}

// Values 0 to 2 equal their list item; from 4 on the item is one less, so 10 sits at item 9. The
// skipped 3, and values outside the list such as 11 and -1, fall back to item 0.
TEST(ChEditLogic, ExtraDisplaySkipsTheValueThree) {
  const std::pair<int, int> items[] = {{0, 0}, {1, 1},  {2, 2},  {3, 0},
                                       {4, 3}, {10, 9}, {11, 0}, {-1, 0}};
  for (const auto &[value, item] : items)
    EXPECT_EQ(extraDisplayItem(value), item) << value;
  // This is the way back: item 3 gives value 4 and item 9 gives 10, so a listed value survives the
  // round trip. Item -1, a list with no selection, gives 0.
  const std::pair<int, int> values[] = {{0, 0}, {2, 2}, {3, 4}, {9, 10}, {-1, 0}};
  for (const auto &[item, value] : values)
    EXPECT_EQ(extraDisplayValue(item), value) << item;
}

TEST(ChEditLogic, SmallTextRules) {
  // Short codes are filled with zeros on the right, so "1" becomes "10000" and not "00001". A full
  // five digits pass unchanged.
  EXPECT_EQ(completePttIdCode(QStringLiteral("1")), QStringLiteral("10000"));
  EXPECT_EQ(completePttIdCode(QString()), QStringLiteral("00000"));
  EXPECT_EQ(completePttIdCode(QStringLiteral("12345")), QStringLiteral("12345"));
  // The number counts tenths: the last digit goes behind the point and the rest before it. For 0
  // nothing is left before the point, hence ".0".
  EXPECT_EQ(customCtcssBoxText(1511), QStringLiteral("151.1"));
  EXPECT_EQ(customCtcssBoxText(625), QStringLiteral("62.5"));
  EXPECT_EQ(customCtcssBoxText(0), QStringLiteral(".0"));
  // One character goes into each box, and boxes past the end of the name must come back empty, not
  // missing.
  const auto boxes = nameBoxTexts(QStringLiteral("AB"));
  EXPECT_EQ(boxes[0], QStringLiteral("A"));
  EXPECT_EQ(boxes[1], QStringLiteral("B"));
  EXPECT_TRUE(boxes[2].isEmpty());
  EXPECT_TRUE(boxes[5].isEmpty());
}

// The texts are checked before the slot's own rule: "431.0.25" on VFO2 is refused as a bad receive
// text, whereas an empty text there gives RefuseVfoNull. Slots 0 and 207 lie just outside the
// range and do nothing even with a good frequency.
TEST(ChEditLogic, WhatOkDoesForASlotAndItsTexts) {
  const struct {
    const char *description;
    int slot;
    const char *rx, *tx;
    // With good texts this flag decides between Modify and Append; with an empty receive text on
    // an ordinary memory slot it decides between Delete and Nothing.
    bool exists;
    OkAction action;
  } cases[] = {
      {"memory channel emptied", 10, "", "", true, OkAction::Delete},
      {"slot without channel left empty", 10, "", "", false, OkAction::Nothing},
      {"channel 0 emptied", 1, "", "", true, OkAction::Delete},
      {"PL1 emptied", 201, "", "", true, OkAction::Nothing},
      {"VFO1 emptied", 205, "", "", true, OkAction::Nothing},
      {"VFO2 emptied", 206, "", "", true, OkAction::RefuseVfoNull},
      {"VFO2 without channel", 206, "", "", false, OkAction::RefuseVfoNull},
      {"two points", 10, "431.0.25", "", true, OkAction::RefuseRxText},
      {"a lone point", 10, ".", "", true, OkAction::RefuseRxText},
      {"two points on VFO2", 206, "431.0.25", "", true, OkAction::RefuseRxText},
      {"a lone point on a slot without channel", 10, ".", "", false, OkAction::RefuseRxText},
      {"trailing point", 10, "431.", "", true, OkAction::Modify},
      {"leading point", 10, ".5", "", true, OkAction::Modify},
      {"transmit with two points", 10, "431", "1.2.3", true, OkAction::RefuseTxText},
      {"transmit a lone point", 10, "431", ".", false, OkAction::RefuseTxText},
      {"empty transmit is simplex", 10, "431", "", true, OkAction::Modify},
      {"new channel", 10, "431", "432", false, OkAction::Append},
      {"new special channel", 203, "431", "", false, OkAction::Append},
      {"no slot at all", 0, "431", "", false, OkAction::Nothing},
      {"past the last slot", 207, "431", "", false, OkAction::Nothing},
  };
  for (const auto &c : cases)
    EXPECT_EQ(okActionFor(c.slot, QString::fromLatin1(c.rx), QString::fromLatin1(c.tx), c.exists),
              c.action)
        << c.description;
}

} // namespace
