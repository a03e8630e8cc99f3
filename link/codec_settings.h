#pragma once

// The function options (with OptPf1Key, OptRadioFlag and the DTMF Ani and
// SendTime), scan, emergency alarm and the communication book in the radio
// image.

#include "link/radioimage.h"

namespace kt36 {

// Plain byte copies; they cannot fail.
void SetCommDataByScan(RadioImage &image);
void GetCommDataByScan(const RadioImage &image);
void SetCommDataByAlert(RadioImage &image);
void GetCommDataByAlert(const RadioImage &image);

// Options: a word that does not fit its byte or a flag other than 0/1 fails
// the encoder with "SetCommDataByOptionError" (result false).
bool SetCommDataByOption(RadioImage &image);
// PF1 key above 4 and display option above 1 decode as 0; the rest as held.
void GetCommDataByOption(const RadioImage &image);

// Sorts the book (SortCommBook) and writes it; a call ID that is not ASCII
// digits is written empty. Failure: "SetCommDataByDTMFCommuBookError".
bool SetCommDataByDTMFCommuBook(RadioImage &image);
void GetCommDataByDTMFCommuBook(const RadioImage &image);

} // namespace kt36
