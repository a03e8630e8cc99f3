#pragma once

// The three radio operations of the main window: read the radio into the data
// model, write the data model into the radio, read the radio's embedded
// information. Each sets up the port, runs one link session and ends in one
// place (the session's FinishCommOperation, then finishOperation here), which
// applies or reports the result and returns the link to idle.
//
// A read or a write runs under the modal progress window FrmProgress; closing
// that window cancels it. The information read runs without a window while
// the main window stays usable. While any operation runs, the radio commands
// are refused; the main window refuses its other data-changing commands
// through isBusy (mainwin/radiolink.h: isRadioBusy).

#include "core/messages.h"
#include "core/records.h"
#include "link/planner.h"
#include "link/radioimage.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QObject;

namespace kt36 {

class FrmProgress;
class LinkHost;
class LinkSession;
class PortProbe;

class RadioOperations {
public:
  // Works through the host's session, port and timers on `image` (the image
  // the host's session fills). Installs its hooks into the session; the
  // host's password and identity hooks stay.
  RadioOperations(LinkHost &host, RadioImage &image);
  ~RadioOperations();
  RadioOperations(const RadioOperations &) = delete;
  RadioOperations &operator=(const RadioOperations &) = delete;

  // ---- Commands (menus, toolbar, tree node "N9") -------------------------------
  // Offers to save changed data, opens the port, asks, then reads under the
  // progress window; returns when the read has ended.
  void mnuProRead_Click(QWidget *owner = nullptr);
  // Opens the port, asks, encodes the data model and writes it under the
  // progress window; returns when the write has ended.
  void MnuProWrite_Click(QWidget *owner = nullptr);
  // Starts the information read and returns at once; FrmEMG shows the result.
  void ReadRMGDataFromRadio(QWidget *owner = nullptr);

  // Searches the candidate ports for the radio (the serial-settings probe),
  // then runs operation 1, 2 or 3 on what it found; without any answer shows
  // the operation's failure text. Returns at once; nothing in the menus calls
  // it.
  void SearchPortAndRun(int operation, std::vector<int> candidates, QWidget *owner = nullptr);

  // Closing the progress window: the timers stop, "END" goes out when the port
  // is open, and the running read or write fails with its text.
  void CancelFromProgress();

  // One block counted in the progress pass; the open window follows.
  void StepCommProgress();

  // ---- State -----------------------------------------------------------------
  bool isBusy() const;
  int ProgressPercent() const { return progressPercent_; }
  TransferPlan &plan() { return plan_; }
  // The open progress window, nullptr when none.
  FrmProgress *progressWindow() const { return progress_; }
  LinkSession &session();
  PortProbe &probe();

  // ---- Seams -------------------------------------------------------------------
  // The main window's save command (Yes in the save offer before a read).
  void setSaveCommand(std::function<bool()> save) { saveCommand_ = std::move(save); }
  // Shows the progress window modally and returns when it has closed
  // (default: exec()). End-to-end tests bound the wait here.
  void setProgressRunner(std::function<void(FrmProgress &)> runner) {
    progressRunner_ = std::move(runner);
  }
  // Shows the embedded information after an information read (default:
  // FrmEMG, modally).
  void setInfoViewer(std::function<void(QWidget *owner)> viewer) {
    infoViewer_ = std::move(viewer);
  }
  // Told true when an operation starts and false when the link is idle again.
  void setBusyListener(std::function<void(bool busy)> listener) {
    busyListener_ = std::move(listener);
  }
  // Replaces the probe (tests give one over doubles).
  void setProbe(std::unique_ptr<PortProbe> probe);

private:
  bool startOperation(int operation);
  // Asks the operation's OK/Cancel question; Cancel ends the operation before
  // anything was sent.
  // `warning`, when there is one, comes first and makes the box a warning.
  bool confirmOperation(const LangTexts &question, const QString &warning = QString());
  void abandonOperation();
  void runUnderProgress(int operation, QWidget *owner);
  void finishOperation(int operation, bool success);
  void setBusy(bool busy);
  // Takes the image's reserved area as what the last complete read left.
  void keepReservedOfRead();

  LinkHost &host_;
  RadioImage &image_;
  TransferPlan plan_;
  int progressPercent_ = 0;
  FrmProgress *progress_ = nullptr;
  QPointer<QWidget> owner_;
  // The test bytes a factory-mode read has received, kept aside until the read
  // succeeds: a failed or cancelled read leaves TestData as it was.
  std::optional<TestDataType> receivedTestData_;
  // The reserved area as the last complete read left it (at first what the
  // image held). A write sends these bytes back: a read that failed or was
  // cancelled has put some of another radio's bytes into the image.
  std::array<std::uint8_t, memmap::kReservedKept.size> reservedOfLastRead_{};
  bool busy_ = false;
  std::unique_ptr<PortProbe> probe_;
  // Work queued for later dies with this object.
  std::unique_ptr<QObject> context_;

  std::function<bool()> saveCommand_;
  std::function<void(FrmProgress &)> progressRunner_;
  std::function<void(QWidget *)> infoViewer_;
  std::function<void(bool)> busyListener_;
};

} // namespace kt36
