#pragma once

// Reading real PDFs back with poppler-utils (pdfinfo, pdftotext, pdftoppm) in
// the printing tests. A missing tool fails the test: install poppler-utils.

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <vector>

namespace pdftest {

struct ToolRun {
  int code = -1;
  QString out;
  QString err;
};

inline ToolRun run(const QString &program, const QStringList &args) {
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

// Every page ends with its footer "- n -" in sequence, and no word lies
// below the footer's top or off the paper.
inline void expectFootersAndNothingBelowThem(const QString &pdf, int pages) {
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
