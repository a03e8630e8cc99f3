// The communication-book section: the 128 entries of CommBook in three
// columns (entries k, k + 50 and k + 100 on line k), numbered by their
// position in the book.

#include "core/langtext.h"
#include "core/records.h"
#include "platform/codepage.h"
#include "print/printframe.h"
#include "print/printsections.h"
#include "print/printtext.h"

namespace kt36 {

namespace {

constexpr int kTextBookNumberHeader = 3007;

constexpr int kLines = 50;
// Left edges of number, call ID and name in each of the three columns.
constexpr double kColumnPercent[3][3] = {{10, 18, 28}, {38, 46, 56}, {66, 74, 84}};

void appendEntry(PrintRow &row, int column, int position, const BookEntryType &entry) {
  const double *at = kColumnPercent[column];
  row.push_back({at[0], QString::number(position)});
  row.push_back({at[1], platform::decodeText(entry.CallId.text())});
  row.push_back({at[2], platform::decodeText(entry.Name.text())});
}

} // namespace

void Prt_CommBook(PrintFrame &frame, const PrintData &data) {
  const QString heading = printText(printTexts().PrintTextCommBook);
  frame.beginSection(heading);

  const QString number = GetLangText(kTextBookNumberHeader);
  PrintRow head;
  for (const auto &at : kColumnPercent) {
    head.push_back({at[0], number});
    head.push_back({at[1], QStringLiteral("Call ID")});
    head.push_back({at[2], QStringLiteral("Name")});
  }
  frame.printRowOnPage(head);
  const auto continuePage = [&] {
    frame.printHeading(heading);
    frame.printRow(head);
  };

  const auto &book = data.working.CommBook;
  for (int k = 0; k < kLines; ++k) {
    PrintRow row;
    for (int column = 0; column < 3; ++column) {
      const int position = k + column * kLines;
      if (position < kCommBookEntries)
        appendEntry(row, column, position, book[static_cast<std::size_t>(position)]);
    }
    frame.printRowOnPage(row, continuePage);
  }
  frame.endSection();
}

} // namespace kt36
