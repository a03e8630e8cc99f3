#include "platform/warmup.h"

#include <QBackingStore>
#include <QDBusConnection>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QWidget>
#include <qguiapplication_platform.h>

#include <cstdint>
#include <utility>

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

namespace kt36::platform {

namespace {

// Calls a function of a library the program has loaded already (with its Qt
// libraries or plugins); nothing is loaded here, and nothing happens where the
// library is not there.
template <class Function, class... Args>
void callLoaded(const char *library, const char *function, Args... args) {
  void *handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
  if (!handle)
    return;
  if (auto call = reinterpret_cast<Function *>(dlsym(handle, function)))
    call(args...);
  dlclose(handle);
}

// The library Qt's font database reads the configuration with. fontconfig
// keeps one configuration per process, the first one read to the end, and
// answers every later question from it on any thread.
void readFontConfiguration() {
  callLoaded<int()>("libfontconfig.so.1", "FcInit");
}

// Measuring the application's font fills the database and looks up the
// font's fallback families, which the database keeps for every thread. The
// font itself is opened again by each thread that draws with it.
void loadFontDatabase() {
  QFontMetrics(QGuiApplication::font()).height();
}

// Sends what the program has asked of an X display so far, without waiting
// for its answers. The connection's library comes with Qt's X support.
void sendToDisplay() {
#if QT_CONFIG(xcb)
  const auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 && x11->connection())
    callLoaded<int(xcb_connection_t *)>("libxcb.so.1", "xcb_flush", x11->connection());
#endif
}

// Takes every whole memory page of a drawing surface nothing draws in yet
// from the system, leaving its bytes as they are: first all at once where
// the system can (one call instead of a fault per page), then each page
// written once, which some systems still charge for on the first write.
void takePages(uchar *bytes, qsizetype size) {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  if (page == 0 || (page & (page - 1)) != 0)
    return;
  const auto start = reinterpret_cast<std::uintptr_t>(bytes);
  const std::uintptr_t first = (start + page - 1) & ~(page - 1);
  const std::uintptr_t end = (start + static_cast<std::uintptr_t>(size)) & ~(page - 1);
  if (first >= end)
    return;
#ifdef MADV_POPULATE_WRITE
  madvise(reinterpret_cast<void *>(first), end - first, MADV_POPULATE_WRITE);
#endif
  for (std::uintptr_t p = first; p < end; p += page) {
    volatile uchar *byte = reinterpret_cast<uchar *>(p);
    *byte = *byte;
  }
}

} // namespace

FontConfigurationWarmUp::FontConfigurationWarmUp() : reader_(readFontConfiguration) {}

void FontConfigurationWarmUp::wait() {
  if (reader_.joinable())
    reader_.join();
}

ApplicationWarmUp::ApplicationWarmUp() : fonts_(loadFontDatabase) {
  // The desktops whose accessibility speaks over the message bus.
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland")))
    messageBus_ = std::jthread([] { QDBusConnection::sessionBus(); });
}

WindowSurfacePreparation::WindowSurfacePreparation(QWidget *window, const QSize &size) {
  // Only an X display makes the surface apart and in its own time; elsewhere
  // the window is made when it is shown, as always.
  if (!window || !window->isWindow() || size.isEmpty() ||
      QGuiApplication::platformName() != QLatin1String("xcb"))
    return;
  window->winId();
  QBackingStore *surface = window->backingStore();
  if (!surface)
    return;
  surface->resize(size);
  sendToDisplay();
  // The surface's picture, in memory shared with the display or the
  // program's own; its pixels are first drawn after this has gone.
  if (auto *picture = dynamic_cast<QImage *>(surface->paintDevice());
      picture && !picture->isNull()) {
    uchar *bytes = const_cast<uchar *>(std::as_const(*picture).constBits());
    pages_ = std::jthread(takePages, bytes, picture->sizeInBytes());
  }
}

} // namespace kt36::platform
