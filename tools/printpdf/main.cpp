// printpdf: prints sections of a data file into a PDF through the program's
// own print driver.
//
//   printpdf IN.dat OUT.pdf [--lang en|zh] [--sections LIST] [SECTION...]
//
// The tool lays out a scratch installation of the program in a temporary
// folder (tools/common/scratchprogram.h), runs the program's start without
// its main window, opens IN.dat with the program's own open command and
// prints the chosen sections (every section this build can print when none
// is named) on A4 paper. The
// language is the one the start chooses unless --lang says otherwise.
// Messages the program would show go to standard error, answered with No or
// Cancel where they ask. Exit codes: 0 the PDF was written; 1 the scratch
// installation could not be written whole (before the start runs), the file
// could not be opened or the print failed; 2 a wrong command line (an empty name
// for the PDF, or the PDF in the place of the data file or of one of its
// companions, `.fre` or `.ted`); 3 the PDF was
// written, but opening the file reported a problem (a missing or short
// channel file), so the PDF lacks what the open could not load.

#include "core/datafiles.h"
#include "core/langtext.h"
#include "core/state.h"
#include "platform/msgbox.h"
#include "platform/process.h"
#include "print/printdriver.h"
#include "tools/common/scratchprogram.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <optional>
#include <vector>

using namespace kt36;

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitOpenReportedProblem = 3;

void say(const QString &text) {
  std::fprintf(stderr, "printpdf: %s\n", qPrintable(text));
}

QString sectionList() {
  QStringList keys;
  for (const PrintSection &s : printSections())
    keys << QLatin1String(s.key);
  return keys.join(QLatin1Char(' '));
}

void printUsage() {
  std::fprintf(stderr,
               "usage: printpdf IN.dat OUT.pdf [--lang en|zh] [--sections LIST] [SECTION...]\n"
               "sections: %s (all of them when none is named)\n"
               "OUT.pdf must not be IN.dat or its .fre or .ted file\n"
               "exit codes: 0 printed; 1 the scratch copy of the program cannot be written,\n"
               "            not opened or the print failed; 2 wrong command line;\n"
               "            3 printed, but the open reported a problem (a missing or short\n"
               "              channel file): what it could not load is not in the PDF\n",
               qPrintable(sectionList()));
}

int usage(const QString &why) {
  say(why);
  printUsage();
  return kExitUsage;
}

// The program's message boxes, written to standard error; a question is
// answered with the choice that changes nothing.
class StderrMessageBox : public platform::MessageBoxService {
public:
  StderrMessageBox() { platform::setMessageBoxService(this); }
  ~StderrMessageBox() override { platform::setMessageBoxService(nullptr); }
  platform::MsgResult show(const QString &text, platform::MsgButtons buttons, platform::MsgIcon,
                           const QString &) override {
    say(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    switch (buttons) {
    case platform::MsgButtons::Ok:
      return platform::MsgResult::Ok;
    case platform::MsgButtons::YesNo:
      return platform::MsgResult::No;
    default:
      return platform::MsgResult::Cancel;
    }
  }
};

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(platform::kAppTitle);
  platform::setUpProcess();

  QStringList positional;
  QStringList keys;
  QString language;
  const QStringList args = QCoreApplication::arguments();
  for (qsizetype i = 1; i < args.size(); ++i) {
    const QString &a = args[i];
    if (a == QLatin1String("--lang") && i + 1 < args.size())
      language = args[++i];
    else if (a == QLatin1String("--sections") && i + 1 < args.size())
      keys << args[++i].split(QLatin1Char(','), Qt::SkipEmptyParts);
    else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
      printUsage();
      return kExitOk;
    } else if (a.startsWith(QLatin1String("--")))
      return usage(QStringLiteral("unknown option %1").arg(a));
    else
      positional << a;
  }
  if (positional.size() < 2)
    return usage(QStringLiteral("name the data file and the PDF file"));
  // An empty name would print on the system's printer.
  if (positional[1].isEmpty())
    return usage(QStringLiteral("the name of the PDF file is empty"));
  keys << positional.mid(2);
  if (!language.isEmpty() && language != QLatin1String("en") && language != QLatin1String("zh"))
    return usage(QStringLiteral("--lang takes en or zh"));

  std::vector<const PrintSection *> chosen;
  for (const QString &key : keys) {
    const PrintSection *section = findPrintSection(key);
    if (!section)
      return usage(QStringLiteral("there is no section \"%1\"").arg(key));
    chosen.push_back(section);
  }
  if (keys.isEmpty())
    for (const PrintSection &s : printSections())
      chosen.push_back(&s);

  const QString in = QFileInfo(positional[0]).absoluteFilePath();
  const QString out = QFileInfo(positional[1]).absoluteFilePath();
  const QString overwritten = dataFilesOf(in).fileNamedBy(out);
  if (!overwritten.isEmpty())
    return usage(QStringLiteral("the PDF would replace %1: name another PDF file")
                     .arg(QDir::toNativeSeparators(overwritten)));

  StderrMessageBox box;
  programfolder::ScratchProgram program;
  QString error;
  std::optional<int> languageIndex;
  if (language == QLatin1String("en"))
    languageIndex = kLanguageEnglish;
  else if (language == QLatin1String("zh"))
    languageIndex = kLanguageChinese;
  if (!program.start(QStringLiteral(KT36_SOURCE_DIR), languageIndex, &error)) {
    say(error);
    return kExitFailed;
  }

  int code = kExitFailed;
  if (ReadDataFile(in) != OpenResult::Loaded) {
    say(QStringLiteral("%1 was not opened").arg(QDir::toNativeSeparators(in)));
  } else {
    // The open loads what it can of a channel file that does not fit and
    // names the rest in a message. Channel values the radio cannot take are
    // named too, but they are opened, and printed, as stored.
    const bool openReportedProblem = state().IncompleteChannelFile.has_value();
    PdfPrinterChooser pdf(out);
    setPrinterChooser(&pdf);
    printRun().PrintItem.fill(0);
    for (const PrintSection *s : chosen)
      printRun().PrintItem[static_cast<std::size_t>(s->item)] = 1;
    if (PrintSelectedItems()) {
      code = kExitOk;
      if (openReportedProblem) {
        say(QStringLiteral("printed without what the open reported"));
        code = kExitOpenReportedProblem;
      }
    }
    setPrinterChooser(nullptr);
  }
  return code;
}
