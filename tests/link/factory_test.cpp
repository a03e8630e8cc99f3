/*
 * Tests how a marker file switches factory mode on, how sixteen test-data bytes move to and from
 * .ted files, and how the FrmTestData dialog edits them. The cases share state(): the dialog shows
 * TestData and stores it on OK, change detection compares it with TestDataSnapshot, and in factory
 * mode a data file takes its .ted companion along. A successful load or save records its path in
 * TestDataFileName(), which the dialog's Save proposes next. The dialog cases use a fixture that
 * sets the mode and the sample before a form is built, with scripted file dialogs answering for
 * the user.
 */
#include "link/factory.h"

#include "core/messages.h"
#include "core/startup.h"
#include "link/FrmTestData.h"
#include "platform/controlbase.h"
#include "platform/filedialog.h"
#include "platform/textbox.h"
#include "tests/link/ops_support.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>

using opstest::bytesOf;
using opstest::Install;
using opstest::testDataOf;

namespace {

// All sixteen values differ, so a shifted or swapped byte shows up in a comparison. The last one,
// 0x0F, also proves that the boxes keep a leading zero.
const TestDataType kSample = testDataOf({0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA,
                                         0xBB, 0xCC, 0xDD, 0xEE, 0xF0, 0x0F});

// ---- Marker file ---------------------------------------------------------------------

TEST(FactoryMarker, OnlyTheExactMarkerSwitchesTheModeOn) {
  // The marker has 31 characters, which the cases build on: 31 + 97 blanks reach exactly 128, and
  // left(30) drops just the last character. Together they pin the rule: text ends at a NUL or
  // after 128 bytes, blanks at its end are ignored, and a line break or a change of case spoils
  // the match.
  const QByteArray marker("KV-19_4826_Service_CheckKeyMark");
  struct Case {
    const char *name;
    std::optional<QByteArray> file; // nothing: no marker file
    bool on;
  } cases[] = {
      {"no file", std::nullopt, false},
      {"exactly the marker", marker, true},
      {"marker and a line break", marker + "\r\n", false},
      {"marker padded with blanks to 128", marker + QByteArray(128 - marker.size(), ' '), true},
      {"marker, NUL, anything", marker + QByteArray(1, '\0') + "junk", true},
      {"blanks to 128, then more", marker + QByteArray(97, ' ') + "tail", true},
      {"other case", marker.toLower(), false},
      {"marker cut short", marker.left(30), false},
      {"empty file", QByteArray(), false},
  };
  for (const Case &c : cases) {
    Install install;
    if (c.file)
      install.write(QStringLiteral("TestData.ini"), *c.file);
    // Every value starts as the opposite of what the check must leave behind. The mode begins
    // switched on, so the cases that expect it off prove that it is reset and not merely left
    // alone.
    state().TestData = kSample;
    state().TestDataSnapshot = kSample;
    state().FactoryTestMode = -1;
    CheckFactoryTestMode();
    // Only zero or nonzero matters here, not which nonzero value stands for on.
    EXPECT_EQ(state().FactoryTestMode != 0, c.on) << c.name;
    // Both copies are cleared whether or not the marker matches, so data from before the check
    // never carry over into factory mode.
    EXPECT_EQ(state().TestData, TestDataType{}) << c.name;
    EXPECT_EQ(state().TestDataSnapshot, TestDataType{}) << c.name;
  }
}

// ---- .ted files ---------------------------------------------------------------------

TEST(TestDataFile, LoadTakesTheFirstSixteenBytes) {
  // A file's length is no reason to refuse it: bytes after the sixteenth are ignored, and a file
  // of five bytes fills the first five and leaves zeros in the other eleven.
  struct Case {
    const char *name;
    QByteArray file;
    TestDataType expected;
  } cases[] = {
      {"sixteen bytes", bytesOf(kSample), kSample},
      {"longer file", bytesOf(kSample) + "more bytes", kSample},
      {"shorter file", bytesOf(kSample).left(5), testDataOf({0x11, 0x22, 0x33, 0x44, 0x55})},
  };
  for (const Case &c : cases) {
    Install install;
    install.write(QStringLiteral("a.ted"), c.file);
    // The nines differ from every expected result, so a load that returned true without filling
    // the buffer would fail the comparison.
    TestDataType buffer = testDataOf({9, 9, 9});
    EXPECT_TRUE(LoadTestDataFile(install.file(QStringLiteral("a.ted")), buffer)) << c.name;
    EXPECT_EQ(buffer, c.expected) << c.name;
    EXPECT_EQ(TestDataFileName(), install.file(QStringLiteral("a.ted"))) << c.name;
  }
}

// A failed load must leave both the caller's buffer and the remembered file name alone, and a
// failed save must not change the name either. Otherwise the next Save would propose a file that
// was never read or written.
TEST(TestDataFile, FailuresChangeNothing) {
  Install install;
  setTestDataFileName(QStringLiteral("before.ted"));
  TestDataType buffer = kSample;
  EXPECT_FALSE(LoadTestDataFile(install.file(QStringLiteral("missing.ted")), buffer));
  // The parent directories do not exist, and saving is expected to fail rather than create them.
  EXPECT_FALSE(SaveTestDataFile(install.file(QStringLiteral("no/such/dir/x.ted")), buffer));
  EXPECT_EQ(buffer, kSample);
  EXPECT_EQ(TestDataFileName(), QStringLiteral("before.ted"));
}

TEST(TestDataFile, SaveWritesExactlyTheSixteenBytes) {
  Install install;
  // The old file is longer than the new content. Without truncation 24 of the 40 characters would
  // remain behind the sixteen bytes.
  install.write(QStringLiteral("a.ted"), QByteArray(40, 'x'));
  ASSERT_TRUE(SaveTestDataFile(install.file(QStringLiteral("a.ted")), kSample));
  EXPECT_EQ(install.read(QStringLiteral("a.ted")), bytesOf(kSample));
  EXPECT_EQ(TestDataFileName(), install.file(QStringLiteral("a.ted")));
  TestDataType back{};
  ASSERT_TRUE(LoadTestDataFile(install.file(QStringLiteral("a.ted")), back));
  EXPECT_EQ(back, kSample);
}

TEST(TestDataFile, CompanionNames) {
  // The extension is replaced whatever its case, and .ted is appended where there is none. A dot
  // in a directory name, as in /data.d/radio, is not taken for an extension. An empty result means
  // that there is no companion, as for a.d and the empty name.
  const std::pair<QString, QString> cases[] = {
      {"x.dat", "x.ted"},
      {"/data/radio.DAT", "/data/radio.ted"},
      {"/data/radio", "/data/radio.ted"}, // no extension: nothing elsewhere is named
      {"/data.d/radio", "/data.d/radio.ted"},
      {"a.d", ""},
      {"", ""},
  };
  for (const auto &[data, ted] : cases)
    EXPECT_EQ(TestDataCompanionPath(data), ted) << data.toStdString();
}

// In factory mode the companion travels with its data file, through the
// snapshot, and the editor's Save proposes it afterwards.
TEST(TestDataFile, CompanionTravelsWithTheDataFile) {
  Install install;
  // Must come before the first WriteDataFile, because the calls below rely on data files carrying
  // their companions.
  installTestDataCompanions();
  state().FactoryTestMode = -1;
  state().TestData = kSample;
  const QString path = install.file(QStringLiteral("x.dat"));
  ASSERT_TRUE(WriteDataFile(path));
  EXPECT_EQ(install.read(QStringLiteral("x.ted")), bytesOf(kSample));
  EXPECT_EQ(TestDataFileName(), install.file(QStringLiteral("x.ted")));
  // Writing also renews the snapshot, so the test data just saved no longer count as changed.
  EXPECT_FALSE(IsDataChanged());

  state().TestData = testDataOf({1, 2, 3});
  EXPECT_TRUE(IsDataChanged()) << "test data differing from the snapshot count as a change";
  ASSERT_EQ(ReadDataFile(path), OpenResult::Loaded);
  // The bytes 1, 2, 3 set above are gone: x.ted was read along with x.dat and replaced them.
  EXPECT_EQ(state().TestData, kSample);

  // A data file without a companion: the snapshot of the last save or load.
  ASSERT_TRUE(QFile::remove(install.file(QStringLiteral("x.ted"))));
  // The 7 must not survive the next read. With x.ted removed, the bytes come from the snapshot,
  // which the load above left equal to kSample.
  state().TestData = testDataOf({7});
  ASSERT_EQ(ReadDataFile(path), OpenResult::Loaded);
  EXPECT_EQ(state().TestData, kSample);
}

// ---- The editor ---------------------------------------------------------------------

class TestDataEditor : public ::testing::Test {
protected:
  // Members are constructed before this body runs, so the values set here lie on top of whatever
  // Install prepares. A form copies TestData when it is built, so each test constructs its form
  // after this point.
  TestDataEditor() {
    state().FactoryTestMode = -1;
    state().TestData = kSample;
  }
  // Returns the texts in the order of Text1, which is the order of the bytes, with the hidden box
  // included.
  QStringList boxTexts(const FrmTestData &form) const {
    QStringList texts;
    for (auto *box : form.Text1)
      texts << box->text();
    return texts;
  }
  Install install;
  // Answers are queued with answer() before the button is pressed and used up in order; asked
  // keeps each request for later checks.
  platform::ScriptedFileDialog dialogs;
};

TEST_F(TestDataEditor, ShowsEachByteAsTwoHexDigits) {
  FrmTestData form;
  EXPECT_EQ(boxTexts(form), QStringList({"11", "22", "33", "44", "55", "66", "77", "88", "99", "AA",
                                         "BB", "CC", "DD", "EE", "F0", "0F"}));
  // The form is never shown in this test, so isVisible() would be false for every box. isHidden()
  // tells a box that was hidden on purpose from one whose window is not open yet.
  EXPECT_TRUE(form.Text1[FrmTestData::txtFreq]->isHidden());
  EXPECT_TRUE(form.Label1[FrmTestData::lblFreq]->isHidden());
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Test Data"));
  EXPECT_EQ(form.Label1[FrmTestData::lblOffset25K]->text(),
            QStringLiteral("Offset frequency of 25K"));
  EXPECT_EQ(form.Command1[FrmTestData::cmdLoad]->text(), QStringLiteral("&Load"));
  EXPECT_EQ(form.fileFilter(), QStringLiteral("Test Data File (*.ted)|*.ted"));
  // Every label ends 50 twips before its box.
  for (int i = FrmTestData::txtFirstShown; i < kTestDataBytes; ++i)
    EXPECT_EQ(form.Label1[i]->geometry().right() + 1 + platform::twipsToPixels(50),
              form.Text1[i]->x())
        << i;
}

TEST_F(TestDataEditor, ChineseCaptions) {
  // The language has to be set before the form is constructed, since the captions are checked
  // without any later refresh.
  setLanguage(kLanguageChinese);
  FrmTestData form;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("测试数据"));
  EXPECT_EQ(form.Command1[FrmTestData::cmdSave]->text(), QStringLiteral("保存(&S)"));
  EXPECT_EQ(form.Label1[FrmTestData::lblCtcss]->text(), QStringLiteral("25K CTCSS"));
  EXPECT_EQ(form.fileFilter(), QStringLiteral("测试数据文件 (*.ted)|*.ted"));
}

TEST_F(TestDataEditor, EverythingStandsInsideTheDialogInBothLanguages) {
  for (const int language : {kLanguageEnglish, kLanguageChinese}) {
    SCOPED_TRACE(language);
    setLanguage(language);
    FrmTestData form;
    form.show();
    // Positions and sizes are read after the window is really up, when layout and fonts have
    // settled.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QRect inside = form.rect();
    for (QWidget *w : form.findChildren<QWidget *>()) {
      // isVisibleTo() also leaves out children of a hidden parent, which isHidden() alone would
      // let through.
      if (w->isHidden() || !w->isVisibleTo(&form))
        continue;
      // findChildren() goes down through all levels, and a nested widget's own position is
      // relative to its parent. mapTo() converts it to form coordinates, so that it can be
      // compared with the form's rectangle.
      const QRect place(w->mapTo(&form, QPoint(0, 0)), w->size());
      EXPECT_TRUE(inside.contains(place))
          << w->metaObject()->className() << " " << w->objectName().toStdString() << " at "
          << place.x() << "," << place.y() << " " << place.width() << "x" << place.height()
          << " outside " << inside.width() << "x" << inside.height();
    }
    // Every caption fits its button, and no label runs into its box.
    for (QPushButton *b : {form.Command1[FrmTestData::cmdLoad], form.Command1[FrmTestData::cmdSave],
                           form.CommandOK, form.CommandCancel})
      EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
    for (int i = FrmTestData::txtFirstShown; i < kTestDataBytes; ++i) {
      EXPECT_GE(form.Label1[i]->x(), 0) << i;
      EXPECT_LT(form.Label1[i]->geometry().right(), form.Text1[i]->x()) << i;
    }
  }
}

TEST_F(TestDataEditor, KeysTheBoxesAccept) {
  // A result of 0 swallows the key. Hex digits pass, with a to f raised to capitals; 8 and 127
  // pass unchanged so that deleting still works; the other control codes tried are refused, except
  // 13, which becomes the code for moving on to the next box.
  struct {
    int typed, result;
  } cases[] = {{'a', 'A'}, {'f', 'F'}, {'0', '0'},  {'C', 'C'},
               {'G', 0},   {'g', 0},   {' ', 0},    {'!', 0},
               {'.', 0},   {8, 8},     {127, 127},  {3, 0},
               {22, 0},    {24, 0},    {0x4E2D, 0}, {13, kTestDataKeyTab}};
  for (const auto &c : cases)
    EXPECT_EQ(FilterTestDataKey(c.typed), c.result) << c.typed;

  FrmTestData form;
  form.show();
  // Focus changes need an active window, and the Enter check below reads
  // QApplication::focusWidget().
  QApplication::setActiveWindow(&form);
  auto *box = form.Text1[FrmTestData::txtUhfHighPower];
  box->setFocus();
  box->clear();
  // Traced through the filter: a becomes A, then !, g and the blank are swallowed, and 7 passes,
  // which leaves A7.
  QTest::keyClicks(box, "a!g 7");
  EXPECT_EQ(box->text(), QStringLiteral("A7"));
  QTest::keyClick(box, Qt::Key_Return);
  // Lets a focus change that is still queued happen before it is checked.
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), form.Text1[FrmTestData::txtUhfLowPower])
      << "Enter moves to the next box";
}

// One digit is enough for a box: 7 is stored as 0x07 in byte 1, and 0A goes to byte 15. Byte 0 has
// no visible box, so OK must carry it over as it was.
TEST_F(TestDataEditor, OkStoresTheBoxesAndKeepsByteZero) {
  FrmTestData form;
  form.Text1[FrmTestData::txtPower]->setText(QStringLiteral("7"));
  form.Text1[FrmTestData::txtMode]->setText(QStringLiteral("0A"));
  form.CommandOK_Click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  TestDataType expected = kSample;
  expected[1] = 0x07;
  expected[15] = 0x0A;
  EXPECT_EQ(state().TestData, expected);
  EXPECT_EQ(state().TestData[0], 0x11);
}

TEST_F(TestDataEditor, OkWithABoxThatIsNoByteStoresNothing) {
  // setText() does not pass through the key filter, so these texts reach OK itself. 100 is
  // hexadecimal for 256, the first value that no longer fits in a byte.
  for (const QString &text : {QStringLiteral(""), QStringLiteral("100"), QStringLiteral("FFF")}) {
    FrmTestData form;
    // Shown on purpose: the check that the dialog stays open would mean nothing for a form that
    // was never visible.
    form.show();
    // A valid edit in another box. Since TestData must still equal kSample afterwards, OK has to
    // check all the boxes before it stores one.
    form.Text1[FrmTestData::txtFrequencyAdjust]->setText(QStringLiteral("01"));
    form.Text1[FrmTestData::txtVhfSql]->setText(text);
    // Emptied in each round, so that exactly one message is expected per refused OK.
    install.box.clear();
    form.CommandOK_Click();
    EXPECT_TRUE(form.isVisible()) << text.toStdString();
    EXPECT_EQ(state().TestData, kSample) << text.toStdString();
    EXPECT_EQ(install.box.texts(), QStringList({QString::fromLatin1(kBadBoxText)}));
  }
}

TEST_F(TestDataEditor, CancelChangesNothing) {
  FrmTestData form;
  form.Text1[FrmTestData::txtMicrophone]->setText(QStringLiteral("00"));
  form.CommandCancel_Click();
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_EQ(state().TestData, kSample);
}

TEST_F(TestDataEditor, LoadReplacesTheBoxesButNotTheTestData) {
  // Byte 0 is 0xA0 here and 0x11 in kSample, so the last check can tell that the invisible byte
  // was loaded as well.
  const TestDataType inFile = testDataOf({0xA0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
  install.write(QStringLiteral("t.ted"), bytesOf(inFile));
  FrmTestData form;
  form.Text1[FrmTestData::txtUhfLowPower]->setText(QStringLiteral("EE")); // typed, not stored
  // The first press of Load gets a cancelled dialog and the second one the file.
  dialogs.answer(std::nullopt);
  dialogs.answer(install.file(QStringLiteral("t.ted")));
  form.Command1_Click(FrmTestData::cmdLoad); // cancelled: nothing changes
  EXPECT_EQ(form.Text1[FrmTestData::txtUhfLowPower]->text(), QStringLiteral("EE"));
  form.Command1_Click(FrmTestData::cmdLoad);
  EXPECT_EQ(dialogs.asked.back().filter, form.fileFilter());
  // The box for byte 4 now shows the file's 4 and the typed EE is lost. TestData stays as it was,
  // because a load reaches only the form's working copy until OK stores it.
  EXPECT_EQ(form.Text1[FrmTestData::txtUhfLowPower]->text(), QStringLiteral("04"));
  EXPECT_EQ(form.workingCopy(), inFile);
  EXPECT_EQ(state().TestData, kSample);
  form.CommandOK_Click();
  EXPECT_EQ(state().TestData, inFile) << "byte 0 comes from the file too";
}

TEST_F(TestDataEditor, LoadOfAFileThatIsGoneSaysSoAndShowsTheWorkingCopy) {
  FrmTestData form;
  form.Text1[FrmTestData::txtUhfLowPower]->setText(QStringLiteral("EE"));
  dialogs.answer(install.file(QStringLiteral("gone.ted")));
  form.Command1_Click(FrmTestData::cmdLoad);
  // Unlike a cancelled dialog, a failed load does redraw the boxes: the typed EE gives way to 55,
  // byte 4 of the unchanged working copy.
  EXPECT_EQ(form.Text1[FrmTestData::txtUhfLowPower]->text(), QStringLiteral("55"));
  EXPECT_EQ(install.box.texts(),
            QStringList({"file error.\r\n" + install.file(QStringLiteral("gone.ted")) + ": " +
                         systemErrorText(ENOENT)}));
}

TEST_F(TestDataEditor, SaveWritesTheBoxesAndProposesTheLastFile) {
  installTestDataCompanions();
  // Writing x.dat in factory mode also writes x.ted and remembers its name, which is where the
  // proposal checked below comes from.
  ASSERT_TRUE(WriteDataFile(install.file(QStringLiteral("x.dat"))));
  FrmTestData form;
  form.Text1[FrmTestData::txtCtcss]->setText(QStringLiteral("5"));
  dialogs.answer(install.file(QStringLiteral("out.ted")));
  form.Command1_Click(FrmTestData::cmdSave);
  // Asserted rather than expected, since the next lines index the first request.
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_TRUE(dialogs.asked[0].save);
  EXPECT_EQ(dialogs.asked[0].proposedName, install.file(QStringLiteral("x.ted")));
  TestDataType expected = kSample;
  // The single digit typed into the box is byte 9. The file gets the edited bytes although
  // TestData keeps the old ones.
  expected[9] = 0x05;
  EXPECT_EQ(install.read(QStringLiteral("out.ted")), bytesOf(expected));
  EXPECT_EQ(state().TestData, kSample) << "only OK stores";
  EXPECT_EQ(TestDataFileName(), install.file(QStringLiteral("out.ted")));
}

// Test data saved under the name of the open data file or its channel file
// (or through a link to one) are refused, naming that file, and the data's
// files stay as they were; the data's test-data companion takes them like
// any test-data file.
TEST_F(TestDataEditor, SaveOverAFileOfTheOpenDataIsRefused) {
  const QString dat = install.file(QStringLiteral("x.dat"));
  const QString fre = install.file(QStringLiteral("x.fre"));
  const QString alias = install.file(QStringLiteral("alias.ted"));
  ASSERT_TRUE(WriteDataFile(dat));
  // The refusal depends on what state() says is open, so the path is set and the data are marked
  // as having a name.
  state().DataFilePath = dat;
  state().UntitledFlag = 0;
  ASSERT_TRUE(QFile::link(fre, alias));
  const QByteArray datBytes = install.read(QStringLiteral("x.dat"));
  const QByteArray freBytes = install.read(QStringLiteral("x.fre"));
  FrmTestData form;
  // Each pair holds the chosen name and the file the message must name. For the link these differ:
  // alias.ted was chosen, but x.fre is what would be overwritten.
  const std::pair<QString, QString> cases[] = {{dat, dat}, {fre, fre}, {alias, fre}};
  for (const auto &[chosen, dataFile] : cases) {
    install.box.clear();
    dialogs.answer(chosen);
    form.Command1[FrmTestData::cmdSave]->click();
    EXPECT_EQ(install.box.texts(),
              QStringList{"file error.\r\n" + chosen + ": It is a file of the open data (" +
                          dataFile + "), which this would replace. Choose another name."});
  }
  // A message alone is not enough: the bytes read before the attempts must still be there.
  EXPECT_EQ(install.read(QStringLiteral("x.dat")), datBytes);
  EXPECT_EQ(install.read(QStringLiteral("x.fre")), freBytes);

  install.box.clear();
  dialogs.answer(install.file(QStringLiteral("x.ted")));
  form.Command1[FrmTestData::cmdSave]->click();
  EXPECT_TRUE(install.box.texts().isEmpty());
  EXPECT_EQ(install.read(QStringLiteral("x.ted")), bytesOf(kSample));
}

// The boxes are checked before a name is asked for, so the user is not sent through a file dialog
// for a save that cannot happen.
TEST_F(TestDataEditor, SaveWithABoxThatIsNoByteOpensNoDialog) {
  FrmTestData form;
  form.Text1[FrmTestData::txtCtcss]->clear();
  form.Command1_Click(FrmTestData::cmdSave);
  EXPECT_TRUE(dialogs.asked.empty());
  EXPECT_EQ(install.box.texts(), QStringList({QString::fromLatin1(kBadBoxText)}));
}

} // namespace
