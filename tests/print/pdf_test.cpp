// Real PDFs through the QPrinter surface and the print driver, read back with
// poppler-utils (pdfinfo, pdftotext, pdftoppm). A missing tool fails the
// test: install poppler-utils.

#include "tests/print/printtest.h"

#include "core/langtext.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace kt36;
using namespace printtest;

namespace {

struct ToolRun {
  int code = -1;
  QString out;
  QString err;
};

ToolRun run(const QString &program, const QStringList &args) {
  QProcess p;
  p.start(program, args);
  ToolRun r;
  if (!p.waitForStarted(10000)) {
    ADD_FAILURE() << program.toStdString()
                  << " cannot be started (the printing tests need poppler-utils)";
    return r;
  }
  p.waitForFinished(60000);
  r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = QString::fromUtf8(p.readAllStandardOutput());
  r.err = QString::fromUtf8(p.readAllStandardError());
  return r;
}

int pageCount(const QString &pdf) {
  const ToolRun r = run("pdfinfo", {pdf});
  const auto m = QRegularExpression(R"(Pages:\s+(\d+))").match(r.out);
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The text of one page. Compatibility forms are folded (NFKC): the CJK face
// maps some ideographs to their radical code points ("入" comes out as "⼊").
QString pageText(const QString &pdf, int page) {
  return run("pdftotext",
             {"-layout", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"})
      .out.normalized(QString::NormalizationForm_KC);
}

struct Word {
  double xMin, yMin, xMax, yMax;
  QString text;
};
struct Page {
  double width = 0, height = 0;
  std::vector<std::vector<Word>> lines;
};

// The words of every page, line by line, with their boxes (pdftotext
// -bbox-layout).
std::vector<Page> wordBoxes(const QString &pdf) {
  const ToolRun r = run("pdftotext", {"-bbox-layout", pdf, "-"});
  std::vector<Page> pages;
  QXmlStreamReader xml(r.out);
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement)
      continue;
    const auto a = xml.attributes();
    if (xml.name() == QLatin1String("page")) {
      pages.push_back({a.value("width").toDouble(), a.value("height").toDouble(), {}});
    } else if (xml.name() == QLatin1String("line") && !pages.empty()) {
      pages.back().lines.emplace_back();
    } else if (xml.name() == QLatin1String("word") && !pages.empty() &&
               !pages.back().lines.empty()) {
      Word w{a.value("xMin").toDouble(), a.value("yMin").toDouble(), a.value("xMax").toDouble(),
             a.value("yMax").toDouble(), QString()};
      w.text = xml.readElementText();
      pages.back().lines.back().push_back(w);
    }
  }
  return pages;
}

// Every page ends with its footer "- n -" in sequence, and no word lies
// below the footer's top or off the paper.
void expectFootersAndNothingBelowThem(const QString &pdf, int pages) {
  const std::vector<Page> boxes = wordBoxes(pdf);
  ASSERT_EQ(static_cast<int>(boxes.size()), pages);
  for (int p = 0; p < pages; ++p) {
    const Page &page = boxes[static_cast<std::size_t>(p)];
    const std::vector<Word> *footer = nullptr;
    for (const auto &line : page.lines)
      if (!line.empty() && (!footer || line.front().yMin > footer->front().yMin))
        footer = &line;
    ASSERT_NE(footer, nullptr) << "page " << p + 1;
    QStringList words;
    for (const Word &w : *footer)
      words << w.text;
    EXPECT_EQ(words.join(' ').remove(' '), QStringLiteral("-%1-").arg(p + 1));
    const double footerTop = footer->front().yMin;
    for (const auto &line : page.lines)
      for (const Word &w : line) {
        if (&line == footer)
          continue;
        EXPECT_LE(w.yMax, footerTop) << w.text.toStdString() << " on page " << p + 1;
        EXPECT_GE(w.xMin, 0) << w.text.toStdString();
        EXPECT_LE(w.xMax, page.width) << w.text.toStdString();
      }
  }
}

// Dark pixels of a page rendered small in grey (pdftoppm): a blank page has
// none.
int darkPixels(const QString &pdf, int page, const QString &scratchBase) {
  run("pdftoppm", {"-gray", "-r", "20", "-f", QString::number(page), "-l", QString::number(page),
                   "-singlefile", pdf, scratchBase});
  QFile f(scratchBase + ".pgm");
  if (!f.open(QIODevice::ReadOnly))
    return -1;
  const QByteArray bytes = f.readAll();
  // P5 header: magic, width, height, maximum, then one byte a pixel.
  int fields = 0;
  qsizetype at = 0;
  while (fields < 4 && at < bytes.size()) {
    while (at < bytes.size() && QChar(bytes[at]).isSpace())
      ++at;
    while (at < bytes.size() && !QChar(bytes[at]).isSpace())
      ++at;
    ++fields;
  }
  int dark = 0;
  for (qsizetype i = at + 1; i < bytes.size(); ++i)
    if (static_cast<unsigned char>(bytes[i]) < 128)
      ++dark;
  return dark;
}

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
  EXPECT_TRUE(run("pdffonts", {out}).out.contains("CJK"));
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

void FailingSection(PrintFrame &frame) {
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
  ToolRun r = printpdf({dataFile, out, "--lang", "en"});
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

TEST_F(PrintPdfToolTest, RefusesSectionsItCannotPrintAndFilesItCannotOpen) {
  const QString out = pdf("refused.pdf");
  ToolRun r = printpdf({dataFile, out, "channels"});
  EXPECT_EQ(r.code, 2);
  EXPECT_TRUE(r.err.contains("\"channels\" cannot be printed yet")) << r.err.toStdString();
  r = printpdf({dataFile, out, "nonsense"});
  EXPECT_EQ(r.code, 2);
  EXPECT_TRUE(r.err.contains("no section \"nonsense\"")) << r.err.toStdString();
  install.scratch.write("broken.dat", "short");
  r = printpdf({install.scratch.file("broken.dat"), out});
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.err.contains("was not opened")) << r.err.toStdString();
  EXPECT_FALSE(QFile::exists(out));
}

} // namespace
