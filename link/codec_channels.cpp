#include "link/codec_channels.h"

#include "core/channels.h"
#include "core/channelvalues.h"
#include "core/langtext.h"
#include "core/messagetexts.h"
#include "core/tables.h"
#include "link/codec_view.h"

#include <algorithm>

namespace kt36 {

using codec::allDecimal;
using codec::Bits;
using codec::BlockReader;
using codec::BlockWriter;
using codec::EncodeError;
using codec::reportEncoderFailure;
using codec::wholeByte;
using codec::withNulWhenShort;

namespace {

// ---- Frequency fields: four bytes of eight BCD digits, 100 Hz units --------------

constexpr int kFreqFieldBytes = memmap::kFmFieldSize;
constexpr int kFreqFieldDigits = 2 * kFreqFieldBytes;
const std::string kNoFrequency(kFreqFieldDigits, 'F');
const std::string kNoOffset(kFreqFieldDigits, '0');

// The stored text as the eight digits of its field: the value it shows
// (core/channelvalues.h). A text the field cannot carry fails the encoder; the
// channels and FM entries in use that hold one are refused, by name, before
// anything is written.
void writeFrequency(BlockWriter &block, int offset, const std::string &storedText,
                    StoredFrequency kind) {
  const auto digits = radioFieldDigits(TrimNull(storedText), kind);
  if (!digits)
    throw EncodeError{"frequency the field cannot carry"};
  block.setHexDigits(offset, *digits);
}

// The eight digits of a field; anything but decimal digits reads as `fallback`.
std::string readFieldDigits(const BlockReader &block, int offset, const std::string &fallback) {
  const std::string digits = block.hexDigits(offset, kFreqFieldBytes);
  return allDecimal(digits) ? digits : fallback;
}

// The 10 Hz digit the field could not carry, rebuilt from the 100 Hz digit: it
// restores the raster steps 6.25 kHz and 8.33 kHz (…62 -> …625, …83 -> …833).
std::string withNinthDigit(std::string eightDigits) {
  char ninth = '0';
  switch (eightDigits.back()) {
  case '2':
  case '7':
    ninth = '5';
    break;
  case '3':
    ninth = '3';
    break;
  case '6':
    ninth = '6';
    break;
  default:
    break;
  }
  eightDigits.push_back(ninth);
  return eightDigits;
}

// ---- ChannelBlock: 32 bytes per channel or special slot ------------------------

constexpr int kRxFreq = 0;
constexpr int kOffset = 4;
constexpr Bits kShift{10, 0, 2};
constexpr Bits kEnDcsBit8{9, 5, 1};
constexpr Bits kDeDcsBit8{10, 5, 1};
constexpr int kEnDcsLow = 14;
constexpr int kDeDcsLow = 15;
constexpr int kChannelName = 19;
constexpr int kChannelNameLength = 6;
constexpr int kCustomCtcss = 28; // high byte first

// The fields that sit in the block as they are, each in its own bits.
struct ChannelBits {
  int16 ChannelRecord::*field;
  Bits bits;
};
constexpr ChannelBits kChannelBits[] = {
    {&ChannelRecord::StepIndex, wholeByte(8)},      {&ChannelRecord::TxInhibit, {9, 0, 1}},
    {&ChannelRecord::Reverse, {9, 1, 1}},           {&ChannelRecord::Bandwidth, {9, 2, 2}},
    {&ChannelRecord::En_DcsInvert, {9, 4, 1}},      {&ChannelRecord::Power, {10, 2, 1}},
    {&ChannelRecord::TalkAround, {10, 3, 1}},       {&ChannelRecord::De_DcsInvert, {10, 4, 1}},
    {&ChannelRecord::Compander, {10, 6, 1}},        {&ChannelRecord::En_CTC_Type, {11, 0, 2}},
    {&ChannelRecord::De_CTC_Type, {11, 2, 2}},      {&ChannelRecord::DtmfCodeIndex, {11, 4, 4}},
    {&ChannelRecord::En_CTCSS, wholeByte(12)},      {&ChannelRecord::De_CTCSS, wholeByte(13)},
    {&ChannelRecord::OptSignal, wholeByte(16)},     {&ChannelRecord::TwoToneIndex, wholeByte(17)},
    {&ChannelRecord::FiveToneIndex, wholeByte(18)}, {&ChannelRecord::BusyLock, wholeByte(25)},
    {&ChannelRecord::DtmfPttId, {26, 0, 4}},        {&ChannelRecord::FiveTonePttId, {26, 4, 4}},
    {&ChannelRecord::SquelchMode, wholeByte(27)},
};

// ShiftDir 0 simplex, 1 below, 2 above travels as 0, 2, 3; a received 1 is
// simplex too.
constexpr int kShiftCodes[] = {0, 2, 3};
constexpr int kShiftDirOfCode[] = {0, 0, 1, 2};

constexpr int kDcsCodeLimit = 512; // nine bits: bit 8 in a flag byte, the rest in a byte of its own

void writeDcs(BlockWriter &block, int code, Bits bit8, int lowOffset) {
  if (code < 0 || code >= kDcsCodeLimit)
    throw EncodeError{"DCS code out of range"};
  block.setBits(bit8, code >> 8);
  block.setU8(lowOffset, code & 0xFF);
}

void writeChannelBlock(BlockWriter &block, const ChannelRecord &rec) {
  writeFrequency(block, kRxFreq, rec.RxFreq.raw(), StoredFrequency::Receive);
  writeFrequency(block, kOffset, rec.Offset.raw(), StoredFrequency::Offset);
  for (const ChannelBits &f : kChannelBits)
    block.setBits(f.bits, rec.*f.field);
  if (rec.ShiftDir < 0 || rec.ShiftDir >= static_cast<int>(std::size(kShiftCodes)))
    throw EncodeError{"shift direction out of range"};
  block.setBits(kShift, kShiftCodes[rec.ShiftDir]);
  writeDcs(block, rec.En_CDCSS, kEnDcsBit8, kEnDcsLow);
  writeDcs(block, rec.De_CDCSS, kDeDcsBit8, kDeDcsLow);
  const std::string name = rec.Name.text();
  if (name.empty())
    block.fill(kChannelName, kChannelNameLength, 0x00);
  else
    block.setText(kChannelName, kChannelNameLength, name, ' ');
  block.setU16be(kCustomCtcss, rec.CustomCtcss);
}

// The fields the block carries, onto a record that already holds the rest.
void readChannelBlock(const BlockReader &block, ChannelRecord &rec) {
  rec.RxFreq.assign(withNinthDigit(readFieldDigits(block, kRxFreq, kNoFrequency)));
  rec.Offset.assign(withNinthDigit(readFieldDigits(block, kOffset, kNoOffset)));
  for (const ChannelBits &f : kChannelBits)
    rec.*f.field = static_cast<int16>(block.bits(f.bits));
  rec.ShiftDir = static_cast<int16>(kShiftDirOfCode[block.bits(kShift)]);
  rec.En_DcsBit8 = static_cast<int16>(block.bits(kEnDcsBit8));
  rec.De_DcsBit8 = static_cast<int16>(block.bits(kDeDcsBit8));
  rec.En_CDCSS = static_cast<int16>(rec.En_DcsBit8 * 256 + block.u8(kEnDcsLow));
  rec.De_CDCSS = static_cast<int16>(rec.De_DcsBit8 * 256 + block.u8(kDeDcsLow));
  rec.Name.assign(
      withNulWhenShort(TrimNull(block.raw(kChannelName, kChannelNameLength)), kChannelNameLength));
  // Custom tones are 62.5..254.1 Hz; a value that would not fit the record's
  // signed field is no tone at all, so it reads as the default tone.
  const int custom = block.u16be(kCustomCtcss);
  rec.CustomCtcss = static_cast<int16>(custom >= 0x8000 ? kDefaultCustomCtcss : custom);
}

bool hasPresentBit(int slot) {
  return slot <= kSlotPU2;
}
bool hasScanBitRead(int slot) {
  return slot <= kSlotVFO1;
}
bool readsBack(int slot) {
  return slot >= kFirstShownSlot && slot <= kLastSlot;
}

BlockWriter channelBlockWriter(RadioImage &image, int slot) {
  const int address = memmap::channelBlockAddress(slot);
  if (address < 0)
    throw EncodeError{"slot out of range"};
  return BlockWriter(image, address, memmap::kChannelBlockSize);
}

void requireFlag(int value) {
  if (value != 0 && value != 1)
    throw EncodeError{"flag other than 0 or 1"};
}

// Channels and FM entries whose frequency or offset the radio's digits cannot
// carry: the field would hold nibbles that are no digits, or another
// frequency, so nothing of them is written.
struct ChannelDigitsRefused {
  QStringList channels; // one line per channel, as describeValueFaults names them
};

void encodeChannels(RadioImage &image, const DataFileType &data, const ChannelArray &channels) {
  const int count = std::clamp<int>(data.ChannelCount, 0, kMaxChannels);
  const QStringList refused = describeValueFaults(data, channels, kFaultsRefusedByWrite);
  if (!refused.isEmpty())
    throw ChannelDigitsRefused{refused};
  for (int i = 0; i < count; ++i) {
    const ChannelRecord &rec = channels[i];
    BlockWriter block = channelBlockWriter(image, rec.Slot);
    if (hasPresentBit(rec.Slot)) {
      requireFlag(rec.Valid);
      requireFlag(rec.ScanFlag);
      const int n = rec.Slot - 1;
      if (rec.Valid == 1)
        setBitmapBit(image, memmap::kChannelPresentBitmap.start, n, false);
      if (rec.ScanFlag == 0)
        setBitmapBit(image, memmap::kChannelScanBitmap.start, n, false);
    }
    writeChannelBlock(block, rec);
  }
}

// What a channel read from the radio starts from: the fields the radio does
// not hold belong to the channel of the same slot before the read, or to a new
// channel when the slot had none.
ChannelRecord startingRecord(const ChannelArray &before, int beforeCount, int slot) {
  for (int i = 0; i < beforeCount; ++i)
    if (before[i].Slot == slot)
      return before[i];
  // A new channel scans, as the default channels and the batch editor's do.
  ChannelRecord fresh = EmptyChannelRecord(slot);
  fresh.ScanFlag = 1;
  return fresh;
}

void decodeChannels(const RadioImage &image, DataFileType &data, ChannelArray &channels) {
  const ChannelArray before = channels;
  const int beforeCount = std::clamp<int>(data.ChannelCount, 0, kMaxChannels);
  int count = 0;
  for (int slot = kFirstShownSlot; readsBack(slot); ++slot) {
    if (hasPresentBit(slot) && bitmapBit(image, memmap::kChannelPresentBitmap.start, slot - 1))
      continue;
    const BlockReader block(image, memmap::channelBlockAddress(slot), memmap::kChannelBlockSize);
    if (readFieldDigits(block, kRxFreq, kNoFrequency) == kNoFrequency)
      continue;
    ChannelRecord rec = startingRecord(before, beforeCount, slot);
    rec.Slot = static_cast<int16>(slot);
    rec.Valid = 1;
    if (hasScanBitRead(slot))
      rec.ScanFlag = bitmapBit(image, memmap::kChannelScanBitmap.start, slot - 1) ? 1 : 0;
    readChannelBlock(block, rec);
    channels[count++] = rec;
  }
  data.ChannelCount = static_cast<int16>(count);
}

// ---- FM: presets 0..99 with a present bitmap, then the FM VFO -----------------------

void encodeFm(RadioImage &image, const DataFileType &data) {
  const auto &fm = data.FmChannels;
  for (int i = 0; i < kFmEntries; ++i) {
    BlockWriter field(image, memmap::fmFieldAddress(i), memmap::kFmFieldSize);
    if (i < memmap::kFmPresetCount) {
      requireFlag(fm[i].Used);
      if (fm[i].Used == 1)
        setBitmapBit(image, memmap::kFmPresentBitmap.start, i, false);
    }
    // An entry not in use is no station: a text its field cannot carry goes
    // as the radio's mark for none, which is what the radio reads back.
    const std::string stored = TrimNull(fm[i].Frequency.raw());
    if (fm[i].Used != 1 && !radioFieldDigits(stored, StoredFrequency::Fm))
      field.setHexDigits(0, kNoFrequency);
    else
      writeFrequency(field, 0, stored, StoredFrequency::Fm);
  }
}

void decodeFm(const RadioImage &image, DataFileType &data) {
  auto &fm = data.FmChannels;
  for (int i = 0; i < kFmEntries; ++i) {
    const BlockReader field(image, memmap::fmFieldAddress(i), memmap::kFmFieldSize);
    const std::string digits = readFieldDigits(field, 0, kNoFrequency);
    FmChannelRecord rec = fm[i];
    rec.Number = static_cast<int16>(i + 1);
    rec.Frequency.assign(digits);
    bool used = digits != kNoFrequency;
    if (i < memmap::kFmPresetCount)
      used = used && !bitmapBit(image, memmap::kFmPresentBitmap.start, i);
    rec.Used = used ? 1 : 0;
    fm[i] = rec;
  }
}

} // namespace

bool SetCommDataByFrequency(RadioImage &image, const DataFileType &data,
                            const ChannelArray &channels) {
  try {
    encodeChannels(image, data, channels);
    encodeFm(image, data);
  } catch (const EncodeError &) {
    reportEncoderFailure(QStringLiteral("SetCommDataByFrequencyError"));
    return false;
  } catch (const ChannelDigitsRefused &refused) {
    reportEncoderFailure(QStringLiteral("SetCommDataByFrequencyError"),
                         (QStringList{messageText(MessageText::NotDigitsHead)} + refused.channels +
                          QStringList{messageText(MessageText::NothingWritten)})
                             .join(u'\n'));
    return false;
  }
  return true;
}

void GetCommDataByFrequency(const RadioImage &image, DataFileType &data, ChannelArray &channels) {
  decodeChannels(image, data, channels);
  decodeFm(image, data);
}

} // namespace kt36
