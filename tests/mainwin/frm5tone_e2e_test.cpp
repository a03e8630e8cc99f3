// The 5-Tone dialog end to end: opened by the main window's hidden command,
// worked as the user does, OK, saved, opened again and encoded for the radio.

#include "windowfixture.h"

#include "fivetone/Frm5Tone.h"
#include "fivetone/specialcall.h"
#include "fivetone/subdialogs.h"
#include "fivetone/tone5data.h"
#include "link/codec_fivetone.h"
#include "link/radioimage.h"

#include <QApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace kt36::mainwin::testing {
namespace {

class Frm5ToneEndToEnd : public GridEditTest {
protected:
  void SetUp() override {
    GridEditTest::SetUp();
    // The program's own openers, the 5-Tone dialog's among them.
    RegisterProgramDialogs();
    tone5().OwnId.assign("11111");
    tone5().OwnIdLength = 5;
  }
  Tone5Type &tone5() { return state().WorkingData.RadioSettings.Tone5Data; }
  Tone5CodeType &entry(int k) { return tone5().CallList[static_cast<std::size_t>(k)]; }

  // Runs the hidden 5-Tone command; `work` works the dialog once it is up.
  void runFiveToneCommand(const std::function<void(Frm5Tone &)> &work) {
    bool worked = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto *dialog = qobject_cast<Frm5Tone *>(QApplication::activeModalWidget());
      if (!dialog || worked)
        return;
      worked = true;
      poll.stop();
      dialog->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
      work(*dialog);
      if (dialog->isVisible()) { // a failed step must not hang the test
        ADD_FAILURE() << "the dialog is still open";
        dialog->done(QDialog::Rejected);
      }
    });
    poll.start(10);
    w->MnuView5Tone->trigger();
    EXPECT_TRUE(worked);
  }
  static void clickCell(Frm5Tone &d, int row, int col) {
    platform::FlexGrid *grid = d.MSHFlexGrid1;
    grid->showCell(row, col);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->viewport()->mapFrom(grid, grid->cellRect(row, col).center()));
  }
  // Saves, then opens the file again as the user does.
  void saveAndReopen() {
    const QString path = dir.file(QStringLiteral("five.dat"));
    ASSERT_TRUE(WriteDataFile(path));
    const Tone5Type saved = tone5();
    SetToneListDefaults();
    ASSERT_EQ(ReadDataFile(path), OpenResult::Loaded);
    EXPECT_TRUE(tone5() == saved);
  }
  // The call-list entry as the radio image holds it: standard, digit count,
  // period, then the digits two to a byte.
  static QByteArray imageEntry(int k, int digitBytes) {
    RadioImage image;
    EXPECT_TRUE(SetCommDataBy5Tone(image));
    const int at = memmap::fiveToneCallAddress(k);
    return QByteArray(reinterpret_cast<const char *>(image.bytes.data()) + at, 4 + digitBytes);
  }
};

TEST_F(Frm5ToneEndToEnd, TheHiddenCommandEditsTheOwnIdAndAnEntryAndTheDataKeepThem) {
  load();
  // The command stays hidden: no menu item, no tree node.
  EXPECT_FALSE(w->MnuView5Tone->isVisible());
  EXPECT_EQ(w->tvTreeView->node(QStringLiteral("N7")), nullptr);

  entry(0).Empty = 0;
  entry(0).Digits.assign("12345A1E1E1"); // an ANI call to 12345 with separator A
  entry(0).DigitCount = 11;
  const int slot = state().ChannelList[0].Slot;
  channelOf(slot).OptSignal = 3;
  channelOf(slot).FiveToneIndex = 7; // not in use: OK points it at the first entry in use

  runFiveToneCommand([this](Frm5Tone &d) {
    d.Text2->setFocus();
    d.Text2->selectAll();
    QTest::keyClicks(d.Text2, "22222");
    clickCell(d, 5, 2); // entry 4
    EXPECT_FALSE(d.Text3->isHidden());
    QTest::keyClicks(d.Text3, "77777");
    QTest::keyClick(d.Text3, Qt::Key_Return);
    QTest::keyClick(d.Combo2, Qt::Key_End); // EIA, period 33
    QTest::keyClick(d.Combo2, Qt::Key_Return);
    EXPECT_EQ(d.MSHFlexGrid1->TextMatrix(1, 2), QStringLiteral("12345A"));
    QTest::mouseClick(d.CommandOK, Qt::LeftButton);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
  });

  EXPECT_EQ(tone5().OwnId.asciiText(), QStringLiteral("22222"));
  EXPECT_EQ(entry(0).Digits.asciiText(), QStringLiteral("12345A2E2E2"));
  EXPECT_EQ(entry(4).Digits.asciiText(), QStringLiteral("7E7E7"));
  EXPECT_EQ(entry(4).DigitCount, 5);
  EXPECT_EQ(entry(4).Empty, 0);
  EXPECT_EQ(entry(4).Standard, 14);
  EXPECT_EQ(entry(4).Period, 33);
  EXPECT_EQ(channelOf(slot).FiveToneIndex, 0);
  EXPECT_TRUE(IsDataChanged());

  saveAndReopen();
  EXPECT_EQ(channelOf(slot).OptSignal, 3);
  EXPECT_EQ(channelOf(slot).FiveToneIndex, 0);
  EXPECT_EQ(entry(4).Digits.asciiText(), QStringLiteral("7E7E7"));
  // Standard 14, five digits, 33 ms, then 7E 7E 7E (padded with the repeat digit).
  EXPECT_EQ(imageEntry(4, 3).toHex(), QByteArray("000e05217e7e7e"));
  EXPECT_EQ(imageEntry(0, 6).toHex().mid(8), QByteArray("12345a2e2e2e"));
}

TEST_F(Frm5ToneEndToEnd, ADataMessageComposedIntoEntryFiveReachesTheFileAndTheRadio) {
  tone5().OwnId.assign("12345");
  load();
  // The composer in its folder's seam: a data message from caller 12345 with
  // the text "HI", composed by its own rules.
  auto composer = FrmSpecialSeam().script([](QWidget *, const SpecialCallRequest &request) {
    SpecialCallInput in;
    in.mode = request.mode;
    in.callType = kSpecialDataMessage;
    in.dataCallerId = QStringLiteral("12345");
    in.message = QStringLiteral("HI");
    in.ownId = request.ownId;
    const SpecialCall call = composeSpecialCall(in);
    Tone5Edit().AniSeparator = call.aniSeparator;
    applySpecialCall(Tone5Edit().CallList[5], call);
    return std::optional<SpecialCallResult>(
        SpecialCallResult{QString(), 5, call.typeCell, call.codeCell});
  });

  runFiveToneCommand([](Frm5Tone &d) {
    clickCell(d, 6, 2);
    QTest::mouseClick(d.Command1, Qt::LeftButton);
    EXPECT_EQ(d.MSHFlexGrid1->TextMatrix(6, 1), QStringLiteral("Data Message"));
    QTest::mouseClick(d.CommandOK, Qt::LeftButton);
  });

  EXPECT_EQ(entry(5).Digits.asciiText(), QStringLiteral("E1E2345E4849"));
  EXPECT_EQ(entry(5).DigitCount, 12);
  EXPECT_EQ(entry(5).Empty, 0);
  saveAndReopen();
  EXPECT_EQ(entry(5).Digits.asciiText(), QStringLiteral("E1E2345E4849"));
  EXPECT_EQ(imageEntry(5, 6).toHex().mid(2), QByteArray("000c46e1e2345e4849"));
}

TEST_F(Frm5ToneEndToEnd, DialogRunAcceptLeavesAFileWithValidFiveToneDataByteIdentical) {
  // Valid data of every kind the dialog shows: a plain code, an ANI code, a
  // data message, "E6" and "E2" codes, an entry not in use holding an old
  // stored code, the longest code, PTT-ID codes, kill and wake-up codes.
  Tone5Type &t = tone5();
  t.OwnId.assign("12345");
  t.Standard = 3;
  t.DecodeResponse = 1;
  t.TonePeriod = 45;
  t.PauseCode = 13;
  t.PauseTime = 5;
  t.SideTone = 1;
  t.AniSeparator = 10;
  const struct {
    int k;
    const char *code;
    int empty, standard, period;
    const char *name;
  } entries[] = {
      {0, "1E1E1", 0, 2, 40, "Alpha"},
      {1, "54321A12345", 0, 14, 33, "Ani"},
      {2, "E1E2345E4849", 0, 0, 70, ""},
      {3, "E612345", 0, 9, 100, "Ptt"},
      {4, "E212345", 0, 1, 30, ""},
      {5, "9E9", 1, 5, 50, "old"},
      {6, "0123456789ABCDEF0123456789ABCDEF01234567", 0, 6, 99, "Long"},
  };
  for (const auto &e : entries) {
    Tone5CodeType &c = entry(e.k);
    c.Digits.assign(e.code);
    c.DigitCount = static_cast<byte>(strlen(e.code));
    c.Empty = static_cast<int16>(e.empty);
    c.Standard = static_cast<byte>(e.standard);
    c.Period = static_cast<byte>(e.period);
    c.Name.assign(e.name);
  }
  t.PttIdBegin.Digits.assign("1E2E3");
  t.PttIdBegin.DigitCount = 5;
  t.PttIdBegin.Standard = 1;
  t.PttIdBegin.Period = 60;
  t.PttIdEnd.Digits.assign("E612345");
  t.PttIdEnd.DigitCount = 7;
  t.PttIdEnd.Period = 55;
  const struct {
    int function, response;
    const char *code, *name;
  } infos[] = {{3, 2, "111", ""}, {5, 2, "222", ""}, {1, 1, "333", "Grp"}};
  for (std::size_t i = 0; i < std::size(infos); ++i) {
    InfoCodeType &info = t.InfoCodes[i];
    info.Function = static_cast<byte>(infos[i].function);
    info.Response = static_cast<byte>(infos[i].response);
    info.Code.assign(infos[i].code);
    info.CodeLength = static_cast<byte>(strlen(infos[i].code));
    info.Name.assign(infos[i].name);
  }
  state().WorkingData.Tone5DecodeTime = 20;
  const QString in = dir.file(QStringLiteral("valid.dat"));
  ASSERT_TRUE(WriteDataFile(in));

  const QString out = dir.file(QStringLiteral("out.dat"));
  QProcess tool;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  tool.setProcessEnvironment(env);
  tool.start(QStringLiteral(KT36_BINARY_DIR "/tools/dialogrun/dialogrun"),
             {QStringLiteral("--accept"), in, out, QStringLiteral("Frm5Tone")});
  ASSERT_TRUE(tool.waitForFinished(60000));
  EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  const auto bytes = [](const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  EXPECT_FALSE(bytes(in).isEmpty());
  EXPECT_EQ(bytes(out), bytes(in));
  EXPECT_EQ(bytes(dir.file(QStringLiteral("out.fre"))),
            bytes(dir.file(QStringLiteral("valid.fre"))));
}

} // namespace
} // namespace kt36::mainwin::testing
