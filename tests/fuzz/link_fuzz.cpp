// A whole radio operation (read, write or information read) against a radio
// that the input plays: the link session with its transfer plan, as the
// program runs it, on an in-memory port with timers fired as time would pass.
//
// Input parts: a script, the radio's memory, then raw replies. The script's
// first bytes pick the operation, the factory mode and the user's answers;
// then one byte for each frame the program sends says what the radio does:
// answer right, stay silent, answer with a byte changed, answer with the next
// raw reply, ask for a resend, answer late or twice, or in two pieces, or late
// and in one piece with the reply to the next frame. When
// the script runs out the radio answers right. A read that succeeds is decoded
// (GetCommData); a write encodes the data model first (SetCommData), and one
// that reports success must have left every block it planned in the radio's
// memory as encoded, with the band plan and (in factory mode) the test data:
// anything else is a finding. With KT36_LINK_TRACE set, a run prints the
// conversation, for reading a finding.

#include "tests/fuzz/fuzzsupport.h"
#include "tests/link/linkrun.h"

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
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>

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

// What a write that reported success failed to put into the radio: the
// first planned block whose 16 bytes differ from the encoded image, the band
// plan, or (in factory mode) the test data; empty when everything arrived.
std::string missingFromRadio(const Radio &radio, const kt36::RadioImage &encoded,
                             const kt36::TransferPlan &plan, const kt36::ProgramState &s) {
  for (int a = 0x0100; a <= kt36::kLastBlockAddress; a += 16) {
    if (plan.SkipEmptyBlocks(a) != a)
      continue;
    if (!std::equal(encoded.bytes.begin() + a, encoded.bytes.begin() + a + 16,
                    radio.memory.begin() + a))
      return "block " + QString::number(a, 16).toStdString();
  }
  if (radio.memory[kt36::kBandPlanByteAddress] != s.BandPlanIndex)
    return "the band plan";
  if (s.FactoryTestMode && !std::equal(s.TestData.begin(), s.TestData.end(),
                                       radio.memory.begin() + kt36::kTestDataAddress))
    return "the test data";
  return {};
}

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
  static const bool trace = std::getenv("KT36_LINK_TRACE") != nullptr;
  wait.setHandler([&] {
    if (trace)
      std::fprintf(stderr, "  (time-out)\n");
    session.WaitTimer_Timer();
  });
  reset.setHandler([&] { session.TimerReset_Timer(); });

  kt36::SessionHooks hooks;
  hooks.planReadSecondPart = [&] { plan.PlanReadTransfer(1, image); };
  hooks.skipEmptyBlocks = [&](int address) { return plan.SkipEmptyBlocks(address); };
  hooks.askPassword = [&] {
    s.PasswordText = QStringLiteral("1234");
    return (setup & 0x10) != 0;
  };
  bool writeReportedDone = false;
  hooks.finished = [&](int op, bool success) {
    if (op == kt36::kCommRead && success) {
      kt36::AdoptRadioIdentity();
      kt36::GetCommData(image);
    }
    writeReportedDone = op == kt36::kCommWrite && success;
  };
  session.setHooks(hooks);

  std::unique_ptr<kt36::RadioImage> encoded; // what a write sends
  kt36::InitRadioImage(image);
  if (operation == kt36::kCommWrite) {
    if (!kt36::SetCommData(image))
      return 0;
    plan.PlanWriteTransfer(s);
    encoded = std::make_unique<kt36::RadioImage>(image);
  } else {
    plan.PlanReadTransfer(0, image);
  }
  if (!session.StartCommOperation(operation))
    return 0;
  session.BeginSession();

  // Every frame is answered before time passes; the timers fire only when
  // the line is quiet. A session that is stuck, or has not ended within the
  // bound, runs in circles.
  QByteArray held; // a late reply that goes out with the next one
  const bool ended = linktest::runSession(
      session, sent, wait, reset,
      [&](const QByteArray &frame) {
        QByteArray reply = radio.answer(frame);
        const int op = script.next();
        if (trace)
          std::fprintf(stderr, "< %s  (%d)\n", frame.toHex(' ').left(35).constData(),
                       op < 0 ? 0 : op % 10);
        const int kind = op < 0 ? 0 : op % 10;
        switch (kind) {
        case 2: // late, then in one piece with the reply to the next frame
          wait.fire();
          held += reply;
          reply.clear();
          break;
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
        if (kind != 2) {
          reply.prepend(held);
          held.clear();
        }
        if (trace)
          std::fprintf(stderr, "> %s\n", reply.toHex(' ').left(35).constData());
        if (!reply.isEmpty())
          port.feed(reply);
      },
      50000);
  if (!ended)
    std::abort();
  if (writeReportedDone) {
    const std::string missing = missingFromRadio(radio, *encoded, plan, s);
    if (!missing.empty()) {
      std::fprintf(stderr, "write reported success, but %s is not in the radio\n", missing.c_str());
      std::abort();
    }
  }
  return 0;
}
