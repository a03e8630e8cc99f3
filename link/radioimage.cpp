#include "link/radioimage.h"

#include "core/records.h"

#include <algorithm>
#include <iterator>

namespace kt36 {

RadioImage &radioImage() {
  static RadioImage image;
  return image;
}

namespace {

struct BlankRun {
  int first;
  int last; // inclusive
  std::uint8_t value;
};

using memmap::kAlert;
using memmap::kBlockSize;
using memmap::kChannelPresentBitmap;
using memmap::kChannelScanBitmap;
using memmap::kEmbedded;
using memmap::kFmPresentBitmap;
using memmap::kReservedKept;
using memmap::kTwoToneBitmap;

// The image from the embedded information on, run by run. The test data before
// it and the reserved area at 0x0140 are not listed, so they keep their bytes.
constexpr BlankRun kBlankRuns[] = {
    {kEmbedded.start, kEmbedded.end(), 0x00},
    {kChannelPresentBitmap.start, kChannelScanBitmap.end(), 0xFF},
    {kReservedKept.end() + 1, kFmPresentBitmap.start - 1, 0x00},
    // The FM bitmap and the three bytes after it up to the next 16-byte block.
    {kFmPresentBitmap.start, kFmPresentBitmap.start + kBlockSize - 1, 0xFF},
    {kFmPresentBitmap.start + kBlockSize, kTwoToneBitmap.start - 1, 0x00},
    // The 2-Tone and 5-Tone bitmaps with the spare bytes of their blocks.
    {kTwoToneBitmap.start, kAlert.start - 1, 0xFF},
    {kAlert.start, kRadioImageSize - 1, 0x00},
};

} // namespace

void InitRadioImage(RadioImage &image) {
  for (const BlankRun &run : kBlankRuns)
    std::fill(image.bytes.begin() + run.first, image.bytes.begin() + run.last + 1, run.value);
}

namespace memmap {

int channelBlockAddress(int slot) {
  // PL1, PU1, PL2, PU2, VFO1, VFO2 (slots 201..206).
  constexpr int kSpecial[] = {kChannelPL1, kChannelPU1,  kChannelPL2,
                              kChannelPU2, kChannelVFO1, kChannelVFO2};
  if (slot >= kSlotHiddenChannel && slot <= kLastMemorySlot)
    return kMemoryChannels + kChannelBlockSize * (slot - 1);
  const int special = slot - kSlotPL1;
  if (special >= 0 && special < static_cast<int>(std::size(kSpecial)))
    return kSpecial[special];
  return -1;
}

int fmFieldAddress(int index) {
  if (index >= 0 && index < kFmPresetCount)
    return kFmPresets + kFmFieldSize * index;
  if (index == kFmPresetCount)
    return kFmVfo;
  return -1;
}

} // namespace memmap

bool bitmapBit(const RadioImage &image, int bitmapStart, int n) {
  const int address = bitmapStart + n / 8;
  if (n < 0 || address < 0 || address >= kRadioImageSize)
    return true;
  return (image.bytes[address] >> (n % 8) & 1) != 0;
}

void setBitmapBit(RadioImage &image, int bitmapStart, int n, bool set) {
  const int address = bitmapStart + n / 8;
  if (n < 0 || address < 0 || address >= kRadioImageSize)
    return;
  const auto mask = static_cast<std::uint8_t>(1u << (n % 8));
  if (set)
    image.bytes[address] |= mask;
  else
    image.bytes[address] &= static_cast<std::uint8_t>(~mask);
}

} // namespace kt36
