// The program's main: wires the services of the folders above core/ into the
// start sequence, then runs it.

#include "core/startup.h"
#include "mainwin/program.h"

int main(int argc, char **argv) {
  kt36::mainwin::installProgramServices();
  kt36::mainwin::installMainWindow();
  return kt36::runProgram(argc, argv);
}
