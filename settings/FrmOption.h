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

  // Label1(i) names Combo1(i); Label1(18) and Label1(19) stay hidden, and so
  // does the busy-lock list Combo1(19).
  platform::ControlArray<QLabel> Label1{QStringLiteral("Label1")};
  platform::ControlArray<platform::DropDownList> Combo1{QStringLiteral("Combo1")};
  // Inside Frame1, top to bottom.
  platform::ControlArray<platform::CheckBox> Check1{QStringLiteral("Check1")};
  // 0..11 the power-on message, one character each; 12..31 never shown.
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
