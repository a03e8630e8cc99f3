// Packed pictures (the build's decoded copies of the program's PNG pictures):
// a picture comes back with its pixels, also from bytes that cannot be used
// in place; damaged bytes and a missing resource give nothing, never a crash.

#include "core/packedpicture.h"

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QtEndian>
#include <gtest/gtest.h>

namespace kt36 {
namespace {

// A small picture with every kind of pixel: clear, half-covered, solid.
QImage samplePicture() {
  QImage image(3, 2, QImage::Format_ARGB32);
  const QRgb pixels[] = {qRgba(0, 0, 0, 0),       qRgba(200, 100, 50, 128), qRgba(1, 2, 3, 255),
                         qRgba(255, 255, 255, 1), qRgba(10, 20, 30, 64),    qRgba(0, 0, 255, 255)};
  for (int i = 0; i < 6; ++i)
    image.setPixel(i % 3, i / 3, pixels[i]);
  return image;
}

TEST(PackedPicture, ComesBackWithItsPixelsWhereverItsBytesLie) {
  const QImage picture = samplePicture();
  const QImage expected = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QByteArray packed = packPicture(picture);
  ASSERT_FALSE(packed.isEmpty());
  // From bytes that can serve as they are, and from bytes one byte off.
  for (const qsizetype offset : {0, 1}) {
    SCOPED_TRACE(offset);
    const QByteArray room = QByteArray(offset, '\0') + packed;
    const QImage unpacked = unpackPicture(QByteArrayView(room).sliced(offset));
    EXPECT_EQ(unpacked, expected);
    EXPECT_EQ(unpacked.format(), QImage::Format_ARGB32_Premultiplied);
  }
  EXPECT_TRUE(packPicture(QImage()).isEmpty());
}

TEST(PackedPicture, DamagedBytesGiveNoPicture) {
  const QByteArray good = packPicture(samplePicture());
  const auto setWord = [](QByteArray bytes, int offset, quint32 value) {
    qToLittleEndian<quint32>(value, bytes.data() + offset);
    return bytes;
  };
  const struct {
    const char *what;
    QByteArray bytes;
  } cases[] = {
      {"nothing", QByteArray()},
      {"the header cut short", good.left(10)},
      {"another mark", QByteArray("KTPY") + good.mid(4)},
      {"a pixel missing", good.chopped(4)},
      {"a pixel too many", good + QByteArray(4, '\0')},
      {"no width", setWord(good, 4, 0)},
      {"a width far too large", setWord(good, 4, 0x80000000u)},
      {"no height", setWord(good, 8, 0)},
      {"a height far too large", setWord(good, 8, 0xFFFFFFFFu)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(unpackPicture(c.bytes).isNull());
  }
}

TEST(PackedPicture, AMissingResourceAddsNothing) {
  QIcon icon;
  addPackedPicture(icon, QStringLiteral(":/icons/no-such-picture.argb"));
  EXPECT_TRUE(icon.isNull());
}

} // namespace
} // namespace kt36
