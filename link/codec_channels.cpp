#include "link/codec_channels.h"

#include "core/channels.h"
#include "core/channelvalues.h"
#include "core/fielddomain.h"
#include "core/langtext.h"
#include "core/messagetexts.h"
#include "core/tables.h"
#include "link/codec_view.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kt36 {

using codec::allDecimal;
using codec::BlockReader;
using codec::BlockWriter;
using codec::EncodeError;
using codec::reportEncoderFailure;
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
constexpr int kChannelName = 19;
constexpr int kChannelNameLength = 6;

// Captions the fields are named by: the grid's and the channel dialog's.
constexpr int kTextChannel = 3006;
constexpr int kTextChannelDecode = 1112;
constexpr int kTextChannelEncode = 1113;
constexpr int kTextToneKind = 1107;
constexpr int kTextInverted = 1301;
constexpr int kTextInUse = otherTextId(MessageText::InUseField);
constexpr int kTextShiftDir = otherTextId(MessageText::ShiftDirectionField);

struct ChannelAt {
  template <class Records> static auto &of(Records &r, int entry) {
    return (*r.channels)[static_cast<std::size_t>(entry)];
  }
};
// A field of the channel block with the member of the record that keeps it.
struct ChannelField {
  int16 ChannelRecord::*member;
  MapField field;
};
template <auto Member>
constexpr ChannelField channelRow(FieldName name, Place place, FieldDomain domain,
                                  int (*sent)(int) = nullptr,
                                  std::optional<FieldDomain> takes = std::nullopt) {
  return {Member, {name, fieldOf<ChannelAt, Member>(), place, domain, sent, takes}};
}
template <std::size_t N, std::size_t... I>
constexpr std::array<MapField, N> mapFieldsAt(const ChannelField (&members)[N],
                                              std::index_sequence<I...>) {
  return {{members[I].field...}};
}
template <std::size_t N>
constexpr std::array<MapField, N> mapFieldsOf(const ChannelField (&members)[N]) {
  return mapFieldsAt(members, std::make_index_sequence<N>());
}

// The DCS codes: bit 8 in a flag byte, the low eight bits in a byte of their
// own. A read keeps bit 8 in En_DcsBit8 and De_DcsBit8 as well.
constexpr Place kEnDcsPlace{Place::Kind::Dcs, {9, 5, 1}, 14};
constexpr Place kDeDcsPlace{Place::Kind::Dcs, {10, 5, 1}, 15};
constexpr Place kPresentBit{Place::Kind::SetBitIsZero, {memmap::kChannelPresentBitmap.start, 0, 1}};
constexpr Place kScanBit{Place::Kind::SetBitIsOne, {memmap::kChannelScanBitmap.start, 0, 1}};

// The fields the block carries, each with the member of the record that keeps
// it (the grid asks how a member's value stands).
constexpr ChannelField kChannelMembers[] = {
    // The slot is the block's place; the encoder takes slots 1..206 only.
    channelRow<&ChannelRecord::Slot>({kTextChannel}, {}, {1, kLastSlot}, nullptr,
                                     FieldDomain{1, kLastSlot}),
    channelRow<&ChannelRecord::Valid>({kTextInUse}, kPresentBit, {1, 1}),
    channelRow<&ChannelRecord::ScanFlag>({1111}, kScanBit, FieldDomain::bits(1)),
    channelRow<&ChannelRecord::StepIndex>(
        {1104}, byteAt(8), FieldDomain::positions(static_cast<int>(kStepKHz.size()))),
    channelRow<&ChannelRecord::TxInhibit>({1105}, bitsAt(9, 0, 1), FieldDomain::bits(1)),
    channelRow<&ChannelRecord::Reverse>({1207}, bitsAt(9, 1, 1), FieldDomain::bits(1)),
    channelRow<&ChannelRecord::Bandwidth>({1106}, bitsAt(9, 2, 2),
                                          FieldDomain::positions(kBandwidthCount)),
    channelRow<&ChannelRecord::En_DcsInvert>({kTextChannelEncode, kTextInverted}, bitsAt(9, 4, 1),
                                             FieldDomain::bits(1)),
    channelRow<&ChannelRecord::En_CDCSS>({kTextChannelEncode, 0, "DCS"}, kEnDcsPlace,
                                         FieldDomain::positions(kDcsCodeCount)),
    channelRow<&ChannelRecord::ShiftDir>({kTextShiftDir}, {Place::Kind::Shift, {10, 0, 2}},
                                         FieldDomain::positions(3)),
    channelRow<&ChannelRecord::Power>({1109}, bitsAt(10, 2, 1), FieldDomain::bits(1)),
    channelRow<&ChannelRecord::TalkAround>({1114}, bitsAt(10, 3, 1), FieldDomain::bits(1)),
    channelRow<&ChannelRecord::De_DcsInvert>({kTextChannelDecode, kTextInverted}, bitsAt(10, 4, 1),
                                             FieldDomain::bits(1)),
    channelRow<&ChannelRecord::De_CDCSS>({kTextChannelDecode, 0, "DCS"}, kDeDcsPlace,
                                         FieldDomain::positions(kDcsCodeCount)),
    channelRow<&ChannelRecord::Compander>({1746}, bitsAt(10, 6, 1), FieldDomain::bits(1)),
    channelRow<&ChannelRecord::En_CTC_Type>({kTextChannelEncode, kTextToneKind}, bitsAt(11, 0, 2),
                                            FieldDomain::positions(kToneTypeCount)),
    channelRow<&ChannelRecord::De_CTC_Type>({kTextChannelDecode, kTextToneKind}, bitsAt(11, 2, 2),
                                            FieldDomain::positions(kToneTypeCount)),
    channelRow<&ChannelRecord::DtmfCodeIndex>({1602}, bitsAt(11, 4, 4),
                                              FieldDomain::positions(memmap::kDtmfCodeCount)),
    channelRow<&ChannelRecord::En_CTCSS>({kTextChannelEncode, 0, "CTCSS"}, byteAt(12),
                                         FieldDomain::positions(kCtcssToneCount + 1)),
    channelRow<&ChannelRecord::De_CTCSS>({kTextChannelDecode, 0, "CTCSS"}, byteAt(13),
                                         FieldDomain::positions(kCtcssToneCount + 1)),
    channelRow<&ChannelRecord::OptSignal>({1110}, byteAt(16),
                                          FieldDomain::positions(kOptSignalCount)),
    channelRow<&ChannelRecord::TwoToneIndex>({60051, 60053}, byteAt(17),
                                             FieldDomain::positions(memmap::kTwoToneEntryCount)),
    channelRow<&ChannelRecord::FiveToneIndex>({60063}, byteAt(18),
                                              FieldDomain::positions(memmap::kFiveToneCallCount)),
    channelRow<&ChannelRecord::BusyLock>({1720}, byteAt(25),
                                         FieldDomain::positions(kBusyLockCount)),
    channelRow<&ChannelRecord::DtmfPttId>({1743}, bitsAt(26, 0, 4),
                                          FieldDomain::positions(kPttIdChoiceCount)),
    channelRow<&ChannelRecord::FiveTonePttId>({1744}, bitsAt(26, 4, 4),
                                              FieldDomain::positions(kPttIdChoiceCount)),
    channelRow<&ChannelRecord::SquelchMode>({1745}, byteAt(27),
                                            FieldDomain::positions(kSquelchModeCount)),
    channelRow<&ChannelRecord::CustomCtcss>({4030}, {Place::Kind::HighFirst16, {28, 0, 16}},
                                            {kMinCustomCtcss, kMaxCustomCtcss}),
};
constexpr auto kChannelFields = mapFieldsOf(kChannelMembers);

// An empty name is six 0x00; any other is blank-padded.
constexpr MapText kChannelTexts[] = {
    {{1103},
     textOf<ChannelAt, &ChannelRecord::Name>(),
     TextRule::Name,
     kChannelName,
     kChannelNameLength},
};

int channelEntries(const RadioRecords &r) {
  return r.data && r.channels ? std::clamp<int>(r.data->ChannelCount, 0, kMaxChannels) : 0;
}
int channelSlot(const RadioRecords &r, int entry) {
  return (*r.channels)[static_cast<std::size_t>(entry)].Slot;
}
int channelAddress(const RadioRecords &r, int entry) {
  return memmap::channelBlockAddress(channelSlot(r, entry));
}
QString channelWhere(const RadioRecords &r, int entry) {
  return SlotToText(channelSlot(r, entry));
}

bool hasPresentBit(int slot) {
  return slot >= kSlotHiddenChannel && slot <= kSlotPU2;
}
bool hasScanBitRead(int slot) {
  return slot <= kSlotVFO1;
}
bool readsBack(int slot) {
  return slot >= kFirstShownSlot && slot <= kLastSlot;
}

// Slots 1 to 204 have their bits in the present and scan bitmaps; "VFO1" and
// "VFO2" have none (the read takes the scan bit of "VFO1" all the same).
int channelBit(const RadioRecords &r, int entry) {
  const int slot = channelSlot(r, entry);
  return hasPresentBit(slot) ? slot - 1 : -1;
}

constexpr MapBlock kChannelBlock{kFaultBlockChannels,
                                 "SetCommDataByFrequencyError",
                                 true,
                                 memmap::kChannelBlockSize,
                                 channelEntries,
                                 channelAddress,
                                 channelWhere,
                                 kChannelFields,
                                 kChannelTexts,
                                 channelBit};

void writeChannelBlock(RadioImage &image, const RadioRecords &records, int entry) {
  writeFields(image, kChannelBlock, records, entry);
  const ChannelRecord &rec = (*records.channels)[static_cast<std::size_t>(entry)];
  BlockWriter block(image, channelAddress(records, entry), memmap::kChannelBlockSize);
  writeFrequency(block, kRxFreq, rec.RxFreq.raw(), StoredFrequency::Receive);
  writeFrequency(block, kOffset, rec.Offset.raw(), StoredFrequency::Offset);
}

// The fields the block carries, onto a record that already holds the rest.
void readChannelBlock(const RadioImage &image, ChannelArray &channels, int entry) {
  DataFileType unused;
  readFields(image, kChannelBlock, {&unused, &channels, nullptr}, entry);
  ChannelRecord &rec = channels[static_cast<std::size_t>(entry)];
  const BlockReader block(image, memmap::channelBlockAddress(rec.Slot), memmap::kChannelBlockSize);
  rec.RxFreq.assign(withNinthDigit(readFieldDigits(block, kRxFreq, kNoFrequency)));
  rec.Offset.assign(withNinthDigit(readFieldDigits(block, kOffset, kNoOffset)));
  rec.En_DcsBit8 = static_cast<int16>(block.bits(kEnDcsPlace.bits));
  rec.De_DcsBit8 = static_cast<int16>(block.bits(kDeDcsPlace.bits));
  rec.Name.assign(
      withNulWhenShort(TrimNull(block.raw(kChannelName, kChannelNameLength)), kChannelNameLength));
  // Custom tones are 62.5..254.1 Hz; a value that would not fit the record's
  // signed field is no tone at all, so it reads as the default tone.
  if (rec.CustomCtcss < 0)
    rec.CustomCtcss = static_cast<int16>(kDefaultCustomCtcss);
}

void encodeChannels(RadioImage &image, const DataFileType &data, const ChannelArray &channels) {
  const RadioRecords records{&data, &channels, nullptr};
  for (int i = 0; i < channelEntries(records); ++i)
    writeChannelBlock(image, records, i);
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
    if (hasPresentBit(slot) && bitmapBit(image, kPresentBit.bits.offset, slot - 1))
      continue;
    const BlockReader block(image, memmap::channelBlockAddress(slot), memmap::kChannelBlockSize);
    if (readFieldDigits(block, kRxFreq, kNoFrequency) == kNoFrequency)
      continue;
    ChannelRecord rec = startingRecord(before, beforeCount, slot);
    rec.Slot = static_cast<int16>(slot);
    rec.Valid = 1;
    if (hasScanBitRead(slot))
      rec.ScanFlag = bitmapBit(image, kScanBit.bits.offset, slot - 1) ? 1 : 0;
    channels[static_cast<std::size_t>(count)] = rec;
    readChannelBlock(image, channels, count++);
  }
  data.ChannelCount = static_cast<int16>(count);
}

// ---- FM: presets 0..99 with a present bitmap, then the FM VFO -----------------------

struct FmAt {
  template <class Records> static auto &of(Records &r, int entry) {
    return r.data->FmChannels[static_cast<std::size_t>(entry)];
  }
};

// A preset is in use where its bit of the FM present bitmap is clear; the FM
// VFO has no bit, and the radio takes its frequency whatever Used holds.
constexpr Place kFmPresentBit{Place::Kind::SetBitIsZero, {memmap::kFmPresentBitmap.start, 0, 1}};
constexpr MapField kFmFields[] = {
    {{kTextInUse}, fieldOf<FmAt, &FmChannelRecord::Used>(), kFmPresentBit, FieldDomain::bits(1)},
};

int fmAddress(const RadioRecords &, int entry) {
  return memmap::fmFieldAddress(entry);
}
QString fmWhere(const RadioRecords &, int entry) {
  return QString::number(entry);
}
int fmBit(const RadioRecords &, int entry) {
  return entry < memmap::kFmPresetCount ? entry : -1;
}

constexpr MapBlock kFmBlock{kFaultBlockFm,
                            kChannelBlock.encoder,
                            true,
                            memmap::kFmFieldSize,
                            entriesOfData<kFmEntries>,
                            fmAddress,
                            fmWhere,
                            kFmFields,
                            {},
                            fmBit};

void encodeFm(RadioImage &image, const DataFileType &data) {
  const RadioRecords records{&data, nullptr, nullptr};
  const auto &fm = data.FmChannels;
  for (int i = 0; i < kFmEntries; ++i) {
    writeFields(image, kFmBlock, records, i);
    BlockWriter field(image, memmap::fmFieldAddress(i), memmap::kFmFieldSize);
    // A preset not in use is no station: a text its field cannot carry goes
    // as the radio's mark for none, which is what the radio reads back.
    const std::string stored = TrimNull(fm[i].Frequency.raw());
    if (fm[i].Used != 1 && i != kFmVfo && !radioFieldDigits(stored, StoredFrequency::Fm))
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

const MapBlock &channelMapBlock() {
  return kChannelBlock;
}

const MapBlock &fmMapBlock() {
  return kFmBlock;
}

FieldStanding channelFieldStanding(int16 ChannelRecord::*member, int value) {
  for (const ChannelField &f : kChannelMembers)
    if (f.member == member)
      return standingOf(f.field, value, f.field.domain);
  return FieldStanding::InDomain;
}

FieldStanding fmUsedStanding(int index, int used) {
  if (fmBit({}, index) < 0)
    return FieldStanding::InDomain; // the FM VFO has no mark of use in the radio
  return standingOf(kFmFields[0], used, kFmFields[0].domain);
}

bool SetCommDataByFrequency(RadioImage &image, const DataFileType &data,
                            const ChannelArray &channels) {
  static constexpr std::array<const MapBlock *, 2> kBlocks = {&kChannelBlock, &kFmBlock};
  if (refuseUnwritable(kBlocks, {&data, &channels, nullptr}))
    return false;
  try {
    encodeChannels(image, data, channels);
    encodeFm(image, data);
  } catch (const EncodeError &) {
    reportEncoderFailure(QString::fromLatin1(kChannelBlock.encoder));
    return false;
  }
  return true;
}

void GetCommDataByFrequency(const RadioImage &image, DataFileType &data, ChannelArray &channels) {
  decodeChannels(image, data, channels);
  decodeFm(image, data);
}

} // namespace kt36
