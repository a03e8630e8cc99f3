#pragma once

// Whether two paths name one file, however they name it.

#include <QString>

namespace kt36::platform {

// Whether two paths name the same file. A file that exists is known by its
// device and inode, so that a link to it, another name of it (a hard link, or
// a letter case that the file system does not tell apart) is the same file.
// Two paths of which neither exists are the same where a new file would be
// made at the same place (their folders resolved, links followed).
bool namesSameFile(const QString &a, const QString &b);

} // namespace kt36::platform
