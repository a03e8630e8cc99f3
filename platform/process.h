#pragma once

// What every program of the project sets up in its process once the
// application object exists.

namespace kt36::platform {

// Numbers are parsed and printed with "." whatever the user's locale says
// (the C numeric locale). A write past the user's file-size limit fails with
// its reason (EFBIG), which the save or print reports, rather than ending
// the process and the unsaved data with it (SIGXFSZ is ignored).
void setUpProcess();

} // namespace kt36::platform
