/*
 * Gathers written bytes in pending_, sends them to a temporary in the target's own folder and
 * renames that over the target. open() fixes the target and the temporary, writeData() gathers or
 * forwards what QIODevice hands it, and commit(), cancelWriting() or the destructor ends the file.
 * The first failure sets failed_, which makes later writes and commit() refuse until the next
 * open().
 */
#include "platform/savefile.h"

#include "platform/samefile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace kt36::platform {

namespace {

// Writes smaller than this gather until this much is there.
constexpr qint64 kWriteChunk = 64 * 1024;
// Names tried for the temporary before giving up.
constexpr int kTemporaryNamesTried = 100;

// "<target>.<six letters or digits>".
QString temporaryNameBeside(const QString &target) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  QString name = target + u'.';
  // sizeof counts the closing zero, so the limit is 63 - 1 = 62; bounded() excludes it, and the
  // index runs from 0 to 61.
  for (int i = 0; i < 6; ++i)
    name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
  return name;
}

QString reasonOf(const FileFault &fault) {
  if (fault.standing == Standing::NotAFile)
    return QStringLiteral("Not a file");
  return QString::fromLocal8Bit(std::strerror(fault.error));
}

} // namespace

SaveFile::SaveFile(const QString &path) : path_(path) {}

SaveFile::~SaveFile() {
  if (isOpen())
    drop();
}

bool SaveFile::fail(FileFault fault) {
  failed_ = true;
  fault_ = fault;
  setErrorString(reasonOf(fault));
  return false;
}

bool SaveFile::failSystem(int error) {
  return fail({Standing::File, error});
}

bool SaveFile::open(OpenMode mode) {
  pending_.clear();
  fault_ = {};
  failed_ = false;
  target_ = resolvedTarget(path_);
  const NameLookUp there = lookUp(target_);
  std::optional<mode_t> permissions;
  if (there.isFile()) {
    // A file the user protected is not replaced behind their back. The
    // rights asked for are the ones this process writes with.
    if (::faccessat(AT_FDCWD, QFile::encodeName(target_).constData(), W_OK, AT_EACCESS) != 0)
      return failSystem(errno);
    permissions = there.mode & 07777;
  } else if (!there.isMissing()) {
    return fail(there);
  }
  for (int tries = 0; fd_ < 0; ++tries) {
    temporary_ = temporaryNameBeside(target_);
    // O_EXCL makes a name already taken fail with EEXIST instead of opening that file; only this
    // error leads to another name.
    fd_ = openForWriting(temporary_, O_CREAT | O_EXCL, 0666);
    if (fd_ < 0 && (errno != EEXIST || tries == kTemporaryNamesTried))
      return failSystem(errno);
  }
  // The new file keeps the permissions of the one it replaces.
  if (permissions && ::fchmod(fd_, *permissions) != 0) {
    // Saved first, because the close and unlink in drop() may overwrite errno.
    const int error = errno;
    drop();
    return failSystem(error);
  }
  return QIODevice::open(mode | QIODevice::Unbuffered);
}

qint64 SaveFile::readData(char *, qint64) {
  return -1;
}

qint64 SaveFile::writeData(const char *data, qint64 size) {
  if (failed_)
    return -1;
  // Gathered bytes go out first, which keeps the order. With 60000 pending, 10000 more would pass
  // 65536, so the 60000 are written and the 10000 start a new batch.
  if (pending_.size() + size > kWriteChunk && !writePending())
    return -1;
  if (size >= kWriteChunk)
    return writeOut(data, size) ? size : -1;
  pending_.append(data, size);
  return size;
}

// Carries the write to its end, or fails with the reason.
bool SaveFile::writeOut(const char *data, qint64 size) {
  return writeAll(fd_, data, size) || failSystem(errno);
}

bool SaveFile::writePending() {
  const bool written = writeOut(pending_.constData(), pending_.size());
  pending_.clear();
  return written;
}

void SaveFile::drop() {
  // Tested apart from isOpen(), since open() can end here with a descriptor before QIODevice is
  // open.
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
    ::unlink(QFile::encodeName(temporary_).constData());
  }
  pending_.clear();
  if (isOpen())
    QIODevice::close();
}

bool SaveFile::commit() {
  if (!isOpen())
    return false;
  bool written = !failed_ && writePending();
  // Flushed before the rename, so the target's name does not pass to contents still on their way
  // to the disk.
  if (written && ::fsync(fd_) != 0)
    written = failSystem(errno);
  if (written) {
    const int closed = ::close(fd_);
    // The descriptor is given up even when close fails, so drop() cannot close it twice.
    fd_ = -1;
    if (closed != 0)
      written = failSystem(errno);
  }
  if (written && ::rename(QFile::encodeName(temporary_).constData(),
                          QFile::encodeName(target_).constData()) != 0)
    written = failSystem(errno);
  if (!written) {
    // drop() closes the QIODevice, which clears its error string, so the reason is kept here and
    // set again afterwards.
    const FileFault why = fault_;
    const QString reason = errorString();
    // With the descriptor already closed, drop() skips its unlink and the temporary is removed
    // here.
    if (fd_ < 0)
      ::unlink(QFile::encodeName(temporary_).constData());
    drop();
    fault_ = why;
    setErrorString(reason);
    return false;
  }
  syncFolder(QFileInfo(target_).absolutePath());
  QIODevice::close();
  return true;
}

void SaveFile::cancelWriting() {
  if (isOpen())
    drop();
}

} // namespace kt36::platform
