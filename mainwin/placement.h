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
// a value that is not a number, or a rectangle that meets none of the screens,
// gives the whole default placement. `screens` are the screens' available
// areas. A placement larger than the screen it is on shrinks to that screen's
// size; one partly off the screens is kept as stored, as long as it still
// meets its screen after shrinking (else it is moved just onto it).
QRect resolvePlacement(const StoredPlacement &stored, const QRect &primaryScreen,
                       const QList<QRect> &screens);

// The settings store itself.
StoredPlacement readStoredPlacement();
// Writes the frame rectangle (pixels) as twips; false when the store could not
// be written.
bool writeStoredPlacement(const QRect &frame);

// Tests: keeps the store in this ini file instead of the user's settings; an
// empty path restores the real store.
void setPlacementStoreFileForTests(const QString &iniFile);

} // namespace kt36::mainwin
