#pragma once

// The serial-port choice. Lists the ports the system offers (and those bound
// in the "ports" section of mysetup.ini), refreshes the list every second while
// open, and on OK makes the choice ComPortNumber and writes it to "comPort".

#include "link/timers.h"
#include "platform/dialogform.h"
#include "platform/serial.h"

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

namespace kt36 {

// Empties the list and adds one item per port: the text "COMn (/dev/...)" as
// it fits the list's width (a long path shortened in the middle), the number
// as item data and the whole text as the item's tooltip. Returns the number
// of the first port, 0 when none.
int FillComPortList(QComboBox *combo, const std::vector<platform::SerialPortEntry> &ports);

// Makes the port of that number the choice (ComPortNumber) and writes it to
// "comPort" of mysetup.ini; where the file cannot be written, says so (the
// file and the system's reason) and that the port is used until the program
// ends.
void SavePortChoice(int number);

class FrmComSet : public platform::DialogForm {
  Q_OBJECT
public:
  using PortLister = std::function<std::vector<platform::SerialPortEntry>()>;

  // lister: where the ports come from (the system's list when empty);
  // refreshTimer: the 1-second refresh (a real timer when null).
  explicit FrmComSet(QWidget *parent = nullptr, PortLister lister = {},
                     std::unique_ptr<LinkTimer> refreshTimer = {});
  ~FrmComSet() override;

  // Shows the dialog modally.
  static void showModal(QWidget *owner = nullptr);

  // The port number of the current choice, 0 when the list has no selection.
  int PortID = 0;

  QLabel *Label1 = nullptr;
  QComboBox *Combo1 = nullptr;
  QPushButton *CommandOK = nullptr;
  QPushButton *CommandCancel = nullptr;
  LinkTimer &ReShowComPortTimer() { return *timer_; }

  // Handlers, public so the main window and tests can drive them.
  void ReShowComPortTimer_Timer();
  void Combo1_Click();
  void CommandOK_Click();
  void CommandCancel_Click();

protected:
  void done(int result) override;

private:
  void Form_Load();
  // Selects the item of port `number`, else the first item; returns the number
  // selected (0 for an empty list).
  int selectPort(int number);
  void showChoiceTip();

  PortLister lister_;
  std::unique_ptr<LinkTimer> timer_;
};

} // namespace kt36
