#include "core/FrmLanguage.h"

#include "core/formhelpers.h"
#include "core/langtext.h"
#include "core/state.h"
#include "platform/msgbox.h"
#include "platform/qtcontrols.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kt36 {

namespace {
std::function<void()> &reLoadHook() {
  static std::function<void()> hook;
  return hook;
}
} // namespace

void setMainWindowReLoadHook(std::function<void()> hook) {
  reLoadHook() = std::move(hook);
}

FrmLanguage::FrmLanguage(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmLanguage"));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Combo1 = new platform::DropDownList(this);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  Combo1->setMinimumWidth(160);
  Label1->setBuddy(Combo1);

  auto *row = new QHBoxLayout;
  row->addWidget(Label1);
  row->addWidget(Combo1, 1);
  layOutOkCancelDialog(*this, row, CommandOK, CommandCancel);

  connect(CommandOK, &QPushButton::clicked, this, &FrmLanguage::CommandOK_Click);
  connect(CommandCancel, &QPushButton::clicked, this, &FrmLanguage::CommandCancel_Click);
  Form_Load();
}

void FrmLanguage::Form_Load() {
  InitLanguageCaption();
  InitLanguageList();
  ShowCurrentLanguage();
}

void FrmLanguage::InitLanguageCaption() {
  setWindowTitle(GetLangText(1503));
  Label1->setText(GetLangText(1503));
  SetOkCancelCaptions(*this);
}

void FrmLanguage::InitLanguageList() {
  Combo1->Clear();
  Combo1->setList(0, GetLangText(1501));
  Combo1->setList(1, GetLangText(1502));
}

void FrmLanguage::ShowCurrentLanguage() {
  Combo1->setListIndex(state().LanguageIndex - 1);
}

void FrmLanguage::CommandOK_Click() {
  const int chosen =
      Combo1->ListIndex() + 1 == kLanguageChinese ? kLanguageChinese : kLanguageEnglish;
  // A language whose file cannot serve its texts would leave the window
  // without menus: the user is told which file, and the dialog stays open.
  const QString file = languageFileOf(chosen);
  const LanguageFileProblem problem = languageFileProblem(file);
  if (problem != LanguageFileProblem::None) {
    platform::showMessage(languageFileProblemText(problem) + u'\n' + QDir::toNativeSeparators(file),
                          platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
    return;
  }
  // setLanguage sets LanguageIndex and the file; anything but Chinese is English.
  setLanguage(chosen);
  // The help file would follow the language here; this program has no help.
  if (reLoadHook())
    reLoadHook()();
  accept();
}

void FrmLanguage::CommandCancel_Click() {
  reject();
}

} // namespace kt36
