// The main window, offscreen: load and re-labelling in both languages, the
// grids' refreshes, the tree, the layout, the placement and the close offer.

#include "mainwin/frmMain.h"

#include "core/FrmLanguage.h"
#include "core/channels.h"
#include "core/datafiles.h"
#include "core/defaults.h"
#include "core/langtext.h"
#include "core/messages.h"
#include "core/startup.h"
#include "core/state.h"
#include "core/uihooks.h"
#include "core/version.h"
#include "mainwin/dialoglauncher.h"
#include "mainwin/placement.h"
#include "mainwin/splitterstrip.h"
#include "platform/controlbase.h"
#include "platform/filedialog.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/qtgrid.h"
#include "platform/windowframe.h"
#include "tests/mainwin/windowfixture.h"
#include "tests/testsupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>

namespace kt36::mainwin {
namespace {

using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;

// The program's own per-user settings file, KT_36/KT_36.conf, in a scratch
// settings folder while this lives.
class ScratchSettingsFolder {
public:
  // The user's configuration folder is the scratch folder's (as
  // XDG_CONFIG_HOME says), for the program's store and for QSettings alike.
  explicit ScratchSettingsFolder(const testsupport::ScratchDir &dir)
      : dir_(dir), savedConfigHome_(qgetenv("XDG_CONFIG_HOME")) {
    // Both steps are needed. QSettings works out its default paths once in a process, so a later
    // change of the variable alone may not reach it, while code that reads the variable itself
    // never sees setPath.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.file(QStringLiteral("config"))));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       dir.file(QStringLiteral("config")));
    // Takes the place of the placement.ini that the fixture's own helpers use: tests holding this
    // object find the placement in the file below the scratch settings folder instead.
    setPlacementStoreFileForTests(QString());
  }
  ~ScratchSettingsFolder() {
    // qgetenv gives an empty array for a variable that is unset as well as for one that is empty,
    // so both are put back by unsetting it.
    if (savedConfigHome_.isEmpty())
      qunsetenv("XDG_CONFIG_HOME");
    else
      qputenv("XDG_CONFIG_HOME", savedConfigHome_);
    // Must come after the variable is restored: the generic configuration folder is worked out
    // from XDG_CONFIG_HOME, and asked for any earlier it would still be the scratch folder, which
    // is about to go.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
  }
  // Not copyable, as each copy would restore the environment again when it ends, perhaps while
  // another one is still in use.
  ScratchSettingsFolder(const ScratchSettingsFolder &) = delete;
  ScratchSettingsFolder &operator=(const ScratchSettingsFolder &) = delete;

  // The placement as a close left it, in twips.
  void store(const char *left, const char *top, const char *width, const char *height) const {
    // The values are written as text, so a case can store what no close would write. Fifteen twips
    // make one pixel: "1500" for MainLeft places the frame at x 100.
    dir_.write(kFile,
               QStringLiteral("[Settings]\nMainLeft=%1\nMainTop=%2\nMainWidth=%3\nMainHeight=%4\n")
                   .arg(left, top, width, height)
                   .toUtf8());
  }
  // Reads the file anew at each call, so a value written by a close just before is seen. A key
  // that is not there gives an empty string.
  QString value(const char *key) const {
    QSettings raw(dir_.file(kFile), QSettings::IniFormat);
    return raw.value(QStringLiteral("Settings/") + key).toString();
  }

private:
  // The folder is the organisation and the file the application, both "KT_36", as QSettings lays
  // out its native format on Unix. ThePlaceIsKeptInTheApplicationsSettingsFile checks the
  // program's path against QSettings itself.
  static inline const QString kFile = QStringLiteral("config/KT_36/KT_36.conf");
  // Held by reference: the scratch folder must outlive this object.
  const testsupport::ScratchDir &dir_;
  QByteArray savedConfigHome_;
};

// Adds to the window fixture the reading and writing of placement.ini in the test's folder. What
// is stored before load() is what the new window finds, and what is read after close() is what its
// closing steps left. Tests that hold a ScratchSettingsFolder must use that object's store() and
// value() instead, since the window then keeps its place in another file.
class MainWindowTest : public testing::WindowFixture {
protected:
  // Placement as a previous close left it, in twips.
  void storePlacement(const char *left, const char *top, const char *width, const char *height) {
    // QSettings writes its pending values when it is destroyed, so the file is complete once this
    // helper returns and a following load() can read it.
    QSettings raw(dir.file(QStringLiteral("placement.ini")), QSettings::IniFormat);
    raw.setValue(QStringLiteral("Settings/MainLeft"), QString::fromLatin1(left));
    raw.setValue(QStringLiteral("Settings/MainTop"), QString::fromLatin1(top));
    raw.setValue(QStringLiteral("Settings/MainWidth"), QString::fromLatin1(width));
    raw.setValue(QStringLiteral("Settings/MainHeight"), QString::fromLatin1(height));
  }

  // An empty answer means that nothing was stored under the key. CloseOfferTest relies on this to
  // tell whether the closing steps ran.
  QString placementValue(const char *key) {
    QSettings raw(dir.file(QStringLiteral("placement.ini")), QSettings::IniFormat);
    return raw.value(QStringLiteral("Settings/") + key).toString();
  }
};

// ---- Load and re-labelling ------------------------------------------------------

// Everything that carries a language text, as the window shows it now.
std::map<QString, QString> labels(frmMain &w) {
  // The keys serve to pair the texts before and after a language change and to name them in a
  // failure. They must not depend on the language, or the lookup in the second map would throw.
  std::map<QString, QString> out;
  out["menu File"] = w.mnuFile->title();
  out["menu Exit"] = w.mnuFileExit->text();
  out["menu About"] = w.MnuHelpAbout->text();
  out["menu Toolbar"] = w.MnuViewToolBar->text();
  out["tip New"] = w.tbToolBar->button(QStringLiteral("TNewFile"))->toolTip();
  out["tip Read"] = w.tbToolBar->button(QStringLiteral("TCommRead"))->toolTip();
  out["tip About"] = w.tbToolBar->button(QStringLiteral("TAbout"))->toolTip();
  auto *grid = w.MSFlexGrid1[frmMain::kChannelGrid];
  out["header RX"] = grid->TextMatrix(0, 1);
  out["header decode"] = grid->TextMatrix(0, 8);
  out["header >>"] = grid->TextMatrix(0, 11);
  out["FM header"] = w.MSFlexGrid1[frmMain::kFmGrid]->TextMatrix(0, 1);
  out["tree options"] = w.tvTreeView->nodeText(QStringLiteral("N4"));
  out["tree info"] = w.tvTreeView->nodeText(QStringLiteral("N9"));
  // Entries 0 to 50 of the CTCSS lists are tone frequencies, alike in both languages. Entry 51,
  // the last, is a language text, so it is the one to watch.
  out["custom CTCSS"] = w.ComboCTCSS->List(51);
  out["custom CTCSS editor"] = w.ComboDe_CTCSS->List(51);
  out["power list"] = w.ComboPower->List(0);
  // A data cell rather than a header: its text comes from the language file too, so a change of
  // language has to show the channel rows again and not just the headings.
  out["power cell"] = grid->TextMatrix(2, 7);
  out["caption"] = w.windowTitle();
  return out;
}

// Compares the window with GetLangText as it answers now, so the wanted language must be set
// before the call. It also counts on new data: the caption has to name new.dat, and the first
// visible channel has to have the power shown as text 1204.
void expectLabelledIn(frmMain &w) {
  EXPECT_EQ(w.mnuFile->title(), GetLangText(1000));
  EXPECT_EQ(w.mnuFileExit->text(), GetLangText(1006));
  EXPECT_EQ(w.tbToolBar->button(QStringLiteral("TNewFile"))->toolTip(), GetLangText(1001));
  EXPECT_EQ(w.tbToolBar->button(QStringLiteral("TAbout"))->toolTip(), GetLangText(1052));
  // The port button is the one button that may go without a tip, here as in
  // expectNothingUnlabelled.
  EXPECT_TRUE(w.tbToolBar->button(QStringLiteral("TCommPort"))->toolTip().isEmpty() ||
              w.tbToolBar->button(QStringLiteral("TCommPort"))->toolTip() != GetLangText(1041));
  auto *grid = w.MSFlexGrid1[frmMain::kChannelGrid];
  EXPECT_EQ(grid->TextMatrix(0, 0), GetLangText(3006));
  EXPECT_EQ(grid->TextMatrix(0, 2), GetLangText(1140));
  // Columns 8 and 9 share the first line of their heading and differ in the second. The break is a
  // carriage return and a line feed, and both belong to the compared text.
  EXPECT_EQ(grid->TextMatrix(0, 8), GetLangText(1107) + "\r\n" + GetLangText(1112));
  EXPECT_EQ(grid->TextMatrix(0, 9), GetLangText(1107) + "\r\n" + GetLangText(1113));
  EXPECT_EQ(grid->TextMatrix(0, 11), GetLangText(1117));
  EXPECT_EQ(w.MSFlexGrid1[frmMain::kFmGrid]->TextMatrix(0, 1), GetLangText(1101));
  EXPECT_EQ(w.tvTreeView->nodeText(QStringLiteral("N4")), GetLangText(5021));
  EXPECT_EQ(w.tvTreeView->nodeText(QStringLiteral("N8")), GetLangText(5804));
  EXPECT_EQ(w.ComboCTCSS->List(51), GetLangText(4031));
  EXPECT_EQ(w.ComboEn_CTCSS->List(51), GetLangText(4031));
  EXPECT_EQ(w.ComboPower->List(1), GetLangText(1205));
  EXPECT_EQ(w.ComboOptSig->List(0), GetLangText(1206));
  EXPECT_EQ(grid->TextMatrix(2, 7), GetLangText(1204));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("KT_36[KT-36:") + state().BandPlanText +
                                 QStringLiteral("][") + GetLangText(2012) +
                                 QStringLiteral(":new.dat]"));
  EXPECT_EQ(w.dlgCommonDialogFilter, QStringLiteral("Data File (*.dat)|*.dat"));
}

// Every text the window shows is in the shipped language file.
void expectNothingUnlabelled(frmMain &w) {
  // Each entry of the menu bar must have a menu of its own, because its items are walked without
  // asking first.
  for (QAction *menu : w.menuBar()->actions()) {
    EXPECT_FALSE(menu->text().isEmpty());
    for (QAction *item : menu->menu()->actions())
      EXPECT_TRUE(item->isSeparator() || !item->text().isEmpty())
          << "menu item under " << menu->text().toStdString();
  }
  for (const QString &key : w.tbToolBar->buttonKeys())
    EXPECT_TRUE(key == QStringLiteral("TCommPort") ||
                !w.tbToolBar->button(key)->toolTip().isEmpty())
        << key.toStdString();
  // Column 12 is left out: it is the filler that takes up spare width, and it needs no heading.
  for (int col = 0; col <= 11; ++col)
    EXPECT_FALSE(w.MSFlexGrid1[frmMain::kChannelGrid]->TextMatrix(0, col).isEmpty()) << col;
  for (const QString &key : w.tvTreeView->nodeKeys())
    EXPECT_FALSE(w.tvTreeView->nodeText(key).isEmpty()) << key.toStdString();
  // The loops above do not reach these two: text 2012 is a part of the caption, and message 9001
  // is the question asked when changed data would be lost by closing.
  EXPECT_FALSE(GetLangText(2012).isEmpty());
  EXPECT_FALSE(GetLangMsg(QStringLiteral("9001")).isEmpty());
}

// Alt and one letter reach every item of a menu: no two items of one menu, and
// no two menus of the bar, share an access key, hidden items included (they
// show in other builds of the window, the test-data item in factory mode).
void expectOwnAccessKeys(frmMain &w) {
  // For "&File" the mnemonic is Alt+F, and a caption without an ampersand gives an empty string.
  // Comparing these strings therefore compares the keys, whatever else the captions say.
  const auto keyOf = [](const QString &caption) {
    return QKeySequence::mnemonic(caption).toString().toUpper();
  };
  std::map<QString, QString> menuKeys;
  for (QAction *menu : w.menuBar()->actions()) {
    const QString key = keyOf(menu->text());
    EXPECT_FALSE(key.isEmpty()) << menu->text().toStdString() << " has no access key";
    // emplace leaves an entry that is already there as it is. When the key is taken, `at` points
    // to the menu that had it first, and the message can name both.
    const auto [at, fresh] = menuKeys.emplace(key, menu->text());
    EXPECT_TRUE(fresh) << menu->text().toStdString() << " and " << at->second.toStdString()
                       << " share " << key.toStdString();
    // Made anew for each menu, as items of different menus may use the same letter: just the items
    // of one open menu compete for it.
    std::map<QString, QString> itemKeys;
    for (QAction *item : menu->menu()->actions()) {
      if (item->isSeparator())
        continue;
      const QString itemKey = keyOf(item->text());
      EXPECT_FALSE(itemKey.isEmpty()) << item->text().toStdString() << " has no access key";
      const auto [other, first] = itemKeys.emplace(itemKey, item->text());
      EXPECT_TRUE(first) << "under " << menu->text().toStdString() << ": "
                         << item->text().toStdString() << " and " << other->second.toStdString()
                         << " share " << itemKey.toStdString();
    }
  }
}

// The parameter is the language the window starts in. The test then changes to the other one, so
// the two instances cover both directions.
class MainWindowLanguageTest : public MainWindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(MainWindowLanguageTest, LoadsAndReLabelsInTheOtherLanguage) {
  const int first = GetParam();
  const int second = first == kLanguageEnglish ? kLanguageChinese : kLanguageEnglish;
  setLanguage(first);
  frmMain &win = load();
  {
    SCOPED_TRACE("at load");
    expectLabelledIn(win);
    expectNothingUnlabelled(win);
    expectOwnAccessKeys(win);
  }
  const auto before = labels(win);
  const bool dtmfShown = win.MnuViewDTMF->isVisible();

  // The language comes first, because Form_ReLoad takes its texts from the language in force.
  setLanguage(second);
  win.Form_ReLoad();
  {
    SCOPED_TRACE("after the language change");
    expectLabelledIn(win);
    expectNothingUnlabelled(win);
    expectOwnAccessKeys(win);
  }
  const auto after = labels(win);
  // Matching GetLangText is not enough. If the texts had stayed in the first language, the window
  // and the expected texts would still agree, and only a comparison with the labels from before
  // the change shows it.
  for (const auto &[key, text] : before)
    EXPECT_NE(text, after.at(key)) << key.toStdString() << " did not follow the language";
  EXPECT_EQ(win.MnuViewDTMF->isVisible(), dtmfShown) << "menu visibility stays as it was";
  // A reload that added to the lists instead of replacing their entries would show here as larger
  // counts.
  EXPECT_EQ(win.ComboCTCSS->ListCount(), 52);
  EXPECT_EQ(win.ComboDe_CDCSS->ListCount(), 1024);
}

INSTANTIATE_TEST_SUITE_P(Languages, MainWindowLanguageTest,
                         ::testing::Values(kLanguageEnglish, kLanguageChinese),
                         [](const ::testing::TestParamInfo<int> &info) {
                           // These become part of the test's name, where GoogleTest accepts
                           // letters, digits and underscores, and they must differ from each
                           // other.
                           return std::string(info.param == kLanguageChinese ? "StartInChinese"
                                                                             : "StartInEnglish");
                         });

// With the print item hidden, the two separators stand next to each other. A QMenu merges
// neighbouring separators unless told not to, and a merged one has an empty rectangle, which is
// what the geometry checks look for.
TEST_F(MainWindowTest, FileMenuDrawsBothSeparatorLinesAroundTheHiddenPrintItem) {
  frmMain &win = load();
  showActive(800, 600);
  ASSERT_FALSE(win.mnuFilePrint->isVisible());
  // popup returns at once, where exec would wait for a choice. The wait for exposure makes sure
  // that the menu is laid out before its geometry is read.
  win.mnuFile->popup(win.mapToGlobal(QPoint(0, 0)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(win.mnuFile));
  const QRect first = win.mnuFile->actionGeometry(win.mnuFileBar0);
  const QRect second = win.mnuFile->actionGeometry(win.mnuFileBar1);
  EXPECT_FALSE(first.isEmpty());
  EXPECT_FALSE(second.isEmpty()) << "the second line was merged into the first";
  // QRect::bottom() is the last pixel row inside the rectangle, so the row right below the first
  // line is bottom() + 1.
  EXPECT_EQ(second.top(), first.bottom() + 1) << "the two lines adjoin";
  win.mnuFile->close();
}

TEST_F(MainWindowTest, LoadSetsUpListsGridsAndTheStartingCell) {
  frmMain &win = load();
  // These flags hold -1 for true and 0 for false, which is why they are compared with numbers.
  // IsSplitterMoving follows the same rule.
  EXPECT_EQ(win.IsLoaded, -1);
  EXPECT_EQ(win.IsFilling, 0);

  EXPECT_EQ(win.ComboCTCSS->ListCount(), 52);
  EXPECT_EQ(win.ComboCTCSS->List(0), QStringLiteral("62.5"));
  EXPECT_EQ(win.ComboCTCSS->List(50), QStringLiteral("254.1"));
  EXPECT_EQ(win.ComboDCS->ListCount(), 512);
  // A code's place in the list is its three digits read as an octal number: 023 is 2 x 8 + 3 = 19,
  // and 777 is 511, the last of the 512 entries.
  EXPECT_EQ(win.ComboDCS->List(19), QStringLiteral("023N"));
  EXPECT_EQ(win.ComboDCS->List(511), QStringLiteral("777N"));
  EXPECT_EQ(win.ComboDTMF->ListCount(), 8);
  EXPECT_EQ(win.ComboDTMF->List(7), QStringLiteral("CP"));
  EXPECT_EQ(win.ComboDe_CDCSS->List(531), QStringLiteral("D023I"));
  EXPECT_EQ(win.ComboStep->ListCount(), 9);
  EXPECT_EQ(win.ComboWN->List(1), QStringLiteral("12.5KHz"));
  // The controls have different classes, and a braced list in a for loop needs one common type,
  // hence the casts to QWidget.
  for (QWidget *hidden :
       {static_cast<QWidget *>(win.ComboCTCSS), static_cast<QWidget *>(win.ComboDCS),
        static_cast<QWidget *>(win.ComboDTMF), static_cast<QWidget *>(win.Text1),
        static_cast<QWidget *>(win.Text2), static_cast<QWidget *>(win.Combo1),
        static_cast<QWidget *>(win.TextFreRx)})
    EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();

  // A grid row is also the slot number of the channel it shows. The number in column 0 is one
  // less: row 2 shows "1" and row 200 shows "199". Rows 201 to 206 have names instead of numbers.
  EXPECT_EQ(channels().TextMatrix(2, 0), QStringLiteral("1"));
  EXPECT_EQ(channels().TextMatrix(200, 0), QStringLiteral("199"));
  EXPECT_EQ(channels().TextMatrix(201, 0), QStringLiteral("PL1"));
  EXPECT_EQ(channels().TextMatrix(206, 0), QStringLiteral("VFO2"));
  EXPECT_EQ(channels().TextMatrix(150, 11), QStringLiteral(">>"));
  EXPECT_EQ(channels().RowHeight(1), 0) << "channel 0 is never seen";
  EXPECT_EQ(channels().ColWidth(6), 0);
  // Column widths and row heights are in twips: 600 is 40 pixels and 1500 is 100. A width of 0, as
  // column 6 has, hides the column while its index stays in use.
  EXPECT_EQ(channels().ColWidth(0), 600);
  EXPECT_EQ(channels().ColWidth(5), 1500);
  EXPECT_EQ(channels().cellForeColor(0, 3), QColor(0, 0, 155));
  EXPECT_EQ(channels().cellForeColor(5, 0), QColor(0, 0, 255));
  // Rows 4 and 5 are neighbours, one shaded and one not, so the pair shows the striping. Column 12
  // is the filler, so the stripe must run to the row's end.
  EXPECT_EQ(channels().cellBackColor(4, 12), QColor(250, 250, 240));
  EXPECT_NE(channels().cellBackColor(5, 12), QColor(250, 250, 240));
  EXPECT_EQ(fm().TextMatrix(0, 0), QStringLiteral("ID"));
  // Row r of the FM grid shows preset r - 1, as row 0 is the heading. Row 101, after the 100
  // presets, is the VFO.
  EXPECT_EQ(fm().TextMatrix(1, 0), QStringLiteral("0"));
  EXPECT_EQ(fm().TextMatrix(100, 0), QStringLiteral("99"));
  EXPECT_EQ(fm().TextMatrix(101, 0), QStringLiteral("VFO"));
  EXPECT_EQ(fm().cellBackColor(100, 1), QColor(250, 250, 240));

  EXPECT_FALSE(channels().isHidden()) << "the channel grid is shown at start";
  EXPECT_TRUE(fm().isHidden());
  EXPECT_TRUE(win.MSFlexGrid1[frmMain::kUnusedGrid]->isHidden());
  EXPECT_EQ(channels().Row(), 2);
  EXPECT_EQ(channels().Col(), 1);
  EXPECT_TRUE(win.MnuViewToolBar->isChecked());
  EXPECT_TRUE(win.MnuViewStatusBar->isChecked());

  ui::LoadShowTree();
  EXPECT_EQ(win.tvTreeView->nodeText(QStringLiteral("N0")), QStringLiteral("KT-36"))
      << "the data services reach the window through the hooks";
}

struct MenuFlags {
  // Any value but 0 counts as set, which the case with 3 checks.
  int16 dtmf;
  int16 factory;
};

TEST_F(MainWindowTest, MenusAndTreeFollowTheFeatureFlags) {
  for (const MenuFlags flags :
       {MenuFlags{0, 0}, MenuFlags{1, 0}, MenuFlags{0, 1}, MenuFlags{3, 1}}) {
    SCOPED_TRACE(::testing::Message() << "dtmf " << flags.dtmf << " factory " << flags.factory);
    // Both flags are set before load(), so the window is built from them. The end of the test
    // covers the other way, a flag that changes under a standing window.
    state().RadioFeatureFlags[2] = flags.dtmf;
    state().FactoryTestMode = flags.factory;
    frmMain &win = load();
    EXPECT_EQ(win.MnuViewDTMF->isVisible(), flags.dtmf != 0);
    EXPECT_EQ(win.mnuTestData->isVisible(), flags.factory != 0);
    for (QAction *never : {win.mnuFilePrint, win.MnuHelpContent, win.MnuView2Tone, win.MnuView5Tone,
                           win.MnuViewScan})
      EXPECT_FALSE(never->isVisible());
    EXPECT_TRUE(win.MnuViewRadio->isVisible());

    // The keys are compared as a list, so their order counts: N5 comes between N4 and N11, and N14
    // comes last.
    QStringList expected = {"N1", "N3", "N4"};
    if (flags.dtmf)
      expected << "N5";
    expected << "N11"
             << "N8"
             << "N9";
    if (flags.factory)
      expected << "N14";
    EXPECT_EQ(win.tvTreeView->childKeys(QStringLiteral("N0")), expected);
    EXPECT_TRUE(win.tvTreeView->isExpanded(QStringLiteral("N0")));
    EXPECT_TRUE(win.tvTreeView->selectedKey().isEmpty());
    EXPECT_EQ(win.tvTreeView->nodeText(QStringLiteral("N1")), QStringLiteral("CH"));
    EXPECT_EQ(win.tvTreeView->nodeText(QStringLiteral("N3")), QStringLiteral("Radio"));
  }

  // A radio that raises the DTMF flag shows the menu and the node at once.
  state().RadioFeatureFlags[2] = 0;
  // Loaded while the flag is still 0. If it were raised before, the load itself would show the
  // menu and the node, and the refresh would go untested.
  frmMain &win = load();
  state().RadioFeatureFlags[2] = 1;
  ui::LoadShowTree(); // as the link does after an identity reply
  EXPECT_TRUE(win.MnuViewDTMF->isVisible());
  EXPECT_TRUE(win.tvTreeView->hasNode(QStringLiteral("N5")));
}

// ---- Tree clicks ------------------------------------------------------------------

TEST_F(MainWindowTest, NodeClicksSwitchGridsAndOpenDialogs) {
  // With both flags set, the tree has its N5 and N14 nodes, so their clicks below stand for
  // something the user can do.
  state().RadioFeatureFlags[2] = 1;
  state().FactoryTestMode = 1;
  frmMain &win = load();
  // Any cell but the one a load selects, which is row 2, column 1. A grid that went back to its
  // starting cell when shown again would be noticed.
  channels().setCurrentCell(7, 4);

  // Stands for an edit left open over the FM grid. The click on another node has to put the editor
  // away, or it would float over whatever is shown next.
  win.Text2->show();
  win.tvTreeView_NodeClick(QStringLiteral("N3"));
  EXPECT_FALSE(fm().isHidden());
  EXPECT_TRUE(channels().isHidden());
  EXPECT_TRUE(win.Text2->isHidden());

  win.tvTreeView_NodeClick(QStringLiteral("N1"));
  EXPECT_FALSE(channels().isHidden());
  EXPECT_TRUE(fm().isHidden());
  EXPECT_EQ(channels().Row(), 7) << "the grid keeps its cell";
  EXPECT_EQ(channels().Col(), 4);

  win.Text2->show();
  win.tvTreeView_NodeClick(QStringLiteral("N0"));
  EXPECT_TRUE(win.Text2->isHidden()) << "the root hides the FM editor";
  EXPECT_FALSE(channels().isHidden());
  EXPECT_TRUE(opened.empty());

  // N6, N7 and N10 are not in the tree, but the handler still answers their keys. N9 is listed
  // twice because a second click must ask for the radio information again.
  const std::pair<const char *, DialogId> clicks[] = {
      {"N4", DialogId::FrmOption},     {"N5", DialogId::FrmDTMF},
      {"N11", DialogId::FrmAlert},     {"N8", DialogId::FrmCommuBook},
      {"N9", DialogId::RadioInfoRead}, {"N9", DialogId::RadioInfoRead},
      {"N14", DialogId::FrmTestData},  {"N6", DialogId::Frm2Tone},
      {"N7", DialogId::Frm5Tone},      {"N10", DialogId::FrmScan},
  };
  for (const auto &[key, id] : clicks) {
    // Cleared for each click, so that the size of 1 below means this click opened one dialog and
    // no more.
    opened.clear();
    win.tvTreeView_NodeClick(QString::fromLatin1(key));
    ASSERT_EQ(opened.size(), 1u) << key;
    EXPECT_EQ(opened[0].id, id) << key;
  }

  // A dialog that is not built yet: the node shows nothing.
  clearDialogOpeners();
  win.tvTreeView_NodeClick(QStringLiteral("N4"));
  EXPECT_FALSE(channels().isHidden());
}

TEST_F(MainWindowTest, DialogCommandsGoThroughTheLauncher) {
  frmMain &win = load();
  win.MnuHelpAbout_Click();
  win.MnuModelInfo_Click();
  win.tbToolBar->pressButton(QStringLiteral("TCommPort"));
  // Four commands are given and three dialogs expected: this one opens none.
  win.MnuViewRadio_Click();
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[0].id, DialogId::frmAbout);
  EXPECT_EQ(opened[0].owner, &win) << "only the about box belongs to the main window";
  EXPECT_EQ(opened[1].id, DialogId::FrmModel);
  EXPECT_EQ(opened[1].owner, nullptr);
  EXPECT_EQ(opened[2].id, DialogId::FrmComSet);
}

// The table of openers belongs to the whole program, so it is cleared at the start and again at
// the end. Otherwise the result would depend on the tests before, and the real dialogs would stay
// in place for the tests after.
TEST(DialogRegistry, InstallsTheDialogsThisBuildHas) {
  clearDialogOpeners();
  RegisterProgramDialogs();
  for (DialogId id :
       {DialogId::FrmModel, DialogId::FrmLanguage, DialogId::frmAbout, DialogId::FrmComSet,
        DialogId::FrmPassWord, DialogId::FrmTestData, DialogId::FrmCHEdit, DialogId::FrmCHBatch,
        DialogId::FrmDTMF, DialogId::FrmAlert, DialogId::Frm2Tone, DialogId::FrmScan,
        DialogId::Frm5Tone, DialogId::FrmSpecial, DialogId::Frm5ToneDefTS, DialogId::FrmOption,
        DialogId::FrmCommuBook, DialogId::FrmPrintList})
    EXPECT_TRUE(hasDialogOpener(id)) << dialogName(id).toStdString();
  clearDialogOpeners();
  EXPECT_FALSE(openDialog(DialogId::FrmOption)) << "a dialog without an opener opens nothing";
  clearDialogOpeners();
}

// ---- Grid refreshes ------------------------------------------------------------------

TEST_F(MainWindowTest, ChannelRowsFollowDataChanges) {
  frmMain &win = load();
  ASSERT_FALSE(channels().TextMatrix(2, 1).isEmpty());

  channelOf(2).Name.assign("RPT");
  channelOf(2).Power = 3;
  channelOf(2).Bandwidth = 2;
  // The first argument picks the grid, 0 for the channels and 2 for the FM presets, and the second
  // is the row. For channels the row equals the slot, so the record just changed is shown in row
  // 2.
  ui::ReShowGrid(0, 2, 0);
  EXPECT_EQ(channels().TextMatrix(2, 3), QStringLiteral("RPT"));
  EXPECT_EQ(channels().TextMatrix(2, 7), QStringLiteral("?3")) << "no power but itself, marked";
  EXPECT_EQ(channels().TextMatrix(2, 5), QStringLiteral("20K"));
  EXPECT_EQ(channelOf(2).Power, 3) << "display leaves the stored value";
  EXPECT_EQ(channelOf(2).Bandwidth, 2);

  // A channel that is gone: the row keeps its label and ">>" only.
  ASSERT_TRUE(DeleteChannel(3));
  ui::ReShowGrid(0, 3, 0);
  for (int col = 1; col <= 10; ++col)
    EXPECT_TRUE(channels().TextMatrix(3, col).isEmpty()) << col;
  EXPECT_EQ(channels().TextMatrix(3, 0), QStringLiteral("2"));
  EXPECT_EQ(channels().TextMatrix(3, 11), QStringLiteral(">>"));

  // Whole refresh: stale cells of a row without a record go, whatever column 1
  // says; a slot outside 2..206 is not shown; of two records of a slot the
  // first.
  channels().setTextMatrix(40, 3, QStringLiteral("stale"));
  ProgramState &s = state();
  const int count = s.WorkingData.ChannelCount;
  // A copy of the record that already has the slot, differing in its name alone, so the text in
  // column 3 tells which of the two was shown.
  ChannelRecord dup = s.ChannelList[FindChannelIndex(2)];
  dup.Name.assign("SECOND");
  ChannelRecord stray = dup;
  // Slot 1 belongs to the row of height 0 and lies just below the first slot that is shown.
  stray.Slot = 1;
  // Both records go behind those in use, and the count is raised by two to cover them, or the
  // refresh would not get that far. The copy for slot 2 then comes after the one named RPT, which
  // has to win.
  s.ChannelList[count] = dup;
  s.ChannelList[count + 1] = stray;
  s.WorkingData.ChannelCount = static_cast<int16>(count + 2);
  // Set so that the caption check below proves that a whole refresh renews the caption as well as
  // the rows.
  s.DataFilePath = QStringLiteral("/tmp/a.dat");
  ui::ReShowListByData();
  EXPECT_TRUE(channels().TextMatrix(40, 3).isEmpty());
  EXPECT_EQ(channels().TextMatrix(2, 3), QStringLiteral("RPT"));
  EXPECT_TRUE(channels().TextMatrix(1, 3).isEmpty());
  EXPECT_TRUE(win.windowTitle().endsWith(QStringLiteral(":/tmp/a.dat]")));

  // With no records, each row must be emptied, while column 0 keeps its labels because they belong
  // to the row and not to a channel.
  s.WorkingData.ChannelCount = 0;
  win.ReShowListByData();
  for (int row = 1; row <= 206; ++row)
    ASSERT_TRUE(channels().TextMatrix(row, 1).isEmpty()) << row;
  EXPECT_EQ(channels().TextMatrix(206, 0), QStringLiteral("VFO2"));

  win.ReShowGrid(1, 5, 0); // other grids: nothing
  // Rows run from 0 to 206, so these two calls ask for the row just past the end and the one
  // before the start. What is tested is that they return.
  win.ReShowGrid(0, 207, 0);
  win.ReShowGrid(0, -1, 0);
}

TEST_F(MainWindowTest, FmRowsShowPresetsInUse) {
  frmMain &win = load();
  // With new data just the first preset and the VFO show a frequency. The rows between them belong
  // to presets not in use.
  EXPECT_EQ(fm().TextMatrix(1, 1), QStringLiteral("108.0000"));
  EXPECT_EQ(fm().TextMatrix(101, 1), QStringLiteral("108.0000"));
  for (int row = 2; row <= 100; ++row)
    ASSERT_TRUE(fm().TextMatrix(row, 1).isEmpty()) << row;

  auto &entries = state().WorkingData.FmChannels;
  // Eight digits, the last four after the decimal point: "00915000" is 91.5000 and "01000000" is
  // 100.0000. Leading zeros are not shown. Preset 5 stands in row 6.
  entries[5].Frequency.assign("00915000");
  entries[5].Used = 1;
  ui::ReShowGrid(2, 6, 0);
  EXPECT_EQ(fm().TextMatrix(6, 1), QStringLiteral("91.5000"));

  entries[5].Used = 0;
  win.Text2->show();
  ui::ReShowGrid(2, 6, 0);
  EXPECT_TRUE(fm().TextMatrix(6, 1).isEmpty()) << "a preset not in use shows empty";
  EXPECT_TRUE(win.Text2->text().isEmpty()) << "an open editor takes the cell's text";

  entries[7].Frequency.assign("01000000");
  entries[7].Used = 1;
  entries[0].Used = 2;
  ui::ReShowRadioListByData();
  EXPECT_EQ(fm().TextMatrix(8, 1), QStringLiteral("100.0000"));
  EXPECT_EQ(fm().TextMatrix(1, 1), QStringLiteral("?108.0000")) << "a mark of use no bit holds";
}

TEST_F(MainWindowTest, ShowsNewDataAndAnOpenedDataFile) {
  frmMain &win = load();
  ASSERT_TRUE(NewChannelAt(40, QStringLiteral("431.5")));
  channelOf(40).Name.assign("OPENED");
  state().WorkingData.FmChannels[3].Frequency.assign("00990000");
  state().WorkingData.FmChannels[3].Used = 1;
  const QString path = dir.file(QStringLiteral("mine.dat"));
  ASSERT_TRUE(WriteDataFile(path));

  // Empties the window between writing and reading, so that what the checks find afterwards can
  // only have come from the file.
  ResetToNewData();
  EXPECT_TRUE(channels().TextMatrix(40, 3).isEmpty());
  EXPECT_TRUE(fm().TextMatrix(4, 1).isEmpty());
  EXPECT_TRUE(win.windowTitle().endsWith(QStringLiteral(":new.dat]")));

  state().DataFilePath = path; // as the Open command does before reading
  ASSERT_EQ(ReadDataFile(path), OpenResult::Loaded);
  EXPECT_EQ(channels().TextMatrix(40, 3), QStringLiteral("OPENED"));
  // Channel frequencies are shown with five decimals, so the "431.5" given to NewChannelAt comes
  // back padded. FM frequencies have four.
  EXPECT_EQ(channels().TextMatrix(40, 1), QStringLiteral("431.50000"));
  EXPECT_EQ(fm().TextMatrix(4, 1), QStringLiteral("99.0000"));
  EXPECT_TRUE(win.windowTitle().endsWith(QStringLiteral(":") + path + QStringLiteral("]")));
}

TEST_F(MainWindowTest, LanguageDialogReLabelsTheWindow) {
  frmMain &win = load();
  const QString english = win.mnuFile->title();
  FrmLanguage dialog;
  // The dialog is worked without being shown: entry 1 of its list is Chinese, and its OK handler
  // is called directly. The main window has to follow by itself, as the test makes no call to
  // re-label it.
  dialog.Combo1->setListIndex(1);
  dialog.CommandOK_Click();
  EXPECT_EQ(state().LanguageIndex, kLanguageChinese);
  EXPECT_EQ(win.mnuFile->title(), GetLangText(1000));
  EXPECT_NE(win.mnuFile->title(), english);
  EXPECT_EQ(win.tvTreeView->nodeText(QStringLiteral("N9")), GetLangText(5028));
}

// ---- Toolbar pictures ----------------------------------------------------------------

// Each button shows the pixels of its drawing: the 24-pixel one, and on a
// high-density screen the @2x one, which a normal screen never takes.
TEST_F(MainWindowTest, ToolbarButtonsShowThePixelsOfTheirDrawings) {
  const struct {
    const char *key;
    const char *drawing;
  } buttons[] = {{"TNewFile", "newfile"},   {"TOpenFile", "openfile"}, {"TSaveFile", "savefile"},
                 {"TCommRead", "commread"}, {"TCommPort", "commport"}, {"TCommWrite", "commwrite"},
                 {"TAbout", "about"}};
  // Decides which drawing, size and pixel ratio to expect. The same test body runs on both kinds
  // of screen, so none of these numbers may be fixed.
  const bool highDensity = qApp->devicePixelRatio() > 1;
  frmMain &win = load();
  for (const auto &button : buttons) {
    SCOPED_TRACE(button.key);
    const QIcon icon = win.tbToolBar->button(QString::fromLatin1(button.key))->icon();
    const QString drawing =
        QStringLiteral(KT36_SOURCE_DIR "/resources/icons/toolbar/%1%2.png")
            .arg(QLatin1String(button.drawing), QLatin1String(highDensity ? "@2x" : ""));
    // Comparing two QImages takes the pixel format into account. The drawing is therefore brought
    // to the format that the button's pixmap gives when it is turned into an image.
    const QImage expected = QImage(drawing).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A drawing that cannot be read gives a null image of width 0 and stops the test here, before
    // the comparison could pass for the wrong reason.
    ASSERT_EQ(expected.width(), highDensity ? 48 : 24);
    const QPixmap shown = icon.pixmap(QSize(24, 24));
    EXPECT_EQ(shown.toImage(), expected);
    EXPECT_EQ(shown.devicePixelRatio(), highDensity ? 2 : 1);
    const QList<QSize> sizes{QSize(24, 24), QSize(48, 48)};
    EXPECT_EQ(icon.availableSizes(), sizes.mid(0, highDensity ? 2 : 1));
  }
  // The scale factor is read when the application starts, so the second density needs a process of
  // its own. The check for a fresh run keeps that process from starting yet another one.
  if (!highDensity && !testsupport::inFreshRun()) {
    const testsupport::FreshRun doubled = testsupport::runThisTestFresh({"QT_SCALE_FACTOR=2"});
    EXPECT_TRUE(doubled.passed) << doubled.output;
  }
}

// Grid 1 and the FM grid are made when first asked for. Made late, a grid
// stands as it would had it been made with the window and gone through the
// same changes: the data shown again, a change of language, one row shown
// again, a new size.
TEST_F(MainWindowTest, AGridMadeLateStandsAsOneMadeWithTheWindow) {
  // Builds the same program state from nothing, takes a window through a fixed series of changes
  // and returns both grids written out as text. The one difference between two runs is whether the
  // grids are asked for before the changes, so any difference in the text is a change that a late
  // grid missed.
  const auto through = [this](bool madeFirst) {
    // The changes below leave Chinese texts and two more presets behind. Without a reset the
    // second run would start from them and not from the state the first one had.
    resetProgramState();
    setLanguage(kLanguageEnglish);
    InitMessageTables();
    SetAllDefaults();
    SetFmDefaults();
    CreateDefaultChannels();
    SaveDataSnapshot();
    frmMain &win = load();
    if (madeFirst) {
      // The subscript alone has an effect: asking for a grid is what makes it.
      win.MSFlexGrid1[frmMain::kUnusedGrid];
      win.MSFlexGrid1[frmMain::kFmGrid];
    } else {
      EXPECT_EQ(win.findChildren<platform::FlexGrid *>().size(), 1)
          << "the start makes the channel grid alone";
    }
    win.resize(1000, 700);
    win.SizeControls(2400);
    auto &presets = state().WorkingData.FmChannels;
    presets[4].Frequency.assign("00950000");
    presets[4].Used = 1;
    // The presets are shown while the language is English, the language changes, and then a single
    // row is shown again. Each step touches other cells, and a grid made afterwards has to catch
    // up with all three.
    ui::hooks().reShowRadioListByData();
    setLanguage(kLanguageChinese);
    InitMessageTables();
    win.Form_ReLoad();
    presets[7].Frequency.assign("01005000");
    presets[7].Used = 1;
    ui::hooks().reShowGrid(frmMain::kFmGrid, 8, 1);

    std::vector<std::string> seen;
    // The grids must exist before the list of children is taken. One made later would not be in
    // that list, and its place in the stacking order could not be looked up.
    for (int i : {frmMain::kUnusedGrid, frmMain::kFmGrid})
      win.MSFlexGrid1[i];
    const QObjectList order = win.centralWidget()->children();
    for (int i : {frmMain::kUnusedGrid, frmMain::kFmGrid}) {
      const platform::FlexGrid *grid = win.MSFlexGrid1[i];
      // Qt draws sibling widgets in the order of the parent's child list, later ones on top. The
      // index thus tells the stacking: each grid belongs above the channel grid and below the
      // splitter.
      const auto at = [&](const QObject *o) { return order.indexOf(o); };
      seen.push_back(QStringLiteral("grid %1: %2,%3 %4x%5 hidden %6 current %7,%8 stacked %9")
                         .arg(i)
                         .arg(grid->x())
                         .arg(grid->y())
                         .arg(grid->width())
                         .arg(grid->height())
                         .arg(grid->isHidden())
                         .arg(grid->Row())
                         .arg(grid->Col())
                         .arg(at(grid) > at(win.MSFlexGrid1[frmMain::kChannelGrid]) &&
                              at(grid) < at(win.imgSplitter))
                         .toStdString());
      for (int c = 0; c < grid->Cols(); ++c)
        seen.push_back(QStringLiteral("col %1: %2 %3")
                           .arg(c)
                           .arg(grid->ColWidth(c))
                           .arg(int(grid->ColAlignment(c)))
                           .toStdString());
      for (int r = 0; r < grid->Rows(); ++r)
        for (int c = 0; c < grid->Cols(); ++c)
          seen.push_back(QStringLiteral("%1,%2: %3 %4 %5 %6")
                             .arg(r)
                             .arg(c)
                             .arg(grid->TextMatrix(r, c))
                             .arg(grid->cellForeColor(r, c).name())
                             .arg(grid->cellBackColor(r, c).name())
                             .arg(grid->RowHeight(r))
                             .toStdString());
    }
    w.reset();
    return seen;
  };
  const std::vector<std::string> late = through(false);
  const std::vector<std::string> early = through(true);
  // Has to stop the test when it fails, because the loop below takes its index from one list and
  // uses it in both.
  ASSERT_EQ(late.size(), early.size());
  for (size_t i = 0; i < late.size(); ++i)
    EXPECT_EQ(late[i], early[i]);
  // What was checked is what the grids show.
  // What was compared is what the FM grid shows: its header in the language
  // in force, the data shown again, the row shown again.
  for (const QString &cell : {QStringLiteral("0,1: %1 #00009b #000000 300").arg(GetLangText(1101)),
                              QStringLiteral("5,1: 95.0000 #000000 #000000 300"),
                              QStringLiteral("8,1: 100.5000 #000000 #fafaf0 300")})
    EXPECT_NE(std::find(late.begin(), late.end(), cell.toStdString()), late.end())
        << cell.toStdString();
}

// ---- Layout ------------------------------------------------------------------------

TEST_F(MainWindowTest, SizeControlsLaysOutAroundTheBars) {
  frmMain &win = load();
  win.resize(1200, 800);
  // The argument is the splitter's place in twips: 2400 / 15 = 160 pixels, which comes back as the
  // tree's width and the splitter's x. The grids begin 40 twips further right.
  win.SizeControls(2400);
  QWidget *client = win.centralWidget();
  const int toolbarHeight = win.tbToolBar->height();
  const int statusHeight = win.sbStatusBar->height();
  ASSERT_GT(toolbarHeight, 0);
  EXPECT_EQ(win.tvTreeView->geometry(),
            QRect(0, toolbarHeight, 160, client->height() - statusHeight - toolbarHeight));
  EXPECT_EQ(win.imgSplitter->x(), 160);
  // The grids made when first asked for are laid out like the one made with
  // the window.
  for (int i : {frmMain::kChannelGrid, frmMain::kUnusedGrid, frmMain::kFmGrid}) {
    const platform::FlexGrid *grid = win.MSFlexGrid1[i];
    EXPECT_EQ(grid->x(), platform::twipsToPixels(2440));
    EXPECT_EQ(grid->y(), toolbarHeight);
    // Two pixels lower than the tree, a difference that must stay the same when the bars are
    // hidden, as the check of the FM grid's bottom edge below shows.
    EXPECT_EQ(grid->height(), win.tvTreeView->height() - 2);
  }
  EXPECT_EQ(channels().width(), client->width() - 163);
  // The filler column takes whatever the channel grid gains in width.
  const int filler = channels().ColWidth(12);
  // The splitter stays where it was, so the 100 pixels added to the window all go to the channel
  // grid. Its filler column has to grow by the same, which is 1500 twips.
  win.resize(1300, 800);
  win.SizeControls(2400);
  EXPECT_EQ(channels().ColWidth(12), filler + platform::pixelsToTwips(100));

  win.MnuViewToolBar_Click();
  EXPECT_TRUE(win.tbToolBar->isHidden());
  EXPECT_FALSE(win.MnuViewToolBar->isChecked());
  EXPECT_EQ(win.tvTreeView->y(), 0);
  EXPECT_EQ(channels().y(), 0);

  // Both bars are hidden now, so the tree must fill the client area from its top to its last pixel
  // row.
  win.MnuViewStatusBar_Click();
  EXPECT_EQ(win.tvTreeView->geometry().bottom() + 1, client->height());
  EXPECT_EQ(fm().geometry().bottom() + 1, client->height() - 2);

  win.MnuViewToolBar_Click();
  win.MnuViewStatusBar_Click();
  EXPECT_FALSE(win.tbToolBar->isHidden());
  EXPECT_EQ(win.tvTreeView->y(), toolbarHeight);

  // The channel grid never gets narrower than its columns need; a shown
  // window lays itself out as it is resized.
  win.show();
  // Beside the tree and splitter a window of 400 pixels leaves 237 for the grid, while 11438 twips
  // are about 762. The grid keeps the larger width and runs out of the window on the right.
  win.resize(400, 600);
  EXPECT_EQ(channels().width(), platform::twipsToPixels(11438));
  // No SizeControls call here or above: once shown, the window has to react to the resize by
  // itself.
  win.resize(100, 600);
  EXPECT_GE(win.frameGeometry().width(), 200) << "the window is never narrower than 3000 twips";
}

TEST_F(MainWindowTest, SplitterDragStopsAtHalfTheWindow) {
  frmMain &win = load();
  win.resize(1000, 700);
  win.SizeControls(2400);
  // Mouse positions are in twips and are counted from the splitter's own left edge, so the drag
  // starts 2 pixels inside it.
  win.imgSplitter_MouseDown(30, 100);
  EXPECT_EQ(win.IsSplitterMoving, -1);
  EXPECT_FALSE(win.picSplitter->isHidden());
  EXPECT_EQ(win.picSplitter->width(), win.imgSplitter->width() / 2);
  EXPECT_EQ(win.picSplitter->height(), win.imgSplitter->height() - 1);

  // A move of 15000 twips is 1000 pixels, the whole width of the window, and so well past the
  // limit. The marker stops at half the width, 500. The tree's new width is checked after the
  // button is released.
  win.imgSplitter_MouseMove(15000, 100);
  EXPECT_EQ(win.picSplitter->x(), 500);
  win.imgSplitter_MouseUp(15000, 100);
  EXPECT_EQ(win.IsSplitterMoving, 0);
  EXPECT_TRUE(win.picSplitter->isHidden());
  EXPECT_EQ(win.tvTreeView->width(), 500);
  EXPECT_EQ(win.imgSplitter->x(), 500);

  win.imgSplitter_MouseMove(-9000, 0); // no drag under way: nothing moves
  EXPECT_EQ(win.imgSplitter->x(), 500);
}

// ---- Placement and closing ----------------------------------------------------------

TEST_F(MainWindowTest, PlacementIsRestoredAtLoad) {
  // At 15 twips to the pixel these are 100, 200, 800 and 600. They describe the frame and not the
  // client area, hence the comparison with frameGeometry.
  storePlacement("1500", "3000", "12000", "9000");
  EXPECT_EQ(load().frameGeometry(), QRect(100, 200, 800, 600));

  {
    QSettings raw(dir.file(QStringLiteral("placement.ini")), QSettings::IniFormat);
    // One entry that is not a number spoils the whole placement. The other three are still good,
    // yet the next window takes the full screen and not a mixture of stored and default values.
    raw.setValue(QStringLiteral("Settings/MainTop"), QStringLiteral("top"));
  }
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ(load().frameGeometry(), QRect(0, 0, screen.width(), screen.height()));
}

// The per-user settings file itself (KT_36/KT_36.conf below the settings
// folder) holding a size no screen has: the window loads no larger than the
// screen's available area, and on it.
// A placement in the settings file, in twips as stored.
struct StoredPlacementCase {
  const char *what;
  const char *left, *top, *width, *height;
};

// The store the window's place is kept in is the file the system's settings
// of application "KT_36" live in, as QSettings finds it.
TEST_F(MainWindowTest, ThePlaceIsKeptInTheApplicationsSettingsFile) {
  // Comes before the QSettings below, which settles its file name when it is constructed and would
  // otherwise name the user's own file.
  const ScratchSettingsFolder settings(dir);
  const QSettings system(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("KT_36"),
                         QStringLiteral("KT_36"));
  EXPECT_EQ(startFilePath(StartFile::WindowPlace), system.fileName());
  EXPECT_TRUE(system.fileName().startsWith(dir.file(QStringLiteral("config/")))) << "in the test's";
}

TEST_F(MainWindowTest, AHugeStoredSizeIsClampedToTheScreen) {
  // Limiting the size alone does not settle the third case. It starts 4000 pixels left of the
  // screen and is 10,000 wide, so it reaches the screen as stored; cut to the width of a narrower
  // screen, it would end before the screen begins. The position has to be corrected as well.
  const StoredPlacementCase cases[] = {
      {"10,000 pixels", "0", "0", "150000", "150000"},
      {"99999999 twips", "0", "0", "99999999", "99999999"},
      {"huge and mostly left of the screen", "-60000", "1500", "150000", "6000"},
  };
  const ScratchSettingsFolder settings(dir);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  for (const StoredPlacementCase &c : cases) {
    settings.store(c.left, c.top, c.width, c.height);
    const QRect frame = load().frameGeometry();
    EXPECT_LE(frame.width(), screen.width()) << c.what;
    EXPECT_LE(frame.height(), screen.height()) << c.what;
    EXPECT_TRUE(screen.intersects(frame)) << c.what;
  }
  w.reset();
}

// A placement stored by a close before the window manager had placed the
// window: too small, or its title bar above the screen. The start shows the
// window usable (the title bar on the screen, the menu bar and the channel
// grid in the window), and its close stores a placement as usable.
TEST_F(MainWindowTest, AStartFromABrokenStoredPlacementShowsAUsableWindow) {
  // In pixels, "-15" and "-300" are 1 and 20 outside the screen, "15" is a size of 1, and "285" is
  // a height of 19. The first two cases tell a bad size from a bad position: both are 1 x 1, but
  // the second lies well inside the screen.
  const StoredPlacementCase cases[] = {
      {"1 x 1 pixels, title bar above the screen", "-15", "-300", "15", "15"},
      {"1 x 1 pixels on the screen", "1500", "1500", "15", "15"},
      {"title bar above the screen", "-15", "-300", "9000", "7500"},
      {"a strip as high as the menu bar", "1500", "1500", "6000", "285"},
      {"all but the status bar above the screen", "0", "-10485", "9000", "7500"},
  };
  const ScratchSettingsFolder settings(dir);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  for (const StoredPlacementCase &c : cases) {
    SCOPED_TRACE(c.what);
    settings.store(c.left, c.top, c.width, c.height);
    frmMain &win = load();
    win.show();
    // Once the window has its frame, the frame is fitted to the placement.
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen.contains(win.frameGeometry()); }));
    const QRect frame = win.frameGeometry();
    // 200 pixels are the 3000 twips below which the window never gets, and the size stored by the
    // close is held to the same limit further down.
    EXPECT_GE(frame.width(), 200);
    EXPECT_GE(frame.height(), 200);
    EXPECT_GE(frame.top(), screen.top());

    const QRect inWindow = win.rect();
    QMenuBar *bar = win.menuBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_GT(bar->height(), 0);
    // The menu bar's position is relative to its parent, so it is translated to the window's
    // coordinates before the two rectangles are compared.
    EXPECT_TRUE(inWindow.contains(QRect(bar->mapTo(&win, QPoint()), bar->size())));
    platform::FlexGrid *grid = win.MSFlexGrid1[frmMain::kChannelGrid];
    EXPECT_TRUE(grid->isVisible());
    // Row 1 has no height, so the first channel a user can see is in row 2. Being usable here
    // means that the heading and one channel can be read.
    const int headerAndARow = platform::twipsToPixels(grid->RowHeight(0) + grid->RowHeight(2));
    // The grid keeps a least width and can be larger than the window, so just the part inside the
    // window is measured.
    EXPECT_GE(QRect(grid->mapTo(&win, QPoint()), grid->size()).intersected(inWindow).height(),
              headerAndARow);

    EXPECT_TRUE(win.close());
    // A key the close did not write reads as 0 and fails this check too, so the test also proves
    // that the close stored a size.
    EXPECT_GE(settings.value("MainWidth").toInt(), 3000);
    EXPECT_GE(settings.value("MainHeight").toInt(), 3000);
    EXPECT_GE(settings.value("MainTop").toInt(), 0);
  }
  w.reset();
}

// A window manager that frames the window only when the test says so, as a
// busy desktop, or one whose window manager starts after the program, does
// it late. Until then the window system tells of no frame.
class LateWindowManager : public platform::WindowFrameService {
public:
  using Framing = std::function<void(QWidget &window, const QMargins &frame)>;

  // Installs itself as the program's source of frame news, so it has to exist before the window is
  // shown. The destructor takes it out again, and no other service may be installed in between, as
  // the old one is not remembered.
  LateWindowManager() { platform::setWindowFrameService(this); }
  ~LateWindowManager() override { platform::setWindowFrameService(nullptr); }
  LateWindowManager(const LateWindowManager &) = delete;
  LateWindowManager &operator=(const LateWindowManager &) = delete;

  std::optional<QMargins> frameMargins(const QWidget &window) override {
    // No value means that the frame is not known yet, which differs from margins of 0, a window
    // known to have no frame. The window goes on waiting while it gets no value.
    if (!framed_ || !window.windowHandle())
      return std::nullopt;
    return window.windowHandle()->frameMargins();
  }
  std::unique_ptr<platform::FrameWatch> watchFrames(std::function<void()> news) override {
    // There is room for one watcher. A second call would replace the callback of the first, so
    // these tests have a single window waiting at a time.
    news_ = std::move(news);
    return std::make_unique<Watch>(*this);
  }

  // After `turns` turns of the event loop: frames the window (the frame the
  // offscreen platform gives it), tells the watcher, and does to the window
  // what `framing` does.
  void frameAfter(int turns, QWidget &window, Framing framing) {
    // A timer of 0 ms fires on a later turn of the event loop, so each step of this recursion lets
    // one turn pass. The window is held by reference and must live until the count has run down.
    if (turns > 0) {
      QTimer::singleShot(0, &context_, [this, turns, &window, framing] {
        frameAfter(turns - 1, window, framing);
      });
      return;
    }
    // Set before the news goes out, so that a watcher that asks for the margins from within its
    // callback gets them. `framing` comes last, so whatever it does to the window comes after the
    // watcher has been told.
    framed_ = true;
    if (news_)
      news_();
    framing(window, window.windowHandle()->frameMargins());
  }
  bool framed() const { return framed_; }
  bool watched() const { return static_cast<bool>(news_); }

private:
  class Watch : public platform::FrameWatch {
  public:
    explicit Watch(LateWindowManager &manager) : manager_(manager) {}
    // The window lets go of its watch when it has stopped waiting, and that is how watched() turns
    // false. As this writes into the manager, the watch has to go before the manager does.
    ~Watch() override { manager_.news_ = nullptr; }

  private:
    LateWindowManager &manager_;
  };
  bool framed_ = false;
  std::function<void()> news_;
  // The timers are bound to this object, so turns still outstanding when the manager goes are
  // dropped and do not call into it.
  QObject context_;
};

// Enough for the window manager's turns and the fit on a busy machine.
constexpr int kFrameWaitMs = 60000;

std::string frameText(const QRect &frame) {
  return QStringLiteral("(%1, %2) %3 x %4")
      .arg(frame.left())
      .arg(frame.top())
      .arg(frame.width())
      .arg(frame.height())
      .toStdString();
}

// The placement a close stored, restored whenever the window manager frames
// the window and whatever it does to the window as it frames it: the frame
// ends on the screen, as stored (no larger than the screen).
TEST_F(MainWindowTest, TheStoredFrameIsRestoredWhenTheWindowManagerFramesTheWindowLate) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // 24000 x 18000 twips are 1600 x 1200 pixels. On a smaller screen the window is cut to what is
  // available, so the expected frame is cut in the same way.
  const QRect wholeScreen(QPoint(0, 0), QSize(1600, 1200).boundedTo(screen.size()));
  const LateWindowManager::Framing asItStands = [](QWidget &, const QMargins &) {};
  // The window's client area kept at the screen's corner, where the placement
  // put the frame: the frame, and so the title bar, above and left of it.
  const LateWindowManager::Framing aroundTheCorner = [](QWidget &window, const QMargins &frame) {
    // QWidget::move places the corner of the frame and not that of the client area. Moving it to
    // minus the margins puts the client area at 0, 0 and the title bar out of sight above it.
    window.move(-frame.left(), -frame.top());
  };
  const struct {
    const char *what;
    const char *left, *top, *width, *height;
    QRect frame;
    int turns; // of the event loop before the window manager frames the window
    LateWindowManager::Framing framing;
  } cases[] = {
      {"the whole screen, framed late where it was placed", "0", "0", "24000", "18000", wholeScreen,
       100, asItStands},
      {"the whole screen, the title bar above the screen", "0", "0", "24000", "18000", wholeScreen,
       20, aroundTheCorner},
      {"the whole screen, the title bar above the screen, shrunk by the frame", "0", "0", "24000",
       "18000", wholeScreen, 1,
       [&](QWidget &window, const QMargins &frame) {
         aroundTheCorner(window, frame);
         // Takes the margins off the client area, so that the frame ends with the size the client
         // area had. The fit must bring back both the position and the lost size.
         window.resize(window.size().shrunkBy(frame));
       }},
      {"a smaller window, framed late where it was placed", "1500", "1500", "6000", "4500",
       QRect(100, 100, 400, 300), 50, asItStands},
      // The window manager's own placement crosses the fit: it comes once the
      // window has been fitted.
      {"the whole screen, placed by the window manager after the fit", "0", "0", "24000", "18000",
       wholeScreen, 10,
       [&](QWidget &window, const QMargins &frame) {
         // The timer fires after this function has returned, so the margins and the inner function
         // are copied into it. A reference to either parameter or local would no longer be valid.
         QTimer::singleShot(0, &window,
                            [&window, frame, aroundTheCorner] { aroundTheCorner(window, frame); });
       }},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    // A new manager for each case, as one that has framed a window stays in that state and would
    // report the next window's frame at once.
    LateWindowManager manager;
    storePlacement(c.left, c.top, c.width, c.height);
    frmMain &win = load();
    win.show();
    ASSERT_TRUE(manager.watched()) << "the shown window waits for its frame";
    manager.frameAfter(c.turns, win, c.framing);
    // Fitted once the frame came; the window no longer waits.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return manager.framed() && !manager.watched() && win.frameGeometry() == c.frame; },
        kFrameWaitMs))
        << "the frame ends at " << frameText(win.frameGeometry());
    EXPECT_TRUE(screen.contains(win.frameGeometry()));
    // On a platform whose windows have no margins, the cases that shift or shrink by the frame
    // would do nothing and pass without testing anything.
    EXPECT_FALSE(win.windowHandle()->frameMargins().isNull()) << "the window was framed";
    w.reset();
  }
}

// A window manager that puts the window back where it wants it whenever the
// window moves: after a few tries the window stands where it is kept.
TEST_F(MainWindowTest, AWindowManagerThatKeepsTheWindowElsewhereHasItsWay) {
  class KeepsItAt : public QObject {
  public:
    explicit KeepsItAt(QPoint at) : at_(at) {}
    bool eventFilter(QObject *watched, QEvent *event) override {
      auto *window = static_cast<QWidget *>(watched);
      // Moving the window back sends a Move event as well. The comparison ends that loop, since
      // nothing is scheduled once the window stands at the wanted point. The move waits for a
      // timer so that it does not run inside the handling of the event that caused it.
      if (event->type() == QEvent::Move && window->frameGeometry().topLeft() != at_)
        QTimer::singleShot(0, window, [window, at = at_] { window->move(at); });
      // The event is watched but not consumed, so the window still learns of its own moves.
      return false;
    }

  private:
    QPoint at_;
  };
  // Well away from the stored place, which is 100, 100 in pixels, so that the test can tell which
  // side won.
  const QPoint kept(300, 200);
  KeepsItAt manager(kept);
  LateWindowManager frames;
  storePlacement("1500", "1500", "6000", "4500");
  frmMain &win = load();
  win.show();
  // The filter is installed only when the frame comes. Earlier, it would already interfere with
  // the start's own placement, which is not what this test is about.
  frames.frameAfter(1, win, [&](QWidget &window, const QMargins &) {
    window.installEventFilter(&manager);
    window.move(kept);
  });
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return frames.framed() && !frames.watched() && win.frameGeometry().topLeft() == kept; },
      kFrameWaitMs))
      << "the frame ends at " << frameText(win.frameGeometry());
  // Just the position is given up: the size is still the stored 6000 x 4500 twips.
  EXPECT_EQ(win.frameGeometry().size(), QSize(400, 300));
  w.reset();
}

TEST_F(MainWindowTest, ClosingSavesPlacementAndFeatureFlags) {
  // Each flag is stored in two bytes, low byte first. 0x0102 becomes 02 01 and shows the order,
  // and -2 becomes fe ff and shows that the sign is kept.
  state().RadioFeatureFlags = {1, -2, 0x0102, 4};
  frmMain &win = load();
  // The window has not been shown and has no frame, so the values set here are those stored, times
  // 15: 30 gives 450, 40 gives 600, 900 gives 13500 and 700 gives 10500.
  win.move(30, 40);
  win.resize(900, 700);
  EXPECT_TRUE(win.close());
  EXPECT_TRUE(boxes.shown().empty()) << "unchanged data are closed without a question";
  EXPECT_EQ(placementValue("MainLeft"), QStringLiteral("450"));
  EXPECT_EQ(placementValue("MainTop"), QStringLiteral("600"));
  EXPECT_EQ(placementValue("MainWidth"), QStringLiteral("13500"));
  EXPECT_EQ(placementValue("MainHeight"), QStringLiteral("10500"));
  EXPECT_EQ(dir.read(QStringLiteral("V100/Setting.ini")), QByteArray::fromHex("0100feff02010400"));
}

TEST_F(MainWindowTest, ClosingAMinimisedWindowKeepsThePreviousPlacement) {
  storePlacement("1500", "3000", "12000", "9000");
  frmMain &win = load();
  // Makes the current position differ from the stored one. If the close stored it after all,
  // MainLeft would be 75 and not 1500.
  win.move(5, 5);
  win.setWindowState(Qt::WindowMinimized);
  ASSERT_TRUE(win.isMinimized());
  EXPECT_TRUE(win.close());
  EXPECT_EQ(placementValue("MainLeft"), QStringLiteral("1500"));
  EXPECT_EQ(placementValue("MainTop"), QStringLiteral("3000"));
  EXPECT_EQ(placementValue("MainWidth"), QStringLiteral("12000"));
  EXPECT_EQ(placementValue("MainHeight"), QStringLiteral("9000"));
}

// A close that finds the frame not yet placed or laid out (as a close just
// after the start can, before the window manager has framed the window)
// stores the last frame the window was shown in.
TEST_F(MainWindowTest, ACloseStoresTheFrameTheWindowWasShownIn) {
  const auto noGlitch = [](frmMain &) {};
  struct Case {
    const char *what;
    // The two steps differ in what the close may believe: the first leaves a frame the user has
    // seen, the second one that must not be stored.
    std::function<void(frmMain &)> byTheUser;
    std::function<void(frmMain &)> glitch; // what the close then finds
  } cases[] = {
      {"as the start placed it", noGlitch, noGlitch},
      {"moved and resized by the user",
       [](frmMain &win) {
         win.move(50, 60);
         win.resize(500, 400);
       },
       noGlitch},
      {"its title bar above the screen", noGlitch, [](frmMain &win) { win.move(100, -20); }},
      {"not yet laid out", noGlitch, [](frmMain &win) { win.resize(1, 1); }},
      {"moved by the user, then its title bar above the screen",
       [](frmMain &win) { win.move(50, 60); }, [](frmMain &win) { win.move(-1, -20); }},
      {"resized by the user, then not yet laid out", [](frmMain &win) { win.resize(500, 400); },
       [](frmMain &win) { win.resize(300, 1); }},
  };
  const auto twips = [](int pixels) { return QString::number(pixels * 15); };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // Stored again for each case, because the close of the case before has overwritten it.
    storePlacement("1500", "1500", "6000", "4500");
    frmMain &win = load();
    win.show();
    // Once the window has its frame, the frame is fitted to the placement.
    ASSERT_TRUE(QTest::qWaitFor([&] { return win.frameGeometry() == QRect(100, 100, 400, 300); }));
    c.byTheUser(win);
    // Taken between the two steps, as this is the frame that has to be stored. With the steps in
    // the other order the test would expect the broken one.
    const QRect seen = win.frameGeometry();
    c.glitch(win);
    EXPECT_TRUE(win.close());
    EXPECT_EQ(placementValue("MainLeft"), twips(seen.left()));
    EXPECT_EQ(placementValue("MainTop"), twips(seen.top()));
    EXPECT_EQ(placementValue("MainWidth"), twips(seen.width()));
    EXPECT_EQ(placementValue("MainHeight"), twips(seen.height()));
  }
}

struct CloseCase {
  const char *what;
  MsgResult answer;
  std::optional<const char *> saveAs; // the save dialog's answer; nothing = cancel
  bool closes;
  // Checked twice, by the file's existence and by the data no longer counting as changed. After a
  // "No" the window closes with this still false.
  bool saved;
};

// GoogleTest finds this function by its argument's type. Without it, a failing case would be
// printed as the raw bytes of the struct.
void PrintTo(const CloseCase &c, std::ostream *os) {
  *os << c.what;
}

// The descriptions have spaces and commas, which a test name must not contain, so they go through
// testNameOf first.
std::string closeCaseName(const ::testing::TestParamInfo<CloseCase> &info) {
  return testsupport::testNameOf(info.param.what);
}

class CloseOfferTest : public MainWindowTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseOfferTest, OffersToSaveChangedData) {
  const CloseCase &c = GetParam();
  frmMain &win = load();
  // The change is what brings up the offer. Unchanged data close without a question, as
  // ClosingSavesPlacementAndFeatureFlags shows.
  channelOf(2).Name.assign("EDITED");
  ASSERT_TRUE(IsDataChanged());
  // Both answers are laid ready before the close, which asks its questions within the call and
  // returns only when they are answered.
  boxes.answer(c.answer);
  if (c.saveAs)
    fileDialog.answer(dir.file(QString::fromLatin1(*c.saveAs)));
  else
    fileDialog.answer(std::nullopt);

  EXPECT_EQ(win.close(), c.closes) << c.what;
  ASSERT_FALSE(boxes.shown().empty());
  // The first box is the offer. A save that fails may bring up another one after it, so the number
  // of boxes is left open.
  const auto &offer = boxes.shown().front();
  EXPECT_EQ(offer.text, GetLangMsg(QStringLiteral("9001")));
  EXPECT_EQ(offer.buttons, MsgButtons::YesNoCancel);
  EXPECT_EQ(offer.icon, MsgIcon::Exclamation);
  EXPECT_EQ(QFile::exists(dir.file(QStringLiteral("saved.dat"))), c.saved) << c.what;
  // The data stop counting as changed just when they have reached a file. After a cancelled or
  // failed save they must still count as changed, so that the next close asks again.
  EXPECT_EQ(IsDataChanged(), !c.saved);
  EXPECT_EQ(!placementValue("MainWidth").isEmpty(), c.closes)
      << "the closing steps run exactly when the window closes";
}

// The last case names a folder that does not exist in the scratch folder, so the write fails after
// the user has said Yes. The window has to stay open then, as closing would lose the edits the
// user asked to keep.
INSTANTIATE_TEST_SUITE_P(
    Answers, CloseOfferTest,
    ::testing::Values(
        CloseCase{"Cancel keeps the window open", MsgResult::Cancel, std::nullopt, false, false},
        CloseCase{"No closes without saving", MsgResult::No, std::nullopt, true, false},
        CloseCase{"Yes saves, then closes", MsgResult::Yes, "saved.dat", true, true},
        CloseCase{"Yes with the save dialog cancelled stays open", MsgResult::Yes, std::nullopt,
                  false, false},
        CloseCase{"Yes with a save that fails stays open", MsgResult::Yes,
                  "missing/folder/saved.dat", false, false}),
    closeCaseName);

} // namespace
} // namespace kt36::mainwin
