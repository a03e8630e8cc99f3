#pragma once

// The fields of the radio's memory, each with its place and its domain.
//
// Every block codec (link/codec_*.cpp) declares its entries' fields in one
// table: where the record keeps the value, where it lies in the entry's bytes
// (its place, which says what the bits carry) and the values it may hold (its
// domain: the values its editor offers, core/fielddomain.h). The codec writes
// and reads the fields through that table, and one check walks the tables of
// every block:
//
// - a value its place cannot carry (Power 2 in one bit, ShiftDir 3) cannot be
//   written: the write is refused before anything is sent, naming it;
// - a value outside its domain that the place carries (a step index 12, a
//   squelch level 40) goes to the radio as stored, or as the codec's own
//   repair where the radio's format has one (a DTMF separator 9 goes as
//   "*"); the open, a read and the write's question name it with what the
//   radio gets.
//
// Texts (names, codes, IDs) have rules instead of ranges: a name takes one
// byte per character and no control characters; a code takes the digits of
// its kind up to its count.

#include "core/channelvalues.h"
#include "core/fielddomain.h"
#include "core/records.h"
#include "link/codec_view.h"
#include "link/radioimage.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace kt36 {

// What the fields live in. A part that is not given (nullptr) holds no field
// that is asked for.
struct RadioRecords {
  const DataFileType *data = nullptr;
  const ChannelArray *channels = nullptr;
  const EmbeddedInfoType *embedded = nullptr;
};
struct MutableRadioRecords {
  DataFileType *data = nullptr;
  ChannelArray *channels = nullptr;
  EmbeddedInfoType *embedded = nullptr;
  RadioRecords view() const { return {data, channels, embedded}; }
};

// The caption a user knows a field by: a language text (ids from 60000 on are
// keys of section "OPTION"), another after it, and a fixed word after both
// ("Encode" "CTCSS") or before them ("A" " Tone (Hz)").
struct FieldName {
  int text = 0;
  int second = 0;
  const char *fixed = nullptr;
  const char *prefix = nullptr;
  QString shown() const;
};

// Where a value lies in its entry's bytes. Offsets count from the entry's
// address, but for the bits of a bitmap, whose offset is the bitmap's
// address and whose bit is the entry's (MapBlock::bitIndex).
struct Place {
  enum class Kind {
    None,        // not in the radio's memory (a precondition of the encoder)
    Bits,        // `bits`
    HighFirst16, // two bytes at bits.offset, high byte first
    LowFirst16,  // two bytes at bits.offset, low byte first
    Dcs,         // nine bits: bit 8 in `bits`, the low eight in the byte at `low`
    Shift,       // a shift direction 0, 1, 2 as the code 0, 2, 3 in `bits`
    SetBitIsOne, // a bitmap bit that is set for 1 (scan, empty entries)
    SetBitIsZero // a bitmap bit that is set for 0 (present channels, FM presets)
  };
  Kind kind = Kind::None;
  codec::Bits bits{};
  int low = 0;
};
constexpr Place bitsAt(int offset, int shift, int width) {
  return {Place::Kind::Bits, {offset, shift, width}};
}
constexpr Place byteAt(int offset) {
  return bitsAt(offset, 0, 8);
}

// How a field of entry `entry` is read from and stored into the records.
struct FieldAccess {
  int (*get)(const RadioRecords &, int entry);
  void (*set)(MutableRadioRecords &, int entry, int value);
};
struct TextAccess {
  std::string (*get)(const RadioRecords &, int entry); // after TrimNull
  void (*set)(MutableRadioRecords &, int entry, const std::string &value);
};
// The access to `Member` of the record that `Path::of(records, entry)` gives
// (a path is a type with such a function template for both kinds of records).
template <class Path, auto Member> int getVia(const RadioRecords &r, int entry) {
  return Path::of(r, entry).*Member;
}
template <class Path, auto Member> void setVia(MutableRadioRecords &r, int entry, int value) {
  auto &field = Path::of(r, entry).*Member;
  field = static_cast<std::remove_reference_t<decltype(field)>>(value);
}
template <class Path, auto Member> constexpr FieldAccess fieldOf() {
  return {&getVia<Path, Member>, &setVia<Path, Member>};
}
template <class Path, auto Member> std::string getTextVia(const RadioRecords &r, int entry) {
  return (Path::of(r, entry).*Member).text();
}
template <class Path, auto Member>
void setTextVia(MutableRadioRecords &r, int entry, const std::string &value) {
  (Path::of(r, entry).*Member).assign(value);
}
template <class Path, auto Member> constexpr TextAccess textOf() {
  return {&getTextVia<Path, Member>, &setTextVia<Path, Member>};
}

// One whole-number field of an entry.
struct MapField {
  FieldName name;
  FieldAccess access;
  Place place;
  FieldDomain domain;
  // The value the encoder writes for a stored one where it repairs it;
  // none: as stored.
  int (*sent)(int stored) = nullptr;
  // The values the encoder takes, where they are fewer than the place
  // carries (a count of digits beyond its place) or the field has no place.
  std::optional<FieldDomain> takes = std::nullopt;
  // A domain that depends on another field of the entry.
  FieldDomain (*domainFor)(const RadioRecords &, int entry) = nullptr;
};

// The rules of text fields.
enum class TextRule {
  Name,          // one byte a character, no control characters
  PowerOnText,   // as Name; the boxes take one printable character each
  DtmfCode,      // hex digits; padded with "0" to its count
  DtmfKillStun,  // hex digits; as many as its count, not padded
  DtmfOwnId,     // decimal digits, padded with "0" to three; else "000"
  Tone5Code,     // hex digits two a byte; padded with "E" to its count
  Tone5InfoCode, // hex digits one a byte; padded with "E" to its count
  Tone5OwnId,    // decimal digits, as many as the own-ID length
  CallId,        // decimal digits; else none
};

// One text field of an entry: the text after TrimNull.
struct MapText {
  FieldName name;
  TextAccess access;
  TextRule rule;
  int offset; // in the entry
  int length; // bytes in the radio
  // Codes: the count of digits that go, after its own field's repair.
  int (*count)(const RadioRecords &, int entry) = nullptr;
  // Names: what fills the bytes after the text, and whether an empty name
  // fills all of them with 0x00 instead.
  std::uint8_t pad = ' ';
  bool emptyAsZeros = true;
};

// One kind of entry of the radio's memory: a block, or one entry of a list.
struct MapBlock {
  int id; // kFaultBlockChannels, kFaultBlockFm, or its rank in the map
  // The encoder's failure text ("SetCommDataByOptionError"); nullptr for a
  // block whose encoder cannot fail (byte copies) or that is only read.
  const char *encoder;
  bool written; // false: only read (the embedded information)
  int entrySize;
  int (*entries)(const RadioRecords &);
  int (*address)(const RadioRecords &, int entry); // -1: not in the image
  QString (*where)(const RadioRecords &, int entry);
  std::span<const MapField> fields;
  std::span<const MapText> texts = {};
  // The entry's bit in the bitmaps of its fields; -1: none.
  int (*bitIndex)(const RadioRecords &, int entry) = nullptr;
  // Entries the radio does not use (a 2-Tone entry that is empty): their
  // values are sent, but only a value their place cannot carry is named.
  bool (*inUse)(const RadioRecords &, int entry) = nullptr;
};

// A caption as FieldName shows it; a block and one of its entries as a
// message names them: "5-Tone, Call List No. 12", "DTMF, M3".
QString mapCaption(int text);
QString mapEntryWhere(int blockCaption, const QString &entry);
QString mapEntryWhere(int blockCaption, int entryCaption, int number);

// What the blocks' declarations share: a block of `Count` entries of the
// data file's records (none without them); an entry at a fixed address, or
// the entries of a list `Step` bytes apart; a block named by its caption; the
// entry's own number as its bit of a bitmap.
template <int Count> int entriesOfData(const RadioRecords &r) {
  return r.data ? Count : 0;
}
template <int Address> int fixedAddress(const RadioRecords &, int) {
  return Address;
}
template <int First, int Step> int listAddress(const RadioRecords &, int entry) {
  return First + Step * entry;
}
template <int Caption> QString captionWhere(const RadioRecords &, int) {
  return mapCaption(Caption);
}
int ownBit(const RadioRecords &, int entry);

// ---- Places -------------------------------------------------------------------------

// The values a place carries.
FieldDomain placeCarries(const Place &place);
// The field's value in the image (the entry at `address`, its bit `bitIndex`).
int readPlace(const RadioImage &image, int address, int size, int bitIndex, const Place &place);
// Writes a value that its place carries; refuses (EncodeError) any other.
void writePlace(RadioImage &image, int address, int size, int bitIndex, const Place &place,
                int value);

// How a stored value stands: within the field's domain, outside it (its
// place carries what goes), or beyond what its place carries.
enum class FieldStanding { InDomain, OutsideDomain, BeyondPlace };
FieldStanding standingOf(const MapField &field, int stored, const FieldDomain &domain);

// The value of a field that goes to the radio.
int sentValue(const MapField &field, int stored);
// The domain of a field for an entry.
FieldDomain domainOf(const MapField &field, const RadioRecords &records, int entry);
// Writes every field of an entry as sent; refuses what a place cannot carry.
void writeFields(RadioImage &image, const MapBlock &block, const RadioRecords &records, int entry);
// Reads every field of an entry from the image into the records.
void readFields(const RadioImage &image, const MapBlock &block, MutableRadioRecords records,
                int entry);

// ---- Texts --------------------------------------------------------------------------

// The bytes a text field gives the radio, counted from the field's offset;
// nothing when the text cannot be written (a digit its kind does not have, a
// character of two bytes in the system code page).
std::optional<std::string> sentText(const MapText &text, const RadioRecords &records, int entry);
// What the radio gets of a text that does not follow its rule but can be
// written (a call ID of other characters goes as none); nothing when it goes
// as stored.
std::optional<std::string> repairedText(const MapText &text, const RadioRecords &records,
                                        int entry);

// ---- The map ---------------------------------------------------------------------

// Every block of the radio's memory, in the order the encoders run
// (channels, FM, options, 5-Tone, 2-Tone, DTMF, communication book), then
// scan and alarm, then the embedded information, which is only read.
std::span<const MapBlock *const> radioMap();

// What the one check finds: every field outside its domain or its place.
std::vector<FieldFault> radioMapFaults(const RadioRecords &records);
// The same for the entries of one block; with `refusedOnly`, only the values
// their places cannot carry (what an encoder refuses), so that a write words
// nothing else.
void blockFaults(const MapBlock &block, const RadioRecords &records,
                 std::vector<FieldFault> &faults, bool refusedOnly = false);

// Installs the check into the data services (core/channelvalues.h), so that
// an open names what it finds.
void installRadioMapCheck();

// An encoder's refusal, before it writes anything: where `blocks` (all of one
// encoder) hold a value its place cannot carry (with the channel block, also
// a frequency or offset the radio's digits cannot carry), shows the encoder's
// failure text followed by every such value, and gives true.
bool refuseUnwritable(std::span<const MapBlock *const> blocks, const RadioRecords &records);

} // namespace kt36
