#include "channel/batchflags.h"

#include "core/state.h"
#include "platform/paths.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace kt36 {

QString batchFlagsFile() {
  return platform::writableProgramFile(QStringLiteral("BatchFun.ini"));
}

void SetBatchFlagDefaults() {
  std::copy(kBatchFlagDefaults.begin(), kBatchFlagDefaults.end(), state().BatchFlags.begin());
}

void LoadBatchFlags() {
  auto &flags = state().BatchFlags;
  const QString path = batchFlagsFile();
  if (QFileInfo(path).isFile()) {
    // Whatever the file cannot give (it is unreadable, or shorter than the
    // record) keeps its default: a damaged file never switches every item off.
    SetBatchFlagDefaults();
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) {
      const QByteArray bytes = f.read(kBatchItemCount);
      if (f.error() == QFileDevice::NoError)
        std::copy(bytes.begin(), bytes.end(), flags.begin());
    }
  } else {
    SetBatchFlagDefaults();
    if (!SaveBatchFlags())
      return;
  }
  // The compander never takes part in a batch run; the file keeps its byte
  // until the next save.
  flags[BatchCompander] = 0;
}

bool SaveBatchFlags() {
  const auto &flags = state().BatchFlags;
  QFile f(batchFlagsFile());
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
