#pragma once

// What every section printer shares: the page header (PrintTitle), the page
// footer "- n -" (PrintPage), the printed row with its cells placed by
// percentages of the printable width, and the frame of a section (its first
// page begins with the header and the section heading, its last page ends with
// the footer and a new page).
//
// A cell's text prints on its own line of the row: a CR or LF stored in a name
// or code prints as a blank, and only the frame's own texts break lines.
//
// Two rules keep every text on the paper, on A4 as on Letter:
//  - a section asks for room before each row or block (keepOnPage); where the
//    block would reach into the footer, the page ends there and the section
//    continues on a new page under the header and its heading;
//  - a cell whose text would run past the right edge of the printable area
//    goes on over further lines at the cell's own position. Short of the
//    edge, a long text is neither cut nor wrapped and runs into the next
//    cell's space.

#include "print/printsurface.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace kt36 {

// One cell of a printed row: its left edge as a percentage of the printable
// width and its text.
struct PrintCell {
  double percent = 0;
  QString text;
};
using PrintRow = std::vector<PrintCell>;

class PrintFrame {
public:
  // Where headings start, as a percentage of the printable width.
  static constexpr double kHeadingPercent = 5;

  explicit PrintFrame(PrintSurface &printer);

  PrintSurface &printer() const { return printer_; }

  // The page header at the top of the current page: the title (25 point
  // bold, centred, at 2 % of the height), the date and time at 75 %, then
  // model, band plan and data file with their labels at 8 % and 25 %. Leaves
  // the font at 10 point regular and the position on the first line of the
  // page's content.
  void PrintTitle();
  // The footer "- n -", centred at 97 % of the height.
  void PrintPage();

  // The top of the row being printed (twips, rounded to a whole number).
  std::int32_t PrintRowY = 0;

  // A printed row at the current position; afterwards the position is at the
  // left edge of the line below it (below its longest cell).
  void printRow(const PrintRow &cells);
  // More cells on the line of the row printed last (at PrintRowY).
  void continueRow(const PrintRow &cells);
  // One text at a percentage of the width on the current line, ending it.
  void printAt(double percent, const QString &text);
  // The lines a row takes (more than 1 where a cell reaches the right edge).
  int rowLines(const PrintRow &cells) const;

  // A section's first page: the page header and the heading.
  void beginSection(const QString &heading);
  // A heading at 5 %, then two empty lines.
  void printHeading(const QString &heading);
  // The end of a section's page: the footer and a new page.
  void endSection();

  // Room for a block of `lines` lines before it is printed. When the block
  // would reach into the footer, the page ends (footer, new page) and the next
  // begins with the page header and `continuePage`, which prints the heading
  // and whatever heads the section's continued rows; without it the section's
  // heading is printed again. A page that holds no block yet is never ended
  // this way.
  void keepOnPage(int lines, const std::function<void()> &continuePage = {});
  // keepOnPage for the row, then the row.
  void printRowOnPage(const PrintRow &cells, const std::function<void()> &continuePage = {});
  // True when `lines` more lines of the current font end above the footer.
  bool fits(int lines) const;

  // The date and time the header prints (tests fix it).
  std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

private:
  double xAt(double percent) const;
  // The pieces of a cell's text that starts at x, each fitting up to the
  // right edge; a line break in the text prints as a blank.
  QStringList piecesFrom(double x, const QString &cellText) const;
  // Prints the cells with their tops at y; the number of lines the longest
  // took.
  int printCells(double y, const PrintRow &cells);

  PrintSurface &printer_;
  QString heading_;
  // Lines the row printed last takes (continueRow may add to them).
  int rowLines_ = 1;
  bool blockOnPage_ = false;
};

} // namespace kt36
