/*
 * Fills the working data held in state() with default values and builds new channel records.
 * InitAllData runs the block setters, empties the channel list, appends the default channels and
 * ends with LoadInitFile, so that an initial file can replace what the setters wrote. Some setters
 * start from a fresh record and others from a copy of the current block, which decides what
 * survives a reset. Reading the files is left to two loaders installed from elsewhere.
 */
#include "core/defaults.h"

#include "core/channels.h"
#include "core/freq.h"
#include "core/state.h"
#include "core/tables.h"
#include "platform/numeric.h"
#include "platform/paths.h"
#include "platform/standing.h"

namespace kt36 {

namespace {

// A function-local static is built on first use, so a loader can be installed whatever the order
// in which static objects are initialised. It stays empty until then.
InitFileLoader &initDataFileLoader() {
  static InitFileLoader loader;
  return loader;
}

InitFileLoader &initSettingsFileLoader() {
  static InitFileLoader loader;
  return loader;
}

RadioSettingsType &radioSettings() {
  return state().WorkingData.RadioSettings;
}

// The index is not checked, so `at` plus the number of values must stay within N. Each value is
// cut to its low byte.
template <std::size_t N>
void setBytes(std::array<byte, N> &bytes, std::size_t at, std::initializer_list<int> values) {
  for (int v : values)
    bytes[at++] = static_cast<byte>(v);
}

// The middle of a band as "000.0000": the high limit rounded to whole MHz.
QString midBandText(int band) {
  // Only the high limit is rounded: limits 136 and 173.9875 give (174 + 136) / 2 = 155, the text
  // "155.0000".
  const ProgramState &s = state();
  const double high = static_cast<double>(platform::roundHalfEven(s.RxHighLimit[band]));
  return platform::formatNumber((high + s.RxLowLimit[band]) / 2.0, QStringLiteral("000.0000"));
}

// The fields every new channel record shares.
ChannelRecord newChannelRecord(int slot) {
  // RxFreq is left for the caller to fill; fields not named here keep the record's own initial
  // values.
  ChannelRecord r;
  r.Slot = static_cast<int16>(slot);
  r.Valid = 1;
  r.Offset.assign("000000000");
  r.Name.setNul();
  r.CustomCtcss = kDefaultCustomCtcss;
  r.PttIdCode.assign("00000");
  return r;
}

// A record's position is independent of its Slot: it goes to index `count`, just behind the
// channels in use, and raising ChannelCount makes it part of the list. A refusal changes nothing.
bool appendChannel(const ChannelRecord &record) {
  ProgramState &s = state();
  const int count = UsedChannelCount();
  if (count >= kMaxChannels || ChannelExists(record.Slot))
    return false;
  s.ChannelList[static_cast<std::size_t>(count)] = record;
  s.WorkingData.ChannelCount = static_cast<int16>(count + 1);
  return true;
}

} // namespace

void SetDtmfDefaults() {
  DtmfType d;
  for (auto &code : d.Codes)
    code.Digits.assign("");
  d.PttIdBegin.Digits.assign("");
  d.PttIdEnd.Digits.assign("");
  d.KillCode.Digits.assign("");
  d.StunCode.Digits.assign("");
  d.SendTime = 1;
  d.PttIdMode = 3;
  d.OwnId.assign("000");
  d.Separator = 14;
  d.GroupCode = 10;
  d.FirstDigitDelay = 20;
  d.PreSendDelay = 20;
  d.PostSendDelay = 20;
  d.PauseTime = 10;
  radioSettings().DtmfData = d;
}

void SetTwoToneDefaults() {
  TwoToneHeaderType h = radioSettings().TwoToneData.Header;
  // Decode tones 321.7 and 928.1 Hz with their dividers; tones A..D 321.7,
  // 928.1, 626.5 and 2043.8 Hz (low byte first); durations 0.5, 0.5, 1.0 s.
  setBytes(h.Bytes, 0, {12, 145, 36, 65, 0, 58, 72, 20, 52, 0, 0, 0});
  // Low byte first, in 0.1 Hz: 145, 12 is 12 * 256 + 145 = 3217, so 321.7 Hz. The durations count
  // 0.1 s, 10 being 1.0 s.
  setBytes(h.Bytes, 12, {145, 12, 65, 36, 121, 24, 214, 79, 5, 5, 10, 0});
  radioSettings().TwoToneData.Header = h;
}

void SetToneListDefaults() {
  TwoToneType two = radioSettings().TwoToneData;
  for (auto &entry : two.Entries) {
    entry.Empty = 1;
    entry.Bytes.fill(0);
  }
  // Must follow the loop, which marks every entry empty and clears its bytes.
  two.Entries[0].Empty = 0;
  // High byte first, unlike tones A..D in the header: the dividers 58 * 256 + 72 = 14920 and 20 *
  // 256 + 52 = 5172, then the tones 3217 and 9281 in 0.1 Hz. Divider times frequency is about
  // 4,800,000 for both, so a changed tone needs a new divider.
  setBytes(two.Entries[0].Bytes, 0, {58, 72, 20, 52, 12, 145, 36, 65});
  radioSettings().TwoToneData = two;

  Tone5Type t = radioSettings().Tone5Data;
  t.Tone5Spare = 0;
  t.DecodeResponse = 0;
  t.Standard = 0;
  t.OwnIdLength = 0;
  t.TonePeriod = 70;
  t.OwnId.setNul();
  t.DecodeTime = 0;
  t.DelayA = 20;
  t.DelayB = 20;
  t.ExtraTime = 10;
  t.FirstDigitDelay = 20;
  t.PauseTime = 20;
  t.PauseCode = 0;
  t.PauseDelay = 20;
  t.SideTone = 0;
  t.AniSeparator = 13;
  for (auto &info : t.InfoCodes) {
    info.Function = 0;
    info.Response = 0;
    info.CodeLength = 0;
    info.Code.setNul();
  }
  for (auto &code : t.CallList) {
    code.Empty = 1;
    code.CodeSpare = 0;
    code.Standard = 0;
    code.DigitCount = 0;
    code.Period = 70;
    code.Digits.assign("");
  }
  // The ZVEI1 digit frequencies in 0.1 Hz, digits 0..F.
  t.UserToneFreq = {24000, 10600, 11600, 12700, 14000, 15300, 16700, 18300,
                    20000, 22000, 28000, 8100,  9700,  8850,  26000, 9300};
  radioSettings().Tone5Data = t;
  // Held in WorkingData outside the 5-Tone record, so assigning the record does not reset it.
  state().WorkingData.Tone5DecodeTime = 2;
}

void SetOptionDefaults() {
  OptionType o;
  o.PowerOnText.setNul();
  radioSettings().OptionData = o;
  state().WorkingData.OptPf1Key = 0;
  state().WorkingData.OptRadioFlag = 0;
}

void SetScanDefaults() {
  ScanType scan;
  scan.LookBackTimeA = 5;
  scan.LookBackTimeB = 5;
  // Carried over before the fresh record replaces the block; without this line a reset would lose
  // it.
  scan.WaitTime = radioSettings().ScanData.WaitTime;
  radioSettings().ScanData = scan;
}

void SetAlertDefaults() {
  AlertType alert;
  alert.LoneWorkerTime = 1;
  alert.PreAlertTime = 5;
  radioSettings().AlertData = alert;
}

void SetCommBookDefaults() {
  auto &book = state().WorkingData.CommBook;
  for (std::size_t i = 0; i < book.size(); ++i) {
    book[i].Index = static_cast<int16>(i);
    book[i].CallId.setNul();
    book[i].Name.setNul();
  }
}

void SetFmDefaults() {
  auto &fm = state().WorkingData.FmChannels;
  for (std::size_t i = 0; i < fm.size(); ++i) {
    fm[i].Number = static_cast<int16>(i + 1);
    fm[i].Used = 0;
    fm[i].Frequency.assign("00000000");
  }
  // These two entries are set after the loop, which would otherwise clear them again.
  for (std::size_t i : {std::size_t{0}, std::size_t{kFmVfo}}) {
    fm[i].Used = 1;
    fm[i].Frequency.assign("01080000");
  }
}

void SetAllDefaults() {
  SetDtmfDefaults();
  SetTwoToneDefaults();
  SetToneListDefaults();
  SetOptionDefaults();
  SetScanDefaults();
  SetAlertDefaults();
  SetCommBookDefaults();
}

void InitAllData() {
  ProgramState &s = state();
  s.RadioKilled = 0;
  s.RadioStunned = 0;
  s.ChannelClipValid.fill(0);
  s.UntitledFlag = -1;
  s.DataFilePath = QStringLiteral("new.dat");
  s.CommBookFilePath = QStringLiteral("new.cb");
  SetAllDefaults();
  // Must come before CreateDefaultChannels: appendChannel refuses occupied slots, so old channels
  // would stay in place of the defaults.
  s.WorkingData.ChannelCount = 0;
  SetFmDefaults();
  CreateDefaultChannels();
  LoadInitFile();
}

void InitEmbeddedInfo() {
  InitEmbeddedInfo(QDate::currentDate());
}

void InitEmbeddedInfo(const QDate &today) {
  EmbeddedInfoType e;
  const std::string ymd = today.toString(QStringLiteral("yyyyMMdd")).toStdString();
  const std::string month = today.toString(QStringLiteral("MM")).toStdString();
  // An unambiguous date that fits the 16-character fields, ended by a NUL as
  // the radio's own dates are.
  std::string date = today.toString(Qt::ISODate).toStdString();
  date.push_back('\0');
  e.BandCode = 0;
  // Eight date digits and eight fixed ones make 16 characters.
  e.SerialNumber.assign(ymd + "00000001");
  e.ProductionDate.assign(date);
  e.MaintainedDate.assign(date);
  e.StockDate.assign(date);
  e.SellDate.assign(date);
  e.ManufactureCode.assign(month + "-1-E-1");
  e.UserCode.assign("001A");
  e.DealerCode.setNul();
  e.Seller.setNul();
  e.Description.setNul();
  e.Version = "V1.00";
  e.AreaCode.clear();
  e.Model = kModelName.toStdString();
  state().EmbeddedInfo = e;
}

bool NewChannelAt(int slot, const QString &rxText) {
  const auto value = platform::parseNumber(rxText);
  if (!value)
    return false;
  ChannelRecord r = newChannelRecord(slot);
  r.ScanFlag = 1;
  // Formatting first rounds to four decimals, so "155.00004" is stored as 155.0000.
  r.RxFreq.assignAscii(
      FreqTextToStored(platform::formatNumber(*value, QStringLiteral("000.0000"))));
  r.En_CTCSS = 20; // 127.3 Hz
  r.De_CTCSS = 20;
  return appendChannel(r);
}

void CreateDefaultChannels() {
  const QString uhf = midBandText(0);
  const QString vhf = midBandText(1);
  NewChannelAt(kFirstShownSlot, uhf);
  NewChannelAt(kFirstShownSlot + 1, vhf);
  // The results are ignored: a slot that already has a channel keeps it.
  for (int slot = kSlotPL1; slot <= kSlotVFO2; ++slot)
    NewChannelAt(slot, (slot - kSlotPL1) % 2 == 0 ? uhf : vhf);
}

bool NewChannelMidBand(int slot) {
  // A fresh record rather than the stale one left at this position by a
  // delete: that one would pass on DCS bit-8 flags and spares of a channel
  // that no longer exists.
  const ProgramState &s = state();
  ChannelRecord r = newChannelRecord(slot);
  // The high limit is not rounded here, unlike in midBandText: 400 and 479.99 give 439.9950, not
  // 440.0000.
  r.RxFreq.assignAscii(FreqTextToStored(platform::formatNumber(
      (s.RxHighLimit[0] + s.RxLowLimit[0]) / 2.0, QStringLiteral("000.0000"))));
  return appendChannel(r);
}

void setInitDataFileLoader(InitFileLoader loader) {
  initDataFileLoader() = std::move(loader);
}

void setInitSettingsFileLoader(InitFileLoader loader) {
  initSettingsFileLoader() = std::move(loader);
}

QString InitFilePath(const QString &model, int bandPlanIndex) {
  return platform::programFile(QStringLiteral("Init/") + model + QLatin1Char('_') +
                               QString::number(bandPlanIndex) + QStringLiteral(".dat"));
}

void LoadInitFile() {
  const ProgramState &s = state();
  const QString own = InitFilePath(s.ModelName, s.BandPlanIndex);
  if (platform::lookUp(own).exists()) {
    // Calling an empty std::function throws, hence the test.
    if (initDataFileLoader())
      initDataFileLoader()(own);
    // Returns even when the load failed: the fallback serves only a missing file, not a damaged
    // one.
    return;
  }
  // Only an existing fallback is read: a missing one would otherwise read as a
  // record of zeros and wipe every default.
  const QString fallback = InitFilePath(kModelName, kDefaultBandPlanIndex);
  if (platform::lookUp(fallback).exists() && initSettingsFileLoader())
    initSettingsFileLoader()(fallback);
}

} // namespace kt36
