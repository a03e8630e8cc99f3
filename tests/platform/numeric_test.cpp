/*
 * Checks the conversions between text and doubles: which text counts as a number, how values round
 * to integers, how a pattern lays a value out, and the shortest text for a value. The tests are
 * mostly tables of input and expected result. Two rounding rules live side by side and must not be
 * mixed up: rounding to an integer takes halves to the even neighbour, while pattern formatting
 * takes them away from zero, so 2.5 becomes 2 in the one and 3 in the other.
 */
#include "platform/numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct ParseCase {
  const char *text;
  // Empty means the text is refused, which lets one table serve both the yes-or-no test and the
  // parser.
  std::optional<double> value;
};

TEST(Numeric, StrictNumberTestAndValue) {
  // Blanks are accepted around a number but not inside it. A point needs a digit on at least one
  // side, and an exponent needs digits of its own. A zero mantissa stays zero however large the
  // exponent.
  const ParseCase cases[] = {
      {"1", 1},
      {" 12 ", 12},
      {"\t7\t", 7},
      {"+1", 1},
      {"-1.5", -1.5},
      {".5", 0.5},
      {"5.", 5},
      {"007", 7},
      {"431.0025", 431.0025},
      {"1e5", 1e5},
      {"1E-5", 1e-5},
      {"-1.5e+3", -1500},
      {"1e-999", 0.0}, // too small to hold reads as zero
      {"", std::nullopt},
      {"   ", std::nullopt},
      {".", std::nullopt},
      {"+", std::nullopt},
      {"-.", std::nullopt},
      {"--1", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1e", std::nullopt},
      {"1e+", std::nullopt},
      {"e5", std::nullopt},
      {"1 2", std::nullopt},
      {"1,5", std::nullopt},
      {"0x10", std::nullopt},
      {"&H10", std::nullopt},
      {"abc", std::nullopt},
      {"12a", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"1e999", std::nullopt}, // no double holds it
      // Exponents beyond every integer type: refused or zero, never undefined.
      {"1e11111111111111111112", std::nullopt},
      {"-1e+99999999999999999999999999", std::nullopt},
      {"1e-11111111111111111112", 0.0},
      {"12345678901234567890e-99999999999999999999", 0.0},
      {"0.0000e99999999999999999999", 0.0},
      {"\xD9\xA1", std::nullopt},     // ARABIC-INDIC DIGIT ONE
      {"\xEF\xBC\x91", std::nullopt}, // FULLWIDTH DIGIT ONE
  };
  for (const ParseCase &c : cases) {
    // Decoded as UTF-8 so that the escaped bytes arrive as one non-ASCII digit each, not as
    // several Latin-1 characters.
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(IsNumeric(text), c.value.has_value()) << c.text;
    EXPECT_EQ(parseNumber(text), c.value) << c.text;
  }
}

TEST(Numeric, AsciiDigitsOnly) {
  EXPECT_TRUE(isAsciiDigits("0123456789"));
  for (const char *text : {"", " 1", "1 ", "+1", "1.0", "12a", "\xEF\xBC\x91"})
    EXPECT_FALSE(isAsciiDigits(QString::fromUtf8(text))) << text;
}

TEST(Numeric, RoundHalfEven) {
  // Values beyond the range of long long stop at its limits, and NaN gives 0.
  const std::pair<double, long long> cases[] = {
      {2.5, 2},
      {3.5, 4},
      {-2.5, -2},
      {-3.5, -4},
      {0.5, 0},
      {-0.5, 0},
      {2.4, 2},
      {2.6, 3},
      {-2.6, -3},
      {1511, 1511},
      {1e30, std::numeric_limits<long long>::max()},
      {-1e30, std::numeric_limits<long long>::min()},
      {std::nan(""), 0},
  };
  for (const auto &[value, expected] : cases)
    EXPECT_EQ(roundHalfEven(value), expected) << value;
}

struct FormatCase {
  double value;
  const char *pattern;
  const char *expected;
};

// A 0 in the pattern forces a digit, a # does not: 0.5 is "0.5000" with "#0.0000" but ".5" with
// "#.0". Integer digits beyond the pattern are kept, so 12345 with "0000" stays whole, and the
// minus sign takes no place from the padding: -20 becomes "-020.00000".
TEST(Numeric, FormatPatterns) {
  const FormatCase cases[] = {
      // Shown frequencies and offsets.
      {431.0025, "000.00000", "431.00250"},
      {431.025, "000.00000", "431.02500"},
      {43.1, "000.00000", "043.10000"},
      {-20, "000.00000", "-020.00000"},
      {999.999995, "000.00000", "1000.00000"},
      {5, "0.00000", "5.00000"},
      {0, "0.00000", "0.00000"},
      {12.5, "0.00000", "12.50000"},
      {-0.000004, "0.00000", "0.00000"}, // a value that rounds to zero shows no sign
      {7.5, "#0.00000", "7.50000"},
      // FM frequencies.
      {108, "#0.0000", "108.0000"},
      {88, "#0.0000", "88.0000"},
      {0.5, "#0.0000", "0.5000"},
      // Custom tone.
      {151.1, "#.0", "151.1"},
      {100, "#.0", "100.0"},
      {62.5, "#.0", "62.5"},
      {0.5, "#.0", ".5"},
      {0, "#.0", ".0"},
      {151.15, "#.0", "151.2"},
      // Stored digits.
      {431, "0000", "0431"},
      {12345, "0000", "12345"},
      {1080000, "00000000", "01080000"},
      {43102500, "000000000", "043102500"},
      {431.025 * 100000, "000000000", "043102500"},
      {455.0, "000.0000", "455.0000"},
      {431.00255, "000.0000", "431.0026"},
      // Halves round away from zero, on the decimal value that was typed.
      {2.5, "0", "3"},
      {3.5, "0", "4"},
      {-2.5, "0", "-3"},
      {0.125, "0.00", "0.13"},
      {1.005, "0.00", "1.01"},
      {431.0025, "000.000", "431.003"},
      {2.4999, "0", "2"},
      {9.99995, "0.0000", "10.0000"},
      {1.5e-7, "0.0000000", "0.0000002"},
      {1e20, "0", "100000000000000000000"},
  };
  for (const FormatCase &c : cases)
    EXPECT_EQ(formatNumber(c.value, QString::fromLatin1(c.pattern)), c.expected)
        << c.value << " with " << c.pattern;
}

TEST(Numeric, ShortestText) {
  // The sum needs all 17 digits, as "0.3" would read back as a different double.
  const std::pair<double, const char *> cases[] = {
      {431.0025, "431.0025"},
      {0.1 + 0.2, "0.30000000000000004"},
      {100000, "100000"},
      {-2.5, "-2.5"},
      {0.0, "0"},
      {-0.0, "0"},
      {1e20, "1e+20"},
      {0.000001, "0.000001"},
  };
  for (const auto &[value, expected] : cases) {
    EXPECT_EQ(shortestText(value), expected) << expected;
    // Negative zero passes although its text has no sign, because -0.0 and 0.0 compare equal.
    EXPECT_EQ(parseNumber(shortestText(value)), value) << expected;
  }
}

} // namespace
