#pragma once

// Factory test-data mode: sixteen test bytes of the radio (power levels,
// frequency adjustment, squelch levels) at radio addresses 0x0000..0x000F,
// outside the image the normal transfer moves. A marker file beside the
// program switches the mode on at start; then the bytes are edited in
// FrmTestData, filed in `.ted` files (alone, and beside every data file) and
// carried by every read and write of the radio. The frames of that transfer
// are the link session's.

#include "core/records.h"
#include "platform/filecommit.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace kt36 {

// The marker file and its text are checked once by the start
// (CheckFactoryTestMode, core/startup.h), which sets FactoryTestMode.
inline constexpr int kTestDataBytes = 16;

// ---- .ted files -----------------------------------------------------------------

// The path of the last `.ted` file loaded or saved in this run (the editor's
// files and the data files' companions); empty at start.
QString TestDataFileName();
void setTestDataFileName(const QString &path);

// Reads the first 16 bytes of a `.ted` file into `buffer`; bytes a shorter file
// lacks become 0. A missing or unreadable file changes nothing and gives
// false (`failure` then names the file and the reason). On success
// TestDataFileName := path.
bool LoadTestDataFile(const QString &path, TestDataType &buffer, QString *failure = nullptr);
// Writes the 16 bytes as the whole file (replacing it only once it is
// written). On success TestDataFileName := path; false when it cannot be
// written (`failure` then says why).
bool SaveTestDataFile(const QString &path, const TestDataType &buffer, QString *failure = nullptr);

// The `.ted` companion of a data file: its extension (".dat") replaced by
// ".ted", or ".ted" appended to a name without one; empty for a path of three
// characters or fewer, which has no companion.
QString TestDataCompanionPath(const QString &dataFilePath);
// Loads the companion into `snapshot` (a missing companion leaves it as it
// was); false when nothing was loaded.
bool LoadTestDataCompanion(const QString &dataFilePath, TestDataType &snapshot);
// The companion holding `snapshot`, path and bytes, for the save of the data
// file to write with the `.dat` and `.fre` files as one; nothing for a path
// without companion.
std::optional<platform::FileContent> TestDataCompanionFile(const QString &dataFilePath,
                                                           const TestDataType &snapshot);

// Makes the data files (core/datafiles) read and write their `.ted`
// companions through the procedures above; a companion saved becomes
// TestDataFileName. The program's main calls it once.
void installTestDataCompanions();

} // namespace kt36
