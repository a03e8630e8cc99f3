#pragma once

// The value lists of the 5-Tone dialog as plain data: each list's item texts
// and the value each item stands for, so that showing a field (the item that
// stands for its value) and storing it (the value of the selected item) follow
// one table.

#include <QString>
#include <QStringList>

#include <array>

namespace kt36 {

enum class Tone5List {
  Standard,        // the fifteen standard names; value = index
  DecodeResponse,  // keys "60057".."60059"; value = index
  Period,          // "30".."100"; value = the number (ms)
  DecodeTime,      // "0.0".."25.0"; value = index, tenths of a second
  Delay,           // "10".."2550"; value = index + 1, units of 10 ms
  ExtraTime,       // text 1755 (off), "5".."75"; value 0 for item 0, else the number
  FirstDigitDelay, // as Delay
  PauseTime,       // "0".."2550"; value = index, units of 10 ms
  PauseCode,       // text 1755 (none), "B", "C", "D", "F"; value 0 or 11, 12, 13, 15
  Tone5DecodeTime, // "0".."2000"; value = index
  PauseDelay,      // "0".."2500"; value = index
};

// The list of each box Combo1(1)..Combo1(12) of the 5-Tone dialog (element 0
// unused: there is no Combo1(0)). Combo2 and Combo1(1) and the PTT-ID
// standards Combo4(i) are Standard lists; Combo3 and Combo5(i) Period lists.
inline constexpr std::array<Tone5List, 13> kCombo1Lists = {
    Tone5List::Standard,  Tone5List::Standard,  Tone5List::DecodeResponse,
    Tone5List::Period,    Tone5List::Delay,     Tone5List::DecodeTime,
    Tone5List::Delay,     Tone5List::ExtraTime, Tone5List::FirstDigitDelay,
    Tone5List::PauseTime, Tone5List::PauseCode, Tone5List::Tone5DecodeTime,
    Tone5List::PauseDelay};

int tone5ListCount(Tone5List list);
// The item texts in order (language texts read from the current file).
QStringList tone5ListItems(Tone5List list);
// The value the item at index stands for (index inside the list).
int tone5ListValue(Tone5List list, int index);
// The first item that stands for value; item 0 when none does.
int tone5ListIndexOf(Tone5List list, int value);

} // namespace kt36
