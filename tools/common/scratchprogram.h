#pragma once

// The program as a developer tool runs it: a scratch installation in a
// temporary folder (the layout of programfolder.h, from the source tree and
// the program's own defaults), the program's folders pointed at it, and the
// program's start without its main window. Nothing of the developer's own
// settings is read or written. The folder and the overrides go with the
// object.

#include "core/startup.h"
#include "mainwin/program.h"
#include "platform/paths.h"
#include "tools/common/programfolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

namespace kt36::programfolder {

class ScratchProgram {
public:
  ScratchProgram() = default;
  ~ScratchProgram() {
    platform::setProgramDirForTests(QString());
    platform::setUserDataDirForTests(QString());
  }
  ScratchProgram(const ScratchProgram &) = delete;
  ScratchProgram &operator=(const ScratchProgram &) = delete;

  // Lays the installation out from the source tree at `sourceDir`, points the
  // program at it and runs the start with the program's services. False when
  // a file cannot be written (*error says which) or the start stopped (the
  // start has shown its reason; *error says that it stopped).
  bool start(const QString &sourceDir, QString *error) {
    if (!dir_.isValid()) {
      *error = QStringLiteral("cannot make a temporary folder");
      return false;
    }
    Files files = shippedFiles(sourceDir);
    for (auto &file : initDataFiles())
      files.push_back(std::move(file));
    for (const auto &[relative, bytes] : files) {
      if (bytes.isEmpty()) {
        *error = QStringLiteral("%1 cannot be read from the source tree %2")
                     .arg(relative, QDir::toNativeSeparators(sourceDir));
        return false;
      }
      const QString path = dir_.filePath(relative);
      QDir().mkpath(QFileInfo(path).absolutePath());
      QFile f(path);
      if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        *error = QStringLiteral("cannot lay out %1").arg(QDir::toNativeSeparators(path));
        return false;
      }
      // Dated as an installation's files are, not as written a moment ago:
      // the program reads a file that young again at every lookup, in case
      // it is still being written.
      f.flush();
      f.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
    }
    platform::setProgramDirForTests(dir_.filePath(kProgramFolder));
    platform::setUserDataDirForTests(dir_.filePath(QStringLiteral("user")));
    mainwin::installProgramServices();
    if (!RunStartSequence()) {
      *error = QStringLiteral("the program's start stopped");
      return false;
    }
    return true;
  }

private:
  QTemporaryDir dir_;
};

} // namespace kt36::programfolder
