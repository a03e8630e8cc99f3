// The radio's 16 KiB memory image as a read leaves it: the radio's identity
// is adopted, the transfer planned from its bitmaps, and the image decoded
// into the records (GetCommData). The decoded records are then encoded for a
// write and decoded again. Input: the image (shorter input is padded with
// 0xFF, as blocks that a read skips stay blank); its first byte also picks the
// band-plan code the radio reported.

#include "tests/fuzz/fuzzsupport.h"

#include "core/state.h"
#include "link/commdata.h"
#include "link/planner.h"
#include "link/radioimage.h"

#include <algorithm>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  fuzz::Environment::get();
  auto image = std::make_unique<kt36::RadioImage>();
  image->bytes.fill(0xFF);
  std::copy_n(data, std::min<std::size_t>(size, image->bytes.size()), image->bytes.begin());

  kt36::resetProgramState();
  kt36::ProgramState &s = kt36::state();
  s.RadioBandCode = size > 0 ? data[0] % 4 : 1;

  kt36::TransferPlan plan;
  plan.PlanReadTransfer(0, *image);
  plan.PlanReadTransfer(1, *image);
  plan.CountTransferBlocks(0x0010, 0x3900);

  kt36::AdoptRadioIdentity();
  kt36::GetCommData(*image);
  auto encoded = std::make_unique<kt36::RadioImage>();
  if (kt36::SetCommData(*encoded))
    kt36::GetCommData(*encoded);
  plan.clearSkipRanges();
  plan.PlanWriteTransfer(s);
  return 0;
}
