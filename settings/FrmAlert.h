#pragma once

// The emergency-alarm dialog. It edits its own copy of the 12 alarm bytes
// (AlertEdit) and writes the copy back into AlertData on OK; Cancel leaves
// AlertData as it was. Printing loads it hidden and reads Label1, Combo1,
// Frame1, Check1, Label2 and Combo2 by these names and indexes.

#include "core/records.h"
#include "platform/dialogform.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace kt36 {

class FrmAlert : public platform::DialogForm {
  Q_OBJECT
public:
  explicit FrmAlert(QWidget *parent = nullptr);

  // Combo1(i) edits the alarm setting Label1(i) names. The emergency band (7)
  // stays hidden and empty; the emergency channel takes its row.
  enum Combo1Index : int {
    cboAlarmMode = 0,
    cboIdCodeType = 1,
    cboIdCode = 2,
    cboAlarmTime = 3,
    cboTxTime = 4,
    cboRxTime = 5,
    cboChannelSelect = 6,
    cboEmergencyBand = 7,
    cboEmergencyChannel = 8,
    cboAlarmPeriod = 9,
    // The three times, stored as seconds - 1.
    cboFirstTime = cboAlarmTime,
    cboLastTime = cboRxTime,
  };
  static constexpr int kCombo1Count = cboAlarmPeriod + 1;
  enum Label1Index : int {
    lblAlarmMode = 0,
    lblEmergencyBand = 7,
    lblEmergencyChannel = 8,
  };
  // The lone-worker times inside Frame1, each named by Label2 of its index.
  enum Combo2Index : int {
    cboPreAlertTime = 0,
    cboLoneWorkerTime = 1,
  };
  static constexpr int kCombo2Count = cboLoneWorkerTime + 1;
  enum Label2Index : int {
    lblPreAlertTime = 0,
    lblLoneWorkerTime = 1,
  };

  platform::ControlArray<QLabel> Label1{QStringLiteral("Label1")};
  platform::ControlArray<platform::DropDownList> Combo1{QStringLiteral("Combo1")};
  QGroupBox *Frame1 = nullptr;
  platform::CheckBox *Check1 = nullptr;
  platform::ControlArray<QLabel> Label2{QStringLiteral("Label2")};
  platform::ControlArray<platform::DropDownList> Combo2{QStringLiteral("Combo2")};
  QPushButton *CommandOK = nullptr;
  QPushButton *CommandCancel = nullptr;

  // The dialog's copy of the record.
  AlertType AlertEdit;

private:
  void Form_Load();
  void InitAlertCaptions();
  void InitAlertLists();
  void ShowAlertData();
  void Combo1_Click(int index);
  void Check1_Click();
  void CommandOK_Click();
  void CommandCancel_Click();
  // Refills the ID-code list for the chosen type.
  void fillIdCodes();
};

} // namespace kt36
