#include "core/FrmLanguage.h"

#include "core/formhelpers.h"
#include "core/langtext.h"
#include "core/state.h"
#include "platform/msgbox.h"
#include "platform/qtcontrols.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

namespace kt36 {

namespace {

constexpr int kTextLanguageTitle = 1503;
constexpr int kTextEnglishItem = 1501;
constexpr int kTextChineseItem = 1502;

} // namespace

namespace {
// The caption ends this far left of the list.
constexpr int kLanguageLabelGap = 90;

std::function<void()> &reLoadHook() {
  static std::function<void()> hook;
  return hook;
}
} // namespace

void setMainWindowReLoadHook(std::function<void()> hook) {
  reLoadHook() = std::move(hook);
}

FrmLanguage::FrmLanguage(QWidget *parent) : DialogForm(parent, 3720, 1200) {
  setObjectName(QStringLiteral("FrmLanguage"));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  // The caption shares the list's row; InitLanguageCaption puts it left of
  // the list.
  Label1 = add<QLabel>(QStringLiteral("Label1"), this, 0, 165, 0, 330);
  Combo1 = add<platform::DropDownList>(QStringLiteral("Combo1"), this, 1155, 165, 2400, 330);
  Label1->setBuddy(Combo1);
  CommandOK = add<QPushButton>(QStringLiteral("CommandOK"), this, 1065, 705, 1200, 330);
  CommandCancel = add<QPushButton>(QStringLiteral("CommandCancel"), this, 2355, 705, 1200, 330);
  setDefaultButton(CommandOK);
  setCancelButton(CommandCancel);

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
  setWindowTitle(GetLangText(kTextLanguageTitle));
  Label1->setText(GetLangText(kTextLanguageTitle));
  platform::placeLabel(Label1, Combo1, kLanguageLabelGap);
  SetOkCancelCaptions(*this);
}

void FrmLanguage::InitLanguageList() {
  Combo1->Clear();
  Combo1->setList(0, GetLangText(kTextEnglishItem));
  Combo1->setList(1, GetLangText(kTextChineseItem));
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
  unload(true);
}

void FrmLanguage::CommandCancel_Click() {
  unload(false);
}

} // namespace kt36
