#pragma once

// The print selection dialog: the user ticks the sections to print, may open
// the printer set-up, and prints with OK. The dialog closes only after a run
// that went to its end; after a failed or cancelled run it stays open with
// its ticks. The main window's File > Print command opens it (the command is
// hidden).

#include "platform/dialogform.h"
#include "platform/qtcontrols.h"
#include "print/printsections.h"

#include <QPushButton>

namespace kt36 {

class FrmPrintList : public platform::DialogForm {
  Q_OBJECT
public:
  explicit FrmPrintList(QWidget *parent = nullptr);
  ~FrmPrintList() override;

  // The items, by item number; 1 and 2 are hidden and print nothing.
  enum Check1Index : int {
    chkChannels = 0,
    chkVhfChannels = 1,   // hidden
    chkRadioChannels = 2, // hidden
    chkOptions = 3,
    chkDtmf = 4,
    chkTwoTone = 5,
    chkFiveTone = 6,
    chkCommBook = 7, // communication book
    chkEmbeddedMessage = 8,
    chkEmergencyAlarm = 9,
  };
  platform::ControlArray<platform::CheckBox> Check1{QStringLiteral("Check1")};
  QPushButton *CommandSelAll = nullptr;
  QPushButton *CommandClrAll = nullptr;
  QPushButton *CommandSet = nullptr;
  QPushButton *Command1 = nullptr; // OK: print
  QPushButton *Command2 = nullptr; // Cancel

  void CommandSelAll_Click();
  void CommandClrAll_Click();
  void CommandSet_Click();
  void Command1_Click();
  void Command2_Click();

  // True once Set was used in this opening: the run then asks for the
  // printer with the print set-up dialog.
  bool setupUsed() const { return setupUsed_; }

private:
  void Form_Load();
  void SetPrintListCaptions();
  void SavePrintChoice();
  void setAll(int value);

  bool setupUsed_ = false;
};

// Sets the captions of the form's buttons named Command1 and Command2 to the
// print texts OK and Cancel.
void SetPrintOkCancelCaption(QWidget &form);

} // namespace kt36
