#pragma once

// Edits the "FactoryFres" option of language/mysetup.ini. No command of the
// program opens it.

#include "platform/dialogform.h"

class QCheckBox;
class QPushButton;

namespace kt36 {

class FrmInit : public platform::DialogForm {
  Q_OBJECT
public:
  // Builds the dialog and runs Form_Load.
  explicit FrmInit(QWidget *parent = nullptr);

  QCheckBox *Check1 = nullptr;
  QPushButton *CommandOK = nullptr;
  QPushButton *CommandCancel = nullptr;

  void Form_Load();
  // Stores the box into FactoryFres and mysetup.ini and closes. When the file
  // cannot be written the user is told so, nothing changes and the dialog
  // stays open.
  void CommandOK_Click();
  void CommandCancel_Click();
};

} // namespace kt36
