#pragma once

// Which 16-byte blocks a read or a write moves, and how far a progress pass
// has come.
//
// Large parts of the radio's memory hold lists whose entries are often empty
// (FM presets, 2-Tone entries, the 5-Tone call list, memory channels). Their
// blocks are left out of a transfer: a write takes the empty entries from the
// data model, a read from the radio's own bitmaps, which it fetches first (the
// blocks 0x0010..0x0390 go in full, the rest is planned once they are in).
//
// The session asks SkipEmptyBlocks for the next address to transfer; the
// progress window shows BlocksDone against BlocksTotal.

#include <vector>

namespace kt36 {

struct ProgramState;
struct RadioImage;

// A run of radio addresses that is not transferred, both ends inclusive.
struct SkipRange {
  int start = 0;
  int end = 0;
  bool operator==(const SkipRange &) const = default;
};

class TransferPlan {
public:
  // The list never holds more rows than this; a range that would need one
  // more is transferred instead of skipped.
  static constexpr int kMaxSkipRanges = 501;

  // Rows of the skip list in use, in rising address order; no two touch.
  const std::vector<SkipRange> &SkipRanges() const { return ranges_; }
  int SkipRangeCount() const { return static_cast<int>(ranges_.size()); }
  void clearSkipRanges() { ranges_.clear(); }

  // Appends start .. start + length - 1, or extends the last row when the
  // range begins right after its end.
  void AddSkipRange(int start, int length);
  // The address to transfer for a block address: the end + 1 of the row that
  // holds it, else the address itself.
  int SkipEmptyBlocks(int address) const;

  // Appends the ranges of the empty entries the image's bitmaps mark.
  void BuildSkipListFromImage(const RadioImage &image);
  // Appends the ranges of the empty entries of the working data.
  void BuildSkipListFromData(const ProgramState &data);

  // Blocks from start to end (block addresses, inclusive) minus the blocks of
  // every row of the skip list.
  int CountTransferBlocks(int start, int end) const;

  // Mode 0 before a read starts (the first pass: the 57 blocks 0x0010..0x0390
  // that carry the bitmaps); mode 1 once the read has reached 0x03A0 (the
  // second pass over what the bitmaps say is in use).
  void PlanReadTransfer(int mode, const RadioImage &image);
  // Before a write: one pass over the blocks 0x0100..0x3900 in use.
  void PlanWriteTransfer(const ProgramState &data);

  // The counters of the current progress pass.
  int BlocksDone = 0;
  int BlocksTotal = 0;

private:
  std::vector<SkipRange> ranges_;
};

// The percentage a progress pass shows after `done` of `total` blocks:
// done * 100 / (total + 1), rounded to the nearest whole number, a half to the
// even neighbour.
int ProgressPercentOf(int done, int total);

} // namespace kt36
