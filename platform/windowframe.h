#pragma once

// The frame a window manager puts around a top-level window: title bar and
// borders. The window system tells of it some time after the window is
// shown, and nothing says beforehand when: on X11 once the window manager
// has taken the window into its frame, which a busy desktop (or a window
// manager that starts after the program) does late; at once where the
// platform draws the frame itself. A window that places its frame waits here
// for the frame to be known.

#include <QMargins>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace kt36::platform {

// Watching for frames ends when this is destroyed.
class FrameWatch {
public:
  virtual ~FrameWatch() = default;
};

class WindowFrameService {
public:
  virtual ~WindowFrameService() = default;
  // The frame's width on each side of the window's client area; nothing
  // while the window system has told of no whole frame around the window.
  virtual std::optional<QMargins> frameMargins(const QWidget &window) = 0;
  // Runs `news` from the event loop after each event of the window system
  // that may have framed a window or changed a frame, for as long as the
  // watch lives. (A window's own moves and resizes reach it as its events.)
  virtual std::unique_ptr<FrameWatch> watchFrames(std::function<void()> news) = 0;
};

// Frame margins as the window system reads them, taken as a frame: nothing
// for none, nor for a frame the window manager is still building (a frame
// window not yet sized around the window reads with negative widths).
std::optional<QMargins> toldFrame(const QMargins &read);

// The service in force: the window system's, or the one a test installed.
WindowFrameService &windowFrames();
// Installs a service; nullptr restores the window system's. Not owned.
void setWindowFrameService(WindowFrameService *service);

} // namespace kt36::platform
