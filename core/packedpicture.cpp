/*
 * Converts images to a flat block of bytes, a 12-byte header followed by raw pixel words, and back
 * again. Reading checks the mark, the side lengths and the exact size before any pixel is touched,
 * and gives a null image when a check fails. Icons are filled from resources through the same
 * reading code. An image that was read may borrow the caller's bytes, so each caller must either
 * keep those bytes alive or take a copy.
 */
#include "core/packedpicture.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QResource>
#include <QSysInfo>
#include <QtEndian>

#include <cstring>

namespace kt36 {

namespace {

constexpr char kMagic[] = {'K', 'T', 'P', 'X'};
constexpr qsizetype kMagicOffset = 0;
constexpr qsizetype kWidthOffset = 4;
constexpr qsizetype kHeightOffset = 8;
constexpr qsizetype kPixelsOffset = 12;
constexpr qsizetype kPixelBytes = 4;
// Far above any icon: a damaged width or height never asks for a huge image.
constexpr quint32 kLargestSide = 4096;

constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;

// The ratio of an "@2x" picture to the picture it stands beside.
constexpr qreal kHighDensityRatio = 2;

QString highDensityName(const QString &resource) {
  qsizetype dot = resource.lastIndexOf(u'.');
  if (dot < 0)
    dot = resource.size();
  return QString(resource).insert(dot, QLatin1String("@2x"));
}

void addPicture(QIcon &icon, const QString &resource, qreal devicePixelRatio) {
  const QResource file(resource);
  QImage picture;
  QByteArray inflated;
  if (file.compressionAlgorithm() == QResource::NoCompression) {
    // The bytes of a resource built into the program stay where they are for
    // as long as the program runs: the picture is made over them.
    picture = unpackPicture(QByteArrayView(file.data(), file.size()));
  } else {
    inflated = file.uncompressedData();
    // The image may lie over inflated, which ends with this function, so the pixels are copied out
    // first.
    picture = unpackPicture(inflated).copy();
  }
  if (picture.isNull())
    return;
  picture.setDevicePixelRatio(devicePixelRatio);
  icon.addPixmap(QPixmap::fromImage(picture));
}

} // namespace

QByteArray packPicture(const QImage &image) {
  const QImage pixels = image.convertToFormat(kFormat);
  if (pixels.isNull())
    return {};
  const qsizetype rowBytes = qsizetype(pixels.width()) * kPixelBytes;
  // The bytes start uninitialised because the header and the rows below fill them all: a 16 by 16
  // picture takes 12 + 64 * 16 = 1036 bytes.
  QByteArray bytes(kPixelsOffset + rowBytes * pixels.height(), Qt::Uninitialized);
  char *out = bytes.data();
  std::memcpy(out + kMagicOffset, kMagic, sizeof kMagic);
  qToLittleEndian<quint32>(quint32(pixels.width()), out + kWidthOffset);
  qToLittleEndian<quint32>(quint32(pixels.height()), out + kHeightOffset);
  for (int y = 0; y < pixels.height(); ++y)
    qToLittleEndian<quint32>(pixels.constScanLine(y), pixels.width(),
                             out + kPixelsOffset + rowBytes * y);
  return bytes;
}

QImage unpackPicture(QByteArrayView bytes) {
  if (bytes.size() < kPixelsOffset ||
      std::memcmp(bytes.data() + kMagicOffset, kMagic, sizeof kMagic) != 0)
    return {};
  const quint32 width = qFromLittleEndian<quint32>(bytes.data() + kWidthOffset);
  const quint32 height = qFromLittleEndian<quint32>(bytes.data() + kHeightOffset);
  if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide)
    return {};
  const qsizetype rowBytes = qsizetype(width) * kPixelBytes;
  // The size must match exactly, so both a cut-off picture and one with extra bytes at its end are
  // refused.
  if (bytes.size() != kPixelsOffset + rowBytes * height)
    return {};
  const char *pixels = bytes.data() + kPixelsOffset;
  // Qt reads these pixels as native 32-bit words, so wrapping needs both conditions; otherwise the
  // rows are converted into an image that owns its memory.
  if (QSysInfo::ByteOrder == QSysInfo::LittleEndian &&
      reinterpret_cast<quintptr>(pixels) % alignof(quint32) == 0)
    return QImage(reinterpret_cast<const uchar *>(pixels), int(width), int(height), rowBytes,
                  kFormat);
  QImage copy(int(width), int(height), kFormat);
  if (copy.isNull())
    return {};
  for (int y = 0; y < copy.height(); ++y)
    qFromLittleEndian<quint32>(pixels + rowBytes * y, width, copy.scanLine(y));
  return copy;
}

void addPackedPicture(QIcon &icon, const QString &resource) {
  addPicture(icon, resource, 1);
  // Without an application object there is no ratio to ask for, and just the plain picture is
  // added. A ratio of 1.5 also brings in the "@2x" picture.
  if (qGuiApp && qGuiApp->devicePixelRatio() > 1)
    addPicture(icon, highDensityName(resource), kHighDensityRatio);
}

} // namespace kt36
