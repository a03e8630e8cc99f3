/*
 * Edits the communication book in a grid through one text box that floats over the current cell.
 * Loading copies the working data's book into CommBookEdit and fills the grid from it; entering a
 * cell commits the editor into the entry it was open on, then opens it on the new one. Export and
 * OK commit the editor first, import replaces the copy, and OK writes the copy back.
 * CurBookEditRow and CurBookEditCol tie the editor's text to its entry, so they have to move
 * together with it.
 */
#include "settings/FrmCommuBook.h"

#include "core/commbook_sort.h"
#include "core/formhelpers.h"
#include "core/langtext.h"
#include "core/messages.h"
#include "core/state.h"
#include "platform/filedialog.h"
#include "settings/commbook_edit.h"
#include "settings/commbook_file.h"

#include <QFont>
#include <QPushButton>

namespace kt36 {

namespace {

constexpr int kTextBookTitle = 1800;
constexpr int kTextBookNumber = 3007;
constexpr int kTextBookName = 1801;
constexpr int kTextBookImport = 1802;
constexpr int kTextBookExport = 1803;

} // namespace

namespace {
// Row 0 is the header, so entry i stands in grid row i + 1 and the last entry in row
// kCommBookEntries.
constexpr int kBookRows = kCommBookEntries + 1;
constexpr int kBookCols = 3;
const QColor kHeaderColor(0, 0, 155);
const QColor kNumberColor(0, 0, 255);
} // namespace

FrmCommuBook::FrmCommuBook(QWidget *parent) : DialogForm(parent, 5100, 6000) {
  Text1 = add<platform::TextBox>(QStringLiteral("Text1"), this, 0, 0, 1000, 285);
  MSFlexGrid1 = add<platform::FlexGrid>(QStringLiteral("MSFlexGrid1"), this, 120, 120, 3375, 5760);
  CommandInput = add<QPushButton>(QStringLiteral("CommandInput"), this, 3660, 120, 1320, 375);
  CommandOutput = add<QPushButton>(QStringLiteral("CommandOutput"), this, 3660, 600, 1320, 375);
  CommandOK = add<QPushButton>(QStringLiteral("CommandOK"), this, 3660, 5025, 1320, 375);
  CommandCancel = add<QPushButton>(QStringLiteral("CommandCancel"), this, 3660, 5505, 1320, 375);
  MSFlexGrid1->setRows(kBookRows);
  MSFlexGrid1->setCols(kBookCols);
  MSFlexGrid1->setFont(QFont(QStringLiteral("Arial"), 9));
  Text1->setAlignment(Qt::AlignCenter);

  // The editor's rule follows the column it edits, for every way in.
  setBoxRule(Text1, [this](QChar c) { return bookEditorChar(CurBookEditCol, c); });
  setEnterAsTab(Text1);
  setCancelButton(CommandCancel);
  setTabOrder({Text1, MSFlexGrid1, CommandInput, CommandOutput, CommandOK, CommandCancel});

  connect(MSFlexGrid1, &platform::FlexGrid::enterCell, this, [this] { MSFlexGrid1_EnterCell(); });
  // A click on the cell that is already current must open the editor too, for instance after an
  // import has reset the edit position to 0, 0. When both events arrive for one cell, the second
  // returns early in the handler.
  connect(MSFlexGrid1, &platform::FlexGrid::click, this, [this] { MSFlexGrid1_EnterCell(); });
  connect(CommandOK, &QPushButton::clicked, this, [this] { CommandOK_Click(); });
  connect(CommandCancel, &QPushButton::clicked, this, [this] { CommandCancel_Click(); });
  connect(CommandInput, &QPushButton::clicked, this, [this] { CommandInput_Click(); });
  connect(CommandOutput, &QPushButton::clicked, this, [this] { CommandOutput_Click(); });
  auto *follower = new platform::EditorCellFollower(this, [this] { followEditor(); });
  follower->watch(MSFlexGrid1);

  Form_Load();
}

// loaded_ stays false until the grid is filled, so cell events raised meanwhile open no editor.
// rememberShown comes last, when the controls hold what later changes are compared with.
void FrmCommuBook::Form_Load() {
  loaded_ = false;
  Text1->hide();
  CurBookEditRow = 0;
  CurBookEditCol = 0;
  InitBookCaption();
  InitBookGrid();
  GetBookData();
  ShowBookData();
  loaded_ = true;
  rememberShown();
}

void FrmCommuBook::InitBookCaption() {
  setWindowTitle(GetLangText(kTextBookTitle));
  MSFlexGrid1->setTextMatrix(0, kBookNumberColumn, GetLangText(kTextBookNumber));
  MSFlexGrid1->setTextMatrix(0, kBookCallIdColumn, QStringLiteral("Call ID"));
  MSFlexGrid1->setTextMatrix(0, kBookNameColumn, GetLangText(kTextBookName));
  CommandInput->setText(GetLangText(kTextBookImport));
  CommandOutput->setText(GetLangText(kTextBookExport));
  SetOkCancelCaptions(*this);
}

void FrmCommuBook::InitBookGrid() {
  const int widths[kBookCols] = {500, 1000, 1500};
  for (int col = 0; col < kBookCols; ++col) {
    MSFlexGrid1->setColWidth(col, widths[col]);
    MSFlexGrid1->setColAlignment(col, platform::GridAlign::CenterCenter);
    MSFlexGrid1->setCellForeColor(0, col, kHeaderColor);
  }
  for (int row = 1; row < kBookRows; ++row)
    MSFlexGrid1->setCellForeColor(row, kBookNumberColumn, kNumberColor);
}

void FrmCommuBook::GetBookData() {
  CommBookEdit = state().WorkingData.CommBook;
}

void FrmCommuBook::SetBookData() {
  state().WorkingData.CommBook = CommBookEdit;
}

void FrmCommuBook::ShowBookData() {
  // The number is the row's, whatever the entry's Index holds.
  for (int i = 0; i < kCommBookEntries; ++i) {
    const BookEntryType &entry = CommBookEdit[static_cast<std::size_t>(i)];
    MSFlexGrid1->setTextMatrix(i + 1, kBookNumberColumn, QString::number(i));
    MSFlexGrid1->setTextMatrix(i + 1, kBookCallIdColumn, bookCellText(entry, kBookCallIdColumn));
    MSFlexGrid1->setTextMatrix(i + 1, kBookNameColumn, bookCellText(entry, kBookNameColumn));
  }
}

// Commits the editor into entry row - 1 of the copy. Position 0, 0 (no editor yet), the header row
// and the number column store nothing, so callers need not check first.
void FrmCommuBook::SaveBookCell(int row, int col) {
  if (row < 1 || row > kCommBookEntries || col < 1 || col >= kBookCols)
    return;
  // An editor that holds what its cell showed when it opened keeps the
  // entry's bytes.
  if (!changed(Text1))
    return;
  // The committed text becomes the new baseline, so an export followed by OK does not store the
  // same text twice.
  rememberShown(Text1);
  BookEntryType &entry = CommBookEdit[static_cast<std::size_t>(row - 1)];
  // The cell takes the text storeBookCell returns, not the raw text of the editor.
  MSFlexGrid1->setTextMatrix(row, col, storeBookCell(entry, col, Text1->text()));
}

void FrmCommuBook::MSFlexGrid1_EnterCell() {
  if (!loaded_)
    return;
  const int row = MSFlexGrid1->Row();
  const int col = MSFlexGrid1->Col();
  if (row == CurBookEditRow && col == CurBookEditCol)
    return;
  // Has to run before the position moves on: Text1 still holds the text of the old cell.
  SaveBookCell(CurBookEditRow, CurBookEditCol);
  CurBookEditRow = row;
  // Set before the editor is filled, because the box's character rule reads CurBookEditCol.
  CurBookEditCol = col;
  Text1->hide();
  // The header row and a column whose field length is 0 get no editor; Text1 stays hidden there.
  const int length = bookFieldLength(col);
  if (row < 1 || length == 0)
    return;
  Text1->setText(MSFlexGrid1->TextMatrix(row, col));
  // Must follow setText, or merely passing through a cell would count as a change and rewrite the
  // entry.
  rememberShown(Text1);
  Text1->setMaxBytes(length);
  platform::placeEditorOverCell(Text1, MSFlexGrid1, row, col);
  Text1->show();
  Text1->raise();
  Text1->setFocus();
  Text1->selectAll();
}

void FrmCommuBook::followEditor() {
  if (!Text1->isHidden() && CurBookEditRow >= 1)
    platform::placeEditorOverCell(Text1, MSFlexGrid1, CurBookEditRow, CurBookEditCol);
}

// A failed read returns before anything is touched, so the copy and an open editor stay as they
// were. A good one replaces the copy alone; the working data follows at OK.
void FrmCommuBook::FreLoadBookFile() {
  QString failure;
  const auto book = readCommBookFile(state().CommBookFilePath, &failure);
  if (!book) {
    showFileError(failure);
    return;
  }
  // The editor's text was typed for the book being replaced.
  Text1->hide();
  // With no edit position left, entering the next cell commits nothing into the imported book.
  CurBookEditRow = 0;
  CurBookEditCol = 0;
  CommBookEdit = *book;
  ShowBookData();
}

void FrmCommuBook::FreSaveBookFile() {
  SaveBookCell(CurBookEditRow, CurBookEditCol);
  QString failure;
  if (!writeCommBookFile(state().CommBookFilePath, CommBookEdit, &failure))
    showFileError(failure);
}

void FrmCommuBook::CommandInput_Click() {
  const auto path = platform::fileDialogs().openFile(this, QString(), chosenName_);
  if (!path)
    return;
  chosenName_ = *path;
  // The path goes into the program state before the file is read, so it stays there even when the
  // read fails; the export dialog starts from it.
  state().CommBookFilePath = *path;
  FreLoadBookFile();
}

void FrmCommuBook::CommandOutput_Click() {
  const auto path = platform::fileDialogs().saveFile(this, QString(), state().CommBookFilePath);
  if (!path)
    return;
  chosenName_ = *path;
  state().CommBookFilePath = *path;
  FreSaveBookFile();
}

void FrmCommuBook::CommandOK_Click() {
  // An editor still open has not reached the copy yet; without this commit its text would be
  // missing from the book stored next.
  SaveBookCell(CurBookEditRow, CurBookEditCol);
  SetBookData();
  unload(true);
}

void FrmCommuBook::CommandCancel_Click() {
  unload(false);
}

// Sorts whatever the result is: Cancel drops the edits but still sorts the stored book. After OK
// the copy has already been written back, so the new entries are sorted with the rest.
void FrmCommuBook::done(int result) {
  SortCommBook();
  DialogForm::done(result);
}

} // namespace kt36
