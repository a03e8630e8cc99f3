#pragma once

#include <QByteArray>
#include <QString>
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

// A parameterised test's name made of a case description: every character
// that is not a letter or digit becomes '_' ("Yes saves, then closes" ->
// "Yes_saves__then_closes").
std::string testNameOf(const char *description);

// The width in pixels that a list has for the text of its chosen item.
int comboTextRoom(const QComboBox *list);

// Guards every test of a test program (the shared main installs them):
// - after a failed assertion, every dialog, message box and popup that is
//   open, or opens later in that test, is closed, so a test that works a
//   modal dialog from a timer and fails there ends instead of waiting on it;
// - a test still running after KT36_TEST_TIMEOUT seconds (120 when unset,
//   0 for no limit) fails with a message that says so, which closes its
//   dialogs as above; one that has not ended as long again later (10 s at
//   most) ends the program, naming the test.
void installRunGuards();

// False, after naming them, when tests were skipped while KT36_NO_SKIPS=1
// says that none may be (scripts/test says so).
bool checkNoTestSkipped();

// For its lifetime, file permissions bind the calling thread also when the
// tests run as root, as CI does: root's right to write anything is dropped,
// so a read-only file or folder refuses a save as it does for a user.
class PermissionsBind {
public:
  PermissionsBind();
  ~PermissionsBind();
  PermissionsBind(const PermissionsBind &) = delete;
  PermissionsBind &operator=(const PermissionsBind &) = delete;
  // Whether a read-only file now refuses to be written.
  bool holds() const;

private:
  bool dropped_ = false;
};

} // namespace testsupport
