/*
 * Moves the function options, power-on text, scan and alarm settings and the communication book
 * between the working data and the radio image. Constant tables tie a record field to its caption,
 * its place in the image and its permitted values; a MapBlock adds the address, and writeFields
 * and readFields work from that. Options and book are first checked by refuseUnwritable and then
 * written, with an EncodeError reported and turned into a false result, while scan and alarm go
 * straight through their tables. Reading fills the caller's data directly. Writing the book also
 * sorts the caller's book, so its order can differ afterwards.
 */
#include "link/codec_settings.h"

#include "core/commbook_sort.h"
#include "core/fielddomain.h"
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

// Captions the fields are named by: the options dialog's and the other
// settings dialogs'.
constexpr int kTextFunctionSetting = 1701;
constexpr int kTextScan = 2400;
constexpr int kTextAlarm = 2600;
constexpr int kTextBook = 1800;
constexpr int kTextBookNumber = 3007;
constexpr int kTextCallId = 60076;
constexpr int kTextBookName = 1801;
constexpr int kTextDisplayDetail = otherTextId(MessageText::DisplayDetailField);

// Leads from the records to the structure that holds the option words. Being a template on the
// record type, the same function serves the write, which sees const data, and the read, which
// needs a reference it can change. The int is the entry number, unused because there is a single
// set of options.
struct OptionWords {
  template <class Records> static auto &of(Records &r, int) {
    return r.data->RadioSettings.OptionData;
  }
};
// Stops at the data file itself, because OptPf1Key and OptRadioFlag are members of DataFileType
// and not of OptionData, although the radio keeps them among the option bytes.
struct OptionBytes {
  template <class Records> static auto &of(Records &r, int) { return *r.data; }
};
// Reaches the two DTMF members, Ani and SendTime, that share the option block in the image but
// live in DtmfData in the records.
struct DtmfOfOptions {
  template <class Records> static auto &of(Records &r, int) {
    return r.data->RadioSettings.DtmfData;
  }
};
// Shortens the table rows. The member pointer is a template argument, so the whole access is fixed
// at compile time and the field tables can stay constexpr.
template <auto Member> constexpr FieldAccess option() {
  return fieldOf<OptionWords, Member>();
}

// ---- Options: 0x0220..0x023C and the power-on text -------------------------------

// Every word goes as one byte, but the flags, which share the bytes 0x10
// (with the DTMF Ani and the "Radio" option byte) and 0x1C.
constexpr MapField kOptionFields[] = {
    {{1702},
     option<&OptionType::DisplayMode>(),
     byteAt(0x00),
     FieldDomain::positions(kDisplayModeCount)},
    {{1703},
     option<&OptionType::DisplayTypeA>(),
     byteAt(0x01),
     FieldDomain::positions(kDisplayStyleCount)},
    {{1704},
     option<&OptionType::DisplayTypeB>(),
     byteAt(0x02),
     FieldDomain::positions(kDisplayStyleCount)},
    {{1705},
     option<&OptionType::RadioDisplay>(),
     byteAt(0x03),
     FieldDomain::positions(kDisplayStyleCount)},
    {{1706}, option<&OptionType::ChannelA>(), byteAt(0x04), kMemoryChannelOptions},
    {{1707}, option<&OptionType::ChannelB>(), byteAt(0x05), kMemoryChannelOptions},
    {{1708}, option<&OptionType::FmCurrentIndex>(), byteAt(0x06), kFmEntryOptions},
    {{1709},
     option<&OptionType::SquelchLevelA>(),
     byteAt(0x07),
     FieldDomain::positions(kSquelchLevelCount)},
    {{1710},
     option<&OptionType::SquelchLevelB>(),
     byteAt(0x08),
     FieldDomain::positions(kSquelchLevelCount)},
    {{1711}, option<&OptionType::ScanTime>(), byteAt(0x09), FieldDomain::positions(kScanTimeCount)},
    {{1712}, option<&OptionType::KeyTime>(), byteAt(0x0A), FieldDomain::positions(kKeyTimeCount)},
    {{1713},
     option<&OptionType::Backlight>(),
     byteAt(0x0B),
     FieldDomain::positions(kBacklightCount)},
    {{1714},
     option<&OptionType::BacklightColour>(),
     byteAt(0x0C),
     FieldDomain::positions(kBacklightColourCount)},
    {{1715},
     option<&OptionType::SubDisplay>(),
     byteAt(0x0D),
     FieldDomain::positions(kSubDisplayCount)},
    {{1726},
     fieldOf<OptionBytes, &DataFileType::OptPf1Key>(),
     byteAt(0x0F),
     FieldDomain::positions(kPf1KeyCount)},
    {{1716},
     option<&OptionType::SqlKey>(),
     bitsAt(0x10, 0, 1),
     FieldDomain::positions(kSqlKeyCount)},
    {{1733}, option<&OptionType::TailElimination>(), bitsAt(0x10, 1, 1), FieldDomain::bits(1)},
    {{1734}, option<&OptionType::FullBand>(), bitsAt(0x10, 2, 1), FieldDomain::bits(1)},
    {{1740}, fieldOf<DtmfOfOptions, &DtmfType::Ani>(), bitsAt(0x10, 3, 1), FieldDomain::bits(1)},
    {{8200},
     fieldOf<OptionBytes, &DataFileType::OptRadioFlag>(),
     bitsAt(0x10, 4, 1),
     FieldDomain::bits(1)},
    {{1717},
     option<&OptionType::MainSelect>(),
     bitsAt(0x10, 5, 1),
     FieldDomain::positions(kMainSelectCount)},
    {{1735}, option<&OptionType::Alarm>(), bitsAt(0x10, 6, 1), FieldDomain::bits(1)},
    {{1736}, option<&OptionType::VoicePrompt>(), bitsAt(0x10, 7, 1), FieldDomain::bits(1)},
    {{kTextDisplayDetail},
     option<&OptionType::DisplayOption>(),
     byteAt(0x11),
     FieldDomain::positions(kDisplayOptionCount)},
    {{1718}, option<&OptionType::Tot>(), byteAt(0x12), FieldDomain::positions(kTotSteps + 1)},
    {{1719},
     option<&OptionType::AutoPowerOff>(),
     byteAt(0x14),
     FieldDomain::positions(kAutoPowerOffCount)},
    {{1720},
     option<&OptionType::BusyLockOption>(),
     byteAt(0x15),
     FieldDomain::positions(kBusyLockOptionCount)},
    {{1741},
     fieldOf<DtmfOfOptions, &DtmfType::SendTime>(),
     byteAt(0x16),
     FieldDomain::positions(kDtmfSendTimeCount)},
    {{1721},
     option<&OptionType::PowerSave>(),
     byteAt(0x17),
     FieldDomain::positions(kPowerSaveCount)},
    {{1722},
     option<&OptionType::ToneBurst>(),
     byteAt(0x18),
     FieldDomain::positions(kToneBurstCount)},
    {{1723}, option<&OptionType::VoxLevel>(), byteAt(0x19), FieldDomain::positions(kVoxLevelCount)},
    {{1724},
     option<&OptionType::VoxDelay>(),
     byteAt(0x1A),
     FieldDomain::positions(kVoxDelayLastTenths - kVoxDelayFirstTenths + 1)},
    {{1725},
     option<&OptionType::TailEliminationMode>(),
     byteAt(0x1B),
     FieldDomain::positions(kTailEliminationModeCount)},
    {{1730}, option<&OptionType::FunctionFlagA>(), bitsAt(0x1C, 0, 1), FieldDomain::bits(1)},
    {{1731}, option<&OptionType::FunctionFlagB>(), bitsAt(0x1C, 1, 1), FieldDomain::bits(1)},
    {{1732}, option<&OptionType::FunctionFlagC>(), bitsAt(0x1C, 3, 1), FieldDomain::bits(1)},
};
constexpr int kSpareA = 0x0E; // written 0, not read
constexpr int kSpareB = 0x13; // written 0, not read

// The limits follow the counts that the field tables use as well, so a longer list of choices
// moves the check in decodeOptions along with it. Positions start at 0, which makes the last one
// the count less one.
constexpr int kMaxPf1Key = kPf1KeyCount - 1;
constexpr int kMaxDisplayOption = kDisplayOptionCount - 1;

// The text as it stands, NUL-padded; its bytes are already in the code page.
constexpr MapText kPowerOnTexts[] = {
    {{1739},
     textOf<OptionWords, &OptionType::PowerOnText>(),
     TextRule::PowerOnText,
     0,
     memmap::kPowerOnText.size,
     nullptr,
     0x00},
};

// Offsets in the table are relative to the block's start: the flag byte 0x10 lies at 0x0220 + 0x10
// = 0x0230. There SqlKey is bit 0 and VoicePrompt bit 7, so with both at 1 and the six flags
// between them at 0 the byte is 0x81. The encoder name is used again when SetCommDataByOption
// reports a failure.
constexpr MapBlock kOptionBlock{2,
                                "SetCommDataByOptionError",
                                true,
                                memmap::kOptions.size,
                                entriesOfData<1>,
                                fixedAddress<memmap::kOptions.start>,
                                captionWhere<kTextFunctionSetting>,
                                kOptionFields};
// The power-on text lies apart from the other options; it is named with them.
constexpr MapBlock kPowerOnTextBlock{kOptionBlock.id,
                                     kOptionBlock.encoder,
                                     true,
                                     memmap::kPowerOnText.size,
                                     entriesOfData<1>,
                                     fixedAddress<memmap::kPowerOnText.start>,
                                     captionWhere<kTextFunctionSetting>,
                                     {},
                                     kPowerOnTexts};

// Writes the two option areas from one set of records. The other two record pointers stay null,
// which is enough because the accessors of these tables go through r.data alone. It expects data
// that refuseUnwritable has passed; an EncodeError from here is caught in SetCommDataByOption.
void encodeOptions(RadioImage &image, const DataFileType &data) {
  const RadioRecords records{&data, nullptr, nullptr};
  writeFields(image, kOptionBlock, records, 0);
  BlockWriter block(image, memmap::kOptions);
  // The field table has no row for 0x0E or 0x13, so these two bytes get their value here. A new
  // field placed on one of them must also lose its line here, since this write comes after the
  // table and would clear it.
  block.setU8(kSpareA, 0);
  block.setU8(kSpareB, 0);
  writeFields(image, kPowerOnTextBlock, records, 0);
}

// Reads the fields straight into the caller's data, then corrects two of them and fetches the
// power-on text from its own area. The corrections have to follow readFields, which would
// otherwise overwrite them.
void decodeOptions(const RadioImage &image, DataFileType &data) {
  // Ani is settled here; the DTMF decoder that runs later keeps it.
  readFields(image, kOptionBlock, {&data, nullptr, nullptr}, 0);
  // A key number outside the list has no choice to stand for it, so it falls back to the first
  // one: with a highest position of 4, a 4 is kept and a 5 becomes 0.
  if (data.OptPf1Key > kMaxPf1Key)
    data.OptPf1Key = 0;
  OptionType &opt = data.RadioSettings.OptionData;
  // Same fallback for the display option, where the highest position is 1: a 2 or an 0xFF read
  // from the radio becomes 0. The other option words are taken as the image holds them.
  if (opt.DisplayOption > kMaxDisplayOption)
    opt.DisplayOption = 0;

  // The text is read by hand because it matters whether an end mark was found or the text filled
  // its whole place; the flag ended carries that to the assignment below.
  const BlockReader text(image, memmap::kPowerOnText);
  bool ended = false;
  const std::string power = text.textUntil(0, text.size(), true, true, &ended);
  // A text that stopped early gets one NUL at its end, so that its length shows it was shorter
  // than the place. A radio text of "HELLO" followed by an end mark is passed on as six
  // characters, the last one NUL; a text that fills the area is passed on without a NUL.
  opt.PowerOnText.assign(ended ? power + '\0' : power);
}

// ---- Scan and alert: byte copies ------------------------------------------------

struct ScanBytes {
  // There is one scan record, so the entry number is ignored here too.
  template <class Records> static auto &of(Records &r, int) {
    return r.data->RadioSettings.ScanData;
  }
};
template <auto Member> constexpr FieldAccess scan() {
  return fieldOf<ScanBytes, Member>();
}

// The spare bytes are kept as they come.
constexpr MapField kScanFields[] = {
    {{2402}, scan<&ScanType::ScanMode>(), byteAt(0), FieldDomain::positions(kScanModeCount)},
    {{2403},
     scan<&ScanType::PriorityMode>(),
     byteAt(1),
     FieldDomain::positions(kScanPriorityModeCount)},
    {{2406}, scan<&ScanType::RevertChannel>(), byteAt(2), FieldDomain::positions(kScanRevertCount)},
    {{2407},
     scan<&ScanType::LookBackTimeA>(),
     byteAt(3),
     FieldDomain::positions(kScanLookBackCount)},
    {{2408},
     scan<&ScanType::LookBackTimeB>(),
     byteAt(4),
     FieldDomain::positions(kScanLookBackCount)},
    {{2409},
     scan<&ScanType::RxResumeDelay>(),
     byteAt(5),
     FieldDomain::positions(kScanResumeDelayCount)},
    {{2410},
     scan<&ScanType::TxResumeDelay>(),
     byteAt(6),
     FieldDomain::positions(kScanResumeDelayCount)},
    {{2411}, scan<&ScanType::ScanKind>(), byteAt(7), FieldDomain::positions(kScanKindCount)},
    {{2413}, scan<&ScanType::EntryBeep>(), byteAt(8), FieldDomain::bits(1)},
    {{2412}, scan<&ScanType::WaitTime>(), byteAt(9), kScanWaitTimes},
    {{}, scan<&ScanType::ScanSpareA>(), byteAt(10), FieldDomain::bits(8)},
    {{2404}, scan<&ScanType::PriorityChannel1>(), byteAt(11), kMemoryChannelNumbers},
    {{}, scan<&ScanType::ScanSpareB>(), byteAt(12), FieldDomain::bits(8)},
    {{2405}, scan<&ScanType::PriorityChannel2>(), byteAt(13), kMemoryChannelNumbers},
};

// There is no encoder name, because SetCommDataByScan has no failure to report. The fourteen rows
// take the offsets 0 to 13 without a gap, spare bytes included, so what was read into ScanSpareA
// and ScanSpareB goes back to the radio on a write.
constexpr MapBlock kScanBlock{13,
                              nullptr,
                              true,
                              memmap::kScan.size,
                              entriesOfData<1>,
                              fixedAddress<memmap::kScan.start>,
                              captionWhere<kTextScan>,
                              kScanFields};

struct AlertBytes {
  template <class Records> static auto &of(Records &r, int) {
    return r.data->RadioSettings.AlertData;
  }
};
template <auto Member> constexpr FieldAccess alert() {
  return fieldOf<AlertBytes, Member>();
}

// The ID code is a DTMF code memory, or a 5-Tone call-list entry with the
// ID-code type 2.
FieldDomain idCodeGroups(const RadioRecords &r, int) {
  // The number of valid groups depends on another field of the same record, so the domain is
  // worked out from the records and not fixed in the table. With IdCodeType 2 the group is a
  // position in the 5-Tone call list, 0 to 99 for its 100 codes; with another type it is limited
  // by the number of DTMF code memories.
  return r.data->RadioSettings.AlertData.IdCodeType == 2
             ? FieldDomain::positions(memmap::kFiveToneCallCount)
             : FieldDomain::positions(memmap::kDtmfCodeCount);
}

// Bytes 0..6 and 7..11 of the record with one unused byte between them.
constexpr int kAlertGap = 7;
// Rows behind the unused byte are written relative to kAlertGap: EmergencyChannel is byte 7 of the
// record but goes to 7 + 1 = 8 in the image, and AlarmPeriod to 9. The IdCodeGroup row names the
// larger list as its fixed domain and idCodeGroups as the one that follows the code type.
constexpr MapField kAlertFields[] = {
    {{2602}, alert<&AlertType::AlarmMode>(), byteAt(0), FieldDomain::positions(kAlarmModeCount)},
    {{2603},
     alert<&AlertType::IdCodeType>(),
     byteAt(1),
     FieldDomain::positions(kAlarmIdCodeTypeCount)},
    {{2604},
     alert<&AlertType::IdCodeGroup>(),
     byteAt(2),
     FieldDomain::positions(memmap::kFiveToneCallCount),
     nullptr,
     std::nullopt,
     idCodeGroups},
    {{2605}, alert<&AlertType::AlarmTime>(), byteAt(3), kAlarmTimes},
    {{2606}, alert<&AlertType::AlarmTxTime>(), byteAt(4), kAlarmTimes},
    {{2607}, alert<&AlertType::AlarmRxTime>(), byteAt(5), kAlarmTimes},
    {{2608}, alert<&AlertType::ChannelSelect>(), byteAt(6), FieldDomain::bits(1)},
    {{2610}, alert<&AlertType::EmergencyChannel>(), byteAt(kAlertGap + 1), kMemoryChannelNumbers},
    {{2611}, alert<&AlertType::AlarmPeriod>(), byteAt(kAlertGap + 2), FieldDomain::bits(8)},
    {{2613}, alert<&AlertType::AutoDetect>(), byteAt(kAlertGap + 3), FieldDomain::bits(1)},
    {{2614}, alert<&AlertType::LoneWorkerTime>(), byteAt(kAlertGap + 4), kAlarmPreAlertTimes},
    {{2615}, alert<&AlertType::PreAlertTime>(), byteAt(kAlertGap + 5), kAlarmLoneWorkerTimes},
};

// Like the scan block it carries no encoder name, since the alarm write returns nothing. Byte 7
// has no row in the table and is left to SetCommDataByAlert.
constexpr MapBlock kAlertBlock{14,
                               nullptr,
                               true,
                               memmap::kAlert.size,
                               entriesOfData<1>,
                               fixedAddress<memmap::kAlert.start>,
                               captionWhere<kTextAlarm>,
                               kAlertFields};

// ---- Communication book: call IDs and names in two tables ---------------------------

struct BookEntry {
  // The entry is a position in the book as it stands at the moment of the call. During the check
  // that is the order the user sees; while encodeCommBook writes, it is the sorted order.
  template <class Records> static auto &of(Records &r, int entry) {
    return r.data->CommBook[static_cast<std::size_t>(entry)];
  }
};

constexpr int kBookNameLength = 6; // of the 8-byte slot; the last two stay blank

// Only ASCII digits are a call ID the radio can dial; any other goes as none.
constexpr MapText kBookIdTexts[] = {
    {{kTextCallId},
     textOf<BookEntry, &BookEntryType::CallId>(),
     TextRule::CallId,
     0,
     memmap::kCommBookIdSize},
};
// A name goes blank-padded, an empty one as blanks.
constexpr MapText kBookNameTexts[] = {
    {{kTextBookName},
     textOf<BookEntry, &BookEntryType::Name>(),
     TextRule::Name,
     0,
     kBookNameLength,
     nullptr,
     ' ',
     false},
};

// Builds the text that tells the user which entry a refused value belongs to. It needs just the
// position, so the records are not looked at.
QString bookWhere(const RadioRecords &, int entry) {
  return mapEntryWhere(kTextBook, kTextBookNumber, entry);
}

// Call IDs and names use the same entry number in two separate tables. Both blocks must therefore
// keep the same count and the same accessor, or an ID would end up beside another entry's name.
constexpr MapBlock kBookIdBlock{11,
                                "SetCommDataByDTMFCommuBookError",
                                true,
                                memmap::kCommBookIdSize,
                                entriesOfData<memmap::kCommBookCount>,
                                listAddress<memmap::kCommBookIds, memmap::kCommBookIdSize>,
                                bookWhere,
                                {},
                                kBookIdTexts};
// The names lie in a table of their own; an entry is named once for both.
constexpr MapBlock kBookNameBlock{
    kBookIdBlock.id,
    kBookIdBlock.encoder,
    true,
    memmap::kCommBookNameSlotSize,
    entriesOfData<memmap::kCommBookCount>,
    listAddress<memmap::kCommBookNames, memmap::kCommBookNameSlotSize>,
    bookWhere,
    {},
    kBookNameTexts};

// Sorts first, then writes in the new order. The sort works through book while the writing reads
// through data, so book must be the CommBook inside that same data, as the caller passes it. With
// a separate copy the sort would not show in the image.
void encodeCommBook(RadioImage &image, CommBookArray &book, const DataFileType &data) {
  SortCommBook(book);
  const RadioRecords records{&data, nullptr, nullptr};
  // Runs over the full capacity of the book and not up to the last used entry, so slots of removed
  // entries are written again with what the book now holds there.
  for (int a = 0; a < memmap::kCommBookCount; ++a) {
    writeFields(image, kBookIdBlock, records, a);
    writeFields(image, kBookNameBlock, records, a);
  }
}

// Rebuilds all entries from the two tables in image order, without sorting. It takes the book
// alone, so the rest of the working data cannot be touched from here.
void decodeCommBook(const RadioImage &image, CommBookArray &book) {
  for (int a = 0; a < memmap::kCommBookCount; ++a) {
    BookEntryType &entry = book[a];
    // The index is not stored in the image by these tables; it is the slot number.
    entry.Index = static_cast<int16>(a);
    const BlockReader id(image, memmap::commBookIdAddress(a), memmap::kCommBookIdSize);
    std::string digits;
    // Stops at the first byte that is not an ASCII digit: the bytes '1', '2', '3', 0x00 give
    // "123", and a slot that starts with 0xFF gives an empty ID. The length test stands first, so
    // the reader is not asked for a byte beyond the slot.
    for (int i = 0; i < memmap::kCommBookIdSize && id.u8(i) >= '0' && id.u8(i) <= '9'; ++i)
      digits.push_back(static_cast<char>(id.u8(i)));
    entry.CallId.assign(withNulWhenShort(digits, memmap::kCommBookIdSize));
    // The reader covers the six name bytes and not the whole eight-byte slot, so the two blanks at
    // its end do not become part of the name.
    const BlockReader name(image, memmap::commBookNameAddress(a), kBookNameLength);
    // 0xFF ends the name; TrimNull ends it at a NUL.
    const std::string text = name.textUntil(0, kBookNameLength, false, true);
    entry.Name.assign(withNulWhenShort(TrimNull(text), kBookNameLength));
  }
}

} // namespace

// The blocks are constants of this source file; handing out references lets other code use the
// very tables the encoders work from.
const MapBlock &optionMapBlock() {
  return kOptionBlock;
}
const MapBlock &powerOnTextMapBlock() {
  return kPowerOnTextBlock;
}
const MapBlock &scanMapBlock() {
  return kScanBlock;
}
const MapBlock &alertMapBlock() {
  return kAlertBlock;
}
const MapBlock &commBookIdBlock() {
  return kBookIdBlock;
}
const MapBlock &commBookNameBlock() {
  return kBookNameBlock;
}

// Byte copies: every value fits its byte.
void SetCommDataByScan(RadioImage &image, const DataFileType &data) {
  writeFields(image, kScanBlock, {&data, nullptr, nullptr}, 0);
}
void GetCommDataByScan(const RadioImage &image, DataFileType &data) {
  readFields(image, kScanBlock, {&data, nullptr, nullptr}, 0);
}
void SetCommDataByAlert(RadioImage &image, const DataFileType &data) {
  writeFields(image, kAlertBlock, {&data, nullptr, nullptr}, 0);
  // The field table skips this byte, so it is given its 0 here. The read does not take it over.
  BlockWriter(image, memmap::kAlert).setU8(kAlertGap, 0);
}
void GetCommDataByAlert(const RadioImage &image, DataFileType &data) {
  readFields(image, kAlertBlock, {&data, nullptr, nullptr}, 0);
}

// The check covers both blocks before the first byte is written, so a bad power-on text also keeps
// the option bytes from being changed. The catch is for a write that fails in spite of the check;
// both ways end in false, and the caller has to look at the result.
bool SetCommDataByOption(RadioImage &image, const DataFileType &data) {
  static constexpr std::array<const MapBlock *, 2> kBlocks = {&kOptionBlock, &kPowerOnTextBlock};
  if (refuseUnwritable(kBlocks, {&data, nullptr, nullptr}))
    return false;
  try {
    encodeOptions(image, data);
  } catch (const EncodeError &) {
    reportEncoderFailure(QString::fromLatin1(kOptionBlock.encoder));
    return false;
  }
  return true;
}

void GetCommDataByOption(const RadioImage &image, DataFileType &data) {
  decodeOptions(image, data);
}

// The data is not const because the write sorts the caller's book in place, and that order remains
// after the call. A refusal returns before the sort and leaves the book as it was.
bool SetCommDataByDTMFCommuBook(RadioImage &image, DataFileType &data) {
  static constexpr std::array<const MapBlock *, 2> kBlocks = {&kBookIdBlock, &kBookNameBlock};
  // Before the sort: the entries are named where the user sees them.
  if (refuseUnwritable(kBlocks, {&data, nullptr, nullptr}))
    return false;
  try {
    // The book passed for sorting is part of the data passed for reading; encodeCommBook relies on
    // that.
    encodeCommBook(image, data.CommBook, data);
  } catch (const EncodeError &) {
    reportEncoderFailure(QString::fromLatin1(kBookIdBlock.encoder));
    return false;
  }
  return true;
}

// Replaces the entries' index, call ID and name; other settings in the data stay as they are.
void GetCommDataByDTMFCommuBook(const RadioImage &image, DataFileType &data) {
  decodeCommBook(image, data.CommBook);
}

} // namespace kt36
