#pragma once

// The radio's 16 KiB memory as the program holds it, and the map of where
// everything lives in it. Every address of the radio's memory that the program
// uses is named here and nowhere else.
//
// A write blanks the image, encodes the records into it (SetCommData,
// link/commdata.h) and sends it; a read stores the received blocks into it and
// decodes it (GetCommData). Between operations it keeps its last contents.

#include <array>
#include <cstdint>

namespace kt36 {

inline constexpr int kRadioImageSize = 0x4000;

struct RadioImage {
  std::array<std::uint8_t, kRadioImageSize> bytes{};
  bool operator==(const RadioImage &) const = default;
};

// The one image of the process, all zero at start.
RadioImage &radioImage();

// Blanks the image before a radio operation: the bitmaps become 0xFF (all
// entries absent), everything else the program encodes becomes 0x00. The test
// data bytes and the reserved area at 0x0140 keep what they hold; a write
// puts back the reserved area of the last complete read (link/operations.h).
void InitRadioImage(RadioImage &image);

namespace memmap {

// A run of image bytes.
struct Area {
  int start;
  int size;
  constexpr int end() const { return start + size - 1; } // inclusive
  constexpr bool contains(int address) const { return address >= start && address < start + size; }
};

// ---- Transfer ranges (16-byte blocks) -------------------------------------
// The link's frames, the session and the transfer plan all take their block
// addresses from here.
inline constexpr int kBlockSize = 16;
inline constexpr Area kTestData{0x0000, 16};    // travels in frames of its own, never in the image
inline constexpr int kReadFirstBlock = 0x0010;  // a read starts here
inline constexpr int kInfoLastBlock = 0x00F0;   // an information read ends with this block
inline constexpr int kWriteFirstBlock = 0x0100; // a write starts here
inline constexpr int kLastTransferBlock = 0x3900;
// The part of a read that is transferred in full (it holds every bitmap);
// the rest is planned from the bitmaps once it has arrived.
inline constexpr int kReadFirstPartLastBlock = 0x0390;
inline constexpr int kReadSecondPartFirstBlock = kReadFirstPartLastBlock + kBlockSize;

// The number of blocks from `first` to `last`, both included.
inline constexpr int blockCount(int first, int last) {
  return (last - first) / kBlockSize + 1;
}

// ---- Embedded information (only read) ---------------------------------------
inline constexpr Area kEmbedded{0x0010, 240};
inline constexpr int kBandCode = 0x0017;      // also set by the first connection of a write
inline constexpr Area kPassword{0x004C, 4};   // programming password
inline constexpr int kPasswordBlock = 0x0040; // the block that carries it

// ---- Bitmaps (bit n is bit n % 8 of byte start + n / 8) ---------------------
inline constexpr Area kChannelPresentBitmap{0x0100, 32}; // bit set = slot empty
inline constexpr Area kChannelScanBitmap{0x0120, 32};    // bit set = ScanFlag 1
inline constexpr Area kReservedKept{0x0140, 32};         // never encoded, kept by blanking
inline constexpr Area kFmPresentBitmap{0x0260, 13};      // bit set = preset unused
inline constexpr Area kTwoToneBitmap{0x0380, 4};         // bit set = entry empty
inline constexpr Area kFiveToneBitmap{0x0390, 13};       // bit set = call-list entry empty

// ---- Channels -------------------------------------------------------------
inline constexpr int kChannelBlockSize = 32;
inline constexpr int kMemoryChannels = 0x2000; // slot s (1..200) at + 32 * (s - 1)
inline constexpr int kChannelPL1 = 0x0180;
inline constexpr int kChannelPU1 = 0x01A0;
inline constexpr int kChannelVFO1 = 0x01C0;
inline constexpr int kChannelVFO2 = 0x01E0;
inline constexpr int kChannelPL2 = 0x0280;
inline constexpr int kChannelPU2 = 0x02A0;

// ---- FM -------------------------------------------------------------------
inline constexpr int kFmFieldSize = 4;
inline constexpr int kFmVfo = 0x0600;
inline constexpr int kFmPresets = 0x0610; // preset i (0..99) at + 4 * i
inline constexpr int kFmPresetCount = 100;

// ---- Settings blocks -----------------------------------------------------
inline constexpr Area kOptions{0x0220, 29};
inline constexpr Area kPowerOnText{0x03E0, 12};
inline constexpr Area kAlert{0x03A0, 13};
inline constexpr Area kScan{0x03B0, 14};
inline constexpr Area kDtmfSettings{0x02E0, 16};
inline constexpr Area kDtmfKillStun{0x02F0, 16};
inline constexpr Area kDtmfPttIdBegin{0x0340, 13};
inline constexpr Area kDtmfPttIdEnd{0x0350, 13};
inline constexpr int kDtmfCodes = 0x0400; // memory m (0..15) at + 16 * m
inline constexpr int kDtmfCodeSlotSize = 16;
inline constexpr int kDtmfCodeCount = 16;
inline constexpr Area kTwoToneHeader{0x0300, 24};
inline constexpr int kTwoToneEntries = 0x0B00; // entry j (0..31) at + 16 * j
inline constexpr int kTwoToneEntrySize = 16;
inline constexpr int kTwoToneEntryCount = 32;
inline constexpr Area kFiveToneSettings{0x0320, 22};
inline constexpr Area kFiveTonePttIdBegin{0x0360, 16};
inline constexpr Area kFiveTonePttIdEnd{0x0370, 16};
inline constexpr int kFiveToneInfoCodes = 0x0500; // decode code i (0..7) at + 32 * i
inline constexpr int kFiveToneInfoCodeSize = 32;
inline constexpr int kFiveToneInfoCodeCount = 8;
inline constexpr int kFiveToneCallList = 0x0D00; // entry k (0..99) at + 32 * k
inline constexpr int kFiveToneCallSize = 32;
inline constexpr int kFiveToneCallCount = 100;
inline constexpr int kCommBookIds = 0x1980; // entry a (0..127) at + 5 * a
inline constexpr int kCommBookIdSize = 5;
inline constexpr int kCommBookNames = 0x1C00; // entry a at + 8 * a
inline constexpr int kCommBookNameSlotSize = 8;
inline constexpr int kCommBookCount = 128;

// ---- Places of entries --------------------------------------------------------

// Image address of the 32-byte channel block of a slot 1..206; -1 for any
// other slot.
int channelBlockAddress(int slot);
// FM field of entry i: presets 0..99, 100 the FM VFO; -1 otherwise.
int fmFieldAddress(int index);
inline constexpr int dtmfCodeAddress(int m) {
  return kDtmfCodes + kDtmfCodeSlotSize * m;
}
inline constexpr int twoToneEntryAddress(int j) {
  return kTwoToneEntries + kTwoToneEntrySize * j;
}
inline constexpr int fiveToneInfoCodeAddress(int i) {
  return kFiveToneInfoCodes + kFiveToneInfoCodeSize * i;
}
inline constexpr int fiveToneCallAddress(int k) {
  return kFiveToneCallList + kFiveToneCallSize * k;
}
inline constexpr int commBookIdAddress(int a) {
  return kCommBookIds + kCommBookIdSize * a;
}
inline constexpr int commBookNameAddress(int a) {
  return kCommBookNames + kCommBookNameSlotSize * a;
}

// ---- What the radio's transfer relies on ------------------------------------
// The block counts the radio's own software transfers; a range moved by
// mistake would change what a read or write covers.
static_assert(blockCount(kReadFirstBlock, kLastTransferBlock) == 912);
static_assert(blockCount(kWriteFirstBlock, kLastTransferBlock) == 897);
static_assert(blockCount(kReadFirstBlock, kInfoLastBlock) == 15);
static_assert(blockCount(kReadFirstBlock, kReadFirstPartLastBlock) == 57);
// A read starts with the embedded information, and an information read is
// that area and nothing else.
static_assert(kReadFirstBlock == kEmbedded.start);
static_assert(kInfoLastBlock + kBlockSize - 1 == kEmbedded.end());
// A write starts with the channel bitmaps; the first part of a read ends with
// the last bitmap, from which the rest of the read is planned.
static_assert(kWriteFirstBlock == kChannelPresentBitmap.start);
static_assert(kReadFirstPartLastBlock == kFiveToneBitmap.start);
static_assert(kFiveToneBitmap.end() < kReadSecondPartFirstBlock);
static_assert(kLastTransferBlock + kBlockSize <= kRadioImageSize);
// The test data fill one frame; the band code and the password lie in the
// blocks the link reads and writes for them.
static_assert(kTestData.size == kBlockSize);
static_assert(kEmbedded.contains(kBandCode) && kBandCode < kEmbedded.start + kBlockSize);
static_assert(kPassword.start >= kPasswordBlock && kPassword.end() < kPasswordBlock + kBlockSize);

} // namespace memmap

// Bit n of the bitmap that starts at `bitmapStart` (least significant bit
// first). Reads outside the image give a set bit (absent).
bool bitmapBit(const RadioImage &image, int bitmapStart, int n);
void setBitmapBit(RadioImage &image, int bitmapStart, int n, bool set);

} // namespace kt36
