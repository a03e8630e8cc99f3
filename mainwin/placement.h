#pragma once

// The main window's place on screen, kept between runs in the per-user
// settings store: application "KT_36", group "Settings", keys MainLeft,
// MainTop, MainWidth and MainHeight, each the decimal text of a length in
// twips (15 twips to the pixel) of the window's frame.

#include <QList>
#include <QRect>
#include <QString>

#include <optional>

namespace kt36::mainwin {

// The four stored texts as read; a key that is absent stays empty.
struct StoredPlacement {
  std::optional<QString> left;
  std::optional<QString> top;
  std::optional<QString> width;
  std::optional<QString> height;
};

// The frame rectangle, in pixels, that a stored placement gives. Absent keys
// take the defaults (left 0, top 0, the primary screen's width and height);
// a value that is not a number, a frame smaller than a usable window
// (isUsableFrameSize), or a rectangle that meets none of the screens gives
// the whole default placement. `screens` are the screens' available areas. A
// placement larger than the screen it is on shrinks to that screen's size.
// One partly off the screens is kept as stored while its title bar and most
// of it are on them (isPlacementShown); else it is moved wholly onto the
// screen that holds most of it.
QRect resolvePlacement(const StoredPlacement &stored, const QRect &primaryScreen,
                       const QList<QRect> &screens);

// A frame large enough to show the window usable: the minimum window width,
// and the height of the title bar, the bars and a few rows of the grid.
bool isUsableFrameSize(const QSize &frame);
// The frame's title bar is on the screens: its top edge lies on them along
// at least half of the frame's width.
bool isTitleBarShown(const QRect &frame, const QList<QRect> &screens);
// The title bar is on the screens, and more than half of the frame.
bool isPlacementShown(const QRect &frame, const QList<QRect> &screens);
// A frame the next start can show as it is: usable size, title bar shown.
bool isUsableFrame(const QRect &frame, const QList<QRect> &screens);

// The available areas of the screens there are now.
QList<QRect> screenAreas();

// The settings store itself (startFilePath(StartFile::WindowPlace)). Anything
// but a file under its name (a pipe, a folder) is never opened: it reads as
// a store without keys, and is not written.
StoredPlacement readStoredPlacement();
// Writes the frame rectangle (pixels) as twips; false when the store could not
// be written.
bool writeStoredPlacement(const QRect &frame);

// Tests: keeps the store in this ini file instead of the user's settings; an
// empty path restores the real store.
void setPlacementStoreFileForTests(const QString &iniFile);

} // namespace kt36::mainwin
