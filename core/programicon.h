#pragma once

// The program's own icon (resources/icons): the windows' icon and the picture
// of the about box.

#include <QIcon>

namespace kt36 {

// Sizes 16 to 256 pixels, drawn for this program.
QIcon programIcon();

} // namespace kt36
