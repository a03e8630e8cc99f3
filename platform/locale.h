#pragma once

// The Windows locale id of the system's default locale, derived from the
// process locale, so that the start picks its language where it always did.

#include <QString>

namespace kt36::platform {

// The locale id of a POSIX locale name: "zh_TW.UTF-8" gives 0x0404, "en_GB"
// 0x0809, a bare language its main country ("de" gives 0x0407). "C", "POSIX",
// the empty name and names not known here give 0x0409 (English, United States).
// "zh-TW" and "zh_TW@modifier" are read the same way.
unsigned lcidForLocaleName(const QString &name);

// The locale id of the process locale: the first of LC_ALL, LC_MESSAGES and
// LANG that is set and not empty.
unsigned systemDefaultLcid();

} // namespace kt36::platform
