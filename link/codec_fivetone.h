#pragma once

// Tone5Data and Tone5DecodeTime in the radio image: settings with the own ID,
// PTT-ID begin and end codes, eight decode codes and the call list of 100
// codes with its bitmap. UserToneFreq is not sent. Both directions work on
// the working data passed in.

#include "core/records.h"
#include "core/tone5code.h"
#include "link/radioimage.h"
#include "link/radiomap.h"

namespace kt36 {

// Digit capacities of the code places in the radio.
inline constexpr int kFiveTonePttIdDigits = kTone5PttIdDigits;
inline constexpr int kFiveToneCallDigits = 40;
inline constexpr int kFiveToneInfoDigits = 12;

// Their blocks of the radio's memory map: the settings with the own ID, the
// PTT-ID begin and end codes (entries 0 and 1), the decode codes 1..8
// (entries 0..7), the call list.
const MapBlock &fiveToneSettingsBlock();
const MapBlock &fiveTonePttIdBlock();
const MapBlock &fiveToneInfoCodeBlock();
const MapBlock &fiveToneCallListBlock();

// A code whose count of digits is beyond its place (nothing of a code may be
// cut), an own-ID digit that is not a decimal digit, a code digit that is
// not hex, a name with a character of two bytes or a value that does not fit
// its byte fails with "SetCommDataBy5ToneError", before anything is written
// and with the values named.
bool SetCommDataBy5Tone(RadioImage &image, const DataFileType &data);

// Rebuilds Tone5Data on a copy (UserToneFreq, the kept bytes and the PTT-ID
// Empty flags and names survive). Counts are capped to their place; a period
// outside 30..100 reads as 70.
void GetCommDataBy5Tone(const RadioImage &image, DataFileType &data);

} // namespace kt36
