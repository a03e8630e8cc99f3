// Reads a Version.ini that lists n program versions and n version pairs, as
// the start does. The file is read once, so the time grows with its length,
// not with its length squared: tens of thousands of entries stay well under a
// second.

#include "core/version.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace kt36;

void writeVersionIni(const QString &path, int n) {
  QByteArray text = "[Version]\nCurrentVersion=V100\nSoftVersionCount=" + QByteArray::number(n) +
                    "\nFirmVersionCount=" + QByteArray::number(n) + "\n[Soft]\n";
  for (int i = 0; i < n; ++i)
    text += "Version" + QByteArray::number(i) + "=V" + QByteArray::number(100 + i % 900) + "\n";
  text += "[Firm]\n";
  for (int i = 0; i < n; ++i)
    text += "Firm" + QByteArray::number(i) + "=V100V" + QByteArray::number(100 + i % 900) + "\n";
  QFile f(path);
  if (f.open(QIODevice::WriteOnly))
    f.write(text);
}

void BM_ReadVersionIni(benchmark::State &st) {
  QTemporaryDir root;
  QDir(root.path()).mkpath(QStringLiteral("V100"));
  writeVersionIni(root.filePath(QStringLiteral("Version.ini")), static_cast<int>(st.range(0)));
  platform::setProgramDirForTests(root.filePath(QStringLiteral("V100")));
  for (auto _ : st) {
    const bool ok = ReadVersionIni();
    benchmark::DoNotOptimize(ok);
    if (!ok || versionTables().SoftVersionCount != st.range(0))
      st.SkipWithError("Version.ini was not read");
  }
  platform::setProgramDirForTests(QString());
  st.SetComplexityN(st.range(0));
}
BENCHMARK(BM_ReadVersionIni)
    ->Arg(1)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(32767)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

BENCHMARK_MAIN();
