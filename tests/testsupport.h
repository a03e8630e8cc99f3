#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <Qt>

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

class QComboBox;
class QMenu;
class QWidget;

// A failed assertion shows a text as "Wide \"Ch\"\n" and a list of texts as
// { "a", "b" }, instead of the bytes of each character. The test build puts
// this header before everything else in every test file (tests/CMakeLists.txt),
// so GoogleTest finds these wherever it prints a text, and prints it alike in
// every file of a test program.
void PrintTo(const QString &text, std::ostream *os);
void PrintTo(const QStringList &texts, std::ostream *os);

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

// A file's whole contents; empty when it cannot be read.
QByteArray readFile(const QString &path);

// Lets files written by the calling process grow to `bytes` at most, as a
// user's `ulimit -f` does. The signal the system sends at a write beyond it
// gets its default action back (which ends the process), so that a program of
// the project started under the limit shows that it ignores the signal itself
// and fails the write with EFBIG. Safe in a child process between fork and
// exec.
void limitFileSize(std::uint64_t bytes);

// limitFileSize for this process while the object lives, the signal ignored
// meanwhile: a write beyond fails with EFBIG, as on a full disk.
class FileSizeLimit {
public:
  explicit FileSizeLimit(std::uint64_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit &) = delete;
  FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
  std::uint64_t oldSoft_ = 0;
  void (*oldHandler_)(int) = nullptr;
};

// A small disk of its own: a file system in memory (tmpfs) mounted on a new
// folder, where this process may mount one (it runs as root), so that a write
// there fails with ENOSPC once it is full, part of the way through a write
// as on any disk. Unmounted, with what it holds, when the object goes.
class SmallDisk {
public:
  // Makes `folder` and mounts a disk of `bytes` (whole pages) on it.
  SmallDisk(const QString &folder, qint64 bytes);
  ~SmallDisk();
  SmallDisk(const SmallDisk &) = delete;
  SmallDisk &operator=(const SmallDisk &) = delete;
  // False where this process may not mount a disk.
  bool mounted() const { return mounted_; }
  // Fills the disk with a file of that name until `bytes` are left free at
  // most (less by under a page); false when it does not hold as much.
  bool leaveFree(const QString &fillerName, qint64 bytes) const;

private:
  QString folder_;
  bool mounted_ = false;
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

// The words of Latin letters a text holds once the given parts of it are
// taken out (a path, a command the user types, a name of the system): in a
// Chinese message, words of the system's English.
QStringList latinWordsIn(QString text, const QStringList &kept = {});

// The width in pixels that a list has for the text of its chosen item.
int comboTextRoom(const QComboBox *list);

// The texts of a list's items, in order.
QStringList itemsOf(const QComboBox *list);

// A key as the user presses it on a list: into its list part while that is
// open (where the keyboard then is), into the list itself otherwise.
void pressListKey(QComboBox *list, Qt::Key key, Qt::KeyboardModifiers modifiers = {});

// Opens a box's context menu as a right click does (the menu event reaches
// the box) and runs `act` on the menu while it is open; the menu is closed
// afterwards if `act` left it open. False when no menu opened.
bool withContextMenu(QWidget *box, const std::function<void(QMenu *)> &act);

// Pastes text into a box through its context menu, as the user does: the
// text goes to the clipboard, the menu opens and its item captioned `item`
// (its access-key marker included, the shortcut shown beside it ignored) is
// clicked with the mouse when the menu offers it enabled. Returns the
// captions the menu offered; empty when no menu opened.
QStringList pasteThroughContextMenu(QWidget *box, const QString &text,
                                    const QString &item = QStringLiteral("&Paste"));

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

// How long a test waits for a program it started (a tool, a simulator) to
// start or to end: as long as the test itself may run (KT36_TEST_TIMEOUT),
// since a busy machine slows the program as much as the test; -1 (no bound
// of its own) where the test has no limit.
int programWaitMs();

// What a process shows only once (a library it has loaded stays loaded; the
// screen's density is read as it starts) a test sees in a fresh process: the
// running test runs once more, alone, in a new process of its test program,
// with `environment` ("NAME=value") added. Within that run inFreshRun() is
// true, and asking for a fresh run again fails at once instead of starting
// one more.
struct FreshRun {
  bool passed = false;
  std::string output;
};
FreshRun runThisTestFresh(const QStringList &environment = {});
bool inFreshRun();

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
