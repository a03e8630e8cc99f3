#pragma once

// Windows onto a run of image bytes, with the typed accessors the block codecs
// share: single bytes, bit groups, 16-bit values in either byte order, BCD
// frequency fields and fixed-length text.
//
// A writer refuses, by throwing EncodeError, any value that does not fit the
// bits it is meant for and any write outside its window, so an encoder can
// neither bleed into a neighbouring field nor past its own entry. Each encoder
// catches the error and reports its failure by name. Readers never fail: a read
// outside the window gives 0.

#include "link/radioimage.h"

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

namespace kt36::codec {

// A field that does not fit, a digit that is not one, a write out of bounds.
struct EncodeError {
  const char *reason;
};

// A group of `width` bits starting at bit `shift` of the byte at `offset`.
struct Bits {
  int offset;
  int shift;
  int width;
};
constexpr Bits wholeByte(int offset) {
  return {offset, 0, 8};
}

class BlockReader {
public:
  BlockReader(const RadioImage &image, int start, int size);
  BlockReader(const RadioImage &image, memmap::Area area)
      : BlockReader(image, area.start, area.size) {}

  int size() const { return size_; }
  int u8(int offset) const;
  int bits(Bits field) const;
  bool flag(int offset, int bit) const { return bits({offset, bit, 1}) != 0; }
  int u16be(int offset) const { return u8(offset) << 8 | u8(offset + 1); }
  int u16le(int offset) const { return u8(offset + 1) << 8 | u8(offset); }
  // `count` bytes as they stand (clipped to the window).
  std::string raw(int offset, int count) const;
  // Bytes from `offset`, at most `maxCount`, up to (not including) the first
  // byte that ends the text; `ended` tells whether such a byte was met.
  std::string textUntil(int offset, int maxCount, bool stopAtZero, bool stopAtFF,
                        bool *ended = nullptr) const;
  // A BCD frequency field: its four bytes as eight upper-case hex digits.
  std::string hexDigits(int offset, int byteCount) const;

protected:
  const std::uint8_t *data_;
  int size_;
};

class BlockWriter : public BlockReader {
public:
  BlockWriter(RadioImage &image, int start, int size);
  BlockWriter(RadioImage &image, memmap::Area area) : BlockWriter(image, area.start, area.size) {}

  // Each setter checks that the value fits its bits.
  void setU8(int offset, int value);
  void setBits(Bits field, int value);
  void setFlag(int offset, int bit, int value) { setBits({offset, bit, 1}, value); }
  void setU16be(int offset, int value);
  void setU16le(int offset, int value);
  void fill(int offset, int count, std::uint8_t value);
  // Writes the bytes of `text` and pads with `pad` to `count` bytes; a text
  // longer than `count`, or one holding a character that takes two bytes in
  // the system code page, is refused.
  void setText(int offset, int count, std::string_view text, std::uint8_t pad);
  // Pairs of hexadecimal digits into bytes, first digit in the high nibble:
  // "04350062" -> 04 35 00 62. Anything but hex digits is refused.
  void setHexDigits(int offset, std::string_view digits);

private:
  std::uint8_t *wdata_;
};

// ---- Shared conversions ------------------------------------------------------

// The radio's text fields hold one byte per character. Where the code page
// holds a character in two bytes (a GBK character on a Chinese system), the
// text has no form the radio can show, and sending its bytes would split it.
bool singleByteCharacters(std::string_view bytes);

bool isHexDigit(char c);
int hexValue(char c); // -1 for a character that is not a hex digit
bool allDecimal(std::string_view text);

// Fixed text after TrimNull with a NUL appended when shorter than the field;
// the form the decoders store so that every empty field reads the same.
std::string withNulWhenShort(std::string text, std::size_t fieldSize);

// Shows an encoder's failure message (OK box, application title), followed on
// lines of its own by what failed and what now, when the encoder can say so.
void reportEncoderFailure(const QString &encoderMessage, const QString &detail = QString());

} // namespace kt36::codec
