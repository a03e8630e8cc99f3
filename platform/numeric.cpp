#include "platform/numeric.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace kt36::platform {

namespace {

bool isNumberBlank(QChar c) {
  return c == u' ' || c == u'\t';
}
bool isDigit(QChar c) {
  return c >= u'0' && c <= u'9';
}

// The text without surrounding blanks when it has the strict number shape,
// else nothing. Only ASCII is accepted, so the result converts byte for byte.
std::optional<std::string> numberShape(const QString &text) {
  qsizetype b = 0;
  qsizetype e = text.size();
  while (b < e && isNumberBlank(text.at(b)))
    ++b;
  while (e > b && isNumberBlank(text.at(e - 1)))
    --e;
  qsizetype i = b;
  if (i < e && (text.at(i) == u'+' || text.at(i) == u'-'))
    ++i;
  int mantissaDigits = 0;
  bool seenPoint = false;
  for (; i < e; ++i) {
    const QChar c = text.at(i);
    if (isDigit(c)) {
      ++mantissaDigits;
    } else if (c == u'.' && !seenPoint) {
      seenPoint = true;
    } else {
      break;
    }
  }
  if (mantissaDigits == 0)
    return std::nullopt;
  if (i < e && (text.at(i) == u'e' || text.at(i) == u'E')) {
    ++i;
    if (i < e && (text.at(i) == u'+' || text.at(i) == u'-'))
      ++i;
    int exponentDigits = 0;
    for (; i < e && isDigit(text.at(i)); ++i)
      ++exponentDigits;
    if (exponentDigits == 0)
      return std::nullopt;
  }
  if (i != e)
    return std::nullopt;
  return text.mid(b, e - b).toStdString();
}

// Decimal digits and a power of ten: value = 0.d1d2d3... x 10^pointPos.
struct Decimal {
  std::string digits; // no leading zeros; empty for zero
  int pointPos = 0;
  bool negative = false;
};

// The shortest decimal text that reads back as the value, as digits.
Decimal toDecimal(double value) {
  Decimal d;
  d.negative = std::signbit(value);
  char buf[64];
  const auto res =
      std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
  const std::string text(buf, res.ptr);
  const size_t ePos = text.find('e');
  std::string mantissa = text.substr(0, ePos);
  const int exponent = std::stoi(text.substr(ePos + 1));
  mantissa.erase(std::remove(mantissa.begin(), mantissa.end(), '.'), mantissa.end());
  while (!mantissa.empty() && mantissa.back() == '0')
    mantissa.pop_back();
  if (mantissa.empty() || mantissa == "0") {
    d.digits.clear();
    d.pointPos = 0;
    return d;
  }
  d.digits = mantissa;
  d.pointPos = exponent + 1;
  return d;
}

struct Pattern {
  int intZeros = 0;  // '0' places before the point: digits always shown
  int intPlaces = 0; // all places before the point
  int decZeros = 0;  // '0' places after the point
  int decPlaces = 0; // all places after the point
  bool hasPoint = false;
};

Pattern parsePattern(const QString &pattern) {
  Pattern p;
  for (const QChar c : pattern) {
    if (c == u'.') {
      p.hasPoint = true;
      continue;
    }
    if (c != u'0' && c != u'#')
      continue;
    if (p.hasPoint) {
      ++p.decPlaces;
      if (c == u'0')
        p.decZeros = p.decPlaces; // a '0' after a '#' still shows every place before it
    } else {
      ++p.intPlaces;
      if (c == u'0' || p.intZeros > 0)
        ++p.intZeros; // a '0' shows every place to its right too
    }
  }
  return p;
}

// The exponent of a number text (digits with an optional sign), held within
// +-10^12: far beyond any double, and small enough that adding the count of
// the mantissa's digits can never overflow.
long long saturatedExponent(const std::string &text) {
  constexpr long long kLimit = 1'000'000'000'000;
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    negative = text[i++] == '-';
  long long e = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    e = std::min(kLimit, e * 10 + (text[i] - '0'));
  return negative ? -e : e;
}

} // namespace

bool IsNumeric(const QString &text) {
  return parseNumber(text).has_value();
}

std::optional<double> parseNumber(const QString &text) {
  std::optional<std::string> shape = numberShape(text);
  if (!shape)
    return std::nullopt;
  std::string s = *shape;
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.erase(0, 1);
  }
  double value = 0;
  const auto res = std::from_chars(s.data(), s.data() + s.size(), value);
  if (res.ec == std::errc::result_out_of_range) {
    // Too small to hold reads as zero; too large is no number at all.
    size_t exp = s.find_first_of("eE");
    const std::string mantissa = s.substr(0, exp);
    const long long e = exp == std::string::npos ? 0 : saturatedExponent(s.substr(exp + 1));
    const size_t point = mantissa.find('.');
    const size_t firstNonZero = mantissa.find_first_not_of("0.");
    if (firstNonZero == std::string::npos)
      return negative ? -0.0 : 0.0;
    const long long intDigits =
        static_cast<long long>(point == std::string::npos ? mantissa.size() : point);
    const long long magnitude = e + intDigits - static_cast<long long>(firstNonZero);
    if (magnitude < 0)
      return negative ? -0.0 : 0.0;
    return std::nullopt;
  }
  if (res.ec != std::errc() || res.ptr != s.data() + s.size())
    return std::nullopt;
  return negative ? -value : value;
}

bool isAsciiDigits(const QString &text) {
  if (text.isEmpty())
    return false;
  for (const QChar c : text)
    if (!isDigit(c))
      return false;
  return true;
}

long long roundHalfEven(double value) {
  if (std::isnan(value))
    return 0;
  const double r = std::nearbyint(value); // the default rounding mode sends halves to even
  constexpr double limit = 9223372036854775807.0;
  if (r >= limit)
    return std::numeric_limits<long long>::max();
  if (r <= -limit)
    return std::numeric_limits<long long>::min();
  return static_cast<long long>(r);
}

QString formatNumber(double value, const QString &pattern) {
  if (!std::isfinite(value))
    return QString();
  const Pattern p = parsePattern(pattern);
  Decimal d = toDecimal(value);

  // Round half away from zero on the decimal digits, to the pattern's last
  // decimal place.
  const long long keep = static_cast<long long>(d.pointPos) + p.decPlaces;
  if (keep < static_cast<long long>(d.digits.size())) {
    if (keep < 0) {
      d.digits.clear();
    } else {
      const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
      d.digits.resize(static_cast<size_t>(keep));
      if (up) {
        long long i = keep - 1;
        for (; i >= 0; --i) {
          char &c = d.digits[static_cast<size_t>(i)];
          if (c == '9') {
            c = '0';
          } else {
            ++c;
            break;
          }
        }
        if (i < 0) {
          d.digits.insert(d.digits.begin(), '1');
          ++d.pointPos;
        }
      }
    }
    while (!d.digits.empty() && d.digits.back() == '0')
      d.digits.pop_back();
    if (d.digits.empty())
      d.pointPos = 0;
  }

  // Integer and fraction digits of the rounded value.
  std::string intPart;
  std::string fracPart;
  if (!d.digits.empty()) {
    if (d.pointPos > 0) {
      const size_t n = static_cast<size_t>(d.pointPos);
      intPart = d.digits.substr(0, std::min(n, d.digits.size()));
      if (intPart.size() < n)
        intPart.append(n - intPart.size(), '0');
      if (d.digits.size() > n)
        fracPart = d.digits.substr(n);
    } else {
      fracPart = std::string(static_cast<size_t>(-d.pointPos), '0') + d.digits;
    }
  }
  const bool isZero = d.digits.empty();

  if (intPart.size() < static_cast<size_t>(p.intZeros))
    intPart.insert(0, static_cast<size_t>(p.intZeros) - intPart.size(), '0');
  if (fracPart.size() < static_cast<size_t>(p.decZeros))
    fracPart.append(static_cast<size_t>(p.decZeros) - fracPart.size(), '0');

  std::string out;
  // A value that rounds to zero shows no sign.
  if (d.negative && !isZero)
    out += '-';
  out += intPart;
  if (p.hasPoint)
    out += '.';
  out += fracPart;
  return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

QString shortestText(double value) {
  if (std::isnan(value))
    return QStringLiteral("NaN");
  if (std::isinf(value))
    return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
  if (value == 0)
    return QStringLiteral("0");
  char buf[64];
  const double magnitude = std::fabs(value);
  // Plain decimals for the values a person types; exponents only far out.
  const auto res = (magnitude >= 1e-6 && magnitude < 1e15)
                       ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed)
                       : std::to_chars(buf, buf + sizeof buf, value);
  return QString::fromLatin1(buf, res.ptr - buf);
}

} // namespace kt36::platform
