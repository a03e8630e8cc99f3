#include "core/channelvalues.h"

#include "core/channels.h"
#include "core/fixedtext.h"
#include "core/freq.h"
#include "core/langtext.h"
#include "core/messagetexts.h"
#include "core/state.h"
#include "platform/numeric.h"

#include <algorithm>

namespace kt36 {

namespace {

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

bool isControlByte(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b < 0x20 || b == 0x7F;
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

QString channelFaultText(const ChannelRecord &r, unsigned faults) {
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
  if (faults & kFaultNameControl)
    what << messageText(MessageText::NameControl);
  return messageText(MessageText::FaultyChannel)
      .arg(SlotToText(r.Slot), what.join(QStringLiteral("; ")));
}

QString fmFaultText(int index, const FmChannelRecord &entry, unsigned faults) {
  const QString stored = entry.Frequency.asciiText();
  QString what;
  if (faults & kFaultFmNotDigits)
    what = messageText(MessageText::FmNotDigits).arg(printableStored(stored));
  else if (faults & kFaultFmTooLarge)
    what = messageText(MessageText::FmTooLarge).arg(StoredFmToText(stored));
  else
    what = messageText(MessageText::FmOutsideBand).arg(StoredFmToText(stored));
  if (index == kFmVfo)
    return messageText(MessageText::FaultyFmVfo).arg(what);
  return messageText(MessageText::FaultyFmPreset).arg(QString::number(index), what);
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
  const std::string name = record.Name.text();
  if (std::any_of(name.begin(), name.end(), isControlByte))
    faults |= kFaultNameControl;
  return faults;
}

unsigned fmFaults(const FmChannelRecord &entry) {
  const std::string stored = entry.Frequency.text();
  if (entry.Used != 1 || isNoFrequency(stored, StoredFrequency::Fm))
    return 0;
  if (!allDigits(stored))
    return kFaultFmNotDigits;
  const auto digits = radioFieldDigits(stored, StoredFrequency::Fm);
  if (!digits)
    return kFaultFmTooLarge;
  const ProgramState &s = state();
  const long long units = fieldUnits(*digits);
  if (units < fmUnitsOf(s.FmLowLimit) || units > fmUnitsOf(s.FmHighLimit))
    return kFaultFmOutsideBand;
  return 0;
}

QStringList describeValueFaults(const DataFileType &data, const ChannelArray &channels,
                                unsigned mask) {
  QStringList lines;
  const int used = std::clamp<int>(data.ChannelCount, 0, kMaxChannels);
  for (int p = 0; p < used; ++p) {
    const ChannelRecord &r = channels[static_cast<std::size_t>(p)];
    const unsigned faults = channelFaults(r) & mask;
    if (faults != 0)
      lines << channelFaultText(r, faults);
  }
  for (int i = 0; i < kFmEntries; ++i) {
    const FmChannelRecord &entry = data.FmChannels[static_cast<std::size_t>(i)];
    const unsigned faults = fmFaults(entry) & mask;
    if (faults != 0)
      lines << fmFaultText(i, entry, faults);
  }
  return namedAtMost(lines, lines.size());
}

QStringList namedAtMost(QStringList items, qsizetype total) {
  if (items.size() > kNamedAtMost)
    items.resize(kNamedAtMost);
  if (total > items.size())
    items << messageText(MessageText::MoreNotNamed).arg(total - items.size());
  return items;
}

} // namespace kt36
