#pragma once

// The program's timers on the user-interface thread: the radio link's, the
// port dialog's and the dialogs' own (the DTMF dialog saves 50 ms after its
// OK). Code reads its timers only through LinkTimer, so tests fire them by
// hand with ManualTimer and end-to-end tests run them with short intervals.

#include <functional>
#include <memory>

class QTimer;

namespace kt36 {

// A repeating timer: once started it fires every interval until stopped. The
// link stops its timers first thing in every handler.
class LinkTimer {
public:
  virtual ~LinkTimer() = default;
  virtual void start() = 0;
  virtual void stop() = 0;
  virtual bool isActive() const = 0;
  virtual void setInterval(int ms) = 0;
  virtual int interval() const = 0;

  void setHandler(std::function<void()> handler) { handler_ = std::move(handler); }

protected:
  void fireHandler() {
    if (handler_)
      handler_();
  }

private:
  std::function<void()> handler_;
};

// The real timer (QTimer).
class QtLinkTimer : public LinkTimer {
public:
  explicit QtLinkTimer(int intervalMs);
  ~QtLinkTimer() override;
  void start() override;
  void stop() override;
  bool isActive() const override;
  void setInterval(int ms) override;
  int interval() const override;

private:
  std::unique_ptr<QTimer> timer_;
};

// Test double: fires only when the test says so.
class ManualTimer : public LinkTimer {
public:
  explicit ManualTimer(int intervalMs = 0) : interval_(intervalMs) {}
  void start() override {
    active_ = true;
    ++startCount;
  }
  void stop() override { active_ = false; }
  bool isActive() const override { return active_; }
  void setInterval(int ms) override { interval_ = ms; }
  int interval() const override { return interval_; }

  // Runs the handler as the running timer would; false (and nothing run) when
  // the timer is not active.
  bool fire();

  int startCount = 0;

private:
  bool active_ = false;
  int interval_ = 0;
};

} // namespace kt36
