#pragma once

// The communication-book file (*.cb): the 128 book entries of 13 bytes each
// (Index, call ID, name, as the data file holds them), 1664 bytes, nothing
// before, between or after them.
//
// Reading takes the file's bytes into a buffer first and changes nothing
// unless the whole book is there. What it gives is safe for the rest of the
// program whatever the file held: each entry's Index is its position, the
// call IDs keep only digits, blanks and NULs (the sort and the radio know
// nothing else), an ID without a digit is the empty ID, and a name holds only
// what its editor takes (a refused character becomes a blank). Writing replaces the file as one:
// exactly 1664 bytes, through a temporary renamed over the target, so a failure never leaves half a
// book and a longer old file keeps no tail.

#include "core/records.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace kt36 {

inline constexpr int kCommBookFileSize = 1664;

// The file's bytes of a book.
QByteArray commBookFileBytes(const CommBookArray &book);
// The book of a file's bytes (its first 1664), made safe as said above;
// nothing when there are fewer than 1664 bytes.
std::optional<CommBookArray> commBookFromFileBytes(const QByteArray &bytes);

// Nothing when the file cannot be read or is shorter than a book; `failure`
// then names the file and the reason (fileFailure).
std::optional<CommBookArray> readCommBookFile(const QString &path, QString *failure = nullptr);
// False when the file could not be written; the file is then as it was, and
// `failure` says why. The name passes the gate of every file the user names
// (core/userfile.h): never a file of the open data, a name of the save's own
// or a name where no file can be.
bool writeCommBookFile(const QString &path, const CommBookArray &book, QString *failure = nullptr);

} // namespace kt36
