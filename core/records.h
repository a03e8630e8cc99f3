#pragma once

// The process-wide records of the program: channels, settings blocks, FM list,
// communication book, embedded information and test data. They are plain value
// types: a snapshot is a copy made by assignment.
//
// Other names for the same fields. The descriptions of the settings dialogs,
// the 5-Tone dialogs and printing call some fields by other names; the bytes
// are the same, and code maps by position, never by name:
//
//   record, position                field here          the dialogs' name
//   AlertType byte 10               LoneWorkerTime      PreAlertTime (1..254)
//   AlertType byte 11               PreAlertTime        LoneWorkerTime (5..255)
//   OptionType word 1, 2            DisplayTypeA, B     DisplayStyle1, 2
//   OptionType word 3               RadioDisplay        FmDisplayStyle
//   OptionType word 7, 8            SquelchLevelA, B    SquelchLevel1, 2
//   OptionType word 10              KeyTime             FunctionKeyTime
//   OptionType word 13              SubDisplay          SubDisplayStyle
//   OptionType word 14              SqlKey              SqlKeyFunction
//   OptionType word 18              Alarm               AlarmEnable
//   OptionType word 20              DisplayOption       DisplayModeDetail
//   OptionType word 21              Tot                 TotTime
//   OptionType word 23              BusyLockOption      BusyLockMode
//   OptionType word 29, 30, 31      FunctionFlagA, B, C FunctionOperation,
//                                                       InternalFunctionOperation,
//                                                       InitKey
//   TwoToneHeaderType byte 9        kDecodeTime         Timing4
//   TwoToneHeaderType byte 10       kDecodeResponse     DecodeChoice
//   TwoToneHeaderType bytes 20..23  kDuration1..4       Timing0..Timing3
//   Tone5Type first byte            Tone5Spare          Reserved
//   Tone5Type DecodeTime            DecodeTime          TimeTenths
//   Tone5Type DelayA, DelayB        DelayA, DelayB      TimeA, TimeB
//   Tone5Type ExtraTime             ExtraTime           ValueC
//   Tone5Type PauseDelay            PauseDelay          AfterPauseDelay
//   Tone5CodeType second field      CodeSpare           Reserved
//   Tone5CodeType code text         Digits              Code
//   ScanType bytes 10 and 12        ScanSpareA, B       (carried unchanged)
//
// (Word n of OptionType is kOptionWords[n]; byte n of AlertType is
// kAlertBytes[n], of ScanType kScanBytes[n].) Where the value ranges differ,
// the ranges an editor offers are the editor's own.

#include "core/fixedtext.h"

#include <array>
#include <cstdint>
#include <string>

namespace kt36 {

using int16 = std::int16_t;
using byte = std::uint8_t;

// Slot numbers. 1 is the hidden channel "0"; 2..200 are channels "1".."199";
// 201..206 are PL1, PU1, PL2, PU2, VFO1, VFO2.
inline constexpr int kSlotHiddenChannel = 1;
inline constexpr int kFirstShownSlot = 2;
inline constexpr int kLastMemorySlot = 200;
inline constexpr int kSlotPL1 = 201;
inline constexpr int kSlotPU1 = 202;
inline constexpr int kSlotPL2 = 203;
inline constexpr int kSlotPU2 = 204;
inline constexpr int kSlotVFO1 = 205;
inline constexpr int kSlotVFO2 = 206;
inline constexpr int kLastSlot = 206;
inline constexpr int kMaxChannels = 206;

struct ChannelRecord {
  int16 Slot = 0;
  int16 Valid = 0;
  int16 ScanFlag = 0;
  FixedText<9> RxFreq; // nine digits in 10 Hz, or nine "F" for none
  FixedText<9> Offset; // nine digits in 10 Hz
  FixedText<6> Name;
  int16 StepIndex = 0; // 0..8: 2.5, 5, 6.25, 10, 12.5, 20, 25, 30, 50 kHz
  int16 TxInhibit = 0;
  int16 Reverse = 0;
  int16 Bandwidth = 0; // 0 = 25 kHz, 1 = 12.5 kHz (the batch editor also stores 2)
  int16 En_DcsInvert = 0;
  int16 En_DcsBit8 = 0;
  int16 SignalRelation = 0;
  int16 ShiftDir = 0; // 0 simplex, 1 TX below RX, 2 TX above RX
  int16 Power = 0;
  int16 TalkAround = 0;
  int16 De_DcsInvert = 0;
  int16 De_DcsBit8 = 0;
  int16 Compander = 0;
  int16 En_CTC_Type = 0; // 0 none, 1 CTCSS, 2 DCS
  int16 De_CTC_Type = 0;
  int16 Spare1 = 0;
  int16 En_CTCSS = 0; // 0..50 standard tone, 51 = CustomCtcss
  int16 De_CTCSS = 0;
  int16 En_CDCSS = 0; // 0..511
  int16 De_CDCSS = 0;
  int16 OptSignal = 0; // 0 none, 1 DTMF, 2 2-Tone, 3 5-Tone
  int16 TwoToneIndex = 0;
  int16 FiveToneIndex = 0;
  int16 Scrambler = 0;
  int16 DtmfPttId = 0;
  int16 FiveTonePttId = 0;
  int16 SquelchMode = 0;
  int16 CustomCtcss = 0; // 0.1 Hz
  int16 Spare2 = 0;
  int16 Spare3 = 0;
  int16 Spare4 = 0;
  int16 PttIdFlag = 0;
  int16 DtmfCodeIndex = 0;
  int16 ExtraDisplay = 0;
  int16 BusyLock = 0;
  int16 Spare5 = 0;
  int16 PttIdDecode = 0;
  FixedText<5> PttIdCode;

  bool operator==(const ChannelRecord &) const = default;
};

// The 37 16-bit fields from StepIndex to PttIdDecode, in file order. Files and
// the field-by-number services walk this table instead of naming offsets twice.
inline constexpr std::array<int16 ChannelRecord::*, 37> kChannelWordFields = {
    &ChannelRecord::StepIndex,      &ChannelRecord::TxInhibit,     &ChannelRecord::Reverse,
    &ChannelRecord::Bandwidth,      &ChannelRecord::En_DcsInvert,  &ChannelRecord::En_DcsBit8,
    &ChannelRecord::SignalRelation, &ChannelRecord::ShiftDir,      &ChannelRecord::Power,
    &ChannelRecord::TalkAround,     &ChannelRecord::De_DcsInvert,  &ChannelRecord::De_DcsBit8,
    &ChannelRecord::Compander,      &ChannelRecord::En_CTC_Type,   &ChannelRecord::De_CTC_Type,
    &ChannelRecord::Spare1,         &ChannelRecord::En_CTCSS,      &ChannelRecord::De_CTCSS,
    &ChannelRecord::En_CDCSS,       &ChannelRecord::De_CDCSS,      &ChannelRecord::OptSignal,
    &ChannelRecord::TwoToneIndex,   &ChannelRecord::FiveToneIndex, &ChannelRecord::Scrambler,
    &ChannelRecord::DtmfPttId,      &ChannelRecord::FiveTonePttId, &ChannelRecord::SquelchMode,
    &ChannelRecord::CustomCtcss,    &ChannelRecord::Spare2,        &ChannelRecord::Spare3,
    &ChannelRecord::Spare4,         &ChannelRecord::PttIdFlag,     &ChannelRecord::DtmfCodeIndex,
    &ChannelRecord::ExtraDisplay,   &ChannelRecord::BusyLock,      &ChannelRecord::Spare5,
    &ChannelRecord::PttIdDecode,
};

using ChannelArray = std::array<ChannelRecord, kMaxChannels>;

// ---- DTMF ----------------------------------------------------------------

struct DtmfCodeType {
  FixedText<24> Digits; // "0".."9", "A".."D", "E" for "*", "F" for "#"
  int16 Length = 0;
  bool operator==(const DtmfCodeType &) const = default;
};

struct DtmfShortCodeType {
  FixedText<14> Digits;
  int16 Length = 0;
  bool operator==(const DtmfShortCodeType &) const = default;
};

struct DtmfType {
  std::array<DtmfCodeType, 16> Codes{};
  DtmfCodeType PttIdBegin;
  DtmfCodeType PttIdEnd;
  DtmfShortCodeType KillCode;
  DtmfShortCodeType StunCode;
  int16 Ani = 0;
  int16 SendTime = 0;
  int16 PttIdMode = 0;
  FixedText<3> OwnId;
  int16 Separator = 0;
  int16 GroupCode = 0;
  int16 DecodeResponse = 0;
  int16 FirstDigitDelay = 0;
  int16 PreSendDelay = 0;
  int16 ResetTime = 0;
  int16 PostSendDelay = 0;
  int16 PauseTime = 0;
  int16 SideTone = 0;
  bool operator==(const DtmfType &) const = default;
};

// ---- 2-Tone ----------------------------------------------------------------

// The 2-Tone header keeps its 16-bit values as byte pairs in the radio's byte
// order, so it is held as its 24 bytes with named offsets.
struct TwoToneHeaderType {
  static constexpr int kDecodeTone1 = 0;    // 2 bytes, 0.1 Hz, high byte first
  static constexpr int kDecodeTone2 = 2;    // 2 bytes, high byte first
  static constexpr int kDecodeFormat = 4;   // 0..14
  static constexpr int kDecodeDivider1 = 5; // 2 bytes, high byte first
  static constexpr int kDecodeDivider2 = 7; // 2 bytes, high byte first
  static constexpr int kDecodeTime = 9;
  static constexpr int kDecodeResponse = 10;
  static constexpr int kSideTone = 11;
  static constexpr int kToneA = 12; // 2 bytes each, 0.1 Hz, low byte first
  static constexpr int kToneB = 14;
  static constexpr int kToneC = 16;
  static constexpr int kToneD = 18;
  static constexpr int kDuration1 = 20;
  static constexpr int kDuration2 = 21;
  static constexpr int kDuration3 = 22;
  static constexpr int kDuration4 = 23;

  std::array<byte, 24> Bytes{};

  int highFirst(int at) const { return Bytes[at] << 8 | Bytes[at + 1]; }
  int lowFirst(int at) const { return Bytes[at + 1] << 8 | Bytes[at]; }
  void setHighFirst(int at, int v) {
    Bytes[at] = static_cast<byte>(v >> 8);
    Bytes[at + 1] = static_cast<byte>(v);
  }
  void setLowFirst(int at, int v) {
    Bytes[at] = static_cast<byte>(v);
    Bytes[at + 1] = static_cast<byte>(v >> 8);
  }
  bool operator==(const TwoToneHeaderType &) const = default;
};

struct TwoToneEntryType {
  static constexpr int kDivider1 = 0; // 2 bytes each, high byte first
  static constexpr int kDivider2 = 2;
  static constexpr int kTone1 = 4;
  static constexpr int kTone2 = 6;

  int16 Empty = 0; // 1 = not in use
  std::array<byte, 8> Bytes{};
  FixedText<7> Name;

  int highFirst(int at) const { return Bytes[at] << 8 | Bytes[at + 1]; }
  void setHighFirst(int at, int v) {
    Bytes[at] = static_cast<byte>(v >> 8);
    Bytes[at + 1] = static_cast<byte>(v);
  }
  bool operator==(const TwoToneEntryType &) const = default;
};

struct TwoToneType {
  TwoToneHeaderType Header;
  std::array<TwoToneEntryType, 32> Entries{};
  bool operator==(const TwoToneType &) const = default;
};

// ---- 5-Tone ----------------------------------------------------------------

struct InfoCodeType {
  byte Function = 0; // 3 remote kill, 4 remote stun, 5 wake-up
  byte Response = 0;
  byte CodeLength = 0;
  FixedText<12> Code;
  FixedText<7> Name;
  bool operator==(const InfoCodeType &) const = default;
};

struct Tone5CodeType {
  int16 Empty = 0; // 1 = not in use
  byte CodeSpare = 0;
  byte Standard = 0;
  byte DigitCount = 0;
  byte Period = 0;
  FixedText<40> Digits;
  FixedText<7> Name;
  bool operator==(const Tone5CodeType &) const = default;
};

struct Tone5Type {
  byte Tone5Spare = 0;
  byte DecodeResponse = 0;
  byte Standard = 0;
  byte OwnIdLength = 0;
  byte TonePeriod = 0;
  FixedText<6> OwnId;
  byte DecodeTime = 0;
  byte DelayA = 0;
  byte DelayB = 0;
  byte ExtraTime = 0;
  int16 FirstDigitDelay = 0;
  int16 PauseTime = 0;
  int16 PauseCode = 0;
  int16 PauseDelay = 0;
  int16 SideTone = 0;
  int16 AniSeparator = 0;
  std::array<InfoCodeType, 8> InfoCodes{};
  Tone5CodeType PttIdBegin;
  Tone5CodeType PttIdEnd;
  std::array<Tone5CodeType, 100> CallList{};
  std::array<int16, 16> UserToneFreq{};
  bool operator==(const Tone5Type &) const = default;
};

// ---- Options, scan, alert --------------------------------------------------

struct OptionType {
  int16 DisplayMode = 0;
  int16 DisplayTypeA = 0;
  int16 DisplayTypeB = 0;
  int16 RadioDisplay = 0;
  int16 ChannelA = 0;       // slot - 1
  int16 ChannelB = 0;       // slot - 1
  int16 FmCurrentIndex = 0; // 0..99 preset, 100 the FM VFO
  int16 SquelchLevelA = 0;
  int16 SquelchLevelB = 0;
  int16 ScanTime = 0;
  int16 KeyTime = 0;
  int16 Backlight = 0;
  int16 BacklightColour = 0;
  int16 SubDisplay = 0;
  int16 SqlKey = 0;
  int16 TailElimination = 0;
  int16 FullBand = 0;
  int16 MainSelect = 0;
  int16 Alarm = 0;
  int16 VoicePrompt = 0;
  int16 DisplayOption = 0;
  int16 Tot = 0;
  int16 AutoPowerOff = 0;
  int16 BusyLockOption = 0;
  int16 PowerSave = 0;
  int16 ToneBurst = 0;
  int16 VoxLevel = 0;
  int16 VoxDelay = 0;
  int16 TailEliminationMode = 0;
  int16 FunctionFlagA = 0;
  int16 FunctionFlagB = 0;
  int16 FunctionFlagC = 0;
  FixedText<12> PowerOnText;
  bool operator==(const OptionType &) const = default;
};

// The 32 option words in their order, for code that walks them by number.
inline constexpr std::array<int16 OptionType::*, 32> kOptionWords = {
    &OptionType::DisplayMode,
    &OptionType::DisplayTypeA,
    &OptionType::DisplayTypeB,
    &OptionType::RadioDisplay,
    &OptionType::ChannelA,
    &OptionType::ChannelB,
    &OptionType::FmCurrentIndex,
    &OptionType::SquelchLevelA,
    &OptionType::SquelchLevelB,
    &OptionType::ScanTime,
    &OptionType::KeyTime,
    &OptionType::Backlight,
    &OptionType::BacklightColour,
    &OptionType::SubDisplay,
    &OptionType::SqlKey,
    &OptionType::TailElimination,
    &OptionType::FullBand,
    &OptionType::MainSelect,
    &OptionType::Alarm,
    &OptionType::VoicePrompt,
    &OptionType::DisplayOption,
    &OptionType::Tot,
    &OptionType::AutoPowerOff,
    &OptionType::BusyLockOption,
    &OptionType::PowerSave,
    &OptionType::ToneBurst,
    &OptionType::VoxLevel,
    &OptionType::VoxDelay,
    &OptionType::TailEliminationMode,
    &OptionType::FunctionFlagA,
    &OptionType::FunctionFlagB,
    &OptionType::FunctionFlagC,
};

struct ScanType {
  byte ScanMode = 0;
  byte PriorityMode = 0;
  byte RevertChannel = 0;
  byte LookBackTimeA = 0;
  byte LookBackTimeB = 0;
  byte RxResumeDelay = 0;
  byte TxResumeDelay = 0;
  byte ScanKind = 0;
  byte EntryBeep = 0;
  byte WaitTime = 0;
  byte ScanSpareA = 0;
  byte PriorityChannel1 = 0; // slot - 1
  byte ScanSpareB = 0;
  byte PriorityChannel2 = 0; // slot - 1
  bool operator==(const ScanType &) const = default;
};

// The 14 scan bytes in their order.
inline constexpr std::array<byte ScanType::*, 14> kScanBytes = {
    &ScanType::ScanMode,      &ScanType::PriorityMode,     &ScanType::RevertChannel,
    &ScanType::LookBackTimeA, &ScanType::LookBackTimeB,    &ScanType::RxResumeDelay,
    &ScanType::TxResumeDelay, &ScanType::ScanKind,         &ScanType::EntryBeep,
    &ScanType::WaitTime,      &ScanType::ScanSpareA,       &ScanType::PriorityChannel1,
    &ScanType::ScanSpareB,    &ScanType::PriorityChannel2,
};

struct AlertType {
  byte AlarmMode = 0;
  byte IdCodeType = 0; // 0 none, 1 DTMF, 2 5-Tone
  byte IdCodeGroup = 0;
  byte AlarmTime = 0;
  byte AlarmTxTime = 0;
  byte AlarmRxTime = 0;
  byte ChannelSelect = 0;
  byte EmergencyChannel = 0; // slot - 1
  byte AlarmPeriod = 0;
  byte AutoDetect = 0;
  byte LoneWorkerTime = 0;
  byte PreAlertTime = 0;
  bool operator==(const AlertType &) const = default;
};

// The 12 alert bytes in their order.
inline constexpr std::array<byte AlertType::*, 12> kAlertBytes = {
    &AlertType::AlarmMode,     &AlertType::IdCodeType,       &AlertType::IdCodeGroup,
    &AlertType::AlarmTime,     &AlertType::AlarmTxTime,      &AlertType::AlarmRxTime,
    &AlertType::ChannelSelect, &AlertType::EmergencyChannel, &AlertType::AlarmPeriod,
    &AlertType::AutoDetect,    &AlertType::LoneWorkerTime,   &AlertType::PreAlertTime,
};

struct RadioSettingsType {
  DtmfType DtmfData;
  TwoToneType TwoToneData;
  Tone5Type Tone5Data;
  OptionType OptionData;
  ScanType ScanData;
  AlertType AlertData;
  bool operator==(const RadioSettingsType &) const = default;
};

// ---- FM, communication book, data file --------------------------------------

inline constexpr int kFmEntries = 101; // presets 0..99, then the FM VFO
inline constexpr int kFmVfo = 100;

struct FmChannelRecord {
  int16 Number = 0; // position + 1
  int16 Used = 0;
  FixedText<8> Frequency; // eight digits in 100 Hz
  bool operator==(const FmChannelRecord &) const = default;
};

inline constexpr int kCommBookEntries = 128;

struct BookEntryType {
  int16 Index = 0; // equals the entry's position
  FixedText<5> CallId;
  FixedText<6> Name;
  bool operator==(const BookEntryType &) const = default;
};
using CommBookArray = std::array<BookEntryType, kCommBookEntries>;

struct DataFileType {
  int16 BandPlanIndex = 0;
  RadioSettingsType RadioSettings;
  int16 ChannelCount = 0;
  std::array<FmChannelRecord, kFmEntries> FmChannels{};
  CommBookArray CommBook{};
  byte Tone5DecodeTime = 0;
  byte OptPf1Key = 0;
  byte OptRadioFlag = 0;
  FixedText<16> Model;
  FixedText<4> Version;
  bool operator==(const DataFileType &) const = default;
};

// ---- Embedded information ---------------------------------------------------

struct EmbeddedInfoType {
  int16 BandCode = 0;
  FixedText<16> SerialNumber;
  FixedText<16> ProductionDate;
  FixedText<16> MaintainedDate;
  FixedText<96> Description;
  std::string Version;
  std::string Model;
  std::string AreaCode;
  FixedText<8> ManufactureCode;
  FixedText<4> UserCode;
  FixedText<16> DealerCode;
  FixedText<16> StockDate;
  FixedText<16> SellDate;
  FixedText<16> Seller;
  bool operator==(const EmbeddedInfoType &) const = default;
};

using TestDataType = std::array<byte, 16>;

} // namespace kt36
