#pragma once

// The channel list and the FM presets in the radio image: the channel present
// and scan bitmaps, one 32-byte block per channel or special slot, the FM
// present bitmap and the 4-byte BCD frequency fields, between the image and
// the working data and channel records passed in.

#include "core/records.h"
#include "link/radioimage.h"
#include "link/radiomap.h"

namespace kt36 {

// The channel blocks (entry: the channel's list position) and the FM entries
// (presets 0..99, then the FM VFO) of the radio's memory map.
const MapBlock &channelMapBlock();
const MapBlock &fmMapBlock();
// How a value stands in the domain and place of a channel field (a member the
// block does not carry counts as in its domain), and an FM entry's Used.
FieldStanding channelFieldStanding(int16 ChannelRecord::*member, int value);
FieldStanding fmUsedStanding(int index, int used);

// Writes the channels (the first ChannelCount records of the channel list) and
// the FM list into a freshly blanked image. Each frequency goes as the value
// it shows (core/channelvalues.h). A value its place cannot carry (a field
// that does not fit its bits, a slot outside 1..206, a name with a character
// of two bytes), or a frequency or offset of a channel, an FM preset in use or
// the FM VFO that the radio's digits cannot carry, fails the encoder before
// anything is written: message "SetCommDataByFrequencyError" with those
// channels and entries named, result false. An FM preset not in use holding
// such a text goes as no frequency; the FM VFO has no mark of use, so its
// frequency always goes. The records are not changed.
bool SetCommDataByFrequency(RadioImage &image, const DataFileType &data,
                            const ChannelArray &channels);

// Rebuilds the channel list, ChannelCount and FmChannels from the image. The
// channels come out packed in slot order, memory channels first; channel "0"
// is never read back. Fields the radio does not hold come from the channel of
// the same slot before the read, else from the defaults of a new channel.
void GetCommDataByFrequency(const RadioImage &image, DataFileType &data, ChannelArray &channels);

} // namespace kt36
