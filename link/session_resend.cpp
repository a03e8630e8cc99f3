// Resending: the reply timer's time-outs and the retries each step and each
// block has, a write's resend handling (the radio's resend requests answered
// with the same frame, a doubtful acknowledgement made sure of by reading the
// block back), and the Retry/Cancel question once the attempts are used up.

#include "link/session_internal.h"

#include "core/langtext.h"
#include "core/messagetexts.h"
#include "core/state.h"
#include "platform/msgbox.h"

namespace kt36 {

namespace {

// Resend requests answered in a row for one frame before they count as a
// time-out: a radio that keeps asking must not hold the link forever.
constexpr int kMaxResendRequests = 10;

} // namespace

void LinkSession::onResendRequest() {
  if (!lastFrameIsData_)
    return;
  wait_.stop();
  if (resendRequests_ >= kMaxResendRequests) {
    WaitTimer_Timer();
    return;
  }
  ++resendRequests_;
  takePendingInput();
  FrameSender sender(port_, wait_);
  QString reason;
  if (!sender.send(lastFrame_, lastReplyLength_, &reason,
                   FrameSender::PendingInput::AlreadyTaken)) {
    sendFailed(reason);
    return;
  }
  echoLeft_ = state().EchoSkip;
  noteFrameSent(lastFrame_, lastReplyLength_);
  setReplyThreshold();
}

// The block read back after an acknowledgement that could not be told apart:
// as written, the operation goes on as if the acknowledgement had been
// certain; otherwise the frame is written again. Whatever reply for the
// address is taken here, it shows what the radio holds.
void LinkSession::onReadBack(const QByteArray &reply) {
  wait_.stop();
  if (DataFrameData(reply) == DataFrameData(readBackOf_)) {
    awaited_ = readBackFor_;
    NextCommStep();
    return;
  }
  sendFrame(readBackOf_, kAckReplyLength, readBackFor_, true);
}

void LinkSession::SendReadBack() {
  if (awaited_ != Awaited::ReadBack) {
    readBackOf_ = lastFrame_;
    readBackFor_ = awaited_;
  }
  expectedMemoryAddress_ = -1;
  sendFrame(ReadRequestFrame(DataFrameAddress(readBackOf_), kBlockLength), kDataFrameLength,
            Awaited::ReadBack, false);
}

LinkSession::Awaited LinkSession::stepOf(Awaited awaited) const {
  return awaited == Awaited::ReadBack ? readBackFor_ : awaited;
}

void LinkSession::WaitTimer_Timer() {
  wait_.stop();
  if (operation_ == kCommIdle || modalDepth_ > 0)
    return;
  // The bytes of one reply come one after the other; the start of a reply
  // whose rest has not come in a whole wait is noise and would swallow what
  // comes next.
  if (!heldReply_.isEmpty() && heldReply_ == heldAtTimeout_)
    dropHeldReply();
  heldAtTimeout_ = heldReply_;
  setReplyThreshold();
  switch (state_) {
  case kHandshaking:
    timeoutHandshakeOrIdentity(handshakeRetries_);
    return;
  case kIdentifying:
    timeoutHandshakeOrIdentity(identRetries_);
    return;
  case kCheckingPassword:
    if (--passwordRetries_ > 0) {
      SendPasswordRead();
      return;
    }
    if (operation_ == kCommInfoRead) {
      FinishCommOperation(false);
      return;
    }
    if (promptRetry()) {
      ResetCommRetries();
      RestartCommSession();
    }
    return;
  case kTransferring:
    if (stepOf(awaited_) == Awaited::Block)
      timeoutBlock();
    else
      timeoutStep(false);
    return;
  case kFactoryTestDataRead:
    timeoutStep(true);
    return;
  case kFactoryTestDataWritten:
  case kFactoryBlockRead:
    timeoutStep(false);
    return;
  case kBandPlanEnd:
  case kRestarting:
    // An "END" that gets no answer still ends the connection; go on with the
    // pause or the handshake.
    NextCommStep();
    return;
  case kEnding:
    FinishCommOperation(true);
    return;
  default:
    return;
  }
}

void LinkSession::timeoutHandshakeOrIdentity(short &retries) {
  if (--retries > 0) {
    if (state_ == kHandshaking)
      sendHandshake(factoryPass_);
    else
      SendIdentRequest();
    return;
  }
  if (operation_ == kCommInfoRead) {
    FinishCommOperation(false);
    return;
  }
  port_.close();
  if (!promptRetry())
    return;
  ResetCommRetries();
  RestartCommSession();
}

void LinkSession::timeoutStep(bool closePort) {
  if (--stepRetries_ > 0) {
    // The test data and the band-plan block are made sure of like the blocks:
    // the frames of a first connection repeat on every reconnection, so a late
    // reply can leave their acknowledgements undecidable for good.
    if ((lastFrameIsData_ && replySetAside_) || awaited_ == Awaited::ReadBack)
      SendReadBack();
    else
      sendFrame(lastFrame_, lastReplyLength_, awaited_, lastFrameIsData_);
    return;
  }
  if (operation_ == kCommInfoRead) {
    FinishCommOperation(false);
    return;
  }
  if (closePort)
    port_.close();
  if (!promptRetry())
    return;
  ResetCommRetries();
  RestartCommSession();
}

void LinkSession::timeoutBlock() {
  const int index = (address_ - base_) / kBlockLength;
  if (address_ < base_ || index >= static_cast<int>(blockRetries_.size())) {
    FinishCommOperation(false);
    return;
  }
  short &retries = blockRetries_[static_cast<std::size_t>(index)];
  if (--retries >= 1) {
    // A reply set aside may have been the block's acknowledgement: read the
    // block back rather than trust or repeat it blindly.
    if (operation_ == kCommWrite && (replySetAside_ || awaited_ == Awaited::ReadBack))
      SendReadBack();
    else if (operation_ == kCommWrite)
      SendWriteBlock();
    else
      SendReadBlock();
    return;
  }
  if (operation_ == kCommInfoRead) {
    FinishCommOperation(false);
    return;
  }
  if (!promptRetry())
    return;
  ResetCommRetries();
  resumeBlock_ = true;
  RestartCommSession();
}

bool LinkSession::promptRetry() {
  wait_.stop();
  platform::MsgResult answer;
  {
    UserWait ask(*this);
    answer = platform::showMessage(messageText(MessageText::LinkPrompt),
                                   platform::MsgButtons::RetryCancel);
    ask.release();
    if (!ask.stillRunning())
      return false;
  }
  if (answer != platform::MsgResult::Retry) {
    FinishCommOperation(false);
    return false;
  }
  return reopenPort();
}

bool LinkSession::reopenPort() {
  // The cable may have been pulled and put back while the user was asked: the
  // old handle is dead or stale whatever state the link was in, so the port
  // is opened afresh, and only a port that still cannot be opened is
  // reported, with today's reason.
  port_.close();
  QString reason;
  if (port_.open(portNumber_, &reason)) {
    lastPortError_.clear();
    dropHeldReply();
    return true;
  }
  openFailed(reason);
  return false;
}

} // namespace kt36
