#pragma once

// The function-options dialog's logic without widgets: the lists built from
// the data, the lists of numbers, the display-mode rule, the channel and FM
// values of the list texts, and the power-on message in its twelve boxes.

#include "core/records.h"

#include <QString>
#include <QStringList>

#include <array>

namespace kt36 {

// The memory channels a channel option can name: the slots of the records in
// use below VFO1 (the first `count` of `channels`), in slot order, as
// SlotToText shows them ("0".."199", then "PL1", "PU1", "PL2", "PU2").
QStringList memoryChannelItems(const ChannelArray &channels, int count);
// The FM entries in use, in entry order: presets as "0".."99", the FM VFO as
// "VFO".
QStringList fmChannelItems(const std::array<FmChannelRecord, kFmEntries> &fm);

// A channel option (slot - 1) as its list shows it, and back from a list text.
QString channelOptionText(int value);
int channelOptionValue(const QString &text);
// The FM option (0..99, 100 the VFO) as its list shows it, and back: "VFO"
// gives 100, a number its value, anything else 0.
QString fmOptionText(int value);
int fmOptionValue(const QString &text);

// The time-out timer: `off`, then 10 to 270 seconds, each number followed by
// `seconds` (28 items).
QStringList totItems(const QString &off, const QString &seconds);
// The VOX delay: 0.5 to 3.0 in steps of 0.1 (26 items).
QStringList voxDelayItems();

// The display mode's hold on the two display styles and the mode's detail
// list (shown in mode 1 only).
struct DisplayModeRule {
  int stylePosition;  // what a pick of the mode selects in both style lists
  bool stylesEnabled; // the style lists can be changed
  bool detailVisible; // the detail list is shown (a pick selects its position 0)
};
DisplayModeRule displayModeRule(int mode);

// The power-on message as its twelve one-character boxes show it: the text
// after TrimNull, a blank shown as an empty box.
inline constexpr int kPowerOnBoxes = 12;
std::array<QString, kPowerOnBoxes> powerOnBoxTexts(const FixedText<12> &text);
// The message the boxes hold: an empty box is a blank; always twelve
// characters.
FixedText<12> powerOnTextOfBoxes(const std::array<QString, kPowerOnBoxes> &boxes);

} // namespace kt36
