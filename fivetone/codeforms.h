#pragma once

// The text forms of a 5-Tone code. A code is a string of tone digits "0".."9"
// and "A".."F". In its stored form (what `Digits` of a code entry holds, what
// files keep and what the radio gets) a digit equal to the character stored
// just before it is written as the repeat digit "E". Special codes:
//  - data message: "E1", the caller ID, "E", then two hexadecimal digits per
//    message character (never repeat-encoded);
//  - "E2" code: "E2" followed by the own ID;
//  - PTT-ID code: "E6" followed by the own ID ("E6SelfID" until the call list
//    is stored);
//  - ANI code: caller ID (5), an optional separator "A".."F", then the own ID
//    or the placeholder "SelfID".
// All of these are pure functions of their arguments. Comparisons are exact
// and case-sensitive.

#include <QString>

namespace kt36 {

// The context that stands for "no character sent before the code".
inline const QString kNoToneContext = QStringLiteral("X");
// A caller ID and an own ID have five digits.
inline constexpr int kTone5IdLength = 5;
// Captions of a data message, keys of section "OPTION": the call type's item,
// and the one before the message in a code cell ("Msg:").
inline constexpr const char *kOptionDataMessage = "60073";
inline constexpr const char *kOptionMessageCaption = "60084";
// Where the own ID belongs in a code composed for a call-list entry.
inline const QString kSelfIdPlaceholder = QStringLiteral("SelfID");

// Stored form of a code. The code is first cut by TrimNull; `context` is
// kNoToneContext or the one character sent just before the code, which the
// first digit is compared with. In a data message the hexadecimal digits from
// position 9 on are copied unchanged.
QString RepeatToneEncode(const QString &code, const QString &context);
// Stored form of an ANI code: no trimming; in an 11-character code the
// separator and the own ID's first digit (positions 6 and 7) are copied
// unchanged, so the own ID reads as it does on its own.
QString RepeatToneEncodeAni(const QString &code);
// Whether the code has the shape of an ANI code for this own ID: 10, 11 or 12
// characters ending in the own ID (plain or stored) or in "SelfID", with a
// separator "A".."F" (or "a".."f") at position 6 where the length calls for one.
// Decided by length and ending alone.
bool IsAniCode(const QString &code, const QString &ownId);
// RepeatToneEncodeAni when IsAniCode holds, else RepeatToneEncode without
// context.
QString EncodeTone5Code(const QString &code, const QString &ownId);
// The plain digits of `count` characters of a stored code from position
// `start` (from 1): an "E" gives the character before it in the text. Nothing
// is read outside the text: positions past either end give nothing, and an
// "E" at position 1 stays "E".
QString Mid5ToneNoE(const QString &text, int start, int count);

// The text without the blanks around it (other characters, NUL included, stay).
QString trimBlanks(const QString &text);

// ---- Kinds of code --------------------------------------------------------------

// What a code is, as the call list shows it.
enum class Tone5CodeKind { Plain, DataMessage, PttId, Ani };

// A data message: begins "E1" and holds at least 8 characters once blanks
// around it are trimmed.
bool isDataMessage(const QString &code);
// Begins "E2" or "E6": a code carrying the own ID behind a prefix.
bool hasOwnIdPrefix(const QString &code);
// Data message, then PTT-ID code ("E6" and at least 6 characters), then ANI
// code for this own ID, else plain. A data message, an "E2" or an "E6" code is
// never taken for an ANI code, whatever its ending.
Tone5CodeKind tone5CodeKind(const QString &code, const QString &ownId);
// The stored form the 5-Tone dialogs keep: EncodeTone5Code, except that a data
// message, an "E2" or an "E6" code is stored by the plain rule, so a message
// whose ending happens to look like the own ID keeps its hexadecimal digits.
QString storedTone5Code(const QString &code, const QString &ownId);

// The caller ID of a data message (plain digits of positions 3..7).
QString dataMessageCaller(const QString &code);
// The message of a data message: one character per pair of hexadecimal digits
// from position 9 on; a pair that is not hexadecimal or whose value is not a
// printable character (0x20..0x7E) shows as "?".
QString dataMessageText(const QString &code);
// The caller ID of an ANI code (plain digits of positions 1..5), followed by
// its separator when it has one.
QString aniCallerText(const QString &code);
// Each character's code as upper-case hexadecimal digits, two for every
// character the message box takes ("HI" -> "4849").
QString messageHex(const QString &message);

// ---- Characters the code boxes take ---------------------------------------------

// A tone digit as typed: "0".."9", "A".."F" or "a".."f" (upper-cased on entry).
bool isToneDigitChar(QChar c);
// A caller ID in the special-call composer: "0".."9", "A" or "a".
bool isCallerIdChar(QChar c);
// A data message character: "0".."9", "A".."Z" or "a".."z".
bool isMessageChar(QChar c);

} // namespace kt36
