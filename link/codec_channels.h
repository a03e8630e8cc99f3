#pragma once

// The channel list and the FM presets in the radio image: the channel present
// and scan bitmaps, one 32-byte block per channel or special slot, the FM
// present bitmap and the 4-byte BCD frequency fields, between the image and
// the working data and channel records passed in.

#include "core/records.h"
#include "link/radioimage.h"

namespace kt36 {

// Writes the channels (the first ChannelCount records of the channel list) and
// the FM list into a freshly blanked image. Each frequency goes as the value
// it shows (core/channelvalues.h). A field that does not fit its bits or a
// slot outside 1..206 fails the encoder: message
// "SetCommDataByFrequencyError", result false. A frequency or offset of a
// channel or an FM entry in use that the radio's digits cannot carry fails it
// before anything is written, and the message names those channels; an FM
// entry not in use holding such a text goes as no frequency. The records are
// not changed.
bool SetCommDataByFrequency(RadioImage &image, const DataFileType &data,
                            const ChannelArray &channels);

// Rebuilds the channel list, ChannelCount and FmChannels from the image. The
// channels come out packed in slot order, memory channels first; channel "0"
// is never read back. Fields the radio does not hold come from the channel of
// the same slot before the read, else from the defaults of a new channel.
void GetCommDataByFrequency(const RadioImage &image, DataFileType &data, ChannelArray &channels);

} // namespace kt36
