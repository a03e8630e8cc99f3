/*
 * Shows a dialog with a single check box, fills it from the program state and takes it back on OK.
 * The constructor builds the controls, wires the buttons and loads the values. OK writes the setup
 * file before it changes the state in memory, and only a completed write closes the dialog with
 * true; Cancel touches neither.
 */
#include "core/FrmInit.h"

#include "core/formhelpers.h"
#include "core/langtext.h"
#include "core/messagetexts.h"
#include "core/startup.h"
#include "core/state.h"
#include "platform/msgbox.h"

#include <QCheckBox>
#include <QPushButton>

namespace kt36 {

namespace {

constexpr int kTextInitTitle = 1411;
constexpr int kTextUseFactoryFrequencies = 1412;

} // namespace

FrmInit::FrmInit(QWidget *parent) : DialogForm(parent, 3195, 1170) {
  setObjectName(QStringLiteral("FrmInit"));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  Check1 = add<QCheckBox>(QStringLiteral("Check1"), this, 165, 165, 2865, 300);
  CommandOK = add<QPushButton>(QStringLiteral("CommandOK"), this, 540, 675, 1200, 330);
  CommandCancel = add<QPushButton>(QStringLiteral("CommandCancel"), this, 1830, 675, 1200, 330);
  setDefaultButton(CommandOK);
  setCancelButton(CommandCancel);

  connect(CommandOK, &QPushButton::clicked, this, &FrmInit::CommandOK_Click);
  connect(CommandCancel, &QPushButton::clicked, this, &FrmInit::CommandCancel_Click);
  // Loading comes last because it uses the controls made above.
  Form_Load();
}

void FrmInit::Form_Load() {
  setWindowTitle(GetLangText(kTextInitTitle));
  Check1->setText(GetLangText(kTextUseFactoryFrequencies));
  platform::widenToCaption(Check1);
  SetOkCancelCaptions(*this);
  // Any nonzero state shows as checked, but OK stores only 1 or 0, so a 5 would come back as 1.
  Check1->setChecked(state().FactoryFres != 0);
}

void FrmInit::CommandOK_Click() {
  const int16 value = Check1->isChecked() ? 1 : 0;
  QString failure;
  if (!writeMySetupKey(QStringLiteral("FactoryFres"), QString::number(value), &failure)) {
    platform::showMessage(messageText(MessageText::SettingNotSaved) + u'\n' + failure,
                          platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
    return;
  }
  state().FactoryFres = value;
  unload(true);
}

void FrmInit::CommandCancel_Click() {
  unload(false);
}

} // namespace kt36
