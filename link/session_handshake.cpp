// The frames that open and close a connection: the "PROGRAM" handshake and
// the factory command word, the identity request, the password read (and the
// password dialog when the radio refuses the one typed), and "END".

#include "link/session_internal.h"

#include "core/state.h"
#include "link/password.h"

namespace kt36 {

void LinkSession::sendHandshake(bool factory) {
  if (operation_ == kCommIdle)
    return;
  if (!port_.isOpen()) {
    QString reason;
    if (!port_.open(portNumber_, &reason)) {
      openFailed(reason);
      return;
    }
    lastPortError_.clear();
    dropHeldReply();
  }
  if (hooks_.handshakeSent)
    hooks_.handshakeSent();
  state_ = kHandshaking;
  factoryPass_ = factory;
  sendFrame(factory ? FactoryHandshakeFrame() : ProgramHandshakeFrame(), kHandshakeReplyLength,
            Awaited::Handshake, false);
}

void LinkSession::SendProgramHandshake() {
  sendHandshake(false);
}

void LinkSession::SendFactoryHandshake() {
  sendHandshake(true);
}

void LinkSession::SendIdentRequest() {
  sendFrame(IdentRequestFrame(), kIdentityReplyLength, Awaited::Identity, false);
}

void LinkSession::SendPasswordRead() {
  expectedMemoryAddress_ = -1;
  sendFrame(PasswordReadFrame(), kDataFrameLength, Awaited::Password, false);
}

void LinkSession::onPasswordRefused(const QByteArray &reply) {
  wait_.stop();
  bool ok = false;
  {
    UserWait ask(*this);
    ok = hooks_.askPassword && hooks_.askPassword();
    ask.release();
    if (!ask.stillRunning())
      return;
  }
  if (ok && IsPasswordAccepted(reply, state().PasswordText)) {
    ResetCommRetries();
    RestartCommSession();
  } else {
    FinishCommOperation(false);
  }
}

void LinkSession::SendEndCommand() {
  sendFrame(EndFrame(), kAckReplyLength, Awaited::End, false);
}

} // namespace kt36
