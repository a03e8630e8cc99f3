#pragma once

// Files the user names for the program to write: a data file (Save, Save
// As), a PDF (a print to a file), a communication book (Export), test data
// (the test-data dialog's Save). Every such write passes one gate, and every
// writer but the data file's save (which replaces its files as one,
// core/datafiles.h) writes through writeUserFile or openUserFile, so that a
// new writer gets the gate by writing the way the others do.
//
// The gate refuses, naming the file in the program's language:
// - a file of the open data (openDataFiles: the data file, its channel and
//   test-data files) by any name: the name itself, a symbolic link or a
//   chain of links, another name of the file (a hard link), a path through
//   "..". A PDF or a book there would take the place of the data. (A save
//   writes data files: where it would replace another data file's
//   companion, it asks first, core/datafiles.h);
// - a name the program's saves keep for their own files (isSaveOwnName: .new,
//   .journal, .journal.stale[.N], in any letter case), chosen or where its
//   links lead: the next open or save of a data file beside it would take
//   the file for one of its own and remove it;
// - a name under which no file can be made: a folder, a pipe, a device, a
//   loop of links, a name that cannot be looked up. Nothing is opened.

#include "platform/standing.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace kt36::platform {
class SaveFile;
}

namespace kt36 {

// Who writes: the texts of a refusal are the writer's.
enum class UserFileWriter { DataFile, Pdf, Book, TestData };

struct UserFileRefusal {
  enum class Reason { None, OpenData, SaveOwnName, NoFileThere };
  Reason reason = Reason::None;
  UserFileWriter writer = UserFileWriter::Book;
  // The name refused: the name chosen or, for a name of the save's own,
  // the name of that form (the chosen one, or where its links lead).
  QString path;
  QString dataFile;          // OpenData: the file of the open data it names
  platform::FileFault fault; // NoFileThere: what stands under the name

  explicit operator bool() const { return reason != Reason::None; }
  // The refusal as the writer shows it, naming the file: after "file error."
  // "<path>: <reason>"; for a PDF the sentence after "Printing failed.".
  QString text() const;
};

// The gate. `mayReplace`: files of the open data this write may replace,
// by any name (a save of the open data its own files, test data the
// test-data file).
UserFileRefusal refuseUserFile(const QString &path, UserFileWriter writer,
                               const QStringList &mayReplace = {});

// Writes the bytes as the whole file the user named, through the gate: the
// file is replaced only once every byte reached the disk. False with
// `failure` (the refusal, or "<path>: <reason>" in the program's language)
// where nothing was written; the file is then as it was.
bool writeUserFile(const QString &path, const QByteArray &bytes, UserFileWriter writer,
                   QString *failure = nullptr, const QStringList &mayReplace = {});

// The file the user named, opened through the gate for a writer that writes
// as it goes (a PDF): commit() puts it in place. Nothing where it is
// refused (`refusal`) or cannot be made (`failure`: the reason in the
// program's language, to follow the path).
std::unique_ptr<platform::SaveFile> openUserFile(const QString &path, UserFileWriter writer,
                                                 UserFileRefusal *refusal, QString *failure);

} // namespace kt36
