#pragma once

// The batch editor's item flags (BatchFlags in the program state, one byte per
// item) and their file BatchFun.ini: exactly the 20 bytes, no header.

#include <QString>
#include <array>
#include <cstdint>

namespace kt36 {

// The batch editor's items; the number is the byte index in BatchFlags.
enum BatchItem : int {
  BatchRxFreq = 0,
  BatchTxFreq = 1,
  BatchDecodeTone = 2,
  BatchEncodeTone = 3,
  BatchName = 4,
  BatchStep = 5,
  BatchSpacing = 6,
  BatchPower = 7,
  BatchOptSignal = 8,
  BatchSquelchMode = 9,
  BatchDtmfPttId = 10,
  BatchFiveTonePttId = 11,
  BatchScrambler = 12,
  BatchBusyLock = 13,
  BatchTxInhibit = 14,
  BatchCompander = 15,
  BatchScanSkip = 16,
  BatchReverse = 17,
  BatchTalkAround = 18,
  BatchCustomCtcss = 19,
};
inline constexpr int kBatchItemCount = 20;

// Every item on but the 5-Tone PTT-ID and the compander.
inline constexpr std::array<std::uint8_t, kBatchItemCount> kBatchFlagDefaults = {
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 1};

void SetBatchFlagDefaults();
// Reads the flags from BatchFun.ini (batchFlagsFile, core/startup.h), or
// writes the defaults there when it does not exist; then switches the
// compander item off. Items the file cannot give (an unreadable or short
// file, or anything but a file under its name) keep their defaults. Reports
// nothing.
void LoadBatchFlags();
// Writes the 20 bytes over the start of BatchFun.ini (creating it), keeping any
// further bytes. Reports nothing; false when the file could not be written.
bool SaveBatchFlags();
// 1 when the byte is non-zero, else 0.
int IsFlagSet(std::uint8_t flag);

} // namespace kt36
