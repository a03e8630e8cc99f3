#include "platform/timer.h"

#include <QTimer>

namespace kt36 {

QtLinkTimer::QtLinkTimer(int intervalMs) : timer_(std::make_unique<QTimer>()) {
  timer_->setInterval(intervalMs);
  // The reply time-outs are short; a coarse timer could fire a third early.
  timer_->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer_.get(), &QTimer::timeout, [this] { fireHandler(); });
}

QtLinkTimer::~QtLinkTimer() = default;

void QtLinkTimer::start() {
  timer_->start();
}
void QtLinkTimer::stop() {
  timer_->stop();
}
bool QtLinkTimer::isActive() const {
  return timer_->isActive();
}
void QtLinkTimer::setInterval(int ms) {
  timer_->setInterval(ms);
}
int QtLinkTimer::interval() const {
  return timer_->interval();
}

bool ManualTimer::fire() {
  if (!active_)
    return false;
  fireHandler();
  return true;
}

} // namespace kt36
