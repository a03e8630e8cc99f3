#include "settings/dtmflogic.h"

#include "core/editorkeys.h"
#include "core/fielddomain.h"
#include "core/fixedtext.h"
#include "core/formhelpers.h"
#include "platform/numeric.h"

#include <algorithm>

namespace kt36 {

namespace {

// Separator and group-code digits are 10..15 ("A".."D", "*", "#").
constexpr int kFirstSpecialDigit = kDtmfSpecialDigitValues.low();
constexpr int kLastSpecialDigit = kDtmfSpecialDigitValues.high();
constexpr int kGroupCodeOff = kDtmfGroupCodeOff;
constexpr int kDefaultSeparator = kDtmfDefaultSeparator; // "*"
// Timing values the lists offer.
constexpr int kMaxDelayStep = kDtmfMaxDelayStep;
constexpr int kFirstPause = kDtmfPauseTimes.spans()[1].low;
constexpr int kLastPause = kDtmfPauseTimes.high();

bool isSpecialDigit(int value) {
  return value >= kFirstSpecialDigit && value <= kLastSpecialDigit;
}

// A list value the dialog shows by position: what lies outside 0..last
// (negative values of damaged data too) is repaired to 0 in the record.
int repairedIndex(int16 &field, int last) {
  if (field < 0 || field > last)
    field = 0;
  return field;
}

// Three characters that are all ASCII digits.
bool isThreeDigits(const QString &piece) {
  return piece.size() == 3 && platform::isAsciiDigits(piece);
}

template <class Code> QString shownCode(const Code &code) {
  return dtmfCodeText(code.Digits.asciiText(), code.Length);
}

template <class Code> void storeCode(Code &code, const QString &text) {
  const QString stored = DtmfTextToStored(text);
  code.Length = static_cast<int16>(std::min<qsizetype>(stored.size(), code.Digits.size()));
  code.Digits.assignAscii(stored);
}

// A box the user left as the dialog showed it keeps its code's bytes, so a
// code read from the radio (its digits ended by a NUL) comes back unchanged.
template <class Code>
void storeCodeIfChanged(Code &code, const QString &shown, const QString &now) {
  if (now != shown)
    storeCode(code, now);
}

} // namespace

QChar dtmfCodeChar(QChar c) {
  const char16_t u = c.unicode();
  if (isDigitChar(c) || u == u'*' || u == u'#' || (u >= u'A' && u <= u'D'))
    return c;
  if (u >= u'a' && u <= u'd')
    return QChar(static_cast<char16_t>(u - u'a' + u'A'));
  return QChar();
}

QChar dtmfIdChar(QChar c) {
  return isDigitChar(c) ? c : QChar();
}

QString padDtmfId(const QString &id) {
  QString padded = id;
  while (padded.size() < kDtmfOwnIdLength)
    padded += QLatin1Char('0');
  return padded;
}

QString dtmfCodeText(const QString &storedDigits, int length) {
  if (length <= 0)
    return QString();
  return DtmfStoredToText(storedDigits).left(length);
}

DtmfControls ShowDtmfData(DtmfType &d) {
  DtmfControls c;
  c.ani = repairedIndex(d.Ani, 1);
  c.sendTime = repairedIndex(d.SendTime, 4);
  c.pttIdMode = repairedIndex(d.PttIdMode, 3);

  c.ownId = normalizedDtmfOwnId(d.OwnId.asciiText());
  d.OwnId.assignAscii(c.ownId);

  if (!isSpecialDigit(d.Separator))
    d.Separator = kDefaultSeparator;
  c.separator = d.Separator - kFirstSpecialDigit;
  // Off is 255; anything else outside the list is off too, so the record
  // never holds a value the radio or the list cannot take.
  if (!isSpecialDigit(d.GroupCode))
    d.GroupCode = kGroupCodeOff;
  c.groupCode = d.GroupCode == kGroupCodeOff ? 0 : d.GroupCode - (kFirstSpecialDigit - 1);

  c.codes[kDtmfPttIdBeginBox] = shownCode(d.PttIdBegin);
  c.codes[kDtmfPttIdEndBox] = shownCode(d.PttIdEnd);
  c.codes[kDtmfKillBox] = shownCode(d.KillCode);
  c.codes[kDtmfStunBox] = shownCode(d.StunCode);
  for (std::size_t i = 0; i < d.Codes.size(); ++i)
    c.codes[i] = shownCode(d.Codes[i]);

  c.decodeResponse = repairedIndex(d.DecodeResponse, 2);
  c.firstDigitDelay = repairedIndex(d.FirstDigitDelay, kMaxDelayStep);
  // Shown by their items' texts only: a value without an item shows the
  // first one and stays in the record until OK.
  const auto delayItem = [](int value) {
    return value >= 1 && value <= kMaxDelayStep ? value - 1 : 0;
  };
  c.preSendDelay = delayItem(d.PreSendDelay);
  c.preSendDelayMissing = d.PreSendDelay < 1 || d.PreSendDelay > kMaxDelayStep;
  c.resetTimeMissing = d.ResetTime < 0 || d.ResetTime > kMaxDelayStep;
  c.resetTime = c.resetTimeMissing ? 0 : d.ResetTime;
  c.postSendDelay = delayItem(d.PostSendDelay);
  c.postSendDelayMissing = d.PostSendDelay < 1 || d.PostSendDelay > kMaxDelayStep;
  if (d.PauseTime >= kFirstPause) {
    c.pauseTimeMissing = d.PauseTime > kLastPause;
    c.pauseTime = c.pauseTimeMissing ? 0 : d.PauseTime - (kFirstPause - 1);
  } else {
    d.PauseTime = 0;
  }
  c.sideTone = repairedIndex(d.SideTone, 1);
  return c;
}

QString rewriteForSeparator(const QString &code, const QString &separator, const QString &ownId) {
  const QString last3 = code.right(3);
  if (code.size() == 7 && isThreeDigits(code.left(3)) && isThreeDigits(last3) && last3 == ownId &&
      !isDigitChar(code.at(3)))
    return code.left(3) + separator + last3;
  if (code.size() == 4 && isThreeDigits(last3) && last3 == ownId && !isDigitChar(code.at(0)))
    return separator + last3;
  return code;
}

QString rewriteForOwnId(const QString &code, const QString &separator, const QString &oldId,
                        const QString &newId) {
  if (oldId == newId)
    return code;
  const QString last3 = code.right(3);
  if (code.size() == 7 && isThreeDigits(code.left(3)) && isThreeDigits(last3) &&
      code.mid(3, 1) == separator && last3 == oldId)
    return code.left(4) + newId;
  if (code.size() == 4 && isThreeDigits(last3) && code.left(1) == separator && last3 == oldId)
    return code.left(1) + newId;
  return code;
}

bool killEqualsStun(const QString &killText, const QString &stunText) {
  const QString kill = TrimNull(killText);
  return !kill.isEmpty() && TrimNull(stunText) == kill;
}

void SaveDtmfData(const DtmfControls &shown, const DtmfControls &now, DtmfType &d) {
  const auto index = [](int listIndex) { return static_cast<int16>(std::max(listIndex, 0)); };
  d.Ani = index(now.ani);
  d.SendTime = index(now.sendTime);
  d.PttIdMode = index(now.pttIdMode);
  d.OwnId.assignAscii(padDtmfId(now.ownId).left(kDtmfOwnIdLength));
  d.Separator = static_cast<int16>(index(now.separator) + kFirstSpecialDigit);
  d.GroupCode = static_cast<int16>(now.groupCode <= 0 ? kGroupCodeOff
                                                      : now.groupCode + kFirstSpecialDigit - 1);
  d.DecodeResponse = index(now.decodeResponse);
  d.FirstDigitDelay = index(now.firstDigitDelay);
  d.PreSendDelay = static_cast<int16>(index(now.preSendDelay) + 1);
  d.ResetTime = index(now.resetTime);
  d.PostSendDelay = static_cast<int16>(index(now.postSendDelay) + 1);
  d.PauseTime = static_cast<int16>(now.pauseTime <= 0 ? 0 : now.pauseTime + kFirstPause - 1);
  d.SideTone = index(now.sideTone);

  storeCodeIfChanged(d.PttIdBegin, shown.codes[kDtmfPttIdBeginBox], now.codes[kDtmfPttIdBeginBox]);
  storeCodeIfChanged(d.PttIdEnd, shown.codes[kDtmfPttIdEndBox], now.codes[kDtmfPttIdEndBox]);
  storeCodeIfChanged(d.KillCode, shown.codes[kDtmfKillBox], now.codes[kDtmfKillBox]);
  storeCodeIfChanged(d.StunCode, shown.codes[kDtmfStunBox], now.codes[kDtmfStunBox]);

  // Kept apart as the boxes show the codes: stored digits past a code's
  // length are no part of it. A code that needs no bump keeps its bytes.
  const QString kill = TrimNull(DtmfTextToStored(now.codes[kDtmfKillBox]));
  const QString stun = TrimNull(DtmfTextToStored(now.codes[kDtmfStunBox]));
  QString distinctKill = kill;
  QString distinctStun = stun;
  MakeCodesDistinct(d.OwnId.asciiText(), distinctKill, distinctStun);
  if (distinctKill != kill)
    d.KillCode.Digits.assignAscii(distinctKill);
  if (distinctStun != stun)
    d.StunCode.Digits.assignAscii(distinctStun);

  for (std::size_t i = 0; i < d.Codes.size(); ++i)
    storeCodeIfChanged(d.Codes[i], shown.codes[i], now.codes[i]);
}

QString composeSpecialCall(const QString &peerId, const QString &separator, const QString &ownId) {
  return padDtmfId(peerId) + separator + ownId;
}

void MakeCodesDistinct(const QString &ownId, QString &killCode, QString &stunCode) {
  const QString own = TrimNull(ownId);
  QString kill = TrimNull(killCode);
  QString stun = TrimNull(stunCode);
  BumpCodeIfEqual(own, kill);
  BumpCodeIfEqual(own, stun);
  BumpCodeIfEqual(kill, stun);
  killCode = kill;
  stunCode = stun;
}

void BumpCodeIfEqual(const QString &a, QString &b) {
  if (a.isEmpty() || b.isEmpty() || a != b)
    return;
  const QChar digit = upperHexDigit(b.back());
  // Only damaged data end in anything else; "0" still makes the two differ.
  b.back() =
      digit.isNull()
          ? QLatin1Char('0')
          : QString::number((QString(digit).toInt(nullptr, 16) + 1) % 16, 16).toUpper().at(0);
}

} // namespace kt36
