#include "platform/savefile.h"

#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace kt36::platform {

bool commitSaveFile(QSaveFile &file, QString *reason) {
  bool written = file.flush() && file.error() == QFileDevice::NoError;
  QString why;
  if (!written) {
    // A write that stopped short (the disk filled up part of the way) comes
    // back without the system's reason; writing the rest gives it.
    file.flush();
    why = file.errorString();
  } else if (::fsync(file.handle()) != 0) {
    written = false;
    why = QString::fromLocal8Bit(std::strerror(errno));
  }
  if (!written) {
    file.cancelWriting(); // the new file goes when the QSaveFile does
    if (reason)
      *reason = why;
    return false;
  }
  if (!file.commit()) {
    if (reason)
      *reason = file.errorString();
    return false;
  }
  return true;
}

} // namespace kt36::platform
