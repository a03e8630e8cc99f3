#include "platform/warmup.h"

#include <QBackingStore>
#include <QDBusConnection>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QWidget>
#include <qguiapplication_platform.h>

#include <dlfcn.h>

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

} // namespace

FontConfigurationWarmUp::FontConfigurationWarmUp() : reader_(readFontConfiguration) {}

void FontConfigurationWarmUp::wait() {
  if (reader_.joinable())
    reader_.join();
}

FontConfigurationWarmUp::~FontConfigurationWarmUp() {
  wait();
}

ApplicationWarmUp::ApplicationWarmUp() : fonts_(loadFontDatabase) {
  // The desktops whose accessibility speaks over the message bus.
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland")))
    messageBus_ = std::thread([] { QDBusConnection::sessionBus(); });
}

ApplicationWarmUp::~ApplicationWarmUp() {
  for (std::thread *t : {&fonts_, &messageBus_})
    if (t->joinable())
      t->join();
}

void prepareWindowSurface(QWidget *window, const QSize &size) {
  // Only an X display makes the surface apart and in its own time; elsewhere
  // the window is made when it is shown, as always.
  if (!window || !window->isWindow() || size.isEmpty() ||
      QGuiApplication::platformName() != QLatin1String("xcb"))
    return;
  window->winId();
  if (QBackingStore *surface = window->backingStore())
    surface->resize(size);
  sendToDisplay();
}

} // namespace kt36::platform
