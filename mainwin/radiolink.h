#pragma once

// The radio link lives on the main window: the serial port, the link timers
// and the three radio operations. The window's radio commands reach them
// through the dialog launcher.

namespace kt36::mainwin {

class frmMain;

// Gives the window its link (kept until the window is destroyed) and installs
// the openers of the radio read, the radio write and the information read.
void attachRadioLink(frmMain &window);

// True while a radio operation (read, write or information read) runs: the
// commands that would change the data or the port under it are refused.
bool isRadioBusy();

} // namespace kt36::mainwin
