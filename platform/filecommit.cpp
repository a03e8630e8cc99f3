#include "platform/filecommit.h"

#include "platform/samefile.h"
#include "platform/standing.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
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

QString systemReason(int error) {
  return QString::fromLocal8Bit(std::strerror(error));
}

// A failure of this code's own judgement.
bool failWith(CommitFailure *failure, const QString &path, CommitProblem problem,
              const QString &reason) {
  if (failure)
    *failure = {path, reason, 0, problem};
  return false;
}

// A failure the system reported: `error` is its errno.
bool failSystem(CommitFailure *failure, const QString &path, int error) {
  if (failure)
    *failure = {path, systemReason(error), error, CommitProblem::System};
  return false;
}

// Something other than a file under a name where the commit reads or
// replaces a file: a folder, a loop of links (with their errno), a pipe or a
// device.
bool failNotAFile(CommitFailure *failure, const QString &path, const FileFault &fault) {
  if (fault.standing == Standing::NotAFile)
    return failWith(failure, path, CommitProblem::NotAFile, QStringLiteral("Not a file"));
  return failSystem(failure, path, fault.error);
}

// A name of the commit's own (a temporary, the journal, its temporary) taken
// by something the commit did not make, which it must not remove or replace.
bool failInTheWay(CommitFailure *failure, const QString &path, const FileFault &fault) {
  failNotAFile(failure, path, fault);
  if (failure)
    failure->inTheWay = true;
  return false;
}

// A change of a recovery that the file system refused: a folder that cannot
// be written at all is a reader's case (Unwritable), anything else a failure.
// A folder in the place of a file of the commit's own is in the way.
Recovery changeRefused(CommitFailure *failure, const QString &path, bool ownFile = false) {
  const int error = errno;
  if (ownFile && error == EISDIR)
    failInTheWay(failure, path, {Standing::Folder, EISDIR});
  else
    failSystem(failure, path, error);
  return error == EROFS || error == EACCES || error == EPERM ? Recovery::Unwritable
                                                             : Recovery::Failed;
}

QByteArray nativePath(const QString &path) {
  return QFile::encodeName(path);
}

// Why what stands under a name of the commit's own cannot be read as the
// file it keeps there: a folder, a pipe or a device (which a read would wait
// on or never end), a loop of links; nullopt for a file, also through a
// link.
std::optional<FileFault> notAFile(const QString &path) {
  const NameLookUp there = lookUp(path);
  if (there.isFile())
    return std::nullopt;
  return FileFault(there);
}

QByteArray checksum(const QByteArray &bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QString folderOf(const QString &path) {
  return QFileInfo(path).absolutePath();
}

bool syncFolders(const std::set<QString> &folders) {
  bool ok = true;
  for (const QString &f : folders)
    ok = syncFolder(f) && ok;
  return ok;
}

// Writes a whole new file and flushes it to the disk. `mode`: the permissions
// it gets (those of the file it will replace). False with errno set to the
// system's reason.
bool writeDurably(const QString &path, const QByteArray &bytes, std::optional<mode_t> mode) {
  const int fd = openForWriting(path, O_CREAT | O_TRUNC, mode.value_or(0666));
  if (fd < 0)
    return false;
  bool ok = (!mode || ::fchmod(fd, *mode) == 0) && writeAll(fd, bytes.constData(), bytes.size()) &&
            ::fsync(fd) == 0;
  const int why = ok ? 0 : errno;
  ok = ::close(fd) == 0 && ok;
  if (why != 0)
    errno = why;
  return ok;
}

bool removeFile(const QString &path) {
  return ::unlink(nativePath(path).constData()) == 0 || errno == ENOENT;
}

bool renameFile(const QString &from, const QString &to) {
  return ::rename(nativePath(from).constData(), nativePath(to).constData()) == 0;
}

// Renames without replacing anything under the new name: false with errno
// EEXIST where the name is taken.
bool renameNoReplace(const QString &from, const QString &to) {
  if (::renameat2(AT_FDCWD, nativePath(from).constData(), AT_FDCWD, nativePath(to).constData(),
                  RENAME_NOREPLACE) == 0)
    return true;
  if (errno != EINVAL && errno != ENOSYS)
    return false;
  // A file system that does not know the flag: the name is looked at first.
  if (nameTaken(to)) {
    errno = EEXIST;
    return false;
  }
  return renameFile(from, to);
}

// The whole of a file the commit reads (a journal, a file whose contents
// are compared); nothing where it cannot be read, errno then saying why.
std::optional<QByteArray> wholeFile(const QString &path) {
  FileFault why;
  auto bytes = readFileBytes(path, std::numeric_limits<qint64>::max(), &why);
  if (!bytes)
    errno = why.error != 0 ? why.error : EIO;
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
  std::set<QString> names;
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
    // A journal that names one file twice (earlier versions let a data file
    // be its own companion) can never be finished: it names nothing.
    if (!ok || !isNameInFolder(e.name) || !names.insert(e.name.toCaseFolded()).second)
      return std::nullopt;
    entries.push_back(e);
  }
  return entries;
}

bool holds(const QString &path, const JournalEntry &e) {
  const auto bytes = readFileBytes(path, e.size + 1);
  return bytes && bytes->size() == e.size && checksum(*bytes) == e.sum;
}

const QString kContentsGone = QStringLiteral("The saved contents are not there");

// Finishes the renames of a journal that is in place, then removes it.
Recovery rollForward(const QString &journalPath, const std::vector<JournalEntry> &entries,
                     CommitFailure *failure) {
  std::set<QString> folders{folderOf(journalPath)};
  for (const JournalEntry &e : entries) {
    const QString target = entryTarget(journalPath, e);
    const QString pending = pendingFilePath(target);
    folders.insert(folderOf(target));
    if (holds(pending, e)) {
      if (!renameFile(pending, target))
        return changeRefused(failure, target);
      reached(CommitStep::TargetReplaced);
    } else if (!holds(target, e)) {
      // Neither the new contents nor their temporary: something outside the
      // program changed the files after the commit.
      failWith(failure, target, CommitProblem::ContentsGone, kContentsGone);
      return Recovery::Failed;
    }
  }
  if (!syncFolders(folders) || !removeFile(journalPath) || !syncFolder(folderOf(journalPath)))
    return changeRefused(failure, journalPath);
  reached(CommitStep::JournalRemoved);
  return Recovery::Completed;
}

// What a crash left beside a journal, found without changing anything.
struct LeftOver {
  Recovery settles = Recovery::Clean;
  bool pendingJournal = false; // a journal that never got its name
  bool journal = false;        // a journal under its name
  std::vector<JournalEntry> entries;
  std::vector<bool> pendingHolds; // per entry: its temporary holds its new contents
  std::vector<QString> strays;    // temporaries of the targets that go
};

std::optional<LeftOver> findLeftOver(const QString &journalPath, const QStringList &targets,
                                     CommitFailure *failure) {
  LeftOver left;
  left.pendingJournal = nameTaken(pendingFilePath(journalPath));
  left.journal = nameTaken(journalPath);
  if (left.journal) {
    // Only a file is read as a journal: a pipe or a device would never end
    // the read, and what is not a file the commit never made.
    if (const auto why = notAFile(journalPath)) {
      failInTheWay(failure, journalPath, *why);
      return std::nullopt;
    }
    const auto text = wholeFile(journalPath);
    if (!text) {
      failSystem(failure, journalPath, errno);
      return std::nullopt;
    }
    // A damaged journal names nothing to finish; it goes with the temporaries.
    left.settles = Recovery::RolledBack;
    if (auto entries = parseJournal(*text)) {
      // The renames go in the journal's order, so the targets replaced are
      // the first ones: a target holding its new contents before the first
      // that lacks them was replaced, and files that keep their contents come
      // last. (Journals of earlier versions may list such a file first.)
      QString gone;                // the first target whose new contents are nowhere
      bool replacedBefore = false; // a target before it holds its new contents
      bool anyPending = false;     // a temporary holds new contents
      for (const JournalEntry &e : *entries) {
        const QString target = entryTarget(journalPath, e);
        const QString pending = pendingFilePath(target);
        const bool inPending = holds(pending, e);
        const bool inTarget = !inPending && holds(target, e);
        left.pendingHolds.push_back(inPending);
        anyPending = anyPending || inPending;
        if (!inPending && !inTarget && gone.isEmpty())
          gone = target;
        replacedBefore = replacedBefore || (inTarget && gone.isEmpty());
      }
      left.entries = std::move(*entries);
      if (gone.isEmpty()) {
        left.settles = Recovery::Completed;
        return left;
      }
      // The new files are gone and no target was replaced: the old files
      // stand whole, and the commit can never be finished.
      if (!anyPending && !replacedBefore) {
        left.settles = Recovery::SetAside;
      } else {
        // Some new contents are there and some are not: neither the old
        // files nor the new ones may be whole, and only the user can tell
        // which to keep.
        failWith(failure, gone, CommitProblem::ContentsGone, kContentsGone);
        return std::nullopt;
      }
    }
  }
  for (const QString &t : targets) {
    const QString pending = pendingFilePath(resolvedTarget(t));
    if (nameTaken(pending))
      left.strays.push_back(pending);
  }
  if (left.settles == Recovery::Clean && (left.pendingJournal || !left.strays.empty()))
    left.settles = Recovery::RolledBack;
  return left;
}

} // namespace

QString CommitFailure::text() const {
  return QStringLiteral("%1: %2").arg(path, reason);
}

void setCommitStepHookForTests(std::function<void(CommitStep)> hook) {
  stepHook() = std::move(hook);
}

QString pendingFilePath(const QString &target) {
  return target + QStringLiteral(".new");
}

QString setAsideJournalPath(const QString &journalPath, int n) {
  const QString aside = journalPath + QStringLiteral(".stale");
  return n <= 1 ? aside : aside + u'.' + QString::number(n);
}

bool commitFiles(const QString &journalPath, const std::vector<FileContent> &files,
                 CommitFailure *failure) {
  std::vector<JournalEntry> entries;
  std::vector<JournalEntry> unchanged; // files whose new contents are those they hold
  std::vector<QString> written;
  std::set<QString> folders{folderOf(journalPath)};
  std::set<std::pair<dev_t, ino_t>> madeFiles; // device and inode of each temporary
  const QString pendingJournal = pendingFilePath(journalPath);
  // Removes everything written; called with the failure just told.
  auto undo = [&](bool) {
    for (const QString &p : written)
      removeFile(p);
    removeFile(pendingJournal);
    return false;
  };

  // Only a journal (of a commit recoverFiles has not settled yet) or nothing
  // is ever replaced under the journal's name.
  if (nameTaken(journalPath))
    if (const auto why = notAFile(journalPath))
      return failInTheWay(failure, journalPath, *why);
  const QString journalFolder = folderOf(journalPath);
  for (const FileContent &f : files) {
    // The journal names its files relative to its own folder.
    if (folderOf(f.path) != journalFolder)
      return undo(failWith(failure, f.path, CommitProblem::OutsideFolder,
                           QStringLiteral("Not in the folder of %1").arg(journalPath)));
    const QString target = resolvedTarget(f.path);
    const NameLookUp there = lookUp(target);
    std::optional<mode_t> mode;
    bool same = false;
    if (!there.isMissing()) {
      // Only a file is replaced: a device or a pipe in its place would be
      // renamed away and a file put where it was, and a link of a loop would
      // be replaced by a file.
      if (!there.isFile())
        return undo(failNotAFile(failure, target, there));
      // A file the user protected is not replaced behind their back. The
      // rights asked for are the ones this process writes with (access()
      // alone would ask with root's full rights whatever this process holds).
      if (::faccessat(AT_FDCWD, nativePath(target).constData(), W_OK, AT_EACCESS) != 0)
        return undo(failSystem(failure, target, errno));
      mode = there.mode & 07777;
      same = wholeFile(target) == f.bytes;
    }
    const QString pending = pendingFilePath(target);
    written.push_back(pending);
    if (!writeDurably(pending, f.bytes, mode))
      return undo(errno == EISDIR ? failInTheWay(failure, pending, {Standing::Folder, EISDIR})
                                  : failSystem(failure, target, errno));
    // One file given twice (also by another name: a link, or a letter case
    // that the file system does not tell apart) would get the contents of the
    // second, and the journal could never find those of the first.
    const NameLookUp made = lookUp(pending);
    if (!made.isFile())
      return undo(failNotAFile(failure, target, made));
    if (!madeFiles.insert({made.device, made.inode}).second)
      return undo(failWith(failure, f.path, CommitProblem::GivenTwice,
                           QStringLiteral("Given twice in one save")));
    (same ? unchanged : entries)
        .push_back({QFileInfo(f.path).fileName(), f.bytes.size(), checksum(f.bytes)});
    folders.insert(folderOf(target));
  }
  // Files that keep their contents are replaced last: a target holding its
  // new contents before one that lacks them is then always a replaced file,
  // so a recovery tells a commit that replaced nothing from one cut short
  // between its renames (see findLeftOver).
  entries.insert(entries.end(), unchanged.begin(), unchanged.end());

  reached(CommitStep::TemporariesWritten);

  // The commit: a complete journal appears under its name in one step.
  if (!writeDurably(pendingJournal, journalText(entries), std::nullopt))
    return undo(errno == EISDIR ? failInTheWay(failure, pendingJournal, {Standing::Folder, EISDIR})
                                : failSystem(failure, journalPath, errno));
  reached(CommitStep::JournalWritten);
  if (!syncFolders(folders) || !renameFile(pendingJournal, journalPath) ||
      !syncFolder(folderOf(journalPath)))
    return undo(errno == EISDIR ? failInTheWay(failure, journalPath, {Standing::Folder, EISDIR})
                                : failSystem(failure, journalPath, errno));
  reached(CommitStep::Committed);

  return rollForward(journalPath, entries, failure) == Recovery::Completed;
}

Recovery recoverFiles(const QString &journalPath, const QStringList &targets,
                      CommitFailure *failure, QString *setAsideAs) {
  auto left = findLeftOver(journalPath, targets, failure);
  if (!left)
    return Recovery::Failed;
  // A journal that never got its name belongs to a commit that did not happen.
  const QString pendingJournal = pendingFilePath(journalPath);
  if (left->pendingJournal && !removeFile(pendingJournal))
    return changeRefused(failure, pendingJournal, true);
  switch (left->settles) {
  case Recovery::Completed:
    return rollForward(journalPath, left->entries, failure);
  case Recovery::SetAside:
    // An earlier journal set aside, or anything else under the name, stays.
    for (int n = 1;; ++n) {
      const QString aside = setAsideJournalPath(journalPath, n);
      if (renameNoReplace(journalPath, aside)) {
        if (setAsideAs)
          *setAsideAs = aside;
        break;
      }
      if (errno != EEXIST)
        return changeRefused(failure, journalPath);
    }
    break;
  default:
    if (left->journal && !removeFile(journalPath))
      return changeRefused(failure, journalPath);
    break;
  }
  std::set<QString> folders{folderOf(journalPath)};
  for (const QString &pending : left->strays) {
    if (!removeFile(pending))
      return changeRefused(failure, pending, true);
    folders.insert(folderOf(pending));
  }
  if (left->settles != Recovery::Clean)
    syncFolders(folders);
  return left->settles;
}

LeftOverFiles inspectFiles(const QString &journalPath, const QStringList &targets,
                           CommitFailure *failure) {
  LeftOverFiles files;
  const auto left = findLeftOver(journalPath, targets, failure);
  if (!left) {
    files.settles = Recovery::Failed;
    return files;
  }
  files.settles = left->settles;
  if (left->settles == Recovery::Completed)
    for (std::size_t i = 0; i < left->entries.size(); ++i)
      if (left->pendingHolds[i]) {
        const QString target = entryTarget(journalPath, left->entries[i]);
        files.pending[target] = pendingFilePath(target);
      }
  return files;
}

QString LeftOverFiles::contentsOf(const QString &target) const {
  const auto it = pending.find(resolvedTarget(target));
  return it == pending.end() ? target : it->second;
}

} // namespace kt36::platform
