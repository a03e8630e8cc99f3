#include "platform/standing.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kt36::platform {

namespace {

int g_writeFailure = 0;

QByteArray nativeName(const QString &path) {
  return QFile::encodeName(path);
}

// The reasons the system gives a write rather than the opening of a file.
bool failsTheWrites(int error) {
  return error == ENOSPC || error == EDQUOT || error == EFBIG || error == EIO;
}

// What stands there by the mode of what the system found.
Standing standingOfMode(mode_t mode) {
  if (S_ISREG(mode))
    return Standing::File;
  if (S_ISDIR(mode))
    return Standing::Folder;
  return Standing::NotAFile;
}

// What a lookup that failed with `error` says stands there.
Standing standingOfError(int error) {
  switch (error) {
  case ENOENT:
  case ENOTDIR:
    return Standing::Missing;
  case ELOOP:
    return Standing::Loop;
  default:
    return Standing::Unreachable;
  }
}

} // namespace

NameLookUp lookUp(const QString &path) {
  NameLookUp found;
  struct stat st {};
  if (path.isEmpty() || ::stat(nativeName(path).constData(), &st) != 0) {
    found.error = path.isEmpty() ? ENOENT : errno;
    found.standing = standingOfError(found.error);
    return found;
  }
  found.standing = standingOfMode(st.st_mode);
  found.error = found.standing == Standing::Folder ? EISDIR : 0;
  found.device = st.st_dev;
  found.inode = st.st_ino;
  found.size = st.st_size;
  found.mode = st.st_mode;
  return found;
}

bool nameTaken(const QString &path) {
  struct stat st {};
  return !path.isEmpty() && ::lstat(nativeName(path).constData(), &st) == 0;
}

namespace {

// Opens the file under the name for reading: -1 with `fault` where it is not
// a file or cannot be opened. The name is looked up first, so that a pipe or
// a device is never opened; the descriptor is opened without waiting and
// checked again, for something put there in between.
int openFileForReading(const QString &path, FileFault *fault) {
  const auto fail = [&](FileFault why) {
    if (fault)
      *fault = why;
    return -1;
  };
  const NameLookUp before = lookUp(path);
  if (!before.isFile())
    return fail(before);
  const int fd = ::open(nativeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    const Standing standing = standingOfError(error);
    // A file the user may not read is a file all the same.
    return fail({standing == Standing::Unreachable ? Standing::File : standing, error});
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int error = errno;
    ::close(fd);
    return fail({Standing::File, error});
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    const Standing standing = standingOfMode(st.st_mode);
    return fail({standing, standing == Standing::Folder ? EISDIR : 0});
  }
  // A file never waits; reads of it need no flag of their own.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

} // namespace

std::optional<QByteArray> readFileBytes(const QString &path, qint64 limit, FileFault *fault) {
  const int fd = openFileForReading(path, fault);
  if (fd < 0)
    return std::nullopt;
  QByteArray bytes;
  constexpr qint64 kChunk = 64 * 1024;
  while (bytes.size() < limit) {
    const qint64 wanted = std::min(kChunk, limit - bytes.size());
    const qsizetype at = bytes.size();
    bytes.resize(at + wanted);
    const ssize_t n = ::read(fd, bytes.data() + at, static_cast<size_t>(wanted));
    if (n < 0 && errno == EINTR) {
      bytes.resize(at);
      continue;
    }
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      if (fault)
        *fault = {Standing::File, error};
      return std::nullopt;
    }
    bytes.resize(at + n);
    if (n == 0)
      break;
  }
  ::close(fd);
  return bytes;
}

bool canReadFile(const QString &path, FileFault *fault) {
  const int fd = openFileForReading(path, fault);
  if (fd < 0)
    return false;
  ::close(fd);
  return true;
}

int openForWriting(const QString &path, int flags, mode_t mode) {
  if (g_writeFailure != 0 && !failsTheWrites(g_writeFailure)) {
    errno = g_writeFailure;
    return -1;
  }
  return ::open(nativeName(path).constData(), flags | O_WRONLY | O_CLOEXEC, mode);
}

bool writeAll(int fd, const char *data, qint64 size) {
  if (g_writeFailure != 0 && failsTheWrites(g_writeFailure) && size > 0) {
    errno = g_writeFailure;
    return false;
  }
  while (size > 0) {
    const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      return false;
    if (n == 0) { // nothing written and no reason: the device gives up
      errno = EIO;
      return false;
    }
    data += n;
    size -= n;
  }
  return true;
}

bool syncFolder(const QString &folder) {
  const int fd = ::open(nativeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return false;
  const bool ok = ::fsync(fd) == 0;
  const int error = errno;
  ::close(fd);
  errno = error;
  return ok;
}

void setWriteFailureForTests(int error) {
  g_writeFailure = error;
}

} // namespace kt36::platform
