/*
 * Decides which squelch modes the channel dialog offers, how stored values appear in its boxes,
 * and what OK does. okActionFor judges the slot and the two frequency texts first;
 * writeChannelFields then fills the record for a modified or appended channel and returns the
 * converted texts for the boxes. Frequencies are added and subtracted as whole 10 Hz counts, and
 * numbers bound for the record are limited to 16 bits instead of wrapping. No state is kept
 * between calls.
 */
#include "channel/cheditlogic.h"

#include "core/channels.h"
#include "core/freq.h"
#include "platform/numeric.h"

#include <cmath>
#include <limits>

namespace kt36 {

namespace {

constexpr int kPttIdCodeLength = 5;
constexpr int kFirstExtraDisplayGap = 3; // the value the list has no item for

// Saturates at the ends of the range: 40000 gives 32767, where a bare cast would give a negative
// number.
int16 toInt16(long long value) {
  if (value < std::numeric_limits<int16>::min())
    return std::numeric_limits<int16>::min();
  if (value > std::numeric_limits<int16>::max())
    return std::numeric_limits<int16>::max();
  return static_cast<int16>(value);
}

// A list position as a stored value: nothing chosen stores 0.
int16 storedListValue(int index) {
  return index < 0 ? 0 : toInt16(index);
}

// An entry number a list item shows; 0 for no item.
int16 entryNumber(const QString &text) {
  const auto value = platform::parseNumber(text);
  if (!value || !std::isfinite(*value))
    return 0;
  // The cut to plus or minus 1e9 keeps the rounded value within integer range; toInt16 then limits
  // it further, so "1e12" ends as 32767.
  return toInt16(platform::roundHalfEven(std::fmax(std::fmin(*value, 1e9), -1e9)));
}

long long tenHertzUnits(const QString &mhz) {
  const auto value = platform::parseNumber(mhz);
  return value ? platform::roundHalfEven(*value * 100000.0) : 0;
}

} // namespace

// ---- Squelch modes ------------------------------------------------------------------

SquelchOffer squelchModesOffered(bool tonePresent, bool signallingPresent) {
  // The case with both present has to come first: either single test below would match it too and
  // drop modes 3 and 4.
  if (tonePresent && signallingPresent)
    return {{0, 1, 2, 3, 4}, -1};
  if (tonePresent)
    return {{0, 1}, 1};
  if (signallingPresent)
    return {{0, 2}, -1};
  return {{0}, -1};
}

// ---- Display ----------------------------------------------------------------------------

QString transmitTextForDisplay(const QString &rxText, const QString &offsetText, int shiftDir) {
  if (rxText.isEmpty())
    return QString();
  // The sum is done in whole units to keep binary fractions out: 430.025 with offset 5 and
  // direction 1 is 43002500 - 500000 = 42502500, shown as "425.02500".
  long long units = tenHertzUnits(rxText);
  if (!offsetText.isEmpty() && shiftDir == 1)
    units -= tenHertzUnits(offsetText);
  else if (!offsetText.isEmpty() && shiftDir == 2)
    units += tenHertzUnits(offsetText);
  return platform::formatNumber(static_cast<double>(units) / 100000.0, QStringLiteral("#.00000"));
}

std::array<QString, kNameBoxCount> nameBoxTexts(const QString &name) {
  std::array<QString, kNameBoxCount> boxes;
  // mid gives an empty string past the end, so a short name needs no length check.
  for (int i = 0; i < kNameBoxCount; ++i)
    boxes[static_cast<std::size_t>(i)] = name.mid(i, 1);
  return boxes;
}

int extraDisplayItem(int value) {
  // Values past the gap move down by one: 4 becomes item 3 and 10 becomes item 9. Value 3 would
  // come out as item 2, which belongs to value 2, hence the explicit test for it below.
  const int item = value < kFirstExtraDisplayGap ? value : value - 1;
  if (value == kFirstExtraDisplayGap || item < 0 || item >= kExtraDisplayItemCount)
    return 0;
  return item;
}

int extraDisplayValue(int item) {
  if (item < 0)
    return 0;
  return item >= kFirstExtraDisplayGap ? item + 1 : item;
}

QString completePttIdCode(const QString &code) {
  QString completed = code;
  // Only pads: "12" becomes "12000", and a code of five or more characters is returned unchanged.
  while (completed.size() < kPttIdCodeLength)
    completed += QLatin1Char('0');
  return completed;
}

QString customCtcssBoxText(int tenths) {
  return platform::formatNumber(tenths / 10.0, QStringLiteral("#.0"));
}

// ---- OK -------------------------------------------------------------------------------------

OkAction okActionFor(int slot, const QString &rxText, const QString &txText, bool channelExists) {
  // A slot outside the list's slots has nothing to write to.
  const bool slotExists = slot >= kSlotHiddenChannel && slot <= kLastSlot;
  // Blank text is handled before the number test, which would otherwise refuse it and leave no way
  // to delete a channel. Only an existing memory channel is deleted; other slots apart from VFO2
  // end in Nothing.
  if (rxText.trimmed().isEmpty()) {
    if (slot == kSlotVFO2)
      return OkAction::RefuseVfoNull;
    if (slotExists && slot <= kLastMemorySlot && channelExists)
      return OkAction::Delete;
    return OkAction::Nothing;
  }
  // Only an empty box clears a channel: a slip such as "431.0.25" or a lone
  // point is refused rather than taken as "no frequency".
  if (!platform::IsNumeric(rxText))
    return OkAction::RefuseRxText;
  if (!txText.isEmpty() && !platform::IsNumeric(txText))
    return OkAction::RefuseTxText;
  // Comes after the text checks, so a malformed frequency is refused even for a slot that cannot
  // be written.
  if (!slotExists)
    return OkAction::Nothing;
  return channelExists ? OkAction::Modify : OkAction::Append;
}

ChannelEditShown writeChannelFields(ChannelRecord &record, const ChannelEditControls &c,
                                    bool append) {
  ChannelEditShown shown;
  record.Valid = 1;
  record.StepIndex = storedListValue(c.stepIndex);

  // An appended record starts from zeros, so its frequencies must be written whatever the change
  // flags say.
  const bool rxChanged = append || c.rxChanged;
  shown.rxText = rxChanged ? RxTextToValid(c.rxText, true) : c.rxText;
  if (rxChanged)
    record.RxFreq.assignAscii(FreqTextToStored(shown.rxText));

  QString name;
  // An empty box becomes a space so that later characters keep their places: "A", empty, "B" gives
  // "A B".
  for (const QString &box : c.nameBoxes)
    name += box.isEmpty() ? QStringLiteral(" ") : box;
  record.Name.assign(channelNameBytes(name));

  // An empty transmit box is a simplex channel.
  if (rxChanged || c.txChanged) {
    // A change in either box commits both frequencies, since direction and offset depend on the
    // pair. An empty transmit box takes the receive text already clamped above.
    const QString tx = TxTextToValid(c.txText.isEmpty() ? shown.rxText : c.txText, true);
    commitShownFrequencies(record, shown.rxText, tx);
  }
  // Read back after the commit, so the dialog shows what the record holds; if neither box changed,
  // these are the stored values.
  shown.shiftDir = record.ShiftDir;
  shown.offsetText = StoredOffsetToText(record.Offset.asciiText());

  record.Bandwidth = storedListValue(c.bandwidth);
  record.Power = storedListValue(c.power);
  record.De_CTC_Type = storedListValue(c.deType);
  record.En_CTC_Type = storedListValue(c.enType);
  record.Scrambler = storedListValue(c.scrambler);
  record.DtmfPttId = storedListValue(c.dtmfPttId);
  record.FiveTonePttId = storedListValue(c.fiveTonePttId);
  record.SquelchMode = storedListValue(c.squelchMode);
  record.ExtraDisplay = toInt16(extraDisplayValue(c.extraDisplayIndex));
  record.BusyLock = storedListValue(c.busyLock);
  record.OptSignal = c.dtmfChosen ? 1 : 0;
  // These two lists are stored by the number their item shows, not by position, because a list may
  // skip entries not in use.
  record.TwoToneIndex = entryNumber(c.twoToneText);
  record.FiveToneIndex = entryNumber(c.fiveToneText);
  record.TxInhibit = toInt16(c.txInhibit);
  record.De_CTCSS = storedListValue(c.deCtcss);
  record.En_CTCSS = storedListValue(c.enCtcss);
  record.De_CDCSS = storedListValue(c.deCdcss);
  record.En_CDCSS = storedListValue(c.enCdcss);
  record.De_DcsInvert = toInt16(c.deInvert);
  record.En_DcsInvert = toInt16(c.enInvert);
  record.DtmfCodeIndex = storedListValue(c.dtmfCodeIndex);
  record.Reverse = toInt16(c.reverse);
  record.TalkAround = toInt16(c.talkAround);
  record.Compander = toInt16(c.compander);
  record.ScanFlag = toInt16(c.scanFlag);
  record.PttIdDecode = toInt16(c.pttIdDecode);
  record.PttIdCode.assignAscii(c.pttIdCode);

  // The record takes its value from the normalised text, so box and record agree: "151.1" is
  // stored as 1511. Rounding absorbs the binary error of the multiplication.
  shown.customCtcssText = NormalizeCtcssText(c.customCtcssText);
  const auto tone = platform::parseNumber(shown.customCtcssText);
  record.CustomCtcss = toInt16(tone ? platform::roundHalfEven(*tone * 10.0) : 0);

  // The PTT-ID flag is not edited: a new channel takes the hidden box's value.
  if (append)
    record.PttIdFlag = toInt16(c.pttIdFlag);
  return shown;
}

} // namespace kt36
