// The 5-Tone dialog's call-list editing: the floating editors over the grid,
// their commits, the Enter moves, the reset of a special call, and the rules
// of the own-ID and PTT-ID boxes.

#include "fivetone/Frm5Tone.h"

#include "core/langtext.h"
#include "core/messagetexts.h"
#include "fivetone/codeforms.h"
#include "fivetone/tone5data.h"
#include "platform/msgbox.h"

#include <QApplication>
#include <QPushButton>

#include <algorithm>

namespace kt36 {

namespace {

const QString kResetQuestion = QStringLiteral("Reset Special Call of this channel,OK or Not?");

// A text editor over its cell: the cell's text, all of it selected.
void openTextEditor(platform::TextBox *editor, const platform::FlexGrid *grid, int row, int col) {
  editor->setText(grid->TextMatrix(row, col));
  platform::placeEditorOverCell(editor, grid, row, col);
  editor->show();
  editor->raise();
  editor->setFocus();
  editor->selectAll();
}

// A list editor over its cell, keeping its own height: the cell's item, the
// first item for an empty cell (or a text the list does not hold).
void openListEditor(platform::DropDownList *editor, const platform::FlexGrid *grid, int row,
                    int col) {
  const QString text = grid->TextMatrix(row, col);
  if (text.isEmpty() || !editor->setText(text))
    editor->setListIndex(0);
  platform::placeEditorOverCell(editor, grid, row, col, editor->height());
  editor->show();
  editor->raise();
  editor->setFocus();
}

} // namespace

void Frm5Tone::MSHFlexGrid1_EnterCell() {
  if (!LoadedFlag)
    return;
  platform::FlexGrid *grid = MSHFlexGrid1;
  const int row = grid->Row();
  const int col = grid->Col();
  if (row == CurTone5Row && col == CurTone5Col)
    return;
  // The code of a special call is composed, never typed: its cell takes no
  // editor, and the editor placed elsewhere stays as it is.
  const QString type = grid->TextMatrix(row, kTypeCol);
  if (!type.isEmpty() && col == kCodeCol)
    return;
  SaveTone5Cell(CurTone5Row, CurTone5Col);
  // A row without a code has no standard, period or name to edit.
  if (col > kCodeCol && grid->TextMatrix(row, kCodeCol).isEmpty() && type != kPttIdType)
    return;
  CurTone5Row = row;
  CurTone5Col = col;
  hideEditors();
  switch (col) {
  case kCodeCol:
    openTextEditor(Text3, grid, row, col);
    rememberShown(Text3);
    break;
  case kStandardCol:
    openListEditor(Combo2, grid, row, col);
    rememberShown(Combo2);
    break;
  case kPeriodCol:
    openListEditor(Combo3, grid, row, col);
    rememberShown(Combo3);
    break;
  case kNameCol:
    openTextEditor(Text6, grid, row, col);
    rememberShown(Text6);
    break;
  default:
    break;
  }
}

void Frm5Tone::MSHFlexGrid1_Click() {
  // After a scroll or the own-ID box has ended the edit, a click on the same
  // cell places its editor anew.
  if (LoadedFlag)
    MSHFlexGrid1_EnterCell();
}

void Frm5Tone::MSHFlexGrid1_DblClick() {
  platform::FlexGrid *grid = MSHFlexGrid1;
  const int row = grid->Row();
  if (row < 1 || grid->Col() != kCodeCol || grid->TextMatrix(row, kTypeCol).isEmpty())
    return;
  if (platform::showMessage(kResetQuestion, platform::MsgButtons::OkCancel) !=
      platform::MsgResult::Ok)
    return;
  resetSpecialCall(entryOfRow(row));
  grid->setTextMatrix(row, kTypeCol, QString());
  grid->setTextMatrix(row, kCodeCol, QString());
  // Now a plain row without a code: the empty code editor opens on it.
  MSHFlexGrid1_EnterCell();
}

void Frm5Tone::MSHFlexGrid1_Scroll() {
  // The edit ends: no editor stays over cells that moved under it.
  SaveTone5Cell(CurTone5Row, CurTone5Col);
  hideEditors();
  CurTone5Row = 0;
}

void Frm5Tone::SaveTone5Cell(int row, int col) {
  if (row < 1 || row > kCallListEntries || col < kCodeCol || col > kNameCol)
    return;
  Tone5CodeType &entry = entryOfRow(row);
  platform::FlexGrid *grid = MSHFlexGrid1;
  // An editor that holds what its cell showed when it opened keeps the
  // entry's bytes (an entry not in use, a code shown cut to its digit count, a
  // name read with bytes after its end).
  const QWidget *editor = col == kCodeCol       ? static_cast<QWidget *>(Text3)
                          : col == kStandardCol ? static_cast<QWidget *>(Combo2)
                          : col == kPeriodCol   ? static_cast<QWidget *>(Combo3)
                                                : static_cast<QWidget *>(Text6);
  if (!changed(editor))
    return;
  rememberShown(editor);
  switch (col) {
  case kCodeCol:
    if (Text3->text() != grid->TextMatrix(row, col))
      grid->setTextMatrix(row, col, commitCallCode(entry, Text3->text(), Text2->text()));
    break;
  case kStandardCol: {
    QString period = grid->TextMatrix(row, kPeriodCol);
    commitCallStandard(entry, Combo2->ListIndex(), period);
    grid->setTextMatrix(row, kPeriodCol, period);
    grid->setTextMatrix(row, col, Combo2->Text());
    break;
  }
  case kPeriodCol:
    commitCallPeriod(entry, Combo3->Text());
    grid->setTextMatrix(row, col, Combo3->Text());
    break;
  case kNameCol:
    grid->setTextMatrix(row, col, commitCallName(entry, Text6->text()));
    break;
  default:
    break;
  }
}

int Frm5Tone::nextRow() const {
  const int row = MSHFlexGrid1->Row();
  return row < MSHFlexGrid1->Rows() - 1 ? row + 1 : 1;
}

void Frm5Tone::editorEnter(QWidget *editor) {
  platform::FlexGrid *grid = MSHFlexGrid1;
  const int nextCol = std::min(grid->Col() + 1, kNameCol);
  if (editor == Text3) {
    // A code moves on to its standard; an empty one to the next row's code.
    if (!Text3->text().isEmpty())
      grid->setCol(nextCol);
    else
      grid->setRow(nextRow());
  } else if (editor == Combo2) {
    grid->setCol(nextCol);
  } else if (editor == Combo3) {
    grid->setCurrentCell(nextRow(), kCodeCol);
  } else if (editor == Text6) {
    // The type column of the next row, where no editor opens.
    grid->setCurrentCell(nextRow(), kTypeCol);
  }
}

void Frm5Tone::hideEditors() {
  QWidget *editors[] = {Text3, Combo2, Combo3, Text6};
  const QWidget *focus = focusWidget();
  for (QWidget *editor : editors)
    if (focus && (focus == editor || editor->isAncestorOf(focus)))
      MSHFlexGrid1->setFocus();
  for (QWidget *editor : editors)
    editor->hide();
}

// ---- The own-ID and PTT-ID boxes ------------------------------------------------------

void Frm5Tone::Text2_LostFocus() {
  if (Text2->text().size() < kTone5IdLength) {
    // OK checks the own ID itself, and Cancel closes whatever it holds: the
    // focus going to them shows no message here.
    const QWidget *to = QApplication::focusWidget();
    if (to == CommandOK || to == CommandCancel)
      return;
    platform::showMessage(messageText(MessageText::FiveToneIdLength));
    Text2->setFocus();
    return;
  }
  OldSelfID = Tone5Edit().OwnId.asciiText();
  if (!Text3->isHidden()) {
    SaveTone5Cell(CurTone5Row, CurTone5Col);
    hideEditors();
    CurTone5Row = 0;
  }
  SaveTone5Data();
  ReSetSelfIDCode();
  ShowTone5Data();
  rememberTone5Shown();
}

void Frm5Tone::Text4_LostFocus(int index) {
  // The box shows the stored form of what was typed as soon as it is left.
  Text4[index]->setText(storedTone5Code(Text4[index]->text(), Text2->text()));
}

} // namespace kt36
