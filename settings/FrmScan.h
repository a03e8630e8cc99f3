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
  // (12) and Combo2, the master list of revert choices.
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
