#pragma once

// The program as a developer tool runs it: a scratch installation in a
// temporary folder (the layout of programfolder.h, from the source tree and
// the program's own defaults), the program's folders pointed at it, and the
// program's start without its main window. Nothing of the developer's own
// settings is read or written. The folder and the overrides go with the
// object.

#include "core/langtext.h"
#include "core/messages.h"
#include "core/startup.h"
#include "mainwin/program.h"
#include "platform/paths.h"
#include "platform/savefile.h"
#include "tools/common/programfolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <optional>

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
  // program at it, runs the start with the program's services and makes
  // `language` current (the start's own choice where none is given). False
  // when the start stopped (it has shown its reason; *error says that it
  // stopped) or, before the start runs, when a file of the installation
  // cannot be written whole: a write cut short (a file-size limit, a full
  // disk) leaves the start nothing it could read right, so *error names the
  // file and the system's reason, in `language`.
  bool start(const QString &sourceDir, std::optional<int> language, QString *error) {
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
      if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        *error = QStringLiteral("cannot make the folder %1")
                     .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
        return false;
      }
      platform::SaveFile f(path);
      if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
      if (!f.commit()) {
        *error = layOutFailure(sourceDir, language, path, f);
        return false;
      }
      // Dated as an installation's files are, not as written a moment ago:
      // the program reads a file that young again at every lookup, in case
      // it is still being written.
      QFile written(path);
      if (!written.open(QIODevice::ReadOnly) ||
          !written.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                               QFileDevice::FileModificationTime)) {
        *error = QStringLiteral("cannot date %1").arg(QDir::toNativeSeparators(path));
        return false;
      }
    }
    platform::setProgramDirForTests(dir_.filePath(kProgramFolder));
    platform::setUserDataDirForTests(dir_.filePath(QStringLiteral("user")));
    mainwin::installProgramServices();
    if (!RunStartSequence()) {
      *error = QStringLiteral("the program's start stopped");
      return false;
    }
    if (language)
      setLanguage(*language);
    return true;
  }

private:
  // Why `file` of the installation was not laid out, in `language`. The
  // reason's text comes from the source tree's language files, which the
  // installation's are copies of (the copy may be the file cut short).
  static QString layOutFailure(const QString &sourceDir, std::optional<int> language,
                               const QString &path, const platform::SaveFile &file) {
    platform::setProgramDirForTests(sourceDir + QStringLiteral("/resources"));
    setLanguage(language.value_or(startLanguage()));
    return QStringLiteral("the program's scratch copy cannot be laid out: ") +
           fileFailure(path, saveFileFailureReason(file));
  }

  QTemporaryDir dir_;
};

} // namespace kt36::programfolder
