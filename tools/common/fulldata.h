#pragma once

// The data of a truly full file: every slot a file keeps in use, every 2-Tone
// code, the whole 5-Tone call list, the whole communication book, every DTMF
// code. The printing tests print it; tools/bench_ui opens its dialogs and
// prints over it.

#include "core/records.h"
#include "core/state.h"
#include "settings/twotone.h"

#include <QString>

namespace kt36::fulldata {

// The call-list code of entry k in the full file.
inline QString callListCode(int k) {
  return QStringLiteral("12%1C").arg(k, 2, 10, QLatin1Char('0'));
}

// The first memory channel in use that the program shows (not channel "0").
inline ChannelRecord *namedChannel() {
  ProgramState &s = state();
  for (int i = 0; i < s.WorkingData.ChannelCount && i < static_cast<int>(s.ChannelList.size());
       ++i) {
    ChannelRecord &c = s.ChannelList[static_cast<std::size_t>(i)];
    if (c.Slot >= 2 && c.Slot <= 200)
      return &c;
  }
  return nullptr;
}

// As many channels as a data file holds: every slot but that of channel "0",
// which loading drops.
inline constexpr int kFileChannels = kMaxChannels - 1;

// Every slot a file keeps in use, listed from the last slot to the first,
// their tones and signalling by turns; slot n receives on 431.nnn MHz.
inline void fillAllChannels() {
  ProgramState &s = state();
  for (int n = 0; n < kFileChannels; ++n) {
    const int slot = kMaxChannels - n;
    ChannelRecord &c = s.ChannelList[static_cast<std::size_t>(n)];
    c = ChannelRecord{};
    c.Slot = static_cast<int16>(slot);
    c.Valid = 1;
    c.RxFreq.assign(QStringLiteral("0431%1000").arg(slot, 3, 10, QLatin1Char('0')).toStdString());
    c.Offset.assign("000500000");
    c.ShiftDir = static_cast<int16>(slot % 3);
    c.Name.assign(QStringLiteral("N%1").arg(slot).toStdString());
    c.De_CTC_Type = static_cast<int16>(slot % 3);
    c.De_CTCSS = static_cast<int16>(slot % 52);
    c.De_CDCSS = static_cast<int16>(slot);
    c.De_DcsInvert = static_cast<int16>(slot % 2);
    c.OptSignal = static_cast<int16>(slot % 4);
    c.ScanFlag = 1;
  }
  s.WorkingData.ChannelCount = kFileChannels;
}

// Every block of the data in use: all 205 channels, all 32 2-Tone codes, all
// 100 call-list entries, the whole book, every DTMF code, a named first
// channel.
inline void fillFullData() {
  ProgramState &s = state();
  RadioSettingsType &r = s.WorkingData.RadioSettings;
  fillAllChannels();
  for (int k = 0; k < 32; ++k) {
    TwoToneEntryType &e = r.TwoToneData.Entries[static_cast<std::size_t>(k)];
    e.Empty = 1;
    CommitToneCell(e, 1, QStringLiteral("%1.0").arg(1000 + 10 * k));
    CommitToneCell(e, 2, QStringLiteral("%1.0").arg(2000 + 10 * k));
    CommitNameCell(e, QStringLiteral("T%1").arg(k));
  }
  for (int k = 0; k < 100; ++k) {
    Tone5CodeType &e = r.Tone5Data.CallList[static_cast<std::size_t>(k)];
    e.Empty = 0;
    e.DigitCount = 5;
    e.Digits.assign(callListCode(k).toStdString());
    e.Standard = static_cast<byte>(k % 15);
    e.Period = 70;
    e.Name.assign(QStringLiteral("C%1").arg(k).toStdString());
  }
  r.Tone5Data.SideTone = 0;
  for (int n = 0; n < 16; ++n) {
    DtmfCodeType &code = r.DtmfData.Codes[static_cast<std::size_t>(n)];
    code.Digits.assign(QStringLiteral("%1EF").arg(100 + n).toStdString());
    code.Length = 5;
  }
  r.DtmfData.KillCode.Digits.assign("9ABCD");
  r.DtmfData.KillCode.Length = 5;
  r.DtmfData.SideTone = 1;
  for (int k = 0; k < kCommBookEntries; ++k) {
    BookEntryType &e = s.WorkingData.CommBook[static_cast<std::size_t>(k)];
    e.CallId.assign(QString::number(20000 + k).toStdString());
    e.Name.assign(QStringLiteral("B%1").arg(k).toStdString());
  }
  if (ChannelRecord *channel = namedChannel())
    channel->Name.assign("CHONE");
}

} // namespace kt36::fulldata
