#include "fivetone/subdialogs.h"

namespace kt36 {

// Until a dialog is built, opening it is a Cancel.

SpecialCallSeam &FrmSpecialSeam() {
  static SpecialCallSeam seam(
      [](QWidget *, const SpecialCallRequest &) -> std::optional<SpecialCallResult> {
        return std::nullopt;
      });
  return seam;
}

UserToneSetSeam &Frm5ToneDefTSSeam() {
  static UserToneSetSeam seam([](QWidget *) { return false; });
  return seam;
}

} // namespace kt36
