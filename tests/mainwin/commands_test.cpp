// Menu items and toolbar buttons reach their commands; the view toggles lay
// the window out again; radio, port and model commands wait while the radio
// is busy; a command that fails says so by name.

#include "tests/mainwin/windowfixture.h"

#include "core/messagetexts.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QLocale>
#include <QTest>
#include <QTime>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>

namespace kt36::mainwin {
namespace {

using platform::MsgResult;

// Runs commands through the real window and reduces their effects to a list of strings. One
// comparison then checks what happened and also what must not: an extra dialog or box makes the
// list longer and fails the test.
class CommandTest : public testing::WindowFixture {
protected:
  // What a command did, in the order of its kind: dialogs opened, boxes
  // shown, file dialogs asked, and whether the data were reset.
  std::vector<std::string> trace() {
    // Entries are grouped by kind, not by time, so a trace cannot prove that a box came before a
    // dialog. Within one kind the recorded order is kept.
    std::vector<std::string> out;
    // The suffix appears only when the window under test is the owner; another owner, or none,
    // leaves the bare name, as in "dialog FrmComSet" against "dialog RadioRead owned".
    for (const Opened &o : opened)
      out.push_back("dialog " + dialogName(o.id).toStdString() +
                    (o.owner == w.get() ? " owned" : ""));
    for (const auto &b : boxes.shown())
      out.push_back("box " + b.text.toStdString());
    for (const auto &a : fileDialog.asked)
      out.push_back(a.save ? "save dialog " + a.proposedName.toStdString() : "open dialog");
    // A reset is inferred from the file name, not recorded. The entry is meaningful only after
    // loadUntitled(), which puts another name there first.
    if (state().DataFilePath == QStringLiteral("new.dat"))
      out.push_back("reset");
    return out;
  }

  // Untitled data under a name of their own, so a reset shows in the trace.
  frmMain &loadUntitled() {
    state().DataFilePath = QStringLiteral("mark.dat");
    // With -1 the data count as untitled, so Save asks for a name instead of writing to mark.dat.
    // That is why Save and Save As expect the same entry.
    state().UntitledFlag = -1;
    return load();
  }
};

using Trace = std::vector<std::string>;

// ---- Toolbar ---------------------------------------------------------------------------

struct ToolbarCase {
  // Becomes the suffix of the test's name, so GoogleTest needs it unique within the suite and free
  // of spaces and punctuation.
  const char *name;
  const char *key;
  Trace expected;
};

class ToolbarRoutingTest : public CommandTest, public ::testing::WithParamInterface<ToolbarCase> {};

TEST_P(ToolbarRoutingTest, ButtonRunsItsCommand) {
  const ToolbarCase &c = GetParam();
  frmMain &win = loadUntitled();
  // Meant for New, the one case here that shows a box. Cancel leaves the data alone, so its trace
  // holds the question and no "reset".
  boxes.answer(MsgResult::Cancel);
  // A key without a button cannot be pressed, so it goes straight to the click handler. This lets
  // the table hold keys that must do nothing.
  if (win.tbToolBar->button(QString::fromLatin1(c.key)))
    win.tbToolBar->pressButton(QString::fromLatin1(c.key));
  else
    win.tbToolBar_ButtonClick(QString::fromLatin1(c.key));
  EXPECT_EQ(trace(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ToolbarRoutingTest,
    ::testing::Values(ToolbarCase{"New", "TNewFile", {"box All data will be cleared."}},
                      ToolbarCase{"Open", "TOpenFile", {"open dialog"}},
                      ToolbarCase{"Save", "TSaveFile", {"save dialog mark.dat"}},
                      ToolbarCase{"Read", "TCommRead", {"dialog RadioRead owned"}},
                      ToolbarCase{"Port", "TCommPort", {"dialog FrmComSet"}},
                      ToolbarCase{"Write", "TCommWrite", {"dialog RadioWrite owned"}},
                      ToolbarCase{"About", "TAbout", {"dialog frmAbout owned"}},
                      ToolbarCase{"KeysAreCaseSensitive", "tnewfile", {}},
                      ToolbarCase{"UnknownKey", "TPrint", {}}),
    [](const ::testing::TestParamInfo<ToolbarCase> &info) { return std::string(info.param.name); });

// ---- Menus -------------------------------------------------------------------------------

struct MenuCase {
  const char *name;
  // A pointer to member, because the table is built before any test has its window; the test binds
  // it to its own window with win.*c.item.
  QAction *frmMain::*item;
  Trace expected;
};

class MenuRoutingTest : public CommandTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuRoutingTest, ItemRunsItsCommand) {
  const MenuCase &c = GetParam();
  frmMain &win = loadUntitled();
  // Only New uses this answer. Initialise asks nothing while the data are unchanged, so it runs
  // through and leaves "reset" in the trace.
  boxes.answer(MsgResult::Cancel);
  (win.*c.item)->trigger();
  // An empty expectation counts too: the radio item and the help contents must open no dialog and
  // show no box.
  EXPECT_EQ(trace(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Items, MenuRoutingTest,
    ::testing::Values(MenuCase{"New", &frmMain::mnuFileNew, {"box All data will be cleared."}},
                      MenuCase{"Open", &frmMain::mnuFileOpen, {"open dialog"}},
                      MenuCase{"Save", &frmMain::mnuFileSave, {"save dialog mark.dat"}},
                      MenuCase{"SaveAs", &frmMain::mnuFileSaveAs, {"save dialog mark.dat"}},
                      MenuCase{"Print", &frmMain::mnuFilePrint, {"dialog FrmPrintList"}},
                      MenuCase{"Model", &frmMain::MnuModelInfo, {"dialog FrmModel"}},
                      MenuCase{"Options", &frmMain::MnuViewSetMode, {"dialog FrmOption"}},
                      MenuCase{"RadioItemHasNoCommand", &frmMain::MnuViewRadio, {}},
                      MenuCase{"Dtmf", &frmMain::MnuViewDTMF, {"dialog FrmDTMF"}},
                      MenuCase{"TwoTone", &frmMain::MnuView2Tone, {"dialog Frm2Tone"}},
                      MenuCase{"FiveTone", &frmMain::MnuView5Tone, {"dialog Frm5Tone"}},
                      MenuCase{"Scan", &frmMain::MnuViewScan, {"dialog FrmScan"}},
                      MenuCase{"Alert", &frmMain::MnuViewAlert, {"dialog FrmAlert"}},
                      MenuCase{"CommBook", &frmMain::MnuCommBook, {"dialog FrmCommuBook"}},
                      MenuCase{"EmbeddedInfo", &frmMain::MnuEMg, {"dialog RadioInfoRead owned"}},
                      MenuCase{"TestData", &frmMain::mnuTestData, {"dialog FrmTestData"}},
                      MenuCase{"Batch", &frmMain::MnuCHBatch, {"dialog FrmCHBatch"}},
                      MenuCase{"Port", &frmMain::MnuSetCom, {"dialog FrmComSet"}},
                      MenuCase{"Language", &frmMain::MnuSetLanguage, {"dialog FrmLanguage"}},
                      MenuCase{"InitialiseUnchangedAsksNothing", &frmMain::MnuSetInit, {"reset"}},
                      MenuCase{"Read", &frmMain::mnuProRead, {"dialog RadioRead owned"}},
                      MenuCase{"Write", &frmMain::MnuProWrite, {"dialog RadioWrite owned"}},
                      MenuCase{"Password", &frmMain::MnuProPassWord, {"dialog FrmPassWord"}},
                      MenuCase{"HelpContents", &frmMain::MnuHelpContent, {}},
                      MenuCase{"About", &frmMain::MnuHelpAbout, {"dialog frmAbout owned"}}),
    [](const ::testing::TestParamInfo<MenuCase> &info) { return std::string(info.param.name); });

TEST_F(CommandTest, ShortcutsReachTheFileCommands) {
  frmMain &win = loadUntitled();
  win.show();
  QApplication::setActiveWindow(&win);
  // Qt runs these shortcuts only in an active window. Stopping here keeps a window that never
  // became active from looking like shortcuts that lead nowhere.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&win));
  // Cancel for Ctrl+N also keeps the name mark.dat, which Ctrl+S must then propose.
  boxes.answer(MsgResult::Cancel);
  QTest::keyClick(&win, Qt::Key_N, Qt::ControlModifier);
  QTest::keyClick(&win, Qt::Key_O, Qt::ControlModifier);
  QTest::keyClick(&win, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(trace(),
            (Trace{"box All data will be cleared.", "open dialog", "save dialog mark.dat"}));
}

// ---- View toggles and the status bar -------------------------------------------------

TEST_F(CommandTest, ViewItemsToggleTheBarsAndLayOutAgain) {
  frmMain &win = load();
  win.resize(1000, 700);
  QWidget *client = win.centralWidget();
  // Taken while the bar is shown, since the tree has to start at exactly this height once the bar
  // comes back.
  const int toolbarHeight = win.tbToolBar->height();
  // Each trigger below flips a state, so the expectations hold only if both bars start out shown.
  ASSERT_TRUE(win.MnuViewToolBar->isChecked());
  ASSERT_TRUE(win.MnuViewStatusBar->isChecked());

  win.MnuViewToolBar->trigger();
  // Qt flips a checkable item by itself when it is triggered. A handler that flipped it as well
  // would bring the mark back, and this line would fail.
  EXPECT_FALSE(win.MnuViewToolBar->isChecked()) << "one choice flips the mark once";
  // isHidden() gives the bar's own state, while isVisible() would also depend on whether the
  // window around it is on screen.
  EXPECT_TRUE(win.tbToolBar->isHidden());
  EXPECT_EQ(win.tvTreeView->y(), 0);
  EXPECT_EQ(channels().y(), 0);

  win.MnuViewStatusBar->trigger();
  EXPECT_FALSE(win.MnuViewStatusBar->isChecked());
  EXPECT_TRUE(win.sbStatusBar->isHidden());
  // QRect::bottom() is the last row inside the rectangle: a tree at y 0 with height 600 has bottom
  // 599, so 1 is added to compare it with a height.
  EXPECT_EQ(win.tvTreeView->geometry().bottom() + 1, client->height());

  win.MnuViewToolBar->trigger();
  win.MnuViewStatusBar->trigger();
  EXPECT_TRUE(win.MnuViewToolBar->isChecked());
  EXPECT_TRUE(win.MnuViewStatusBar->isChecked());
  EXPECT_FALSE(win.tbToolBar->isHidden());
  EXPECT_FALSE(win.sbStatusBar->isHidden());
  EXPECT_EQ(win.tvTreeView->y(), toolbarHeight);
  EXPECT_EQ(win.tvTreeView->geometry().bottom() + 1, client->height() - win.sbStatusBar->height());
}

TEST_F(CommandTest, StatusBarShowsStatusDateAndTime) {
  frmMain &win = load();
  const QLocale locale = QLocale::system();
  EXPECT_EQ(
      win.sbStatusBar->panelKeys(),
      (QStringList{QStringLiteral("Status"), QStringLiteral("Date"), QStringLiteral("Time")}));
  EXPECT_EQ(win.sbStatusBar->panelText(QStringLiteral("Status")), QStringLiteral("Status"));
  EXPECT_EQ(win.sbStatusBar->panelText(QStringLiteral("Date")),
            locale.toString(QDate::currentDate(), QLocale::ShortFormat));
  const QTime shown =
      locale.toTime(win.sbStatusBar->panelText(QStringLiteral("Time")), QLocale::ShortFormat);
  // Needed before the comparison: secsTo() returns 0 for an invalid time, so a text that cannot be
  // parsed would pass the check below.
  ASSERT_TRUE(shown.isValid());
  // The short format usually drops the seconds, so 10:15:59 shown as 10:15 is already 59 s behind.
  // The rest of the 120 s allows for a slow run.
  EXPECT_LE(std::abs(shown.secsTo(QTime::currentTime())), 120);
}

// ---- While the radio is busy -----------------------------------------------------------

TEST_F(CommandTest, RadioPortAndModelCommandsWaitForTheRadio) {
  frmMain &win = loadUntitled();
  setRadioBusyForTests(true);
  for (QAction *item : {win.mnuProRead, win.MnuProWrite, win.MnuEMg, win.MnuSetCom,
                        win.MnuModelInfo, win.MnuProPassWord})
    item->trigger();
  for (const char *key : {"TCommRead", "TCommPort", "TCommWrite"})
    win.tbToolBar->pressButton(QString::fromLatin1(key));
  // Not even a box may appear: the commands are dropped without a word while the radio is busy.
  EXPECT_EQ(trace(), Trace{});

  // Dialogs that leave the data and the port alone still open.
  win.MnuHelpAbout->trigger();
  win.MnuSetLanguage->trigger();
  // The trace covers the whole test, so these two entries also show that none of the commands held
  // back has opened anything since.
  EXPECT_EQ(trace(), (Trace{"dialog frmAbout owned", "dialog FrmLanguage"}));
}

// ---- A command that fails --------------------------------------------------------------

// A file dialog that breaks.
class BrokenFileDialog : public platform::FileDialogService {
public:
  // Takes the place of the current service for as long as the object lives. The service passed in
  // is not owned and must outlive this object.
  explicit BrokenFileDialog(platform::FileDialogService *restore) : restore_(restore) {
    platform::setFileDialogService(this);
  }
  // Restoring in the destructor also covers a failed ASSERT, which leaves the test from the middle
  // of the block.
  ~BrokenFileDialog() override { platform::setFileDialogService(restore_); }
  std::optional<QString> openFile(QWidget *, const QString &, const QString &) override {
    throw std::runtime_error("no file system");
  }
  std::optional<QString> saveFile(QWidget *, const QString &, const QString &) override {
    throw std::runtime_error("no file system");
  }

private:
  platform::FileDialogService *restore_;
};

TEST_F(CommandTest, FailingCommandsSayWhichCommandFailed) {
  frmMain &win = loadUntitled();
  setDialogOpener(DialogId::FrmComSet, [](QWidget *) { throw std::runtime_error("port locked"); });
  // An int is no std::exception, so a handler that catches only that type would miss it; the
  // command must still be named in a box.
  setDialogOpener(DialogId::FrmOption, [](QWidget *) { throw 42; });

  win.tbToolBar->pressButton(QStringLiteral("TCommPort"));
  win.MnuViewSetMode->trigger();
  {
    BrokenFileDialog broken(&fileDialog);
    // Open comes before the edit below: with unchanged data it asks nothing and goes straight to
    // the broken dialog, which gives one box.
    win.tbToolBar->pressButton(QStringLiteral("TOpenFile"));
    // New offers to save changed data; the save fails, so New goes no further.
    ASSERT_TRUE(NewChannelAt(50, QStringLiteral("440")));
    // Yes starts a save, and untitled data need a name, so the save meets the broken dialog. New
    // thus gives two boxes, the question and a failure that names Save As, not New.
    boxes.answer(MsgResult::Yes);
    win.mnuFileNew->trigger();
  }
  const QStringList texts = boxes.texts();
  // Two dialogs, one Open and two boxes from New make five. The test must stop on any other count,
  // because the lines below index the list.
  ASSERT_EQ(texts.size(), 5) << texts.join(u'|').toStdString();
  // What an exception says of itself is no text of the program's language.
  const auto failed = [](const char *command) {
    return messageText(MessageText::CommandNotCompleted).arg(QString::fromUtf8(command)) + u'\n' +
           messageText(MessageText::FaultOfTheProgram);
  };
  EXPECT_EQ(texts[0], failed("Communication Port"));
  EXPECT_EQ(texts[1], failed("Function Setting"));
  EXPECT_EQ(texts[2], failed("Open"));
  EXPECT_EQ(texts[3], GetLangMsg(QStringLiteral("9001")));
  EXPECT_EQ(texts[4], failed("Save As"));
  EXPECT_EQ(boxes.shown()[0].icon, platform::MsgIcon::Critical);
  EXPECT_GE(FindChannelIndex(50), 0) << "New stops when the save it needed failed";
  // A reset would have put new.dat here.
  EXPECT_EQ(state().DataFilePath, QStringLiteral("mark.dat"));

  // The window goes on working.
  boxes.clear();
  boxes.answer(MsgResult::Cancel);
  // Channel 50 is still unsaved, so this time Open asks first. Cancel ends it there, before the
  // file dialog, and leaves a single box.
  win.tbToolBar->pressButton(QStringLiteral("TOpenFile"));
  EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("File has been modify,save it now?")});
}

// A command that stops on an exception says which command, and why, in the
// program's language: no memory left and a system error by the system's
// reason, anything else as a fault of the program's own; never what the
// exception says of itself.
TEST_F(CommandTest, ACommandThatStopsSaysWhyInTheProgramsLanguage) {
  struct Case {
    const char *name;
    // A function that throws, not a stored exception, because the rows throw unrelated types, one
    // of them an int.
    std::function<void()> fail;
    MessageText said;
  };
  // filesystem_error derives from system_error, so both carry an error code, and the reason has to
  // come from it: EACCES gives PermissionDenied, no_space_on_device gives NoSpaceLeft. Texts such
  // as "open /dev/ttyS0" must not reach the box.
  const Case cases[] = {
      {"no memory left", [] { throw std::bad_alloc(); }, MessageText::OutOfMemory},
      {"a system error",
       [] { throw std::system_error(EACCES, std::generic_category(), "open /dev/ttyS0"); },
       MessageText::PermissionDenied},
      {"a file system error",
       [] {
         throw std::filesystem::filesystem_error(
             "copy", std::make_error_code(std::errc::no_space_on_device));
       },
       MessageText::NoSpaceLeft},
      {"a fault of the program", [] { throw std::logic_error("vector::at out of range"); },
       MessageText::FaultOfTheProgram},
      {"something that is no exception", [] { throw 42; }, MessageText::FaultOfTheProgram},
  };
  frmMain &win = load();
  for (const int language : {kLanguageEnglish, kLanguageChinese}) {
    setLanguage(language);
    // Written out for each language, not looked up, so a command name left untranslated fails the
    // comparison.
    const QString command = language == kLanguageChinese ? QString::fromUtf8("通信端口")
                                                         : QStringLiteral("Communication Port");
    for (const Case &c : cases) {
      SCOPED_TRACE(std::string(c.name) + (language == kLanguageChinese ? ", in Chinese" : ""));
      // The reference stays valid because the table outlives the loop, and each pass sets a new
      // opener before it presses the button.
      setDialogOpener(DialogId::FrmComSet, [&c](QWidget *) { c.fail(); });
      // Without this the boxes of earlier passes would still be in the list, which must hold
      // exactly one text.
      boxes.clear();
      win.tbToolBar->pressButton(QStringLiteral("TCommPort"));
      const QString text =
          messageText(MessageText::CommandNotCompleted).arg(command) + u'\n' + messageText(c.said);
      EXPECT_EQ(boxes.texts(), QStringList{text});
      if (language == kLanguageChinese) {
        // The comparison above looks up its expected message the same way as the program, so a
        // message left in English would match itself. Searching for Latin words catches that.
        EXPECT_EQ(testsupport::latinWordsIn(text), QStringList()) << text.toStdString();
      }
    }
  }
}

} // namespace
} // namespace kt36::mainwin
