#include "core/langtext.h"

#include "core/messages.h"
#include "core/state.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/qttranslations.h"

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

LanguageFileProblem languageFileProblem(const QString &path) {
  // A file whose texts cannot be read gives a window without menus and with
  // blank headers, and then nothing leads to the language dialog to switch
  // back: the texts of section "OTHER" must be there, every one the window
  // shows among them.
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
  return LanguageFileProblem::None;
}

QString languageFileProblemText(LanguageFileProblem problem) {
  constexpr int kTextLanguageFileUnusable = 2024;
  constexpr int kTextLanguageFileLacksWindowTexts = 2040;
  constexpr int kTextLanguageFileIsAFolder = 2042;
  constexpr int kTextLanguageFileIsNotAFile = 2043;
  switch (problem) {
  case LanguageFileProblem::Folder:
    return GetLangText(kTextLanguageFileIsAFolder);
  case LanguageFileProblem::NotAFile:
    return GetLangText(kTextLanguageFileIsNotAFile);
  case LanguageFileProblem::LacksWindowTexts:
    return GetLangText(kTextLanguageFileLacksWindowTexts);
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
