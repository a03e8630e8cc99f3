#pragma once

// The model and band-plan dialog. Choosing another band plan throws the data
// away (after a warning) and starts new data for that plan.

#include "platform/dialogform.h"
#include "platform/qtcontrols.h"

#include <QLabel>
#include <QPushButton>

namespace kt36 {

class FrmModel : public platform::DialogForm {
  Q_OBJECT
public:
  // Builds the dialog and runs Form_Load.
  explicit FrmModel(QWidget *parent = nullptr);

  // The band-plan list's index is the band-plan index.
  enum Combo1Index : int { cboModel = 0, cboBandPlan = 1 };
  // The captions of the lists of the same index.
  enum Label1Index : int { lblModel = 0, lblBandPlan = 1 };

  platform::ControlArray<platform::DropDownList> Combo1{QStringLiteral("Combo1")};
  platform::ControlArray<QLabel> Label1{QStringLiteral("Label1")};
  QPushButton *CommandOK = nullptr;
  QPushButton *CommandCancel = nullptr;

  void Form_Load();
  // Takes a changed model, then a changed band plan (after the offer to save
  // changed data and the warning, OK/Cancel), and closes the dialog in every
  // case.
  void CommandOK_Click();
  void CommandCancel_Click();

private:
  void InitModelCaption();
  void InitModelLists();
  void ShowCurrentBandPlan();
};

} // namespace kt36
