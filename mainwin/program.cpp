#include "mainwin/program.h"

#include "channel/batchflags.h"
#include "core/langtext.h"
#include "core/messages.h"
#include "core/startup.h"
#include "link/factory.h"
#include "link/radiomap.h"
#include "mainwin/dialoglauncher.h"
#include "mainwin/frmMain.h"
#include "mainwin/radiolink.h"
#include "platform/serial.h"
#include "print/printtext.h"

#include <memory>

namespace kt36::mainwin {

void installProgramServices() {
  // The port says why it failed in the program's language.
  installSerialPortWords();
  StartupHooks &hooks = startupHooks();
  hooks.listComPorts = platform::listedPortNumbers;
  hooks.isComPortListed = [](int port) { return platform::isPortNumberListed(port); };
  hooks.loadBatchFlags = LoadBatchFlags;
  hooks.initPrintText = InitPrintText;
  installTestDataCompanions();
  installRadioMapCheck();
}

void installMainWindow() {
  RegisterProgramDialogs();
  // A language file without the window's texts would give a window without
  // menus, headers, tree nodes or cell texts: the start and the language
  // dialog refuse it.
  setMainWindowTextIds(frmMain::windowTextIds());
  startupHooks().createMainWindow = []() -> std::unique_ptr<QWidget> {
    auto window = std::make_unique<frmMain>();
    attachRadioLink(*window);
    return window;
  };
}

} // namespace kt36::mainwin
