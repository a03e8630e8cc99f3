// In-place editing of the channel grid: opening an editor over a cell,
// committing it, and the editors' own events.
//
// Until the cell editors are built, entering and double-clicking cells only
// keep to the guards every cell handler shares.

#include "mainwin/frmMain.h"

namespace kt36::mainwin {

void frmMain::connectChannelEditorEvents() {}

void frmMain::MSFlexGrid1_DblClick(int /*Index*/) {}

void frmMain::MSFlexGrid1_EnterCell(int /*Index*/) {
  // Cell entry means nothing before the window has loaded or while the grids'
  // fixed content is rebuilt.
  if (!IsLoaded || IsFilling)
    return;
}

void frmMain::MSFlexGrid1_Click(int Index) {
  MSFlexGrid1_EnterCell(Index);
}

void frmMain::MSFlexGrid1_KeyPress(int /*Index*/, int & /*KeyAscii*/) {}

void frmMain::SaveOldData() {}

} // namespace kt36::mainwin

namespace kt36::mainwin {

void frmMain::hideChannelEditors() {}

} // namespace kt36::mainwin
