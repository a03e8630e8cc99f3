#include "link/session.h"

#include "core/langtext.h"
#include "core/state.h"
#include "link/frames.h"
#include "link/password.h"
#include "link/timers.h"
#include "platform/msgbox.h"
#include "platform/serial.h"

#include <algorithm>
#include <array>
#include <optional>

namespace kt36 {

namespace {

// States of the session.
constexpr int kIdle = 0;
constexpr int kHandshaking = 1;
constexpr int kIdentifying = 2;
constexpr int kCheckingPassword = 3;
constexpr int kTransferring = 4;
constexpr int kFactoryTestDataRead = 31;
constexpr int kFactoryTestDataWritten = 32;
constexpr int kFactoryBlockRead = 33;
constexpr int kBandPlanEnd = 41;
constexpr int kBandPlanPause = 42;
constexpr int kRestarting = 45;
constexpr int kEnding = 69;

constexpr short kFrameAttempts = 3;
// Resend requests answered in a row for one frame before they count as a
// time-out: a radio that keeps asking must not hold the link forever.
constexpr int kMaxResendRequests = 10;

constexpr int kTextPortFailure = 2002;
constexpr int kTextLinkPrompt = 2003;
constexpr int kTextConnectionLost = 2020;

// Block ranges of the operations.
constexpr int kReadBase = 0x0010;
constexpr int kWriteBase = 0x0100;
constexpr int kInfoEnd = 0x00FF;
constexpr int kReadSecondPart = 0x03A0;

int blockCount(int operation) {
  switch (operation) {
  case kCommRead:
    return (kLastBlockAddress - kReadBase) / kBlockLength + 1; // 912
  case kCommWrite:
    return (kLastBlockAddress - kWriteBase) / kBlockLength + 1; // 897
  case kCommInfoRead:
    return (kInfoEnd + 1 - kReadBase) / kBlockLength; // 15
  default:
    return 0;
  }
}

// A language text with the system's reason on a line of its own.
void showWithReason(int textId, const QString &reason) {
  QString text = GetLangText(textId);
  if (!reason.isEmpty())
    text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + reason;
  platform::showMessage(text);
}

void showPortFailure(const QString &reason) {
  showWithReason(kTextPortFailure, reason);
}

} // namespace

// While the user is asked something, bytes from the radio are dropped; when
// the question closes, whatever came meanwhile is thrown away, and the caller
// learns whether its operation is still the one running.
class LinkSession::UserWait {
public:
  explicit UserWait(LinkSession &s) : s_(s), generation_(s.generation_) { ++s_.modalDepth_; }
  ~UserWait() { release(); }
  void release() {
    if (released_)
      return;
    released_ = true;
    --s_.modalDepth_;
    if (s_.port_.isOpen()) {
      s_.port_.takeInput();
      s_.port_.clearBuffers();
    }
    s_.dropHeldReply();
  }
  // True when the same operation still runs after the question.
  bool stillRunning() const { return s_.generation_ == generation_ && s_.operation_ != kCommIdle; }

private:
  LinkSession &s_;
  unsigned generation_;
  bool released_ = false;
};

LinkSession::LinkSession(platform::SerialLink &port, LinkTimer &waitTimer, LinkTimer &timerReset,
                         std::span<std::uint8_t> radioImage)
    : port_(port), wait_(waitTimer), reset_(timerReset), image_(radioImage) {}

LinkSession::~LinkSession() = default;

// ---- Operation frame ------------------------------------------------------------

bool LinkSession::StartCommOperation(int operation) {
  switch (operation) {
  case kCommRead:
    end_ = kLastBlockAddress;
    base_ = kReadBase;
    break;
  case kCommWrite:
    end_ = kLastBlockAddress;
    base_ = kWriteBase;
    break;
  case kCommInfoRead:
    end_ = kInfoEnd;
    base_ = kReadBase;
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

// ---- Receive dispatch ---------------------------------------------------------------

void LinkSession::MSComm1_OnComm() {
  const QByteArray input = port_.takeInput();
  if (operation_ == kCommIdle || modalDepth_ > 0 || !state().CommEnabled) {
    dropHeldReply();
    return;
  }
  const std::optional<QByteArray> answer = takeReplies(input, true);
  setReplyThreshold();
  // Nothing answered the frame now awaited: the pending time-out sends it
  // again.
  if (!answer)
    return;
  const QByteArray &reply = *answer;
  switch (awaited_) {
  case Awaited::Nothing:
    return;
  case Awaited::Handshake:
    NextCommStep();
    return;
  case Awaited::Identity: {
    ParseIdentReply(reply);
    wait_.stop();
    if (hooks_.identityRecorded)
      hooks_.identityRecorded();
    bool accepted = false;
    {
      UserWait ask(*this);
      accepted = CheckRadioIdentity(operation_);
      ask.release();
      if (!ask.stillRunning())
        return;
    }
    if (accepted)
      NextCommStep();
    else
      FinishCommOperation(false);
    return;
  }
  case Awaited::Password:
    if (IsPasswordAccepted(reply, state().PasswordText))
      NextCommStep();
    else
      onPasswordRefused(reply);
    return;
  case Awaited::TestDataRead: {
    const QByteArray data = DataFrameData(reply);
    auto &testData = state().TestData;
    if (operation_ == kCommRead) {
      std::array<std::uint8_t, 16> received{};
      for (std::size_t i = 0; i < received.size(); ++i)
        received[i] = static_cast<std::uint8_t>(data.at(static_cast<qsizetype>(i)));
      if (hooks_.testDataRead)
        hooks_.testDataRead(received);
      else
        std::copy(received.begin(), received.end(), testData.begin());
    } else {
      // The write gives the radio its own first byte back with the edited rest.
      testData[0] = static_cast<std::uint8_t>(data.at(0));
    }
    NextCommStep();
    return;
  }
  case Awaited::MemoryRead:
  case Awaited::Block:
    if (reply.size() == kAckReplyLength)
      break; // a data frame of a write, answered by one byte
    {
      // Store the block at the address it names (just validated).
      const int address = DataFrameAddress(reply);
      const QByteArray data = DataFrameData(reply);
      for (int i = 0; i < kBlockLength && address + i < static_cast<int>(image_.size()); ++i)
        image_[static_cast<std::size_t>(address + i)] = static_cast<std::uint8_t>(data.at(i));
    }
    NextCommStep();
    return;
  case Awaited::TestDataWrite:
  case Awaited::BandPlanWrite:
  case Awaited::End:
    break;
  case Awaited::ReadBack:
    onReadBack(reply);
    return;
  }
  if (IsAckReply(reply))
    NextCommStep();
  else
    onResendRequest();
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

LinkSession::Awaited LinkSession::stepOf(Awaited awaited) const {
  return awaited == Awaited::ReadBack ? readBackFor_ : awaited;
}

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

void LinkSession::onPasswordRefused(const QByteArray &reply) {
  wait_.stop();
  bool ok = false;
  {
    UserWait ask(*this);
    ok = hooks_.askPassword && hooks_.askPassword();
    ask.release();
    if (!ask.stillRunning())
      return;
  }
  if (ok && IsPasswordAccepted(reply, state().PasswordText)) {
    ResetCommRetries();
    RestartCommSession();
  } else {
    FinishCommOperation(false);
  }
}

// ---- Replies and the frames they answer -------------------------------------------

namespace {

// Whether a reply, sound or damaged, has the shape of the answer to a frame.
bool answersFrame(const QByteArray &frame, int replyLength, const QByteArray &reply) {
  switch (replyLength) {
  case kAckReplyLength:
    return reply.size() == kAckReplyLength;
  case kHandshakeReplyLength:
    return IsHandshakeReply(reply);
  case kIdentityReplyLength:
    return DecodeIdentReply(reply).has_value();
  default: // a read request, answered by a data frame of its address
    return reply.size() > kAckReplyLength &&
           static_cast<std::uint8_t>(reply.at(0)) == kWriteCommand &&
           DataFrameAddress(reply) == DataFrameAddress(frame);
  }
}

} // namespace

void LinkSession::noteFrameSent(const QByteArray &frame, int replyLength) {
  unanswered_.push_back({frame, replyLength});
}

// The radio answers the frames in the order they were sent, one reply each,
// and a lost frame is never answered; so every reply must answer a frame
// still listed after the one the reply before it answered. A reply that
// answers none (noise, a reply with bytes added, a second answer to one
// frame) makes the whole input untrustworthy: it is dropped, and the frame
// awaited goes again at the time-out. Frames answered, and those sent before
// a long reply's frame, leave the list.
std::optional<QByteArray> LinkSession::takeReplies(const QByteArray &input, bool answering) {
  QByteArray bytes = input;
  const qsizetype echo = std::min<qsizetype>(echoLeft_, bytes.size());
  bytes.remove(0, echo);
  echoLeft_ -= static_cast<int>(echo);
  std::optional<Replies> replies = explainReplies(heldReply_ + bytes);
  // A reply cut short leaves a start whose rest never comes: what came after
  // it is read on its own.
  if (!replies && !heldReply_.isEmpty())
    replies = explainReplies(bytes);
  if (!replies) {
    dropHeldReply();
    return std::nullopt;
  }
  unanswered_ = std::move(replies->unanswered);
  heldReply_ = replies->rest;
  heldMissing_ = replies->missing;
  if (!answering)
    return std::nullopt;
  if (replies->setAside)
    replySetAside_ = true;
  return replies->answer;
}

std::optional<LinkSession::Replies> LinkSession::explainReplies(const QByteArray &bytes) const {
  const SplitReplies split = SplitReplyStream(bytes);
  if (split.noise)
    return std::nullopt;
  Replies r;
  r.unanswered = unanswered_;
  r.rest = split.rest;
  r.missing = split.missing;
  std::deque<SentFrame> &listed = r.unanswered;
  std::size_t from = 0;
  const auto copyOfAwaited = [this](const SentFrame &f) { return f.bytes == lastFrame_; };
  for (const QByteArray &reply : split.replies) {
    const auto after = listed.begin() + static_cast<std::ptrdiff_t>(from);
    if (reply.size() == kAckReplyLength) {
      // An acknowledgement (or resend request) says nothing of the frame it
      // is for. It counts for the frame now awaited only while every frame
      // that may still answer is a copy of it, answered by one byte;
      // otherwise it is set aside, and the block is made sure of before the
      // write goes on. It closes the oldest frame answered by one byte; were
      // it the last byte of a longer reply that lost its start, the frame of
      // that reply stays listed, and nothing is certain until a longer reply
      // has been taken.
      const auto it = std::find_if(
          after, listed.end(), [](const SentFrame &f) { return f.replyLength == kAckReplyLength; });
      if (it == listed.end())
        return std::nullopt;
      const bool certain = lastReplyLength_ == kAckReplyLength &&
                           std::all_of(listed.begin(), listed.end(), copyOfAwaited);
      from = static_cast<std::size_t>(it - listed.begin());
      listed.erase(it);
      if (certain)
        r.answer = reply;
      else if (lastReplyLength_ == kAckReplyLength)
        r.setAside = true;
      continue;
    }
    // A longer reply names what it answers. The first one the frame awaited
    // accepts is its answer, counted for the first copy of that frame still
    // listed; any other is late, counted for the first frame it fits.
    const bool isAnswer = !r.answer && answersAwaited(reply);
    const auto it = isAnswer ? std::find_if(after, listed.end(), copyOfAwaited)
                             : std::find_if(after, listed.end(), [&reply](const SentFrame &f) {
                                 return answersFrame(f.bytes, f.replyLength, reply);
                               });
    if (it == listed.end())
      return std::nullopt;
    listed.erase(listed.begin(), it + 1);
    from = 0;
    if (isAnswer)
      r.answer = reply;
  }
  return r;
}

bool LinkSession::answersAwaited(const QByteArray &reply) const {
  switch (awaited_) {
  case Awaited::Handshake:
    return IsHandshakeReply(reply);
  case Awaited::Identity:
    return DecodeIdentReply(reply).has_value();
  case Awaited::Password:
    return IsPasswordReply(reply, state_);
  case Awaited::TestDataRead:
    return IsDataFrameFor(reply, kTestDataAddress);
  case Awaited::MemoryRead:
    return IsDataFrameFor(reply, expectedMemoryAddress_);
  case Awaited::Block:
    return operation_ != kCommWrite && IsValidReadReply(reply, address_);
  case Awaited::ReadBack:
    return IsValidReadReply(reply, DataFrameAddress(readBackOf_));
  default:
    return false;
  }
}

void LinkSession::takePendingInput() {
  takeReplies(port_.takeInput(), false);
}

void LinkSession::setReplyThreshold() {
  if (!port_.isOpen())
    return;
  port_.setReceiveThreshold(heldReply_.isEmpty() ? lastReplyLength_ + echoLeft_
                                                 : std::max(heldMissing_, 1));
}

void LinkSession::dropHeldReply() {
  heldReply_.clear();
  heldMissing_ = 0;
}

// ---- Steps -----------------------------------------------------------------------

void LinkSession::NextCommStep() {
  wait_.stop();
  switch (state_) {
  case kHandshaking:
    state_ = kIdentifying;
    if ((operation_ == kCommRead || operation_ == kCommWrite) && hooks_.connected)
      hooks_.connected();
    SendIdentRequest();
    return;
  case kIdentifying:
    state_ = kCheckingPassword;
    SendPasswordRead();
    return;
  case kCheckingPassword:
    state_ = kTransferring;
    FirstTransferStep();
    return;
  case kTransferring:
    switch (awaited_) {
    case Awaited::TestDataRead:
      ContinueTransfer();
      return;
    case Awaited::BandPlanWrite:
      BandPlanCheck();
      return;
    case Awaited::Block:
      if (operation_ == kCommWrite)
        SendNextWriteBlock();
      else
        SendNextReadBlock();
      return;
    default:
      return;
    }
  case kFactoryTestDataRead:
    state_ = kFactoryTestDataWritten;
    SendTestDataWrite();
    return;
  case kFactoryTestDataWritten:
    state_ = kFactoryBlockRead;
    RequestMemoryRead(kEmbeddedBlockAddress, kBlockLength);
    return;
  case kFactoryBlockRead:
    state_ = kTransferring;
    image_[kBandPlanByteAddress] = static_cast<std::uint8_t>(state().BandPlanIndex);
    SendMemoryWrite(kEmbeddedBlockAddress, kBlockLength);
    return;
  case kBandPlanEnd:
    state_ = kBandPlanPause;
    awaited_ = Awaited::Nothing;
    state().CommEnabled = 0;
    reset_.start();
    return;
  case kBandPlanPause:
    ResetCommRetries();
    state_ = kHandshaking;
    SendProgramHandshake();
    return;
  case kRestarting:
    state_ = kHandshaking;
    Reconnect();
    return;
  case kEnding:
    FinishCommOperation(true);
    return;
  default:
    return;
  }
}

void LinkSession::Reconnect() {
  // Until the band plan is in the radio, a write's reconnection runs its first
  // connection again, so no write ends without the band plan and test data.
  if (operation_ == kCommWrite && !bandPlanWritten_)
    SendFactoryHandshake();
  else
    SendProgramHandshake();
}

void LinkSession::FirstTransferStep() {
  switch (operation_) {
  case kCommRead:
    if (state().FactoryTestMode)
      RequestTestDataRead();
    else
      ContinueTransfer();
    return;
  case kCommInfoRead:
    ContinueTransfer();
    return;
  case kCommWrite:
    if (factoryPass_) {
      if (state().FactoryTestMode) {
        state_ = kFactoryTestDataRead;
        RequestTestDataRead();
      } else {
        state_ = kFactoryBlockRead;
        RequestMemoryRead(kEmbeddedBlockAddress, kBlockLength);
      }
    } else {
      ContinueTransfer();
    }
    return;
  default:
    return;
  }
}

void LinkSession::ContinueTransfer() {
  const bool writing = operation_ == kCommWrite;
  // The block that failed goes again; it was counted in the progress once.
  const bool again = resumeBlock_ && address_ >= base_;
  resumeBlock_ = false;
  if (again)
    writing ? SendWriteBlock() : SendReadBlock();
  else
    writing ? SendNextWriteBlock() : SendNextReadBlock();
}

void LinkSession::BandPlanCheck() {
  bandPlanWritten_ = true;
  if (state().BandPlanIndex == state().RadioBandCode) {
    ResetCommRetries();
    state_ = kHandshaking;
    SendProgramHandshake();
    return;
  }
  state_ = kBandPlanEnd;
  SendEndCommand();
}

void LinkSession::EndCommSession() {
  state_ = kEnding;
  SendEndCommand();
}

void LinkSession::RestartCommSession() {
  state_ = kRestarting;
  SendEndCommand();
}

void LinkSession::ResetCommRetries() {
  handshakeRetries_ = kFrameAttempts;
  identRetries_ = kFrameAttempts;
  passwordRetries_ = kFrameAttempts;
  stepRetries_ = kFrameAttempts;
  blockRetries_.assign(static_cast<std::size_t>(blockCount(operation_)), kFrameAttempts);
}

// ---- Senders ---------------------------------------------------------------------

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
  failWith(kTextConnectionLost, why);
}

void LinkSession::openFailed(const QString &reason) {
  failWith(kTextPortFailure, reason);
}

void LinkSession::failWith(int textId, const QString &reason) {
  wait_.stop();
  {
    UserWait shown(*this);
    showWithReason(textId, reason);
    shown.release();
    if (!shown.stillRunning())
      return;
  }
  FinishCommOperation(false);
}

void LinkSession::sendHandshake(bool factory) {
  if (operation_ == kCommIdle)
    return;
  if (!port_.isOpen()) {
    QString reason;
    if (!port_.open(portNumber_, &reason)) {
      openFailed(reason);
      return;
    }
    lastPortError_.clear();
    dropHeldReply();
  }
  if (hooks_.handshakeSent)
    hooks_.handshakeSent();
  state_ = kHandshaking;
  factoryPass_ = factory;
  sendFrame(factory ? FactoryHandshakeFrame() : ProgramHandshakeFrame(), kHandshakeReplyLength,
            Awaited::Handshake, false);
}

void LinkSession::SendProgramHandshake() {
  sendHandshake(false);
}

void LinkSession::SendFactoryHandshake() {
  sendHandshake(true);
}

void LinkSession::SendIdentRequest() {
  sendFrame(IdentRequestFrame(), kIdentityReplyLength, Awaited::Identity, false);
}

void LinkSession::SendPasswordRead() {
  expectedMemoryAddress_ = -1;
  sendFrame(PasswordReadFrame(), kDataFrameLength, Awaited::Password, false);
}

void LinkSession::SendReadBlock() {
  if (address_ > kLastBlockAddress) {
    EndCommSession();
    return;
  }
  expectedMemoryAddress_ = -1;
  sendFrame(ReadRequestFrame(address_, kBlockLength), kDataFrameLength, Awaited::Block, false);
}

void LinkSession::SendNextReadBlock() {
  address_ += kBlockLength;
  if (address_ == kReadSecondPart && operation_ == kCommRead && hooks_.planReadSecondPart)
    hooks_.planReadSecondPart();
  if (hooks_.skipEmptyBlocks)
    address_ = hooks_.skipEmptyBlocks(address_);
  if (address_ > end_) {
    EndCommSession();
    return;
  }
  if (operation_ != kCommInfoRead && hooks_.stepProgress)
    hooks_.stepProgress();
  expectedMemoryAddress_ = -1;
  sendFrame(ReadRequestFrame(address_, kBlockLength), kDataFrameLength, Awaited::Block, false);
}

QByteArray LinkSession::blockData(int address) const {
  QByteArray data(kBlockLength, '\0');
  for (int i = 0; i < kBlockLength; ++i) {
    const auto at = static_cast<std::size_t>(address + i);
    data[i] = at < image_.size() ? static_cast<char>(image_[at]) : '\0';
  }
  return data;
}

namespace {
QByteArray dataFrameOf(int address, const QByteArray &data) {
  return DataFrame(address, std::span<const std::uint8_t>(
                                reinterpret_cast<const std::uint8_t *>(data.constData()),
                                static_cast<std::size_t>(data.size())));
}
} // namespace

void LinkSession::SendWriteBlock() {
  if (address_ > kLastBlockAddress) {
    EndCommSession();
    return;
  }
  sendFrame(dataFrameOf(address_, blockData(address_)), kAckReplyLength, Awaited::Block, true);
}

void LinkSession::SendNextWriteBlock() {
  address_ += kBlockLength;
  if (hooks_.skipEmptyBlocks)
    address_ = hooks_.skipEmptyBlocks(address_);
  // Counted also when the end has been passed, so a write ends at 100 %.
  if (hooks_.stepProgress)
    hooks_.stepProgress();
  if (address_ > kLastBlockAddress) {
    EndCommSession();
    return;
  }
  sendFrame(dataFrameOf(address_, blockData(address_)), kAckReplyLength, Awaited::Block, true);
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

void LinkSession::SendEndCommand() {
  sendFrame(EndFrame(), kAckReplyLength, Awaited::End, false);
}

void LinkSession::RequestTestDataRead() {
  expectedMemoryAddress_ = -1;
  sendFrame(ReadRequestFrame(kTestDataAddress, kBlockLength), kDataFrameLength,
            Awaited::TestDataRead, false);
}

void LinkSession::SendTestDataWrite() {
  const auto &testData = state().TestData;
  sendFrame(DataFrame(kTestDataAddress, std::span<const std::uint8_t>(testData)), kAckReplyLength,
            Awaited::TestDataWrite, true);
}

void LinkSession::RequestMemoryRead(int address, int length) {
  expectedMemoryAddress_ = address;
  sendFrame(ReadRequestFrame(address, length), length + 6, Awaited::MemoryRead, false);
}

void LinkSession::SendMemoryWrite(int address, int length) {
  QByteArray data(length, '\0');
  for (int i = 0; i < length; ++i) {
    const auto at = static_cast<std::size_t>(address + i);
    data[i] = at < image_.size() ? static_cast<char>(image_[at]) : '\0';
  }
  sendFrame(dataFrameOf(address, data), kAckReplyLength, Awaited::BandPlanWrite, true);
}

// ---- Time-outs --------------------------------------------------------------------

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
    answer = platform::showMessage(GetLangText(kTextLinkPrompt), platform::MsgButtons::RetryCancel);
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

// ---- Other events -----------------------------------------------------------------

void LinkSession::TimerReset_Timer() {
  reset_.stop();
  state().CommEnabled = -1;
  if (operation_ != kCommIdle && state_ == kBandPlanPause)
    NextCommStep();
}

void LinkSession::OnPortError(const QString &reason) {
  lastPortError_ = reason;
  if (operation_ == kCommIdle || modalDepth_ > 0)
    return;
  // The cable or the radio is gone: say so now instead of timing out step by
  // step against a closed port.
  sendFailed(reason);
}

} // namespace kt36
