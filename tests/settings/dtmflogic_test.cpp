// The DTMF settings without a window: repairs and what the controls show,
// the rewrites of composed codes, the store of OK, the special-call
// composer and MakeCodesDistinct.

#include "core/defaults.h"
#include "core/formhelpers.h"
#include "core/state.h"
#include "settings/dtmflogic.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A record with every value in range and no code: the defaults with own ID
// 123, separator "A", group code off and a reset time.
DtmfType validRecord() {
  // The program state is global, so it is reset and refilled with defaults on each call. The
  // record returned is a copy: a test can damage it without touching the state or the next record
  // built here.
  resetProgramState();
  SetDtmfDefaults();
  DtmfType d = state().WorkingData.RadioSettings.DtmfData;
  d.OwnId.assign("123");
  // Stored separators are the values of hexadecimal digits: 10 is A, 14 is * and 15 is #. The
  // control holds the value less 10, so this one shows as item 0.
  d.Separator = 10;
  // 255 means off and is shown as item 0. Stored 10 to 15 follow as items 1 to 6, so 12 shows as
  // item 3.
  d.GroupCode = 255;
  d.ResetTime = 5;
  return d;
}

// A template because the code fields differ in width: the numbered codes hold 24 characters, the
// kill and stun codes 14. The length is given apart from the digits so that a test can make the
// two disagree.
template <class Code> void setCodeWithLength(Code &code, const char *stored, int length) {
  code.Digits.assign(stored);
  code.Length = static_cast<int16>(length);
}

} // namespace

// ---- Opening ------------------------------------------------------------------------

TEST(DtmfOpening, RepairsWhatTheListsCannotShowAndLeavesTextMatchedValues) {
  // Each case damages or sets one field, then looks at both the record and the controls, because
  // the two can differ: a reset time of 251 stays in the record while its control shows item 0.
  // Some lists are offset from the stored value. A post-send delay of 250 is item 249, and pause
  // time has off as item 0 and then starts at 5, so 75 is item 71.
  const struct {
    const char *description;
    // Puts the value under test into an otherwise valid record.
    std::function<void(DtmfType &)> store;
    // Checks the record after opening, since ShowDtmfData repairs the record it is given in place.
    std::function<bool(const DtmfType &)> recordAfter;
    // Checks the controls returned, which are mostly list indexes rather than stored values.
    std::function<bool(const DtmfControls &)> shown;
  } cases[] = {
      {"ANI above 1 becomes 0", [](DtmfType &d) { d.Ani = 2; },
       [](const DtmfType &d) { return d.Ani == 0; },
       [](const DtmfControls &c) { return c.ani == 0; }},
      {"a negative ANI becomes 0", [](DtmfType &d) { d.Ani = -1; },
       [](const DtmfType &d) { return d.Ani == 0; },
       [](const DtmfControls &c) { return c.ani == 0; }},
      {"send time above 4 becomes 0", [](DtmfType &d) { d.SendTime = 5; },
       [](const DtmfType &d) { return d.SendTime == 0; },
       [](const DtmfControls &c) { return c.sendTime == 0; }},
      {"PTT-ID mode above 3 becomes 0", [](DtmfType &d) { d.PttIdMode = 4; },
       [](const DtmfType &d) { return d.PttIdMode == 0; },
       [](const DtmfControls &c) { return c.pttIdMode == 0; }},
      {"own ID 12 becomes 120", [](DtmfType &d) { d.OwnId.assign("12"); },
       [](const DtmfType &d) { return d.OwnId.raw() == "120"; },
       [](const DtmfControls &c) { return c.ownId == "120"; }},
      {"own ID 1A2 becomes 000", [](DtmfType &d) { d.OwnId.assign("1A2"); },
       [](const DtmfType &d) { return d.OwnId.raw() == "000"; },
       [](const DtmfControls &c) { return c.ownId == "000"; }},
      {"an empty own ID becomes 000", [](DtmfType &d) { d.OwnId.setNul(); },
       [](const DtmfType &d) { return d.OwnId.raw() == "000"; },
       [](const DtmfControls &c) { return c.ownId == "000"; }},
      {"own ID -1 is no ID of digits", [](DtmfType &d) { d.OwnId.assign("-1"); },
       [](const DtmfType &d) { return d.OwnId.raw() == "000"; },
       [](const DtmfControls &c) { return c.ownId == "000"; }},
      {"separator 3 becomes *", [](DtmfType &d) { d.Separator = 3; },
       [](const DtmfType &d) { return d.Separator == 14; },
       [](const DtmfControls &c) { return c.separator == 4; }},
      {"separator # shows its item", [](DtmfType &d) { d.Separator = 15; },
       [](const DtmfType &d) { return d.Separator == 15; },
       [](const DtmfControls &c) { return c.separator == 5; }},
      {"group code off stays 255", [](DtmfType &d) { d.GroupCode = 255; },
       [](const DtmfType &d) { return d.GroupCode == 255; },
       [](const DtmfControls &c) { return c.groupCode == 0; }},
      {"group code 9 becomes off", [](DtmfType &d) { d.GroupCode = 9; },
       [](const DtmfType &d) { return d.GroupCode == 255; },
       [](const DtmfControls &c) { return c.groupCode == 0; }},
      {"group code C shows its item", [](DtmfType &d) { d.GroupCode = 12; },
       [](const DtmfType &d) { return d.GroupCode == 12; },
       [](const DtmfControls &c) { return c.groupCode == 3; }},
      {"decode response above 2 becomes 0", [](DtmfType &d) { d.DecodeResponse = 3; },
       [](const DtmfType &d) { return d.DecodeResponse == 0; },
       [](const DtmfControls &c) { return c.decodeResponse == 0; }},
      {"first-digit delay above 250 becomes 0", [](DtmfType &d) { d.FirstDigitDelay = 251; },
       [](const DtmfType &d) { return d.FirstDigitDelay == 0; },
       [](const DtmfControls &c) { return c.firstDigitDelay == 0; }},
      {"pre-send delay 0 shows 10 and stays", [](DtmfType &d) { d.PreSendDelay = 0; },
       [](const DtmfType &d) { return d.PreSendDelay == 0; },
       [](const DtmfControls &c) { return c.preSendDelay == 0; }},
      {"post-send delay 250 shows 2500", [](DtmfType &d) { d.PostSendDelay = 250; },
       [](const DtmfType &d) { return d.PostSendDelay == 250; },
       [](const DtmfControls &c) { return c.postSendDelay == 249; }},
      {"reset time 251 shows 0.0 and stays", [](DtmfType &d) { d.ResetTime = 251; },
       [](const DtmfType &d) { return d.ResetTime == 251; },
       [](const DtmfControls &c) { return c.resetTime == 0; }},
      {"pause time 3 becomes off", [](DtmfType &d) { d.PauseTime = 3; },
       [](const DtmfType &d) { return d.PauseTime == 0; },
       [](const DtmfControls &c) { return c.pauseTime == 0; }},
      {"pause time 80 shows off and stays", [](DtmfType &d) { d.PauseTime = 80; },
       [](const DtmfType &d) { return d.PauseTime == 80; },
       [](const DtmfControls &c) { return c.pauseTime == 0; }},
      {"pause time 75 shows its item", [](DtmfType &d) { d.PauseTime = 75; },
       [](const DtmfType &d) { return d.PauseTime == 75; },
       [](const DtmfControls &c) { return c.pauseTime == 71; }},
      {"side tone 2 becomes 0", [](DtmfType &d) { d.SideTone = 2; },
       [](const DtmfType &d) { return d.SideTone == 0; },
       [](const DtmfControls &c) { return c.sideTone == 0; }},
  };
  // A fresh record for each case keeps one case's repair from hiding or causing another's result.
  for (const auto &c : cases) {
    DtmfType d = validRecord();
    c.store(d);
    // This call must come before both checks, because it makes the repairs that recordAfter looks
    // for as well as the controls.
    const DtmfControls shown = ShowDtmfData(d);
    EXPECT_TRUE(c.recordAfter(d)) << c.description;
    EXPECT_TRUE(c.shown(shown)) << c.description;
  }

  // A record with every value in range comes out of opening unchanged.
  DtmfType valid = validRecord();
  // The controls are ignored here; only the effect on the record matters.
  ShowDtmfData(valid);
  EXPECT_EQ(valid, validRecord());
}

// The stored length, not the number of digits held, decides how much of a code is shown, and
// stored E and F appear as * and #. So "12EF" with length 3 shows "12*", and with length 4 "12*#".
TEST(DtmfOpening, CodesShowTheirStoredLengthInShownForm) {
  DtmfType d = validRecord();
  setCodeWithLength(d.Codes[0], "12EF", 3);
  setCodeWithLength(d.Codes[1], "12EF", 4);
  // The explicit count of 4 keeps the NUL in the string; without it the literal would end at the
  // 3.
  d.Codes[2].Digits.assign(std::string("123\0", 4)); // as read from the radio
  d.Codes[2].Length = 3;
  setCodeWithLength(d.Codes[3], "12", 4); // damaged: fewer digits than its length
  // A negative length must give an empty box even though digits are present.
  setCodeWithLength(d.Codes[4], "99", -2);
  setCodeWithLength(d.PttIdBegin, "A1", 2);
  setCodeWithLength(d.StunCode, "DE", 2);
  const DtmfControls c = ShowDtmfData(d);
  EXPECT_EQ(c.codes[0], "12*");
  EXPECT_EQ(c.codes[1], "12*#");
  EXPECT_EQ(c.codes[2], "123");
  EXPECT_EQ(c.codes[3], "12");
  EXPECT_EQ(c.codes[4], "");
  EXPECT_EQ(c.codes[5], "");
  // The PTT-ID, kill and stun codes share the array of boxes with the numbered codes and are
  // reached by named indexes.
  EXPECT_EQ(c.codes[kDtmfPttIdBeginBox], "A1");
  EXPECT_EQ(c.codes[kDtmfStunBox], "D*");
}

// ---- Rewrites -------------------------------------------------------------------------

TEST(DtmfRewrites, ANewSeparatorReplacesTheOneBeforeTheOwnId) {
  // The old separator is not passed in, so a non-digit standing before the own ID is taken as one:
  // both "456A123" and "456#123" are rewritten. Only two shapes qualify, separator plus own ID, or
  // three peer digits in front of that. Everything else must come back unchanged.
  const struct {
    const char *code, *separator, *ownId, *expected;
  } cases[] = {
      {"456A123", "B", "123", "456B123"},
      {"A123", "B", "123", "B123"},
      {"456#123", "A", "123", "456A123"},
      {"456A124", "B", "123", "456A124"}, // another own ID
      {"4561123", "B", "123", "4561123"}, // a digit in the separator's place
      {"456A12", "B", "123", "456A12"},   // five characters
      {"12A123", "B", "123", "12A123"},
      {"4D6A123", "B", "123", "4D6A123"}, // the peer is no three digits
      {"1123", "B", "123", "1123"},
      {"", "B", "123", ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(rewriteForSeparator(c.code, c.separator, c.ownId), c.expected) << c.code;
}

TEST(DtmfRewrites, ANewOwnIdReplacesTheOldOneOnlyAfterTheSeparator) {
  // Unlike the separator rewrite, this one is told the current separator, "A" in these cases, and
  // needs an exact match. "456B123" therefore keeps its old ID although the ID itself matches.
  const struct {
    const char *code, *oldId, *newId, *expected;
  } cases[] = {
      {"456A123", "123", "789", "456A789"}, {"A123", "123", "789", "A789"},
      {"456B123", "123", "789", "456B123"}, // not the separator
      {"456A555", "123", "789", "456A555"}, // another own ID
      {"456A123", "123", "123", "456A123"}, // no change, nothing rewritten
      {"456A555", "555", "555", "456A555"}, {"4561123", "123", "789", "4561123"},
      {"12A123", "123", "789", "12A123"},   {"B123", "123", "789", "B123"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(rewriteForOwnId(c.code, QStringLiteral("A"), c.oldId, c.newId), c.expected)
        << c.code << " " << c.oldId << " -> " << c.newId;
}

TEST(DtmfRewrites, IdsArePaddedWithZerosAndTheSpecialCallComposes) {
  // Zeros are added on the right, so "5" becomes "500" and not "005".
  EXPECT_EQ(padDtmfId(""), "000");
  EXPECT_EQ(padDtmfId("5"), "500");
  EXPECT_EQ(padDtmfId("12"), "120");
  EXPECT_EQ(padDtmfId("345"), "345");
  // The peer ID is padded before joining: "12" becomes "120", then the separator and the own ID
  // follow.
  EXPECT_EQ(composeSpecialCall("12", "A", "345"), "120A345");
  EXPECT_EQ(composeSpecialCall("", "#", "000"), "000#000");
}

TEST(DtmfRewrites, BoxesTakeDtmfDigitsUpperCasedAndIdsTakeDigits) {
  // The filter returns a null character for input it refuses. E and F are refused in either case,
  // as the boxes show those stored digits as * and #.
  QString typed;
  for (const QChar c : QStringLiteral("0189*#ABCDabcd eEfFxX-+.\t"))
    if (const QChar kept = dtmfCodeChar(c); !kept.isNull())
      typed += kept;
  EXPECT_EQ(typed, "0189*#ABCDABCD");
  typed.clear();
  for (const QChar c : QStringLiteral("0129aA*# -"))
    if (const QChar kept = dtmfIdChar(c); !kept.isNull())
      typed += kept;
  EXPECT_EQ(typed, "0129");
}

// ---- OK ---------------------------------------------------------------------------------

TEST(DtmfOk, KillAndStunMustDifferUnlessEmpty) {
  EXPECT_TRUE(killEqualsStun("123", "123"));
  EXPECT_TRUE(killEqualsStun("12*", "12*"));
  // Two empty codes are equal as text but must not count as a clash, since both may be left unset.
  EXPECT_FALSE(killEqualsStun("", ""));
  EXPECT_FALSE(killEqualsStun("123", "124"));
  EXPECT_FALSE(killEqualsStun("123", ""));
}

TEST(DtmfOk, StoresTheControlsAndTypedCodesInStoredForm) {
  DtmfType d = validRecord();
  // Four digits with length 3 show as "12*". Rebuilding the field from that text would lose the F,
  // so this code reveals whether an untouched box is left alone.
  setCodeWithLength(d.Codes[5], "12EF", 3);
  // The controls as opened are kept beside the edited copy; SaveDtmfData receives both and can
  // tell which codes were changed.
  const DtmfControls shown = ShowDtmfData(d);
  DtmfControls now = shown;
  now.ani = 1;
  now.sendTime = 4;
  now.pttIdMode = 2;
  now.ownId = "5";
  // Item 5 is #, stored as 15. In the group code list below, 15 is item 6, because off takes the
  // first place.
  now.separator = 5;
  now.groupCode = 6;
  now.decodeResponse = 2;
  now.firstDigitDelay = 250;
  // Item 0 stands for a stored 1, so saving never gives back the 0 that opening tolerates.
  now.preSendDelay = 0;
  now.resetTime = 250;
  now.postSendDelay = 249;
  now.pauseTime = 71;
  now.sideTone = 1;
  now.codes[0] = "12*#";
  now.codes[kDtmfPttIdEndBox] = "D";
  SaveDtmfData(shown, now, d);
  EXPECT_EQ(d.Ani, 1);
  EXPECT_EQ(d.SendTime, 4);
  EXPECT_EQ(d.PttIdMode, 2);
  EXPECT_EQ(d.OwnId.raw(), "500");
  EXPECT_EQ(d.Separator, 15);
  EXPECT_EQ(d.GroupCode, 15);
  EXPECT_EQ(d.DecodeResponse, 2);
  EXPECT_EQ(d.FirstDigitDelay, 250);
  EXPECT_EQ(d.PreSendDelay, 1);
  EXPECT_EQ(d.ResetTime, 250);
  EXPECT_EQ(d.PostSendDelay, 250);
  EXPECT_EQ(d.PauseTime, 75);
  EXPECT_EQ(d.SideTone, 1);
  // A typed code is converted back to stored form, * to E and # to F, and filled with blanks to
  // the field's 24 characters.
  EXPECT_EQ(d.Codes[0].Digits.raw(), "12EF" + std::string(20, ' '));
  EXPECT_EQ(d.Codes[0].Length, 4);
  EXPECT_EQ(d.PttIdEnd.Digits.raw(), "D" + std::string(23, ' '));
  EXPECT_EQ(d.PttIdEnd.Length, 1);
  // Untouched: the stored length 3 stays with its four digits.
  EXPECT_EQ(d.Codes[5].Digits.raw(), "12EF" + std::string(20, ' '));
  EXPECT_EQ(d.Codes[5].Length, 3);

  // Opened again, the first list items: group code off is 255 again, pause
  // time off 0; a code emptied.
  const DtmfControls reopened = ShowDtmfData(d);
  // The comparison needs the controls of this second opening. In the first set box 0 was empty, so
  // clearing it now would look like no change and "12*#" would stay.
  now = reopened;
  now.groupCode = 0;
  now.pauseTime = 0;
  now.codes[0].clear();
  SaveDtmfData(reopened, now, d);
  EXPECT_EQ(d.GroupCode, 255);
  EXPECT_EQ(d.PauseTime, 0);
  EXPECT_EQ(d.Codes[0].Length, 0);
  EXPECT_EQ(d.Codes[0].Digits.raw(), std::string(24, ' '));
}

TEST(DtmfOk, UntouchedCodesKeepTheirBytes) {
  // Codes read from the radio end with a NUL; OK without a change must not
  // turn them into other bytes.
  DtmfType d = validRecord();
  d.Codes[2].Digits.assign(std::string("12E\0", 4));
  d.Codes[2].Length = 3;
  d.KillCode.Digits.assign(std::string("456\0", 4));
  d.KillCode.Length = 3;
  // Copied before opening, so a change made by either ShowDtmfData or SaveDtmfData would show in
  // the comparison.
  const DtmfType opened = d;
  const DtmfControls shown = ShowDtmfData(d);
  // Passing the same controls twice stands for OK without an edit. The kill code 456 differs from
  // the own ID 123, so it is not bumped either.
  SaveDtmfData(shown, shown, d);
  EXPECT_EQ(d, opened);
}

TEST(DtmfOk, KillAndStunAreMadeDistinctFromTheOwnIdOnStore) {
  DtmfType d = validRecord(); // own ID 123
  const DtmfControls shown = ShowDtmfData(d);
  DtmfControls now = shown;
  // Kill is settled first: 123 equals the own ID and becomes 124. Stun 124 then equals the new
  // kill code and becomes 125.
  now.codes[kDtmfKillBox] = "123";
  now.codes[kDtmfStunBox] = "124";
  SaveDtmfData(shown, now, d);
  EXPECT_EQ(d.KillCode.Digits.raw(), "124" + std::string(11, ' '));
  EXPECT_EQ(d.KillCode.Length, 3);
  EXPECT_EQ(d.StunCode.Digits.raw(), "125" + std::string(11, ' '));
  EXPECT_EQ(d.OwnId.raw(), "123");

  // An untouched kill code held as 123 and blanks equals the own ID and is
  // bumped, still with its length.
  DtmfType kept = validRecord();
  setCodeWithLength(kept.KillCode, "123", 3);
  const DtmfControls keptShown = ShowDtmfData(kept);
  // Leaving the box alone does not exempt a code from the check against the own ID.
  SaveDtmfData(keptShown, keptShown, kept);
  EXPECT_EQ(kept.KillCode.Digits.raw(), "124" + std::string(11, ' '));
  EXPECT_EQ(kept.KillCode.Length, 3);
}

// ---- MakeCodesDistinct --------------------------------------------------------------------

TEST(ModSelfKillStun, BumpsKillAndStunAwayFromTheOwnIdAndEachOther) {
  // Codes are in stored form here. A bump raises only the last character as a hexadecimal digit
  // and wraps without a carry: "129" gives "12A", "12F" gives "120". Stun may be bumped twice:
  // with own ID 123 and kill 124, stun 123 becomes 124, which is the kill code, and so 125. Empty
  // codes stay empty, even when the own ID is empty too.
  const struct {
    const char *own, *kill, *stun, *killAfter, *stunAfter;
  } cases[] = {
      {"123", "123", "", "124", ""},
      {"129", "129", "", "12A", ""},
      {"123", "123", "124", "124", "125"},
      {"123", "456", "123", "456", "124"},
      {"123", "124", "123", "124", "125"},
      {"123", "", "", "", ""},
      {"", "", "", "", ""},
      {"", "5", "6", "5", "6"},
      {"123", "123          ", "", "124", ""}, // blanks trimmed first
      {"12D", "12D", "", "12E", ""},           // "D" bumps to "*"
      {"12E", "12E", "", "12F", ""},           // "*" to "#"
      {"12F", "12F", "", "120", ""},           // "#" to "0"
      {"12G", "12G", "", "120", ""},           // no hexadecimal digit
      {"123", "12E", "12E", "12E", "12F"},     // kill and stun alike
  };
  for (const auto &c : cases) {
    // Kill and stun are changed in place, so they need variables of their own; the messages below
    // print the inputs from the table.
    QString kill = QString::fromLatin1(c.kill);
    QString stun = QString::fromLatin1(c.stun);
    MakeCodesDistinct(QString::fromLatin1(c.own), kill, stun);
    EXPECT_EQ(kill, c.killAfter) << c.own << "/" << c.kill << "/" << c.stun;
    EXPECT_EQ(stun, c.stunAfter) << c.own << "/" << c.kill << "/" << c.stun;
  }
}
