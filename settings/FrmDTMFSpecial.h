#pragma once

// The DTMF special call: composes a code from a peer ID the user types, the
// DTMF dialog's separator and its own ID ("120A345"). It opens over the DTMF
// dialog through FrmDTMFSpecialSeam (settings/subdialogs.h), which writes the
// result into the code box that last had the focus; the record changes only
// when the DTMF dialog's OK stores.

#include "platform/dialogform.h"
#include "settings/subdialogs.h"

#include <QString>

#include <optional>

class QGroupBox;
class QLabel;
class QPushButton;

namespace kt36 {

class FrmDTMFSpecial : public platform::DialogForm {
  Q_OBJECT
public:
  explicit FrmDTMFSpecial(QWidget *parent = nullptr, DtmfSpecialCall call = {});

  QLabel *Label1 = nullptr;
  QLabel *Label2 = nullptr;
  // A one-entry array: the call type.
  enum Combo1Index : int { cboCallType = 0 };
  platform::ControlArray<platform::DropDownList> Combo1{QStringLiteral("Combo1")};
  QGroupBox *Frame1 = nullptr;
  platform::TextBox *Text1 = nullptr;
  QPushButton *CommandOK = nullptr;
  QPushButton *CommandCancel = nullptr;

  // The composed code once OK has been pressed; nothing otherwise.
  const std::optional<QString> &composed() const { return composed_; }

private:
  void Form_Load();
  void Combo1_Click(int index);
  void Text1_LostFocus();
  void CommandOK_Click();
  void CommandCancel_Click();

  DtmfSpecialCall call_;
  std::optional<QString> composed_;
};

} // namespace kt36
