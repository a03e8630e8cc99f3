#include "link/FrmPassWord.h"

#include "core/fixedtext.h"
#include "core/formhelpers.h"
#include "core/langtext.h"
#include "core/state.h"
#include "link/frames.h"
#include "platform/codepage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

namespace kt36 {

namespace {

constexpr int kTextPasswordTitle = 3100;
constexpr int kTextPasswordLabel = 3101;

// The radio keeps the password in four bytes of the system code page; a
// password that cannot be stored there can never match.
class PasswordValidator : public QValidator {
public:
  using QValidator::QValidator;
  State validate(QString &input, int &) const override {
    if (!platform::fitsCodePage(input) || platform::encodedLength(input) > kPasswordLength)
      return Invalid;
    return Acceptable;
  }
};

} // namespace

FrmPassWord::FrmPassWord(QWidget *parent) : DialogForm(parent, 3660, 1470) {
  setObjectName(QStringLiteral("FrmPassWord"));
  // The prompt is centred on the field's row; Form_Load puts it left of the
  // field. Its room is taller than the field, so no caption font is cut.
  Label1 = add<QLabel>(QStringLiteral("Label1"), this, 0, 180, 0, 390);
  Text1 = add<QLineEdit>(QStringLiteral("Text1"), this, 1560, 240, 1695, 270);
  Text1->setEchoMode(QLineEdit::Password);
  Text1->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
  Text1->setMaxLength(kPasswordLength);
  Text1->setValidator(new PasswordValidator(Text1));
  CommandOK = add<QPushButton>(QStringLiteral("CommandOK"), this, 480, 960, 1215, 375);
  CommandCancel = add<QPushButton>(QStringLiteral("CommandCancel"), this, 2040, 960, 1215, 375);
  // Enter in the field is OK.
  setDefaultButton(CommandOK);
  setCancelButton(CommandCancel);
  setTabOrder({Text1, CommandOK, CommandCancel});
  connect(CommandOK, &QPushButton::clicked, this, [this] { CommandOK_Click(); });
  connect(CommandCancel, &QPushButton::clicked, this, [this] { CommandCancel_Click(); });
  Form_Load();
}

void FrmPassWord::Form_Load() {
  PasswordOk = 0;
  setWindowTitle(GetLangText(kTextPasswordTitle));
  Label1->setText(GetLangText(kTextPasswordLabel));
  platform::placeLabel(Label1, Text1, 50);
  SetOkCancelCaptions(*this);
  Text1->setText(state().PasswordText);
  Text1->setFocus();
}

void FrmPassWord::CommandOK_Click() {
  PasswordOk = -1;
  state().PasswordText = TrimNull(Text1->text());
  unload(true);
}

void FrmPassWord::CommandCancel_Click() {
  unload(false);
}

bool FrmPassWord::ask(QWidget *owner) {
  FrmPassWord dialog(owner);
  dialog.exec();
  return dialog.PasswordOk != 0;
}

} // namespace kt36
