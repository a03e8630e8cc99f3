// How a failed assertion shows texts and lists of texts. This file names no
// header of the tests on purpose: like every test file, it gets the printers
// from the test build, which puts tests/testsupport.h first in each.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <string>

namespace {

struct PrintedTextCase {
  QString text;
  std::string printed;
};

TEST(TextPrinterTest, ShowsATextAsTextWithItsInvisibleCharactersNamed) {
  const PrintedTextCase cases[] = {
      {QString(), "\"\""},
      {QStringLiteral("Wide"), "\"Wide\""},
      {QStringLiteral(" trailing "), "\" trailing \""},
      {QString::fromUtf8("信道 1"), "\"信道 1\""},
      {QStringLiteral("say \"Hi\"\\"), "\"say \\\"Hi\\\"\\\\\""},
      {QStringLiteral("a\r\nb\tc"), "\"a\\r\\nb\\tc\""},
      {QStringLiteral("esc\x1B del\x7F"), "\"esc\\x1B del\\x7F\""},
  };
  for (const PrintedTextCase &c : cases)
    EXPECT_EQ(::testing::PrintToString(c.text), c.printed);
}

TEST(TextPrinterTest, ShowsAListOfTextsAsItsTexts) {
  EXPECT_EQ(::testing::PrintToString(QStringList()), "{}");
  EXPECT_EQ(::testing::PrintToString(QStringList{QStringLiteral("Wide")}), "{ \"Wide\" }");
  EXPECT_EQ(::testing::PrintToString(QStringList{QStringLiteral("A"), QString()}),
            "{ \"A\", \"\" }");
}

// The message of a failed comparison, as a test meets it.
TEST(TextPrinterTest, AFailedComparisonOfListsNamesTheirTexts) {
  const QStringList got{QStringLiteral("Wide"), QStringLiteral("25K")};
  const QStringList expected{QStringLiteral("Wide"), QStringLiteral("12.5K")};
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(got, expected), "{ \"Wide\", \"25K\" }");
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(got, expected), "{ \"Wide\", \"12.5K\" }");
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(got[1], expected[1]), "\"12.5K\"");
}

} // namespace
