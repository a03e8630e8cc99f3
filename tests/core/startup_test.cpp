/*
 * Runs the program's start, Main(), in a throwaway installation and checks what it leaves behind:
 * the program state, the main window, the message boxes and the files on disk. A test bends an
 * input first, such as the LC_ALL variable, a key of mysetup.ini, a file in place or a hook, then
 * starts and looks. State, hooks and main window belong to the whole process, so tests that start
 * more than once take the window down in between and clear or renew the record of boxes before
 * counting them. A few tests skip the start and call the function for the feature flags or the
 * factory marker directly.
 */
#include "core/startup.h"

#include "core/datafiles.h"
#include "core/messagetexts.h"
#include "core/state.h"
#include "platform/profile.h"
#include "tests/core/installfolder.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QWidget>

#include <functional>
#include <optional>

#include <sys/stat.h>

using installtest::InstallFolder;

namespace {

// A start in a scratch installation, with the process locale chosen for the
// language and the hooks reset afterwards.
class StartTest : public ::testing::Test {
protected:
  // LC_ALL outranks the other locale variables, so the language of the machine running the tests
  // has no say. The hooks are reset here too, so that a test begins with default hooks whatever
  // ran before it.
  void SetUp() override {
    savedLcAll = qgetenv("LC_ALL");
    qputenv("LC_ALL", "en_US.UTF-8");
    startupHooks() = StartupHooks{};
  }
  // Runs after the test body has returned but before the members go: the window is taken down
  // while its installation still exists, and the hooks are dropped because their lambdas may refer
  // to locals of the test that are already gone.
  void TearDown() override {
    destroyMainWindow();
    startupHooks() = StartupHooks{};
    qputenv("LC_ALL", savedLcAll);
  }
  // Reaches only the [language] section of the installed setup file. The copy in the user's folder
  // needs its own path, as in the last test.
  void setKey(const QString &key, const QString &value) {
    platform::writeProfileString(install.file("language/mysetup.ini"), "language", key, value);
  }
  // Asks the setup file, not state(), so a test can tell what the start stored from what it holds
  // in memory.
  QString key(const QString &key) {
    return platform::readProfileString(install.file("language/mysetup.ini"), "language", key);
  }

  QByteArray savedLcAll;
  // Made anew for each test, since every test gets its own fixture object. Tests that need a clean
  // installation per row make a further InstallFolder and look at that one's box instead.
  InstallFolder install;
};

// Language files broken in place.
void removeLanguageFile(const QString &path) {
  // A failed ASSERT leaves only this helper, not the test that called it; the test is marked as
  // failed but runs on.
  ASSERT_TRUE(QFile::remove(path));
}
// Leaves a file of zero bytes, which the start reports in other words than a file that is gone.
void emptyLanguageFile(const QString &path) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
}
// The file has to go first, since no folder can be made under a name that a file holds.
void folderForLanguageFile(const QString &path) {
  removeLanguageFile(path);
  ASSERT_TRUE(QDir().mkpath(path)); // cannot be read as a file, even by root
}

} // namespace

// The plain case that the other tests depart from: English locale, shipped files, no hook set. The
// start must then show its window without a single message box.
TEST_F(StartTest, ShippedFilesStartTheProgram) {
  ASSERT_TRUE(Main());
  ProgramState &s = state();
  ASSERT_NE(mainWindow(), nullptr);
  EXPECT_TRUE(mainWindow()->isVisible());
  EXPECT_EQ(mainWindow()->windowTitle(), "KT_36");
  EXPECT_TRUE(install.box.shown().empty());
  EXPECT_EQ(s.LanguageIndex, 1);
  EXPECT_EQ(s.LanguageFilePath, "language/english.ini");
  EXPECT_EQ(s.ModelName, "KT-36");
  EXPECT_EQ(s.BandPlanIndex, 1);
  EXPECT_EQ(s.RxLowLimit[0], 430.0);
  EXPECT_EQ(s.WorkingData.ChannelCount, 8);
  EXPECT_EQ(s.DataFilePath, "new.dat");
  EXPECT_EQ(s.UntitledFlag, -1);
  EXPECT_FALSE(IsDataChanged());
  EXPECT_EQ(messageTables().MsgFileError[1], "file error.");
  EXPECT_EQ(s.FactoryTestMode, 0);
  // First run: IsFirstRun goes back to 0; no port is listed, so comPort is 0.
  EXPECT_TRUE(s.IsFirstRun);
  // Memory and file differ on purpose after a first run: the state keeps the value as it was read,
  // while the file already holds the one for the next start.
  EXPECT_EQ(key("IsFirstRun"), "0");
  EXPECT_EQ(s.ComPortNumber, 0);
  EXPECT_EQ(key("comPort"), "0");
  // A missing Setting.ini gives zero flags and is left behind empty.
  EXPECT_EQ(s.RadioFeatureFlags, (std::array<int16, 4>{}));
  EXPECT_TRUE(install.exists("Setting.ini"));
  EXPECT_EQ(install.read("Setting.ini").size(), 0);
}

// Each hook notes its name in one shared list, so comparing the list checks the order, that no
// hook was left out and that none ran twice. The window comes last, after the three preparing
// steps.
TEST_F(StartTest, HooksRunInTheStart) {
  std::vector<std::string> calls;
  startupHooks().initPrintText = [&] { calls.push_back("print"); };
  startupHooks().checkFactoryTestMode = [&] { calls.push_back("factory"); };
  startupHooks().loadBatchFlags = [&] { calls.push_back("batch"); };
  startupHooks().createMainWindow = [&] {
    calls.push_back("window");
    auto w = std::make_unique<QWidget>();
    // The name is the mark by which the test knows that mainWindow() hands back the widget built
    // here and not the default window.
    w->setObjectName("frmMain");
    return w;
  };
  ASSERT_TRUE(Main());
  EXPECT_EQ(calls, (std::vector<std::string>{"print", "factory", "batch", "window"}));
  EXPECT_EQ(mainWindow()->objectName(), "frmMain");
}

// Not every Chinese locale chooses Chinese: zh_TW gives language 2, while zh_CN starts in English,
// language 1.
TEST_F(StartTest, ChineseLocaleStartsInChinese) {
  qputenv("LC_ALL", "zh_TW.UTF-8");
  ASSERT_TRUE(Main());
  EXPECT_EQ(state().LanguageIndex, 2);
  EXPECT_EQ(state().LanguageFilePath, "language/chinese.ini");
  destroyMainWindow();
  qputenv("LC_ALL", "zh_CN.UTF-8");
  ASSERT_TRUE(Main());
  EXPECT_EQ(state().LanguageIndex, 1);
}

// A language file that cannot serve the texts: the start says so, naming the
// file, and goes on in the other language where its file serves them; with
// neither it stops before any window.
TEST_F(StartTest, UnusableLanguageFileIsNamedAndTheOtherLanguageServes) {
  // A row breaks only the file its locale asks for and leaves the other whole, so the expected
  // language is the opposite of the locale's: zh_TW rows go on in English, en_US rows in Chinese.
  struct Row {
    const char *name;
    const char *locale;
    const char *broken; // the wanted language's file
    std::function<void(const QString &path)> breakIt;
    int language; // the language the program goes on in
    int saysIt;   // the text that heads the report: what stands there
  };
  const auto remove = removeLanguageFile;
  const auto empty = emptyLanguageFile;
  const auto folder = folderForLanguageFile;
  // Reading /dev/null works and yields nothing, so by its content alone it would pass for an empty
  // file. The row expects the text for something that is not a file, which means the start has to
  // look at the kind of thing standing there.
  const auto device = [&](const QString &path) {
    remove(path);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), path));
  };
  // Mode 0600 lets the owner read the pipe, so a lack of rights cannot be what makes the start
  // refuse it.
  const auto pipe = [&](const QString &path) {
    remove(path);
    // Opened for reading, it would wait for a writer that never comes.
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
  };
  // One well-formed text is not enough: the file holds MSG 9001 and still gets the same report as
  // an empty one. A file that lacks just one text is reported under another number, 2041, in a
  // later test.
  const auto noTexts = [](const QString &path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("; nothing but a comment\n[MSG]\n9001=Save?\n");
  };
  // Keys of the report's first line, looked up with GetLangText in the language the program goes
  // on in.
  constexpr int kUnusable = 2024, kFolder = 2042, kNotAFile = 2043;
  const Row rows[] = {
      {"Chinese missing", "zh_TW.UTF-8", "chinese.ini", remove, kLanguageEnglish, kUnusable},
      {"English empty", "en_US.UTF-8", "english.ini", empty, kLanguageChinese, kUnusable},
      {"English a folder", "en_US.UTF-8", "english.ini", folder, kLanguageChinese, kFolder},
      {"Chinese a folder", "zh_TW.UTF-8", "chinese.ini", folder, kLanguageEnglish, kFolder},
      {"English a device", "en_US.UTF-8", "english.ini", device, kLanguageChinese, kNotAFile},
      {"Chinese a pipe", "zh_TW.UTF-8", "chinese.ini", pipe, kLanguageEnglish, kNotAFile},
      {"English without texts", "en_US.UTF-8", "english.ini", noTexts, kLanguageChinese, kUnusable},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    // A new installation for each row, so that no broken file is carried into the next one and the
    // box count starts at zero.
    InstallFolder fresh;
    qputenv("LC_ALL", row.locale);
    const QString broken = fresh.file(QStringLiteral("language/") + row.broken);
    row.breakIt(broken);
    ASSERT_TRUE(Main());
    EXPECT_EQ(state().LanguageIndex, row.language);
    ASSERT_EQ(fresh.box.shown().size(), 1u);
    const QString said = fresh.box.shown()[0].text;
    // The expected message is put together only after the start, because GetLangText answers from
    // the language that the start has settled on.
    const QString other = languageFileOf(row.language);
    // In the language the program goes on in, naming both files.
    EXPECT_EQ(said,
              GetLangText(row.saysIt) + "\n" + broken + "\n" + GetLangText(2025) + "\n" + other);
    // Without this check a lacking text would go unnoticed: it would be empty on both sides of the
    // comparison above, and the two would still match.
    EXPECT_FALSE(GetLangText(row.saysIt).isEmpty());
    ASSERT_NE(mainWindow(), nullptr);
    destroyMainWindow();
  }
}

// With neither file to take the words from, the start says in both languages
// what keeps each file from serving.
TEST_F(StartTest, NoUsableLanguageFileStopsTheStartNamingBoth) {
  const auto remove = removeLanguageFile;
  const auto empty = emptyLanguageFile;
  const auto folder = folderForLanguageFile;
  // Makes a breaker for one text: the returned function takes the shipped file and writes it back
  // without that key. It captures by value because it runs long after this call has ended; the two
  // pointers stay good since the rows pass string literals.
  const auto withoutText = [](const char *section, const char *key) {
    return [=](const QString &path) {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      const QByteArray shipped = f.readAll();
      const QByteArray broken = installtest::withoutLanguageKey(
          shipped, QString::fromLatin1(section), QString::fromLatin1(key));
      // The file must have become shorter. If the key were not in the shipped file, nothing would
      // be broken and the row would test an intact file.
      ASSERT_LT(broken.size(), shipped.size());
      // Reading has moved the position to the end of the file. It is emptied and written from the
      // start, since the shorter text would otherwise leave old bytes standing behind it.
      ASSERT_TRUE(f.resize(0) && f.seek(0) && f.write(broken) == broken.size());
    };
  };
  // One file's damage and how the message words it in both languages. The words are spelled out
  // here because no language file is left to look them up in.
  struct Side {
    std::function<void(const QString &path)> breakIt;
    const char *english; // what the message says of the file
    const char *chinese;
  };
  // In the last row the two files lack different texts, MSG 9001 and OTHER 2004, so together they
  // would still hold both. The start must stop all the same: texts are not pieced together from
  // two files.
  struct Row {
    const char *name;
    Side english, chinese;
  } rows[] = {
      {"English missing, Chinese empty",
       {remove, "is missing.", "不存在。"},
       {empty, "is empty or holds no texts.", "为空或没有文字。"}},
      {"English a folder, Chinese missing",
       {folder, "is a folder, not a file.", "是文件夹，不是文件。"},
       {remove, "is missing.", "不存在。"}},
      {"each without a question's or message's text",
       {withoutText("MSG", "9001"), "lacks texts of the program's messages and questions.",
        "缺少程序的提示和询问的文字。"},
       {withoutText("OTHER", "2004"), "lacks texts of the program's messages and questions.",
        "缺少程序的提示和询问的文字。"}},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    InstallFolder fresh;
    const QString english = fresh.file("language/english.ini");
    const QString chinese = fresh.file("language/chinese.ini");
    row.english.breakIt(english);
    row.chinese.breakIt(chinese);
    EXPECT_FALSE(Main());
    EXPECT_EQ(mainWindow(), nullptr);
    ASSERT_EQ(fresh.box.shown().size(), 1u);
    const QString said = fresh.box.shown()[0].text;
    // Pairs each path with its own damage and looks for it twice, in English and in Chinese. For
    // the first row that makes four phrases in one box: english.ini missing and chinese.ini empty,
    // each said in both languages.
    for (const auto &[file, side] : {std::pair{english, &row.english}, {chinese, &row.chinese}}) {
      EXPECT_TRUE(said.contains(file + u' ' + QString::fromUtf8(side->english)))
          << said.toStdString();
      EXPECT_TRUE(said.contains(file + u' ' + QString::fromUtf8(side->chinese)))
          << said.toStdString();
    }
    EXPECT_TRUE(said.contains("The program cannot start.")) << said.toStdString();
    EXPECT_EQ(fresh.box.shown()[0].icon, platform::MsgIcon::Critical);
  }
}

// Every text the program shows in a message box, asks a question with or
// writes into such a text. A start over a language file without one of them
// names the file and goes on in the other language, so that no box ever shows
// without its text; without it in both files the start stops before any
// window. A caption the file lacks is no reason to refuse the file: its
// control shows empty, as always.
TEST_F(StartTest, EveryTextOfAMessageOrQuestionIsAskedOfTheLanguageFile) {
  struct Key {
    QString section;
    QString key;
  };
  // Every named message text, from the table the program looks them up in.
  std::vector<Key> messages;
  // Taking the list from the program's own table means that a text added there is tested here
  // without any change to this test.
  for (const MessageTextPlace &place : kMessageTextPlaces)
    messages.push_back({languageSectionName(place.section), QString::fromLatin1(place.key)});
  // The section does not tell a caption from a message: OTHER holds both kinds, with 2004 a
  // message text and 2012 a caption.
  const Key captions[] = {{"OTHER", "1411"}, {"OTHER", "2012"}, {"OPTION", "60051"}};

  // Slot 0 is a filler in this and the next two arrays, so that the language numbers, 1 for
  // English and 2 for Chinese, serve as the index.
  const QString relative[] = {QString(), QStringLiteral("language/english.ini"),
                              QStringLiteral("language/chinese.ini")};
  // Read once while both files are still whole; every broken file is made from these bytes and
  // every repair goes back to them.
  const QByteArray shipped[] = {QByteArray(), install.read(relative[kLanguageEnglish]),
                                install.read(relative[kLanguageChinese])};
  const char *locale[] = {nullptr, "en_US.UTF-8", "zh_TW.UTF-8"};
  const auto breakFile = [&](int language, const Key &text) {
    const QByteArray broken =
        installtest::withoutLanguageKey(shipped[language], text.section, text.key);
    // Stops a key that the shipped file never held from passing as a broken file. It leaves only
    // this lambda, but the failure is recorded.
    ASSERT_LT(broken.size(), shipped[language].size());
    install.write(relative[language], broken);
  };
  // All rounds share one installation, so each must hand it on as it found it: both files whole,
  // no window and an empty box.
  const auto restore = [&] {
    for (int language : {kLanguageEnglish, kLanguageChinese})
      install.write(relative[language], shipped[language]);
    destroyMainWindow();
    install.box.clear();
  };

  // Three starts for each text: it is taken from the English file, then from the Chinese one, then
  // from both. The first two must change over to the other language, the third must refuse to
  // start.
  for (const Key &text : messages) {
    SCOPED_TRACE((text.section + u' ' + text.key).toStdString());
    for (int language : {kLanguageEnglish, kLanguageChinese}) {
      const int otherLanguage = language == kLanguageEnglish ? kLanguageChinese : kLanguageEnglish;
      qputenv("LC_ALL", locale[language]);
      breakFile(language, text);
      ASSERT_TRUE(Main());
      EXPECT_EQ(state().LanguageIndex, otherLanguage);
      // Comparing the whole list also checks that there was exactly one box. Each file is named by
      // its full path, the refused one first and the one used instead second.
      EXPECT_EQ(install.box.texts(),
                QStringList{GetLangText(2041) + "\n" + install.file(relative[language]) + "\n" +
                            GetLangText(2025) + "\n" + install.file(relative[otherLanguage])});
      restore();
    }
    // Now the same text is gone from both files, so there is no language left to change to.
    breakFile(kLanguageEnglish, text);
    breakFile(kLanguageChinese, text);
    EXPECT_FALSE(Main());
    EXPECT_EQ(mainWindow(), nullptr);
    ASSERT_EQ(install.box.shown().size(), 1u);
    EXPECT_EQ(install.box.shown()[0].icon, platform::MsgIcon::Critical);
    restore();
  }

  // The counterpart to the loop above: with a caption gone the start stays in the language asked
  // for and shows no box at all.
  for (const Key &text : captions) {
    SCOPED_TRACE((text.section + u' ' + text.key).toStdString());
    for (int language : {kLanguageEnglish, kLanguageChinese}) {
      qputenv("LC_ALL", locale[language]);
      breakFile(language, text);
      ASSERT_TRUE(Main());
      EXPECT_EQ(state().LanguageIndex, language);
      EXPECT_TRUE(install.box.shown().empty());
      restore();
    }
  }
}

// The stored port is rounded to a whole number, halves going to the even one, and kept if it is
// listed; otherwise the first listed port is taken, or 0 if there is none. So 3.5 becomes 4, which
// is listed and stays; cut down to 3 it would be unlisted and give 2. The result must reach both
// the state and the file.
TEST_F(StartTest, SerialPortChoice) {
  struct Case {
    const char *name;
    QString stored;
    std::vector<int> listed;
    int expected;
  } cases[] = {
      {"listed port stays", "3", {1, 3}, 3},
      {"unlisted port gives the first listed", "7", {1, 3}, 1},
      {"no port listed", "7", {}, 0},
      {"half rounds to even", "2.5", {2, 4}, 2},
      {"half rounds up to even", "3.5", {2, 4}, 4},
  };
  for (const Case &c : cases) {
    setKey("comPort", c.stored);
    setKey("IsFirstRun", "0");
    // The hook keeps its own copy of the list, so it does not depend on the loop's variables,
    // which end with the pass while the hook stays set.
    const std::vector<int> listed = c.listed;
    startupHooks().listComPorts = [listed] { return listed; };
    ASSERT_TRUE(Main()) << c.name;
    EXPECT_EQ(state().ComPortNumber, c.expected) << c.name;
    EXPECT_EQ(key("comPort"), QString::number(c.expected)) << c.name;
    destroyMainWindow();
  }
}

// Words count in upper or lower case, and a number other than 0 means true, even -2. A value that
// means false is left as it is written: "false" stays "false" and is not turned into "0".
TEST_F(StartTest, FirstRunFlagIsRewrittenOnlyWhenSet) {
  struct Case {
    QString stored;
    bool firstRun;
  } cases[] = {{"1", true}, {"TRUE", true}, {"0", false}, {"false", false}, {"-2", true}};
  for (const Case &c : cases) {
    setKey("IsFirstRun", c.stored);
    ASSERT_TRUE(Main()) << c.stored.toStdString();
    EXPECT_EQ(state().IsFirstRun, c.firstRun) << c.stored.toStdString();
    EXPECT_EQ(key("IsFirstRun"), c.firstRun ? QString("0") : c.stored) << c.stored.toStdString();
    destroyMainWindow();
  }
}

// mysetup.ini is written only where a value changes: a start that changes
// nothing leaves the file as it was, bytes and time of change alike.
TEST_F(StartTest, SetupFileIsWrittenOnlyWhereAValueChanges) {
  // The value in quotes and blanks reads as 3, the port that is listed, so the file must keep its
  // odd spelling. A stored 2.5 does change: it is used as 2 and has to be written back as such.
  struct Case {
    const char *name;
    QString firstRun;
    QString stored;
    std::vector<int> listed;
    bool written;
  } cases[] = {
      {"nothing changes", "0", "3", {1, 3}, false},
      {"the same number in quotes and blanks", "0", " \"3\" ", {1, 3}, false},
      {"first run", "1", "3", {1, 3}, true},
      {"port replaced", "0", "7", {1, 3}, true},
      {"half rounds to even", "0", "2.5", {2, 4}, true},
  };
  const QString file = install.file("language/mysetup.ini");
  // Days in the past, so that a rewrite shows in the file's time however coarsely the file system
  // keeps it.
  const QDateTime longAgo = QDateTime::currentDateTime().addDays(-3);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    setKey("IsFirstRun", c.firstRun);
    setKey("comPort", c.stored);
    const std::vector<int> listed = c.listed;
    startupHooks().listComPorts = [listed] { return listed; };
    {
      // The time is set after both keys are written, since those writes would change it again.
      // ReadWrite opens the file without emptying it, and the block closes it before the start.
      QFile f(file);
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      ASSERT_TRUE(f.setFileTime(longAgo, QFileDevice::FileModificationTime));
    }
    const QByteArray before = install.read("language/mysetup.ini");
    ASSERT_TRUE(Main());
    const QByteArray after = install.read("language/mysetup.ini");
    // Asked through a new QFileInfo, so that it is the time on disk now and not one remembered
    // from before the start.
    const QDateTime changed = QFileInfo(file).lastModified();
    if (c.written) {
      EXPECT_NE(after, before);
      EXPECT_EQ(key("IsFirstRun"), "0");
      EXPECT_EQ(key("comPort"), QString::number(state().ComPortNumber));
    } else {
      EXPECT_EQ(after, before);
      EXPECT_EQ(changed, longAgo);
    }
    destroyMainWindow();
  }
}

// Each way a setup value can fail must stop the start: file gone, key gone, empty value, a word
// for a number, a number out of range, no truth value. The 40000 is too large because a signed
// 16-bit number ends at 32767.
TEST_F(StartTest, BrokenSetupStopsBeforeAnyWindow) {
  struct Case {
    const char *name;
    const char *key;   // nullptr: the whole file is missing
    const char *value; // nullptr: the key is missing
  } cases[] = {
      {"missing file", nullptr, nullptr},
      {"missing comPort", "comPort", nullptr},
      {"empty Handshaking", "Handshaking", ""},
      {"word for StopBit", "StopBit", "one"},
      {"FactoryFres beyond 16 bits", "FactoryFres", "40000"},
      {"IsFirstRun not a truth value", "IsFirstRun", "maybe"},
  };
  const QByteArray shipped = install.read("language/mysetup.ini");
  for (const Case &c : cases) {
    // Each case starts again from the shipped bytes, so that only its own damage is in the file.
    install.write("language/mysetup.ini", shipped);
    if (!c.key) {
      QFile::remove(install.file("language/mysetup.ini"));
    } else if (!c.value) {
      QByteArray b = shipped;
      // Renames the key instead of cutting its line: "comPort=" becomes "xcomPort=", so the key
      // cannot be found while the value and the rest of the file stay.
      b.replace(QByteArray(c.key) + "=", QByteArray("x") + c.key + "=");
      install.write("language/mysetup.ini", b);
    } else {
      setKey(c.key, c.value);
    }
    // The hook hands back no widget, so a null mainWindow() alone would not show whether the start
    // got as far as building one. The flag does.
    bool windowBuilt = false;
    startupHooks().createMainWindow = [&] {
      windowBuilt = true;
      return std::unique_ptr<QWidget>{};
    };
    install.box.clear();
    EXPECT_FALSE(Main()) << c.name;
    EXPECT_FALSE(windowBuilt) << c.name;
    EXPECT_EQ(mainWindow(), nullptr) << c.name;
    ASSERT_EQ(install.box.shown().size(), 1u) << c.name;
    EXPECT_TRUE(install.box.texts()[0].contains("mysetup.ini")) << c.name;
    // With the whole file gone there is no single key to blame, so only the file's name is asked
    // for.
    if (c.key) {
      EXPECT_TRUE(install.box.texts()[0].contains(c.key)) << c.name;
    }
  }
}

// The file holds one count and lacks the other, and the message must name the lacking
// FirmVersionCount. With the file gone altogether the start must fail as well. Version.ini is
// reached through install.scratch, unlike the setup file.
TEST_F(StartTest, BrokenVersionFileStopsBeforeAnyWindow) {
  install.scratch.write("Version.ini", "[Version]\nSoftVersionCount=1\n");
  EXPECT_FALSE(Main());
  EXPECT_EQ(mainWindow(), nullptr);
  ASSERT_EQ(install.box.shown().size(), 1u);
  EXPECT_TRUE(install.box.texts()[0].contains("FirmVersionCount"));
  QFile::remove(install.scratch.file("Version.ini"));
  EXPECT_FALSE(Main());
}

TEST_F(StartTest, StartFileThatCannotBeReadIsNamedForWhatItIs) {
  // A setup or version file in the way as a folder, a link that leads back to
  // itself, or one the user may not read, is not "missing": the message says
  // what stands there. The version file is read before a language is chosen,
  // and is named in the start's fixed English; the setup file after, and is
  // named in the program's language.
  const testsupport::PermissionsBind asUser;
  // Permission bits do not hold back root. If they did not bind here, the file made unreadable
  // would open as usual and its rows would prove nothing.
  ASSERT_TRUE(asUser.holds());
  enum Kind { Folder, LinkLoop, NoRightToRead, Missing, NoValidKey };
  const QString setup = install.file("language/mysetup.ini");
  const QString version = install.scratch.file("Version.ini");
  const QString shownSetup = QDir::toNativeSeparators(setup);
  const QString shownVersion = QDir::toNativeSeparators(version);
  struct Case {
    const char *name;
    const char *locale;
    QString file;
    Kind kind;
    QString says;
  } cases[] = {
      {"setup file a folder", "en_US.UTF-8", setup, Folder,
       "The setup file \"" + shownSetup + "\" cannot be used: Is a directory."},
      {"setup file a folder, Chinese", "zh_TW.UTF-8", setup, Folder,
       "设置文件“" + shownSetup + "”无法使用：是一个文件夹。"},
      {"version file a folder", "zh_TW.UTF-8", version, Folder,
       "\"" + shownVersion + "\" is a folder, not a file."},
      {"setup file a loop of links", "en_US.UTF-8", setup, LinkLoop,
       "The setup file \"" + shownSetup + "\" cannot be used: Too many levels of symbolic links."},
      {"setup file a loop of links, Chinese", "zh_TW.UTF-8", setup, LinkLoop,
       "设置文件“" + shownSetup + "”无法使用：符号链接的层数过多。"},
      {"version file a loop of links", "en_US.UTF-8", version, LinkLoop,
       "\"" + shownVersion + "\" cannot be read: Too many levels of symbolic links."},
      {"setup file unreadable", "en_US.UTF-8", setup, NoRightToRead,
       "The setup file \"" + shownSetup + "\" cannot be used: Permission denied."},
      {"setup file unreadable, Chinese", "zh_TW.UTF-8", setup, NoRightToRead,
       "设置文件“" + shownSetup + "”无法使用：权限不够。"},
      {"version file unreadable", "en_US.UTF-8", version, NoRightToRead,
       "\"" + shownVersion + "\" cannot be read: Permission denied."},
      {"setup file missing, Chinese", "zh_TW.UTF-8", setup, Missing,
       "设置文件“" + shownSetup + "”无法使用：没有那个文件或文件夹。"},
      {"setup file without a valid port", "en_US.UTF-8", setup, NoValidKey,
       "The setup file \"" + shownSetup +
           "\" has no valid value for \"comPort\" in section [language]. The program cannot "
           "start."},
      {"setup file without a valid port, Chinese", "zh_TW.UTF-8", setup, NoValidKey,
       "设置文件“" + shownSetup + "”的 [language] 节中没有“comPort”的有效值。程序无法启动。"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    qputenv("LC_ALL", c.locale);
    // This object serves the whole pass: it reads the good bytes before the damage and is opened
    // again at the end to write them back.
    QFile f(c.file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray shipped = f.readAll();
    f.close();
    switch (c.kind) {
    case Folder:
      ASSERT_TRUE(QFile::remove(c.file) && QDir().mkdir(c.file));
      break;
    case LinkLoop:
      // A link whose target is its own path: following it never arrives, and the system gives up
      // with the error for too many links.
      ASSERT_TRUE(QFile::remove(c.file) && QFile::link(c.file, c.file));
      break;
    case NoRightToRead:
      // Only the owner's right to write is left, so the file exists and can be found but not
      // opened for reading.
      ASSERT_TRUE(QFile::setPermissions(c.file, QFileDevice::WriteOwner));
      break;
    case Missing:
      ASSERT_TRUE(QFile::remove(c.file));
      break;
    case NoValidKey:
      // The key is there, but its value is no number, so the complaint has to be about the value
      // and not about the file.
      setKey("comPort", "COM one");
      break;
    }
    install.box.clear();
    EXPECT_FALSE(Main());
    EXPECT_EQ(mainWindow(), nullptr);
    ASSERT_EQ(install.box.shown().size(), 1u);
    const QString text = install.box.texts()[0];
    EXPECT_TRUE(text.contains(c.says)) << text.toStdString();
    // Everything but a file that is really gone must be reported without calling it missing, in
    // either language.
    if (c.kind != Missing) {
      EXPECT_FALSE(text.contains("missing") || text.contains("没有那个文件"));
    }
    // Apart from the path, the key and the section name, a Chinese message may hold no words in
    // Latin letters. This catches a system error text slipped in untranslated.
    if (QString::fromLatin1(c.locale).startsWith("zh") && c.file == setup) {
      EXPECT_TRUE(testsupport::latinWordsIn(text, {shownSetup, "comPort", "[language]"}).isEmpty())
          << text.toStdString();
    }
    // Clears away what the case put there; for a missing file there is nothing to clear. The
    // unreadable file is removed too and not just overwritten, as it would keep its permissions
    // and spoil the next case.
    if (c.kind == Folder) {
      ASSERT_TRUE(QDir().rmdir(c.file));
    } else if (c.kind != Missing) {
      ASSERT_TRUE(QFile::remove(c.file));
    }
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(shipped) == shipped.size());
    f.close();
  }
}

// The flags are four signed 16-bit numbers, low byte first: 01 00 is 1, ff ff is -1 and 00 01 is
// 256. Bytes after the eighth are ignored, and bytes a short file lacks count as zero, so a lone
// 07 gives 7, 0, 0, 0. The lengths are passed along because the data holds zero bytes, which would
// otherwise end the literal.
TEST_F(StartTest, FeatureFlagsFromSettingIni) {
  struct Case {
    const char *name;
    QByteArray bytes;
    std::array<int16, 4> flags;
  } cases[] = {
      {"whole record", QByteArray("\x01\x00\x02\x00\xff\xff\x00\x01", 8), {1, 2, -1, 256}},
      {"longer file", QByteArray("\x00\x00\x00\x00\x05\x00\x00\x00xyz", 11), {0, 0, 5, 0}},
      {"short file", QByteArray("\x07", 1), {7, 0, 0, 0}},
  };
  for (const Case &c : cases) {
    install.write("Setting.ini", c.bytes);
    ASSERT_TRUE(Main()) << c.name;
    EXPECT_EQ(state().RadioFeatureFlags, c.flags) << c.name;
    destroyMainWindow();
  }
  // An unreadable file gives zeros and the window still shows.
  QFile::remove(install.file("Setting.ini"));
  QDir().mkpath(install.file("Setting.ini"));
  ASSERT_TRUE(Main());
  EXPECT_EQ(state().RadioFeatureFlags, (std::array<int16, 4>{}));
  EXPECT_NE(mainWindow(), nullptr);
}

// Only the first eight bytes are replaced, in the same layout as they are read: -1 becomes ff ff
// and 3 becomes 03 00. The four bytes after them must survive.
TEST_F(StartTest, SavedFeatureFlagsKeepTheRestOfTheFile) {
  install.write("Setting.ini", QByteArray("\0\0\0\0\0\0\0\0tail", 12));
  state().RadioFeatureFlags = {1, -1, 3, 0};
  ASSERT_TRUE(SaveFeatureFlags());
  EXPECT_EQ(install.read("Setting.ini"), QByteArray("\x01\x00\xff\xff\x03\x00\x00\x00tail", 12));
}

// Without the Init folder the start still succeeds with the same channel count as from the shipped
// files. The data does not count as changed, and no initial file is written in place of the lost
// one.
TEST_F(StartTest, MissingInitialFilesGiveDefaultData) {
  QDir(install.file("Init")).removeRecursively();
  ASSERT_TRUE(Main());
  EXPECT_EQ(state().WorkingData.ChannelCount, 8);
  EXPECT_FALSE(IsDataChanged());
  EXPECT_FALSE(install.exists("Init/KT-36_1.dat"));
}

// Blanks after the marker are ignored, a line break is not, and case matters, as the last row with
// its capital K shows. Rows that expect the mode off follow rows that turn it on, so the check
// must also switch it back off.
TEST_F(StartTest, FactoryMarker) {
  struct Case {
    const char *name;
    QByteArray content; // empty: no file
    bool on;
  } cases[] = {
      {"no file", QByteArray(), false},
      {"exact marker", "KV-19_4826_Service_CheckKeyMark", true},
      {"marker padded with blanks",
       QByteArray("KV-19_4826_Service_CheckKeyMark").leftJustified(128, ' '), true},
      {"marker and line break", "KV-19_4826_Service_CheckKeyMark\n", false},
      {"other text", "KV-19_4826_Service_CheckKeyMarK", false},
  };
  for (const Case &c : cases) {
    QFile::remove(install.file("TestData.ini"));
    if (!c.content.isEmpty())
      install.write("TestData.ini", c.content);
    // A leftover value, so that the comparison below proves that the check clears the test data,
    // whether or not it finds the marker.
    state().TestData[1] = 9;
    CheckFactoryTestMode();
    EXPECT_EQ(state().FactoryTestMode != 0, c.on) << c.name;
    EXPECT_EQ(state().TestData, TestDataType{}) << c.name;
  }
}

// When the program's folder counts as unwritable, what the start writes goes under the user's
// folder by the same relative path: the setup file with its first-run flag set back, and the
// Setting.ini that a start creates.
TEST_F(StartTest, UnwritableProgramFolderUsesTheUserCopy) {
  platform::setProgramDirWritableForTests(false);
  ASSERT_TRUE(Main());
  platform::setProgramDirWritableForTests(std::nullopt);
  const QString userSetup = install.scratch.file("user/language/mysetup.ini");
  EXPECT_EQ(platform::readProfileString(userSetup, "language", "IsFirstRun"), "0");
  EXPECT_EQ(key("IsFirstRun"), "1"); // the installed copy is untouched
  EXPECT_TRUE(QFile::exists(install.scratch.file("user/Setting.ini")));
  EXPECT_FALSE(install.exists("Setting.ini"));
}
