/*
 * Takes the program from its entry to a shown main window and the event loop. The start sequence
 * checks the version file, settles the language, fills the shared program state, reads
 * mysetup.ini, picks a serial port and loads the optional files; a failure in one of the first
 * steps shows a message and ends the start. The order matters, since later steps use the language
 * and the state that earlier ones set. Other parts of the program plug in through one shared set
 * of hooks, which must be filled before the sequence runs. The main window is held in a static
 * slot and must be destroyed while the application object still exists.
 */
#include "core/startup.h"

#include "core/datafiles.h"
#include "core/defaults.h"
#include "core/fixedtext.h"
#include "core/freq.h"
#include "core/langtext.h"
#include "core/messages.h"
#include "core/messagetexts.h"
#include "core/programicon.h"
#include "core/state.h"
#include "core/tables.h"
#include "core/version.h"
#include "platform/msgbox.h"
#include "platform/numeric.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/programstyle.h"
#include "platform/standing.h"
#include "platform/warmup.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QtDebug>

#include <algorithm>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <unistd.h>

namespace kt36 {

namespace {

constexpr int kFeatureFlagBytes = 8;
constexpr qint64 kMarkerBytes = 128;
const char kFactoryMarker[] = "KV-19_4826_Service_CheckKeyMark";

// Owns the main window for the whole process; mainWindow() lends out a plain pointer that is null
// before Main has stored a window and after destroyMainWindow.
std::unique_ptr<QWidget> &mainWindowSlot() {
  static std::unique_ptr<QWidget> window;
  return window;
}

std::unique_ptr<QWidget> defaultMainWindow() {
  auto window = std::make_unique<QMainWindow>();
  window->setWindowTitle(platform::kAppTitle);
  return window;
}

QString mySetupKey(const QString &key) {
  return platform::readProfileString(mySetupFile(), QStringLiteral("language"), key).trimmed();
}

// A 16-bit number of mysetup.ini: halves round to even; anything else fails.
std::optional<int16> readInt16(const QString &text) {
  const auto value = platform::parseNumber(text);
  if (!value)
    return std::nullopt;
  // The range is checked after rounding, so 32767.4 is taken as 32767 while 32767.5 rounds to
  // 32768 and fails. The check must stay before the cast, which would otherwise wrap the number.
  const long long rounded = platform::roundHalfEven(*value);
  if (rounded < std::numeric_limits<int16>::min() || rounded > std::numeric_limits<int16>::max())
    return std::nullopt;
  return static_cast<int16>(rounded);
}

// A truth value: a number (0 false) or the word true or false in any case.
std::optional<bool> readTruth(const QString &text) {
  // A number is tried first, so "0" is false and "-1" is true. A word other than the two below
  // gives no value, which ReadMySetup reports as an invalid key.
  if (const auto value = platform::parseNumber(text))
    return *value != 0.0;
  const QString word = text.trimmed().toLower();
  if (word == QLatin1String("true"))
    return true;
  if (word == QLatin1String("false"))
    return false;
  return std::nullopt;
}

// Whether the port is present. The ports are listed only where the port's own
// device does not answer for it; that list is left in *listed.
bool comPortPresent(int port, std::vector<int> *listed) {
  // When this first question answers yes, *listed is not touched, so callers may use the list only
  // after a false result. With neither hook set, the port counts as absent and the list is empty.
  const StartupHooks &hooks = startupHooks();
  if (hooks.isComPortListed && hooks.isComPortListed(port))
    return true;
  *listed = hooks.listComPorts ? hooks.listComPorts() : std::vector<int>{};
  return std::find(listed->begin(), listed->end(), port) != listed->end();
}

void stopStart(const QString &why) {
  platform::showMessage(why, platform::MsgButtons::Ok, platform::MsgIcon::Critical);
}

QString shownPath(const QString &path) {
  return QDir::toNativeSeparators(path);
}

// What keeps a language file from serving, in both languages: with no file to
// take the words from, the start says it in its own.
struct LanguageFileFault {
  QString english;
  QString chinese;
};

// The two problems with texts are worded directly from the given problem. The others need a fresh
// look at the path, because the problem alone does not carry the system's reason.
LanguageFileFault languageFileFault(const QString &path, LanguageFileProblem problem) {
  switch (problem) {
  case LanguageFileProblem::LacksWindowTexts:
    return {QStringLiteral("lacks the texts of the main window."),
            QStringLiteral("缺少主窗口的文字。")};
  case LanguageFileProblem::LacksMessageTexts:
    return {QStringLiteral("lacks texts of the program's messages and questions."),
            QStringLiteral("缺少程序的提示和询问的文字。")};
  case LanguageFileProblem::None:
  case LanguageFileProblem::Unreadable:
  case LanguageFileProblem::Folder:
  case LanguageFileProblem::NotAFile:
    break;
  }
  QString reason;
  const FileStanding standing = fileStanding(path, &reason);
  const QString english = startFileProblem(standing, reason);
  switch (standing) {
  case FileStanding::Missing:
    return {english, QStringLiteral("不存在。")};
  case FileStanding::Folder:
    return {english, QStringLiteral("是文件夹，不是文件。")};
  case FileStanding::NotAFile:
    return {english, QStringLiteral("不是文件。")};
  case FileStanding::Unreadable:
    return {english, QStringLiteral("无法读取：%1。").arg(reason)};
  case FileStanding::File:
    break;
  }
  // Reached when the path is a plain, readable file after all, so the fault must lie in its
  // content.
  return {QStringLiteral("is empty or holds no texts."), QStringLiteral("为空或没有文字。")};
}

std::array<byte, kFeatureFlagBytes> featureFlagBytes() {
  std::array<byte, kFeatureFlagBytes> bytes{};
  const auto &flags = state().RadioFeatureFlags;
  for (std::size_t i = 0; i < flags.size(); ++i) {
    // The cast to unsigned keeps the bit pattern of a negative flag, and the low byte goes first:
    // -2 is 0xFFFE and is stored as FE FF. The array has room for four flags of two bytes.
    const auto v = static_cast<std::uint16_t>(flags[i]);
    bytes[2 * i] = static_cast<byte>(v & 0xFF);
    bytes[2 * i + 1] = static_cast<byte>(v >> 8);
  }
  return bytes;
}

} // namespace

StartupHooks &startupHooks() {
  static StartupHooks hooks;
  return hooks;
}

QWidget *mainWindow() {
  return mainWindowSlot().get();
}

void destroyMainWindow() {
  mainWindowSlot().reset();
}

void ResetGridEditState() {
  state().EditRow = 0;
  state().EditColumn = 0;
}

bool IsComPortPresent(int port) {
  std::vector<int> listed;
  return comPortPresent(port, &listed);
}

// 0 stands for no port, both when nothing is listed and when no hook can list them. Otherwise the
// hook's own order decides which port is first.
int GetFirstComPort() {
  if (!startupHooks().listComPorts)
    return 0;
  const std::vector<int> ports = startupHooks().listComPorts();
  return ports.empty() ? 0 : ports.front();
}

void CheckFactoryTestMode() {
  ProgramState &s = state();
  // Everything is reset before the file is looked at, so a missing or unreadable marker leaves the
  // mode at 0.
  s.TestData.fill(0);
  s.TestDataSnapshot = s.TestData;
  s.FactoryTestMode = 0;
  // Anything but a file that can be read is no marker.
  const auto bytes = platform::readFileBytes(startFilePath(StartFile::FactoryMarker), kMarkerBytes);
  if (!bytes)
    return;
  // The view is built with an explicit size because the file's bytes need not end in a null. After
  // trimming, the text must equal the marker in full for the mode to become -1.
  const std::string text = TrimNull(std::string_view(bytes->constData(), bytes->size()));
  s.FactoryTestMode = text == kFactoryMarker ? -1 : 0;
}

// The rules describe what RunStartSequence does by its own code; it does not consult this table.
// Version.ini and mysetup.ini end the start when they fail, and the two language files stand in
// for each other. A change to either side needs the same change in the other.
const std::vector<StartFileEntry> &startFiles() {
  static const std::vector<StartFileEntry> files = {
      {StartFile::Version, "Version.ini", StartFileRule::Stops},
      {StartFile::EnglishTexts, "english.ini", StartFileRule::OtherLanguage},
      {StartFile::ChineseTexts, "chinese.ini", StartFileRule::OtherLanguage},
      {StartFile::Setup, "mysetup.ini", StartFileRule::Stops},
      {StartFile::InitialData, "the initial data file", StartFileRule::AsMissing},
      {StartFile::InitialChannels, "the initial channel file", StartFileRule::AsMissing},
      {StartFile::FactoryMarker, "TestData.ini", StartFileRule::AsMissing},
      {StartFile::BatchFlags, "BatchFun.ini", StartFileRule::AsMissing},
      {StartFile::FeatureFlags, "Setting.ini", StartFileRule::AsMissing},
      {StartFile::WindowPlace, "the window's place", StartFileRule::AsMissing},
  };
  return files;
}

// The other functions here take their paths from this one place, so a file that moves is changed
// once. A value without a case gives an empty path.
QString startFilePath(StartFile file) {
  switch (file) {
  case StartFile::Version:
    return GetVersionRoot(platform::programDir()) + QStringLiteral("/Version.ini");
  case StartFile::EnglishTexts:
    return languageFileOf(kLanguageEnglish);
  case StartFile::ChineseTexts:
    return languageFileOf(kLanguageChinese);
  case StartFile::Setup:
    return platform::writableProgramFile(QStringLiteral("language/mysetup.ini"));
  case StartFile::InitialData:
    return InitFilePath(kModelName, kDefaultBandPlanIndex);
  case StartFile::InitialChannels:
    // The channel file has no path of its own: it is derived from the path of the initial data
    // file, so the two move together.
    return dataFilesOf(startFilePath(StartFile::InitialData)).channelFile;
  case StartFile::FactoryMarker:
    return platform::programFile(QStringLiteral("TestData.ini"));
  case StartFile::BatchFlags:
    return platform::writableProgramFile(QStringLiteral("BatchFun.ini"));
  case StartFile::FeatureFlags:
    return platform::writableProgramFile(QStringLiteral("Setting.ini"));
  case StartFile::WindowPlace:
    return platform::settingsStoreFile();
  }
  return QString();
}

QString mySetupFile() {
  return startFilePath(StartFile::Setup);
}

// The caller may pass a null failure; where it is given, it is set only when the write fails.
bool writeMySetupKey(const QString &key, const QString &value, QString *failure) {
  const QString file = mySetupFile();
  platform::FileFault why;
  if (platform::writeProfileString(file, QStringLiteral("language"), key, value, &why))
    return true;
  if (failure)
    *failure = fileFailure(file, fileFaultText(why));
  return false;
}

QString settingFile() {
  return startFilePath(StartFile::FeatureFlags);
}

QString batchFlagsFile() {
  return startFilePath(StartFile::BatchFlags);
}

bool ReadMySetup(QString *error) {
  // The language is chosen by now: the reasons come in it.
  const QString file = mySetupFile();
  const QString shown = QDir::toNativeSeparators(file);
  platform::FileFault why;
  // Tested before any key is read, so an unreadable file is reported as such and not as an invalid
  // IsFirstRun.
  if (!platform::canReadFile(file, &why)) {
    if (error)
      *error = messageText(MessageText::SetupFileUnusable).arg(shown, fileFaultText(why));
    return false;
  }
  auto badKey = [&](const QString &key) {
    if (error)
      *error = messageText(MessageText::SetupKeyInvalid).arg(shown, key);
    return false;
  };

  ProgramState &s = state();
  const auto firstRun = readTruth(mySetupKey(QStringLiteral("IsFirstRun")));
  if (!firstRun)
    return badKey(QStringLiteral("IsFirstRun"));
  s.IsFirstRun = *firstRun;
  mySetupKey(QStringLiteral("Skin")); // read, as always, and not used

  struct NumericKey {
    const char *key;
    int16 ProgramState::*field;
  };
  // Each key is paired with the state field it fills, so another 16-bit setting needs only a line
  // here. Every key is required: one that does not read as a 16-bit number ends the start.
  const NumericKey keys[] = {
      {"comPort", &ProgramState::ComPortNumber},
      {"Handshaking", &ProgramState::ComHandshaking},
      {"StopBit", &ProgramState::ComStopBits},
      {"FactoryFres", &ProgramState::FactoryFres},
  };
  for (const NumericKey &k : keys) {
    const QString key = QString::fromLatin1(k.key);
    const auto value = readInt16(mySetupKey(key));
    if (!value)
      return badKey(key);
    // Values are stored as they are read, so an invalid StopBit leaves comPort and Handshaking
    // already set in the state when the function returns false.
    s.*k.field = *value;
  }
  return true;
}

bool WriteMySetupAfterStart() {
  const ProgramState &s = state();
  const QString file = mySetupFile();
  const QString section = QStringLiteral("language");
  // A key whose text stays as it is is not written: a start that changes
  // nothing leaves the file untouched.
  bool ok = true;
  // The write stands to the left of "&& ok", so it is carried out whatever happened before, and a
  // later success cannot hide an earlier failure. Only the file gets the "0"; IsFirstRun keeps its
  // value in the state for the rest of this run.
  if (s.IsFirstRun)
    ok = platform::writeProfileString(file, section, QStringLiteral("IsFirstRun"),
                                      QStringLiteral("0")) &&
         ok;
  const QString port = QString::number(s.ComPortNumber);
  // The texts are compared, not the numbers: a stored "03" is rewritten as "3".
  if (mySetupKey(QStringLiteral("comPort")) != port)
    ok = platform::writeProfileString(file, section, QStringLiteral("comPort"), port) && ok;
  if (!ok)
    qWarning().noquote() << "Cannot write" << QDir::toNativeSeparators(file);
  return ok;
}

bool LoadFeatureFlags() {
  ProgramState &s = state();
  // Cleared first, so each failure below leaves all flags at 0. RunStartSequence relies on this,
  // as it goes on without looking at the result.
  s.RadioFeatureFlags.fill(0);
  const QString path = settingFile();
  // A missing file is left behind empty, as the flags file always was.
  if (platform::lookUp(path).isMissing()) {
    // O_EXCL makes the call fail if the file has appeared since the lookup, instead of opening
    // that file for writing. A newly made empty file counts as success, with all flags 0.
    const int made = platform::openForWriting(path, O_CREAT | O_EXCL);
    if (made >= 0)
      ::close(made);
    return made >= 0;
  }
  // Anything else but a file (a pipe, a folder) reads as a file that cannot
  // be read, and is left as it is.
  const auto read = platform::readFileBytes(path, kFeatureFlagBytes);
  if (!read)
    return false;
  const QByteArray &bytes = *read;
  for (std::size_t i = 0; i < s.RadioFeatureFlags.size(); ++i) {
    const auto at = static_cast<qsizetype>(2 * i);
    // A byte past the end of a short file counts as 0: from a file of three bytes the second flag
    // gets its low byte only, and the flags after it are 0.
    const auto lo = at < bytes.size() ? static_cast<byte>(bytes.at(at)) : byte{0};
    const auto hi = at + 1 < bytes.size() ? static_cast<byte>(bytes.at(at + 1)) : byte{0};
    s.RadioFeatureFlags[i] = static_cast<int16>(static_cast<std::uint16_t>(lo | hi << 8));
  }
  return true;
}

bool SaveFeatureFlags() {
  const QString path = settingFile();
  // The flags are the first record; anything after it is kept.
  QByteArray bytes;
  if (!platform::lookUp(path).isMissing()) {
    const auto read = platform::readFileBytes(path, std::numeric_limits<qint64>::max());
    // An existing file that cannot be read is not replaced, since whatever follows the flags in it
    // would be lost.
    if (!read)
      return false;
    bytes = *read;
  }
  const auto flags = featureFlagBytes();
  // A short file grows to the full record; a longer one is not cut. With 20 bytes in the file,
  // bytes 0 to 7 are replaced and bytes 8 to 19 are written back as they were.
  if (bytes.size() < kFeatureFlagBytes)
    bytes.resize(kFeatureFlagBytes);
  std::copy(flags.begin(), flags.end(), bytes.begin());
  return writeFileAtomically(path, bytes);
}

bool ChooseUsableLanguage(QString *error) {
  const int wanted = state().LanguageIndex;
  const QString wantedFile = languageFileOf(wanted);
  const LanguageFileProblem problem = languageFileProblem(wantedFile);
  if (problem == LanguageFileProblem::None)
    return true;
  // Any index other than Chinese falls back to Chinese, so this is right only as long as there are
  // two languages.
  const int other = wanted == kLanguageChinese ? kLanguageEnglish : kLanguageChinese;
  const QString otherFile = languageFileOf(other);
  if (isLanguageFileUsable(otherFile)) {
    // The texts of the message come from the file the program goes on with.
    setLanguage(other);
    platform::showMessage(languageFileProblemText(problem) + u'\n' + shownPath(wantedFile) + u'\n' +
                              messageText(MessageText::LanguageFileInstead) + u'\n' +
                              shownPath(otherFile),
                          platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
    return true;
  }
  // No file to take the texts from: both languages, fixed, each file named
  // with what keeps it from serving.
  if (error) {
    // The second file is examined again to get its own reason. All the texts then go into a single
    // arg call, which replaces the markers in one pass, so a "%3" inside a path is not taken for a
    // marker.
    const LanguageFileFault wantedFault = languageFileFault(wantedFile, problem);
    const LanguageFileFault otherFault =
        languageFileFault(otherFile, languageFileProblem(otherFile));
    *error = QStringLiteral("No language file serves the program's texts:\n%1 %2\n%3 %4\n"
                            "The program cannot start.\n"
                            "没有可用的语言文件：\n%1 %5\n%3 %6\n程序无法启动。")
                 .arg(shownPath(wantedFile), wantedFault.english, shownPath(otherFile),
                      otherFault.english, wantedFault.chinese, otherFault.chinese);
  }
  return false;
}

bool RunStartSequence() {
  ProgramState &s = state();
  QString error;

  // This comes before any language is set, so the version check cannot count on the language
  // texts.
  if (!ReadVersionIni(&error)) {
    stopStart(error);
    return false;
  }

  s.HelpAvailable = 0;
  s.PrintAvailable = 0;
  s.InitModeFlag = 0;
  s.NoEcho = -1;
  s.CommEnabled = -1;

  // Numbers are read and written in the C locale throughout (runProgram);
  // nothing of the user's settings changes.

  setLanguage(startLanguage());
  // Must come before ReadMySetup, whose error messages are taken from the language chosen here.
  if (!ChooseUsableLanguage(&error)) {
    stopStart(error);
    return false;
  }

  s.CurrentSlot = 0;
  s.PasswordText.clear();
  s.FmLowLimit = kFmLowLimit;
  s.FmHighLimit = kFmHighLimit;
  // The model, the band plan and the software version are constants of the program; nothing in
  // mysetup.ini changes them.
  s.RadioModel = kModelName;
  s.ModelName = kModelName;
  s.ModelShownName = ModelDisplayName(s.ModelName);
  s.BandPlanIndex = kDefaultBandPlanIndex;
  s.BandPlanText = GetBandPlanText(s.BandPlanIndex);
  s.RadioVersion = kSoftwareVersion;
  ParseBandPlan();

  s.EchoSkip = 0;
  s.ReadBlockLength = 16;
  s.WriteBlockLength = 16;

  // There is no Windows 6.0 here; its special port handling never applies.
  s.IsVista = 0;

  if (!ReadMySetup(&error)) {
    stopStart(error);
    return false;
  }
  // IsComPortPresent, then GetFirstComPort over the same list.
  if (std::vector<int> listed; !comPortPresent(s.ComPortNumber, &listed))
    s.ComPortNumber = static_cast<int16>(listed.empty() ? 0 : listed.front());
  // Must follow the choice of the port, so that the file gets the port really in use: with comPort
  // 5 absent and ports 3 and 4 listed, 3 is taken and stored. A failed write is only logged, and
  // the start goes on.
  WriteMySetupAfterStart();

  ResetGridEditState();
  installInitFileLoaders();
  MakeNewData();
  InitEmbeddedInfo();
  InitMessageTables();
  InitButtonCaptions();

  // Each hook may be empty. An empty one is skipped, except for the factory test, which then falls
  // back to the function in this file.
  StartupHooks &hooks = startupHooks();
  if (hooks.initPrintText)
    hooks.initPrintText();
  if (hooks.checkFactoryTestMode)
    hooks.checkFactoryTestMode();
  else
    CheckFactoryTestMode();
  if (hooks.loadBatchFlags)
    hooks.loadBatchFlags();

  LoadFeatureFlags();
  return true;
}

bool Main() {
  if (!RunStartSequence())
    return false;
  StartupHooks &hooks = startupHooks();
  // A hook that returns null is treated like a missing one, so there is a window to show in either
  // case.
  std::unique_ptr<QWidget> window = hooks.createMainWindow ? hooks.createMainWindow() : nullptr;
  if (!window)
    window = defaultMainWindow();
  // The slot is filled before the window is shown, so code that runs while it is being shown
  // already finds it through mainWindow().
  mainWindowSlot() = std::move(window);
  mainWindowSlot()->show();
  return true;
}

int runProgram(int argc, char **argv) {
  // Declared before the application object, so it is also destroyed after it. The wait below comes
  // before Main, and so before the first message or window of the start.
  platform::FontConfigurationWarmUp fonts;
  QApplication app(argc, argv);
  platform::useProgramStyle();
  QCoreApplication::setApplicationName(platform::kAppTitle);
  // Needs the application object above, because Qt cannot make pixmaps without one.
  QApplication::setWindowIcon(programWindowIcon());
  platform::setUpProcess();
  fonts.wait();
  // A named object, so it lives until this function returns; an unnamed one would be destroyed at
  // the end of this line.
  const platform::ApplicationWarmUp warmUp;
  if (!Main())
    return 1;
  const int code = QApplication::exec();
  // Widgets must go before the application object does. The slot is static and would otherwise
  // outlive app, which ends with this function.
  destroyMainWindow();
  return code;
}

} // namespace kt36
