/*
 * Works out which blocks a transfer can leave out and how many are left to move. A planning call
 * clears the old rows, walks the lists of entries, either by the radio's bitmaps or by the working
 * data, and hands each empty stretch to AddSkipRange. The block total is the full range less those
 * rows, so the rows have to be complete before the count is taken. Only the first pass of a read
 * has no rows. ProgressPercentOf stands apart and uses nothing but its arguments.
 */
#include "link/planner.h"

#include "core/state.h"
#include "link/radioimage.h"

#include <algorithm>
#include <array>
#include <functional>

namespace kt36 {

namespace {

using memmap::blockCount;
using memmap::fiveToneCallAddress;
using memmap::kBlockSize;
using memmap::kChannelBlockSize;
using memmap::kChannelPresentBitmap;
using memmap::kFiveToneBitmap;
using memmap::kFiveToneCallCount;
using memmap::kFiveToneCallSize;
using memmap::kFmFieldSize;
using memmap::kFmPresentBitmap;
using memmap::kFmPresetCount;
using memmap::kFmPresets;
using memmap::kLastTransferBlock;
using memmap::kMemoryChannels;
using memmap::kReadFirstBlock;
using memmap::kReadFirstPartLastBlock;
using memmap::kReadSecondPartFirstBlock;
using memmap::kTwoToneBitmap;
using memmap::kTwoToneEntryCount;
using memmap::kTwoToneEntrySize;
using memmap::kWriteFirstBlock;
using memmap::twoToneEntryAddress;

// Slots above 200 (PL, PU and VFO channels) are not walked, so no skip row is made for them.
constexpr int kMemoryChannelCount = kLastMemorySlot; // slots 1..200
constexpr int kFmGroupSize = 4;                      // one 16-byte block holds four presets

// Feeds the empty entries of every list, in rising address order, to the plan.
// `fmEmpty(i)`, `twoToneEmpty(j)`, `fiveToneEmpty(k)`, `channelEmpty(j)` say
// whether an entry is empty; both builders share this walk so that a read and a
// write leave out exactly the same blocks for the same entries.
struct EmptyEntries {
  std::function<bool(int)> fmEmpty;
  std::function<bool(int)> twoToneEmpty;
  std::function<bool(int)> fiveToneEmpty;
  std::function<bool(int)> channelEmpty;
};

// The order of the four walks matters: AddSkipRange compares a new range with the last row only,
// so neighbours merge only when addresses rise.
void appendEmptyEntries(TransferPlan &plan, const EmptyEntries &empty) {
  // FM presets: only whole aligned groups of four empty presets share a block
  // that can be left out.
  int run = 0;
  for (int i = 0; i < kFmPresetCount; ++i) {
    if (!empty.fmEmpty(i)) {
      run = 0;
    } else if (i % kFmGroupSize == 0) {
      // A run can start only at a multiple of four, where a block begins. With presets 2..7 empty,
      // 2 and 3 are passed over because run is still 0; 4 starts the run, and at 7 it reaches four
      // and presets 4..7 are left out.
      run = 1;
    } else if (run > 0) {
      ++run;
    }
    if (run == kFmGroupSize) {
      plan.AddSkipRange(kFmPresets + kFmFieldSize * (i - (kFmGroupSize - 1)), kBlockSize);
      run = 0;
    }
  }
  for (int j = 0; j < kTwoToneEntryCount; ++j)
    if (empty.twoToneEmpty(j))
      plan.AddSkipRange(twoToneEntryAddress(j), kTwoToneEntrySize);
  for (int k = 0; k < kFiveToneCallCount; ++k)
    if (empty.fiveToneEmpty(k))
      plan.AddSkipRange(fiveToneCallAddress(k), kFiveToneCallSize);
  for (int j = 0; j < kMemoryChannelCount; ++j)
    if (empty.channelEmpty(j))
      plan.AddSkipRange(kMemoryChannels + kChannelBlockSize * j, kChannelBlockSize);
}

} // namespace

void TransferPlan::AddSkipRange(int start, int length) {
  if (length <= 0)
    return;
  const int end = start + length - 1;
  // Tested before the row limit, so a full list can still grow its last row. A row 0x0400..0x040F
  // followed by a range from 0x0410 with length 16 becomes 0x0400..0x041F.
  if (!ranges_.empty() && ranges_.back().end + 1 == start) {
    ranges_.back().end = end;
    return;
  }
  if (static_cast<int>(ranges_.size()) >= kMaxSkipRanges)
    return; // moving a block that could have been skipped loses nothing
  ranges_.push_back({start, end});
}

// One lookup is enough: ranges that touch were merged, so the address after a row never lies in
// another row.
int TransferPlan::SkipEmptyBlocks(int address) const {
  for (const SkipRange &r : ranges_)
    if (r.start <= address && address <= r.end)
      return r.end + 1;
  return address;
}

// A set bit means empty. InitRadioImage fills these bitmaps with 0xFF, so in a blank image every
// entry counts as empty; the radio's own bitmaps must be in the image before this runs.
void TransferPlan::BuildSkipListFromImage(const RadioImage &image) {
  appendEmptyEntries(*this,
                     {
                         [&](int i) { return bitmapBit(image, kFmPresentBitmap.start, i); },
                         [&](int j) { return bitmapBit(image, kTwoToneBitmap.start, j); },
                         [&](int k) { return bitmapBit(image, kFiveToneBitmap.start, k); },
                         [&](int j) { return bitmapBit(image, kChannelPresentBitmap.start, j); },
                     });
}

void TransferPlan::BuildSkipListFromData(const ProgramState &data) {
  const DataFileType &w = data.WorkingData;
  std::array<bool, kMaxChannels> present{};
  const int count = std::clamp<int>(w.ChannelCount, 0, kMaxChannels);
  for (int p = 0; p < count; ++p) {
    // Presence is kept by slot, not by list position: an entry with Slot 5 sets present[4], which
    // keeps the fifth channel block. Slots out of range are ignored.
    const int slot = data.ChannelList[static_cast<std::size_t>(p)].Slot;
    if (slot >= 1 && slot <= kMaxChannels)
      present[static_cast<std::size_t>(slot - 1)] = true;
  }
  const auto &twoTone = w.RadioSettings.TwoToneData.Entries;
  const auto &callList = w.RadioSettings.Tone5Data.CallList;
  // The two sources of the flags have opposite senses: FM presets carry Used, the tone entries
  // carry Empty.
  appendEmptyEntries(*this,
                     {
                         [&](int i) { return w.FmChannels[static_cast<std::size_t>(i)].Used == 0; },
                         [&](int j) { return twoTone[static_cast<std::size_t>(j)].Empty != 0; },
                         [&](int k) { return callList[static_cast<std::size_t>(k)].Empty != 0; },
                         [&](int j) { return !present[static_cast<std::size_t>(j)]; },
                     });
}

int TransferPlan::CountTransferBlocks(int start, int end) const {
  int blocks = blockCount(start, end);
  // Each row is taken off in full, so rows must lie inside start..end. A row 0x0400..0x041F takes
  // off two blocks.
  for (const SkipRange &r : ranges_)
    blocks -= (r.end + 1 - r.start) / kBlockSize;
  return blocks;
}

void TransferPlan::PlanReadTransfer(int mode, const RadioImage &image) {
  // Rows of an earlier transfer would otherwise hide blocks; in mode 0 the list stays empty, so
  // SkipEmptyBlocks returns each address unchanged.
  ranges_.clear();
  if (mode == 0) {
    BlocksDone = 0;
    BlocksTotal = blockCount(kReadFirstBlock, kReadFirstPartLastBlock);
    return;
  }
  BuildSkipListFromImage(image);
  BlocksDone = 0;
  BlocksTotal = CountTransferBlocks(kReadSecondPartFirstBlock, kLastTransferBlock);
}

void TransferPlan::PlanWriteTransfer(const ProgramState &data) {
  BlocksDone = 0;
  // BuildSkipListFromData only appends, so the list must be emptied first.
  ranges_.clear();
  BuildSkipListFromData(data);
  BlocksTotal = CountTransferBlocks(kWriteFirstBlock, kLastTransferBlock);
}

int ProgressPercentOf(int done, int total) {
  // Whole-number arithmetic keeps the halves exact (100 / 8 is 12.5 -> 12).
  const long long numerator = static_cast<long long>(done) * 100;
  // The added one keeps a total of 0 from dividing by zero; a finished pass of 57 blocks shows
  // 5700 / 58, that is 98.
  const long long denominator = static_cast<long long>(total) + 1;
  if (denominator <= 0)
    return 0;
  long long q = numerator / denominator;
  const long long twiceRest = 2 * (numerator % denominator);
  // On an exact half only an odd quotient goes up: 1 of 7 is 12.5 and gives 12, 3 of 7 is 37.5 and
  // gives 38.
  if (twiceRest > denominator || (twiceRest == denominator && q % 2 != 0))
    ++q;
  return static_cast<int>(q);
}

} // namespace kt36
