#pragma once

// The font configuration of the desktop (fontconfig) is read the first time a
// text is measured: several hundred small XML files and the font caches, the
// largest single step of the start. FontConfigurationWarmUp reads it on a
// second thread from the very start of the program, while the application
// object connects to the display (mostly waiting for the display's answers),
// and wait() lets the first measure find it read rather than read it a second
// time alongside. Where fontconfig is not the font source, the first measure
// reads it as it always would.

#include <QSize>

#include <thread>

class QWidget;

namespace kt36::platform {

class FontConfigurationWarmUp {
public:
  FontConfigurationWarmUp();
  // Waits for the reading to end (at the latest when the warm-up goes).
  void wait();

private:
  std::jthread reader_;
};

// Two waits of every start are taken on second threads once the application
// object exists, while the main window is built; ApplicationWarmUp joins both
// when it goes, which must be before the application object.
//  - The application's font database is filled, and the families that stand
//    in for missing characters of the application's font are looked up, at
//    the first text measured: the font files listed, the fallback families
//    asked of fontconfig. Qt's font database serves all threads under one
//    lock, so the first measure on the main thread either finds the work done
//    or waits for it to end, never doing it twice.
//  - Qt's accessibility connects to the desktop's message bus (D-Bus) when
//    the first control is made, and waits for the answer; on a machine
//    without a session bus, for a failed attempt to start one. The connection
//    is made once per process, so made here first, it is ready (or known to
//    be missing) by the time the controls ask for it. Only where Qt's
//    accessibility uses the bus (X11, Wayland).
class ApplicationWarmUp {
public:
  ApplicationWarmUp();

private:
  std::jthread fonts_;
  std::jthread messageBus_;
};

// Makes the native window of `window` and its drawing surface at `size` while
// the window is built, and readies the surface's memory on a second thread.
// A window's surface is otherwise made at its first paint: the display then
// allocates a surface as large as the window (5 MiB at 1280x1024) while the
// program waits on its first question to the display, and the first paint
// takes the surface's memory page by page from the system as it draws. Made
// here, the display makes its part while the window is built, and the pages
// are taken meanwhile; the second thread is done when the preparation goes,
// which must be before the window is first drawn (the end of its
// constructor). A window shown at another size gets a surface of that size
// at its first paint, as it always would. On an X display only: elsewhere
// nothing is made before the window is shown.
class WindowSurfacePreparation {
public:
  WindowSurfacePreparation(QWidget *window, const QSize &size);

private:
  std::jthread pages_;
};

} // namespace kt36::platform
