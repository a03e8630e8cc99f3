#pragma once

// The programming-password dialog. Opened by the link when the radio's password
// does not match, and by the menu beforehand; it only sets PasswordText, which
// lives in memory for the rest of the run.

#include "platform/dialogform.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kt36 {

class FrmPassWord : public platform::DialogForm {
  Q_OBJECT
public:
  explicit FrmPassWord(QWidget *parent = nullptr);

  // Shows the dialog modally; true when it was closed with OK (PasswordOk).
  static bool ask(QWidget *owner = nullptr);

  // -1 once closed with OK, 0 otherwise.
  short PasswordOk = 0;

  QLabel *Label1 = nullptr;
  QLineEdit *Text1 = nullptr;
  QPushButton *CommandOK = nullptr;
  QPushButton *CommandCancel = nullptr;

private:
  void Form_Load();
  void CommandOK_Click();
  void CommandCancel_Click();
};

} // namespace kt36
