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
// (fileFailure). Reading never creates a file.
std::optional<QByteArray> readWholeFile(const QString &path, qint64 limit,
                                        QString *failure = nullptr);
// Why a new file cannot be put in the place of `path`: a folder, a device or a
// pipe there (a file renamed over it would replace it, and a pipe opened for
// writing waits for a reader). The reason as a message gives it after the
// path; empty when the path names a file or nothing. Looks, opens nothing.
QString replaceRefusal(const QString &path);
// Writes the bytes to a temporary beside the file and renames it over the
// file. Something other than a file in its place (a folder, a device, a pipe)
// is left alone and fails. `failure`: as for readWholeFile.
bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *failure = nullptr);
// The file of a data file's own (the data file, its .fre or its .ted
// companion) that a new file at `path` would replace, by whatever name or
// link `path` reaches it; empty when none.
QString dataFileReplacedBy(const QString &path, const QString &dataPath);
// The same for the open data: empty also while the data have no file yet.
QString openDataFileReplacedBy(const QString &path);
// A file written for another purpose (a book, test data) at `path` would
// replace `dataFile`, a file of the open data: the failure to show after
// "file error.", "<path>: <reason>", the reason naming that file.
QString replacesOpenDataFailure(const QString &path, const QString &dataFile);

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
// companion would be the file itself ("x.fre") is refused, and so is a name
// the save gives files of its own (ending in .new, .journal or
// .journal.stale), which a recovery would take for one of them. Through a
// symbolic link, the file it points to is saved with its companions.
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
