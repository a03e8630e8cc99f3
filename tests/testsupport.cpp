#include "tests/testsupport.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <cctype>
#include <stdexcept>

#include <sys/stat.h>

namespace testsupport {

ScratchDir::ScratchDir() {
  if (!dir_.isValid())
    throw std::runtime_error("cannot create a temporary folder");
}

QString ScratchDir::file(const QString &relative) const {
  return dir_.filePath(relative);
}

void ScratchDir::write(const QString &relative, const QByteArray &bytes) const {
  const QString full = file(relative);
  QDir().mkpath(QFileInfo(full).absolutePath());
  QFile f(full);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
    throw std::runtime_error("cannot write " + full.toStdString());
}

QByteArray ScratchDir::read(const QString &relative) const {
  QFile f(file(relative));
  if (!f.open(QIODevice::ReadOnly))
    return {};
  return f.readAll();
}

QByteArray commitJournal(const QByteArray &head, const QStringList &files,
                         const QList<QByteArray> &contents) {
  auto sum = [](const QByteArray &bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
  };
  QByteArray text = head + '\n';
  for (qsizetype i = 0; i < files.size(); ++i)
    text += QByteArray::number(contents[i].size()) + ' ' + sum(contents[i]) + ' ' +
            files[i].toUtf8().toPercentEncoding() + '\n';
  return text + "end " + sum(text) + '\n';
}

std::string fileKind(const QString &path) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
    return "missing";
  if (S_ISREG(st.st_mode))
    return "file";
  if (S_ISDIR(st.st_mode))
    return "folder";
  if (S_ISLNK(st.st_mode))
    return "link";
  if (S_ISFIFO(st.st_mode))
    return "pipe";
  return "other";
}

std::string testNameOf(const char *description) {
  std::string name;
  for (const char *c = description; *c; ++c)
    name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

int comboTextRoom(const QComboBox *list) {
  QStyleOptionComboBox option;
  option.initFrom(list);
  return list->style()
      ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list)
      .width();
}

} // namespace testsupport
