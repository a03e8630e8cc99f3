#pragma once

// Runs a link session against a radio played in the same thread: what the
// session tests and the link fuzz harness share.

#include "link/session.h"
#include "link/timers.h"

#include <QByteArray>

#include <deque>
#include <functional>

namespace linktest {

// Hands every frame the program sent to `deliver` (which plays the radio's
// part, feeding its reply or not) before any time passes; when the line is
// quiet, the reply timer or the band-plan pause fires as time would. True
// once the session is idle; false when it is stuck (busy with nothing sent
// and no timer running), waits for the user, or is still busy after
// `maxSteps` frames and time-outs.
inline bool runSession(kt36::LinkSession &session, std::deque<QByteArray> &sent,
                       kt36::ManualTimer &wait, kt36::ManualTimer &reset,
                       const std::function<void(const QByteArray &frame)> &deliver, int maxSteps) {
  for (int step = 0; step < maxSteps; ++step) {
    if (!sent.empty()) {
      const QByteArray frame = sent.front();
      sent.pop_front();
      deliver(frame);
      continue;
    }
    if (!session.isBusy())
      return true;
    if (session.isWaitingForUser() || !(wait.fire() || reset.fire()))
      return false;
  }
  return false;
}

} // namespace linktest
