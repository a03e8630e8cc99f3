#pragma once

// The function options (with OptPf1Key, OptRadioFlag and the DTMF Ani and
// SendTime), scan, emergency alarm and the communication book in the radio
// image, between the image and the working data passed in.

#include "core/records.h"
#include "link/radioimage.h"

namespace kt36 {

// Plain byte copies; they cannot fail.
void SetCommDataByScan(RadioImage &image, const DataFileType &data);
void GetCommDataByScan(const RadioImage &image, DataFileType &data);
void SetCommDataByAlert(RadioImage &image, const DataFileType &data);
void GetCommDataByAlert(const RadioImage &image, DataFileType &data);

// Options: a word that does not fit its byte or a flag other than 0/1 fails
// the encoder with "SetCommDataByOptionError" (result false).
bool SetCommDataByOption(RadioImage &image, const DataFileType &data);
// PF1 key above 4 and display option above 1 decode as 0; the rest as held.
void GetCommDataByOption(const RadioImage &image, DataFileType &data);

// Sorts the book (SortCommBook) and writes it; a call ID that is not ASCII
// digits is written empty. Failure: "SetCommDataByDTMFCommuBookError".
bool SetCommDataByDTMFCommuBook(RadioImage &image, DataFileType &data);
void GetCommDataByDTMFCommuBook(const RadioImage &image, DataFileType &data);

} // namespace kt36
