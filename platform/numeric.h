#pragma once

// Numbers are parsed and printed in the C locale only, whatever the user's
// locale says.

#include <QString>
#include <optional>

namespace kt36::platform {

// The one "is a number" test: surrounding blanks, an optional sign, digits with
// at most one '.', an optional exponent. At least one digit.
bool IsNumeric(const QString &text);
// The value of a text that passes IsNumeric, else nothing.
std::optional<double> parseNumber(const QString &text);
// Only ASCII digits, at least one (call IDs, DTMF codes, own IDs).
bool isAsciiDigits(const QString &text);

// Rounds to the nearest whole number, halves to the even neighbour.
long long roundHalfEven(double value);

// Formats with a digit pattern in the Windows style: '0' is a digit that is
// always shown, '#' one shown only when significant, one '.' separates the
// decimals ("000.00000", "#0.0000", "#.0", "0000", "00000000"). The value is
// rounded to the last decimal of the pattern; a negative value keeps its sign
// in front ("-020.00000").
QString formatNumber(double value, const QString &pattern);

// Shortest decimal text that reads back as the same double ("431.0025").
QString shortestText(double value);

} // namespace kt36::platform
