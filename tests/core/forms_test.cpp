/*
 * Drives the small dialogs and the helpers they share, without a user. The fixture builds a
 * program folder with two language files, resets the state and replaces message boxes with
 * scripted ones. A test then sets the state, constructs a dialog, changes its controls and mostly
 * calls the click handler directly. What follows is read from the dialog result, the shared state,
 * the recorded messages and the hooks through which dialogs make the main window refresh. Dialogs
 * read state and language when constructed, so both must be set before that.
 */
#include "core/FrmInit.h"
#include "core/FrmLanguage.h"
#include "core/FrmModel.h"
#include "core/datafiles.h"
#include "core/formhelpers.h"
#include "core/frmAbout.h"
#include "core/frmSplash.h"
#include "core/langtext.h"
#include "core/messages.h"
#include "core/messagetexts.h"
#include "core/programicon.h"
#include "core/startup.h"
#include "core/state.h"
#include "core/uihooks.h"
#include "platform/dropdownlist.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/textbox.h"
#include "tests/core/installfolder.h"
#include "tests/testsupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>
#include <string>
#include <vector>

using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;

namespace {

// Gives UTF-8, so Chinese captions compare with the literals and stay readable in a failure
// message.
std::string str(const QString &text) {
  return text.toStdString();
}

// These must match the plan names in the dialog's list character for character. The wide plan has
// different receive and transmit ranges for UHF, which tells the two limits apart.
const QString kWidePlan =
    QStringLiteral("UHF(RX:400 - 510 MHz TX:400 - 480 MHz) VHF(136 - 174 MHz)");
const QString kAmateurPlan = QStringLiteral("UHF(430 - 432 MHz) VHF(144 - 146 MHz)");

// A program folder with both language files, the state fresh and English.
class FormsTest : public ::testing::Test {
protected:
  // The order matters: the language files are written and the folder is set first, so that the
  // language and message tables chosen afterwards find this folder's texts.
  void SetUp() override {
    writeLanguage("english.ini", {{101, "OK"},
                                  {102, "Cancel"},
                                  {1036, "System Info..."},
                                  {1411, "Factory frequencies"},
                                  {1412, "Use factory frequencies"},
                                  {1501, "English"},
                                  {1502, "Chinese"},
                                  {1503, "Language"},
                                  {2100, "Warning: disclaimer"},
                                  {2101, "Programming software"},
                                  {2200, "Version"},
                                  {2300, "Model"},
                                  {2301, "Model:"},
                                  {2302, "Band:"},
                                  {2024, "Language file unusable:"},
                                  {2042, "Language file a folder:"},
                                  {5052, "About"}});
    // Ids missing here get no real translation, so tests in Chinese can rely only on the captions
    // listed.
    writeLanguage("chinese.ini", {{101, "确定"}, {102, "取消"}, {1503, "语言"}});
    platform::setProgramDirForTests(program.path());
    resetProgramState();
    setLanguage(kLanguageEnglish);
    resetMessageTables();
    InitMessageTables();
    ui::clearHooks();
    // Counts requests to redraw the channel list. The lambda holds this fixture, which is why
    // TearDown clears the hooks.
    ui::hooks().reShowListByData = [this] { ++listRefreshes; };
  }
  // The reload hook captures locals of the test that set it, so it must be emptied before anything
  // can call it again.
  void TearDown() override {
    ui::clearHooks();
    setMainWindowReLoadHook({});
    platform::setProgramDirForTests({});
    resetProgramState();
  }
  // The file holds the texts given and, so that it serves the program, a
  // stand-in for each text of its messages.
  void writeLanguage(const char *file,
                     std::initializer_list<std::pair<int, const char *>> texts) const {
    // Lines are collected by section first, so that each section header is written once, however
    // the message keys are ordered.
    QMap<QString, QByteArray> sections;
    // Naming the key is enough to create the section, so it is written even when no text is given.
    sections[QStringLiteral("OTHER")];
    QSet<QString> given;
    for (const auto &[id, text] : texts) {
      sections[QStringLiteral("OTHER")] += QByteArray::number(id) + "=" + text + "\n";
      given.insert(QString::number(id));
    }
    for (const LanguageTextKey &text : messageTextKeys())
      if (text.section != u"OTHER" || !given.contains(text.key))
        sections[text.section] += text.key.toUtf8() + "=message " + text.key.toUtf8() + "\n";
    QByteArray bytes;
    for (auto section = sections.cbegin(); section != sections.cend(); ++section)
      bytes += "[" + section.key().toUtf8() + "]\n" + section.value();
    program.write(QStringLiteral("language/") + file, bytes);
  }

  testsupport::ScratchDir program;
  platform::ScriptedMessageBox boxes;
  int listRefreshes = 0;
};

} // namespace

// ---- Common form helpers ------------------------------------------------------------

TEST(FormHelpers, ListLookupsNeverFailOnEmptyListsOrBadIndexes) {
  // The lookups fall back instead of failing: an unknown text or an index out of range gives item
  // 0, and an empty list gives an empty text.
  const QStringList times{"5s", "10s"};
  const QStringList none;
  EXPECT_EQ(ComboItemByText(times, "5s"), "5s");
  EXPECT_EQ(ComboItemByText(times, "10s"), "10s");
  EXPECT_EQ(ComboItemByText(times, "7s"), "5s");
  EXPECT_EQ(ComboItemByText(times, "5S"), "5s"); // case-sensitive: not found, item 0
  EXPECT_EQ(ComboItemByText(none, "5s"), "");

  const struct {
    int index;
    const char *expected;
  } byIndex[] = {{0, "5s"}, {1, "10s"}, {2, "5s"}, {-1, "5s"}, {32767, "5s"}};
  for (const auto &c : byIndex)
    EXPECT_EQ(ComboItemByIndex(times, c.index), c.expected) << c.index;
  EXPECT_EQ(ComboItemByIndex(none, 0), "");

  // The last argument is returned for an empty text or an empty list. A text that is merely not in
  // the list gives 0 instead, so 0 does not prove a match.
  EXPECT_EQ(ComboIndexOfText(times, "10s", 7), 1);
  EXPECT_EQ(ComboIndexOfText(times, "", 7), 7);
  EXPECT_EQ(ComboIndexOfText(times, "20s", 7), 0);
  EXPECT_EQ(ComboIndexOfText(none, "5s", 7), 7);

  // The widget forms read the same items and leave the selection alone.
  QComboBox combo;
  combo.addItems(times);
  combo.setCurrentIndex(1);
  EXPECT_EQ(ComboItemByIndex(&combo, -1), "5s");
  EXPECT_EQ(ComboItemByText(&combo, "10s"), "10s");
  EXPECT_EQ(ComboIndexOfText(&combo, "10s", 3), 1);
  // The second call adds nothing, and neither call moves the selection from index 1.
  ComboAddUnique(&combo, "20s");
  ComboAddUnique(&combo, "20s");
  EXPECT_EQ(comboItems(&combo), (QStringList{"5s", "10s", "20s"}));
  EXPECT_EQ(combo.currentIndex(), 1);
}

TEST(FormHelpers, TextFormsOfDigitsNumbersAndPaths) {
  // In storage E and F stand for * and #. Only capitals are converted, so "ef0D" comes back
  // unchanged, and the two functions undo each other for the 16 stored digits.
  EXPECT_EQ(DtmfStoredToText("12EF"), "12*#");
  EXPECT_EQ(DtmfStoredToText("ef0D"), "ef0D");
  EXPECT_EQ(DtmfTextToStored("*#0"), "EF0");
  EXPECT_EQ(DtmfTextToStored(DtmfStoredToText("0123456789ABCDEF")), "0123456789ABCDEF");

  const struct {
    int value;
    const char *hex;
  } hex[] = {{0, "00"}, {7, "07"}, {10, "0A"}, {255, "FF"}};
  for (const auto &c : hex)
    EXPECT_EQ(ByteToHex2(static_cast<std::uint8_t>(c.value)), c.hex);

  // The width is a minimum: 19 is 2 * 8 + 3 and becomes "023", while 511 keeps its three digits
  // "777" when two are asked for.
  const struct {
    int value, width;
    const char *octal;
  } octal[] = {{8, 3, "010"}, {19, 3, "023"}, {511, 2, "777"}, {0, 3, "000"}, {511, 3, "777"}};
  for (const auto &c : octal)
    EXPECT_EQ(OctalPadded(c.value, c.width), c.octal) << c.value;

  // Both kinds of slash end a folder name, whatever the platform. A path that ends in a slash has
  // no file name and gives an empty text.
  const struct {
    const char *path, *name;
  } paths[] = {{"C:\\data\\radio.dat", "radio.dat"},
               {"/home/u/radio.dat", "radio.dat"},
               {"radio.dat", "radio.dat"},
               {"C:\\data\\", ""},
               {"", ""}};
  for (const auto &c : paths)
    EXPECT_EQ(FileNameOfPath(c.path), c.name) << c.path;
}

TEST(FormHelpers, ValOrDefaultRoundsHalvesToEvenAndRefusesWhatIsNoNumber) {
  // The default -1 appears for text that is not wholly a number and for 3e10, which does not fit
  // 32 bits. Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The smallest int is
  // written as a subtraction because 2147483648 is itself too large for an int.
  const struct {
    const char *text;
    int expected;
  } cases[] = {{"12", 12},
               {" 12 ", 12},
               {"2.5", 2},
               {"3.5", 4},
               {"-2.5", -2},
               {"1e3", 1000},
               {"+7", 7},
               {"abc", -1},
               {"", -1},
               {"1.2.3", -1},
               {"12abc", -1},
               {"3e10", -1},
               {"2147483647", 2147483647},
               {"-2147483648", -2147483647 - 1}};
  for (const auto &c : cases)
    EXPECT_EQ(ValOrDefault(c.text, -1), c.expected) << c.text;
}

TEST(FormHelpers, TextMenuCanBeTakenAwayAndGivenBack) {
  QLineEdit plain;
  platform::TextBox box;
  // One call serves two kinds of box: a plain line edit shows the change in its menu policy, the
  // program's own text box in a flag of its own.
  DisableTextMenu(&plain);
  DisableTextMenu(&box);
  EXPECT_EQ(plain.contextMenuPolicy(), Qt::PreventContextMenu);
  EXPECT_FALSE(box.contextMenuEnabled());
  RestoreTextMenu(&plain);
  RestoreTextMenu(&box);
  EXPECT_EQ(plain.contextMenuPolicy(), Qt::DefaultContextMenu);
  EXPECT_TRUE(box.contextMenuEnabled());
}

TEST(FormHelpers, CentreWindowPutsAWindowInTheMiddleOfItsScreen) {
  QWidget window;
  window.resize(200, 100);
  centreWindow(&window);
  const QRect screen = window.screen()->availableGeometry();
  // Halving odd sizes may shift the centre by a pixel each way, so a distance of 2 is allowed.
  EXPECT_LE((window.frameGeometry().center() - screen.center()).manhattanLength(), 2);
}

TEST_F(FormsTest, OkCancelCaptionsFollowTheLanguage) {
  QPushButton ok, cancel;
  SetOkCancelCaptions(&ok, &cancel);
  EXPECT_EQ(ok.text(), "OK");
  EXPECT_EQ(cancel.text(), "Cancel");
  setLanguage(kLanguageChinese);
  // Captions are set once per call and do not follow the language by themselves, so the call is
  // repeated after the switch.
  SetOkCancelCaptions(&ok, &cancel);
  EXPECT_EQ(str(ok.text()), "确定");
  EXPECT_EQ(str(cancel.text()), "取消");
}

// ---- Model and band-plan dialog ---------------------------------------------------------

TEST_F(FormsTest, ModelDialogShowsTheModelAndTheBandPlanInForce) {
  // Indexes 7 and -1 match no plan; the dialog then shows the first one instead of an empty box.
  const struct {
    int bandPlanIndex;
    QString shown;
  } cases[] = {{0, kWidePlan}, {1, kAmateurPlan}, {7, kWidePlan}, {-1, kWidePlan}};
  for (const auto &c : cases) {
    state().BandPlanIndex = static_cast<int16>(c.bandPlanIndex);
    // A new dialog for each case, made after the index is set, because the selection is taken from
    // the state at construction.
    FrmModel dialog;
    EXPECT_EQ(dialog.windowTitle(), "Model");
    EXPECT_EQ(dialog.Label1[FrmModel::lblModel]->text(), "Model:");
    EXPECT_EQ(dialog.Label1[FrmModel::lblBandPlan]->text(), "Band:");
    EXPECT_EQ(dialog.CommandOK->text(), "OK");
    EXPECT_EQ(dialog.CommandCancel->text(), "Cancel");
    EXPECT_EQ(dialog.Combo1[FrmModel::cboModel]->ListCount(), 1);
    EXPECT_EQ(dialog.Combo1[FrmModel::cboModel]->Text(), "KT-36");
    EXPECT_EQ(dialog.Combo1[FrmModel::cboBandPlan]->ListCount(), 2);
    EXPECT_EQ(dialog.Combo1[FrmModel::cboBandPlan]->Text(), c.shown) << c.bandPlanIndex;
  }
}

TEST_F(FormsTest, ModelDialogOkWithTheBandPlanUnchangedAsksNothingAndKeepsTheData) {
  state().BandPlanIndex = 1;
  state().BandPlanText = kAmateurPlan;
  state().DataFilePath = QStringLiteral("/data/mine.dat");
  state().WorkingData.ChannelCount = 3;
  FrmModel dialog;
  // The selection still equals the plan in force, so OK closes without a warning, without new data
  // and without a refresh.
  dialog.CommandOK_Click();
  EXPECT_TRUE(boxes.shown().empty());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(state().DataFilePath, "/data/mine.dat");
  EXPECT_EQ(state().WorkingData.ChannelCount, 3);
  EXPECT_EQ(listRefreshes, 0);
}

TEST_F(FormsTest, ModelDialogBandPlanChangeWarnsAndCancelKeepsEverything) {
  state().BandPlanIndex = 1;
  state().BandPlanText = kAmateurPlan;
  state().DataFilePath = QStringLiteral("/data/mine.dat");
  FrmModel dialog;
  dialog.Combo1[FrmModel::cboBandPlan]->setListIndex(0);
  // The answer has to be queued before the click, because the handler asks its question while it
  // runs.
  boxes.answer(MsgResult::Cancel);
  dialog.CommandOK_Click();
  ASSERT_EQ(boxes.shown().size(), 1u);
  const auto &shown = boxes.shown().front();
  EXPECT_EQ(shown.text, "Frequency data will be cleared.");
  EXPECT_EQ(shown.title, "Warning");
  EXPECT_EQ(shown.buttons, MsgButtons::OkCancel);
  EXPECT_EQ(shown.icon, MsgIcon::Exclamation);
  // Index, text and file path are checked together: a refused change must not leave the plan half
  // switched.
  EXPECT_EQ(state().BandPlanIndex, 1);
  EXPECT_EQ(state().BandPlanText, kAmateurPlan);
  EXPECT_EQ(state().DataFilePath, "/data/mine.dat");
  EXPECT_EQ(dialog.result(), QDialog::Accepted); // the dialog closes all the same
}

TEST_F(FormsTest, ModelDialogBandPlanChangeAcceptedStartsNewDataForThePlan) {
  state().BandPlanIndex = 1;
  state().BandPlanText = kAmateurPlan;
  state().DataFilePath = QStringLiteral("/data/mine.dat");
  state().UntitledFlag = 0;
  FrmModel dialog;
  dialog.Combo1[FrmModel::cboBandPlan]->setListIndex(0);
  boxes.answer(MsgResult::Ok);
  dialog.CommandOK_Click();
  EXPECT_EQ(state().BandPlanIndex, 0);
  EXPECT_EQ(state().BandPlanText, kWidePlan);
  // Entry 0 is UHF and entry 1 is VHF. The upper limit 510 is the receive one; transmit would end
  // at 480.
  EXPECT_DOUBLE_EQ(state().RxLowLimit[0], 400.0);
  EXPECT_DOUBLE_EQ(state().RxHighLimit[0], 510.0);
  EXPECT_DOUBLE_EQ(state().RxLowLimit[1], 136.0);
  // Changing the plan drops the old file name, so a later save cannot put the new plan's data over
  // mine.dat unasked.
  EXPECT_EQ(state().DataFilePath, "new.dat");
  EXPECT_NE(state().UntitledFlag, 0);
  // Fresh defaults count as unchanged data although they differ from what was loaded before.
  EXPECT_FALSE(IsDataChanged());
  EXPECT_EQ(listRefreshes, 1); // the window shows the new data
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(FormsTest, ModelDialogTakesTheListedModelName) {
  // The trailing blanks make the stored name differ from the listed one, although the dialog shows
  // them as the same model.
  state().ModelName = QStringLiteral("KT-36  ");
  state().BandPlanText = kAmateurPlan;
  state().BandPlanIndex = 1;
  FrmModel dialog;
  EXPECT_EQ(dialog.Combo1[FrmModel::cboModel]->Text(), "KT-36");
  dialog.CommandOK_Click();
  EXPECT_EQ(state().ModelName, "KT-36");
  EXPECT_EQ(state().ModelShownName, "KT-36");
  // Taking over the listed name counts as a change and refreshes the list once. The plan is the
  // same, so no warning appears and no data is cleared.
  EXPECT_EQ(listRefreshes, 1);
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(FormsTest, ModelDialogCancelChangesNothing) {
  FrmModel dialog;
  // The reset state has plan 1, so choosing entry 0 is a real change that Cancel must drop.
  dialog.Combo1[FrmModel::cboBandPlan]->setListIndex(0);
  dialog.CommandCancel_Click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(state().BandPlanIndex, 1);
  EXPECT_TRUE(boxes.shown().empty());
}

// ---- Language dialog ------------------------------------------------------------------------

TEST_F(FormsTest, LanguageDialogOpensOnTheCurrentLanguageAndSwitches) {
  int reloads = 0;
  QString captionAtReload;
  // Reading a text inside the hook proves the order: the language has already been switched when
  // the main window is told to re-label.
  setMainWindowReLoadHook([&] {
    ++reloads;
    captionAtReload = GetLangText(1503); // the window re-labels from the new file
  });
  FrmLanguage dialog;
  EXPECT_EQ(dialog.windowTitle(), "Language");
  EXPECT_EQ(dialog.Label1->text(), "Language");
  EXPECT_EQ(dialog.Combo1->ListCount(), 2);
  EXPECT_EQ(dialog.Combo1->List(0), "English");
  EXPECT_EQ(dialog.Combo1->List(1), "Chinese");
  EXPECT_EQ(dialog.Combo1->ListIndex(), 0);

  dialog.Combo1->setListIndex(1);
  dialog.CommandOK_Click();
  EXPECT_EQ(state().LanguageIndex, kLanguageChinese);
  EXPECT_TRUE(state().LanguageFilePath.endsWith("language/chinese.ini"));
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(str(captionAtReload), "语言");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);

  // A second dialog shows that the choice lasts: it opens on the new language and takes its own
  // title from the Chinese file.
  FrmLanguage again;
  EXPECT_EQ(again.Combo1->ListIndex(), 1);
  EXPECT_EQ(str(again.windowTitle()), "语言");
}

TEST_F(FormsTest, LanguageDialogOkWithoutAChangeStillReLabelsAndCancelDoesNothing) {
  int reloads = 0;
  setMainWindowReLoadHook([&] { ++reloads; });
  {
    // The inner block destroys the first dialog before the second one is made.
    FrmLanguage dialog;
    dialog.CommandOK_Click();
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(state().LanguageIndex, kLanguageEnglish);
  }
  FrmLanguage dialog;
  dialog.Combo1->setListIndex(1);
  dialog.CommandCancel_Click();
  // Still the one reload from the first dialog's OK.
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(state().LanguageIndex, kLanguageEnglish);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(FormsTest, LanguageDialogRefusesALanguageWhoseFileServesNoTexts) {
  int reloads = 0;
  setMainWindowReLoadHook([&] { ++reloads; });
  const QString chinese = QDir(program.path()).filePath("language/chinese.ini");
  enum class Stands { Empty, Missing, Folder };
  const struct {
    const char *what;
    Stands stands;
    const char *saysIt;
  } cases[] = {{"empty", Stands::Empty, "Language file unusable:"},
               {"missing", Stands::Missing, "Language file unusable:"},
               {"a folder", Stands::Folder, "Language file a folder:"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    // The scripted box lives as long as the test, so messages of the previous pass are dropped
    // before counting.
    boxes.clear();
    // Takes away the file of the previous pass. It would not remove a folder, so the folder case
    // has to stay last.
    QFile::remove(chinese);
    if (c.stands == Stands::Empty) {
      program.write("language/chinese.ini", "");
    } else if (c.stands == Stands::Folder) {
      ASSERT_TRUE(QDir().mkpath(chinese));
    }
    FrmLanguage dialog;
    dialog.Combo1->setListIndex(1);
    dialog.CommandOK_Click();
    // The message is the reason, a line break and the full path; a folder in the file's place has
    // a wording of its own.
    EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(c.saysIt) + u'\n' + chinese});
    // The old language stays in force and the main window is not asked to re-label, so a failed
    // switch has no visible effect outside the dialog.
    EXPECT_EQ(state().LanguageIndex, kLanguageEnglish);
    EXPECT_EQ(reloads, 0);
    EXPECT_NE(dialog.result(), QDialog::Accepted); // still open for another choice
  }
}

// ---- Splash window and factory-frequency dialog -------------------------------------------------

TEST_F(FormsTest, SplashShowsTheLanguagePictureAndEndsOnceByClickOrTimer) {
  setLanguage(kLanguageChinese);
  EXPECT_EQ(frmSplash::pictureFile(), QDir(program.path()).filePath("StartC.jpg"));
  setLanguage(kLanguageEnglish);
  EXPECT_EQ(frmSplash::pictureFile(), QDir(program.path()).filePath("StartE.jpg"));

  int mainShown = 0;
  // The callback stands for opening the main window; counting its calls shows that it happens
  // once, whichever way the splash ends.
  frmSplash splash([&] { ++mainShown; });
  splash.show();
  EXPECT_TRUE(splash.Timer1->isActive());
  EXPECT_EQ(splash.Timer1->interval(), 2000);
  QTest::mouseClick(splash.picLogo, Qt::LeftButton);
  EXPECT_EQ(mainShown, 1);
  EXPECT_FALSE(splash.Timer1->isActive());
  EXPECT_FALSE(splash.isVisible());
  // The click has stopped the timer, so the tick is called by hand, as if it had already been on
  // its way.
  splash.Timer1_Timer(); // a late tick opens nothing more
  EXPECT_EQ(mainShown, 1);
}

TEST_F(FormsTest, FactoryFrequencyDialogShowsAndWritesTheOption) {
  program.write("language/mysetup.ini", "[language]\nFactoryFres=1\n");
  // The option lives in two places, this state field and mysetup.ini. Both start at 1 here, so OK
  // has to change both.
  state().FactoryFres = 1;
  FrmInit dialog;
  EXPECT_EQ(dialog.windowTitle(), "Factory frequencies");
  EXPECT_EQ(dialog.Check1->text(), "Use factory frequencies");
  EXPECT_TRUE(dialog.Check1->isChecked());
  dialog.Check1->setChecked(false);
  dialog.CommandOK_Click();
  EXPECT_EQ(state().FactoryFres, 0);
  EXPECT_EQ(
      platform::readProfileString(program.file("language/mysetup.ini"), "language", "FactoryFres"),
      "0");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);

  // The dialog is ticked but cancelled, so neither the state nor the file may take the value 1.
  FrmInit cancelled;
  cancelled.Check1->setChecked(true);
  cancelled.CommandCancel_Click();
  EXPECT_EQ(state().FactoryFres, 0);
  EXPECT_EQ(
      platform::readProfileString(program.file("language/mysetup.ini"), "language", "FactoryFres"),
      "0");
}

// OK where mysetup.ini cannot be written: the dialog stays open with the
// setting as it was, and the message names the file and the system's reason
// in the program's language.
TEST(FactoryFrequencyDialog, SaysWhyTheSettingCannotBeSavedInTheProgramsLanguage) {
  // Each way of blocking the file is tried in both languages, with a new install folder and dialog
  // per pass so that messages do not add up.
  for (const int language : {kLanguageEnglish, kLanguageChinese}) {
    for (const installtest::SetupUnwritable &way : installtest::kSetupUnwritable) {
      SCOPED_TRACE(std::string(way.name) + (language == kLanguageChinese ? ", in Chinese" : ""));
      const installtest::InstallFolder install(false);
      setLanguage(language);
      FrmInit dialog;
      dialog.Check1->setChecked(true);
      {
        // The file is blocked just for the click; the guard goes out of scope before the results
        // are checked.
        const installtest::UnwritableSetup unwritable(way);
        dialog.CommandOK->click();
      }
      const QString file = QDir::toNativeSeparators(mySetupFile());
      // Expected form: the general message, a line break, the native path, a colon and the
      // system's reason.
      const QString text = messageText(MessageText::SettingNotSaved) + u'\n' + file +
                           QStringLiteral(": ") + messageText(way.said);
      EXPECT_EQ(install.box.texts(), QStringList{text});
      ASSERT_EQ(install.box.shown().size(), 1u);
      EXPECT_EQ(install.box.shown()[0].icon, platform::MsgIcon::Exclamation);
      if (language == kLanguageChinese) {
        // The path may hold Latin letters and is left out of the search; any other Latin word
        // would be an untranslated part of the message.
        EXPECT_EQ(testsupport::latinWordsIn(text, {file}), QStringList()) << text.toStdString();
      }
      // The box is ticked but the write failed, so the state must keep 0 and stay in step with the
      // file.
      EXPECT_EQ(state().FactoryFres, 0);
      EXPECT_NE(dialog.result(), QDialog::Accepted); // still open for Cancel
    }
  }
}

// ---- About box -------------------------------------------------------------------------------

TEST_F(FormsTest, AboutBoxShowsTitleVersionAndTextsWithTheSystemButtonHidden) {
  frmAbout about;
  EXPECT_EQ(about.windowTitle(), "About");
  EXPECT_EQ(about.lblTitle->text(), "KT_36");
  EXPECT_EQ(about.lblVersion->text(), "Version 1.0.2");
  EXPECT_EQ(about.lblDescription->text(), "Programming software");
  EXPECT_EQ(about.lblDisclaimer->text(), "Warning: disclaimer");
  EXPECT_EQ(about.cmdOK->text(), "OK");
  EXPECT_EQ(about.cmdSysInfo->text(), "System Info...");
  // A child of a window that is not shown is never visible, so the check on the hidden button
  // means something only after this call.
  about.show();
  EXPECT_FALSE(about.cmdSysInfo->isVisible());
  EXPECT_TRUE(about.cmdOK->isDefault());

  // The program's own icon, not a stock one.
  ASSERT_FALSE(about.picIcon->pixmap().isNull());
  // Both images are brought to the same pixel format, so that the comparison is about the picture
  // and not its storage.
  EXPECT_EQ(about.picIcon->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
            programIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32));

  about.StartSysInfo();
  EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("此时系统信息不可用")});
  // The old content shows that a failed lookup empties the output text and does not leave it as it
  // was.
  QString value = QStringLiteral("old");
  EXPECT_FALSE(about.GetKeyValue(0, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", value));
  EXPECT_EQ(value, "");
}

TEST(ProgramIcon, ComesInEverySizeFromSmallToLarge) {
  const QIcon icon = programIcon();
  ASSERT_FALSE(icon.isNull());
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size)));
    const QImage image = icon.pixmap(size, size).toImage();
    EXPECT_EQ(image.size(), QSize(size, size));
    // Drawn on a transparent ground: the corners are clear, the middle is not.
    EXPECT_EQ(qAlpha(image.pixel(0, size - 1)), 0);
    // For size 16 the two points are (0, 15), which must be clear, and (8, 12), which must be
    // opaque.
    EXPECT_EQ(qAlpha(image.pixel(size / 2, size * 3 / 4)), 255);
  }
}

// Each size shows the pixels of the drawing it was made from, and the icons
// offer exactly their sizes.
TEST(ProgramIcon, EachSizeShowsThePixelsOfItsDrawing) {
  // The sizes are listed in the order in which the icon must report them, as the lists are
  // compared in order.
  struct IconCase {
    const char *what;
    QIcon icon;
    std::vector<int> sizes;
  };
  const IconCase cases[] = {
      {"the program's icon", programIcon(), {16, 24, 32, 48, 64, 128, 256}},
      {"the windows' icon", programWindowIcon(), {16, 24, 32, 48, 64}},
  };
  for (const IconCase &c : cases) {
    SCOPED_TRACE(c.what);
    QList<QSize> sizes;
    for (const int size : c.sizes) {
      SCOPED_TRACE(size);
      sizes << QSize(size, size);
      // The drawing is read from the source tree, not from the program's resources, so a stale or
      // wrongly scaled resource shows up as a difference.
      const QImage drawing =
          QImage(QStringLiteral(KT36_SOURCE_DIR "/resources/icons/kt36-%1.png").arg(size))
              .convertToFormat(QImage::Format_ARGB32_Premultiplied);
      // A drawing that cannot be read gives an image of size 0 x 0 and stops the test here, before
      // pixels are compared.
      ASSERT_EQ(drawing.size(), QSize(size, size));
      EXPECT_EQ(c.icon.pixmap(size, size).toImage(), drawing);
    }
    EXPECT_EQ(c.icon.availableSizes(), sizes);
  }
}

TEST_F(FormsTest, AboutBoxClosesWithEnterAndWithEscape) {
  // Closing ends a box, so each key gets a new one.
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    frmAbout about;
    about.show();
    // Keys are sent only once the window is really on screen; otherwise a box that has not
    // appeared yet could pass as closed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    QTest::keyClick(&about, key);
    EXPECT_FALSE(about.isVisible()) << key;
  }
}
