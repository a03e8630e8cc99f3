#include "link/codec_fivetone.h"

#include "core/langtext.h"
#include "core/messagetexts.h"
#include "core/tone5code.h"
#include "link/codec_view.h"

#include <algorithm>

namespace kt36 {

using codec::BlockReader;
using codec::BlockWriter;
using codec::EncodeError;
using codec::hexValue;
using codec::reportEncoderFailure;

namespace {

// ---- Settings and own ID, 0x0320..0x0335 ------------------------------------------

struct SettingByte {
  byte Tone5Type::*field;
  int offset;
};
constexpr SettingByte kSettingBytes[] = {
    {&Tone5Type::Tone5Spare, 0},  {&Tone5Type::DecodeResponse, 1}, {&Tone5Type::Standard, 2},
    {&Tone5Type::OwnIdLength, 3}, {&Tone5Type::TonePeriod, 4},     {&Tone5Type::DelayA, 11},
    {&Tone5Type::DelayB, 12},     {&Tone5Type::ExtraTime, 13},     {&Tone5Type::DecodeTime, 14},
};
// Words of the record that travel as one byte each.
struct SettingWord {
  int16 Tone5Type::*field;
  int offset;
};
constexpr SettingWord kSettingWords[] = {
    {&Tone5Type::FirstDigitDelay, 15}, {&Tone5Type::SideTone, 16},  {&Tone5Type::AniSeparator, 17},
    {&Tone5Type::PauseCode, 18},       {&Tone5Type::PauseTime, 19}, {&Tone5Type::PauseDelay, 21},
};
constexpr int kOwnId = 5; // one decimal digit value per byte
constexpr int kOwnIdPlace = 5;
constexpr int kDecodeTime = 20; // the option byte Tone5DecodeTime

void encodeSettings(RadioImage &image, const Tone5Type &tone5, byte decodeTime) {
  BlockWriter block(image, memmap::kFiveToneSettings);
  for (const SettingByte &b : kSettingBytes)
    block.setU8(b.offset, tone5.*b.field);
  for (const SettingWord &w : kSettingWords)
    block.setU8(w.offset, tone5.*w.field);
  block.setU8(kDecodeTime, decodeTime);
  for (int i = 0; i < kOwnIdPlace; ++i) {
    int digit = 0;
    if (i < tone5.OwnIdLength) {
      const char c = tone5.OwnId.bytes[i];
      if (c < '0' || c > '9')
        throw EncodeError{"own ID digit is not a decimal digit"};
      digit = c - '0';
    }
    block.setU8(kOwnId + i, digit);
  }
}

void decodeSettings(const RadioImage &image, Tone5Type &tone5, byte &decodeTime) {
  const BlockReader block(image, memmap::kFiveToneSettings);
  for (const SettingByte &b : kSettingBytes)
    tone5.*b.field = static_cast<byte>(block.u8(b.offset));
  for (const SettingWord &w : kSettingWords)
    tone5.*w.field = static_cast<int16>(block.u8(w.offset));
  decodeTime = static_cast<byte>(block.u8(kDecodeTime));
  // The length is kept as received; the digits come only from the own-ID place.
  std::string ownId;
  for (int i = 0; i < std::min<int>(tone5.OwnIdLength, kOwnIdPlace); ++i)
    ownId += std::to_string(block.u8(kOwnId + i));
  tone5.OwnId.assign(ownId + '\0');
}

// ---- Code entries: PTT-ID codes and the call list, two digits per byte ----------

constexpr int kCodeStandard = 1;
constexpr int kCodeDigitCount = 2;
constexpr int kCodePeriod = 3;
constexpr int kCodeDigits = 4;
constexpr int kCodeName = 24; // call list only
constexpr int kEntryNameLength = 7;

void writeName(BlockWriter &block, int offset, const std::string &name, std::uint8_t pad) {
  if (name.empty())
    block.fill(offset, kEntryNameLength, 0x00);
  else
    block.setText(offset, kEntryNameLength, name, pad);
}

// Bytes 0x01..0xFE are characters; 0x00 or 0xFF ends the name with a NUL.
std::string readName(const BlockReader &block, int offset) {
  bool ended = false;
  std::string name = block.textUntil(offset, kEntryNameLength, true, true, &ended);
  if (ended)
    name.push_back('\0');
  return name;
}

// The call list holds 40 digits and a name in 32 bytes; the PTT-ID codes 24
// digits in 16 bytes and no name.
int codeEntrySize(bool withName) {
  return withName ? memmap::kFiveToneCallSize : memmap::kFiveTonePttIdBegin.size;
}
int codeEntryCapacity(bool withName) {
  return withName ? kFiveToneCallDigits : kFiveTonePttIdDigits;
}

void Set5ToneCodeEntry(RadioImage &image, const Tone5CodeType &code, int address, bool withName) {
  BlockWriter block(image, address, codeEntrySize(withName));
  // A count beyond the place is cut to it, so the digits never leave the entry.
  const int count = std::min<int>(code.DigitCount, codeEntryCapacity(withName));
  block.setU8(kCodeStandard, code.Standard);
  block.setU8(kCodeDigitCount, count);
  block.setU8(kCodePeriod, Tone5PeriodOrDefault(code.Period));
  std::string digits = Tone5DigitsAtCount(code.Digits.text(), count);
  if (digits.size() % 2 != 0)
    digits.push_back(kTone5RepeatDigit);
  block.setHexDigits(kCodeDigits, digits);
  if (withName)
    writeName(block, kCodeName, code.Name.text(), ' ');
}

void Get5ToneCodeEntry(const RadioImage &image, Tone5CodeType &code, int address, bool withName) {
  const BlockReader block(image, address, codeEntrySize(withName));
  const int count = std::min(block.u8(kCodeDigitCount), codeEntryCapacity(withName));
  code.Standard = static_cast<byte>(block.u8(kCodeStandard));
  code.DigitCount = static_cast<byte>(count);
  code.Period = static_cast<byte>(Tone5PeriodOrDefault(block.u8(kCodePeriod)));
  std::string digits = block.hexDigits(kCodeDigits, (count + 1) / 2);
  digits.resize(count);
  code.Digits.assign(digits);
  if (withName)
    code.Name.assign(readName(block, kCodeName));
}

// A PTT-ID code the radio would keep only in part. Nothing of it may be cut
// silently: a message naming it stops the write.
struct PttIdTooLong {
  QString codeName; // the dialog's caption of the code
  QString digits;   // as it would be sent, at its digit count
  int count;
};

void checkPttIdLength(const Tone5CodeType &code, const char *captionKey) {
  if (code.DigitCount <= kFiveTonePttIdDigits)
    return;
  throw PttIdTooLong{GetLangOption(QLatin1String(captionKey)),
                     QString::fromLatin1(Tone5DigitsAtCount(code.Digits.text(), code.DigitCount)),
                     code.DigitCount};
}

// ---- Decode codes: one digit per byte -------------------------------------------

constexpr int kInfoFunction = 0;
constexpr int kInfoResponse = 1;
constexpr int kInfoCodeLength = 2;
constexpr int kInfoCode = 3;
constexpr int kInfoName = 16;

void Set5ToneSpecialEntry(RadioImage &image, const InfoCodeType &info, int address) {
  BlockWriter block(image, address, memmap::kFiveToneInfoCodeSize);
  const int count = std::min<int>(info.CodeLength, kFiveToneInfoDigits);
  block.setU8(kInfoFunction, info.Function);
  block.setU8(kInfoResponse, info.Response);
  block.setU8(kInfoCodeLength, count);
  const std::string digits = Tone5DigitsAtCount(info.Code.text(), count);
  for (int d = 0; d < count; ++d) {
    const int value = hexValue(digits[d]);
    if (value < 0)
      throw EncodeError{"code digit is not a hexadecimal digit"};
    block.setU8(kInfoCode + d, value);
  }
  writeName(block, kInfoName, info.Name.text(), 0x00);
}

void Get5ToneSpecialEntry(const RadioImage &image, InfoCodeType &info, int address) {
  const BlockReader block(image, address, memmap::kFiveToneInfoCodeSize);
  const auto leading = [&](int offset) {
    const int b = block.u8(offset);
    return b == 0xFF ? 0 : b;
  };
  const int count = std::min(leading(kInfoCodeLength), kFiveToneInfoDigits);
  info.Function = static_cast<byte>(leading(kInfoFunction));
  info.Response = static_cast<byte>(leading(kInfoResponse));
  info.CodeLength = static_cast<byte>(count);
  // Each byte in hex without leading zeros: one character for a digit 0..F.
  std::string code;
  for (int d = 0; d < count; ++d)
    code += QString::number(block.u8(kInfoCode + d), 16).toUpper().toStdString();
  code.resize(std::min<std::size_t>(code.size(), count));
  info.Code.assign(code);
  info.Name.assign(readName(block, kInfoName));
}

// ---- The block ------------------------------------------------------------------

void encodeFiveTone(RadioImage &image, const DataFileType &data) {
  const Tone5Type &tone5 = data.RadioSettings.Tone5Data;
  encodeSettings(image, tone5, data.Tone5DecodeTime);
  checkPttIdLength(tone5.PttIdBegin, "60302");
  checkPttIdLength(tone5.PttIdEnd, "60303");
  Set5ToneCodeEntry(image, tone5.PttIdBegin, memmap::kFiveTonePttIdBegin.start, false);
  Set5ToneCodeEntry(image, tone5.PttIdEnd, memmap::kFiveTonePttIdEnd.start, false);
  for (int i = 0; i < memmap::kFiveToneInfoCodeCount; ++i)
    Set5ToneSpecialEntry(image, tone5.InfoCodes[i], memmap::fiveToneInfoCodeAddress(i));
  for (int k = 0; k < memmap::kFiveToneCallCount; ++k) {
    const Tone5CodeType &entry = tone5.CallList[k];
    if (entry.Empty != 0 && entry.Empty != 1)
      throw EncodeError{"Empty flag other than 0 or 1"};
    if (entry.Empty == 0)
      setBitmapBit(image, memmap::kFiveToneBitmap.start, k, false);
    Set5ToneCodeEntry(image, entry, memmap::fiveToneCallAddress(k), true);
  }
}

void decodeFiveTone(const RadioImage &image, DataFileType &data) {
  Tone5Type tone5 = data.RadioSettings.Tone5Data;
  decodeSettings(image, tone5, data.Tone5DecodeTime);
  Get5ToneCodeEntry(image, tone5.PttIdBegin, memmap::kFiveTonePttIdBegin.start, false);
  Get5ToneCodeEntry(image, tone5.PttIdEnd, memmap::kFiveTonePttIdEnd.start, false);
  for (int i = 0; i < memmap::kFiveToneInfoCodeCount; ++i)
    Get5ToneSpecialEntry(image, tone5.InfoCodes[i], memmap::fiveToneInfoCodeAddress(i));
  for (int k = 0; k < memmap::kFiveToneCallCount; ++k) {
    Tone5CodeType &entry = tone5.CallList[k];
    entry.Empty = bitmapBit(image, memmap::kFiveToneBitmap.start, k) ? 1 : 0;
    Get5ToneCodeEntry(image, entry, memmap::fiveToneCallAddress(k), true);
  }
  data.RadioSettings.Tone5Data = tone5;
}

} // namespace

bool SetCommDataBy5Tone(RadioImage &image, const DataFileType &data) {
  try {
    encodeFiveTone(image, data);
  } catch (const EncodeError &) {
    reportEncoderFailure(QStringLiteral("SetCommDataBy5ToneError"));
    return false;
  } catch (const PttIdTooLong &code) {
    const QString named = code.codeName.isEmpty()
                              ? code.digits
                              : code.codeName + QStringLiteral(" (") + code.digits + u')';
    reportEncoderFailure(QStringLiteral("SetCommDataBy5ToneError"),
                         messageText(MessageText::PttIdCodeTooLong)
                                 .arg(named)
                                 .arg(code.count)
                                 .arg(kFiveTonePttIdDigits) +
                             u'\n' + messageText(MessageText::PttIdNothingWritten));
    return false;
  }
  return true;
}

void GetCommDataBy5Tone(const RadioImage &image, DataFileType &data) {
  decodeFiveTone(image, data);
}

} // namespace kt36
