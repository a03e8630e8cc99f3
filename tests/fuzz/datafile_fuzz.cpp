// Data files as the user opens them: a `.dat` with its `.fre`, in factory
// mode its `.ted`, and what an interrupted save may have left beside them (a
// journal and a temporary). Input parts: .dat, .fre, .ted (factory mode when
// present), journal, pending .dat.
//
// Besides surviving the input, an accepted file must save and open again to
// the very same data, and what the program encodes for the radio from it must
// not fail undefinedly.

#include "tests/fuzz/fuzzsupport.h"

#include "core/datafiles.h"
#include "core/langtext.h"
#include "core/messages.h"
#include "core/state.h"
#include "core/tables.h"
#include "core/version.h"
#include "link/commdata.h"
#include "link/factory.h"
#include "platform/filecommit.h"

#include <cstdlib>
#include <memory>

namespace {

void setUp(fuzz::Environment &env) {
  env.write(env.root() + QStringLiteral("/Version.ini"), fuzz::kVersionIni);
  env.write(env.programFile(QStringLiteral("language/english.ini")),
            "[OTHER]\n9080=head\n9081=missing\n9082=%1 of %2\n9083=foreign %1\n9084=tail\n");
  kt36::ReadVersionIni();
  kt36::installTestDataCompanions();
}

void place(const QString &path, const QByteArray &bytes, bool present) {
  QFile::remove(path);
  if (present)
    fuzz::Environment::get().write(path, bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  fuzz::Environment &env = fuzz::Environment::get();
  static const bool ready = (setUp(env), true);
  (void)ready;
  const QByteArrayList parts = fuzz::splitInput(data, size);

  kt36::resetProgramState();
  kt36::setLanguage(kt36::kLanguageEnglish);
  kt36::InitMessageTables();
  kt36::state().FactoryTestMode = parts.size() > 2 ? -1 : 0;

  const QString path = env.programFile(QStringLiteral("data/f.dat"));
  place(path, fuzz::part(parts, 0), true);
  place(kt36::companionPath(path, QStringLiteral("fre")), fuzz::part(parts, 1), parts.size() > 1);
  place(kt36::companionPath(path, QStringLiteral("ted")), fuzz::part(parts, 2), parts.size() > 2);
  place(path + QStringLiteral(".journal"), fuzz::part(parts, 3), parts.size() > 3);
  place(kt36::platform::pendingFilePath(path), fuzz::part(parts, 4), parts.size() > 4);

  // The initial-file loaders read the same format.
  kt36::LoadInitDataFile(path);
  kt36::LoadInitSettingsFile(path);

  if (kt36::ReadDataFile(path) != kt36::OpenResult::Loaded)
    return 0;
  kt36::IsDataChanged();
  kt36::ProgramState &s = kt36::state();
  // A save stamps the model and version as this program writes them.
  auto stamped = std::make_unique<kt36::DataFileType>(s.SavedData);
  stamped->Model.assignAscii(s.ModelName);
  stamped->Version.assignAscii(kt36::kSoftwareVersion);
  const QByteArray loaded = kt36::encodeDataFile(*stamped) +
                            kt36::encodeChannelFile(s.SavedChannelList, s.SavedData.ChannelCount);
  kt36::SetCommData(kt36::radioImage());

  const QString again = env.programFile(QStringLiteral("data/again.dat"));
  s.WorkingData = s.SavedData;
  s.ChannelList = s.SavedChannelList;
  if (!kt36::WriteDataFile(again) || kt36::ReadDataFile(again) != kt36::OpenResult::Loaded)
    std::abort(); // an accepted file must save and open again
  const QByteArray reopened = kt36::encodeDataFile(s.SavedData) +
                              kt36::encodeChannelFile(s.SavedChannelList, s.SavedData.ChannelCount);
  if (reopened != loaded)
    std::abort(); // ... to the same data
  return 0;
}
