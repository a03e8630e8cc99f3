#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <string>

class QComboBox;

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

// A commit journal (platform/filecommit.h) as a program wrote it: the head
// line, one line per file ("<size> <checksum> <file percent-encoded>") and
// the closing checksum line. `files` are the names or paths the journal
// gives, `contents` their new contents.
QByteArray commitJournal(const QByteArray &head, const QStringList &files,
                         const QList<QByteArray> &contents);

// What stands at a path, a symbolic link not followed: "missing", "file",
// "folder", "link", "pipe" or "other".
std::string fileKind(const QString &path);

// A parameterised test's name made of a case description: every character
// that is not a letter or digit becomes '_' ("Yes saves, then closes" ->
// "Yes_saves__then_closes").
std::string testNameOf(const char *description);

// The width in pixels that a list has for the text of its chosen item.
int comboTextRoom(const QComboBox *list);

} // namespace testsupport
