/*
 * Decodes the radio's embedded-information block into the EmbeddedInfo record. The band code is
 * described by a map block, which readFields applies here and embeddedMapBlock hands to others.
 * The texts are not in that map; they are read through small tables that pair a record member with
 * its place in the block. All offsets count from the start of the block, not of the image.
 */
#include "link/embedded.h"

#include "core/fielddomain.h"
#include "core/messagetexts.h"
#include "core/state.h"
#include "core/tables.h"
#include "link/codec_view.h"

namespace kt36 {

using codec::BlockReader;

namespace {

// Offsets from the start of the embedded-information block.
constexpr int kBandCodeOffset = memmap::kBandCode - memmap::kEmbedded.start;

// The band-plan code, as the viewer's band-plan list offers it; the texts
// take any bytes.
struct EmbeddedAt {
  // Follows the pointer without a test, so the records must carry an embedded part. The index is
  // ignored because there is a single entry.
  template <class Records> static auto &of(Records &r, int) { return *r.embedded; }
};
constexpr int kTextEmbedded = 5028;
constexpr int kTextBandPlan = otherTextId(MessageText::BandPlanField);
constexpr MapField kEmbeddedFields[] = {
    {{kTextBandPlan},
     fieldOf<EmbeddedAt, &EmbeddedInfoType::BandCode>(),
     byteAt(kBandCodeOffset),
     FieldDomain::positions(kBandPlanCount)},
};
// Zero entries for records without an embedded part, so a caller that goes by this count never
// reaches the dereference in EmbeddedAt.
int embeddedEntries(const RadioRecords &r) {
  return r.embedded ? 1 : 0;
}
constexpr MapBlock kEmbeddedBlock{15,
                                  nullptr,
                                  false,
                                  memmap::kEmbedded.size,
                                  embeddedEntries,
                                  fixedAddress<memmap::kEmbedded.start>,
                                  captionWhere<kTextEmbedded>,
                                  kEmbeddedFields};
constexpr int kAreaCode = 0x09;
constexpr int kAreaCodeLength = 4;

// N is the size of the record's field and part of the type, so fields of different sizes cannot
// share one table. The byte count in the radio is kept apart because it may be smaller.
template <std::size_t N> struct TextField {
  FixedText<N> EmbeddedInfoType::*field;
  int offset;
  int length; // bytes in the radio
};

// Texts end at the first 0x00 (0xFF is a character here).
template <std::size_t N>
void readText(const BlockReader &block, EmbeddedInfoType &info, const TextField<N> &f) {
  // The NUL is added after trimming, so a text that is empty in the radio is assigned as a single
  // NUL.
  const std::string text = block.textUntil(f.offset, f.length, true, false);
  (info.*f.field).assign(TrimNull(text) + '\0');
}

constexpr TextField<16> kSixteenByteTexts[] = {
    {&EmbeddedInfoType::SerialNumber, 0x10, 16},   {&EmbeddedInfoType::ProductionDate, 0x20, 16},
    {&EmbeddedInfoType::MaintainedDate, 0x40, 16}, {&EmbeddedInfoType::DealerCode, 0x50, 16},
    {&EmbeddedInfoType::StockDate, 0x60, 16},      {&EmbeddedInfoType::SellDate, 0x70, 16},
    {&EmbeddedInfoType::Seller, 0x80, 16},
};
constexpr TextField<8> kManufactureCode{&EmbeddedInfoType::ManufactureCode, 0x30, 8};
constexpr TextField<4> kUserCode{&EmbeddedInfoType::UserCode, 0x38, 4};
// The radio holds 64 bytes of the 96-character description.
constexpr TextField<96> kDescription{&EmbeddedInfoType::Description, 0x90, 64};

} // namespace

const MapBlock &embeddedMapBlock() {
  return kEmbeddedBlock;
}

void GetCommDataByEmbedded(const RadioImage &image) {
  EmbeddedInfoType &info = state().EmbeddedInfo;
  // The fields of this block are reached through EmbeddedAt alone, so the other two record
  // pointers can stay null.
  readFields(image, kEmbeddedBlock, {nullptr, nullptr, &info}, 0);
  const BlockReader block(image, memmap::kEmbedded);
  // Unlike the texts below, the area code also ends at 0xFF and does not go through TrimNull.
  info.AreaCode = block.textUntil(kAreaCode, kAreaCodeLength, true, true) + '\0';
  for (const auto &f : kSixteenByteTexts)
    readText(block, info, f);
  readText(block, info, kManufactureCode);
  readText(block, info, kUserCode);
  readText(block, info, kDescription);
}

} // namespace kt36
