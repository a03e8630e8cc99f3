// The channel section: every channel in use, memory channels and special
// slots alike, in ascending slot order, five blocks of labelled values to a
// page (fewer where the paper holds fewer: a block never reaches into the
// footer, and one taller than a page goes on over the next). The labels and value lists are the
// channel dialog's (loaded hidden), so a printed channel reads like the dialog that edits it; the
// tones read as the main window's channel grid shows them.

#include "channel/FrmCHEdit.h"
#include "channel/batchgen.h"
#include "core/channels.h"
#include "core/freq.h"
#include "core/langtext.h"
#include "core/records.h"
#include "core/tables.h"
#include "platform/codepage.h"
#include "platform/numeric.h"
#include "print/dialogread.h"
#include "print/printframe.h"
#include "print/printsections.h"
#include "print/printtext.h"

#include <QLabel>

#include <algorithm>
#include <memory>
#include <vector>

namespace kt36 {

namespace {

constexpr int kBlocksPerPage = 5;
constexpr double kBlockTitlePercent = 5;
// The four cells of a block's rows: label, value, label, value.
constexpr double kCell[4] = {10, 30, 55, 75};

constexpr int kTextHeading = 3009;
constexpr int kTextBlockTitle = 1751;
constexpr int kTextOff = 1206;
constexpr int kTextCustomTone = 4031;
constexpr int kTextRxLabel = 1101;
constexpr int kTextOffsetLabel = 1102;
constexpr int kTextStepLabel = 1104;
constexpr int kTextSpacingLabel = 1106;
constexpr int kTextPowerLabel = 1109;

const QString kMHz = QStringLiteral(" MHz");

// A stored frequency or offset as the dialog shows it. A text that is no
// stored digit text (a damaged file) prints as it stands: converting it would
// put a message box in the middle of a print run.
QString storedText(const QString &stored, QString (*toText)(const QString &)) {
  const QString text = TrimNull(stored);
  if (!text.isEmpty() && text != QStringLiteral("FFFFFFFFF") && !platform::isAsciiDigits(text))
    return text;
  return toText(text);
}

QString signallingText(const ChannelRecord &r, const QString &off) {
  switch (r.OptSignal) {
  case 1:
    return QStringLiteral("DTMF M") + QString::number(r.DtmfCodeIndex + 1);
  case 2:
    return QStringLiteral("2tone ") + QString::number(r.TwoToneIndex);
  case 3:
    return QStringLiteral("5tone ") + QString::number(r.FiveToneIndex);
  default:
    return off;
  }
}

// The spacing as the dialogs name it: the channel dialog lists 25 and
// 12.5 kHz; 20 kHz (Bandwidth 2), which the batch editor makes, is named as
// the batch editor lists it. A value neither knows prints empty.
QString spacingText(const FrmCHEdit &dialog, int bandwidth) {
  const QString item = listItemOf(controlAt(dialog.Combo1, FrmCHEdit::cboSpacing), bandwidth);
  if (!item.isEmpty())
    return item;
  const QStringList batch = BatchSpacingList();
  for (int position = 0; position < batch.size(); ++position)
    if (BandwidthOfBatchSpacing(position) == bandwidth)
      return batch[position];
  return QString();
}

PrintRow row(const QString &a, const QString &b, const QString &c, const QString &d) {
  return {{kCell[0], a}, {kCell[1], b}, {kCell[2], c}, {kCell[3], d}};
}

// The ten rows of one channel's block, from a copy of its record.
std::vector<PrintRow> blockRows(const ChannelRecord &r, const FrmCHEdit &dialog) {
  const QString off = GetLangText(kTextOff);
  const QString custom = GetLangText(kTextCustomTone);
  const auto item = [](const platform::DropDownList *list, int index) {
    return listItemOf(list, index);
  };
  const auto label1 = [&](int i) { return captionOf(controlAt(dialog.Label1, i)); };
  const auto label2 = [&](int i) { return captionOf(controlAt(dialog.Label2, i)); };
  const auto combo1 = [&](int i) { return controlAt(dialog.Combo1, i); };

  const QString rx = storedText(r.RxFreq.asciiText(), StoredFreqToText) + kMHz;
  const QString offset = item(dialog.Combo2, r.ShiftDir) + QLatin1Char(' ') +
                         storedText(r.Offset.asciiText(), StoredOffsetToText) + kMHz;
  const QString decode =
      ChannelToneText(r.De_CTC_Type, r.De_CTCSS, r.De_CDCSS, r.De_DcsInvert, off, custom);
  const QString encode =
      ChannelToneText(r.En_CTC_Type, r.En_CTCSS, r.En_CDCSS, r.En_DcsInvert, off, custom);

  return {
      row(GetLangText(kTextRxLabel), rx, GetLangText(kTextOffsetLabel), offset),
      row(label1(FrmCHEdit::lblName), platform::decodeText(r.Name.text()),
          GetLangText(kTextStepLabel), item(combo1(FrmCHEdit::cboStep), r.StepIndex)),
      row(GetLangText(kTextSpacingLabel), spacingText(dialog, r.Bandwidth),
          GetLangText(kTextPowerLabel), item(combo1(FrmCHEdit::cboPower), r.Power)),
      row(label2(FrmCHEdit::lblDecodeToneType), decode, label2(FrmCHEdit::lblEncodeToneType),
          encode),
      row(label2(FrmCHEdit::lblSignalling), signallingText(r, off),
          label2(FrmCHEdit::lblSquelchMode),
          item(combo1(FrmCHEdit::cboAllSquelchModes), r.SquelchMode)),
      row(label2(FrmCHEdit::lblDtmfPttId), item(combo1(FrmCHEdit::cboDtmfPttId), r.DtmfPttId),
          label2(FrmCHEdit::lblFiveTonePttId),
          item(combo1(FrmCHEdit::cboFiveTonePttId), r.FiveTonePttId)),
      row(label2(FrmCHEdit::lblBusyLock), item(combo1(FrmCHEdit::cboBusyLock), r.BusyLock),
          label2(FrmCHEdit::lblScrambler), item(combo1(FrmCHEdit::cboScrambler), r.Scrambler)),
      row(captionOf(dialog.Check1), printOnOffText(r.TxInhibit), captionOf(dialog.Check5),
          printOnOffText(r.Compander)),
      row(captionOf(controlAt(dialog.Check4, FrmCHEdit::chkReverse)), printOnOffText(r.Reverse),
          captionOf(controlAt(dialog.Check4, FrmCHEdit::chkTalkAround)),
          printOnOffText(r.TalkAround)),
      {{kCell[0], captionOf(dialog.Check6)}, {kCell[1], printOnOffText(r.ScanFlag)}},
  };
}

// The lines one block takes: its title and its rows (more than one line
// where a cell reaches the right edge).
int blockLines(const PrintFrame &frame, const QString &title, const std::vector<PrintRow> &rows) {
  int lines = frame.rowLines({{kBlockTitlePercent, title}});
  for (const PrintRow &r : rows)
    lines += frame.rowLines(r);
  return lines;
}

QString blockTitle(const ChannelRecord &record) {
  return GetLangText(kTextBlockTitle) + QLatin1Char(' ') + SlotToText(record.Slot);
}

// The record of a slot among the channels in use (the first match).
const ChannelRecord *recordOfSlot(const ChannelArray &channels, int slot, int count) {
  for (int n = 0; n < count; ++n)
    if (channels[static_cast<std::size_t>(n)].Slot == slot)
      return &channels[static_cast<std::size_t>(n)];
  return nullptr;
}

// The blocks of one page, from position `first` of the sorted slots: at most
// perPage blocks, fewer where the next block would reach into the footer (the
// first block of a page always begins on it). A block taller than the room
// below the heading goes on, line by line, on the next page under the header
// and the section heading; it counts as that page's first block, and the
// next blocks follow it there. Returns the position after the last block
// printed.
int Prt_ChannelPage(PrintFrame &frame, const ChannelArray &channels,
                    const std::vector<int> &slotOrder, int first, int count, int perPage,
                    const FrmCHEdit &dialog) {
  int i = first;
  for (int onPage = 0; onPage < perPage && i < count; ++i) {
    const ChannelRecord *found =
        recordOfSlot(channels, slotOrder[static_cast<std::size_t>(i)], count);
    if (!found)
      continue;
    // Each block works on a copy of its record.
    const ChannelRecord record = *found;
    const std::vector<PrintRow> rows = blockRows(record, dialog);
    const QString title = blockTitle(record);
    if (onPage > 0 && !frame.fits(blockLines(frame, title, rows)))
      return i;
    const int page = frame.printer().Page();
    frame.printRowOnPage({{kBlockTitlePercent, title}});
    for (const PrintRow &r : rows)
      frame.printRowOnPage(r);
    onPage = frame.printer().Page() == page ? onPage + 1 : 1;
  }
  return i;
}

} // namespace

void Prt_UHFChannel(PrintFrame &frame, const PrintData &data) {
  // A count outside the list is taken as its nearest bound.
  const int count = std::clamp<int>(data.working.ChannelCount, 0, kMaxChannels);
  std::vector<int> slotOrder;
  slotOrder.reserve(static_cast<std::size_t>(count));
  for (int n = 0; n < count; ++n)
    slotOrder.push_back(data.channels[static_cast<std::size_t>(n)].Slot);
  std::sort(slotOrder.begin(), slotOrder.end());

  const QString heading = GetLangText(kTextHeading);
  if (count == 0) {
    // No channel: one page with the heading alone; the dialog is not needed.
    frame.beginSection(heading);
    frame.endSection();
    return;
  }
  const auto dialog = loadHidden<FrmCHEdit>();
  for (int next = 0; next < count;) {
    frame.beginSection(heading);
    next = Prt_ChannelPage(frame, data.channels, slotOrder, next, count, kBlocksPerPage, *dialog);
    frame.endSection();
  }
}

} // namespace kt36
