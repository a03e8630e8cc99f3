#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace kt36::platform {

namespace {

QString g_programDirOverride;
QString g_userDataDirOverride;
std::optional<bool> g_writableOverride;

QStringList components(const QString &relative) {
  QString r = relative;
  r.replace(u'\\', u'/');
  return r.split(u'/', Qt::SkipEmptyParts);
}

// Follows the components below `base`, taking a differently cased existing
// entry where the exact one is missing.
QString resolveBelow(const QString &base, const QString &relative) {
  QString path = base;
  bool resolving = true;
  for (const QString &part : components(relative)) {
    QString next = path + u'/' + part;
    if (resolving && !QFileInfo::exists(next)) {
      const QStringList entries = QDir(path).entryList(QDir::AllEntries | QDir::Hidden |
                                                       QDir::System | QDir::NoDotAndDotDot);
      bool found = false;
      for (const QString &e : entries) {
        if (e.compare(part, Qt::CaseInsensitive) == 0) {
          next = path + u'/' + e;
          found = true;
          break;
        }
      }
      resolving = found;
    }
    path = next;
  }
  return path;
}

// Whether a file of the program folder can be replaced: its folder (or the
// program folder, when that folder does not exist yet) takes a new file, and
// an existing file may be written.
bool canWriteBeside(const QString &file) {
  if (g_writableOverride)
    return *g_writableOverride;
  QString folder = QFileInfo(file).absolutePath();
  if (!QFileInfo(folder).isDir())
    folder = programDir();
  QTemporaryFile probe(folder + QStringLiteral("/.kt36-write-probe-XXXXXX"));
  if (!probe.open())
    return false;
  const QFileInfo info(file);
  return !info.exists() || info.isWritable();
}

} // namespace

QString programDir() {
  if (!g_programDirOverride.isEmpty())
    return g_programDirOverride;
  if (QCoreApplication::instance())
    return QCoreApplication::applicationDirPath();
  return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

QString programParentDir() {
  QDir dir(programDir());
  dir.cdUp();
  return dir.absolutePath();
}

void setProgramDirForTests(const QString &dir) {
  g_programDirOverride = dir.isEmpty() ? QString() : QDir::cleanPath(QDir(dir).absolutePath());
}

QString programFile(const QString &relative) {
  return resolveBelow(programDir(), relative);
}

QString userDataDir() {
  if (!g_userDataDirOverride.isEmpty())
    return g_userDataDirOverride;
  return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

void setUserDataDirForTests(const QString &dir) {
  g_userDataDirOverride = dir.isEmpty() ? QString() : QDir::cleanPath(QDir(dir).absolutePath());
}

void setProgramDirWritableForTests(std::optional<bool> writable) {
  g_writableOverride = writable;
}

QString writableProgramFile(const QString &relative) {
  const QString inProgramDir = programFile(relative);
  if (canWriteBeside(inProgramDir))
    return inProgramDir;

  const QString base = userDataDir();
  if (base.isEmpty())
    return inProgramDir;
  const QString userFile = QDir::cleanPath(base + u'/' + components(relative).join(u'/'));
  if (QFileInfo::exists(userFile))
    return userFile;
  if (!QDir().mkpath(QFileInfo(userFile).absolutePath()))
    return inProgramDir; // reads still find the installed copy; a write will say it failed
  if (QFileInfo(inProgramDir).isFile() && !QFile::copy(inProgramDir, userFile))
    return inProgramDir;
  // The installed copy may be read-only; the user's copy must take writes.
  if (QFileInfo::exists(userFile))
    QFile::setPermissions(userFile, QFile::permissions(userFile) | QFileDevice::WriteOwner |
                                        QFileDevice::ReadOwner);
  return userFile;
}

} // namespace kt36::platform
