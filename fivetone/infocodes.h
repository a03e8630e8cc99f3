#pragma once

// The eight decode info codes of the 5-Tone record on plain values: the lists
// of functions and responses, which responses a function allows, showing and
// storing one info code, and the check of remote kill, stun and wake-up codes
// that the 5-Tone dialog's OK makes before it commits.

#include "core/messagetexts.h"
#include "core/records.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kt36 {

inline constexpr int kInfoCodeCount = 8;
// Functions with a part in the check.
inline constexpr int kInfoFunctionKill = 3;
inline constexpr int kInfoFunctionStun = 4;
inline constexpr int kInfoFunctionWakeUp = 5;

// The eight function texts (keys "60098", "60075", "60074", "60069", "60093",
// "60082", "60099", "60100" of section "OPTION"), by Function.
QStringList infoFunctionTexts();
// The three response texts (keys "60057".."60059"), by Response.
QStringList infoResponseTexts();

// What a chosen function makes of the response list and the name box.
struct InfoFunctionRule {
  int responseCount = 3; // items of the response list: 2 for function 1, else 3
  int response = -1;     // the response selected afterwards (-1: none)
  bool responseEnabled = true;
  bool nameEnabled = true; // false for functions 0 and 6, whose name is emptied
};
// The rule of function f (the selected function index, -1 for none) with r
// the response selected before (-1 for none). A function the list has no item
// for changes nothing.
InfoFunctionRule infoFunctionRule(int function, int response);

// An info code as its controls show it.
struct InfoCodeControls {
  int function = -1;     // Combo7(0); -1 when the list has no such item
  int response = -1;     // Combo7(1); -1 when its list has no such item
  InfoFunctionRule rule; // the response list and name box for the function
  QString code;          // Text5: the first CodeLength characters of Code
  QString name;          // Text7: the name, empty for functions 0 and 6
};
// ShowInfoCode: the function is selected first (its rule applies), then the
// stored response is selected as stored.
InfoCodeControls showInfoCodeValues(const InfoCodeType &info);
// SaveInfoCode: a list without a selection keeps its field; the code and its
// length come from the code box, the name after TrimNull from the name box.
void saveInfoCodeValues(InfoCodeType &info, int function, int response, const QString &code,
                        const QString &name);

// The check of IsInfoKillStunWakenOK on the stored info codes and own ID: the
// messages to show, in order; none when the codes may be committed.
// KillStunWakeUpIsOwnId: a kill, stun or wake-up code equals the own ID (then
// alone); KillOrStunWithoutWakeUp: kill or stun without a wake-up code;
// KillStunWakeUpShared: a kill, stun or wake-up code is shared with an info
// code of another function.
std::vector<MessageText> infoKillStunWakenFaults(const Tone5Type &tone5);

} // namespace kt36
