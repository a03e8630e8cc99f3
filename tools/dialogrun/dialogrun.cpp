// dialogrun: opens one of the program's dialogs over a data file, the way the
// main window opens it, and saves what the dialog leaves with the program's
// own save. A developer tool for checking dialogs by hand (under a display or
// Xvfb) and by scripts; the hidden dialogs (2-Tone, 5-Tone, scan) have no
// other way in.
//
//   dialogrun [--slot N] [--accept|--cancel] [--lang en|zh] IN.dat OUT.dat DIALOG
//
// The program folder is a scratch installation (language files, initial
// data, Version.ini: tools/common/scratchprogram.h), so nothing of the
// developer's own settings is read or written; one that cannot be written
// whole (a file-size limit, a full disk) ends the run with exit code 1 and
// names the file and the reason. The start runs as the program's own, without the
// main window; IN.dat is opened with the program's open command; DIALOG (the form's name:
// FrmOption, FrmCHEdit ...) opens through the main window's launcher; when it has closed, OUT.dat
// is written with the program's save.
// --slot N sets the slot the channel dialog edits (1..206, the channel
// number + 1; 201..206 PL1 .. VFO2). --accept presses OK right after the
// dialog shows (Apply, then Close, in a dialog that has Apply and Close in
// place of OK), --cancel Cancel; then every message box is answered with its
// default button and its text printed, and an OK the dialog refuses ends the
// run with that text and exit code 1. Without either a person works the
// dialog and the boxes are real.

#include "core/datafiles.h"
#include "core/langtext.h"
#include "core/records.h"
#include "core/startup.h"
#include "core/state.h"
#include "mainwin/dialoglauncher.h"
#include "mainwin/program.h"
#include "platform/launcher.h"
#include "platform/msgbox.h"
#include "platform/process.h"
#include "tools/common/scratchprogram.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <optional>
#include <utility>

using namespace kt36;

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
// How long a dialog may take to close after OK or Cancel (the DTMF dialog
// closes 50 ms after its OK).
constexpr int kCloseWaitMs = 3000;

const char kUsage[] =
    "usage: dialogrun [--slot N] [--accept|--cancel] [--lang en|zh] IN.dat OUT.dat DIALOG\n";

void say(const QString &text) {
  std::fprintf(stderr, "dialogrun: %s\n", qPrintable(text));
}

enum class Press { None, Ok, Cancel };

struct Options {
  bool help = false;
  Press press = Press::None;
  std::optional<int> slot;
  std::optional<int> language;
  QString in, out, dialog;
};

// nullopt (and the reason said) for a command line that cannot be run.
std::optional<Options> parseArguments(const QStringList &args) {
  Options o;
  QStringList files;
  for (qsizetype i = 1; i < args.size(); ++i) {
    const QString &a = args.at(i);
    const bool hasValue = i + 1 < args.size();
    if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
      o.help = true;
      return o;
    }
    if (a == QLatin1String("--accept") || a == QLatin1String("--cancel")) {
      const Press p = a == QLatin1String("--accept") ? Press::Ok : Press::Cancel;
      if (o.press != Press::None && o.press != p) {
        say(QStringLiteral("--accept and --cancel exclude each other"));
        return std::nullopt;
      }
      o.press = p;
    } else if (a == QLatin1String("--slot") && hasValue) {
      bool ok = false;
      const int slot = args.at(++i).toInt(&ok);
      if (!ok || slot < 1 || slot > kLastSlot) {
        say(QStringLiteral("--slot takes a slot from 1 to %1").arg(kLastSlot));
        return std::nullopt;
      }
      o.slot = slot;
    } else if (a == QLatin1String("--lang") && hasValue) {
      const QString lang = args.at(++i);
      if (lang == QLatin1String("en"))
        o.language = kLanguageEnglish;
      else if (lang == QLatin1String("zh"))
        o.language = kLanguageChinese;
      else {
        say(QStringLiteral("--lang takes en or zh"));
        return std::nullopt;
      }
    } else if (a.startsWith(QLatin1String("--"))) {
      say(QStringLiteral("unknown option %1").arg(a));
      return std::nullopt;
    } else {
      files << a;
    }
  }
  if (files.size() != 3) {
    std::fputs(kUsage, stderr);
    return std::nullopt;
  }
  o.in = files.at(0);
  o.out = files.at(1);
  o.dialog = files.at(2);
  return o;
}

// The dialogs the launcher knows by name; the radio operations are not
// dialogs.
std::optional<mainwin::DialogId> dialogNamed(const QString &name, QStringList *known) {
  using mainwin::DialogId;
  std::optional<DialogId> found;
  for (int i = 0; i < mainwin::kDialogIdCount; ++i) {
    const auto id = static_cast<DialogId>(i);
    if (id == DialogId::RadioRead || id == DialogId::RadioWrite || id == DialogId::RadioInfoRead)
      continue;
    *known << mainwin::dialogName(id);
    if (mainwin::dialogName(id) == name)
      found = id;
  }
  return found;
}

// Message boxes of a scripted run: the text is printed and the default (the
// first) button answers.
class AnsweringBox : public platform::MessageBoxService {
public:
  platform::MsgResult show(const QString &text, platform::MsgButtons buttons, platform::MsgIcon,
                           const QString &) override {
    std::printf("message: %s\n", qPrintable(QString(text).replace(u'\n', u' ')));
    std::fflush(stdout);
    shown << text;
    switch (buttons) {
    case platform::MsgButtons::Ok:
    case platform::MsgButtons::OkCancel:
      return platform::MsgResult::Ok;
    case platform::MsgButtons::YesNoCancel:
    case platform::MsgButtons::YesNo:
      return platform::MsgResult::Yes;
    case platform::MsgButtons::RetryCancel:
      return platform::MsgResult::Retry;
    }
    return platform::MsgResult::Ok;
  }
  QStringList shown;
};

// Another program version is never started from here.
class NoOtherProgram : public platform::ProcessLauncher {
public:
  bool startDetached(const QString &, const QStringList &) override { return false; }
  void endThisProcess() override {}
};

QAbstractButton *buttonNamed(QWidget *dialog, std::initializer_list<const char *> names) {
  for (const char *name : names)
    if (auto *button = dialog->findChild<QAbstractButton *>(QLatin1String(name)))
      return button;
  return nullptr;
}

// Presses OK or Cancel once the dialog is up and watches that it closes.
class Presser : public QObject {
public:
  Presser(Press press, QString name, AnsweringBox *box)
      : press_(press), name_(std::move(name)), box_(box) {
    connect(&poll_, &QTimer::timeout, this, [this] { step(); });
    poll_.start(10);
  }
  bool refused() const { return refused_; }

private:
  void step() {
    if (!dialog_) {
      auto *shown = qobject_cast<QDialog *>(QApplication::activeModalWidget());
      if (!shown)
        return;
      dialog_ = shown;
      pressButton();
      clock_.start();
      return;
    }
    if (!dialog_->isVisible()) {
      poll_.stop();
      return;
    }
    if (clock_.elapsed() < kCloseWaitMs)
      return;
    // Still open: the dialog kept itself open (a refused OK).
    poll_.stop();
    refused_ = true;
    const QStringList said = box_->shown.mid(shownBefore_);
    say(QStringLiteral("%1 stayed open after %2%3")
            .arg(name_, press_ == Press::Ok ? QStringLiteral("OK") : QStringLiteral("Cancel"),
                 said.isEmpty() ? QString() : QStringLiteral(": ") + said.join(u' ')));
    dialog_->done(QDialog::Rejected);
  }

  void pressButton() {
    shownBefore_ = static_cast<int>(box_->shown.size());
    if (press_ == Press::Ok) {
      if (QAbstractButton *ok = buttonNamed(dialog_, {"CommandOK", "cmdOK", "Command1"})) {
        ok->click();
        return;
      }
      // A dialog that applies in place and stays open (the batch editor) is
      // accepted by its Apply with the values shown, then closed.
      QAbstractButton *apply = buttonNamed(dialog_, {"CommandApply"});
      QAbstractButton *close = buttonNamed(dialog_, {"CommandClose"});
      if (apply && close) {
        apply->click();
        close->click();
        return;
      }
      say(QStringLiteral("the dialog has no OK button"));
      refused_ = true;
      dialog_->done(QDialog::Rejected);
      return;
    }
    if (QAbstractButton *cancel = buttonNamed(dialog_, {"CommandCancel", "cmdCancel", "Command2"}))
      cancel->click();
    else
      dialog_->close(); // the title-bar close, which the dialogs take as Cancel
  }

  Press press_;
  QString name_;
  AnsweringBox *box_;
  QTimer poll_;
  QPointer<QDialog> dialog_;
  QElapsedTimer clock_;
  int shownBefore_ = 0;
  bool refused_ = false;
};

int run(const Options &o) {
  if (!QFileInfo(o.in).isFile()) {
    say(QStringLiteral("%1: no such file").arg(o.in));
    return kExitFailed;
  }
  QStringList known;
  const auto id = dialogNamed(o.dialog, &known);
  if (!id) {
    say(QStringLiteral("unknown dialog %1; the dialogs are: %2").arg(o.dialog, known.join(u' ')));
    return kExitFailed;
  }
  mainwin::RegisterProgramDialogs();
  if (!mainwin::hasDialogOpener(*id)) {
    say(QStringLiteral("%1 is not built yet").arg(o.dialog));
    return kExitFailed;
  }

  AnsweringBox box;
  NoOtherProgram noOtherProgram;
  // Installed for this run only; the services go back before these end.
  struct Installed {
    Installed(AnsweringBox *box, NoOtherProgram *launcher) {
      if (box)
        platform::setMessageBoxService(box);
      platform::setProcessLauncher(launcher);
    }
    ~Installed() {
      platform::setMessageBoxService(nullptr);
      platform::setProcessLauncher(nullptr);
    }
  } installed(o.press != Press::None ? &box : nullptr, &noOtherProgram);

  programfolder::ScratchProgram program;
  QString error;
  if (!program.start(QStringLiteral(KT36_SOURCE_DIR), o.language, &error)) {
    say(error);
    return kExitFailed;
  }
  if (ReadDataFile(QFileInfo(o.in).absoluteFilePath()) != OpenResult::Loaded) {
    say(QStringLiteral("%1 was not opened").arg(o.in));
    return kExitFailed;
  }
  if (o.slot)
    state().CurrentSlot = static_cast<int16>(*o.slot);

  std::optional<Presser> presser;
  if (o.press != Press::None)
    presser.emplace(o.press, o.dialog, &box);
  mainwin::openDialog(*id, nullptr);
  if (presser && presser->refused())
    return kExitFailed;

  if (!SaveDataFileAs(QFileInfo(o.out).absoluteFilePath())) {
    say(QStringLiteral("%1 was not saved").arg(o.out));
    return kExitFailed;
  }
  return 0;
}

} // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(platform::kAppTitle);
  platform::setUpProcess();
  const auto options = parseArguments(QCoreApplication::arguments());
  if (!options)
    return kExitUsage;
  if (options->help) {
    QStringList known;
    dialogNamed({}, &known);
    std::fprintf(stdout, "%sdialogs: %s\n", kUsage, qPrintable(known.join(u' ')));
    return 0;
  }
  return run(*options);
}
