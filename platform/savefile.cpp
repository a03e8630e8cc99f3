#include "platform/savefile.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace kt36::platform {

namespace {

// Writes smaller than this gather until this much is there.
constexpr qint64 kWriteChunk = 64 * 1024;

} // namespace

SaveFile::SaveFile(const QString &path) : file_(path) {
  // Never fall back to writing over the file in place.
  file_.setDirectWriteFallback(false);
}

SaveFile::~SaveFile() {
  if (isOpen())
    drop();
}

bool SaveFile::open(OpenMode mode) {
  // The temporary is written here, around any buffer of the file's own: its
  // buffer would report a write cut short without the system's reason.
  if (!file_.open(mode | QIODevice::Unbuffered)) {
    setErrorString(file_.errorString());
    return false;
  }
  pending_.clear();
  error_ = 0;
  failed_ = false;
  return QIODevice::open(mode | QIODevice::Unbuffered);
}

qint64 SaveFile::readData(char *, qint64) {
  return -1;
}

qint64 SaveFile::writeData(const char *data, qint64 size) {
  if (failed_)
    return -1;
  if (pending_.size() + size > kWriteChunk && !writePending())
    return -1;
  if (size >= kWriteChunk)
    return writeOut(data, size) ? size : -1;
  pending_.append(data, size);
  return size;
}

bool SaveFile::failSystem(int error) {
  failed_ = true;
  error_ = error;
  setErrorString(QString::fromLocal8Bit(std::strerror(error)));
  return false;
}

// Carries the write to its end. A write cut short is continued: the next one
// either goes on (a signal interrupted the last) or fails with the reason.
bool SaveFile::writeOut(const char *data, qint64 size) {
  const int fd = file_.handle();
  while (size > 0) {
    const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      return failSystem(errno);
    if (n == 0) // nothing written and no reason: the device gives up
      return failSystem(EIO);
    data += n;
    size -= n;
  }
  return true;
}

bool SaveFile::writePending() {
  const bool written = writeOut(pending_.constData(), pending_.size());
  pending_.clear();
  return written;
}

void SaveFile::drop() {
  // A save file cancelled removes its temporary when it is committed.
  file_.cancelWriting();
  file_.commit();
  pending_.clear();
  QIODevice::close();
}

bool SaveFile::commit() {
  if (!isOpen())
    return false;
  bool written = !failed_ && writePending();
  if (written && ::fsync(file_.handle()) != 0)
    written = failSystem(errno);
  if (!written) {
    const QString reason = errorString();
    drop();
    setErrorString(reason);
    return false;
  }
  const bool placed = file_.commit();
  QIODevice::close();
  if (!placed) {
    failed_ = true;
    setErrorString(file_.errorString());
  }
  return placed;
}

void SaveFile::cancelWriting() {
  if (isOpen())
    drop();
}

} // namespace kt36::platform
