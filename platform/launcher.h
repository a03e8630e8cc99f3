#pragma once

// Starting another program (a version switch) goes through this service so
// tests can see what would be started without starting it.

#include <QString>
#include <QStringList>
#include <vector>

namespace kt36::platform {

struct FileFault;

class ProcessLauncher {
public:
  virtual ~ProcessLauncher() = default;
  // Starts the program detached; false when it could not be started.
  virtual bool startDetached(const QString &program, const QStringList &arguments = {}) = 0;
  // Ends this process at once, without the closing steps of the main window.
  virtual void endThisProcess() = 0;
};

// Why a program could not be started, as its file shows it: what stands
// under its name where that is no file (nothing there, a folder, a loop of
// links...), EACCES for a file that may not be run; none where the file
// shows nothing against it.
FileFault programStartFault(const QString &program);

ProcessLauncher &processLauncher();
void setProcessLauncher(ProcessLauncher *launcher); // nullptr restores the real one

// Test double: records what it was asked to start and whether the process
// would have ended; startDetached answers `startSucceeds`.
class RecordingLauncher : public ProcessLauncher {
public:
  RecordingLauncher();
  ~RecordingLauncher() override;
  bool startDetached(const QString &program, const QStringList &arguments) override;
  void endThisProcess() override { ended = true; }
  bool startSucceeds = true;
  bool ended = false;
  std::vector<QString> started;              // programs, in order
  std::vector<QStringList> startedArguments; // their arguments, same order
};

} // namespace kt36::platform
