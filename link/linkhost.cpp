/*
 * Joins the port, two timers and the session into one unit: port and timer events are routed into
 * the session, and the destructor detaches them before anything is destroyed.
 */
#include "link/linkhost.h"

#include "core/uihooks.h"
#include "core/version.h"
#include "link/FrmPassWord.h"
#include "link/radioimage.h"
#include "link/timers.h"
#include "platform/serial.h"

namespace kt36 {

LinkHost::LinkHost()
    : LinkHost(std::make_unique<platform::QtSerialLink>(),
               std::make_unique<QtLinkTimer>(kWaitTimerMs),
               std::make_unique<QtLinkTimer>(kTimerResetMs),
               std::span<std::uint8_t>(radioImage().bytes)) {
  // The delegated constructor has finished by now, so session_ already exists.
  SessionHooks &h = session_->hooks();
  h.askPassword = [] { return FrmPassWord::ask(nullptr); };
  h.identityRecorded = [] { ui::LoadShowTree(); };
  setCloseSerialPortHook([this] { port_->close(); });
  ownsProcessHooks_ = true;
}

LinkHost::LinkHost(std::unique_ptr<platform::SerialLink> port, std::unique_ptr<LinkTimer> waitTimer,
                   std::unique_ptr<LinkTimer> timerReset, std::span<std::uint8_t> radioImage)
    : port_(std::move(port)), wait_(std::move(waitTimer)), reset_(std::move(timerReset)) {
  // Declared last in the class, session_ is destroyed before the port and timers it was built on.
  session_ = std::make_unique<LinkSession>(*port_, *wait_, *reset_, radioImage);
  wire();
}

LinkHost::~LinkHost() {
  // The hook captures this, so it must not outlive the host; a host built from given parts
  // installed none and leaves it alone.
  if (ownsProcessHooks_)
    setCloseSerialPortHook({});
  // Handlers go before the stops and the close, so nothing these trigger can reach the session
  // through its raw pointer.
  port_->setReceiveHandler({});
  port_->setErrorHandler({});
  wait_->setHandler({});
  reset_->setHandler({});
  wait_->stop();
  reset_->stop();
  port_->close();
}

void LinkHost::wire() {
  LinkSession *s = session_.get();
  port_->setReceiveHandler([s] { s->MSComm1_OnComm(); });
  port_->setErrorHandler([s](const QString &reason) { s->OnPortError(reason); });
  wait_->setHandler([s] { s->WaitTimer_Timer(); });
  reset_->setHandler([s] { s->TimerReset_Timer(); });
}

} // namespace kt36
