// A write's first connection: the radio's test data read and written back
// (factory mode), the embedded block read, its band-plan byte set and the
// block written back, and the check whether the radio must restart on its new
// band plan. A factory-mode read takes its test data with the same request.

#include "link/session_internal.h"

#include "core/state.h"

namespace kt36 {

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

} // namespace kt36
