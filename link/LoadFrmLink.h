#pragma once

// "Initial Setup": a first-run dialog that shows how to connect the radio, lets
// the user pick the serial port and checks on its own port that a radio
// answers "PROGRAM". On the answer it marks the first run as done and closes.
// Nothing in the program opens it; it works beside the link and shares only
// ComPortNumber and IsFirstRun with it.

#include "link/timers.h"
#include "platform/dialogform.h"
#include "platform/serial.h"

#include <QByteArray>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kt36 {

inline constexpr int kLinkWaitTimerMs = 300;
inline constexpr int kLinkEndTimerMs = 100;

class LoadFrmLink : public platform::DialogForm {
  Q_OBJECT
public:
  using PortLister = std::function<std::vector<platform::SerialPortEntry>()>;

  // Parts left empty get the real ones: the system's port list, a QtSerialLink
  // and Qt timers of 300, 100 and 1000 ms.
  struct Parts {
    PortLister lister;
    std::unique_ptr<platform::SerialLink> port;
    std::unique_ptr<LinkTimer> linkWaitTimer;
    std::unique_ptr<LinkTimer> endTimer;
    std::unique_ptr<LinkTimer> reShowComPortTimer;
  };
  explicit LoadFrmLink(QWidget *parent = nullptr, Parts parts = {});
  ~LoadFrmLink() override;

  // Opens the dialog's port at ComPortNumber (9600 8N1, no handshaking);
  // "Cannot Open Communication Port." and false when it cannot.
  bool initComm2();
  // True for at least three bytes starting "ZB" 0x06.
  static bool IsLink2(const QByteArray &received);
  // Empties the port, sends "PROGRAM" and waits 300 ms for the answer.
  void WriteLink2();

  QLabel *Label1 = nullptr;
  QComboBox *Combo1 = nullptr;
  QPlainTextEdit *Text1 = nullptr;
  QPushButton *Command1 = nullptr; // OK
  QPushButton *Command2 = nullptr; // Cancel
  platform::SerialLink &MSComm1() { return *port_; }
  LinkTimer &LinkWaitTimer() { return *linkWait_; }
  LinkTimer &EndTimer() { return *end_; }
  LinkTimer &ReShowComPortTimer() { return *reShow_; }

  // Handlers, public so tests drive them.
  void Combo1_Click();
  void Command1_Click();
  void Command2_Click();
  void MSComm1_OnComm();
  void LinkWaitTimer_Timer();
  void EndTimer_Timer();
  void ReShowComPortTimer_Timer();

protected:
  void done(int result) override;

private:
  void Form_Load();
  void Form_Unload();
  // Selects the item of port `number` (else the first); ComPortNumber follows.
  void selectPort(int number);

  PortLister lister_;
  std::unique_ptr<platform::SerialLink> port_;
  std::unique_ptr<LinkTimer> linkWait_;
  std::unique_ptr<LinkTimer> end_;
  std::unique_ptr<LinkTimer> reShow_;
  bool unloaded_ = false;
};

} // namespace kt36
