#include "core/messagetexts.h"
#pragma once

// One link session: the state machine that carries a radio operation through
// handshake, identity, password and the block transfer. It moves only when a
// reply arrives (MSComm1_OnComm), the reply timer fires (WaitTimer_Timer) or
// the band-plan pause ends (TimerReset_Timer); nothing polls and nothing waits
// in a loop.
//
// The operations built on it (read, write, information read) start it with
// StartCommOperation and BeginSession, feed it the transfer plan through
// SessionHooks and learn the outcome from SessionHooks::finished.
//
// Its code lies in link/session*.cpp, a file per part (handshake, the write's
// first connection, block transfer, replies, resending); session.cpp names
// them.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace kt36 {

enum class MessageText;

namespace platform {
class SerialLink;
}
class LinkTimer;

// CommOperation values.
inline constexpr int kCommIdle = 0;
inline constexpr int kCommRead = 1;
inline constexpr int kCommWrite = 2;
inline constexpr int kCommInfoRead = 3;

// What the session asks of the layer above it. Every member may be left empty.
struct SessionHooks {
  // A handshake is going out: the progress percentage starts again at 0.
  std::function<void()> handshakeSent;
  // A read or write has its handshake answered: the progress window shows 0 %.
  std::function<void()> connected;
  // One block counted in the progress (StepCommProgress).
  std::function<void()> stepProgress;
  // A read has reached block 0x03A0: plan the rest from the bitmaps just read
  // (PlanReadTransfer(1)).
  std::function<void()> planReadSecondPart;
  // The block address to transfer for an address (SkipEmptyBlocks); the
  // address itself when empty.
  std::function<int(int address)> skipEmptyBlocks;
  // The radio's identity has been recorded in the program state; menus and the
  // tree follow the feature flags.
  std::function<void()> identityRecorded;
  // A read in factory mode has received the radio's sixteen test bytes. Set:
  // they are handed over here and TestData stays as it is until the read has
  // succeeded. Empty: they go into TestData at once.
  std::function<void(std::span<const std::uint8_t, 16> testData)> testDataRead;
  // The password dialog; true when it was closed with OK (PasswordText holds
  // the typed password). Empty: the dialog counts as cancelled.
  std::function<bool()> askPassword;
  // The operation has ended; the link is idle again and the port is closed.
  // The layer above shows the result (the texts ReadDone/WriteDone, or
  // ReadFailed/WriteFailed/InfoReadFailed).
  std::function<void(int operation, bool success)> finished;
};

class LinkSession {
public:
  // The image is the radio's 16 KiB memory image; it must outlive the session.
  LinkSession(platform::SerialLink &port, LinkTimer &waitTimer, LinkTimer &timerReset,
              std::span<std::uint8_t> radioImage);
  ~LinkSession();
  LinkSession(const LinkSession &) = delete;
  LinkSession &operator=(const LinkSession &) = delete;

  void setHooks(SessionHooks hooks) { hooks_ = std::move(hooks); }
  SessionHooks &hooks() { return hooks_; }

  // Prepares the operation and opens the port ComPortNumber. On failure shows
  // the text PortFailure with the system's reason, leaves the link idle and
  // returns false. An operation other than read, write or information read
  // returns false without a message.
  bool StartCommOperation(int operation);
  // Starts the conversation: the factory command word for a write, "PROGRAM"
  // otherwise.
  void BeginSession();
  // Gives up an operation that has not begun (its confirmation was cancelled):
  // closes the port, back to idle, nothing shown.
  void CancelOperation();
  // Ends the operation (also used to abort one); the hooks' finished reports it.
  void FinishCommOperation(bool success);

  // Event handlers; the host wires them to the port and the timers.
  void MSComm1_OnComm();
  void WaitTimer_Timer();
  void TimerReset_Timer();
  void OnPortError(const QString &reason);

  // The senders the states use.
  void SendProgramHandshake();
  void SendFactoryHandshake();

  int CommOperation() const { return operation_; }
  int CommState() const { return state_; }
  int CommAddress() const { return address_; }
  int CommBaseAddress() const { return base_; }
  int CommEndAddress() const { return end_; }
  bool FactoryPass() const { return factoryPass_; }
  // A data frame has gone out in this operation (kept after its end until the
  // next one starts): the radio may hold part of what was written.
  bool DataFrameSent() const { return dataFrameSent_; }
  bool isBusy() const { return operation_ != kCommIdle; }
  // True while a prompt, identity message or the password dialog is open.
  bool isWaitingForUser() const { return modalDepth_ > 0; }

private:
  enum class Awaited {
    Nothing,
    Handshake,
    Identity,
    Password,
    TestDataRead,  // test data of a read (state 4) or of a write (state 31)
    TestDataWrite, // state 32
    MemoryRead,    // block 0x0010 of a write's first connection (state 33)
    BandPlanWrite, // block 0x0010 written back (state 4)
    Block,         // a block of the transfer (state 4)
    ReadBack,      // a data frame just written, read back to make sure of it
    End,           // states 41, 45, 69
  };
  class UserWait;

  void NextCommStep();
  void FirstTransferStep();
  // The next block of the transfer, or the one that failed again after a
  // restart.
  void ContinueTransfer();
  void BandPlanCheck();
  void Reconnect();

  void SendIdentRequest();
  void SendPasswordRead();
  void SendReadBlock();
  void SendNextReadBlock();
  void SendWriteBlock();
  void SendNextWriteBlock();
  void SendReadBack();
  void SendEndCommand();
  void RequestTestDataRead();
  void SendTestDataWrite();
  void RequestMemoryRead(int address, int length);
  void SendMemoryWrite(int address, int length);
  void EndCommSession();
  void RestartCommSession();
  void ResetCommRetries();

  void sendHandshake(bool factory);
  // Sends a new frame (not an answer to a resend request).
  bool sendFrame(const QByteArray &frame, int replyLength, Awaited awaited, bool isDataFrame);
  // A frame could not go out: the connection was lost (with the reason the
  // port gave when it closed, where it did). Fails the operation.
  void sendFailed(const QString &reason);
  // The port could not be opened (MessageText::PortFailure). Fails the operation.
  void openFailed(const QString &reason);
  // Shows the language text with the reason below it, then fails.
  void failWith(MessageText head, const QString &reason);
  void onResendRequest();
  void onPasswordRefused(const QByteArray &reply);
  void onReadBack(const QByteArray &reply);
  // The step a frame awaited belongs to: a read-back is part of the write it
  // makes sure of.
  Awaited stepOf(Awaited awaited) const;

  // Bookkeeping of the frames that may still be answered (unanswered_).
  void noteFrameSent(const QByteArray &frame, int replyLength);
  // Cuts what has arrived into replies and counts each for the frame it
  // answers. Returns the reply that answers the frame now awaited, if one came
  // and `answering`; the others were late. Input that cannot be told apart
  // into replies to frames still unanswered is dropped whole.
  std::optional<QByteArray> takeReplies(const QByteArray &input, bool answering);
  // What bytes received would mean: the frames then still unanswered, the
  // answer to the frame awaited, whether an acknowledgement was set aside, and
  // the start of a reply still arriving. Nothing when they cannot be told
  // apart into replies to frames still unanswered.
  struct Replies;
  std::optional<Replies> explainReplies(const QByteArray &bytes) const;
  // Counts what arrived after the last reply was taken and before the next
  // frame goes out: none of it can answer a frame sent after it arrived.
  void takePendingInput();
  // A long reply that the frame now awaited accepts.
  bool answersAwaited(const QByteArray &reply) const;
  // The receive event runs when the reply awaited, or the rest of a reply
  // begun, can be complete.
  void setReplyThreshold();
  void dropHeldReply();

  void timeoutHandshakeOrIdentity(short &retries);
  void timeoutStep(bool closePort);
  void timeoutBlock();
  // Retry/Cancel with the text LinkPrompt. Returns true for Retry while the
  // same operation still runs and the port opened again; Cancel, or a port
  // that cannot be opened, fails the operation.
  bool promptRetry();
  // Closes the port and opens it again; false (reported, operation failed)
  // when it cannot be opened.
  bool reopenPort();
  QByteArray blockData(int address) const;

  platform::SerialLink &port_;
  LinkTimer &wait_;
  LinkTimer &reset_;
  std::span<std::uint8_t> image_;
  SessionHooks hooks_;

  int operation_ = kCommIdle;
  int state_ = 0;
  int address_ = 0;
  int base_ = 0;
  int end_ = 0;
  bool factoryPass_ = false;
  bool dataFrameSent_ = false;
  int expectedMemoryAddress_ = -1;
  int portNumber_ = 0;

  short handshakeRetries_ = 3;
  short identRetries_ = 3;
  short passwordRetries_ = 3;
  short stepRetries_ = 3;
  std::vector<short> blockRetries_;

  Awaited awaited_ = Awaited::Nothing;
  QByteArray lastFrame_;
  int lastReplyLength_ = 0;
  bool lastFrameIsData_ = false;
  int resendRequests_ = 0;
  // Every frame sent whose reply has not come, oldest first. The radio
  // answers in order, one reply per frame it gets; a frame sent again after a
  // time-out may be answered late as well, and a lost one never. A frame
  // leaves when a reply is counted for it or for a frame sent after it, so the
  // list holds at least every frame that may still be answered.
  struct SentFrame {
    QByteArray bytes;
    int replyLength = 0;
  };
  std::deque<SentFrame> unanswered_;
  struct Replies {
    std::deque<SentFrame> unanswered;
    std::optional<QByteArray> answer;
    bool setAside = false;
    QByteArray rest;
    int missing = 0;
  };
  // The start of a reply whose rest has not arrived, the bytes it lacks, and
  // what was held when the reply timer last fired.
  QByteArray heldReply_;
  int heldMissing_ = 0;
  QByteArray heldAtTimeout_;
  // Echo of the frame last sent still to come before its reply.
  int echoLeft_ = 0;
  // A one-byte reply came that may have been meant for an earlier frame; it
  // was not taken for the frame now awaited.
  bool replySetAside_ = false;
  // The data frame being made sure of by a read-back (a block, the test data
  // or the band-plan block), and what it awaited.
  QByteArray readBackOf_;
  Awaited readBackFor_ = Awaited::Nothing;

  // A write's first connection is done once its band-plan block is
  // acknowledged; until then every reconnection repeats it.
  bool bandPlanWritten_ = false;
  // The block at CommAddress failed; the resumed transfer sends it again.
  bool resumeBlock_ = false;
  int modalDepth_ = 0;
  unsigned generation_ = 0;
  QString lastPortError_;
};

} // namespace kt36
