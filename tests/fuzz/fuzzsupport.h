#pragma once

// What every fuzz harness shares: a scratch installation of the program that
// lives for the whole run, message boxes and program starts that never reach
// the screen or the system, and the split of one input into several files.

#include "platform/launcher.h"
#include "platform/msgbox.h"
#include "platform/paths.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace fuzz {

// Several files in one input: the parts between separators, in order. Seeds
// are files joined with it; the harnesses' dictionaries carry it.
inline const QByteArray kSeparator = QByteArrayLiteral("@@KT36@@");

inline QByteArrayList splitInput(const std::uint8_t *data, std::size_t size) {
  const QByteArray all(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  QByteArrayList parts;
  qsizetype from = 0;
  for (qsizetype at = all.indexOf(kSeparator); at >= 0; at = all.indexOf(kSeparator, from)) {
    parts.append(all.mid(from, at - from));
    from = at + kSeparator.size();
  }
  parts.append(all.mid(from));
  return parts;
}

// A version file that knows this program's own data and firmware and one
// firmware of another program version.
inline const QByteArray kVersionIni = QByteArrayLiteral(
    "[Version]\nSoftVersionCount=2\nFirmVersionCount=2\n[Soft]\nVersion0=V100\nVersion1=V101\n"
    "[Firm]\nFirm0=V100V100\nFirm1=V101V102\n");

// The part n of an input; empty when it has fewer.
inline QByteArray part(const QByteArrayList &parts, qsizetype n) {
  return n < parts.size() ? parts[n] : QByteArray();
}

// Answers every box with its last button (Cancel, No) or OK, so that no
// question loops; records nothing.
class SilentMessageBox : public kt36::platform::MessageBoxService {
public:
  kt36::platform::MsgResult show(const QString &, kt36::platform::MsgButtons buttons,
                                 kt36::platform::MsgIcon, const QString &) override {
    using kt36::platform::MsgButtons;
    using kt36::platform::MsgResult;
    switch (buttons) {
    case MsgButtons::Ok:
      return MsgResult::Ok;
    case MsgButtons::YesNo:
      return answerYes ? MsgResult::Yes : MsgResult::No;
    case MsgButtons::RetryCancel:
      return answerRetry ? MsgResult::Retry : MsgResult::Cancel;
    default:
      return MsgResult::Cancel;
    }
  }
  bool answerYes = false;
  bool answerRetry = false;
};

// Starts nothing, ends nothing.
class NoLauncher : public kt36::platform::ProcessLauncher {
public:
  bool startDetached(const QString &, const QStringList &) override { return false; }
  void endThisProcess() override {}
};

// The run's environment, made once: an application object, a scratch program
// folder below a scratch version root, the silent boxes and launcher.
class Environment {
public:
  static Environment &get() {
    static Environment env;
    return env;
  }
  SilentMessageBox box;
  NoLauncher launcher;
  QString root() const { return dir_.path(); }
  QString programDir() const { return dir_.path() + QStringLiteral("/V100"); }
  QString programFile(const QString &relative) const { return programDir() + u'/' + relative; }
  void write(const QString &path, const QByteArray &bytes) const {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
      f.write(bytes);
  }

private:
  Environment() {
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
      app_ = std::make_unique<QCoreApplication>(argc, argv);
    QDir().mkpath(programDir() + QStringLiteral("/language"));
    kt36::platform::setProgramDirForTests(programDir());
    kt36::platform::setUserDataDirForTests(dir_.path() + QStringLiteral("/user"));
    kt36::platform::setMessageBoxService(&box);
    kt36::platform::setProcessLauncher(&launcher);
  }
  // Files in memory where the system has such a folder: the harnesses write
  // and flush files for every input.
  static QString scratchBase() {
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    return shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
  }
  std::unique_ptr<QCoreApplication> app_;
  QTemporaryDir dir_{scratchBase() + QStringLiteral("/kt36-fuzz-XXXXXX")};
};

} // namespace fuzz
