// Copy, cut and paste of whole channels with Ctrl+C, Ctrl+X and Ctrl+V in the
// channel grid.

#include "mainwin/frmMain.h"

namespace kt36::mainwin {

void frmMain::MSFlexGrid1_KeyDown(int /*Index*/, int & /*KeyCode*/, int /*Shift*/) {}

} // namespace kt36::mainwin
