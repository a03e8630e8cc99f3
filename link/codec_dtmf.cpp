/*
 * Carries DTMF settings, the own ID and digit codes between the working data and the radio image.
 * Constant tables tie each record member to its byte, its allowed values and, where one is given,
 * a repair function; the same tables serve the check before writing, the writing and the reading.
 * Encoding normalises the own ID, has all three blocks checked and only then touches the image.
 * Decoding fills a local copy through the tables, applies the repairs again, reads the own ID and
 * the codes by hand, and hands the result back in one assignment.
 */
#include "link/codec_dtmf.h"

#include "core/fielddomain.h"
#include "core/formhelpers.h"
#include "core/langtext.h"
#include "core/messagetexts.h"
#include "link/codec_view.h"

#include <algorithm>
#include <array>

namespace kt36 {

using codec::BlockReader;
using codec::BlockWriter;
using codec::EncodeError;
using codec::reportEncoderFailure;
using codec::withNulWhenShort;

namespace {

// Captions the fields are named by: the DTMF dialog's.
constexpr int kTextDtmf = 5023;
constexpr int kTextDtmfDigitCount = otherTextId(MessageText::DigitCountField);
constexpr int kTextDtmfDigits = otherTextId(MessageText::DigitsField);

// ---- Settings and own ID, 0x02E0..0x02EF ----------------------------------------

struct DtmfSettings {
  // The record type decides constness: RadioRecords gives a read-only reference, mutable records
  // one that can be assigned through, so a single accessor serves both directions. The entry is
  // ignored because there is one settings block.
  template <class Records> static auto &of(Records &r, int) {
    return r.data->RadioSettings.DtmfData;
  }
};
template <auto Member> constexpr FieldAccess dtmfField() {
  return fieldOf<DtmfSettings, Member>();
}

// The count sits in byte 6 and the digits start at byte 7. Even the longest ID accepted on
// reading, five digits, ends at byte 11, clear of the side tone in byte 13.
constexpr int kOwnIdCount = 6;
constexpr int kOwnIdDigits = 7; // one decimal digit value per byte
constexpr int kOwnIdLength = 3; // what the program keeps and writes
// Upper limit for reading only; writing uses kOwnIdLength for both the digits and the count.
constexpr int kOwnIdMaxCount = 5;

bool isSpecialDigit(int v) {
  return kDtmfSpecialDigitValues.contains(v);
}
// Only the upper bound is repaired: with a maximum of 250, 250 stays, 251 becomes 0, and a
// negative value passes through unchanged.
int orZeroAbove(int v, int max) {
  return v > max ? 0 : v;
}

// The encoder's repairs (and the decoder's): a separator outside the special
// digits goes as "*", a group code as off, a decode response above 2 and a
// first-digit delay above 250 as 0.
int separatorSent(int v) {
  return isSpecialDigit(v) ? v : kDtmfDefaultSeparator;
}
int groupCodeSent(int v) {
  return isSpecialDigit(v) ? v : kDtmfGroupCodeOff;
}
// Positions run from 0, so the highest valid one is the count less one.
int decodeResponseSent(int v) {
  return orZeroAbove(v, kDtmfDecodeResponseCount - 1);
}
int firstDigitDelaySent(int v) {
  return orZeroAbove(v, kDtmfMaxDelayStep);
}

// The pre-send and post-send delays need at least one step of 10 ms; the first-digit delay and
// reset time use the second domain, where 0 is allowed too.
constexpr FieldDomain kDelaySteps{1, kDtmfMaxDelayStep}; // 10 .. 2500 ms
constexpr FieldDomain kZeroToMaxSteps{0, kDtmfMaxDelayStep};

// Each row gives caption, member, byte, allowed values and an optional repair. Rows without a
// repair, such as the delays at bytes 3 and 14, have no substitute for a value outside their
// domain. The group code needs two ranges because off (255) lies apart from the digits 10 to 15.
// The own-ID count in byte 6 has no row; encodeDtmf sets it.
constexpr MapField kDtmfSettingsFields[] = {
    {{1604}, dtmfField<&DtmfType::Separator>(), byteAt(0), kDtmfSpecialDigitValues, separatorSent},
    {{1605},
     dtmfField<&DtmfType::GroupCode>(),
     byteAt(1),
     {{kDtmfSpecialDigitValues.low(), kDtmfSpecialDigitValues.high()},
      {kDtmfGroupCodeOff, kDtmfGroupCodeOff}},
     groupCodeSent},
    {{1606},
     dtmfField<&DtmfType::DecodeResponse>(),
     byteAt(2),
     FieldDomain::positions(kDtmfDecodeResponseCount),
     decodeResponseSent},
    {{1608}, dtmfField<&DtmfType::PreSendDelay>(), byteAt(3), kDelaySteps},
    {{1607},
     dtmfField<&DtmfType::FirstDigitDelay>(),
     byteAt(4),
     kZeroToMaxSteps,
     firstDigitDelaySent},
    {{1609}, dtmfField<&DtmfType::ResetTime>(), byteAt(5), kZeroToMaxSteps},
    {{1612}, dtmfField<&DtmfType::SideTone>(), byteAt(13), FieldDomain::bits(1)},
    {{1610}, dtmfField<&DtmfType::PostSendDelay>(), byteAt(14), kDelaySteps},
    {{1611}, dtmfField<&DtmfType::PauseTime>(), byteAt(15), kDtmfPauseTimes},
};
// The own ID goes as three decimal digits (anything else as "000").
constexpr MapText kDtmfSettingsTexts[] = {
    {{3002},
     textOf<DtmfSettings, &DtmfType::OwnId>(),
     TextRule::DtmfOwnId,
     kOwnIdDigits,
     kOwnIdLength},
};

// The code blocks below take their encoder name from this block, so a failure in any of the three
// is reported under the same name.
constexpr MapBlock kDtmfSettingsBlock{9,
                                      "SetCommDataByDTMFError",
                                      true,
                                      memmap::kDtmfSettings.size,
                                      entriesOfData<1>,
                                      fixedAddress<memmap::kDtmfSettings.start>,
                                      captionWhere<kTextDtmf>,
                                      kDtmfSettingsFields,
                                      kDtmfSettingsTexts};

// ---- Codes: digits two per byte (first in the high nibble), then a count -------
//
// The long codes (entries 0..15 the memories "M1".."M16", 16 and 17 the PTT-ID
// begin and end codes) hold 24 digits in 12 bytes; the kill and stun codes
// (entries 0 and 1 of the short codes) 14 in 7. A count above its place goes
// as 0. Memories and PTT-ID codes are padded with "0" up to their count; kill
// and stun codes are not, so that one holding fewer digits than its count is
// refused rather than sent with digits the user never typed.

constexpr int kLongCodeBytes = 12;
constexpr int kShortCodeBytes = 7;
// Two digits share a byte, which gives limits of 24 and 14 digits; the count checks and the field
// domains both derive from these.
constexpr int kLongCodeDigits = 2 * kLongCodeBytes;
constexpr int kShortCodeDigits = 2 * kShortCodeBytes;
// The PTT-ID codes are numbered straight after the memories, so one loop over 18 entries covers
// both.
constexpr int kDtmfPttIdBeginEntry = memmap::kDtmfCodeCount;
constexpr int kDtmfPttIdEndEntry = kDtmfPttIdBeginEntry + 1;
constexpr int kLongCodeEntries = kDtmfPttIdEndEntry + 1;
constexpr int kKillEntry = 0;
constexpr int kShortCodeEntries = 2;

// Entries 16 and 17 must be caught before the array access, since Codes holds just the memories.
// There is no bounds check, so the entry has to lie in 0..17.
template <class Dtmf> auto &longCode(Dtmf &d, int entry) {
  return entry == kDtmfPttIdBeginEntry ? d.PttIdBegin
         : entry == kDtmfPttIdEndEntry ? d.PttIdEnd
                                       : d.Codes[static_cast<std::size_t>(entry)];
}
template <class Dtmf> auto &shortCode(Dtmf &d, int entry) {
  return entry == kKillEntry ? d.KillCode : d.StunCode;
}
struct LongCodeAt {
  template <class Records> static auto &of(Records &r, int entry) {
    return longCode(r.data->RadioSettings.DtmfData, entry);
  }
};
struct ShortCodeAt {
  template <class Records> static auto &of(Records &r, int entry) {
    return shortCode(r.data->RadioSettings.DtmfData, entry);
  }
};

// A count of 24 is kept and 25 becomes 0: an oversized count yields an empty code, not a shortened
// one.
int longCountSent(int v) {
  return orZeroAbove(v, kLongCodeDigits);
}
int shortCountSent(int v) {
  return orZeroAbove(v, kShortCodeDigits);
}
// The text tables take their digit count from here, with the same repair as the count byte, so the
// digits written and the count beside them agree.
int longCount(const RadioRecords &r, int entry) {
  return longCountSent(LongCodeAt::of(r, entry).Length);
}
int shortCount(const RadioRecords &r, int entry) {
  return shortCountSent(ShortCodeAt::of(r, entry).Length);
}

// The count follows the digits, at byte 12. readCode takes its limit from the first row of this
// table, so the count must stay first.
constexpr MapField kLongCodeFields[] = {
    {{kTextDtmfDigitCount},
     fieldOf<LongCodeAt, &DtmfCodeType::Length>(),
     byteAt(kLongCodeBytes),
     FieldDomain{0, kLongCodeDigits},
     longCountSent},
};
constexpr MapText kLongCodeTexts[] = {
    {{kTextDtmfDigits},
     textOf<LongCodeAt, &DtmfCodeType::Digits>(),
     TextRule::DtmfCode,
     0,
     kLongCodeBytes,
     longCount},
};
// Same layout as the long codes with the count at byte 7; here too the first row must be the
// count.
constexpr MapField kShortCodeFields[] = {
    {{kTextDtmfDigitCount},
     fieldOf<ShortCodeAt, &DtmfShortCodeType::Length>(),
     byteAt(kShortCodeBytes),
     FieldDomain{0, kShortCodeDigits},
     shortCountSent},
};
constexpr MapText kShortCodeTexts[] = {
    {{kTextDtmfDigits},
     textOf<ShortCodeAt, &DtmfShortCodeType::Digits>(),
     TextRule::DtmfKillStun,
     0,
     kShortCodeBytes,
     shortCount},
};

// Only the memories follow the list formula; the begin and end codes have start addresses of their
// own.
int longCodeAddress(const RadioRecords &, int entry) {
  return entry == kDtmfPttIdBeginEntry ? memmap::kDtmfPttIdBegin.start
         : entry == kDtmfPttIdEndEntry ? memmap::kDtmfPttIdEnd.start
                                       : memmap::dtmfCodeAddress(entry);
}
QString longCodeWhere(const RadioRecords &, int entry) {
  return mapEntryWhere(kTextDtmf, entry == kDtmfPttIdBeginEntry ? mapCaption(60302)
                                  : entry == kDtmfPttIdEndEntry
                                      ? mapCaption(60303)
                                      : QStringLiteral("M%1").arg(entry + 1));
}
QString shortCodeWhere(const RadioRecords &, int entry) {
  return mapEntryWhere(kTextDtmf, mapCaption(entry == kKillEntry ? 60069 : 60093));
}

// The slot size of the memories is used for the PTT-ID codes as well, so all 18 entries share one
// layout of 12 digit bytes and a count.
constexpr MapBlock kLongCodeBlock{10,
                                  kDtmfSettingsBlock.encoder,
                                  true,
                                  memmap::kDtmfCodeSlotSize,
                                  entriesOfData<kLongCodeEntries>,
                                  longCodeAddress,
                                  longCodeWhere,
                                  kLongCodeFields,
                                  kLongCodeTexts};
// Seven digit bytes and the count make entries of 8 bytes, and the same 8 is the stride between
// the kill and stun codes.
constexpr MapBlock kShortCodeBlock{10,
                                   kDtmfSettingsBlock.encoder,
                                   true,
                                   kShortCodeBytes + 1,
                                   entriesOfData<kShortCodeEntries>,
                                   listAddress<memmap::kDtmfKillStun.start, kShortCodeBytes + 1>,
                                   shortCodeWhere,
                                   kShortCodeFields,
                                   kShortCodeTexts};

// Expects an own ID already normalised to three digits: the count written below is a constant and
// is not derived from the text.
void encodeDtmf(RadioImage &image, const DataFileType &data) {
  const RadioRecords records{&data, nullptr, nullptr};
  writeFields(image, kDtmfSettingsBlock, records, 0);
  BlockWriter(image, memmap::kDtmfSettings).setU8(kOwnIdCount, kOwnIdLength);
  for (int e = 0; e < kLongCodeEntries; ++e)
    writeFields(image, kLongCodeBlock, records, e);
  for (int e = 0; e < kShortCodeEntries; ++e)
    writeFields(image, kShortCodeBlock, records, e);
}

// A code from its place: the count (0 above its limit), then as many digits.
template <std::size_t N>
void readCode(const RadioImage &image, const MapBlock &block, int entry, FixedText<N> &digitsField,
              int16 &length) {
  // The address comes from the entry alone, so empty records are enough here.
  const int address = block.address({}, entry);
  const int limit = block.fields[0].domain.high();
  const int count =
      orZeroAbove(readPlace(image, address, block.entrySize, -1, block.fields[0].place), limit);
  length = static_cast<int16>(count);
  // An odd count needs its last byte read whole: 5 digits take 3 bytes, giving 6 characters, and
  // the resize then drops the unused low digit. A count of 0 reads no bytes.
  std::string digits = BlockReader(image, address, block.entrySize).hexDigits(0, (count + 1) / 2);
  digits.resize(static_cast<std::size_t>(count));
  digitsField.assign(withNulWhenShort(digits, N));
}

// The table reader needs a whole DataFileType, so a local one is built around the current DTMF
// data. Starting from the existing values is what keeps Ani, SendTime and PttIdMode, which no
// table here carries.
void decodeDtmf(const RadioImage &image, DtmfType &decoded) {
  DataFileType copy;
  DtmfType &dtmf = copy.RadioSettings.DtmfData;
  dtmf = decoded;
  readFields(image, kDtmfSettingsBlock, {&copy, nullptr, nullptr}, 0);
  // A radio whose group call is off holds 255; anything outside the digits is off.
  dtmf.Separator = static_cast<int16>(separatorSent(dtmf.Separator));
  dtmf.GroupCode = static_cast<int16>(groupCodeSent(dtmf.GroupCode));
  dtmf.DecodeResponse = static_cast<int16>(decodeResponseSent(dtmf.DecodeResponse));
  dtmf.FirstDigitDelay = static_cast<int16>(firstDigitDelaySent(dtmf.FirstDigitDelay));

  const BlockReader block(image, memmap::kDtmfSettings);
  // The count is forced into 3..5: a stored 0 still reads three digits, a stored 9 reads five.
  const int count = std::clamp(block.u8(kOwnIdCount), kOwnIdLength, kOwnIdMaxCount);
  std::string ownId;
  for (int i = 0; i < count; ++i) {
    const int digit = block.u8(kOwnIdDigits + i);
    if (digit > 9) {
      // One byte above 9 discards the digits gathered so far, so the ID is either wholly decimal
      // or "000".
      ownId = std::string(kOwnIdLength, '0');
      break;
    }
    ownId.push_back(static_cast<char>('0' + digit));
  }
  dtmf.OwnId.assign(ownId); // cut to its three characters

  for (int e = 0; e < kLongCodeEntries; ++e) {
    DtmfCodeType &code = longCode(dtmf, e);
    readCode(image, kLongCodeBlock, e, code.Digits, code.Length);
  }
  for (int e = 0; e < kShortCodeEntries; ++e) {
    DtmfShortCodeType &code = shortCode(dtmf, e);
    readCode(image, kShortCodeBlock, e, code.Digits, code.Length);
  }
  decoded = dtmf;
}

} // namespace

const MapBlock &dtmfSettingsBlock() {
  return kDtmfSettingsBlock;
}
const MapBlock &dtmfCodeBlock() {
  return kLongCodeBlock;
}
const MapBlock &dtmfKillStunBlock() {
  return kShortCodeBlock;
}

// Takes the data as non-const because of the own-ID repair. A refusal by the check leaves the
// image untouched; a failure during encoding may come after some entries have been written, so the
// image is complete only when the result is true.
bool SetCommDataByDTMF(RadioImage &image, DataFileType &data) {
  // The own ID is normalised in the records first; it stays so even when a
  // later step fails.
  DtmfType &dtmf = data.RadioSettings.DtmfData;
  dtmf.OwnId.assign(normalizedDtmfOwnId(QString::fromLatin1(dtmf.OwnId.text())).toStdString());
  static constexpr std::array<const MapBlock *, 3> kBlocks = {&kDtmfSettingsBlock, &kLongCodeBlock,
                                                              &kShortCodeBlock};
  if (refuseUnwritable(kBlocks, {&data, nullptr, nullptr}))
    return false;
  try {
    encodeDtmf(image, data);
  } catch (const EncodeError &) {
    reportEncoderFailure(QString::fromLatin1(kDtmfSettingsBlock.encoder));
    return false;
  }
  return true;
}

// Passes just the DTMF part, so the rest of the working data cannot change.
void GetCommDataByDTMF(const RadioImage &image, DataFileType &data) {
  decodeDtmf(image, data.RadioSettings.DtmfData);
}

} // namespace kt36
