#pragma once

// The serial-settings probe: tries candidate ports, each with the handshaking
// modes 0..3 and one then two stop bits, sends "PROGRAM" on each setting and
// asks the identity of whatever answers. The first setting on which a radio of
// the program's own model answers is kept in ComPortNumber, ComHandshaking and
// ComStopBits and in "mysetup.ini". Without such a radio the first setting that
// answered at all is kept instead (the operation that follows then meets the
// model check); without any answer the search fails.
//
// It runs as link operation 9 on a port of its own, driven by replies and
// time-outs like the session. No command starts it;
// RadioOperations::SearchPortAndRun is its caller.

#include "link/timers.h"
#include "platform/serial.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace kt36 {

inline constexpr int kCommProbe = 9; // CommOperation of the probe
inline constexpr int kMaxProbePorts = 256;

class PortProbe {
public:
  // Opens `port` of the probe with a setting; false (with the reason) when the
  // port cannot be opened so.
  using Opener =
      std::function<bool(int portNumber, int handshaking, int stopBits, QString *reason)>;

  enum class Outcome {
    Found,    // a radio of the program's model answered; its setting is kept
    Answered, // only radios of another model answered; the first is kept
    NotFound, // nothing answered (or there was nothing to try)
  };

  // Empty parts get the real ones: a QtSerialLink opened with the setting's
  // line options and a 300 ms timer. Tests give a port double, a manual timer and
  // an opener that decides which settings open.
  struct Parts {
    std::unique_ptr<platform::SerialLink> port;
    std::unique_ptr<LinkTimer> waitTimer;
    Opener opener;
  };
  explicit PortProbe(Parts parts = {});
  ~PortProbe();
  PortProbe(const PortProbe &) = delete;
  PortProbe &operator=(const PortProbe &) = delete;

  // Starts a search over the candidate port numbers (at most 256 are taken)
  // for the operation `resumeOperation` (1, 2 or 3). `done` runs once the
  // search has ended, after the probe's port has been closed.
  void Start(std::vector<int> candidates, int resumeOperation, std::function<void(Outcome)> done);
  bool isRunning() const { return CommOperation == kCommProbe; }

  // "comPort", "Handshaking" and "StopBit" of section "language" of
  // mysetup.ini := ComPortNumber, ComHandshaking, ComStopBits. False when the
  // file cannot be written.
  static bool SavePortSettings();

  // The steps of the search, public so tests can follow them.
  bool OpenPortWith(int port, int handshaking, int stopBits);
  void SendProgramHandshakeProbe();
  void StartProbeTrial();
  void TryNextPortSetting(bool advance);
  bool IsProbeRadioMatch();
  void OnProbeReply();
  void WaitTimer_Timer();
  void FinishPortProbe();

  platform::SerialLink &port() { return *port_; }
  LinkTimer &WaitTimer() { return *wait_; }

  // The probe's state (signed 16-bit in the radio link's tradition).
  int CommOperation = 0;
  int CommState = 0;
  int ResumeOperation = 0;
  std::vector<int> Candidates;
  int Position = 0;
  int CurrentPort = 0;
  int CurrentHandshaking = 0;
  int CurrentStopBits = 1;
  int HandshakeRetries = 3;
  int IdentRetries = 3;
  bool Answered = false;
  int AnsweredPort = 0;
  int AnsweredHandshaking = 0;
  int AnsweredStopBits = 1;
  bool Succeeded = false;

private:
  bool send(const QByteArray &frame, int replyLength);
  void end(Outcome outcome);

  std::unique_ptr<platform::SerialLink> port_;
  std::unique_ptr<LinkTimer> wait_;
  Opener opener_;
  std::function<void(Outcome)> done_;
};

} // namespace kt36
