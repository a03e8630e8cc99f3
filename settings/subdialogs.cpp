/*
 * Holds one shared seam, built on first use, whose default runs the special-call dialog modally
 * and returns its composed code.
 */
#include "settings/subdialogs.h"

#include "settings/FrmDTMFSpecial.h"

namespace kt36 {

DtmfSpecialSeam &FrmDTMFSpecialSeam() {
  static DtmfSpecialSeam seam(
      [](QWidget *owner, const DtmfSpecialCall &call) -> std::optional<QString> {
        FrmDTMFSpecial dialog(owner, call);
        dialog.exec();
        return dialog.composed();
      });
  return seam;
}

} // namespace kt36
