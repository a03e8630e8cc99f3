#include "settings/subdialogs.h"

namespace kt36 {

DtmfSpecialSeam &FrmDTMFSpecialSeam() {
  // Until the composer is built, opening it is a Cancel.
  static DtmfSpecialSeam seam(
      [](QWidget *, const DtmfSpecialCall &) -> std::optional<QString> { return std::nullopt; });
  return seam;
}

} // namespace kt36
