#pragma once

// FrmOption: the function options, the PF1 key and the power-on message.
//
// The dialog works on the copy OptionEdit of OptionData: a choice in a list
// or check box of the options is stored into the copy at once, and only OK
// writes the copy back, with the PF1 key, the FM-radio flag and the message
// (read from their controls at OK); then the main window's tree is rebuilt.
// Cancel and the title-bar close keep nothing; Escape does nothing.
//
// Printing loads the dialog hidden and reads its controls by index: the
// caption, Label1(i) with the shown text of Combo1(i), Label2 with the twelve
// message boxes Text1(0..11), Check1(i) with its caption and value, and
// Combo1(18) when Combo1(0) shows display mode 1. Every list is filled and
// every value shown by the constructor, hidden controls included.

#include "core/records.h"
#include "platform/dialogform.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace kt36 {

class FrmOption : public platform::DialogForm {
  Q_OBJECT
public:
  explicit FrmOption(QWidget *parent = nullptr);

  // Combo1(i) stores the option of the same position in its list (the PF1
  // key at OK). The busy-lock list stays hidden; the display detail sits
  // beside the display mode and shows only with mode 1.
  enum Combo1Index : int {
    cboDisplayMode = 0,
    cboDisplayStyle1 = 1,
    cboDisplayStyle2 = 2,
    cboFmDisplayStyle = 3,
    cboMemoryChannelA = 4,
    cboMemoryChannelB = 5,
    cboFmChannel = 6,
    cboSquelchLevel1 = 7,
    cboSquelchLevel2 = 8,
    cboScanTime = 9,
    cboFunctionKeyTime = 10,
    cboBacklight = 11,
    cboBacklightColour = 12,
    cboSubDisplay = 13,
    cboSqlKey = 14,
    cboMainBand = 15,
    cboTot = 16,
    cboAutoPowerOff = 17,
    cboDisplayDetail = 18,
    cboBusyLock = 19,
    cboPowerSave = 20,
    cboToneBurst = 21,
    cboVoxLevel = 22,
    cboVoxDelay = 23,
    cboTailEliminationMode = 24,
    cboPf1Key = 25,
  };
  static constexpr int kCombo1Count = cboPf1Key + 1;
  // Label1(i) names Combo1(i); Label1(18) and Label1(19) stay hidden.
  enum Label1Index : int {
    lblDisplayMode = 0,
    lblFmDisplayStyle = 3,
    lblAutoPowerOff = 17,
    lblDisplayDetail = 18,
    lblBusyLock = 19,
    lblPf1Key = 25,
  };
  // Inside Frame1, top to bottom; the FM-radio switch is stored at OK.
  enum Check1Index : int {
    chkFunctionOperation = 0,
    chkInternalFunction = 1,
    chkInitializeKey = 2,
    chkTailElimination = 3,
    chkFullBand = 4,
    chkAlarm = 5,
    chkVoicePrompt = 6,
    chkFmRadio = 7,
  };
  static constexpr int kCheck1Count = chkFmRadio + 1;
  // The power-on message, one character a box (kPowerOnBoxes of them); the
  // boxes after it up to kText1Count are never shown.
  enum Text1Index : int { txtFirstMessageChar = 0 };
  static constexpr int kText1Count = 32;

  platform::ControlArray<QLabel> Label1{QStringLiteral("Label1")};
  platform::ControlArray<platform::DropDownList> Combo1{QStringLiteral("Combo1")};
  platform::ControlArray<platform::CheckBox> Check1{QStringLiteral("Check1")};
  platform::ControlArray<platform::TextBox> Text1{QStringLiteral("Text1")};
  QLabel *Label2 = nullptr;
  QGroupBox *Frame1 = nullptr;
  // A power-on password the radio does not take: never shown, never filled.
  platform::TextBox *Text2 = nullptr;
  QLabel *Label3 = nullptr;
  platform::CheckBox *Check2 = nullptr;
  QPushButton *CommandOK = nullptr;
  QPushButton *CommandCancel = nullptr;

  // The working copy.
  OptionType OptionEdit;

private:
  void Form_Load();
  void InitOptionCaption();
  void InitOptionList();
  void ShowOptionData();
  void Combo1_Click(int index);
  void Check1_Click(int index);
  void Text1_KeyPress(int index, int &keyAscii);
  void CommandOK_Click();
  void CommandCancel_Click();

  // The display mode's hold on the style lists and the detail list.
  void showDisplayModeState(int mode);

  // False while the dialog loads: list clicks store nothing meanwhile.
  bool loaded_ = false;
};

} // namespace kt36
