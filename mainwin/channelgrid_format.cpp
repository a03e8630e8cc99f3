#include "mainwin/channelgrid_format.h"

#include "core/freq.h"
#include "core/tables.h"
#include "platform/codepage.h"
#include "platform/numeric.h"

#include <algorithm>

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

} // namespace

ChannelRowCells formatChannelRow(const ChannelRecord &record, const ChannelGridTexts &texts) {
  ChannelRowCells cells;
  cells[1] = rxCellText(record.RxFreq);
  cells[2] = txCellText(record, cells[1]);
  cells[3] = platform::decodeText(record.Name.text());
  cells[4] = itemOrFirst(StepTexts(), record.StepIndex);
  cells[5] = BandwidthCellText(record.Bandwidth);
  cells[6] = record.SignalRelation == 1 ? texts.relationOr : texts.relationAnd;
  cells[7] = record.Power == 1 ? texts.powerLow : texts.powerHigh;
  cells[8] = ChannelToneText(record.De_CTC_Type, record.De_CTCSS, record.De_CDCSS,
                             record.De_DcsInvert, texts.noTone, texts.customTone);
  cells[9] = ChannelToneText(record.En_CTC_Type, record.En_CTCSS, record.En_CDCSS,
                             record.En_DcsInvert, texts.noTone, texts.customTone);
  if (record.OptSignal == 1) {
    const int memory =
        record.DtmfCodeIndex >= 0 && record.DtmfCodeIndex < 16 ? record.DtmfCodeIndex + 1 : 1;
    cells[10] = QStringLiteral("DTMF M") + QString::number(memory);
  } else {
    cells[10] = texts.noTone;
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

QString formatFmCell(const FmChannelRecord &entry) {
  if (entry.Used != 1)
    return QString();
  const QString text = entry.Frequency.asciiText();
  if (text.isEmpty() || isAllF(text))
    return QString();
  if (!isStoredDigits(text))
    return text;
  return StoredFmToText(text);
}

QString mainCaption(const QString &modelShownName, const QString &bandPlanText,
                    const QString &fileLabel, const QString &dataFilePath) {
  return QStringLiteral("KT_36[") + modelShownName + QLatin1Char(':') + bandPlanText +
         QStringLiteral("][") + fileLabel + QLatin1Char(':') + dataFilePath + QLatin1Char(']');
}

} // namespace kt36::mainwin
