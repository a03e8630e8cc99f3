// bench_ui: what the program's windows and printout cost beside plain Qt doing
// as much, measured in one run, interleaved over N rounds (default 15):
//
//  (a) start: from the start of the process to the first painted frame of the
//      main window, and the peak memory at that frame, of the program against
//      a QMainWindow that shows one line of text, built in this tree with the
//      same flags; that window opened at the program's size (the screen's,
//      at a first start) is measured too and shown beside it. The program is
//      its own main (core/main.cpp) linked with a probe that reports the
//      first frame and ends the process (firstframeprobe.cpp), started from a
//      scratch installation: nothing of the user's settings is read or
//      written;
//  (b) each dialog's first open: in a fresh process that has run the start and
//      shown the main window over a full data file, from the launcher's call to
//      the dialog's first painted frame, against a plain QDialog with one line
//      of text opened the same way. Needs a display: offscreen a plain dialog
//      paints in about a millisecond, and the part refuses to run there;
//  (c) tools/printpdf printing the full file, in English and in Chinese,
//      against plain Qt printing as many pages and as many characters of
//      text to PDF (whole processes).
//
// Prints a table (median, min and max of each; for each measure beside its
// reference the median of the rounds' ratios with its 95 % interval) and,
// last, one summary line. A benchmark: nothing here runs in the tests.
//
//   bench_ui [--rounds N] [--parts start,dialogs,print]

#include "core/datafiles.h"
#include "core/langtext.h"
#include "core/startup.h"
#include "core/state.h"
#include "mainwin/dialoglauncher.h"
#include "mainwin/program.h"
#include "platform/launcher.h"
#include "platform/msgbox.h"
#include "tools/bench_ui/firstframe.h"
#include "tools/common/fulldata.h"
#include "tools/common/programfolder.h"
#include "tools/common/scratchprogram.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace kt36 {
namespace {

constexpr int kDefaultRounds = 15;
constexpr int kChildLimitMs = 120000;
// A process that has just ended is still being taken down (its display
// connection, its memory) for about a tenth of a second; a start within that
// time ran up to twice as long, so every sample waits for the machine to
// settle first.
constexpr auto kSettle = std::chrono::milliseconds(250);
const char kOpenTag[] = "bench_ui-open:";
const char kPlainDialog[] = "QDialog";

void say(const QString &text) {
  std::fprintf(stderr, "bench_ui: %s\n", qPrintable(text));
}

// ---- Child processes --------------------------------------------------------

// Message boxes are answered at once with their first button: a benchmark
// child never waits for a person.
class AnsweringBox : public platform::MessageBoxService {
public:
  platform::MsgResult show(const QString &, platform::MsgButtons buttons, platform::MsgIcon,
                           const QString &) override {
    switch (buttons) {
    case platform::MsgButtons::YesNoCancel:
    case platform::MsgButtons::YesNo:
      return platform::MsgResult::Yes;
    case platform::MsgButtons::RetryCancel:
      return platform::MsgResult::Retry;
    default:
      return platform::MsgResult::Ok;
    }
  }
};

class NoOtherProgram : public platform::ProcessLauncher {
public:
  bool startDetached(const QString &, const QStringList &) override { return false; }
  void endThisProcess() override {}
};

// Writes the full data file (the start's new data, then every list filled).
int childFullFile(const QString &out) {
  AnsweringBox box;
  platform::setMessageBoxService(&box);
  programfolder::ScratchProgram program;
  QString error;
  if (!program.start(QStringLiteral(KT36_SOURCE_DIR), std::nullopt, &error)) {
    say(error);
    return 1;
  }
  fulldata::fillFullData();
  return WriteDataFile(out) ? 0 : 1;
}

std::optional<mainwin::DialogId> dialogNamed(const QString &name) {
  for (int i = 0; i < mainwin::kDialogIdCount; ++i) {
    const auto id = static_cast<mainwin::DialogId>(i);
    if (mainwin::dialogName(id) == name)
      return id;
  }
  return std::nullopt;
}

// The dialogs of the launcher (the radio operations are no dialogs).
QStringList dialogNames() {
  QStringList names;
  for (int i = 0; i < mainwin::kDialogIdCount; ++i) {
    const auto id = static_cast<mainwin::DialogId>(i);
    if (id != mainwin::DialogId::RadioRead && id != mainwin::DialogId::RadioWrite &&
        id != mainwin::DialogId::RadioInfoRead)
      names << mainwin::dialogName(id);
  }
  return names;
}

// The start, the main window over the data file and its first frame; then the
// dialog (or a plain QDialog) through the launcher, timed to its first frame.
int childDialog(const QString &name, const QString &dataFile) {
  static AnsweringBox box;
  static NoOtherProgram noOtherProgram;
  platform::setMessageBoxService(&box);
  platform::setProcessLauncher(&noOtherProgram);
  const bool plain = name == QLatin1String(kPlainDialog);
  const auto id = dialogNamed(name);
  if (!plain && !id) {
    say(QStringLiteral("unknown dialog %1").arg(name));
    return 1;
  }
  static programfolder::ScratchProgram program;
  QString error;
  if (!program.start(QStringLiteral(KT36_SOURCE_DIR), std::nullopt, &error)) {
    say(error);
    return 1;
  }
  if (ReadDataFile(dataFile) != OpenResult::Loaded) {
    say(QStringLiteral("%1 was not opened").arg(dataFile));
    return 1;
  }
  if (const ChannelRecord *channel = fulldata::namedChannel())
    state().CurrentSlot = channel->Slot;
  mainwin::installMainWindow();
  static std::unique_ptr<QWidget> window = startupHooks().createMainWindow();

  static long long opened = 0;
  auto *dialogWatch = new benchui::FirstFrameWatch(
      [](QWidget *w) {
        return qobject_cast<QDialog *>(w) != nullptr && qobject_cast<QMessageBox *>(w) == nullptr;
      },
      [] {
        std::printf("%s %lld\n", kOpenTag, benchui::monotonicNs() - opened);
        std::fflush(stdout);
        _exit(0);
      });
  auto *windowWatch = new benchui::FirstFrameWatch(
      [](QWidget *w) { return w == window.get(); },
      [dialogWatch, plain, id] {
        qApp->installEventFilter(dialogWatch);
        opened = benchui::monotonicNs();
        if (plain) {
          QDialog dialog(window.get());
          auto *layout = new QVBoxLayout(&dialog);
          layout->addWidget(new QLabel(QString::fromLatin1(benchui::kReferenceText), &dialog));
          dialog.exec();
        } else {
          mainwin::openDialog(*id, window.get());
        }
        say(QStringLiteral("the dialog closed before its first frame"));
        _exit(1);
      });
  qApp->installEventFilter(windowWatch);
  window->show();
  return QApplication::exec();
}

// The characters of a text that are no blanks: what a printout's size is
// compared by (a PDF's text, as pdftotext reads it, has its own blanks).
long long nonBlankCharacters(const QString &text) {
  long long n = 0;
  for (const QChar c : text)
    if (!c.isSpace() && !c.isLowSurrogate())
      ++n;
  return n;
}

// Plain Qt printing: `pages` A4 pages of lines of text that hold `characters`
// characters besides the blanks, spread evenly over the pages, to PDF.
int childPlainPrint(const QString &language, int pages, long long characters, const QString &out) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(out);
  printer.setPageSize(QPageSize(QPageSize::A4));
  QPainter painter;
  if (!painter.begin(&printer))
    return 1;
  // As the program prints: no ligatures, so that pdftotext reads each
  // character as drawn and the counts compare.
  QFont font = painter.font();
  font.setStyleStrategy(QFont::PreferNoShaping);
  painter.setFont(font);
  const bool chinese = language == QLatin1String("zh");
  const QString line = chinese ? QString::fromUtf8("信道 %1 接收频率 431.%2 MHz 发射功率 高 "
                                                   "亚音频 关 扫描 开 名称 频道%1")
                               : QStringLiteral("Channel %1  RX 431.%2 MHz  TX shift 5.000 MHz  "
                                                "power High  tone Off  scan On  name N%1");
  const QRect area = painter.viewport();
  const int fullLineHeight = painter.fontMetrics().height() * 3 / 2;
  long long left = characters;
  int n = 0;
  for (int page = 0; page < pages; ++page) {
    if (page > 0 && !printer.newPage())
      return 1;
    long long onPage = left / (pages - page);
    left -= onPage;
    QStringList lines;
    while (onPage > 0) {
      QString text = line.arg(n).arg(n % 1000, 3, 10, QLatin1Char('0'));
      ++n;
      // The page's last line is cut to the characters that are left for it.
      while (nonBlankCharacters(text) > onPage)
        text.chop(1);
      onPage -= nonBlankCharacters(text);
      lines << text;
    }
    const int lineHeight =
        std::max(1, std::min(fullLineHeight, area.height() / int(lines.size() + 2)));
    for (qsizetype i = 0; i < lines.size(); ++i)
      painter.drawText(0, int(i + 1) * lineHeight, lines[i]);
  }
  return painter.end() ? 0 : 1;
}

int runChild(const QStringList &args) {
  const QString kind = args.value(0);
  if (kind == QLatin1String("full") && args.size() == 2)
    return childFullFile(args.at(1));
  if (kind == QLatin1String("dialog") && args.size() == 3)
    return childDialog(args.at(1), args.at(2));
  if (kind == QLatin1String("print") && args.size() == 5)
    return childPlainPrint(args.at(1), args.at(2).toInt(), args.at(3).toLongLong(), args.at(4));
  say(QStringLiteral("unknown child %1").arg(args.join(u' ')));
  return 2;
}

// ---- The run ------------------------------------------------------------------

struct ChildResult {
  bool ok = false;
  long long startedNs = 0;
  long long endedNs = 0;
  QString out;
};

class Runner {
public:
  explicit Runner(QProcessEnvironment env) : env_(std::move(env)) {}

  // Under Xvfb a child now and then finds the display refusing its
  // connection and ends before it measured anything; such a start is made
  // again (at most twice), and anything else is a failed sample.
  ChildResult run(const QString &program, const QStringList &args) const {
    for (int tries = 1;; ++tries) {
      bool refused = false;
      ChildResult r = runOnce(program, args, tries < 3, &refused);
      if (!refused)
        return r;
    }
  }

private:
  ChildResult runOnce(const QString &program, const QStringList &args, bool mayRetry,
                      bool *refused) const {
    ChildResult r;
    QProcess process;
    process.setProcessEnvironment(env_);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    std::this_thread::sleep_for(kSettle);
    r.startedNs = benchui::monotonicNs();
    process.start(program, args);
    const bool finished = process.waitForFinished(kChildLimitMs);
    r.endedNs = benchui::monotonicNs();
    if (!finished) {
      process.kill();
      process.waitForFinished();
    }
    r.out = QString::fromUtf8(process.readAllStandardOutput());
    r.ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!r.ok) {
      // What the child said last is all there is to go by when a sample fails.
      const QString how = !finished ? QStringLiteral("did not end")
                          : process.exitStatus() != QProcess::NormalExit
                              ? QStringLiteral("crashed")
                              : QStringLiteral("ended with %1").arg(process.exitCode());
      const QString stderrText = QString::fromUtf8(process.readAllStandardError());
      if (mayRetry && stderrText.contains(QLatin1String("could not connect to display"))) {
        *refused = true;
        return r;
      }
      const QStringList said = stderrText.split(u'\n', Qt::SkipEmptyParts);
      say(QStringLiteral("%1 %2 failed: %3%4")
              .arg(QFileInfo(program).fileName(), args.join(u' '), how,
                   said.isEmpty() ? QString()
                                  : QStringLiteral("\n  ") +
                                        said.mid(said.size() - 5).join(QStringLiteral("\n  "))));
    }
    return r;
  }

  QProcessEnvironment env_;
};

// The numbers after a tag on a line of a child's output.
std::vector<long long> tagged(const QString &out, const char *tag) {
  std::vector<long long> numbers;
  for (const QString &line : out.split(u'\n')) {
    if (!line.startsWith(QLatin1String(tag)))
      continue;
    for (const QString &word : line.mid(qsizetype(qstrlen(tag))).split(u' ', Qt::SkipEmptyParts))
      numbers.push_back(word.toLongLong());
  }
  return numbers;
}

struct Samples {
  std::vector<double> values;
  double median() const {
    if (values.empty())
      return 0;
    std::vector<double> v = values;
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
  }
  double min() const {
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
  }
  double max() const {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
  }
};

// A measure beside its reference: the median of the rounds' ratios (each
// round ran the two next to each other, so a change in the machine's load
// meets both alike) and the interval that holds the true median with 95 %
// confidence.
struct Ratio {
  double median = 0;
  double low = 0;
  double high = 0;
};

Ratio pairedRatio(const Samples &measured, const Samples &reference) {
  Samples ratios;
  const std::size_t rounds = std::min(measured.values.size(), reference.values.size());
  for (std::size_t i = 0; i < rounds; ++i)
    if (reference.values[i] > 0)
      ratios.values.push_back(measured.values[i] / reference.values[i]);
  if (ratios.values.empty())
    return {};
  std::vector<double> &r = ratios.values;
  std::sort(r.begin(), r.end());
  // The median lies between the k-th smallest and the k-th largest of n
  // values with probability 1 - 2 P(B < k), B binomial (n, 1/2): the largest
  // k that keeps that at 95 % or more. Below six rounds none does, and the
  // whole range is given.
  const auto n = static_cast<double>(r.size());
  std::size_t k = 1;
  double atMost = 0; // P(B <= j)
  for (std::size_t j = 0; 2 * (j + 1) <= r.size(); ++j) {
    atMost += std::exp(std::lgamma(n + 1) - std::lgamma(double(j) + 1) -
                       std::lgamma(n - double(j) + 1) - n * std::log(2.0));
    if (2 * atMost > 0.05)
      break;
    k = j + 1;
  }
  return {ratios.median(), r[k - 1], r[r.size() - k]};
}

// A ratio with its interval, and as many decimals as the interval supports.
QString ratioText(const Ratio &r) {
  const double width = r.high - r.low;
  const int decimals = width < 0.1 ? 2 : width < 1 ? 1 : 0;
  return QStringLiteral("%1 [%2-%3]")
      .arg(r.median, 0, 'f', decimals)
      .arg(r.low, 0, 'f', decimals)
      .arg(r.high, 0, 'f', decimals);
}

// The characters of a PDF's text besides the blanks, as pdftotext reads them;
// -1 where it cannot.
long long pdfCharacters(const QString &path) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
  if (!process.waitForFinished(kChildLimitMs) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0)
    return -1;
  return nonBlankCharacters(QString::fromUtf8(process.readAllStandardOutput()));
}

// Whether the windows of the children go to no screen at all.
bool drawsToNoScreen() {
  const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM").section(u':', 0, 0);
  return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

// The page count of a PDF that Qt wrote (its page tree's /Count).
int pdfPages(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    return 0;
  static const QRegularExpression count(QStringLiteral("/Type\\s*/Pages\\b[^>]*/Count\\s+(\\d+)"));
  const auto m = count.match(QString::fromLatin1(f.readAll()));
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

bool layOut(const QString &root, QString *error) {
  programfolder::Files files = programfolder::shippedFiles(QStringLiteral(KT36_SOURCE_DIR));
  for (auto &file : programfolder::initDataFiles())
    files.push_back(std::move(file));
  for (const auto &[relative, bytes] : files) {
    const QString path = root + u'/' + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (bytes.isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
      *error = QStringLiteral("cannot lay out %1").arg(path);
      return false;
    }
  }
  return true;
}

bool copyExecutable(const QString &from, const QString &to, QString *error) {
  if (!QFile::copy(from, to)) {
    *error = QStringLiteral("cannot copy %1 to %2").arg(from, to);
    return false;
  }
  return true;
}

struct Options {
  int rounds = kDefaultRounds;
  bool start = true, dialogs = true, print = true;
};

std::optional<Options> parseOptions(const QStringList &args) {
  Options o;
  for (qsizetype i = 1; i < args.size(); ++i) {
    const QString &a = args.at(i);
    if (a == QLatin1String("--rounds") && i + 1 < args.size()) {
      bool ok = false;
      o.rounds = args.at(++i).toInt(&ok);
      if (!ok || o.rounds < 1)
        return std::nullopt;
    } else if (a == QLatin1String("--parts") && i + 1 < args.size()) {
      const QStringList parts = args.at(++i).split(u',', Qt::SkipEmptyParts);
      o.start = parts.contains(QLatin1String("start"));
      o.dialogs = parts.contains(QLatin1String("dialogs"));
      o.print = parts.contains(QLatin1String("print"));
    } else {
      return std::nullopt;
    }
  }
  return o;
}

void row(const QString &name, const Samples &s, const char *unit,
         const std::optional<Ratio> &ratio = std::nullopt) {
  const int decimals = qstrcmp(unit, "s") == 0 ? 3 : 1;
  std::printf("%-44s %10.*f %10.*f %10.*f %-4s", qPrintable(name), decimals, s.median(), decimals,
              s.min(), decimals, s.max(), unit);
  if (ratio)
    std::printf(" %s", qPrintable(ratioText(*ratio)));
  std::printf("\n");
}

int runBench(const Options &o) {
  if (o.dialogs && drawsToNoScreen()) {
    say(QStringLiteral("the dialogs need a display: with QT_QPA_PLATFORM=%1 a plain dialog paints "
                       "in about a millisecond, and a dialog's ratio to it says nothing of what "
                       "a user waits for. Run on a display (Xvfb :N & DISPLAY=:N bench_ui), or "
                       "leave the dialogs out: --parts start,print")
            .arg(qEnvironmentVariable("QT_QPA_PLATFORM")));
    return 2;
  }
  QTemporaryDir dir;
  if (!dir.isValid()) {
    say(QStringLiteral("cannot make a temporary folder"));
    return 1;
  }
  const QString root = dir.filePath(QStringLiteral("install"));
  const QString programDir = root + u'/' + programfolder::kProgramFolder;
  QString error;
  const QString program = programDir + QStringLiteral("/kt36");
  const QString blank = programDir + QStringLiteral("/blank");
  if (!layOut(root, &error) || !copyExecutable(QStringLiteral(BENCH_UI_KT36), program, &error) ||
      !copyExecutable(QStringLiteral(BENCH_UI_BLANK), blank, &error)) {
    say(error);
    return 1;
  }
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
  env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
  const Runner runner(env);
  const QString self = QCoreApplication::applicationFilePath();
  const QString fullFile = dir.filePath(QStringLiteral("full.dat"));
  const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
  const QStringList languages{QStringLiteral("en"), QStringLiteral("zh")};

  Samples blankMs, programMs, blankMiB, programMiB;
  Samples fullSizeBlankMs, fullSizeBlankMiB;
  Samples plainDialogMs;
  // Each dialog's plain dialogs, one a round, run next to it.
  std::map<QString, Samples> dialogMs, plainBesideMs;
  std::map<QString, Samples> printS, plainPrintS;
  std::map<QString, int> pages;
  std::map<QString, long long> characters, plainCharacters;

  // One start before the rounds: the first start of an installation writes
  // its first-run answers; every later start is the one a user meets.
  const QStringList screenSize{QStringLiteral("--screen-size")};
  auto startOnce = [&](const QString &exe, Samples *ms, Samples *mib,
                       const QStringList &args = {}) {
    const ChildResult r = runner.run(exe, args);
    const auto frame = tagged(r.out, benchui::kFrameTag);
    if (!r.ok || frame.size() != 2)
      return false;
    if (ms) {
      ms->values.push_back(double(frame[0] - r.startedNs) / 1e6);
      mib->values.push_back(double(frame[1]) / 1024.0);
    }
    return true;
  };
  auto dialogOnce = [&](const QString &name, Samples *ms, Samples *alsoMs = nullptr) {
    const ChildResult r = runner.run(self, {"--child", "dialog", name, fullFile});
    const auto open = tagged(r.out, kOpenTag);
    if (!r.ok || open.size() != 1)
      return false;
    ms->values.push_back(double(open[0]) / 1e6);
    if (alsoMs)
      alsoMs->values.push_back(double(open[0]) / 1e6);
    return true;
  };
  auto printOnce = [&](const QString &language, bool plain, Samples *s) {
    const ChildResult r =
        plain ? runner.run(self, {"--child", "print", language, QString::number(pages[language]),
                                  QString::number(characters[language]), pdf})
              : runner.run(QStringLiteral(KT36_PRINTPDF), {"--lang", language, fullFile, pdf});
    if (!r.ok)
      return false;
    if (s)
      s->values.push_back(double(r.endedNs - r.startedNs) / 1e9);
    return true;
  };

  if (o.start && (!startOnce(program, nullptr, nullptr) || !startOnce(blank, nullptr, nullptr)))
    return 1;
  if ((o.dialogs || o.print) && !runner.run(self, {"--child", "full", fullFile}).ok)
    return 1;
  if (o.print) {
    // The plain printout is as long as the program's, in pages and in
    // characters; both are counted once, before the rounds.
    for (const QString &language : languages) {
      if (!printOnce(language, false, nullptr))
        return 1;
      pages[language] = pdfPages(pdf);
      characters[language] = pdfCharacters(pdf);
      if (pages[language] < 1 || characters[language] < 1) {
        say(QStringLiteral("cannot count the pages and characters of the printout "
                           "(pdftotext, of poppler-utils, reads them)"));
        return 1;
      }
      if (!printOnce(language, true, nullptr))
        return 1;
      plainCharacters[language] = pdfCharacters(pdf);
    }
  }
  const QStringList dialogs = dialogNames();

  for (int round = 0; round < o.rounds; ++round) {
    std::fprintf(stderr, "bench_ui: round %d of %d\n", round + 1, o.rounds);
    // Every other round the reference goes second.
    const bool referenceFirst = round % 2 == 0;
    auto pair = [&](const std::function<bool()> &reference, const std::function<bool()> &measured) {
      return referenceFirst ? reference() && measured() : measured() && reference();
    };
    if (o.start && !pair(
                       [&] {
                         return startOnce(blank, &blankMs, &blankMiB) &&
                                startOnce(blank, &fullSizeBlankMs, &fullSizeBlankMiB, screenSize);
                       },
                       [&] { return startOnce(program, &programMs, &programMiB); }))
      return 1;
    if (o.dialogs) {
      for (const QString &name : dialogs)
        if (!pair(
                [&] {
                  return dialogOnce(QLatin1String(kPlainDialog), &plainDialogMs,
                                    &plainBesideMs[name]);
                },
                [&] { return dialogOnce(name, &dialogMs[name]); }))
          return 1;
    }
    if (o.print) {
      for (const QString &language : languages)
        if (!pair([&] { return printOnce(language, true, &plainPrintS[language]); },
                  [&] { return printOnce(language, false, &printS[language]); }))
          return 1;
    }
  }

  std::printf("%-44s %10s %10s %10s %-4s %s\n", "measure", "median", "min", "max", "",
              "ratio [95 % interval]");
  QString startSummary = QStringLiteral("-"), dialogSummary = QStringLiteral("-");
  QString printSummary = QStringLiteral("-");
  if (o.start) {
    const Ratio start = pairedRatio(programMs, blankMs);
    row(QStringLiteral("start: plain QMainWindow"), blankMs, "ms");
    row(QStringLiteral("start: plain window, at the program's size"), fullSizeBlankMs, "ms");
    row(QStringLiteral("start: program"), programMs, "ms", start);
    row(QStringLiteral("peak memory: plain QMainWindow"), blankMiB, "MiB");
    row(QStringLiteral("peak memory: plain window, program's size"), fullSizeBlankMiB, "MiB");
    row(QStringLiteral("peak memory: program"), programMiB, "MiB");
    std::printf("beside the plain window at the program's size: start %s x, +%.1f MiB\n",
                qPrintable(ratioText(pairedRatio(programMs, fullSizeBlankMs))),
                programMiB.median() - fullSizeBlankMiB.median());
    startSummary = QStringLiteral("%1 x plain window, +%2 MiB")
                       .arg(ratioText(start))
                       .arg(programMiB.median() - blankMiB.median(), 0, 'f', 1);
  }
  if (o.dialogs) {
    row(QStringLiteral("first open: plain QDialog"), plainDialogMs, "ms");
    QString worst;
    Ratio worstRatio{-1, -1, -1};
    for (const QString &name : dialogs) {
      const Ratio r = pairedRatio(dialogMs[name], plainBesideMs[name]);
      row(QStringLiteral("first open: ") + name, dialogMs[name], "ms", r);
      if (r.median > worstRatio.median) {
        worstRatio = r;
        worst = name;
      }
    }
    dialogSummary = QStringLiteral("%1 %2 x plain").arg(worst, ratioText(worstRatio));
  }
  if (o.print) {
    QStringList parts;
    for (const QString &language : languages) {
      row(QStringLiteral("print %1: plain Qt, %2 pages, %3 k chars")
              .arg(language)
              .arg(pages[language])
              .arg(double(plainCharacters[language]) / 1000, 0, 'f', 1),
          plainPrintS[language], "s");
      const Ratio r = pairedRatio(printS[language], plainPrintS[language]);
      row(QStringLiteral("print %1: printpdf, full file, %2 k chars")
              .arg(language)
              .arg(double(characters[language]) / 1000, 0, 'f', 1),
          printS[language], "s", r);
      parts << QStringLiteral("%1 %2").arg(language, ratioText(r));
    }
    printSummary = parts.join(QStringLiteral(", ")) + QStringLiteral(" x plain");
  }
  std::printf("summary: start %s; dialogs worst %s; print %s\n", qPrintable(startSummary),
              qPrintable(dialogSummary), qPrintable(printSummary));
  return 0;
}

} // namespace
} // namespace kt36

int main(int argc, char **argv) {
  using namespace kt36;
  if (argc > 1 && qstrcmp(argv[1], "--child") == 0) {
    if (argc > 2 && qstrcmp(argv[2], "print") == 0 &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
      qputenv("QT_QPA_PLATFORM", "offscreen"); // as tools/printpdf prints
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(platform::kAppTitle);
    std::setlocale(LC_NUMERIC, "C");
    return runChild(QCoreApplication::arguments().mid(2));
  }
  QCoreApplication app(argc, argv);
  const auto options = parseOptions(QCoreApplication::arguments());
  if (!options) {
    std::fprintf(stderr, "usage: bench_ui [--rounds N] [--parts start,dialogs,print]\n");
    return 2;
  }
  return runBench(*options);
}
