/*
 * Starts programs and ends the process through the launcher g_launcher points to, or through the
 * Qt one when it is null. A RecordingLauncher puts itself there on construction.
 */
#include "platform/launcher.h"

#include "platform/standing.h"

#include <QFile>
#include <QProcess>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace kt36::platform {

namespace {

class QtProcessLauncher : public ProcessLauncher {
public:
  bool startDetached(const QString &program, const QStringList &arguments) override {
    return QProcess::startDetached(program, arguments);
  }
  void endThisProcess() override {
    // No closing steps run, but what was already printed must not be lost.
    // (C++ streams, kept in step with C's, write through its buffers.)
    std::fflush(nullptr);
    // Runs neither static destructors nor atexit handlers.
    std::_Exit(0);
  }
};

QtProcessLauncher &realLauncher() {
  static QtProcessLauncher launcher;
  return launcher;
}

ProcessLauncher *g_launcher = nullptr;

} // namespace

FileFault programStartFault(const QString &program) {
  const NameLookUp there = lookUp(program);
  FileFault fault = there;
  // Execute permission is asked only of a file; otherwise the fault from the look-up stands. errno
  // is read right after access() fails, before another call can change it.
  if (there.isFile() && ::access(QFile::encodeName(program).constData(), X_OK) != 0)
    fault.error = errno;
  return fault;
}

ProcessLauncher &processLauncher() {
  return g_launcher ? *g_launcher : realLauncher();
}

void setProcessLauncher(ProcessLauncher *launcher) {
  g_launcher = launcher;
}

RecordingLauncher::RecordingLauncher() {
  setProcessLauncher(this);
}

RecordingLauncher::~RecordingLauncher() {
  // A launcher installed later stays in force; only a pointer to this one is removed, since it
  // would dangle.
  if (g_launcher == this)
    setProcessLauncher(nullptr);
}

bool RecordingLauncher::startDetached(const QString &program, const QStringList &arguments) {
  started.push_back(program);
  startedArguments.push_back(arguments);
  return startSucceeds;
}

} // namespace kt36::platform
