// Editing of the FM grid through its editor Text2, which follows the current
// cell: entering another cell stores the editor's text into the cell it stood
// on and moves it onto the new one.

#include "mainwin/frmMain.h"

#include "core/state.h"
#include "mainwin/fmpresets.h"
#include "platform/qtcontrols.h"
#include "platform/qtgrid.h"

namespace kt36::mainwin {

namespace {

constexpr int kCtrlC = 3;
constexpr int kCtrlV = 22;
constexpr int kCtrlX = 24;

bool placed(const std::array<int16, 2> &cell) {
  return cell[0] >= 1 && cell[1] >= 1;
}

} // namespace

void frmMain::connectFmEditorEvents() {
  // The channel grid's cell entry is the in-place editors' concern; the other
  // two grids enter their cells here.
  for (int i : {kUnusedGrid, kFmGrid}) {
    platform::FlexGrid *grid = MSFlexGrid1[i];
    connect(grid, &platform::FlexGrid::enterCell, this, [this, i] { FmGrid_EnterCell(i); });
    connect(grid, &platform::FlexGrid::click, this, [this, i] { FmGrid_EnterCell(i); });
  }
  // Pasted, dropped and middle-clicked text meet the same filter as typing.
  Text2->setCharFilter(isFmEditorChar);
  connect(Text2, &platform::TextBox::gotFocus, this, [this] { Text2_GotFocus(); });
  connect(Text2, &platform::TextBox::keyPress, this,
          [this](int &keyAscii) { Text2_KeyPress(keyAscii); });
  connect(Text2, &platform::TextBox::keyDown, this,
          [this](int &keyCode, int shift) { Text2_KeyDown(keyCode, shift); });
}

void frmMain::FmGrid_EnterCell(int Index) {
  if (!IsLoaded || IsFilling)
    return;
  if (Index == kUnusedGrid) {
    SaveOldGridData(Index);
    return;
  }
  if (Index != kFmGrid)
    return;
  platform::FlexGrid *grid = MSFlexGrid1[kFmGrid];
  if (grid->Row() < 1 || grid->Col() < 1)
    return;
  FmGridRow = static_cast<int16>(grid->Row());
  FmGridCol = static_cast<int16>(grid->Col());
  if (FmGridLastCell[0] == FmGridRow && FmGridLastCell[1] == FmGridCol)
    return;

  SaveOldGridData(kFmGrid);
  FmGridLastCell = {FmGridRow, FmGridCol};

  const QRect cell = grid->cellRect(FmGridRow, FmGridCol);
  Text2->setGeometry(QRect(grid->geometry().topLeft() + cell.topLeft(), cell.size()));
  Text2->setText(grid->TextMatrix(FmGridRow, FmGridCol));
  Text2->show();
  Text2->raise();
  Text2->setFocus();
  // The editor may have the focus already (Enter moved it): what is typed
  // next replaces the new cell's text all the same.
  Text2->selectAll();
}

void frmMain::SaveOldGridData(int Index) {
  if (Index != kFmGrid || !placed(FmGridLastCell))
    return;
  const int row = FmGridLastCell[0];
  const FmCommitResult result = CommitFmText(row, Text2->text());
  if (result.outcome == FmCommit::Stored || result.outcome == FmCommit::Cleared)
    MSFlexGrid1[kFmGrid]->setTextMatrix(row, FmGridLastCell[1], result.cellText);
}

void frmMain::Text2_GotFocus() {
  Text2->selectAll();
}

void frmMain::Text2_KeyPress(int &KeyAscii) {
  if (KeyAscii == kCtrlC || KeyAscii == kCtrlV || KeyAscii == kCtrlX) {
    KeyAscii = 0;
    return;
  }
  if (KeyAscii == platform::kKeyReturn) {
    KeyAscii = 0;
    platform::FlexGrid *grid = MSFlexGrid1[kFmGrid];
    // Down one row; from the FM VFO row back to preset 0.
    grid->setRow(FmGridRow < grid->Rows() - 1 ? FmGridRow + 1 : 1);
    return;
  }
  if (KeyAscii < 0 || KeyAscii > 127) {
    KeyAscii = 0;
    return;
  }
  if (KeyAscii >= 32 && KeyAscii <= 126 && !isFmEditorChar(QChar(KeyAscii)))
    KeyAscii = 0;
}

void frmMain::Text2_KeyDown(int &KeyCode, int Shift) {
  if (Shift != platform::kCtrlMask)
    return;
  int16 &clipValid = state().ChannelClipValid[kFmGrid];
  // The FM presets have no clipboard of their own: these keys only bring the
  // stored value back into the editor, dropping what was typed.
  switch (KeyCode) {
  case 'C':
    clipValid = -1;
    break;
  case 'X':
    clipValid = -1;
    fmEditorShowStored();
    break;
  case 'V':
    if (clipValid)
      fmEditorShowStored();
    break;
  default:
    break;
  }
}

void frmMain::fmEditorShowStored() {
  // The editor's own row: it is the row the stored value belongs to.
  if (placed(FmGridLastCell))
    ReShowGrid(kFmGrid, FmGridLastCell[0]);
}

void frmMain::hideFmEditor() {
  Text2->hide();
  Text2->clear();
  // Whatever the editor held belongs to the data it was placed on.
  FmGridLastCell = {0, 0};
}

} // namespace kt36::mainwin
