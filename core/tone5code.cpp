/*
 * Brings stored 5-Tone periods and digit strings into usable form.
 */
#include "core/tone5code.h"

#include <algorithm>

namespace kt36 {

int Tone5PeriodOrDefault(int period) {
  return period >= kTone5MinPeriod && period <= kTone5MaxPeriod ? period : kTone5DefaultPeriod;
}

std::string Tone5DigitsAtCount(std::string_view digits, int count) {
  // substr stops at the string's end, so resize pads only short codes: "123" at count 5 gives
  // "123EE".
  std::string out(digits.substr(0, static_cast<std::size_t>(std::max(count, 0))));
  out.resize(static_cast<std::size_t>(std::max(count, 0)), kTone5RepeatDigit);
  return out;
}

} // namespace kt36
