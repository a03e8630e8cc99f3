// Writes Init/KT-36_<plan>.dat and .fre for both band plans into the folder
// given on the command line, so that the shipped initial data are exactly the
// program's new data.

#include "core/datafiles.h"
#include "core/tables.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: kt36_initgen <Init folder>\n");
    return 2;
  }
  const QString folder = args.at(1);
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "kt36_initgen: cannot create %s\n", qPrintable(folder));
    return 1;
  }
  for (int plan = 0; plan < kt36::kBandPlanCount; ++plan) {
    const kt36::DataFileBytes files = kt36::makeNewDataFiles(plan);
    const QString base = folder + u'/' + kt36::kModelName + u'_' + QString::number(plan);
    const QString dat = base + QStringLiteral(".dat");
    const QString fre = base + QStringLiteral(".fre");
    if (!kt36::writeFileAtomically(dat, files.dat) || !kt36::writeFileAtomically(fre, files.fre)) {
      std::fprintf(stderr, "kt36_initgen: cannot write %s\n", qPrintable(base));
      return 1;
    }
  }
  return 0;
}
