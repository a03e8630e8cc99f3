// The child of the save-kill test: saves the two data sets to one data file
// in turn, without end, until it is killed. It says "ready" once both have
// been saved, so the files exist before the first kill, and then writes a dot
// after every save, so the test can learn how long a save takes.

#include "tests/crash/datasets.h"

#include "platform/msgbox.h"

#include <QCoreApplication>

#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DATAFILE\n", argv[0]);
    return 2;
  }
  // A failed save would show "file error."; here it ends the child instead.
  kt36::platform::ScriptedMessageBox box;
  const QString path = QString::fromLocal8Bit(argv[1]);
  const std::unique_ptr<savekill::DataSet> sets[] = {savekill::makeDataSet(0),
                                                     savekill::makeDataSet(1)};
  for (long round = 0;; ++round) {
    for (const auto &set : sets) {
      savekill::useDataSet(*set);
      if (!kt36::WriteDataFile(path))
        return 1;
    }
    if (round == 0 ? ::write(STDOUT_FILENO, "ready\n", 6) != 6
                   : ::write(STDOUT_FILENO, "..", 2) != 2)
      return 1;
  }
}
