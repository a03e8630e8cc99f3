#pragma once

// What the files of the link session share and nothing else includes: the
// state numbers, the attempts each step has, the guard around questions to
// the user, and the data frame of image bytes.

#include "link/frames.h"
#include "link/session.h"
#include "link/timers.h"
#include "platform/serial.h"

#include <QByteArray>

#include <cstdint>
#include <span>

namespace kt36 {

// States of the session.
inline constexpr int kIdle = 0;
inline constexpr int kHandshaking = 1;
inline constexpr int kIdentifying = 2;
inline constexpr int kCheckingPassword = 3;
inline constexpr int kTransferring = 4;
inline constexpr int kFactoryTestDataRead = 31;
inline constexpr int kFactoryTestDataWritten = 32;
inline constexpr int kFactoryBlockRead = 33;
inline constexpr int kBandPlanEnd = 41;
inline constexpr int kBandPlanPause = 42;
inline constexpr int kRestarting = 45;
inline constexpr int kEnding = 69;

inline constexpr short kFrameAttempts = 3;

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

inline QByteArray dataFrameOf(int address, const QByteArray &data) {
  return DataFrame(address, std::span<const std::uint8_t>(
                                reinterpret_cast<const std::uint8_t *>(data.constData()),
                                static_cast<std::size_t>(data.size())));
}

} // namespace kt36
