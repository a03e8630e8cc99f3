#pragma once

// Profile files ("ini" files) with the semantics the program has always relied
// on: the first section and key that match case-insensitively win, values are
// trimmed and lose one pair of surrounding quotes, lines starting with ';' are
// comments, a value is cut to bufferSize - 1 characters. Writing replaces the
// key's line in place or appends it, and keeps every other line as it was.
// Files are read and written as UTF-8.

#include <QHash>
#include <QString>

#include <memory>

namespace kt36::platform {

struct FileFault;

// A profile file read once, for a reader that asks it many keys (a file with
// thousands of entries): every lookup answers as readProfileString on the
// file as it was when the snapshot was taken.
class ProfileSnapshot {
public:
  explicit ProfileSnapshot(const QString &filePath);
  // False when the file could not be opened or read (every lookup then gives
  // its default).
  bool isReadable() const { return readable_; }
  QString read(const QString &section, const QString &key, const QString &defaultValue = QString(),
               int bufferSize = 512) const;
  // Keys of the section whose value is not empty.
  int valuedKeyCount(const QString &section) const;

private:
  bool readable_ = false;
  // Case-folded section name -> case-folded key -> value as written (trimmed,
  // quotes kept). Only the first section of a name and the first line of a
  // key count.
  QHash<QString, QHash<QString, QString>> sections_;
};

// The file as it stands now, read once for as long as it stays the same: a
// snapshot is taken again when the file's size, time or identity differ from
// those it was taken of, when this program wrote the file through
// writeProfileString, or while the file's time is too recent to tell a later
// change within the same clock tick apart. Costs one stat per call.
std::shared_ptr<const ProfileSnapshot> currentProfile(const QString &filePath);
// Tests: how many times currentProfile has read the file so far.
int profileReadsForTests(const QString &filePath);

// A lookup in currentProfile(filePath): the file is read again only when it
// changed.
QString readProfileString(const QString &filePath, const QString &section, const QString &key,
                          const QString &defaultValue = QString(), int bufferSize = 512);

// Creates the file (not its folder) when missing. Returns false when the file
// cannot be written; `fault` learns why (what stands under the name, or the
// system's reason; EINVAL for a section, key or value that would not read
// back as written).
bool writeProfileString(const QString &filePath, const QString &section, const QString &key,
                        const QString &value, FileFault *fault = nullptr);

} // namespace kt36::platform
