#pragma once

// TwoToneData in the radio image: the 24-byte header, the entry bitmap and 32
// entries of 16 bytes. Every 16-bit value changes its byte order on the way.
// Both directions work on the working data passed in.

#include "core/records.h"
#include "link/radioimage.h"
#include "link/radiomap.h"

namespace kt36 {

// Their blocks of the radio's memory map: the header, the 32 entries.
const MapBlock &twoToneHeaderBlock();
const MapBlock &twoToneEntryBlock();

// Failure (an Empty flag other than 0/1, a name with a character of two
// bytes), before anything is written and with the values named:
// "SetCommDataBy2ToneError".
bool SetCommDataBy2Tone(RadioImage &image, const DataFileType &data);
// Builds TwoToneData anew from the image; DecodeFormat above 14 reads as 0.
void GetCommDataBy2Tone(const RadioImage &image, DataFileType &data);

} // namespace kt36
