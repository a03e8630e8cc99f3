// tools/dialogrun end to end: the built tool over the built program's files.

#include "core/datafiles.h"
#include "tests/testsupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <initializer_list>
#include <string>
#include <utility>

namespace {

const QString kTool = QStringLiteral(KT36_BINARY_DIR "/tools/dialogrun/dialogrun");
const QString kInit = QStringLiteral(KT36_PROGRAM_DIR "/Init/KT-36_1");

using testsupport::readFile;

struct ToolRun {
  int exitCode = -1;
  QString out;
  QString err;
};

ToolRun dialogrun(const QStringList &arguments) {
  QProcess tool;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  tool.setProcessEnvironment(env);
  tool.start(kTool, arguments);
  if (!tool.waitForFinished(testsupport::programWaitMs())) {
    tool.kill();
    tool.waitForFinished();
    return {};
  }
  return {tool.exitCode(), QString::fromLocal8Bit(tool.readAllStandardOutput()),
          QString::fromLocal8Bit(tool.readAllStandardError())};
}

} // namespace

TEST(DialogRun, AnInitFileOpenedAndSavedThroughCancelComesOutTheSame) {
  testsupport::ScratchDir dir;
  const QString out = dir.file(QStringLiteral("out.dat"));
  const ToolRun run = dialogrun({QStringLiteral("--cancel"), kInit + QStringLiteral(".dat"), out,
                                 QStringLiteral("FrmModel")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(readFile(out), readFile(kInit + QStringLiteral(".dat")));
  EXPECT_EQ(readFile(dir.file(QStringLiteral("out.fre"))),
            readFile(kInit + QStringLiteral(".fre")));
  EXPECT_FALSE(readFile(out).isEmpty());
}

TEST(DialogRun, PressesOKAndSavesWhatTheDialogLeaves) {
  // The language dialog's OK changes no data: the file comes out the same,
  // in either language.
  testsupport::ScratchDir dir;
  const QString out = dir.file(QStringLiteral("chosen"));
  const ToolRun run =
      dialogrun({QStringLiteral("--lang"), QStringLiteral("zh"), QStringLiteral("--accept"),
                 kInit + QStringLiteral(".dat"), out, QStringLiteral("FrmLanguage")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(readFile(out + QStringLiteral(".dat")), readFile(kInit + QStringLiteral(".dat")));
}

TEST(DialogRun, OpensTheFiveToneSubDialogsOnTheirOwn) {
  testsupport::ScratchDir dir;
  const QString in = kInit + QStringLiteral(".dat");
  // The tone set's OK with nothing touched stores every tone as it was.
  const QString tones = dir.file(QStringLiteral("tones.dat"));
  ToolRun run = dialogrun({QStringLiteral("--accept"), in, tones, QStringLiteral("Frm5ToneDefTS")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(readFile(tones), readFile(in));
  // The composer's OK as it opens: a data message from caller "12345"
  // without text, into call-list entry 0.
  const QString composed = dir.file(QStringLiteral("composed.dat"));
  run = dialogrun({QStringLiteral("--accept"), in, composed, QStringLiteral("FrmSpecial")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_FALSE(readFile(in).contains("E1E2345E"));
  EXPECT_TRUE(readFile(composed).contains("E1E2345E"));
  run = dialogrun({QStringLiteral("--cancel"), in, composed, QStringLiteral("FrmSpecial")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(readFile(composed), readFile(in));
}

TEST(DialogRun, RefusesWhatItCannotRunWithAClearMessage) {
  testsupport::ScratchDir dir;
  const QString in = kInit + QStringLiteral(".dat");
  const QString out = dir.file(QStringLiteral("out.dat"));
  const struct {
    const char *description;
    QStringList arguments;
    int exitCode;
    const char *said;
  } cases[] = {
      {"an unknown dialog",
       {QStringLiteral("--cancel"), in, out, QStringLiteral("FrmNothing")},
       1,
       "unknown dialog FrmNothing; the dialogs are: FrmModel"},
      {"a radio operation is no dialog",
       {QStringLiteral("--cancel"), in, out, QStringLiteral("RadioRead")},
       1,
       "unknown dialog"},
      {"a missing file",
       {QStringLiteral("--cancel"), dir.file(QStringLiteral("none.dat")), out,
        QStringLiteral("FrmModel")},
       1,
       "none.dat: no such file"},
      {"a slot out of range",
       {QStringLiteral("--slot"), QStringLiteral("207"), in, out, QStringLiteral("FrmCHEdit")},
       2,
       "--slot takes a slot from 1 to 206"},
      {"both presses",
       {QStringLiteral("--accept"), QStringLiteral("--cancel"), in, out,
        QStringLiteral("FrmModel")},
       2,
       "exclude each other"},
      {"too few names", {QStringLiteral("--cancel"), in, out}, 2, "usage: dialogrun"},
  };
  for (const auto &c : cases) {
    const ToolRun run = dialogrun(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.description;
    EXPECT_TRUE(run.err.contains(QLatin1String(c.said)))
        << c.description << ": " << run.err.toStdString();
  }
  EXPECT_FALSE(QFile::exists(out));
}

TEST(DialogRun, HelpNamesTheUsageAndEveryDialog) {
  const ToolRun run = dialogrun({QStringLiteral("--help")});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(run.out.startsWith(QLatin1String("usage: dialogrun"))) << run.out.toStdString();
  for (const char *name : {"FrmCHEdit", "Frm5Tone", "FrmScan", "FrmPrintList"})
    EXPECT_TRUE(run.out.contains(QLatin1String(name))) << name;
  EXPECT_FALSE(run.out.contains(QLatin1String("RadioRead")));
}

TEST(DialogRun, AcceptInTheBatchEditorAppliesTheValuesShownThenCloses) {
  // Cancel closes as Close does: nothing changes. Accept: the default items
  // over all channels give channels 1 to 199 beside the six special ones.
  testsupport::ScratchDir dir;
  const QString in = kInit + QStringLiteral(".dat");
  const ToolRun cancelled =
      dialogrun({QStringLiteral("--cancel"), in, dir.file(QStringLiteral("same.dat")),
                 QStringLiteral("FrmCHBatch")});
  ASSERT_EQ(cancelled.exitCode, 0) << cancelled.err.toStdString();
  EXPECT_EQ(readFile(dir.file(QStringLiteral("same.fre"))),
            readFile(kInit + QStringLiteral(".fre")));

  const ToolRun accepted =
      dialogrun({QStringLiteral("--accept"), in, dir.file(QStringLiteral("all.dat")),
                 QStringLiteral("FrmCHBatch")});
  ASSERT_EQ(accepted.exitCode, 0) << accepted.err.toStdString();
  constexpr int kFreRecordBytes = 109;
  EXPECT_EQ(readFile(dir.file(QStringLiteral("all.fre"))).size(), (199 + 6) * kFreRecordBytes);
}

namespace {

// OK through each dialog on the initial file, then OK again on what the first
// run saved: the second run keeps every byte. The initial file itself comes
// through `unchanged`'s OK as it was.
void secondOkKeepsTheFile(std::initializer_list<const char *> dialogs, const char *unchanged) {
  testsupport::ScratchDir dir;
  const QString init = kInit + QStringLiteral(".dat");
  for (const char *dialog : dialogs) {
    const QString first = dir.file(QLatin1String(dialog) + QStringLiteral("1.dat"));
    const QString second = dir.file(QLatin1String(dialog) + QStringLiteral("2.dat"));
    for (const auto &[in, out] : {std::pair{init, first}, std::pair{first, second}}) {
      const ToolRun run =
          dialogrun({QStringLiteral("--accept"), in, out, QString::fromLatin1(dialog)});
      ASSERT_EQ(run.exitCode, 0) << dialog << ": " << run.err.toStdString();
    }
    EXPECT_EQ(readFile(second), readFile(first)) << dialog;
    EXPECT_FALSE(readFile(second).isEmpty()) << dialog;
  }
  EXPECT_EQ(readFile(dir.file(QLatin1String(unchanged) + QStringLiteral("1.dat"))), readFile(init));
}

} // namespace

TEST(DialogRun, DtmfAndAlarmOkOnValidValuesKeepTheFileAsItWas) {
  // The initial alarm's times of 0 s are out of range: the first OK stores
  // what the dialog shows; OK on that file then keeps every byte. The
  // initial DTMF settings are in range from the start.
  secondOkKeepsTheFile({"FrmDTMF", "FrmAlert"}, "FrmDTMF");
}

TEST(DialogRun, AnOkTheDialogRefusesEndsTheRunWithItsText) {
  // Equal kill and stun codes: the DTMF dialog refuses OK, so nothing is saved.
  testsupport::ScratchDir dir;
  kt36::DataFileType data = kt36::decodeDataFile(readFile(kInit + QStringLiteral(".dat")));
  for (kt36::DtmfShortCodeType *code :
       {&data.RadioSettings.DtmfData.KillCode, &data.RadioSettings.DtmfData.StunCode}) {
    code->Digits.assign("123");
    code->Length = 3;
  }
  const QString in = dir.file(QStringLiteral("same.dat"));
  dir.write(QStringLiteral("same.dat"), kt36::encodeDataFile(data));
  dir.write(QStringLiteral("same.fre"), readFile(kInit + QStringLiteral(".fre")));
  const QString out = dir.file(QStringLiteral("out.dat"));
  const ToolRun run = dialogrun({QStringLiteral("--accept"), in, out, QStringLiteral("FrmDTMF")});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.contains(QLatin1String("The kill code and the stun code must differ.")) ||
              run.out.contains(QLatin1String("The kill code and the stun code must differ.")))
      << run.err.toStdString();
  EXPECT_FALSE(QFile::exists(out));
}

TEST(DialogRun, OptionsAndBookOkOnValidValuesKeepTheFileAsItWas) {
  // The initial power-on message is empty, a NUL, which the options dialog's
  // OK stores as twelve blanks; OK on that file then keeps every byte. The
  // book's OK commits no cell and sorts a book that is sorted already.
  secondOkKeepsTheFile({"FrmOption", "FrmCommuBook"}, "FrmCommuBook");
}
