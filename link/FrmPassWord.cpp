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

// Design sizes are in twips, 15 to the pixel.
constexpr int formPx(int twips) {
  return twips / 15;
}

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

FrmPassWord::FrmPassWord(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmPassWord"));
  setFixedSize(formPx(3660), formPx(1470));
  Label1 = new QLabel(this);
  Text1 = new QLineEdit(this);
  Text1->setGeometry(formPx(1560), formPx(240), formPx(1695), formPx(270));
  Text1->setEchoMode(QLineEdit::Password);
  Text1->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
  Text1->setMaxLength(kPasswordLength);
  Text1->setValidator(new PasswordValidator(Text1));
  CommandOK = new QPushButton(this);
  CommandOK->setObjectName(QStringLiteral("CommandOK"));
  CommandOK->setGeometry(formPx(480), formPx(960), formPx(1215), formPx(375));
  CommandOK->setDefault(true);
  CommandCancel = new QPushButton(this);
  CommandCancel->setObjectName(QStringLiteral("CommandCancel"));
  CommandCancel->setGeometry(formPx(2040), formPx(960), formPx(1215), formPx(375));
  setTabOrder(Text1, CommandOK);
  setTabOrder(CommandOK, CommandCancel);
  connect(CommandOK, &QPushButton::clicked, this, [this] { CommandOK_Click(); });
  connect(CommandCancel, &QPushButton::clicked, this, [this] { CommandCancel_Click(); });
  Form_Load();
}

void FrmPassWord::Form_Load() {
  PasswordOk = 0;
  setWindowTitle(GetLangText(3100));
  Label1->setText(GetLangText(3101));
  Label1->adjustSize();
  const int labelTop = Text1->y() + (Text1->height() - Label1->height()) / 2;
  Label1->move(Text1->x() - Label1->width() - formPx(50), labelTop);
  SetOkCancelCaptions(*this);
  Text1->setText(state().PasswordText);
  Text1->setFocus();
}

void FrmPassWord::CommandOK_Click() {
  PasswordOk = -1;
  state().PasswordText = TrimNull(Text1->text());
  accept();
}

void FrmPassWord::CommandCancel_Click() {
  reject();
}

bool FrmPassWord::ask(QWidget *owner) {
  FrmPassWord dialog(owner);
  dialog.exec();
  return dialog.PasswordOk != 0;
}

} // namespace kt36
