#pragma once

// Every dialog and radio operation that the main window starts goes through
// this one launcher. A dialog's own folder provides an opener and
// RegisterProgramDialogs() (dialogregistry.cpp) installs it; until then the
// command that would open it does nothing. Tests install recording openers in
// place of the real ones.

#include <QString>

#include <functional>

class QWidget;

namespace kt36::mainwin {

enum class DialogId {
  // Start-up layer dialogs.
  FrmModel,
  FrmLanguage,
  frmAbout,
  // Channel editing.
  FrmCHEdit,
  FrmCHBatch,
  // Function and signalling settings.
  FrmOption,
  FrmDTMF,
  Frm2Tone,
  FrmScan,
  FrmAlert,
  FrmCommuBook,
  // 5-Tone signalling. The special-call composer and the user tone set open
  // over the 5-Tone dialog; the launcher opens them on their own for
  // tools/dialogrun only.
  Frm5Tone,
  FrmSpecial,
  Frm5ToneDefTS,
  // Radio link.
  FrmComSet,
  FrmPassWord,
  FrmTestData,
  // Printing.
  FrmPrintList,
  // Radio operations: reading and writing the radio run their progress window
  // modally; the information read returns at once and runs in the background.
  RadioRead,
  RadioWrite,
  RadioInfoRead,
};

inline constexpr int kDialogIdCount = static_cast<int>(DialogId::RadioInfoRead) + 1;

// The name a dialog has in the program ("FrmOption"), for messages and tests.
QString dialogName(DialogId id);

// Shows the dialog modally and returns when it has closed. `owner` is the
// window the dialog belongs to, or nullptr for a dialog without an owner.
using DialogOpener = std::function<void(QWidget *owner)>;

// Installs (or, with an empty opener, removes) the opener of a dialog.
void setDialogOpener(DialogId id, DialogOpener opener);
bool hasDialogOpener(DialogId id);
// Runs the opener of a dialog; false (and nothing shown) when none is installed.
bool openDialog(DialogId id, QWidget *owner = nullptr);
// Removes every opener (tests).
void clearDialogOpeners();

// Installs the openers of every dialog this build contains. Idempotent; an
// opener a test installed before is replaced.
void RegisterProgramDialogs();

} // namespace kt36::mainwin
