/*
 * Carries the 5-Tone settings, PTT-ID codes, decode codes and call list between the working data
 * and the radio image. Four table-described blocks are checked together and then written entry by
 * entry from one shared list. Reading goes block by block into a copy of the data: the tables
 * fetch the plain fields, then counts and periods are brought into range before the digits and
 * names that depend on them are extracted. At the end just the 5-Tone data and the separately kept
 * decode time are copied back.
 */
#include "link/codec_fivetone.h"

#include "core/fielddomain.h"
#include "core/messagetexts.h"
#include "core/tone5code.h"
#include "link/codec_view.h"

#include <algorithm>
#include <array>

namespace kt36 {

using codec::BlockReader;
using codec::EncodeError;
using codec::reportEncoderFailure;

namespace {

// Captions the fields are named by: the 5-Tone dialog's.
constexpr int kTextFiveTone = 60052;
constexpr int kTextStandard = 3004;
constexpr int kTextDecodeResponse = 60070;
constexpr int kTextOwnId = 60072;
constexpr int kTextPeriod = 60080;
constexpr int kTextCode = 60079;
constexpr int kTextName = 60305;
constexpr int kTextCallList = 60063;
constexpr int kTextInfoCode = 3005;
constexpr int kTextInfoCodeDigits = 60097;
constexpr int kTextTone5DigitCount = otherTextId(MessageText::DigitCountField);
constexpr int kTextCallEmpty = otherTextId(MessageText::EmptyEntry);

// ---- Settings and own ID, 0x0320..0x0335 ------------------------------------------

struct Tone5Settings {
  template <class Records> static auto &of(Records &r, int) {
    return r.data->RadioSettings.Tone5Data;
  }
};
// Tone5DecodeTime is a member of DataFileType itself and not of Tone5Data, yet it travels in this
// block at byte 20. This accessor therefore returns the whole data record.
struct Tone5OptionByte {
  template <class Records> static auto &of(Records &r, int) { return *r.data; }
};
template <auto Member> constexpr FieldAccess tone5() {
  return fieldOf<Tone5Settings, Member>();
}

// With at most five digits the ID ends at byte 9, ahead of the delays that start at byte 11.
constexpr int kOwnId = 5; // one decimal digit value per byte
constexpr int kOwnIdPlace = 5;

// Limits the digits to their place whatever the stored length says: a length of 8 gives 5, a
// length of 3 stays 3.
int ownIdCount(const RadioRecords &r, int) {
  return std::min<int>(Tone5Settings::of(r, 0).OwnIdLength, kOwnIdPlace);
}

// The first byte has no meaning: it goes as it is kept. The words from the
// first-digit delay on travel as one byte each.
constexpr MapField kTone5SettingsFields[] = {
    {{}, tone5<&Tone5Type::Tone5Spare>(), byteAt(0), FieldDomain::bits(8)},
    {{kTextDecodeResponse},
     tone5<&Tone5Type::DecodeResponse>(),
     byteAt(1),
     FieldDomain::positions(kTone5DecodeResponseCount)},
    {{kTextStandard},
     tone5<&Tone5Type::Standard>(),
     byteAt(2),
     FieldDomain::positions(kTone5StandardCount)},
    {{kTextTone5DigitCount},
     tone5<&Tone5Type::OwnIdLength>(),
     byteAt(3),
     FieldDomain{0, kOwnIdPlace}},
    {{60071}, tone5<&Tone5Type::TonePeriod>(), byteAt(4), {kTone5MinPeriod, kTone5MaxPeriod}},
    {{60081}, tone5<&Tone5Type::DelayA>(), byteAt(11), kTone5Delays},
    {{60308}, tone5<&Tone5Type::DelayB>(), byteAt(12), kTone5Delays},
    {{60309}, tone5<&Tone5Type::ExtraTime>(), byteAt(13), kTone5ExtraTimes},
    {{60307}, tone5<&Tone5Type::DecodeTime>(), byteAt(14), kTone5DecodeTimes},
    {{60310}, tone5<&Tone5Type::FirstDigitDelay>(), byteAt(15), kTone5Delays},
    {{60312},
     tone5<&Tone5Type::SideTone>(),
     byteAt(16),
     FieldDomain::positions(kTone5SideToneCount)},
    {{60313}, tone5<&Tone5Type::AniSeparator>(), byteAt(17), kTone5AniSeparators},
    {{60314}, tone5<&Tone5Type::PauseCode>(), byteAt(18), kTone5PauseCodes},
    {{60311}, tone5<&Tone5Type::PauseTime>(), byteAt(19), kTone5PauseTimes},
    {{60315},
     fieldOf<Tone5OptionByte, &DataFileType::Tone5DecodeTime>(),
     byteAt(20),
     kTone5OptionDecodeTimes},
    {{60316}, tone5<&Tone5Type::PauseDelay>(), byteAt(21), kTone5PauseDelays},
};
// The own ID: as many decimal digits as its length, one a byte, then 0x00.
constexpr MapText kTone5SettingsTexts[] = {
    {{kTextOwnId},
     textOf<Tone5Settings, &Tone5Type::OwnId>(),
     TextRule::Tone5OwnId,
     kOwnId,
     kOwnIdPlace,
     ownIdCount},
};

// The other three blocks borrow this encoder name, so a failure in any 5-Tone entry is reported
// under one message.
constexpr MapBlock kTone5SettingsBlock{3,
                                       "SetCommDataBy5ToneError",
                                       true,
                                       memmap::kFiveToneSettings.size,
                                       entriesOfData<1>,
                                       fixedAddress<memmap::kFiveToneSettings.start>,
                                       captionWhere<kTextFiveTone>,
                                       kTone5SettingsFields,
                                       kTone5SettingsTexts};

// The fields have to be read first, because the loop over the digits depends on the OwnIdLength
// just received.
void decodeSettings(const RadioImage &image, DataFileType &data) {
  readFields(image, kTone5SettingsBlock, {&data, nullptr, nullptr}, 0);
  // The length is kept as received; the digits come only from the own-ID place.
  Tone5Type &tone5 = data.RadioSettings.Tone5Data;
  const BlockReader block(image, memmap::kFiveToneSettings);
  std::string ownId;
  // The limit applies to the loop and not to the stored length: a received length of 9 stays 9 in
  // the record while five digit bytes are read.
  for (int i = 0; i < std::min<int>(tone5.OwnIdLength, kOwnIdPlace); ++i)
    ownId += std::to_string(block.u8(kOwnId + i));
  // The NUL is added as a real character of the string, so the text handed to the field carries
  // its own end mark. With a length of 0 it is the NUL alone.
  tone5.OwnId.assign(ownId + '\0');
}

// ---- Code entries: PTT-ID codes and the call list, two digits per byte ----------
//
// The call list holds 40 digits and a name in 32 bytes; the PTT-ID codes 24
// digits in 16 bytes and no name. A count beyond the place cannot be written:
// nothing of a code may be cut silently. A period outside 30..100 goes as 70.

constexpr int kCodeDigits = 4;
// Four leading bytes plus 20 bytes for 40 digits put the name at byte 24. Its seven characters end
// at byte 30, inside the 32-byte entry.
constexpr int kCodeName = 24; // call list only
constexpr int kEntryNameLength = 7;
constexpr int kTone5PttIdBeginEntry = 0;

// Entry 0 is the begin code; any other entry gives the end code.
struct PttIdAt {
  template <class Records> static auto &of(Records &r, int entry) {
    auto &tone5 = r.data->RadioSettings.Tone5Data;
    return entry == kTone5PttIdBeginEntry ? tone5.PttIdBegin : tone5.PttIdEnd;
  }
};
struct CallAt {
  template <class Records> static auto &of(Records &r, int entry) {
    return r.data->RadioSettings.Tone5Data.CallList[static_cast<std::size_t>(entry)];
  }
};

// Writing and reading share the same rule for periods: 30 is kept, while 20 is replaced by 70.
int periodSent(int v) {
  return Tone5PeriodOrDefault(v);
}
// The count is passed on as stored, with no repair. One beyond the capacity has to be caught by
// the check and is not shortened here.
template <class At> int digitCount(const RadioRecords &r, int entry) {
  return At::of(r, entry).DigitCount;
}

// Both kinds of code keep standard, count and period in bytes 1 to 3 and differ in capacity, which
// is given in digits and not in bytes. The count has no repair function, in contrast to the
// period, so that an oversized code is refused instead of cut.
template <class At, int Capacity> constexpr std::array<MapField, 3> codeFields() {
  return {{
      {{kTextStandard},
       fieldOf<At, &Tone5CodeType::Standard>(),
       byteAt(1),
       FieldDomain::positions(kTone5StandardCount)},
      {{kTextTone5DigitCount},
       fieldOf<At, &Tone5CodeType::DigitCount>(),
       byteAt(2),
       FieldDomain{0, Capacity},
       nullptr,
       FieldDomain{0, Capacity}},
      {{kTextPeriod},
       fieldOf<At, &Tone5CodeType::Period>(),
       byteAt(3),
       FieldDomain{kTone5MinPeriod, kTone5MaxPeriod},
       periodSent},
  }};
}

// A capacity of 24 digits here becomes a text place of 12 bytes below, as two digits share a byte.
constexpr std::array<MapField, 3> kPttIdFields = codeFields<PttIdAt, kFiveTonePttIdDigits>();
constexpr MapText kPttIdTexts[] = {
    {{kTextCode},
     textOf<PttIdAt, &Tone5CodeType::Digits>(),
     TextRule::Tone5Code,
     kCodeDigits,
     kFiveTonePttIdDigits / 2,
     digitCount<PttIdAt>},
};
// Kept apart because the call table needs one more row in front of the three common ones.
constexpr std::array<MapField, 3> kCallCodeFields = codeFields<CallAt, kFiveToneCallDigits>();
// The Empty mark lives in a bitmap outside the entry's own 32 bytes, hence the different kind of
// place. A set bit stands for Empty = 1, the same sense decodeFiveTone uses.
constexpr std::array<MapField, 4> kCallFields = {{
    {{kTextCallEmpty},
     fieldOf<CallAt, &Tone5CodeType::Empty>(),
     {Place::Kind::SetBitIsOne, {memmap::kFiveToneBitmap.start, 0, 1}},
     FieldDomain::bits(1)},
    kCallCodeFields[0],
    kCallCodeFields[1],
    kCallCodeFields[2],
}};
// An empty name is seven 0x00; any other is blank-padded.
constexpr MapText kCallTexts[] = {
    {{kTextCode},
     textOf<CallAt, &Tone5CodeType::Digits>(),
     TextRule::Tone5Code,
     kCodeDigits,
     kFiveToneCallDigits / 2,
     digitCount<CallAt>},
    {{kTextName},
     textOf<CallAt, &Tone5CodeType::Name>(),
     TextRule::Name,
     kCodeName,
     kEntryNameLength},
};

// The two codes have separate start addresses, so there is no list formula as for the call list.
int pttIdAddress(const RadioRecords &, int entry) {
  return entry == kTone5PttIdBeginEntry ? memmap::kFiveTonePttIdBegin.start
                                        : memmap::kFiveTonePttIdEnd.start;
}
QString pttIdWhere(const RadioRecords &, int entry) {
  return mapEntryWhere(kTextFiveTone, mapCaption(entry == kTone5PttIdBeginEntry ? 60302 : 60303));
}
// A PTT-ID code of no digits is none: its standard and period go unused.
bool pttIdInUse(const RadioRecords &r, int entry) {
  return PttIdAt::of(r, entry).DigitCount > 0;
}
QString callWhere(const RadioRecords &, int entry) {
  return mapEntryWhere(kTextFiveTone, kTextCallList, entry);
}
// Empty is compared with 0, so any nonzero value counts as an unused entry.
bool callInUse(const RadioRecords &r, int entry) {
  return CallAt::of(r, entry).Empty == 0;
}

// The size of the begin code's area serves for both entries. The last member lets a code without
// digits count as not in use.
constexpr MapBlock kPttIdBlock{4,
                               kTone5SettingsBlock.encoder,
                               true,
                               memmap::kFiveTonePttIdBegin.size,
                               entriesOfData<2>,
                               pttIdAddress,
                               pttIdWhere,
                               kPttIdFields,
                               kPttIdTexts,
                               nullptr,
                               pttIdInUse};
// Besides the in-use test, this block supplies ownBit, which the bitmap row of its field table
// needs to find the bit belonging to an entry.
constexpr MapBlock kCallBlock{6,
                              kTone5SettingsBlock.encoder,
                              true,
                              memmap::kFiveToneCallSize,
                              entriesOfData<memmap::kFiveToneCallCount>,
                              listAddress<memmap::kFiveToneCallList, memmap::kFiveToneCallSize>,
                              callWhere,
                              kCallFields,
                              kCallTexts,
                              ownBit,
                              callInUse};

// Bytes 0x01..0xFE are characters; 0x00 or 0xFF ends the name with a NUL.
std::string readName(const BlockReader &block, int offset) {
  // The flag separates a name stopped by an end byte from one that fills all seven places. The
  // first gets a NUL, the second is returned as its seven characters alone.
  bool ended = false;
  std::string name = block.textUntil(offset, kEntryNameLength, true, true, &ended);
  if (ended)
    name.push_back('\0');
  return name;
}

// Reads an entry of either the PTT-ID codes or the call list. After the table fields are in, the
// count is limited first, because it decides how many bytes are turned into digits.
void Get5ToneCodeEntry(const RadioImage &image, DataFileType &data, const MapBlock &block,
                       int entry) {
  MutableRadioRecords records{&data, nullptr, nullptr};
  readFields(image, block, records, entry);
  // The record is chosen by comparing addresses, so callers must pass kPttIdBlock or kCallBlock
  // itself; a copy of the PTT-ID block would be taken for the call list.
  Tone5CodeType &code =
      &block == &kPttIdBlock ? PttIdAt::of(records, entry) : CallAt::of(records, entry);
  // Two digits a byte in the code's place.
  const int capacity = 2 * block.texts[0].length;
  // The capacity follows from the code's text row, which must stay the first in both tables: 12
  // bytes allow 24 digits, 20 bytes allow 40. A received count of 255 is cut to that limit.
  code.DigitCount = static_cast<byte>(std::min<int>(code.DigitCount, capacity));
  code.Period = static_cast<byte>(Tone5PeriodOrDefault(code.Period));
  const BlockReader bytes(image, block.address({}, entry), block.entrySize);
  // Rounding up covers odd counts: 7 digits take 4 bytes, which give 8 characters, and the resize
  // removes the last.
  std::string digits = bytes.hexDigits(kCodeDigits, (code.DigitCount + 1) / 2);
  digits.resize(code.DigitCount);
  code.Digits.assign(digits);
  // PTT-ID entries have 16 bytes and no name, so reading at offset 24 would go past their end.
  if (&block == &kCallBlock)
    code.Name.assign(readName(bytes, kCodeName));
}

// ---- Decode codes: one digit per byte -------------------------------------------

constexpr int kInfoCode = 3;
// Unlike the packed codes above, a digit here fills a byte, so the digit limit is also the length
// of the code's place and nothing is halved.
constexpr int kInfoName = 16;

struct InfoAt {
  template <class Records> static auto &of(Records &r, int entry) {
    return r.data->RadioSettings.Tone5Data.InfoCodes[static_cast<std::size_t>(entry)];
  }
};
// Gives the stored length without a repair, as digitCount does for the packed codes.
int infoCount(const RadioRecords &r, int entry) {
  return InfoAt::of(r, entry).CodeLength;
}

// None of these rows repairs its value on the way out; the clean-up of received bytes is done
// separately in Get5ToneSpecialEntry.
constexpr MapField kInfoFields[] = {
    {{60096},
     fieldOf<InfoAt, &InfoCodeType::Function>(),
     byteAt(0),
     FieldDomain::positions(kTone5InfoFunctionCount)},
    {{kTextDecodeResponse},
     fieldOf<InfoAt, &InfoCodeType::Response>(),
     byteAt(1),
     FieldDomain::positions(kTone5DecodeResponseCount)},
    {{kTextTone5DigitCount},
     fieldOf<InfoAt, &InfoCodeType::CodeLength>(),
     byteAt(2),
     FieldDomain{0, kFiveToneInfoDigits},
     nullptr,
     FieldDomain{0, kFiveToneInfoDigits}},
};
// The code padded with "E" to its length; the name padded with 0x00.
constexpr MapText kInfoTexts[] = {
    {{kTextInfoCodeDigits},
     textOf<InfoAt, &InfoCodeType::Code>(),
     TextRule::Tone5InfoCode,
     kInfoCode,
     kFiveToneInfoDigits,
     infoCount},
    {{60306},
     textOf<InfoAt, &InfoCodeType::Name>(),
     TextRule::Name,
     kInfoName,
     kEntryNameLength,
     nullptr,
     0x00},
};

// Entries count from 0 but are named from 1, so entry 0 is shown as number 1.
QString infoWhere(const RadioRecords &, int entry) {
  return mapEntryWhere(kTextFiveTone, kTextInfoCode, entry + 1);
}

constexpr MapBlock kInfoBlock{
    5,
    kTone5SettingsBlock.encoder,
    true,
    memmap::kFiveToneInfoCodeSize,
    entriesOfData<memmap::kFiveToneInfoCodeCount>,
    listAddress<memmap::kFiveToneInfoCodes, memmap::kFiveToneInfoCodeSize>,
    infoWhere,
    kInfoFields,
    kInfoTexts};

// Lets the table read the three leading bytes, tidies them, and then takes code and name from the
// raw bytes. The length must be settled before the digits are read, since it bounds the loop.
void Get5ToneSpecialEntry(const RadioImage &image, DataFileType &data, int entry) {
  MutableRadioRecords records{&data, nullptr, nullptr};
  readFields(image, kInfoBlock, records, entry);
  InfoCodeType &info = InfoAt::of(records, entry);
  // A byte 0xFF is none.
  const auto leading = [](byte b) { return static_cast<byte>(b == 0xFF ? 0 : b); };
  info.Function = leading(info.Function);
  info.Response = leading(info.Response);
  // The 0xFF test comes before the limit: a length byte of 0xFF thus means an empty code, whereas
  // limiting first would turn it into one of full length.
  info.CodeLength = static_cast<byte>(std::min<int>(leading(info.CodeLength), kFiveToneInfoDigits));
  // Each byte in hex without leading zeros: one character for a digit 0..F.
  const BlockReader block(image, memmap::fiveToneInfoCodeAddress(entry),
                          memmap::kFiveToneInfoCodeSize);
  // Upper case makes a byte of 0x0E the "E" that also pads codes when they are written.
  std::string code;
  for (int d = 0; d < info.CodeLength; ++d)
    code += QString::number(block.u8(kInfoCode + d), 16).toUpper().toStdString();
  // A byte above 0x0F yields two characters, so the text can outgrow the length: bytes 1F, 02, 03
  // with a length of 3 give "1F23", cut to "1F2".
  code.resize(std::min<std::size_t>(code.size(), info.CodeLength));
  info.Code.assign(code);
  info.Name.assign(readName(block, kInfoName));
}

// ---- The block ------------------------------------------------------------------

constexpr std::array<const MapBlock *, 4> kFiveToneBlocks = {&kTone5SettingsBlock, &kPttIdBlock,
                                                             &kInfoBlock, &kCallBlock};

// Runs over the same list that is checked beforehand, so a block added there is both checked and
// written. Reading does not use the list and would need a step of its own in decodeFiveTone.
void encodeFiveTone(RadioImage &image, const DataFileType &data) {
  const RadioRecords records{&data, nullptr, nullptr};
  for (const MapBlock *block : kFiveToneBlocks)
    for (int entry = 0; entry < block->entries(records); ++entry)
      writeFields(image, *block, records, entry);
}

void decodeFiveTone(const RadioImage &image, DataFileType &data) {
  // Starting from the present data means that a member no table or reader touches keeps its value.
  DataFileType copy = data;
  decodeSettings(image, copy);
  for (int entry = 0; entry < entriesOfData<2>({&copy}); ++entry)
    Get5ToneCodeEntry(image, copy, kPttIdBlock, entry);
  for (int entry = 0; entry < entriesOfData<memmap::kFiveToneInfoCodeCount>({&copy}); ++entry)
    Get5ToneSpecialEntry(image, copy, entry);
  MutableRadioRecords records{&copy, nullptr, nullptr};
  // The call list needs its own loop because each entry's mark comes from the shared bitmap and
  // the rest from the entry.
  for (int entry = 0; entry < entriesOfData<memmap::kFiveToneCallCount>({&copy}); ++entry) {
    Tone5CodeType &call = CallAt::of(records, entry);
    // An entry marked empty is still read in full, so its code and name reach the records along
    // with the mark.
    call.Empty = bitmapBit(image, memmap::kFiveToneBitmap.start, entry) ? 1 : 0;
    Get5ToneCodeEntry(image, copy, kCallBlock, entry);
  }
  // The decode time read from byte 20 lies outside Tone5Data, so it needs a copy of its own;
  // without it the received value would be lost with the local data.
  data.RadioSettings.Tone5Data = copy.RadioSettings.Tone5Data;
  data.Tone5DecodeTime = copy.Tone5DecodeTime;
}

} // namespace

const MapBlock &fiveToneSettingsBlock() {
  return kTone5SettingsBlock;
}
const MapBlock &fiveTonePttIdBlock() {
  return kPttIdBlock;
}
const MapBlock &fiveToneInfoCodeBlock() {
  return kInfoBlock;
}
const MapBlock &fiveToneCallListBlock() {
  return kCallBlock;
}

// Checks all four blocks before the first byte is written, so a refused value leaves the image as
// it was. Once encoding has begun, a failure may leave earlier entries in the image; it is
// complete only when the result is true. The data stays unchanged in either case.
bool SetCommDataBy5Tone(RadioImage &image, const DataFileType &data) {
  if (refuseUnwritable(kFiveToneBlocks, {&data, nullptr, nullptr}))
    return false;
  try {
    encodeFiveTone(image, data);
  } catch (const EncodeError &) {
    reportEncoderFailure(QString::fromLatin1(kTone5SettingsBlock.encoder));
    return false;
  }
  return true;
}

void GetCommDataBy5Tone(const RadioImage &image, DataFileType &data) {
  decodeFiveTone(image, data);
}

} // namespace kt36
