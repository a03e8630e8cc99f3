/*
 * Searches the candidate ports for the line setting on which the radio answers. Start stores the
 * candidates and lets TryNextPortSetting open the first setting; after that the receive handler
 * and the wait timer drive the search. CommState 1 waits for the handshake answer and 2 for the
 * identity, and a time-out either repeats the request or moves to the next setting. A result is
 * written to the shared program state and the setup file before end closes the port and calls the
 * caller back.
 */
#include "link/probe.h"

#include "core/fixedtext.h"
#include "core/startup.h"
#include "core/state.h"
#include "link/frames.h"
#include "link/session.h"
#include "platform/profile.h"

namespace kt36 {

// ---- PortProbe ---------------------------------------------------------------------

namespace {
constexpr int kAttempts = 3;
constexpr int kMaxHandshaking = 3;
constexpr int kMaxStopBits = 2;
} // namespace

PortProbe::PortProbe(Parts parts)
    : port_(std::move(parts.port)), wait_(std::move(parts.waitTimer)),
      opener_(std::move(parts.opener)) {
  if (!port_) {
    auto real = std::make_unique<platform::QtSerialLink>();
    // Only the concrete QtSerialLink takes line options, so its pointer is captured before the
    // link moves into port_. It stays valid because port_ owns the object for the probe's
    // lifetime.
    if (!opener_) {
      platform::QtSerialLink *link = real.get();
      opener_ = [link](int port, int handshaking, int stopBits, QString *reason) {
        return link->openWith(port, handshaking, stopBits, reason);
      };
    }
    port_ = std::move(real);
  }
  // A supplied port without an opener is opened by number alone; handshaking and stop bits then
  // make no difference to the trial.
  if (!opener_) {
    platform::SerialLink *link = port_.get();
    opener_ = [link](int port, int, int, QString *reason) { return link->open(port, reason); };
  }
  if (!wait_)
    wait_ = std::make_unique<QtLinkTimer>(kWaitTimerMs);
  port_->setReceiveHandler([this] { OnProbeReply(); });
  wait_->setHandler([this] { WaitTimer_Timer(); });
}

PortProbe::~PortProbe() {
  // Both handlers capture this, so they are detached before the timer stops and the port closes.
  // The caller's done is not run from here.
  port_->setReceiveHandler({});
  wait_->setHandler({});
  wait_->stop();
  port_->close();
}

void PortProbe::Start(std::vector<int> candidates, int resumeOperation,
                      std::function<void(Outcome)> done) {
  // A second call during a search is dropped, and its done never runs.
  if (isRunning())
    return;
  if (candidates.size() > static_cast<std::size_t>(kMaxProbePorts))
    candidates.resize(kMaxProbePorts);
  Candidates = std::move(candidates);
  ResumeOperation = resumeOperation;
  done_ = std::move(done);
  Position = 0;
  CurrentPort = Candidates.empty() ? 0 : Candidates.front();
  CurrentHandshaking = 0;
  CurrentStopBits = 1;
  Answered = false;
  Succeeded = false;
  CommOperation = kCommProbe;
  CommState = 0;
  // With no candidates, done runs before Start returns; the same happens when none of the ports
  // can be opened.
  if (Candidates.empty()) {
    FinishPortProbe();
    return;
  }
  TryNextPortSetting(false);
}

bool PortProbe::SavePortSettings() {
  const ProgramState &s = state();
  const QString file = mySetupFile();
  const QString section = QStringLiteral("language");
  bool ok = platform::writeProfileString(file, section, QStringLiteral("comPort"),
                                         QString::number(s.ComPortNumber));
  // The write stands left of && so that it is tried even when the one before it failed.
  ok = platform::writeProfileString(file, section, QStringLiteral("Handshaking"),
                                    QString::number(s.ComHandshaking)) &&
       ok;
  ok = platform::writeProfileString(file, section, QStringLiteral("StopBit"),
                                    QString::number(s.ComStopBits)) &&
       ok;
  return ok;
}

bool PortProbe::OpenPortWith(int port, int handshaking, int stopBits) {
  // The port is still open from the last trial, and new line options need a fresh opening.
  port_->close();
  QString reason;
  if (!opener_(port, handshaking, stopBits, &reason))
    return false;
  port_->setReceiveThreshold(1);
  return true;
}

bool PortProbe::send(const QByteArray &frame, int replyLength) {
  FrameSender sender(*port_, *wait_);
  QString reason;
  return sender.send(frame, replyLength, &reason);
}

void PortProbe::SendProgramHandshakeProbe() {
  if (CommOperation == kCommRead || CommOperation == kCommWrite || CommOperation == kCommInfoRead ||
      CommOperation == kCommProbe) {
    // Set before sending, so OnProbeReply takes the next input as a handshake answer; a repeat
    // also starts from here.
    CommState = 1;
  } else {
    CommOperation = 0;
    CommState = 0;
  }
  // A handshake that cannot go out gets no answer; the time-out moves on.
  if (!send(ProgramHandshakeFrame(), kHandshakeReplyLength))
    wait_->start();
}

void PortProbe::StartProbeTrial() {
  // Both counters are refilled for each setting, so a silent setting does not use up the tries of
  // the next.
  HandshakeRetries = kAttempts;
  IdentRetries = kAttempts;
  SendProgramHandshakeProbe();
}

void PortProbe::TryNextPortSetting(bool advance) {
  const int count = static_cast<int>(Candidates.size());
  if (advance) {
    // Handshaking turns fastest, then stop bits, then the port, which makes eight settings a port.
    // After handshaking 3 with one stop bit comes 0 with two; after 3 with two comes the next port
    // at 0 with one.
    if (++CurrentHandshaking > kMaxHandshaking) {
      CurrentHandshaking = 0;
      if (++CurrentStopBits > kMaxStopBits) {
        CurrentStopBits = 1;
        ++Position;
      }
    }
    if (Position >= count) {
      FinishPortProbe();
      return;
    }
  }
  CurrentPort = Candidates[static_cast<std::size_t>(Position)];
  // A setting that does not open gives up the rest of that port too: the search goes on with the
  // next candidate at its first setting, or ends when this was the last one.
  while (!OpenPortWith(CurrentPort, CurrentHandshaking, CurrentStopBits)) {
    if (Position + 1 >= count) {
      FinishPortProbe();
      return;
    }
    ++Position;
    CurrentPort = Candidates[static_cast<std::size_t>(Position)];
    CurrentHandshaking = 0;
    CurrentStopBits = 1;
  }
  StartProbeTrial();
}

bool PortProbe::IsProbeRadioMatch() {
  // Stops the timer as well as comparing, so a call has a side effect on a running trial.
  wait_->stop();
  const ProgramState &s = state();
  return TrimNull(s.RadioModel) == TrimNull(s.ModelName);
}

void PortProbe::OnProbeReply() {
  const QByteArray reply = port_->takeInput();
  if (CommOperation != kCommProbe)
    return;
  if (CommState == 1) {
    // Other input leaves the state as it is; the trial goes on with a later reply or with the
    // time-out.
    if (!IsHandshakeReply(reply))
      return;
    wait_->stop();
    CommState = 2;
    if (!send(IdentRequestFrame(), kIdentityReplyLength))
      wait_->start();
    return;
  }
  if (CommState != 2 || !ParseIdentReply(reply))
    return;
  wait_->stop();
  ProgramState &s = state();
  if (IsProbeRadioMatch()) {
    CommOperation = ResumeOperation;
    CommState = 1;
    // Stored before end, because done may start the operation that relies on these values.
    s.ComPortNumber = static_cast<int16>(CurrentPort);
    s.ComHandshaking = static_cast<int16>(CurrentHandshaking);
    s.ComStopBits = static_cast<int16>(CurrentStopBits);
    Succeeded = true;
    SavePortSettings();
    end(Outcome::Found);
    return;
  }
  // Only the first radio of another model is remembered. The search still goes on, since a later
  // setting may reach the right model.
  if (!Answered) {
    Answered = true;
    AnsweredPort = CurrentPort;
    AnsweredHandshaking = CurrentHandshaking;
    AnsweredStopBits = CurrentStopBits;
  }
  TryNextPortSetting(true);
}

void PortProbe::WaitTimer_Timer() {
  wait_->stop();
  if (CommOperation != kCommProbe)
    return;
  if (CommState == 1) {
    // Compares before counting down: 3 and 2 repeat the handshake, 1 moves on. With the first send
    // that makes three tries.
    if (HandshakeRetries-- >= 2)
      SendProgramHandshakeProbe();
    else
      TryNextPortSetting(true);
  } else if (CommState == 2) {
    if (IdentRetries-- >= 2) {
      if (!send(IdentRequestFrame(), kIdentityReplyLength))
        wait_->start();
    } else {
      TryNextPortSetting(true);
    }
  }
}

void PortProbe::FinishPortProbe() {
  CommOperation = ResumeOperation;
  Succeeded = false;
  // Falls back on the remembered setting; when nothing answered, the port settings in the program
  // state stay untouched.
  if (Answered) {
    ProgramState &s = state();
    s.ComPortNumber = static_cast<int16>(AnsweredPort);
    s.ComHandshaking = static_cast<int16>(AnsweredHandshaking);
    s.ComStopBits = static_cast<int16>(AnsweredStopBits);
    CommState = 1;
    SavePortSettings();
    end(Outcome::Answered);
    return;
  }
  end(Outcome::NotFound);
}

void PortProbe::end(Outcome outcome) {
  wait_->stop();
  port_->close();
  // The probe's part is over; the operation it was started for goes on (or
  // fails) through its caller.
  CommOperation = 0;
  CommState = 0;
  // Taken out and cleared before the call, so the callback can start a new search and its done is
  // not overwritten afterwards.
  auto done = std::move(done_);
  done_ = nullptr;
  if (done)
    done(outcome);
}

} // namespace kt36
