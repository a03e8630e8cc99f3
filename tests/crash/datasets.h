#pragma once

// The two data sets the save-kill test saves in turn: they differ in the
// `.dat` record and in the number and contents of the channels, so a pair
// made of one set's `.dat` and the other's `.fre` is told from both.

#include "core/datafiles.h"
#include "core/state.h"

#include <memory>

namespace savekill {

struct DataSet {
  kt36::DataFileType data;
  kt36::ChannelArray channels{};
};

// Data set 0 (3 channels) or 1 (all default channels), built from the
// program's own new data.
inline std::unique_ptr<DataSet> makeDataSet(int which) {
  auto set = std::make_unique<DataSet>();
  const kt36::DataFileBytes files = kt36::makeNewDataFiles(1);
  set->data = kt36::decodeDataFile(files.dat);
  const int defaults = static_cast<int>(files.fre.size() / kt36::kFreRecordSize);
  for (int i = 0; i < defaults; ++i)
    set->channels[static_cast<std::size_t>(i)] =
        kt36::decodeChannelRecord(files.fre, static_cast<qsizetype>(i) * kt36::kFreRecordSize);
  set->data.ChannelCount = static_cast<kt36::int16>(which == 0 ? 3 : defaults);
  for (int i = 0; i < set->data.ChannelCount; ++i)
    set->channels[static_cast<std::size_t>(i)].Name.assign(which == 0 ? "AAAAAA" : "BBBBBB");
  set->data.RadioSettings.OptionData.Tot = static_cast<kt36::int16>(which == 0 ? 1 : 7);
  return set;
}

// Makes a data set the working data, as an editor would.
inline void useDataSet(const DataSet &set) {
  kt36::ProgramState &s = kt36::state();
  s.ModelName = QStringLiteral("KT-36");
  s.BandPlanIndex = 1;
  s.WorkingData = set.data;
  s.ChannelList = set.channels;
}

// The `.dat` and `.fre` bytes a data set is saved as.
inline QByteArray savedBytes(const kt36::DataFileType &data, const kt36::ChannelArray &channels) {
  return kt36::encodeDataFile(data) + kt36::encodeChannelFile(channels, data.ChannelCount);
}

} // namespace savekill
