#pragma once

// What tells one state of a file or folder from another without reading it:
// which one it is, its size and its two times. The status time moves on any
// change of mode, owner or ACL as well, so a stamp that stays equal means
// contents and rights as they were.

#include <QString>

#include <sys/stat.h>

#include <optional>

namespace kt36::platform {

struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};
  bool regular = false; // a plain file (not a folder or a device)

  bool operator==(const FileStamp &o) const;
};

// The stamp of what is at `path` now; nullopt when nothing can be stat'ed there.
std::optional<FileStamp> stampOf(const QString &path);

} // namespace kt36::platform
