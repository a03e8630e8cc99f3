#pragma once

// Shared pieces of the printing tests: a scratch installation with new data
// and the print texts, a chooser that prints on a recording surface (or
// cancels), and the positions of recorded texts as percentages of the page.

#include "core/datafiles.h"
#include "core/defaults.h"
#include "core/langtext.h"
#include "core/state.h"
#include "print/printdriver.h"
#include "print/printframe.h"
#include "print/printsurface.h"
#include "print/printsystem.h"
#include "print/printtext.h"
#include "tests/core/installfolder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QWidget>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace printtest {

// The shipped installation with new data, the embedded information of a
// fixed day and the print texts, in English.
class PrintInstall : public installtest::InstallFolder {
public:
  PrintInstall() {
    kt36::MakeNewData();
    kt36::InitEmbeddedInfo(QDate(2024, 5, 6));
    kt36::InitPrintText();
    kt36::printRun() = {};
  }
  ~PrintInstall() { kt36::printRun() = {}; }
};

// The printer chooser of a test: a fresh recording surface per run, or
// Cancel. Installs itself. Its page is tall enough for every section to fit
// one page unless a test asks for a smaller one.
class RecordingChooser : public kt36::PrinterChooser {
public:
  explicit RecordingChooser(QSizeF area = QSizeF(10772, 20000)) : area_(area) {
    kt36::setPrinterChooser(this);
  }
  ~RecordingChooser() override { kt36::setPrinterChooser(nullptr); }
  kt36::PrintSurface *choosePrinter(bool setupDialog) override {
    ++asked;
    askedSetup = setupDialog;
    if (cancel)
      return nullptr;
    surface = std::make_unique<kt36::RecordingSurface>(area_);
    if (failAfter >= 0)
      surface->failAfter(failAfter);
    return surface.get();
  }

  std::unique_ptr<kt36::RecordingSurface> surface;
  bool cancel = false;
  int failAfter = -1;
  int asked = 0;
  bool askedSetup = false;

private:
  QSizeF area_;
};

using Text = kt36::RecordingSurface::Text;

// Prints the one section that a selection item chooses, through the driver,
// and gives the surface it went on.
inline const kt36::RecordingSurface &printItem(RecordingChooser &chooser, int item) {
  kt36::printRun().PrintItem.fill(0);
  kt36::printRun().PrintItem[static_cast<std::size_t>(item)] = 1;
  EXPECT_TRUE(kt36::PrintSelectedItems());
  return *chooser.surface;
}

// The texts of one printed line, left to right.
inline QStringList textsOf(const std::vector<Text> &line) {
  QStringList result;
  for (const Text &t : line)
    result << t.text;
  return result;
}

// One line of 10-point text on the recording surface, in twips.
inline constexpr double kTextLine = 1.2 * 10 * 20;

inline double xPercent(const kt36::RecordingSurface &s, const Text &t) {
  return 100.0 * t.x / s.ScaleWidth();
}
inline double yPercent(const kt36::RecordingSurface &s, const Text &t) {
  return 100.0 * t.y / s.ScaleHeight();
}

// The first text on the page equal to `text`; nullptr when none is.
inline const Text *find(const std::vector<Text> &texts, const QString &text) {
  for (const Text &t : texts)
    if (t.text == text)
      return &t;
  return nullptr;
}

// The texts printed on the line that starts at y, left to right as printed.
inline std::vector<Text> lineAt(const std::vector<Text> &texts, double y) {
  std::vector<Text> line;
  for (const Text &t : texts)
    if (t.y == y)
      line.push_back(t);
  return line;
}

// A printed row: its texts with their positions in percent of the width
// (rounded to 1/1000), left to right.
using PrintedRow = std::vector<std::pair<double, QString>>;

// The rows of a page from the third line below the heading (the heading is
// followed by two empty lines) down to the first empty line.
inline std::vector<PrintedRow> rowsBelowHeading(const kt36::RecordingSurface &s, int page,
                                                const QString &heading) {
  const auto texts = s.textsOnPage(page);
  const Text *h = find(texts, heading);
  std::vector<PrintedRow> rows;
  if (!h)
    return rows;
  for (double y = std::round(h->y + 3 * kTextLine);; y += kTextLine) {
    const auto line = lineAt(texts, y);
    if (line.empty())
      break;
    rows.emplace_back();
    for (const Text &t : line)
      rows.back().emplace_back(std::round(xPercent(s, t) * 1000) / 1000, t.text);
  }
  return rows;
}

// Top-level windows of a class still alive (a dialog loaded for printing is
// released after its section).
inline int liveForms(const char *className) {
  int n = 0;
  for (QWidget *w : QApplication::topLevelWidgets())
    if (w->inherits(className))
      ++n;
  return n;
}

// Each page's footer text ("- n -"), in page order.
inline QStringList footers(const kt36::RecordingSurface &s) {
  QStringList result;
  for (const Text &t : s.texts())
    if (t.text.startsWith(QStringLiteral("- ")) && t.text.endsWith(QStringLiteral(" -")))
      result << t.text;
  return result;
}

// Each page's section heading (the first text at 5 % of the width), in page
// order.
inline QStringList headingsByPage(const kt36::RecordingSurface &s) {
  QStringList result;
  for (int p = 1; p <= s.pagesBegun(); ++p)
    for (const Text &t : s.textsOnPage(p))
      if (std::abs(xPercent(s, t) - 5) < 1e-9) {
        result << t.text;
        break;
      }
  return result;
}

// The print system of a test, installed for its lifetime: the printers it
// lists are names alone, and every printer it makes writes PDF and nothing
// else, whatever printers the machine has; given no file, it cannot start.
// Counts what it is asked.
class TestPrintSystem : public kt36::PrintSystem {
public:
  TestPrintSystem() { kt36::setPrintSystem(this); }
  ~TestPrintSystem() override { kt36::setPrintSystem(nullptr); }
  std::unique_ptr<QPrinter> makePrinter() override {
    ++printersMade;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    return printer;
  }
  QStringList installedPrinters() override {
    ++listsAsked;
    return installed;
  }

  QStringList installed;
  int printersMade = 0;
  int listsAsked = 0;
};

// What a path names, to compare before and after a print to it: its kind
// and what it holds.
inline QString whatIsAt(const QString &path) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
    return QStringLiteral("nothing");
  if (S_ISLNK(st.st_mode))
    return QStringLiteral("link to ") + QFileInfo(path).symLinkTarget();
  if (S_ISFIFO(st.st_mode))
    return QStringLiteral("pipe");
  if (S_ISDIR(st.st_mode))
    return QStringLiteral("folder");
  if (S_ISCHR(st.st_mode))
    return QStringLiteral("device %1,%2").arg(major(st.st_rdev)).arg(minor(st.st_rdev));
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  const QByteArray bytes = f.readAll();
  return QStringLiteral("file of %1 bytes, SHA-256 %2")
      .arg(bytes.size())
      .arg(
          QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
}

// The names in a folder, hidden ones too, sorted.
inline QStringList folderEntries(const QString &folder) {
  QStringList entries =
      QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  entries.sort();
  return entries;
}

using testsupport::FileSizeLimit;
using testsupport::limitFileSize;

// Makes `path` a character device node that is always full (as /dev/full);
// false where this process may not (it is not root).
inline bool makeFullDevice(const QString &path) {
  return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0644, makedev(1, 7)) == 0;
}

// Makes `path` a pipe and opens it for reading without waiting for a writer:
// a print that opened the pipe for writing would then write into it rather
// than wait for a reader, and with room for a whole PDF it would end. The
// reading end; -1 when the pipe cannot be made.
inline int makePipeWithReader(const QString &path) {
  const QByteArray name = QFile::encodeName(path);
  if (::mkfifo(name.constData(), 0600) != 0)
    return -1;
  const int reader = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (reader >= 0)
    ::fcntl(reader, F_SETPIPE_SZ, 1 << 20);
  return reader;
}

// Nothing was written into the pipe of a reading end from makePipeWithReader,
// which is closed.
inline void expectNothingInPipe(int reader) {
  char byte = 0;
  EXPECT_LE(::read(reader, &byte, 1), 0) << "the print wrote into the pipe";
  ::close(reader);
}

// Prints to paths whose output fails, one after another: a device that is
// always full (a node where this process may make one, a link to one), a
// pipe, a folder, and an earlier PDF on a disk that fills up part of the way
// or within the last bytes of the new PDF (whose whole size is `wholeSize`).
// `print` prints to the path (with the file-size limit to set, 0 for none)
// and gives the message the run ended with. The message must name the file
// and the reason (a path that names no file is refused before it is opened),
// and the path must name what it named before, with no temporary left beside
// it. A pipe has a reader waiting, so that a print that opened it would write
// into it rather than hang: nothing may reach the reader.
inline void expectFailingOutputsLeaveThePath(
    const testsupport::ScratchDir &scratch, const QByteArray &earlierPdf, qint64 wholeSize,
    const std::function<QString(const QString &path, rlim_t fileSizeLimit)> &print) {
  ASSERT_GT(wholeSize, earlierPdf.size()) << "the earlier PDF differs from the new one";
  int pipeReader = -1;
  const auto earlier = [&](const QString &path) {
    scratch.write(QFileInfo(path).fileName(), earlierPdf);
    return true;
  };
  // The date and time in the page header, and with them the glyphs the PDF
  // embeds, may differ from when the whole size was taken, by up to a few
  // hundred bytes. 4 KiB short still fails within the last bytes the file
  // keeps buffered until it closes (16 KiB).
  const auto shortBy = [&](qint64 bytes) { return static_cast<rlim_t>(wholeSize - bytes); };
  struct Case {
    const char *what;
    std::function<bool(const QString &path)> make; // false: not possible here
    rlim_t fileSizeLimit;                          // 0: none
    const char *reason;
  } cases[] = {
      {"a device node that is always full", makeFullDevice, 0, "Not a file"},
      {"a link to a device that is always full",
       [](const QString &path) { return QFile::link("/dev/full", path); }, 0, "Not a file"},
      {"a pipe with a reader waiting",
       [&](const QString &path) {
         pipeReader = makePipeWithReader(path);
         return pipeReader >= 0;
       },
       0, "Not a file"},
      {"a folder", [](const QString &path) { return QDir().mkdir(path); }, 0, "Is a directory"},
      {"an earlier PDF, the disk filling up part of the way", earlier, 20000, "File too large"},
      {"an earlier PDF, the disk filling up within the new PDF's last bytes", earlier,
       shortBy(4096), "File too large"},
  };
  int n = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = scratch.file(QStringLiteral("failing%1").arg(++n));
    if (!c.make(path)) {
      std::printf("(not tried here: %s)\n", c.what);
      continue;
    }
    const QString before = whatIsAt(path);
    const QStringList entries = folderEntries(scratch.path());
    const QString message = print(path, c.fileSizeLimit);
    EXPECT_TRUE(
        message.contains(QStringLiteral("The file \"%1\" cannot be written: %2.")
                             .arg(QDir::toNativeSeparators(path), QString::fromLatin1(c.reason))))
        << message.toStdString();
    EXPECT_EQ(whatIsAt(path), before);
    EXPECT_EQ(folderEntries(scratch.path()), entries) << "no temporary is left";
    if (pipeReader >= 0) {
      expectNothingInPipe(pipeReader);
      pipeReader = -1;
    }
  }
}

// Prints a PDF whose whole size is `wholeSize` over an earlier PDF, cut
// short near its end, where the PDF writer writes the font data last in one
// large write: under a file-size limit 10000 to 34000 bytes below the whole
// size, and on a disk that has 12 to 36 KiB less room than the PDF needs
// (where this process may mount one); with `Cuts::OneOfEach` one of each
// alone. `print` prints to the path (with the file-size limit to set, 0 for
// none) and gives the message the run ended with. Every print must fail with
// a message that names the file and the system's reason in the language of
// the run (`language`), leave the earlier PDF byte for byte, and leave no
// temporary beside it.
enum class Cuts { Every, OneOfEach };
inline void expectCutShortPrintsLeaveTheEarlierPdf(
    const testsupport::ScratchDir &scratch, int language, const QByteArray &earlierPdf,
    qint64 wholeSize,
    const std::function<QString(const QString &path, rlim_t fileSizeLimit)> &print,
    Cuts cuts = Cuts::Every) {
  ASSERT_GT(wholeSize, 40 * 1024) << "too short a PDF to cut short near its end";
  const bool chinese = language == kt36::kLanguageChinese;
  const QString fileTooLarge = chinese ? QString::fromUtf8("文件过大") : "File too large";
  const QString noSpaceLeft =
      chinese ? QString::fromUtf8("设备上没有空间") : "No space left on device";
  const auto expectedText = [&](const QString &path, const QString &reason) {
    const QString file = QDir::toNativeSeparators(path);
    return chinese ? QString::fromUtf8("无法写入文件“%1”：%2。").arg(file, reason)
                   : QStringLiteral("The file \"%1\" cannot be written: %2.").arg(file, reason);
  };
  const auto expectLeftAsItWas = [&](const QString &folder, const QString &path,
                                     const QString &reason, rlim_t limit) {
    const QString before = whatIsAt(path);
    const QStringList entries = folderEntries(folder);
    const QString message = print(path, limit);
    EXPECT_TRUE(message.contains(expectedText(path, reason))) << message.toStdString();
    EXPECT_EQ(whatIsAt(path), before) << "the earlier PDF was replaced";
    EXPECT_EQ(folderEntries(folder), entries) << "no temporary is left";
  };

  const bool every = cuts == Cuts::Every;
  const std::vector<qint64> limitCuts =
      every ? std::vector<qint64>{10000, 14000, 18000, 22000, 26000, 30000, 34000}
            : std::vector<qint64>{22000};
  const std::vector<qint64> diskCutsKib =
      every ? std::vector<qint64>{12, 20, 28, 36} : std::vector<qint64>{20};
  for (const qint64 cut : limitCuts) {
    SCOPED_TRACE(
        QStringLiteral("a file-size limit %1 bytes below the PDF's size").arg(cut).toStdString());
    const QString path = scratch.file(QStringLiteral("limited%1.pdf").arg(cut));
    scratch.write(QFileInfo(path).fileName(), earlierPdf);
    expectLeftAsItWas(scratch.path(), path, fileTooLarge, static_cast<rlim_t>(wholeSize - cut));
  }
  for (const qint64 kib : diskCutsKib) {
    SCOPED_TRACE(
        QStringLiteral("a disk with %1 KiB less room than the PDF needs").arg(kib).toStdString());
    const QString folder = scratch.file(QStringLiteral("disk%1").arg(kib));
    const testsupport::SmallDisk disk(folder, earlierPdf.size() + wholeSize + 64 * 1024);
    if (!disk.mounted()) {
      std::printf("(not tried here: a small disk, which only root may mount)\n");
      break;
    }
    const QString path = folder + QStringLiteral("/earlier.pdf");
    scratch.write(QStringLiteral("disk%1/earlier.pdf").arg(kib), earlierPdf);
    ASSERT_TRUE(disk.leaveFree(QStringLiteral("filler"), wholeSize - kib * 1024));
    expectLeftAsItWas(folder, path, noSpaceLeft, 0);
  }
}

// A name under which a print would replace a file of a data file.
struct NameOfADataFile {
  const char *what;
  QString name;
  QString file; // the file of the data file it names
};

// The names by which a print would replace a file of the data file
// `dataFile` (in the scratch folder, with its channel file and no test-data
// file): each file by its own name, the data file by a longer path, by a link
// and by another name (a hard link), the others by a link. The links and the
// folder of the longer path are made here.
inline std::vector<NameOfADataFile> namesOfTheDataFiles(const testsupport::ScratchDir &scratch,
                                                        const QString &dataFile) {
  const QString fre = kt36::companionPath(dataFile, QStringLiteral("fre"));
  const QString ted = kt36::companionPath(dataFile, QStringLiteral("ted"));
  const QString name = QFileInfo(dataFile).fileName();
  QDir().mkpath(scratch.file("sub"));
  const auto link = [&](const QString &to, const char *linkName) {
    const QString path = scratch.file(QString::fromLatin1(linkName));
    EXPECT_TRUE(QFile::link(to, path)) << linkName;
    return path;
  };
  const QString hard = scratch.file("hard.pdf");
  EXPECT_EQ(::link(QFile::encodeName(dataFile).constData(), QFile::encodeName(hard).constData()),
            0);
  return {
      {"the data file", dataFile, dataFile},
      {"the data file by a longer path", scratch.file("sub/../" + name), dataFile},
      {"a link to the data file", link(dataFile, "link.pdf"), dataFile},
      {"another name of the data file", hard, dataFile},
      {"the channel file", fre, fre},
      {"a link to the channel file", link(fre, "frelink.pdf"), fre},
      {"the test-data file, not there yet", ted, ted},
      {"a link to the test-data file, not there yet", link(ted, "tedlink.pdf"), ted},
  };
}

// Puts memory channels 1 to `count` in use (slots 2 on), receiving on
// 431.025 MHz.
inline void useMemoryChannels(int count) {
  kt36::ProgramState &s = kt36::state();
  for (int n = 0; n < count; ++n) {
    kt36::ChannelRecord &c = s.ChannelList[static_cast<std::size_t>(n)];
    c = kt36::ChannelRecord{};
    c.Slot = static_cast<kt36::int16>(2 + n);
    c.Valid = 1;
    c.RxFreq.assign("043102500");
  }
  s.WorkingData.ChannelCount = static_cast<kt36::int16>(count);
}

} // namespace printtest
