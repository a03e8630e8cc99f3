#include "link/operations.h"

#include "core/channelvalues.h"
#include "core/datafiles.h"
#include "core/langtext.h"
#include "core/messages.h"
#include "core/messagetexts.h"
#include "core/state.h"
#include "core/uihooks.h"
#include "link/FrmEMG.h"
#include "link/FrmProgress.h"
#include "link/commdata.h"
#include "link/embedded.h"
#include "link/frames.h"
#include "link/linkhost.h"
#include "link/probe.h"
#include "link/radioimage.h"
#include "link/radiomap.h"
#include "link/session.h"
#include "platform/msgbox.h"
#include "platform/serial.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace kt36 {

namespace {

MessageText failureTextOf(int operation) {
  switch (operation) {
  case kCommRead:
    return MessageText::ReadFailed;
  case kCommWrite:
    return MessageText::WriteFailed;
  default:
    return MessageText::InfoReadFailed;
  }
}

// Values the radio may not use (frequencies outside its bands, names with
// control characters, every field outside the values its control offers) go
// to the radio as they are only once the user has seen them named.
QString valuesAsStoredWriteWarning() {
  const ProgramState &s = state();
  const QStringList channels =
      describeValueFaults(s.WorkingData, s.ChannelList, kFaultsAskedByWrite);
  if (channels.isEmpty())
    return QString();
  return (QStringList{messageText(MessageText::AsStoredHead)} + channels)
      .join(QStringLiteral("\r\n"));
}

// The end of a read: its success, then what the radio held outside the values
// this program offers, which the records keep as read (the embedded
// information among them).
void showReadReport() {
  ProgramState &s = state();
  const QStringList faults =
      describeValueFaults(s.WorkingData, s.ChannelList, kFaultsNamedByOpen,
                          radioMapFaults({&s.WorkingData, &s.ChannelList, &s.EmbeddedInfo}));
  if (faults.isEmpty()) {
    platform::showMessage(messageText(MessageText::ReadDone));
    return;
  }
  platform::showMessage(
      (QStringList{messageText(MessageText::ReadDone), messageText(MessageText::KeptAsReadHead)} +
       faults)
          .join(QStringLiteral("\r\n")),
      platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
}

// What the write's question says before it asks, each warning on its lines.
QString writeWarnings() {
  QStringList warnings{incompleteChannelFileWarning(), valuesAsStoredWriteWarning()};
  warnings.removeAll(QString());
  return warnings.join(QStringLiteral("\r\n"));
}

} // namespace

RadioOperations::RadioOperations(LinkHost &host, RadioImage &image)
    : host_(host), image_(image), context_(std::make_unique<QObject>()) {
  keepReservedOfRead();
  SessionHooks &h = host_.session().hooks();
  h.handshakeSent = [this] { progressPercent_ = 0; };
  h.connected = [this] {
    if (progress_)
      progress_->SetProgressValue(0);
  };
  h.stepProgress = [this] { StepCommProgress(); };
  h.planReadSecondPart = [this] { plan_.PlanReadTransfer(1, image_); };
  h.skipEmptyBlocks = [this](int address) { return plan_.SkipEmptyBlocks(address); };
  h.finished = [this](int operation, bool success) { finishOperation(operation, success); };
  h.testDataRead = [this](std::span<const std::uint8_t, 16> received) {
    receivedTestData_.emplace();
    std::copy(received.begin(), received.end(), receivedTestData_->begin());
  };
}

RadioOperations::~RadioOperations() {
  SessionHooks &h = host_.session().hooks();
  h.handshakeSent = nullptr;
  h.connected = nullptr;
  h.stepProgress = nullptr;
  h.planReadSecondPart = nullptr;
  h.skipEmptyBlocks = nullptr;
  h.finished = nullptr;
  h.testDataRead = nullptr;
}

LinkSession &RadioOperations::session() {
  return host_.session();
}

PortProbe &RadioOperations::probe() {
  if (!probe_)
    probe_ = std::make_unique<PortProbe>();
  return *probe_;
}

void RadioOperations::setProbe(std::unique_ptr<PortProbe> probe) {
  probe_ = std::move(probe);
}

bool RadioOperations::isBusy() const {
  return busy_ || host_.session().isBusy() || (probe_ && probe_->isRunning());
}

void RadioOperations::setBusy(bool busy) {
  if (busy_ == busy)
    return;
  busy_ = busy;
  if (busyListener_)
    busyListener_(busy);
}

bool RadioOperations::startOperation(int operation) {
  setBusy(true);
  if (!session().StartCommOperation(operation)) {
    setBusy(false);
    return false;
  }
  return true;
}

// ---- Commands ----------------------------------------------------------------------

bool RadioOperations::confirmOperation(const LangTexts &question, const QString &warning) {
  const QString text = warning.isEmpty() ? inLanguage(question)
                                         : warning + QStringLiteral("\r\n") + inLanguage(question);
  const auto icon =
      warning.isEmpty() ? platform::MsgIcon::Question : platform::MsgIcon::Exclamation;
  if (platform::showMessage(text, platform::MsgButtons::OkCancel, icon) == platform::MsgResult::Ok)
    return true;
  abandonOperation();
  return false;
}

void RadioOperations::abandonOperation() {
  session().CancelOperation();
  setBusy(false);
}

void RadioOperations::mnuProRead_Click(QWidget *owner) {
  if (isBusy())
    return;
  const QString offer = messageText(MessageText::SaveOffer);
  if (IsDataChanged()) {
    const auto answer = platform::showMessage(offer, platform::MsgButtons::YesNoCancel,
                                              platform::MsgIcon::Exclamation);
    // The user asked to keep the changes: a save that did not happen (its
    // dialog cancelled, the file not written) must not be followed by a read
    // that replaces them.
    if (answer == platform::MsgResult::Yes && saveCommand_ && !saveCommand_())
      return;
  }
  if (!startOperation(kCommRead) || !confirmOperation(messageTables().MsgReadConfirm))
    return;
  InitRadioImage(image_);
  plan_.PlanReadTransfer(0, image_);
  receivedTestData_.reset();
  runUnderProgress(kCommRead, owner);
}

void RadioOperations::MnuProWrite_Click(QWidget *owner) {
  if (isBusy())
    return;
  // Data opened from a channel file that was not whole would leave the
  // radio with only the channels found, and values the radio may not use
  // would go out as they are: the question says so first.
  if (!startOperation(kCommWrite) ||
      !confirmOperation(messageTables().MsgWriteConfirm, writeWarnings()))
    return;
  InitRadioImage(image_);
  std::copy(reservedOfLastRead_.begin(), reservedOfLastRead_.end(),
            image_.bytes.begin() + memmap::kReservedKept.start);
  // A failing encoder has shown its own message; the write does not start.
  const bool encoded = SetCommData(image_);
  plan_.PlanWriteTransfer(state());
  if (!encoded) {
    abandonOperation();
    return;
  }
  runUnderProgress(kCommWrite, owner);
}

void RadioOperations::ReadRMGDataFromRadio(QWidget *owner) {
  if (isBusy())
    return;
  if (!startOperation(kCommInfoRead))
    return;
  owner_ = owner;
  InitRadioImage(image_);
  session().BeginSession();
}

void RadioOperations::SearchPortAndRun(int operation, std::vector<int> candidates, QWidget *owner) {
  if (isBusy() || operation < kCommRead || operation > kCommInfoRead)
    return;
  setBusy(true);
  QPointer<QWidget> guardedOwner(owner);
  const bool hadOwner = owner != nullptr;
  probe().Start(std::move(candidates), operation,
                [this, operation, guardedOwner, hadOwner](PortProbe::Outcome outcome) {
                  // The operation runs once the probe's handlers have returned.
                  QTimer::singleShot(0, context_.get(), [=, this] {
                    setBusy(false);
                    if (outcome == PortProbe::Outcome::NotFound) {
                      platform::showMessage(messageText(failureTextOf(operation)));
                      return;
                    }
                    if (hadOwner && !guardedOwner)
                      return; // the window that asked is gone
                    QWidget *owner = guardedOwner.data();
                    if (operation == kCommRead)
                      mnuProRead_Click(owner);
                    else if (operation == kCommWrite)
                      MnuProWrite_Click(owner);
                    else
                      ReadRMGDataFromRadio(owner);
                  });
                });
}

// ---- Progress ----------------------------------------------------------------------

void RadioOperations::runUnderProgress(int operation, QWidget *owner) {
  FrmProgress window(operation, owner);
  progress_ = &window;
  owner_ = owner;
  window.setCancelHandler([this] { CancelFromProgress(); });
  // The session starts once the window is up, so its end always finds the
  // window open and can close it.
  QTimer::singleShot(0, &window, [this] {
    if (session().isBusy())
      session().BeginSession();
  });
  if (progressRunner_)
    progressRunner_(window);
  else
    window.exec();
  progress_ = nullptr;
  // A window that closed while the transfer still runs cancels it.
  if (session().isBusy())
    CancelFromProgress();
}

void RadioOperations::StepCommProgress() {
  ++plan_.BlocksDone;
  const int percent = std::min(ProgressPercentOf(plan_.BlocksDone, plan_.BlocksTotal), 100);
  if (percent == progressPercent_)
    return;
  progressPercent_ = percent;
  if (progress_ && progress_->isVisible())
    progress_->SetProgressValue(percent);
}

void RadioOperations::CancelFromProgress() {
  LinkSession &s = session();
  if (!s.isBusy()) {
    if (progress_) {
      FrmProgress *window = progress_;
      progress_ = nullptr;
      window->closeByFinish();
    }
    return;
  }
  host_.WaitTimer().stop();
  host_.TimerReset().stop();
  platform::SerialLink &port = host_.port();
  if (port.isOpen()) {
    // Best effort: the radio leaves programming mode instead of waiting for
    // the next frame. Nothing is awaited.
    port.clearBuffers();
    QString reason;
    port.write(EndFrame(), &reason);
  }
  s.FinishCommOperation(false);
}

// ---- The end of every operation ---------------------------------------------------

void RadioOperations::keepReservedOfRead() {
  std::copy_n(image_.bytes.begin() + memmap::kReservedKept.start, reservedOfLastRead_.size(),
              reservedOfLastRead_.begin());
}

void RadioOperations::finishOperation(int operation, bool success) {
  if (progress_) {
    FrmProgress *window = progress_;
    progress_ = nullptr;
    window->closeByFinish();
  }
  setBusy(false);
  ProgramState &s = state();
  // The test bytes a read received become the user's data only with the rest
  // of the radio's data.
  const auto receivedTestData = std::exchange(receivedTestData_, std::nullopt);
  if (!success) {
    QString failure = messageText(failureTextOf(operation));
    // Stopped part-way (cancelled, the connection lost, the radio silent):
    // the radio holds some of the new data and some of the old.
    if (operation == kCommWrite && session().DataFrameSent())
      failure += QStringLiteral("\n") + messageText(MessageText::WriteLeftPartial);
    platform::showMessage(failure);
    return;
  }
  switch (operation) {
  case kCommRead:
    if (receivedTestData)
      s.TestData = *receivedTestData;
    keepReservedOfRead();
    AdoptRadioIdentity();
    GetCommData(image_);
    s.UntitledFlag = -1;
    s.DataFilePath = QStringLiteral("new.dat");
    SaveDataSnapshot();
    ui::ReShowListByData();
    ui::ReShowRadioListByData();
    showReadReport();
    return;
  case kCommWrite:
    platform::showMessage(messageText(MessageText::WriteDone));
    return;
  case kCommInfoRead:
    GetCommDataByEmbedded(image_);
    if (infoViewer_)
      infoViewer_(owner_);
    else
      ShowFrmEMG(owner_);
    return;
  default:
    return;
  }
}

} // namespace kt36
