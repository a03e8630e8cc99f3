#pragma once

// Qt's own texts (the buttons of message boxes, the file dialogs, the
// standard context menus) in the program's language. Qt ships them as
// catalogues of its own (Debian: qt6-translations-l10n); without them its
// texts stay English while the program's are Chinese.

#include <QString>

namespace kt36::platform {

// Chinese: installs Qt's Simplified Chinese catalogues; anything else removes
// them, so Qt's texts are English again. Widgets that show Qt's texts follow
// at once (the application sends them a language change). False when a
// catalogue could not be found or there is no application object; Qt's texts
// then stay English.
bool useQtTranslations(bool chinese);

// The folder the catalogues are looked up in: Qt's own unless a test set
// another (an empty text restores Qt's).
QString qtTranslationsDir();
void setQtTranslationsDirForTests(const QString &dir);

} // namespace kt36::platform
