/*
 * Supplies the scan dialog's lists and decides which revert choices and controls a priority mode
 * allows. Revert choices are known by position, so the item order in ScanRevertMasterItems and the
 * numbers in ScanRevertChoicesOffered must stay in step. ScanEnables builds on
 * ScanPriorityBoxesOfMode, so both switch the same priority boxes for a mode.
 * ScanPriorityChannelItems alone reads the channel list of the program state.
 */
#include "settings/scan.h"

#include "core/channels.h"
#include "core/langtext.h"
#include "core/state.h"
#include "settings/valuelists.h"

#include <algorithm>

namespace kt36 {

namespace {

// Language texts of the scan choices.
constexpr int kTextOff = 2430;
constexpr int kTextOn = 2431;
constexpr int kTextPriorityChannel = 2403;
constexpr int kTextSelected = 2432;
constexpr int kTextTalkback = 2433;
constexpr int kTextLastCalled = 2434;
constexpr int kTextLastUsed = 2435;
constexpr int kTextFirstScanKind = 2436;

QString priorityChannel(const char *which) {
  return GetLangText(kTextPriorityChannel) + QLatin1String(which);
}

} // namespace

QStringList ScanModeItems() {
  return {GetLangText(kTextOff), GetLangText(kTextOn)};
}

QStringList ScanPriorityModeItems() {
  return {GetLangText(kTextOff), priorityChannel("1"), priorityChannel("2"),
          priorityChannel("1 + ") + priorityChannel("2")};
}

QStringList ScanKindItems() {
  QStringList items;
  // The scan types need consecutive text numbers, from kTextFirstScanKind on.
  for (int id = kTextFirstScanKind; id < kTextFirstScanKind + kScanKindCount; ++id)
    items << GetLangText(id);
  return items;
}

QStringList ScanRevertMasterItems() {
  const QString talkback = GetLangText(kTextTalkback);
  return {GetLangText(kTextSelected),
          GetLangText(kTextSelected) + QStringLiteral(" + ") + talkback,
          priorityChannel("1"),
          priorityChannel("2"),
          GetLangText(kTextLastCalled),
          GetLangText(kTextLastUsed),
          priorityChannel("1 + ") + talkback,
          priorityChannel("2 + ") + talkback};
}

QStringList ScanLookBackItems() {
  constexpr int kLookBackFirstTenths = 5;
  // Both ends are included, hence the - 1: 46 items from 5 end at 5 + 46 - 1 = 50 tenths.
  return TenthsItems(kLookBackFirstTenths, kLookBackFirstTenths + kScanLookBackCount - 1);
}

QStringList ScanResumeDelayItems() {
  return TenthsItems(1, kScanResumeDelayCount);
}

QStringList ScanWaitTimeItems() {
  QStringList items;
  // Position 0 gives (0 + 2) * 25 = 50 ms and position 253 gives 255 * 25 = 6375 ms.
  for (int i = 0; i < kScanWaitTimeCount; ++i)
    items << QString::number((i + kScanWaitTimeOffset) * 25);
  return items;
}

std::vector<int> ScanRevertChoicesOffered(int priorityMode) {
  // Choices 2 and 6 name priority channel 1, and 3 and 7 name channel 2; the other four are
  // offered in all modes from 0 to 3.
  switch (priorityMode) {
  case 0:
    return {0, 1, 4, 5};
  case 1:
    return {0, 1, 2, 4, 5, 6};
  case 2:
    return {0, 1, 3, 4, 5, 7};
  case 3:
    return {0, 1, 2, 3, 4, 5, 6, 7};
  default:
    return {};
  }
}

std::array<bool, 4> ScanPriorityBoxesOfMode(int priorityMode) {
  const bool first = priorityMode == 1 || priorityMode == 3;
  const bool second = priorityMode == 2 || priorityMode == 3;
  return {first, first, second, second};
}

QStringList ScanPriorityChannelItems() {
  std::vector<int> memorySlots;
  const ProgramState &s = state();
  const int count = UsedChannelCount();
  for (int i = 0; i < count; ++i) {
    const int slot = s.ChannelList[static_cast<std::size_t>(i)].Slot;
    // A slot found in several records is listed once.
    if (slot >= kSlotHiddenChannel && slot <= kLastMemorySlot &&
        std::find(memorySlots.begin(), memorySlots.end(), slot) == memorySlots.end())
      memorySlots.push_back(slot);
  }
  std::sort(memorySlots.begin(), memorySlots.end());
  QStringList items;
  for (int slot : memorySlots)
    items << QString::number(slot - 1);
  return items;
}

std::optional<std::array<bool, 14>> ScanEnables(int scanMode, int priorityMode) {
  if (scanMode != 0 && scanMode != 1)
    return std::nullopt;
  std::array<bool, 14> on{};
  // Scan mode 0 returns a full set of false, which unlike the empty result above gives the caller
  // states to apply.
  if (scanMode == 0)
    return on;
  on.fill(true);
  on[0] = false; // Combo1(0) itself is never switched
  // With no priority mode shown the priority channels keep on.
  const bool modeShown = priorityMode >= 0 && priorityMode <= 3;
  const std::array<bool, 4> boxes =
      modeShown ? ScanPriorityBoxesOfMode(priorityMode) : std::array<bool, 4>{1, 1, 1, 1};
  // Boxes 0..3 land on Combo1(2)..Combo1(5). In mode 1 indexes 2 and 3 stay on while 4 and 5 go
  // off.
  for (std::size_t k = 0; k < boxes.size(); ++k)
    on[2 + k] = boxes[k];
  return on;
}

} // namespace kt36
