// The emergency-alarm section: the alarm dialog loaded hidden, printed by the
// alarm section's layout (section_alert.h).

#include "print/printsections.h"
#include "print/section_alert.h"
#include "settings/FrmAlert.h"

namespace kt36 {

void Prt_Alert(PrintFrame &frame, const PrintData &) {
  const auto form = loadHidden<FrmAlert>();
  printAlertSection(frame, *form);
}

} // namespace kt36
