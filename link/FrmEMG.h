#pragma once

// "Embedded Message": the viewer of the radio's factory and dealer information
// (EmbeddedInfo). It only shows; nothing typed into its boxes is stored.
// Loading it (constructing) fills it, so printing can build it hidden and read
// its controls.

#include "platform/dialogform.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kt36 {

class FrmEMG : public platform::DialogForm {
  Q_OBJECT
public:
  explicit FrmEMG(QWidget *parent = nullptr);

  // Shows the current EmbeddedInfo and the radio's model in the controls.
  void ShowByData();

  // What each control of the arrays shows.
  enum Combo1Index : int { cboRadioModel = 0, cboBandPlan = 1 };
  enum Text1Index : int {
    txtAreaCode = 0,
    txtSerialNumber = 1,
    txtProductionDate = 2,
    txtMaintainedDate = 3,
    txtDescription = 4,
    txtVersion = 5,
    txtManufactureCode = 6,
    txtUserCode = 7,
    txtDealerCode = 8, // the dealer's fields, in Frame1, to the end
    txtStockDate = 9,
    txtSellDate = 10,
    txtSeller = 11,
  };
  // The captions; Label2 captions Text1(txtAreaCode), and "Maintained" stands
  // over "Description" as the two-line caption of the description.
  enum Label1Index : int {
    lblManufactureCode = 0,
    lblRadioType = 1,
    lblFrequency = 2,
    lblSerialNumber = 3,
    lblProductedDate = 4,
    lblMaintainedDate = 5,
    lblMaintained = 6,
    lblDescription = 7,
    lblVersion = 8,
    lblUserCode = 9,
    lblDealerCode = 10, // the dealer's captions, in Frame1, to the end
    lblStockDate = 11,
    lblSellDate = 12,
    lblSeller = 13,
  };

  // Controls as the form names them; Frame1 holds the dealer fields.
  platform::ControlArray<QComboBox> Combo1{QStringLiteral("Combo1")};
  platform::ControlArray<QLineEdit> Text1{QStringLiteral("Text1")};
  QLabel *Label2 = nullptr;
  platform::ControlArray<QLabel> Label1{QStringLiteral("Label1")};
  QGroupBox *Frame1 = nullptr;
  QPushButton *CommandClose = nullptr;
  QPushButton *CommandHelp = nullptr; // has no action

private:
  void Form_Load();
  void SetEmbeddedCaptions();
  void CommandClose_Click();
};

// Shows FrmEMG modally over `owner` and returns when it has closed. This is
// what the information read and the main window call.
void ShowFrmEMG(QWidget *owner = nullptr);

} // namespace kt36
