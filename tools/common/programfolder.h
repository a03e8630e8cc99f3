#pragma once

// The files of an installation of the program, as the program expects to
// find itself: <root>/V100 the program folder with language/english.ini,
// chinese.ini and mysetup.ini and the initial data files Init/KT-36_0 and _1
// (.dat and .fre), <root>/Version.ini above it. The tests and the developer
// tools lay such a scratch installation out in a temporary folder; the paths
// below are relative to <root>.

#include "core/datafiles.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <utility>
#include <vector>

namespace kt36::programfolder {

using Files = std::vector<std::pair<QString, QByteArray>>;

// The program folder's name below the root.
inline const QString kProgramFolder = QStringLiteral("V100");

// The language files and Version.ini, read from the source tree at
// `sourceDir`. A file that cannot be read is given empty.
inline Files shippedFiles(const QString &sourceDir) {
  const auto source = [&](const QString &relative) {
    QFile f(sourceDir + QStringLiteral("/") + relative);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  Files files;
  for (const char *name : {"english.ini", "chinese.ini", "mysetup.ini"})
    files.emplace_back(kProgramFolder + QStringLiteral("/language/") + QLatin1String(name),
                       source(QStringLiteral("resources/language/") + QLatin1String(name)));
  files.emplace_back(QStringLiteral("Version.ini"),
                     source(QStringLiteral("resources/Version.ini")));
  return files;
}

// The initial data files of both band plans, made from the program's own
// defaults as the build makes them.
inline Files initDataFiles() {
  Files files;
  for (int plan = 0; plan < 2; ++plan) {
    const DataFileBytes data = makeNewDataFiles(plan);
    const QString base = kProgramFolder + QStringLiteral("/Init/KT-36_%1").arg(plan);
    files.emplace_back(base + QStringLiteral(".dat"), data.dat);
    files.emplace_back(base + QStringLiteral(".fre"), data.fre);
  }
  return files;
}

} // namespace kt36::programfolder
