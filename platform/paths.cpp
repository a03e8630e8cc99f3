#include "platform/paths.h"

#include "platform/filestamp.h"
#include "platform/standing.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <mutex>

namespace kt36::platform {

namespace {

QString g_programDirOverride;
QString g_userDataDirOverride;
QString g_settingsStoreOverride;
std::optional<bool> g_writableOverride;

// A folder's answer to "does it take a new file?", and the folder's state it
// holds for.
struct FolderProbe {
  FileStamp stamp;
  bool takesFiles = false;
};

struct FolderProbes {
  std::mutex lock;
  QHash<QString, FolderProbe> answers;
  int probes = 0;
};

FolderProbes &folderProbes() {
  static FolderProbes probes;
  return probes;
}

// Whether a new file can be made in the folder. Creating one is the only
// sure test (rights, ACLs, a read-only mount); the answer is kept for as long
// as the folder stays as it was.
bool folderTakesFiles(const QString &folder) {
  FolderProbes &known = folderProbes();
  if (const std::optional<FileStamp> now = stampOf(folder)) {
    const std::lock_guard<std::mutex> guard(known.lock);
    const auto answer = known.answers.constFind(folder);
    if (answer != known.answers.constEnd() && answer->stamp == *now)
      return answer->takesFiles;
  }
  bool takesFiles = false;
  {
    QTemporaryFile probe(folder + QStringLiteral("/.kt36-write-probe-XXXXXX"));
    takesFiles = probe.open();
  }
  // Stamped after the probe has come and gone: making and removing it moves
  // the folder's times, and the next ask must find the folder as it left it.
  const std::optional<FileStamp> after = stampOf(folder);
  const std::lock_guard<std::mutex> guard(known.lock);
  ++known.probes;
  if (after)
    known.answers.insert(folder, FolderProbe{*after, takesFiles});
  else
    known.answers.remove(folder);
  return takesFiles;
}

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
    if (resolving && !nameTaken(next)) {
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
  if (lookUp(folder).standing != Standing::Folder)
    folder = programDir();
  if (!folderTakesFiles(folder))
    return false;
  return !lookUp(file).exists() || QFileInfo(file).isWritable();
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

QString settingsStoreFile() {
  if (!g_settingsStoreOverride.isEmpty())
    return g_settingsStoreOverride;
  // Where QSettings keeps the user's settings of an application.
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/KT_36/KT_36.conf");
}

void setSettingsStoreFileForTests(const QString &file) {
  g_settingsStoreOverride = file;
}

void setUserDataDirForTests(const QString &dir) {
  g_userDataDirOverride = dir.isEmpty() ? QString() : QDir::cleanPath(QDir(dir).absolutePath());
}

void setProgramDirWritableForTests(std::optional<bool> writable) {
  g_writableOverride = writable;
}

int writeProbesForTests() {
  FolderProbes &known = folderProbes();
  const std::lock_guard<std::mutex> guard(known.lock);
  return known.probes;
}

QString writableProgramFile(const QString &relative) {
  const QString inProgramDir = programFile(relative);
  if (canWriteBeside(inProgramDir))
    return inProgramDir;

  const QString base = userDataDir();
  if (base.isEmpty())
    return inProgramDir;
  const QString userFile = QDir::cleanPath(base + u'/' + components(relative).join(u'/'));
  if (!lookUp(userFile).isMissing())
    return userFile;
  if (!QDir().mkpath(QFileInfo(userFile).absolutePath()))
    return inProgramDir; // reads still find the installed copy; a write will say it failed
  // Only a file is copied: a pipe would hold the copy until a writer came.
  if (lookUp(inProgramDir).isFile() && !QFile::copy(inProgramDir, userFile))
    return inProgramDir;
  // The installed copy may be read-only; the user's copy must take writes.
  if (lookUp(userFile).isFile())
    QFile::setPermissions(userFile, QFile::permissions(userFile) | QFileDevice::WriteOwner |
                                        QFileDevice::ReadOwner);
  return userFile;
}

} // namespace kt36::platform
