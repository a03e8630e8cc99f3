// The program's start with its real main window: over a language file that
// cannot label it (the file is named, the other language serves, the menu
// bar is there, and the language dialog does not switch back to that file),
// over every file it reads standing as a pipe, a folder, a device or a loop
// of links, and what the start reads to show its pictures.

#include "channel/batchflags.h"
#include "core/FrmLanguage.h"
#include "core/messagetexts.h"
#include "core/programicon.h"
#include "core/startup.h"
#include "core/tables.h"
#include "mainwin/program.h"
#include "platform/profile.h"
#include "platform/programstyle.h"
#include "tests/core/installfolder.h"
#include "tests/mainwin/windowfixture.h"

#include <QDateTime>
#include <QMenuBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QToolButton>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kt36::mainwin {
namespace {

QByteArray firstLines(const QByteArray &text, int count) {
  return text.split('\n').mid(0, count).join('\n') + '\n';
}

// The file with only those lines of section "OTHER" whose id `keep` keeps;
// the other sections stay whole.
QByteArray keepingTexts(const QByteArray &text, const std::function<bool(int)> &keep) {
  QList<QByteArray> kept;
  bool inOther = false;
  for (const QByteArray &line : text.split('\n')) {
    const QByteArray trimmed = line.trimmed();
    if (trimmed.startsWith('['))
      inOther = trimmed.compare("[OTHER]", Qt::CaseInsensitive) == 0;
    bool isNumber = false;
    const int id = line.left(line.indexOf('=')).trimmed().toInt(&isNumber);
    if (!inOther || !isNumber || keep(id))
      kept.push_back(line);
  }
  return kept.join('\n');
}

std::function<QByteArray(const QByteArray &)> dropping(std::vector<int> ids) {
  return [ids](const QByteArray &text) {
    return keepingTexts(text,
                        [&](int id) { return std::find(ids.begin(), ids.end(), id) == ids.end(); });
  };
}

// The file without the lines of the menus' texts.
QByteArray withoutMenuTexts(const QByteArray &text) {
  return dropping(frmMain::menuTextIds())(text);
}

// The file without the line of one key of a section.
std::function<QByteArray(const QByteArray &)> droppingKey(const char *section, const char *key) {
  return [section, key](const QByteArray &text) {
    return installtest::withoutLanguageKey(text, QString::fromLatin1(section),
                                           QString::fromLatin1(key));
  };
}

// What the window shows beside its menus: the channel grid's headers, the
// tree's nodes (every one the tree can have), the editors' list texts and the
// caption's label, all there and in the current language.
void expectLabelledBesideTheMenus(frmMain &win) {
  platform::FlexGrid *channels = win.MSFlexGrid1[frmMain::kChannelGrid];
  for (int col = 0; col < channels->Cols() - 1; ++col)
    EXPECT_FALSE(channels->TextMatrix(0, col).trimmed().isEmpty()) << "header of column " << col;
  EXPECT_EQ(channels->TextMatrix(0, 2), GetLangText(1140));
  EXPECT_EQ(channels->TextMatrix(0, 9), GetLangText(1107) + "\r\n" + GetLangText(1113));

  ProgramState &s = state();
  const auto flags = s.RadioFeatureFlags;
  const int16 factory = s.FactoryTestMode;
  s.RadioFeatureFlags[2] = 1;
  s.FactoryTestMode = 1;
  win.LoadShowTree();
  const QStringList nodes = win.tvTreeView->childKeys(QStringLiteral("N0"));
  EXPECT_EQ(nodes.size(), 8);
  for (const QString &key : nodes)
    EXPECT_FALSE(win.tvTreeView->nodeText(key).isEmpty()) << "tree node " << key.toStdString();
  s.RadioFeatureFlags = flags;
  s.FactoryTestMode = factory;
  win.LoadShowTree();

  for (const platform::DropDownList *list : {win.ComboPower, win.ComboOptSig})
    for (int i = 0; i < list->ListCount(); ++i)
      EXPECT_FALSE(list->List(i).isEmpty()) << list->objectName().toStdString() << " item " << i;
  EXPECT_EQ(win.ComboPower->List(0), GetLangText(1204));
  EXPECT_FALSE(GetLangText(2012).isEmpty());
  EXPECT_TRUE(win.windowTitle().contains("[" + GetLangText(2012) + ":"))
      << win.windowTitle().toStdString();
}

class LanguageStartTest : public ::testing::Test {
protected:
  void SetUp() override {
    savedLcAll = qgetenv("LC_ALL");
    startupHooks() = StartupHooks{};
    installProgramServices();
  }
  void TearDown() override {
    destroyMainWindow();
    startupHooks() = StartupHooks{};
    setMainWindowTextIds({});
    clearDialogOpeners();
    setPlacementStoreFileForTests(QString());
    qputenv("LC_ALL", savedLcAll);
  }

  QByteArray savedLcAll;
};

struct BrokenLanguageCase {
  const char *what;
  const char *locale;
  const char *file; // the start's language file, broken
  std::function<QByteArray(const QByteArray &shipped)> breakIt;
  int goesOnIn;      // the language the program goes on in
  int saysIt = 2040; // the text that heads the report: the window's texts lack
};

constexpr int kLacksMessageTexts = 2041;

TEST_F(LanguageStartTest, AFileWithoutTheWindowsOrMessagesTextsIsNamedAndTheOtherServes) {
  const BrokenLanguageCase cases[] = {
      {"English cut after its 10th line", "en_US.UTF-8", "english.ini",
       [](const QByteArray &t) { return firstLines(t, 10); }, kLanguageChinese},
      {"English without its menus' texts", "en_US.UTF-8", "english.ini", withoutMenuTexts,
       kLanguageChinese},
      {"Chinese cut after its 10th line", "zh_TW.UTF-8", "chinese.ini",
       [](const QByteArray &t) { return firstLines(t, 10); }, kLanguageEnglish},
      // Every menu text there, but no grid header, tree text, cell text or
      // caption label.
      {"Chinese with only its menus' texts", "zh_TW.UTF-8", "chinese.ini",
       dropping({3006, 1101, 1102, 1103, 1104, 1105, 1106, 1107, 1108, 1109, 1110,
                 1111, 1112, 1113, 1114, 1116, 1117, 1140, 1202, 1203, 1204, 1205,
                 1206, 1207, 4031, 2012, 5021, 5023, 2600, 5804, 5028, 8000}),
       kLanguageEnglish},
      {"English without the TX frequency header", "en_US.UTF-8", "english.ini", dropping({1140}),
       kLanguageChinese},
      {"English without the encode header", "en_US.UTF-8", "english.ini", dropping({1113}),
       kLanguageChinese},
      {"English without a tree text", "en_US.UTF-8", "english.ini", dropping({5028}),
       kLanguageChinese},
      {"English without the DTMF node's text", "en_US.UTF-8", "english.ini", dropping({5023}),
       kLanguageChinese},
      {"English without the power cells' texts", "en_US.UTF-8", "english.ini",
       dropping({1204, 1205}), kLanguageChinese},
      {"Chinese without the custom tone's text", "zh_TW.UTF-8", "chinese.ini", dropping({4031}),
       kLanguageEnglish},
      {"Chinese without the caption's file label", "zh_TW.UTF-8", "chinese.ini", dropping({2012}),
       kLanguageEnglish},
      // A question or message without its text would show an empty box.
      {"Chinese without the save question", "zh_TW.UTF-8", "chinese.ini",
       droppingKey("MSG", "9001"), kLanguageEnglish, kLacksMessageTexts},
      {"English without the save question", "en_US.UTF-8", "english.ini",
       droppingKey("MSG", "9001"), kLanguageChinese, kLacksMessageTexts},
      {"English without the read's success message", "en_US.UTF-8", "english.ini", dropping({2004}),
       kLanguageChinese, kLacksMessageTexts},
      {"Chinese without a 5-Tone code rule", "zh_TW.UTF-8", "chinese.ini",
       droppingKey("OPTION", "60350"), kLanguageEnglish, kLacksMessageTexts},
  };
  for (const BrokenLanguageCase &c : cases) {
    SCOPED_TRACE(c.what);
    installtest::InstallFolder fresh;
    setPlacementStoreFileForTests(fresh.scratch.file(QStringLiteral("placement.ini")));
    installMainWindow();
    qputenv("LC_ALL", c.locale);
    const QString relative = QStringLiteral("language/") + c.file;
    const QString broken = fresh.file(relative);
    fresh.write(relative, c.breakIt(fresh.read(relative)));

    ASSERT_TRUE(Main());

    EXPECT_EQ(state().LanguageIndex, c.goesOnIn);
    ASSERT_EQ(fresh.box.shown().size(), 1u);
    EXPECT_EQ(fresh.box.shown()[0].text, GetLangText(c.saysIt) + "\n" + broken + "\n" +
                                             GetLangText(2025) + "\n" + languageFileOf(c.goesOnIn));
    EXPECT_FALSE(GetLangText(c.saysIt).isEmpty());

    // Every menu of the bar carries its caption, the language item too.
    auto *win = qobject_cast<frmMain *>(mainWindow());
    ASSERT_NE(win, nullptr);
    const QList<QAction *> menus = win->menuBar()->actions();
    ASSERT_EQ(menus.size(), 7);
    for (QAction *menu : menus)
      EXPECT_FALSE(menu->text().isEmpty());
    EXPECT_EQ(win->mnuFile->title(), GetLangText(1000));
    EXPECT_EQ(win->MnuSetLanguage->text(), GetLangText(1032));
    EXPECT_FALSE(win->MnuSetLanguage->text().isEmpty());
    EXPECT_EQ(win->MSFlexGrid1[frmMain::kChannelGrid]->TextMatrix(0, 1), GetLangText(1101));
    expectLabelledBesideTheMenus(*win);

    // Set, Language: the broken file's language is refused, naming the file,
    // and the window stays labelled.
    fresh.box.clear();
    bool seen = false;
    const int brokenIndex = c.goesOnIn == kLanguageChinese ? 0 : 1;
    testing::whenShown<FrmLanguage>(
        [&](FrmLanguage &dialog) {
          dialog.Combo1->setListIndex(brokenIndex);
          dialog.CommandOK->click();
          EXPECT_TRUE(dialog.isVisible());
          dialog.CommandCancel->click();
        },
        &seen);
    win->MnuSetLanguage->trigger();
    EXPECT_TRUE(seen);
    ASSERT_EQ(fresh.box.shown().size(), 1u);
    EXPECT_EQ(fresh.box.shown()[0].text, GetLangText(c.saysIt) + "\n" + broken);
    EXPECT_EQ(state().LanguageIndex, c.goesOnIn);
    EXPECT_EQ(win->mnuFile->title(), GetLangText(1000));

    // File, New over changed data: the save question has its text, in the
    // language the program goes on in.
    fresh.box.clear();
    ASSERT_TRUE(NewChannelAt(50, QStringLiteral("440")));
    fresh.box.answer(platform::MsgResult::Cancel);
    win->mnuFileNew->trigger();
    ASSERT_EQ(fresh.box.shown().size(), 1u);
    EXPECT_EQ(fresh.box.shown()[0].buttons, platform::MsgButtons::YesNoCancel);
    EXPECT_EQ(fresh.box.shown()[0].text, GetLangMsg(QStringLiteral("9001")));
    EXPECT_FALSE(fresh.box.shown()[0].text.isEmpty());
    destroyMainWindow();
  }
}

// The shipped language files serve the window; so does a file with no text
// of section "OTHER" but the ones the window shows and the ones of the
// program's messages, and it labels every part of the window.
TEST_F(LanguageStartTest, TheWindowsAndMessagesTextsAreEverythingItNeedsFromAFile) {
  const struct {
    const char *locale;
    const char *file;
  } starts[] = {{"en_US.UTF-8", "english.ini"}, {"zh_TW.UTF-8", "chinese.ini"}};
  for (const auto &[locale, file] : starts) {
    SCOPED_TRACE(locale);
    installtest::InstallFolder fresh;
    setPlacementStoreFileForTests(fresh.scratch.file(QStringLiteral("placement.ini")));
    installMainWindow();
    for (int language : {kLanguageEnglish, kLanguageChinese})
      EXPECT_EQ(languageFileProblem(languageFileOf(language)), LanguageFileProblem::None);
    qputenv("LC_ALL", locale);
    std::vector<int> shown = frmMain::windowTextIds();
    for (const LanguageTextKey &text : messageTextKeys())
      if (text.section == u"OTHER")
        shown.push_back(text.key.toInt());
    const QString relative = QStringLiteral("language/") + file;
    fresh.write(relative, keepingTexts(fresh.read(relative), [&](int id) {
                  return std::find(shown.begin(), shown.end(), id) != shown.end();
                }));

    ASSERT_TRUE(Main());
    EXPECT_TRUE(fresh.box.shown().empty());
    EXPECT_EQ(currentLanguageFile(), fresh.file(relative));
    auto *win = qobject_cast<frmMain *>(mainWindow());
    ASSERT_NE(win, nullptr);
    const QList<QAction *> menus = win->menuBar()->actions();
    for (QAction *menu : menus) {
      EXPECT_FALSE(menu->text().isEmpty());
      for (QAction *item : menu->menu()->actions())
        EXPECT_TRUE(item->isSeparator() || !item->text().isEmpty());
    }
    for (const char *button :
         {"TNewFile", "TOpenFile", "TSaveFile", "TCommRead", "TCommWrite", "TAbout"})
      EXPECT_FALSE(win->tbToolBar->button(QString::fromLatin1(button))->toolTip().isEmpty())
          << button;
    expectLabelledBesideTheMenus(*win);
    win->tvTreeView_NodeClick(QStringLiteral("N3"));
    EXPECT_EQ(win->MSFlexGrid1[frmMain::kFmGrid]->TextMatrix(0, 1), GetLangText(1101));
    EXPECT_FALSE(GetLangText(1101).isEmpty());
    destroyMainWindow();
  }
}

// A start and a language change over files that stay as they are: each file
// is read once, not once per text, and the change and the way back show each
// language's texts.
TEST_F(LanguageStartTest, EachFileIsReadOnceWhileItStaysAsItIs) {
  installtest::InstallFolder fresh;
  setPlacementStoreFileForTests(fresh.scratch.file(QStringLiteral("placement.ini")));
  installMainWindow();
  qputenv("LC_ALL", "en_US.UTF-8");
  const QString english = fresh.file(QStringLiteral("language/english.ini"));
  const QString chinese = fresh.file(QStringLiteral("language/chinese.ini"));
  const QString setup = fresh.file(QStringLiteral("language/mysetup.ini"));
  // Files of an installation, not written a moment ago.
  const QDateTime installed = QDateTime::currentDateTime().addDays(-30);
  for (const QString &file : {english, chinese, setup}) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(installed, QFileDevice::FileModificationTime));
  }
  const auto reads = [](const QString &file) { return platform::profileReadsForTests(file); };
  const int englishBefore = reads(english);
  const int chineseBefore = reads(chinese);
  const int setupBefore = reads(setup);

  ASSERT_TRUE(Main());
  auto *win = qobject_cast<frmMain *>(mainWindow());
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->mnuFile->title(), "&File");
  EXPECT_EQ(reads(english) - englishBefore, 1);
  // The setup: once, and once more after the first run's answers are written
  // back, which the next read sees.
  EXPECT_LE(reads(setup) - setupBefore, 2);
  EXPECT_EQ(platform::readProfileString(setup, "language", "IsFirstRun"), "0");

  struct Switch {
    int listIndex;
    const char *fileMenu;
  } switches[] = {{1, "文件(&F)"}, {0, "&File"}, {1, "文件(&F)"}};
  for (const Switch &to : switches) {
    SCOPED_TRACE(to.fileMenu);
    bool seen = false;
    testing::whenShown<FrmLanguage>(
        [&](FrmLanguage &dialog) {
          dialog.Combo1->setListIndex(to.listIndex);
          dialog.CommandOK->click();
        },
        &seen);
    win->MnuSetLanguage->trigger();
    EXPECT_TRUE(seen);
    EXPECT_EQ(win->mnuFile->title(), QString::fromUtf8(to.fileMenu));
  }
  EXPECT_EQ(reads(english) - englishBefore, 1);
  EXPECT_EQ(reads(chinese) - chineseBefore, 1);
  EXPECT_TRUE(fresh.box.shown().empty());
}

// ---- Every file the start reads ------------------------------------------------------

// Counts who opens a pipe: a thread waits to write into it, so that whoever
// opens it is let through at once and reads an empty pipe, rather than
// waiting for ever. A reader of the program is let through only once the
// thread counted it, and reads on only once the thread closed its end.
class PipeWatch {
public:
  explicit PipeWatch(const QString &path) : path_(QFile::encodeName(path)) {
    thread_ = std::thread([this] {
      while (!released_) {
        const int fd = ::open(path_.constData(), O_WRONLY | O_CLOEXEC);
        if (fd < 0)
          break;
        if (!released_)
          ++opened_;
        ::close(fd);
      }
    });
  }
  ~PipeWatch() { release(); }
  PipeWatch(const PipeWatch &) = delete;
  PipeWatch &operator=(const PipeWatch &) = delete;

  // How often it was opened until now.
  int opened() const { return opened_; }
  // Ends the watch: a reader of the test's own ends the thread's wait.
  void release() {
    if (!thread_.joinable())
      return;
    released_ = true;
    const int reader = ::open(path_.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    thread_.join();
    if (reader >= 0)
      ::close(reader);
  }

private:
  QByteArray path_;
  std::atomic<bool> released_{false};
  std::atomic<int> opened_{0};
  std::thread thread_;
};

// What may stand under a file's name in its place.
struct StandIn {
  const char *what;
  bool (*make)(const QString &path);
  // What the start's fixed English says of it, after the file's name, where
  // the start stops before a language is chosen; the system's reason a stop
  // after that gives, in the program's language; and the text that heads the
  // report where the other language serves.
  const char *stopsSaying;
  const char *reason;
  MessageText languageReport;
};

const StandIn kStandIns[] = {
    {"a pipe",
     [](const QString &p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; },
     "is not a file.", "Not a file", MessageText::LanguageFileIsNotAFile},
    {"a folder", [](const QString &p) { return QDir().mkdir(p); }, "is a folder, not a file.",
     "Is a directory", MessageText::LanguageFileIsAFolder},
    {"a device", [](const QString &p) { return QFile::link(QStringLiteral("/dev/null"), p); },
     "is not a file.", "Not a file", MessageText::LanguageFileIsNotAFile},
    {"a loop of links",
     [](const QString &p) {
       return QFile::link(p + QStringLiteral(".loop"), p) &&
              QFile::link(p, p + QStringLiteral(".loop"));
     },
     "cannot be read: Too many levels of symbolic links.", "Too many levels of symbolic links",
     MessageText::LanguageFileUnusable},
};

// The start over every file it reads (the start's own table of them)
// standing as a pipe, a folder, a device or a loop of links: nothing opens
// the pipe, the start and the window's close leave what stands there as it
// is, and the start goes on or stops as the file's rule says: a version or
// setup file stops it, naming the file for what it is; a language file gives
// way to the other language's, named; any other file is taken as missing,
// without a word.
TEST_F(LanguageStartTest, EveryFileTheStartReadsMayBeAPipeAFolderADeviceOrALoop) {
  // The window's place where nothing stands under the store's name.
  QRect defaultFrame;
  {
    installtest::InstallFolder fresh;
    setPlacementStoreFileForTests(fresh.scratch.file(QStringLiteral("config/KT_36.conf")));
    installMainWindow();
    qputenv("LC_ALL", "en_US.UTF-8");
    ASSERT_TRUE(Main());
    defaultFrame = mainWindow()->frameGeometry();
    destroyMainWindow();
  }
  for (const StartFileEntry &file : startFiles()) {
    for (const StandIn &standIn : kStandIns) {
      SCOPED_TRACE(std::string(file.name) + " as " + standIn.what);
      installtest::InstallFolder fresh;
      setPlacementStoreFileForTests(fresh.scratch.file(QStringLiteral("config/KT_36.conf")));
      installMainWindow();
      const bool chinese = file.file == StartFile::ChineseTexts;
      qputenv("LC_ALL", chinese ? "zh_TW.UTF-8" : "en_US.UTF-8");
      const QString path = startFilePath(file.file);
      QFile::remove(path);
      QDir().mkpath(QFileInfo(path).absolutePath());
      ASSERT_TRUE(standIn.make(path)) << path.toStdString();
      const std::string standing = testsupport::fileKind(path);
      std::optional<PipeWatch> watch;
      if (testsupport::fileKind(path) == "pipe")
        watch.emplace(path);

      const bool started = Main();
      auto *win = qobject_cast<frmMain *>(mainWindow());
      const QRect frame = win ? win->frameGeometry() : QRect();
      if (win)
        win->close();
      const int opened = watch ? watch->opened() : 0;
      if (watch)
        watch->release();
      EXPECT_EQ(opened, 0) << "the pipe was opened";
      EXPECT_EQ(testsupport::fileKind(path), standing) << "what stands there stays";

      const QStringList shown = fresh.box.texts();
      switch (file.rule) {
      case StartFileRule::Stops:
        EXPECT_FALSE(started);
        EXPECT_EQ(win, nullptr);
        ASSERT_EQ(shown.size(), 1);
        // The setup file is read once the language is chosen.
        EXPECT_TRUE(shown[0].contains(file.file == StartFile::Setup
                                          ? "The setup file \"" + QDir::toNativeSeparators(path) +
                                                "\" cannot be used: " + standIn.reason + "."
                                          : "\"" + QDir::toNativeSeparators(path) + "\" " +
                                                standIn.stopsSaying))
            << shown[0].toStdString();
        break;
      case StartFileRule::OtherLanguage: {
        EXPECT_TRUE(started);
        const int other = chinese ? kLanguageEnglish : kLanguageChinese;
        EXPECT_EQ(state().LanguageIndex, other);
        EXPECT_EQ(shown, QStringList{messageText(standIn.languageReport) + "\n" + path + "\n" +
                                     messageText(MessageText::LanguageFileInstead) + "\n" +
                                     languageFileOf(other)});
        break;
      }
      case StartFileRule::AsMissing:
        EXPECT_TRUE(started);
        EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
        EXPECT_EQ(state().LanguageIndex, kLanguageEnglish);
        break;
      }
      if (!started)
        continue;
      // What the start made of the file: as where it is missing, or cannot
      // be read.
      switch (file.file) {
      case StartFile::InitialData:
      case StartFile::InitialChannels:
        EXPECT_EQ(encodeDataFile(state().SavedData), makeNewDataFiles(kDefaultBandPlanIndex).dat)
            << "the data are the program's own defaults";
        break;
      case StartFile::FactoryMarker:
        EXPECT_EQ(state().FactoryTestMode, 0);
        break;
      case StartFile::BatchFlags: {
        auto expected = kBatchFlagDefaults;
        expected[BatchCompander] = 0;
        EXPECT_EQ(state().BatchFlags, expected);
        break;
      }
      case StartFile::FeatureFlags:
        EXPECT_EQ(state().RadioFeatureFlags, (std::array<int16, 4>{}));
        break;
      case StartFile::WindowPlace:
        EXPECT_EQ(frame, defaultFrame);
        break;
      default:
        break;
      }
      destroyMainWindow();
    }
  }
}

// Whether the process has loaded an image-format plugin (reading any picture
// file through Qt loads every one of them).
bool imagePluginLoaded() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

using ProgramStartTest = LanguageStartTest;

// The start shows the windows' icon, the toolbar's pictures and the bars
// without reading a picture file, so without loading an image-format plugin.
// A bar too narrow for its items shows its extension arrow in the desktop
// style's own pixels.
TEST_F(ProgramStartTest, ShowsItsPicturesWithoutAnImagePlugin) {
  if (!testsupport::inFreshRun()) {
    // The program's style is the whole process's, and an earlier test may
    // have read a picture file.
    const testsupport::FreshRun fresh = testsupport::runThisTestFresh();
    EXPECT_TRUE(fresh.passed) << fresh.output;
    return;
  }
  ASSERT_FALSE(imagePluginLoaded()) << "loaded before the start";
  installtest::InstallFolder fresh;
  setPlacementStoreFileForTests(fresh.scratch.file(QStringLiteral("placement.ini")));
  installMainWindow();
  qputenv("LC_ALL", "en_US.UTF-8");
  // As runProgram starts, with the application object made.
  platform::useProgramStyle();
  QApplication::setWindowIcon(programWindowIcon());
  ASSERT_TRUE(Main());
  auto *win = qobject_cast<frmMain *>(mainWindow());
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(win));
  win->grab();
  EXPECT_FALSE(QApplication::windowIcon().isNull());
  EXPECT_FALSE(imagePluginLoaded());

  const auto *style = qobject_cast<const QProxyStyle *>(QApplication::style());
  ASSERT_NE(style, nullptr);
  const std::unique_ptr<QStyle> desktop(QStyleFactory::create(style->baseStyle()->name()));
  ASSERT_NE(desktop, nullptr);
  win->resize(win->minimumWidth(), win->height());
  win->grab();
  for (QWidget *bar : std::initializer_list<QWidget *>{win->menuBar(), win->tbToolBar}) {
    SCOPED_TRACE(bar->metaObject()->className());
    const QList<QToolButton *> buttons =
        bar->findChildren<QToolButton *>(QRegularExpression(QStringLiteral("^qt_.*_ext_button$")));
    ASSERT_EQ(buttons.size(), 1);
    const QToolButton *extension = buttons.front();
    EXPECT_TRUE(extension->isVisible());
    const QSize size = extension->iconSize();
    EXPECT_EQ(
        extension->icon().pixmap(size).toImage(),
        desktop->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(size).toImage());
  }
}

} // namespace
} // namespace kt36::mainwin
