#pragma once

// Value lists that several settings dialogs fill the same way.

#include <QStringList>

namespace kt36 {

// The times from first to last tenths of a second, one decimal each
// ("0.5", "0.6" .. "10.0").
QStringList TenthsItems(int firstTenths, int lastTenths);

} // namespace kt36
