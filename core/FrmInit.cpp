#include "core/FrmInit.h"

#include "core/formhelpers.h"
#include "core/langtext.h"
#include "core/state.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/profile.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kt36 {

FrmInit::FrmInit(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmInit"));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  Check1 = new QCheckBox(this);
  Check1->setObjectName(QStringLiteral("Check1"));
  auto *content = new QVBoxLayout;
  content->addWidget(Check1);
  layOutOkCancelDialog(*this, content, CommandOK, CommandCancel);

  connect(CommandOK, &QPushButton::clicked, this, &FrmInit::CommandOK_Click);
  connect(CommandCancel, &QPushButton::clicked, this, &FrmInit::CommandCancel_Click);
  Form_Load();
}

void FrmInit::Form_Load() {
  setWindowTitle(GetLangText(1411));
  Check1->setText(GetLangText(1412));
  SetOkCancelCaptions(*this);
  Check1->setChecked(state().FactoryFres != 0);
}

void FrmInit::CommandOK_Click() {
  const int16 value = Check1->isChecked() ? 1 : 0;
  const QString file = platform::writableProgramFile(QStringLiteral("language/mysetup.ini"));
  if (!platform::writeProfileString(file, QStringLiteral("language"), QStringLiteral("FactoryFres"),
                                    QString::number(value))) {
    platform::showMessage(QStringLiteral("The setting could not be saved: %1 cannot be written.")
                              .arg(QDir::toNativeSeparators(file)),
                          platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
    return;
  }
  state().FactoryFres = value;
  accept();
}

void FrmInit::CommandCancel_Click() {
  reject();
}

} // namespace kt36
