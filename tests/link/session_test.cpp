// The session against an in-memory radio: every step, time-out and fault the
// link must survive, asserted by the frames the program sent and the outcome.

#include "link/session.h"

#include "link/frames.h"
#include "link/timers.h"
#include "platform/launcher.h"
#include "platform/msgbox.h"
#include "platform/serial.h"
#include "tests/link/linkrun.h"
#include "tests/link/linktest.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>

using linktest::ActingMessageBox;
using linktest::readBlocks;
using platform::MsgButtons;
using platform::MsgResult;

namespace {

// The radio's side, computed frame by frame.
struct FakeRadio {
  // The index is the radio's address, and the link moves it in blocks of 16 bytes.
  std::vector<std::uint8_t> memory = std::vector<std::uint8_t>(0x4000, 0);
  QByteArray model = "KT-36";
  QByteArray version = "V100";
  std::uint8_t features = 0;
  std::uint8_t killByte = 0;

  // identity() reports this byte as the radio's band plan. A write compares it with BandPlanIndex,
  // so tests about the band plan set one or both.
  FakeRadio() { memory[0x17] = 1; }

  void setPassword(const QByteArray &pw) {
    // The password is four bytes at 0x4C, inside block 0x0040, filled up with zeros: "ab" is
    // stored as 'a', 'b', 0, 0. A first byte of 0 therefore means no password.
    for (int i = 0; i < 4; ++i)
      memory[0x4C + i] = i < pw.size() ? static_cast<std::uint8_t>(pw.at(i)) : 0;
  }

  QByteArray identity() const {
    // The 16 bytes are 'I', seven of model, the band plan, four of version, the feature bits, the
    // kill byte and a closing 0x06. A short model is filled up with 0xFF, so "KT-36" takes bytes 1
    // to 5 and leaves two of them.
    QByteArray r(16, '\0');
    r[0] = 'I';
    for (int i = 0; i < 7; ++i)
      r[1 + i] = i < model.size() ? model.at(i) : char(0xFF);
    r[8] = static_cast<char>(memory[0x17]);
    for (int i = 0; i < 4; ++i)
      r[9 + i] = i < version.size() ? version.at(i) : '\0';
    r[13] = static_cast<char>(features);
    r[14] = static_cast<char>(killByte);
    r[15] = 0x06;
    return r;
  }

  QByteArray block(int address) const {
    return DataFrame(address, std::span<const std::uint8_t>(memory.data() + address, 16));
  }

  QByteArray answer(const QByteArray &frame) {
    // Both command words get the same answer, so the radio does not tell which kind of connection
    // was opened. The tests see it from the frames sent.
    if (frame == ProgramHandshakeFrame() || frame == FactoryHandshakeFrame())
      return QByteArrayLiteral("ZB\x06");
    if (frame == IdentRequestFrame())
      return identity();
    if (frame == EndFrame())
      return QByteArray(1, 0x06);
    if (frame.size() == 4 && frame.at(0) == 'R')
      return block(DataFrameAddress(frame));
    // A data frame has four bytes of head, 16 of data at 4 to 19, the checksum at 20 and 0x06 at
    // 21. The block is stored before the acknowledgement is returned, so a test that then removes
    // the reply has a radio that did take the block in.
    if (frame.size() == 22 && frame.at(0) == 'W') {
      const int address = DataFrameAddress(frame);
      for (int i = 0; i < 16; ++i)
        memory[static_cast<std::size_t>(address + i)] = static_cast<std::uint8_t>(frame.at(4 + i));
      return QByteArray(1, 0x06);
    }
    // Silence for a frame the radio does not know, which the session sees as a time-out.
    return {};
  }
};

// One frame of the program and what the radio does about it. A test's fault
// hook may change the reply (empty: silence), deliver it in chunks or late
// (after the reply timer has fired).
struct Exchange {
  QString label;
  int occurrence = 0; // how often this label has been sent so far, from 1
  QByteArray frame;
  QByteArray reply;
  // When this is not empty the pieces are fed one by one in place of reply.
  std::vector<QByteArray> chunks;
  // Takes precedence over chunks.
  bool late = false;
};

// Whether an exchange is the n-th sending of a frame.
bool isSending(const Exchange &ex, const char *label, int n) {
  return ex.label == label && ex.occurrence == n;
}

// The reply to the n-th sending of a frame comes after the reply timer fired.
std::function<void(Exchange &)> lateAt(const char *label, int n) {
  // The label is captured as a pointer, so it has to be a literal or outlive the returned
  // function.
  return [=](Exchange &ex) { ex.late = isSending(ex, label, n); };
}

// A radio that does not take in the n-th sending of a frame and answers it
// with `reply` (nothing: the frame is lost).
std::function<bool(Exchange &)> notTakingIn(const char *label, int n, QByteArray reply = {}) {
  // For use as the refuse hook. True keeps the frame away from FakeRadio::answer, so the memory
  // stays as it was even when the reply claims otherwise. A fault hook in contrast runs after the
  // radio has stored the block.
  return [=](Exchange &ex) {
    if (!isSending(ex, label, n))
      return false;
    ex.reply = reply;
    return true;
  };
}

// Joins a real LinkSession to the fake radio. Frames written to the port wait in pending, pump()
// takes them out, asks the hooks and the radio for a reply and feeds it to the port, whose receive
// handler drives the session on. Timers are fired by hand, so no test waits for real time.
class SessionTest : public ::testing::Test {
protected:
  SessionTest()
      : wait(kWaitTimerMs), reset(kTimerResetMs),
        session(port, wait, reset, std::span<std::uint8_t>(image)) {
    // Frames are queued here and not answered, so a reply does not reach the session while it is
    // still inside the call that sends.
    port.onWrite = [this](const QByteArray &frame) { pending.push_back(frame); };
    port.setReceiveHandler([this] { session.MSComm1_OnComm(); });
    port.setErrorHandler([this](const QString &reason) { session.OnPortError(reason); });
    wait.setHandler([this] { session.WaitTimer_Timer(); });
    reset.setHandler([this] { session.TimerReset_Timer(); });
    SessionHooks h;
    h.handshakeSent = [this] { ++handshakes; };
    h.connected = [this] { ++connections; };
    h.stepProgress = [this] { ++steps; };
    h.planReadSecondPart = [this] { ++secondPartPlans; };
    h.skipEmptyBlocks = [this](int a) { return skip(a); };
    h.identityRecorded = [this] { ++identities; };
    // Stands for the dialog. Without a typedPassword it is cancelled, otherwise the text goes to
    // PasswordText and true asks the session to go on.
    h.askPassword = [this] {
      ++passwordDialogs;
      if (!typedPassword)
        return false;
      state().PasswordText = *typedPassword;
      return true;
    };
    // Every report is kept, so that an operation which ends twice is noticed.
    h.finished = [this](int op, bool ok) { outcomes.push_back({op, ok}); };
    session.setHooks(h);
    // Short transfers: a read moves 0x0010..0x0120 and 0x3900, a write
    // 0x0100..0x0120 and 0x3900.
    skip.ranges = {{0x0130, 0x38FF}};
  }

  // Starts the operation and runs it to its end (or until it is stuck).
  bool runOperation(int operation) {
    // StartCommOperation opens the port and BeginSession sends the first frame. True from this
    // method means that the session came to rest, not that the operation worked. That is in
    // outcomes, so tests check both.
    if (!session.StartCommOperation(operation))
      return false;
    session.BeginSession();
    return pump();
  }

  // Delivers the radio's answers and fires the timers the way time passes,
  // until the session is idle. False when it is stuck or runs away.
  bool pump(int maxSteps = 5000) {
    return linktest::runSession(
        session, pending, wait, reset,
        [this](const QByteArray &frame) {
          Exchange ex;
          ex.frame = frame;
          ex.label = linktest::frameLabel(ex.frame);
          // Counted from 1 for each label and carried on across reconnections, so "occurrence <=
          // 3" silences one round of three attempts and lets the frame after the restart through.
          ex.occurrence = ++seen[ex.label];
          // Asked before the radio. A refused frame reaches neither the memory nor the fault hook.
          if (refuse && refuse(ex)) {
            // The radio did not take the frame in; ex.reply is all it says.
          } else {
            ex.reply = radio.answer(ex.frame);
            if (fault)
              fault(ex);
          }
          // The timer fires first, so the session has already acted on the time-out, for instance
          // by sending again, when the old reply arrives.
          if (ex.late) {
            wait.fire();
            port.feed(ex.reply);
          } else if (!ex.chunks.empty()) {
            for (const auto &p : ex.chunks)
              port.feed(p);
          } else if (!ex.reply.isEmpty()) {
            port.feed(ex.reply);
          }
        },
        maxSteps);
  }

  // Forgets what the previous row of a table sent, showed and ended with.
  void nextRow() {
    // The radio, the program state, the image and the hooks keep their values, so a row that
    // depends on them has to set them itself.
    port.written.clear();
    seen.clear();
    outcomes.clear();
    boxes.clear();
    passwordDialogs = 0;
  }

  // Taken from what the port recorded, so the list also holds frames that were lost or refused.
  QStringList sent() const {
    QStringList labels;
    for (const auto &f : port.written)
      labels << linktest::frameLabel(f);
    return labels;
  }

  // Asks for exactly one report, so an operation that reported twice counts neither as succeeded
  // nor as failed.
  bool succeeded(int op) const {
    return outcomes.size() == 1 && outcomes[0].first == op && outcomes[0].second;
  }
  bool failed(int op) const {
    return outcomes.size() == 1 && outcomes[0].first == op && !outcomes[0].second;
  }
  int count(const QString &label) const { return static_cast<int>(sent().count(label)); }

  // Declared first, so it is set up before the members below and taken down after them.
  linktest::LinkEnvironment env;
  ActingMessageBox boxes;
  platform::RecordingLauncher launcher;
  platform::MemorySerialLink port;
  ManualTimer wait;
  ManualTimer reset;
  std::array<std::uint8_t, 0x4000> image{};
  // Has to stay below port, wait, reset and image, because its constructor is given references to
  // them and members are built in order of declaration.
  LinkSession session;
  FakeRadio radio;
  linktest::SkipList skip;
  std::function<void(Exchange &)> fault;
  // Frames the radio does not take in (lost, or answered by a resend request
  // without being stored): returns true and leaves the reply in the exchange.
  std::function<bool(Exchange &)> refuse;
  std::deque<QByteArray> pending;
  std::map<QString, int> seen;
  // Nothing means that the user cancels the dialog.
  std::optional<QString> typedPassword;
  std::vector<std::pair<int, bool>> outcomes;
  int handshakes = 0, connections = 0, steps = 0, secondPartPlans = 0, identities = 0,
      passwordDialogs = 0;
};

// Both ends are included: 0x0100 to 0x0120 gives W 0100, W 0110 and W 0120.
QStringList writeBlocks(int from, int to) {
  QStringList l;
  for (int a = from; a <= to; a += 16)
    l << QStringLiteral("W %1").arg(a, 4, 16, QChar(u'0')).toUpper();
  return l;
}

// ---- Clean runs -------------------------------------------------------------

TEST_F(SessionTest, ReadRunsHandshakeIdentityPasswordBlocksAndEnd) {
  // With i * 7 neighbouring blocks differ, so one stored at a neighbour's place would show in the
  // comparison below.
  for (int i = 0; i < 0x4000; ++i)
    radio.memory[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 7);
  // Set after the pattern, which would leave 23 * 7 = 161 as the band plan and a first password
  // byte that is not zero.
  radio.memory[0x17] = 1;
  radio.memory[0x4C] = 0; // no password
  ASSERT_TRUE(runOperation(kCommRead));
  EXPECT_TRUE(succeeded(kCommRead));
  // R 0040 occurs twice in a read: first to check the password, then again as one of the blocks
  // from 0x0010 on.
  QStringList expected{"PROGRAM", "IDENT", "R 0040"};
  expected << readBlocks(0x0010, 0x0120) << "R 3900"
           << "END";
  EXPECT_EQ(sent(), expected);
  for (int a : {0x0010, 0x0120, 0x3900})
    for (int i = 0; i < 16; ++i)
      EXPECT_EQ(image[static_cast<std::size_t>(a + i)],
                radio.memory[static_cast<std::size_t>(a + i)]);
  // Blocks 0x0010 to 0x0120 are 18, and 0x3900 is the last. The password read does not count.
  EXPECT_EQ(steps, 19);
  EXPECT_EQ(connections, 1);
  EXPECT_FALSE(port.isOpen());
  EXPECT_TRUE(boxes.shown().empty());
  EXPECT_EQ(session.CommState(), 0);
  EXPECT_EQ(session.CommOperation(), 0);
}

TEST_F(SessionTest, ReadPlansTheSecondPartAtBlock03A0) {
  // The usual range starts at 0x0130 and would pass over 0x03A0. This one begins right behind it,
  // so the next block after 0x03A0 is 0x3900.
  skip.ranges = {{0x03B0, 0x38FF}};
  ASSERT_TRUE(runOperation(kCommRead));
  EXPECT_TRUE(succeeded(kCommRead));
  EXPECT_EQ(secondPartPlans, 1);
  EXPECT_EQ(count("R 03A0"), 1);
  EXPECT_EQ(count("R 03B0"), 0);
}

// The blocks end at 0x00F0, with no 0x3900. Neither the connected nor the stepProgress hook is
// called for this operation.
TEST_F(SessionTest, InformationReadMovesTheEmbeddedBlocksWithoutProgress) {
  ASSERT_TRUE(runOperation(kCommInfoRead));
  EXPECT_TRUE(succeeded(kCommInfoRead));
  QStringList expected{"PROGRAM", "IDENT", "R 0040"};
  expected << readBlocks(0x0010, 0x00F0) << "END";
  EXPECT_EQ(sent(), expected);
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(connections, 0);
}

// A write connects twice. The first connection opens with FACTORY, reads block 0x0010, puts the
// band plan in it and writes it back. The second opens with PROGRAM and carries the image.
TEST_F(SessionTest, WriteSetsTheBandPlanThenWritesTheBlocks) {
  state().BandPlanIndex = 1;
  radio.memory[0x17] = 1;
  radio.memory[0x18] = 0x77; // the rest of block 0x0010 goes back as the radio sent it
  // Byte i of the block is 0xA0 + i, so address 0x0115 has to end up as 0xA5.
  for (int i = 0; i < 16; ++i)
    image[static_cast<std::size_t>(0x0110 + i)] = static_cast<std::uint8_t>(0xA0 + i);
  ASSERT_TRUE(runOperation(kCommWrite));
  EXPECT_TRUE(succeeded(kCommWrite));
  QStringList expected{"FACTORY", "IDENT",   "R 0040", "R 0010",
                       "W 0010",  "PROGRAM", "IDENT",  "R 0040"};
  expected << writeBlocks(0x0100, 0x0120) << "W 3900"
           << "END";
  EXPECT_EQ(sent(), expected);
  EXPECT_EQ(radio.memory[0x18], 0x77);
  EXPECT_EQ(radio.memory[0x0115], 0xA5);
  // One step per block and one more past the end.
  EXPECT_EQ(steps, 5);
}

TEST_F(SessionTest, FactoryModeWriteSendsTheTestDataWithTheRadiosFirstByte) {
  state().FactoryTestMode = -1;
  // Equal to the radio's band plan set below, so no END and no pause come between W 0010 and
  // PROGRAM.
  state().BandPlanIndex = 0;
  radio.memory[0x17] = 0;
  // Byte 0 belongs to the radio. The block is read before it is written, so 0x42 replaces the 0x10
  // of TestData while bytes 1 to 15 go out as 0x11 to 0x1F.
  radio.memory[0] = 0x42;
  for (int i = 0; i < 16; ++i)
    state().TestData[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(0x10 + i);
  ASSERT_TRUE(runOperation(kCommWrite));
  EXPECT_TRUE(succeeded(kCommWrite));
  EXPECT_EQ(sent().mid(0, 8), (QStringList{"FACTORY", "IDENT", "R 0040", "R 0000", "W 0000",
                                           "R 0010", "W 0010", "PROGRAM"}));
  EXPECT_EQ(radio.memory[0], 0x42);
  EXPECT_EQ(radio.memory[1], 0x11);
  EXPECT_EQ(radio.memory[15], 0x1F);
  // The program's own copy takes over the radio's byte as well, not just the frame.
  EXPECT_EQ(state().TestData[0], 0x42);
}

// The test data come between the password check and the first block, from address 0x0000, which a
// read outside factory mode does not ask for.
TEST_F(SessionTest, FactoryModeReadFetchesTheTestDataFirst) {
  state().FactoryTestMode = -1;
  for (int i = 0; i < 16; ++i)
    radio.memory[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(0xC0 + i);
  ASSERT_TRUE(runOperation(kCommRead));
  EXPECT_TRUE(succeeded(kCommRead));
  EXPECT_EQ(sent().mid(0, 5), (QStringList{"PROGRAM", "IDENT", "R 0040", "R 0000", "R 0010"}));
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(state().TestData[static_cast<std::size_t>(i)], 0xC0 + i);
  EXPECT_EQ(image[0], 0); // test data never pass through the image
}

// ---- Time-outs, prompts and resuming ------------------------------------------

TEST_F(SessionTest, SilentRadioPromptsAfterThreeHandshakesAndCancelFails) {
  // Three handshakes go unanswered, then the user is asked. Cancel ends the read without a further
  // frame, not even END.
  fault = [](Exchange &ex) { ex.reply.clear(); };
  boxes.answer(MsgResult::Cancel);
  ASSERT_TRUE(runOperation(kCommRead));
  EXPECT_EQ(sent(), (QStringList{"PROGRAM", "PROGRAM", "PROGRAM"}));
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, linktest::kPromptText);
  EXPECT_EQ(boxes.shown()[0].buttons, MsgButtons::RetryCancel);
  EXPECT_TRUE(failed(kCommRead));
  EXPECT_FALSE(port.isOpen());
}

TEST_F(SessionTest, SilentRadioRetryReopensAndReconnects) {
  fault = [](Exchange &ex) {
    if (ex.label == "PROGRAM" && ex.occurrence <= 3)
      ex.reply.clear();
  };
  // Starts as true, so the check below also fails if the box never opens.
  bool portOpenAtPrompt = true;
  boxes.whileOpen = [&](const QString &) { portOpenAtPrompt = port.isOpen(); };
  boxes.answer(MsgResult::Retry);
  ASSERT_TRUE(runOperation(kCommRead));
  EXPECT_TRUE(succeeded(kCommRead));
  EXPECT_FALSE(portOpenAtPrompt);
  // The port was closed for the prompt. Retry opens it a second time and sends END before the new
  // handshake.
  EXPECT_EQ(sent().mid(0, 6),
            (QStringList{"PROGRAM", "PROGRAM", "PROGRAM", "END", "PROGRAM", "IDENT"}));
  EXPECT_EQ(port.openCount, 2);
}

// The same silence as for a read, but this operation fails after the third attempt without asking
// the user.
TEST_F(SessionTest, InformationReadFailsWithoutPromptWhenTheRadioIsSilent) {
  fault = [](Exchange &ex) { ex.reply.clear(); };
  ASSERT_TRUE(runOperation(kCommInfoRead));
  EXPECT_EQ(sent(), (QStringList{"PROGRAM", "PROGRAM", "PROGRAM"}));
  EXPECT_TRUE(boxes.shown().empty());
  EXPECT_TRUE(failed(kCommInfoRead));
}

TEST_F(SessionTest, InformationReadBlockGivesUpAfterThreeAttempts) {
  // The frame is silenced on each sending, so the count of 3 is the session's own limit and not
  // the end of the fault.
  fault = [](Exchange &ex) {
    if (ex.label == "R 0030")
      ex.reply.clear();
  };
  ASSERT_TRUE(runOperation(kCommInfoRead));
  EXPECT_EQ(count("R 0030"), 3);
  EXPECT_EQ(count("END"), 0);
  EXPECT_TRUE(boxes.shown().empty());
  EXPECT_TRUE(failed(kCommInfoRead));
}

TEST_F(SessionTest, ReadBlockFailingThreeTimesResumesAtThatBlockOnRetry) {
  fault = [](Exchange &ex) {
    if (ex.label == "R 0050" && ex.occurrence <= 3)
      ex.reply.clear();
  };
  boxes.answer(MsgResult::Retry);
  ASSERT_TRUE(runOperation(kCommRead));
  EXPECT_TRUE(succeeded(kCommRead));
  const QStringList s = sent();
  const auto prompt = s.lastIndexOf("R 0050");
  EXPECT_EQ(count("R 0050"), 4);
  // The window starts at the third failed attempt. After the restart R 0040 is the password check,
  // and the transfer goes on at 0x0050 without reading 0x0010 to 0x0040 again.
  EXPECT_EQ(s.mid(prompt - 5, 7),
            (QStringList{"R 0050", "END", "PROGRAM", "IDENT", "R 0040", "R 0050", "R 0060"}));
  // The block repeated is counted once.
  EXPECT_EQ(steps, 19);
  EXPECT_EQ(boxes.shown().size(), 1u);
}

TEST_F(SessionTest, WriteBlockFailingThreeTimesResumesAtThatBlockOnRetry) {
  fault = [](Exchange &ex) {
    if (ex.label == "W 0110" && ex.occurrence <= 3)
      ex.reply.clear();
  };
  boxes.answer(MsgResult::Retry);
  ASSERT_TRUE(runOperation(kCommWrite));
  EXPECT_TRUE(succeeded(kCommWrite));
  const QStringList s = sent();
  EXPECT_EQ(count("W 0110"), 4);
  // Four frames lead from the restart to the repeated block: END, PROGRAM, IDENT and the password
  // read. W 0100 had been acknowledged and is not sent again.
  EXPECT_EQ(s.mid(s.lastIndexOf("W 0110") - 4, 6),
            (QStringList{"END", "PROGRAM", "IDENT", "R 0040", "W 0110", "W 0120"}));
  EXPECT_EQ(count("FACTORY"), 1); // the band plan was written: the restart uses "PROGRAM"
}

// Unlike a failed memory block, a band-plan block without an acknowledgement sends the session
// back to FACTORY. It is read again before it is written, although the radio here had already
// stored it.
TEST_F(SessionTest, BandPlanBlockThatTimesOutRunsTheFirstConnectionAgain) {
  fault = [](Exchange &ex) {
    if (ex.label == "W 0010" && ex.occurrence <= 3)
      ex.reply.clear();
  };
  boxes.answer(MsgResult::Retry);
  ASSERT_TRUE(runOperation(kCommWrite));
  EXPECT_TRUE(succeeded(kCommWrite));
  EXPECT_EQ(sent().mid(0, 14),
            (QStringList{"FACTORY", "IDENT", "R 0040", "R 0010", "W 0010", "W 0010", "W 0010",
                         "END", "FACTORY", "IDENT", "R 0040", "R 0010", "W 0010", "PROGRAM"}));
  EXPECT_EQ(boxes.shown().size(), 1u);
}

// Whatever interrupts a write before its band-plan block is acknowledged, the
// reconnection opens with the factory command word and runs the first
// connection again; only then do the memory blocks go out.
TEST_F(SessionTest, RestartBeforeTheBandPlanIsWrittenRepeatsTheFirstConnection) {
  struct Row {
    const char *name;
    QString silentFrame; // unanswered three times; empty: the password is refused once
    bool factoryMode;
  };
  // One row for each point at which the first connection can break off. The last uses a refused
  // password in place of silence.
  const std::vector<Row> rows = {
      {"factory word", "FACTORY", false},  {"identity", "IDENT", false},
      {"password block", "R 0040", false}, {"block 0x0010", "R 0010", false},
      {"test-data read", "R 0000", true},  {"test-data write", "W 0000", true},
      {"password typed", "", false},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    nextRow();
    state().FactoryTestMode = row.factoryMode ? -1 : 0;
    state().PasswordText.clear();
    // Just the row without a silent frame has a password, so the dialog opens once there and not
    // in the others.
    radio.setPassword(row.silentFrame.isEmpty() ? "ab" : "");
    typedPassword = QString("ab");
    radio.memory[0x17] = 1;
    state().BandPlanIndex = 1;
    fault = [&row](Exchange &ex) {
      if (!row.silentFrame.isEmpty() && ex.label == row.silentFrame && ex.occurrence <= 3)
        ex.reply.clear();
    };
    // The password row meets no prompt, so no answer is laid out for it.
    if (!row.silentFrame.isEmpty())
      boxes.answer(MsgResult::Retry);
    ASSERT_TRUE(runOperation(kCommWrite));
    EXPECT_TRUE(succeeded(kCommWrite));
    const QStringList s = sent();
    const auto end = s.indexOf("END");
    ASSERT_GE(end, 0);
    QStringList again{"FACTORY", "IDENT", "R 0040"};
    if (row.factoryMode)
      again << "R 0000"
            << "W 0000";
    again << "R 0010"
          << "W 0010"
          << "PROGRAM";
    EXPECT_EQ(s.mid(end + 1, again.size()), again);
    // Three unanswered plus one after the restart make 4. In the other rows there is one before
    // the interruption and one after it.
    EXPECT_EQ(count("FACTORY"), row.silentFrame == "FACTORY" ? 4 : 2);
    EXPECT_EQ(count("W 0010"), 1);
    // PROGRAM, IDENT and R 0040 come directly before the first memory block, so no block has gone
    // out on the first connection.
    EXPECT_EQ(s.indexOf("W 0100"), s.indexOf("PROGRAM") + 3);
  }
}

TEST_F(SessionTest, FactoryStepsGetThreeAttemptsThenThePrompt) {
  state().FactoryTestMode = -1;
  // One row per factory step: the frame that goes unanswered.
  for (const QString step : {"R 0000", "W 0000", "R 0010"}) {
    SCOPED_TRACE(step.toStdString());
    nextRow();
    // The step is captured by value and silenced on each sending, so each of the three has to stop
    // after its own three attempts.
    fault = [step](Exchange &ex) {
      if (ex.label == step)
        ex.reply.clear();
    };
    boxes.answer(MsgResult::Cancel);
    ASSERT_TRUE(runOperation(kCommWrite));
    EXPECT_EQ(count(step), 3);
    EXPECT_EQ(boxes.texts(), QStringList{linktest::kPromptText});
    EXPECT_TRUE(failed(kCommWrite));
  }
}

// Three attempts fail, and the fourth R 0000 is the one after the reconnection.
TEST_F(SessionTest, FactoryReadTestDataTimeOutPromptsInsteadOfFailingAtOnce) {
  state().FactoryTestMode = -1;
  fault = [](Exchange &ex) {
    if (ex.label == "R 0000" && ex.occurrence <= 3)
      ex.reply.clear();
  };
  boxes.answer(MsgResult::Retry);
  ASSERT_TRUE(runOperation(kCommRead));
  EXPECT_TRUE(succeeded(kCommRead));
  EXPECT_EQ(count("R 0000"), 4);
}

TEST_F(SessionTest, PasswordReadTimeOutPromptsWithoutClosingThePortAndRetryReopensIt) {
  fault = [](Exchange &ex) {
    if (ex.label == "R 0040" && ex.occurrence <= 3)
      ex.reply.clear();
  };
  // Starts as false, so a box that never opens fails the check. This prompt leaves the port open,
  // unlike the one after silent handshakes, and openCount 2 shows that Retry still opens it
  // afresh.
  bool portOpenAtPrompt = false;
  boxes.whileOpen = [&](const QString &) { portOpenAtPrompt = port.isOpen(); };
  boxes.answer(MsgResult::Retry);
  ASSERT_TRUE(runOperation(kCommRead));
  EXPECT_TRUE(succeeded(kCommRead));
  EXPECT_TRUE(portOpenAtPrompt);
  EXPECT_EQ(port.openCount, 2);
}

TEST_F(SessionTest, UnansweredEndOfARestartGoesOnWithTheHandshake) {
  // Two faults in a row: the handshakes that lead to the prompt and then the END that Retry sends.
  // That END is sent once, and its time-out leads to PROGRAM and not to a second prompt.
  fault = [](Exchange &ex) {
    if (ex.label == "PROGRAM" && ex.occurrence <= 3)
      ex.reply.clear();
    if (ex.label == "END" && ex.occurrence == 1)
      ex.reply.clear();
  };
  boxes.answer(MsgResult::Retry);
  ASSERT_TRUE(runOperation(kCommRead));
  EXPECT_TRUE(succeeded(kCommRead));
  EXPECT_EQ(sent().mid(3, 3), (QStringList{"END", "PROGRAM", "IDENT"}));
  EXPECT_EQ(boxes.shown().size(), 1u);
}

// By then every block has arrived, so a lost answer to END costs nothing: it is neither repeated
// nor reported.
TEST_F(SessionTest, UnansweredFinalEndCountsAsSuccess) {
  fault = [](Exchange &ex) {
    if (ex.label == "END")
      ex.reply.clear();
  };
  ASSERT_TRUE(runOperation(kCommRead));
  EXPECT_TRUE(succeeded(kCommRead));
  EXPECT_EQ(count("END"), 1);
}

// ---- Damaged replies --------------------------------------------------------------

TEST_F(SessionTest, DamagedBlockRepliesAreDroppedAndTheBlockAskedAgain) {
  struct Damage {
    const char *name;
    std::function<QByteArray(QByteArray)> apply;
  };
  const std::vector<Damage> damages = {
      {"bad checksum",
       [](QByteArray r) {
         // One bit of the checksum byte is turned over while the data stay right.
         r[20] = static_cast<char>(r[20] ^ 0x01);
         return r;
       }},
      {"wrong address",
       [](QByteArray r) {
         // Changes the low address byte from 0x20 to 0x30. The checksum is made anew, so the
         // address is the sole thing wrong.
         r[2] = 0x30;
         SetFrameChecksum(r, 1);
         return r;
       }},
      {"length 15, 21 bytes",
       [](QByteArray r) {
         // Takes out the last data byte and says so in the length byte. With a fresh checksum the
         // frame agrees with itself, yet it is not the 16 bytes asked for.
         r.remove(19, 1);
         r[3] = 15;
         SetFrameChecksum(r, 1);
         return r;
       }},
      {"no 0x06 at the end",
       [](QByteArray r) {
         r[21] = 0x00;
         return r;
       }},
      {"one byte more", [](QByteArray r) { return r + QByteArray(1, 0x06); }},
      {"noise before", [](QByteArray r) { return QByteArrayLiteral("\x11\x22\x33") + r; }},
  };
  for (const auto &d : damages) {
    SCOPED_TRACE(d.name);
    nextRow();
    fault = [&d](Exchange &ex) {
      if (ex.label == "R 0020" && ex.occurrence == 1)
        ex.reply = d.apply(ex.reply);
    };
    ASSERT_TRUE(runOperation(kCommRead));
    EXPECT_TRUE(succeeded(kCommRead));
    EXPECT_EQ(count("R 0020"), 2);
    EXPECT_TRUE(boxes.shown().empty());
  }
}

TEST_F(SessionTest, ReplyInChunksIsTakenWhenComplete) {
  // Splits replies after two and three bytes, so "ZB\x06" comes as "ZB" and 0x06. The counts of 1
  // show that a partial reply is neither rejected nor left to time out.
  fault = [](Exchange &ex) {
    if (ex.label.startsWith("R") || ex.label == "IDENT" || ex.label == "PROGRAM")
      ex.chunks = {ex.reply.left(2), ex.reply.mid(2, 1), ex.reply.mid(3)};
  };
  ASSERT_TRUE(runOperation(kCommRead));
  EXPECT_TRUE(succeeded(kCommRead));
  EXPECT_EQ(count("PROGRAM"), 1);
  EXPECT_EQ(count("IDENT"), 1);
  EXPECT_EQ(count("R 0020"), 1);
}

TEST_F(SessionTest, HandshakeAnswerWithExtraOrMissingBytesIsNotAccepted) {
  // One byte too many and one too few. The answer has to match exactly, so both lead to a time-out
  // and a second PROGRAM.
  for (const QByteArray &bad : {QByteArrayLiteral("ZB\x06\x06"), QByteArrayLiteral("ZB")}) {
    nextRow();
    fault = [bad](Exchange &ex) {
      if (ex.label == "PROGRAM" && ex.occurrence == 1)
        ex.reply = bad;
    };
    ASSERT_TRUE(runOperation(kCommRead));
    EXPECT_TRUE(succeeded(kCommRead));
    EXPECT_EQ(count("PROGRAM"), 2);
  }
}

TEST_F(SessionTest, LateReplyToTheHandshakeIsTakenForTheResentOne) {
  // The timer fires and PROGRAM is sent again before the first answer is fed. That answer ends the
  // handshake, so no third sending follows.
  fault = [](Exchange &ex) {
    if (ex.label == "PROGRAM" && ex.occurrence == 1)
      ex.late = true;
  };
  ASSERT_TRUE(runOperation(kCommRead));
  EXPECT_TRUE(succeeded(kCommRead));
  EXPECT_EQ(count("PROGRAM"), 2);
}

// ---- Resend requests ------------------------------------------------------------------

TEST_F(SessionTest, ResendRequestsResendTheWrittenBlockAtOnce) {
  // The original and k repeats give k + 1 sendings. Ten repeats is the most that one attempt
  // allows, so the last row still passes without a prompt.
  for (int k : {1, 3, 10}) {
    SCOPED_TRACE(k);
    nextRow();
    fault = [k](Exchange &ex) {
      if (ex.label == "W 0110" && ex.occurrence <= k)
        ex.reply = QByteArray(1, 0x0A);
    };
    ASSERT_TRUE(runOperation(kCommWrite));
    EXPECT_TRUE(succeeded(kCommWrite));
    EXPECT_EQ(count("W 0110"), k + 1);
    EXPECT_TRUE(boxes.shown().empty());
  }
}

// One sending and ten repeats are 11 frames for an attempt, and three attempts make the 33.
TEST_F(SessionTest, EndlessResendRequestsCountAsTimeOutsAndEndInThePrompt) {
  fault = [](Exchange &ex) {
    if (ex.label == "W 0110")
      ex.reply = QByteArray(1, 0x0A);
  };
  boxes.answer(MsgResult::Cancel);
  ASSERT_TRUE(runOperation(kCommWrite));
  // Three attempts, each answered by ten resends before it counts as a time-out.
  EXPECT_EQ(count("W 0110"), 33);
  EXPECT_EQ(boxes.texts(), QStringList{linktest::kPromptText});
  EXPECT_TRUE(failed(kCommWrite));
}

TEST_F(SessionTest, ResendRequestAnswersTheTestDataAndBandPlanFramesToo) {
  // Factory mode adds W 0000, so both blocks of the first connection can be met with a resend
  // request. Each is repeated at once, without reading its block again.
  state().FactoryTestMode = -1;
  fault = [](Exchange &ex) {
    if ((ex.label == "W 0000" || ex.label == "W 0010") && ex.occurrence == 1)
      ex.reply = QByteArray(1, 0x0A);
  };
  ASSERT_TRUE(runOperation(kCommWrite));
  EXPECT_TRUE(succeeded(kCommWrite));
  EXPECT_EQ(sent().mid(3, 6),
            (QStringList{"R 0000", "W 0000", "W 0000", "R 0010", "W 0010", "W 0010"}));
}

TEST_F(SessionTest, ResendRequestToAReadRequestIsIgnored) {
  fault = [](Exchange &ex) {
    if (ex.label == "R 0020" && ex.occurrence == 1)
      ex.reply = QByteArray(1, 0x0A);
  };
  ASSERT_TRUE(runOperation(kCommRead));
  EXPECT_TRUE(succeeded(kCommRead));
  // Asked again only after the time-out; no data frame was sent.
  EXPECT_EQ(count("R 0020"), 2);
  for (const QString &l : sent())
    EXPECT_FALSE(l.startsWith("W"));
}

// ---- Acknowledgements out of step --------------------------------------------------

// A write on a line where acknowledgements come late, twice or not at all.
// Whatever the timing, no reply is taken for a frame sent after it could have
// come, an acknowledgement that cannot be told apart makes the program read the
// block back, a resend request is answered with the block it asks for, and the
// write ends with every block in the radio.
TEST_F(SessionTest, AcknowledgementsOutOfStepNeverCostABlock) {
  // The rows below capture these by reference, which holds because both live until the end of the
  // test.
  const QByteArray ack(1, 0x06), resend(1, 0x0A);
  struct Row {
    const char *name;
    std::function<void(Exchange &)> fault;
    std::function<bool(Exchange &)> refuse;
    QStringList transfer; // what follows the second connection's password read
  };
  // In the first row the late answer to W 0110 lets W 0120 out, and the copy's answer is then
  // known to be surplus. In the third the first W 0110 was lost, so no surplus comes, the session
  // cannot tell whose answer it got, and R 0120 settles it. In the fourth the surplus answer
  // arrives although W 0120 was lost. Reading back shows the old data, and the block is written
  // again.
  const std::vector<Row> rows = {
      {"late acknowledgement, the copy's right after, a later block asked again",
       lateAt("W 0110", 1),
       notTakingIn("W 3900", 1, resend),
       {"W 0100", "W 0110", "W 0110", "W 0120", "W 3900", "W 3900", "END"}},
      {"both acknowledgements in one piece",
       [&](Exchange &ex) {
         // The answer to the first sending is held back and comes together with the copy's. The
         // second 0x06 must not pass for an answer to W 0120.
         if (isSending(ex, "W 0110", 1))
           ex.reply.clear();
         if (isSending(ex, "W 0110", 2))
           ex.reply = ack + ack;
       },
       nullptr,
       {"W 0100", "W 0110", "W 0110", "W 0120", "W 3900", "END"}},
      {"frame lost, its copy acknowledged: the next acknowledgement is made sure of",
       nullptr,
       notTakingIn("W 0110", 1),
       {"W 0100", "W 0110", "W 0110", "W 0120", "R 0120", "W 3900", "END"}},
      {"surplus acknowledgement while the next frame is lost: written again",
       lateAt("W 0110", 1),
       notTakingIn("W 0120", 1),
       {"W 0100", "W 0110", "W 0110", "W 0120", "R 0120", "W 0120", "W 3900", "END"}},
      {"resend request that may be for the copy of the block before",
       lateAt("W 0110", 1),
       notTakingIn("W 0110", 2, resend),
       {"W 0100", "W 0110", "W 0110", "W 0120", "W 3900", "END"}},
  };
  // The first byte is 17 for block 0x0100, 18 for 0x0110, 19 for 0x0120 and 145 for 0x3900. None
  // of the bytes is zero, so a block that never arrived differs from the empty radio.
  for (int a : {0x0100, 0x0110, 0x0120, 0x3900})
    for (int i = 0; i < 16; ++i)
      image[static_cast<std::size_t>(a + i)] = static_cast<std::uint8_t>(a / 16 + i + 1);
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    nextRow();
    // An empty radio for each row, or the blocks of the row before would hide a loss.
    radio = FakeRadio();
    fault = row.fault;
    refuse = row.refuse;
    ASSERT_TRUE(runOperation(kCommWrite));
    EXPECT_TRUE(succeeded(kCommWrite));
    EXPECT_TRUE(boxes.shown().empty());
    const QStringList frames = sent();
    // The first PROGRAM opens the second connection. Skipping it, IDENT and R 0040 leaves the
    // transfer. Joined strings make a difference easy to read.
    EXPECT_EQ(frames.mid(frames.indexOf("PROGRAM") + 3).join(", ").toStdString(),
              row.transfer.join(", ").toStdString());
    // The frames may look right while a block is missing, so the radio's memory is compared as
    // well.
    for (int a : {0x0100, 0x0110, 0x0120, 0x3900})
      EXPECT_TRUE(std::equal(image.begin() + a, image.begin() + a + 16, radio.memory.begin() + a))
          << std::hex << a;
  }
}

// The first connection of a write repeats its frames on every reconnection,
// and a late reply leaves a copy of its frame that may still be answered. The
// copy's reply, when it comes, is counted as late, so the acknowledgement
// that follows is the block's own. One that cannot be told apart (the copy's
// reply never came) is made sure of by reading the block back, not by
// resending it until the user is asked: a late reply must not cost a prompt,
// nor can it keep a write from ever finishing.
TEST_F(SessionTest, FirstConnectionMakesSureOfAcknowledgementsItCannotTellApart) {
  const QByteArray ack(1, 0x06);
  struct Row {
    const char *name;
    bool factory;
    std::function<void(Exchange &)> fault;
    std::function<bool(Exchange &)> refuse;
    QStringList firstConnection; // from the password read to the reconnection
  };
  // With the copy answered, its reply is counted off and W 0010 is acknowledged without doubt.
  // With the copy lost, that reply is still awaited when the acknowledgement comes, so the session
  // reads the block back. In the last row the reading shows the old block, and the session writes
  // and reads it once more.
  const std::vector<Row> rows = {
      {"late band-plan block",
       false,
       lateAt("R 0010", 1),
       nullptr,
       {"R 0040", "R 0010", "R 0010", "W 0010", "END", "PROGRAM"}},
      {"late test data",
       true,
       lateAt("R 0000", 1),
       nullptr,
       {"R 0040", "R 0000", "R 0000", "W 0000", "R 0010", "W 0010", "END", "PROGRAM"}},
      {"late band-plan block, the copy lost",
       false,
       lateAt("R 0010", 1),
       notTakingIn("R 0010", 2),
       {"R 0040", "R 0010", "R 0010", "W 0010", "R 0010", "END", "PROGRAM"}},
      {"late test data, the copy lost",
       true,
       lateAt("R 0000", 1),
       notTakingIn("R 0000", 2),
       {"R 0040", "R 0000", "R 0000", "W 0000", "R 0000", "R 0010", "W 0010", "END", "PROGRAM"}},
      {"late band-plan block, the copy lost, the block's write lost: written again",
       false,
       lateAt("R 0010", 1),
       [=](Exchange &ex) {
         // The two conditions match different frames. The second one acknowledges W 0010 although
         // nothing was stored, which only the reading back can reveal.
         return notTakingIn("R 0010", 2)(ex) || notTakingIn("W 0010", 1, ack)(ex);
       },
       {"R 0040", "R 0010", "R 0010", "W 0010", "R 0010", "W 0010", "R 0010", "END", "PROGRAM"}},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    nextRow();
    radio = FakeRadio(); // of the other band plan
    // Marks in bytes that the program must hand back unchanged: 0x18 beside the band plan and byte
    // 0 of the test data.
    radio.memory[0x18] = 0x77;
    radio.memory[0] = 0x42;
    // Differs from the radio's 1, which is why END comes before PROGRAM in each of the expected
    // lists.
    state().BandPlanIndex = 0;
    state().FactoryTestMode = row.factory ? -1 : 0;
    for (int i = 0; i < 16; ++i)
      state().TestData[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(0x10 + i);
    fault = row.fault;
    refuse = row.refuse;
    ASSERT_TRUE(runOperation(kCommWrite));
    EXPECT_TRUE(succeeded(kCommWrite));
    EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join(" | ").toStdString();
    const QStringList frames = sent();
    const auto from = frames.indexOf("R 0040");
    // Cut from the first password read up to and including the first PROGRAM, where the second
    // connection begins.
    EXPECT_EQ(frames.mid(from, frames.indexOf("PROGRAM") - from + 1).join(", ").toStdString(),
              row.firstConnection.join(", ").toStdString());
    EXPECT_EQ(radio.memory[0x17], 0);
    EXPECT_EQ(radio.memory[0x18], 0x77);
    if (row.factory) {
      EXPECT_EQ(radio.memory[0], 0x42);
      EXPECT_EQ(radio.memory[15], 0x1F);
    }
  }
}

// ---- Identity --------------------------------------------------------------------

TEST_F(SessionTest, IdentityChecksRefuseOrServeTheRadio) {
  struct Row {
    const char *name;
    int operation;
    QByteArray model;
    QByteArray version;
    std::uint8_t killByte;
    int band;
    bool served;
    QString message; // start of the one message shown, empty for none
  };
  // Kill byte 1 is killed, 2 is stunned, and 3 is both, for which the killed message is shown. It
  // stops a write but not a read. A band code of 2 stops a read but not an information read.
  const std::vector<Row> rows = {
      {"other model", kCommRead, "KT-99", "V100", 0, 1, false,
       "Model type is wrong.\r\nPC is KT-36"},
      {"other version", kCommRead, "KT-36", "V102", 0, 1, false, "Version differs"},
      {"killed write", kCommWrite, "KT-36", "V100", 1, 1, false,
       "Radio is killed,can't be written!"},
      {"stunned write", kCommWrite, "KT-36", "V100", 2, 1, false,
       "Radio is fainted,can't be written!"},
      {"killed and stunned write", kCommWrite, "KT-36", "V100", 3, 1, false, "Radio is killed"},
      {"killed read", kCommRead, "KT-36", "V100", 3, 1, true, ""},
      {"band code 2 read", kCommRead, "KT-36", "V100", 0, 2, false,
       linktest::kBandPlanUnknownText + "\r\n" + linktest::kBandPlanCodeText + " 2"},
      {"band code 2 information", kCommInfoRead, "KT-36", "V100", 0, 2, true, ""},
      {"band plan 0 read", kCommRead, "KT-36", "V100", 0, 0, true, ""},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    nextRow();
    radio.model = row.model;
    radio.version = row.version;
    radio.killByte = row.killByte;
    radio.memory[0x17] = static_cast<std::uint8_t>(row.band);
    // Code 2 is no plan the program could have chosen, so 1 is used there. The other rows agree
    // with the radio.
    state().BandPlanIndex = static_cast<int16>(row.band == 2 ? 1 : row.band);
    // A differing version is put to the user as a question. The other messages need no answer laid
    // out.
    if (row.version != "V100")
      boxes.answer(MsgResult::No);
    ASSERT_TRUE(runOperation(row.operation));
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].second, row.served);
    if (row.message.isEmpty()) {
      EXPECT_TRUE(boxes.shown().empty());
    } else {
      ASSERT_EQ(boxes.shown().size(), 1u);
      EXPECT_TRUE(boxes.shown()[0].text.startsWith(row.message))
          << boxes.shown()[0].text.toStdString();
    }
    if (!row.served) {
      // A refused radio is left right after its identity: no password read and no END.
      EXPECT_EQ(sent().last(), "IDENT");
    }
  }
}

TEST_F(SessionTest, IdentityRaisesFeatureFlagsAndNeverClearsThem) {
  // Bit 0x20 raises the flag at index 2 and bit 0x80 the one at index 0. After the second run
  // index 2 is still 1, although that radio no longer reports 0x20.
  radio.features = 0x20;
  ASSERT_TRUE(runOperation(kCommInfoRead));
  EXPECT_EQ(state().RadioFeatureFlags, (std::array<int16, 4>{0, 0, 1, 0}));
  EXPECT_EQ(identities, 1);
  radio.features = 0x80;
  // Clears the outcomes alone, because the flags kept from the first run are what the second one
  // tests.
  outcomes.clear();
  ASSERT_TRUE(runOperation(kCommInfoRead));
  EXPECT_EQ(state().RadioFeatureFlags, (std::array<int16, 4>{1, 0, 1, 0}));
}

TEST_F(SessionTest, VersionSwitchAcceptedStillRefusesTheRadio) {
  radio.version = "V102";
  // Yes leads to a second box and still to a failed read.
  boxes.answer(MsgResult::Yes);
  ASSERT_TRUE(runOperation(kCommRead));
  EXPECT_TRUE(failed(kCommRead));
  // No program version serves V102 here: the switch says so.
  EXPECT_EQ(boxes.texts().size(), 2);
  EXPECT_EQ(boxes.texts().value(1), "No program version serves this radio.");
}

// ---- Password ------------------------------------------------------------------------

TEST_F(SessionTest, PasswordDecidesBetweenRestartAndFailure) {
  struct Row {
    const char *name;
    QByteArray radioPassword;
    QString typedBefore;
    std::optional<QString> typedInDialog; // nothing: Cancel
    bool served;
    int dialogs;
  };
  // Blanks at the end of the typed text do not count, but case does. A wrong entry in the dialog
  // ends the operation without asking again.
  const std::vector<Row> rows = {
      {"no password", "", "", std::nullopt, true, 0},
      {"typed before", "ab", "ab", std::nullopt, true, 0},
      {"typed with trailing blank", "ab", "ab ", std::nullopt, true, 0},
      {"right in dialog", "ab", "", QString("ab"), true, 1},
      {"wrong case", "ab", "", QString("AB"), false, 1},
      {"cancelled", "ab", "", std::nullopt, false, 1},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    nextRow();
    radio.setPassword(row.radioPassword);
    state().PasswordText = row.typedBefore;
    typedPassword = row.typedInDialog;
    ASSERT_TRUE(runOperation(kCommRead));
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].second, row.served);
    EXPECT_EQ(passwordDialogs, row.dialogs);
    // An accepted entry does not continue the connection. The session sends END, connects anew and
    // compares the text with a fresh R 0040 before it reads the first block.
    if (row.dialogs == 1 && row.served) {
      EXPECT_EQ(sent().mid(0, 9), (QStringList{"PROGRAM", "IDENT", "R 0040", "END", "PROGRAM",
                                               "IDENT", "R 0040", "R 0010", "R 0020"}));
    }
    if (!row.served) {
      // No END follows a refused password.
      EXPECT_EQ(sent().last(), "R 0040");
    }
  }
}

// ---- Band-plan pause ----------------------------------------------------------------

TEST_F(SessionTest, DifferentBandPlanPausesAndDropsRepliesThenReconnects) {
  // The program's plan differs from the radio's, so after W 0010 the session sends END and waits
  // on the reset timer before it reconnects.
  state().BandPlanIndex = 0;
  radio.memory[0x17] = 1;
  fault = [this](Exchange &ex) {
    if (ex.label == "END" && ex.occurrence == 1) {
      // The hook feeds the acknowledgement itself, so the checks below run during the pause. The
      // reply is cleared at the end, or pump would deliver it a second time.
      port.feed(ex.reply);
      // The pause is running: even a valid frame is dropped.
      EXPECT_EQ(session.CommState(), 42);
      EXPECT_TRUE(reset.isActive());
      EXPECT_EQ(state().CommEnabled, 0);
      // The right answer to a handshake, at a moment when none has been sent. State 42 has to
      // stay.
      port.feed(QByteArrayLiteral("ZB\x06"));
      EXPECT_EQ(session.CommState(), 42);
      ex.reply.clear();
    }
  };
  ASSERT_TRUE(runOperation(kCommWrite));
  EXPECT_TRUE(succeeded(kCommWrite));
  EXPECT_EQ(sent().mid(4, 4), (QStringList{"W 0010", "END", "PROGRAM", "IDENT"}));
  EXPECT_EQ(radio.memory[0x17], 0);
  EXPECT_EQ(reset.startCount, 1);
  EXPECT_EQ(state().CommEnabled, -1);
}

// No END stands between W 0010 and PROGRAM, and the reset timer is never started.
TEST_F(SessionTest, SameBandPlanReconnectsWithoutPause) {
  ASSERT_TRUE(runOperation(kCommWrite));
  EXPECT_TRUE(succeeded(kCommWrite));
  EXPECT_EQ(sent().mid(4, 2), (QStringList{"W 0010", "PROGRAM"}));
  EXPECT_EQ(reset.startCount, 0);
}

// ---- The user and the port -------------------------------------------------------------

TEST_F(SessionTest, LateReplyWhilePromptIsOpenIsDroppedAndTheInputCleared) {
  fault = [](Exchange &ex) {
    if (ex.label == "R 0020" && ex.occurrence <= 3)
      ex.reply.clear();
  };
  bool stateKept = false;
  // Runs while the box is open, after three time-outs. The reply is a valid one for the very block
  // that failed, yet it must not move the session out of state 4 behind the prompt.
  boxes.whileOpen = [&](const QString &) {
    port.feed(radio.block(0x0020));
    port.feed(QByteArrayLiteral("\x06\x06"));
    stateKept = session.CommState() == 4;
  };
  boxes.answer(MsgResult::Retry);
  ASSERT_TRUE(runOperation(kCommRead));
  EXPECT_TRUE(succeeded(kCommRead));
  EXPECT_TRUE(stateKept);
  // Three failed attempts and one after the restart, so the reply fed during the prompt did not
  // stand in for the block.
  EXPECT_EQ(count("R 0020"), 4);
  EXPECT_EQ(sent().mid(sent().indexOf("END"), 2), (QStringList{"END", "PROGRAM"}));
}

TEST_F(SessionTest, RepliesArrivingWhileThePasswordDialogIsOpenAreDropped) {
  radio.setPassword("ab");
  typedPassword = QString("ab");
  // Replaces the hook so that bytes arrive before the dialog returns: an acknowledgement and a
  // valid data block. The restart afterwards has to run as if they had not come.
  session.hooks().askPassword = [this] {
    port.feed(QByteArray(1, 0x06));
    port.feed(radio.block(0x0010));
    state().PasswordText = "ab";
    return true;
  };
  ASSERT_TRUE(runOperation(kCommRead));
  EXPECT_TRUE(succeeded(kCommRead));
  EXPECT_EQ(sent().mid(2, 3), (QStringList{"R 0040", "END", "PROGRAM"}));
}

TEST_F(SessionTest, PortFailureAtStartShowsTheReasonAndStaysIdle) {
  // The port's text is shown whole, below the session's own heading. As the operation never began,
  // the finished hook is not called.
  port.openFailure = "/dev/ttyS0: Permission denied\nThe user must be a member of the group "
                     "dialout (sudo usermod -aG dialout $USER, then log in again).";
  EXPECT_FALSE(session.StartCommOperation(kCommRead));
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, linktest::kPortFailureText + "\n" + port.openFailure);
  EXPECT_EQ(session.CommOperation(), 0);
  EXPECT_TRUE(outcomes.empty());
}

TEST_F(SessionTest, HandshakeThatCannotBeSentFailsTheOperation) {
  ASSERT_TRUE(session.StartCommOperation(kCommRead));
  // Set after the start, because the port has to open first. The operation is under way by then,
  // so in contrast to a failed open it ends with a report.
  port.writeFailure = "Input/output error";
  session.BeginSession();
  EXPECT_TRUE(failed(kCommRead));
  EXPECT_EQ(boxes.texts(), QStringList{linktest::kConnectionLostText + "\nInput/output error"});
  // A timer left running would later bring up the prompt for an operation that is over.
  EXPECT_FALSE(wait.isActive());
  EXPECT_FALSE(port.isOpen());
}

TEST_F(SessionTest, PortLostMidTransferSaysTheConnectionWasLostWithTheReason) {
  fault = [this](Exchange &ex) {
    if (ex.label == "R 0050") {
      // Cleared so that pump feeds nothing to the port that fails next.
      ex.reply.clear();
      port.fail("/dev/ttyUSB0: Input/output error");
    }
  };
  ASSERT_TRUE(runOperation(kCommRead));
  EXPECT_TRUE(failed(kCommRead));
  // Not "cannot be opened": the port had been open all along.
  EXPECT_EQ(boxes.texts(),
            QStringList{linktest::kConnectionLostText + "\n/dev/ttyUSB0: Input/output error"});
  EXPECT_FALSE(wait.isActive());
  // A lost port ends the read at once. There is no second attempt and no prompt.
  EXPECT_EQ(count("R 0050"), 1);
}

// The cable is pulled while the "radio does not answer" prompt is open, in
// every state that prompts. Put back before Retry, the port is opened afresh
// and the operation goes on; still missing, the port's current reason is
// reported, not the one it had when it was lost.
TEST_F(SessionTest, RetryAfterThePortWasLostDuringThePromptOpensItAgain) {
  struct Row {
    const char *name;
    int operation;
    bool factory;
    QString silent; // the frame left unanswered three times
  };
  const Row rows[] = {
      {"handshake", kCommRead, false, "PROGRAM"},
      {"identity", kCommRead, false, "IDENT"},
      {"password", kCommRead, false, "R 0040"},
      {"read block", kCommRead, false, "R 0020"},
      {"factory test data of a read", kCommRead, true, "R 0000"},
      {"factory test data of a write", kCommWrite, true, "W 0000"},
      {"band-plan block", kCommWrite, false, "R 0010"},
      {"write block", kCommWrite, false, "W 0110"},
  };
  const QString lost = "/dev/ttyUSB0: Input/output error";
  const QString stillGone = "/dev/ttyUSB0: No such file or directory";
  for (const Row &row : rows) {
    for (const bool comesBack : {true, false}) {
      SCOPED_TRACE(std::string(row.name) + (comesBack ? ", back" : ", still gone"));
      nextRow();
      state().FactoryTestMode = row.factory ? -1 : 0;
      port.openFailure.clear();
      // openCount runs on through the whole test, so each case compares it with its value at the
      // start.
      const int opensBefore = port.openCount;
      fault = [&row](Exchange &ex) {
        if (ex.label == row.silent && ex.occurrence <= 3)
          ex.reply.clear();
      };
      // Called from within the box: the port is lost first, and the way it will answer the coming
      // open is set before Retry is returned.
      boxes.whileOpen = [&](const QString &) {
        port.fail(lost);
        if (!comesBack)
          port.openFailure = stillGone;
      };
      boxes.answer(MsgResult::Retry);
      ASSERT_TRUE(runOperation(row.operation));
      if (comesBack) {
        EXPECT_TRUE(succeeded(row.operation));
        EXPECT_EQ(boxes.texts(), QStringList{linktest::kPromptText});
        // Once at the start and once after Retry.
        EXPECT_EQ(port.openCount - opensBefore, 2);
        // Sent again after the restart (R 0040 is a block of a read too).
        EXPECT_GE(count(row.silent), 4) << sent().join(' ').toStdString();
      } else {
        EXPECT_TRUE(failed(row.operation));
        // The second box has the heading for a port that cannot be opened and the reason of the
        // new attempt, not the text in lost.
        EXPECT_EQ(boxes.texts(), (QStringList{linktest::kPromptText,
                                              linktest::kPortFailureText + "\n" + stillGone}));
        EXPECT_FALSE(port.isOpen());
        EXPECT_FALSE(wait.isActive());
      }
    }
  }
}

TEST_F(SessionTest, PromptAnsweredAfterAnotherOperationStartedDoesNothing) {
  fault = [](Exchange &ex) { ex.reply.clear(); };
  boxes.whileOpen = [this](const QString &) {
    // Drops the read's frames, then a second operation takes the link over while the read's box is
    // still open.
    pending.clear();
    ASSERT_TRUE(session.StartCommOperation(kCommInfoRead));
  };
  boxes.answer(MsgResult::Cancel);
  ASSERT_TRUE(session.StartCommOperation(kCommRead));
  session.BeginSession();
  // Each turn is one unanswered attempt, and the third opens the prompt. Fired by hand instead of
  // through pump, since the information read is started but has not begun, and the test looks at
  // the link just then.
  for (int i = 0; i < 3; ++i) {
    pending.clear();
    wait.fire();
  }
  // The read's Cancel neither failed the read nor touched the information
  // read that now owns the link.
  EXPECT_EQ(boxes.shown().size(), 1u);
  EXPECT_TRUE(outcomes.empty());
  EXPECT_EQ(session.CommOperation(), kCommInfoRead);
  EXPECT_TRUE(port.isOpen());
}

// An unknown number is turned down before the port is opened, and without a message.
TEST_F(SessionTest, StartCommOperationRefusesUnknownOperations) {
  EXPECT_FALSE(session.StartCommOperation(9));
  EXPECT_FALSE(session.StartCommOperation(0));
  EXPECT_TRUE(boxes.shown().empty());
  EXPECT_EQ(port.openCount, 0);
}

TEST_F(SessionTest, CancelledConfirmationClosesThePort) {
  // The port is open from the start of the operation, but nothing is sent until BeginSession.
  // Cancelling between the two closes it again and makes no report through the finished hook.
  ASSERT_TRUE(session.StartCommOperation(kCommWrite));
  EXPECT_TRUE(port.isOpen());
  session.CancelOperation();
  EXPECT_FALSE(port.isOpen());
  EXPECT_EQ(session.CommOperation(), 0);
  EXPECT_TRUE(port.written.empty());
  EXPECT_TRUE(outcomes.empty());
}

} // namespace
