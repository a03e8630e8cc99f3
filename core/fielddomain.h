#pragma once

// The values a field of the radio's memory may hold, and the lists and ranges
// the editors offer for those fields. The radio's memory map
// (link/radiomap.h) declares one domain for every field beside its place, and
// the dialogs fill their lists from the same constants, so that what a list
// offers is what the check of the map accepts.

#include <QString>

#include <array>
#include <cstddef>
#include <span>

namespace kt36 {

struct ValueSpan {
  int low;
  int high;
};

// One or more spans of whole numbers, lowest first.
class FieldDomain {
public:
  constexpr FieldDomain(int low, int high) : spans_{{{low, high}}}, count_(1) {}
  constexpr FieldDomain(ValueSpan a, ValueSpan b) : spans_{{a, b}}, count_(2) {}
  constexpr FieldDomain(ValueSpan a, ValueSpan b, ValueSpan c) : spans_{{a, b, c}}, count_(3) {}
  // The positions of a list of `count` items.
  static constexpr FieldDomain positions(int count) { return {0, count - 1}; }
  // Everything `bits` bits hold.
  static constexpr FieldDomain bits(int bits) { return {0, (1 << bits) - 1}; }

  constexpr bool contains(int value) const {
    for (const ValueSpan &s : spans())
      if (value >= s.low && value <= s.high)
        return true;
    return false;
  }
  constexpr int low() const { return spans_[0].low; }
  constexpr int high() const { return spans_[count_ - 1].high; }
  // The number of values (the items of a list of positions).
  constexpr int size() const {
    int n = 0;
    for (const ValueSpan &s : spans())
      n += s.high - s.low + 1;
    return n;
  }
  constexpr std::span<const ValueSpan> spans() const {
    return std::span<const ValueSpan>(spans_.data(), count_);
  }
  // "0-8", "0, 10-15": as a message names the values.
  QString text() const;

private:
  std::array<ValueSpan, 3> spans_;
  std::size_t count_;
};

// ---- What the editors offer ---------------------------------------------------
//
// The ranges the dialogs' lists stand for, by the field they store into. A
// list of positions is FieldDomain::positions(count).

// The channel dialog and the grid's cell editors.
inline constexpr int kBandwidthCount = 3; // 25, 12.5 and (the batch editor's) 20 kHz
inline constexpr int kToneTypeCount = 3;  // none, CTCSS, DCS
inline constexpr int kSquelchModeCount = 5;
inline constexpr int kOptSignalCount = 4; // none, DTMF, 2-Tone, 5-Tone
inline constexpr int kPttIdChoiceCount = 4;
inline constexpr int kBusyLockCount = 3;

// The function options: the items of each list.
inline constexpr int kDisplayModeCount = 3;
inline constexpr int kDisplayStyleCount = 2;
inline constexpr int kSquelchLevelCount = 10;
inline constexpr int kScanTimeCount = 4;
inline constexpr int kKeyTimeCount = 5;
inline constexpr int kBacklightCount = 3;
inline constexpr int kBacklightColourCount = 3;
inline constexpr int kSubDisplayCount = 3;
inline constexpr int kSqlKeyCount = 2;
inline constexpr int kMainSelectCount = 2;
inline constexpr int kTotSteps = 27; // off, then 10 to 270 s
inline constexpr int kAutoPowerOffCount = 4;
inline constexpr int kDisplayOptionCount = 2;
inline constexpr int kBusyLockOptionCount = 3;
inline constexpr int kPowerSaveCount = 6;
inline constexpr int kToneBurstCount = 5;
inline constexpr int kVoxLevelCount = 11; // off, 1..10
inline constexpr int kVoxDelayFirstTenths = 5;
inline constexpr int kVoxDelayLastTenths = 30;
inline constexpr int kTailEliminationModeCount = 4;
inline constexpr int kPf1KeyCount = 5;
// The memory channels a channel option names (slot - 1 of the slots up to
// PU2) and the FM entries (presets 0..99, 100 the FM VFO).
inline constexpr FieldDomain kMemoryChannelOptions{0, 203};
inline constexpr FieldDomain kFmEntryOptions{0, 100};

// DTMF.
inline constexpr FieldDomain kDtmfSpecialDigitValues{10, 15}; // "A".."D", "*", "#"
inline constexpr int kDtmfGroupCodeOff = 255;
inline constexpr int kDtmfDefaultSeparator = 14; // "*"
inline constexpr int kDtmfDecodeResponseCount = 3;
inline constexpr int kDtmfMaxDelayStep = 250;
inline constexpr FieldDomain kDtmfPauseTimes{{0, 0}, {5, 75}}; // off, 5..75
inline constexpr int kDtmfSendTimeCount = 5;

// 2-Tone: the durations of the first, second and long tone in 0.1 s, the gap
// in 100 ms, the reset time in 0.1 s, the tones in 0.1 Hz.
inline constexpr FieldDomain kTwoToneDurations{5, 100};
inline constexpr FieldDomain kTwoToneGaps{0, 20};
inline constexpr FieldDomain kTwoToneResetTimes{0, 250};
inline constexpr int kTwoToneDecodeFormatCount = 15;
inline constexpr int kTwoToneDecodeResponseCount = 3;
inline constexpr int kTwoToneMinTenthsHz = 2800;  // what OK brings a tone box to
inline constexpr int kTwoToneMaxTenthsHz = 31160; // 3116 Hz

// 5-Tone.
inline constexpr int kTone5StandardCount = 15;
inline constexpr int kTone5DecodeResponseCount = 3;
inline constexpr FieldDomain kTone5Delays{1, 255};              // 10 ms units, list index + 1
inline constexpr FieldDomain kTone5ExtraTimes{{0, 0}, {5, 75}}; // off, 5..75
inline constexpr FieldDomain kTone5PauseTimes{0, 255};
inline constexpr FieldDomain kTone5PauseCodes{{0, 0}, {11, 13}, {15, 15}}; // none, B, C, D, F
inline constexpr FieldDomain kTone5DecodeTimes{0, 250};
inline constexpr FieldDomain kTone5OptionDecodeTimes{0, 200}; // Tone5DecodeTime
inline constexpr FieldDomain kTone5PauseDelays{0, 250};
inline constexpr FieldDomain kTone5AniSeparators{{0, 0}, {10, 15}}; // none, "A".."F"
inline constexpr int kTone5SideToneCount = 3;                       // clear, ticked, greyed
inline constexpr int kTone5InfoFunctionCount = 8;

// Scan: the look-back times 0.5 .. 5.0 s and the resume delays 0.1 .. 5.0 s
// by position, the wait time as the position + 2 (and 0, which new data
// hold).
inline constexpr int kScanModeCount = 2;
inline constexpr int kScanPriorityModeCount = 4;
inline constexpr int kScanRevertCount = 8;
inline constexpr int kScanLookBackCount = 46;
inline constexpr int kScanResumeDelayCount = 50;
inline constexpr int kScanKindCount = 4;
inline constexpr int kScanWaitTimeOffset = 2;
inline constexpr int kScanWaitTimeCount = 254;
inline constexpr FieldDomain kScanWaitTimes{
    {0, 0}, {kScanWaitTimeOffset, kScanWaitTimeOffset + kScanWaitTimeCount - 1}};
// The memory channels a priority or emergency channel names: slot - 1 of
// the slots up to 200.
inline constexpr FieldDomain kMemoryChannelNumbers{0, 199};

// Emergency alarm: the times in seconds (and 0, which new data hold), the
// pre-alert and lone-worker times.
inline constexpr int kAlarmModeCount = 4;
inline constexpr int kAlarmIdCodeTypeCount = 3; // none, DTMF, 5-Tone
inline constexpr FieldDomain kAlarmTimes{0, 255};
inline constexpr FieldDomain kAlarmPreAlertTimes{1, 254};
inline constexpr FieldDomain kAlarmLoneWorkerTimes{5, 255};

} // namespace kt36
