/*
 * Sets process-wide state after the Qt application object, whose constructor may reset the numeric
 * locale.
 */
#include "platform/process.h"

#include <clocale>
#include <csignal>

namespace kt36::platform {

void setUpProcess() {
  std::setlocale(LC_NUMERIC, "C");
  std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace kt36::platform
