// The text forms of 5-Tone codes: stored and plain forms, ANI recognition,
// the kinds of code and the data-message text.

#include "fivetone/codeforms.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

QString q(const char *text) {
  return QString::fromLatin1(text);
}

TEST(CodeForms, RepeatToneEncode) {
  struct Case {
    const char *code, *context, *stored;
  } cases[] = {
      {"11111", "X", "1E1E1"},
      {"12345", "X", "12345"},
      {"1122", "X", "1E2E"},
      {"1111", "X", "1E1E"},
      {"1E1E1", "X", "1E1E1"}, // already stored
      {"1E1", "X", "1E1"},     // a typed "E" stays and is compared like a digit
      {"12345", "1", "E2345"},
      {"11111", "1", "E1E1E"},
      {"E111111E41", "X", "E1E1E1EE41"},     // data message: caller "11111", message "A"
      {"E112345E3333", "X", "E1E2345E3333"}, // hexadecimal digits are never replaced
      {"E611111", "X", "E61E1E1"},           // PTT-ID code
      {"", "X", ""},
      {"", "1", ""},
      {"7", "X", "7"},
      {"   ", "X", ""}, // blanks only
      {"   ", "1", ""},
      {"12 34 ", "X", "12 34"}, // trailing blanks go, inner ones stay
      {"  12", "X", " E12"},    // leading blanks are compared like digits
  };
  for (const Case &c : cases)
    EXPECT_EQ(RepeatToneEncode(q(c.code), q(c.context)), q(c.stored))
        << c.code << " after " << c.context;
  EXPECT_EQ(RepeatToneEncode(QStringLiteral("1122\0"
                                            "33"),
                             kNoToneContext),
            q("1E2E"));
  // The data-message test looks at the context too: "E" then "1..." is one.
  EXPECT_EQ(RepeatToneEncode(q("1234567899"), q("E")), q("1234567899"));
}

TEST(CodeForms, RepeatToneEncodeAni) {
  struct Case {
    const char *code, *stored;
  } cases[] = {
      {"11111A11111", "1E1E1A1E1E1"}, // separator and first own-ID digit copied
      {"1111111111", "1E1E1E1E1E"},   // 10 characters: encoded throughout
      {"1234554321", "12345E4321"},
      {"11111SelfID", "1E1E1SelfID"},
      {"1111A1111111", "1E1EA1E1E1E1"}, // 12 characters: encoded throughout
      {"", ""},
      {"1E1E1", "1E1E1"},
      {"11 ", "1E "}, // nothing is trimmed
  };
  for (const Case &c : cases)
    EXPECT_EQ(RepeatToneEncodeAni(q(c.code)), q(c.stored)) << c.code;
}

TEST(CodeForms, IsAniCode) {
  struct Case {
    const char *code, *ownId;
    bool ani;
  } cases[] = {
      {"1234512345", "12345", true},
      {"12345A12345", "12345", true},
      {"12345a12345", "12345", true}, // the separator test takes "a".."f" too
      {"12345SelfID", "12345", true},
      {"12345ASelfID", "12345", true},
      {"0E0E1E2345", "12345", true},   // stored after the caller ID (form c)
      {"12345A1E1E1", "11111", true},  // stored after a separator (form b)
      {"E100012E34", "12234", true},   // a data message that ends like the own ID
      {"12345G12345", "12345", false}, // separator not "A".."F"
      {"1234512345", "12345", true},
      {"12345112345", "12345", false}, // a digit where the separator belongs
      {"123456SelfID", "12345", false},
      {"123451234", "12345", false}, // too short
      {"E112345E41", "12345", false},
      {"12345selfid", "12345", false}, // "SelfID" only in exactly that case
      {"", "12345", false},
      {"1234512345", "1234", false},  // an own ID of other than five characters
      {"12345SelfID", "", true},      // ... still lets "SelfID" codes through
      {"123412345SelfID", "", false}, // "SelfID" at another length
      {"123451234512345", "12345", false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(IsAniCode(q(c.code), q(c.ownId)), c.ani) << c.code << " own " << c.ownId;
}

TEST(CodeForms, EncodeTone5Code) {
  struct Case {
    const char *code, *ownId, *stored;
  } cases[] = {
      {"0000112345", "12345", "0E0E1E2345"},
      {"9999912345", "12345", "9E9E912345"},
      {"11111A11111", "11111", "1E1E1A1E1E1"}, // ANI rule keeps "A1"
      {"11111B11111", "22222", "1E1E1B1E1E1"}, // plain rule: same here
      {"1111AA11111", "11111", "1E1EAA1E1E1"}, // ANI: the separator copied although it repeats
      {"1111AA11111", "22222", "1E1EAE1E1E1"}, // not ANI for this own ID: plain rule
      {"", "12345", ""},
  };
  for (const Case &c : cases)
    EXPECT_EQ(EncodeTone5Code(q(c.code), q(c.ownId)), q(c.stored)) << c.code;
}

TEST(CodeForms, Mid5ToneNoE) {
  struct Case {
    const char *text;
    int start, count;
    const char *plain;
  } cases[] = {
      {"1E1E1", 1, 5, "11111"},
      {"1E1E1", 2, 3, "111"},
      {"E1E1E1EE41", 3, 5, "11111"},
      {"12345", 1, 10, "12345"}, // past the end: the characters up to it
      {"12345", 4, 5, "45"},
      {"12345", 6, 5, ""},
      {"E1234", 1, 5, "E1234"}, // a leading "E" has nothing before it
      {"EE123", 1, 3, "EE1"},   // the character before is read from the text
      {"12345", 0, 3, "12"},    // nothing before the first character
      {"12345", 1, 0, ""},
      {"12345", 1, -2, ""},
      {"", 1, 5, ""},
  };
  for (const Case &c : cases)
    EXPECT_EQ(Mid5ToneNoE(q(c.text), c.start, c.count), q(c.plain))
        << c.text << " from " << c.start;
}

TEST(CodeForms, KindsOfCode) {
  struct Case {
    const char *code, *ownId;
    Tone5CodeKind kind;
  } cases[] = {
      {"E123456E4142", "12345", Tone5CodeKind::DataMessage},
      {"E1E2345E    ", "12345", Tone5CodeKind::DataMessage}, // empty message
      {"E12345", "12345", Tone5CodeKind::Plain},             // too short for a message
      {" E123456E41", "12345", Tone5CodeKind::Plain},        // must begin with "E1"
      {"E612345", "12345", Tone5CodeKind::PttId},
      {"E6SelfID", "12345", Tone5CodeKind::PttId},
      {"E6123", "12345", Tone5CodeKind::Plain},
      {"E212345", "12345", Tone5CodeKind::Plain},
      {"12345A54321", "54321", Tone5CodeKind::Ani},
      {"12345SelfID   ", "54321", Tone5CodeKind::Ani},
      {"12345A54321", "12345", Tone5CodeKind::Plain},
      // A data message whose ending reads like the own ID stays a message;
      // "E2" and "E6" codes are never ANI either.
      {"E100012E34", "12234", Tone5CodeKind::DataMessage},
      {"E2345SelfID", "12345", Tone5CodeKind::Plain},
      {"E63451212345", "12345", Tone5CodeKind::PttId},
  };
  for (const Case &c : cases)
    EXPECT_EQ(tone5CodeKind(q(c.code), q(c.ownId)), c.kind) << c.code;
}

TEST(CodeForms, StoredFormKeepsDataMessagesAndPrefixedCodesOutOfTheAniRule) {
  // EncodeTone5Code takes the message for an ANI code and encodes its
  // hexadecimal digits; the dialogs' stored form keeps them.
  // (An own ID read from a file may hold any characters.)
  EXPECT_EQ(EncodeTone5Code(q("E100012E33"), q("12E33")), q("E10E012E3E"));
  EXPECT_EQ(storedTone5Code(q("E100012E33"), q("12E33")), q("E10E012E33"));
  EXPECT_EQ(storedTone5Code(q("E2111112345"), q("12345")), q("E21E1E12345"));
  EXPECT_EQ(storedTone5Code(q("0000112345"), q("12345")), q("0E0E1E2345"));
  EXPECT_EQ(storedTone5Code(q("11111"), q("12345")), q("1E1E1"));
}

TEST(CodeForms, DataMessageParts) {
  struct Case {
    const char *code, *caller, *message;
  } cases[] = {
      {"E123456E4142", "23456", "AB"},
      {"E1E2345E4849", "12345", "HI"},
      {"E1E1E1EE41", "11111", "A"},
      {"E1E2345E", "12345", ""},
      {"E1E2345E0041", "12345", "?A"}, // below 0x20
      {"E1E2345EG141", "12345", "?A"}, // not hexadecimal
      {"E1E2345E7F7E", "12345", "?~"}, // above 0x7E
      {"E1E2345E 141", "12345", "?A"}, // a blank is no digit
      {"E1E2345E414", "12345", "A"},   // an odd digit at the end is left out
      {"E1E2345E41   ", "12345", "A"}, // trailing blanks are no message
      {"E1E2", "12", ""},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(dataMessageCaller(q(c.code)), q(c.caller)) << c.code;
    EXPECT_EQ(dataMessageText(q(c.code)), q(c.message)) << c.code;
  }
  EXPECT_EQ(messageHex(q("HI09AZ")), q("48493039415A"));
}

TEST(CodeForms, AniCallerText) {
  struct Case {
    const char *code, *shown;
  } cases[] = {
      {"12345A54321", "12345A"},  {"1234554321", "12345"},       {"12345SelfID", "12345"},
      {"12345ASelfID", "12345A"}, // the separator shows as the composer wrote it
      {"1E1E1A1E1E1", "11111A"},  {"1E1E1A1E1E1    ", "11111A"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(aniCallerText(q(c.code)), q(c.shown)) << c.code;
}

TEST(CodeForms, CharactersTheBoxesTake) {
  const QString all = QStringLiteral("09AFafGgZz -\\~\x00e9");
  QString tone, caller, message;
  for (const QChar c : all) {
    if (isToneDigitChar(c))
      tone += c;
    if (isCallerIdChar(c))
      caller += c;
    if (isMessageChar(c))
      message += c;
  }
  EXPECT_EQ(tone, q("09AFaf"));
  EXPECT_EQ(caller, q("09Aa"));
  EXPECT_EQ(message, q("09AFafGgZz"));
}

} // namespace
