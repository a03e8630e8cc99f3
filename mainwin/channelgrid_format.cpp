#include "mainwin/channelgrid_format.h"

#include "core/channelvalues.h"
#include "core/freq.h"
#include "core/tables.h"
#include "link/codec_channels.h"
#include "platform/codepage.h"
#include "platform/numeric.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace kt36::mainwin {

namespace {

bool isAllF(const QString &text) {
  return !text.isEmpty() &&
         std::all_of(text.begin(), text.end(), [](QChar c) { return c == QLatin1Char('F'); });
}

// The stored frequency forms the program writes are digits only. Anything
// else came from a damaged file or radio; converting it would stop a refresh
// at a "Not IsNumeric" box (a text such as "1.5" passes the number test but is
// no digit text), so it is shown as it stands and the user sees what the
// record holds.
bool isStoredDigits(const QString &text) {
  return platform::isAsciiDigits(text);
}

QString rxCellText(const FixedText<9> &stored) {
  const QString text = stored.asciiText();
  if (text.isEmpty() || isAllF(text))
    return QString();
  if (!isStoredDigits(text))
    return text;
  return StoredFreqToText(text);
}

// The transmit frequency: receive frequency moved by the offset in the
// channel's direction. Whatever cannot be computed (no receive frequency, a
// receive or offset text that is not a stored digit text) leaves the receive
// text standing.
QString txCellText(const ChannelRecord &record, const QString &rxText) {
  if (record.ShiftDir != 1 && record.ShiftDir != 2)
    return rxText;
  if (!isStoredDigits(record.RxFreq.asciiText()))
    return rxText;
  const auto rx = platform::parseNumber(rxText);
  if (!rx)
    return rxText;
  const QString storedOffset = record.Offset.asciiText();
  double offset = 0;
  if (!storedOffset.isEmpty() && !isAllF(storedOffset)) {
    if (!isStoredDigits(storedOffset))
      return rxText;
    const auto parsed = platform::parseNumber(StoredOffsetToText(storedOffset));
    if (!parsed)
      return rxText;
    offset = *parsed;
  }
  const double tx = record.ShiftDir == 1 ? *rx - offset : *rx + offset;
  return platform::formatNumber(tx, QStringLiteral("#.00000"));
}

QString itemOrFirst(const QStringList &items, int index) {
  if (items.isEmpty())
    return QString();
  return index >= 0 && index < items.size() ? items.at(index) : items.first();
}

// A cell shows the fields it is made of; where one holds a value outside its
// domain (the radio gets it as stored), the cell shows that value, marked,
// never the list's item that its rule would fall back on.
using ShownField = std::pair<int16 ChannelRecord::*, int>;
QString cellOf(std::initializer_list<ShownField> fields, const QString &text) {
  for (const auto &[member, value] : fields)
    if (channelFieldStanding(member, value) != FieldStanding::InDomain)
      return markedStoredValue(QString::number(value));
  return text;
}

// A tone cell shows the tone type, then the CTCSS index or the DCS code and
// polarity the type selects.
QString toneCell(int type, ShownField ctcss, ShownField dcs, ShownField invert,
                 const QString &text) {
  switch (type) {
  case 1:
    return cellOf({ctcss}, text);
  case 2:
    return cellOf({dcs, invert}, text);
  default:
    return text;
  }
}

} // namespace

ChannelRowCells formatChannelRow(const ChannelRecord &record, const ChannelGridTexts &texts) {
  ChannelRowCells cells;
  using R = ChannelRecord;
  const ChannelRecord &r = record;
  cells[1] = rxCellText(r.RxFreq);
  cells[2] = cellOf({{&R::ShiftDir, r.ShiftDir}}, txCellText(r, cells[1]));
  cells[3] = platform::decodeText(r.Name.text());
  cells[4] = cellOf({{&R::StepIndex, r.StepIndex}}, itemOrFirst(StepTexts(), r.StepIndex));
  cells[5] = cellOf({{&R::Bandwidth, r.Bandwidth}}, BandwidthCellText(r.Bandwidth));
  cells[6] = r.SignalRelation == 1 ? texts.relationOr : texts.relationAnd;
  cells[7] = cellOf({{&R::Power, r.Power}}, r.Power == 1 ? texts.powerLow : texts.powerHigh);
  cells[8] = cellOf({{&R::De_CTC_Type, r.De_CTC_Type}},
                    toneCell(r.De_CTC_Type, {&R::De_CTCSS, r.De_CTCSS}, {&R::De_CDCSS, r.De_CDCSS},
                             {&R::De_DcsInvert, r.De_DcsInvert},
                             ChannelToneText(r.De_CTC_Type, r.De_CTCSS, r.De_CDCSS, r.De_DcsInvert,
                                             texts.noTone, texts.customTone)));
  cells[9] = cellOf({{&R::En_CTC_Type, r.En_CTC_Type}},
                    toneCell(r.En_CTC_Type, {&R::En_CTCSS, r.En_CTCSS}, {&R::En_CDCSS, r.En_CDCSS},
                             {&R::En_DcsInvert, r.En_DcsInvert},
                             ChannelToneText(r.En_CTC_Type, r.En_CTCSS, r.En_CDCSS, r.En_DcsInvert,
                                             texts.noTone, texts.customTone)));
  if (r.OptSignal == 1) {
    const int memory = r.DtmfCodeIndex >= 0 && r.DtmfCodeIndex < 16 ? r.DtmfCodeIndex + 1 : 1;
    cells[10] = cellOf({{&R::DtmfCodeIndex, r.DtmfCodeIndex}},
                       QStringLiteral("DTMF M") + QString::number(memory));
  } else {
    cells[10] = cellOf({{&R::OptSignal, r.OptSignal}}, texts.noTone);
  }
  return cells;
}

std::array<int, kChannelGridRows> channelRowRecords(const ChannelArray &list, int count) {
  std::array<int, kChannelGridRows> rows;
  rows.fill(-1);
  const int used = std::clamp(count, 0, kMaxChannels);
  for (int i = 0; i < used; ++i) {
    const int slot = list[i].Slot;
    if (slot >= kFirstShownSlot && slot <= kLastSlot && rows[slot] < 0)
      rows[slot] = i;
  }
  return rows;
}

int channelRecordForRow(const ChannelArray &list, int count, int row) {
  if (row < kFirstShownSlot || row > kLastSlot)
    return -1;
  const int used = std::clamp(count, 0, kMaxChannels);
  for (int i = 0; i < used; ++i)
    if (list[i].Slot == row)
      return i;
  return -1;
}

QString formatFmCell(int index, const FmChannelRecord &entry) {
  const QString text = entry.Frequency.asciiText();
  const QString frequency = text.isEmpty() || isAllF(text) ? QString()
                            : !isStoredDigits(text)        ? text
                                                           : StoredFmToText(text);
  // A mark of use the radio's bit cannot hold, or an FM VFO not marked in use
  // whose frequency the radio takes all the same: the frequency, marked.
  if (fmUsedStanding(index, entry.Used) != FieldStanding::InDomain ||
      (fmFaults(index, entry) & kFaultFmVfoNotInUse) != 0)
    return markedStoredValue(frequency);
  return entry.Used == 1 ? frequency : QString();
}

QString mainCaption(const QString &modelShownName, const QString &bandPlanText,
                    const QString &fileLabel, const QString &dataFilePath) {
  return QStringLiteral("KT_36[") + modelShownName + QLatin1Char(':') + bandPlanText +
         QStringLiteral("][") + fileLabel + QLatin1Char(':') + dataFilePath + QLatin1Char(']');
}

} // namespace kt36::mainwin
