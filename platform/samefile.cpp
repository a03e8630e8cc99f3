#include "platform/samefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace kt36::platform {

namespace {

// Where a new file at `path` would be: its folder resolved (links followed)
// and its name, the path itself first followed where it is a link.
QString resolvedNewFile(const QString &path) {
  QFileInfo info(path);
  for (int links = 0; info.isSymLink() && links < 40; ++links)
    info = QFileInfo(info.symLinkTarget());
  const QString folder = info.absoluteDir().canonicalPath();
  return (folder.isEmpty() ? info.absolutePath() : folder) + QLatin1Char('/') + info.fileName();
}

} // namespace

bool namesSameFile(const QString &a, const QString &b) {
  struct stat sa {};
  struct stat sb {};
  const bool aExists = ::stat(QFile::encodeName(a).constData(), &sa) == 0;
  const bool bExists = ::stat(QFile::encodeName(b).constData(), &sb) == 0;
  if (aExists || bExists)
    return aExists && bExists && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  return resolvedNewFile(a) == resolvedNewFile(b);
}

} // namespace kt36::platform
