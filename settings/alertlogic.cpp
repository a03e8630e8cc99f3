/*
 * Builds two lists for the alarm dialog and turns the state of its controls into an alarm record.
 * The lists hold texts, not positions, so StoreAlertControls parses the shown text back into a
 * number. It starts from the record as opened, which supplies the values to keep or fall back on.
 */
#include "settings/alertlogic.h"

#include "core/channels.h"
#include "core/formhelpers.h"

#include <algorithm>
#include <vector>

namespace kt36 {

namespace {

byte toByte(int value) {
  return static_cast<byte>(std::clamp(value, 0, 255));
}

} // namespace

// Empty memories are skipped but numbers are not closed up: with codes in memories 1 and 5 alone,
// the list is "M1", "M5".
QStringList alertIdCodeItems(const DtmfType &dtmf) {
  QStringList items;
  for (std::size_t i = 0; i < dtmf.Codes.size(); ++i)
    if (dtmf.Codes[i].Length > 0)
      items << QStringLiteral("M%1").arg(i + 1);
  return items;
}

QStringList emergencyChannelItems(const ChannelArray &channels, int count) {
  std::vector<int> memorySlots;
  const int used = std::clamp(count, 0, static_cast<int>(channels.size()));
  for (int i = 0; i < used; ++i) {
    const int slot = channels[static_cast<std::size_t>(i)].Slot;
    if (slot >= kSlotHiddenChannel && slot <= kLastMemorySlot &&
        std::find(memorySlots.begin(), memorySlots.end(), slot) == memorySlots.end())
      memorySlots.push_back(slot);
  }
  std::sort(memorySlots.begin(), memorySlots.end());
  QStringList items;
  for (const int slot : memorySlots)
    items << SlotToText(slot);
  return items;
}

AlertType StoreAlertControls(const AlertControls &c, const AlertType &edit) {
  AlertType alert = edit;
  alertByte(alert, 0) = toByte(c.alarmMode);
  if (!c.idCodeTypeChosen && alertByte(edit, 1) == kAlertIdCodeFiveTone) {
    // Type and entry stay as they were.
  } else {
    alertByte(alert, 1) = toByte(c.idCodeType);
    // Stored counting from 0: "M5" gives 4. Any other type, or an empty text, stores 0.
    int memory = 0;
    if (c.idCodeType == 1 && c.idCode.startsWith(QLatin1Char('M')))
      memory = ValOrDefault(c.idCode.mid(1), 1) - 1;
    alertByte(alert, 2) = toByte(memory);
  }
  // Index 0 stores 1; an index of -1 stores 0.
  for (int i = 0; i < 3; ++i)
    alertByte(alert, 3 + i) = toByte(c.times[static_cast<std::size_t>(i)] + 1);
  alertByte(alert, 6) = toByte(c.channelSelect);
  alertByte(alert, 7) = toByte(ValOrDefault(c.emergencyChannel, 1));
  alertByte(alert, 8) = toByte(c.alarmPeriod);
  alertByte(alert, 9) = toByte(c.autoDetect);
  alertByte(alert, 10) = toByte(ValOrDefault(c.preAlertTime, alertByte(edit, 10)));
  alertByte(alert, 11) = toByte(ValOrDefault(c.loneWorkerTime, alertByte(edit, 11)));
  return alert;
}

} // namespace kt36
