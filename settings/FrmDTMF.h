#pragma once

// The DTMF dialog: the sixteen code memories, the PTT-ID, kill and stun codes,
// the own ID, separator, group code and timing. It works on DtmfData itself:
// opening writes its repairs of out-of-range values into the record (also when
// printing loads it hidden), OK stores the controls into it, Cancel leaves it
// as opening left it.
//
// OK stores at once, then closes the dialog OKTimer's 50 ms later; once OK is
// accepted nothing (Cancel, Escape, the title-bar close) can undo it.

#include "platform/dialogform.h"
#include "platform/timer.h"
#include "settings/dtmflogic.h"

#include <QString>

#include <memory>

class QGroupBox;
class QLabel;
class QPushButton;

namespace kt36 {

// The pause between an accepted OK and the dialog's close.
inline constexpr int kDtmfOkTimerMs = 50;

class FrmDTMF : public platform::DialogForm {
  Q_OBJECT
public:
  // okTimer: the closing timer (a real one when null).
  explicit FrmDTMF(QWidget *parent = nullptr, std::unique_ptr<LinkTimer> okTimer = {});
  ~FrmDTMF() override;

  // The code box (0..19) that last had the focus; 0 after opening.
  int CurDTMFEditID = 0;

  // Label3(i) names Combo1(i). Never shown: the code-group selector, ANI,
  // the PTT-ID mode and Combo1(4), whose label Label3(4) names the own ID
  // (Text3) instead.
  enum Combo1Index : int {
    cboCodeGroup = 0,
    cboAni = 1,
    cboSendTime = 2,
    cboPttIdMode = 3,
    cboOwnIdSpare = 4,
    cboSeparator = 5,
    cboGroupCode = 6,
    cboDecodeResponse = 7,
    cboFirstDigitDelay = 8,
    cboPreSendDelay = 9,
    cboResetTime = 10,
    cboPostSendDelay = 11,
    cboPauseTime = 12,
  };
  static constexpr int kCombo1Count = cboPauseTime + 1;
  enum Label3Index : int {
    lblCodeGroup = 0,
    lblAni = 1,
    lblSendTime = 2,
    lblPttIdMode = 3,
    lblOwnId = 4,
    lblPauseTime = 12,
  };
  // The code boxes (0..19): the code memories M1..M16 here, then the PTT-ID,
  // kill and stun codes (kDtmfPttIdBeginBox .. kDtmfStunBox). Label1(i)
  // names Text2(i).
  enum Text2Index : int { txtFirstMemory = 0, txtLastMemory = 15 };
  enum Label1Index : int { lblFirstMemory = 0, lblLastMemory = 15 };

  platform::ControlArray<QLabel> Label1{QStringLiteral("Label1")};
  QLabel *Label2 = nullptr;
  platform::ControlArray<QLabel> Label3{QStringLiteral("Label3")};
  platform::ControlArray<platform::DropDownList> Combo1{QStringLiteral("Combo1")};
  platform::ControlArray<platform::TextBox> Text2{QStringLiteral("Text2")};
  platform::TextBox *Text1 = nullptr;
  platform::TextBox *Text3 = nullptr;
  platform::CheckBox *Check1 = nullptr;
  QGroupBox *Frame1 = nullptr;
  QGroupBox *Frame2 = nullptr;
  QPushButton *CommandSpecial = nullptr;
  QPushButton *CommandOK = nullptr;
  QPushButton *CommandCancel = nullptr;

  LinkTimer &OKTimer() { return *okTimer_; }

  // What the controls hold now.
  DtmfControls controlValues() const;

private:
  void Form_Load();
  void InitDtmfList();
  void ShowDtmfData();
  void Combo1_Click(int index);
  void Text2_GotFocus(int index);
  void Text3_GotFocus();
  void Text3_LostFocus();
  void CommandOK_Click();
  void CommandCancel_Click();
  void CommandSpecial_Click();
  void OKTimer_Timer();

  std::unique_ptr<LinkTimer> okTimer_;
  // Form_Load has ended: the handlers act from here on.
  bool loaded_ = false;
  // OK has stored the record; only the timer's close is left.
  bool saved_ = false;
  // What the controls showed once the dialog had opened.
  DtmfControls shown_;
  // The own ID as it stood when its box got the focus.
  QString ownIdAtFocus_;
};

} // namespace kt36
