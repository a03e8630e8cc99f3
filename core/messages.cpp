#include "core/messages.h"

#include "core/langtext.h"
#include "core/messagetexts.h"
#include "core/state.h"
#include "platform/msgbox.h"
#include "platform/savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <optional>
#include <sys/stat.h>

namespace kt36 {

namespace {
MessageTables &tables() {
  static MessageTables t;
  return t;
}

// Both language elements get the same text.
void fill(LangTexts &texts, const QString &text) {
  texts[0].clear();
  texts[1] = text;
  texts[2] = text;
}
} // namespace

MessageTables &messageTables() {
  return tables();
}

void resetMessageTables() {
  tables() = MessageTables{};
}

void InitMessageTables() {
  MessageTables &t = tables();
  fill(t.MsgCompletion, QStringLiteral("Completion percentage:"));
  fill(t.MsgReadConfirm, QStringLiteral("Read data from radio.\r\nDo you wish continue?"));
  fill(t.MsgWriteConfirm, QStringLiteral("Write data to radio.\r\nDo you wish continue?"));
  fill(t.MsgModelWrong, QStringLiteral("Model type is wrong."));
  fill(t.MsgRadioKilled, QStringLiteral("Radio is killed,can't be written!"));
  fill(t.MsgRadioStunned, QStringLiteral("Radio is fainted,can't be written!"));
  fill(t.MsgAllCleared, QStringLiteral("All data will be cleared."));
  fill(t.MsgFileError, QStringLiteral("file error."));
  fill(t.MsgFileOverwrite, QStringLiteral("file will be Overwrite,Continue?"));
  fill(t.MsgFileModified, QStringLiteral("File has been modify,save it now?"));
  fill(t.MsgDataFile, QStringLiteral("Data File"));
  fill(t.MsgFreqCleared, QStringLiteral("Frequency data will be cleared."));
  fill(t.MsgWarning, QStringLiteral("Warning"));
  t.MsgProgressCaption = {};
  fill(t.MsgProgressCaption[1], QStringLiteral("Read data from radio"));
  fill(t.MsgProgressCaption[2], QStringLiteral("Write data to radio"));
}

void InitButtonCaptions() {
  MessageTables &t = tables();
  fill(t.CloseCaptions, QStringLiteral("&Close"));
  fill(t.HelpCaptions, QStringLiteral("&Help"));
}

QString inLanguage(const LangTexts &texts) {
  const int index = state().LanguageIndex;
  if (index < 1 || index >= static_cast<int>(texts.size()))
    return QString();
  return texts[static_cast<std::size_t>(index)];
}

QString fileFailure(const QString &path, const QString &reason) {
  return QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason;
}

QString systemErrorText(int error) {
  std::optional<MessageText> text;
  switch (error) {
  case ENOSPC:
    text = MessageText::NoSpaceLeft;
    break;
  case EDQUOT:
    text = MessageText::QuotaExceeded;
    break;
  case EFBIG:
    text = MessageText::FileTooLarge;
    break;
  default:
    break;
  }
  // Before a language file is read (or where it lacks the text) the
  // system's own words.
  const QString said = text ? messageText(*text) : QString();
  return said.isEmpty() ? QString::fromLocal8Bit(std::strerror(error)) : said;
}

QString saveFileFailureReason(const platform::SaveFile &file) {
  return file.systemError() != 0 ? systemErrorText(file.systemError()) : file.errorString();
}

int lookUpError(const QString &path) {
  struct stat info {};
  return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? 0 : errno;
}

bool meansMissing(int lookUpError) {
  return lookUpError == ENOENT || lookUpError == ENOTDIR;
}

FileStanding fileStanding(const QString &path, QString *reason) {
  if (const int error = lookUpError(path); error != 0) {
    if (meansMissing(error))
      return FileStanding::Missing;
    if (reason)
      *reason = QString::fromLocal8Bit(std::strerror(error));
    return FileStanding::Unreadable;
  }
  const QFileInfo info(path);
  if (info.isDir())
    return FileStanding::Folder;
  if (!info.isFile())
    return FileStanding::NotAFile;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    if (reason)
      *reason = f.errorString();
    return FileStanding::Unreadable;
  }
  return FileStanding::File;
}

QString startFileProblem(const QString &path) {
  QString reason;
  const FileStanding standing = fileStanding(path, &reason);
  return startFileProblem(standing, reason);
}

QString startFileProblem(FileStanding standing, const QString &reason) {
  switch (standing) {
  case FileStanding::File:
    return QString();
  case FileStanding::Missing:
    return QStringLiteral("is missing.");
  case FileStanding::Folder:
    return QStringLiteral("is a folder, not a file.");
  case FileStanding::NotAFile:
    return QStringLiteral("is not a file.");
  case FileStanding::Unreadable:
    break;
  }
  return QStringLiteral("cannot be read: %1.").arg(reason);
}

void showFileError(const QString &failure) {
  QString text = inLanguage(tables().MsgFileError);
  if (!failure.isEmpty())
    text += QStringLiteral("\r\n") + failure;
  platform::showMessage(text);
}

} // namespace kt36
