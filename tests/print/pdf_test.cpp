// Real PDFs through the QPrinter surface and the print driver, read back with
// poppler-utils (pdfinfo, pdftotext, pdftoppm). A missing tool fails the
// test: install poppler-utils.

#include "tests/print/printtest.h"

#include "core/langtext.h"
#include "tests/print/pdftools.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace kt36;
using namespace printtest;
using namespace pdftest;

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
