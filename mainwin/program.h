#pragma once

// Wires the main window and the dialogs into the start: the program's main
// calls this before Main so that the start shows frmMain.

namespace kt36::mainwin {

// The services of the folders above core/ that the start sequence reaches
// through its hooks: the serial port list, the batch flags, the print texts,
// the factory test-data companions; and the serial port's words in the
// program's language. The program and tools/dialogrun start with the same
// ones.
void installProgramServices();

void installMainWindow();

} // namespace kt36::mainwin
