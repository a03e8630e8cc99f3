/*
 * Provides the default openers behind the two dialog seams and two entry points that run a dialog
 * directly over the data. An entry point loads the working copy, opens the dialog through its seam
 * and commits on OK; otherwise the data stay as they were.
 */
#include "fivetone/subdialogs.h"

#include "fivetone/Frm5ToneDefTS.h"
#include "fivetone/FrmSpecial.h"
#include "fivetone/specialcall.h"
#include "fivetone/tone5data.h"

namespace kt36 {

SpecialCallSeam &FrmSpecialSeam() {
  static SpecialCallSeam seam(
      [](QWidget *owner, const SpecialCallRequest &request) -> std::optional<SpecialCallResult> {
        FrmSpecial dialog(request, owner);
        dialog.exec();
        return dialog.result();
      });
  return seam;
}

UserToneSetSeam &Frm5ToneDefTSSeam() {
  static UserToneSetSeam seam([](QWidget *owner) {
    Frm5ToneDefTS dialog(owner);
    return dialog.exec() == QDialog::Accepted;
  });
  return seam;
}

void openFrmSpecialOverData(QWidget *owner) {
  const byte decodeTime = beginTone5Edit();
  SpecialCallRequest request;
  // The load above has to come first, because OwnId is read from the working copy it fills.
  request.mode = kSpecialCallList;
  request.ownId = Tone5Edit().OwnId.asciiText();
  if (FrmSpecialSeam().open(owner, request))
    commitTone5Edit(decodeTime);
}

void openFrm5ToneDefTSOverData(QWidget *owner) {
  const byte decodeTime = beginTone5Edit();
  if (Frm5ToneDefTSSeam().open(owner))
    commitTone5Edit(decodeTime);
}

} // namespace kt36
