// What arrives from the radio: the receive event and what each awaited reply
// leads to, and the bookkeeping that cuts the input into replies and counts
// each for the frame it answers, so that a late reply is never taken for the
// answer to the frame now awaited.

#include "link/session_internal.h"

#include "core/state.h"
#include "link/password.h"

#include <algorithm>
#include <array>
#include <optional>

namespace kt36 {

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

} // namespace kt36
