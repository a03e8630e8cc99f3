/*
 * Converts two-tone settings between their packed byte records and the positions and texts of the
 * dialog. For the header, RepairTwoToneHeader has to run before TwoToneHeaderToneText if the texts
 * are to show repaired tones, and SaveTwoToneHeader later writes back what changed and derives the
 * decode tones and dividers. Encode entries are instead written cell by cell through the commit
 * functions, while the last three functions steer movement in the grid. Tones are stored in tenths
 * of a hertz, the header's tones A..D low byte first, decode and entry values high byte first.
 */
#include "settings/twotone.h"

#include "core/fielddomain.h"
#include "core/fixedtext.h"
#include "platform/codepage.h"
#include "platform/numeric.h"
#include "settings/valuelists.h"

#include <cmath>

namespace kt36 {

namespace {

using H = TwoToneHeaderType;
using E = TwoToneEntryType;

constexpr double kToneHighest = kTwoToneMaxTenthsHz / 10;
// The lower limit for a tone leaving its box or committed in the grid; the check at OK uses
// kToneLowestAtOk instead.
constexpr double kToneLowestTyped = 288;
constexpr double kToneLowestAtOk = kTwoToneMinTenthsHz / 10;
constexpr double kDividerClock = 9600000;
constexpr int kHeaderDividerFactor = 2;
constexpr int kEntryDividerFactor = 16;

// The stored position of a list whose byte holds the position plus 5.
constexpr int kDurationOffset = kTwoToneDurations.low();

// Tones A..D and the values a tone whose high byte is 0 or 255 is given.
constexpr std::array<int, 4> kToneAt = {H::kToneA, H::kToneB, H::kToneC, H::kToneD};
// In tenths of a hertz, in the order of kToneAt: 3217 is 321.7 Hz.
constexpr std::array<int, 4> kToneRepair = {3217, 9281, 6265, 20438};

QString plainNumber(double value) {
  return platform::shortestText(value);
}

double clampTone(double value, double lowest) {
  if (value > kToneHighest)
    return kToneHighest;
  return value < lowest ? lowest : value;
}

// An exact half goes to the even tenth: 1000.25 Hz is 10002.5 tenths and is stored as 10002.
int tenthsOf(double hz) {
  return static_cast<int>(platform::roundHalfEven(hz * 10));
}

// The fraction is dropped: 321.7 Hz with factor 2 gives 9600000 / 643.4 = 14920.7, stored as
// 14920. Here hz must be above 0, since a division by 0 gives infinity, which has no int value.
int dividerOf(double hz, int factor) {
  return static_cast<int>(std::trunc(kDividerClock / (factor * hz)));
}

QString toneText(int tenths) {
  return platform::formatNumber(tenths / 10.0, QStringLiteral("#0.0"));
}

} // namespace

// ---- Lists -------------------------------------------------------------------------

QStringList TwoToneDurationItems() {
  return TenthsItems(kTwoToneDurations.low(), kTwoToneDurations.high());
}

QStringList TwoToneGapItems() {
  QStringList items;
  // The gap limits count steps of 100 ms, while the items show milliseconds.
  for (int ms = 100 * kTwoToneGaps.low(); ms <= 100 * kTwoToneGaps.high(); ms += 100)
    items << QString::number(ms);
  return items;
}

QStringList TwoToneResetItems() {
  return TenthsItems(kTwoToneResetTimes.low(), kTwoToneResetTimes.high());
}

QStringList TwoToneDecodeFormatItems() {
  QStringList items;
  for (const TwoToneDecodeFormat &f : kTwoToneDecodeFormats)
    items << QString::fromLatin1(f.item);
  return items;
}

std::array<bool, 4> TwoToneBoxesOfFormat(int format) {
  std::array<bool, 4> on{};
  // An unknown format leaves all four boxes off. A negative second index marks a format with one
  // tone only.
  if (format < 0 || format >= static_cast<int>(kTwoToneDecodeFormats.size()))
    return on;
  const TwoToneDecodeFormat &f = kTwoToneDecodeFormats[static_cast<std::size_t>(format)];
  on[static_cast<std::size_t>(f.first)] = true;
  if (f.second >= 0)
    on[static_cast<std::size_t>(f.second)] = true;
  return on;
}

// ---- Tone boxes ----------------------------------------------------------------------

QString ToneBoxAfterFocus(const QString &text) {
  // Text that is no number counts as 0 and so ends at the lower limit, "288"; CheckToneFreqText
  // gives "2000" for the same text.
  const double value = platform::parseNumber(text).value_or(0);
  return plainNumber(clampTone(value, kToneLowestTyped));
}

QString CheckToneFreqText(const QString &text) {
  const auto value = platform::parseNumber(text);
  if (!value)
    return QStringLiteral("2000");
  return plainNumber(clampTone(*value, kToneLowestAtOk));
}

// ---- Header ---------------------------------------------------------------------------

TwoToneHeaderPositions TwoToneHeaderShownPositions(const TwoToneHeaderType &h) {
  const auto &b = h.Bytes;
  // Only the first three durations carry the offset; the last two timings are stored as plain
  // positions. A duration byte below the offset gives a negative position: 3 becomes 3 - 5 = -2.
  return {b[H::kDecodeFormat],
          b[H::kDecodeResponse],
          {b[H::kDuration1] - kDurationOffset, b[H::kDuration2] - kDurationOffset,
           b[H::kDuration3] - kDurationOffset, b[H::kDuration4], b[H::kDecodeTime]}};
}

std::array<bool, 4> RepairTwoToneHeader(TwoToneHeaderType &h) {
  if (h.Bytes[H::kSideTone] > 1)
    h.Bytes[H::kSideTone] = 0;
  std::array<bool, 4> repaired{};
  for (std::size_t k = 0; k < kToneAt.size(); ++k) {
    // The tones are stored low byte first, so the high byte is the second one. A high byte of 0
    // means at most 255 tenths (25.5 Hz), and 255 means at least 65280 tenths (6528 Hz).
    const byte high = h.Bytes[static_cast<std::size_t>(kToneAt[k] + 1)];
    repaired[k] = high == 0 || high == 255;
    if (repaired[k])
      h.setLowFirst(kToneAt[k], kToneRepair[k]);
  }
  return repaired;
}

QString TwoToneHeaderToneText(const TwoToneHeaderType &h, int k) {
  return toneText(h.lowFirst(kToneAt[static_cast<std::size_t>(k)]));
}

std::array<QString, 4> SaveTwoToneHeader(TwoToneHeaderType &h, const TwoToneHeaderControls &c) {
  auto &b = h.Bytes;
  // A control the user did not change leaves its byte alone, so a stored value that no list item
  // stands for survives OK.
  const auto store = [&b](bool changed, int at, int value) {
    if (changed)
      b[static_cast<std::size_t>(at)] = static_cast<byte>(value);
  };
  store(c.decodeChoiceChanged, H::kDecodeResponse, c.decodeChoice);
  store(c.timingChanged[3], H::kDuration4, c.timing[3]);
  store(c.timingChanged[2], H::kDuration3, c.timing[2] + kDurationOffset);
  store(c.timingChanged[0], H::kDuration1, c.timing[0] + kDurationOffset);
  store(c.timingChanged[1], H::kDuration2, c.timing[1] + kDurationOffset);
  store(c.timingChanged[4], H::kDecodeTime, c.timing[4]);
  store(c.sideToneChanged, H::kSideTone, c.sideTone);

  std::array<QString, 4> shown;
  std::array<double, 4> hz{};
  // All four texts are checked, changed or not, because the decode format may name a tone that was
  // not edited.
  for (std::size_t k = 0; k < shown.size(); ++k) {
    shown[k] = CheckToneFreqText(c.tones[k]);
    hz[k] = platform::parseNumber(shown[k]).value_or(0);
  }

  // The lists always show an item; a format outside them reads as the first.
  const int format =
      c.decodeFormat >= 0 && c.decodeFormat < static_cast<int>(kTwoToneDecodeFormats.size())
          ? c.decodeFormat
          : 0;
  store(c.decodeFormatChanged, H::kDecodeFormat, format);
  const TwoToneDecodeFormat &f = kTwoToneDecodeFormats[static_cast<std::size_t>(format)];
  // The decode tones and dividers are copies derived from the format and the tones it names, so a
  // change to any of these rebuilds them. A changed tone that the format does not use leaves them
  // as they are.
  const bool decodeChanged = c.decodeFormatChanged ||
                             c.toneChanged[static_cast<std::size_t>(f.first)] ||
                             (f.second >= 0 && c.toneChanged[static_cast<std::size_t>(f.second)]);
  if (decodeChanged) {
    const double f1 = hz[static_cast<std::size_t>(f.first)];
    const double f2 = f.second >= 0 ? hz[static_cast<std::size_t>(f.second)] : 0;
    h.setHighFirst(H::kDecodeTone1, tenthsOf(f1));
    h.setHighFirst(H::kDecodeDivider1, dividerOf(f1, kHeaderDividerFactor));
    // With a format of one tone f2 is 0, and the second tone and divider are cleared so that no
    // values of an earlier format remain.
    if (f2 > 0) {
      h.setHighFirst(H::kDecodeTone2, tenthsOf(f2));
      h.setHighFirst(H::kDecodeDivider2, dividerOf(f2, kHeaderDividerFactor));
    } else {
      h.setHighFirst(H::kDecodeTone2, 0);
      h.setHighFirst(H::kDecodeDivider2, 0);
    }
  }
  for (std::size_t k = 0; k < kToneAt.size(); ++k)
    if (c.toneChanged[k])
      h.setLowFirst(kToneAt[k], tenthsOf(hz[k]));
  return shown;
}

QString CheckedToneBoxText(const QString &text) {
  // Compared as numbers, so "1000.0" keeps its spelling although the checked text may be written
  // differently; "abc" has no number and becomes "2000".
  const QString checked = CheckToneFreqText(text);
  return platform::parseNumber(checked) == platform::parseNumber(text) ? text : checked;
}

// ---- Encode entries ---------------------------------------------------------------------

std::array<QString, 3> TwoToneEntryCells(const TwoToneEntryType &e) {
  // A first divider of 0 counts as an empty entry even when the Empty flag is not set. The second
  // tone likewise shows only with a divider other than 0.
  if (e.Empty != 0 || e.highFirst(E::kDivider1) == 0)
    return {};
  return {toneText(e.highFirst(E::kTone1)),
          e.highFirst(E::kDivider2) != 0 ? toneText(e.highFirst(E::kTone2)) : QString(),
          platform::decodeText(e.Name.text())};
}

ToneCellCommit CommitToneCell(TwoToneEntryType &e, int column, const QString &text) {
  const auto value = platform::parseNumber(text);
  if (!value) {
    // An entry cannot exist without its first tone, so clearing column 1 also wipes the second
    // tone and the name, and the true in the result reports this. Clearing the second tone touches
    // nothing else.
    if (column == 1) {
      e.Empty = 1;
      e.Bytes.fill(0);
      e.Name.assign("");
      return {QString(), true};
    }
    e.setHighFirst(E::kDivider2, 0);
    e.setHighFirst(E::kTone2, 0);
    return {};
  }
  // A typed "100" is raised to 288 Hz and stored as 2880 tenths with the divider 9600000 / (16 *
  // 288) = 2083.
  const double hz = clampTone(*value, kToneLowestTyped);
  const int tenths = tenthsOf(hz);
  const int divider = dividerOf(hz, kEntryDividerFactor);
  if (column == 1) {
    e.Empty = 0;
    e.setHighFirst(E::kDivider1, divider);
    e.setHighFirst(E::kTone1, tenths);
  } else {
    e.setHighFirst(E::kDivider2, divider);
    e.setHighFirst(E::kTone2, tenths);
  }
  return {platform::formatNumber(hz, QStringLiteral("#0.0")), false};
}

QString CommitNameCell(TwoToneEntryType &e, const QString &text) {
  const QString name = TrimNull(text);
  e.Name.assign(platform::encodeTextCut(name, static_cast<int>(e.Name.size())));
  return name;
}

bool TwoToneCellMayOpen(int row, int col, bool firstToneCellEmpty, int openRow, int openCol,
                        const QString &toneEditorText) {
  // Only the second tone and the name depend on the first tone; other columns open freely.
  if (col != 2 && col != 3)
    return true;
  if (!firstToneCellEmpty)
    return true;
  // A first tone still being typed in this row's open editor counts before it is committed,
  // provided its text is a number.
  return row == openRow && openCol == 1 && platform::IsNumeric(toneEditorText);
}

int TwoToneNextRow(int row) {
  // Rows count from 1, and the last one wraps to the first.
  return row < kTwoToneEntries ? row + 1 : 1;
}

TwoToneCell TwoToneEnterTarget(int row, int col, bool editorEmpty) {
  // With the first tone left empty, the row's other cells have nothing to belong to, so Enter
  // skips them. Otherwise it goes from column 1 to 2 to 3 and on to the next row.
  if (col == 1 && editorEmpty)
    return {TwoToneNextRow(row), 1};
  if (col < 3)
    return {row, col + 1};
  return {TwoToneNextRow(row), 1};
}

} // namespace kt36
