/*
 * Decides whether a path the user chose may be written and, when it may, writes it or opens it for
 * writing. refuseUserFile runs its tests in a fixed order and returns the first refusal it meets.
 * writeUserFile and openUserFile both call it before they create or replace anything, so a refused
 * path is left as it was. The refusal is a plain value that keeps the writer and the names
 * involved; its message is put together only when text() is called.
 */
#include "core/userfile.h"

#include "core/datafiles.h"
#include "core/messages.h"
#include "core/messagetexts.h"
#include "platform/samefile.h"
#include "platform/savefile.h"

#include <QDir>

#include <algorithm>

namespace kt36 {

namespace {

QString nativePath(const QString &path) {
  return QDir::toNativeSeparators(path);
}

// The reason after the path, where the writer's message gives the path and
// the reason apart.
QString reasonOf(const UserFileRefusal &refusal) {
  switch (refusal.reason) {
  case UserFileRefusal::Reason::OpenData:
    return messageText(MessageText::ReplacesOpenData).arg(nativePath(refusal.dataFile));
  case UserFileRefusal::Reason::SaveOwnName:
    return messageText(refusal.writer == UserFileWriter::DataFile ? MessageText::SaveOwnName
                                                                  : MessageText::WriterOwnName);
  case UserFileRefusal::Reason::NoFileThere:
    return fileFaultText(refusal.fault);
  case UserFileRefusal::Reason::None:
    break;
  }
  return QString();
}

} // namespace

// The PDF branch answers each reason itself with a whole sentence, so the path-and-reason form at
// the end serves the other writers.
QString UserFileRefusal::text() const {
  if (writer == UserFileWriter::Pdf) {
    switch (reason) {
    case Reason::OpenData:
      return messageText(MessageText::PrintOverDataFile).arg(nativePath(dataFile));
    case Reason::SaveOwnName:
      return messageText(MessageText::PdfOwnName).arg(nativePath(path));
    case Reason::NoFileThere:
      return messageText(MessageText::PrintFileUnwritable).arg(nativePath(path), reasonOf(*this));
    case Reason::None:
      return QString();
    }
  }
  return reason == Reason::None ? QString() : fileFailure(path, reasonOf(*this));
}

UserFileRefusal refuseUserFile(const QString &path, UserFileWriter writer,
                               const QStringList &mayReplace) {
  UserFileRefusal refusal;
  refusal.writer = writer;
  refusal.path = path;
  // A name of the save's own, as chosen or where its links lead.
  for (const QString &name : {path, platform::resolvedTarget(path)})
    if (isSaveOwnName(name)) {
      refusal.reason = UserFileRefusal::Reason::SaveOwnName;
      // The name that matched is kept, which may be the link's target and not the chosen path, so
      // that the message names the file the rule is about.
      refusal.path = name;
      return refusal;
    }
  // Only a file, or nothing, takes the new file.
  const platform::NameLookUp there = platform::lookUp(path);
  if (!there.isFile() && !there.isMissing()) {
    refusal.reason = UserFileRefusal::Reason::NoFileThere;
    refusal.fault = there;
    return refusal;
  }
  // A save writes data files: another data file's companion among them is
  // the user's to decide, asked before the save.
  const auto open = writer == UserFileWriter::DataFile ? std::nullopt : openDataFiles();
  // Empty when no data are open, and for the DataFile writer, which skips this test.
  if (open) {
    const QString dataFile = open->fileNamedBy(path);
    // Compared as files and not as text, so an allowed file is still recognised when the path
    // reaches it by another name.
    const bool allowed = std::any_of(mayReplace.begin(), mayReplace.end(), [&](const QString &f) {
      return platform::namesSameFile(f, dataFile);
    });
    if (!dataFile.isEmpty() && !allowed) {
      refusal.reason = UserFileRefusal::Reason::OpenData;
      refusal.dataFile = dataFile;
    }
  }
  return refusal;
}

bool writeUserFile(const QString &path, const QByteArray &bytes, UserFileWriter writer,
                   QString *failure, const QStringList &mayReplace) {
  if (const UserFileRefusal refusal = refuseUserFile(path, writer, mayReplace)) {
    if (failure)
      *failure = refusal.text();
    return false;
  }
  return writeFileAtomically(path, bytes, failure);
}

std::unique_ptr<platform::SaveFile> openUserFile(const QString &path, UserFileWriter writer,
                                                 UserFileRefusal *refusal, QString *failure) {
  *refusal = refuseUserFile(path, writer);
  // A caller tells the two failures apart by testing `refusal` first: a refused path leaves
  // `failure` untouched, while a file that could not be opened leaves the reason at None.
  if (*refusal)
    return nullptr;
  auto file = std::make_unique<platform::SaveFile>(path);
  if (!file->open(QIODevice::WriteOnly)) {
    *failure = saveFileFailureReason(*file);
    return nullptr;
  }
  return file;
}

} // namespace kt36
