#pragma once

// The function options (with OptPf1Key, OptRadioFlag and the DTMF Ani and
// SendTime), scan, emergency alarm and the communication book in the radio
// image, between the image and the working data passed in.

#include "core/records.h"
#include "link/radioimage.h"
#include "link/radiomap.h"

namespace kt36 {

// Their blocks of the radio's memory map: the options, with the power-on
// text apart; scan; alarm; the book's call IDs and names (entry: the book's
// position before the write sorts it).
const MapBlock &optionMapBlock();
const MapBlock &powerOnTextMapBlock();
const MapBlock &scanMapBlock();
const MapBlock &alertMapBlock();
const MapBlock &commBookIdBlock();
const MapBlock &commBookNameBlock();

// Plain byte copies; they cannot fail.
void SetCommDataByScan(RadioImage &image, const DataFileType &data);
void GetCommDataByScan(const RadioImage &image, DataFileType &data);
void SetCommDataByAlert(RadioImage &image, const DataFileType &data);
void GetCommDataByAlert(const RadioImage &image, DataFileType &data);

// Options: a word that does not fit its byte, a flag other than 0/1 or a
// power-on text with a character of two bytes fails the encoder, before
// anything is written, with "SetCommDataByOptionError" and the values named
// (result false).
bool SetCommDataByOption(RadioImage &image, const DataFileType &data);
// PF1 key above 4 and display option above 1 decode as 0; the rest as held.
void GetCommDataByOption(const RadioImage &image, DataFileType &data);

// Sorts the book (SortCommBook) and writes it; a call ID that is not ASCII
// digits is written empty. Failure (a name with a character of two bytes,
// refused before the sort and named): "SetCommDataByDTMFCommuBookError".
bool SetCommDataByDTMFCommuBook(RadioImage &image, DataFileType &data);
void GetCommDataByDTMFCommuBook(const RadioImage &image, DataFileType &data);

} // namespace kt36
