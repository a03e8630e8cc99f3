// The print texts, the page frame (header, footer, printed rows, sections)
// and the surface's lazy pages, on the recording surface.

#include "tests/print/printtest.h"

#include "core/langtext.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// Points to twips in the recording surface's rule.
constexpr double kLine10 = 1.2 * 10 * 20;
// A line is 1.2 times the point size, at 20 twips to the point: 240 twips at 10 points and 600 at
// 25.
constexpr double kLine25 = 1.2 * 25 * 20;

const QDateTime kWhen(QDate(2024, 5, 6), QTime(7, 8, 9));

// Index 0 of each text table is empty, 1 holds the English text and 2 the Chinese. printOnOffText
// has words for 0 and 1 and gives other values, negative ones too, as decimal numbers.
TEST(PrintTextTest, TablesHoldTheSystemsTextsAndOnOffNeverFails) {
  PrintInstall install;
  const PrintTextTables &t = printTexts();
  struct Case {
    const PrintLangTexts &texts;
    const char *english;
    const char *chinese;
  } cases[] = {
      {t.PrintTextChannel, "Channel Infomation", "信道信息"},
      {t.PrintTextVHFChannel, "VHF Channel Infomation", "VHF信道信息"},
      {t.PrintTextRadioChannel, "Radio Channel Infomation", "Radio信道信息"},
      {t.PrintTextTitle, "KT_36 Radio Programming Information", "KT_36 对讲机编程信息"},
      {t.PrintTextSelectItems, "Please select printing items.", "请选择打印项目。"},
      {t.PrintTextCommBook, "Communication Book", "通信簿"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(c.texts[0], "");
    EXPECT_EQ(c.texts[1], QString::fromUtf8(c.english));
    EXPECT_EQ(c.texts[2], QString::fromUtf8(c.chinese));
  }
  struct OnOff {
    int value;
    const char *english;
    const char *chinese;
  } values[] = {
      {0, "OFF", "关"}, {1, "ON", "开"}, {2, "2", "2"}, {-1, "-1", "-1"}, {255, "255", "255"}};
  for (const OnOff &v : values) {
    // printOnOffText takes no language argument and follows the current one, so the language has
    // to be set before each call.
    setLanguage(kLanguageEnglish);
    EXPECT_EQ(printOnOffText(v.value), QString::fromUtf8(v.english)) << v.value;
    setLanguage(kLanguageChinese);
    EXPECT_EQ(printOnOffText(v.value), QString::fromUtf8(v.chinese)) << v.value;
  }
}

// Joins a frame to a recording surface, so that a test prints through the frame and then reads
// back from the surface where each text landed and in which font.
class FrameTest : public ::testing::Test {
protected:
  FrameTest() {
    // A fixed clock makes the date line predictable; it must be in place before the first header
    // is printed.
    frame.now = [] { return kWhen; };
  }
  PrintInstall install;
  RecordingSurface surface;
  // The frame prints on the surface declared above it. Members are built in declaration order and
  // destroyed in reverse, so the surface has to stay first.
  PrintFrame frame{surface};
};

TEST_F(FrameTest, HeaderFooterAndSectionPageAsPercentagesOfThePage) {
  frame.beginSection(QStringLiteral("Heading"));
  // The header is printed in bold, partly at 25 points. beginSection has to return to regular 10
  // points, because the rows after it rely on that font.
  EXPECT_EQ(surface.FontSize(), 10);
  EXPECT_FALSE(surface.FontBold());
  frame.printRow({{10, QStringLiteral("label")}, {30, QStringLiteral("value")}});
  frame.endSection();
  surface.EndDoc();

  const auto page = surface.textsOnPage(1);
  const double w = surface.ScaleWidth();
  const Text *title = find(page, QStringLiteral("KT_36 Radio Programming Information"));
  ASSERT_NE(title, nullptr);
  EXPECT_DOUBLE_EQ(yPercent(surface, *title), 2);
  // The recording surface counts a character as half its point size wide. The 35 characters at 25
  // points take 35 * 0.5 * 25 * 20 = 8750 twips, and half of what remains lies on the left.
  EXPECT_DOUBLE_EQ(title->x, (w - 35 * 0.5 * 25 * 20) / 2); // centred
  EXPECT_EQ(title->points, 25);
  EXPECT_TRUE(title->bold);

  const QLocale locale = QLocale::system();
  const QString when = locale.toString(kWhen.date(), QLocale::ShortFormat) + "    " +
                       locale.toString(kWhen.time(), QLocale::ShortFormat);
  const Text *date = find(page, when);
  ASSERT_NE(date, nullptr);
  EXPECT_DOUBLE_EQ(xPercent(surface, *date), 75);
  EXPECT_DOUBLE_EQ(date->y, title->y + 2 * kLine25); // the title line and an empty one
  EXPECT_EQ(date->points, 10);
  EXPECT_TRUE(date->bold);

  const struct {
    const char *label;
    const char *value;
  } rows[] = {{"Model Type", "KT-36"},
              {"Frequency", "UHF(430 - 432 MHz) VHF(144 - 146 MHz)"},
              {"File Name", "new.dat"}};
  // One empty line separates the date from the first label, hence two line heights.
  double y = date->y + 2 * kLine10;
  for (const auto &r : rows) {
    // A row starts on a whole twip, so the expected position is rounded before the lookup. The
    // next row then counts from the rounded value, which keeps fractions from adding up down the
    // page.
    const auto line = lineAt(page, std::round(y));
    ASSERT_EQ(line.size(), 2u) << r.label;
    EXPECT_EQ(line[0].text, r.label);
    EXPECT_DOUBLE_EQ(xPercent(surface, line[0]), 8);
    EXPECT_EQ(line[1].text, r.value);
    EXPECT_DOUBLE_EQ(xPercent(surface, line[1]), 25);
    EXPECT_TRUE(line[0].bold && line[1].bold);
    y = std::round(y) + kLine10;
  }
  const Text *heading = find(page, QStringLiteral("Heading"));
  ASSERT_NE(heading, nullptr);
  EXPECT_DOUBLE_EQ(heading->y, y + kLine10); // after one empty line
  EXPECT_DOUBLE_EQ(xPercent(surface, *heading), 5);
  EXPECT_FALSE(heading->bold);

  const Text *label = find(page, QStringLiteral("label"));
  const Text *value = find(page, QStringLiteral("value"));
  ASSERT_TRUE(label && value);
  EXPECT_DOUBLE_EQ(label->y, std::round(heading->y + 3 * kLine10)); // two empty lines between
  EXPECT_EQ(value->y, label->y);
  EXPECT_DOUBLE_EQ(xPercent(surface, *label), 10);
  EXPECT_DOUBLE_EQ(xPercent(surface, *value), 30);

  const Text *footer = find(page, QStringLiteral("- 1 -"));
  ASSERT_NE(footer, nullptr);
  EXPECT_DOUBLE_EQ(yPercent(surface, *footer), 97);
  // The footer's five characters at 10 points are 500 twips wide, centred like the title.
  EXPECT_DOUBLE_EQ(footer->x, (w - 5 * 0.5 * 10 * 20) / 2);
  EXPECT_EQ(footer->points, 10);
  EXPECT_FALSE(footer->bold);
}

TEST_F(FrameTest, ChineseHeaderPrintsTheChineseLabelsAndTheDataAsStored) {
  setLanguage(kLanguageChinese);
  // The file name cell shows the stored path whole, folders included, and the language does not
  // alter it.
  state().DataFilePath = "/data/我的.dat";
  frame.PrintTitle();
  const auto page = surface.textsOnPage(1);
  for (const char *text : {"KT_36 对讲机编程信息", "机型类型", "频率", "文件名", "KT-36",
                           "UHF(430 - 432 MHz) VHF(144 - 146 MHz)", "/data/我的.dat"})
    EXPECT_NE(find(page, QString::fromUtf8(text)), nullptr) << text;
}

TEST_F(FrameTest, ATitleWiderThanThePageStartsLeftOfIt) {
  RecordingSurface narrow(QSizeF(4000, 15000));
  PrintFrame f(narrow);
  f.PrintTitle();
  // The title is the first text printed. Its 8750 twips on a 4000 twip page give x = (4000 - 8750)
  // / 2 = -2375: centring is not clamped at the left edge.
  EXPECT_LT(narrow.texts().front().x, 0);
}

// Covers the placing of cells: printRow fixes the row's line in PrintRowY, continueRow adds cells
// to that same line, and a text that would cross the right edge is split into pieces below its own
// start.
TEST_F(FrameTest, CellsShareTheirRowsLineAndLongTextsWrapOnlyAtTheRightEdge) {
  surface.setCurrentY(1000.4);
  frame.printRow({{10, QStringLiteral("a")}, {30, QStringLiteral("b")}});
  EXPECT_EQ(frame.PrintRowY, 1000);
  // printRow has already moved the surface on to the next line, so continueRow must go back to
  // PrintRowY rather than use the current position.
  frame.continueRow({{55, QStringLiteral("c")}, {75, QStringLiteral("d")}});
  for (const Text &t : surface.texts())
    EXPECT_EQ(t.y, 1000) << t.text.toStdString();
  EXPECT_DOUBLE_EQ(surface.CurrentY(), 1000 + kLine10);
  EXPECT_EQ(surface.CurrentX(), 0);

  // Short of the edge a long label runs on into the next cell's space.
  const QString label(40, QLatin1Char('L'));
  // Forty letters at 100 twips each make 4000 twips. They stay on one line because wrapping
  // depends on the page edge, not on where the next cell starts.
  frame.printRow({{10, label}, {35, QStringLiteral("v")}});
  EXPECT_EQ(surface.texts().back().y, surface.texts()[surface.texts().size() - 2].y);
  EXPECT_EQ(surface.texts()[surface.texts().size() - 2].text, label);

  // A value that would run past the edge continues below at its own x.
  const QString words = QStringLiteral("word ").repeated(40).trimmed();
  const std::size_t before = surface.texts().size();
  const double top = surface.CurrentY();
  frame.printRow({{10, QStringLiteral("Description")}, {35, words}});
  // The added 1 skips the "Description" cell, which leaves the pieces of the wrapped value.
  std::vector<Text> pieces(surface.texts().begin() + static_cast<long>(before) + 1,
                           surface.texts().end());
  ASSERT_GT(pieces.size(), 1u);
  QStringList joined;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_DOUBLE_EQ(xPercent(surface, pieces[i]), 35);
    // Piece 0 stands on the label's line, piece 1 is 240 twips lower, piece 2 is 480 lower, and so
    // on.
    EXPECT_DOUBLE_EQ(pieces[i].y, std::round(top) + static_cast<double>(i) * kLine10);
    EXPECT_LE(pieces[i].x + surface.TextWidth(pieces[i].text), surface.ScaleWidth());
    joined << pieces[i].text;
  }
  // Each break uses up the one blank between two words, so joining with single blanks restores the
  // text.
  EXPECT_EQ(joined.join(' '), words);
  // rowLines has to agree with what printRow really printed, wrapped lines included.
  EXPECT_EQ(frame.rowLines({{35, words}}), static_cast<int>(pieces.size()));
  // The row ends below its tallest cell, here the value and not the one-line label.
  EXPECT_DOUBLE_EQ(surface.CurrentY(),
                   std::round(top) + static_cast<double>(pieces.size()) * kLine10);

  // Text without blanks (Chinese) breaks between characters.
  const QString chinese = QString::fromUtf8("信道信息").repeated(20);
  const std::size_t first = surface.texts().size();
  frame.printAt(50, chinese);
  QString again;
  for (std::size_t i = first; i < surface.texts().size(); ++i) {
    const Text &t = surface.texts()[i];
    EXPECT_LE(t.x + surface.TextWidth(t.text), surface.ScaleWidth());
    again += t.text;
  }
  // A break between characters drops nothing, so the pieces are joined without a separator.
  EXPECT_EQ(again, chinese);
}

// NewPage merely moves the page number on; a page begins when something is printed on it. Each
// section ends with a page break, so the third leaves Page() at 4 with three pages begun.
TEST_F(FrameTest, PagesStartLazilySoTheLastBreakLeavesNoBlankPage) {
  RecordingSurface empty;
  empty.NewPage();
  empty.EndDoc();
  EXPECT_EQ(empty.pagesBegun(), 0); // no document at all
  EXPECT_FALSE(empty.ended());

  for (const char *heading : {"One", "Two", "Three"}) {
    frame.beginSection(QString::fromLatin1(heading));
    frame.endSection();
  }
  surface.EndDoc();
  EXPECT_TRUE(surface.ended());
  EXPECT_EQ(surface.pagesBegun(), 3);
  EXPECT_EQ(surface.Page(), 4); // the page the last NewPage opened, never begun
  EXPECT_EQ(footers(surface), QStringList({"- 1 -", "- 2 -", "- 3 -"}));
  EXPECT_TRUE(surface.textsOnPage(4).empty());
  EXPECT_NE(find(surface.textsOnPage(2), "Two"), nullptr);
}

TEST_F(FrameTest, PrintWithLineBreaksEndsEachLineAtTheLeftEdge) {
  surface.setCurrentX(500);
  surface.Print("a\r\nb\r\n");
  ASSERT_EQ(surface.texts().size(), 2u);
  EXPECT_EQ(surface.texts()[0].x, 500);
  EXPECT_EQ(surface.texts()[1].x, 0);
  EXPECT_DOUBLE_EQ(surface.texts()[1].y, kLine10);
  // The text holds two line breaks and Print ends its own line as well: 240 twips after "a", 480
  // after "b" and 720 after the call.
  EXPECT_DOUBLE_EQ(surface.CurrentY(), 3 * kLine10);
  surface.Print("\r\n"); // two empty lines
  EXPECT_DOUBLE_EQ(surface.CurrentY(), 5 * kLine10);
}

TEST_F(FrameTest, RowsThatWouldReachTheFooterContinueOnANewPage) {
  RecordingSurface small(QSizeF(10772, 6000));
  PrintFrame f(small);
  f.beginSection("Section");
  // Runs after a break inside the section, to repeat the heading and the column heads on the new
  // page. The page header comes from the frame itself.
  const auto continuePage = [&] {
    f.printHeading("Section");
    f.printRow({{10, "head"}});
  };
  f.printRowOnPage({{10, "head"}});
  for (int i = 0; i < 40; ++i)
    f.printRowOnPage({{10, QString::number(i)}, {30, "x"}}, continuePage);
  f.endSection();
  small.EndDoc();

  // Footers start at 97 percent of the height, 5820 twips on this 6000 twip page. A text's y is
  // its top, so a line height is added before comparing.
  const double footerTop = small.ScaleHeight() * 0.97;
  const QStringList feet = footers(small);
  ASSERT_GT(feet.size(), 2);
  QStringList expected;
  int next = 0;
  for (int page = 1; page <= small.pagesBegun(); ++page) {
    expected << QStringLiteral("- %1 -").arg(page);
    const auto texts = small.textsOnPage(page);
    EXPECT_EQ(texts.front().text, "KT_36 Radio Programming Information") << page;
    EXPECT_NE(find(texts, "Section"), nullptr) << page;
    EXPECT_NE(find(texts, "head"), nullptr) << page;
    int rowsHere = 0;
    for (const Text &t : texts) {
      if (t.text.startsWith("- "))
        continue;
      EXPECT_LE(t.y + kLine10, footerTop) << t.text.toStdString() << " on page " << page;
      // The numbers are recognised by their place in the column at 10 percent, which the repeated
      // "head" shares.
      if (t.x == small.ScaleWidth() * 0.10 && t.text != "head" && t.text != "Model Type") {
        EXPECT_EQ(t.text, QString::number(next)); // rows in order, none lost
        ++next;
        ++rowsHere;
      }
    }
    // A page with headings but no row would mean that a break came too early.
    EXPECT_GT(rowsHere, 0) << page;
  }
  EXPECT_EQ(next, 40);
  EXPECT_EQ(feet, expected);
}

// A row that does not fit is still printed when its page has no row yet; otherwise each new page
// would call for another. The title is at 40, the date at 1240 and the last header row at 2200,
// past the 2000 twip height.
TEST_F(FrameTest, APageTooSmallForAnyRowStillPrintsOneRowAPage) {
  RecordingSurface tiny(QSizeF(10772, 2000)); // the header alone overflows it
  PrintFrame f(tiny);
  f.beginSection("Section");
  for (int i = 0; i < 3; ++i)
    f.printRowOnPage({{10, QString::number(i)}});
  f.endSection();
  tiny.EndDoc();
  EXPECT_EQ(tiny.pagesBegun(), 3);
  for (int page = 1; page <= 3; ++page)
    EXPECT_NE(find(tiny.textsOnPage(page), QString::number(page - 1)), nullptr);
}

} // namespace
