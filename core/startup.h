#pragma once

// The start of the program: configuration files, language, data, flags, then
// the main window. Services that live in folders above this one (the serial
// port list, the batch flags, the print texts, the factory marker, the main
// window) are reached through hooks that the program's main installs.

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace kt36 {

struct StartupHooks {
  // The serial port numbers the system lists, in its order. Not set: none.
  std::function<std::vector<int>()> listComPorts;
  // Whether listComPorts would hold the number, asked of that number's own
  // device (listing every port is slow). False: not known, the list decides.
  // Not set: the list decides.
  std::function<bool(int)> isComPortListed;
  // Loads BatchFlags from BatchFun.ini. Not set: the flags stay as they are.
  std::function<void()> loadBatchFlags;
  // Fills the print text tables. Not set: nothing.
  std::function<void()> initPrintText;
  // Decides FactoryTestMode from the marker file. Not set: the built-in check.
  std::function<void()> checkFactoryTestMode;
  // Builds the main window. Not set: an empty window titled "KT_36".
  std::function<std::unique_ptr<QWidget>()> createMainWindow;
};

StartupHooks &startupHooks();

// The whole program: application object, numbers in the C locale, Main, the
// event loop. The exit code is non-zero when the start stopped.
int runProgram(int argc, char **argv);

// The start sequence, run once before any window exists. False when the start
// must stop (broken Version.ini or mysetup.ini, no usable language file): the
// reason was shown and no window is open. True when the main window is shown.
bool Main();
// The same without the main window (tools/dialogrun): configuration, language,
// new data, tables and flags. False when the start must stop.
bool RunStartSequence();

// The main window that Main showed (nullptr before; tests).
QWidget *mainWindow();
// Closes and destroys the main window that Main showed (tests).
void destroyMainWindow();

// ---- Pieces of the start that others use -----------------------------------------

void ResetGridEditState();

// The serial port checks over the isComPortListed and listComPorts hooks.
bool IsComPortPresent(int port);
int GetFirstComPort(); // 0 when no port is listed

// The built-in factory marker check: FactoryTestMode is on when the first 128
// bytes of TestData.ini beside the program read "KV-19_4826_Service_CheckKeyMark"
// after TrimNull; TestData and TestDataSnapshot become zero.
void CheckFactoryTestMode();

// Keeps the current language when its file is usable. Otherwise says so,
// naming the file, and goes on with the other language's file where that one
// is usable. False when neither is: *error then names both files.
bool ChooseUsableLanguage(QString *error = nullptr);

// ---- The files the start reads --------------------------------------------------

// Every file the start reads, in the order it reads them. Each reader takes
// its file's name from here (startFilePath), and every one of them looks the
// name up (platform/standing.h) before anything opens it: a pipe, a folder, a
// device or a loop of links under a name never holds the start up, and is
// named for what it is or taken as missing, as the file's rule says.
enum class StartFile {
  Version,         // Version.ini, in the folder above the program folder
  EnglishTexts,    // language/english.ini
  ChineseTexts,    // language/chinese.ini
  Setup,           // language/mysetup.ini (the per-user copy where needed)
  InitialData,     // Init/KT-36_1.dat: the initial data of the start's model and band plan
  InitialChannels, // its channel file
  FactoryMarker,   // TestData.ini
  BatchFlags,      // BatchFun.ini (the per-user copy where needed)
  FeatureFlags,    // Setting.ini (the per-user copy where needed)
  WindowPlace,     // the per-user settings store that keeps the window's place
};
// What the start does where anything but a file it can read stands under a
// start file's name.
enum class StartFileRule {
  Stops,         // the start stops before any window, naming the file and what stands there
  OtherLanguage, // the other language's file serves, and the file is named
  AsMissing,     // the start goes on as where the file is missing, writing none in its place
};
struct StartFileEntry {
  StartFile file;
  const char *name;
  StartFileRule rule;
};
// The table, in the start's order.
const std::vector<StartFileEntry> &startFiles();
// Where the start finds the file now.
QString startFilePath(StartFile file);

// "mysetup.ini" (section "language"), "Setting.ini" and "BatchFun.ini", as
// the program finds them (the per-user copy where the program folder cannot
// be written).
QString mySetupFile();
// Writes a key of section "language" of mysetup.ini, as a dialog's OK
// stores the user's choice. Where the file cannot be written, false, and
// *failure names the file and the system's reason in the program's language
// (fileFailure), for the line after the dialog's own message.
bool writeMySetupKey(const QString &key, const QString &value, QString *failure);
QString settingFile();
QString batchFlagsFile();
// Reads the six keys of mysetup.ini into the program state. False when the
// file or a numeric key is missing or unreadable; *error then says which and
// why, in the language the start chose.
bool ReadMySetup(QString *error = nullptr);
// "comPort" (and "IsFirstRun" := "0" when it was true) back into mysetup.ini,
// each only where the file's text differs.
bool WriteMySetupAfterStart();
// The four feature flags from Setting.ini (a missing file is created empty and
// gives zeros). False when the file cannot be read: the flags are then 0.
bool LoadFeatureFlags();
// The four feature flags into the first 8 bytes of Setting.ini (main window
// close). False when the file cannot be written.
bool SaveFeatureFlags();

} // namespace kt36
