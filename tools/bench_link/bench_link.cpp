// bench_link: a full read and a full write of a radio whose every list is in
// use (912 and 897 blocks), against the radio simulator on a pseudo-terminal,
// through the program's own operations, serial port and timers.
//
// Paced, the simulator holds every byte to the wire rate of 9600 baud 8N1 in
// both directions, so the least time a transfer can take is the wire-time
// floor: every byte exchanged x 10 bits / 9600 baud. What the program adds to
// that floor is its share; it must stay under 3 % of the floor. Unpaced, the
// time is the program's (and the pseudo-terminal's) cost per block alone.
//
//   bench_link [--radiosim PATH] [--paced-only | --unpaced-only]
//
// The exit code is 1 when a transfer fails or the paced share reaches 3 %.

#include "core/datafiles.h"
#include "core/langtext.h"
#include "core/messages.h"
#include "core/state.h"
#include "link/FrmProgress.h"
#include "link/commdata.h"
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

#include <clocale>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

using namespace kt36;

namespace {

constexpr int kSimPort = 60;
constexpr double kBitsPerByte = 10.0; // start, 8 data, stop
constexpr double kBaud = 9600.0;
constexpr double kShareLimit = 0.03;
constexpr int kLimitMs = 180000;

// The program's port, counting every byte that crosses it.
class CountingLink : public platform::QtSerialLink {
public:
  bool write(const QByteArray &bytes, QString *reason) override {
    const bool ok = QtSerialLink::write(bytes, reason);
    if (ok)
      sent += bytes.size();
    return ok;
  }
  QByteArray takeInput() override {
    QByteArray in = QtSerialLink::takeInput();
    received += in.size();
    return in;
  }
  long long sent = 0;
  long long received = 0;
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

struct Result {
  const char *what;
  bool ok;
  long long bytes;
  double seconds;
};

class Bench {
public:
  Bench(QString simulator, QTemporaryDir &dir) : simulator_(std::move(simulator)), dir_(dir) {}

  bool run(bool paced, std::vector<Result> &results) {
    const QString memoryFile = dir_.filePath(QStringLiteral("radio.bin"));
    {
      QFile f(memoryFile);
      const RadioImage m = fullRadio();
      if (!f.open(QIODevice::WriteOnly) ||
          f.write(reinterpret_cast<const char *>(m.bytes.data()), kRadioImageSize) !=
              kRadioImageSize) {
        std::fprintf(stderr, "bench_link: cannot write %s\n", qPrintable(memoryFile));
        return false;
      }
    }
    const QString link = dir_.filePath(QStringLiteral("radio-tty"));
    QStringList args{"--memory", memoryFile, "--link", link, "--factory-word",
                     QString::fromLatin1(FactoryHandshakeFrame())};
    if (paced)
      args << "--paced";
    QProcess sim;
    sim.start(simulator_, args);
    if (!sim.waitForStarted(5000) || !sim.waitForReadyRead(5000) ||
        !sim.readLine().startsWith("PTY ")) {
      std::fprintf(stderr, "bench_link: the simulator %s did not start\n",
                   qPrintable(simulator_));
      return false;
    }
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

    const char *mode = paced ? "paced" : "unpaced";
    for (const bool read : {true, false}) {
      box_.clear();
      counter->sent = 0;
      counter->received = 0;
      QElapsedTimer t;
      t.start();
      if (read)
        ops.mnuProRead_Click();
      else
        ops.MnuProWrite_Click();
      const double seconds = static_cast<double>(t.nsecsElapsed()) / 1e9;
      const QString expected = GetLangText(read ? 2004 : 2005);
      const bool ok = box_.texts().size() == 2 && box_.texts().last() == expected;
      if (!ok)
        std::fprintf(stderr, "bench_link: %s %s failed: %s\n", mode, read ? "read" : "write",
                     qPrintable(box_.texts().join(QStringLiteral(" / "))));
      results.push_back({read ? (paced ? "read, paced" : "read, unpaced")
                              : (paced ? "write, paced" : "write, unpaced"),
                         ok, counter->sent + counter->received, seconds});
    }
    sim.terminate();
    sim.waitForFinished(3000);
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

  std::printf("%-16s %8s %10s %10s %12s %8s\n", "transfer", "bytes", "floor s", "time s",
              "program ms", "share");
  for (const Result &r : results) {
    const double floor = static_cast<double>(r.bytes) * kBitsPerByte / kBaud;
    const bool paced = std::string(r.what).find("unpaced") == std::string::npos;
    if (paced) {
      const double share = r.seconds - floor;
      std::printf("%-16s %8lld %10.3f %10.3f %12.1f %7.2f%%%s\n", r.what, r.bytes, floor,
                  r.seconds, share * 1000.0, 100.0 * share / floor, r.ok ? "" : "  FAILED");
      if (share >= kShareLimit * floor) {
        std::printf("  the program's share reaches %.0f %% of the floor\n", kShareLimit * 100);
        ok = false;
      }
    } else {
      std::printf("%-16s %8lld %10.3f %10.3f %12.1f %8s%s\n", r.what, r.bytes, floor, r.seconds,
                  r.seconds * 1000.0, "-", r.ok ? "" : "  FAILED");
    }
    ok = ok && r.ok;
  }
  std::printf("unpaced: the whole time is the program's and the terminal's cost per block.\n");
  platform::setProgramDirForTests(QString());
  return ok ? 0 : 1;
}
