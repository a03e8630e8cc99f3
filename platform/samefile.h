#pragma once

// Which file a name stands for, and whether two names stand for one file,
// however they name it.

#include <QString>

namespace kt36::platform {

// The file a name stands for: a symbolic link is followed (link after link)
// to the file it points to, or to the name the last link gives where that
// file is missing; any other name as an absolute path. A file replaced under
// this name leaves the links as they are.
QString resolvedTarget(const QString &path);

// Whether two paths name the same file. A file that exists is known by its
// device and inode, so that a link to it, another name of it (a hard link, or
// a letter case that the file system does not tell apart) is the same file.
// Two paths of which neither exists are the same where a new file would be
// made at the same place (their folders resolved, links followed).
bool namesSameFile(const QString &a, const QString &b);

} // namespace kt36::platform
