#pragma once

// Everything the main window holds for the radio link: the serial port, the
// reply timer WaitTimer (300 ms), the band-plan pause TimerReset (5000 ms) and
// the session that uses them, wired together. frmMain creates one LinkHost and
// keeps it for its lifetime; tests build one from doubles.

#include "link/session.h"

#include <cstdint>
#include <memory>
#include <span>

namespace kt36 {

namespace platform {
class SerialLink;
}
class LinkTimer;

class LinkHost {
public:
  // The real port and timers and the process's radio image. The password
  // dialog is FrmPassWord; an identity received rebuilds the navigation tree;
  // a switch to another program version closes this port first.
  LinkHost();
  // From parts given (tests, end-to-end runs with short time-outs). No hook
  // is installed.
  LinkHost(std::unique_ptr<platform::SerialLink> port, std::unique_ptr<LinkTimer> waitTimer,
           std::unique_ptr<LinkTimer> timerReset, std::span<std::uint8_t> radioImage);
  ~LinkHost();
  LinkHost(const LinkHost &) = delete;
  LinkHost &operator=(const LinkHost &) = delete;

  platform::SerialLink &port() { return *port_; }
  LinkTimer &WaitTimer() { return *wait_; }
  LinkTimer &TimerReset() { return *reset_; }
  LinkSession &session() { return *session_; }

private:
  void wire();

  std::unique_ptr<platform::SerialLink> port_;
  std::unique_ptr<LinkTimer> wait_;
  std::unique_ptr<LinkTimer> reset_;
  std::unique_ptr<LinkSession> session_;
  bool ownsProcessHooks_ = false;
};

} // namespace kt36
