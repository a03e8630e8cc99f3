// Menu and toolbar commands. Dialogs open through the dialog launcher,
// modally; the command does nothing after the dialog has closed.

#include "mainwin/frmMain.h"

#include "mainwin/dialoglauncher.h"
#include "platform/qtcontrols.h"

#include <QAction>

namespace kt36::mainwin {

void frmMain::mnuFilePrint_Click() {
  openDialog(DialogId::FrmPrintList);
}
void frmMain::MnuModelInfo_Click() {
  openDialog(DialogId::FrmModel);
}
void frmMain::mnuEditCH_Click() {
  MSFlexGrid1_DblClick(kChannelGrid);
}
void frmMain::MnuViewSetMode_Click() {
  openDialog(DialogId::FrmOption);
}
// The Edit menu's radio item has no command.
void frmMain::MnuViewRadio_Click() {}
void frmMain::MnuViewDTMF_Click() {
  openDialog(DialogId::FrmDTMF);
}
void frmMain::MnuView2Tone_Click() {
  openDialog(DialogId::Frm2Tone);
}
void frmMain::MnuView5Tone_Click() {
  openDialog(DialogId::Frm5Tone);
}
void frmMain::MnuViewScan_Click() {
  openDialog(DialogId::FrmScan);
}
void frmMain::MnuViewAlert_Click() {
  openDialog(DialogId::FrmAlert);
}
void frmMain::MnuCommBook_Click() {
  openDialog(DialogId::FrmCommuBook);
}
void frmMain::MnuEMg_Click() {
  ReadRMGDataFromRadio();
}
void frmMain::mnuTestData_Click() {
  openDialog(DialogId::FrmTestData);
}
void frmMain::MnuCHBatch_Click() {
  openDialog(DialogId::FrmCHBatch);
}
void frmMain::MnuSetCom_Click() {
  openDialog(DialogId::FrmComSet);
}
void frmMain::MnuSetLanguage_Click() {
  openDialog(DialogId::FrmLanguage);
}
void frmMain::mnuProRead_Click() {
  openDialog(DialogId::RadioRead, this);
}
void frmMain::MnuProWrite_Click() {
  openDialog(DialogId::RadioWrite, this);
}
void frmMain::MnuProPassWord_Click() {
  openDialog(DialogId::FrmPassWord);
}
// Only the about box belongs to the main window.
void frmMain::MnuHelpAbout_Click() {
  openDialog(DialogId::frmAbout, this);
}
// No help file is offered on this platform; the item is never shown.
void frmMain::MnuHelpContent_Click() {}

void frmMain::ReadRMGDataFromRadio() {
  openDialog(DialogId::RadioInfoRead, this);
}

void frmMain::MnuViewToolBar_Click() {
  MnuViewToolBar->setChecked(!MnuViewToolBar->isChecked());
  tbToolBar->setVisible(MnuViewToolBar->isChecked());
  SizeControls(splitterLeft());
}

void frmMain::MnuViewStatusBar_Click() {
  MnuViewStatusBar->setChecked(!MnuViewStatusBar->isChecked());
  sbStatusBar->setVisible(MnuViewStatusBar->isChecked());
  SizeControls(splitterLeft());
}

void frmMain::tbToolBar_ButtonClick(const QString &key) {
  // The toolbar ignores whatever goes wrong in the command it runs.
  try {
    if (key == QLatin1String("TNewFile"))
      mnuFileNew_Click();
    else if (key == QLatin1String("TOpenFile"))
      mnuFileOpen_Click();
    else if (key == QLatin1String("TSaveFile"))
      mnuFileSave_Click();
    else if (key == QLatin1String("TCommRead"))
      mnuProRead_Click();
    else if (key == QLatin1String("TCommPort"))
      MnuSetCom_Click();
    else if (key == QLatin1String("TCommWrite"))
      MnuProWrite_Click();
    else if (key == QLatin1String("TAbout"))
      MnuHelpAbout_Click();
  } catch (...) {
  }
}

} // namespace kt36::mainwin
