/*
 * Takes a file's identity, size, times and kind from one stat call and compares two such stamps
 * field by field.
 */
#include "platform/filestamp.h"

#include <QFile>

namespace kt36::platform {

bool FileStamp::operator==(const FileStamp &o) const {
  return device == o.device && inode == o.inode && size == o.size &&
         modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
         changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec &&
         regular == o.regular;
}

std::optional<FileStamp> stampOf(const QString &path) {
  struct stat info {};
  // stat follows symbolic links, so a link gives its target's stamp and a dangling link gives
  // nullopt.
  if (::stat(QFile::encodeName(path).constData(), &info) != 0)
    return std::nullopt;
  return FileStamp{info.st_dev,  info.st_ino,  info.st_size,
                   info.st_mtim, info.st_ctim, S_ISREG(info.st_mode)};
}

} // namespace kt36::platform
