#pragma once

// The program's own icon (resources/icons): the windows' icon and the picture
// of the about box.

#include <QIcon>

namespace kt36 {

// Sizes 16 to 256 pixels, drawn for this program.
QIcon programIcon();
// The sizes a window manager shows (16 to 64 pixels): the windows' icon. Every
// size of a window's icon is decoded and handed to the window manager when
// the window is made.
QIcon programWindowIcon();

} // namespace kt36
