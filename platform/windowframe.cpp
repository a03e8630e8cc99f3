#include "platform/windowframe.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QObject>
#include <QWidget>
#include <QWindow>

#include <cstdint>

namespace kt36::platform {

namespace {

// X11 events that come when a window manager frames a window or changes its
// frame (the first byte of every event is its type; the high bit marks an
// event another client sent).
constexpr std::uint8_t kX11MapNotify = 19;
constexpr std::uint8_t kX11ReparentNotify = 21;
constexpr std::uint8_t kX11ConfigureNotify = 22;
constexpr std::uint8_t kX11PropertyNotify = 28; // among them _NET_FRAME_EXTENTS
constexpr std::uint8_t kX11SentByClient = 0x80;

bool mayChangeFrame(const QByteArray &eventType, const void *message) {
  if (eventType != "xcb_generic_event_t")
    return false;
  const auto type =
      static_cast<std::uint8_t>(*static_cast<const std::uint8_t *>(message) & ~kX11SentByClient);
  return type == kX11MapNotify || type == kX11ReparentNotify || type == kX11ConfigureNotify ||
         type == kX11PropertyNotify;
}

// The window system's events pass by here; the news follows once the window
// system's own handling of the event has taken the frame in.
class NativeFrameWatch : public FrameWatch, public QAbstractNativeEventFilter {
public:
  explicit NativeFrameWatch(std::function<void()> news) : news_(std::move(news)) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  }

  bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override {
    if (!queued_ && mayChangeFrame(eventType, message)) {
      queued_ = true;
      QMetaObject::invokeMethod(
          &context_,
          [this] {
            queued_ = false;
            news_();
          },
          Qt::QueuedConnection);
    }
    return false;
  }

private:
  std::function<void()> news_;
  bool queued_ = false;
  // News still queued dies with the watch.
  QObject context_;
};

class WindowSystemFrames : public WindowFrameService {
public:
  std::optional<QMargins> frameMargins(const QWidget &window) override {
    const QWindow *handle = window.windowHandle();
    if (!handle)
      return std::nullopt;
    return toldFrame(handle->frameMargins());
  }
  std::unique_ptr<FrameWatch> watchFrames(std::function<void()> news) override {
    return std::make_unique<NativeFrameWatch>(std::move(news));
  }
};

WindowFrameService *&installedFrameService() {
  static WindowFrameService *service = nullptr;
  return service;
}

} // namespace

std::optional<QMargins> toldFrame(const QMargins &read) {
  if (read.isNull() || read.left() < 0 || read.top() < 0 || read.right() < 0 || read.bottom() < 0)
    return std::nullopt;
  return read;
}

WindowFrameService &windowFrames() {
  static WindowSystemFrames real;
  return installedFrameService() ? *installedFrameService() : real;
}

void setWindowFrameService(WindowFrameService *service) {
  installedFrameService() = service;
}

} // namespace kt36::platform
