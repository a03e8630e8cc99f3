#include "link/codec_twotone.h"

#include "link/codec_view.h"

namespace kt36 {

using codec::BlockReader;
using codec::BlockWriter;
using codec::EncodeError;
using codec::reportEncoderFailure;

namespace {

// The record keeps the radio's 16-bit values as byte pairs; the image holds
// every pair the other way round.
enum class Order { HighFirst, LowFirst };
using HeaderBytes = decltype(TwoToneHeaderType::Bytes);

int readPair(const HeaderBytes &bytes, int at, Order order) {
  return order == Order::HighFirst ? bytes[at] << 8 | bytes[at + 1]
                                   : bytes[at + 1] << 8 | bytes[at];
}
void writePair(HeaderBytes &bytes, int at, Order order, int value) {
  const auto high = static_cast<byte>(value >> 8);
  const auto low = static_cast<byte>(value);
  bytes[at] = order == Order::HighFirst ? high : low;
  bytes[at + 1] = order == Order::HighFirst ? low : high;
}

// ---- Header, 0x0300..0x0317 --------------------------------------------------------

using H = TwoToneHeaderType;

struct HeaderWord {
  int recordOffset;
  Order recordOrder;
  int imageOffset;
  Order imageOrder;
};
constexpr HeaderWord kHeaderWords[] = {
    {H::kDecodeTone1, Order::HighFirst, 0x00, Order::LowFirst},
    {H::kDecodeTone2, Order::HighFirst, 0x02, Order::LowFirst},
    {H::kDecodeDivider1, Order::HighFirst, 0x04, Order::LowFirst},
    {H::kDecodeDivider2, Order::HighFirst, 0x06, Order::LowFirst},
    {H::kToneA, Order::LowFirst, 0x10, Order::HighFirst},
    {H::kToneB, Order::LowFirst, 0x12, Order::HighFirst},
    {H::kToneC, Order::LowFirst, 0x14, Order::HighFirst},
    {H::kToneD, Order::LowFirst, 0x16, Order::HighFirst},
};

struct HeaderByte {
  int recordOffset;
  int imageOffset;
};
constexpr HeaderByte kHeaderBytes[] = {
    {H::kDecodeResponse, 0x08}, {H::kDuration1, 0x09},    {H::kDuration2, 0x0A},
    {H::kDuration3, 0x0B},      {H::kDuration4, 0x0C},    {H::kDecodeTime, 0x0D},
    {H::kSideTone, 0x0E},       {H::kDecodeFormat, 0x0F},
};
constexpr int kMaxDecodeFormat = 14;

int imageWord(const BlockReader &block, const HeaderWord &w) {
  return w.imageOrder == Order::HighFirst ? block.u16be(w.imageOffset) : block.u16le(w.imageOffset);
}
void setImageWord(BlockWriter &block, const HeaderWord &w, int value) {
  if (w.imageOrder == Order::HighFirst)
    block.setU16be(w.imageOffset, value);
  else
    block.setU16le(w.imageOffset, value);
}

void encodeHeader(RadioImage &image, const TwoToneHeaderType &header) {
  BlockWriter block(image, memmap::kTwoToneHeader);
  for (const HeaderWord &w : kHeaderWords)
    setImageWord(block, w, readPair(header.Bytes, w.recordOffset, w.recordOrder));
  for (const HeaderByte &b : kHeaderBytes)
    block.setU8(b.imageOffset, header.Bytes[b.recordOffset]);
}

TwoToneHeaderType decodeHeader(const RadioImage &image) {
  TwoToneHeaderType header;
  const BlockReader block(image, memmap::kTwoToneHeader);
  for (const HeaderWord &w : kHeaderWords)
    writePair(header.Bytes, w.recordOffset, w.recordOrder, imageWord(block, w));
  for (const HeaderByte &b : kHeaderBytes)
    header.Bytes[b.recordOffset] = static_cast<byte>(block.u8(b.imageOffset));
  if (header.Bytes[H::kDecodeFormat] > kMaxDecodeFormat)
    header.Bytes[H::kDecodeFormat] = 0;
  return header;
}

// ---- Entries: 16 bytes each, dividers and tones low byte first, then the name ----

using E = TwoToneEntryType;
constexpr int kEntryWords[] = {E::kDivider1, E::kDivider2, E::kTone1, E::kTone2};
constexpr int kTwoToneName = 8;
constexpr int kTwoToneNameLength = 7;

void encodeEntry(RadioImage &image, int j, const TwoToneEntryType &entry) {
  if (entry.Empty != 0 && entry.Empty != 1)
    throw EncodeError{"Empty flag other than 0 or 1"};
  if (entry.Empty == 0)
    setBitmapBit(image, memmap::kTwoToneBitmap.start, j, false);
  BlockWriter block(image, memmap::twoToneEntryAddress(j), memmap::kTwoToneEntrySize);
  // The entry's words sit at the same offsets in record and image.
  for (int at : kEntryWords)
    block.setU16le(at, entry.highFirst(at));
  const std::string name = entry.Name.text();
  if (name.empty())
    block.fill(kTwoToneName, kTwoToneNameLength, 0x00);
  else
    block.setText(kTwoToneName, kTwoToneNameLength, name, ' ');
}

TwoToneEntryType decodeEntry(const RadioImage &image, int j) {
  TwoToneEntryType entry;
  entry.Empty = bitmapBit(image, memmap::kTwoToneBitmap.start, j) ? 1 : 0;
  const BlockReader block(image, memmap::twoToneEntryAddress(j), memmap::kTwoToneEntrySize);
  for (int at : kEntryWords)
    entry.setHighFirst(at, block.u16le(at));
  bool ended = false;
  std::string name = block.textUntil(kTwoToneName, kTwoToneNameLength, true, true, &ended);
  if (ended)
    name.push_back('\0');
  entry.Name.assign(name);
  return entry;
}

void encodeTwoTone(RadioImage &image, const TwoToneType &twoTone) {
  encodeHeader(image, twoTone.Header);
  for (int j = 0; j < memmap::kTwoToneEntryCount; ++j)
    encodeEntry(image, j, twoTone.Entries[j]);
}

void decodeTwoTone(const RadioImage &image, TwoToneType &decoded) {
  TwoToneType twoTone;
  twoTone.Header = decodeHeader(image);
  for (int j = 0; j < memmap::kTwoToneEntryCount; ++j)
    twoTone.Entries[j] = decodeEntry(image, j);
  decoded = twoTone;
}

} // namespace

bool SetCommDataBy2Tone(RadioImage &image, const DataFileType &data) {
  try {
    encodeTwoTone(image, data.RadioSettings.TwoToneData);
  } catch (const EncodeError &) {
    reportEncoderFailure(QStringLiteral("SetCommDataBy2ToneError"));
    return false;
  }
  return true;
}

void GetCommDataBy2Tone(const RadioImage &image, DataFileType &data) {
  decodeTwoTone(image, data.RadioSettings.TwoToneData);
}

} // namespace kt36
