// A whole radio operation (read, write or information read) against a radio
// that the input plays: the link session with its transfer plan, as the
// program runs it, on an in-memory port with timers fired as time would pass.
//
// Input parts: a script, the radio's memory, then raw replies. The script's
// first bytes pick the operation, the factory mode and the user's answers;
// then one byte for each frame the program sends says what the radio does:
// answer right, stay silent, answer with a byte changed, answer with the next
// raw reply, ask for a resend, answer late or twice, or in two pieces. When
// the script runs out the radio answers right. A read that succeeds is decoded
// (GetCommData); a write encodes the data model first (SetCommData).

#include "tests/fuzz/fuzzsupport.h"

#include "core/datafiles.h"
#include "core/state.h"
#include "link/commdata.h"
#include "link/frames.h"
#include "link/planner.h"
#include "link/radioimage.h"
#include "link/session.h"
#include "link/timers.h"
#include "platform/serial.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <memory>

namespace {

using Bytes = std::vector<std::uint8_t>;

class Script {
public:
  explicit Script(const QByteArray &bytes) : bytes_(bytes) {}
  int next() { return at_ < bytes_.size() ? static_cast<std::uint8_t>(bytes_.at(at_++)) : -1; }

private:
  QByteArray bytes_;
  qsizetype at_ = 0;
};

// The radio's side: right answers from its memory, the script's faults.
struct Radio {
  Bytes memory = Bytes(0x4000, 0xFF);

  QByteArray identity() const {
    QByteArray r(16, '\0');
    r[0] = 'I';
    const QByteArray model = "KT-36";
    for (int i = 0; i < 7; ++i)
      r[1 + i] = i < model.size() ? model.at(i) : char(0xFF);
    r[8] = static_cast<char>(memory[0x17]);
    r.replace(9, 4, "V100");
    r[15] = 0x06;
    return r;
  }

  QByteArray answer(const QByteArray &frame) {
    if (frame == kt36::ProgramHandshakeFrame() || frame == kt36::FactoryHandshakeFrame())
      return QByteArrayLiteral("ZB\x06");
    if (frame == kt36::IdentRequestFrame())
      return identity();
    if (frame == kt36::EndFrame())
      return QByteArray(1, kt36::kAck);
    if (frame.size() == 4 && frame.at(0) == 'R') {
      const int address = kt36::DataFrameAddress(frame) & 0x3FF0;
      return kt36::DataFrame(address, std::span<const std::uint8_t>(&memory[address], 16));
    }
    if (frame.size() >= 6 && frame.at(0) == 'W') {
      const int address = kt36::DataFrameAddress(frame);
      const QByteArray data = kt36::DataFrameData(frame);
      for (qsizetype i = 0; i < data.size() && address + i < 0x4000; ++i)
        memory[static_cast<std::size_t>(address + i)] = static_cast<std::uint8_t>(data.at(i));
      return QByteArray(1, kt36::kAck);
    }
    return {};
  }
};

// The data model a write sends: the program's own new data.
const kt36::ProgramState &newData() {
  static const auto data = [] {
    kt36::resetProgramState();
    const kt36::DataFileBytes files = kt36::makeNewDataFiles(1);
    kt36::ProgramState &s = kt36::state();
    s.WorkingData = kt36::decodeDataFile(files.dat);
    for (qsizetype i = 0; i * kt36::kFreRecordSize < files.fre.size(); ++i)
      s.ChannelList[static_cast<std::size_t>(i)] =
          kt36::decodeChannelRecord(files.fre, i * kt36::kFreRecordSize);
    kt36::SaveDataSnapshot();
    return std::make_unique<kt36::ProgramState>(s);
  }();
  return *data;
}

struct Delivery {
  QByteArray bytes;
  bool late = false; // after the reply timer has fired
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  fuzz::Environment &env = fuzz::Environment::get();
  const QByteArrayList parts = fuzz::splitInput(data, size);
  Script script(fuzz::part(parts, 0));
  const int setup = std::max(script.next(), 0);
  const int operation = setup % 3 + 1;
  env.box.answerRetry = setup & 0x04;

  kt36::state() = newData();
  kt36::ProgramState &s = kt36::state();
  s.ComPortNumber = 1;
  s.FactoryTestMode = (setup & 0x08) ? -1 : 0;

  Radio radio;
  const QByteArray memory = fuzz::part(parts, 1);
  std::copy_n(memory.constData(), std::min<qsizetype>(memory.size(), 0x4000),
              reinterpret_cast<char *>(radio.memory.data()));
  qsizetype nextRaw = 2;

  kt36::platform::MemorySerialLink port;
  kt36::ManualTimer wait(kt36::kWaitTimerMs);
  kt36::ManualTimer reset(kt36::kTimerResetMs);
  kt36::RadioImage &image = kt36::radioImage();
  kt36::LinkSession session(port, wait, reset, std::span<std::uint8_t>(image.bytes));
  kt36::TransferPlan plan;
  std::deque<QByteArray> sent;
  port.onWrite = [&](const QByteArray &frame) { sent.push_back(frame); };
  port.setReceiveHandler([&] { session.MSComm1_OnComm(); });
  port.setErrorHandler([&](const QString &reason) { session.OnPortError(reason); });
  wait.setHandler([&] { session.WaitTimer_Timer(); });
  reset.setHandler([&] { session.TimerReset_Timer(); });

  kt36::SessionHooks hooks;
  hooks.planReadSecondPart = [&] { plan.PlanReadTransfer(1, image); };
  hooks.skipEmptyBlocks = [&](int address) { return plan.SkipEmptyBlocks(address); };
  hooks.askPassword = [&] {
    s.PasswordText = QStringLiteral("1234");
    return (setup & 0x10) != 0;
  };
  hooks.finished = [&](int op, bool success) {
    if (op == kt36::kCommRead && success) {
      kt36::AdoptRadioIdentity();
      kt36::GetCommData(image);
    }
  };
  session.setHooks(hooks);

  kt36::InitRadioImage(image);
  if (operation == kt36::kCommWrite) {
    if (!kt36::SetCommData(image))
      return 0;
    plan.PlanWriteTransfer(s);
  } else {
    plan.PlanReadTransfer(0, image);
  }
  if (!session.StartCommOperation(operation))
    return 0;
  session.BeginSession();

  // Every frame is answered before time passes; the timers fire only when
  // the line is quiet. The bound only stops a session that never ends.
  for (int step = 0; step < 50000; ++step) {
    if (!sent.empty()) {
      const QByteArray frame = sent.front();
      sent.pop_front();
      QByteArray reply = radio.answer(frame);
      const int op = script.next();
      switch (op < 0 ? 0 : op % 10) {
      case 3: // silence
        reply.clear();
        break;
      case 4: { // a byte changed
        const int at = std::max(script.next(), 0);
        if (!reply.isEmpty())
          reply[at % reply.size()] = static_cast<char>(std::max(script.next(), 0));
        break;
      }
      case 5: // whatever the input says
        reply = fuzz::part(parts, nextRaw++);
        break;
      case 6: // a resend request
        reply = QByteArray(1, kt36::kResendRequest);
        break;
      case 7: // late: after the reply timer
        wait.fire();
        break;
      case 8: // twice
        reply += reply;
        break;
      case 9: { // in two pieces, the timer between them
        const qsizetype cut = reply.size() / 2;
        port.feed(reply.left(cut));
        wait.fire();
        reply = reply.mid(cut);
        break;
      }
      default:
        break;
      }
      if (!reply.isEmpty())
        port.feed(reply);
      continue;
    }
    if (!session.isBusy())
      break;
    if (wait.isActive()) {
      wait.fire();
      continue;
    }
    if (reset.isActive()) {
      reset.fire();
      continue;
    }
    // Busy with nothing sent and no timer armed: the link would wait forever.
    std::abort();
  }
  // A session that is still busy here runs in circles.
  if (session.isBusy())
    std::abort();
  return 0;
}
