// File commands: new data, open, save, save as, exit.

#include "mainwin/frmMain.h"

#include "core/datafiles.h"
#include "core/formhelpers.h"
#include "core/messages.h"
#include "core/state.h"
#include "mainwin/filedialog.h"
#include "platform/msgbox.h"

namespace kt36::mainwin {

void frmMain::mnuFileNew_Click() {}

void frmMain::MnuSetInit_Click() {}

void frmMain::mnuFileOpen_Click() {}

bool frmMain::mnuFileSave_Click() {
  const ProgramState &s = state();
  if (s.UntitledFlag != 0)
    return mnuFileSaveAs_Click();
  const QString question = QLatin1Char('"') + FileNameOfPath(s.DataFilePath) + QLatin1Char('"') +
                           inLanguage(messageTables().MsgFileOverwrite);
  if (platform::showMessage(question, platform::MsgButtons::OkCancel,
                            platform::MsgIcon::Question) != platform::MsgResult::Ok)
    return false;
  return WriteDataFile();
}

bool frmMain::mnuFileSaveAs_Click() {
  const auto path = fileDialogs().saveFile(this, dlgCommonDialogFilter, state().DataFilePath);
  if (!path)
    return false;
  return SaveDataFileAs(*path);
}

void frmMain::mnuFileExit_Click() {
  close();
}

} // namespace kt36::mainwin

namespace kt36::mainwin {

void frmMain::commitPendingEdits() {
  SaveOldData();
  SaveOldGridData(kFmGrid);
}

void frmMain::dropPendingEdits() {
  hideChannelEditors();
  hideFmEditor();
}

} // namespace kt36::mainwin
