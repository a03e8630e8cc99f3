#pragma once

// The scan dialog: scan mode, priority mode and channels, revert channel and
// the scan times, over ScanEdit, a copy of ScanData. Loading writes the copy
// back once with its repairs (a revert choice the priority mode does not
// offer, an entry beep above 1), so those survive Cancel; OK stores the
// controls. The main window keeps its command hidden.

#include "core/records.h"
#include "platform/dialogform.h"
#include "platform/qtcontrols.h"

#include <QLabel>
#include <QPushButton>

namespace kt36 {

class FrmScan : public platform::DialogForm {
  Q_OBJECT
public:
  explicit FrmScan(QWidget *parent = nullptr);

  // Combo1(0..12); 3, 5, 11 and 12 stay hidden, as do Label1(3), (5), (11),
  // (12) and Combo2, the master list of revert choices. The two spare boxes
  // are never filled; each is switched on and off with the priority channel
  // before it.
  enum Combo1Index : int {
    cboScanMode = 0,
    cboPriorityMode = 1,
    cboPriorityChannel1 = 2,
    cboPriorityChannel1Spare = 3,
    cboPriorityChannel2 = 4,
    cboPriorityChannel2Spare = 5,
    cboRevertChannel = 6,
    cboLookBackTimeA = 7,
    cboLookBackTimeB = 8,
    cboRxResumeDelay = 9,
    cboTxResumeDelay = 10,
    cboScanKind = 11,
    cboWaitTime = 12,
    // The four priority-channel boxes, in the order the mode's rules give them.
    cboFirstPriorityBox = cboPriorityChannel1,
    cboLastPriorityBox = cboPriorityChannel2Spare,
  };
  static constexpr int kCombo1Count = cboWaitTime + 1;
  // Label1(i) names Combo1(i); the spare boxes' labels show "-".
  enum Label1Index : int {
    lblScanMode = 0,
    lblPriorityMode = 1,
    lblPriorityChannel1 = 2,
    lblPriorityChannel1Spare = 3,
    lblPriorityChannel2 = 4,
    lblPriorityChannel2Spare = 5,
    lblRevertChannel = 6,
    lblLookBackTimeA = 7,
    lblScanKind = 11,
    lblWaitTime = 12,
  };
  platform::ControlArray<QLabel> Label1{QStringLiteral("Label1")};
  platform::ControlArray<platform::DropDownList> Combo1{QStringLiteral("Combo1")};
  platform::DropDownList *Combo2 = nullptr;
  platform::CheckBox *Check1 = nullptr;
  QPushButton *CommandOK = nullptr;
  QPushButton *CommandCancel = nullptr;

  ScanType ScanEdit;

  // Refills the revert list with the choices the shown priority mode offers
  // and switches that mode's priority-channel boxes on.
  void InitRevertList();

  void Combo1_Click(int index);
  void CommandOK_Click();
  void CommandCancel_Click();

private:
  void Form_Load();
  void InitScanCaptions();
  void InitScanLists();
  void ShowScanData();
  void UpdateScanEnables();
  // The index in Combo2 of a revert choice's text (0 when none).
  int masterIndexOf(const QString &text) const;
};

} // namespace kt36
