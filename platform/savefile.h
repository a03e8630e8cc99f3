#pragma once

// A new file that takes the place of the one a path names only when every
// byte written to it reached the disk.
//
// The bytes go to a temporary beside the file (through a symbolic link, the
// file it leads to), which is renamed over the file once it is whole. Every
// write is carried to its end: a write that the system cuts short (a disk
// that fills up part of the way, a file-size limit) is continued, and the
// system's reason for stopping is kept, so that no short count is ever lost
// on the way. A writer that ignores what write() returns (the PDF writer
// does) thus still cannot leave a short file: once a write failed, the file
// fails, and commit() drops it. Only a file, or nothing, is ever replaced:
// a folder, a pipe, a device or a loop of links under the name fails the
// opening, and nothing opens it.

#include "platform/standing.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace kt36::platform {

class SaveFile : public QIODevice {
public:
  explicit SaveFile(const QString &path);
  // A file neither committed nor cancelled is dropped.
  ~SaveFile() override;
  SaveFile(const SaveFile &) = delete;
  SaveFile &operator=(const SaveFile &) = delete;

  QString fileName() const { return path_; }

  // Opens the temporary for writing (`mode` must ask for writing alone).
  // False, with the reason in fault() and errorString(), where the name
  // holds something other than a file, the file may not be written, or the
  // temporary cannot be made.
  bool open(OpenMode mode) override;
  // Written in order, never read or positioned.
  bool isSequential() const override { return true; }

  // Puts the new file in place when every byte written reached the disk
  // (written out and flushed to it). Otherwise drops it, leaves whatever the
  // path named as it was and gives false, the reason in fault(),
  // systemError() and errorString().
  bool commit();
  // Drops the new file; whatever the path named stays as it was.
  void cancelWriting();

  // True once a write failed: the file can no longer be committed.
  bool failed() const { return failed_; }
  // Why the file failed: what stands under the name, or the system's error
  // number of the call that failed.
  FileFault fault() const { return fault_; }
  // The system's error number (errno) of the failure; 0 when the reason is
  // not the system's.
  int systemError() const { return fault_.error; }

protected:
  qint64 readData(char *data, qint64 maxSize) override;
  qint64 writeData(const char *data, qint64 size) override;

private:
  bool writeOut(const char *data, qint64 size);
  bool writePending();
  bool fail(FileFault fault);
  bool failSystem(int error);
  void drop();

  QString path_;
  QString target_;    // the file the path stands for
  QString temporary_; // the new file, until it takes the target's place
  int fd_ = -1;
  // Small writes gather here and reach the file in large ones.
  QByteArray pending_;
  FileFault fault_;
  bool failed_ = false;
};

} // namespace kt36::platform
