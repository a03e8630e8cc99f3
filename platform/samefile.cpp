#include "platform/samefile.h"

#include "platform/standing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>
#include <cstdlib>
#include <optional>
#include <unistd.h>

namespace kt36::platform {

namespace {

// The most links followed one after another, as the system follows them.
constexpr int kMostLinks = 40;

// The path as the system reads it, made absolute without cleaning it: the
// system resolves "a/.." after the folder a leads to, which may be
// elsewhere than the text says.
QString systemAbsolute(const QString &path) {
  if (path.startsWith(u'/'))
    return path;
  return QDir::currentPath() + u'/' + path;
}

// The folder a name stands in and the name in it, as the system resolves
// them (links and ".." followed); the folder as written where it cannot be
// resolved.
QString inResolvedFolder(const QString &absolute) {
  const qsizetype slash = absolute.lastIndexOf(u'/');
  const QString folder = slash <= 0 ? QStringLiteral("/") : absolute.left(slash);
  const QString name = absolute.mid(slash + 1);
  char resolved[PATH_MAX];
  if (::realpath(QFile::encodeName(folder).constData(), resolved) == nullptr)
    return QDir::cleanPath(absolute);
  const QString real = QFile::decodeName(resolved);
  return (real.endsWith(u'/') ? real : real + u'/') + name;
}

// What the link under `absolute` says, or nothing where it is no link.
std::optional<QString> linkText(const QString &absolute) {
  QByteArray buffer(PATH_MAX, '\0');
  const ssize_t n = ::readlink(QFile::encodeName(absolute).constData(), buffer.data(),
                               static_cast<size_t>(buffer.size()));
  if (n < 0)
    return std::nullopt;
  buffer.truncate(n);
  return QFile::decodeName(buffer);
}

// The name a chain of links ends in (links followed one by one, as the
// system follows them), also where that name holds nothing.
QString endOfLinks(const QString &path) {
  QString at = systemAbsolute(path);
  for (int links = 0; links < kMostLinks; ++links) {
    const auto text = linkText(at);
    if (!text)
      break;
    at = text->startsWith(u'/') ? *text : inResolvedFolder(at).section(u'/', 0, -2) + u'/' + *text;
  }
  return at;
}

} // namespace

QString resolvedTarget(const QString &path) {
  const QFileInfo info(path);
  if (!info.isSymLink())
    return info.absoluteFilePath();
  const QString canonical = info.canonicalFilePath();
  if (!canonical.isEmpty())
    return canonical;
  return QDir::cleanPath(inResolvedFolder(endOfLinks(path)));
}

bool namesSameFile(const QString &a, const QString &b) {
  const NameLookUp la = lookUp(a);
  const NameLookUp lb = lookUp(b);
  if (la.exists() || lb.exists())
    return la.exists() && lb.exists() && la.device == lb.device && la.inode == lb.inode;
  // Where neither holds anything, where a new file would be made.
  return inResolvedFolder(endOfLinks(a)) == inResolvedFolder(endOfLinks(b));
}

} // namespace kt36::platform
