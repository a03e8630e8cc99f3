#pragma once

// A scratch installation of the program for the tests of the start, the
// language texts and the data files: <scratch>/V100 is the program folder with
// the shipped language files and (optionally) the initial data files,
// <scratch>/Version.ini the version file. Installs a scripted message box and
// resets the process-wide state; undoes the folder overrides on destruction.

#include "core/datafiles.h"
#include "core/langtext.h"
#include "core/messages.h"
#include "core/messagetexts.h"
#include "core/startup.h"
#include "core/state.h"
#include "core/uihooks.h"
#include "core/version.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/standing.h"
#include "tests/testsupport.h"
#include "tools/common/programfolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#include <memory>

namespace installtest {

inline QByteArray sourceFile(const QString &relative) {
  QFile f(QStringLiteral(KT36_SOURCE_DIR "/") + relative);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

class InstallFolder {
public:
  explicit InstallFolder(bool withInitFiles = true) {
    kt36::resetProgramState();
    kt36::resetVersionTables();
    kt36::resetMessageTables();
    kt36::ui::clearHooks();
    kt36::platform::setProgramDirForTests(scratch.file(QStringLiteral("V100")));
    kt36::platform::setUserDataDirForTests(scratch.file(QStringLiteral("user")));
    for (const auto &[relative, bytes] :
         kt36::programfolder::shippedFiles(QStringLiteral(KT36_SOURCE_DIR)))
      scratch.write(relative, bytes);
    if (withInitFiles)
      writeInitFiles();
    kt36::ReadVersionIni();
    kt36::setLanguage(kt36::kLanguageEnglish);
    kt36::InitMessageTables();
    kt36::InitButtonCaptions();
  }
  ~InstallFolder() {
    kt36::ui::clearHooks();
    kt36::platform::setProgramDirForTests(QString());
    kt36::platform::setUserDataDirForTests(QString());
    kt36::resetProgramState();
    kt36::resetVersionTables();
  }
  InstallFolder(const InstallFolder &) = delete;
  InstallFolder &operator=(const InstallFolder &) = delete;

  void writeInitFiles() {
    for (const auto &[relative, bytes] : kt36::programfolder::initDataFiles())
      scratch.write(relative, bytes);
  }

  // A file below the program folder.
  QString file(const QString &relative) const {
    return scratch.file(QStringLiteral("V100/") + relative);
  }
  void write(const QString &relative, const QByteArray &bytes) const {
    scratch.write(QStringLiteral("V100/") + relative, bytes);
  }
  QByteArray read(const QString &relative) const {
    return scratch.read(QStringLiteral("V100/") + relative);
  }
  bool exists(const QString &relative) const { return QFile::exists(file(relative)); }

  testsupport::ScratchDir scratch;
  kt36::platform::ScriptedMessageBox box;
};

// A way the program's mysetup.ini cannot be written, and the reason the
// program then gives for it.
struct SetupUnwritable {
  const char *name;
  int error; // the system's answer to the writes; 0: a folder in the file's place
  kt36::MessageText said;
};
inline const SetupUnwritable kSetupUnwritable[] = {
    {"a folder in the file's place", 0, kt36::MessageText::IsAFolder},
    {"a read-only file system", EROFS, kt36::MessageText::ReadOnlyFileSystem},
    {"a full disk", ENOSPC, kt36::MessageText::NoSpaceLeft},
};

// Makes mysetup.ini unwritable in that way while the object lives.
class UnwritableSetup {
public:
  explicit UnwritableSetup(const SetupUnwritable &way) {
    if (way.error == 0) {
      const QString file = kt36::mySetupFile();
      QFile::remove(file);
      QDir().mkpath(file);
    }
    kt36::platform::setWriteFailureForTests(way.error);
  }
  ~UnwritableSetup() { kt36::platform::setWriteFailureForTests(0); }
  UnwritableSetup(const UnwritableSetup &) = delete;
  UnwritableSetup &operator=(const UnwritableSetup &) = delete;
};

// A language file's text without the line of one key of a section (the
// section's name and the key in any letter case, as the program reads them).
inline QByteArray withoutLanguageKey(const QByteArray &text, const QString &section,
                                     const QString &key) {
  QList<QByteArray> kept;
  bool inSection = false;
  for (const QByteArray &line : text.split('\n')) {
    const QString trimmed = QString::fromUtf8(line).trimmed();
    if (trimmed.startsWith(u'['))
      inSection = trimmed.compare(u'[' + section + u']', Qt::CaseInsensitive) == 0;
    const QString name = trimmed.section(u'=', 0, 0).trimmed();
    if (!inSection || !trimmed.contains(u'=') || name.compare(key, Qt::CaseInsensitive) != 0)
      kept.push_back(line);
  }
  return kept.join('\n');
}

} // namespace installtest
