#pragma once

// What stands under a name, and the few calls that read or make a file. Every
// reader and writer of the program asks here, so that all of them agree on
// what a name holds: a file, a folder, a pipe or a device, a loop of links,
// nothing, or a name that cannot be looked up. Nothing here ever opens what
// is not a file: a pipe opened for reading waits for a writer, one opened for
// writing waits for a reader, and the program would hang.

#include <QByteArray>
#include <QString>

#include <sys/types.h>

#include <optional>

namespace kt36::platform {

enum class Standing {
  File,     // a file, also through links
  Missing,  // nothing, or links that lead to nothing: a new file may be made there
  Folder,   // a folder (through links too)
  NotAFile, // a pipe, a device or a socket
  Loop,     // links that lead back to themselves
  // The name cannot be looked up for another reason: a folder on the way that
  // may not be searched, a name too long, an input/output error.
  Unreachable,
};

// Why a name cannot serve as a file, or a call on a file failed: what stands
// there and the system's error number (errno) where one says it. Missing
// carries ENOENT or ENOTDIR, Folder EISDIR, Loop ELOOP, Unreachable the
// lookup's own; NotAFile carries none. A File with an error number is a file
// on which a call failed (a write on a full disk, a read, a rename).
struct FileFault {
  Standing standing = Standing::File;
  int error = 0;

  // A file on which nothing failed.
  bool none() const { return standing == Standing::File && error == 0; }
};

// What stands under a name, links followed; its device, inode, size and mode
// where something stands there.
struct NameLookUp : FileFault {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  mode_t mode = 0;

  bool isFile() const { return standing == Standing::File; }
  bool isMissing() const { return standing == Standing::Missing; }
  // Something stands there, whatever it is.
  bool exists() const {
    return standing == Standing::File || standing == Standing::Folder ||
           standing == Standing::NotAFile;
  }
};

// The one answer to "what stands under this name": looks, opens nothing.
NameLookUp lookUp(const QString &path);
// Whether anything stands under the name itself, a link that leads nowhere
// or round in a loop too (links not followed).
bool nameTaken(const QString &path);

// At most `limit` bytes of the file under the name. Only a file is read:
// anything else fails with what stands there, never opened in a way that
// waits. `fault` learns why nothing was read.
std::optional<QByteArray> readFileBytes(const QString &path, qint64 limit,
                                        FileFault *fault = nullptr);
// Whether the file under the name can be opened for reading (it is read,
// not a byte of it).
bool canReadFile(const QString &path, FileFault *fault = nullptr);

// Opens a file for writing with the system's flags (O_CREAT, O_EXCL,
// O_TRUNC; O_WRONLY and O_CLOEXEC are added) and, for a file made,
// `mode`: the descriptor, or -1 with errno set.
int openForWriting(const QString &path, int flags, mode_t mode = 0666);
// Writes all of the bytes: a write the system cuts short (a disk that fills
// up part of the way, a file-size limit, a signal) is carried on, until it
// is done or fails. False with errno set to the system's reason.
bool writeAll(int fd, const char *data, qint64 size);
// Makes a folder's entries (new names, renames, removals) reach the disk.
bool syncFolder(const QString &folder);

// Tests: the system's answer to the program's writing of files, through
// every call above, as the system would give it. `error` (an errno) makes
// each such call fail: a full disk, a quota, a file-size limit or an
// input/output error (ENOSPC, EDQUOT, EFBIG, EIO) fail the writes, any other
// reason (a read-only file system, no right to write) the opening. 0 lets
// them run.
void setWriteFailureForTests(int error);

} // namespace kt36::platform
