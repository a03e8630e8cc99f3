#pragma once

// Where the program finds itself and its files. The program folder is the
// folder of the executable; tests point it at a scratch folder.

#include <QString>

namespace kt36::platform {

QString programDir();
// The folder above the program folder (it holds Version.ini and the other
// installed versions).
QString programParentDir();
// Overrides the program folder (tests); an empty path restores the default.
void setProgramDirForTests(const QString &dir);

// A file below the program folder, e.g. programFile("language/mysetup.ini").
QString programFile(const QString &relative);

// A file that the program writes beside itself (Setting.ini, BatchFun.ini,
// language/mysetup.ini). Where the program folder cannot be written, the same
// relative name under the per-user data folder is used instead, seeded from the
// program folder's copy on first use.
QString writableProgramFile(const QString &relative);

} // namespace kt36::platform
