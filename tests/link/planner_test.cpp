/*
 * Checks which blocks of radio memory a TransferPlan leaves out, how it counts the rest, and how
 * progress becomes a percentage. An Emptiness says which list entries are empty; dataWith and
 * imageWith turn it into program data and a radio image, so that both skip-list builders can be
 * held to the same ranges. Other tests add ranges by hand to probe merging, lookup and a full
 * list. The last ones plan whole transfers, compare the block totals and walk a plan from block to
 * block.
 */
#include "link/planner.h"

#include "core/state.h"
#include "link/radioimage.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kt36 {
namespace {

using Ranges = std::vector<SkipRange>;

// Which entries of the four lists are empty.
struct Emptiness {
  // By default nothing is empty, so a test marks just the entries it wants left out.
  std::vector<bool> fm = std::vector<bool>(100, false);
  std::vector<bool> twoTone = std::vector<bool>(32, false);
  std::vector<bool> fiveTone = std::vector<bool>(100, false);
  std::vector<bool> channel = std::vector<bool>(200, false); // slot j + 1

  static Emptiness all(bool empty) {
    Emptiness e;
    e.fm.assign(100, empty);
    e.twoTone.assign(32, empty);
    e.fiveTone.assign(100, empty);
    e.channel.assign(200, empty);
    return e;
  }
};

// The flags point different ways: an FM preset is marked by Used, tone entries by Empty, and an
// empty channel by having no record in ChannelList at all.
std::unique_ptr<ProgramState> dataWith(const Emptiness &e) {
  auto s = std::make_unique<ProgramState>();
  for (int i = 0; i < 100; ++i)
    s->WorkingData.FmChannels[i].Used = e.fm[i] ? 0 : 1;
  for (int j = 0; j < 32; ++j)
    s->WorkingData.RadioSettings.TwoToneData.Entries[j].Empty = e.twoTone[j] ? 1 : 0;
  for (int k = 0; k < 100; ++k)
    s->WorkingData.RadioSettings.Tone5Data.CallList[k].Empty = e.fiveTone[k] ? 1 : 0;
  // Channels in no particular order, as ChannelList keeps them.
  int count = 0;
  // Filled from slot 200 down to slot 1, so a builder that took the list position for the slot
  // number would fail.
  for (int j = 199; j >= 0; --j)
    if (!e.channel[j])
      s->ChannelList[count++].Slot = static_cast<int16>(j + 1);
  s->WorkingData.ChannelCount = static_cast<int16>(count);
  return s;
}

// True is passed for an empty entry in all four bitmaps, also in the two whose names say Present.
std::unique_ptr<RadioImage> imageWith(const Emptiness &e) {
  auto image = std::make_unique<RadioImage>();
  InitRadioImage(*image);
  for (int i = 0; i < 100; ++i)
    setBitmapBit(*image, memmap::kFmPresentBitmap.start, i, e.fm[i]);
  for (int j = 0; j < 32; ++j)
    setBitmapBit(*image, memmap::kTwoToneBitmap.start, j, e.twoTone[j]);
  for (int k = 0; k < 100; ++k)
    setBitmapBit(*image, memmap::kFiveToneBitmap.start, k, e.fiveTone[k]);
  for (int j = 0; j < 200; ++j)
    setBitmapBit(*image, memmap::kChannelPresentBitmap.start, j, e.channel[j]);
  return image;
}

struct SkipListCase {
  const char *name;
  // Changes an Emptiness that starts with nothing empty.
  std::function<void(Emptiness &)> make;
  // First and last address of each range, both inclusive, in rising order.
  Ranges expected;
};

class SkipListTest : public ::testing::TestWithParam<SkipListCase> {};

// The data model and the radio's bitmaps describe the same entries; both must
// leave out exactly the blocks listed.
TEST_P(SkipListTest, DataAndImageGiveTheRanges) {
  // One Emptiness feeds both builders, so a difference between them shows as a failure of one of
  // the two comparisons.
  Emptiness e;
  GetParam().make(e);
  TransferPlan fromData;
  fromData.BuildSkipListFromData(*dataWith(e));
  EXPECT_EQ(fromData.SkipRanges(), GetParam().expected);
  TransferPlan fromImage;
  fromImage.BuildSkipListFromImage(*imageWith(e));
  EXPECT_EQ(fromImage.SkipRanges(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Planner, SkipListTest,
    ::testing::Values(SkipListCase{"nothing_empty", [](Emptiness &) {}, {}},
                      SkipListCase{"fm_group_broken_by_one_preset",
                                   [](Emptiness &e) {
                                     // Four presets of four bytes share a 16-byte block. Presets 0
                                     // to 3 free the block at 0x0610, while preset 4, still in
                                     // use, holds back the block at 0x0620.
                                     for (int i : {0, 1, 2, 3, 5, 6, 7})
                                       e.fm[i] = true;
                                   },
                                   {{0x0610, 0x061F}}},
                      SkipListCase{"fm_unaligned_run_of_four",
                                   [](Emptiness &e) {
                                     // Presets 2 to 5 straddle two blocks, and each block still
                                     // has presets in use, so neither can be left out.
                                     for (int i = 2; i < 6; ++i)
                                       e.fm[i] = true;
                                   },
                                   {}},
                      SkipListCase{"all_fm_empty",
                                   [](Emptiness &e) { e.fm.assign(100, true); },
                                   {{0x0610, 0x079F}}},
                      SkipListCase{"last_two_tone_joins_first_five_tone",
                                   [](Emptiness &e) {
                                     // The last two-tone entry takes 0x0CF0 to 0x0CFF and the
                                     // first five-tone entry 0x0D00 to 0x0D1F. They touch, so they
                                     // form one range across the two lists.
                                     e.twoTone[31] = true;
                                     e.fiveTone[0] = true;
                                   },
                                   {{0x0CF0, 0x0D1F}}},
                      SkipListCase{"everything_empty",
                                   [](Emptiness &e) { e = Emptiness::all(true); },
                                   {{0x0610, 0x079F}, {0x0B00, 0x197F}, {0x2000, 0x38FF}}},
                      SkipListCase{"only_slots_1_and_200",
                                   [](Emptiness &e) {
                                     // A channel takes 32 bytes from 0x2000 on. Keeping slot 1
                                     // (0x2000 to 0x201F) and slot 200 (0x38E0 to 0x38FF) leaves
                                     // one range between them.
                                     e.channel.assign(200, true);
                                     e.channel[0] = false;
                                     e.channel[199] = false;
                                   },
                                   {{0x2020, 0x38DF}}},
                      SkipListCase{"alternating_channels",
                                   [](Emptiness &e) {
                                     // Empties slots 1, 3 and 5; the used slots between them keep
                                     // the three ranges apart.
                                     for (int j = 0; j < 6; j += 2)
                                       e.channel[j] = true;
                                   },
                                   {{0x2000, 0x201F}, {0x2040, 0x205F}, {0x2080, 0x209F}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Planner, SkipEmptyBlocksLandsAfterTheRow) {
  TransferPlan plan;
  // With no ranges yet, an address comes back unchanged.
  EXPECT_EQ(plan.SkipEmptyBlocks(0x0620), 0x0620);
  // The second argument is a length in bytes: 0x30 from 0x0610 covers up to 0x063F, so the first
  // address after the range is 0x0640.
  plan.AddSkipRange(0x0610, 0x30);
  plan.AddSkipRange(0x0B00, 0x10);
  struct {
    int address, expected;
  } cases[] = {{0x0600, 0x0600}, {0x0610, 0x0640}, {0x0620, 0x0640}, {0x063F, 0x0640},
               {0x0640, 0x0640}, {0x0B00, 0x0B10}, {0x0B10, 0x0B10}};
  for (const auto &c : cases)
    EXPECT_EQ(plan.SkipEmptyBlocks(c.address), c.expected) << std::hex << c.address;
}

TEST(Planner, AddSkipRangeMergesOnlyAdjacentRanges) {
  TransferPlan plan;
  plan.AddSkipRange(0x2000, 32);
  plan.AddSkipRange(0x2020, 32); // right after: one row
  // 0x2040 to 0x205F stays outside the list; merging over it would leave out a channel that is in
  // use.
  plan.AddSkipRange(0x2060, 32); // a gap: a new row
  EXPECT_EQ(plan.SkipRanges(), (Ranges{{0x2000, 0x203F}, {0x2060, 0x207F}}));
}

TEST(Planner, AFullListTransfersInsteadOfOverflowing) {
  TransferPlan plan;
  // Ranges of 16 bytes at steps of 32 never touch, so each needs a row of its own and the last
  // five find none.
  for (int i = 0; i < TransferPlan::kMaxSkipRanges + 5; ++i)
    plan.AddSkipRange(0x1000 + 0x20 * i, 16);
  EXPECT_EQ(plan.SkipRangeCount(), TransferPlan::kMaxSkipRanges);
  // Start of the first range that found no row. It comes back unchanged, so its block is
  // transferred although it was offered for skipping.
  const int beyond = 0x1000 + 0x20 * TransferPlan::kMaxSkipRanges;
  EXPECT_EQ(plan.SkipEmptyBlocks(beyond), beyond);
}

TEST(Planner, ChannelRecordsOutsideTheSlotsAreIgnored) {
  auto data = dataWith(Emptiness::all(false));
  const int count = data->WorkingData.ChannelCount;
  // Two damaged records after the good ones; slot 5's own record is removed.
  for (int p = 0; p < count; ++p)
    if (data->ChannelList[p].Slot == 5)
      data->ChannelList[p].Slot = 0;
  // Placed just past the good records and counted in below, so the builder does reach it. Neither
  // 999 nor the 0 above names one of the 200 slots, and the sole effect is that slot 5 is left
  // out: 0x2000 + 4 * 0x20 = 0x2080.
  data->ChannelList[count].Slot = 999;
  data->WorkingData.ChannelCount = static_cast<int16>(count + 1);
  TransferPlan plan;
  plan.BuildSkipListFromData(*data);
  EXPECT_EQ(plan.SkipRanges(), (Ranges{{0x2080, 0x209F}}));
}

TEST(Planner, SpecialSlotsAreNeverLeftOut) {
  Emptiness e = Emptiness::all(true);
  auto data = dataWith(e);
  // These records are the only ones in the list. They must not count as ordinary channels, so the
  // range over all 200 slots stays whole and ends at 0x38FF.
  for (int slot = kSlotPL1; slot <= kSlotVFO2; ++slot)
    data->ChannelList[data->WorkingData.ChannelCount++].Slot = static_cast<int16>(slot);
  TransferPlan plan;
  plan.BuildSkipListFromData(*data);
  EXPECT_EQ(plan.SkipRanges().back(), (SkipRange{0x2000, 0x38FF}));
}

TEST(Planner, BlockCountsOfReadsAndWrites) {
  const auto full = Emptiness::all(false);
  const auto empty = Emptiness::all(true);

  TransferPlan plan;
  plan.PlanWriteTransfer(*dataWith(full));
  // One block for every 16 bytes from 0x0100 to 0x3900, both included: 0x3800 / 16 + 1 = 897.
  EXPECT_EQ(plan.BlocksTotal, 897);
  EXPECT_EQ(plan.BlocksDone, 0);
  plan.PlanWriteTransfer(*dataWith(empty));
  // The empty lists save 25 FM, 232 tone and 400 channel blocks: 897 - 657 = 240.
  EXPECT_EQ(plan.BlocksTotal, 240);

  auto image = imageWith(empty);
  plan.PlanReadTransfer(0, *image);
  EXPECT_EQ(plan.BlocksTotal, 57);
  EXPECT_EQ(plan.SkipRangeCount(), 0) << "a read starts with an empty list";
  // Set to a value other than zero so that the reset by the next plan can be seen.
  plan.BlocksDone = 12;
  plan.PlanReadTransfer(1, *image);
  // The same 657 blocks are saved here: 855 - 657 = 198.
  EXPECT_EQ(plan.BlocksTotal, 198);
  EXPECT_EQ(plan.BlocksDone, 0);
  plan.PlanReadTransfer(1, *imageWith(full));
  EXPECT_EQ(plan.BlocksTotal, 855) << "the list of the earlier plan is dropped";
}

// Walking the plan the way the block senders do visits exactly the counted
// blocks and never a skipped one.
TEST(Planner, WalkingThePlanVisitsTheCountedBlocks) {
  // Mixes single empty entries with long runs. They fill 15 FM, 16 two-tone, 100 five-tone and 58
  // channel blocks, 189 together.
  Emptiness e;
  // Every third preset alone never fills a group of four; the run from 40 to 99 below does,
  // fifteen times.
  for (int i = 0; i < 100; i += 3)
    e.fm[i] = true;
  for (int i = 40; i < 100; ++i)
    e.fm[i] = true;
  for (int j = 0; j < 32; j += 2)
    e.twoTone[j] = true;
  for (int k = 50; k < 100; ++k)
    e.fiveTone[k] = true;
  for (int j = 0; j < 200; j += 7)
    e.channel[j] = true;
  TransferPlan plan;
  plan.PlanWriteTransfer(*dataWith(e));
  int visited = 0;
  // The lookup is applied to the start address and again after every step, so a range at either
  // place is jumped. The block at 0x3900 is the last one and belongs to the walk.
  for (int a = plan.SkipEmptyBlocks(0x0100); a <= 0x3900;
       a = plan.SkipEmptyBlocks(a + 16), ++visited) {
    for (const SkipRange &r : plan.SkipRanges())
      ASSERT_FALSE(a >= r.start && a <= r.end) << std::hex << a;
  }
  EXPECT_EQ(visited, plan.BlocksTotal);
}

TEST(Planner, ProgressPercentRoundsHalvesToEven) {
  // The values fit done * 100 / (total + 1), so the last block of 57 gives 98 rather than 100, and
  // a total of zero divides by one. Of seven blocks, 1 gives 12.5 and becomes 12, while 3 gives
  // 37.5 and becomes 38.
  struct {
    int done, total, percent;
  } cases[] = {
      {0, 57, 0}, {1, 57, 2}, {57, 57, 98}, {1, 855, 0}, {855, 855, 100}, {1, 7, 12},
      {3, 7, 38}, {5, 7, 62}, {7, 7, 88},   {1, 1, 50},  {241, 240, 100}, {0, 0, 0},
  };
  for (const auto &c : cases)
    EXPECT_EQ(ProgressPercentOf(c.done, c.total), c.percent) << c.done << "/" << c.total;
}

} // namespace
} // namespace kt36
