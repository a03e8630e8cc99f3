#pragma once

// The model and band-plan dialog. Choosing another band plan throws the data
// away (after a warning) and starts new data for that plan.

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;

namespace kt36 {

namespace platform {
class DropDownList;
}

class FrmModel : public QDialog {
  Q_OBJECT
public:
  // Builds the dialog and runs Form_Load.
  explicit FrmModel(QWidget *parent = nullptr);

  // Element 0 the model list, 1 the band-plan list (list index = band-plan
  // index); their labels.
  std::array<platform::DropDownList *, 2> Combo1{};
  std::array<QLabel *, 2> Label1{};
  QPushButton *CommandOK = nullptr;
  QPushButton *CommandCancel = nullptr;

  void Form_Load();
  // Takes a changed model, then a changed band plan (after the warning,
  // OK/Cancel), and closes the dialog in every case.
  void CommandOK_Click();
  void CommandCancel_Click();

private:
  void InitModelCaption();
  void InitModelLists();
  void ShowCurrentBandPlan();
};

} // namespace kt36
