#pragma once

// The program's style: the desktop's own, except that the arrows of the menu
// bar's and the tool bars' extension buttons (which show only when a bar is
// too narrow for its items) are read when first drawn, not when the bar is
// made. Qt reads them from picture files, and reading any picture file loads
// every image-format plugin of the system: at every start, for arrows a user
// seldom sees. Over the Fusion style, header sections that differ only in
// their text's colour share one kept drawing of their background.

namespace kt36::platform {

// Makes the program's style the application's style, over the style the
// application has chosen. Once the application object exists, before the
// first window is made.
void useProgramStyle();

} // namespace kt36::platform
