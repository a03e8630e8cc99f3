/*
 * Moves values between the program's records and the radio's image by walking tables of fields and
 * texts, and judges beforehand which values can go. A write takes each value through its accessor,
 * lets sentValue apply the codec's repair and hands the result to writePlace; a read comes back
 * through readPlace. The check, driven by blockFaults, asks the same sentValue and sentText as the
 * writer, so both judge what would really be sent. refuseUnwritable belongs before the encoding,
 * because writeFields throws midway and leaves the bytes already stored in the image.
 */
#include "link/radiomap.h"

#include "core/fixedtext.h"
#include "core/formhelpers.h"
#include "core/langtext.h"
#include "core/messagetexts.h"
#include "core/tables.h"
#include "core/tone5code.h"
#include "link/codec_channels.h"
#include "link/codec_dtmf.h"
#include "link/codec_fivetone.h"
#include "link/codec_settings.h"
#include "link/codec_twotone.h"
#include "link/embedded.h"
#include "platform/codepage.h"
#include "platform/numeric.h"

#include <algorithm>
#include <array>

namespace kt36 {

using codec::BlockReader;
using codec::BlockWriter;
using codec::EncodeError;
using codec::hexValue;
using codec::singleByteCharacters;

namespace {

// Language texts of what the check finds.

// Texts of section "OPTION" have keys from here on.
constexpr int kFirstOptionKey = 60000;

// Id 0 means "no caption" and gives an empty text. From 60000 on the id itself, written as a
// decimal string, is the key of the option section; 59999 is still looked up by number.
QString captionText(int id) {
  if (id == 0)
    return QString();
  return id >= kFirstOptionKey ? GetLangOption(QString::number(id)) : GetLangText(id);
}

bool isControlByte(char c) {
  // Without the cast, a byte such as 0xC4 would be negative where char is signed, and every
  // accented letter of the code page would count as a control character.
  const auto b = static_cast<unsigned char>(c);
  return b < 0x20 || b == 0x7F;
}

// A stored text as a message can show it: control characters become "?".
QString printable(const std::string &stored) {
  // Decoded first, so that the test below sees characters and not code page bytes. A stored line
  // break would otherwise split the fault's line in a message whose lines are joined with line
  // breaks.
  QString shown = platform::decodeText(stored);
  for (QChar &c : shown)
    if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0))
      c = QLatin1Char('?');
  return shown;
}

bool isBitmapPlace(const Place &place) {
  return place.kind == Place::Kind::SetBitIsOne || place.kind == Place::Kind::SetBitIsZero;
}

// Shift direction 0 simplex, 1 TX below RX, 2 TX above RX travels as the code
// 0, 2, 3; a received 1 is simplex too.
constexpr std::array<int, 3> kShiftCodes = {0, 2, 3};
// Indexed by the code as received: four entries cover all values of a two-bit field. Direction 2
// goes out as code 3 and comes back as kShiftDirOfCode[3] = 2.
constexpr std::array<int, 4> kShiftDirOfCode = {0, 0, 1, 2};

// Pairs of hex digits as bytes ("0A1F" -> 0A 1F); nothing when one is not.
std::optional<std::string> hexPairs(const std::string &digits) {
  std::string bytes;
  // A last digit without a partner is dropped without notice, so callers fill the text up to an
  // even length first.
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
    const int high = hexValue(digits[i]);
    const int low = hexValue(digits[i + 1]);
    if (high < 0 || low < 0)
      return std::nullopt;
    bytes.push_back(static_cast<char>(high << 4 | low));
  }
  return bytes;
}

int bitIndexOf(const MapBlock &block, const RadioRecords &records, int entry) {
  return block.bitIndex ? block.bitIndex(records, entry) : -1;
}

// `takes` replaces the range of the place and is not combined with it. For a field without a place
// it is the only limit tighter than 16 bits.
FieldDomain carriesOf(const MapField &f) {
  return f.takes ? *f.takes : placeCarries(f.place);
}

// What the check finds in one int field of an entry; nothing when all is well.
std::optional<FieldFault> fieldFault(const MapBlock &block, const MapField &f,
                                     const RadioRecords &records, int entry, bool inUse,
                                     bool refusedOnly) {
  const int stored = f.access.get(records, entry);
  const FieldDomain domain = domainOf(f, records, entry);
  const FieldStanding standing = standingOf(f, stored, domain);
  // A value that merely lies outside its domain is passed over for an unused entry or when only
  // refusals are wanted; one beyond its place is reported in both cases.
  if (standing == FieldStanding::InDomain ||
      ((!inUse || refusedOnly) && standing != FieldStanding::BeyondPlace))
    return std::nullopt;
  // Only a fault is worded: the check runs over every field of every write.
  const QString name = f.name.shown();
  // The range quoted here is what the place or encoder takes, not the editor's domain, since that
  // is the limit that stops the write.
  if (standing == FieldStanding::BeyondPlace)
    return FieldFault{
        block.id, entry, block.where(records, entry),
        messageText(MessageText::DoesNotFit).arg(name).arg(stored).arg(carriesOf(f).text()), true};
  // The wording depends on whether a repair changes the value: unchanged, the message gives the
  // stored value and the domain; changed, it adds the value the radio gets.
  const int sent = sentValue(f, stored);
  const QString what =
      sent == stored
          ? messageText(MessageText::OutsideDomain).arg(name).arg(stored).arg(domain.text())
          : messageText(MessageText::OutsideSentAs)
                .arg(name)
                .arg(stored)
                .arg(domain.text())
                .arg(sent);
  return FieldFault{block.id, entry, block.where(records, entry), what, false};
}

// The digits a code holds and the count that goes, where a code's text cannot
// go: fewer digits than its count (kill and stun codes are not padded).
bool fewerDigitsThanCount(const MapText &t, const RadioRecords &records, int entry) {
  // The count function is called without a test for nullptr, so a kill or stun text must have one
  // in its table.
  return t.rule == TextRule::DtmfKillStun &&
         static_cast<int>(t.access.get(records, entry).size()) < t.count(records, entry);
}

std::optional<FieldFault> textFault(const MapBlock &block, const MapText &t,
                                    const RadioRecords &records, int entry, bool inUse,
                                    bool refusedOnly) {
  const std::string stored = t.access.get(records, entry);
  const auto fault = [&](const QString &what, bool refused) {
    return FieldFault{block.id, entry, block.where(records, entry), what, refused};
  };
  const auto nameOf = [&t] { return t.name.shown(); };
  // sentText serves as the test itself, so check and encoder cannot disagree. The reasons are then
  // tried in order: a two-byte character, too few digits, and what remains is a digit the kind
  // does not have.
  if (!sentText(t, records, entry)) {
    const QString name = nameOf();
    if (!singleByteCharacters(stored))
      return fault(messageText(MessageText::TwoByteCharacter).arg(name), true);
    if (fewerDigitsThanCount(t, records, entry))
      return fault(messageText(MessageText::FewerDigits)
                       .arg(name)
                       .arg(stored.size())
                       .arg(t.count(records, entry)),
                   true);
    return fault(messageText(MessageText::NotItsDigits).arg(name, printable(stored)), true);
  }
  // From here on the text can be written, so the findings below are only notices and do not block
  // a write.
  if (!inUse || refusedOnly)
    return std::nullopt;
  if (const auto repaired = repairedText(t, records, entry)) {
    const QString gets =
        repaired->empty() ? messageText(MessageText::NoValues) : QString::fromLatin1(*repaired);
    return fault(messageText(MessageText::TextSentAs).arg(nameOf(), printable(stored), gets),
                 false);
  }
  // Control characters in a name are not repaired: the bytes go as stored, and the user is only
  // told.
  const bool isName = t.rule == TextRule::Name || t.rule == TextRule::PowerOnText;
  if (isName && std::any_of(stored.begin(), stored.end(), isControlByte))
    return fault(messageText(MessageText::NameControl).arg(nameOf()), false);
  return std::nullopt;
}

} // namespace

QString mapCaption(int text) {
  return captionText(text);
}

QString mapEntryWhere(int blockCaption, const QString &entry) {
  return messageText(MessageText::BlockEntry).arg(captionText(blockCaption), entry);
}

QString mapEntryWhere(int blockCaption, int entryCaption, int number) {
  return mapEntryWhere(blockCaption, captionText(entryCaption) + u' ' + QString::number(number));
}

int ownBit(const RadioRecords &, int entry) {
  return entry;
}

QString FieldName::shown() const {
  // The prefix is joined without a space, so a caption that needs one must bring it along; the
  // parts after the caption get theirs here.
  QString name = prefix ? QString::fromLatin1(prefix) + captionText(text) : captionText(text);
  if (second != 0)
    name += u' ' + captionText(second);
  if (fixed)
    name += u' ' + QString::fromLatin1(fixed);
  // With text 0 and only a second caption or fixed word, the name would start with the joining
  // space.
  return name.trimmed();
}

// ---- Places ------------------------------------------------------------------------

FieldDomain placeCarries(const Place &place) {
  // Dcs and Shift are limited by the number of table positions and not by the width of their bits:
  // Shift accepts 0 to 2, so a direction 3 is refused and never used as an index into kShiftCodes.
  switch (place.kind) {
  case Place::Kind::Bits:
    return FieldDomain::bits(place.bits.width);
  case Place::Kind::HighFirst16:
  case Place::Kind::LowFirst16:
    return FieldDomain::bits(16);
  case Place::Kind::Dcs:
    return FieldDomain::positions(kDcsCodeCount);
  case Place::Kind::Shift:
    return FieldDomain::positions(static_cast<int>(kShiftCodes.size()));
  case Place::Kind::SetBitIsOne:
  case Place::Kind::SetBitIsZero:
    return FieldDomain::bits(1);
  case Place::Kind::None:
    break;
  }
  // The records' widest fields are 16 bits.
  return {-32768, 32767};
}

// Only the bitmap kinds use bitIndex, and they read the image directly because their offset is an
// absolute address. A field without a place reads as 0.
int readPlace(const RadioImage &image, int address, int size, int bitIndex, const Place &place) {
  const BlockReader block(image, address, size);
  switch (place.kind) {
  case Place::Kind::Bits:
    return block.bits(place.bits);
  case Place::Kind::HighFirst16:
    return block.u16be(place.bits.offset);
  case Place::Kind::LowFirst16:
    return block.u16le(place.bits.offset);
  case Place::Kind::Dcs:
    // Bit 8 comes from the bit field and the rest from the low byte: 1 and 0x05 give 1 << 8 | 5 =
    // 261.
    return block.bits(place.bits) << 8 | block.u8(place.low);
  case Place::Kind::Shift:
    return kShiftDirOfCode[static_cast<std::size_t>(block.bits(place.bits))];
  case Place::Kind::SetBitIsOne:
    return bitmapBit(image, place.bits.offset, bitIndex) ? 1 : 0;
  case Place::Kind::SetBitIsZero:
    return bitmapBit(image, place.bits.offset, bitIndex) ? 0 : 1;
  case Place::Kind::None:
    break;
  }
  return 0;
}

void writePlace(RadioImage &image, int address, int size, int bitIndex, const Place &place,
                int value) {
  // Tested before anything is stored, so a value too wide cannot spill into its place, and the
  // table index of Shift and the 0 or 1 of the bitmap kinds can be relied on below.
  if (!placeCarries(place).contains(value))
    throw EncodeError{"value does not fit its place"};
  BlockWriter block(image, address, size);
  switch (place.kind) {
  case Place::Kind::Bits:
    block.setBits(place.bits, value);
    return;
  case Place::Kind::HighFirst16:
    block.setU16be(place.bits.offset, value);
    return;
  case Place::Kind::LowFirst16:
    block.setU16le(place.bits.offset, value);
    return;
  case Place::Kind::Dcs:
    // The reverse of the read: 261 puts 1 into the bit field and 5 into the low byte.
    block.setBits(place.bits, value >> 8);
    block.setU8(place.low, value & 0xFF);
    return;
  case Place::Kind::Shift:
    block.setBits(place.bits, kShiftCodes[static_cast<std::size_t>(value)]);
    return;
  case Place::Kind::SetBitIsOne:
    setBitmapBit(image, place.bits.offset, bitIndex, value == 1);
    return;
  case Place::Kind::SetBitIsZero:
    // The sense is inverted: value 0 sets the bit, which agrees with a blanked bitmap of 0xFF
    // meaning that all entries are absent.
    setBitmapBit(image, place.bits.offset, bitIndex, value == 0);
    return;
  case Place::Kind::None:
    return;
  }
}

FieldStanding standingOf(const MapField &field, int stored, const FieldDomain &domain) {
  // The place is tested with the value after repair, the domain with the stored one. A stored
  // value that a repair makes fit is therefore still reported as outside its domain, but does not
  // block the write.
  if (!carriesOf(field).contains(sentValue(field, stored)))
    return FieldStanding::BeyondPlace;
  return domain.contains(stored) ? FieldStanding::InDomain : FieldStanding::OutsideDomain;
}

int sentValue(const MapField &field, int stored) {
  return field.sent ? field.sent(stored) : stored;
}

FieldDomain domainOf(const MapField &field, const RadioRecords &records, int entry) {
  return field.domainFor ? field.domainFor(records, entry) : field.domain;
}

void writeFields(RadioImage &image, const MapBlock &block, const RadioRecords &records, int entry) {
  const int address = block.address(records, entry);
  const int bit = bitIndexOf(block, records, entry);
  for (const MapField &f : block.fields) {
    const int value = sentValue(f, f.access.get(records, entry));
    // Comes before the skip of fields without a place, so that a precondition of the encoder stops
    // the write although the field itself stores nothing.
    if (f.takes && !f.takes->contains(value))
      throw EncodeError{"value the encoder does not take"};
    if (f.place.kind == Place::Kind::None)
      continue;
    // An entry without a bit, such as one that no bitmap lists, still has its other fields
    // written.
    if (isBitmapPlace(f.place) && bit < 0)
      continue;
    if (address < 0)
      throw EncodeError{"entry outside the image"};
    writePlace(image, address, block.entrySize, bit, f.place, value);
  }
  for (const MapText &t : block.texts) {
    // The whole text is converted before its first byte is stored, so a refused text leaves no
    // partial bytes of its own; the entry's fields and earlier texts are already in the image by
    // then.
    const auto bytes = sentText(t, records, entry);
    if (!bytes)
      throw EncodeError{"text the radio cannot take"};
    BlockWriter writer(image, address, block.entrySize);
    for (std::size_t i = 0; i < bytes->size(); ++i)
      writer.setU8(t.offset + static_cast<int>(i), static_cast<unsigned char>((*bytes)[i]));
  }
}

// The records come by value, but hold pointers, so the setters change the caller's data. Bitmap
// bits and texts are left out here; a caller that needs them must read them itself.
void readFields(const RadioImage &image, const MapBlock &block, MutableRadioRecords records,
                int entry) {
  const int address = block.address(records.view(), entry);
  for (const MapField &f : block.fields)
    if (f.place.kind != Place::Kind::None && !isBitmapPlace(f.place))
      f.access.set(records, entry, readPlace(image, address, block.entrySize, -1, f.place));
}

// ---- Texts ---------------------------------------------------------------------------

std::optional<std::string> sentText(const MapText &text, const RadioRecords &records, int entry) {
  const std::string stored = text.access.get(records, entry);
  // A missing count function and a negative count both become 0, which keeps the conversions to
  // size_t below from wrapping to huge lengths.
  const int count = text.count ? std::max(text.count(records, entry), 0) : 0;
  switch (text.rule) {
  case TextRule::Name:
  case TextRule::PowerOnText: {
    if (!singleByteCharacters(stored))
      return std::nullopt;
    if (stored.empty() && text.emptyAsZeros)
      return std::string(static_cast<std::size_t>(text.length), '\0');
    // Cut first, then filled, so the result has exactly `length` bytes and overwrites all of the
    // old name: "AB" with length 5 and a space as pad becomes "AB" and three spaces.
    std::string bytes = stored.substr(0, static_cast<std::size_t>(text.length));
    bytes.resize(static_cast<std::size_t>(text.length), static_cast<char>(text.pad));
    return bytes;
  }
  case TextRule::DtmfCode:
  case TextRule::DtmfKillStun: {
    std::string digits = stored;
    if (text.rule == TextRule::DtmfCode && static_cast<int>(digits.size()) < count)
      digits.resize(static_cast<std::size_t>(count), '0');
    if (digits.size() % 2 != 0)
      digits.push_back('0');
    // The count is rounded up to whole bytes. A DTMF code "123" with count 5 is padded to "12300",
    // then to "123000"; used is 6, and the bytes are 12 30 00.
    const std::size_t used = 2 * static_cast<std::size_t>((count + 1) / 2);
    // Only kill and stun codes can end here, as the other kind was padded to its count: "12" with
    // count 3 needs 4 digits and is refused.
    if (digits.size() < used)
      return std::nullopt;
    // Digits past the used part are cut off before the conversion, so a bad character there does
    // not stop the write.
    return hexPairs(digits.substr(0, used));
  }
  case TextRule::Tone5Code: {
    std::string digits = Tone5DigitsAtCount(stored, count);
    // An odd count leaves half a byte open, which the repeat digit fills: five digits travel as
    // three bytes.
    if (digits.size() % 2 != 0)
      digits.push_back(kTone5RepeatDigit);
    return hexPairs(digits);
  }
  case TextRule::Tone5InfoCode: {
    std::string bytes;
    for (char c : Tone5DigitsAtCount(stored, count)) {
      if (hexValue(c) < 0)
        return std::nullopt;
      bytes.push_back(static_cast<char>(hexValue(c)));
    }
    return bytes;
  }
  case TextRule::Tone5OwnId: {
    std::string bytes;
    for (int i = 0; i < text.length; ++i) {
      // Positions past the count become 0x00, so the field is always written at full length: "123"
      // with count 3 and length 5 gives 1, 2, 3, 0, 0.
      if (i >= count) {
        bytes.push_back('\0');
        continue;
      }
      // A missing digit is read as a space, which fails the test below; an ID shorter than its
      // count is thus refused and not padded.
      const char c =
          i < static_cast<int>(stored.size()) ? stored[static_cast<std::size_t>(i)] : ' ';
      if (c < '0' || c > '9')
        return std::nullopt;
      bytes.push_back(static_cast<char>(c - '0'));
    }
    return bytes;
  }
  case TextRule::DtmfOwnId: {
    std::string bytes;
    // Subtracting the character "0" gives the digit's value and relies on the normalized ID
    // holding decimal digits only.
    for (QChar c : normalizedDtmfOwnId(QString::fromLatin1(stored)))
      bytes.push_back(static_cast<char>(c.unicode() - u'0'));
    return bytes;
  }
  case TextRule::CallId: {
    // Unlike the own IDs, a call ID keeps its digits as characters: "123" with length 5 goes as 31
    // 32 33 00 00. Longer IDs are cut by the resize, and an ID with any other character becomes
    // all zeros.
    std::string bytes =
        platform::isAsciiDigits(QString::fromLatin1(stored)) ? stored : std::string();
    bytes.resize(static_cast<std::size_t>(text.length), '\0');
    return bytes;
  }
  }
  return std::nullopt;
}

std::optional<std::string> repairedText(const MapText &text, const RadioRecords &records,
                                        int entry) {
  const std::string stored = text.access.get(records, entry);
  // An empty text or one of digits only counts as following its rule, so mere padding or cutting
  // is not reported as a repair.
  if (stored.empty() || platform::isAsciiDigits(QString::fromLatin1(stored)))
    return std::nullopt;
  // Must match the repairs made in sentText. The empty string for a call ID means "goes as none",
  // which differs from nullopt, "nothing to report".
  switch (text.rule) {
  case TextRule::DtmfOwnId:
    return normalizedDtmfOwnId(QString::fromLatin1(stored)).toStdString();
  case TextRule::CallId:
    return std::string();
  default:
    return std::nullopt;
  }
}

// ---- The map ------------------------------------------------------------------------

std::span<const MapBlock *const> radioMap() {
  // Built at the first call, so it does not depend on the order in which other sources initialize
  // their statics, and it lives on, which keeps the returned span valid. A new block needs the
  // array size raised, and the order here is also the order in which faults are listed.
  static const std::array<const MapBlock *, 18> kMap = {
      &channelMapBlock(),       &fmMapBlock(),
      &optionMapBlock(),        &powerOnTextMapBlock(),
      &fiveToneSettingsBlock(), &fiveTonePttIdBlock(),
      &fiveToneInfoCodeBlock(), &fiveToneCallListBlock(),
      &twoToneHeaderBlock(),    &twoToneEntryBlock(),
      &dtmfSettingsBlock(),     &dtmfCodeBlock(),
      &dtmfKillStunBlock(),     &commBookIdBlock(),
      &commBookNameBlock(),     &scanMapBlock(),
      &alertMapBlock(),         &embeddedMapBlock(),
  };
  return kMap;
}

void blockFaults(const MapBlock &block, const RadioRecords &records,
                 std::vector<FieldFault> &faults, bool refusedOnly) {
  const int entries = block.entries(records);
  for (int entry = 0; entry < entries; ++entry) {
    // A block without an inUse function counts all its entries as used.
    const bool inUse = !block.inUse || block.inUse(records, entry);
    const int bit = bitIndexOf(block, records, entry);
    for (const MapField &f : block.fields) {
      // The same skip as in writeFields: a bitmap value of an entry without a bit is not sent, so
      // it is not judged.
      if (isBitmapPlace(f.place) && bit < 0)
        continue;
      if (auto fault = fieldFault(block, f, records, entry, inUse, refusedOnly))
        faults.push_back(std::move(*fault));
    }
    for (const MapText &t : block.texts)
      if (auto fault = textFault(block, t, records, entry, inUse, refusedOnly))
        faults.push_back(std::move(*fault));
  }
}

std::vector<FieldFault> radioMapFaults(const RadioRecords &records) {
  std::vector<FieldFault> faults;
  for (const MapBlock *block : radioMap())
    blockFaults(*block, records, faults);
  return faults;
}

void installRadioMapCheck() {
  // Embedded information is passed as nullptr, so a block's entries function must give 0 for a
  // part that is missing, as entriesOfData does; the accessors are then not called for it.
  setFieldFaultCheck([](const DataFileType &data, const ChannelArray &channels) {
    return radioMapFaults({&data, &channels, nullptr});
  });
}

bool refuseUnwritable(std::span<const MapBlock *const> blocks, const RadioRecords &records) {
  std::vector<FieldFault> faults;
  bool channels = false;
  for (const MapBlock *block : blocks) {
    // Faults are appended, so the findings of all blocks add up in one list and the user sees them
    // in a single message.
    blockFaults(*block, records, faults, true);
    channels = channels || block->id == kFaultBlockChannels;
  }
  // The channel block takes the wider description, which also looks at the channel values
  // themselves, but only when both records are there to pass on.
  const QStringList lines =
      channels && records.data && records.channels
          ? describeValueFaults(*records.data, *records.channels, kFaultsRefusedByWrite, faults)
          : describeFieldFaults(faults, kFaultFieldRefused);
  if (lines.isEmpty())
    return false;
  // The failure text is that of the first block and stands for all of them. The message ends by
  // saying that nothing was written, so a caller that gets true must stop before it sends
  // anything.
  codec::reportEncoderFailure(QString::fromLatin1(blocks.front()->encoder),
                              (QStringList{messageText(MessageText::NotDigitsHead)} + lines +
                               QStringList{messageText(MessageText::NothingWritten)})
                                  .join(u'\n'));
  return true;
}

} // namespace kt36
