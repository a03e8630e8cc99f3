// The developer tools (printpdf, dialogrun) run the program's start in a
// scratch copy of the program's files. Under a small file-size limit the copy
// is cut short: the tool names the file and the reason, in the program's
// language, and ends before the start, which would otherwise blame the files
// it finds cut short.

#include "core/langtext.h"
#include "core/messagetexts.h"
#include "platform/profile.h"
#include "tests/testsupport.h"
#include "tools/common/programfolder.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

const QString kInitData = QStringLiteral(KT36_PROGRAM_DIR "/Init/KT-36_1.dat");

struct Tool {
  const char *name;
  QString path;
  QStringList arguments; // after the options
};

struct ToolEnd {
  int exitCode = -1;
  QString err;
};

// Runs the tool as a shell under `ulimit -f` starts it: the limit set and the
// signal of a write beyond it at its default action.
ToolEnd runUnderLimit(const QString &program, const QStringList &arguments, std::uint64_t limit,
                      const QString &locale) {
  QProcess tool;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("LC_ALL"), locale);
  tool.setProcessEnvironment(env);
  tool.setChildProcessModifier([limit] { testsupport::limitFileSize(limit); });
  tool.start(program, arguments);
  if (!tool.waitForFinished(testsupport::programWaitMs())) {
    tool.kill();
    tool.waitForFinished();
    return {};
  }
  return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
          QString::fromUtf8(tool.readAllStandardError())};
}

// The first file of the scratch copy (in the order it is laid out) that a
// file-size limit cuts short, and its size; none where the copy fits.
std::pair<QString, std::uint64_t> firstFileCutShort(std::uint64_t limit) {
  programfolder::Files files = programfolder::shippedFiles(QStringLiteral(KT36_SOURCE_DIR));
  for (auto &file : programfolder::initDataFiles())
    files.push_back(std::move(file));
  for (const auto &[relative, bytes] : files)
    if (static_cast<std::uint64_t>(bytes.size()) > limit)
      return {relative, static_cast<std::uint64_t>(bytes.size())};
  return {};
}

// The reason "File too large" in a language, from the shipped language file.
QString fileTooLarge(int language) {
  const MessageTextPlace &place = placeOf(MessageText::FileTooLarge);
  return platform::readProfileString(QStringLiteral(KT36_SOURCE_DIR "/resources/language/") +
                                         languageFileNameFor(language),
                                     languageSectionName(place.section), QLatin1String(place.key));
}

} // namespace

TEST(ToolStart, AScratchCopyCutShortByAFileSizeLimitIsNamedWithItsReason) {
  testsupport::ScratchDir dir;
  const Tool tools[] = {
      {"printpdf", QStringLiteral(KT36_PRINTPDF), {kInitData, dir.file(QStringLiteral("out.pdf"))}},
      {"dialogrun",
       QStringLiteral(KT36_BINARY_DIR "/tools/dialogrun/dialogrun"),
       {QStringLiteral("--cancel"), kInitData, dir.file(QStringLiteral("out.dat")),
        QStringLiteral("FrmModel")}},
  };
  // The language: --lang, or without it the start's own choice by the locale.
  const struct {
    QStringList options;
    const char *locale;
    int language;
  } languages[] = {
      {{QStringLiteral("--lang"), QStringLiteral("en")}, "zh_TW.UTF-8", kLanguageEnglish},
      {{QStringLiteral("--lang"), QStringLiteral("zh")}, "en_US.UTF-8", kLanguageChinese},
      {{}, "zh_TW.UTF-8", kLanguageChinese},
      {{}, "zh_CN.UTF-8", kLanguageEnglish},
  };
  // `ulimit -f` in bash counts blocks of 1024 bytes: 0, 1 and 12 of them, and
  // each of the first two files of the copy cut one byte short.
  const auto [first, firstSize] = firstFileCutShort(0);
  ASSERT_GT(firstSize, 0u);
  std::vector<std::uint64_t> limits = {0, 1024, 12 * 1024, firstSize - 1};
  if (const auto [second, secondSize] = firstFileCutShort(firstSize); secondSize > 0)
    limits.push_back(secondSize - 1);

  for (const Tool &tool : tools)
    for (const auto &lang : languages)
      for (const std::uint64_t limit : limits) {
        // Every limit in both languages given; the choice by the locale at
        // one limit.
        if (lang.options.isEmpty() && limit != 0)
          continue;
        const QString cut = firstFileCutShort(limit).first;
        SCOPED_TRACE(std::string(tool.name) + " " + lang.options.join(u' ').toStdString() +
                     " LC_ALL=" + lang.locale + ", limit " + std::to_string(limit) +
                     " bytes, cut: " + cut.toStdString());
        ASSERT_FALSE(cut.isEmpty());
        const ToolEnd end = runUnderLimit(tool.path, lang.options + tool.arguments, limit,
                                          QString::fromLatin1(lang.locale));
        EXPECT_EQ(end.exitCode, 1) << end.err.toStdString();
        const QString reason = fileTooLarge(lang.language);
        ASSERT_FALSE(reason.isEmpty());
        const QRegularExpression said(
            QStringLiteral("^%1: the program's scratch copy cannot be laid out: .*/%2: %3$")
                .arg(QLatin1String(tool.name), QRegularExpression::escape(cut),
                     QRegularExpression::escape(reason)));
        // What the tool says is that line alone: nothing of a start that
        // read the files cut short.
        QStringList toolLines;
        for (const QString &line : end.err.split(u'\n', Qt::SkipEmptyParts))
          if (line.startsWith(QLatin1String(tool.name) + QLatin1String(": ")) ||
              line.startsWith(QLatin1String("message: ")))
            toolLines << line;
        ASSERT_EQ(toolLines.size(), 1) << end.err.toStdString();
        EXPECT_TRUE(said.match(toolLines[0]).hasMatch())
            << toolLines[0].toStdString() << "\nexpected: " << said.pattern().toStdString();
      }
}
