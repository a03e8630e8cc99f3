#pragma once

// The rules of the scan dialog without its widgets: its value lists, the
// revert choices each priority mode offers, the priority-channel list and the
// enabling of the controls.

#include "core/fielddomain.h" // kScanWaitTimeOffset
#include "core/records.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace kt36 {

// Combo1(0): the scan modes; Combo1(1): the priority modes; Combo1(11): the
// scan types; Combo2: the eight revert choices, indexed as RevertChannel.
QStringList ScanModeItems();
QStringList ScanPriorityModeItems();
QStringList ScanKindItems();
QStringList ScanRevertMasterItems();
// Combo1(7), Combo1(8): 0.5 .. 5.0 s (46 items); Combo1(9), Combo1(10):
// 0.1 .. 5.0 s (50 items); Combo1(12): 50 .. 6375 ms (254 items, the stored
// value is the position + 2).
QStringList ScanLookBackItems();
QStringList ScanResumeDelayItems();
QStringList ScanWaitTimeItems();

// The master revert choices a priority mode offers, in order; none for no
// mode (-1) or one outside 0..3. A choice naming a priority channel is offered
// only with that channel in use.
std::vector<int> ScanRevertChoicesOffered(int priorityMode);
// The priority-channel boxes Combo1(2) .. Combo1(5) the revert-list rebuild
// switches on for a priority mode.
std::array<bool, 4> ScanPriorityBoxesOfMode(int priorityMode);

// The memory channels that exist (slots up to 200), each once, smallest
// first, as the main grid numbers them: the channel shown as "5" is "5". The
// stored priority channel is that number (slot - 1).
QStringList ScanPriorityChannelItems();

// The enabled state of Combo1(1) .. Combo1(12) (index 0 unused) and of
// Check1 (index 13) for a shown scan mode and priority mode; nothing when no
// scan mode is shown (nothing changes then).
inline constexpr int kScanCheckEnableIndex = 13;
std::optional<std::array<bool, 14>> ScanEnables(int scanMode, int priorityMode);

} // namespace kt36
