#pragma once

// The radio's factory and dealer information (0x0010..0x00FF of the image):
// read and shown, never written back.

#include "link/radioimage.h"
#include "link/radiomap.h"

namespace kt36 {

// Its block of the radio's memory map, only read: the band-plan code.
const MapBlock &embeddedMapBlock();

// Overwrites the decoded fields of EmbeddedInfo (Version and Model keep their
// values). Never fails; missing texts come out empty.
void GetCommDataByEmbedded(const RadioImage &image);

} // namespace kt36
