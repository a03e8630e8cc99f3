/*
 * Builds the program's icons by adding one packed picture per listed size, so a size whose
 * resource is missing or damaged is simply left out.
 */
#include "core/programicon.h"

#include "core/packedpicture.h"

namespace kt36 {

namespace {

QIcon iconOfSizes(std::initializer_list<int> sizes) {
  QIcon icon;
  for (const int size : sizes)
    addPackedPicture(icon, QStringLiteral(":/icons/kt36-%1.argb").arg(size));
  return icon;
}

} // namespace

QIcon programIcon() {
  return iconOfSizes({16, 24, 32, 48, 64, 128, 256});
}

QIcon programWindowIcon() {
  return iconOfSizes({16, 24, 32, 48, 64});
}

} // namespace kt36
