#pragma once

// Rules of the 5-Tone record's code fields that hold wherever a code is used:
// in the 5-Tone dialogs, in the radio image and in print.

#include <string>
#include <string_view>

namespace kt36 {

// A code's tone period in ms is 30..100; any other stored value counts as 70.
inline constexpr int kTone5MinPeriod = 30;
inline constexpr int kTone5MaxPeriod = 100;
inline constexpr int kTone5DefaultPeriod = 70;
int Tone5PeriodOrDefault(int period);

// The repeat digit of a stored code, which also pads a code to its count.
inline constexpr char kTone5RepeatDigit = 'E';

// The radio keeps a PTT-ID begin or end code of at most 24 digits (a call-list
// code of up to 40).
inline constexpr int kTone5PttIdDigits = 24;

// The digits a code stands for at its digit count: the (already trimmed)
// digits cut to `count` characters, or padded with the repeat digit up to it.
// A count below 0 counts as 0.
std::string Tone5DigitsAtCount(std::string_view digits, int count);

} // namespace kt36
