#pragma once

// FrmCommuBook: the communication book's 128 entries in a grid with a
// floating editor, and the import and export of *.cb files.
//
// The dialog edits the copy CommBookEdit: the grid shows it, the editor
// changes it, an export writes it, an import replaces it; OK copies it into
// the book of the working data. However the dialog closes (OK, Cancel,
// Escape, the title-bar close) the working data's book is sorted, as the
// radio receives it.
//
// The editor is opened on the grid cell the user enters (call ID or name)
// and committed into the entry when another cell is entered, at OK and
// before an export. An import that fails says "file error." and changes
// nothing; one that succeeds closes the editor without storing its text, so
// nothing typed for the old book lands in the imported one.

#include "core/records.h"
#include "platform/dialogform.h"
#include "platform/qtgrid.h"

class QPushButton;

namespace kt36 {

class FrmCommuBook : public platform::DialogForm {
  Q_OBJECT
public:
  explicit FrmCommuBook(QWidget *parent = nullptr);

  platform::FlexGrid *MSFlexGrid1 = nullptr;
  platform::TextBox *Text1 = nullptr; // the floating editor
  QPushButton *CommandInput = nullptr;
  QPushButton *CommandOutput = nullptr;
  QPushButton *CommandOK = nullptr;
  QPushButton *CommandCancel = nullptr;

  // The cell the editor was last opened on (column 1 call ID, 2 name); 0 and
  // 0 for none.
  int CurBookEditRow = 0;
  int CurBookEditCol = 0;

  // The working copy.
  CommBookArray CommBookEdit{};

  // CommBookEdit := the working data's book, and back.
  void GetBookData();
  void SetBookData();
  // Every row from CommBookEdit: the number, the call ID, the name.
  void ShowBookData();
  // Import from CommBookFilePath; "file error." when it cannot be read or is
  // shorter than a book.
  void FreLoadBookFile();
  // Commit the editor, then export CommBookEdit to CommBookFilePath.
  void FreSaveBookFile();

  // Closing, whichever way: the book of the working data is sorted.
  void done(int result) override;

private:
  void Form_Load();
  void InitBookCaption();
  void InitBookGrid();
  void SaveBookCell(int row, int col);
  void MSFlexGrid1_EnterCell();
  void CommandOK_Click();
  void CommandCancel_Click();
  void CommandInput_Click();
  void CommandOutput_Click();
  // Puts the open editor back over its cell (scrolling, resizing).
  void followEditor();

  bool loaded_ = false;
  // The file name the open and save dialogs last gave, in this opening.
  QString chosenName_;
};

} // namespace kt36
