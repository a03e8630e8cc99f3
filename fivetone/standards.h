#pragma once

// The fifteen 5-Tone tone standards ("ZVEI1" .. "EIA", the names of
// kTone5StandardTexts, index = the stored `Standard`), their tone tables and
// default tone periods, and the text of the 5-Tone dialog's tone box. The
// tables are display texts: nothing computes with their frequencies.

#include "core/fielddomain.h" // kTone5StandardCount
#include "core/records.h"

#include <QString>

#include <array>
#include <string_view>

namespace kt36 {

inline constexpr int kTone5DigitCount = 16; // "0".."9", "A".."F"

// One standard's row: the text shown after each digit (empty where the
// standard has no tone for the digit) and its default tone period in ms.
struct Tone5StandardTones {
  std::array<std::string_view, kTone5DigitCount> digits;
  int period;
};
// By standard index 0..14.
extern const std::array<Tone5StandardTones, kTone5StandardCount> kTone5StandardTones;

// The index of a standard by its name (exact, case-sensitive), -1 for any
// other name.
int tone5StandardIndex(const QString &name);
// The default tone period of a name: the standard's period, 70 for any name
// that is not one of the fifteen (the user-defined tone set).
int defaultTonePeriod(const QString &name);
// The whole text of the tone box for a name (ShowStandardTone): the name, the
// frequency caption, one line per digit, the period line and the lines of the
// letters "A" and "E", each ended by CR LF. A name that is not one of the
// fifteen shows the user-defined tone set. The four captions are the texts of
// keys "60085" to "60088" of the language file's section "OPTION".
QString standardToneText(const QString &name, const std::array<int16, 16> &userToneFreq);

// Whether the pause-time list is enabled for the selected pause-code item:
// any item but item 0 (no pause code).
bool pauseTimeEnabled(int pauseCodeIndex);

} // namespace kt36
