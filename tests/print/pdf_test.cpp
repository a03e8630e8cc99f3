// Real PDFs through the QPrinter surface and the print driver, read back with
// poppler-utils (pdfinfo, pdftotext, pdftoppm). A missing tool fails the
// test: install poppler-utils.

#include "tests/print/printtest.h"

#include "core/langtext.h"
#include "settings/twotone.h"
#include "tests/print/pdftools.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include <unistd.h>

namespace {

class PdfTest : public ::testing::Test {
protected:
  PdfTest() {
    auto &book = state().WorkingData.CommBook;
    book[0].CallId.assign("12345");
    book[0].Name.assign("ALPHA");
    book[127].CallId.assign("54321");
    book[127].Name.assign("OMEGA");
    state().EmbeddedInfo.SerialNumber.assign("SN-778899");
    printRun().PrintItem.fill(0);
    printRun().PrintItem[7] = 1;
    printRun().PrintItem[8] = 1;
  }
  QString pdf(const char *name) const { return install.scratch.file(QString::fromLatin1(name)); }

  PrintInstall install;
};

TEST_F(PdfTest, SectionsOfAFullFilePrintOnA4WithHeadersFootersAndValues) {
  const QString out = pdf("a4.pdf");
  PdfPrinterChooser chooser(out);
  setPrinterChooser(&chooser);
  ASSERT_TRUE(PrintSelectedItems());
  setPrinterChooser(nullptr);

  const int pages = pageCount(out);
  ASSERT_EQ(pages, 2); // the book fits one A4 page, the embedded message one
  EXPECT_TRUE(run("pdfinfo", {out}).out.contains("(A4)"));
  const QString first = pageText(out, 1);
  const QString second = pageText(out, 2);
  for (const QString &page : {first, second}) {
    EXPECT_TRUE(page.contains("KT_36 Radio Programming Information"));
    EXPECT_TRUE(page.contains(QRegularExpression(R"(Model Type\s+KT-36)")));
    EXPECT_TRUE(page.contains(QRegularExpression(R"(File Name\s+new\.dat)")));
  }
  EXPECT_TRUE(first.contains("Communication Book"));
  EXPECT_TRUE(first.contains(QRegularExpression(R"(\b0\s+12345\s+ALPHA\b)")));
  EXPECT_TRUE(first.contains(QRegularExpression(R"(\b127\s+54321\s+OMEGA\b)")));
  EXPECT_TRUE(second.contains("Embedded Message"));
  EXPECT_TRUE(second.contains(QRegularExpression(R"(Serial Number\s+SN-778899)")));
  expectFootersAndNothingBelowThem(out, pages);
  EXPECT_GT(darkPixels(out, pages, pdf("last")), 0); // no blank last page
}

TEST_F(PdfTest, LetterPaperKeepsEveryWordAboveTheFooter) {
  const QString out = pdf("letter.pdf");
  PdfPrinterChooser chooser(out, QPageSize(QPageSize::Letter));
  setPrinterChooser(&chooser);
  ASSERT_TRUE(PrintSelectedItems());
  setPrinterChooser(nullptr);
  const int pages = pageCount(out);
  ASSERT_GE(pages, 2);
  EXPECT_TRUE(run("pdfinfo", {out}).out.contains("(letter)"));
  expectFootersAndNothingBelowThem(out, pages);
  EXPECT_GT(darkPixels(out, pages, pdf("last")), 0);
}

TEST_F(PdfTest, ChineseRunPrintsTheChineseTextsWithTheCjkFont) {
  setLanguage(kLanguageChinese);
  const QString out = pdf("zh.pdf");
  PdfPrinterChooser chooser(out);
  setPrinterChooser(&chooser);
  ASSERT_TRUE(PrintSelectedItems());
  setPrinterChooser(nullptr);
  const int pages = pageCount(out);
  ASSERT_GE(pages, 2);
  const QString first = pageText(out, 1);
  for (const char *text : {"KT_36 对讲机编程信息", "机型类型", "通信簿", "序号"})
    EXPECT_TRUE(first.contains(QString::fromUtf8(text))) << text;
  EXPECT_TRUE(pageText(out, pages).contains(QString::fromUtf8("嵌入信息")));
  expectFootersAndNothingBelowThem(out, pages);
  expectSimplifiedChineseFace(out);
}

TEST_F(PdfTest, AFileThatCannotBeWrittenFailsWithOneMessageAndLeavesNoFile) {
  const QString out = pdf("missing/folder/x.pdf");
  PdfPrinterChooser chooser(out);
  setPrinterChooser(&chooser);
  EXPECT_FALSE(PrintSelectedItems());
  setPrinterChooser(nullptr);
  EXPECT_FALSE(QFile::exists(out));
  ASSERT_EQ(install.box.shown().size(), 1u);
  EXPECT_TRUE(install.box.shown()[0].text.startsWith("Printing failed.\nThe file"));
}

void FailingSection(PrintFrame &frame, const PrintData &) {
  frame.beginSection("Begun");
  frame.endSection();
  frame.beginSection("Broken");
  throw PrintFailure("The printer ran out of paper.");
}
const PrintSection kFailing[] = {{7, "commbook", FailingSection}};

TEST_F(PdfTest, AFailureAfterPagesWerePrintedRemovesThePartialFile) {
  const QString out = pdf("partial.pdf");
  PdfPrinterChooser chooser(out);
  setPrinterChooser(&chooser);
  EXPECT_FALSE(PrintSelectedItems(kFailing, false));
  setPrinterChooser(nullptr);
  EXPECT_FALSE(QFile::exists(out));
  ASSERT_EQ(install.box.shown().size(), 1u);
  EXPECT_EQ(install.box.shown()[0].text, "Printing failed.\nThe printer ran out of paper.");
}

// The same word in alternating fonts and sizes, over a page break: each one
// prints in its own font.
void AlternatingFonts(PrintFrame &frame, const PrintData &) {
  PrintSurface &p = frame.printer();
  const struct {
    double points;
    bool bold;
  } fonts[] = {{10, false}, {10, true}, {14, false}, {10, false}, {14, true}, {10, true}};
  for (int page = 0; page < 2; ++page) {
    if (page > 0)
      p.NewPage();
    for (const auto &f : fonts) {
      p.setFontSize(f.points);
      p.setFontBold(f.bold);
      const QString word = QStringLiteral("Wide%1%2").arg(int(f.points)).arg(f.bold ? "B" : "N");
      p.setCurrentX(0);
      p.Print(word);
    }
  }
}
const PrintSection kAlternating[] = {{7, "fonts", AlternatingFonts}};

TEST_F(PdfTest, EachTextPrintsInItsOwnFontAcrossFontChangesAndPages) {
  const QString out = pdf("fonts.pdf");
  PdfPrinterChooser chooser(out);
  setPrinterChooser(&chooser);
  ASSERT_TRUE(PrintSelectedItems(kAlternating, false));
  setPrinterChooser(nullptr);
  const std::vector<Page> pages = wordBoxes(out);
  ASSERT_EQ(pages.size(), 2u);
  // Width and height of each word, by its text, on each page.
  std::map<QString, std::pair<double, double>> first, second;
  for (int i = 0; i < 2; ++i)
    for (const auto &line : pages[static_cast<std::size_t>(i)].lines)
      for (const Word &w : line)
        (i == 0 ? first : second)[w.text] = {w.xMax - w.xMin, w.yMax - w.yMin};
  ASSERT_EQ(first.size(), 4u);
  EXPECT_EQ(first, second) << "the second page prints as the first";
  EXPECT_LT(first["Wide10N"].first, first["Wide10B"].first);
  EXPECT_LT(first["Wide10B"].first, first["Wide14N"].first);
  EXPECT_LT(first["Wide14N"].first, first["Wide14B"].first);
  EXPECT_LT(first["Wide10N"].second, first["Wide14N"].second);
}

// ---- tools/printpdf ------------------------------------------------------------------

class PrintPdfToolTest : public PdfTest {
protected:
  PrintPdfToolTest() {
    dataFile = install.scratch.file("radio.dat");
    EXPECT_TRUE(WriteDataFile(dataFile));
  }
  ToolRun printpdf(const QStringList &args) { return run(QStringLiteral(KT36_PRINTPDF), args); }
  QString dataFile;
};

TEST_F(PrintPdfToolTest, PrintsTheChosenSectionsOfADataFile) {
  const QString out = pdf("tool.pdf");
  ToolRun r = printpdf({dataFile, out, "--lang", "en", "--sections", "commbook,embedded"});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  ASSERT_EQ(pageCount(out), 2);
  const QString first = pageText(out, 1);
  EXPECT_TRUE(first.contains(QRegularExpression(R"(\b0\s+12345\s+ALPHA\b)")));
  EXPECT_TRUE(first.contains(dataFile)); // the file name as opened
  expectFootersAndNothingBelowThem(out, 2);

  const QString one = pdf("one.pdf");
  r = printpdf({"--sections", "embedded", dataFile, one});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  ASSERT_EQ(pageCount(one), 1);
  EXPECT_TRUE(pageText(one, 1).contains("Embedded Message"));

  const QString zh = pdf("tool-zh.pdf");
  r = printpdf({dataFile, zh, "--lang", "zh", "commbook"});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  EXPECT_TRUE(pageText(zh, 1).contains(QString::fromUtf8("对讲机编程信息")));
}

// printpdf to a path whose output fails: the run ends with 1 and the
// reason, and the path names what it named before.
TEST_F(PrintPdfToolTest, AFailingOutputLeavesWhatThePathNamedAndSaysWhy) {
  const QString earlier = pdf("earlier.pdf");
  ASSERT_EQ(printpdf({dataFile, earlier, "embedded"}).code, 0);
  const QString whole = pdf("whole.pdf");
  ASSERT_EQ(printpdf({dataFile, whole}).code, 0);
  const qint64 wholeSize = QFileInfo(whole).size();
  QFile::remove(whole);
  expectFailingOutputsLeaveThePath(
      install.scratch, install.scratch.read("earlier.pdf"), wholeSize,
      [&](const QString &path, rlim_t limit) {
        const ToolRun r = run(QStringLiteral(KT36_PRINTPDF), {dataFile, path},
                              limit ? std::function<void()>([limit] { limitFileSize(limit); })
                                    : std::function<void()>());
        EXPECT_EQ(r.code, 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("printpdf: Printing failed. The file")) << r.err.toStdString();
        return r.err;
      });
}

// A data file whose channel file is missing or short opens with a message
// and prints without those channels: the PDF is written, and the exit code
// (3, named in the usage text) tells a script so.
TEST_F(PrintPdfToolTest, AnOpenThatReportedAProblemEndsWithItsOwnCode) {
  useMemoryChannels(3);
  const QString data = install.scratch.file("three.dat");
  ASSERT_TRUE(WriteDataFile(data));
  const QByteArray fre = install.scratch.read("three.fre");
  ASSERT_FALSE(fre.isEmpty());
  struct Case {
    const char *what;
    std::function<void()> damage;
    int code;
  } cases[] = {
      {"a whole channel file", [] {}, 0},
      {"a short channel file",
       [&] { install.scratch.write("three.fre", fre.left(fre.size() / 3)); }, 3},
      {"no channel file", [&] { QFile::remove(install.scratch.file("three.fre")); }, 3},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    c.damage();
    const QString out = pdf("three.pdf");
    QFile::remove(out);
    const ToolRun r = printpdf({data, out, "channels"});
    EXPECT_EQ(r.code, c.code) << r.err.toStdString();
    EXPECT_GE(pageCount(out), 1) << "printed all the same";
    EXPECT_EQ(r.err.contains("printed without what the open reported"), c.code == 3)
        << r.err.toStdString();
  }
  const ToolRun help = printpdf({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_TRUE(help.err.contains("3 printed, but the open reported a problem"))
      << help.err.toStdString();
}

// What is printed is what searching or copying from the PDF finds: Chinese
// as typed (not as look-alike radicals) in a Simplified Chinese face, and
// English without ligature characters.
TEST_F(PrintPdfToolTest, ThePdfsTextReadsAsPrinted) {
  useMemoryChannels(1);
  ASSERT_TRUE(WriteDataFile(dataFile));
  const auto inRange = [](const QString &text, char32_t first, char32_t last) {
    int n = 0;
    for (const char32_t u : text.toUcs4())
      n += u >= first && u <= last ? 1 : 0;
    return n;
  };

  const QString zh = pdf("layer-zh.pdf");
  ToolRun r = printpdf({dataFile, zh, "--lang", "zh", "channels"});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  const QString chinese = layerText(zh);
  for (const char *typed : {"音", "文件名", "信道信息", "对讲机编程信息"})
    EXPECT_TRUE(chinese.contains(QString::fromUtf8(typed))) << typed;
  EXPECT_EQ(inRange(chinese, 0x2E80, 0x2FDF), 0) << "radicals in place of ideographs";
  expectSimplifiedChineseFace(zh);

  const QString en = pdf("layer-en.pdf");
  r = printpdf({dataFile, en, "--lang", "en", "channels"});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  const QString english = layerText(en);
  EXPECT_TRUE(english.contains(QRegularExpression(R"(Busy Lock\s+Off\b)")))
      << english.toStdString();
  EXPECT_EQ(inRange(english, 0xFB00, 0xFB06), 0) << "ligatures in place of letters";
}

// Control characters in names (TAB, ESC, SOH, DEL) print as blanks: no box,
// and the rest of the row stays where it belongs.
TEST_F(PrintPdfToolTest, ControlCharactersInNamesPrintAsBlanks) {
  useMemoryChannels(1);
  ProgramState &s = state();
  s.ChannelList[0].Name.assign(std::string("A\tB\x1b\x01Z", 6));
  s.WorkingData.CommBook[1].Name.assign(std::string("Q\x7fR\tS", 5));
  ASSERT_TRUE(WriteDataFile(dataFile));
  const QString out = pdf("controls.pdf");
  const ToolRun r = printpdf({dataFile, out, "--lang", "en", "channels", "commbook"});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();

  const QString text = layerText(out);
  for (const QChar ch : text)
    EXPECT_FALSE(ch.category() == QChar::Other_Control && ch != '\n' && ch != '\f')
        << "U+" << QString::number(ch.unicode(), 16).toStdString();

  // Each name's letters stand a blank or two apart, and the next cell of its
  // row stands in its column, as on the row below.
  const std::vector<Page> pages = wordBoxes(out);
  ASSERT_EQ(pages.size(), 2u);
  struct Case {
    int page;
    const char *next, *letters, *nextBelow;
  } cases[] = {
      {0, "Step", "ABZ", "Power"}, // Name, the channel's name, Step
      {1, "51", "QRS", "52"},      // 1, entry 1's name, 51
  };
  for (const Case &k : cases) {
    const Page &page = pages[static_cast<std::size_t>(k.page)];
    const Word *next = wordOf(page, k.next);
    const Word *below = wordOf(page, k.nextBelow);
    ASSERT_TRUE(next && below) << k.next;
    const std::vector<Word> row = rowOf(page, *next);
    QString letters;
    double from = 0, to = 0;
    for (std::size_t i = 1; i < row.size() && row[i].xMin < next->xMin; ++i) {
      if (letters.isEmpty())
        from = row[i].xMin;
      letters += row[i].text;
      to = row[i].xMax;
    }
    EXPECT_EQ(letters, k.letters);
    EXPECT_LT(to - from, 45.0) << k.letters << ": points, six characters at 10 point";
    EXPECT_NEAR(next->xMin, below->xMin, 1.0) << k.next;
  }
}

// A line break stored in a text (CR LF inside a name, a code or the power-on
// message) prints as blanks within its cell: the text's second part stays on
// its row, right of the first, rather than at the left edge over other rows,
// and a 5-Tone code of thirteen line breaks runs down no margin.
TEST_F(PrintPdfToolTest, LineBreaksStoredInTextsStayInTheirCells) {
  useMemoryChannels(1);
  ProgramState &s = state();
  RadioSettingsType &r = s.WorkingData.RadioSettings;
  s.ChannelList[0].Name.assign("Xc\r\nYc");
  r.OptionData.PowerOnText.assign("Xpow\r\nYpow");
  TwoToneEntryType &twoTone = r.TwoToneData.Entries[0];
  twoTone.Empty = 0;
  CommitToneCell(twoTone, 1, QStringLiteral("1000.0"));
  twoTone.Name.assign("Xtw\r\nYt");
  InfoCodeType &info = r.Tone5Data.InfoCodes[0];
  info.Function = 1;
  info.Code.assign("Q7\r\nQ8");
  info.CodeLength = 6;
  info.Name.assign("Xin\r\nYi");
  Tone5CodeType &entry = r.Tone5Data.CallList[0];
  entry.Empty = 0;
  entry.Name.assign("Xf\r\nYf");
  std::string code = "J";
  for (int i = 0; i < 13; ++i)
    code += "\r\nK";
  entry.Digits.assign(code);
  entry.DigitCount = static_cast<byte>(code.size());
  s.WorkingData.CommBook[1].Name.assign("Xb\r\nYb");
  ASSERT_TRUE(WriteDataFile(dataFile));

  for (const char *language : {"en", "zh"}) {
    SCOPED_TRACE(language);
    const QString out = pdf("breaks.pdf");
    const ToolRun run = printpdf({dataFile, out, "--lang", language});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const std::vector<Page> pages = wordBoxes(out);
    expectFootersAndNothingBelowThem(out, static_cast<int>(pages.size()));

    // The text's first part, its second, and how often the second stands on
    // the row right of the first.
    const struct {
      const char *first, *second;
      int times;
    } cases[] = {{"Xc", "Yc", 1},  {"Xpow", "Ypow", 1}, {"Xtw", "Yt", 1}, {"Q7", "Q8", 1},
                 {"Xin", "Yi", 1}, {"Xf", "Yf", 1},     {"J", "K", 13},   {"Xb", "Yb", 1}};
    for (const auto &c : cases) {
      SCOPED_TRACE(c.second);
      int found = 0;
      for (const Page &page : pages) {
        const Word *second = wordOf(page, c.second);
        if (!second)
          continue;
        ++found;
        int times = 0;
        const Word *first = nullptr;
        for (const Word &w : rowOf(page, *second)) {
          if (w.text == c.first && !first)
            first = &w;
          else if (w.text == c.second && first)
            ++times;
        }
        EXPECT_NE(first, nullptr) << "the second part left its row";
        EXPECT_EQ(times, c.times);
      }
      EXPECT_EQ(found, 1);
    }
  }
}

// The PDF never takes the place of the data file it prints or of one of its
// companions, by whatever name the command line gives them, and an empty name
// (which would print on the system's printer) is a wrong command line.
TEST_F(PrintPdfToolTest, RefusesAnOutputThatWouldReplaceTheDataFile) {
  const QString ted = install.scratch.file("radio.ted");
  const QByteArray dat = install.scratch.read("radio.dat");
  const QByteArray channels = install.scratch.read("radio.fre");
  ASSERT_FALSE(channels.isEmpty());
  std::vector<NameOfADataFile> cases = namesOfTheDataFiles(install.scratch, dataFile);
  cases.push_back({"an empty name", QString(), QString()});
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const ToolRun r = printpdf({dataFile, c.name, "embedded"});
    EXPECT_EQ(r.code, 2) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(c.file.isEmpty() ? "the name of the PDF file is empty"
                                                : "the PDF would replace " + c.file))
        << r.err.toStdString();
    EXPECT_EQ(install.scratch.read("radio.dat"), dat);
    EXPECT_EQ(install.scratch.read("radio.fre"), channels);
    EXPECT_FALSE(QFileInfo::exists(ted));
  }
}

TEST_F(PrintPdfToolTest, RefusesUnknownSectionsAndFilesItCannotOpen) {
  const QString out = pdf("refused.pdf");
  ToolRun r = printpdf({dataFile, out, "nonsense"});
  EXPECT_EQ(r.code, 2);
  EXPECT_TRUE(r.err.contains("no section \"nonsense\"")) << r.err.toStdString();
  install.scratch.write("broken.dat", "short");
  r = printpdf({install.scratch.file("broken.dat"), out});
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.err.contains("was not opened")) << r.err.toStdString();
  EXPECT_FALSE(QFile::exists(out));
}

} // namespace
