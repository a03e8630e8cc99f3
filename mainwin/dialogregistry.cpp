// The openers of every dialog this build contains. A dialog's folder adds its
// line here when the dialog is built.

#include "mainwin/dialoglauncher.h"

#include "core/FrmLanguage.h"
#include "core/FrmModel.h"
#include "core/frmAbout.h"
#include "link/FrmComSet.h"
#include "link/FrmPassWord.h"
#include "link/FrmTestData.h"
#include "settings/FrmCommuBook.h"
#include "settings/FrmOption.h"

namespace kt36::mainwin {

namespace {

template <class Dialog> void registerModal(DialogId id) {
  setDialogOpener(id, [](QWidget *owner) {
    Dialog dialog(owner);
    dialog.exec();
  });
}

} // namespace

void RegisterProgramDialogs() {
  registerModal<FrmModel>(DialogId::FrmModel);
  registerModal<FrmLanguage>(DialogId::FrmLanguage);
  registerModal<frmAbout>(DialogId::frmAbout);
  registerModal<FrmComSet>(DialogId::FrmComSet);
  registerModal<FrmPassWord>(DialogId::FrmPassWord);
  registerModal<FrmTestData>(DialogId::FrmTestData);
  registerModal<FrmOption>(DialogId::FrmOption);
  registerModal<FrmCommuBook>(DialogId::FrmCommuBook);
}

} // namespace kt36::mainwin
