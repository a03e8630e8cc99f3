#include "platform/warmup.h"

#include <QDBusConnection>
#include <QFontMetrics>
#include <QGuiApplication>

#include <dlfcn.h>

namespace kt36::platform {

namespace {

// The library Qt's font database reads the configuration with; it is loaded
// with the program's Qt libraries, so nothing new is loaded here. fontconfig
// keeps one configuration per process, the first one read to the end, and
// answers every later question from it on any thread.
void readFontConfiguration() {
  void *library = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_NOLOAD);
  if (!library)
    return;
  using Init = int (*)();
  if (auto init = reinterpret_cast<Init>(dlsym(library, "FcInit")))
    init();
  dlclose(library);
}

// Measuring the application's font fills the database and looks up the
// font's fallback families, which the database keeps for every thread. The
// font itself is opened again by each thread that draws with it.
void loadFontDatabase() {
  QFontMetrics(QGuiApplication::font()).height();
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

} // namespace kt36::platform
