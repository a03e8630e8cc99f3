#pragma once

// A new file that takes the place of the one a path names only when every
// byte written to it reached the disk.
//
// The bytes go to a temporary beside the file (QSaveFile's). Every write is
// carried to its end: a write that the system cuts short (a disk that fills
// up part of the way, a file-size limit) is continued, and the system's
// reason for stopping is kept, so that no short count is ever lost on the
// way. A writer that ignores what write() returns (the PDF writer does) thus
// still cannot leave a short file: once a write failed, the file fails, and
// commit() drops it.

#include <QByteArray>
#include <QIODevice>
#include <QSaveFile>
#include <QString>

namespace kt36::platform {

class SaveFile : public QIODevice {
public:
  explicit SaveFile(const QString &path);
  // A file neither committed nor cancelled is dropped.
  ~SaveFile() override;
  SaveFile(const SaveFile &) = delete;
  SaveFile &operator=(const SaveFile &) = delete;

  QString fileName() const { return file_.fileName(); }

  // Opens the temporary for writing (`mode` must ask for writing alone).
  bool open(OpenMode mode) override;
  // Written in order, never read or positioned.
  bool isSequential() const override { return true; }

  // Puts the new file in place when every byte written reached the disk
  // (written out and flushed to it). Otherwise drops it, leaves whatever the
  // path named as it was and gives false, the reason in errorString() and
  // systemError().
  bool commit();
  // Drops the new file; whatever the path named stays as it was.
  void cancelWriting();

  // True once a write failed: the file can no longer be committed.
  bool failed() const { return failed_; }
  // The system's error number (errno) of the failure; 0 when the reason is
  // not the system's.
  int systemError() const { return error_; }

protected:
  qint64 readData(char *data, qint64 maxSize) override;
  qint64 writeData(const char *data, qint64 size) override;

private:
  bool writeOut(const char *data, qint64 size);
  bool writePending();
  bool failSystem(int error);
  void drop();

  QSaveFile file_;
  // Small writes gather here and reach the file in large ones.
  QByteArray pending_;
  int error_ = 0;
  bool failed_ = false;
};

} // namespace kt36::platform
