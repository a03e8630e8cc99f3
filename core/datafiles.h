#pragma once

// Data files and change tracking. A data file is a `.dat` file (one
// DataFileType record, 9741 bytes) with a companion `.fre` file (109 bytes per
// channel) and, in factory test mode, a `.ted` file (the 16 test bytes). Every
// load and save goes through the snapshot (SavedData, SavedChannelList,
// TestDataSnapshot): the data count as changed while the working data differ
// from it.
//
// A save replaces the files as one (platform/filecommit.h): after a crash at
// any moment the next open or save finds the pair saved before or the pair
// saved last, never a mix, and clears what the crash left. A save whose new
// files are gone since (deleted, or the folder copied without them) is set
// aside and named to the user; in a folder that cannot be written an open
// reads the pair that counts and leaves the files for a later save to settle.
// Opens never change the data unless the file is accepted; a `.fre` that
// does not fit its `.dat` is opened all the same and named to the user. No
// file operation ends the program.

#include "core/records.h"
#include "platform/filecommit.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace kt36 {

inline constexpr int kDatFileSize = 9741;
// The older form of the record, ending after Tone5DecodeTime.
inline constexpr int kOldDatFileSize = 9719;
inline constexpr int kFreRecordSize = 109;
inline constexpr int kTedFileSize = 16;
// One communication-book entry (Index, call ID, name) and the whole book.
inline constexpr int kBookEntrySize = 13;
inline constexpr int kCommBookBytes = kCommBookEntries * kBookEntrySize;

// ---- Layouts ------------------------------------------------------------------

QByteArray encodeDataFile(const DataFileType &data);
// Bytes beyond the end of shorter input read as zero; bytes beyond 9741 are
// ignored.
DataFileType decodeDataFile(const QByteArray &bytes);

// The communication book's 128 entries as the data file holds them; bytes
// beyond the end of shorter input read as zero.
QByteArray encodeBookEntries(const CommBookArray &book);
CommBookArray decodeBookEntries(const QByteArray &bytes, qsizetype offset = 0);

QByteArray encodeChannelRecord(const ChannelRecord &channel);
// The record at `offset`; bytes beyond the end read as zero.
ChannelRecord decodeChannelRecord(const QByteArray &bytes, qsizetype offset = 0);

// The `.fre` bytes of the first `count` records (kept within 0..206).
QByteArray encodeChannelFile(const ChannelArray &channels, int count);

// The `.ted` bytes: the 16 test bytes in order, nothing else.
QByteArray encodeTestDataFile(const TestDataType &data);
// The first 16 bytes; bytes a shorter file lacks read as zero.
TestDataType decodeTestDataFile(const QByteArray &bytes);

// ---- File names -----------------------------------------------------------------

// The data file's name with its extension replaced (or, without one, extended):
// companionPath("a/b.dat", "fre") is "a/b.fre".
QString companionPath(const QString &dataPath, const QString &extension);
// A name without an extension gets ".dat" (Save As).
QString withDataFileExtension(const QString &path);

// The whole of a file that exists and can be read, at most `limit` bytes;
// nothing otherwise, and `failure` then names the file and the reason
// (fileFailure). Reading never creates a file, and never opens anything but
// a file (a pipe would wait for a writer).
std::optional<QByteArray> readWholeFile(const QString &path, qint64 limit,
                                        QString *failure = nullptr);
// Writes the bytes to a temporary beside a file of the program's own
// (Setting.ini, an initial data file) and renames it over the file.
// Something other than a file in its place (a folder, a device, a pipe, a
// loop of links) is left alone and fails. `failure`: as for readWholeFile.
// A file the user chose goes through writeUserFile (core/userfile.h).
bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *failure = nullptr);

// ---- The files of a data file ---------------------------------------------------

// The files of the data a name stands for. A data file may be reached
// through a symbolic link or a chain of them: its files are the file behind
// the name, its companions beside that file and the journal of its saves
// there, never the neighbours of the link. The open, the save, the recovery
// of a cut-short save and every writer's refusal take them from here, so
// that they never disagree.
struct DataFileSet {
  QString dataFile;     // the `.dat` file behind the name, links followed
  QString channelFile;  // its `.fre` companion
  QString testDataFile; // its `.ted` companion, read and written in factory test mode
  QString journal;      // the journal of its saves ("<data file>.journal")

  // The files a save replaces and a recovery settles. The test-data file is
  // among them also outside factory test mode: these data opened in that
  // mode read it.
  QStringList files() const { return {dataFile, channelFile, testDataFile}; }
  // The file among them that `path` stands for, by whatever name (a link, a
  // chain of links, another name of the file, a path through ".."); empty
  // when none.
  QString fileNamedBy(const QString &path) const;
};
DataFileSet dataFilesOf(const QString &path);
// The files of the open data; nothing while the data have no file.
std::optional<DataFileSet> openDataFiles();

// A name the save gives files of its own beside a data file: a temporary
// ("<file>.new"), the journal ("<data file>.journal") or a journal set aside
// ("<journal>.stale", "<journal>.stale.2", ...; platform/filecommit.h), in
// any letter case. A file of such a name would be taken for what a
// cut-short save of a data file beside it left, and removed or replaced by
// its recovery.
bool isSaveOwnName(const QString &path);

// ---- Factory test-data companion ---------------------------------------------

// How a data file's `.ted` companion is read and written in factory test mode.
// load: fills `out` from the companion of the data file; false when there is
// none (or it cannot be read): `out` is then left alone.
// save: the companion that goes with a save of `data`, its path and bytes, or
// nothing when the data file has none. The save writes it in the same commit
// as the `.dat` and `.fre` files, so a crash leaves all three old or all three
// new.
// saved: told the companion's path once a save has written it.
struct TestDataCompanionHooks {
  std::function<bool(const QString &dataPath, TestDataType &out)> load;
  std::function<std::optional<platform::FileContent>(const QString &dataPath,
                                                     const TestDataType &data)>
      save;
  std::function<void(const QString &companionPath)> saved;
};
// Installs hooks; a member left empty keeps the built-in behaviour (a 16-byte
// file beside the data file; a shorter file gives zeros for the missing bytes).
void setTestDataCompanionHooks(TestDataCompanionHooks hooks);

// ---- Snapshots and change tracking ---------------------------------------------

// "UHF(RX:400 - 510 MHz TX:400 - 480 MHz) VHF(136 - 174 MHz)" for 0, the amateur
// plan for 1, the empty text for any other index.
QString GetBandPlanText(int index);

// Stamps band plan, model and "V100" into the working data and copies them
// (with the channels in use and, in factory mode, the test data) into the
// snapshot.
void SaveDataSnapshot();
// Copies the snapshot back into the working data and derives the band plan.
void RestoreDataSnapshot();

bool IsDataSameAsSnapshot();
bool IsDataChanged();

// New data: InitAllData (defaults, then the initial data file), ending with the
// snapshot taken also where no initial file could be loaded.
void MakeNewData();
// MakeNewData, then the main window's grids.
void ResetToNewData();

// ---- Saving and opening ------------------------------------------------------------

// Saves the working data to `path` with its companions. On success the path
// becomes DataFilePath, the data are titled and unchanged. On failure "file
// error." is shown with the file and the reason, the snapshot is as it was
// before (the data stay changed), DataFilePath and UntitledFlag keep their
// values, and nothing of the save is left beside the files. A name whose
// companion would be the file itself ("x.fre") is refused; every file the
// save writes passes the gate of the files the user names
// (core/userfile.h): a name the save gives files of its own (ending in .new,
// .journal or .journal.stale), which a recovery would take for one of them,
// and a folder, a pipe, a device or a loop of links under a name are
// refused. Through a symbolic link, the file it points to is saved with its
// companions (dataFilesOf).
bool WriteDataFile(const QString &path);
// Saves to DataFilePath.
bool WriteDataFile();
// Save As: withDataFileExtension(path), then WriteDataFile. Where the data
// file does not exist yet but a companion the save writes does (it may
// belong to another data file of the same name), `confirm` is asked first,
// with the question that names those files; its false ends the save with
// nothing written and no message.
bool SaveDataFileAs(const QString &path,
                    const std::function<bool(const QString &question)> &confirm = {});

enum class OpenResult {
  Loaded,   // the file's data are the working data and the snapshot
  Refused,  // another model, version or a damaged file; its message was shown
  Switched, // the user chose the program version that serves the file
};
// Opens a data file (through a symbolic link, the file it points to, with
// its companions): finishes or undoes a save of it that a crash
// interrupted, checks model, version and contents, loads it with its
// companions and refreshes the main window; a `.fre` that is missing or does
// not hold the `.dat`'s channels is then named in a message with the records
// found and expected and those left out, and channels and FM entries whose
// values the radio cannot take (core/channelvalues.h) are named, opened as
// stored. Anything but Loaded leaves the working data, the snapshot,
// UntitledFlag and DataFilePath as they were.
OpenResult ReadDataFile(const QString &path);

// What the question before a write says first while the data come from an
// open whose channel file was not whole (IncompleteChannelFile), edited or
// not, until new data, another open, a read or a save of changed data
// replace them: that file, and how many channels will be written of how
// many; otherwise empty.
QString incompleteChannelFileWarning();

// The initial data files (installed as loaders of LoadInitFile). Each gives
// false, silently, when the file is missing or damaged; the working data then
// stay as they were and become the snapshot.
bool LoadInitDataFile(const QString &path);
bool LoadInitSettingsFile(const QString &path);
// Installs the two loaders above into LoadInitFile.
void installInitFileLoaders();

// The initial data files of a band plan as the program's own defaults make
// them (new data without any initial file): the `.dat` and `.fre` bytes. The
// program state is left as it was.
struct DataFileBytes {
  QByteArray dat;
  QByteArray fre;
};
DataFileBytes makeNewDataFiles(int bandPlanIndex);

} // namespace kt36
