#pragma once

// The user-defined tone set (UserToneFreq): sixteen tones in tenths of a
// hertz, shown and typed in hertz with one decimal, kept within 288.5 to
// 3106.0 Hz by the boxes that edit them.

#include "core/records.h"

#include <QString>

#include <optional>

namespace kt36 {

// A tone as shown: one decimal, no digit before the point below 1 Hz
// (24000 -> "2400.0", 9300 -> "930.0", 5 -> ".5", 0 -> ".0").
QString userToneText(int tenths);
// A box that is left: a text that is not a number becomes "288.5", a number
// below 288.5 "288.5", above 3106 "3106.0"; any other text stays as typed.
QString validUserToneText(const QString &text);
// What OK stores from a box: the number × 10 rounded to the nearest whole
// (halves to even); nothing for a text that is not a number or a value that
// does not fit the 16-bit element.
std::optional<int16> userToneValue(const QString &text);

} // namespace kt36
