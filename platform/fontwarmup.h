#pragma once

// The font configuration of the desktop (fontconfig) is read the first time a
// text is measured: several hundred small XML files and the font caches, the
// largest single step of the start. FontConfigurationWarmUp reads it on a
// second thread from the very start of the program, while the application
// object connects to the display (mostly waiting for the display's answers),
// and wait() lets the first measure find it read rather than read it a second
// time alongside. Where fontconfig is not the font source, the first measure
// reads it as it always would.

#include <thread>

namespace kt36::platform {

class FontConfigurationWarmUp {
public:
  FontConfigurationWarmUp();
  // Waits for the reading to end (at the latest when the warm-up goes).
  void wait();
  ~FontConfigurationWarmUp();
  FontConfigurationWarmUp(const FontConfigurationWarmUp &) = delete;
  FontConfigurationWarmUp &operator=(const FontConfigurationWarmUp &) = delete;

private:
  std::thread reader_;
};

} // namespace kt36::platform
