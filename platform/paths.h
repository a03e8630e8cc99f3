#pragma once

// Where the program finds itself and its files. The program folder is the
// folder of the executable; tests point it at a scratch folder.

#include <QString>
#include <optional>

namespace kt36::platform {

QString programDir();
// The folder above the program folder (it holds Version.ini and the other
// installed versions).
QString programParentDir();
// Overrides the program folder (tests); an empty path restores the default.
void setProgramDirForTests(const QString &dir);

// A file below the program folder, e.g. programFile("language/mysetup.ini").
// Backslashes count as folder separators ("\\language\\english.ini"), and
// where no file has the exact name, an existing one that differs only in case
// is taken, as the program has always found its files.
QString programFile(const QString &relative);

// A file that the program writes beside itself (Setting.ini, BatchFun.ini,
// language/mysetup.ini). Where the program folder cannot be written, the same
// relative name under the per-user data folder is used instead, seeded from the
// program folder's copy on first use. Whether a folder can be written is
// found by making a file in it, once for as long as the folder's rights stay
// as they are.
QString writableProgramFile(const QString &relative);

// The per-user settings store that keeps the window's place: the file the
// system's settings of application "KT_36" live in (QSettings' file in the
// user's configuration folder, ~/.config/KT_36/KT_36.conf).
QString settingsStoreFile();
// Tests: keeps the store in this file instead; an empty path restores it.
void setSettingsStoreFileForTests(const QString &file);

// The per-user data folder that stands in for an unwritable program folder
// (QStandardPaths::AppLocalDataLocation).
QString userDataDir();
// Tests: points the per-user data folder elsewhere; an empty path restores it.
void setUserDataDirForTests(const QString &dir);
// Tests: forces the answer to "can the program folder be written?" (running as
// root, file permissions alone cannot make it read-only); nullopt restores the
// real probe.
void setProgramDirWritableForTests(std::optional<bool> writable);
// Tests: how many times a folder was tried with a new file so far.
int writeProbesForTests();

} // namespace kt36::platform
