#pragma once

// The user-defined tone set: one box per tone digit "0".."F" with its
// frequency in hertz (one decimal), kept within 288.5 to 3106.0 Hz as a box is
// left (fivetone/usertones.h). OK stores every box into UserToneFreq of the
// working copy; Cancel stores nothing. Opened through Frm5ToneDefTSSeam
// (fivetone/subdialogs.h).

#include "platform/dialogform.h"

class QLabel;
class QPushButton;

namespace kt36 {

inline constexpr int kUserToneCount = 16;

class Frm5ToneDefTS : public platform::DialogForm {
  Q_OBJECT
public:
  explicit Frm5ToneDefTS(QWidget *parent = nullptr);

  QPushButton *CommandOK = nullptr;
  QPushButton *CommandCancel = nullptr;
  // Label1(d) names the digit of Text1(d), d = 0..15.
  platform::ControlArray<QLabel> Label1{QStringLiteral("Label1")};
  // Text1(d): the frequency of tone digit d.
  enum Text1Index : int {
    txtTone0 = 0,
    txtTone1 = 1,
    txtTone2 = 2,
    txtTone3 = 3,
    txtTone4 = 4,
    txtTone5 = 5,
    txtTone6 = 6,
    txtTone7 = 7,
    txtTone8 = 8,
    txtTone9 = 9,
    txtToneA = 10,
    txtToneB = 11,
    txtToneC = 12,
    txtToneD = 13,
    txtToneE = 14,
    txtToneF = 15,
  };
  platform::ControlArray<platform::TextBox> Text1{QStringLiteral("Text1")};

  // Handlers, public so tests drive them as the controls do.
  void Text1_LostFocus(int index);
  void CommandOK_Click();
  void CommandCancel_Click();

private:
  void Form_Load();
  void InitDefTSCaption();
  void ShowDefTSData();
};

} // namespace kt36
