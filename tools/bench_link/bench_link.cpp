// bench_link: a full read and a full write of a radio whose every list is in
// use (912 and 897 blocks), against the radio simulator on a pseudo-terminal,
// through the program's own operations, serial port and timers.
//
// Paced, the simulator holds every byte to the wire rate of 9600 baud 8N1 in
// both directions, so the least time a transfer can take is the wire-time
// floor: every byte exchanged x 10 bits / 9600 baud. Unpaced, the time is the
// cost per block alone.
//
// Part of what lies above the floor is not the program's: the pseudo-terminal
// and the simulator take their time to pass each frame on (on a loaded or
// virtual machine, a good part of a millisecond per exchange). To tell the two
// apart, the very frames the program exchanged are replayed afterwards by a
// bare client (plain read and write on the terminal, nothing else) against a
// fresh simulator: its time is what the terminal costs. The program's share
// is its time minus the bare client's; it must stay under 3 % of the floor.
//
//   bench_link [--radiosim PATH] [--paced-only | --unpaced-only]
//
// The exit code is 1 when a transfer fails or the paced share reaches 3 %.

#include "core/datafiles.h"
#include "core/defaults.h"
#include "core/langtext.h"
#include "core/messages.h"
#include "core/messagetexts.h"
#include "core/state.h"
#include "link/FrmProgress.h"
#include "link/frames.h"
#include "link/linkhost.h"
#include "link/operations.h"
#include "link/radioimage.h"
#include "link/timers.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/serial.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace kt36;

namespace {

constexpr int kSimPort = 60;
constexpr double kBitsPerByte = 10.0; // start, 8 data, stop
constexpr double kBaud = 9600.0;
constexpr double kShareLimit = 0.03;
constexpr int kLimitMs = 180000;
constexpr int kReplyLimitMs = 2000;

// One frame the program sent and the length of the reply it waited for.
struct Exchange {
  QByteArray frame;
  int replyLength = 0;
};

// The program's port, counting every byte that crosses it and keeping the
// frames for the bare replay.
class CountingLink : public platform::QtSerialLink {
public:
  bool write(const QByteArray &bytes, QString *reason) override {
    const bool ok = QtSerialLink::write(bytes, reason);
    if (ok) {
      sent += bytes.size();
      exchanges.push_back({bytes, receiveThreshold()});
    }
    return ok;
  }
  QByteArray takeInput() override {
    QByteArray in = QtSerialLink::takeInput();
    received += in.size();
    return in;
  }
  void reset() {
    sent = 0;
    received = 0;
    exchanges.clear();
  }
  long long sent = 0;
  long long received = 0;
  std::vector<Exchange> exchanges;
};

// Every list in use, everything else random.
RadioImage fullRadio() {
  RadioImage m;
  std::mt19937 rng(36);
  for (auto &b : m.bytes)
    b = static_cast<std::uint8_t>(rng());
  for (const memmap::Area &bitmap : {memmap::kChannelPresentBitmap, memmap::kFmPresentBitmap,
                                     memmap::kTwoToneBitmap, memmap::kFiveToneBitmap})
    std::fill_n(m.bytes.begin() + bitmap.start, bitmap.size, 0);
  std::fill_n(m.bytes.begin() + memmap::kPassword.start, memmap::kPassword.size, 0);
  m.bytes[memmap::kBandCode] = 1;
  return m;
}

// The default data model with every list in use, so that a write moves all
// 897 blocks.
void fillEveryList() {
  SetAllDefaults();
  SetFmDefaults();
  CreateDefaultChannels();
  ProgramState &s = state();
  DataFileType &w = s.WorkingData;
  const ChannelRecord base = s.ChannelList[0];
  w.ChannelCount = 0;
  for (int slot = 1; slot <= kLastSlot; ++slot) {
    ChannelRecord c = base;
    c.Slot = static_cast<int16>(slot);
    s.ChannelList[static_cast<std::size_t>(w.ChannelCount++)] = c;
  }
  for (auto &fm : w.FmChannels) {
    fm.Used = 1;
    fm.Frequency.assign("01080000");
  }
  for (auto &e : w.RadioSettings.TwoToneData.Entries)
    e.Empty = 0;
  for (auto &e : w.RadioSettings.Tone5Data.CallList)
    e.Empty = 0;
  SaveDataSnapshot();
}

// Sends the frames one after another on the terminal and waits for each
// reply's bytes, nothing more. The time it takes; nothing when a reply does
// not come.
std::optional<double> replay(const QString &device, const std::vector<Exchange> &exchanges) {
  const int fd = ::open(device.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd < 0)
    return std::nullopt;
  termios t{};
  tcgetattr(fd, &t);
  cfmakeraw(&t);
  cfsetspeed(&t, B9600);
  tcsetattr(fd, TCSANOW, &t);
  tcflush(fd, TCIOFLUSH);
  QElapsedTimer clock;
  clock.start();
  char buf[256];
  bool ok = true;
  for (const Exchange &e : exchanges) {
    if (::write(fd, e.frame.constData(), static_cast<size_t>(e.frame.size())) != e.frame.size()) {
      ok = false;
      break;
    }
    int got = 0;
    while (got < e.replyLength) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, kReplyLimitMs) <= 0) {
        ok = false;
        break;
      }
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n > 0)
        got += static_cast<int>(n);
    }
    if (!ok)
      break;
  }
  const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
  ::close(fd);
  if (!ok)
    return std::nullopt;
  return seconds;
}

struct Result {
  std::string what;
  bool ok = false;
  long long bytes = 0;
  double seconds = 0;
  double bareSeconds = 0;
  bool paced = false;
};

class Simulator {
public:
  Simulator(const QString &program, const QString &memoryFile, const QString &link, bool paced) {
    QStringList args{"--memory", memoryFile,       "--link",
                     link,       "--factory-word", QString::fromLatin1(FactoryHandshakeFrame())};
    if (paced)
      args << "--paced";
    process_.start(program, args);
    started_ = process_.waitForStarted(5000) && process_.waitForReadyRead(5000) &&
               process_.readLine().startsWith("PTY ");
    if (!started_)
      std::fprintf(stderr, "bench_link: the simulator %s did not start\n", qPrintable(program));
  }
  ~Simulator() {
    process_.terminate();
    process_.waitForFinished(3000);
  }
  bool started() const { return started_; }

private:
  QProcess process_;
  bool started_ = false;
};

class Bench {
public:
  Bench(QString simulator, QTemporaryDir &dir) : simulator_(std::move(simulator)), dir_(dir) {}

  bool run(bool paced, std::vector<Result> &results) {
    const QString memoryFile = dir_.filePath(QStringLiteral("radio.bin"));
    {
      QFile f(memoryFile);
      const RadioImage m = fullRadio();
      if (!f.open(QIODevice::WriteOnly) || f.write(reinterpret_cast<const char *>(m.bytes.data()),
                                                   kRadioImageSize) != kRadioImageSize) {
        std::fprintf(stderr, "bench_link: cannot write %s\n", qPrintable(memoryFile));
        return false;
      }
    }
    const QString link = dir_.filePath(QStringLiteral("radio-tty"));
    QFile setup(dir_.filePath(QStringLiteral("V100/language/mysetup.ini")));
    if (!setup.open(QIODevice::WriteOnly) ||
        setup.write(QStringLiteral("[language]\ncomPort=%1\n[ports]\nCOM%1=%2\n")
                        .arg(kSimPort)
                        .arg(link)
                        .toUtf8()) < 0) {
      std::fprintf(stderr, "bench_link: cannot write mysetup.ini\n");
      return false;
    }
    setup.close();
    state().ComPortNumber = kSimPort;

    const char *mode = paced ? "paced" : "unpaced";
    std::vector<Exchange> exchanges[2];
    {
      Simulator sim(simulator_, memoryFile, link, paced);
      if (!sim.started())
        return false;
      auto port = std::make_unique<CountingLink>();
      CountingLink *counter = port.get();
      RadioImage image;
      LinkHost host(std::move(port), std::make_unique<QtLinkTimer>(kWaitTimerMs),
                    std::make_unique<QtLinkTimer>(kTimerResetMs),
                    std::span<std::uint8_t>(image.bytes));
      RadioOperations ops(host, image);
      ops.setProgressRunner([](FrmProgress &window) {
        QTimer::singleShot(kLimitMs, &window, [&window] { window.reject(); });
        window.exec();
      });

      for (const bool read : {true, false}) {
        box_.clear();
        counter->reset();
        // Nothing unsaved to offer before the read; everything to move in
        // the write.
        if (read)
          SaveDataSnapshot();
        else
          fillEveryList();
        QElapsedTimer t;
        t.start();
        if (read)
          ops.mnuProRead_Click();
        else
          ops.MnuProWrite_Click();
        const double seconds = static_cast<double>(t.nsecsElapsed()) / 1e9;
        const QString expected = messageText(read ? MessageText::ReadDone : MessageText::WriteDone);
        const bool ok = box_.texts().size() == 2 && box_.texts().last() == expected;
        if (!ok)
          std::fprintf(stderr, "bench_link: %s %s failed: %s\n", mode, read ? "read" : "write",
                       qPrintable(box_.texts().join(QStringLiteral(" / "))));
        results.push_back({std::string(read ? "read, " : "write, ") + mode, ok,
                           counter->sent + counter->received, seconds, 0, paced});
        exchanges[read ? 0 : 1] = counter->exchanges;
      }
    }

    // The same frames from the bare client, on a fresh simulator.
    Simulator sim(simulator_, memoryFile, link, paced);
    if (!sim.started())
      return false;
    for (int i = 0; i < 2; ++i) {
      Result &r = results[results.size() - 2 + static_cast<std::size_t>(i)];
      const auto bare = replay(link, exchanges[i]);
      if (!bare) {
        std::fprintf(stderr, "bench_link: the bare replay of the %s got no answer\n",
                     r.what.c_str());
        r.ok = false;
        continue;
      }
      r.bareSeconds = *bare;
    }
    return true;
  }

private:
  QString simulator_;
  QTemporaryDir &dir_;
  platform::ScriptedMessageBox box_;
};

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");

  QString simulator = QStringLiteral(KT36_RADIOSIM);
  bool runPaced = true, runUnpaced = true;
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--radiosim") && i + 1 < args.size())
      simulator = args[++i];
    else if (args[i] == QLatin1String("--paced-only"))
      runUnpaced = false;
    else if (args[i] == QLatin1String("--unpaced-only"))
      runPaced = false;
    else {
      std::fprintf(stderr, "usage: bench_link [--radiosim PATH] [--paced-only | --unpaced-only]\n");
      return 2;
    }
  }

  // A program folder of its own: the port binding and the texts the
  // operations show.
  QTemporaryDir dir;
  QDir().mkpath(dir.filePath(QStringLiteral("V100/language")));
  {
    QFile english(dir.filePath(QStringLiteral("V100/language/english.ini")));
    if (!english.open(QIODevice::WriteOnly))
      return 1;
    english.write("[OTHER]\n2002=Port\n2003=Retry\n2004=Read done\n2005=Write done\n"
                  "2006=Read failed\n2007=Write failed\n2008=Info failed\n");
  }
  platform::setProgramDirForTests(dir.filePath(QStringLiteral("V100")));
  resetProgramState();
  setLanguage(kLanguageEnglish);
  InitMessageTables();

  Bench bench(simulator, dir);
  std::vector<Result> results;
  bool ok = true;
  if (runPaced)
    ok = bench.run(true, results) && ok;
  if (runUnpaced)
    ok = bench.run(false, results) && ok;

  std::printf("%-15s %6s %8s %8s %8s %9s %10s %7s\n", "transfer", "bytes", "floor s", "time s",
              "bare s", "over ms", "program ms", "share");
  for (const Result &r : results) {
    const double floor = static_cast<double>(r.bytes) * kBitsPerByte / kBaud;
    const double program = r.seconds - r.bareSeconds;
    std::printf("%-15s %6lld %8.3f %8.3f %8.3f %9.1f %10.1f", r.what.c_str(), r.bytes, floor,
                r.seconds, r.bareSeconds, (r.seconds - floor) * 1000.0, program * 1000.0);
    if (r.paced)
      std::printf(" %6.2f%%", 100.0 * program / floor);
    else
      std::printf(" %7s", "-");
    std::printf("%s\n", r.ok ? "" : "  FAILED");
    if (r.paced && r.ok && program >= kShareLimit * floor) {
      std::printf("  the program's share reaches %.0f %% of the floor\n", kShareLimit * 100);
      ok = false;
    }
    ok = ok && r.ok;
  }
  std::printf("floor: bytes x 10 / 9600; over: time - floor; bare: the same frames from a bare "
              "client;\nprogram: time - bare; share: program / floor (paced, limit 3 %%).\n");
  platform::setProgramDirForTests(QString());
  return ok ? 0 : 1;
}
