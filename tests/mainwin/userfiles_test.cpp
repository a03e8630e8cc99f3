// Every writer of a file the user names, through its user path: File > Save
// As (the scripted file dialog), a print to a file (the print dialog seam),
// tools/printpdf, Edit > Communication Book > Export (the book dialog's
// button) and the test-data dialog's Save. Each meets every form of name
// under which it could replace a file of the open data, or under which no
// file may be written: the file's own name, a link from another folder, a
// chain of links, another name of the file, a path through "..", a name the
// save keeps for itself in mixed letter case, a loop of links, a folder, a
// pipe, a device; with the data opened by their real name and through a link
// from another folder, in English and in Chinese. After each, the data's
// files are as they were byte for byte, and whatever stood under the name
// too; the link's neighbour, which no save of the data writes, is written.
// Then every reason the system can give such a write, in both languages.

#include "core/datafiles.h"
#include "core/langtext.h"
#include "core/messages.h"
#include "core/messagetexts.h"
#include "core/startup.h"
#include "core/state.h"
#include "link/FrmTestData.h"
#include "mainwin/frmMain.h"
#include "mainwin/program.h"
#include "platform/filedialog.h"
#include "platform/samefile.h"
#include "platform/standing.h"
#include "print/FrmPrintList.h"
#include "print/printdriver.h"
#include "print/printtext.h"
#include "settings/FrmCommuBook.h"
#include "tests/core/installfolder.h"
#include "tests/mainwin/windowfixture.h"
#include "tests/print/printtest.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace kt36::mainwin {
namespace {

enum class Writer { SaveAs, PrintDialog, PrintPdf, BookExport, TestDataSave };

const char *writerName(Writer writer) {
  switch (writer) {
  case Writer::SaveAs:
    return "File > Save As";
  case Writer::PrintDialog:
    return "the print dialog";
  case Writer::PrintPdf:
    return "printpdf";
  case Writer::BookExport:
    return "the book's Export";
  case Writer::TestDataSave:
    return "the test data's Save";
  }
  return "";
}

// What a writer made of the name.
struct Outcome {
  QStringList messages; // the boxes shown, in order
  int exitCode = 0;     // printpdf's
  QString err;          // printpdf's standard error
};

// A scratch installation with a data file of 13 channels in store/ and a link
// to it from view/.
class UserFileScene {
public:
  UserFileScene() {
    for (const char *folder : {"store", "view"})
      QDir().mkpath(install.scratch.file(QString::fromLatin1(folder)));
    MakeNewData();
    InitPrintText();
    printtest::useMemoryChannels(13);
    EXPECT_TRUE(WriteDataFile(dataFile()));
    EXPECT_TRUE(QFile::link(QStringLiteral("../store/x.dat"), linkFile()));
    dat = install.scratch.read(QStringLiteral("store/x.dat"));
    fre = install.scratch.read(QStringLiteral("store/x.fre"));
    EXPECT_EQ(fre.size(), 13 * kFreRecordSize);
  }

  QString file(const QString &relative) const { return install.scratch.file(relative); }
  QString dataFile() const { return file(QStringLiteral("store/x.dat")); }
  QString linkFile() const { return file(QStringLiteral("view/link.dat")); }

  // The data's files as they were, and no test-data file unless test data
  // were saved there.
  void expectDataFilesAsTheyWere(bool testDataSaved = false) const {
    EXPECT_EQ(install.scratch.read(QStringLiteral("store/x.dat")), dat) << "the data file";
    EXPECT_EQ(install.scratch.read(QStringLiteral("store/x.fre")), fre) << "the channel file";
    const QString ted = file(QStringLiteral("store/x.ted"));
    if (testDataSaved)
      EXPECT_EQ(QFileInfo(ted).size(), kTedFileSize) << "the test data";
    else
      EXPECT_EQ(testsupport::fileKind(ted), "missing");
  }

  installtest::InstallFolder install;
  QByteArray dat;
  QByteArray fre;
};

// Every entry of the folders a writer may have touched.
QStringList entriesOf(const UserFileScene &scene, const QString &other) {
  QStringList all;
  for (const QString &folder : {scene.file("store"), scene.file("view"), other})
    for (const QString &name : printtest::folderEntries(folder))
      all << folder + u'/' + name;
  return all;
}

// ---- The forms of a name ---------------------------------------------------------------

// What a writer does with a name.
enum class Verdict {
  Written,        // it writes the file, and nothing of the data's
  OverOpenData,   // refused: a file of the open data (`file`)
  OwnName,        // refused: a name the save keeps for itself (`file`)
  NoFileThere,    // refused: no file can be there (`reason`, a language text)
  OwnCompanion,   // Save As refuses a data file named as its own companion (`file`)
  Asked,          // Save As asks before it replaces another data file's companion
  SavedAsItWas,   // Save As saves the open data over their own files, as they were
  SavedElsewhere, // Save As writes a new pair under the name (and its .fre)
};

struct NameForm {
  const char *what;
  // Makes what the form needs in the scene (`other`: a folder of its own)
  // and gives the name chosen.
  std::function<QString(const UserFileScene &, const QString &other)> make;
  Verdict byTheOthers; // the print, printpdf, the book's export
  Verdict byTestData;
  Verdict bySaveAs;
  const char *file = nullptr;              // the file the refusal names, below the scratch folder
  MessageText reason = MessageText::Count; // NoFileThere: the text of the reason
};

QString linked(const QString &target, const QString &link) {
  EXPECT_TRUE(QFile::link(target, link)) << link.toStdString();
  return link;
}

QString hardLinked(const QString &target, const QString &name) {
  EXPECT_EQ(::link(QFile::encodeName(target).constData(), QFile::encodeName(name).constData()), 0);
  return name;
}

// clang-format off
const NameForm kForms[] = {
    {"the data file", [](const UserFileScene &s, const QString &) { return s.dataFile(); },
     Verdict::OverOpenData, Verdict::OverOpenData, Verdict::SavedAsItWas, "store/x.dat"},
    {"the channel file", [](const UserFileScene &s, const QString &) { return s.file("store/x.fre"); },
     Verdict::OverOpenData, Verdict::OverOpenData, Verdict::OwnCompanion, "store/x.fre"},
    {"the test-data file, not there yet",
     [](const UserFileScene &s, const QString &) { return s.file("store/x.ted"); },
     Verdict::OverOpenData, Verdict::Written, Verdict::Asked, "store/x.ted"},
    {"a link from another folder to the data file",
     [](const UserFileScene &, const QString &o) { return linked("../store/x.dat", o + "/dat.pdf"); },
     Verdict::OverOpenData, Verdict::OverOpenData, Verdict::SavedAsItWas, "store/x.dat"},
    {"a link from another folder to the channel file",
     [](const UserFileScene &, const QString &o) { return linked("../store/x.fre", o + "/fre.pdf"); },
     Verdict::OverOpenData, Verdict::OverOpenData, Verdict::OwnCompanion, "store/x.fre"},
    {"a link from another folder to the test-data file",
     [](const UserFileScene &, const QString &o) { return linked("../store/x.ted", o + "/ted.pdf"); },
     Verdict::OverOpenData, Verdict::Written, Verdict::Asked, "store/x.ted"},
    {"a chain of links to the channel file",
     [](const UserFileScene &, const QString &o) {
       linked("../store/x.fre", o + "/second.pdf");
       return linked("second.pdf", o + "/chain.pdf");
     },
     Verdict::OverOpenData, Verdict::OverOpenData, Verdict::OwnCompanion, "store/x.fre"},
    {"another name of the data file",
     [](const UserFileScene &s, const QString &o) { return hardLinked(s.dataFile(), o + "/hard.pdf"); },
     Verdict::OverOpenData, Verdict::OverOpenData, Verdict::SavedElsewhere, "store/x.dat"},
    {"another name of the channel file",
     [](const UserFileScene &s, const QString &o) {
       return hardLinked(s.file("store/x.fre"), o + "/hardfre.pdf");
     },
     Verdict::OverOpenData, Verdict::OverOpenData, Verdict::SavedElsewhere, "store/x.fre"},
    {"a path through \"..\" to the channel file",
     [](const UserFileScene &s, const QString &) { return s.file("view/../store/x.fre"); },
     Verdict::OverOpenData, Verdict::OverOpenData, Verdict::OwnCompanion, "store/x.fre"},
    {"a path through \"..\" to the test-data file",
     [](const UserFileScene &s, const QString &) { return s.file("view/../store/x.ted"); },
     Verdict::OverOpenData, Verdict::Written, Verdict::Asked, "store/x.ted"},
    {"the save's journal, in mixed case",
     [](const UserFileScene &s, const QString &) { return s.file("store/x.dat.Journal"); },
     Verdict::OwnName, Verdict::OwnName, Verdict::OwnName, "store/x.dat.Journal"},
    {"the data file's temporary, in capitals",
     [](const UserFileScene &s, const QString &) { return s.file("store/X.DAT.NEW"); },
     Verdict::OwnName, Verdict::OwnName, Verdict::OwnName, "store/X.DAT.NEW"},
    {"the channel file's temporary, in mixed case",
     [](const UserFileScene &s, const QString &) { return s.file("store/x.fre.New"); },
     Verdict::OwnName, Verdict::OwnName, Verdict::OwnName, "store/x.fre.New"},
    {"a journal set aside, in capitals",
     [](const UserFileScene &s, const QString &) { return s.file("store/x.dat.journal.STALE"); },
     Verdict::OwnName, Verdict::OwnName, Verdict::OwnName, "store/x.dat.journal.STALE"},
    {"a later journal set aside, in mixed case",
     [](const UserFileScene &s, const QString &) { return s.file("store/x.dat.Journal.Stale.2"); },
     Verdict::OwnName, Verdict::OwnName, Verdict::OwnName, "store/x.dat.Journal.Stale.2"},
    {"a link from another folder to the save's journal",
     [](const UserFileScene &, const QString &o) {
       return linked("../store/x.dat.journal", o + "/journal.pdf");
     },
     Verdict::OwnName, Verdict::OwnName, Verdict::OwnName, "store/x.dat.journal"},
    {"a loop of links",
     [](const UserFileScene &, const QString &o) {
       linked("loop.pdf", o + "/back.pdf");
       return linked("back.pdf", o + "/loop.pdf");
     },
     Verdict::NoFileThere, Verdict::NoFileThere, Verdict::NoFileThere, nullptr, MessageText::LoopOfLinks},
    {"a folder",
     [](const UserFileScene &, const QString &o) {
       QDir().mkdir(o + "/folder.pdf");
       return o + "/folder.pdf";
     },
     Verdict::NoFileThere, Verdict::NoFileThere, Verdict::NoFileThere, nullptr, MessageText::IsAFolder},
    {"a pipe",
     [](const UserFileScene &, const QString &o) {
       EXPECT_EQ(::mkfifo(QFile::encodeName(o + "/pipe.pdf").constData(), 0600), 0);
       return o + "/pipe.pdf";
     },
     Verdict::NoFileThere, Verdict::NoFileThere, Verdict::NoFileThere, nullptr, MessageText::NotAFile},
    {"a device",
     [](const UserFileScene &, const QString &o) { return linked("/dev/null", o + "/device.pdf"); },
     Verdict::NoFileThere, Verdict::NoFileThere, Verdict::NoFileThere, nullptr, MessageText::NotAFile},
    // Beside the link the data were opened through: no save of these data
    // writes there.
    {"the link's neighbour of the channel file's name",
     [](const UserFileScene &s, const QString &) { return s.file("view/link.fre"); },
     Verdict::Written, Verdict::Written, Verdict::OwnCompanion, "view/link.fre"},
    {"the link's neighbour of the test-data file's name",
     [](const UserFileScene &s, const QString &) { return s.file("view/link.ted"); },
     Verdict::Written, Verdict::Written, Verdict::SavedElsewhere},
};
// clang-format on

Verdict expectedOf(const NameForm &form, Writer writer) {
  switch (writer) {
  case Writer::SaveAs:
    return form.bySaveAs;
  case Writer::TestDataSave:
    return form.byTestData;
  default:
    return form.byTheOthers;
  }
}

// ---- The writers -------------------------------------------------------------------------

// The program's main window with its dialogs, the print dialog answered with
// a file, and the file dialogs scripted.
class UserFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    savedLcAll = qgetenv("LC_ALL");
    startupHooks() = StartupHooks{};
    installProgramServices();
    installMainWindow();
  }
  void TearDown() override {
    window.reset();
    startupHooks() = StartupHooks{};
    setMainWindowTextIds({});
    clearDialogOpeners();
    setPlacementStoreFileForTests(QString());
    platform::setWriteFailureForTests(0);
    qputenv("LC_ALL", savedLcAll);
  }

  // The main window over the scene, the data opened through `opened`.
  frmMain &openWindow(UserFileScene &scene, const QString &opened, int language) {
    setPlacementStoreFileForTests(scene.file(QStringLiteral("placement.ini")));
    setLanguage(language);
    window.reset();
    window = std::make_unique<frmMain>();
    EXPECT_EQ(ReadDataFile(opened), OpenResult::Loaded);
    scene.install.box.clear();
    return *window;
  }

  Outcome write(Writer writer, UserFileScene &scene, const QString &opened, const QString &name) {
    Outcome outcome;
    platform::ScriptedMessageBox &box = scene.install.box;
    box.clear();
    switch (writer) {
    case Writer::SaveAs:
      // The question before another data file's companion is answered Cancel.
      box.answer(platform::MsgResult::Cancel);
      files.answer(name);
      window->mnuFileSaveAs->trigger();
      break;
    case Writer::PrintDialog: {
      printed = name;
      FrmPrintList form;
      form.show();
      form.Check1[FrmPrintList::chkEmbeddedMessage]->click();
      form.Command1->click();
      break;
    }
    case Writer::PrintPdf: {
      QProcess run;
      run.start(QStringLiteral(KT36_PRINTPDF),
                {opened, name, "--lang", state().LanguageIndex == kLanguageChinese ? "zh" : "en",
                 "--sections", "embedded"});
      EXPECT_TRUE(run.waitForFinished(testsupport::programWaitMs()));
      outcome.exitCode = run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1;
      outcome.err = QString::fromUtf8(run.readAllStandardError());
      break;
    }
    case Writer::BookExport: {
      bool seen = false;
      testing::whenShown<FrmCommuBook>(
          [&](FrmCommuBook &dialog) {
            files.answer(name);
            dialog.CommandOutput->click();
            dialog.CommandCancel->click();
          },
          &seen);
      window->MnuCommBook->trigger();
      EXPECT_TRUE(seen) << "the book dialog opened";
      break;
    }
    case Writer::TestDataSave: {
      FrmTestData dialog;
      files.answer(name);
      dialog.Command1[FrmTestData::cmdSave]->click();
      break;
    }
    }
    outcome.messages = box.texts();
    return outcome;
  }

  void walkTheReasons(Writer writer);

  // Walks every form of name with one writer: the data opened by their real
  // name and through the link, in both languages.
  void walkTheForms(Writer writer) {
    for (const bool throughTheLink : {false, true}) {
      for (const int language : {kLanguageEnglish, kLanguageChinese}) {
        int n = 0;
        for (const NameForm &form : kForms) {
          SCOPED_TRACE(std::string(writerName(writer)) + ", " + form.what +
                       (throughTheLink ? ", the data opened through the link" : "") +
                       (language == kLanguageChinese ? ", in Chinese" : ", in English"));
          UserFileScene scene;
          const QString opened = throughTheLink ? scene.linkFile() : scene.dataFile();
          openWindow(scene, opened, language);
          const QString other = scene.file(QStringLiteral("other%1").arg(++n));
          QDir().mkpath(other);
          checkOne(writer, form, scene, opened, form.make(scene, other), other);
        }
      }
    }
  }

  void checkOne(Writer writer, const NameForm &form, UserFileScene &scene, const QString &opened,
                const QString &name, const QString &other) {
    const QString what = printtest::whatIsAt(name);
    const QStringList entries = entriesOf(scene, other);
    const Outcome got = write(writer, scene, opened, name);
    const Verdict expect = expectedOf(form, writer);
    const QString named = form.file ? scene.file(QString::fromLatin1(form.file)) : name;
    // A data file named as its own companion is named as the save took it:
    // through a link, the file the link leads to.
    const QString saved = QFileInfo(name).isSymLink() ? QFileInfo(name).canonicalFilePath() : name;
    expectOutcome(writer, expect, got, name, expect == Verdict::OwnCompanion ? saved : named,
                  form.reason);

    if (expect != Verdict::Written && expect != Verdict::SavedElsewhere) {
      scene.expectDataFilesAsTheyWere();
      EXPECT_EQ(printtest::whatIsAt(name), what) << "what stood there stays";
      EXPECT_EQ(entriesOf(scene, other), entries) << "nothing new is left";
      return;
    }
    // Written: the file the name leads to, and a save's channel file beside
    // it; nothing else is new.
    const QString target = QFileInfo(name).canonicalFilePath();
    ASSERT_FALSE(target.isEmpty()) << "a file is there";
    scene.expectDataFilesAsTheyWere(target == scene.file(QStringLiteral("store/x.ted")));
    const QByteArray bytes = testsupport::readFile(target);
    QStringList made{target};
    switch (writer) {
    case Writer::SaveAs: {
      const QString channels = companionPath(target, QStringLiteral("fre"));
      made << channels;
      EXPECT_EQ(bytes, scene.dat);
      EXPECT_EQ(testsupport::readFile(channels), scene.fre);
      EXPECT_FALSE(platform::namesSameFile(target, scene.dataFile()));
      break;
    }
    case Writer::PrintDialog:
    case Writer::PrintPdf:
      EXPECT_TRUE(bytes.startsWith("%PDF")) << "a PDF";
      break;
    case Writer::BookExport:
      EXPECT_EQ(bytes.size(), kCommBookBytes) << "a book";
      break;
    case Writer::TestDataSave:
      EXPECT_EQ(bytes.size(), kTedFileSize) << "test data";
      break;
    }
    QStringList added = entriesOf(scene, other);
    for (const QString &entry : entries)
      added.removeOne(entry);
    for (const QString &entry : entries)
      made.removeOne(entry);
    added.sort();
    made.sort();
    EXPECT_EQ(added, made) << "only the chosen file is new";
  }

  // The writer's message for a refusal or a failure: `reason` after the
  // file's name.
  static QString failureText(Writer writer, const QString &file, const QString &reason) {
    if (writer == Writer::PrintDialog || writer == Writer::PrintPdf)
      return messageText(MessageText::PrintFileUnwritable)
          .arg(QDir::toNativeSeparators(file), reason);
    return "file error.\r\n" + QDir::toNativeSeparators(file) + ": " + reason;
  }

  // The message a writer shows, or what printpdf says.
  static void expectMessage(Writer writer, const Outcome &got, const QString &text) {
    if (writer == Writer::PrintPdf) {
      EXPECT_EQ(got.exitCode, 1) << got.err.toStdString();
      EXPECT_TRUE(got.err.contains(QString(text).replace(u'\n', u' '))) << got.err.toStdString();
      return;
    }
    const QString shown = writer == Writer::PrintDialog
                              ? printText(printTexts().PrintTextFailed) + "\n" + text
                              : text;
    EXPECT_EQ(got.messages, QStringList{shown});
  }

  static void expectOutcome(Writer writer, Verdict expect, const Outcome &got, const QString &name,
                            const QString &named, MessageText reason) {
    const bool pdf = writer == Writer::PrintDialog || writer == Writer::PrintPdf;
    switch (expect) {
    case Verdict::Written:
    case Verdict::SavedAsItWas:
    case Verdict::SavedElsewhere:
      EXPECT_EQ(got.messages, QStringList{});
      EXPECT_EQ(got.exitCode, 0) << got.err.toStdString();
      break;
    case Verdict::OverOpenData:
      if (writer == Writer::PrintPdf) {
        // A wrong command line, found before the data are opened.
        EXPECT_EQ(got.exitCode, 2) << got.err.toStdString();
        EXPECT_TRUE(got.err.contains("the PDF would replace " + named)) << got.err.toStdString();
      } else {
        expectMessage(
            writer, got,
            pdf ? messageText(MessageText::PrintOverDataFile).arg(named)
                : failureText(writer, name, messageText(MessageText::ReplacesOpenData).arg(named)));
      }
      break;
    case Verdict::OwnName:
      expectMessage(
          writer, got,
          pdf ? messageText(MessageText::PdfOwnName).arg(named)
              : failureText(writer, named,
                            messageText(writer == Writer::SaveAs ? MessageText::SaveOwnName
                                                                 : MessageText::WriterOwnName)));
      break;
    case Verdict::NoFileThere:
      expectMessage(writer, got, failureText(writer, name, messageText(reason)));
      EXPECT_FALSE(messageText(reason).isEmpty());
      break;
    case Verdict::OwnCompanion:
      expectMessage(writer, got,
                    failureText(writer, named,
                                messageText(MessageText::OwnCompanion).arg(QStringLiteral("fre"))));
      break;
    case Verdict::Asked:
      ASSERT_EQ(got.messages.size(), 1);
      EXPECT_TRUE(got.messages[0].startsWith(messageText(MessageText::AlsoReplaces)))
          << got.messages[0].toStdString();
      break;
    }
  }

  QByteArray savedLcAll;
  std::unique_ptr<frmMain> window;
  platform::ScriptedFileDialog files;
  printtest::TestPrintSystem printers;
  DialogPrinterChooser chooser;
  QString printed;
  PrinterDialogSeam::Script script =
      printerDialogs().script([this](QWidget *, QPrinter &printer, bool) {
        printer.setOutputFileName(printed);
        return true;
      });
  // The chooser of a fresh program.
  struct ChooserInstalled {
    explicit ChooserInstalled(PrinterChooser *c) { setPrinterChooser(c); }
    ~ChooserInstalled() { setPrinterChooser(nullptr); }
  } chooserInstalled{&chooser};
};

TEST_F(UserFileTest, SaveAsMeetsEveryFormOfName) {
  walkTheForms(Writer::SaveAs);
}

TEST_F(UserFileTest, APrintToAFileMeetsEveryFormOfName) {
  walkTheForms(Writer::PrintDialog);
}

TEST_F(UserFileTest, ABookExportMeetsEveryFormOfName) {
  walkTheForms(Writer::BookExport);
}

TEST_F(UserFileTest, ATestDataSaveMeetsEveryFormOfName) {
  walkTheForms(Writer::TestDataSave);
}

// printpdf starts a program for each name: a fixture of its own.
using PrintPdfNameTest = UserFileTest;

TEST_F(PrintPdfNameTest, PrintPdfMeetsEveryFormOfName) {
  walkTheForms(Writer::PrintPdf);
}

// ---- The system's reasons ----------------------------------------------------------------

// A reason the system gives a write, and how it comes about: a name that
// makes it (below `folder`), or, where no name can make it for every user
// (a read-only file system, no right to write, a full disk, a quota, a
// file-size limit), the platform's answer for the program's writes.
struct SystemReason {
  const char *what;
  int error;        // errno; 0 for a pipe or a device
  MessageText text; // the text that gives it
  QString (*name)(const QString &folder);
};

QString aNewName(const QString &folder) {
  return folder + "/new.dat";
}

// clang-format off
const SystemReason kReasons[] = {
    {"no space left", ENOSPC, MessageText::NoSpaceLeft, aNewName},
    {"a quota", EDQUOT, MessageText::QuotaExceeded, aNewName},
    {"a file-size limit", EFBIG, MessageText::FileTooLarge, aNewName},
    {"a read-only file system", EROFS, MessageText::ReadOnlyFileSystem, aNewName},
    {"no right to write", EACCES, MessageText::PermissionDenied, aNewName},
    {"a folder", EISDIR, MessageText::IsAFolder,
     [](const QString &f) { QDir().mkdir(f + "/folder.dat"); return f + "/folder.dat"; }},
    {"not a file", 0, MessageText::NotAFile,
     [](const QString &f) {
       ::mkfifo(QFile::encodeName(f + "/pipe.dat").constData(), 0600);
       return f + "/pipe.dat";
     }},
    {"a loop of links", ELOOP, MessageText::LoopOfLinks,
     [](const QString &f) { QFile::link(f + "/loop.dat", f + "/loop.dat"); return f + "/loop.dat"; }},
    {"no such folder", ENOENT, MessageText::NoSuchFile, [](const QString &f) { return f + "/missing/new.dat"; }},
    {"a file on the way", ENOTDIR, MessageText::NotAFolder,
     [](const QString &f) {
       QFile plain(f + "/plain");
       plain.open(QIODevice::WriteOnly);
       return f + "/plain/new.dat";
     }},
};
// clang-format on

// Whether the platform's answer stands in for the reason: no name makes it.
bool injected(const SystemReason &reason) {
  return reason.name == aNewName;
}

class WriteFailure {
public:
  explicit WriteFailure(int error) { platform::setWriteFailureForTests(error); }
  ~WriteFailure() { platform::setWriteFailureForTests(0); }
  WriteFailure(const WriteFailure &) = delete;
  WriteFailure &operator=(const WriteFailure &) = delete;
};

// Every reason, with every writer that can meet it, in both languages: the
// message names the file and gives the reason in the program's language,
// never in the system's English words; nothing was written.
void UserFileTest::walkTheReasons(Writer writer) {
  for (const int language : {kLanguageEnglish, kLanguageChinese}) {
    for (const SystemReason &reason : kReasons) {
      if (writer == Writer::PrintPdf && injected(reason))
        continue; // a program of its own: only what a name makes reaches it
      SCOPED_TRACE(std::string(writerName(writer)) + ", " + reason.what +
                   (language == kLanguageChinese ? ", in Chinese" : ", in English"));
      UserFileScene scene;
      openWindow(scene, scene.dataFile(), language);
      const QString folder = scene.file(QStringLiteral("out"));
      QDir().mkpath(folder);
      const QString name = reason.name(folder);
      const QString what = printtest::whatIsAt(name);
      const QStringList entries = printtest::folderEntries(folder);
      Outcome got;
      {
        std::optional<WriteFailure> failing;
        if (injected(reason))
          failing.emplace(reason.error);
        got = write(writer, scene, scene.dataFile(), name);
      }
      const bool diskFull = writer == Writer::SaveAs && reason.error == ENOSPC;
      const QString text = messageText(diskFull ? MessageText::DiskFull : reason.text);
      EXPECT_FALSE(text.isEmpty());
      expectMessage(writer, got, failureText(writer, name, text));
      const QString said = got.messages.join(u'|') + got.err;
      if (language == kLanguageChinese) {
        EXPECT_FALSE(said.contains(reason.error != 0
                                       ? QString::fromLocal8Bit(std::strerror(reason.error))
                                       : QStringLiteral("Not a file")))
            << said.toStdString();
      }
      scene.expectDataFilesAsTheyWere();
      EXPECT_EQ(printtest::whatIsAt(name), what) << "what stood there stays";
      EXPECT_EQ(printtest::folderEntries(folder), entries) << "nothing is left";
    }
  }
}

TEST_F(UserFileTest, SaveAsSaysEveryReasonInTheProgramsLanguage) {
  walkTheReasons(Writer::SaveAs);
}

TEST_F(UserFileTest, APrintToAFileSaysEveryReasonInTheProgramsLanguage) {
  walkTheReasons(Writer::PrintDialog);
}

TEST_F(UserFileTest, ABookExportSaysEveryReasonInTheProgramsLanguage) {
  walkTheReasons(Writer::BookExport);
}

TEST_F(UserFileTest, ATestDataSaveSaysEveryReasonInTheProgramsLanguage) {
  walkTheReasons(Writer::TestDataSave);
}

TEST_F(PrintPdfNameTest, PrintPdfSaysEveryReasonANameMakesInTheProgramsLanguage) {
  walkTheReasons(Writer::PrintPdf);
}

} // namespace
} // namespace kt36::mainwin
