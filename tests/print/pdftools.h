#pragma once

// Reading real PDFs back with poppler-utils (pdfinfo, pdftotext, pdftoppm) in
// the printing tests. A missing tool fails the test: install poppler-utils.

#include "tests/testsupport.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace pdftest {

struct ToolRun {
  int code = -1;
  QString out;
  QString err;
};

// Runs a program to its end. `inChild`, when given, runs in the child
// before the program starts (to set a limit on it).
inline ToolRun run(const QString &program, const QStringList &args,
                   const std::function<void()> &inChild = {}) {
  QProcess p;
  if (inChild)
    p.setChildProcessModifier(inChild);
  p.start(program, args);
  ToolRun r;
  if (!p.waitForStarted(testsupport::programWaitMs())) {
    ADD_FAILURE() << program.toStdString()
                  << " cannot be started (the printing tests need poppler-utils)";
    return r;
  }
  p.waitForFinished(testsupport::programWaitMs());
  r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = QString::fromUtf8(p.readAllStandardOutput());
  r.err = QString::fromUtf8(p.readAllStandardError());
  return r;
}

inline int pageCount(const QString &pdf) {
  const ToolRun r = run("pdfinfo", {pdf});
  const auto m = QRegularExpression(R"(Pages:\s+(\d+))").match(r.out);
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The text of one page. Compatibility forms are folded (NFKC): the CJK face
// maps some ideographs to their radical code points ("入" comes out as "⼊").
inline QString pageText(const QString &pdf, int page) {
  return run("pdftotext",
             {"-layout", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"})
      .out.normalized(QString::NormalizationForm_KC);
}

// The text of the whole document as the PDF's text layer holds it, without
// folding: what searching or copying from the PDF finds.
inline QString layerText(const QString &pdf) {
  return run("pdftotext", {"-layout", pdf, "-"}).out;
}

// The Chinese text is set in a Simplified Chinese face, never the Japanese
// variant of the CJK faces.
inline void expectSimplifiedChineseFace(const QString &pdf) {
  const QString fonts = run("pdffonts", {pdf}).out;
  EXPECT_TRUE(fonts.contains("WenQuanYiMicroHei") || fonts.contains("NotoSansCJKsc"))
      << fonts.toStdString();
  EXPECT_FALSE(fonts.contains("CJKjp")) << fonts.toStdString();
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
inline std::vector<Page> wordBoxes(const QString &pdf) {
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

// The first word `text` of a page; nullptr when there is none.
inline const Word *wordOf(const Page &page, const QString &text) {
  for (const auto &line : page.lines)
    for (const Word &w : line)
      if (w.text == text)
        return &w;
  return nullptr;
}

// The words printed on the line of a word, left to right.
inline std::vector<Word> rowOf(const Page &page, const Word &word) {
  std::vector<Word> row;
  for (const auto &line : page.lines)
    for (const Word &w : line)
      if (std::abs(w.yMin - word.yMin) < 2)
        row.push_back(w);
  std::sort(row.begin(), row.end(), [](const Word &a, const Word &b) { return a.xMin < b.xMin; });
  return row;
}

// Whether the title may run past the sides of a narrow paper (the page
// header centres it and nothing shortens it).
enum class Sides { OnThePaper, TitleMayOverhang };

// Every page ends with its footer "- n -" in sequence, and no word lies
// below the footer's top or off the paper.
inline void expectFootersAndNothingBelowThem(const QString &pdf, int pages,
                                             Sides sides = Sides::OnThePaper) {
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
    const std::vector<Word> *title = nullptr;
    for (const auto &line : page.lines)
      if (!line.empty() && (!title || line.front().yMin < title->front().yMin))
        title = &line;
    const double footerTop = footer->front().yMin;
    for (const auto &line : page.lines)
      for (const Word &w : line) {
        if (&line == footer)
          continue;
        EXPECT_LE(w.yMax, footerTop) << w.text.toStdString() << " on page " << p + 1;
        if (sides == Sides::TitleMayOverhang && &line == title)
          continue;
        EXPECT_GE(w.xMin, 0) << w.text.toStdString();
        EXPECT_LE(w.xMax, page.width) << w.text.toStdString();
      }
  }
}

// Dark pixels of a page rendered small in grey (pdftoppm): a blank page has
// none.
inline int darkPixels(const QString &pdf, int page, const QString &scratchBase) {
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

} // namespace pdftest
