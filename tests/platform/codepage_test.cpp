/*
 * Checks the conversion between Unicode text and the bytes of the current code page, which is
 * process-wide state: each fixture test selects a page first, then calls the conversion functions,
 * which take no page argument. Text that fits must survive both directions unchanged, and what
 * does not fit must turn into question marks. The fixture puts the earlier page back, so tests
 * don't affect one another.
 */
#include "platform/codepage.h"

#include <gtest/gtest.h>

namespace {

// Restores the code page the process had when a test ends.
class CodePageTest : public ::testing::Test {
protected:
  void TearDown() override { setSystemCodePage(saved_); }
  // Read while the fixture is constructed, so before a test body can change the page.
  CodePage saved_ = systemCodePage();
};

// Taking unsigned char lets values such as 0xE9 stand in braces without narrowing, and the
// iterator pair keeps zero bytes.
std::string bytes(std::initializer_list<unsigned char> b) {
  return std::string(b.begin(), b.end());
}

struct RoundTrip {
  CodePage page;
  const char *text; // UTF-8
  std::string encoded;
};

TEST_F(CodePageTest, RoundTrips) {
  // The literal after "A" is split because a hex escape would otherwise take the digit 1 as part
  // of itself.
  const RoundTrip cases[] = {
      {CodePage::Windows1252, "Caf\xC3\xA9", bytes({'C', 'a', 'f', 0xE9})},
      {CodePage::Windows1252, "\xE2\x82\xAC 5", bytes({0x80, ' ', '5'})}, // euro sign
      {CodePage::Gbk, "\xE4\xB8\xAD\xE6\x96\x87", bytes({0xD6, 0xD0, 0xCE, 0xC4})},
      {CodePage::Gbk,
       "A\xE4\xB8\xAD"
       "1",
       bytes({'A', 0xD6, 0xD0, '1'})},
      {CodePage::Gbk, "", std::string()},
  };
  for (const RoundTrip &c : cases) {
    setSystemCodePage(c.page);
    const QString text = QString::fromUtf8(c.text);
    bool ok = false;
    EXPECT_EQ(encodeText(text, &ok), c.encoded) << c.text;
    EXPECT_TRUE(ok) << c.text;
    EXPECT_TRUE(fitsCodePage(text)) << c.text;
    EXPECT_EQ(encodedLength(text), static_cast<int>(c.encoded.size())) << c.text;
    EXPECT_EQ(decodeText(c.encoded), text) << c.text;
  }
}

TEST_F(CodePageTest, NulBytesSurvive) {
  for (const CodePage page : {CodePage::Windows1252, CodePage::Gbk}) {
    setSystemCodePage(page);
    const std::string raw = bytes({0, ' ', ' ', 'A', 0, 'B'});
    const QString text = decodeText(raw);
    // Stops the test here on a wrong size, since at(4) needs at least five characters.
    ASSERT_EQ(text.size(), 6);
    EXPECT_EQ(text.at(0), QChar(u'\0'));
    EXPECT_EQ(text.at(4), QChar(u'\0'));
    EXPECT_EQ(encodeText(text), raw);
  }
}

TEST_F(CodePageTest, UndecodableBytesShowAsQuestionMarks) {
  setSystemCodePage(CodePage::Windows1252);
  EXPECT_EQ(decodeText(bytes({'a', 0x81, 'b', 0x9D})), "a?b?"); // unassigned in 1252
  setSystemCodePage(CodePage::Gbk);
  EXPECT_EQ(decodeText(bytes({'a', 0xFF, 'b'})), "a?b"); // no such lead byte
  EXPECT_EQ(decodeText(bytes({'a', 0xD6})), "a?");       // cut-off double byte
  // D6 D0 is consumed as a pair; the last D6 has no second byte and gives one mark.
  EXPECT_EQ(decodeText(bytes({0xD6, 0xD0, 0xD6})), QString::fromUtf8("\xE4\xB8\xAD?"));
}

TEST_F(CodePageTest, CharactersWithoutAFormBecomeOneQuestionMarkEach) {
  setSystemCodePage(CodePage::Windows1252);
  bool ok = true;
  // The emoji is two UTF-16 units in a QString, yet must yield a single mark.
  EXPECT_EQ(encodeText(QString::fromUtf8("a\xE4\xB8\xAD"
                                         "b\xF0\x9F\x98\x80"),
                       &ok),
            "a?b?");
  EXPECT_FALSE(ok);
  EXPECT_FALSE(fitsCodePage(QString::fromUtf8("\xE4\xB8\xAD")));
  // Counts the replacement bytes: two unmappable characters give 2 here, but 4 as GBK double bytes
  // below.
  EXPECT_EQ(encodedLength(QString::fromUtf8("\xE4\xB8\xAD\xE6\x96\x87")), 2);
  setSystemCodePage(CodePage::Gbk);
  EXPECT_TRUE(fitsCodePage(QString::fromUtf8("\xE4\xB8\xAD")));
  EXPECT_EQ(encodedLength(QString::fromUtf8("\xE4\xB8\xAD\xE6\x96\x87")), 4);
  EXPECT_FALSE(fitsCodePage(QString::fromUtf8("\xF0\x9F\x98\x80")));
}

TEST(CodePageChoice, FollowsTheLocaleName) {
  EXPECT_EQ(codePageForLocaleName("zh_CN.UTF-8"), CodePage::Gbk);
  EXPECT_EQ(codePageForLocaleName("zh_TW"), CodePage::Gbk);
  EXPECT_EQ(codePageForLocaleName("en_US.UTF-8"), CodePage::Windows1252);
  EXPECT_EQ(codePageForLocaleName("C"), CodePage::Windows1252);
  EXPECT_EQ(codePageForLocaleName(""), CodePage::Windows1252);
}

} // namespace
