#include "mainwin/program.h"

#include "core/startup.h"
#include "mainwin/dialoglauncher.h"
#include "mainwin/frmMain.h"
#include "mainwin/radiolink.h"

#include <memory>

namespace kt36::mainwin {

void installMainWindow() {
  RegisterProgramDialogs();
  startupHooks().createMainWindow = []() -> std::unique_ptr<QWidget> {
    auto window = std::make_unique<frmMain>();
    attachRadioLink(*window);
    return window;
  };
}

} // namespace kt36::mainwin
