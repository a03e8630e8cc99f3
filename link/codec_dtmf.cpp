#include "link/codec_dtmf.h"

#include "core/formhelpers.h"
#include "link/codec_view.h"

#include <algorithm>

namespace kt36 {

using codec::BlockReader;
using codec::BlockWriter;
using codec::EncodeError;
using codec::reportEncoderFailure;
using codec::withNulWhenShort;

namespace {

// ---- Settings and own ID, 0x02E0..0x02EF ----------------------------------------

constexpr int kSeparator = 0;
constexpr int kGroupCode = 1;
constexpr int kDecodeResponse = 2;
constexpr int kPreSendDelay = 3;
constexpr int kFirstDigitDelay = 4;
constexpr int kResetTime = 5;
constexpr int kOwnIdCount = 6;
constexpr int kOwnIdDigits = 7; // one decimal digit value per byte
constexpr int kSideTone = 13;
constexpr int kPostSendDelay = 14;
constexpr int kPauseTime = 15;

constexpr int kOwnIdLength = 3; // what the program keeps and writes
constexpr int kOwnIdMaxCount = 5;
constexpr int kFirstSpecialDigit = 10; // "A"
constexpr int kLastSpecialDigit = 15;  // "#"
constexpr int kDefaultSeparator = 14;  // "*"
constexpr int kGroupCodeOff = 255;
constexpr int kMaxDecodeResponse = 2;
constexpr int kMaxFirstDigitDelay = 250;

bool isSpecialDigit(int v) {
  return v >= kFirstSpecialDigit && v <= kLastSpecialDigit;
}
int orZeroAbove(int v, int max) {
  return v > max ? 0 : v;
}

// ---- Codes: digits two per byte (first in the high nibble), then a count -------

struct CodePlace {
  int start;
  int digitBytes; // the count byte follows the digits
  int limit;      // digits the place holds
};
constexpr int kLongCodeBytes = 12;
constexpr int kShortCodeBytes = 7;
constexpr int kLongCodeDigits = 2 * kLongCodeBytes;
constexpr int kShortCodeDigits = 2 * kShortCodeBytes;
constexpr CodePlace kPttIdBeginPlace{memmap::kDtmfPttIdBegin.start, kLongCodeBytes,
                                     kLongCodeDigits};
constexpr CodePlace kPttIdEndPlace{memmap::kDtmfPttIdEnd.start, kLongCodeBytes, kLongCodeDigits};
constexpr CodePlace kKillPlace{memmap::kDtmfKillStun.start, kShortCodeBytes, kShortCodeDigits};
constexpr CodePlace kStunPlace{memmap::kDtmfKillStun.start + kShortCodeBytes + 1, kShortCodeBytes,
                               kShortCodeDigits};
constexpr CodePlace memoryPlace(int m) {
  return {memmap::dtmfCodeAddress(m), kLongCodeBytes, kLongCodeDigits};
}

// Memories and PTT-ID codes are padded with "0" up to their length; kill and
// stun codes are not, so a kill or stun code that holds fewer digits than its
// length is refused rather than sent with digits the user never typed.
enum class Padding { ToLength, OddOnly };

template <std::size_t N>
void writeCode(RadioImage &image, const CodePlace &place, const FixedText<N> &digitsField,
               int length, Padding padding) {
  BlockWriter block(image, place.start, place.digitBytes + 1);
  const int count = length > place.limit ? 0 : length;
  std::string digits = digitsField.text();
  if (padding == Padding::ToLength && static_cast<int>(digits.size()) < count)
    digits.resize(count, '0');
  if (digits.size() % 2 != 0)
    digits.push_back('0');
  block.setU8(place.digitBytes, count);
  const std::size_t used = 2 * static_cast<std::size_t>((count + 1) / 2);
  if (digits.size() < used)
    throw EncodeError{"fewer digits than the code's length"};
  block.setHexDigits(0, std::string_view(digits).substr(0, used));
}

template <std::size_t N>
void readCode(const RadioImage &image, const CodePlace &place, FixedText<N> &digitsField,
              int16 &length) {
  const BlockReader block(image, place.start, place.digitBytes + 1);
  const int count = orZeroAbove(block.u8(place.digitBytes), place.limit);
  length = static_cast<int16>(count);
  std::string digits = block.hexDigits(0, (count + 1) / 2);
  digits.resize(count);
  digitsField.assign(withNulWhenShort(digits, N));
}

void encodeDtmf(RadioImage &image, DtmfType &model) {

  // The own ID is normalised in the records first; it stays so even when a
  // later step fails.
  const std::string ownId =
      normalizedDtmfOwnId(QString::fromLatin1(model.OwnId.text())).toStdString();
  model.OwnId.assign(ownId);

  const DtmfType dtmf = model;
  BlockWriter block(image, memmap::kDtmfSettings);
  block.setU8(kSeparator, isSpecialDigit(dtmf.Separator) ? dtmf.Separator : kDefaultSeparator);
  block.setU8(kGroupCode, isSpecialDigit(dtmf.GroupCode) ? dtmf.GroupCode : kGroupCodeOff);
  block.setU8(kDecodeResponse, orZeroAbove(dtmf.DecodeResponse, kMaxDecodeResponse));
  block.setU8(kPreSendDelay, dtmf.PreSendDelay);
  block.setU8(kFirstDigitDelay, orZeroAbove(dtmf.FirstDigitDelay, kMaxFirstDigitDelay));
  block.setU8(kResetTime, dtmf.ResetTime);
  block.setU8(kOwnIdCount, kOwnIdLength);
  for (int i = 0; i < kOwnIdLength; ++i)
    block.setU8(kOwnIdDigits + i, ownId[i] - '0');
  block.setU8(kSideTone, dtmf.SideTone);
  block.setU8(kPostSendDelay, dtmf.PostSendDelay);
  block.setU8(kPauseTime, dtmf.PauseTime);

  writeCode(image, kPttIdBeginPlace, dtmf.PttIdBegin.Digits, dtmf.PttIdBegin.Length,
            Padding::ToLength);
  writeCode(image, kPttIdEndPlace, dtmf.PttIdEnd.Digits, dtmf.PttIdEnd.Length, Padding::ToLength);
  writeCode(image, kKillPlace, dtmf.KillCode.Digits, dtmf.KillCode.Length, Padding::OddOnly);
  writeCode(image, kStunPlace, dtmf.StunCode.Digits, dtmf.StunCode.Length, Padding::OddOnly);
  for (int m = 0; m < memmap::kDtmfCodeCount; ++m)
    writeCode(image, memoryPlace(m), dtmf.Codes[m].Digits, dtmf.Codes[m].Length, Padding::ToLength);
}

void decodeDtmf(const RadioImage &image, DtmfType &decoded) {
  DtmfType dtmf = decoded;
  const BlockReader block(image, memmap::kDtmfSettings);
  const int separator = block.u8(kSeparator);
  dtmf.Separator = static_cast<int16>(isSpecialDigit(separator) ? separator : kDefaultSeparator);
  // A radio whose group call is off holds 255; anything outside the digits is off.
  const int group = block.u8(kGroupCode);
  dtmf.GroupCode = static_cast<int16>(isSpecialDigit(group) ? group : kGroupCodeOff);
  dtmf.DecodeResponse =
      static_cast<int16>(orZeroAbove(block.u8(kDecodeResponse), kMaxDecodeResponse));
  dtmf.PreSendDelay = static_cast<int16>(block.u8(kPreSendDelay));
  dtmf.FirstDigitDelay =
      static_cast<int16>(orZeroAbove(block.u8(kFirstDigitDelay), kMaxFirstDigitDelay));
  dtmf.ResetTime = static_cast<int16>(block.u8(kResetTime));

  const int count = std::clamp(block.u8(kOwnIdCount), kOwnIdLength, kOwnIdMaxCount);
  std::string ownId;
  for (int i = 0; i < count; ++i) {
    const int digit = block.u8(kOwnIdDigits + i);
    if (digit > 9) {
      ownId = std::string(kOwnIdLength, '0');
      break;
    }
    ownId.push_back(static_cast<char>('0' + digit));
  }
  dtmf.OwnId.assign(ownId); // cut to its three characters

  dtmf.SideTone = static_cast<int16>(block.u8(kSideTone));
  dtmf.PostSendDelay = static_cast<int16>(block.u8(kPostSendDelay));
  dtmf.PauseTime = static_cast<int16>(block.u8(kPauseTime));

  readCode(image, kPttIdBeginPlace, dtmf.PttIdBegin.Digits, dtmf.PttIdBegin.Length);
  readCode(image, kPttIdEndPlace, dtmf.PttIdEnd.Digits, dtmf.PttIdEnd.Length);
  readCode(image, kKillPlace, dtmf.KillCode.Digits, dtmf.KillCode.Length);
  readCode(image, kStunPlace, dtmf.StunCode.Digits, dtmf.StunCode.Length);
  for (int m = 0; m < memmap::kDtmfCodeCount; ++m)
    readCode(image, memoryPlace(m), dtmf.Codes[m].Digits, dtmf.Codes[m].Length);

  decoded = dtmf;
}

} // namespace

bool SetCommDataByDTMF(RadioImage &image, DataFileType &data) {
  try {
    encodeDtmf(image, data.RadioSettings.DtmfData);
  } catch (const EncodeError &) {
    reportEncoderFailure(QStringLiteral("SetCommDataByDTMFError"));
    return false;
  }
  return true;
}

void GetCommDataByDTMF(const RadioImage &image, DataFileType &data) {
  decodeDtmf(image, data.RadioSettings.DtmfData);
}

} // namespace kt36
