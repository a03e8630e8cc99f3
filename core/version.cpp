/*
 * Loads the version pairs of an ini file into one table shared by the whole process, and uses them
 * to recognise a firmware version, to word a mismatch and to hand over to another installed
 * program version. ReadVersionIni has to run before the lookups, which otherwise search an empty
 * list. SwitchToVersion goes from the lookup through the save offer and the port hook to the
 * launch, and this process is ended only after the other one has started. The two hooks are kept
 * in function-local statics; an unset one is skipped or replaced by a fallback.
 */
#include "core/version.h"

#include "core/datafiles.h"
#include "core/fixedtext.h"
#include "core/langtext.h"
#include "core/messages.h"
#include "core/messagetexts.h"
#include "core/startup.h"
#include "core/state.h"
#include "core/tables.h"
#include "platform/launcher.h"
#include "platform/msgbox.h"
#include "platform/numeric.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/standing.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <limits>

namespace kt36 {

namespace {

constexpr int kVersionTextLength = 4;

VersionTables &tablesInstance() {
  static VersionTables t;
  return t;
}

std::function<void()> &closeSerialPortHook() {
  static std::function<void()> hook;
  return hook;
}

std::function<void()> &saveCommandHook() {
  static std::function<void()> hook;
  return hook;
}

QString readVersionKey(const platform::ProfileSnapshot &file, const QString &section,
                       const QString &key) {
  return TrimNull(file.read(section, key));
}

// A count of Version.ini: a 16-bit number of at least 1.
std::optional<int> readCount(const platform::ProfileSnapshot &file, const QString &key) {
  const QString text = readVersionKey(file, QStringLiteral("Version"), key);
  const auto value = platform::parseNumber(text);
  if (!value)
    return std::nullopt;
  // Rounded before the range is checked: 0.4 becomes 0 and is refused, 0.6 becomes 1 and passes.
  // The upper bound of 32767 also keeps the cast to int exact.
  const long long rounded = platform::roundHalfEven(*value);
  if (rounded < 1 || rounded > std::numeric_limits<int16>::max())
    return std::nullopt;
  return static_cast<int>(rounded);
}

// applicationFilePath needs an application object, so a fixed name stands in when there is none.
QString programFileName() {
  if (QCoreApplication::instance())
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  return QStringLiteral("kt36");
}

// Offers to save changed data before they are left behind. True when the
// switch may go on.
bool offerSaveBeforeSwitch() {
  if (!IsDataChanged())
    return true;
  const platform::MsgResult answer =
      platform::showMessage(inLanguage(messageTables().MsgFileModified),
                            platform::MsgButtons::YesNoCancel, platform::MsgIcon::Exclamation);
  if (answer == platform::MsgResult::Cancel)
    return false;
  // No gives the changes up, so the switch goes on without a save.
  if (answer == platform::MsgResult::No)
    return true;
  // The hook takes precedence over the direct write. Without it, untitled data have no file to go
  // to, and the switch stops.
  if (saveCommandHook()) {
    saveCommandHook()();
  } else if (state().UntitledFlag == 0) {
    WriteDataFile();
  } else {
    return false;
  }
  // Data that could not be saved are not given up.
  return !IsDataChanged();
}

} // namespace

VersionTables &versionTables() {
  return tablesInstance();
}

void resetVersionTables() {
  tablesInstance() = VersionTables{};
}

bool ReadVersionIni(QString *error) {
  // Set before the file is looked at, so the working data have their version even when the read
  // fails.
  state().WorkingData.Version.assign(kSoftwareVersion.toStdString());
  VersionTables &t = tablesInstance();
  // Emptied first, so a failed read leaves no pairs of an earlier one behind. CurrentVersion may
  // already be filled when a count is refused.
  t = VersionTables{};

  const QString file = startFilePath(StartFile::Version);
  auto fail = [&](const QString &why) {
    if (error)
      *error =
          QStringLiteral("The version file \"%1\" %2").arg(QDir::toNativeSeparators(file), why);
    return false;
  };
  if (const QString problem = startFileProblem(file); !problem.isEmpty())
    return fail(problem);
  // Read once: the file may list tens of thousands of versions.
  const platform::ProfileSnapshot ini(file);

  t.CurrentVersion =
      readVersionKey(ini, QStringLiteral("Version"), QStringLiteral("CurrentVersion"))
          .left(kVersionTextLength);
  const auto soft = readCount(ini, QStringLiteral("SoftVersionCount"));
  if (!soft)
    return fail(QStringLiteral("has no valid \"SoftVersionCount\" in section [Version]."));
  const auto firm = readCount(ini, QStringLiteral("FirmVersionCount"));
  if (!firm)
    return fail(QStringLiteral("has no valid \"FirmVersionCount\" in section [Version]."));
  // Stored only once both counts are valid; a failure leaves both at 0.
  t.SoftVersionCount = *soft;
  t.FirmVersionCount = *firm;

  // Keys count from 0: a count of 3 reads Version0 to Version2. Each key adds one element whatever
  // it holds, so the list's length equals the count.
  for (int i = 0; i < t.SoftVersionCount; ++i)
    t.SoftVersionList.append(
        readVersionKey(ini, QStringLiteral("Soft"), QStringLiteral("Version%1").arg(i)));
  for (int j = 0; j < t.FirmVersionCount; ++j) {
    const QString pair =
        readVersionKey(ini, QStringLiteral("Firm"), QStringLiteral("Firm%1").arg(j));
    // "V100,V210" gives "V100" and "V210"; what stands between the two halves is dropped. The
    // program version must be appended first, since the lookups step through the list by twos.
    t.VersionPairList.append(pair.left(kVersionTextLength));
    t.VersionPairList.append(pair.right(kVersionTextLength));
  }
  return true;
}

// "C:/KT/V100" gives "C:/KT", and "C:/KT/" gives "C:/KT" too. With no separator both searches
// return -1, and the path comes back unchanged.
QString ParentFolder(const QString &path) {
  const qsizetype at = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
  if (at <= 0)
    return path;
  return path.left(at);
}

QString GetVersionRoot(const QString &programFolder) {
  return ParentFolder(programFolder);
}

bool IsKnownVersionPair(const QString &soft, const QString &firm) {
  const QStringList &pairs = tablesInstance().VersionPairList;
  for (qsizetype j = 0; j + 1 < pairs.size(); j += 2)
    if (pairs[j] == soft && pairs[j + 1] == firm)
      return true;
  return false;
}

// The first match wins when several pairs list the same firmware version.
QString SoftForFirm(const QString &firm) {
  const QStringList &pairs = tablesInstance().VersionPairList;
  for (qsizetype j = 0; j + 1 < pairs.size(); j += 2)
    if (pairs[j + 1] == firm)
      return pairs[j];
  return QString();
}

QString ShownVersionText(const QString &version) {
  return version.left(2) + u'.' + version.right(2);
}

// A kind other than kVersionOfRadio gets the data file's label.
QString VersionMismatchText(const QString &soft, const QString &firm, int kind) {
  const QString crlf = QStringLiteral("\r\n");
  const MessageText label =
      kind == kVersionOfRadio ? MessageText::FirmwareLabel : MessageText::DataFileLabel;
  return messageText(MessageText::VersionMismatchHead) + crlf + messageText(label) + u' ' +
         ShownVersionText(firm) + crlf + messageText(MessageText::ProgramLabel) + u' ' +
         ShownVersionText(soft);
}

bool SwitchToVersion(const QString &firm) {
  // Looked up before anything is asked, so a firmware version without a pair never leads to a save
  // question.
  const QString soft = SoftForFirm(firm);
  if (soft.isEmpty()) {
    platform::showMessage(messageText(MessageText::NoVersionForFirmware));
    return false;
  }
  if (!offerSaveBeforeSwitch())
    return false;
  // Versions are expected side by side in folders named after them, with the same program file
  // name in each: from C:/KT/V100 a switch to V210 starts the file in C:/KT/V210.
  const QString program =
      GetVersionRoot(platform::programDir()) + u'/' + soft + u'/' + programFileName();
  // Called after the save offer, so a cancelled switch leaves the port alone, and before the
  // launch, so the new program does not find it still held.
  if (closeSerialPortHook())
    closeSerialPortHook()();
  if (!platform::processLauncher().startDetached(program, {})) {
    // Where no cause can be told, the message shows the path alone.
    const platform::FileFault why = platform::programStartFault(program);
    platform::showMessage(messageText(MessageText::VersionNotStarted).arg(ShownVersionText(soft)) +
                              u'\n' +
                              (why.none() ? QDir::toNativeSeparators(program)
                                          : fileFailure(program, fileFaultText(why))),
                          platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
    return false;
  }
  platform::processLauncher().endThisProcess();
  return true;
}

void setCloseSerialPortHook(std::function<void()> hook) {
  closeSerialPortHook() = std::move(hook);
}

void setSaveCommandHook(std::function<void()> hook) {
  saveCommandHook() = std::move(hook);
}

bool IsVersionText(const QString &version) {
  const QString v = TrimNull(version);
  // The length is tested first, so that at(0) has a character to read.
  return v.size() == kVersionTextLength && v.at(0) == u'V' && platform::IsNumeric(v.mid(1));
}

QString ModelDisplayName(const QString &name) {
  return TrimNull(name);
}

QString ModelInternalName(const QString &name) {
  return TrimNull(name);
}

} // namespace kt36
