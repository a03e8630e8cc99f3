/*
 * Gives the block codecs bounds-checked access to one window of the radio image. A reader clips
 * its window once, on construction, and its later reads go through u8, which answers 0 outside
 * that window. A writer is a reader with a second, writable pointer to the same bytes; its setters
 * all end in setBits, which tests offset and value and throws EncodeError. Setters of several
 * bytes write one byte after another, so a throw can leave the first ones in place. The free
 * functions below check and convert the characters that go into such fields.
 */
#include "link/codec_view.h"

#include "platform/codepage.h"
#include "platform/msgbox.h"

#include <algorithm>

namespace kt36::codec {

namespace {
// A window never reaches past the image, whatever it was asked for.
int clippedSize(int start, int size) {
  if (start < 0 || start >= kRadioImageSize || size <= 0)
    return 0;
  // With 10 bytes left in the image, a window of 16 becomes one of 10.
  return std::min(size, kRadioImageSize - start);
}
} // namespace

// Clamping keeps the pointer inside the bytes or just past them even for a bad start; size_ is
// then 0, so u8 never follows it.
BlockReader::BlockReader(const RadioImage &image, int start, int size)
    : data_(image.bytes.data() + std::clamp(start, 0, kRadioImageSize)),
      size_(clippedSize(start, size)) {}

int BlockReader::u8(int offset) const {
  if (offset < 0 || offset >= size_)
    return 0;
  return data_[offset];
}

// For example, shift 4 and width 2 on the byte 0xB4: 0xB4 >> 4 is 0x0B, and the mask 0x03 leaves
// 3.
int BlockReader::bits(Bits field) const {
  return (u8(field.offset) >> field.shift) & ((1 << field.width) - 1);
}

std::string BlockReader::raw(int offset, int count) const {
  std::string out;
  for (int i = 0; i < count && offset + i < size_; ++i)
    out.push_back(static_cast<char>(u8(offset + i)));
  return out;
}

// `ended` stays false when maxCount or the window's end stops the loop, which tells a full field
// from a terminated one.
std::string BlockReader::textUntil(int offset, int maxCount, bool stopAtZero, bool stopAtFF,
                                   bool *ended) const {
  std::string out;
  if (ended)
    *ended = false;
  for (int i = 0; i < maxCount && offset + i < size_; ++i) {
    const int b = u8(offset + i);
    if ((stopAtZero && b == 0x00) || (stopAtFF && b == 0xFF)) {
      if (ended)
        *ended = true;
      break;
    }
    out.push_back(static_cast<char>(b));
  }
  return out;
}

// Not clipped, unlike raw: bytes outside the window come out as "00", so the result has exactly
// two digits for each byte asked for.
std::string BlockReader::hexDigits(int offset, int byteCount) const {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (int i = 0; i < byteCount; ++i) {
    const int b = u8(offset + i);
    out.push_back(kHex[b >> 4]);
    out.push_back(kHex[b & 0x0F]);
  }
  return out;
}

BlockWriter::BlockWriter(RadioImage &image, int start, int size)
    : BlockReader(image, start, size),
      wdata_(image.bytes.data() + std::clamp(start, 0, kRadioImageSize)) {}

void BlockWriter::setU8(int offset, int value) {
  setBits(wholeByte(offset), value);
}

void BlockWriter::setBits(Bits field, int value) {
  if (field.offset < 0 || field.offset >= size_)
    throw EncodeError{"write outside the entry"};
  if (value < 0 || value >= (1 << field.width))
    throw EncodeError{"value does not fit its bits"};
  // Only the field's own bits change. Writing 2 at shift 4, width 2 into 0xFF: the mask is 0x30,
  // the cleared byte 0xCF, the result 0xEF.
  const int mask = ((1 << field.width) - 1) << field.shift;
  const int old = wdata_[field.offset];
  wdata_[field.offset] = static_cast<std::uint8_t>((old & ~mask) | (value << field.shift));
}

void BlockWriter::setU16be(int offset, int value) {
  if (value < 0 || value > 0xFFFF)
    throw EncodeError{"value does not fit 16 bits"};
  setU8(offset, value >> 8);
  setU8(offset + 1, value & 0xFF);
}

void BlockWriter::setU16le(int offset, int value) {
  if (value < 0 || value > 0xFFFF)
    throw EncodeError{"value does not fit 16 bits"};
  setU8(offset, value & 0xFF);
  setU8(offset + 1, value >> 8);
}

void BlockWriter::fill(int offset, int count, std::uint8_t value) {
  for (int i = 0; i < count; ++i)
    setU8(offset + i, value);
}

// Both tests come before the first write, so a refused text leaves the field as it was. "AB" in a
// field of 4 with pad 0xFF gives 41 42 FF FF.
void BlockWriter::setText(int offset, int count, std::string_view text, std::uint8_t pad) {
  if (static_cast<int>(text.size()) > count)
    throw EncodeError{"text longer than its field"};
  if (!singleByteCharacters(text))
    throw EncodeError{"a character of two bytes"};
  for (int i = 0; i < count; ++i)
    setU8(offset + i, i < static_cast<int>(text.size()) ? static_cast<std::uint8_t>(text[i]) : pad);
}

void BlockWriter::setHexDigits(int offset, std::string_view digits) {
  if (digits.size() % 2 != 0)
    throw EncodeError{"odd count of digits"};
  // Each pair is written as soon as it is checked; a bad digit further on leaves the earlier bytes
  // written.
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    const int high = hexValue(digits[i]);
    const int low = hexValue(digits[i + 1]);
    if (high < 0 || low < 0)
      throw EncodeError{"not a hexadecimal digit"};
    setU8(offset + static_cast<int>(i / 2), high << 4 | low);
  }
}

bool singleByteCharacters(std::string_view bytes) {
  // Plain ASCII needs no code page, so the decoding below is kept for texts with a byte of 0x80 or
  // more.
  if (std::all_of(bytes.begin(), bytes.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return true;
  const QString text = platform::decodeText(bytes);
  return std::all_of(text.begin(), text.end(),
                     [](QChar c) { return platform::encodedLength(QString(c)) == 1; });
}

bool isHexDigit(char c) {
  return hexValue(c) >= 0;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return -1;
}

// An empty text counts as decimal; a caller that needs a digit must test for that itself.
bool allDecimal(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// In a field of 4, "AB" grows to three bytes, while "ABCD" fills the field and gets no NUL.
std::string withNulWhenShort(std::string text, std::size_t fieldSize) {
  if (text.size() < fieldSize)
    text.push_back('\0');
  return text;
}

void reportEncoderFailure(const QString &encoderMessage, const QString &detail) {
  platform::showMessage(detail.isEmpty() ? encoderMessage : encoderMessage + u'\n' + detail,
                        platform::MsgButtons::Ok);
}

} // namespace kt36::codec
