// Menu and toolbar commands. Dialogs open through the dialog launcher,
// modally; the command does nothing after the dialog has closed.

#include "mainwin/frmMain.h"

#include "core/langtext.h"
#include "core/messages.h"
#include "core/messagetexts.h"
#include "mainwin/dialoglauncher.h"
#include "mainwin/radiolink.h"
#include "platform/keyedstatusbar.h"
#include "platform/keyedtoolbar.h"
#include "platform/keyedtree.h"
#include "platform/msgbox.h"
#include "platform/qtgrid.h"

#include <QAction>
#include <QRegularExpression>
#include <QTreeWidgetItem>

#include <exception>

namespace kt36::mainwin {

namespace {

std::optional<bool> &radioBusyStandIn() {
  static std::optional<bool> busy;
  return busy;
}

// "&Open..." as the user reads it in a message: "Open"; "打开(&O)...": "打开",
// the key named apart from the caption's words going with its brackets.
QString commandName(int captionId) {
  static const QRegularExpression keyApart(QStringLiteral("\\(&[^&]\\)"));
  QString name = platform::withoutAccessKeys(GetLangText(captionId).remove(keyApart));
  while (name.endsWith(u'.'))
    name.chop(1);
  return name.trimmed();
}

} // namespace

void setRadioBusyForTests(std::optional<bool> busy) {
  radioBusyStandIn() = busy;
}

bool frmMain::refusedWhileRadioBusy() {
  const std::optional<bool> standIn = radioBusyStandIn();
  return standIn ? *standIn : isRadioBusy();
}

bool frmMain::runCommand(int captionId, const std::function<void()> &body) {
  QString reason;
  try {
    body();
    return true;
  } catch (...) {
    reason = exceptionReason(std::current_exception());
  }
  platform::showMessage(messageText(MessageText::CommandNotCompleted).arg(commandName(captionId)) +
                            u'\n' + reason,
                        platform::MsgButtons::Ok, platform::MsgIcon::Critical);
  return false;
}

void frmMain::openDialogCommand(int captionId, DialogId id, QWidget *owner) {
  runCommand(captionId, [this, id, owner] {
    commitPendingEdits();
    // A read of the radio and a change of model replace the whole data: the
    // editors, stored just now, must not carry old text into the new data.
    if (id == DialogId::RadioRead || id == DialogId::FrmModel)
      dropPendingEdits();
    openDialog(id, owner);
  });
}

void frmMain::mnuFilePrint_Click() {
  openDialogCommand(1005, DialogId::FrmPrintList);
}
// Changing the model replaces the data.
void frmMain::MnuModelInfo_Click() {
  if (!refusedWhileRadioBusy())
    openDialogCommand(1061, DialogId::FrmModel);
}
void frmMain::mnuEditCH_Click() {
  runCommand(1011, [this] {
    // The editor opens over the channel grid: while another grid is shown the
    // channel grid comes back first, as its tree node would bring it, so what
    // is typed never lands in a channel the user cannot see.
    if (MSFlexGrid1[kChannelGrid]->isHidden()) {
      if (QTreeWidgetItem *node = tvTreeView->node(QStringLiteral("N1")))
        tvTreeView->setCurrentItem(node);
      tvTreeView_NodeClick(QStringLiteral("N1"));
    }
    MSFlexGrid1_DblClick(kChannelGrid);
  });
}
void frmMain::MnuViewSetMode_Click() {
  openDialogCommand(1021, DialogId::FrmOption);
}
// The Edit menu's radio item has no command.
void frmMain::MnuViewRadio_Click() {}
void frmMain::MnuViewDTMF_Click() {
  openDialogCommand(1023, DialogId::FrmDTMF);
}
void frmMain::MnuView2Tone_Click() {
  openDialogCommand(1024, DialogId::Frm2Tone);
}
void frmMain::MnuView5Tone_Click() {
  openDialogCommand(1025, DialogId::Frm5Tone);
}
void frmMain::MnuViewScan_Click() {
  openDialogCommand(2401, DialogId::FrmScan);
}
void frmMain::MnuViewAlert_Click() {
  openDialogCommand(2601, DialogId::FrmAlert);
}
void frmMain::MnuCommBook_Click() {
  openDialogCommand(1804, DialogId::FrmCommuBook);
}
void frmMain::MnuEMg_Click() {
  ReadRMGDataFromRadio();
}
void frmMain::mnuTestData_Click() {
  openDialogCommand(8001, DialogId::FrmTestData);
}
void frmMain::MnuCHBatch_Click() {
  openDialogCommand(1029, DialogId::FrmCHBatch);
}
// The port must not change under a transfer.
void frmMain::MnuSetCom_Click() {
  if (!refusedWhileRadioBusy())
    openDialogCommand(1031, DialogId::FrmComSet);
}
void frmMain::MnuSetLanguage_Click() {
  openDialogCommand(1032, DialogId::FrmLanguage);
}
void frmMain::mnuProRead_Click() {
  if (!refusedWhileRadioBusy())
    openDialogCommand(1041, DialogId::RadioRead, this);
}
void frmMain::MnuProWrite_Click() {
  if (!refusedWhileRadioBusy())
    openDialogCommand(1042, DialogId::RadioWrite, this);
}
void frmMain::MnuProPassWord_Click() {
  if (!refusedWhileRadioBusy())
    openDialogCommand(1043, DialogId::FrmPassWord);
}
// Only the about box belongs to the main window.
void frmMain::MnuHelpAbout_Click() {
  openDialogCommand(1052, DialogId::frmAbout, this);
}
// No help file is offered on this platform; the item is never shown.
void frmMain::MnuHelpContent_Click() {}

void frmMain::ReadRMGDataFromRadio() {
  if (!refusedWhileRadioBusy())
    openDialogCommand(1028, DialogId::RadioInfoRead, this);
}

void frmMain::enableRadioGuardedCommands(bool enabled) {
  radioCommandsEnabled_ = enabled;
  // Every command refusedWhileRadioBusy turns away, wherever it is offered:
  // the radio commands, the port, the password and the model, and the file
  // commands, which would save, replace or close the data under the transfer.
  for (QAction *action :
       {mnuProRead, MnuProWrite, MnuEMg, MnuSetCom, MnuProPassWord, MnuModelInfo, mnuFileNew,
        mnuFileOpen, mnuFileSave, mnuFileSaveAs, mnuFileExit, MnuSetInit})
    action->setEnabled(enabled);
  for (const char *key :
       {"TNewFile", "TOpenFile", "TSaveFile", "TCommRead", "TCommPort", "TCommWrite"})
    if (QAction *button = tbToolBar->button(QString::fromLatin1(key)))
      button->setEnabled(enabled);
  showRadioTreeNodesEnabled();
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

// Each routed command reports its own failure by name.
void frmMain::tbToolBar_ButtonClick(const QString &key) {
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
}

} // namespace kt36::mainwin
