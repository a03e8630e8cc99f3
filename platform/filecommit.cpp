#include "platform/filecommit.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace kt36::platform {

namespace {

std::function<void(CommitStep)> &stepHook() {
  static std::function<void(CommitStep)> hook;
  return hook;
}

void reached(CommitStep step) {
  if (stepHook())
    stepHook()(step);
}

// Journals name their files relative to their own folder, so that a folder
// moved or copied with an unfinished commit in it is finished where it now
// is. The first form named absolute paths; it is still read, by file name.
const QByteArray kJournalHead = QByteArrayLiteral("KT36 commit journal 2");
const QByteArray kAbsoluteJournalHead = QByteArrayLiteral("KT36 commit journal 1");
const QByteArray kJournalEnd = QByteArrayLiteral("end ");

QString systemReason() {
  return QString::fromLocal8Bit(std::strerror(errno));
}

bool fail(QString *error, const QString &why) {
  if (error)
    *error = why;
  return false;
}

QByteArray nativePath(const QString &path) {
  return QFile::encodeName(path);
}

QByteArray checksum(const QByteArray &bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The file a target names: a symbolic link is followed, so that the file it
// points to is replaced and the link stays.
QString resolvedTarget(const QString &path) {
  const QFileInfo info(path);
  if (!info.isSymLink())
    return info.absoluteFilePath();
  const QString canonical = info.canonicalFilePath();
  return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

QString folderOf(const QString &path) {
  return QFileInfo(path).absolutePath();
}

// Makes the folder's entries (new names, renames, removals) durable.
bool syncFolder(const QString &folder) {
  const int fd = ::open(nativePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

bool syncFolders(const std::set<QString> &folders) {
  bool ok = true;
  for (const QString &f : folders)
    ok = syncFolder(f) && ok;
  return ok;
}

// Writes a whole new file and flushes it to the disk. `mode`: the permissions
// it gets (those of the file it will replace). `reason`: the system's reason
// of a failure.
bool writeDurably(const QString &path, const QByteArray &bytes, std::optional<mode_t> mode,
                  QString *reason) {
  const int fd = ::open(nativePath(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
                        mode.value_or(0666));
  if (fd < 0)
    return fail(reason, systemReason());
  bool ok = !mode || ::fchmod(fd, *mode) == 0;
  const char *at = bytes.constData();
  qsizetype left = bytes.size();
  while (ok && left > 0) {
    const ssize_t n = ::write(fd, at, static_cast<size_t>(left));
    if (n < 0 && errno == EINTR)
      continue;
    ok = n > 0;
    if (ok) {
      at += n;
      left -= n;
    }
  }
  ok = ok && ::fsync(fd) == 0;
  const QString why = ok ? QString() : systemReason();
  ok = ::close(fd) == 0 && ok;
  if (!ok)
    return fail(reason, why.isEmpty() ? systemReason() : why);
  return true;
}

bool removeFile(const QString &path) {
  return ::unlink(nativePath(path).constData()) == 0 || errno == ENOENT;
}

bool renameFile(const QString &from, const QString &to) {
  return ::rename(nativePath(from).constData(), nativePath(to).constData()) == 0;
}

std::optional<QByteArray> readFile(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    return std::nullopt;
  QByteArray bytes = f.readAll();
  if (f.error() != QFileDevice::NoError)
    return std::nullopt;
  return bytes;
}

struct JournalEntry {
  QString name; // the target's file name, in the journal's folder
  qsizetype size = 0;
  QByteArray sum;
};

// The file a journal entry names: beside the journal, a symbolic link there
// followed as the commit followed it.
QString entryTarget(const QString &journalPath, const JournalEntry &e) {
  return resolvedTarget(QFileInfo(journalPath).dir().filePath(e.name));
}

// A name that stays in the folder it is taken in.
bool isNameInFolder(const QString &name) {
  return !name.isEmpty() && !name.contains(u'/') && name != QLatin1String(".") &&
         name != QLatin1String("..");
}

// The journal: a head line, one line per target (size, checksum, file name
// percent-encoded), and a last line with the checksum of everything above it,
// so that a damaged journal is never taken for a commit.
QByteArray journalText(const std::vector<JournalEntry> &entries) {
  QByteArray text = kJournalHead + '\n';
  for (const JournalEntry &e : entries)
    text +=
        QByteArray::number(e.size) + ' ' + e.sum + ' ' + e.name.toUtf8().toPercentEncoding() + '\n';
  return text + kJournalEnd + checksum(text) + '\n';
}

std::optional<std::vector<JournalEntry>> parseJournal(const QByteArray &text) {
  const qsizetype endAt = text.lastIndexOf('\n' + kJournalEnd);
  const bool absolute = text.startsWith(kAbsoluteJournalHead + '\n');
  if (endAt < 0 || (!absolute && !text.startsWith(kJournalHead + '\n')))
    return std::nullopt;
  const QByteArray body = text.left(endAt + 1);
  if (text.mid(endAt + 1) != kJournalEnd + checksum(body) + '\n')
    return std::nullopt;
  std::vector<JournalEntry> entries;
  const QList<QByteArray> lines = body.split('\n');
  for (qsizetype i = 1; i < lines.size(); ++i) {
    if (lines[i].isEmpty())
      continue;
    const QList<QByteArray> parts = lines[i].split(' ');
    if (parts.size() != 3)
      return std::nullopt;
    bool ok = false;
    JournalEntry e;
    e.size = parts[0].toLongLong(&ok);
    e.sum = parts[1];
    e.name = QString::fromUtf8(QByteArray::fromPercentEncoding(parts[2]));
    // An absolute path of the first form is taken by its file name: whatever
    // folder it named then, the files the commit left are beside the journal
    // now, and nothing elsewhere is touched. The checksums decide whether the
    // files found there are the commit's.
    if (absolute)
      e.name = QFileInfo(e.name).fileName();
    if (!ok || !isNameInFolder(e.name))
      return std::nullopt;
    entries.push_back(e);
  }
  return entries;
}

bool holds(const QString &path, const JournalEntry &e) {
  const auto bytes = readFile(path);
  return bytes && bytes->size() == e.size && checksum(*bytes) == e.sum;
}

// Finishes the renames of a journal that is in place, then removes it.
Recovery rollForward(const QString &journalPath, const std::vector<JournalEntry> &entries,
                     QString *error) {
  std::set<QString> folders{folderOf(journalPath)};
  for (const JournalEntry &e : entries) {
    const QString target = entryTarget(journalPath, e);
    const QString pending = pendingFilePath(target);
    folders.insert(folderOf(target));
    if (QFileInfo::exists(pending) && holds(pending, e)) {
      if (!renameFile(pending, target)) {
        fail(error, QStringLiteral("%1: %2").arg(target, systemReason()));
        return Recovery::Failed;
      }
      reached(CommitStep::TargetReplaced);
    } else if (!holds(target, e)) {
      // Neither the new contents nor their temporary: something outside the
      // program changed the files after the commit.
      fail(error, QStringLiteral("%1: The saved contents are not there").arg(target));
      return Recovery::Failed;
    }
  }
  if (!syncFolders(folders) || !removeFile(journalPath) || !syncFolder(folderOf(journalPath))) {
    fail(error, QStringLiteral("%1: %2").arg(journalPath, systemReason()));
    return Recovery::Failed;
  }
  reached(CommitStep::JournalRemoved);
  return Recovery::Completed;
}

} // namespace

void setCommitStepHookForTests(std::function<void(CommitStep)> hook) {
  stepHook() = std::move(hook);
}

QString pendingFilePath(const QString &target) {
  return target + QStringLiteral(".new");
}

bool commitFiles(const QString &journalPath, const std::vector<FileContent> &files,
                 QString *error) {
  std::vector<JournalEntry> entries;
  std::vector<QString> written;
  std::set<QString> folders{folderOf(journalPath)};
  const QString pendingJournal = pendingFilePath(journalPath);
  auto undo = [&](const QString &why) {
    for (const QString &p : written)
      removeFile(p);
    removeFile(pendingJournal);
    return fail(error, why);
  };

  const QString journalFolder = folderOf(journalPath);
  for (const FileContent &f : files) {
    // The journal names its files relative to its own folder.
    if (folderOf(f.path) != journalFolder)
      return undo(QStringLiteral("%1: Not in the folder of %2").arg(f.path, journalPath));
    const QString target = resolvedTarget(f.path);
    const QFileInfo info(target);
    std::optional<mode_t> mode;
    if (info.exists()) {
      // Only a file is replaced: a device or a pipe in its place would be
      // renamed away and a file put where it was.
      struct stat st {};
      if (::stat(nativePath(target).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return undo(QStringLiteral("%1: Not a file").arg(target));
      // A file the user protected is not replaced behind their back. The
      // rights asked for are the ones this process writes with (access()
      // alone would ask with root's full rights whatever this process holds).
      if (::faccessat(AT_FDCWD, nativePath(target).constData(), W_OK, AT_EACCESS) != 0)
        return undo(QStringLiteral("%1: %2").arg(target, systemReason()));
      mode = st.st_mode & 07777;
    }
    const QString pending = pendingFilePath(target);
    written.push_back(pending);
    QString why;
    if (!writeDurably(pending, f.bytes, mode, &why))
      return undo(QStringLiteral("%1: %2").arg(target, why));
    entries.push_back({QFileInfo(f.path).fileName(), f.bytes.size(), checksum(f.bytes)});
    folders.insert(folderOf(target));
  }

  reached(CommitStep::TemporariesWritten);

  // The commit: a complete journal appears under its name in one step.
  QString why;
  if (!writeDurably(pendingJournal, journalText(entries), std::nullopt, &why))
    return undo(QStringLiteral("%1: %2").arg(journalPath, why));
  reached(CommitStep::JournalWritten);
  if (!syncFolders(folders) || !renameFile(pendingJournal, journalPath) ||
      !syncFolder(folderOf(journalPath)))
    return undo(QStringLiteral("%1: %2").arg(journalPath, systemReason()));
  reached(CommitStep::Committed);

  if (rollForward(journalPath, entries, error) != Recovery::Completed)
    return false;
  return true;
}

Recovery recoverFiles(const QString &journalPath, const QStringList &targets, QString *error) {
  // A journal that never got its name belongs to a commit that did not happen.
  const QString pendingJournal = pendingFilePath(journalPath);
  bool removed = false;
  if (QFileInfo::exists(pendingJournal)) {
    if (!removeFile(pendingJournal)) {
      fail(error, QStringLiteral("%1: %2").arg(pendingJournal, systemReason()));
      return Recovery::Failed;
    }
    removed = true;
  }
  if (QFileInfo::exists(journalPath)) {
    const auto text = readFile(journalPath);
    if (!text) {
      fail(error, QStringLiteral("%1: %2").arg(journalPath, systemReason()));
      return Recovery::Failed;
    }
    if (const auto entries = parseJournal(*text))
      return rollForward(journalPath, *entries, error);
    // A damaged journal names nothing to finish; it goes with the temporaries.
    if (!removeFile(journalPath)) {
      fail(error, QStringLiteral("%1: %2").arg(journalPath, systemReason()));
      return Recovery::Failed;
    }
    removed = true;
  }
  std::set<QString> folders;
  for (const QString &t : targets) {
    const QString pending = pendingFilePath(resolvedTarget(t));
    if (!QFileInfo::exists(pending) && !QFileInfo(pending).isSymLink())
      continue;
    if (!removeFile(pending)) {
      fail(error, QStringLiteral("%1: %2").arg(pending, systemReason()));
      return Recovery::Failed;
    }
    folders.insert(folderOf(pending));
    removed = true;
  }
  if (!removed)
    return Recovery::Clean;
  folders.insert(folderOf(journalPath));
  syncFolders(folders);
  return Recovery::RolledBack;
}

} // namespace kt36::platform
