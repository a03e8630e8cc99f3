/*
 * Keeps the packed channel list and everything that points into it consistent while channels are
 * added, edited, pasted and deleted. Records are found by a linear search for their slot, and list
 * positions shift on deletion, so a position or record pointer must not be kept across one.
 * Frequency edits share one path: shown texts become whole 10 Hz units, direction and offset are
 * derived from them, and the result passes the transmit clamp before it is stored. Reference
 * repair works in two steps: the caller takes a snapshot before an edit and hands it to the
 * matching Fix function afterwards.
 */
#include "core/channels.h"

#include "core/defaults.h"
#include "core/fixedtext.h"
#include "core/freq.h"
#include "core/state.h"
#include "core/tables.h"
#include "core/uihooks.h"
#include "platform/codepage.h"
#include "platform/msgbox.h"
#include "platform/numeric.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace kt36 {

namespace {

constexpr int kLastReferableSlot = kSlotPL2; // references never point past "PL2"

ChannelArray &list() {
  return state().ChannelList;
}
RadioSettingsType &settings() {
  return state().WorkingData.RadioSettings;
}

ChannelRecord *findRecord(int slot) {
  const int at = FindChannelIndex(slot);
  return at < 0 ? nullptr : &list()[static_cast<std::size_t>(at)];
}

// Saturates instead of wrapping: 40000 becomes 32767, not a negative number.
int16 toInt16(long long v) {
  if (v < std::numeric_limits<int16>::min())
    return std::numeric_limits<int16>::min();
  if (v > std::numeric_limits<int16>::max())
    return std::numeric_limits<int16>::max();
  return static_cast<int16>(v);
}

// Whole units make comparing and subtracting frequencies exact: "145.50000" becomes 14550000. Text
// that does not parse counts as 0.
long long unitsFromShown(const QString &shown) {
  const auto v = platform::parseNumber(shown);
  return v ? platform::roundHalfEven(*v * 100000.0) : 0;
}

QString shownFromUnits(long long units, const QString &pattern) {
  return platform::formatNumber(static_cast<double>(units) / 100000.0, pattern);
}

// Direction and offset from the shown receive and transmit frequencies; the
// transmit frequency is clamped into the transmit bands once more on the way.
void commitFrequencies(ChannelRecord &r, const QString &rx, const QString &tx) {
  QString offset;
  // For example, receive 439.00000 and transmit 431.40000 give 43900000 and 43140000 units, so
  // direction 1 and offset 7.60000; equal frequencies give direction 0. If either text is empty,
  // the direction stays as it was and the offset text is left empty.
  if (!rx.isEmpty() && !tx.isEmpty()) {
    const long long rxUnits = unitsFromShown(rx);
    const long long txUnits = unitsFromShown(tx);
    r.ShiftDir = rxUnits > txUnits ? 1 : rxUnits < txUnits ? 2 : 0;
    offset = shownFromUnits(std::llabs(txUnits - rxUnits), QStringLiteral("#0.00000"));
  }
  // The direction must be settled before this call: the clamp takes it as input, and a negative
  // result flips it in the record.
  applyClampedOffset(r, OffsetAfterTxClamp(offset, rx, r.ShiftDir, true));
}

// The transmit frequency a record implies for a receive frequency: the stored
// offset below, above or not at all, by its direction.
long long transmitUnits(const ChannelRecord &r, long long rxUnits) {
  // Reads the offset the record holds now, so callers that need the old spacing must ask before
  // commitFrequencies overwrites it.
  const long long offsetUnits = unitsFromShown(StoredOffsetToText(r.Offset.asciiText()));
  return r.ShiftDir == 1   ? rxUnits - offsetUnits
         : r.ShiftDir == 2 ? rxUnits + offsetUnits
                           : rxUnits;
}

} // namespace

bool inTransmitBand(long long units) {
  const ProgramState &s = state();
  const double f = static_cast<double>(units) / 100000.0;
  for (int band = 0; band < 2; ++band) {
    if (s.TxLowLimit[band] <= f && f <= s.TxHighLimit[band])
      return true;
  }
  return false;
}

long long shownTransmitUnits(const ChannelRecord &record) {
  return transmitUnits(record, unitsFromShown(StoredFreqToText(record.RxFreq.asciiText())));
}

std::string channelNameBytes(const QString &name) {
  return platform::encodeTextCut(name, 6);
}

namespace {

// Writes one tone setting for the decode or encode side and keeps SquelchMode in step when that
// side governs it. Clearing the tone type turns mode 1 back to 0 and leaves other modes alone; a
// nonzero type, or a write of a CTCSS index or DCS value, sets mode 1. An unknown sub changes
// nothing.
void setToneField(ChannelRecord &r, int value, bool decode, int sub) {
  // The decode side governs squelch unless the channel is reversed.
  const bool governsSquelch = decode ? r.Reverse == 0 : r.Reverse == 1;
  const int16 v = toInt16(value);
  switch (sub) {
  case 0:
    (decode ? r.De_CTC_Type : r.En_CTC_Type) = v;
    if (v == 0) {
      if (governsSquelch && r.SquelchMode == 1)
        r.SquelchMode = 0;
      return;
    }
    break;
  case 1:
    (decode ? r.De_CTCSS : r.En_CTCSS) = v;
    break;
  case 2: {
    // The list value packs polarity and code: with 512 codes, 600 splits into code 88 and polarity
    // 1. A negative value is taken as 0.
    const int dcs = value < 0 ? 0 : value;
    (decode ? r.De_CDCSS : r.En_CDCSS) = static_cast<int16>(dcs % kDcsCodeCount);
    (decode ? r.De_DcsInvert : r.En_DcsInvert) = toInt16(dcs / kDcsCodeCount);
    break;
  }
  default:
    return;
  }
  if (governsSquelch)
    r.SquelchMode = 1;
}

} // namespace

// ---- Lookup and counting ------------------------------------------------------

int UsedChannelCount() {
  // The stored count is clamped here, and the loops in this code take their bound from this
  // function, so a count out of range cannot lead them past the records.
  const int count = state().WorkingData.ChannelCount;
  return count < 0 ? 0 : count > kMaxChannels ? kMaxChannels : count;
}

bool ChannelExists(int slot) {
  return FindChannelIndex(slot) >= 0;
}

int FindChannelIndex(int slot) {
  const int count = UsedChannelCount();
  for (int i = 0; i < count; ++i) {
    if (list()[static_cast<std::size_t>(i)].Slot == slot)
      return i;
  }
  return -1;
}

int FindChannelIndex(const ChannelRecord &record) {
  return FindChannelIndex(record.Slot);
}

int CountMemoryChannels() {
  int n = 0;
  const int count = UsedChannelCount();
  for (int i = 0; i < count; ++i) {
    if (list()[static_cast<std::size_t>(i)].Slot < kSlotPL1)
      ++n;
  }
  return n;
}

int CountFmChannels() {
  int n = 0;
  const auto &fm = state().WorkingData.FmChannels;
  for (int i = 0; i < kFmVfo; ++i) {
    if (fm[static_cast<std::size_t>(i)].Used == 1)
      ++n;
  }
  return n;
}

QString SlotToText(int slot) {
  if (slot >= kSlotHiddenChannel && slot <= kLastMemorySlot)
    return QString::number(slot - 1);
  if (slot >= kSlotPL1 && slot <= kSlotVFO2)
    return kSpecialSlotTexts[static_cast<std::size_t>(slot - kSlotPL1)];
  return QStringLiteral("Unknown");
}

// Special names are tried first, then a number. The value is limited to plus or minus 1e9 before
// the cast, because converting a double too large for the integer type is undefined. Fractions
// round down, so "12.7" gives slot 13. The result is not checked against the valid slots: "500"
// gives 501.
int SlotFromText(const QString &text) {
  const QString t = TrimNull(text);
  for (std::size_t i = 0; i < kSpecialSlotTexts.size(); ++i) {
    if (t == kSpecialSlotTexts[i])
      return kSlotPL1 + static_cast<int>(i);
  }
  const auto value = platform::parseNumber(t);
  if (!value || !std::isfinite(*value))
    return kSlotHiddenChannel;
  return toInt16(static_cast<long long>(std::floor(std::fmax(std::fmin(*value, 1e9), -1e9))) + 1);
}

int FindChannelInBand(int wanted, int band) {
  int candidate = 0;
  const int count = UsedChannelCount();
  for (int i = 0; i < count; ++i) {
    const ChannelRecord &r = list()[static_cast<std::size_t>(i)];
    const int recordBand = band > 0 ? BandOfFreqText(StoredFreqToText(r.RxFreq.asciiText())) : 0;
    if (recordBand == band && r.Slot <= kLastReferableSlot) {
      // Later matches overwrite earlier ones. With slots 5, 9 and 3 in list order and 7 wanted,
      // the answer is 3, neither the nearest nor the highest slot.
      candidate = r.Slot;
      if (r.Slot == wanted)
        return wanted;
    }
  }
  return candidate;
}

QString ComboItemOrDefault(int index, const QStringList &items, int def) {
  if (index >= 0 && index < items.size())
    return items[index];
  if (def >= 0 && def < items.size())
    return items[def];
  return QString();
}

void NoOperation() {}

// ---- Reference repair -----------------------------------------------------------

ChannelSlots SlotsInUse() {
  ChannelSlots inUse;
  const int count = UsedChannelCount();
  for (int i = 0; i < count; ++i)
    inUse.push_back(list()[static_cast<std::size_t>(i)].Slot);
  return inUse;
}

void FixChannelRefs(const ChannelSlots &before) {
  // Only a change of the channels can leave a reference pointing at a channel
  // that is gone, or give one that points at nothing a channel to point at.
  // Re-pointing after an edit that changed none would alter settings nobody
  // touched, and the data would count as changed.
  if (SlotsInUse() == before)
    return;
  // References count from 0 while slots count from 1, so reference 4 means slot 5. If slot 5 is
  // gone and slot 12 is the last usable record in the list, the reference becomes 11. With no
  // usable channel it becomes 0.
  auto repoint = [](int reference) {
    const int slot = FindChannelInBand(reference + 1, 0);
    return slot == 0 ? 0 : slot - 1;
  };
  OptionType &o = settings().OptionData;
  o.ChannelA = toInt16(repoint(o.ChannelA));
  o.ChannelB = toInt16(repoint(o.ChannelB));
  AlertType &a = settings().AlertData;
  a.EmergencyChannel = static_cast<byte>(repoint(a.EmergencyChannel));
  ScanType &sc = settings().ScanData;
  sc.PriorityChannel1 = static_cast<byte>(repoint(sc.PriorityChannel1));
  sc.PriorityChannel2 = static_cast<byte>(repoint(sc.PriorityChannel2));
}

// An entry is in use when its Empty field is 0. The default comes back unchecked when no entry is
// in use.
int FirstUsedTwoTone(int def) {
  const auto &entries = settings().TwoToneData.Entries;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].Empty == 0)
      return static_cast<int>(i);
  }
  return def;
}

int ValidTwoTone(int index, int def) {
  const auto &entries = settings().TwoToneData.Entries;
  if (index >= 0 && index < static_cast<int>(entries.size()) &&
      entries[static_cast<std::size_t>(index)].Empty == 0)
    return index;
  return def;
}

int FirstUsedFiveTone(int def) {
  const auto &calls = settings().Tone5Data.CallList;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].Empty == 0)
      return static_cast<int>(i);
  }
  return def;
}

int ValidFiveTone(int index, int def) {
  const auto &calls = settings().Tone5Data.CallList;
  if (index >= 0 && index < static_cast<int>(calls.size()) &&
      calls[static_cast<std::size_t>(index)].Empty == 0)
    return index;
  return def;
}

ToneEntriesInUse ToneEntriesInUseNow() {
  ToneEntriesInUse inUse;
  for (const TwoToneEntryType &e : settings().TwoToneData.Entries)
    inUse.twoTone.push_back(e.Empty == 0);
  for (const Tone5CodeType &c : settings().Tone5Data.CallList)
    inUse.fiveTone.push_back(c.Empty == 0);
  return inUse;
}

namespace {

// The entry `index` of a list was in use before an edit and is not now.
bool becameEmpty(const std::vector<bool> &before, const std::vector<bool> &now, int index) {
  const auto at = static_cast<std::size_t>(index);
  // The range tests stand before the element reads and guard them; a negative index is cast to a
  // huge position above but is rejected first.
  return index >= 0 && at < before.size() && at < now.size() && before[at] && !now[at];
}

} // namespace

void FixToneRefs(const ToneEntriesInUse &before) {
  const ToneEntriesInUse now = ToneEntriesInUseNow();
  const int firstTwo = FirstUsedTwoTone(0);
  const int firstFive = FirstUsedFiveTone(0);
  const int count = UsedChannelCount();
  for (int i = 0; i < count; ++i) {
    ChannelRecord &r = list()[static_cast<std::size_t>(i)];
    // OptSignal decides which index is live: 2 uses the 2-Tone list and 3 the 5-Tone list. An
    // index the channel does not currently use is left alone even if its entry was emptied.
    if (r.OptSignal == 2 && becameEmpty(before.twoTone, now.twoTone, r.TwoToneIndex))
      r.TwoToneIndex = toInt16(firstTwo);
    else if (r.OptSignal == 3 && becameEmpty(before.fiveTone, now.fiveTone, r.FiveToneIndex))
      r.FiveToneIndex = toInt16(firstFive);
  }
  // The grid is redrawn even when no channel was changed.
  ui::ReShowListByData();
}

void FixAlertFiveToneRef(const ToneEntriesInUse &before) {
  AlertType &a = settings().AlertData;
  // The code group refers to the call list only while IdCodeType is 2; for other types it is not
  // touched.
  if (a.IdCodeType == 2 &&
      becameEmpty(before.fiveTone, ToneEntriesInUseNow().fiveTone, a.IdCodeGroup))
    a.IdCodeGroup = static_cast<byte>(FirstUsedFiveTone(0));
}

// ---- Clipboard and deletion ---------------------------------------------------

void CopyChannel(int kind, int slot) {
  if (kind != kChannelListKind)
    return;
  ProgramState &s = state();
  const ChannelRecord *r = findRecord(slot);
  // Copying a slot that has no valid channel marks the clipboard empty, which matters later:
  // pasting an empty clipboard deletes the channel at the target.
  if (r && r->Valid == 1)
    s.ChannelClipboard = *r;
  else
    s.ChannelClipboard.Valid = 0;
}

void CutChannel(int kind, int slot) {
  if (kind != kChannelListKind)
    return;
  CopyChannel(kind, slot);
  // Only a channel that went onto the clipboard is removed.
  const ChannelRecord *r = findRecord(slot);
  // The deletion can still be refused, for instance for the last memory channel. The cut then
  // amounts to a copy.
  if (r && r->Valid == 1)
    DeleteChannel(slot);
}

void PasteChannel(int kind, int slot) {
  if (kind != kChannelListKind)
    return;
  ProgramState &s = state();
  // An empty clipboard stands for an empty channel, so pasting it clears the target slot, subject
  // to the limits of DeleteChannel.
  if (s.ChannelClipboard.Valid != 1) {
    DeleteChannel(slot);
    return;
  }
  ChannelRecord pasted = s.ChannelClipboard;
  // The copy must take the target's slot, since lookup goes by slot and two records with the same
  // one would hide the later. The clipboard keeps its own slot and can be pasted again.
  pasted.Slot = toInt16(slot);
  if (ChannelRecord *r = findRecord(slot)) {
    *r = pasted;
    return;
  }
  const int count = UsedChannelCount();
  // A new record needs a free position at the end of the list; when the list is full, the paste is
  // dropped without a message.
  if (count >= kMaxChannels)
    return;
  list()[static_cast<std::size_t>(count)] = pasted;
  s.WorkingData.ChannelCount = static_cast<int16>(count + 1);
}

bool DeleteChannel(int slot) {
  // This test comes before the lookup and does not look at which slot is meant, so the refusal
  // also covers special slots and slots without a channel.
  if (CountMemoryChannels() <= 1) {
    platform::showMessage(QStringLiteral("Must retain the one channels!"));
    return false;
  }
  const int at = FindChannelIndex(slot);
  if (at < 0)
    return false;
  const int count = UsedChannelCount();
  // Closes the gap by moving later records down one position: A B C D without B becomes A C D. The
  // bound i + 1 < count keeps the read within the records in use.
  for (int i = at; i + 1 < count; ++i)
    list()[static_cast<std::size_t>(i)] = list()[static_cast<std::size_t>(i + 1)];
  // The record past the end keeps a stale copy, as the list always has.
  state().WorkingData.ChannelCount = static_cast<int16>(count - 1);
  return true;
}

// ---- Records and fields -----------------------------------------------------------

ChannelRecord EmptyChannelRecord(int slot) {
  ChannelRecord r;
  r.Slot = toInt16(slot);
  r.Valid = 0;
  // The nine F are not digits, so keepTxInBands leaves such a record alone until a receive
  // frequency is set.
  r.RxFreq.assign("FFFFFFFFF");
  r.Offset.assign("000000000");
  r.Name.assign("");
  r.CustomCtcss = kDefaultCustomCtcss;
  r.PttIdCode.assign("00000");
  return r;
}

int GetChannelTone(int slot, const QString &key) {
  const ChannelRecord *r = findRecord(slot);
  if (!r)
    return 0;
  if (key == QLatin1String("De_CTC_Type"))
    return r->De_CTC_Type;
  if (key == QLatin1String("De_CTCSS"))
    return r->De_CTCSS;
  // Joins what setToneField splits: polarity 1 and code 88 give 600 again.
  if (key == QLatin1String("De_CDCSS"))
    return r->De_DcsInvert * kDcsCodeCount + r->De_CDCSS;
  if (key == QLatin1String("En_CTC_Type"))
    return r->En_CTC_Type;
  if (key == QLatin1String("En_CTCSS"))
    return r->En_CTCSS;
  if (key == QLatin1String("En_CDCSS"))
    return r->En_DcsInvert * kDcsCodeCount + r->En_CDCSS;
  return 0;
}

bool AddChannelFromRx(int slot, const QString &rxText) {
  if (!NewChannelMidBand(slot))
    return false;
  // The lookup has to follow NewChannelMidBand, which creates the record; its success is what
  // permits the dereference without a null check.
  ChannelRecord &r = *findRecord(slot);
  const QString rx = RxTextToValid(rxText, true);
  r.RxFreq.assignAscii(FreqTextToStored(rx));
  // Transmit starts out equal to receive. If that value is outside the transmit bands it is moved,
  // and commitFrequencies turns the difference into an offset.
  const QString tx = TxTextToValid(rx, false);
  commitFrequencies(r, rx, tx);
  return true;
}

bool SetChannelField(int slot, const QString &value, int column, int sub) {
  ChannelRecord *found = findRecord(slot);
  if (!found) {
    platform::showMessage(QStringLiteral("No Find Data!"));
    return false;
  }
  // Edits go to a copy that is written back only at the end, so a value that does not parse
  // returns false with the stored channel unchanged.
  ChannelRecord r = *found;
  auto asInt = [&value]() -> std::optional<int16> {
    const auto v = platform::parseNumber(value);
    if (!v || !std::isfinite(*v))
      return std::nullopt;
    // Rounds halves to the even neighbour, so "2.5" gives 2, after limiting the value so that it
    // fits the conversion.
    return toInt16(platform::roundHalfEven(std::fmax(std::fmin(*v, 1e9), -1e9)));
  };

  switch (column) {
  case 1: {
    const QString rx = RxTextToValid(value, true);
    r.RxFreq.assignAscii(FreqTextToStored(rx));
    // A new receive frequency keeps the old spacing: with direction 2 and offset 0.60000, changing
    // receive to 146.00000 moves transmit to 146.60000. This has to be worked out before the
    // commit replaces offset and direction.
    const long long txUnits = transmitUnits(r, unitsFromShown(rx));
    // A transmit frequency left outside the transmit bands by the new receive
    // frequency moves silently to the nearest transmit limit.
    const QString tx = TxTextToValid(shownFromUnits(txUnits, QStringLiteral("000.00000")), false);
    commitFrequencies(r, rx, tx);
    break;
  }
  case 2: {
    // Receive stays fixed here; only direction and offset are derived again from the typed
    // transmit frequency.
    const QString rx = StoredFreqToText(r.RxFreq.asciiText());
    const QString tx = TxTextToValid(value, true);
    commitFrequencies(r, rx, tx);
    break;
  }
  case 3: {
    // A name that reads as it did keeps its bytes as read: the empty name's
    // NUL form and whatever a file holds after a NUL are not edits.
    const std::string name = channelNameBytes(TrimNull(value));
    if (TrimNull(name) != r.Name.text())
      r.Name.assign(name);
    break;
  }
  case 4:
  case 5:
  case 7:
  case 10:
  case 11: {
    const auto v = asInt();
    if (!v)
      return false;
    int16 ChannelRecord::*field = column == 4    ? &ChannelRecord::StepIndex
                                  : column == 5  ? &ChannelRecord::Bandwidth
                                  : column == 7  ? &ChannelRecord::Power
                                  : column == 10 ? &ChannelRecord::OptSignal
                                                 : &ChannelRecord::CustomCtcss;
    // Stored as given apart from the 16-bit limit; no check is made that the number is a valid
    // choice for the field.
    r.*field = *v;
    break;
  }
  case 8:
  case 9: {
    const auto v = asInt();
    if (!v)
      return false;
    setToneField(r, *v, column == 8, sub);
    break;
  }
  default:
    break;
  }
  // A successful write marks the record valid, which is what lets CopyChannel and CutChannel
  // accept it. An unknown column ends up here too, with no other field changed.
  r.Valid = 1;
  *found = r;
  return true;
}

bool SetChannelField(int slot, int value, int column, int sub) {
  return SetChannelField(slot, QString::number(value), column, sub);
}

void keepTxInBands(ChannelRecord &record) {
  if (!platform::isAsciiDigits(record.RxFreq.asciiText()) ||
      !platform::isAsciiDigits(record.Offset.asciiText()))
    return;
  const QString rx = StoredFreqToText(record.RxFreq.asciiText());
  const long long txUnits = transmitUnits(record, unitsFromShown(rx));
  // Leaving early keeps the stored offset and direction exactly as they were, rather than deriving
  // them again.
  if (inTransmitBand(txUnits))
    return;
  commitFrequencies(record, rx,
                    TxTextToValid(shownFromUnits(txUnits, QStringLiteral("000.00000")), false));
}

void commitShownFrequencies(ChannelRecord &record, const QString &rxShown, const QString &txShown) {
  commitFrequencies(record, rxShown, txShown);
}

void applyClampedOffset(ChannelRecord &record, const QString &shownOffset) {
  const auto value = platform::parseNumber(shownOffset);
  // A sign cannot be stored, so it becomes a direction: -0.60000 with direction 1 is stored as
  // 0.60000 with direction 2. Directions 0 and 2 both become 1.
  if (value && *value < 0) {
    record.Offset.assignAscii(FreqTextToStored(platform::formatNumber(-*value, "000.00000")));
    record.ShiftDir = record.ShiftDir == 1 ? 2 : 1;
    return;
  }
  // Text that is not a number stores a zero offset and leaves the direction as it is.
  record.Offset.assignAscii(value ? FreqTextToStored(shownOffset) : QStringLiteral("000000000"));
}

} // namespace kt36
