#pragma once

// Switches the user interface between English and Chinese for the rest of the
// run (the choice is not stored).

#include "platform/dialogform.h"

#include <functional>

class QLabel;
class QPushButton;

namespace kt36 {

// The main window's Form_ReLoad: labels the window again in the new language
// and rebuilds tree and grids. The main window installs it; unset, the
// language dialog changes the language only.
void setMainWindowReLoadHook(std::function<void()> hook);

class FrmLanguage : public platform::DialogForm {
  Q_OBJECT
public:
  // Builds the dialog and runs Form_Load.
  explicit FrmLanguage(QWidget *parent = nullptr);

  QLabel *Label1 = nullptr;
  platform::DropDownList *Combo1 = nullptr; // 0 English, 1 Chinese
  QPushButton *CommandOK = nullptr;
  QPushButton *CommandCancel = nullptr;

  void Form_Load();
  // Makes the chosen language current, re-labels the main window and closes.
  void CommandOK_Click();
  void CommandCancel_Click();

private:
  void InitLanguageCaption();
  void InitLanguageList();
  void ShowCurrentLanguage();
};

} // namespace kt36
