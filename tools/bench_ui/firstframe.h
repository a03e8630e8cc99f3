#pragma once

// Notices the first frame a window puts on the screen: the first paint of a
// top-level widget that the test accepts, and then the return to the event
// loop, by which time the painted frame has been flushed to the window.

#include <QObject>

#include <functional>

class QWidget;

namespace benchui {

class FirstFrameWatch : public QObject {
public:
  using Accepts = std::function<bool(QWidget *window)>;
  // Watches every widget of the application from now on; `done` runs once,
  // after the first accepted window's first frame.
  FirstFrameWatch(Accepts accepts, std::function<void()> done);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  Accepts accepts_;
  std::function<void()> done_;
  bool seen_ = false;
};

// The line of text that the references show (the blank window, the plain
// dialog): the first text a window draws loads the font configuration and a
// font and renders its glyphs, which the program's windows pay and a window
// without text never would.
inline constexpr char kReferenceText[] = "Channel 1  RX 431.000 MHz  TX 431.000 MHz  power High";

// CLOCK_MONOTONIC in nanoseconds: one clock for every process of a run.
long long monotonicNs();
// The peak resident memory of this process so far, in KiB.
long long peakRssKiB();

// What a child process writes on its standard output when its frame is up:
// "bench_ui-frame: <monotonicNs> <peakRssKiB>".
inline constexpr char kFrameTag[] = "bench_ui-frame:";
// Writes that line and ends the process at once (nothing is torn down, so
// nothing after the first frame is measured or written).
[[noreturn]] void reportFrameAndExit();

} // namespace benchui
