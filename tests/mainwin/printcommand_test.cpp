// The main window's hidden print command: it stays hidden, and its action
// opens the selection dialog, which runs the real print driver into a PDF
// (a printer chooser put in place of the print dialog). The PDF is read
// back with poppler-utils; a missing tool fails the test.

#include "print/FrmPrintList.h"
#include "print/printdriver.h"
#include "print/printtext.h"
#include "tests/mainwin/windowfixture.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

namespace kt36::mainwin::testing {
namespace {

QString toolOutput(const QString &program, const QStringList &args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForStarted(testsupport::programWaitMs())) {
    ADD_FAILURE() << program.toStdString() << " cannot be started (install poppler-utils)";
    return QString();
  }
  p.waitForFinished(testsupport::programWaitMs());
  return QString::fromUtf8(p.readAllStandardOutput());
}

class PrintCommandTest : public WindowFixture {
protected:
  void SetUp() override {
    WindowFixture::SetUp();
    RegisterProgramDialogs(); // the real dialogs in place of the recorders
    InitPrintText();
    printRun() = {};
  }
  void TearDown() override {
    setPrinterChooser(nullptr);
    printRun() = {};
    WindowFixture::TearDown();
  }
};

TEST_F(PrintCommandTest, TheHiddenCommandPrintsTheTickedSectionsThroughTheDriver) {
  frmMain &win = load();
  EXPECT_FALSE(win.mnuFilePrint->isVisible());
  const QString pdf = dir.file(QStringLiteral("print.pdf"));
  PdfPrinterChooser chooser(pdf);
  setPrinterChooser(&chooser);

  // Nothing ticked first: the warning, and the dialog stays; then the
  // channels and the alarm.
  bool seen = false;
  whenShown<FrmPrintList>(
      [](FrmPrintList &form) {
        form.Command1->click();
        EXPECT_FALSE(form.isHidden());
        form.Check1[FrmPrintList::chkEmergencyAlarm]->click();
        form.Check1[FrmPrintList::chkChannels]->click();
        form.Command1->click();
      },
      &seen);
  win.mnuFilePrint->trigger();
  ASSERT_TRUE(seen);
  EXPECT_EQ(boxes.texts(), QStringList({QStringLiteral("Please select printing items.")}));
  EXPECT_TRUE(printRun().PrintOK);
  EXPECT_FALSE(IsDataChanged());
  EXPECT_FALSE(win.mnuFilePrint->isVisible()) << "the command stays hidden";

  // The built-in data hold eight channels: two pages of them, then the alarm.
  const QString info = toolOutput(QStringLiteral("pdfinfo"), {pdf});
  const auto pages = QRegularExpression(QStringLiteral(R"(Pages:\s+(\d+))")).match(info);
  ASSERT_TRUE(pages.hasMatch()) << info.toStdString();
  const int count = pages.captured(1).toInt();
  EXPECT_GE(count, 3);
  const QString text = toolOutput(QStringLiteral("pdftotext"),
                                  {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  EXPECT_TRUE(text.contains(QStringLiteral("Channel Information")));
  EXPECT_TRUE(text.contains(QStringLiteral("Channel VFO2")));
  EXPECT_TRUE(text.contains(QStringLiteral("Emergency Alarm")));
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral(R"(-\s*%1\s*-)").arg(count))));
  for (QWidget *w : QApplication::topLevelWidgets())
    EXPECT_FALSE(w->inherits("kt36::FrmPrintList") && w->isVisible());
}

// dialogrun opens the selection dialog: Cancel leaves the file as it was, and
// OK with nothing ticked is refused with the dialog's warning.
TEST_F(PrintCommandTest, DialogrunOpensTheSelectionDialog) {
  const QString in = dir.file(QStringLiteral("in.dat"));
  ASSERT_TRUE(SaveDataFileAs(in));
  const auto dialogrun = [&](const char *press, const QString &out, QString *said) {
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral(KT36_BINARY_DIR "/tools/dialogrun/dialogrun"),
               {QString::fromLatin1(press), in, out, QStringLiteral("FrmPrintList")});
    EXPECT_TRUE(tool.waitForFinished(testsupport::programWaitMs()));
    *said = QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError());
    return tool.exitCode();
  };
  QString said;
  const QString cancelled = dir.file(QStringLiteral("cancelled.dat"));
  ASSERT_EQ(dialogrun("--cancel", cancelled, &said), 0) << said.toStdString();
  QFile a(in), b(cancelled);
  ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
  EXPECT_EQ(a.readAll(), b.readAll());
  EXPECT_EQ(dialogrun("--accept", dir.file(QStringLiteral("accepted.dat")), &said), 1);
  EXPECT_TRUE(said.contains(QStringLiteral("Please select printing items."))) << said.toStdString();
}

} // namespace
} // namespace kt36::mainwin::testing
