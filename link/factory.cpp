#include "link/factory.h"

#include "core/datafiles.h"
#include "core/state.h"
#include "core/userfile.h"

#include <QFile>

namespace kt36 {

namespace {

QString &lastTestDataFile() {
  static QString path;
  return path;
}

} // namespace

QString TestDataFileName() {
  return lastTestDataFile();
}

void setTestDataFileName(const QString &path) {
  lastTestDataFile() = path;
}

bool LoadTestDataFile(const QString &path, TestDataType &buffer, QString *failure) {
  if (path.isEmpty())
    return false;
  const auto bytes = readWholeFile(path, kTestDataBytes, failure);
  if (!bytes)
    return false;
  buffer = decodeTestDataFile(*bytes);
  setTestDataFileName(path);
  return true;
}

bool SaveTestDataFile(const QString &path, const TestDataType &buffer, QString *failure) {
  if (path.isEmpty())
    return false;
  // Test data never take the place of the open data file or its channel
  // file; its test-data companion is a test-data file like any other. The
  // old file stays until the new one is complete.
  const auto open = openDataFiles();
  if (!writeUserFile(path, encodeTestDataFile(buffer), UserFileWriter::TestData, failure,
                     open ? QStringList{open->testDataFile} : QStringList{}))
    return false;
  setTestDataFileName(path);
  return true;
}

QString TestDataCompanionPath(const QString &dataFilePath) {
  if (dataFilePath.size() <= 3)
    return QString();
  // The extension is replaced the way the `.fre` companion's is: cutting four
  // characters off a name without ".dat" would name a file elsewhere.
  return companionPath(dataFilePath, QStringLiteral("ted"));
}

bool LoadTestDataCompanion(const QString &dataFilePath, TestDataType &snapshot) {
  const QString path = TestDataCompanionPath(dataFilePath);
  return !path.isEmpty() && LoadTestDataFile(path, snapshot);
}

std::optional<platform::FileContent> TestDataCompanionFile(const QString &dataFilePath,
                                                           const TestDataType &snapshot) {
  const QString path = TestDataCompanionPath(dataFilePath);
  // A name too short to carry an extension has no companion to write.
  if (path.isEmpty())
    return std::nullopt;
  return platform::FileContent{path, encodeTestDataFile(snapshot)};
}

void installTestDataCompanions() {
  setTestDataCompanionHooks({LoadTestDataCompanion, TestDataCompanionFile, setTestDataFileName});
}

} // namespace kt36
