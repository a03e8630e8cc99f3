#pragma once

// The radio operations against the radio simulator on a pseudo-terminal,
// through the real serial port. The reply time-outs are short and wait for a
// quiet line (tests/link/simline.h), so that a busy machine sends nothing again
// that the radio did not cause; a test may ask for the program's own timer.
// The band-plan pause is a real timer. Every wait is bounded: the progress
// window is closed (cancelling the operation) when an operation overruns its
// limit.

#include "link/FrmProgress.h"
#include "link/frames.h"
#include "link/linkhost.h"
#include "link/operations.h"
#include "link/radioimage.h"
#include "link/session.h"
#include "link/timers.h"
#include "platform/serial.h"
#include "tests/link/ops_support.h"
#include "tests/link/simline.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <optional>
#include <random>

namespace opstest {

inline const QString kSimulator = QStringLiteral(KT36_BINARY_DIR "/tools/radiosim/radiosim");
inline constexpr int kSimPort = 60;
inline constexpr int kShortWaitMs = 150;
inline constexpr int kShortPauseMs = 400;
inline constexpr int kOperationLimitMs = 60000;

// A radio memory with the given list entries empty and everything else
// filled with random bytes (bitmaps as the entries say, no password, band
// plan `band`).
struct MemoryPlan {
  unsigned seed = 1;
  int band = 1;
  std::function<bool(int)> fmEmpty = [](int) { return false; };
  std::function<bool(int)> twoToneEmpty = [](int) { return false; };
  std::function<bool(int)> fiveToneEmpty = [](int) { return false; };
  std::function<bool(int)> channelEmpty = [](int) { return false; };
};

inline kt36::RadioImage makeRadioMemory(const MemoryPlan &p) {
  using namespace kt36;
  using namespace kt36::memmap;
  RadioImage m;
  std::mt19937 rng(p.seed);
  for (auto &b : m.bytes)
    b = static_cast<std::uint8_t>(rng());
  for (int i = 0; i < 100; ++i)
    setBitmapBit(m, kFmPresentBitmap.start, i, p.fmEmpty(i));
  for (int j = 0; j < 32; ++j)
    setBitmapBit(m, kTwoToneBitmap.start, j, p.twoToneEmpty(j));
  for (int k = 0; k < 100; ++k)
    setBitmapBit(m, kFiveToneBitmap.start, k, p.fiveToneEmpty(k));
  for (int j = 0; j < 200; ++j)
    setBitmapBit(m, kChannelPresentBitmap.start, j, p.channelEmpty(j));
  for (int i = 0; i < kPassword.size; ++i)
    m.bytes[static_cast<std::size_t>(kPassword.start + i)] = 0;
  m.bytes[kBandCode] = static_cast<std::uint8_t>(p.band);
  return m;
}

inline QByteArray bytesOf(const kt36::RadioImage &image) {
  return QByteArray(reinterpret_cast<const char *>(image.bytes.data()), kt36::kRadioImageSize);
}

class SimFixture : public ::testing::Test {
protected:
  ~SimFixture() override {
    dropOperations();
    stopSim();
  }

  using ReplyClock = simline::ReplyClock;

  // Starts the simulator (memory from `memory` when given) and binds its
  // terminal as COM60; then builds the operations over it.
  void startSim(QStringList args, const std::optional<kt36::RadioImage> &memory = std::nullopt,
                int waitMs = kShortWaitMs, int pauseMs = kShortPauseMs,
                ReplyClock clock = ReplyClock::QuietLine) {
    ASSERT_TRUE(QFile::exists(kSimulator)) << "radiosim not built: " << kSimulator.toStdString();
    stopSim();
    ++runs;
    transcriptPath = install.scratch.file(QStringLiteral("transcript%1.txt").arg(runs));
    memoryPath = install.scratch.file(QStringLiteral("radio%1.bin").arg(runs));
    if (memory) {
      const QString start = install.scratch.file(QStringLiteral("start%1.bin").arg(runs));
      install.scratch.write(QFileInfo(start).fileName(), bytesOf(*memory));
      args << "--memory" << start;
    }
    const QString link = install.scratch.file(QStringLiteral("radio-tty"));
    args << "--transcript" << transcriptPath << "--save" << memoryPath << "--link" << link
         << "--factory-word" << QString::fromLatin1(kt36::FactoryHandshakeFrame());
    sim = std::make_unique<QProcess>();
    sim->start(kSimulator, args);
    ASSERT_TRUE(sim->waitForStarted(30000)) << sim->errorString().toStdString();
    QElapsedTimer t;
    t.start();
    while (!sim->canReadLine() && t.elapsed() < 30000 && sim->state() == QProcess::Running)
      sim->waitForReadyRead(100);
    const QByteArray line = sim->readLine().trimmed();
    ASSERT_TRUE(line.startsWith("PTY /dev/"))
        << "simulator said: " << line.toStdString() << sim->readAllStandardError().toStdString();
    install.write(QStringLiteral("language/mysetup.ini"),
                  QStringLiteral("[language]\nIsFirstRun=0\ncomPort=%1\nHandshaking=0\nStopBit=1\n"
                                 "[ports]\nCOM%1=%2\n")
                      .arg(kSimPort)
                      .arg(link)
                      .toUtf8());
    kt36::state().ComPortNumber = kSimPort;
    buildOperations(waitMs, pauseMs, clock);
  }

  void buildOperations(int waitMs, int pauseMs, ReplyClock clock) {
    dropOperations();
    auto port = std::make_unique<simline::CountedPort>();
    linePort = port.get();
    std::unique_ptr<kt36::LinkTimer> wait =
        simline::makeReplyTimer(clock, waitMs, *port, transcriptPath);
    host = std::make_unique<kt36::LinkHost>(std::move(port), std::move(wait),
                                            std::make_unique<kt36::QtLinkTimer>(pauseMs),
                                            std::span<std::uint8_t>(image.bytes));
    host->session().hooks().askPassword = [this] {
      ++passwordAsked;
      if (!typedPassword)
        return false;
      kt36::state().PasswordText = *typedPassword;
      return true;
    };
    ops = std::make_unique<kt36::RadioOperations>(*host, image);
    ops->setProgressRunner([this](kt36::FrmProgress &window) {
      percents.clear();
      QObject::connect(window.ProgressBar1, &QProgressBar::valueChanged,
                       [this](int v) { percents.push_back(v); });
      if (whileProgress)
        whileProgress(window);
      QTimer::singleShot(kOperationLimitMs, &window, [this, &window] {
        overran = true;
        window.reject();
      });
      window.exec();
    });
    ops->setInfoViewer([this](QWidget *) { ++infoShown; });
    ops->setSaveCommand([this] {
      ++saves;
      return saveSucceeds;
    });
  }

  void dropOperations() {
    ops.reset();
    host.reset();
    linePort = nullptr;
  }

  // Ends the simulator and waits until it is gone: one that went on running
  // would, at its end, remove the path of the next one.
  void stopSim() {
    if (!sim)
      return;
    if (sim->state() != QProcess::NotRunning) {
      sim->terminate();
      if (!sim->waitForFinished(20000)) {
        sim->kill();
        sim->waitForFinished(20000);
      }
    }
    sim.reset();
  }

  bool waitIdle(int limitMs = kOperationLimitMs) {
    return spinUntil([this] { return !ops->isBusy(); }, limitMs);
  }

  QStringList transcript() const {
    QFile f(transcriptPath);
    if (!f.open(QIODevice::ReadOnly))
      return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  }
  // The frames the program sent, as the simulator saw them.
  QStringList received() const {
    QStringList frames;
    for (const QString &line : transcript())
      if (line.startsWith("< "))
        frames << line.mid(2);
    return frames;
  }
  // Block addresses of the frames of one kind ("R" or "W") after the first
  // password read of the last connection's transfer, in order.
  std::vector<int> blockFrames(const QString &kind) const {
    std::vector<int> addresses;
    for (const QString &f : received())
      if (f.startsWith(kind + ' '))
        addresses.push_back(f.mid(2).toInt(nullptr, 16));
    return addresses;
  }
  kt36::RadioImage radioMemory() const {
    kt36::RadioImage m;
    QFile f(memoryPath);
    if (f.open(QIODevice::ReadOnly)) {
      const QByteArray b = f.readAll();
      std::copy_n(b.constData(), std::min<qsizetype>(b.size(), kt36::kRadioImageSize),
                  reinterpret_cast<char *>(m.bytes.data()));
    }
    return m;
  }

  Install install;
  std::unique_ptr<QProcess> sim;
  int runs = 0;
  QString transcriptPath;
  QString memoryPath;
  kt36::RadioImage image;
  std::unique_ptr<kt36::LinkHost> host;
  simline::CountedPort *linePort = nullptr; // the host's port
  std::unique_ptr<kt36::RadioOperations> ops;
  std::optional<QString> typedPassword;
  std::function<void(kt36::FrmProgress &)> whileProgress;
  std::vector<int> percents;
  bool overran = false;
  int passwordAsked = 0;
  int infoShown = 0;
  int saves = 0;
  bool saveSucceeds = true;
};

} // namespace opstest
