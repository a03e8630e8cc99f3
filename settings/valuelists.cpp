/*
 * Counts in whole tenths and divides just for display, so no rounding error builds up.
 */
#include "settings/valuelists.h"

#include "platform/numeric.h"

namespace kt36 {

QStringList TenthsItems(int firstTenths, int lastTenths) {
  QStringList items;
  for (int tenths = firstTenths; tenths <= lastTenths; ++tenths)
    items << platform::formatNumber(tenths / 10.0, QStringLiteral("0.0"));
  return items;
}

} // namespace kt36
