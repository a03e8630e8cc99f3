// File commands: new data, initialise, open, save, save as, exit.
//
// Every command first stores whatever text a grid editor still holds, so the
// change test and the file see what the user typed. A command that replaces
// the whole data hides the editors without storing into the new data.

#include "mainwin/frmMain.h"

#include "core/datafiles.h"
#include "core/formhelpers.h"
#include "core/langtext.h"
#include "core/messages.h"
#include "core/messagetexts.h"
#include "core/state.h"
#include "platform/filedialog.h"
#include "platform/msgbox.h"

namespace kt36::mainwin {

namespace {

// Menu captions, which also name the commands in a failure message.
constexpr int kCaptionNew = 1001;
constexpr int kCaptionOpen = 1002;
constexpr int kCaptionSave = 1003;
constexpr int kCaptionSaveAs = 1004;
constexpr int kCaptionExit = 1006;
constexpr int kCaptionInitialise = 1033;

} // namespace

bool frmMain::saveOfferLetsGoOn(const QString &question) {
  if (!IsDataChanged())
    return true;
  switch (platform::showMessage(question, platform::MsgButtons::YesNoCancel,
                                platform::MsgIcon::Exclamation)) {
  case platform::MsgResult::Yes:
    // The user wants the data kept: without a save they must not be replaced.
    return mnuFileSave_Click();
  case platform::MsgResult::No:
    return true;
  default:
    return false;
  }
}

bool frmMain::offerSaveBeforeNewData() {
  return saveOfferLetsGoOn(messageText(MessageText::SaveOffer));
}

void frmMain::mnuFileNew_Click() {
  runCommand(state().InitModeFlag ? kCaptionInitialise : kCaptionNew, [this] { newData(); });
}

void frmMain::MnuSetInit_Click() {
  ProgramState &s = state();
  s.InitModeFlag = -1;
  mnuFileNew_Click();
  s.InitModeFlag = 0;
}

void frmMain::newData() {
  if (refusedWhileRadioBusy())
    return;
  commitPendingEdits();
  if (!offerSaveBeforeNewData())
    return;
  if (state().InitModeFlag == 0 &&
      platform::showMessage(inLanguage(messageTables().MsgAllCleared),
                            platform::MsgButtons::OkCancel,
                            platform::MsgIcon::Exclamation) != platform::MsgResult::Ok)
    return;
  dropPendingEdits();
  ResetToNewData();
}

void frmMain::mnuFileOpen_Click() {
  runCommand(kCaptionOpen, [this] {
    if (refusedWhileRadioBusy())
      return;
    commitPendingEdits();
    if (saveOfferLetsGoOn(inLanguage(messageTables().MsgFileModified)))
      openDataFile();
  });
}

void frmMain::openDataFile() {
  const auto path = platform::fileDialogs().openFile(this, dlgCommonDialogFilter);
  if (!path)
    return;
  dropPendingEdits();
  // A refused file leaves the data, the path and the caption as they were;
  // its message has been shown. The path is taken only once the file is
  // accepted, so the caption is drawn again with it.
  if (ReadDataFile(*path) == OpenResult::Loaded)
    ReShowListByData();
}

bool frmMain::mnuFileSave_Click() {
  bool saved = false;
  runCommand(kCaptionSave, [this, &saved] { saved = saveData(); });
  return saved;
}

bool frmMain::saveData() {
  if (refusedWhileRadioBusy())
    return false;
  commitPendingEdits();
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
  bool saved = false;
  runCommand(kCaptionSaveAs, [this, &saved] { saved = saveDataAs(); });
  return saved;
}

bool frmMain::saveDataAs() {
  if (refusedWhileRadioBusy())
    return false;
  commitPendingEdits();
  const auto path =
      platform::fileDialogs().saveFile(this, dlgCommonDialogFilter, state().DataFilePath);
  if (!path)
    return false;
  // A name whose companions already stand beside it without their data file
  // may take them from another data file: the user decides.
  const auto replaceAllowed = [](const QString &question) {
    return platform::showMessage(question, platform::MsgButtons::OkCancel,
                                 platform::MsgIcon::Question) == platform::MsgResult::Ok;
  };
  if (!SaveDataFileAs(*path, replaceAllowed))
    return false;
  // The caption names the file the data now belong to.
  showCaption();
  return true;
}

void frmMain::mnuFileExit_Click() {
  runCommand(kCaptionExit, [this] {
    if (refusedWhileRadioBusy())
      return;
    // Stored before the close offer, so the offer counts what was typed.
    commitPendingEdits();
    close();
  });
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
