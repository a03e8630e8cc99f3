/*
 * Turns typed 5-Tone codes into their stored form, reads caller IDs and messages back out, and
 * tells the kinds of code apart. Both encoders build their output through appendRepeating and
 * differ in which positions they copy as they stand. storedTone5Code looks at the prefix first and
 * only then lets IsAniCode choose the encoder. Mid5ToneNoE undoes the repeat digit for the
 * functions that read caller IDs. Nothing here keeps state between calls.
 */
#include "fivetone/codeforms.h"

#include "core/fixedtext.h"
#include "core/tone5code.h"

namespace kt36 {

namespace {

const QChar kRepeat = QLatin1Char(kTone5RepeatDigit);
const QString kDataPrefix = QStringLiteral("E1");
const QString kOwnIdPrefix = QStringLiteral("E2");
const QString kPttIdPrefix = QStringLiteral("E6");

// A data message repeat-encodes its first 8 characters only.
constexpr int kDataHeaderLength = 8;
constexpr int kPttIdMinLength = 6;
constexpr int kSeparatorPosition = 6;
// ANI lengths: caller and own ID; with a separator (or "SelfID"); both.
constexpr int kAniShort = 10;
constexpr int kAniMiddle = 11;
constexpr int kAniLong = 12;

// The value of a hexadecimal digit, -1 for any other character.
int hexDigitValue(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9')
    return u - u'0';
  if (u >= u'A' && u <= u'F')
    return u - u'A' + 10;
  if (u >= u'a' && u <= u'f')
    return u - u'a' + 10;
  return -1;
}

// Appends c, or the repeat digit when c equals what was appended last.
void appendRepeating(QString &out, QChar c) {
  // The comparison is with the output, not the input, so a run alternates: "11123" becomes
  // "1E123". Encoding that result again changes nothing.
  out.append(!out.isEmpty() && c == out.back() ? kRepeat : c);
}

bool passesSeparatorTest(const QString &code) {
  return hexDigitValue(code[kSeparatorPosition - 1]) >= 10;
}

// The separator stands at position 6 of an 11-character code that carries the
// own ID, and of a 12-character code that carries "SelfID".
bool hasSeparator(const QString &code) {
  const QString s = TrimNull(code);
  const bool selfId = s.endsWith(kSelfIdPlaceholder);
  return (s.size() == kAniMiddle && !selfId) || (s.size() == kAniLong && selfId);
}

} // namespace

QString RepeatToneEncode(const QString &code, const QString &context) {
  if (code.isEmpty())
    return {};
  const bool withContext = !context.isEmpty() && context != kNoToneContext;
  // The context takes part in the comparison and is cut off at the end: context "1" with code "12"
  // gives "112", then "1E2", then "E2".
  const QString s = withContext ? context + TrimNull(code) : TrimNull(code);
  const bool dataMessage = s.startsWith(kDataPrefix);
  QString out;
  for (qsizetype i = 0; i < s.size(); ++i) {
    // "E112345E4449" becomes "E1E2345E4449": the second 1 is replaced, while the doubled 4 in the
    // message digits stays, since an E there would be read as a hexadecimal digit.
    if (dataMessage && i >= kDataHeaderLength)
      out.append(s[i]);
    else
      appendRepeating(out, s[i]);
  }
  return withContext ? out.mid(context.size()) : out;
}

QString RepeatToneEncodeAni(const QString &code) {
  QString out;
  for (qsizetype i = 0; i < code.size(); ++i) {
    const qsizetype position = i + 1;
    // With separator A and an own ID beginning with A, "12345AA1234" keeps both letters, where the
    // plain rule would write "12345AE1234".
    if (code.size() == kAniMiddle &&
        (position == kSeparatorPosition || position == kSeparatorPosition + 1))
      out.append(code[i]);
    else
      appendRepeating(out, code[i]);
  }
  return out;
}

bool IsAniCode(const QString &code, const QString &ownId) {
  const qsizetype n = code.size();
  if (n < kAniShort)
    return false;
  // The placeholder has six characters, so a caller ID before it makes 11 and a separator makes
  // 12. It is tested first because it needs no own ID.
  if (code.endsWith(kSelfIdPlaceholder)) {
    if (n == kAniLong)
      return passesSeparatorTest(code);
    return n == kAniMiddle;
  }
  if (ownId.size() != kTone5IdLength)
    return false;
  const QString ending = code.right(kTone5IdLength);
  const QString before(code[n - kTone5IdLength - 1]);
  // A stored own ID depends on the character before it: 55123 is "5E123" on its own but "E5123"
  // after a 5, as in "12345E5123". All three spellings count as a match.
  if (ending != ownId && ending != RepeatToneEncode(ownId, kNoToneContext) &&
      ending != RepeatToneEncode(ownId, before))
    return false;
  if (n == kAniMiddle)
    return passesSeparatorTest(code);
  return n == kAniShort;
}

QString EncodeTone5Code(const QString &code, const QString &ownId) {
  return IsAniCode(code, ownId) ? RepeatToneEncodeAni(code)
                                : RepeatToneEncode(code, kNoToneContext);
}

QString Mid5ToneNoE(const QString &text, int start, int count) {
  QString out;
  for (int i = 0; i < count; ++i) {
    const qsizetype at = static_cast<qsizetype>(start) + i - 1; // from 0
    if (at < 0 || at >= text.size())
      continue;
    const QChar c = text[at];
    // Looks at the character before in the text even when it lies ahead of start: in "E1E2345E"
    // the caller ID from position 3 takes its first digit from position 2 and reads "12345".
    out.append(c == kRepeat && at > 0 ? text[at - 1] : c);
  }
  return out;
}

QString trimBlanks(const QString &text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text[begin] == QLatin1Char(' '))
    ++begin;
  while (end > begin && text[end - 1] == QLatin1Char(' '))
    --end;
  return text.mid(begin, end - begin);
}

bool isDataMessage(const QString &code) {
  return code.startsWith(kDataPrefix) && trimBlanks(code).size() >= kDataHeaderLength;
}

bool hasOwnIdPrefix(const QString &code) {
  return code.startsWith(kOwnIdPrefix) || code.startsWith(kPttIdPrefix);
}

Tone5CodeKind tone5CodeKind(const QString &code, const QString &ownId) {
  if (isDataMessage(code))
    return Tone5CodeKind::DataMessage;
  if (code.startsWith(kPttIdPrefix) && trimBlanks(code).size() >= kPttIdMinLength)
    return Tone5CodeKind::PttId;
  if (!hasOwnIdPrefix(code) && IsAniCode(TrimNull(code), ownId))
    return Tone5CodeKind::Ani;
  return Tone5CodeKind::Plain;
}

QString storedTone5Code(const QString &code, const QString &ownId) {
  if (isDataMessage(code) || hasOwnIdPrefix(code))
    return RepeatToneEncode(code, kNoToneContext);
  return EncodeTone5Code(code, ownId);
}

QString dataMessageCaller(const QString &code) {
  return Mid5ToneNoE(code, kDataPrefix.size() + 1, kTone5IdLength);
}

QString dataMessageText(const QString &code) {
  // A digit left over without a partner is dropped: 13 characters hold two pairs. A code no longer
  // than the header gives no pairs and an empty message.
  const qsizetype pairs = (trimBlanks(code).size() - kDataHeaderLength) / 2;
  QString message;
  for (qsizetype k = 0; k < pairs; ++k) {
    const qsizetype at = kDataHeaderLength + 2 * k;
    if (at + 1 >= code.size())
      break;
    const int high = hexDigitValue(code[at]);
    const int low = hexDigitValue(code[at + 1]);
    const int value = high * 16 + low;
    const bool printable = high >= 0 && low >= 0 && value >= 0x20 && value <= 0x7E;
    message.append(printable ? QChar(value) : QLatin1Char('?'));
  }
  return message;
}

QString aniCallerText(const QString &code) {
  QString text = Mid5ToneNoE(code, 1, kTone5IdLength);
  if (hasSeparator(code))
    text.append(code[kSeparatorPosition - 1]);
  return text;
}

QString messageHex(const QString &message) {
  QString hex;
  // Two is a minimum width: a character above U+00FF would take more digits and shift the pairs
  // that dataMessageText reads.
  for (const QChar c : message)
    hex += QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
  return hex;
}

bool isToneDigitChar(QChar c) {
  return hexDigitValue(c) >= 0;
}

bool isCallerIdChar(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'0' && u <= u'9') || u == u'A' || u == u'a';
}

bool isMessageChar(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

} // namespace kt36
