// The configuration files of the start, each read through the function the
// start reads it with. Input parts: Version.ini, language/mysetup.ini,
// language/english.ini, Setting.ini, BatchFun.ini, TestData.ini.

#include "tests/fuzz/fuzzsupport.h"

#include "channel/batchflags.h"
#include "core/langtext.h"
#include "core/messages.h"
#include "core/startup.h"
#include "core/state.h"
#include "core/version.h"
#include "platform/serial.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  fuzz::Environment &env = fuzz::Environment::get();
  const QByteArrayList parts = fuzz::splitInput(data, size);
  const QString files[] = {env.root() + QStringLiteral("/Version.ini"),
                           env.programFile(QStringLiteral("language/mysetup.ini")),
                           env.programFile(QStringLiteral("language/english.ini")),
                           env.programFile(QStringLiteral("Setting.ini")),
                           env.programFile(QStringLiteral("BatchFun.ini")),
                           env.programFile(QStringLiteral("TestData.ini"))};
  // The scratch folder outlives a single input, so each file is removed first and a missing part
  // means a missing file. With two parts, only Version.ini and mysetup.ini exist; an empty input
  // still yields one empty part, hence an empty Version.ini. Parts after the sixth are ignored.
  for (qsizetype i = 0; i < static_cast<qsizetype>(std::size(files)); ++i) {
    QFile::remove(files[i]);
    if (i < parts.size())
      env.write(files[i], parts[i]);
  }

  // Program state lives as long as the process, so it is reset here to keep one input's result
  // from depending on the input before it.
  kt36::resetProgramState();
  kt36::resetVersionTables();
  kt36::setLanguage(kt36::kLanguageEnglish);
  if (kt36::ReadVersionIni()) {
    kt36::IsKnownVersionPair(QStringLiteral("V100"), QStringLiteral("V100"));
    kt36::SwitchToVersion(QStringLiteral("V100"));
  }
  if (kt36::ReadMySetup())
    kt36::WriteMySetupAfterStart();
  // Runs whether or not ReadMySetup succeeded, on the same mysetup.ini.
  kt36::platform::boundPortsOf(files[1]);

  kt36::InitMessageTables();
  // The results are dropped: these lookups only have to survive whatever english.ini held.
  for (int id : {20, 21, 2002, 9033, 9060, 9080, 9082})
    kt36::GetLangText(id);
  kt36::GetLangMsg(QStringLiteral("9001"));
  kt36::GetLangOption(QStringLiteral("60051"));

  // Loading comes before saving, so the save works on flags taken from the input.
  kt36::LoadFeatureFlags();
  kt36::SaveFeatureFlags();
  kt36::LoadBatchFlags();
  kt36::SaveBatchFlags();
  kt36::CheckFactoryTestMode();
  return 0;
}
