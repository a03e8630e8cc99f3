// The program's main: wires the services of the folders above core/ into the
// start sequence, then runs it.

#include "channel/batchflags.h"
#include "core/startup.h"
#include "link/factory.h"
#include "mainwin/program.h"
#include "platform/serial.h"
#include "print/printtext.h"

int main(int argc, char **argv) {
  kt36::StartupHooks &hooks = kt36::startupHooks();
  hooks.listComPorts = kt36::platform::listedPortNumbers;
  hooks.loadBatchFlags = kt36::LoadBatchFlags;
  hooks.initPrintText = kt36::InitPrintText;
  kt36::installTestDataCompanions();
  kt36::mainwin::installMainWindow();
  return kt36::runProgram(argc, argv);
}
