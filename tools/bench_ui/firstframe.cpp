#include "tools/bench_ui/firstframe.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

namespace benchui {

FirstFrameWatch::FirstFrameWatch(Accepts accepts, std::function<void()> done)
    : accepts_(std::move(accepts)), done_(std::move(done)) {}

bool FirstFrameWatch::eventFilter(QObject *watched, QEvent *event) {
  if (seen_ || event->type() != QEvent::Paint || !watched->isWidgetType())
    return false;
  auto *widget = static_cast<QWidget *>(watched);
  if (!widget->isWindow() || !accepts_(widget))
    return false;
  seen_ = true;
  // The window's own paint comes first; its children are painted and the
  // frame is flushed before the event loop runs the next timer.
  QTimer::singleShot(0, this, [this] { done_(); });
  return false;
}

long long monotonicNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

long long peakRssKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void reportFrameAndExit() {
  std::printf("%s %lld %lld\n", kFrameTag, monotonicNs(), peakRssKiB());
  std::fflush(stdout);
  _exit(0);
}

} // namespace benchui
