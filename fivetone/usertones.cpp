/*
 * Converts user tones between stored tenths of a hertz and typed text. Only validUserToneText
 * applies the frequency limits; userToneValue checks just the 16-bit range.
 */
#include "fivetone/usertones.h"

#include "platform/numeric.h"

#include <limits>

namespace kt36 {

namespace {

// These texts and the numbers below state the same limits and must change together.
const QString kLowestText = QStringLiteral("288.5");
const QString kHighestText = QStringLiteral("3106.0");
constexpr double kLowest = 288.5;
constexpr double kHighest = 3106.0;

} // namespace

QString userToneText(int tenths) {
  // Dividing by 10.0 keeps the tenth: 2885 gives 288.5, not 288.
  return platform::formatNumber(tenths / 10.0, QStringLiteral("#.0"));
}

QString validUserToneText(const QString &text) {
  const std::optional<double> value = platform::parseNumber(text);
  if (!value || *value < kLowest)
    return kLowestText;
  if (*value > kHighest)
    return kHighestText;
  return text;
}

std::optional<int16> userToneValue(const QString &text) {
  const std::optional<double> value = platform::parseNumber(text);
  if (!value)
    return std::nullopt;
  const double tenths = *value * 10;
  // Checked before the cast, because converting an out-of-range double is undefined.
  if (tenths < std::numeric_limits<int16>::min() || tenths > std::numeric_limits<int16>::max())
    return std::nullopt;
  return static_cast<int16>(platform::roundHalfEven(tenths));
}

} // namespace kt36
