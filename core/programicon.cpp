#include "core/programicon.h"

namespace kt36 {

QIcon programIcon() {
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/icons/kt36-%1.png").arg(size), QSize(size, size));
  return icon;
}

} // namespace kt36
