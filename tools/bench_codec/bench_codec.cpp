// Encodes the records into a full radio image and decodes it back. Both run
// once per write or read of the radio and must stay negligible next to the
// transfer itself (about 900 blocks at 9600 baud).

#include "core/defaults.h"
#include "core/state.h"
#include "link/commdata.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

using namespace kt36;

// Every list full: 205 channels, 100 FM presets, 32 2-Tone entries, 100 call
// list codes of 40 digits, 128 book entries.
void fillFullData() {
  resetProgramState();
  SetAllDefaults();
  ProgramState &st = state();
  DataFileType &d = st.WorkingData;
  int count = 0;
  for (int slot = kFirstShownSlot; slot <= kLastSlot; ++slot) {
    ChannelRecord &r = st.ChannelList[count++];
    r.Slot = static_cast<int16>(slot);
    r.Valid = 1;
    r.ScanFlag = static_cast<int16>(slot % 2);
    char freq[16];
    std::snprintf(freq, sizeof freq, "04%02d%05d", slot % 100, slot * 125);
    r.RxFreq.assign(freq);
    r.Offset.assign("000500000");
    r.Name.assign("CH" + std::to_string(slot));
    r.En_CTC_Type = 2;
    r.En_CDCSS = static_cast<int16>(slot * 2);
    r.De_CTC_Type = 1;
    r.De_CTCSS = 20;
    r.CustomCtcss = 1511;
    r.PttIdCode.assign("00000");
  }
  d.ChannelCount = static_cast<int16>(count);
  for (int i = 0; i < kFmEntries; ++i) {
    d.FmChannels[i].Number = static_cast<int16>(i + 1);
    d.FmChannels[i].Used = 1;
    d.FmChannels[i].Frequency.assign("0" + std::to_string(8800000 + i * 1000));
  }
  for (auto &e : d.RadioSettings.TwoToneData.Entries) {
    e.Empty = 0;
    e.Name.assign("TONE");
  }
  for (auto &c : d.RadioSettings.Tone5Data.CallList) {
    c.Empty = 0;
    c.DigitCount = 40;
    c.Period = 70;
    c.Digits.assign(std::string(40, '5'));
    c.Name.assign("CALL");
  }
  for (int a = 0; a < kCommBookEntries; ++a) {
    d.CommBook[a].Index = static_cast<int16>(a);
    d.CommBook[a].CallId.assign(std::to_string(10000 + 7 * a));
    d.CommBook[a].Name.assign("NAME");
  }
}

void BM_EncodeFullImage(benchmark::State &bench) {
  fillFullData();
  const ProgramState records = state();
  RadioImage image;
  for (auto _ : bench) {
    InitRadioImage(image);
    if (!SetCommData(image))
      bench.SkipWithError("encoding failed");
    benchmark::DoNotOptimize(image.bytes.data());
  }
  state() = records;
}
BENCHMARK(BM_EncodeFullImage);

void BM_DecodeFullImage(benchmark::State &bench) {
  fillFullData();
  RadioImage image;
  InitRadioImage(image);
  if (!SetCommData(image))
    bench.SkipWithError("encoding failed");
  for (auto _ : bench) {
    GetCommData(image);
    benchmark::DoNotOptimize(state().WorkingData.ChannelCount);
  }
}
BENCHMARK(BM_DecodeFullImage);

} // namespace

BENCHMARK_MAIN();
