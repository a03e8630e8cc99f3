#include "channel/batchflags.h"

#include "core/startup.h"
#include "core/state.h"
#include "platform/standing.h"

#include <QFile>

#include <algorithm>

namespace kt36 {

void SetBatchFlagDefaults() {
  std::copy(kBatchFlagDefaults.begin(), kBatchFlagDefaults.end(), state().BatchFlags.begin());
}

void LoadBatchFlags() {
  auto &flags = state().BatchFlags;
  const QString path = batchFlagsFile();
  const platform::NameLookUp there = platform::lookUp(path);
  // Whatever the file cannot give (it is unreadable, or shorter than the
  // record) keeps its default: a damaged file never switches every item off.
  SetBatchFlagDefaults();
  if (there.isFile()) {
    if (const auto bytes = platform::readFileBytes(path, kBatchItemCount))
      std::copy(bytes->begin(), bytes->end(), flags.begin());
  } else if (there.isMissing()) {
    if (!SaveBatchFlags())
      return;
  }
  // Anything else under the name (a pipe, a folder) is left as it is: the
  // defaults serve, as for a file that cannot be read.
  // The compander never takes part in a batch run; the file keeps its byte
  // until the next save.
  flags[BatchCompander] = 0;
}

bool SaveBatchFlags() {
  const auto &flags = state().BatchFlags;
  const QString path = batchFlagsFile();
  // A file or a new one; a pipe opened for writing would wait for a reader.
  const platform::NameLookUp there = platform::lookUp(path);
  if (!there.isFile() && !there.isMissing())
    return false;
  QFile f(path);
  // Only the first record is replaced; further bytes of the file stay.
  if (!f.open(QIODevice::ReadWrite))
    return false;
  const QByteArray bytes(reinterpret_cast<const char *>(flags.data()), kBatchItemCount);
  return f.seek(0) && f.write(bytes) == bytes.size() && f.flush();
}

int IsFlagSet(std::uint8_t flag) {
  return flag != 0 ? 1 : 0;
}

} // namespace kt36
