/*
 * Checks the path of a text from the choice of language to the widget that shows it. The locale
 * gives a start language, setLanguage names the file in the process-wide state, the lookups read
 * that file by section and key, and ApplyFormLanguage puts the results on a form. Most tests first
 * build an InstallFolder, which resets the shared state, lays out a scratch program folder and
 * selects English; it has to exist before a lookup or a form is tried. Other tests compare the two
 * shipped files key by key and check the built-in message tables and Qt's own dialogs.
 */
#include "core/langtext.h"

#include "core/FrmInit.h"
#include "core/formlanguage.h"
#include "core/messages.h"
#include "core/state.h"
#include "platform/locale.h"
#include "platform/profile.h"
#include "tests/core/installfolder.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDateTime>
#include <QDialog>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QToolBar>

#include <cstdio>
#include <map>
#include <optional>
#include <vector>

using installtest::InstallFolder;

// 0x0404 and 0x0804 are both Chinese locale ids with the same primary language, so the choice has
// to look at the whole id. Only the Taiwan one selects the Chinese texts; the mainland one gets
// English.
TEST(LanguageChoice, ChineseOnlyForTheTaiwanLocaleId) {
  struct Case {
    unsigned lcid;
    int language;
  } cases[] = {{0x0404, kLanguageChinese},
               {0x0804, kLanguageEnglish},
               {0x0409, kLanguageEnglish},
               {0x040C, kLanguageEnglish}};
  for (const Case &c : cases)
    EXPECT_EQ(languageIndexForLcid(c.lcid), c.language) << std::hex << c.lcid;

  // From the process locale as the start reads it: LANG alone (as the
  // README's example sets it), then under LC_MESSAGES and LC_ALL.
  struct NameCase {
    const char *locale;
    int language;
  } names[] = {{"zh_TW.UTF-8", kLanguageChinese}, {"zh_TW", kLanguageChinese},
               {"zh_CN.UTF-8", kLanguageEnglish}, {"zh_HK.UTF-8", kLanguageEnglish},
               {"zh_SG.UTF-8", kLanguageEnglish}, {"zh", kLanguageEnglish},
               {"en_US.UTF-8", kLanguageEnglish}, {"C", kLanguageEnglish}};
  const char *const variables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  // The environment belongs to the whole process and later tests would see the changes. An
  // optional keeps a variable that was unset apart from one that was set to nothing.
  std::vector<std::optional<QByteArray>> saved;
  for (const char *variable : variables)
    saved.push_back(qEnvironmentVariableIsSet(variable) ? std::optional(qgetenv(variable))
                                                        : std::nullopt);
  for (const NameCase &c : names) {
    EXPECT_EQ(languageIndexForLcid(platform::lcidForLocaleName(c.locale)), c.language) << c.locale;
    // The two stronger variables must go first, or a value from the shell that started the tests
    // would override LANG.
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    qputenv("LANG", c.locale);
    EXPECT_EQ(startLanguage(), c.language) << "LANG=" << c.locale;
    // The other language's locale in LANG: the first variable set decides.
    const char *other = c.language == kLanguageChinese ? "zh_CN.UTF-8" : "zh_TW.UTF-8";
    qputenv("LANG", other);
    qputenv("LC_MESSAGES", c.locale);
    EXPECT_EQ(startLanguage(), c.language) << "LC_MESSAGES=" << c.locale;
    // Now both weaker variables name the other language, so the expected answer can only come from
    // LC_ALL.
    qputenv("LC_MESSAGES", other);
    qputenv("LC_ALL", c.locale);
    EXPECT_EQ(startLanguage(), c.language) << "LC_ALL=" << c.locale;
  }
  // Puts back each variable as it was found, unsetting those that did not exist.
  for (std::size_t i = 0; i < saved.size(); ++i)
    saved[i] ? qputenv(variables[i], *saved[i]) : qunsetenv(variables[i]);
}

TEST(LanguageChoice, SetLanguageNamesTheFile) {
  InstallFolder install;
  setLanguage(kLanguageChinese);
  EXPECT_EQ(state().LanguageIndex, 2);
  EXPECT_EQ(state().LanguageFileName, "chinese.ini");
  EXPECT_EQ(state().LanguageFilePath, "language/chinese.ini");
  // The state holds a path relative to the program folder; currentLanguageFile gives the full path
  // below the scratch installation.
  EXPECT_EQ(currentLanguageFile(), install.file("language/chinese.ini"));
  // An index that is no known language falls back to English, index 1, and the file name follows
  // it.
  setLanguage(7);
  EXPECT_EQ(state().LanguageIndex, 1);
  EXPECT_EQ(state().LanguageFileName, "english.ini");
}

TEST(LanguageTexts, LookupRules) {
  InstallFolder install;
  // Replaces the shipped file, so only these keys exist. The long values are there to meet the
  // length limits: 300 characters are cut to 254 in OTHER, and 600 to 511 in MSG. Negative numbers
  // are valid keys.
  install.write("language/english.ini", "[OTHER]\n5=   padded   \n6=" + QByteArray(300, 'x') +
                                            "\n-3=minus\n"
                                            "[MSG]\n900C=" +
                                            QByteArray(600, 'y') + "\n[OPTION]\n60051=opt\n");
  EXPECT_EQ(GetLangText(5), "padded");
  EXPECT_EQ(GetLangText(6).size(), 254);
  EXPECT_EQ(GetLangText(-3), "minus");
  // A key that is not in the file gives an empty text, not an error.
  EXPECT_EQ(GetLangText(7), "");
  EXPECT_EQ(GetLangMsg("900C").size(), 511);
  EXPECT_EQ(GetLangOption("60051"), "opt");
  EXPECT_EQ(GetLangOption("1"), "");
  // With the file gone the lookup gives an empty text; what was read from it earlier must not live
  // on.
  QFile::remove(install.file("language/english.ini"));
  EXPECT_EQ(GetLangText(5), "");
}

// The language file edited while the program runs: each state of the file is
// what the next dialog shows, and a file that stays as it is is read once
// however many texts are looked up in it.
TEST(LanguageTexts, AnEditIsSeenAtTheNextLookupAndAnUnchangedFileIsReadOnce) {
  InstallFolder install;
  const QString file = install.file("language/english.ini");
  const QByteArray shipped = install.read("language/english.ini");
  // Without this line the replacement in the loop would find nothing to replace, and the cases
  // would fail for a misleading reason. Either line ending will do, since only the text before it
  // is replaced.
  ASSERT_TRUE(shipped.contains("\n1411=Factory Frequency\r\n") ||
              shipped.contains("\n1411=Factory Frequency\n"));
  // Far enough back that the files given this time cannot pass for ones edited just now.
  const QDateTime longAgo = QDateTime::currentDateTime().addDays(-10);

  // InPlace writes into the existing file; Replaced renames a new file over it, so the path stays
  // but the file behind it is another one.
  enum class Edit { InPlace, Replaced };
  struct Case {
    const char *name;
    const char *title;
    Edit edit;
    // Cases with a set time also have their reads counted; for -1 only the shown text is checked.
    int agedSeconds; // the file's time, seconds after longAgo; -1: as the edit left it
  } cases[] = {
      {"as shipped, an old file", "Factory Frequency", Edit::InPlace, 0},
      {"a longer text", "Factory Frequency Table", Edit::InPlace, 10},
      {"the same size at another time", "Factory Frequencz", Edit::InPlace, 20},
      {"the same size and time, a new file in its place", "Factory Frequencx", Edit::Replaced, 20},
      {"the same size, edited just now", "Factory Frequencw", Edit::InPlace, -1},
      {"the same size, edited just now again", "Factory Frequencv", Edit::InPlace, -1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    QByteArray bytes = shipped;
    bytes.replace("\n1411=Factory Frequency", "\n1411=" + QByteArray(c.title));
    if (c.edit == Edit::InPlace) {
      install.write("language/english.ini", bytes);
    } else {
      install.write("language/english.ini.new", bytes);
      // std::rename replaces an existing target, while QFile::rename would refuse to.
      ASSERT_EQ(std::rename(QFile::encodeName(file + ".new").constData(),
                            QFile::encodeName(file).constData()),
                0);
    }
    if (c.agedSeconds >= 0) {
      // Set after the writing is done, because writing moves the modification time to now.
      QFile f(file);
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      ASSERT_TRUE(f.setFileTime(longAgo.addSecs(c.agedSeconds), QFileDevice::FileModificationTime));
    }
    // Taken after the edit and before the dialog, so the difference covers the dialog and the
    // lookups after it: together they may cost one read of the file.
    const int readsBefore = platform::profileReadsForTests(file);
    FrmInit dialog;
    EXPECT_EQ(dialog.windowTitle(), c.title);
    dialog.close();
    for (int i = 0; i < 100; ++i)
      ASSERT_EQ(GetLangText(1411), c.title);
    // A neighbouring key, to show that the edit changed one text and the rest of the file still
    // reads.
    EXPECT_EQ(GetLangText(1412), "Use the factory frequencies");
    // A file written just now is left out of the count, since its time alone cannot prove that it
    // has stayed the same.
    if (c.agedSeconds >= 0) {
      EXPECT_EQ(platform::profileReadsForTests(file) - readsBefore, 1);
    }
  }
}

TEST(LanguageTexts, ShippedFilesHoldEveryIdInBothLanguages) {
  InstallFolder install;
  const int ids[] = {20,   21,   101,  102,  1000, 1001, 1002, 1003, 1004, 1005, 1006, 1010, 1011,
                     1020, 1021, 1022, 1023, 1024, 1025, 1026, 1027, 1028, 1029, 1030, 1031, 1032,
                     1033, 1036, 1040, 1041, 1042, 1043, 1050, 1051, 1052, 1060, 1061, 1101, 1103,
                     1104, 1106, 1107, 1108, 1109, 1110, 1111, 1112, 1113, 1117, 1140, 1202, 1203,
                     1204, 1205, 1206, 1401, 1402, 1411, 1412, 1501, 1502, 1503, 1755, 1757, 1765,
                     1766, 1767, 1784, 1785, 1786, 1787, 1788, 1804, 2001, 2002, 2003, 2004, 2005,
                     2006, 2007, 2008, 2012, 2100, 2101, 2200, 2300, 2301, 2302, 2401, 2600, 2601,
                     3001, 3006, 3100, 3101, 4031, 5021, 5023, 5028, 5052, 5804, 8000, 8001, 9033,
                     9060, 9061, 9062, 9063, 9064, 9065};
  // Strings and not numbers, because MSG keys such as 900C are not decimal.
  const char *msgKeys[] = {"9001", "900C", "9010", "9011", "9012", "9013", "9014"};
  QStringList english;
  // English has to come first: its texts are kept in the order of ids, and the Chinese pass
  // compares with them by index. An empty text is appended too, so the positions stay in step.
  for (int language : {kLanguageEnglish, kLanguageChinese}) {
    setLanguage(language);
    int differing = 0;
    for (std::size_t i = 0; i < std::size(ids); ++i) {
      const QString text = GetLangText(ids[i]);
      EXPECT_FALSE(text.isEmpty()) << language << " id " << ids[i];
      if (language == kLanguageEnglish)
        english.append(text);
      else if (text != english[static_cast<qsizetype>(i)])
        ++differing;
    }
    for (const char *key : msgKeys)
      EXPECT_FALSE(GetLangMsg(key).isEmpty()) << language << " MSG " << key;
    if (language == kLanguageChinese) {
      // A translation, not a copy: all but a few technical words differ.
      EXPECT_GT(differing, 100);
      // One exact text, which also shows that the file's bytes are decoded as UTF-8.
      EXPECT_EQ(GetLangText(1002), QStringLiteral("打开(&O)..."));
    }
  }
}

namespace {

// The keys of each section of a shipped language file, in file order, with
// the keys that occur more than once in their section (the reader would only
// ever see the first of them).
struct LanguageFileKeys {
  // The section names are in upper case, the keys as the file spells them.
  std::map<QString, QStringList> keys;
  // Each entry is written as SECTION/key, ready for a failure message.
  QStringList repeated;
};

// Reads the file on its own instead of through the program's lookup, which could not show a
// repeated key. Trimming also removes the carriage return of a Windows line ending. "[Msg]"
// followed by "900C=text" gives the key 900C under MSG; a line without an equals sign counts as a
// key in full.
LanguageFileKeys keysOf(const QByteArray &content) {
  LanguageFileKeys result;
  QString section;
  for (const QString &raw : QString::fromUtf8(content).split(u'\n')) {
    const QString line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(u';'))
      continue;
    if (line.startsWith(u'[') && line.endsWith(u']')) {
      section = line.mid(1, line.size() - 2).trimmed().toUpper();
      continue;
    }
    const QString key = line.section(u'=', 0, 0).trimmed();
    // Creates the list at the first key of a section, so a section without keys does not appear in
    // the map.
    QStringList &inSection = result.keys[section];
    if (inSection.contains(key))
      result.repeated.append(section + u'/' + key);
    inSection.append(key);
  }
  return result;
}

// Picks the lookup that belongs to the section. OTHER keys are numbers and are converted; a
// section that is neither OTHER nor MSG is looked up as OPTION.
QString textInSection(const QString &section, const QString &key) {
  if (section == u"OTHER")
    return GetLangText(key.toInt());
  if (section == u"MSG")
    return GetLangMsg(key);
  return GetLangOption(key);
}

} // namespace

TEST(LanguageTexts, BothFilesHoldTheSameKeysOnceEachAndNoneEmpty) {
  InstallFolder install;
  const LanguageFileKeys english =
      keysOf(installtest::sourceFile(QStringLiteral("resources/language/english.ini")));
  const LanguageFileKeys chinese =
      keysOf(installtest::sourceFile(QStringLiteral("resources/language/chinese.ini")));
  EXPECT_TRUE(english.repeated.isEmpty()) << english.repeated.join(u' ').toStdString();
  EXPECT_TRUE(chinese.repeated.isEmpty()) << chinese.repeated.join(u' ').toStdString();

  // Also catches a source file that could not be opened: it reads as empty, and two empty files
  // would otherwise agree on everything.
  for (const char *section : {"OTHER", "MSG", "OPTION"})
    EXPECT_TRUE(english.keys.count(QLatin1String(section))) << section;
  std::map<QString, QSet<QString>> englishSets, chineseSets;
  for (const auto &[section, keys] : english.keys)
    englishSets[section] = QSet<QString>(keys.begin(), keys.end());
  for (const auto &[section, keys] : chinese.keys)
    chineseSets[section] = QSet<QString>(keys.begin(), keys.end());
  for (const auto &[section, keys] : englishSets) {
    // The index operator adds an empty set for a section the Chinese file lacks, so its keys are
    // all reported as only in english.ini.
    const QSet<QString> other = chineseSets[section];
    QStringList onlyEnglish = (keys - other).values(), onlyChinese = (other - keys).values();
    // A QSet has no fixed order; sorting keeps the failure messages the same from run to run.
    onlyEnglish.sort();
    onlyChinese.sort();
    EXPECT_TRUE(onlyEnglish.isEmpty())
        << section.toStdString()
        << " only in english.ini: " << onlyEnglish.join(u' ').toStdString();
    EXPECT_TRUE(onlyChinese.isEmpty())
        << section.toStdString()
        << " only in chinese.ini: " << onlyChinese.join(u' ').toStdString();
  }
  // After the loop chineseSets holds each English section, added if need be, so a difference in
  // size now means a section found only in the Chinese file.
  EXPECT_EQ(englishSets.size(), chineseSets.size());

  // Every key reads back as a text through the program's own lookup, in both
  // languages: an empty value would show as an empty caption.
  for (int language : {kLanguageEnglish, kLanguageChinese}) {
    setLanguage(language);
    // The English keys serve for both languages, because the checks above require both files to
    // hold the same ones.
    for (const auto &[section, keys] : english.keys)
      for (const QString &key : keys)
        EXPECT_FALSE(textInSection(section, key).trimmed().isEmpty())
            << language << " " << section.toStdString() << "/" << key.toStdString();
  }
}

// The texts from 9000 up are those of the messages and questions about data
// files, saves and the values a write sends. The start asks every one of them
// of a language file, so that no box shows empty: one added to the files but
// not to that list would go unchecked.
TEST(LanguageTexts, EveryDataMessageTextIsAskedOfTheLanguageFiles) {
  const LanguageFileKeys english =
      keysOf(installtest::sourceFile(QStringLiteral("resources/language/english.ini")));
  QSet<QString> asked;
  // Section and key are joined into one string, since the same key may stand in two sections.
  for (const LanguageTextKey &text : messageTextKeys())
    asked.insert(text.section + u'/' + text.key);
  for (const QString &key : english.keys.at(QStringLiteral("OTHER"))) {
    // A key that is no number converts to 0 and is passed over here.
    if (key.toInt() >= 9000) {
      EXPECT_TRUE(asked.contains(QStringLiteral("OTHER/") + key)) << key.toStdString();
    }
  }
  for (const QString &key : english.keys.at(QStringLiteral("MSG")))
    EXPECT_TRUE(asked.contains(QStringLiteral("MSG/") + key)) << key.toStdString();
}

TEST(MessageTables, EnglishInBothLanguages) {
  InstallFolder install;
  // Fills the tables afresh while English is selected, then switches, to show that the choice of
  // language does not alter these messages.
  resetMessageTables();
  InitMessageTables();
  InitButtonCaptions();
  const MessageTables &t = messageTables();
  setLanguage(kLanguageChinese);
  EXPECT_EQ(inLanguage(t.MsgFileError), "file error.");
  EXPECT_EQ(inLanguage(t.MsgReadConfirm), "Read data from radio.\r\nDo you wish continue?");
  EXPECT_EQ(inLanguage(t.MsgProgressCaption[2]), "Write data to radio");
  // The caption table has a row for each kind of progress, and row 0 has no text.
  EXPECT_EQ(inLanguage(t.MsgProgressCaption[0]), "");
  EXPECT_EQ(inLanguage(t.CloseCaptions), "&Close");
  // Languages count from 1, so slot 0 of a message stays empty.
  EXPECT_TRUE(t.MsgWarning[0].isEmpty());
  // Written straight into the state, because setLanguage would turn an unknown index into English.
  // An index beyond the table has to give an empty text.
  state().LanguageIndex = 3;
  EXPECT_EQ(inLanguage(t.MsgWarning), "");
}

namespace {

// A form with one example of each way to carry a text id: as the caption itself, as a property,
// and as a tool tip. The window is a value and owns the rest through Qt's parent links, so the
// pointers need no delete.
struct TestForm {
  QMainWindow window;
  QMenu *file = nullptr;
  QAction *open = nullptr;
  QAction *tool = nullptr;
  QLabel *label = nullptr;
  QLabel *zeroTag = nullptr;
  QLabel *wordTag = nullptr;
  QPushButton *button = nullptr;
  QGroupBox *group = nullptr;
  QTabWidget *tabs = nullptr;
  QWidget *page = nullptr;

  TestForm() {
    setLangId(&window, 5052);
    // Menus and actions carry their id as the visible text, which the first labelling replaces.
    file = window.menuBar()->addMenu(QStringLiteral("1000"));
    open = file->addAction(QStringLiteral("1002"));
    QToolBar *bar = window.addToolBar(QStringLiteral("tools"));
    // The same action sits in the menu and in the tool bar, so labelling can meet it twice and
    // must not take its new text for an id.
    bar->addAction(open);
    // A caption that is no number stays, while the tool tip of the same action is an id and is
    // replaced.
    tool = bar->addAction(QStringLiteral("read"));
    tool->setToolTip(QStringLiteral("1041"));
    auto *central = new QWidget(&window);
    window.setCentralWidget(central);
    label = new QLabel(QStringLiteral("design"), central);
    setLangId(label, 2012);
    // Tags of 0 or of plain words are no ids, so the designed captions have to survive.
    zeroTag = new QLabel(QStringLiteral("keep0"), central);
    zeroTag->setProperty(kLangIdProperty, QStringLiteral("0"));
    wordTag = new QLabel(QStringLiteral("keepword"), central);
    wordTag->setProperty(kLangIdProperty, QStringLiteral("abc"));
    button = new QPushButton(QStringLiteral("design"), central);
    // Only the leading number counts: "101 OK button" means id 101.
    button->setProperty(kLangIdProperty, QStringLiteral("101 OK button"));
    button->setToolTip(QStringLiteral("102"));
    group = new QGroupBox(QStringLiteral("design"), central);
    setLangId(group, 2300);
    tabs = new QTabWidget(central);
    // Made without a parent; addTab hands it to the tab widget. The ids for the tab's caption and
    // tool tip are set on the page, as a tab is not a widget of its own.
    page = new QWidget;
    tabs->addTab(page, QStringLiteral("design"));
    setLangId(page, 2600);
    setLangTipId(page, 5021);
  }
};

} // namespace

TEST(FormLanguage, LabelsEveryKindAndRelabelsInAnotherLanguage) {
  InstallFolder install;
  TestForm f;
  // English comes twice on purpose. After the first pass the ids in the captions are overwritten,
  // so the later passes work only if the ids were kept elsewhere.
  for (int language : {kLanguageEnglish, kLanguageChinese, kLanguageEnglish}) {
    setLanguage(language);
    ApplyFormLanguage(&f.window);
    SCOPED_TRACE(language);
    EXPECT_EQ(f.window.windowTitle(), GetLangText(5052));
    EXPECT_EQ(f.file->title(), GetLangText(1000));
    EXPECT_EQ(f.open->text(), GetLangText(1002));
    EXPECT_EQ(f.tool->toolTip(), GetLangText(1041));
    EXPECT_EQ(f.tool->text(), "read");
    EXPECT_EQ(f.label->text(), GetLangText(2012));
    EXPECT_EQ(f.zeroTag->text(), "keep0");
    EXPECT_EQ(f.wordTag->text(), "keepword");
    EXPECT_EQ(f.button->text(), GetLangText(101));
    EXPECT_EQ(f.button->toolTip(), GetLangText(102));
    EXPECT_EQ(f.group->title(), GetLangText(2300));
    EXPECT_EQ(f.tabs->tabText(0), GetLangText(2600));
    EXPECT_EQ(f.tabs->tabToolTip(0), GetLangText(5021));
    // Id 20 holds the name of the font and not a caption; the size comes from the language file as
    // well.
    EXPECT_EQ(f.window.font().family(), GetLangText(20));
    EXPECT_EQ(f.window.font().pointSize(), 9);
  }
  EXPECT_EQ(f.open->text(), "&Open...");
  // The id taken from the caption "1002" now lives in the property, which is what makes
  // relabelling possible.
  EXPECT_EQ(f.open->property(kLangIdProperty).toInt(), 1002);
}

TEST(FormLanguage, FontStaysAsDesignedWithoutIds20And21) {
  InstallFolder install;
  // Leaves out ids 20 and 21, so the file names neither a font nor a size.
  install.write("language/english.ini", "[OTHER]\n5052=About\n");
  QDialog form;
  QFont designed = form.font();
  // A size set on purpose, so that a font put in its place would show up in the comparison below.
  designed.setPointSize(13);
  form.setFont(designed);
  setLangId(&form, 5052);
  ApplyFormLanguage(&form);
  EXPECT_EQ(form.windowTitle(), "About");
  EXPECT_EQ(form.font(), designed);
}

TEST(FormLanguage, UnreadableFontSizesLeaveTheDesignedSize) {
  InstallFolder install;
  struct Row {
    const char *size;
    // Zero can stand for the designed size because no row expects a font of size 0.
    int shown; // 0: as designed
  };
  // Sizes from 6 to 48 are taken; 5 and 49 lie just outside. 2147483648 is one more than a 32-bit
  // int can hold and has to be refused, not wrapped round.
  const Row rows[] = {{"100000", 0}, {"0", 0},  {"-9", 0},  {"5", 0},         {"6", 6},
                      {"48", 48},    {"49", 0}, {"12", 12}, {"2147483648", 0}};
  for (const Row &row : rows) {
    SCOPED_TRACE(row.size);
    install.write("language/english.ini",
                  QByteArray("[OTHER]\n20=DejaVu Sans\n21=") + row.size + "\n5052=About\n");
    // A new form for each row, so a size accepted in one row cannot carry over into the next.
    QDialog form;
    QFont designed = form.font();
    designed.setPointSize(13);
    form.setFont(designed);
    ApplyFormLanguage(&form);
    EXPECT_EQ(form.font().pointSize(), row.shown ? row.shown : 13);
    EXPECT_EQ(form.font().family(), "DejaVu Sans") << "the name still counts";
  }
}

// Qt's own message-box buttons and file dialogs speak the program's language,
// also after a change at run time.
TEST(QtTexts, FollowTheProgramsLanguage) {
  InstallFolder install;
  const auto buttonTexts = [] {
    // Built anew at each call, so the captions come from the language in force at that moment.
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel |
                           QMessageBox::Ok);
    QStringList texts;
    for (auto b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel, QMessageBox::Ok})
      texts << box.button(b)->text();
    return texts;
  };
  const auto lookIn = [] {
    QFileDialog dialog;
    // A native dialog would have no Qt label to look for. The name is the one Qt gives the label
    // inside its own dialog; if it is not found the text is empty, and the comparison after the
    // language change fails.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto *label = dialog.findChild<QLabel *>(QStringLiteral("lookInLabel"));
    return label ? label->text() : QString();
  };
  const QStringList english = buttonTexts();
  const QString englishLookIn = lookIn();
  EXPECT_EQ(english, (QStringList{"&Yes", "&No", "Cancel", "OK"}));

  setLanguage(kLanguageChinese);
  const QStringList chinese = buttonTexts();
  // Looks for the word alone, since a shortcut letter may stand beside it. value() gives an empty
  // text for a missing entry instead of stopping the run.
  EXPECT_TRUE(chinese.value(0).contains(QStringLiteral("是"))) << chinese.join(' ').toStdString();
  EXPECT_TRUE(chinese.value(1).contains(QStringLiteral("否"))) << chinese.join(' ').toStdString();
  EXPECT_TRUE(chinese.value(2).contains(QStringLiteral("取消"))) << chinese.join(' ').toStdString();
  EXPECT_TRUE(chinese.value(3).contains(QStringLiteral("确定"))) << chinese.join(' ').toStdString();
  EXPECT_NE(lookIn(), englishLookIn);

  // The way back has to restore the first texts exactly, so nothing of the Chinese ones may
  // linger.
  setLanguage(kLanguageEnglish);
  EXPECT_EQ(buttonTexts(), english);
  EXPECT_EQ(lookIn(), englishLookIn);
}

TEST(FormLanguage, CloseAndHelpCaptions) {
  InstallFolder install;
  QDialog form;
  auto *close = new QPushButton(&form);
  // The buttons are found by object name, so they need no text id; their captions come from the
  // message tables the InstallFolder filled.
  close->setObjectName("CommandClose");
  auto *help = new QPushButton(&form);
  help->setObjectName("CommandHelp");
  SetCloseHelpCaptions(&form);
  EXPECT_EQ(close->text(), "&Close");
  EXPECT_EQ(help->text(), "&Help");
  // A null button has to be accepted; there is nothing to check beyond the call returning.
  SetCloseCaption(nullptr);
}
