// kt36_iconpack IN.png OUT: writes the PNG picture IN as a packed picture
// (core/packedpicture.h), which the program shows without decoding it.

#include "core/packedpicture.h"

#include <QImage>
#include <QSaveFile>
#include <QString>

#include <cstdio>

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kt36_iconpack IN.png OUT\n");
    return 2;
  }
  const QString in = QString::fromLocal8Bit(argv[1]);
  const QString out = QString::fromLocal8Bit(argv[2]);
  QImage picture;
  if (!picture.load(in, "PNG")) {
    std::fprintf(stderr, "kt36_iconpack: %s is no PNG picture that can be read\n", argv[1]);
    return 1;
  }
  const QByteArray packed = kt36::packPicture(picture);
  QSaveFile file(out);
  if (packed.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(packed) != packed.size() ||
      !file.commit()) {
    std::fprintf(stderr, "kt36_iconpack: cannot write %s: %s\n", argv[2],
                 qPrintable(file.errorString()));
    return 1;
  }
  return 0;
}
