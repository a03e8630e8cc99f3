#include "platform/fontwarmup.h"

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

} // namespace

FontConfigurationWarmUp::FontConfigurationWarmUp() : reader_(readFontConfiguration) {}

void FontConfigurationWarmUp::wait() {
  if (reader_.joinable())
    reader_.join();
}

FontConfigurationWarmUp::~FontConfigurationWarmUp() {
  wait();
}

} // namespace kt36::platform
