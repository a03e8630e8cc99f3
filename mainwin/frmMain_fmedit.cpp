// Editing of the FM grid through its editor Text2, which follows the current
// cell: entering another cell stores the editor's text into the cell it stood
// on and moves it onto the new one.

#include "mainwin/frmMain.h"

#include "core/editorkeys.h"
#include "core/state.h"
#include "mainwin/fmpresets.h"
#include "platform/controlbase.h"
#include "platform/qtgrid.h"
#include "platform/textbox.h"

namespace kt36::mainwin {

namespace {

bool placed(const std::array<int16, 2> &cell) {
  return cell[0] >= 1 && cell[1] >= 1;
}

} // namespace

void frmMain::connectFmGridEvents(int i) {
  // The channel grid's cell entry is the in-place editors' concern; the other
  // two grids enter their cells here.
  platform::FlexGrid *grid = MSFlexGrid1[i];
  if (i == kFmGrid)
    followCellsOf(grid);
  connect(grid, &platform::FlexGrid::enterCell, this, [this, i] { FmGrid_EnterCell(i); });
  connect(grid, &platform::FlexGrid::click, this, [this, i] { FmGrid_EnterCell(i); });
}

void frmMain::connectFmEditorEvents() {
  // Pasted, dropped and middle-clicked text meet the same filter as typing.
  Text2->setCharFilter(isFrequencyChar);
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

  platform::placeEditorOverCell(Text2, grid, FmGridRow, FmGridCol);
  Text2->setText(grid->TextMatrix(FmGridRow, FmGridCol));
  editorsShown_.remember(Text2);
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
  // The editor shows what its cell showed when it opened: nothing to store.
  if (!editorsShown_.changed(Text2))
    return;
  const int row = FmGridLastCell[0];
  platform::FlexGrid *grid = MSFlexGrid1[kFmGrid];
  const FmCommitResult result = CommitFmText(row, Text2->text());
  if (result.outcome == FmCommit::Stored || result.outcome == FmCommit::Cleared)
    grid->setTextMatrix(row, FmGridLastCell[1], result.cellText);
  // The editor shows what its cell holds now, as on entering the cell: what
  // it held is stored or refused, so a later commit (the editor stays on its
  // cell through a save) neither stores it again nor refuses it twice.
  if (result.outcome != FmCommit::Unchanged) {
    Text2->setText(grid->TextMatrix(row, FmGridLastCell[1]));
    Text2->selectAll();
  }
  editorsShown_.remember(Text2);
}

void frmMain::Text2_GotFocus() {
  Text2->selectAll();
}

void frmMain::Text2_KeyPress(int &KeyAscii) {
  if (KeyAscii == platform::kKeyReturn) {
    KeyAscii = 0;
    platform::FlexGrid *grid = MSFlexGrid1[kFmGrid];
    // Down one row; from the FM VFO row back to preset 0.
    grid->setRow(FmGridRow < grid->Rows() - 1 ? FmGridRow + 1 : 1);
    return;
  }
  filterEditorKey(KeyAscii, isFrequencyChar);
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
