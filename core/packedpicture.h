#pragma once

// The program's pictures as the build has already decoded them
// (tools/iconpack): a resource holds the pixels as they lie in memory, so the
// icons are shown without decoding a file. Reading any image file through Qt
// loads every image-format plugin of the system first, at every start.
//
// A packed picture, all numbers 32-bit little-endian: "KTPX", the width, the
// height, then the rows from the top, each pixel one premultiplied ARGB word.

#include <QByteArray>
#include <QByteArrayView>
#include <QIcon>
#include <QImage>
#include <QString>

namespace kt36 {

// The picture packed; empty for a null image.
QByteArray packPicture(const QImage &image);

// The picture that bytes hold, premultiplied ARGB, made over the bytes
// themselves where their alignment and this machine's byte order allow (the
// bytes must then outlive the image); a null image when the bytes are no
// packed picture.
QImage unpackPicture(QByteArrayView bytes);

// Adds the packed picture of a resource to the icon, as QIcon::addFile adds
// a picture file: on a high-density screen the "@2x" picture beside it
// (NAME@2x.EXT) is added as well, where there is one. A missing or damaged
// resource adds nothing.
void addPackedPicture(QIcon &icon, const QString &resource);

} // namespace kt36
