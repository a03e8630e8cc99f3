/*
 * Moves the 2-Tone header and the list of encode entries between the working data and the radio
 * image. Two tables, one for the header and one for a single entry, pair record accessors with
 * image places, and the byte order changes on the way because values pass between the two as plain
 * integers. A write checks both blocks, then writes the header and the entries in turn, and
 * reports an EncodeError as false. A read builds a complete new 2-Tone record and puts it in place
 * of the caller's at the end.
 */
#include "link/codec_twotone.h"

#include "core/fielddomain.h"
#include "core/messagetexts.h"
#include "link/codec_view.h"

#include <array>

namespace kt36 {

using codec::BlockReader;
using codec::EncodeError;
using codec::reportEncoderFailure;

namespace {

// Captions the fields are named by: the 2-Tone dialog's.
constexpr int kTextTwoTone = 60051;
constexpr int kTextTwoToneEncode = 60043;
constexpr int kTextTwoToneDecode = 60044;
constexpr int kTextTone1 = 60054;
constexpr int kTextTone2 = 60055;
constexpr int kTextToneHz = 60056; // " Tone (Hz)" after the tone's letter
constexpr int kTextNumber = 60053;
constexpr int kTextTwoToneEmpty = otherTextId(MessageText::EmptyEntry);

// The tones in 0.1 Hz as the dialog keeps them; a second tone may be none.
constexpr FieldDomain kTones{kTwoToneMinTenthsHz, kTwoToneMaxTenthsHz};
// Two ranges: 0 alone, for no second tone, and the normal tone range. A value between 0 and
// kTwoToneMinTenthsHz fits neither.
constexpr FieldDomain kSecondTones{{0, 0}, {kTwoToneMinTenthsHz, kTwoToneMaxTenthsHz}};

// ---- Header, 0x0300..0x0317 --------------------------------------------------------
//
// The record keeps the decode tones and dividers high byte first and the tones
// A..D low byte first; the image holds every pair the other way round.

using H = TwoToneHeaderType;

template <class Records> auto &headerOf(Records &r) {
  return r.data->RadioSettings.TwoToneData.Header;
}
// The offset is a template argument because FieldAccess is filled with plain function addresses,
// which have no room for an extra value. Each offset used in the table thus gets its own pair of
// functions.
template <int At> int getHighFirst(const RadioRecords &r, int) {
  return headerOf(r).highFirst(At);
}
template <int At> void setHighFirst(MutableRadioRecords &r, int, int v) {
  headerOf(r).setHighFirst(At, v);
}
template <int At> int getLowFirst(const RadioRecords &r, int) {
  return headerOf(r).lowFirst(At);
}
template <int At> void setLowFirst(MutableRadioRecords &r, int, int v) {
  headerOf(r).setLowFirst(At, v);
}
template <int At> int getHeaderByte(const RadioRecords &r, int) {
  return headerOf(r).Bytes[At];
}
// The cast keeps the low eight bits; the rows using it read a one-byte place, so nothing is lost.
template <int At> void setHeaderByte(MutableRadioRecords &r, int, int v) {
  headerOf(r).Bytes[At] = static_cast<byte>(v);
}
template <int At> constexpr FieldAccess highFirstWord() {
  return {&getHighFirst<At>, &setHighFirst<At>};
}
template <int At> constexpr FieldAccess lowFirstWord() {
  return {&getLowFirst<At>, &setLowFirst<At>};
}
template <int At> constexpr FieldAccess headerByte() {
  return {&getHeaderByte<At>, &setHeaderByte<At>};
}
// A 16-bit place at a byte offset, low byte first. A decode tone of 1000.0 Hz is 10000 or 0x2710:
// the record holds 27 10, the accessor returns the number, and this place stores it as 10 27.
constexpr Place lowFirstAt(int offset) {
  return {Place::Kind::LowFirst16, {offset, 0, 16}};
}
// The opposite order, used for the tones A to D: 0x2710 is 10 27 in the record and 27 10 in the
// image.
constexpr Place highFirstAt(int offset) {
  return {Place::Kind::HighFirst16, {offset, 0, 16}};
}

// The rows cover 0x00 to 0x17 without a gap, so no spare bytes need a separate write. When a row
// is changed, the accessor must match the record's byte order and the place the image's; they are
// opposite for the words here.
constexpr MapField kHeaderFields[] = {
    {{kTextTwoToneDecode, kTextTone1}, highFirstWord<H::kDecodeTone1>(), lowFirstAt(0x00), kTones},
    {{kTextTwoToneDecode, kTextTone2},
     highFirstWord<H::kDecodeTone2>(),
     lowFirstAt(0x02),
     kSecondTones},
    {{}, highFirstWord<H::kDecodeDivider1>(), lowFirstAt(0x04), FieldDomain::bits(16)},
    {{}, highFirstWord<H::kDecodeDivider2>(), lowFirstAt(0x06), FieldDomain::bits(16)},
    {{60050},
     headerByte<H::kDecodeResponse>(),
     byteAt(0x08),
     FieldDomain::positions(kTwoToneDecodeResponseCount)},
    {{60045}, headerByte<H::kDuration1>(), byteAt(0x09), kTwoToneDurations},
    {{60046}, headerByte<H::kDuration2>(), byteAt(0x0A), kTwoToneDurations},
    {{60047}, headerByte<H::kDuration3>(), byteAt(0x0B), kTwoToneDurations},
    {{60048}, headerByte<H::kDuration4>(), byteAt(0x0C), kTwoToneGaps},
    {{60307}, headerByte<H::kDecodeTime>(), byteAt(0x0D), kTwoToneResetTimes},
    {{60312}, headerByte<H::kSideTone>(), byteAt(0x0E), FieldDomain::bits(1)},
    {{60049},
     headerByte<H::kDecodeFormat>(),
     byteAt(0x0F),
     FieldDomain::positions(kTwoToneDecodeFormatCount)},
    {{kTextToneHz, 0, nullptr, "A"}, lowFirstWord<H::kToneA>(), highFirstAt(0x10), kTones},
    {{kTextToneHz, 0, nullptr, "B"}, lowFirstWord<H::kToneB>(), highFirstAt(0x12), kTones},
    {{kTextToneHz, 0, nullptr, "C"}, lowFirstWord<H::kToneC>(), highFirstAt(0x14), kTones},
    {{kTextToneHz, 0, nullptr, "D"}, lowFirstWord<H::kToneD>(), highFirstAt(0x16), kTones},
};
constexpr int kMaxDecodeFormat = kTwoToneDecodeFormatCount - 1;

// Its encoder name also serves the entry block and the failure report, so both parts fail under
// one name.
constexpr MapBlock kHeaderBlock{7,
                                "SetCommDataBy2ToneError",
                                true,
                                memmap::kTwoToneHeader.size,
                                entriesOfData<1>,
                                fixedAddress<memmap::kTwoToneHeader.start>,
                                captionWhere<kTextTwoTone>,
                                kHeaderFields};

// readFields needs a whole data file to write into, so a temporary one is used and just its header
// is taken out. The caller's data is not involved until decodeTwoTone assigns the result.
TwoToneHeaderType decodeHeader(const RadioImage &image) {
  DataFileType fresh;
  readFields(image, kHeaderBlock, {&fresh, nullptr, nullptr}, 0);
  TwoToneHeaderType header = fresh.RadioSettings.TwoToneData.Header;
  // A format beyond the last known position becomes 0, the first choice; the other header bytes
  // are kept as read.
  if (header.Bytes[H::kDecodeFormat] > kMaxDecodeFormat)
    header.Bytes[H::kDecodeFormat] = 0;
  return header;
}

// ---- Entries: 16 bytes each, dividers and tones low byte first, then the name ----

using E = TwoToneEntryType;

struct EntryAt {
  template <class Records> static auto &of(Records &r, int entry) {
    return r.data->RadioSettings.TwoToneData.Entries[static_cast<std::size_t>(entry)];
  }
};
// The record keeps these words high byte first although the image has them low byte first. The
// offsets are equal on both sides, but the bytes cannot be copied as they lie: 0x2710 is 27 10
// here and 10 27 in the image.
template <int At> int getEntryWord(const RadioRecords &r, int entry) {
  return EntryAt::of(r, entry).highFirst(At);
}
template <int At> void setEntryWord(MutableRadioRecords &r, int entry, int v) {
  EntryAt::of(r, entry).setHighFirst(At, v);
}
template <int At> constexpr FieldAccess entryWord() {
  return {&getEntryWord<At>, &setEntryWord<At>};
}

// The name follows the four 16-bit words, 4 x 2 = 8 bytes, and takes the bytes 8 to 14 of the
// 16-byte entry. Byte 15 is not part of it.
constexpr int kTwoToneName = 8;
constexpr int kTwoToneNameLength = 7;

// The entry's words sit at the same offsets in record and image.
constexpr MapField kEntryFields[] = {
    {{kTextTwoToneEmpty},
     fieldOf<EntryAt, &E::Empty>(),
     {Place::Kind::SetBitIsOne, {memmap::kTwoToneBitmap.start, 0, 1}},
     FieldDomain::bits(1)},
    {{}, entryWord<E::kDivider1>(), lowFirstAt(E::kDivider1), FieldDomain::bits(16)},
    {{}, entryWord<E::kDivider2>(), lowFirstAt(E::kDivider2), FieldDomain::bits(16)},
    {{kTextTwoToneEncode, kTextTone1}, entryWord<E::kTone1>(), lowFirstAt(E::kTone1), kTones},
    {{kTextTwoToneEncode, kTextTone2}, entryWord<E::kTone2>(), lowFirstAt(E::kTone2), kSecondTones},
};
// An empty name is seven 0x00; any other is blank-padded.
constexpr MapText kEntryTexts[] = {
    {{60304}, textOf<EntryAt, &E::Name>(), TextRule::Name, kTwoToneName, kTwoToneNameLength},
};

QString entryWhere(const RadioRecords &, int entry) {
  return mapEntryWhere(kTextTwoTone, kTextNumber, entry);
}
// Empty is 1 for an unused entry, so the sense is turned round here for the block.
bool entryInUse(const RadioRecords &r, int entry) {
  return EntryAt::of(r, entry).Empty == 0;
}

constexpr MapBlock kEntryBlock{8,
                               kHeaderBlock.encoder,
                               true,
                               memmap::kTwoToneEntrySize,
                               entriesOfData<memmap::kTwoToneEntryCount>,
                               listAddress<memmap::kTwoToneEntries, memmap::kTwoToneEntrySize>,
                               entryWhere,
                               kEntryFields,
                               kEntryTexts,
                               ownBit,
                               entryInUse};

// Reads one entry through a temporary data file, as decodeHeader does, then sets the empty flag
// and the name itself.
TwoToneEntryType decodeEntry(const RadioImage &image, int j) {
  DataFileType fresh;
  readFields(image, kEntryBlock, {&fresh, nullptr, nullptr}, j);
  TwoToneEntryType entry = fresh.RadioSettings.TwoToneData.Entries[static_cast<std::size_t>(j)];
  // The flag lies in a bitmap apart from the entries, one bit for each; a set bit j means that
  // entry j is empty.
  entry.Empty = bitmapBit(image, memmap::kTwoToneBitmap.start, j) ? 1 : 0;
  const BlockReader block(image, memmap::twoToneEntryAddress(j), memmap::kTwoToneEntrySize);
  bool ended = false;
  std::string name = block.textUntil(kTwoToneName, kTwoToneNameLength, true, true, &ended);
  // A name that met an end mark gets one NUL back, so "AB" is passed on as three characters. A
  // name that fills its seven bytes has no room for an end mark and gets none.
  if (ended)
    name.push_back('\0');
  entry.Name.assign(name);
  return entry;
}

// Empty entries are passed to writeFields as well, since their bit in the bitmap has to be written
// too.
void encodeTwoTone(RadioImage &image, const DataFileType &data) {
  const RadioRecords records{&data, nullptr, nullptr};
  writeFields(image, kHeaderBlock, records, 0);
  for (int j = 0; j < memmap::kTwoToneEntryCount; ++j)
    writeFields(image, kEntryBlock, records, j);
}

// Collects everything in a local record and assigns it last, so the caller's record is replaced as
// a whole and nothing of its former content is mixed in.
void decodeTwoTone(const RadioImage &image, TwoToneType &decoded) {
  TwoToneType twoTone;
  twoTone.Header = decodeHeader(image);
  for (int j = 0; j < memmap::kTwoToneEntryCount; ++j)
    twoTone.Entries[static_cast<std::size_t>(j)] = decodeEntry(image, j);
  decoded = twoTone;
}

} // namespace

const MapBlock &twoToneHeaderBlock() {
  return kHeaderBlock;
}
const MapBlock &twoToneEntryBlock() {
  return kEntryBlock;
}

// A refusal in either block returns before the image is changed, so a bad entry also holds back
// the header. The data is const: unlike the communication book, the entries are written in the
// order they have.
bool SetCommDataBy2Tone(RadioImage &image, const DataFileType &data) {
  static constexpr std::array<const MapBlock *, 2> kBlocks = {&kHeaderBlock, &kEntryBlock};
  if (refuseUnwritable(kBlocks, {&data, nullptr, nullptr}))
    return false;
  try {
    encodeTwoTone(image, data);
  } catch (const EncodeError &) {
    reportEncoderFailure(QString::fromLatin1(kHeaderBlock.encoder));
    return false;
  }
  return true;
}

void GetCommDataBy2Tone(const RadioImage &image, DataFileType &data) {
  decodeTwoTone(image, data.RadioSettings.TwoToneData);
}

} // namespace kt36
