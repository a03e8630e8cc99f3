#include "core/langtext.h"

#include "core/messages.h"
#include "core/messagetexts.h"
#include "core/state.h"
#include "platform/locale.h"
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

int startLanguage() {
  return languageIndexForLcid(platform::systemDefaultLcid());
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
  static const std::vector<LanguageTextKey> keys = [] {
    std::vector<LanguageTextKey> k;
    k.reserve(kMessageTextPlaces.size());
    for (const MessageTextPlace &place : kMessageTextPlaces)
      k.push_back({languageSectionName(place.section), QString::fromLatin1(place.key)});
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
  switch (problem) {
  case LanguageFileProblem::Folder:
    return messageText(MessageText::LanguageFileIsAFolder);
  case LanguageFileProblem::NotAFile:
    return messageText(MessageText::LanguageFileIsNotAFile);
  case LanguageFileProblem::LacksWindowTexts:
    return messageText(MessageText::LanguageFileLacksWindowTexts);
  case LanguageFileProblem::LacksMessageTexts:
    return messageText(MessageText::LanguageFileLacksMessageTexts);
  case LanguageFileProblem::None:
  case LanguageFileProblem::Unreadable:
    break;
  }
  return messageText(MessageText::LanguageFileUnusable);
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
