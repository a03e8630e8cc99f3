#include "link/codec_settings.h"

#include "core/commbook_sort.h"
#include "link/codec_view.h"
#include "platform/numeric.h"

#include <algorithm>

namespace kt36 {

using codec::BlockReader;
using codec::BlockWriter;
using codec::EncodeError;
using codec::reportEncoderFailure;
using codec::withNulWhenShort;

namespace {

// ---- Options: 0x0220..0x023C and the power-on text -------------------------------

// The words that take a byte each, at their offset in the option block.
struct OptionByte {
  int16 OptionType::*field;
  int offset;
};
constexpr OptionByte kOptionBytes[] = {
    {&OptionType::DisplayMode, 0x00},
    {&OptionType::DisplayTypeA, 0x01},
    {&OptionType::DisplayTypeB, 0x02},
    {&OptionType::RadioDisplay, 0x03},
    {&OptionType::ChannelA, 0x04},
    {&OptionType::ChannelB, 0x05},
    {&OptionType::FmCurrentIndex, 0x06},
    {&OptionType::SquelchLevelA, 0x07},
    {&OptionType::SquelchLevelB, 0x08},
    {&OptionType::ScanTime, 0x09},
    {&OptionType::KeyTime, 0x0A},
    {&OptionType::Backlight, 0x0B},
    {&OptionType::BacklightColour, 0x0C},
    {&OptionType::SubDisplay, 0x0D},
    {&OptionType::Tot, 0x12},
    {&OptionType::AutoPowerOff, 0x14},
    {&OptionType::BusyLockOption, 0x15},
    {&OptionType::PowerSave, 0x17},
    {&OptionType::ToneBurst, 0x18},
    {&OptionType::VoxLevel, 0x19},
    {&OptionType::VoxDelay, 0x1A},
    {&OptionType::TailEliminationMode, 0x1B},
};
constexpr int kSpareA = 0x0E; // written 0, not read
constexpr int kPf1Key = 0x0F;
constexpr int kFlags = 0x10;
constexpr int kDisplayOption = 0x11;
constexpr int kSpareB = 0x13; // written 0, not read
constexpr int kDtmfSendTime = 0x16;
constexpr int kFunctionFlags = 0x1C;

constexpr int kMaxPf1Key = 4;
constexpr int kMaxDisplayOption = 1;

// The option flags of byte kFlags, bit by bit; bits 3 and 4 hold the DTMF Ani
// and the "Radio" option byte, which are handled beside them.
struct OptionFlag {
  int16 OptionType::*field;
  int bit;
};
constexpr OptionFlag kFlagBits[] = {
    {&OptionType::SqlKey, 0},     {&OptionType::TailElimination, 1}, {&OptionType::FullBand, 2},
    {&OptionType::MainSelect, 5}, {&OptionType::Alarm, 6},           {&OptionType::VoicePrompt, 7},
};
constexpr int kAniBit = 3;
constexpr int kRadioFlagBit = 4;
constexpr OptionFlag kFunctionFlagBits[] = {{&OptionType::FunctionFlagA, 0},
                                            {&OptionType::FunctionFlagB, 1},
                                            {&OptionType::FunctionFlagC, 3}};

void encodeOptions(RadioImage &image, const DataFileType &data) {
  const OptionType &opt = data.RadioSettings.OptionData;
  const DtmfType &dtmf = data.RadioSettings.DtmfData;
  BlockWriter block(image, memmap::kOptions);
  for (const OptionByte &b : kOptionBytes)
    block.setU8(b.offset, opt.*b.field);
  block.setU8(kSpareA, 0);
  block.setU8(kPf1Key, data.OptPf1Key);
  for (const OptionFlag &f : kFlagBits)
    block.setFlag(kFlags, f.bit, opt.*f.field);
  block.setFlag(kFlags, kAniBit, dtmf.Ani);
  block.setFlag(kFlags, kRadioFlagBit, data.OptRadioFlag);
  block.setU8(kDisplayOption, opt.DisplayOption);
  block.setU8(kSpareB, 0);
  block.setU8(kDtmfSendTime, dtmf.SendTime);
  for (const OptionFlag &f : kFunctionFlagBits)
    block.setFlag(kFunctionFlags, f.bit, opt.*f.field);

  // The text as it stands, NUL-padded; its bytes are already in the code page.
  BlockWriter text(image, memmap::kPowerOnText);
  text.setText(0, text.size(), opt.PowerOnText.text(), 0x00);
}

void decodeOptions(const RadioImage &image, DataFileType &data) {
  OptionType &opt = data.RadioSettings.OptionData;
  DtmfType &dtmf = data.RadioSettings.DtmfData;
  const BlockReader block(image, memmap::kOptions);
  for (const OptionByte &b : kOptionBytes)
    opt.*b.field = static_cast<int16>(block.u8(b.offset));
  const int pf1 = block.u8(kPf1Key);
  data.OptPf1Key = static_cast<byte>(pf1 > kMaxPf1Key ? 0 : pf1);
  for (const OptionFlag &f : kFlagBits)
    opt.*f.field = block.flag(kFlags, f.bit) ? 1 : 0;
  // Ani is settled here; the DTMF decoder that runs later keeps it.
  dtmf.Ani = block.flag(kFlags, kAniBit) ? 1 : 0;
  data.OptRadioFlag = block.flag(kFlags, kRadioFlagBit) ? 1 : 0;
  const int displayOption = block.u8(kDisplayOption);
  opt.DisplayOption = static_cast<int16>(displayOption > kMaxDisplayOption ? 0 : displayOption);
  dtmf.SendTime = static_cast<int16>(block.u8(kDtmfSendTime));
  for (const OptionFlag &f : kFunctionFlagBits)
    opt.*f.field = block.flag(kFunctionFlags, f.bit) ? 1 : 0;

  const BlockReader text(image, memmap::kPowerOnText);
  bool ended = false;
  const std::string power = text.textUntil(0, text.size(), true, true, &ended);
  opt.PowerOnText.assign(ended ? power + '\0' : power);
}

// ---- Scan and alert: byte copies ------------------------------------------------

void encodeScan(RadioImage &image, const ScanType &scan) {
  BlockWriter block(image, memmap::kScan);
  for (int k = 0; k < static_cast<int>(kScanBytes.size()); ++k)
    block.setU8(k, scan.*kScanBytes[k]);
}

void decodeScan(const RadioImage &image, ScanType &scan) {
  const BlockReader block(image, memmap::kScan);
  for (int k = 0; k < static_cast<int>(kScanBytes.size()); ++k)
    scan.*kScanBytes[k] = static_cast<byte>(block.u8(k));
}

// The alert bytes 0..6 and 7..11 with one unused byte between them.
constexpr int kAlertGap = 7;
constexpr int alertOffset(int k) {
  return k < kAlertGap ? k : k + 1;
}

void encodeAlert(RadioImage &image, const AlertType &alert) {
  BlockWriter block(image, memmap::kAlert);
  for (int k = 0; k < static_cast<int>(kAlertBytes.size()); ++k)
    block.setU8(alertOffset(k), alert.*kAlertBytes[k]);
  block.setU8(kAlertGap, 0);
}

void decodeAlert(const RadioImage &image, AlertType &alert) {
  const BlockReader block(image, memmap::kAlert);
  for (int k = 0; k < static_cast<int>(kAlertBytes.size()); ++k)
    alert.*kAlertBytes[k] = static_cast<byte>(block.u8(alertOffset(k)));
}

// ---- Communication book: call IDs and names in two tables ---------------------------

constexpr int kCallIdLength = memmap::kCommBookIdSize;
constexpr int kBookNameLength = 6; // of the 8-byte slot; the last two stay blank

void encodeCommBook(RadioImage &image, CommBookArray &book) {
  SortCommBook(book);
  for (int a = 0; a < memmap::kCommBookCount; ++a) {
    BlockWriter id(image, memmap::commBookIdAddress(a), memmap::kCommBookIdSize);
    const std::string callId = book[a].CallId.text();
    // Only ASCII digits are a call ID the radio can dial.
    if (platform::isAsciiDigits(QString::fromLatin1(callId)))
      id.setText(0, kCallIdLength, callId, 0x00);
    else
      id.fill(0, kCallIdLength, 0x00);
    BlockWriter name(image, memmap::commBookNameAddress(a), kBookNameLength);
    name.setText(0, kBookNameLength, book[a].Name.text(), ' ');
  }
}

void decodeCommBook(const RadioImage &image, CommBookArray &book) {
  for (int a = 0; a < memmap::kCommBookCount; ++a) {
    BookEntryType &entry = book[a];
    entry.Index = static_cast<int16>(a);
    const BlockReader id(image, memmap::commBookIdAddress(a), memmap::kCommBookIdSize);
    std::string digits;
    for (int i = 0; i < kCallIdLength && id.u8(i) >= '0' && id.u8(i) <= '9'; ++i)
      digits.push_back(static_cast<char>(id.u8(i)));
    entry.CallId.assign(withNulWhenShort(digits, kCallIdLength));
    const BlockReader name(image, memmap::commBookNameAddress(a), kBookNameLength);
    // 0xFF ends the name; TrimNull ends it at a NUL.
    const std::string text = name.textUntil(0, kBookNameLength, false, true);
    entry.Name.assign(withNulWhenShort(TrimNull(text), kBookNameLength));
  }
}

} // namespace

void SetCommDataByScan(RadioImage &image, const DataFileType &data) {
  encodeScan(image, data.RadioSettings.ScanData);
}
void GetCommDataByScan(const RadioImage &image, DataFileType &data) {
  decodeScan(image, data.RadioSettings.ScanData);
}
void SetCommDataByAlert(RadioImage &image, const DataFileType &data) {
  encodeAlert(image, data.RadioSettings.AlertData);
}
void GetCommDataByAlert(const RadioImage &image, DataFileType &data) {
  decodeAlert(image, data.RadioSettings.AlertData);
}

bool SetCommDataByOption(RadioImage &image, const DataFileType &data) {
  try {
    encodeOptions(image, data);
  } catch (const EncodeError &) {
    reportEncoderFailure(QStringLiteral("SetCommDataByOptionError"));
    return false;
  }
  return true;
}

void GetCommDataByOption(const RadioImage &image, DataFileType &data) {
  decodeOptions(image, data);
}

bool SetCommDataByDTMFCommuBook(RadioImage &image, DataFileType &data) {
  try {
    encodeCommBook(image, data.CommBook);
  } catch (const EncodeError &) {
    reportEncoderFailure(QStringLiteral("SetCommDataByDTMFCommuBookError"));
    return false;
  }
  return true;
}

void GetCommDataByDTMFCommuBook(const RadioImage &image, DataFileType &data) {
  decodeCommBook(image, data.CommBook);
}

} // namespace kt36
