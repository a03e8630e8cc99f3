#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <Qt>

#include <string>

class QComboBox;
class QWidget;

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

// A parameterised test's name made of a case description: every character
// that is not a letter or digit becomes '_' ("Yes saves, then closes" ->
// "Yes_saves__then_closes").
std::string testNameOf(const char *description);

// The width in pixels that a list has for the text of its chosen item.
int comboTextRoom(const QComboBox *list);

// A key as the user presses it on a list: into its list part while that is
// open (where the keyboard then is), into the list itself otherwise.
void pressListKey(QComboBox *list, Qt::Key key, Qt::KeyboardModifiers modifiers = {});

} // namespace testsupport
