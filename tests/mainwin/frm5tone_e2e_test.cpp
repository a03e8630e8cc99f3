// The 5-Tone dialog end to end: opened by the main window's hidden command,
// worked as the user does, OK, saved, opened again and encoded for the radio.

#include "windowfixture.h"

#include "fivetone/Frm5Tone.h"
#include "fivetone/Frm5ToneDefTS.h"
#include "fivetone/FrmSpecial.h"
#include "fivetone/specialcall.h"
#include "fivetone/subdialogs.h"
#include "fivetone/tone5data.h"
#include "link/codec_fivetone.h"
#include "link/radioimage.h"

#include <QApplication>
#include <QPlainTextEdit>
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
  // Clicks `button` of the 5-Tone dialog and works the dialog it opens over
  // itself once that is up; false when none came up.
  template <class Form>
  static bool workDialogOpenedBy(QPushButton *button, const std::function<void(Form &)> &work) {
    bool worked = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto *form = qobject_cast<Form *>(QApplication::activeModalWidget());
      if (!form || worked)
        return;
      worked = true;
      poll.stop();
      form->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(form));
      work(*form);
      if (form->isVisible()) {
        ADD_FAILURE() << "the dialog is still open";
        form->done(QDialog::Rejected);
      }
    });
    poll.start(10);
    QTest::mouseClick(button, Qt::LeftButton);
    return worked;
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
    EXPECT_TRUE(SetCommDataBy5Tone(image, state().WorkingData));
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
  // Not in use, before as after: no entry became empty, so OK leaves it.
  channelOf(slot).FiveToneIndex = 7;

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
  EXPECT_EQ(channelOf(slot).FiveToneIndex, 7);
  EXPECT_TRUE(IsDataChanged());

  saveAndReopen();
  EXPECT_EQ(channelOf(slot).OptSignal, 3);
  EXPECT_EQ(channelOf(slot).FiveToneIndex, 7);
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

TEST_F(Frm5ToneEndToEnd, TheRealComposerWritesADataMessageIntoEntryFiveFromTheHiddenCommand) {
  tone5().OwnId.assign("12345");
  tone5().AniSeparator = 12;
  // Entry 5 holds a plain code, which the composed message replaces.
  entry(5).Empty = 0;
  entry(5).Digits.assign("7E7");
  entry(5).DigitCount = 3;
  entry(5).Standard = 4;
  entry(5).Period = 90;
  entry(5).Name.assign("Base");
  load();

  runFiveToneCommand([](Frm5Tone &d) {
    clickCell(d, 6, 2); // entry 5: the composer offers it
    EXPECT_EQ(d.Text3->text(), QStringLiteral("7E7"));
    EXPECT_TRUE(workDialogOpenedBy<FrmSpecial>(d.Command1, [](FrmSpecial &special) {
      EXPECT_EQ(special.Combo1[FrmSpecial::cboEntry]->Text(), QStringLiteral("5"));
      EXPECT_EQ(special.Combo1[FrmSpecial::cboCallType]->ListIndex(), kSpecialDataMessage);
      special.Text1[FrmSpecial::txtDataCallerId]->setFocus();
      special.Text1[FrmSpecial::txtDataCallerId]->selectAll();
      QTest::keyClicks(special.Text1[FrmSpecial::txtDataCallerId], "12345");
      special.Text2->setFocus();
      QTest::keyClicks(special.Text2, "hi");
      QTest::mouseClick(special.CommandOK, Qt::LeftButton);
    }));
    EXPECT_EQ(d.MSHFlexGrid1->TextMatrix(6, 1), QStringLiteral("Data Message"));
    EXPECT_EQ(d.MSHFlexGrid1->TextMatrix(6, 2), QStringLiteral("12345 Msg:HI"));
    QTest::mouseClick(d.CommandOK, Qt::LeftButton);
  });

  EXPECT_EQ(entry(5).Digits.asciiText(), QStringLiteral("E1E2345E4849"));
  EXPECT_EQ(entry(5).DigitCount, 12);
  EXPECT_EQ(entry(5).Empty, 0);
  // The composer's OK stored the separator as shown; the rest of the entry stays.
  EXPECT_EQ(tone5().AniSeparator, 12);
  EXPECT_EQ(entry(5).Standard, 4);
  EXPECT_EQ(entry(5).Period, 90);
  EXPECT_EQ(entry(5).Name.asciiText(), QStringLiteral("Base"));
  saveAndReopen();
  EXPECT_EQ(entry(5).Digits.asciiText(), QStringLiteral("E1E2345E4849"));
  // Standard 4, twelve digits, 90 ms, then E1 E2 34 5E 48 49.
  EXPECT_EQ(imageEntry(5, 6).toHex().mid(2), QByteArray("040c5ae1e2345e4849"));
}

TEST_F(Frm5ToneEndToEnd, ADataMessageComposedForAPttIdCodeIsAllThatTheRadioKeeps) {
  tone5().OwnId.assign("12345");
  load();
  // The radio keeps 24 digits of a PTT-ID code: the composer takes the
  // message's first 8 characters, and the file and the radio get the same code.
  const char *const composed = "E1E2345E4142434445464748";
  const struct {
    int mode;
    int address; // of the code in the radio
  } cases[] = {{kSpecialPttIdBegin, 0x0360}, {kSpecialPttIdEnd, 0x0370}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.mode);
    runFiveToneCommand([&](Frm5Tone &d) {
      QPushButton *button = c.mode == kSpecialPttIdBegin ? d.Command2 : d.Command3;
      EXPECT_TRUE(workDialogOpenedBy<FrmSpecial>(button, [](FrmSpecial &special) {
        special.Text2->setFocus();
        QTest::keyClicks(special.Text2, "ABCDEFGHIJKLMNOP");
        EXPECT_EQ(special.Text2->text(), QStringLiteral("ABCDEFGH"));
        QTest::mouseClick(special.CommandOK, Qt::LeftButton);
      }));
      EXPECT_EQ(d.Text4[c.mode - kSpecialPttIdBegin]->text(), QLatin1String(composed));
      QTest::mouseClick(d.CommandOK, Qt::LeftButton);
    });
    const Tone5CodeType &code =
        c.mode == kSpecialPttIdBegin ? tone5().PttIdBegin : tone5().PttIdEnd;
    EXPECT_EQ(code.Digits.asciiText(), QLatin1String(composed));
    EXPECT_EQ(code.DigitCount, 24);
    saveAndReopen();
    RadioImage image;
    ASSERT_TRUE(SetCommDataBy5Tone(image, state().WorkingData));
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(
        QByteArray(reinterpret_cast<const char *>(image.bytes.data()) + c.address + 2, 14).toHex(),
        QByteArray("1846e1e2345e4142434445464748"));
  }
}

TEST_F(Frm5ToneEndToEnd, TheRealUserToneSetReachesTheFileOnlyThroughTheFiveToneOK) {
  load();
  const int16 before = tone5().UserToneFreq[15];
  const auto setToneF = [](Frm5ToneDefTS &set) {
    set.Text1[Frm5ToneDefTS::txtToneF]->setFocus();
    set.Text1[Frm5ToneDefTS::txtToneF]->selectAll();
    QTest::keyClicks(set.Text1[Frm5ToneDefTS::txtToneF], "1234.56");
    QTest::mouseClick(set.CommandOK, Qt::LeftButton);
  };
  // The set's OK, then the 5-Tone dialog's Cancel: nothing reaches the data.
  runFiveToneCommand([&](Frm5Tone &d) {
    EXPECT_TRUE(workDialogOpenedBy<Frm5ToneDefTS>(d.Command4, setToneF));
    QTest::mouseClick(d.CommandCancel, Qt::LeftButton);
  });
  EXPECT_EQ(tone5().UserToneFreq[15], before);

  // Then with OK: the tone box shows the own standard again, and the tone
  // (typed with a sixth digit, so only "1234.5" got in) is kept in the file.
  runFiveToneCommand([&](Frm5Tone &d) {
    d.Combo4[Frm5Tone::cboPttIdEndStandard]->setListIndex(14); // the tone box shows EIA
    EXPECT_TRUE(workDialogOpenedBy<Frm5ToneDefTS>(d.Command4, setToneF));
    EXPECT_TRUE(d.Text1->toPlainText().startsWith(d.Combo1[Frm5Tone::cboStandard]->Text() +
                                                  QLatin1Char('\n')));
    QTest::mouseClick(d.CommandOK, Qt::LeftButton);
  });
  EXPECT_EQ(tone5().UserToneFreq[15], 12345);
  saveAndReopen();
  EXPECT_EQ(tone5().UserToneFreq[15], 12345);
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
  ASSERT_TRUE(tool.waitForFinished(testsupport::programWaitMs()));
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
