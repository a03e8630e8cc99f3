// Printing from the selection dialog FrmPrintList through the print dialog,
// answered as the user would answer it (a paper, a printer, a file): a block
// taller than a small paper goes on over the next page; a print to a file that
// fails leaves whatever the path named and says why; with no printer the
// message says why. The printers are the test's own, never the machine's.

#include "tests/print/printtest.h"

#include "core/langtext.h"
#include "print/FrmPrintList.h"
#include "print/printsystem.h"
#include "tests/print/pdftools.h"
#include "tools/common/fulldata.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace {

// What the user picks in the print dialog (or the print set-up dialog).
struct DialogAnswer {
  QString file; // print to this file; empty: to the printer
  QPageSize paper = QPageSize(QPageSize::A4);
};

class PrintDialogTest : public ::testing::Test {
protected:
  // The print dialogs answer `answer` while the test runs; `asked` counts
  // them, `askedSetup` the print set-up dialogs among them.
  PrintDialogTest()
      : script(printerDialogs().script([this](QWidget *, QPrinter &printer, bool setupDialog) {
          ++asked;
          askedSetup += setupDialog ? 1 : 0;
          printer.setPageSize(answer.paper);
          printer.setOutputFileName(answer.file);
          return true;
        })) {
    setPrinterChooser(&chooser);
  }
  ~PrintDialogTest() override { setPrinterChooser(nullptr); }

  // Opens the selection dialog, ticks the items, uses Set first when asked
  // to, and presses OK. True when the dialog closed (the run went to its
  // end).
  bool printFromTheDialog(std::initializer_list<int> items, bool set = false) {
    FrmPrintList form;
    form.show();
    if (set)
      form.CommandSet->click();
    for (const int item : items)
      form.Check1[item]->click();
    form.Command1->click();
    return form.isHidden();
  }

  // Every item of the dialog, printed to `path` under a file-size limit (0:
  // none) where a disk or a limit cuts the PDF short: the dialog stays open
  // and says why in one message, whose text comes back.
  static constexpr std::initializer_list<int> kEveryItem = {
      FrmPrintList::chkChannels,        FrmPrintList::chkOptions,       FrmPrintList::chkDtmf,
      FrmPrintList::chkTwoTone,         FrmPrintList::chkFiveTone,      FrmPrintList::chkCommBook,
      FrmPrintList::chkEmbeddedMessage, FrmPrintList::chkEmergencyAlarm};
  QString printEveryItemFailing(const QString &path, rlim_t fileSizeLimit) {
    install.box.clear();
    answer.file = path;
    {
      std::unique_ptr<FileSizeLimit> limit;
      if (fileSizeLimit != 0)
        limit = std::make_unique<FileSizeLimit>(fileSizeLimit);
      EXPECT_FALSE(printFromTheDialog(kEveryItem)) << "the dialog stays open";
    }
    EXPECT_FALSE(printRun().PrintOK);
    EXPECT_EQ(install.box.texts().size(), 1);
    return install.box.texts().value(0);
  }

  PrintInstall install;
  TestPrintSystem printers;
  // The program's chooser, fresh for each test as in a fresh program.
  DialogPrinterChooser chooser;
  DialogAnswer answer;
  int asked = 0;
  int askedSetup = 0;
  PrinterDialogSeam::Script script;
};

// ---- Paper -----------------------------------------------------------------------------

// Labels of a block's rows from the third to the last that the narrow paper
// leaves readable (a longer label overlaps its value, as on any paper).
QStringList channelRowLabels() {
  return {"Spacing",   "Opt Signal",  "Busy Lock", "TX Inhibit",
          "Compander", "Talk Around", "Scan Add"};
}

// A7 holds less than one channel block below its header: each block goes on
// over the next page under the heading, every row above the footer.
TEST_F(PrintDialogTest, OnPaperShorterThanABlockEveryRowPrintsAboveTheFooter) {
  constexpr int kChannels = 3;
  useMemoryChannels(kChannels);
  for (int n = 0; n < kChannels; ++n)
    state().ChannelList[static_cast<std::size_t>(n)].Name.assign(
        QStringLiteral("CH%1").arg(n + 1).toStdString());
  answer = {install.scratch.file("a7.pdf"), QPageSize(QPageSize::A7)};

  ASSERT_TRUE(printFromTheDialog({FrmPrintList::chkChannels}));
  EXPECT_EQ(asked, 1);
  const int pages = pageCount(answer.file);
  ASSERT_GT(pages, kChannels) << "each block takes more than one A7 page";
  EXPECT_TRUE(run("pdfinfo", {answer.file}).out.contains("210 x 297 pts")); // A7
  expectFootersAndNothingBelowThem(answer.file, pages, Sides::TitleMayOverhang);
  QString all;
  for (int p = 1; p <= pages; ++p) {
    const QString text = pageText(answer.file, p);
    EXPECT_TRUE(text.contains("Channel Information")) << "page " << p;
    all += text;
  }
  for (const QString &label : channelRowLabels())
    EXPECT_EQ(all.count(label), kChannels) << label.toStdString();
  for (int n = 1; n <= kChannels; ++n) {
    EXPECT_EQ(all.count(QStringLiteral("Channel %1\n").arg(n)), 1) << n;
    EXPECT_EQ(all.count(QStringLiteral("CH%1").arg(n)), 1) << n;
  }
  EXPECT_TRUE(install.box.shown().empty());
}

// ---- A print to a file that fails -----------------------------------------------------

// A PDF already at the path, as an earlier print left it.
QByteArray anEarlierPdf(PrintInstall &install) {
  const QString earlier = install.scratch.file("earlier.pdf");
  PdfPrinterChooser chooser(earlier);
  setPrinterChooser(&chooser);
  printRun().PrintItem.fill(0);
  printRun().PrintItem[8] = 1;
  EXPECT_TRUE(PrintSelectedItems());
  setPrinterChooser(nullptr);
  QFile f(earlier);
  f.open(QIODevice::ReadOnly);
  const QByteArray bytes = f.readAll();
  f.remove();
  return bytes;
}

TEST_F(PrintDialogTest, AFailingPrintToAFileLeavesWhatThePathNamedAndSaysWhy) {
  const QByteArray earlierPdf = anEarlierPdf(install);
  ASSERT_FALSE(earlierPdf.isEmpty());
  answer.file = install.scratch.file("whole.pdf");
  ASSERT_TRUE(printFromTheDialog(kEveryItem));
  const qint64 wholeSize = QFileInfo(answer.file).size();
  QFile::remove(answer.file);
  expectFailingOutputsLeaveThePath(
      install.scratch, earlierPdf, wholeSize, [&](const QString &path, rlim_t fileSizeLimit) {
        const QString text = printEveryItemFailing(path, fileSizeLimit);
        EXPECT_TRUE(text.startsWith("Printing failed.\nThe file")) << text.toStdString();
        return text;
      });
}

// The same run to a new file, and over the earlier PDF, puts the whole PDF
// in place.
TEST_F(PrintDialogTest, ASuccessfulPrintToAFilePutsTheWholePdfInPlace) {
  const QByteArray earlierPdf = anEarlierPdf(install);
  for (const bool overEarlier : {false, true}) {
    const QString path = install.scratch.file(overEarlier ? "over.pdf" : "new.pdf");
    if (overEarlier)
      install.scratch.write("over.pdf", earlierPdf);
    answer.file = path;
    const QStringList entries = folderEntries(install.scratch.path());
    ASSERT_TRUE(printFromTheDialog({FrmPrintList::chkCommBook, FrmPrintList::chkEmbeddedMessage}));
    EXPECT_EQ(pageCount(path), 2);
    EXPECT_TRUE(pageText(path, 1).contains("Communication Book"));
    QStringList expected = entries;
    if (!overEarlier) {
      expected << "new.pdf";
      expected.sort();
    }
    EXPECT_EQ(folderEntries(install.scratch.path()), expected) << "no temporary is left";
  }
  EXPECT_TRUE(install.box.shown().empty());
}

// The full file, printed from the dialog over an earlier PDF that a file-size
// limit or a full disk cuts short near the PDF's end (where the font data go
// out in one large write): the dialog stays open, the message names the file
// and the system's reason in the language of the run, and the earlier PDF
// stays as it was. Every cut in Chinese, one of each in English. (A fixture
// of its own: its prints of the full file take longer than the other tests
// of the dialog.)
class PrintDialogCutShortTest : public PrintDialogTest {};

TEST_F(PrintDialogCutShortTest, AFullFileCutShortNearItsEndFailsAndLeavesTheEarlierPdf) {
  const QByteArray earlierPdf = anEarlierPdf(install);
  ASSERT_FALSE(earlierPdf.isEmpty());
  kt36::fulldata::fillFullData();
  for (const int language : {kLanguageChinese, kLanguageEnglish}) {
    SCOPED_TRACE(language);
    setLanguage(language);
    answer.file = install.scratch.file("whole.pdf");
    ASSERT_TRUE(printFromTheDialog(kEveryItem));
    const qint64 wholeSize = QFileInfo(answer.file).size();
    QFile::remove(answer.file);
    expectCutShortPrintsLeaveTheEarlierPdf(
        install.scratch, language, earlierPdf, wholeSize,
        [this](const QString &path, rlim_t limit) { return printEveryItemFailing(path, limit); },
        language == kLanguageChinese ? Cuts::Every : Cuts::OneOfEach);
  }
  setLanguage(kLanguageEnglish);
}

// ---- The open data file ------------------------------------------------------------------

// Print to File with the name of the open data file, or of its channel or
// test-data file, by whatever name or link: the run is refused before
// anything is written, the message names the file in the language of the
// run, the dialog stays open, and the data open again as they were. A PDF
// beside them prints.
TEST_F(PrintDialogTest, APrintToAFileOfTheOpenDataIsRefused) {
  useMemoryChannels(13);
  const QString dataFile = install.scratch.file("radio.dat");
  const QString ted = install.scratch.file("radio.ted");
  ASSERT_TRUE(WriteDataFile(dataFile));
  ASSERT_EQ(ReadDataFile(dataFile), OpenResult::Loaded);
  const std::vector<NameOfADataFile> cases = namesOfTheDataFiles(install.scratch, dataFile);
  const QByteArray dat = install.scratch.read("radio.dat");
  const QByteArray channels = install.scratch.read("radio.fre");
  const struct {
    int language;
    const char *text; // %1: the file
  } languages[] = {
      {kLanguageEnglish, "Printing failed.\nThe PDF would replace \"%1\", a file of the open "
                         "data. Choose another file for the PDF."},
      {kLanguageChinese, "打印失败。\nPDF 将替换打开的数据的文件“%1”。请为 PDF 选择其他文件。"},
  };
  for (const auto &l : languages) {
    setLanguage(l.language);
    for (const auto &c : cases) {
      SCOPED_TRACE(c.what);
      install.box.clear();
      answer.file = c.name;
      EXPECT_FALSE(printFromTheDialog({FrmPrintList::chkChannels})) << "the dialog stays open";
      EXPECT_EQ(install.box.texts(),
                QStringList{QString::fromUtf8(l.text).arg(QDir::toNativeSeparators(c.file))});
      EXPECT_EQ(install.scratch.read("radio.dat"), dat);
      EXPECT_EQ(install.scratch.read("radio.fre"), channels);
      EXPECT_FALSE(QFileInfo::exists(ted));
    }
  }
  setLanguage(kLanguageEnglish);

  state().WorkingData.ChannelCount = 0;
  ASSERT_EQ(ReadDataFile(dataFile), OpenResult::Loaded);
  EXPECT_EQ(state().WorkingData.ChannelCount, 13);
  install.box.clear();
  answer.file = install.scratch.file("radio.pdf");
  EXPECT_TRUE(printFromTheDialog({FrmPrintList::chkChannels}));
  EXPECT_GE(pageCount(answer.file), 1);
  EXPECT_TRUE(install.box.texts().isEmpty());
}

// ---- The printer is made when it is needed ---------------------------------------------------

// Opening the dialog and ticking its items leave the print system alone: the
// printer is made when OK asks for it.
TEST_F(PrintDialogTest, ThePrinterIsMadeByPrintNotByOpeningTheDialog) {
  answer.file = install.scratch.file("made.pdf");
  {
    FrmPrintList form;
    form.show();
    form.CommandSelAll->click();
    form.CommandClrAll->click();
    form.Check1[FrmPrintList::chkCommBook]->click();
    EXPECT_EQ(printers.printersMade, 0) << "opening the dialog made the printer";
    EXPECT_EQ(printers.listsAsked, 0) << "opening the dialog asked for the printers";
    form.Command1->click();
    EXPECT_TRUE(form.isHidden());
  }
  EXPECT_EQ(printers.printersMade, 1);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(pageCount(answer.file), 1);
}

// ---- No printer ---------------------------------------------------------------------------

// The print dialog gives a printer that cannot start: the message says
// whether the machine has no printer at all, or has printers but none was
// chosen.
TEST_F(PrintDialogTest, WithNoPrinterTheMessageSaysWhy) {
  const struct {
    QStringList installed;
    QString reason;
  } cases[] = {
      {{}, "No printer is installed."},
      {{"Office", "Lab"}, "No printer is chosen."},
  };
  for (const auto &c : cases) {
    printers.installed = c.installed;
    for (const bool set : {true, false}) {
      install.box.clear();
      asked = askedSetup = 0;
      answer.file.clear();
      EXPECT_FALSE(printFromTheDialog({FrmPrintList::chkCommBook}, set));
      EXPECT_EQ(askedSetup, set ? 2 : 0) << "Set, then the run, asked with the set-up dialog";
      ASSERT_EQ(install.box.shown().size(), 1u) << c.reason.toStdString() << set;
      EXPECT_EQ(install.box.shown()[0].text, "Printing failed.\n" + c.reason) << set;
    }
  }

  // A file chosen next in the print dialog is printed to.
  install.box.clear();
  answer.file = install.scratch.file("after.pdf");
  EXPECT_TRUE(printFromTheDialog({FrmPrintList::chkCommBook}));
  EXPECT_EQ(pageCount(answer.file), 1);
  EXPECT_TRUE(install.box.shown().empty());
}

// ---- The language of a failure ------------------------------------------------------------

// The reasons of a failed print are the program's own texts in the language of
// the run. A path that names no file is refused before the print opens it.
TEST_F(PrintDialogTest, AFailedPrintSaysWhyInTheProgramsLanguage) {
  const QString pipe = install.scratch.file("pipe.pdf");
  const QString missing = install.scratch.file("missing/folder.pdf");
  const QString nativePipe = QDir::toNativeSeparators(pipe);
  // The message, or its start where the system's own reason follows (in
  // the words of the system and of Qt).
  const struct {
    int language;
    QString file; // empty: the printer
    QString message;
    bool systemReasonFollows;
    QStringList installed = {}; // the printers the system lists
  } cases[] = {
      {kLanguageEnglish, pipe,
       "Printing failed.\nThe file \"" + nativePipe + "\" cannot be written: Not a file.", false},
      {kLanguageChinese, pipe,
       QString::fromUtf8("打印失败。\n无法写入文件“") + nativePipe +
           QString::fromUtf8("”：不是文件。"),
       false},
      {kLanguageChinese, missing,
       QString::fromUtf8("打印失败。\n无法写入文件“") + QDir::toNativeSeparators(missing) +
           QString::fromUtf8("”："),
       true},
      {kLanguageEnglish, QString(), "Printing failed.\nNo printer is installed.", false},
      {kLanguageChinese, QString(), QString::fromUtf8("打印失败。\n没有安装打印机。"), false},
      {kLanguageChinese,
       QString(),
       QString::fromUtf8("打印失败。\n没有选择打印机。"),
       false,
       {"Office"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.message.toStdString());
    printers.installed = c.installed;
    setLanguage(c.language);
    install.box.clear();
    answer.file = c.file;
    const int reader = c.file == pipe ? makePipeWithReader(c.file) : -1;
    EXPECT_FALSE(printFromTheDialog({FrmPrintList::chkCommBook})) << "the dialog stays open";
    EXPECT_EQ(install.box.texts().size(), 1) << install.box.texts().join('|').toStdString();
    const QString shown = install.box.texts().value(0);
    if (c.systemReasonFollows)
      EXPECT_TRUE(shown.startsWith(c.message) && shown.size() > c.message.size() + 1 &&
                  shown.endsWith(QString::fromUtf8("。")))
          << shown.toStdString();
    else
      EXPECT_EQ(shown, c.message);
    if (reader >= 0) {
      expectNothingInPipe(reader);
      QFile::remove(c.file);
    }
  }
  setLanguage(kLanguageEnglish);
}

} // namespace
