#pragma once

// Texts of the current language file, looked up by id at each use, and the
// choice of that file. A language change, and an edit of the file, take effect
// with the next lookup: the file is read again whenever it is another file or
// changed since it was last read.

#include <QString>

#include <vector>

namespace kt36 {

inline constexpr int kLanguageEnglish = 1;
inline constexpr int kLanguageChinese = 2;

// The text of a numeric id from section "OTHER" of the current language file
// (empty when the file, the key or its value is missing; at most 254
// characters). The texts of messages are looked up by their names
// (messageText, core/messagetexts.h); these calls serve the captions.
QString GetLangText(int id);
// The text of a key of section "MSG" ("9001", "900C", "9010".."9014"); at most
// 511 characters.
QString GetLangMsg(const QString &key);
// The text of a key of section "OPTION"; at most 254 characters.
QString GetLangOption(const QString &key);

// The language a system default locale id starts in: Chinese exactly for
// 0x0404, English for every other id.
int languageIndexForLcid(unsigned lcid);
// The language the start chooses: that of the system default locale id
// (languageIndexForLcid of platform::systemDefaultLcid).
int startLanguage();
// "chinese.ini" for kLanguageChinese, "english.ini" otherwise.
QString languageFileNameFor(int languageIndex);
// Makes a language current: LanguageIndex, LanguageFileName and
// LanguageFilePath ("language/<file>", below the program folder), and Qt's own
// texts in that language. Any index but kLanguageChinese selects English.
void setLanguage(int languageIndex);
// The full path of the current language file.
QString currentLanguageFile();
// The full path of a language's file (below the program folder).
QString languageFileOf(int languageIndex);
// What keeps a language file from serving the program's texts.
enum class LanguageFileProblem {
  None,
  Unreadable,       // missing, empty, unreadable, or without texts in "OTHER"
  Folder,           // a folder stands in its place
  NotAFile,         // a device, pipe or socket stands in its place
  LacksWindowTexts, // one of the main window's texts (setMainWindowTextIds) missing
  LacksMessageTexts // one of the texts of messageTextKeys missing
};
LanguageFileProblem languageFileProblem(const QString &path);
// The message head that names a problem (a text of the current language
// file), followed in messages by the file's path.
QString languageFileProblemText(LanguageFileProblem problem);
// True when languageFileProblem finds none.
bool isLanguageFileUsable(const QString &path);
// The ids of "OTHER" that the main window shows (menus, tips, headers, cell
// texts, tree nodes, caption): a file without a text for each cannot serve
// it. Set by the program before the start; none set, any file with texts in
// "OTHER" serves.
void setMainWindowTextIds(std::vector<int> ids);

// A text of a language file: its section and key.
struct LanguageTextKey {
  QString section;
  QString key;
};
// Every text of the language files that the program shows in a message box,
// asks a question with, or writes into such a text (the table of
// core/messagetexts.h): a file that serves the program holds each of them, so
// that no box ever shows without its text.
const std::vector<LanguageTextKey> &messageTextKeys();

} // namespace kt36
