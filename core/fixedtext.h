#pragma once

#include <QString>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace kt36 {

// Cuts trailing blanks, then everything from the first NUL on. Every fixed-length
// text is read through this before it is compared, shown or converted.
std::string TrimNull(std::string_view text);
QString TrimNull(const QString &text);
// Literals would otherwise be ambiguous between the two forms above.
std::string TrimNull(const char *text);

// A fixed-length text field of N characters, one byte per character in the
// system's one-byte code page, exactly as files and the radio carry it.
//
// It has two empty forms: assigned the empty text it is N blanks; assigned a
// NUL it is one NUL followed by N - 1 blanks. Both read as "" through
// TrimNull(). A field that was never assigned holds N NULs.
template <std::size_t N> struct FixedText {
  std::array<char, N> bytes{};

  static constexpr std::size_t size() { return N; }

  // Pads with blanks on the right or cuts to N bytes.
  void assign(std::string_view value) {
    bytes.fill(' ');
    std::copy_n(value.begin(), std::min(value.size(), N), bytes.begin());
  }
  // The NUL form of the empty text.
  void setNul() {
    bytes.fill(' ');
    if constexpr (N > 0)
      bytes[0] = '\0';
  }
  static FixedText of(std::string_view value) {
    FixedText t;
    t.assign(value);
    return t;
  }
  static FixedText nul() {
    FixedText t;
    t.setNul();
    return t;
  }
  // All N bytes as they stand.
  std::string raw() const { return std::string(bytes.data(), N); }
  // The text after TrimNull.
  std::string text() const { return TrimNull(std::string_view(bytes.data(), N)); }
  // The text after TrimNull for fields that hold ASCII only (frequencies, digit
  // codes); names go through the code-page layer instead.
  QString asciiText() const { return QString::fromLatin1(text()); }
  void assignAscii(const QString &value) { assign(value.toLatin1().toStdString()); }

  bool operator==(const FixedText &) const = default;
};

} // namespace kt36
