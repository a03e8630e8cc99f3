#pragma once

// The intervals of the radio link's timers; the timers themselves are the
// program's (platform/timer.h).

#include "platform/timer.h"

namespace kt36 {

// Intervals in milliseconds.
inline constexpr int kWaitTimerMs = 300;           // reply time-out
inline constexpr int kTimerResetMs = 5000;         // pause after a band-plan change
inline constexpr int kReShowComPortTimerMs = 1000; // port list refresh

} // namespace kt36
