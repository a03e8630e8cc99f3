/*
 * Turns a domain's spans into text for messages: spans {0, 0}, {11, 13} and {15, 15} give "0,
 * 11-13, 15".
 */
#include "core/fielddomain.h"

#include <QStringList>

namespace kt36 {

QString FieldDomain::text() const {
  QStringList parts;
  for (const ValueSpan &s : spans())
    parts << (s.low == s.high ? QString::number(s.low)
                              : QStringLiteral("%1-%2").arg(s.low).arg(s.high));
  return parts.join(QStringLiteral(", "));
}

} // namespace kt36
