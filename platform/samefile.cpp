#include "platform/samefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace kt36::platform {

namespace {

// The most links followed one after another, as the system follows them.
constexpr int kMostLinks = 40;

// Where a new file at `path` would be: the file the name stands for, in its
// folder resolved (links followed).
QString resolvedNewFile(const QString &path) {
  const QFileInfo info(resolvedTarget(path));
  const QString folder = info.absoluteDir().canonicalPath();
  return (folder.isEmpty() ? info.absolutePath() : folder) + QLatin1Char('/') + info.fileName();
}

} // namespace

QString resolvedTarget(const QString &path) {
  QFileInfo info(path);
  if (!info.isSymLink())
    return info.absoluteFilePath();
  const QString canonical = info.canonicalFilePath();
  if (!canonical.isEmpty())
    return canonical;
  for (int links = 0; info.isSymLink() && links < kMostLinks; ++links)
    info = QFileInfo(info.symLinkTarget());
  return info.absoluteFilePath();
}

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
