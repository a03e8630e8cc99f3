// The openers of every dialog this build contains. A dialog's folder adds its
// line here when the dialog is built.

#include "mainwin/dialoglauncher.h"

#include "channel/FrmCHBatch.h"
#include "channel/FrmCHEdit.h"
#include "core/FrmLanguage.h"
#include "core/FrmModel.h"
#include "core/frmAbout.h"
#include "fivetone/Frm5Tone.h"
#include "fivetone/subdialogs.h"
#include "link/FrmComSet.h"
#include "link/FrmPassWord.h"
#include "link/FrmTestData.h"
#include "print/FrmPrintList.h"
#include "settings/Frm2Tone.h"
#include "settings/FrmAlert.h"
#include "settings/FrmCommuBook.h"
#include "settings/FrmDTMF.h"
#include "settings/FrmOption.h"
#include "settings/FrmScan.h"

namespace kt36::mainwin {

namespace {

// The opener builds a new dialog on the stack at each call, so no widget state carries over from
// one opening to the next. exec() holds the caller until the dialog closes, and its result code is
// dropped. Dialog must be constructible from an owner pointer, which may be null.
template <class Dialog> void registerModal(DialogId id) {
  setDialogOpener(id, [](QWidget *owner) {
    Dialog dialog(owner);
    dialog.exec();
  });
}

} // namespace

// RadioRead, RadioWrite and RadioInfoRead are not set here, so a call leaves whatever openers they
// hold.
void RegisterProgramDialogs() {
  registerModal<FrmModel>(DialogId::FrmModel);
  registerModal<FrmLanguage>(DialogId::FrmLanguage);
  registerModal<frmAbout>(DialogId::frmAbout);
  registerModal<FrmComSet>(DialogId::FrmComSet);
  registerModal<FrmPassWord>(DialogId::FrmPassWord);
  registerModal<FrmTestData>(DialogId::FrmTestData);
  registerModal<FrmOption>(DialogId::FrmOption);
  registerModal<FrmCommuBook>(DialogId::FrmCommuBook);
  registerModal<FrmCHEdit>(DialogId::FrmCHEdit);
  registerModal<FrmCHBatch>(DialogId::FrmCHBatch);
  registerModal<FrmDTMF>(DialogId::FrmDTMF);
  registerModal<FrmAlert>(DialogId::FrmAlert);
  registerModal<Frm2Tone>(DialogId::Frm2Tone);
  registerModal<FrmScan>(DialogId::FrmScan);
  registerModal<Frm5Tone>(DialogId::Frm5Tone);
  registerModal<FrmPrintList>(DialogId::FrmPrintList);
  // These two are installed as ready-made functions instead of through registerModal, so creating
  // and running the dialog is left to them.
  setDialogOpener(DialogId::FrmSpecial, openFrmSpecialOverData);
  setDialogOpener(DialogId::Frm5ToneDefTS, openFrm5ToneDefTSOverData);
}

} // namespace kt36::mainwin
