/*
 * Converts frequencies between typed, stored and shown text and forces them onto values the band
 * plan allows. Typed text passes through RxTextToValid or TxTextToValid into the clamp functions,
 * which snap a value inside a band and hand one outside to NearestBandLimit. The limits live in
 * the shared program state: ParseBandPlan writes those for UHF (index 0) and VHF (index 1), so a
 * newly accepted plan changes what later checks allow, while the FM limits are only read here. The
 * functions that convert to and from stored digits do no band check, so validation has to come
 * before storing.
 */
#include "core/freq.h"

#include "core/fixedtext.h"
#include "core/langtext.h"
#include "core/messagetexts.h"
#include "core/state.h"
#include "platform/msgbox.h"
#include "platform/numeric.h"

#include <QStringList>

#include <cmath>
#include <cstdlib>
#include <optional>

namespace kt36 {

using platform::formatNumber;
using platform::IsNumeric;
using platform::parseNumber;
using platform::roundHalfEven;

namespace {

constexpr long long kStoredMax = 999999999;  // nine digits of 10 Hz
constexpr long long kFmStoredMax = 99999999; // eight digits of 100 Hz
constexpr double kUnitsPerMHz = 100000.0;    // 10 Hz units
const QString kShownFreqPattern = QStringLiteral("000.00000");
const QString kShownOffsetPattern = QStringLiteral("0.00000");
const QString kShownFmPattern = QStringLiteral("#0.0000");
// Marks a stored field without a value. The readers test for it before the numeric check, so such
// a field shows as empty, or as a zero offset, without the "Not IsNumeric" message.
const QString kNoFrequency9 = QStringLiteral("FFFFFFFFF");
const QString kNoFrequency8 = QStringLiteral("FFFFFFFF");
const QString kNotNumeric = QStringLiteral("Not IsNumeric");

void warnBand() {
  platform::showMessage(messageText(MessageText::FrequencyCorrected), platform::MsgButtons::Ok,
                        platform::MsgIcon::Exclamation);
}

void sayNotNumeric() {
  platform::showMessage(kNotNumeric);
}

// A value in MHz as whole 10 Hz units, so that raster tests are exact.
long long toUnits(double mhz) {
  return roundHalfEven(mhz * kUnitsPerMHz);
}
double fromUnits(long long units) {
  return static_cast<double>(units) / kUnitsPerMHz;
}

long long clampLL(long long v, long long lo, long long hi) {
  return v < lo ? lo : v > hi ? hi : v;
}

// A stored digit text read as "dddd.ddddd": its first four characters, a
// point, the rest. Nothing when that does not read as a number.
std::optional<double> storedDigitsValue(const QString &stored) {
  if (!IsNumeric(stored))
    return std::nullopt;
  // The split after four characters undoes the scaling of FreqTextToStored: 433.5 MHz is stored as
  // "043350000" and read back as "0433.50000". The leading zero matters, since without it the
  // point would land one digit too far right.
  return parseNumber(stored.left(4) + QLatin1Char('.') + stored.mid(4));
}

// Refers into the program state instead of copying, so a Limits value follows a band plan that is
// parsed while it is held.
struct Limits {
  const std::array<double, 2> &low;
  const std::array<double, 2> &high;
};

Limits limitsOf(int kind) {
  const ProgramState &s = state();
  if (kind == TransmitLimits)
    return {s.TxLowLimit, s.TxHighLimit};
  return {s.RxLowLimit, s.RxHighLimit};
}

// The raster is counted from the band's low edge, not from zero. With a low edge of 400 MHz,
// 400.013 lies 1300 units above it; that count becomes 1250 and the result is 400.0125. A value
// inside the band cannot fall below the edge, because the count moves toward zero.
double snapInBand(double f, double bandLow) {
  const long long low = toUnits(bandLow);
  return fromUnits(low + SnapCountToRaster(toUnits(f) - low));
}

// Both limits belong to the band, and band 0 wins if the bands overlap. Snapping is silent; `warn`
// matters only for a value outside both bands.
double clampInBands(double f, bool warn, int kind) {
  const Limits l = limitsOf(kind);
  for (int band = 0; band < 2; ++band) {
    if (l.low[band] <= f && f <= l.high[band])
      return snapInBand(f, l.low[band]);
  }
  return NearestBandLimit(f, warn, kind);
}

// "400 - 510 MHz": the low limit before the first blank, the high limit between
// the second and the third blank.
bool parseRange(const QString &text, double &low, double &high) {
  // Empty parts are kept by the split, so the blanks must be single: "400 - 510 MHz" gives "400",
  // "-", "510", "MHz", while a doubled or leading blank shifts the numbers and the range is
  // refused or misread.
  const QStringList parts = text.split(QLatin1Char(' '));
  if (parts.size() < 3)
    return false;
  const auto lo = parseNumber(parts[0]);
  const auto hi = parseNumber(parts[2]);
  if (!lo || !hi)
    return false;
  low = *lo;
  high = *hi;
  return true;
}

// The text after `opener` up to the next ")".
std::optional<QString> bandPart(const QString &plan, const QString &opener) {
  const qsizetype at = plan.indexOf(opener);
  if (at < 0)
    return std::nullopt;
  const qsizetype from = at + opener.size();
  const qsizetype close = plan.indexOf(QLatin1Char(')'), from);
  if (close < 0)
    return std::nullopt;
  return plan.mid(from, close - from);
}

} // namespace

// ---- Stored and shown forms -------------------------------------------------

QString FreqTextToStored(const QString &text) {
  const auto value = parseNumber(text);
  if (!value)
    return QString();
  // Clamping keeps the text at nine digits: a negative value is stored as zeros and one above
  // 9999.99999 MHz as nine nines.
  const long long units = clampLL(toUnits(*value), 0, kStoredMax);
  return QString::number(units).rightJustified(9, QLatin1Char('0'));
}

QString StoredFreqToText(const QString &stored) {
  const QString s = TrimNull(stored);
  if (s.isEmpty() || s == kNoFrequency9)
    return QString();
  const auto value = storedDigitsValue(s);
  if (!value) {
    sayNotNumeric();
    return platform::shortestText(state().RxLowLimit[0]);
  }
  return formatNumber(*value, kShownFreqPattern);
}

QString StoredOffsetToText(const QString &stored) {
  const QString s = TrimNull(stored);
  if (s.isEmpty() || s == kNoFrequency9)
    return kShownOffsetPattern;
  const auto value = storedDigitsValue(s);
  if (!value) {
    sayNotNumeric();
    return kShownOffsetPattern;
  }
  return formatNumber(*value, kShownOffsetPattern);
}

QString StoredFmToText(const QString &stored) {
  const QString s = TrimNull(stored);
  if (s.isEmpty() || s == kNoFrequency8)
    return QString();
  if (!IsNumeric(s)) {
    sayNotNumeric();
    return formatNumber(state().FmLowLimit, kShownFmPattern);
  }
  if (s.contains(QLatin1Char('.')))
    return s;
  // Only eight characters carry the fixed split into four MHz digits and four decimals: "00985000"
  // is read as "0098.5000". A numeric text of another length is taken as plain MHz.
  std::optional<double> value;
  if (s.size() == 8)
    value = parseNumber(s.left(4) + QLatin1Char('.') + s.right(4));
  if (!value)
    value = parseNumber(s);
  return formatNumber(*value, kShownFmPattern);
}

QString FmTextToStored(const QString &text) {
  // Empty and unreadable input stay distinct in the stored form, although StoredFmToText shows
  // both as empty.
  if (text.isEmpty())
    return QString();
  const auto value = parseNumber(text);
  if (!value)
    return kNoFrequency8;
  const long long units = clampLL(roundHalfEven(*value * 10000.0), 0, kFmStoredMax);
  return QString::number(units).rightJustified(8, QLatin1Char('0'));
}

QString NormalizeCtcssText(const QString &text) {
  const auto value = parseNumber(text);
  // The range is tested before rounding to one decimal, so 254.14 is refused even though it would
  // print as 254.1.
  if (value && *value >= 62.5 && *value <= 254.1)
    return formatNumber(*value, QStringLiteral("#.0"));
  return QStringLiteral("151.1");
}

// ---- Band plan ----------------------------------------------------------------

bool ParseBandPlan() {
  ProgramState &s = state();
  const auto uhf = bandPart(s.BandPlanText, QStringLiteral("UHF("));
  const auto vhf = bandPart(s.BandPlanText, QStringLiteral("VHF("));
  if (!uhf || !vhf)
    return false;

  std::array<QString, 2> rxText{*uhf, *vhf};
  std::array<QString, 2> txText{*uhf, *vhf};
  const QString rxMark = QStringLiteral("RX:");
  // The leading blank belongs to the mark, so the receive part ends without one. "RX:400 - 510
  // TX:400 - 470" yields "400 - 510" and "400 - 470". Unless both marks are present in this order,
  // the whole text serves both directions.
  const QString txMark = QStringLiteral(" TX:");
  const qsizetype rxAt = uhf->indexOf(rxMark);
  const qsizetype txAt = uhf->indexOf(txMark);
  const bool split = rxAt >= 0 && txAt >= 0 && txAt > rxAt;
  if (split) {
    rxText[0] = uhf->mid(rxAt + rxMark.size(), txAt - rxAt - rxMark.size());
    txText[0] = uhf->mid(txAt + txMark.size());
  }

  // The numbers are collected in locals and reach the state only after each range has parsed, so a
  // failure halfway cannot leave limits of two different plans mixed.
  std::array<double, 2> rxLow{}, rxHigh{}, txLow{}, txHigh{};
  for (int band = 0; band < 2; ++band) {
    if (!parseRange(rxText[band], rxLow[band], rxHigh[band]))
      return false;
    // Transmit starts as a copy of receive; a split plan then replaces the UHF pair only.
    txLow[band] = rxLow[band];
    txHigh[band] = rxHigh[band];
  }
  // Only the UHF band may transmit on a narrower range than it receives.
  if (split && !parseRange(txText[0], txLow[0], txHigh[0]))
    return false;

  s.RxBandText = rxText;
  s.TxBandText = txText;
  s.RxLowLimit = rxLow;
  s.RxHighLimit = rxHigh;
  s.TxLowLimit = txLow;
  s.TxHighLimit = txHigh;
  return true;
}

// The result is the band index plus one. It must not be passed unchanged to SnapRxInBand or
// SnapTxInBand, where 1 selects VHF.
int BandOfFreqText(const QString &text) {
  const auto f = parseNumber(TrimNull(text));
  if (!f)
    return 0;
  const ProgramState &s = state();
  if (s.RxLowLimit[0] <= *f && *f <= s.RxHighLimit[0])
    return 1;
  if (s.RxLowLimit[1] <= *f && *f <= s.RxHighLimit[1])
    return 2;
  return 0;
}

// ---- Validation -----------------------------------------------------------------

QString RxTextToValid(const QString &text, bool warn) {
  const auto f = parseNumber(text);
  // Either the clamp or the default runs, not both, so one call shows at most one warning.
  return formatNumber(f ? ClampRxFreq(*f, warn) : DefaultRxFreq(warn), kShownFreqPattern);
}

QString TxTextToValid(const QString &text, bool warn) {
  const auto f = parseNumber(text);
  return formatNumber(f ? ClampTxFreq(*f, warn) : DefaultTxFreq(warn), kShownFreqPattern);
}

QString FreqTextToValid(const QString &text, bool isRx, bool warn) {
  return isRx ? RxTextToValid(text, warn) : TxTextToValid(text, warn);
}

double DefaultRxFreq(bool warn) {
  if (warn)
    warnBand();
  return state().RxLowLimit[0];
}

double DefaultTxFreq(bool warn) {
  if (warn)
    warnBand();
  return state().TxLowLimit[0];
}

double ClampRxFreq(double f, bool warn) {
  return clampInBands(f, warn, ReceiveLimits);
}
double ClampTxFreq(double f, bool warn) {
  return clampInBands(f, warn, TransmitLimits);
}

// For example 1300 becomes 1250, 625 stays because it lies on the 6.25 kHz raster, and -700
// becomes -500.
long long SnapCountToRaster(long long count) {
  // 2.5 kHz is 250 units and 6.25 kHz 625; C++ keeps the sign of the count in
  // the remainder, which moves toward the reference from either side.
  if (count % 250 != 0 && count % 625 != 0)
    return count - count % 250;
  return count;
}

// Does not test that f lies in the band. Below the low edge the count is negative, so the value
// moves up toward the edge. Any band other than 1 counts as band 0.
double SnapRxInBand(double f, int band) {
  return snapInBand(f, state().RxLowLimit[band == 1 ? 1 : 0]);
}

double SnapTxInBand(double f, int band) {
  return snapInBand(f, state().TxLowLimit[band == 1 ? 1 : 0]);
}

// With limits 400, 510, 136 and 174, a value of 300 is 100, 210, 164 and 126 away, so 400 is
// chosen. The warning comes before the check of `kind`, so an unknown kind still warns.
double NearestBandLimit(double f, bool warn, int kind) {
  if (warn)
    warnBand();
  if (kind != ReceiveLimits && kind != TransmitLimits)
    return 0.0;
  const Limits l = limitsOf(kind);
  const double candidates[4] = {l.low[0], l.high[0], l.low[1], l.high[1]};
  double best = candidates[0];
  double bestDistance = std::fabs(f - best);
  for (int i = 1; i < 4; ++i) {
    const double distance = std::fabs(f - candidates[i]);
    if (distance < bestDistance) {
      best = candidates[i];
      bestDistance = distance;
    }
  }
  return best;
}

// With a transmit band starting at 400, receive 400.5, direction 1 and offset 5 imply 395.5; the
// clamp gives 400 and the remaining offset is 0.5. A transmit frequency inside a band may also be
// snapped, which changes the offset without a warning.
QString OffsetAfterTxClamp(const QString &offsetText, const QString &rxText, int direction,
                           bool warn) {
  const QString zero = QStringLiteral("000.00000");
  const auto offset = parseNumber(offsetText);
  const auto rx = parseNumber(rxText);
  if (!offset || !rx)
    return zero;
  const bool below = direction == 1;
  // Whole 10 Hz units shed the floating-point noise of the sum, so that a
  // transmit frequency on a band edge stays inside the band.
  const long long rxUnits = toUnits(*rx);
  const long long offsetUnits = toUnits(*offset);
  const double tx = fromUnits(below ? rxUnits - offsetUnits : rxUnits + offsetUnits);
  const long long txUnits = toUnits(ClampTxFreq(tx, warn));
  const long long remaining = below ? rxUnits - txUnits : txUnits - rxUnits;
  return formatNumber(fromUnits(remaining), QStringLiteral("000.00000"));
}

QString FmTextToValid(const QString &text) {
  const auto f = parseNumber(text);
  return formatNumber(f ? ClampFmFreq(*f) : DefaultFmFreq(), kShownFmPattern);
}

double ClampFmFreq(double f) {
  const ProgramState &s = state();
  if (f < s.FmLowLimit) {
    warnBand();
    return s.FmLowLimit;
  }
  if (f > s.FmHighLimit) {
    warnBand();
    return s.FmHighLimit;
  }
  // Only values within the limits are snapped; a limit itself is returned as it stands.
  return SnapFmFreq(f);
}

double SnapFmFreq(double f) {
  // 10 kHz units onto the nearest point of the 50 kHz raster.
  long long b = roundHalfEven(f * 100.0);
  long long r = b % 5;
  if (r < 0)
    r += 5;
  b = r <= 2 ? b - r : b - r + 5;
  return static_cast<double>(b) / 100.0;
}

double DefaultFmFreq() {
  warnBand();
  return state().FmLowLimit;
}

} // namespace kt36
