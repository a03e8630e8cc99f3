/*
 * Composes a special call from plain input values and writes one into a call-list entry.
 * composeSpecialCall resolves the separator, then builds the code by call type, with the own ID
 * for a PTT-ID box and the placeholder for a call-list entry. It reports a short caller ID but
 * composes anyway, so its caller must look at callerIdShort before applySpecialCall stores
 * anything.
 */
#include "fivetone/specialcall.h"

#include "core/langtext.h"
#include "fivetone/codeforms.h"
#include "fivetone/fieldtext.h"

#include <algorithm>

namespace kt36 {

namespace {

const QStringList kSeparatorLetters = {QStringLiteral("A"), QStringLiteral("B"),
                                       QStringLiteral("C"), QStringLiteral("D"),
                                       QStringLiteral("E"), QStringLiteral("F")};
// Separators are stored as their hexadecimal value: item 3, "C", is 3 - 1 + 10 = 12, and
// aniSeparatorIndex turns 12 back into 3.
constexpr int kFirstSeparator = 10; // "A"
constexpr const char *kOptionNoSeparator = "60318";

QString dataMessageItem() {
  return GetLangOption(QLatin1String(kOptionDataMessage));
}

QString messageOf(const QString &typed, int length) {
  QString message;
  for (const QChar c : typed) {
    // Only accepted characters count towards the length: with length 2, "a-bc" gives "AB".
    if (isMessageChar(c) && message.size() < length)
      message.append(c.toUpper());
  }
  return message;
}

} // namespace

QStringList specialCallTypeItems() {
  return {dataMessageItem(), QStringLiteral("ANI"), QStringLiteral("PTTID")};
}

QStringList aniSeparatorItems() {
  return QStringList{GetLangOption(QLatin1String(kOptionNoSeparator))} + kSeparatorLetters;
}

int specialMessageLength(int mode) {
  return mode == kSpecialPttIdBegin || mode == kSpecialPttIdEnd ? kPttIdMessageLength
                                                                : kSpecialMessageLength;
}

int aniSeparatorIndex(int aniSeparator) {
  const int index = aniSeparator - kFirstSeparator + 1;
  return index >= 1 && index <= kSeparatorLetters.size() ? index : 0;
}

SpecialCall composeSpecialCall(const SpecialCallInput &in) {
  SpecialCall call;
  const bool separator = in.separatorIndex >= 1 && in.separatorIndex <= kSeparatorLetters.size();
  call.aniSeparator = static_cast<int16>(separator ? in.separatorIndex - 1 + kFirstSeparator : 0);
  const QString sep = separator ? kSeparatorLetters[in.separatorIndex - 1] : QString();
  const bool toBox = in.mode == kSpecialPttIdBegin || in.mode == kSpecialPttIdEnd;
  switch (in.callType) {
  case kSpecialDataMessage: {
    const QString caller = in.dataCallerId.left(kTone5IdLength);
    call.callerIdShort = caller.size() < kTone5IdLength;
    const QString message = messageOf(in.message, specialMessageLength(in.mode));
    const QString raw = QStringLiteral("E1") + caller + QStringLiteral("E");
    if (toBox) {
      call.code = storedTone5Code(raw + messageHex(message), in.ownId);
    } else {
      // Caller ID 11234 and message "HI" give "E1E1234E", then "E1E1234E4849". The outer call
      // changes nothing here, because the header fills the first eight characters and is already
      // encoded.
      call.code = RepeatToneEncode(RepeatToneEncode(raw, kNoToneContext) + messageHex(message),
                                   kNoToneContext);
      call.codeCell =
          caller + QLatin1Char(' ') + GetLangOption(QLatin1String(kOptionMessageCaption)) + message;
      call.typeCell = dataMessageItem();
    }
    break;
  }
  case kSpecialAni: {
    const QString caller = in.aniCallerId.left(kTone5IdLength);
    call.callerIdShort = caller.size() < kTone5IdLength;
    call.code = storedTone5Code(caller + sep + (toBox ? in.ownId : kSelfIdPlaceholder), in.ownId);
    call.codeCell = caller + sep;
    call.typeCell = QStringLiteral("ANI");
    break;
  }
  default:
    call.code =
        storedTone5Code(QStringLiteral("E6") + (toBox ? in.ownId : kSelfIdPlaceholder), in.ownId);
    call.typeCell = QStringLiteral("PTTID");
    break;
  }
  if (toBox) {
    // A code box has no grid cells to fill, so only the code remains.
    call.typeCell.clear();
    call.codeCell.clear();
  }
  return call;
}

void applySpecialCall(Tone5CodeType &entry, const SpecialCall &call) {
  storeDigitText(entry.Digits, call.code);
  // Capped at the size of Digits, so the count never claims more characters than the field has.
  entry.DigitCount = static_cast<byte>(std::min<qsizetype>(call.code.size(), entry.Digits.size()));
  entry.Empty = 0;
}

} // namespace kt36
