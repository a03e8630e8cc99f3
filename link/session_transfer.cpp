// The block transfer of a read, write or information read: where it starts,
// the next block (empty blocks skipped, progress counted), the block that
// failed sent again after a restart, and the image bytes a write sends.

#include "link/session_internal.h"

#include "core/state.h"

namespace kt36 {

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
  if (address_ == memmap::kReadSecondPartFirstBlock && operation_ == kCommRead &&
      hooks_.planReadSecondPart)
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

} // namespace kt36
