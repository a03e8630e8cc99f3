#pragma once

// The reply time-out of the tests that run the link against the radio
// simulator through the real port.
//
// A real time-out on a busy machine also fires when a reply is only slow (the
// simulator, the system's terminal layer or this process waited for a
// processor), and the test then meets frames sent again that no fault of the
// radio caused. QuietLineTimer runs on the real clock too, but fires only once
// the line is as quiet as a radio's silence or a damaged reply leaves it: the
// simulator has taken in every frame the program wrote and its transcript says
// how it answered the last one (it writes an answer's line once the answer is
// on the line); that answer has had a whole interval to arrive since, and
// what has arrived is taken in before the time-out counts the frame lost. An
// answer the simulator holds back on purpose (a late or a joined reply) lets
// the time-out come first, as it does on a real line; a simulator that dies
// leaves the end to the port, which notices that its terminal is gone.

#include "link/timers.h"
#include "platform/serial.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTimer>

#include <memory>
#include <utility>
#include <vector>

namespace simline {

// The real port, counting the frames written (and every attempt, also one the
// port refused) and the input taken.
class CountedPort : public kt36::platform::SerialLink {
public:
  CountedPort() : port_(std::make_unique<kt36::platform::QtSerialLink>()) {
    port_->setReceiveHandler([this] { notifyReceive(); });
    port_->setErrorHandler([this](const QString &reason) { notifyError(reason); });
  }

  bool open(int portNumber, QString *reason) override { return port_->open(portNumber, reason); }
  void close() override { port_->close(); }
  bool isOpen() const override { return port_->isOpen(); }
  void setReceiveThreshold(int bytes) override { port_->setReceiveThreshold(bytes); }
  int receiveThreshold() const override { return port_->receiveThreshold(); }
  void clearBuffers() override { port_->clearBuffers(); }
  bool write(const QByteArray &bytes, QString *reason) override {
    ++writeAttempts_;
    if (!port_->write(bytes, reason))
      return false;
    inputsAtFrame_.push_back(inputs_);
    return true;
  }
  QByteArray takeInput() override {
    QByteArray input = port_->takeInput();
    if (!input.isEmpty()) {
      ++inputs_;
      lastInput_.start();
    }
    return input;
  }

  // The link writes one frame at a time.
  int framesWritten() const { return static_cast<int>(inputsAtFrame_.size()); }
  // Frames the link tried to write, also to a port that is gone.
  int writeAttempts() const { return writeAttempts_; }
  // How often input was taken, in all and when frame `n` (from 1) went out.
  int inputs() const { return inputs_; }
  int inputsWhenWritten(int n) const {
    return n >= 1 && n <= framesWritten() ? inputsAtFrame_[static_cast<std::size_t>(n - 1)] : -1;
  }
  bool inputWithin(int ms) const { return lastInput_.isValid() && lastInput_.elapsed() < ms; }

private:
  std::unique_ptr<kt36::platform::QtSerialLink> port_;
  std::vector<int> inputsAtFrame_;
  int writeAttempts_ = 0;
  int inputs_ = 0;
  QElapsedTimer lastInput_;
};

class QuietLineTimer : public kt36::LinkTimer {
public:
  QuietLineTimer(int intervalMs, const CountedPort &port, QString transcriptPath)
      : interval_(intervalMs), port_(port), path_(std::move(transcriptPath)) {
    tick_.setInterval(5);
    QObject::connect(&tick_, &QTimer::timeout, [this] { check(); });
  }

  // Another simulator took over the line (the cable put back): its
  // transcript starts afresh, before the next frame is written.
  void followRadio(const QString &transcriptPath) {
    path_ = transcriptPath;
    offset_ = 0;
    partial_.clear();
    framesIn_ = 0;
    last_ = Said::Nothing;
    heldFrame_ = 0;
    baseline_ = port_.framesWritten();
    aligned_ = false;
  }

  void start() override {
    active_ = true;
    ++starts_;
    started_.start();
    readTranscript();
    // Frames the simulator took in before the link's first one (the port
    // search's, on a port of its own) are not the link's.
    if (!aligned_) {
      foreign_ = framesIn_;
      aligned_ = true;
    }
    tick_.start();
  }
  void stop() override {
    active_ = false;
    tick_.stop();
  }
  bool isActive() const override { return active_; }
  void setInterval(int ms) override { interval_ = ms; }
  int interval() const override { return interval_; }

private:
  // What the transcript's last line about a frame says.
  enum class Said {
    Nothing,  // no frame yet
    Frame,    // a frame came in, not answered yet
    NoAnswer, // "> - (silent)", "(no session)": nothing comes
    Gone,     // "> - (dies)": the port learns of it; no time-out comes first
    Held,     // "> ... late", "> ... late, joined": the answer comes later
    Answered, // an answer went out
  };

  void readTranscript() {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
      return;
    if (file.size() < offset_) // a new simulator wrote the file afresh
      followRadio(path_);
    file.seek(offset_);
    const QByteArray more = file.readAll();
    offset_ += more.size();
    partial_ += more;
    qsizetype end;
    while ((end = partial_.indexOf('\n')) >= 0) {
      note(partial_.left(end));
      partial_.remove(0, end + 1);
    }
  }

  void note(const QByteArray &line) {
    if (line.startsWith("< ?")) // line noise
      return;
    if (line.startsWith("< ")) {
      ++framesIn_;
      last_ = Said::Frame;
      return;
    }
    if (!line.startsWith("> "))
      return;
    answeredAt_.start();
    if (line.startsWith("> - (dies)")) {
      last_ = Said::Gone;
    } else if (line.startsWith("> - ")) {
      last_ = Said::NoAnswer;
    } else if (line.contains(" late")) {
      last_ = Said::Held;
      heldFrame_ = framesIn_;
    } else {
      last_ = Said::Answered;
    }
  }

  bool lineQuiet() const {
    // A simulator holding an answer back reads nothing meanwhile; while that
    // answer has not arrived, the time-out comes first, as on a real line.
    if (last_ == Said::Held &&
        port_.inputs() == port_.inputsWhenWritten(baseline_ + heldFrame_ - foreign_))
      return true;
    if (framesIn_ - foreign_ < port_.framesWritten() - baseline_)
      return false;
    switch (last_) {
    case Said::NoAnswer:
      return true;
    case Said::Held:
    case Said::Answered:
      return answeredAt_.elapsed() >= interval_ && !port_.inputWithin(interval_);
    default:
      return false;
    }
  }

  void check() {
    readTranscript();
    if (!active_ || checking_ || started_.elapsed() < interval_ || !lineQuiet())
      return;
    // What has arrived is taken in first: only a frame still unanswered then
    // times out.
    const int starts = starts_;
    const int inputs = port_.inputs();
    checking_ = true;
    QCoreApplication::processEvents();
    checking_ = false;
    if (!active_ || starts != starts_ || inputs != port_.inputs())
      return;
    started_.start(); // repeating: the next interval runs from here
    fireHandler();
  }

  int interval_;
  const CountedPort &port_;
  QString path_;
  QTimer tick_;
  bool active_ = false;
  bool checking_ = false;
  int starts_ = 0;
  QElapsedTimer started_;
  qint64 offset_ = 0;
  QByteArray partial_;
  int framesIn_ = 0;
  Said last_ = Said::Nothing;
  int heldFrame_ = 0; // the frame whose answer is held back, as the simulator counts
  int baseline_ = 0;  // frames the link wrote before this simulator's first
  int foreign_ = 0;   // frames the simulator took in before the link's first
  bool aligned_ = false;
  QElapsedTimer answeredAt_;
};

// How the reply time-out runs: on a quiet line, or as the program's own
// timer does.
enum class ReplyClock { QuietLine, Real };

// The reply timer of a link over `port`; `quiet`, when given, learns the
// quiet-line timer (nullptr for the real clock).
inline std::unique_ptr<kt36::LinkTimer> makeReplyTimer(ReplyClock clock, int waitMs,
                                                       const CountedPort &port,
                                                       const QString &transcriptPath,
                                                       QuietLineTimer **quiet = nullptr) {
  if (quiet)
    *quiet = nullptr;
  if (clock == ReplyClock::Real)
    return std::make_unique<kt36::QtLinkTimer>(waitMs);
  auto timer = std::make_unique<QuietLineTimer>(waitMs, port, transcriptPath);
  if (quiet)
    *quiet = timer.get();
  return timer;
}

} // namespace simline
