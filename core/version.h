#pragma once

// The version manager: the (program version, firmware version) pairs of
// Version.ini in the folder above the program, the switch to another installed
// program version, and the model names.

#include <QString>
#include <QStringList>
#include <functional>

namespace kt36 {

// What Version.ini listed.
struct VersionTables {
  QString CurrentVersion;
  int SoftVersionCount = 0;
  int FirmVersionCount = 0;
  QStringList SoftVersionList;
  // Element 2j the program version, 2j + 1 the firmware version of pair j.
  QStringList VersionPairList;
};

VersionTables &versionTables();
void resetVersionTables(); // tests

// Reads Version.ini of the version root; also sets the working data's
// version to "V100". False when the file is missing or a count is missing, not
// a number or below 1: the start must stop; *error then says why.
bool ReadVersionIni(QString *error = nullptr);

// The text before the last folder separator ('/' or '\'); the path itself
// when it has none or only one at its first character.
QString ParentFolder(const QString &path);
QString GetVersionRoot(const QString &programFolder);

bool IsKnownVersionPair(const QString &soft, const QString &firm);
// The program version paired with the firmware version; empty when none.
QString SoftForFirm(const QString &firm);

// "V100" as shown: "V1.00".
QString ShownVersionText(const QString &version);
// The offer to switch program versions: kind 0 for a radio's firmware, 1 for a
// data file.
inline constexpr int kVersionOfRadio = 0;
inline constexpr int kVersionOfDataFile = 1;
QString VersionMismatchText(const QString &soft, const QString &firm, int kind);

// Starts the program version paired with `firm` and ends this process at
// once. Without a pair: the text NoVersionForFirmware, nothing else. With changed data
// the user is first offered to save them (Yes/No/Cancel); Cancel, or a save
// that leaves the data changed, keeps this program running. A program that
// cannot be started is reported and this program keeps running with its data.
// True when the other version was started (and this process told to end).
bool SwitchToVersion(const QString &firm);

// Hooks of the switch: the main window closes its serial port, and runs its
// Save command when the user accepts the save offer. Not set: nothing to close;
// the save offer writes titled data to their file and cannot save untitled
// data.
void setCloseSerialPortHook(std::function<void()> hook);
void setSaveCommandHook(std::function<void()> hook);

// True when the text, after TrimNull, has exactly four characters, a capital
// "V" and three characters that read as a number.
bool IsVersionText(const QString &version);

// The model name shown for an internal one and the reverse (one model here).
QString ModelDisplayName(const QString &name);
QString ModelInternalName(const QString &name);

} // namespace kt36
