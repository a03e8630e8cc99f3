#include "core/channelvalues.h"

#include "core/channels.h"
#include "core/fixedtext.h"
#include "core/freq.h"
#include "core/langtext.h"
#include "platform/numeric.h"

#include <algorithm>

namespace kt36 {

namespace {

constexpr int kTextMoreNotNamed = 9403;
constexpr int kTextRxNotDigits = 9405;
constexpr int kTextOffsetNotDigits = 9406;
constexpr int kTextRxOutsideBands = 9407;
constexpr int kTextNameControl = 9408;
constexpr int kTextFaultyChannel = 9412;

// The radio's field holds eight digits; eight or nine "F" fill it with the
// radio's mark for "no frequency", as the empty text does.
constexpr qsizetype kNoFrequencyMarkLength = 8;

bool isNoReceiveFrequency(const QString &stored) {
  return stored.isEmpty() ||
         (stored.size() >= kNoFrequencyMarkLength &&
          std::all_of(stored.begin(), stored.end(), [](QChar c) { return c == QLatin1Char('F'); }));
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

} // namespace

unsigned channelFaults(const ChannelRecord &record) {
  unsigned faults = 0;
  const QString rx = record.RxFreq.asciiText();
  if (!isNoReceiveFrequency(rx)) {
    if (!platform::isAsciiDigits(rx))
      faults |= kFaultRxNotDigits;
    else if (BandOfFreqText(StoredFreqToText(rx)) == 0)
      faults |= kFaultRxOutsideBands;
  }
  const QString offset = record.Offset.asciiText();
  if (!offset.isEmpty() && !platform::isAsciiDigits(offset))
    faults |= kFaultOffsetNotDigits;
  const std::string name = record.Name.text();
  if (std::any_of(name.begin(), name.end(), isControlByte))
    faults |= kFaultNameControl;
  return faults;
}

QStringList describeChannelFaults(const ChannelArray &channels, int count, unsigned mask) {
  QStringList lines;
  const int used = std::clamp(count, 0, kMaxChannels);
  for (int p = 0; p < used; ++p) {
    const ChannelRecord &r = channels[static_cast<std::size_t>(p)];
    const unsigned faults = channelFaults(r) & mask;
    if (faults == 0)
      continue;
    QStringList what;
    const QString rx = r.RxFreq.asciiText();
    if (faults & kFaultRxNotDigits)
      what << GetLangText(kTextRxNotDigits).arg(printableStored(rx));
    if (faults & kFaultRxOutsideBands)
      what << GetLangText(kTextRxOutsideBands).arg(StoredFreqToText(rx));
    if (faults & kFaultOffsetNotDigits)
      what << GetLangText(kTextOffsetNotDigits).arg(printableStored(r.Offset.asciiText()));
    if (faults & kFaultNameControl)
      what << GetLangText(kTextNameControl);
    lines
        << GetLangText(kTextFaultyChannel).arg(SlotToText(r.Slot), what.join(QStringLiteral("; ")));
  }
  return namedAtMost(lines, lines.size());
}

QStringList namedAtMost(QStringList items, qsizetype total) {
  if (items.size() > kNamedAtMost)
    items.resize(kNamedAtMost);
  if (total > items.size())
    items << GetLangText(kTextMoreNotNamed).arg(total - items.size());
  return items;
}

} // namespace kt36
