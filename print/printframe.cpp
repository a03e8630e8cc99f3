/*
 * Lays out pages on a PrintSurface, which keeps the current position and font that the methods
 * here move and set. A section runs from beginSection through its rows to endSection, and
 * keepOnPage may put a footer, a new page and a fresh header in between. Cells go through
 * piecesFrom both when rowLines measures a row and when printCells prints it, so the room asked
 * for matches the lines printed as long as the font stays the same. PrintRowY and rowLines_ carry
 * the last row over to continueRow.
 */
#include "print/printframe.h"

#include "core/state.h"
#include "core/version.h"
#include "print/printtext.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace kt36 {

namespace {

constexpr double kTitlePoints = 25;
constexpr double kFrameTextPoints = 10;
constexpr double kTitleTopPercent = 2;
constexpr double kDatePercent = 75;
constexpr double kHeaderLabelPercent = 8;
constexpr double kHeaderValuePercent = 25;
// The footer's top, as a percentage of the printable height.
constexpr double kFooterTopPercent = 97;

// Print splits its text at exactly this pair; a lone CR or LF would reach the paper as a blank.
const QString kLineBreak = QStringLiteral("\r\n");

// A cell's text stays on its line: a CR or LF in it (a line break stored in a
// name or a code) prints as a blank, as every other control character does,
// rather than breaking the line and printing the rest at the left edge over
// other rows. Only the frame's own texts break lines.
QString cellLineOf(const QString &text) {
  // Characters are replaced one for one, so a stored CR LF pair becomes two blanks.
  QString line = text;
  for (QChar &c : line)
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
      c = QLatin1Char(' ');
  return line;
}

} // namespace

PrintFrame::PrintFrame(PrintSurface &printer) : printer_(printer) {}

double PrintFrame::xAt(double percent) const {
  return printer_.ScaleWidth() * percent / 100;
}

void PrintFrame::PrintTitle() {
  PrintSurface &p = printer_;
  p.setFontSize(kTitlePoints);
  p.setFontBold(true);
  p.setCurrentY(p.ScaleHeight() * kTitleTopPercent / 100);
  // The width depends on the current font, so the title is measured only after the size and bold
  // are set.
  const QString title = printText(printTexts().PrintTextTitle);
  // A title wider than the page starts left of it; nothing shortens it.
  p.setCurrentX((p.ScaleWidth() - p.TextWidth(title)) / 2);
  p.Print(title + kLineBreak);

  p.setFontSize(kFrameTextPoints);
  const QDateTime when = now();
  const QLocale locale = QLocale::system();
  // printAt leaves PrintRowY alone, so continueRow cannot add to this line.
  printAt(kDatePercent, locale.toString(when.date(), QLocale::ShortFormat) +
                            QStringLiteral("    ") +
                            locale.toString(when.time(), QLocale::ShortFormat));
  p.Print(QString());

  const ProgramState &s = state();
  const PrintTextTables &t = printTexts();
  printRow({{kHeaderLabelPercent, printText(t.PrintTextModelType)},
            {kHeaderValuePercent, ModelDisplayName(s.ModelName)}});
  printRow({{kHeaderLabelPercent, printText(t.PrintTextFrequency)},
            {kHeaderValuePercent, s.BandPlanText}});
  printRow({{kHeaderLabelPercent, printText(t.PrintTextFileName)},
            {kHeaderValuePercent, s.DataFilePath}});
  p.Print(QString());
  p.setFontBold(false);
  // The new page holds only its header, so the next keepOnPage lets its block print here whatever
  // its size.
  blockOnPage_ = false;
}

void PrintFrame::PrintPage() {
  PrintSurface &p = printer_;
  const QString text = QStringLiteral("- %1 -").arg(p.Page());
  p.setCurrentX((p.ScaleWidth() - p.TextWidth(text)) / 2);
  // Works out to 97 % of the height, the same limit fits() keeps rows above.
  p.setCurrentY(p.ScaleHeight() - p.ScaleHeight() * (100 - kFooterTopPercent) / 100);
  p.Print(text);
}

QStringList PrintFrame::piecesFrom(double x, const QString &cellText) const {
  const QString text = cellLineOf(cellText);
  const double room = printer_.ScaleWidth() - x;
  // With no room to the right of x, no split could help, so the text stays whole. An empty text
  // also returns here, as one piece.
  if (room <= 0 || printer_.TextWidth(text) <= room)
    return {text};
  QStringList pieces;
  QString rest = text;
  while (!rest.isEmpty()) {
    if (printer_.TextWidth(rest) <= room) {
      pieces << rest;
      break;
    }
    // The longest start that fits, at least one character (never half of a
    // surrogate pair) ...
    qsizetype n = rest.at(0).isHighSurrogate() && rest.size() > 1 ? 2 : 1;
    while (n < rest.size()) {
      const qsizetype next = rest.at(n).isHighSurrogate() && n + 1 < rest.size() ? n + 2 : n + 1;
      if (printer_.TextWidth(rest.left(next)) > room)
        break;
      n = next;
    }
    // ... ended after its last blank where it has one.
    const qsizetype blank = rest.left(n).lastIndexOf(QLatin1Char(' '));
    // With room for eight equally wide characters, "ALPHA BRAVO" gives n = 8 and a blank at 5, so
    // the cut at 6 leaves "ALPHA" and then "BRAVO". A blank at index 0 does not count, as it would
    // give an empty piece. Since the cut is at least 1, the loop ends.
    const qsizetype cut = blank > 0 ? blank + 1 : n;
    QString piece = rest.left(cut);
    while (piece.endsWith(QLatin1Char(' ')))
      piece.chop(1);
    pieces << piece;
    rest = rest.mid(cut);
    // Blanks at the break are dropped so that the next line starts flush with the cell's left
    // edge.
    while (rest.startsWith(QLatin1Char(' ')))
      rest.remove(0, 1);
  }
  return pieces;
}

int PrintFrame::rowLines(const PrintRow &cells) const {
  // A row without cells still takes one line.
  qsizetype lines = 1;
  for (const PrintCell &cell : cells)
    lines = std::max(lines, piecesFrom(xAt(cell.percent), cell.text).size());
  return static_cast<int>(lines);
}

int PrintFrame::printCells(double y, const PrintRow &cells) {
  PrintSurface &p = printer_;
  const double line = p.TextHeight();
  qsizetype lines = 1;
  for (const PrintCell &cell : cells) {
    const double x = xAt(cell.percent);
    const QStringList pieces = piecesFrom(x, cell.text);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
      // Print moves down a line and back to the left edge, so both coordinates are set again for
      // each piece.
      p.setCurrentY(y + static_cast<double>(i) * line);
      p.setCurrentX(x);
      p.Print(pieces[i]);
    }
    lines = std::max(lines, pieces.size());
  }
  return static_cast<int>(lines);
}

void PrintFrame::printRow(const PrintRow &cells) {
  // Cells print from the rounded top and the next line is counted from it too: at 1234.6 the top
  // is 1235, and two lines of 240 end at 1715.
  PrintRowY = static_cast<std::int32_t>(std::lround(printer_.CurrentY()));
  const int lines = printCells(PrintRowY, cells);
  rowLines_ = lines;
  printer_.setCurrentY(PrintRowY + lines * printer_.TextHeight());
  printer_.setCurrentX(0);
}

void PrintFrame::continueRow(const PrintRow &cells) {
  // The taller part decides where the next row starts: one added line beside a three-line row
  // still leaves three.
  rowLines_ = std::max(rowLines_, printCells(PrintRowY, cells));
  printer_.setCurrentY(PrintRowY + rowLines_ * printer_.TextHeight());
  printer_.setCurrentX(0);
}

void PrintFrame::printAt(double percent, const QString &text) {
  const double y = printer_.CurrentY();
  const int lines = printCells(y, {{percent, text}});
  printer_.setCurrentY(y + lines * printer_.TextHeight());
  printer_.setCurrentX(0);
}

void PrintFrame::printHeading(const QString &heading) {
  printer_.setCurrentX(xAt(kHeadingPercent));
  printer_.Print(heading + kLineBreak + kLineBreak);
}

void PrintFrame::beginSection(const QString &heading) {
  heading_ = heading;
  PrintTitle();
  printHeading(heading);
}

void PrintFrame::endSection() {
  PrintPage();
  printer_.NewPage();
}

bool PrintFrame::fits(int lines) const {
  const double footerTop = printer_.ScaleHeight() * kFooterTopPercent / 100;
  // A block may end exactly at the footer's top: with a height of 15000 the limit is 14550, so
  // from 14070 two lines of 240 fit and three do not.
  return printer_.CurrentY() + lines * printer_.TextHeight() <= footerTop;
}

void PrintFrame::keepOnPage(int lines, const std::function<void()> &continuePage) {
  // Without the blockOnPage_ test, a block taller than a page would leave a page behind with
  // nothing but its header and heading.
  if (blockOnPage_ && !fits(lines)) {
    endSection();
    PrintTitle();
    if (continuePage)
      continuePage();
    else
      printHeading(heading_);
  }
  // Set last, because PrintTitle clears it when a new page was begun.
  blockOnPage_ = true;
}

void PrintFrame::printRowOnPage(const PrintRow &cells, const std::function<void()> &continuePage) {
  keepOnPage(rowLines(cells), continuePage);
  printRow(cells);
}

} // namespace kt36
