#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A scratch folder that disappears with the test.
class ScratchDir {
public:
  ScratchDir();
  QString path() const { return dir_.path(); }
  QString file(const QString &relative) const;
  // Writes bytes to a file below the folder, creating sub-folders.
  void write(const QString &relative, const QByteArray &bytes) const;
  QByteArray read(const QString &relative) const;

private:
  QTemporaryDir dir_;
};

} // namespace testsupport
