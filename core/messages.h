#pragma once

// The language-indexed message tables and button captions, filled once at
// start. Element 0 of every table stays empty; elements 1 (English) and 2
// (Chinese) hold the same English text: the translated texts of the program
// come from the language files by id.

#include <QString>
#include <array>
#include <exception>

namespace kt36::platform {
class SaveFile;
struct FileFault;
} // namespace kt36::platform

namespace kt36 {

using LangTexts = std::array<QString, 3>;

struct MessageTables {
  LangTexts MsgCompletion;   // progress window
  LangTexts MsgReadConfirm;  // before reading the radio
  LangTexts MsgWriteConfirm; // before writing the radio
  LangTexts MsgModelWrong;
  LangTexts MsgRadioKilled;
  LangTexts MsgRadioStunned;
  LangTexts MsgAllCleared;
  LangTexts MsgFileError;
  LangTexts MsgFileOverwrite;
  LangTexts MsgFileModified;
  LangTexts MsgDataFile;
  LangTexts MsgFreqCleared;
  LangTexts MsgWarning;
  // Progress window caption by operation (1 read, 2 write), then language.
  std::array<LangTexts, 3> MsgProgressCaption;

  LangTexts CloseCaptions; // "&Close"
  LangTexts HelpCaptions;  // "&Help"
};

// The tables in force.
MessageTables &messageTables();
// Empties every table (tests).
void resetMessageTables();

// Fills the message tables; called once by the start.
void InitMessageTables();
// Fills CloseCaptions and HelpCaptions; called once right after
// InitMessageTables.
void InitButtonCaptions();

// The element of the current LanguageIndex; the empty text for an index
// outside 1..2.
QString inLanguage(const LangTexts &texts);

// What went wrong with a file, as the line after "file error." says it:
// "<path>: <reason>", the path as the system writes it.
QString fileFailure(const QString &path, const QString &reason);
// The system's reason for an error number (errno), in the program's
// language: every reason a file operation meets has its text (a full disk, a
// quota, a file-size limit, a read-only file system, no right, a folder, a
// loop of links, no such file...); any other is named by its number, with
// the system's words. Before a language file serves, the system's words.
QString systemErrorText(int error);
// Why a name cannot serve as a file, or a call on it failed (what a look-up
// or a read or write of the platform found), in the program's language: a
// pipe or a device is "not a file", anything else its system reason.
QString fileFaultText(const platform::FileFault &fault);
// Why a command, or a print, stopped on an exception, in the program's
// language: no memory left, the system's reason of a system error, and for
// anything else a fault of the program's own. What an exception says of
// itself is English at best: it goes to the developer's log (standard
// error), not to the user.
QString exceptionReason(const std::exception_ptr &thrown);
// Gives the serial port its words in the program's language: its reasons
// (no port chosen, not a port of this system, not open, the group dialout)
// and the system's reasons (systemErrorText). The program's start does this
// with its other services.
void installSerialPortWords();
// Why a file written through a SaveFile failed, as the line after the file's
// path says it (fileFaultText).
QString saveFileFailureReason(const platform::SaveFile &file);

// What stands where the program reads a file of its own (Version.ini,
// mysetup.ini, a language file), as the platform's look-up finds it, and
// whether it can be read. A device or pipe is never opened (reading a pipe
// would wait for a writer); a name that cannot be looked up for another
// reason than that nothing is there (a loop of links) is Unreadable, with
// the system's reason.
enum class FileStanding { File, Missing, Folder, NotAFile, Unreadable };
// *reason gets the system's reason where the file cannot be opened.
FileStanding fileStanding(const QString &path, QString *reason = nullptr);

// Why a file the start reads before any language is chosen cannot be read,
// in the start's fixed English, to follow the file's name: "is missing.",
// "is a folder, not a file.", "is not a file.", "cannot be read: <reason>.".
// Empty when it can be read.
QString startFileProblem(const QString &path);
// The same words for a standing that fileStanding gave, with its reason.
QString startFileProblem(FileStanding standing, const QString &reason);

// Shows MsgFileError ("file error.") in an OK box, with `failure` (the file
// and the reason, see fileFailure) on the next line.
void showFileError(const QString &failure);

} // namespace kt36
