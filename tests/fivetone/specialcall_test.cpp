// The special-call composer: what it composes for each mode and call type.

#include "fivetone_support.h"

#include "fivetone/specialcall.h"

namespace {

using SpecialCallTest = FiveToneTest;

// Puts the same caller ID into both the data and the ANI field, so the call type alone decides
// which one is used. The separator is a list index, not a digit: 0 is none and 1 is A.
SpecialCallInput input(int mode, int type, const char *caller, const char *message, int separator,
                       const char *ownId = "12345") {
  SpecialCallInput in;
  in.mode = mode;
  in.callType = type;
  in.dataCallerId = QString::fromLatin1(caller);
  in.aniCallerId = QString::fromLatin1(caller);
  in.message = QString::fromLatin1(message);
  in.separatorIndex = separator;
  in.ownId = QString::fromLatin1(ownId);
  return in;
}

TEST_F(SpecialCallTest, ComposedCodes) {
  struct Case {
    // In mode 0 the own ID stays as the text SelfID and the two cells are filled; modes 1 and 2
    // write the own ID's digits and leave the cells blank.
    SpecialCallInput in;
    const char *code, *type, *cell;
  } cases[] = {
      {input(0, 0, "12345", "HI", 0), "E1E2345E4849", "Data", "12345 Msg:HI"},
      {input(0, 1, "11111", "", 1), "1E1E1ASelfID", "ANI", "11111A"},
      {input(0, 1, "11111", "", 0), "1E1E1SelfID", "ANI", "11111"},
      {input(0, 2, "", "", 0), "E6SelfID", "PTTID", ""},
      {input(1, 0, "12345", "HI", 0), "E1E2345E4849", "", ""},
      {input(1, 1, "11111", "", 1), "1E1E1A12345", "", ""},
      {input(2, 1, "11111", "", 0), "1E1E1E2345", "", ""},
      {input(2, 2, "", "", 0, "55555"), "E65E5E5", "", ""},
      // An empty message; the longest message; a message taken in upper case
      // without the characters the box does not take.
      {input(0, 0, "12345", "", 0), "E1E2345E", "Data", "12345 Msg:"},
      {input(0, 0, "1234A", "abcdefghijklmnopq", 0), "E1E234AE4142434445464748494A4B4C4D4E4F50",
       "Data", "1234A Msg:ABCDEFGHIJKLMNOP"},
      {input(0, 0, "12345", "a-b c", 0), "E1E2345E414243", "Data", "12345 Msg:ABC"},
      // For a PTT-ID code, only the eight characters the radio keeps of it.
      {input(1, 0, "12345", "ABCDEFGHIJKLMNOP", 0), "E1E2345E4142434445464748", "", ""},
      {input(2, 0, "12345", "ABCDEFGHI", 0), "E1E2345E4142434445464748", "", ""},
  };
  for (const Case &c : cases) {
    // A digit equal to the one before it becomes E. For 12345 and "HI", E1 is followed by E2345
    // because the 1 repeats, then comes E and the hex codes 48 and 49. In the same way 11111 with
    // own ID 12345 gives 1E1E1E2345, while a separator A between them keeps the second 1.
    const SpecialCall call = composeSpecialCall(c.in);
    EXPECT_FALSE(call.callerIdShort) << c.code;
    EXPECT_EQ(str(call.code), c.code);
    EXPECT_EQ(str(call.typeCell), c.type) << c.code;
    EXPECT_EQ(str(call.codeCell), c.cell) << c.code;
  }
}

TEST_F(SpecialCallTest, SeparatorShortCallerIdAndTheEntry) {
  // Index n from 1 to 6 is stored as 9 + n, so A is 10 and F is 15; index 0 and no selection both
  // store 0.
  EXPECT_EQ(composeSpecialCall(input(0, 1, "11111", "", 1)).aniSeparator, 10);
  // The separator is taken over for a PTT-ID call too.
  EXPECT_EQ(composeSpecialCall(input(0, 2, "", "", 6)).aniSeparator, 15);
  EXPECT_EQ(composeSpecialCall(input(0, 0, "12345", "", 0)).aniSeparator, 0);
  EXPECT_EQ(composeSpecialCall(input(0, 0, "12345", "", -1)).aniSeparator, 0);
  EXPECT_EQ(aniSeparatorIndex(10), 1);
  EXPECT_EQ(aniSeparatorIndex(15), 6);
  EXPECT_EQ(aniSeparatorIndex(13), 4);
  // 9 and 16 lie just outside 10 to 15 and fall back to "None".
  EXPECT_EQ(aniSeparatorIndex(9), 0);
  EXPECT_EQ(aniSeparatorIndex(16), 0);
  EXPECT_EQ(aniSeparatorItems(), (QStringList{"None", "A", "B", "C", "D", "E", "F"}));
  EXPECT_EQ(specialCallTypeItems(), (QStringList{"Data", "ANI", "PTTID"}));

  // A short caller ID stops the composer; the separator is still stored.
  const SpecialCall shortData = composeSpecialCall(input(0, 0, "1234", "", 2));
  // Four characters are too few for a caller ID. A PTT-ID call uses none, so an empty one does not
  // stop it.
  EXPECT_TRUE(shortData.callerIdShort);
  EXPECT_EQ(shortData.aniSeparator, 11);
  EXPECT_TRUE(composeSpecialCall(input(1, 1, "", "", 0)).callerIdShort);
  EXPECT_FALSE(composeSpecialCall(input(0, 2, "", "", 0)).callerIdShort);

  // The entry starts as unused with foreign digits, to show that applying a call replaces the code
  // and marks the entry as used, but leaves standard, period and name alone.
  Tone5CodeType entry;
  entry.Empty = 1;
  entry.Standard = 7;
  entry.Period = 90;
  entry.Name.assign("Keep");
  entry.Digits.assign("99999");
  applySpecialCall(entry, composeSpecialCall(input(0, 0, "12345", "ABCDEFGHIJKLMNOP", 0)));
  EXPECT_EQ(entry.Empty, 0);
  // Eight characters for E1E2345E and two for each of the 16 message characters make 40.
  EXPECT_EQ(entry.DigitCount, 40);
  EXPECT_EQ(entry.Digits.text(), "E1E2345E4142434445464748494A4B4C4D4E4F50");
  EXPECT_EQ(entry.Standard, 7);
  EXPECT_EQ(entry.Period, 90);
  EXPECT_EQ(entry.Name.text(), "Keep");
}

} // namespace
