/*
 * Gives the tests their surroundings: readable failure output, scratch files, limits on file size,
 * disk space and permissions, hands that work lists and context menus, and guards against a test
 * that hangs. The limits are objects that set a process or thread state when made and put it back
 * when destroyed, so they must not outlive the test. The guards form a chain: a timer that runs
 * out reports a failure, each failure starts a second timer, and that one closes windows until the
 * test ends. An alarm signal stands behind them for a test that runs no event loop.
 */
#include "tests/testsupport.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <linux/capability.h>
#include <ostream>
#include <stdexcept>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

void PrintTo(const QString &text, std::ostream *os) {
  *os << '"';
  // The loop goes over UTF-8 bytes, not characters. Bytes of a multi-byte character are 0x80 or
  // more, so they reach the default case and pass through unchanged, in order.
  for (const char c : text.toStdString()) {
    // Where char is signed, a byte such as 0xC3 would be negative and count as below 0x20;
    // unsigned, it is printed as it is.
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
    case '"':
      *os << "\\\"";
      break;
    case '\\':
      *os << "\\\\";
      break;
    case '\n':
      *os << "\\n";
      break;
    case '\r':
      *os << "\\r";
      break;
    case '\t':
      *os << "\\t";
      break;
    default:
      // Other control characters would be lost on a terminal; the rest of the
      // text, whatever its script, reads as it is.
      if (byte < 0x20 || byte == 0x7F) {
        // Two digits, high half first: the escape character 0x1B gives 1 and B, printed as \x1B.
        static const char kHexDigits[] = "0123456789ABCDEF";
        *os << "\\x" << kHexDigits[byte >> 4] << kHexDigits[byte & 0xF];
      } else {
        *os << c;
      }
    }
  }
  *os << '"';
}

void PrintTo(const QStringList &texts, std::ostream *os) {
  *os << '{';
  for (qsizetype i = 0; i < texts.size(); ++i) {
    *os << (i > 0 ? ", " : " ");
    PrintTo(texts[i], os);
  }
  *os << (texts.isEmpty() ? "}" : " }");
}

namespace testsupport {

ScratchDir::ScratchDir() {
  // QTemporaryDir reports a failure only through isValid(); throwing here keeps a test from going
  // on without its folder.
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
  // Fewer bytes taken than given counts as a failure too. A folder that mkpath could not make
  // shows here, as the open then fails.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
    throw std::runtime_error("cannot write " + full.toStdString());
}

QByteArray ScratchDir::read(const QString &relative) const {
  return readFile(file(relative));
}

namespace {

// Sets the soft file-size limit; gives the one it replaces.
std::uint64_t setSoftFileSizeLimit(std::uint64_t bytes) {
  // The limits are read first because setrlimit sets both: the hard one must go back unchanged, or
  // an ordinary user could not raise the soft one again.
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  const auto before = static_cast<std::uint64_t>(limit.rlim_cur);
  limit.rlim_cur = static_cast<rlim_t>(bytes);
  ::setrlimit(RLIMIT_FSIZE, &limit);
  return before;
}

} // namespace

void limitFileSize(std::uint64_t bytes) {
  // As in a shell, whatever the process that starts the program ignores.
  std::signal(SIGXFSZ, SIG_DFL);
  setSoftFileSizeLimit(bytes);
}

FileSizeLimit::FileSizeLimit(std::uint64_t bytes) {
  // The signal is ignored before the limit drops, and the destructor goes the other way round, so
  // at no moment does the limit hold while the signal could end the process.
  oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  oldSoft_ = setSoftFileSizeLimit(bytes);
}

FileSizeLimit::~FileSizeLimit() {
  setSoftFileSizeLimit(oldSoft_);
  std::signal(SIGXFSZ, oldHandler_);
}

SmallDisk::SmallDisk(const QString &folder, qint64 bytes) : folder_(folder) {
  QDir().mkpath(folder);
  const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
  // Without the right to mount, the folder stays an ordinary one on its own disk and mounted_
  // stays false, which leaveFree() and the destructor check.
  mounted_ = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                     options.constData()) == 0;
}

SmallDisk::~SmallDisk() {
  // MNT_DETACH takes the disk out of the folder tree at once, even while a file on it is still
  // open.
  if (mounted_)
    ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
}

bool SmallDisk::leaveFree(const QString &fillerName, qint64 bytes) const {
  struct statvfs disk {};
  if (!mounted_ || ::statvfs(QFile::encodeName(folder_).constData(), &disk) != 0)
    return false;
  const auto page = static_cast<qint64>(disk.f_frsize);
  const qint64 free = static_cast<qint64>(disk.f_bavail) * page;
  // Past this check the difference below cannot be negative.
  if (free < bytes)
    return false;
  // Rounded up to whole pages, so what stays free is never above `bytes`. With pages of 4096,
  // 65536 free and 10000 wanted: (55536 + 4095) / 4096 = 14 pages, 57344 bytes, which leaves 8192.
  const qint64 pages = (free - bytes + page - 1) / page;
  QFile filler(QDir(folder_).filePath(fillerName));
  return filler.open(QIODevice::WriteOnly) &&
         filler.write(QByteArray(static_cast<qsizetype>(pages * page), 'F')) == pages * page;
}

QByteArray readFile(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// `files` and `contents` are matched by index, so there must be contents for each file. A file "a
// b" holding "new" gives the line "3 <checksum> a%20b": encoded, a space in a name cannot be taken
// for the one between fields.
QByteArray commitJournal(const QByteArray &head, const QStringList &files,
                         const QList<QByteArray> &contents) {
  auto sum = [](const QByteArray &bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
  };
  QByteArray text = head + '\n';
  for (qsizetype i = 0; i < files.size(); ++i)
    text += QByteArray::number(contents[i].size()) + ' ' + sum(contents[i]) + ' ' +
            files[i].toUtf8().toPercentEncoding() + '\n';
  // The closing checksum covers the head and every file line with their line ends, but not the
  // "end" line itself.
  return text + "end " + sum(text) + '\n';
}

std::string fileKind(const QString &path) {
  struct stat st {};
  // Any failure of lstat reads as "missing", also a parent folder that may not be searched.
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

// GoogleTest refuses two cases of one name, so descriptions must differ in more than punctuation:
// "a-b" and "a b" both become "a_b".
std::string testNameOf(const char *description) {
  std::string name;
  for (const char *c = description; *c; ++c)
    name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

QStringList itemsOf(const QComboBox *list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i)
    items << list->itemText(i);
  return items;
}

QStringList latinWordsIn(QString text, const QStringList &kept) {
  // The longest first: a part may hold a shorter one.
  QStringList parts = kept;
  // With "save" and "save as" both kept, taking out "save" first would leave "as" behind to be
  // reported as a word.
  std::sort(parts.begin(), parts.end(),
            [](const QString &a, const QString &b) { return a.size() > b.size(); });
  for (const QString &part : parts)
    text.remove(part);
  static const QRegularExpression word(QStringLiteral("[A-Za-z]+"));
  QStringList words;
  for (auto found = word.globalMatch(text); found.hasNext();)
    words << found.next().captured();
  return words;
}

// Measured from the list's present size and style, so the list must have its final size before the
// call.
int comboTextRoom(const QComboBox *list) {
  QStyleOptionComboBox option;
  option.initFrom(list);
  return list->style()
      ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list)
      .width();
}

void pressListKey(QComboBox *list, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QWidget *popup = QApplication::activePopupWidget();
  QWidget *target = list;
  // A popup that belongs to some other widget does not count; the key then goes to the list
  // itself.
  if (popup && popup->isAncestorOf(list->view()))
    target = list->view();
  QTest::keyClick(target, key, modifiers);
}

bool withContextMenu(QWidget *box, const std::function<void(QMenu *)> &act) {
  bool opened = false;
  // The menu runs its own event loop: it is found and handled from there.
  QObject context;
  // Queued before the event is sent, because a menu run with exec() holds sendEvent() until it
  // closes. If the menu is only shown, processEvents() below gets here instead. Should the timer
  // not have fired by the return, the end of `context` cancels it, so the references it captured
  // are not used afterwards.
  QTimer::singleShot(0, &context, [&] {
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
      return;
    opened = true;
    // `act` must not delete the menu, which is looked at again right after.
    act(menu);
    if (menu->isVisible())
      menu->close();
  });
  QWidget *window = box->window();
  const bool wasActive = window->isActiveWindow();
  const QPoint at = box->rect().center();
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
  QCoreApplication::sendEvent(box, &event);
  QCoreApplication::processEvents();
  // A window system gives the window its activation back when the menu goes;
  // the offscreen one leaves that to us.
  if (wasActive && !window->isActiveWindow()) {
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window);
  }
  return opened;
}

QStringList pasteThroughContextMenu(QWidget *box, const QString &text, const QString &item) {
  QGuiApplication::clipboard()->setText(text);
  QStringList offered;
  withContextMenu(box, [&](QMenu *menu) {
    QAction *chosen = nullptr;
    for (QAction *action : menu->actions()) {
      if (action->isSeparator())
        continue;
      // "&Paste\tCtrl+V" gives "&Paste": the shortcut follows the tab.
      const QString caption = action->text().section(QLatin1Char('\t'), 0, 0);
      offered << caption;
      // A disabled item is still listed among the captions, but not clicked; withContextMenu()
      // then closes the menu.
      if (caption == item && action->isEnabled())
        chosen = action;
    }
    if (chosen)
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
  });
  return offered;
}

namespace {

// Closes the innermost popup or modal window. Rejecting a dialog ends its
// exec(); one that refuses to be rejected or closed still ends it when hidden.
void closeInnermostWindow() {
  if (QWidget *popup = QApplication::activePopupWidget()) {
    popup->close();
    return;
  }
  // Closing a window can run code that deletes it; the pointer then turns null and the last check
  // leaves it alone.
  QPointer<QWidget> modal = QApplication::activeModalWidget();
  if (!modal)
    return;
  if (auto *dialog = qobject_cast<QDialog *>(modal.data()))
    dialog->done(QDialog::Rejected);
  else
    modal->close();
  if (modal && modal->isVisible())
    modal->hide();
}

int testTimeLimitSeconds() {
  bool ok = false;
  const int seconds = qEnvironmentVariableIntValue("KT36_TEST_TIMEOUT", &ok);
  // Unset or not a number ("90s") gives 120. Zero and negative values pass through, and the
  // callers take them as no limit.
  return ok ? seconds : 120;
}

// What the hard limit says, written before each test: a signal handler may
// not format.
char g_hardLimitText[512];
std::size_t g_hardLimitLength = 0;

// Runs inside a signal handler, where only calls such as write and _exit are allowed; _exit ends
// the program without running destructors or exit handlers.
void onHardLimit(int) {
  [[maybe_unused]] const ssize_t written =
      ::write(STDERR_FILENO, g_hardLimitText, g_hardLimitLength);
  ::_exit(1);
}

// The limits keep no thread of their own (a test that forks must be the only
// thread): a timer fails the test from whatever event loop it waits in, and
// an alarm signal ends a test that waits outside any.
class RunGuards : public ::testing::EmptyTestEventListener {
public:
  // A limit of 120 s gives a grace of 10, so the alarm comes at 130 s; a limit of 4 s gives 4, and
  // the alarm comes at 8 s.
  RunGuards() : limit_(testTimeLimitSeconds()), grace_(std::min(limit_, 10)) {
    // Repeats until the test ends, one window per tick, so nested dialogs go from the inside out
    // and later ones are caught too.
    closer_.setInterval(50);
    QObject::connect(&closer_, &QTimer::timeout, &closeInnermostWindow);
    overtime_.setSingleShot(true);
    // The failure added here comes back through OnTestPartResult(), which starts closer_.
    QObject::connect(&overtime_, &QTimer::timeout, [this] {
      ADD_FAILURE() << "still running after " << limit_
                    << " s (KT36_TEST_TIMEOUT); its open dialogs are closed";
    });
    if (limit_ > 0) {
      struct sigaction action {};
      action.sa_handler = &onHardLimit;
      ::sigaction(SIGALRM, &action, nullptr);
    }
  }

  void OnTestStart(const ::testing::TestInfo &test) override {
    if (limit_ <= 0)
      return;
    const int n = std::snprintf(g_hardLimitText, sizeof g_hardLimitText,
                                "\n[ TIMEOUT  ] %s.%s did not end %d s after its limit of %d s\n",
                                test.test_suite_name(), test.name(), grace_, limit_);
    // snprintf returns the length the whole text would have had, or a negative number on an error;
    // the handler must write neither past the buffer nor a huge count.
    g_hardLimitLength =
        std::min(sizeof g_hardLimitText - 1, static_cast<std::size_t>(std::max(n, 0)));
    overtime_.start(std::chrono::seconds(limit_));
    ::alarm(static_cast<unsigned>(limit_ + grace_));
  }
  void OnTestPartResult(const ::testing::TestPartResult &result) override {
    // An assertion may fail on another thread; the timer lives on the main one.
    if (result.failed())
      QMetaObject::invokeMethod(&closer_, [this] { closer_.start(); });
  }
  void OnTestEnd(const ::testing::TestInfo &) override {
    ::alarm(0);
    overtime_.stop();
    // Otherwise a failed test would have the windows of the next one closed.
    closer_.stop();
  }

private:
  // Must stay declared before grace_, which is computed from it in the constructor.
  const int limit_;
  const int grace_;
  QTimer closer_;
  QTimer overtime_;
};

// Root's rights to write and search any file regardless of its permissions.
constexpr std::uint32_t kPermissionOverrides =
    (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

// Changes only the effective set of the calling thread. The permitted set keeps the rights, which
// is what lets them be turned on again.
bool setPermissionOverrides(bool on) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
  if (::syscall(SYS_capget, &header, data) != 0)
    return false;
  // The kernel refuses an effective right that is not permitted, so an ordinary user's request
  // adds nothing and still succeeds.
  if (on)
    data[0].effective |= kPermissionOverrides & data[0].permitted;
  else
    data[0].effective &= ~kPermissionOverrides;
  return ::syscall(SYS_capset, &header, data) == 0;
}

} // namespace

// GoogleTest owns the appended listener and deletes it. Its timers belong to the thread that calls
// this, which must be the one running the tests' event loop.
void installRunGuards() {
  ::testing::UnitTest::GetInstance()->listeners().Append(new RunGuards);
}

namespace {
constexpr char kFreshRunVariable[] = "KT36_FRESH_RUN";
} // namespace

FreshRun runThisTestFresh(const QStringList &environment) {
  if (inFreshRun())
    return {false, "already in a fresh run of this test"};
  // Null outside a running test, so this may only be called from within one.
  const ::testing::TestInfo *self = ::testing::UnitTest::GetInstance()->current_test_info();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QString::fromLatin1(kFreshRunVariable), QStringLiteral("1"));
  // Cut at the first '=' only: "A=b=c" sets A to "b=c". A setting replaces an inherited variable
  // of the same name.
  for (const QString &setting : environment)
    env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
  QProcess fresh;
  fresh.setProcessEnvironment(env);
  fresh.setProcessChannelMode(QProcess::MergedChannels);
  fresh.start(
      QCoreApplication::applicationFilePath(),
      {QStringLiteral("--gtest_filter=%1.%2")
           .arg(QString::fromLatin1(self->test_suite_name()), QString::fromLatin1(self->name()))});
  // Far more than a test needs: its own guard ends it before.
  const bool ended = fresh.waitForFinished(300'000);
  if (!ended) {
    fresh.kill();
    fresh.waitForFinished();
  }
  FreshRun run;
  run.output = fresh.readAll().toStdString();
  // A crash, a failed start and a run that had to be killed all count as not passed.
  run.passed = ended && fresh.exitStatus() == QProcess::NormalExit && fresh.exitCode() == 0;
  return run;
}

bool inFreshRun() {
  return qEnvironmentVariable(kFreshRunVariable) == QLatin1String("1");
}

int programWaitMs() {
  const int seconds = testTimeLimitSeconds();
  // 120 s gives 120000 ms; Qt's waiting functions take -1 as no time limit.
  return seconds > 0 ? seconds * 1000 : -1;
}

bool checkNoTestSkipped() {
  if (qgetenv("KT36_NO_SKIPS") != "1")
    return true;
  const ::testing::UnitTest &unit = *::testing::UnitTest::GetInstance();
  std::vector<std::string> skipped;
  for (int i = 0; i < unit.total_test_suite_count(); ++i) {
    const ::testing::TestSuite &suite = *unit.GetTestSuite(i);
    for (int j = 0; j < suite.total_test_count(); ++j) {
      const ::testing::TestInfo &test = *suite.GetTestInfo(j);
      // The totals include tests left out by the filter; should_run() drops those, so only tests
      // that ran and skipped themselves count.
      if (test.should_run() && test.result()->Skipped())
        skipped.push_back(std::string(suite.name()) + '.' + test.name());
    }
  }
  for (const std::string &name : skipped)
    std::fprintf(stderr, "[ SKIPPED  ] %s, and KT36_NO_SKIPS=1 allows no skipped test\n",
                 name.c_str());
  return skipped.empty();
}

// dropped_ means that the call succeeded, also where there was no right to drop.
PermissionsBind::PermissionsBind() : dropped_(setPermissionOverrides(false)) {}

PermissionsBind::~PermissionsBind() {
  if (dropped_)
    setPermissionOverrides(true);
}

bool PermissionsBind::holds() const {
  const ScratchDir dir;
  const QString path = dir.file(QStringLiteral("read-only"));
  dir.write(QStringLiteral("read-only"), "old");
  QFile::setPermissions(path, QFileDevice::ReadOwner);
  QFile probe(path);
  // Tries a real open instead of asking for rights, so the answer is right for root and user
  // alike.
  return !probe.open(QIODevice::WriteOnly | QIODevice::Append);
}

} // namespace testsupport
