#pragma once

// Wires the main window and the dialogs into the start: the program's main
// calls this before Main so that the start shows frmMain.

namespace kt36::mainwin {

void installMainWindow();

} // namespace kt36::mainwin
