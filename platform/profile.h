#pragma once

// Profile files ("ini" files) with the semantics the program has always relied
// on: the first section and key that match case-insensitively win, values are
// trimmed and lose one pair of surrounding quotes, lines starting with ';' are
// comments, a value is cut to bufferSize - 1 characters. Writing replaces the
// key's line in place or appends it, and keeps every other line as it was.
// Files are read and written as UTF-8.

#include <QString>

namespace kt36::platform {

QString readProfileString(const QString &filePath, const QString &section, const QString &key,
                          const QString &defaultValue = QString(), int bufferSize = 512);

// Creates the file (not its folder) when missing. Returns false when the file
// cannot be written.
bool writeProfileString(const QString &filePath, const QString &section, const QString &key,
                        const QString &value);

} // namespace kt36::platform
