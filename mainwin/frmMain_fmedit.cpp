// Editing of the FM grid through its editor Text2.

#include "mainwin/frmMain.h"

namespace kt36::mainwin {

void frmMain::connectFmEditorEvents() {}

void frmMain::SaveOldGridData(int /*Index*/) {}

} // namespace kt36::mainwin

namespace kt36::mainwin {

void frmMain::hideFmEditor() {}

} // namespace kt36::mainwin
