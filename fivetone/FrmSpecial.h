#pragma once

// "Special Call": the special-call composer over the 5-Tone dialog. It
// composes a data message, an ANI code or a PTT-ID code from a few fields
// (fivetone/specialcall.h) for what the 5-Tone dialog asked for: a call-list
// entry of the working copy, or the PTT-ID begin or end code box. It is
// opened through FrmSpecialSeam (fivetone/subdialogs.h); OK writes the ANI
// separator and, for a call-list entry, the entry's code into the working
// copy and hands back what the 5-Tone dialog shows.

#include "fivetone/subdialogs.h"
#include "platform/dialogform.h"

#include <optional>

class QGroupBox;
class QLabel;
class QPushButton;

namespace kt36 {

class FrmSpecial : public platform::DialogForm {
  Q_OBJECT
public:
  explicit FrmSpecial(const SpecialCallRequest &request, QWidget *parent = nullptr);

  // What the 5-Tone dialog shows after an OK that composed; nothing while
  // the dialog is open and after Cancel.
  const std::optional<SpecialCallResult> &result() const { return result_; }

  // The frame of the entry number, the call type and the buttons.
  QGroupBox *Frame1 = nullptr;
  enum Label1Index : int {
    lblEntry = 0, // or the PTT-ID code composed
    lblCallType = 1,
  };
  platform::ControlArray<QLabel> Label1{QStringLiteral("Label1")};
  enum Combo1Index : int {
    cboEntry = 0, // the call-list entry "0".."99"
    cboCallType = 1,
  };
  platform::ControlArray<platform::DropDownList> Combo1{QStringLiteral("Combo1")};
  QPushButton *CommandOK = nullptr;
  QPushButton *CommandCancel = nullptr;
  // The fields of a data message.
  QGroupBox *Frame2 = nullptr;
  // The fields of an ANI code.
  QGroupBox *Frame4 = nullptr;
  // Label2(i) labels Text1(i): the caller ID of a data message and of an ANI
  // code.
  enum Label2Index : int { lblDataCallerId = 0, lblAniCallerId = 1 };
  platform::ControlArray<QLabel> Label2{QStringLiteral("Label2")};
  enum Text1Index : int { txtDataCallerId = 0, txtAniCallerId = 1 };
  platform::ControlArray<platform::TextBox> Text1{QStringLiteral("Text1")};
  QLabel *Label3 = nullptr;                 // labels Text2
  platform::TextBox *Text2 = nullptr;       // the message
  QLabel *Label5 = nullptr;                 // labels Combo3
  platform::DropDownList *Combo3 = nullptr; // the ANI separator

  // Handlers, public so tests drive them as the controls do.
  void Combo1_Click(int index);
  void Text1_LostFocus(int index);
  void CommandOK_Click();
  void CommandCancel_Click();

private:
  void Form_Load();
  void InitSpecialList();
  void ShowSpecialData();
  void sayCallerIdShort();

  SpecialCallRequest request_;
  std::optional<SpecialCallResult> result_;
};

} // namespace kt36
