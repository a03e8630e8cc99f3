/*
 * Turns codes and states into the words the user reads, from two sources. The built-in tables, one
 * shared object, must be filled by InitMessageTables before showFileError has its words. The
 * reasons come through messageText from the current language file, with strerror's words standing
 * in where that gives nothing for an error number. fileFaultText and exceptionReason both lead
 * into systemErrorText, while fileStanding and startFileProblem use no language file, so the start
 * can call them early.
 */
#include "core/messages.h"

#include "core/langtext.h"
#include "core/messagetexts.h"
#include "core/state.h"
#include "platform/msgbox.h"
#include "platform/savefile.h"
#include "platform/serial.h"
#include "platform/standing.h"

#include <QDebug>
#include <QDir>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <new>
#include <system_error>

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
  // Checked while still a signed int, since a negative index cast to size_t would become huge.
  // With 2 the caller gets texts[2]; 0 or 3 gives the empty text.
  if (index < 1 || index >= static_cast<int>(texts.size()))
    return QString();
  return texts[static_cast<std::size_t>(index)];
}

QString fileFailure(const QString &path, const QString &reason) {
  // Joined with + rather than arg, so a %1 inside a file name stays as it is.
  return QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason;
}

namespace {

// The texts of the system's reasons.
struct SystemReasonText {
  int error;
  MessageText text;
};
constexpr SystemReasonText kSystemReasonTexts[] = {
    {ENOSPC, MessageText::NoSpaceLeft},       {EDQUOT, MessageText::QuotaExceeded},
    {EFBIG, MessageText::FileTooLarge},       {ELOOP, MessageText::LoopOfLinks},
    {EROFS, MessageText::ReadOnlyFileSystem}, {EACCES, MessageText::PermissionDenied},
    {EPERM, MessageText::NotPermitted},       {EISDIR, MessageText::IsAFolder},
    {ENOENT, MessageText::NoSuchFile},        {ENOTDIR, MessageText::NotAFolder},
    {ENAMETOOLONG, MessageText::NameTooLong}, {EIO, MessageText::InputOutputError},
    {EBUSY, MessageText::DeviceBusy},         {ETXTBSY, MessageText::TextFileBusy},
    {EMFILE, MessageText::TooManyOpenFiles},  {ENFILE, MessageText::TooManyOpenFiles},
    {EEXIST, MessageText::FileExists},        {ENODEV, MessageText::NoSuchDevice},
    {ENXIO, MessageText::NoDeviceOrAddress},  {ENOTTY, MessageText::NotATerminal},
    {EINVAL, MessageText::InvalidArgument},   {EAGAIN, MessageText::ResourceUnavailable},
    {ENOMEM, MessageText::OutOfMemory},
};

QString systemWords(int error) {
  return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

QString systemErrorText(int error) {
  const auto known =
      std::find_if(std::begin(kSystemReasonTexts), std::end(kSystemReasonTexts),
                   [&](const SystemReasonText &reason) { return reason.error == error; });
  // Any other is named by its number, with the system's words.
  QString text = messageText(known != std::end(kSystemReasonTexts) ? known->text
                                                                   : MessageText::OtherSystemError);
  // The number goes in first: it brings no % marker of its own, so the second arg fills only %2.
  // An empty text is left alone, having no markers to fill.
  if (known == std::end(kSystemReasonTexts) && !text.isEmpty())
    text = text.arg(error).arg(systemWords(error));
  // Before a language file is read (or where it lacks the text) the
  // system's own words.
  return text.isEmpty() ? systemWords(error) : text;
}

QString fileFaultText(const platform::FileFault &fault) {
  // This standing decides by itself, before fault.error is looked at, and has fixed English words
  // for when the language text is empty.
  if (fault.standing == platform::Standing::NotAFile) {
    const QString text = messageText(MessageText::NotAFile);
    return text.isEmpty() ? QStringLiteral("Not a file") : text;
  }
  // An error of 0 would read as the system's word for success, so a fault without a number is
  // reported as EIO.
  return systemErrorText(fault.error != 0 ? fault.error : EIO);
}

QString exceptionReason(const std::exception_ptr &thrown) {
  try {
    // Throwing it again lets the handlers sort it by type; thrown must hold an exception.
    // bad_alloc and system_error derive from std::exception, so the general handler has to come
    // after them.
    std::rethrow_exception(thrown);
  } catch (const std::bad_alloc &) {
    return systemErrorText(ENOMEM);
  } catch (const std::system_error &e) {
    // On Linux these two categories hold errno numbers. A stream failure has its own category,
    // where the value 1 would be misread as EPERM; such an error is logged and gets the general
    // text at the end.
    if (e.code().category() == std::generic_category() ||
        e.code().category() == std::system_category())
      return systemErrorText(e.code().value());
    qWarning().noquote() << "Stopped by an exception:" << e.what();
  } catch (const std::exception &e) {
    qWarning().noquote() << "Stopped by an exception:" << e.what();
  } catch (...) {
    qWarning().noquote() << "Stopped by an exception that is no std::exception";
  }
  return messageText(MessageText::FaultOfTheProgram);
}

void installSerialPortWords() {
  // Functions are handed over instead of finished texts, so each text is looked up when it is
  // asked for and follows the language file current then.
  platform::SerialPortWords words;
  words.noPortChosen = [] { return messageText(MessageText::NoPortChosen); };
  words.notASystemPort = [](int portNumber) {
    const QString text = messageText(MessageText::NotASystemPort);
    return text.isEmpty() ? text : text.arg(portNumber);
  };
  words.notOpen = [] { return messageText(MessageText::PortNotOpen); };
  words.joinDialout = [] { return messageText(MessageText::JoinDialout); };
  words.systemError = systemErrorText;
  platform::setSerialPortWords(std::move(words));
}

QString saveFileFailureReason(const platform::SaveFile &file) {
  // Without a recorded fault there is no standing or number to translate, so the file's own error
  // string serves.
  return file.fault().none() ? file.errorString() : fileFaultText(file.fault());
}

FileStanding fileStanding(const QString &path, QString *reason) {
  // The look-up sorts the name by kind, and only a plain file goes on to the read test. *reason is
  // written just for Unreadable, so a caller should start with an empty one.
  const platform::NameLookUp there = platform::lookUp(path);
  switch (there.standing) {
  case platform::Standing::Missing:
    return FileStanding::Missing;
  case platform::Standing::Folder:
    return FileStanding::Folder;
  case platform::Standing::NotAFile:
    return FileStanding::NotAFile;
  case platform::Standing::Loop:
  case platform::Standing::Unreachable:
    // Uses systemWords, not systemErrorText, because startFileProblem puts this reason into its
    // sentence before a language file serves.
    if (reason)
      *reason = systemWords(there.error);
    return FileStanding::Unreadable;
  case platform::Standing::File:
    break;
  }
  platform::FileFault why;
  if (!platform::canReadFile(path, &why)) {
    if (reason)
      *reason = systemWords(why.error);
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
  // Takes the built-in table, not messageText, so the first line of the box does not depend on a
  // language file.
  QString text = inLanguage(tables().MsgFileError);
  if (!failure.isEmpty())
    text += QStringLiteral("\r\n") + failure;
  platform::showMessage(text);
}

} // namespace kt36
