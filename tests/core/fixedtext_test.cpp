/*
 * Pins how fixed-width text is padded, cut and read back: reading stops at the first NUL, or drops
 * trailing blanks where there is none.
 */
#include "core/fixedtext.h"

#include <gtest/gtest.h>

TEST(TrimNull, Table) {
  using namespace std::string_literals;
  // The s suffix keeps the bytes after a NUL. Blanks before the NUL belong to the text, so "AB  \0
  // " gives "AB  ".
  struct Case {
    std::string in, out;
  } cases[] = {
      {"AB\0   "s, "AB"}, {"\0     "s, ""}, {"AB  \0 "s, "AB  "},
      {"      ", ""},     {"ABC", "ABC"},   {"", ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(TrimNull(c.in), c.out);
}

TEST(FixedText, TwoEmptyFormsDifferInBytesButReadEmpty) {
  const auto blanks = FixedText<6>::of("");
  const auto nul = FixedText<6>::nul();
  EXPECT_EQ(blanks.raw(), std::string(6, ' '));
  EXPECT_EQ(nul.raw(), std::string("\0     ", 6));
  EXPECT_NE(blanks, nul);
  EXPECT_EQ(blanks.text(), "");
  EXPECT_EQ(nul.text(), "");
}

TEST(FixedText, PadsAndCuts) {
  EXPECT_EQ(FixedText<5>::of("AB").raw(), "AB   ");
  EXPECT_EQ(FixedText<5>::of("ABCDEFG").raw(), "ABCDE");
  // A default-constructed text is filled with NULs, a third form that reads as empty.
  EXPECT_EQ(FixedText<4>{}.raw(), std::string(4, '\0'));
  EXPECT_EQ(FixedText<4>{}.text(), "");
}

TEST(TrimNull, TextForm) {
  EXPECT_EQ(TrimNull(QString::fromLatin1("AB\0   ", 6)), QString("AB"));
  EXPECT_EQ(TrimNull(QString::fromLatin1("AB  \0 ", 6)), QString("AB  "));
  EXPECT_EQ(TrimNull(QString("  X  ")), QString("  X"));
  EXPECT_EQ(TrimNull("ABC "), std::string("ABC"));
  EXPECT_EQ(FixedText<9>::of("043102500").asciiText(), QString("043102500"));
}
