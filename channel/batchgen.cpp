#include "channel/batchgen.h"

#include "channel/batchflags.h"
#include "core/channels.h"
#include "core/defaults.h"
#include "core/formhelpers.h"
#include "core/freq.h"
#include "core/state.h"
#include "core/tables.h"
#include "core/uihooks.h"
#include "platform/numeric.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <utility>

namespace kt36 {

using platform::formatNumber;
using platform::parseNumber;
using platform::roundHalfEven;
using platform::shortestText;

namespace {

constexpr double kUnitsPerMHz = 100000.0; // 10 Hz units in a MHz
constexpr double kMHzPerKHz = 0.001;
constexpr int kNameWidth = 6; // characters of a channel name and of the start-ID box
const QString kShownFreqPattern = QStringLiteral("000.00000");
const QString kBoxFrequencyPattern = QStringLiteral("#0.00000");

// Spacing list positions ("25KHz", "20KHz", "12.5KHz") to the Bandwidth the
// channel dialog and the grid read (0 25 kHz, 1 12.5 kHz, 2 20 kHz).
constexpr std::array<int, 3> kBandwidthOfSpacing = {0, 2, 1};

bool itemOn(BatchItem item) {
  return state().BatchFlags[static_cast<std::size_t>(item)] != 0;
}

long long unitsOf(const QString &shownMHz) {
  return roundHalfEven(parseNumber(shownMHz).value_or(0.0) * kUnitsPerMHz);
}

QString shownFromUnits(long long units, const QString &pattern) {
  return formatNumber(static_cast<double>(units) / kUnitsPerMHz, pattern);
}

// A list position as stored: a list with nothing chosen stores its first entry.
int16 listValue(int position) {
  return static_cast<int16>(std::clamp(position, 0, 0x7FFF));
}

int16 checkValue(bool checked) {
  return checked ? 1 : 0;
}

// The first and last slot of the range, ascending whatever order the bounds
// were typed in.
std::pair<int, int> rangeSlots(BatchInputs &in) {
  in.firstChannel = RangeBoxText(in.firstChannel);
  in.lastChannel = RangeBoxText(in.lastChannel);
  if (in.allChannels)
    return {kFirstShownSlot, kLastMemorySlot};
  int first = ValOrDefault(in.firstChannel, 1) + 1;
  int last = ValOrDefault(in.lastChannel, 1) + 1;
  if (last < first)
    std::swap(first, last);
  return {first, last};
}

// The boxes of the items switched on, in the order the dialog's own leaving
// of them would run.
void normaliseBoxes(BatchInputs &in) {
  auto normalise = [&in](int box) { NormaliseBatchBox(in.boxes, box); };
  if (itemOn(BatchRxFreq)) {
    normalise(BoxRxStart);
    normalise(BoxRxStep);
  }
  if (itemOn(BatchTxFreq)) {
    if (in.txRule == BatchTxRule::ByOffset) {
      normalise(BoxOffset);
    } else if (in.txRule == BatchTxRule::ByStartFrequency) {
      normalise(BoxTxStart);
      normalise(BoxTxStep);
    }
  }
  if (itemOn(BatchDecodeTone))
    normalise(BoxDecodeInterval);
  if (itemOn(BatchEncodeTone))
    normalise(BoxEncodeInterval);
  if (itemOn(BatchName)) {
    normalise(BoxNamePrefix);
    if (in.numericId) {
      normalise(BoxStartId);
      normalise(BoxIdStep);
    }
  }
  if (itemOn(BatchCustomCtcss))
    in.customTone = NormalizeCtcssText(in.customTone);
}

// Deletes the memory channels outside the range (channel "0" included). The
// last memory channel is refused by DeleteChannel, with its message, and
// stays; the special slots are never touched.
void clearOutside(int first, int last) {
  auto &list = state().ChannelList;
  int i = 0;
  while (i < UsedChannelCount()) {
    const int slot = list[static_cast<std::size_t>(i)].Slot;
    const bool outside = (slot < first || slot > last) && slot <= kLastMemorySlot;
    if (outside && DeleteChannel(slot))
      continue; // the next record moved into this place
    ++i;
  }
}

// Everything an Apply reads from the inputs, read once.
struct Plan {
  double rxStart = 0;
  double rxStep = 0;
  long long offsetUnits = 0;
  double txStart = 0;
  double txStep = 0;
  long long decodeInterval = 0;
  long long encodeInterval = 0;
  QString prefix;
  int idDigits = 0;
  long long startId = 0;
  long long idStep = 0;
  int16 customTone = kDefaultCustomCtcss;
  QStringList tones;
};

Plan planOf(const BatchInputs &in) {
  const BatchBoxTexts &b = in.boxes;
  Plan p;
  p.rxStart = parseNumber(b[BoxRxStart]).value_or(0.0);
  p.rxStep = parseNumber(b[BoxRxStep]).value_or(0.0);
  p.offsetUnits = unitsOf(b[BoxOffset]);
  p.txStart = parseNumber(b[BoxTxStart]).value_or(0.0);
  p.txStep = parseNumber(b[BoxTxStep]).value_or(0.0);
  p.decodeInterval = ValOrDefault(b[BoxDecodeInterval], 0);
  p.encodeInterval = ValOrDefault(b[BoxEncodeInterval], 0);
  p.idDigits = static_cast<int>(std::min<qsizetype>(b[BoxStartId].size(), kNameWidth));
  p.startId = ValOrDefault(b[BoxStartId], 0);
  p.idStep = ValOrDefault(b[BoxIdStep], 0);
  p.prefix = b[BoxNamePrefix];
  if (in.numericId) {
    // The number keeps all its digits; the prefix gives way.
    p.prefix.truncate(kNameWidth - p.idDigits);
  }
  p.customTone = static_cast<int16>(
      roundHalfEven(parseNumber(NormalizeCtcssText(in.customTone)).value_or(0.0) * 10.0));
  p.tones = CombinedToneList();
  return p;
}

// A receive frequency in digits: the transmit item has something to count from.
bool hasReceiveFrequency(const ChannelRecord &r) {
  return platform::isAsciiDigits(r.RxFreq.asciiText());
}

void applyTransmit(ChannelRecord &r, const BatchInputs &in, const Plan &p, int k) {
  if (in.txRule == BatchTxRule::Default) {
    r.ShiftDir = 0;
    r.Offset.assignAscii(FreqTextToStored(QStringLiteral("0")));
    return;
  }
  const QString rx = StoredFreqToText(r.RxFreq.asciiText());
  const long long rxUnits = unitsOf(rx);
  QString tx;
  if (in.txRule == BatchTxRule::ByOffset) {
    const long long txUnits =
        in.offsetSubtracted ? rxUnits - p.offsetUnits : rxUnits + p.offsetUnits;
    tx = shownFromUnits(txUnits, kShownFreqPattern);
  } else {
    const double delta = p.txStep * k * kMHzPerKHz;
    tx = shortestText(in.txDecrement ? p.txStart - delta : p.txStart + delta);
  }
  const long long d = unitsOf(TxTextToValid(tx, false)) - rxUnits;
  r.ShiftDir = d > 0 ? 2 : d < 0 ? 1 : 0;
  applyClampedOffset(r, OffsetAfterTxClamp(shownFromUnits(std::llabs(d), kBoxFrequencyPattern), rx,
                                           r.ShiftDir, false));
}

// The list position of a tone item for the k-th slot of the range.
int tonePosition(const BatchToneWalk &walk, long long interval, int k, const BatchRandom &random) {
  constexpr long long n = kCombinedToneCount;
  if (walk.random) {
    // A draw outside [0, 1) (or no number at all) still picks an item.
    const double r = random();
    if (!(r > 0.0))
      return 0;
    if (r >= 1.0)
      return static_cast<int>(n - 1);
    return static_cast<int>(std::min<long long>(static_cast<long long>(std::floor(n * r)), n - 1));
  }
  const long long moved = walk.decrement ? walk.start - interval * k : walk.start + interval * k;
  return static_cast<int>(((moved % n) + n) % n);
}

// The tone that governs squelch is the decode tone while reverse is off and
// the encode tone while it is on: a tone there asks for mode 1, none drops it.
void squelchAfterTone(ChannelRecord &r, bool decodeSide) {
  const bool governs = decodeSide ? r.Reverse == 0 : r.Reverse == 1;
  if (!governs)
    return;
  const int16 type = decodeSide ? r.De_CTC_Type : r.En_CTC_Type;
  if (type != 0)
    r.SquelchMode = 1;
  else if (r.SquelchMode == 1)
    r.SquelchMode = 0;
}

void applyDecodeTone(ChannelRecord &r, const BatchInputs &in, const Plan &p, int k,
                     const BatchRandom &random) {
  const int n = tonePosition(in.decode, p.decodeInterval, k, random);
  ParseToneText(p.tones.value(n), n, r.De_CTC_Type, r.De_CTCSS, r.De_CDCSS, r.De_DcsInvert);
  squelchAfterTone(r, true);
}

void applyEncodeTone(ChannelRecord &r, const BatchInputs &in, const Plan &p, int k,
                     const BatchRandom &random) {
  if (in.encodeEqualsDecode) {
    r.En_CTC_Type = r.De_CTC_Type;
    r.En_CTCSS = r.De_CTCSS;
    r.En_CDCSS = r.De_CDCSS;
    r.En_DcsInvert = r.De_DcsInvert;
  } else {
    const int n = tonePosition(in.encode, p.encodeInterval, k, random);
    ParseToneText(p.tones.value(n), n, r.En_CTC_Type, r.En_CTCSS, r.En_CDCSS, r.En_DcsInvert);
  }
  squelchAfterTone(r, false);
}

void applyName(ChannelRecord &r, const BatchInputs &in, const Plan &p, int k) {
  QString name = p.prefix;
  if (in.numericId) {
    long long modulus = 1;
    for (int i = 0; i < p.idDigits; ++i)
      modulus *= 10;
    const long long moved = in.idDecrement ? p.startId - p.idStep * k : p.startId + p.idStep * k;
    const long long id = ((moved % modulus) + modulus) % modulus;
    name += QString::number(id).rightJustified(p.idDigits, QLatin1Char('0'));
  }
  r.Name.assign(channelNameBytes(name));
}

void applyReverse(ChannelRecord &r, const BatchInputs &in) {
  r.Reverse = checkValue(in.checks[CheckReverse]);
  if (r.Reverse > 0) {
    if (r.TalkAround > 0)
      r.TalkAround = 0;
    r.SquelchMode = r.En_CTC_Type != 0 ? 1 : 0;
  } else {
    r.SquelchMode = r.De_CTC_Type != 0 ? 1 : 0;
  }
}

// The chosen squelch mode where the channel has what it needs: a tone for
// mode 1, signalling for mode 2, both for modes 3 and 4; otherwise mode 0.
void applySquelchMode(ChannelRecord &r, const BatchInputs &in) {
  const int m = listValue(in.squelchMode);
  const bool tone = (r.Reverse == 0 ? r.De_CTC_Type : r.En_CTC_Type) != 0;
  const bool signal = r.OptSignal != 0;
  bool met = true;
  if (m == 1)
    met = tone;
  else if (m == 2)
    met = signal;
  else if (m == 3 || m == 4)
    met = tone && signal;
  r.SquelchMode = static_cast<int16>(met ? m : 0);
}

void applyChannel(ChannelRecord &r, const BatchInputs &in, const Plan &p, int k,
                  const BatchRandom &random) {
  if (itemOn(BatchTxFreq) && hasReceiveFrequency(r))
    applyTransmit(r, in, p, k);
  // "Same as RX" is simplex whatever the receive frequency, also one the
  // radio receives on but cannot transmit on; a kept or computed split is
  // brought into the transmit bands.
  const bool simplex = itemOn(BatchTxFreq) && in.txRule == BatchTxRule::Default;
  if ((itemOn(BatchRxFreq) || itemOn(BatchTxFreq)) && !simplex)
    keepTxInBands(r);
  if (itemOn(BatchDecodeTone))
    applyDecodeTone(r, in, p, k, random);
  if (itemOn(BatchEncodeTone))
    applyEncodeTone(r, in, p, k, random);
  if (itemOn(BatchName))
    applyName(r, in, p, k);
  if (itemOn(BatchStep))
    r.StepIndex = listValue(in.step);
  if (itemOn(BatchSpacing))
    r.Bandwidth = static_cast<int16>(BandwidthOfBatchSpacing(in.spacing));
  if (itemOn(BatchPower))
    r.Power = listValue(in.power);
  if (itemOn(BatchOptSignal)) {
    r.OptSignal = listValue(in.signalling);
    r.DtmfCodeIndex = static_cast<int16>(NumberFromText(in.dtmfMemory, 1, QStringLiteral("M")) - 1);
    r.TwoToneIndex = NumberFromText(in.twoToneEntry, 0, QString());
    r.FiveToneIndex = NumberFromText(in.fiveToneEntry, 0, QString());
  }
  if (itemOn(BatchReverse))
    applyReverse(r, in);
  if (itemOn(BatchSquelchMode))
    applySquelchMode(r, in);
  if (itemOn(BatchDtmfPttId)) {
    r.DtmfPttId = listValue(in.dtmfPttId);
    if (r.DtmfPttId > 0 && r.FiveTonePttId > 0)
      r.FiveTonePttId = 0;
  }
  if (itemOn(BatchScrambler))
    r.Scrambler = listValue(in.scrambler);
  if (itemOn(BatchBusyLock))
    r.BusyLock = listValue(in.busyLock);
  if (itemOn(BatchTxInhibit))
    r.TxInhibit = checkValue(in.checks[CheckTxInhibit]);
  if (itemOn(BatchCompander))
    r.Compander = checkValue(in.checks[CheckCompander]);
  if (itemOn(BatchScanSkip))
    r.ScanFlag = checkValue(in.checks[CheckScanSkip]);
  if (itemOn(BatchTalkAround)) {
    r.TalkAround = checkValue(in.checks[CheckTalkAround]);
    if (r.TalkAround > 0 && r.Reverse > 0)
      r.Reverse = 0;
  }
  if (itemOn(BatchCustomCtcss))
    r.CustomCtcss = p.customTone;
}

// The positions, as text, of the signalling entries in use.
template <class Entries> QStringList positionsInUse(const Entries &entries) {
  QStringList list;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].Empty == 0)
      list << QString::number(i);
  }
  return list;
}

} // namespace

// ---- Lists ----------------------------------------------------------------------

QStringList BatchSpacingList() {
  return {QStringLiteral("25KHz"), QStringLiteral("20KHz"), QStringLiteral("12.5KHz")};
}

int BandwidthOfBatchSpacing(int position) {
  if (position < 0 || position >= static_cast<int>(kBandwidthOfSpacing.size()))
    return kBandwidthOfSpacing[0];
  return kBandwidthOfSpacing[static_cast<std::size_t>(position)];
}

QStringList DtmfMemoryList() {
  QStringList list;
  const auto &codes = state().WorkingData.RadioSettings.DtmfData.Codes;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (codes[i].Length > 0)
      list << QStringLiteral("M%1").arg(i + 1);
  }
  return list;
}

QStringList TwoToneEntryList() {
  return positionsInUse(state().WorkingData.RadioSettings.TwoToneData.Entries);
}

QStringList FiveToneEntryList() {
  return positionsInUse(state().WorkingData.RadioSettings.Tone5Data.CallList);
}

BatchInputs BatchInputsAtOpening() {
  const ProgramState &s = state();
  BatchInputs in;
  BatchBoxTexts &b = in.boxes;
  b[BoxRxStart] = formatNumber(s.RxLowLimit[0], kBoxFrequencyPattern);
  b[BoxRxStep] = QStringLiteral("0");
  b[BoxOffset] = QStringLiteral("0.00000");
  b[BoxTxStart] = formatNumber(s.TxLowLimit[0], kBoxFrequencyPattern);
  for (const int box : {BoxTxStep, BoxDecodeInterval, BoxEncodeInterval, BoxStartId, BoxIdStep})
    b[static_cast<std::size_t>(box)] = QStringLiteral("0");
  in.dtmfMemory = DtmfMemoryList().value(0);
  in.twoToneEntry = TwoToneEntryList().value(0);
  in.fiveToneEntry = FiveToneEntryList().value(0);
  return in;
}

// ---- Random source ----------------------------------------------------------------

BatchRandom clockSeededRandom() {
  const auto seed = static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
  auto engine = std::make_shared<std::mt19937_64>(seed);
  return [engine] { return std::generate_canonical<double, 53>(*engine); };
}

// ---- The generator -------------------------------------------------------------------

void ApplyBatch(BatchInputs &inputs, const BatchRandom &random) {
  const BatchRandom draw = random ? random : clockSeededRandom();
  const auto [first, last] = rangeSlots(inputs);
  normaliseBoxes(inputs);
  if (inputs.clearOutside)
    clearOutside(first, last);

  const Plan plan = planOf(inputs);
  auto &list = state().ChannelList;
  for (int slot = first; slot <= last; ++slot) {
    const int k = slot - first;
    int idx = FindChannelIndex(slot);
    if (itemOn(BatchRxFreq)) {
      const double delta = plan.rxStep * k * kMHzPerKHz;
      const QString rx = RxTextToValid(
          shortestText(inputs.rxDecrement ? plan.rxStart - delta : plan.rxStart + delta), false);
      if (idx < 0 && NewChannelAt(slot, rx))
        idx = FindChannelIndex(slot);
      // A new channel too keeps every digit of its frequency.
      if (idx >= 0)
        list[static_cast<std::size_t>(idx)].RxFreq.assignAscii(FreqTextToStored(rx));
    }
    if (idx < 0)
      continue;
    applyChannel(list[static_cast<std::size_t>(idx)], inputs, plan, k, draw);
  }
  ui::ReShowListByData();
}

} // namespace kt36
