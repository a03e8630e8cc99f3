/*
 * Turns the texts of the batch editor's boxes and lists into canonical texts and into values for
 * channel fields. NormaliseBatchBox picks a rule for each box and rewrites the text in place; for
 * offsets and steps that rule converts to whole 10 Hz counts, snaps the count and formats it
 * again. CombinedToneList lays down the order of the tone items and ParseToneText reads an item
 * back by its position and text, so the two have to change together. Band limits are read from
 * state() at each call and not kept here.
 */
#include "channel/batchinput.h"

#include "core/fixedtext.h"
#include "core/formhelpers.h"
#include "core/freq.h"
#include "core/langtext.h"
#include "core/state.h"
#include "core/tables.h"
#include "platform/numeric.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kt36 {

namespace {

constexpr int kTextBatchToneOff = 4070;
constexpr int kTextBatchCustomTone = 4030;

} // namespace

using platform::IsNumeric;
using platform::parseNumber;
using platform::roundHalfEven;

namespace {

constexpr double kRangeUnitsPerMHz = 100000.0; // 10 Hz units in a MHz
constexpr double kUnitsPerKHz = 100.0;         // 10 Hz units in a kHz
constexpr double kMaxStepKHz = 1000.0;
constexpr int kFirstRangeChannel = 1;
constexpr int kLastRangeChannel = 199;
const QString kRangeBoxPattern = QStringLiteral("#0.00000");

// The widest offset that can still matter: from the lowest transmit limit to
// the highest, in 10 Hz units.
long long transmitSpanUnits() {
  // Minimum and maximum are taken over both bands, so neither band has to be the lower one.
  const ProgramState &s = state();
  const double low = std::min(s.TxLowLimit[0], s.TxLowLimit[1]);
  const double high = std::max(s.TxHighLimit[0], s.TxHighLimit[1]);
  return roundHalfEven((high - low) * kRangeUnitsPerMHz);
}

// Box 9 follows box 8 and box 11 follows box 10: a step never has more digits
// than the identifier it steps.
void cutToLengthOf(QString &box, const QString &partner) {
  // The left end is kept: "125" beside the partner "10" becomes "12". The partner is used as it
  // stands, so its own box has to be normalised first.
  if (partner.size() < box.size())
    box.truncate(partner.size());
}

// A start frequency box: clamped and snapped into the bands without warning,
// then onto its band's raster.
QString normalisedStartFrequency(const QString &text, bool isRx) {
  // The clamp has to run before StepDataFre, which does not clamp and treats a frequency outside
  // both bands as one of band 0.
  const QString valid = FreqTextToValid(text, isRx, false);
  const double f = parseNumber(valid).value_or(isRx ? DefaultRxFreq(false) : DefaultTxFreq(false));
  return platform::formatNumber(StepDataFre(f, isRx), kRangeBoxPattern);
}

} // namespace

// ---- Value boxes ------------------------------------------------------------

void NormaliseBatchBox(BatchBoxTexts &boxes, int index) {
  // Checked before the cast below, which would turn a negative index into a huge subscript.
  if (index < 0 || index >= kBatchBoxCount)
    return;
  QString &box = boxes[static_cast<std::size_t>(index)];
  switch (index) {
  case BoxRxStart:
  case BoxTxStart:
    box = normalisedStartFrequency(box, index == BoxRxStart);
    break;
  case BoxRxStep:
  case BoxTxStep:
    // Setting the box runs its change rule, which caps the step.
    box = StepBoxText(StepData(box));
    break;
  case BoxOffset:
    box = StepDataFree(box);
    break;
  case BoxDecodeInterval:
  case BoxEncodeInterval:
  case BoxStartId:
    box = DefaultData(box, QStringLiteral("0"));
    break;
  case BoxIdStep:
    box = DefaultData(box, QStringLiteral("0"));
    cutToLengthOf(box, boxes[BoxStartId]);
    break;
  case BoxIdentifier:
    box = DefaultData(box, QStringLiteral("000"));
    // One or two characters do not make an identifier: "12" becomes "000", "123" stays.
    if (box.size() <= 2)
      box = QStringLiteral("000");
    break;
  case BoxIdentifierStep:
    box = DefaultData(box, QStringLiteral("0"));
    cutToLengthOf(box, boxes[BoxIdentifier]);
    break;
  default:
    break;
  }
}

QString StepBoxText(const QString &text) {
  const auto value = parseNumber(text);
  return value && *value > kMaxStepKHz ? QStringLiteral("1000") : text;
}

QString RangeBoxText(const QString &text) {
  const auto value = parseNumber(text);
  // The negated comparison also catches a NaN, which fails every ordered comparison; 0.9 ends at 1
  // as well.
  if (!value || !(*value >= kFirstRangeChannel))
    return QString::number(kFirstRangeChannel);
  if (*value > kLastRangeChannel)
    return QString::number(kLastRangeChannel);
  // Both bounds have been tested by now, so the cast cannot overflow: 198.9 gives 198, while 199.5
  // has already become 199.
  return QString::number(static_cast<int>(std::trunc(*value)));
}

EditorCharRule batchBoxCharRule(int index) {
  // A range test on the enum values: boxes 0 to 4 must stay contiguous for the point to be
  // accepted in each of them.
  if (index >= BoxRxStart && index <= BoxTxStep)
    return isFrequencyChar;
  if (index == BoxNamePrefix)
    return isLetterOrDigitChar;
  return isDigitChar;
}

bool BatchBoxKeyPress(int &keyAscii, EditorCharRule allowed) {
  if (keyAscii == platform::kKeyReturn) { // Enter
    keyAscii = 0;
    return true;
  }
  filterEditorKey(keyAscii, allowed);
  return false;
}

// ---- Raster functions -----------------------------------------------------------

double StepDataFre(double frequency, bool isRx) {
  const ProgramState &s = state();
  const auto &low = isRx ? s.RxLowLimit : s.TxLowLimit;
  const auto &high = isRx ? s.RxHighLimit : s.TxHighLimit;
  int band = 0;
  // Band 1 is taken only when band 0 does not hold the frequency, so band 0's raster applies where
  // the two overlap.
  if (!(low[0] <= frequency && frequency <= high[0]) &&
      (low[1] <= frequency && frequency <= high[1]))
    band = 1;
  return isRx ? SnapRxInBand(frequency, band) : SnapTxInBand(frequency, band);
}

QString StepDataFree(const QString &text) {
  long long units = roundHalfEven(parseNumber(text).value_or(0.0) * kRangeUnitsPerMHz);
  // The 32-bit limit is 2147483647 units, about 21474.8 MHz. The sign survives the cut, so a huge
  // negative offset becomes minus the span.
  if (units > std::numeric_limits<std::int32_t>::max() ||
      units < std::numeric_limits<std::int32_t>::min()) {
    const long long span = transmitSpanUnits();
    units = units < 0 ? -span : span;
  }
  // Snapping comes after the cut because the span itself need not lie on the raster.
  units = SnapCountToRaster(units);
  return platform::formatNumber(static_cast<double>(units) / kRangeUnitsPerMHz, kRangeBoxPattern);
}

QString StepData(const QString &text) {
  const long long units =
      SnapCountToRaster(roundHalfEven(parseNumber(text).value_or(0.0) * kUnitsPerKHz));
  return platform::shortestText(static_cast<double>(units) / kUnitsPerKHz);
}

QString DefaultData(const QString &text, const QString &defaultText) {
  return IsNumeric(text) ? text : defaultText;
}

// ---- Custom CTCSS tone box ------------------------------------------------------

bool CustomToneKeyPress(int &keyAscii) {
  return BatchBoxKeyPress(keyAscii, isFrequencyChar);
}

// ---- The combined tone list -------------------------------------------------------

QStringList CombinedToneList() {
  QStringList list;
  list.reserve(kCombinedToneCount);
  // The order of these appends makes the positions: 1 off item, 51 CTCSS tones, the custom tone at
  // 52, then the DCS items from 53. The position constants and ParseToneText depend on it.
  list << GetLangText(kTextBatchToneOff);
  list << CtcssToneTexts();
  list << GetLangText(kTextBatchCustomTone);
  list << DcsItemTexts();
  return list;
}

// ---- Decoders of list items ----------------------------------------------------------

void ParseToneText(const QString &text, int position, int16 &toneType, int16 &ctcssIndex,
                   int16 &dcsCode, int16 &dcsPolarity) {
  if (position == kCombinedNoTone) {
    toneType = 0;
    return;
  }
  if (IsNumeric(text) || TrimNull(text) == GetLangText(kTextBatchCustomTone)) {
    toneType = 1;
    // CTCSS indexes count from 0 and list positions from 1: position 1 gives index 0, position 10
    // gives 9.
    ctcssIndex = static_cast<int16>(std::clamp(position - 1, 0, kCustomCtcssIndex));
    return;
  }
  if (text.size() != 5 || text.at(0) != QLatin1Char('D')) {
    toneType = 0;
    return;
  }
  // Three octal digits: anything else names no DCS code.
  const QString digits = text.mid(1, 3);
  // Tested separately because toInt in base 8 returns 0 on failure, which would make "D089N" look
  // like code 000.
  bool octal = true;
  for (const QChar c : digits)
    octal = octal && c >= QLatin1Char('0') && c <= QLatin1Char('7');
  if (!octal) {
    toneType = 0;
    return;
  }
  const QChar polarity = text.at(4);
  if (polarity == QLatin1Char('N')) {
    dcsPolarity = 0;
  } else if (polarity == QLatin1Char('I')) {
    dcsPolarity = 1;
  } else {
    toneType = 0;
    return;
  }
  toneType = 2;
  // The digits are octal, so "D023N" stores 2 * 8 + 3 = 19.
  dcsCode = static_cast<int16>(digits.toInt(nullptr, 8));
}

int16 NumberFromText(const QString &text, int16 defaultValue, const QString &characters) {
  if (text.isEmpty())
    return defaultValue;
  QString rest = text;
  for (const QChar c : characters)
    rest.remove(c, Qt::CaseSensitive);
  // The failure marker lies outside the 16-bit range, so the one test below handles both a text
  // that is no number and a number too large.
  const std::int32_t value = ValOrDefault(rest, std::numeric_limits<std::int32_t>::min());
  if (value < std::numeric_limits<int16>::min() || value > std::numeric_limits<int16>::max())
    return defaultValue;
  return static_cast<int16>(value);
}

} // namespace kt36
