// A full data file printed through tools/printpdf into real A4 PDFs, read
// back with poppler-utils. The checks run over every section this build can
// print (every entry of the section table that is not nullptr), so a section
// joins them as soon as it is built:
//  - each section prints the pages it needs (the 205 channels at most five
//    to a page, the full call list over more than one page, every other
//    section one page), and the whole file as many pages as its sections
//    print one by one, with no blank page at the end;
//  - every page has the title, its section's heading and the footer "- n -"
//    in sequence, and no word lies below the footer's top or off the paper;
//  - key values of the sections stand where they belong;
//  - the same in Chinese with the CJK font.

#include "tests/print/printtest.h"

#include "core/freq.h"
#include "core/langtext.h"
#include "core/records.h"
#include "print/printsections.h"
#include "settings/twotone.h"
#include "tests/print/pdftools.h"
#include "tools/common/fulldata.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>

namespace {

// The headings a section's pages carry, in the current language: its first
// page's, then that of its continued pages where it differs.
QStringList headingsOf(const QString &key) {
  const PrintTextTables &t = printTexts();
  static const std::map<QString, std::function<QStringList()>> headings = {
      {"channels", [] { return QStringList{GetLangText(3009)}; }},
      {"option", [] { return QStringList{GetLangText(1701)}; }},
      {"dtmf", [] { return QStringList{"DTMF"}; }},
      {"2tone", [] { return QStringList{GetLangOption("60051")}; }},
      {"5tone",
       [&t] {
         return QStringList{GetLangOption("60052"), printText(t.PrintText5Tone)};
       }},
      {"commbook", [&t] { return QStringList{printText(t.PrintTextCommBook)}; }},
      {"embedded", [&t] { return QStringList{printText(t.PrintTextEmbedded)}; }},
      {"alarm", [] { return QStringList{GetLangText(2600)}; }},
  };
  const auto it = headings.find(key);
  QStringList result = it == headings.end() ? QStringList() : it->second();
  for (QString &h : result)
    h = h.normalized(QString::NormalizationForm_KC);
  return result;
}

bool containsAny(const QString &text, const QStringList &needles) {
  for (const QString &n : needles)
    if (!n.isEmpty() && text.contains(n))
      return true;
  return false;
}

// Key values of a section's pages in English (all its pages' text joined).
void expectKeyValues(const QString &key, const QString &text) {
  const auto has = [&](const QString &pattern) {
    EXPECT_TRUE(text.contains(QRegularExpression(pattern)))
        << key.toStdString() << ": " << pattern.toStdString();
  };
  if (key == "5tone") {
    has(R"(Side Tone\s+OFF)");
    for (int k = 0; k < 100; ++k)
      has(QStringLiteral(R"((?m)^\s*%1\s+%2\s)").arg(k).arg(callListCode(k)));
    has(R"((?m)^\s*99\s+1299C\s+EEA\s+70\s+C99\s*$)");
  } else if (key == "dtmf") {
    has(R"(Side Tone\s+ON)");
    has(R"(M1\s+100\*#)");
    has(R"(M16\s+115\*#)");
    has(R"(Remote Kill Code\s+9ABCD)");
  } else if (key == "commbook") {
    has(R"(\b0\s+20000\s+B0\b)");
    has(R"(\b127\s+20127\s+B127\b)");
  } else if (key == "embedded") {
    // The data file does not hold the radio's information: the start's.
    has(R"(Serial Number)");
    has(R"(Radio Type\s+KT-36)");
  } else if (key == "option") {
    has(R"(\b(ON|OFF)\b)");
  } else if (key == "2tone") {
    // Sixteen lines of two codes: entries 30 and 31 share the last.
    has(R"((?m)^\s*30\s+\d+\.\d\s+\d+\.\d\s+T30\s+31\s+\d+\.\d\s+\d+\.\d\s+T31\s*$)");
  } else if (const ChannelRecord *channel = namedChannel(); key == "channels" && channel) {
    has(R"(\bCHONE\b)");
    has(QRegularExpression::escape(StoredFreqToText(QString::fromLatin1(channel->RxFreq.raw()))));
    has(R"(Channel 1\s*\n\s*RX Freq \(MHz\)\s+431\.00200 MHz)");
    has(R"(Channel VFO2\s*\n\s*RX Freq \(MHz\)\s+431\.20600 MHz)");
    has(R"(\bD005I\b)");
    has(QRegularExpression::escape(GetLangText(4031)));
    for (const char *signalling : {R"(DTMF M1\b)", R"(2tone 0\b)", R"(5tone 0\b)"})
      has(signalling);
  }
}

// The pages each section of the full file takes: the 205 channels as many as
// their blocks need, at most five to a page (as many as the first page
// holds), each printed once; the call list more than one; every other section
// one.
void expectPageCount(const QString &key, const QString &sectionPdf, int pages) {
  if (key == "channels") {
    const QString rxLabel = GetLangText(1101).normalized(QString::NormalizationForm_KC);
    const int perPage = static_cast<int>(pageText(sectionPdf, 1).count(rxLabel));
    ASSERT_GE(perPage, 1);
    EXPECT_LE(perPage, 5);
    EXPECT_EQ(pages, (kFileChannels + perPage - 1) / perPage);
    int blocks = 0;
    for (int p = 1; p <= pages; ++p)
      blocks += static_cast<int>(pageText(sectionPdf, p).count(rxLabel));
    EXPECT_EQ(blocks, kFileChannels);
  } else if (key == "5tone") {
    EXPECT_GE(pages, 2);
  } else {
    EXPECT_EQ(pages, 1) << key.toStdString();
  }
}

class WholeFileTest : public ::testing::Test {
protected:
  WholeFileTest() {
    fillFullData();
    dataFile = install.scratch.file("full.dat");
    EXPECT_TRUE(WriteDataFile(dataFile));
    for (const PrintSection &s : printSections())
      if (s.print)
        sections.push_back(&s);
  }

  QString pdf(const QString &name) const { return install.scratch.file(name); }

  // printpdf over the full file; the PDF's page count (-1 on failure).
  int printpdf(const QString &out, const QString &lang, const QString &sectionKeys = {}) {
    QStringList args{dataFile, out, "--lang", lang};
    if (!sectionKeys.isEmpty())
      args << "--sections" << sectionKeys;
    const ToolRun r = run(QStringLiteral(KT36_PRINTPDF), args);
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    return r.code == 0 ? pageCount(out) : -1;
  }

  // Prints each section alone, then all of them by default, and checks the
  // frame of every page; the text of each section's pages of the whole run.
  std::map<QString, QString> printWholeFile(const QString &lang) {
    std::map<QString, QString> sectionText;
    std::vector<int> counts;
    for (const PrintSection *s : sections) {
      const QString key = QLatin1String(s->key);
      const QString sectionPdf = pdf(QStringLiteral("%1-%2.pdf").arg(lang, key));
      const int n = printpdf(sectionPdf, lang, key);
      EXPECT_GE(n, 1) << s->key;
      if (n >= 1)
        expectPageCount(key, sectionPdf, n);
      counts.push_back(n);
    }
    const QString out = pdf(QStringLiteral("whole-%1.pdf").arg(lang));
    const int pages = printpdf(out, lang);
    int expected = 0;
    for (const int n : counts)
      expected += n;
    EXPECT_EQ(pages, expected) << "every section from a new page, no page more";
    if (pages != expected || pages < 1)
      return sectionText;
    expectFootersAndNothingBelowThem(out, pages);
    EXPECT_GT(darkPixels(out, pages, pdf("whole-last")), 0); // no blank last page

    const QString title =
        printText(printTexts().PrintTextTitle).normalized(QString::NormalizationForm_KC);
    int page = 1;
    for (std::size_t i = 0; i < sections.size(); ++i) {
      const QString key = QLatin1String(sections[i]->key);
      const QStringList headings = headingsOf(key);
      EXPECT_FALSE(headings.isEmpty()) << "no heading known for " << sections[i]->key;
      for (int p = 0; p < counts[i]; ++p, ++page) {
        const QString text = pageText(out, page);
        EXPECT_TRUE(text.contains(title)) << "page " << page;
        EXPECT_TRUE(containsAny(text, headings)) << sections[i]->key << " page " << page;
        sectionText[key] += text;
      }
    }
    return sectionText;
  }

  PrintInstall install;
  QString dataFile;
  std::vector<const PrintSection *> sections;
};

TEST_F(WholeFileTest, EverySectionOfAFullFilePrintsToA4WithItsFrameAndValues) {
  ASSERT_FALSE(sections.empty());
  const auto text = printWholeFile("en");
  ASSERT_EQ(text.size(), sections.size());
  for (const auto &[key, pages] : text)
    expectKeyValues(key, pages);
  if (text.count("5tone")) {
    // The full call list runs over more than one page.
    EXPECT_GE(pageCount(pdf("en-5tone.pdf")), 2);
  }
}

TEST_F(WholeFileTest, LetterPaperKeepsEveryWordOfEverySectionAboveTheFooter) {
  const QString out = pdf("whole-letter.pdf");
  PdfPrinterChooser chooser(out, QPageSize(QPageSize::Letter));
  setPrinterChooser(&chooser);
  printRun().PrintItem.fill(0);
  for (const PrintSection *s : sections)
    printRun().PrintItem[static_cast<std::size_t>(s->item)] = 1;
  ASSERT_TRUE(PrintSelectedItems());
  setPrinterChooser(nullptr);
  const int pages = pageCount(out);
  ASSERT_GE(pages, static_cast<int>(sections.size()));
  EXPECT_TRUE(run("pdfinfo", {out}).out.contains("(letter)"));
  expectFootersAndNothingBelowThem(out, pages);
  EXPECT_GT(darkPixels(out, pages, pdf("letter-last")), 0);
}

TEST_F(WholeFileTest, TheWholeFileInChineseWithTheCjkFont) {
  setLanguage(kLanguageChinese);
  const auto text = printWholeFile("zh");
  ASSERT_EQ(text.size(), sections.size());
  expectSimplifiedChineseFace(pdf("whole-zh.pdf"));
  const QString off = QString::fromUtf8("关");
  const QString on = QString::fromUtf8("开");
  if (text.count("5tone")) {
    EXPECT_TRUE(text.at("5tone").contains(off));
  }
  if (text.count("dtmf")) {
    EXPECT_TRUE(text.at("dtmf").contains(on));
  }
  if (text.count("commbook")) {
    EXPECT_TRUE(text.at("commbook").contains(QRegularExpression(R"(\b5\s+20005\s+B5\b)")));
  }
}

// The full file in Chinese over an earlier PDF, cut short near the PDF's end
// by a file-size limit or a full disk: printpdf ends with 1 and the reason in
// the language of the run, and the earlier PDF stays as it was. The font
// data, which the PDF writer writes last in one large write, make the last
// 16 to 40 KiB of the file. (A fixture of its own: its prints take as long as
// the others of the full file.)
class WholeFileCutShortTest : public WholeFileTest {};

TEST_F(WholeFileCutShortTest, APrintCutShortNearItsEndFailsAndLeavesTheEarlierPdf) {
  const QString earlier = pdf("earlier.pdf");
  ASSERT_GE(printpdf(earlier, "en", "embedded"), 1);
  const QByteArray earlierPdf = install.scratch.read("earlier.pdf");
  const QString whole = pdf("whole-zh.pdf");
  ASSERT_GE(printpdf(whole, "zh"), 1);
  const qint64 wholeSize = QFileInfo(whole).size();
  QFile::remove(whole);
  expectCutShortPrintsLeaveTheEarlierPdf(
      install.scratch, kLanguageChinese, earlierPdf, wholeSize,
      [&](const QString &path, rlim_t limit) {
        const ToolRun r = run(QStringLiteral(KT36_PRINTPDF), {dataFile, path, "--lang", "zh"},
                              limit ? std::function<void()>([limit] { limitFileSize(limit); })
                                    : std::function<void()>());
        EXPECT_EQ(r.code, 1) << r.err.toStdString();
        return r.err;
      });
}

} // namespace
