// The frame of a link session's operation: starting it (port opened, state
// reset), beginning and cancelling it, finishing it with its outcome; sending
// a new frame, and the failures that end an operation at once (port not
// opened, connection lost). Also the port's error event and the end of the
// band-plan pause.
//
// The rest of the session lives beside it: session_steps.cpp (which step
// follows which), session_handshake.cpp (handshake, identity, password, END),
// session_firstconnection.cpp (test data and band plan of a write's first
// connection), session_transfer.cpp (the block transfer),
// session_replies.cpp (what arrives and which frame it answers) and
// session_resend.cpp (time-outs, retries, resend requests, read-backs).

#include "link/session_internal.h"

#include "core/langtext.h"
#include "core/messagetexts.h"
#include "core/state.h"
#include "platform/msgbox.h"

namespace kt36 {

namespace {

// An information read ends with the last byte of its last block.
constexpr int kInfoEnd = memmap::kInfoLastBlock + kBlockLength - 1;

// A language text with the system's reason on a line of its own.
void showWithReason(MessageText head, const QString &reason) {
  QString text = messageText(head);
  if (!reason.isEmpty())
    text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + reason;
  platform::showMessage(text);
}

void showPortFailure(const QString &reason) {
  showWithReason(MessageText::PortFailure, reason);
}

} // namespace

LinkSession::LinkSession(platform::SerialLink &port, LinkTimer &waitTimer, LinkTimer &timerReset,
                         std::span<std::uint8_t> radioImage)
    : port_(port), wait_(waitTimer), reset_(timerReset), image_(radioImage) {}

LinkSession::~LinkSession() = default;

bool LinkSession::StartCommOperation(int operation) {
  switch (operation) {
  case kCommRead:
    end_ = kLastBlockAddress;
    base_ = memmap::kReadFirstBlock;
    break;
  case kCommWrite:
    end_ = kLastBlockAddress;
    base_ = memmap::kWriteFirstBlock;
    break;
  case kCommInfoRead:
    end_ = kInfoEnd;
    base_ = memmap::kReadFirstBlock;
    break;
  default:
    return false;
  }
  operation_ = operation;
  address_ = base_ - kBlockLength;
  ++generation_;
  wait_.stop();
  reset_.stop();
  state().CommEnabled = -1;
  state_ = kIdle;
  factoryPass_ = false;
  dataFrameSent_ = false;
  bandPlanWritten_ = false;
  resumeBlock_ = false;
  expectedMemoryAddress_ = -1;
  awaited_ = Awaited::Nothing;
  lastFrame_.clear();
  unanswered_.clear();
  dropHeldReply();
  heldAtTimeout_.clear();
  echoLeft_ = 0;
  replySetAside_ = false;
  readBackOf_.clear();
  readBackFor_ = Awaited::Nothing;
  lastPortError_.clear();
  port_.close();
  ResetCommRetries();
  portNumber_ = state().ComPortNumber;
  QString reason;
  if (!port_.open(portNumber_, &reason)) {
    operation_ = kCommIdle;
    showPortFailure(reason);
    return false;
  }
  port_.setReceiveThreshold(1);
  if (hooks_.handshakeSent)
    hooks_.handshakeSent();
  return true;
}

void LinkSession::BeginSession() {
  if (operation_ == kCommWrite)
    SendFactoryHandshake();
  else if (operation_ != kCommIdle)
    SendProgramHandshake();
}

void LinkSession::CancelOperation() {
  wait_.stop();
  reset_.stop();
  port_.close();
  state_ = kIdle;
  operation_ = kCommIdle;
  awaited_ = Awaited::Nothing;
  ++generation_;
}

void LinkSession::FinishCommOperation(bool success) {
  const int operation = operation_;
  wait_.stop();
  // A failure during the band-plan pause must not leave replies switched off
  // or the pause running into the next operation.
  reset_.stop();
  state().CommEnabled = -1;
  port_.close();
  state_ = kIdle;
  operation_ = kCommIdle;
  awaited_ = Awaited::Nothing;
  ++generation_;
  if (operation != kCommIdle && hooks_.finished)
    hooks_.finished(operation, success);
}

bool LinkSession::sendFrame(const QByteArray &frame, int replyLength, Awaited awaited,
                            bool isDataFrame) {
  if (stepOf(awaited) != stepOf(awaited_))
    stepRetries_ = kFrameAttempts;
  takePendingInput();
  if (frame != lastFrame_)
    replySetAside_ = false;
  awaited_ = awaited;
  lastFrame_ = frame;
  lastReplyLength_ = replyLength;
  lastFrameIsData_ = isDataFrame;
  resendRequests_ = 0;
  dataFrameSent_ = dataFrameSent_ || isDataFrame;
  FrameSender sender(port_, wait_);
  QString reason;
  if (!sender.send(frame, replyLength, &reason, FrameSender::PendingInput::AlreadyTaken)) {
    sendFailed(reason);
    return false;
  }
  echoLeft_ = state().EchoSkip;
  noteFrameSent(frame, replyLength);
  setReplyThreshold();
  return true;
}

void LinkSession::sendFailed(const QString &reason) {
  // The port had been open: what failed is the connection, not the opening.
  const QString why = port_.isOpen() || lastPortError_.isEmpty() ? reason : lastPortError_;
  failWith(MessageText::ConnectionLost, why);
}

void LinkSession::openFailed(const QString &reason) {
  failWith(MessageText::PortFailure, reason);
}

void LinkSession::failWith(MessageText head, const QString &reason) {
  wait_.stop();
  {
    UserWait shown(*this);
    showWithReason(head, reason);
    shown.release();
    if (!shown.stillRunning())
      return;
  }
  FinishCommOperation(false);
}

void LinkSession::OnPortError(const QString &reason) {
  lastPortError_ = reason;
  if (operation_ == kCommIdle || modalDepth_ > 0)
    return;
  // The cable or the radio is gone: say so now instead of timing out step by
  // step against a closed port.
  sendFailed(reason);
}

void LinkSession::TimerReset_Timer() {
  reset_.stop();
  state().CommEnabled = -1;
  if (operation_ != kCommIdle && state_ == kBandPlanPause)
    NextCommStep();
}

} // namespace kt36
