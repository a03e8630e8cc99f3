#pragma once

// Encoding the records into the radio's memory image before a write, decoding
// the image into the records after a read, and taking over the radio's model
// and band plan. All of them work on kt36::state(); the block codecs
// (link/codec_*.h) they call are handed its records.

#include "link/radioimage.h"

namespace kt36 {

// Runs the block encoders in the radio's order (scan, alert, channels and FM,
// options, 5-Tone, 2-Tone, DTMF, communication book) into a freshly blanked
// image and stops at the first that fails. A failing encoder has already shown
// its own message; the caller then cancels the write. True when every block
// was encoded.
//
// The records change in two ways only: the communication book is sorted and
// the DTMF own ID is normalised to three digits.
bool SetCommData(RadioImage &image);

// Decodes the whole image into the records after a successful read: channels
// and FM, scan, alert, embedded information, options, 5-Tone, 2-Tone, DTMF,
// communication book. Never fails; values out of range take fixed fallbacks.
void GetCommData(const RadioImage &image);

// Makes the model and band plan the radio reported the program's own, and
// re-derives the band limits. Runs at the end of a read, before GetCommData.
void AdoptRadioIdentity();

} // namespace kt36
