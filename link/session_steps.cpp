// The order of a link session's steps: what follows when a step has its
// answer (handshake, identity, password, transfer, the write's first
// connection, the band-plan pause, the end), the reconnection after a
// restart, and the attempts each step is given afresh.

#include "link/session_internal.h"

#include "core/state.h"

namespace kt36 {

namespace {

int operationBlockCount(int operation) {
  switch (operation) {
  case kCommRead:
    return memmap::blockCount(memmap::kReadFirstBlock, kLastBlockAddress);
  case kCommWrite:
    return memmap::blockCount(memmap::kWriteFirstBlock, kLastBlockAddress);
  case kCommInfoRead:
    return memmap::blockCount(memmap::kReadFirstBlock, memmap::kInfoLastBlock);
  default:
    return 0;
  }
}

} // namespace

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
  blockRetries_.assign(static_cast<std::size_t>(operationBlockCount(operation_)), kFrameAttempts);
}

} // namespace kt36
