#include "core/channelvalues.h"

#include "core/channels.h"
#include "core/fixedtext.h"
#include "core/freq.h"
#include "core/langtext.h"
#include "core/messagetexts.h"
#include "core/state.h"
#include "platform/numeric.h"

#include <algorithm>
#include <map>
#include <utility>

namespace kt36 {

namespace {

FieldFaultCheck &installedFieldFaultCheck() {
  static FieldFaultCheck check;
  return check;
}

// The radio's field: eight digits, four of whole MHz and four of 100 Hz.
constexpr std::size_t kFieldDigits = 8;
constexpr std::size_t kWholeMHzDigits = 4;
const std::string kFieldNone(kFieldDigits, 'F');
const std::string kFieldNoOffset(kFieldDigits, '0');

bool allOf(const std::string &text, char c) {
  return std::all_of(text.begin(), text.end(), [c](char x) { return x == c; });
}

bool allDigits(const std::string &text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// No frequency: the empty text, or the radio's mark for none. A receive
// frequency of eight or nine "F" fills the field with that mark; an offset
// stores none as nine "F", an FM frequency as eight.
bool isNoFrequency(const std::string &stored, StoredFrequency kind) {
  if (stored.empty())
    return true;
  if (!allOf(stored, 'F'))
    return false;
  switch (kind) {
  case StoredFrequency::Receive:
    return stored.size() >= kFieldDigits;
  case StoredFrequency::Offset:
    return stored.size() == kFieldDigits + 1;
  case StoredFrequency::Fm:
    return stored.size() == kFieldDigits;
  }
  return false;
}

// Whole MHz as the field's digits, when the value fits its four MHz digits.
std::optional<std::string> wholeMHzField(const std::string &digits) {
  const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size());
  const std::string mhz = digits.substr(first);
  if (mhz.size() > kWholeMHzDigits)
    return std::nullopt;
  return std::string(kWholeMHzDigits - mhz.size(), '0') + mhz +
         std::string(kFieldDigits - kWholeMHzDigits, '0');
}

// A stored text as a message can show it: control characters become "?".
QString printableStored(const QString &stored) {
  QString shown = stored;
  for (QChar &c : shown)
    if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0))
      c = QLatin1Char('?');
  return shown;
}

// The field's eight digits as a count of 100 Hz.
long long fieldUnits(const std::string &digits) {
  return std::stoll(digits);
}

long long fmUnitsOf(double mhz) {
  return platform::roundHalfEven(mhz * 10000.0);
}

QString shownTransmitFrequency(const ChannelRecord &record) {
  return platform::formatNumber(static_cast<double>(shownTransmitUnits(record)) / 100000.0,
                                QStringLiteral("#.00000"));
}

QStringList channelFaultParts(const ChannelRecord &r, unsigned faults) {
  QStringList what;
  const QString rx = r.RxFreq.asciiText();
  if (faults & kFaultRxNotDigits)
    what << messageText(MessageText::RxNotDigits).arg(printableStored(rx));
  if (faults & kFaultRxOutsideBands)
    what << messageText(MessageText::RxOutsideBands).arg(StoredFreqToText(rx));
  if (faults & kFaultOffsetNotDigits)
    what << messageText(MessageText::OffsetNotDigits).arg(printableStored(r.Offset.asciiText()));
  if (faults & kFaultTxOutsideBands)
    what << messageText(MessageText::TxOutsideBands).arg(shownTransmitFrequency(r));
  return what;
}

QStringList fmFaultParts(const FmChannelRecord &entry, unsigned faults) {
  const QString stored = entry.Frequency.asciiText();
  QStringList what;
  if (faults & kFaultFmNotDigits)
    what << messageText(MessageText::FmNotDigits).arg(printableStored(stored));
  else if (faults & kFaultFmTooLarge)
    what << messageText(MessageText::FmTooLarge).arg(StoredFmToText(stored));
  else if (faults & kFaultFmOutsideBand)
    what << messageText(MessageText::FmOutsideBand).arg(StoredFmToText(stored));
  if (faults & kFaultFmVfoNotInUse)
    what << messageText(MessageText::FmVfoNotInUse).arg(StoredFmToText(stored));
  return what;
}

// The faults of one entry of the lists, in the order the lists name them:
// channels by list position, FM entries, then the other blocks of the map.
struct FaultyEntry {
  QString where;
  QStringList what;
};
using FaultyEntries = std::map<std::pair<int, int>, FaultyEntry>;

// Adds the field faults of `mask` to the entries; channel faults only for the
// first `channelsUsed` channels.
void addFieldFaults(FaultyEntries &entries, const std::vector<FieldFault> &faults, unsigned mask,
                    int channelsUsed) {
  for (const FieldFault &f : faults) {
    if ((mask & (f.refused ? kFaultFieldRefused : kFaultFieldOutside)) == 0)
      continue;
    if (f.block == kFaultBlockChannels && (f.entry < 0 || f.entry >= channelsUsed))
      continue;
    FaultyEntry &e = entries[{f.block, f.entry}];
    e.where = f.where;
    e.what << f.what;
  }
}

QString faultLine(const std::pair<int, int> &key, const FaultyEntry &e,
                  const ChannelArray *channels) {
  const QString what = e.what.join(QStringLiteral("; "));
  switch (key.first) {
  case kFaultBlockChannels:
    return messageText(MessageText::FaultyChannel)
        .arg(channels ? SlotToText((*channels)[static_cast<std::size_t>(key.second)].Slot)
                      : e.where,
             what);
  case kFaultBlockFm:
    if (key.second == kFmVfo)
      return messageText(MessageText::FaultyFmVfo).arg(what);
    return messageText(MessageText::FaultyFmPreset).arg(QString::number(key.second), what);
  default:
    return messageText(MessageText::FaultyEntry).arg(e.where, what);
  }
}

} // namespace

std::optional<std::string> radioFieldDigits(const std::string &stored, StoredFrequency kind) {
  if (isNoFrequency(stored, kind))
    return kind == StoredFrequency::Offset ? kFieldNoOffset : kFieldNone;
  if (!allDigits(stored))
    return std::nullopt;
  if (kind == StoredFrequency::Fm && stored.size() != kFieldDigits)
    return wholeMHzField(stored);
  // Four digits of MHz, then the decimals: a shorter text is whole MHz.
  if (stored.size() < kWholeMHzDigits)
    return wholeMHzField(stored);
  std::string digits = stored.substr(0, kFieldDigits);
  digits.resize(kFieldDigits, '0');
  return digits;
}

unsigned channelFaults(const ChannelRecord &record) {
  unsigned faults = 0;
  const std::string rx = record.RxFreq.text();
  const bool hasRx = !isNoFrequency(rx, StoredFrequency::Receive);
  if (hasRx) {
    if (!radioFieldDigits(rx, StoredFrequency::Receive))
      faults |= kFaultRxNotDigits;
    else if (BandOfFreqText(StoredFreqToText(record.RxFreq.asciiText())) == 0)
      faults |= kFaultRxOutsideBands;
  }
  if (!radioFieldDigits(record.Offset.text(), StoredFrequency::Offset))
    faults |= kFaultOffsetNotDigits;
  // The transmit frequency of a channel whose receive frequency is named
  // already, or cannot be computed, is not named on its own.
  if (hasRx && faults == 0 && !inTransmitBand(shownTransmitUnits(record)))
    faults |= kFaultTxOutsideBands;
  return faults;
}

unsigned fmFaults(int index, const FmChannelRecord &entry) {
  const std::string stored = entry.Frequency.text();
  const bool vfo = index == kFmVfo;
  if ((entry.Used != 1 && !vfo) || isNoFrequency(stored, StoredFrequency::Fm))
    return 0;
  const unsigned notInUse = vfo && entry.Used != 1 ? unsigned{kFaultFmVfoNotInUse} : 0U;
  if (!allDigits(stored))
    return kFaultFmNotDigits | notInUse;
  const auto digits = radioFieldDigits(stored, StoredFrequency::Fm);
  if (!digits)
    return kFaultFmTooLarge | notInUse;
  const ProgramState &s = state();
  const long long units = fieldUnits(*digits);
  if (units < fmUnitsOf(s.FmLowLimit) || units > fmUnitsOf(s.FmHighLimit))
    return kFaultFmOutsideBand | notInUse;
  return notInUse;
}

void setFieldFaultCheck(FieldFaultCheck check) {
  installedFieldFaultCheck() = std::move(check);
}

QStringList describeValueFaults(const DataFileType &data, const ChannelArray &channels,
                                unsigned mask) {
  const FieldFaultCheck &check = installedFieldFaultCheck();
  return describeValueFaults(data, channels, mask,
                             check ? check(data, channels) : std::vector<FieldFault>{});
}

QStringList describeValueFaults(const DataFileType &data, const ChannelArray &channels,
                                unsigned mask, const std::vector<FieldFault> &fieldFaults) {
  FaultyEntries entries;
  const int used = std::clamp<int>(data.ChannelCount, 0, kMaxChannels);
  for (int p = 0; p < used; ++p) {
    const ChannelRecord &r = channels[static_cast<std::size_t>(p)];
    const unsigned faults = channelFaults(r) & mask;
    if (faults != 0)
      entries[{kFaultBlockChannels, p}].what << channelFaultParts(r, faults);
  }
  for (int i = 0; i < kFmEntries; ++i) {
    const FmChannelRecord &entry = data.FmChannels[static_cast<std::size_t>(i)];
    const unsigned faults = fmFaults(i, entry) & mask;
    if (faults != 0)
      entries[{kFaultBlockFm, i}].what << fmFaultParts(entry, faults);
  }
  addFieldFaults(entries, fieldFaults, mask, used);
  QStringList lines;
  for (const auto &[key, e] : entries)
    lines << faultLine(key, e, &channels);
  return namedAtMost(lines, lines.size());
}

QStringList describeFieldFaults(const std::vector<FieldFault> &fieldFaults, unsigned mask) {
  FaultyEntries entries;
  addFieldFaults(entries, fieldFaults, mask, kMaxChannels);
  QStringList lines;
  for (const auto &[key, e] : entries)
    lines << faultLine(key, e, nullptr);
  return namedAtMost(lines, lines.size());
}

QString markedStoredValue(const QString &stored) {
  // A language file without the text still shows the value itself.
  const QString mark = messageText(MessageText::MarkedValue);
  return mark.contains(QLatin1String("%1")) ? mark.arg(stored) : stored;
}

QStringList namedAtMost(QStringList items, qsizetype total) {
  if (items.size() > kNamedAtMost)
    items.resize(kNamedAtMost);
  if (total > items.size())
    items << messageText(MessageText::MoreNotNamed).arg(total - items.size());
  return items;
}

} // namespace kt36
