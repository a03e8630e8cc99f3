#pragma once

// DtmfData in the radio image: settings and own ID, remote kill and stun
// codes, PTT-ID begin and end codes and the sixteen code memories. Ani and
// SendTime travel with the options; PttIdMode is not sent. Both directions
// work on the working data passed in.

#include "core/records.h"
#include "link/radioimage.h"
#include "link/radiomap.h"

namespace kt36 {

// Their blocks of the radio's memory map: the settings with the own ID; the
// long codes (entries 0..15 the memories "M1".."M16", 16 and 17 the PTT-ID
// begin and end codes); the kill and stun codes (entries 0 and 1).
const MapBlock &dtmfSettingsBlock();
const MapBlock &dtmfCodeBlock();
const MapBlock &dtmfKillStunBlock();

// Normalises the own ID in the records to three digits ("000" when it is not
// ASCII digits) before anything else, then writes the block. A code whose
// digits are not hex, or a kill/stun code with fewer digits than its length,
// fails with "SetCommDataByDTMFError" (result false).
bool SetCommDataByDTMF(RadioImage &image, DataFileType &data);

// Rebuilds DtmfData; Ani, SendTime and PttIdMode keep their values. A group
// code outside 10..15 reads as 255 (off).
void GetCommDataByDTMF(const RadioImage &image, DataFileType &data);

} // namespace kt36
