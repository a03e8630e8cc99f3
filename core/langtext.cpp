#include "core/langtext.h"

#include "core/messages.h"
#include "core/state.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/qttranslations.h"

#include <utility>

namespace kt36 {

namespace {
// Buffers the texts were always read into: 255 characters for "OTHER" and
// "OPTION", 512 for "MSG"; the last place holds the terminator.
constexpr int kShortTextBuffer = 255;
constexpr int kLongTextBuffer = 512;

constexpr unsigned kChineseLcid = 0x0404;

QString readLanguageKey(const QString &section, const QString &key, int bufferSize) {
  return platform::readProfileString(currentLanguageFile(), section, key, QString(), bufferSize);
}

std::vector<int> &mainWindowTextIds() {
  static std::vector<int> ids;
  return ids;
}
} // namespace

QString GetLangText(int id) {
  return readLanguageKey(QStringLiteral("OTHER"), QString::number(id), kShortTextBuffer);
}

QString GetLangMsg(const QString &key) {
  return readLanguageKey(QStringLiteral("MSG"), key, kLongTextBuffer);
}

QString GetLangOption(const QString &key) {
  return readLanguageKey(QStringLiteral("OPTION"), key, kShortTextBuffer);
}

int languageIndexForLcid(unsigned lcid) {
  return lcid == kChineseLcid ? kLanguageChinese : kLanguageEnglish;
}

QString languageFileNameFor(int languageIndex) {
  return languageIndex == kLanguageChinese ? QStringLiteral("chinese.ini")
                                           : QStringLiteral("english.ini");
}

void setLanguage(int languageIndex) {
  ProgramState &s = state();
  s.LanguageIndex =
      static_cast<int16>(languageIndex == kLanguageChinese ? kLanguageChinese : kLanguageEnglish);
  s.LanguageFileName = languageFileNameFor(s.LanguageIndex);
  s.LanguageFilePath = QStringLiteral("language/") + s.LanguageFileName;
  // Qt's own buttons and dialogs speak the program's language too.
  platform::useQtTranslations(s.LanguageIndex == kLanguageChinese);
}

QString languageFileOf(int languageIndex) {
  return platform::programFile(QStringLiteral("language/") + languageFileNameFor(languageIndex));
}

void setMainWindowTextIds(std::vector<int> ids) {
  mainWindowTextIds() = std::move(ids);
}

const std::vector<LanguageTextKey> &messageTextKeys() {
  // Ids of section "OTHER", first to last.
  static constexpr std::pair<int, int> kOtherTexts[] = {
      // Frequency corrected; the radio link: port, no answer, done, failed,
      // partly written, connection lost, band plan unknown; a text that is no
      // frequency; the language files' own reports (the start's and the
      // language dialog's).
      {2001, 2009},
      {2020, 2025},
      {2040, 2043},
      // DTMF kill and stun codes alike; printing failed.
      {3001, 3001},
      {3010, 3018},
      // 5-Tone: own ID digits, a PTT-ID code too long for the radio.
      {3110, 3112},
      // Data files: another model, versions, a channel file that does not
      // match, why a file cannot be used (a full disk or a limit among the
      // system's reasons), saves cut short, a full disk, names a save keeps
      // for its own files, a companion another file may own, a file of the
      // open data that a book or test data would replace.
      {9033, 9033},
      {9060, 9065},
      {9080, 9086},
      {9090, 9097},
      {9120, 9125},
      {9130, 9134},
      // Channels left out of an open, channel values the radio cannot take.
      {9400, 9418},
      // A stored value a dialog's list has no item for, and its tooltip.
      {9470, 9471},
  };
  // The save question before new data, an open or a read; the 5-Tone ID
  // length; the link test's instructions.
  static constexpr const char *kMsgTexts[] = {"9001", "900C", "9010", "9011",
                                              "9012", "9013", "9014"};
  // The 5-Tone dialog's rules for kill, stun and wake-up codes.
  static constexpr const char *kOptionTexts[] = {"60300", "60301", "60350"};

  static const std::vector<LanguageTextKey> keys = [] {
    std::vector<LanguageTextKey> k;
    for (const auto &[first, last] : kOtherTexts)
      for (int id = first; id <= last; ++id)
        k.push_back({QStringLiteral("OTHER"), QString::number(id)});
    for (const char *key : kMsgTexts)
      k.push_back({QStringLiteral("MSG"), QString::fromLatin1(key)});
    for (const char *key : kOptionTexts)
      k.push_back({QStringLiteral("OPTION"), QString::fromLatin1(key)});
    return k;
  }();
  return keys;
}

LanguageFileProblem languageFileProblem(const QString &path) {
  // A file whose texts cannot be read gives a window without menus and with
  // blank headers, and then nothing leads to the language dialog to switch
  // back: the texts of section "OTHER" must be there, every one the window
  // shows among them. A message or question without its text would show an
  // empty box, or one whose buttons answer nothing the user can read.
  switch (fileStanding(path)) {
  case FileStanding::Folder:
    return LanguageFileProblem::Folder;
  case FileStanding::NotAFile:
    return LanguageFileProblem::NotAFile;
  case FileStanding::Missing:
  case FileStanding::Unreadable:
    return LanguageFileProblem::Unreadable;
  case FileStanding::File:
    break;
  }
  const auto current = platform::currentProfile(path);
  const platform::ProfileSnapshot &file = *current;
  const QString section = QStringLiteral("OTHER");
  if (!file.isReadable() || file.valuedKeyCount(section) == 0)
    return LanguageFileProblem::Unreadable;
  for (int id : mainWindowTextIds())
    if (file.read(section, QString::number(id)).isEmpty())
      return LanguageFileProblem::LacksWindowTexts;
  for (const LanguageTextKey &text : messageTextKeys())
    if (file.read(text.section, text.key).isEmpty())
      return LanguageFileProblem::LacksMessageTexts;
  return LanguageFileProblem::None;
}

QString languageFileProblemText(LanguageFileProblem problem) {
  constexpr int kTextLanguageFileUnusable = 2024;
  constexpr int kTextLanguageFileLacksWindowTexts = 2040;
  constexpr int kTextLanguageFileLacksMessageTexts = 2041;
  constexpr int kTextLanguageFileIsAFolder = 2042;
  constexpr int kTextLanguageFileIsNotAFile = 2043;
  switch (problem) {
  case LanguageFileProblem::Folder:
    return GetLangText(kTextLanguageFileIsAFolder);
  case LanguageFileProblem::NotAFile:
    return GetLangText(kTextLanguageFileIsNotAFile);
  case LanguageFileProblem::LacksWindowTexts:
    return GetLangText(kTextLanguageFileLacksWindowTexts);
  case LanguageFileProblem::LacksMessageTexts:
    return GetLangText(kTextLanguageFileLacksMessageTexts);
  case LanguageFileProblem::None:
  case LanguageFileProblem::Unreadable:
    break;
  }
  return GetLangText(kTextLanguageFileUnusable);
}

bool isLanguageFileUsable(const QString &path) {
  return languageFileProblem(path) == LanguageFileProblem::None;
}

QString currentLanguageFile() {
  const QString relative = state().LanguageFilePath;
  if (relative.isEmpty())
    return languageFileOf(state().LanguageIndex);
  return platform::programFile(relative);
}

} // namespace kt36
