#pragma once

// The special-call composer on plain values: from the call type and its
// fields it composes a data message, an ANI code or a PTT-ID code for a
// call-list entry (mode 0) or for the PTT-ID begin or end code (modes 1, 2),
// and the ANI separator it stores.

#include "core/records.h"
#include "core/tone5code.h"

#include <QString>
#include <QStringList>

namespace kt36 {

// What the composer edits (SpecialEditMode).
inline constexpr int kSpecialCallList = 0;
inline constexpr int kSpecialPttIdBegin = 1;
inline constexpr int kSpecialPttIdEnd = 2;

// Call types, the index of the type list.
inline constexpr int kSpecialDataMessage = 0;
inline constexpr int kSpecialAni = 1;
inline constexpr int kSpecialPttId = 2;

// A message holds at most 16 characters, so a data message fits the 40
// digits of a call-list code.
inline constexpr int kSpecialMessageLength = 16;
// Composed for a PTT-ID code, it holds only as many characters as the radio
// keeps of such a code: its 24 digits less "E1", the caller ID and "E", two
// digits per character.
inline constexpr int kDataMessageHeadLength = 8;
inline constexpr int kPttIdMessageLength = (kTone5PttIdDigits - kDataMessageHeadLength) / 2;
// The most message characters the composer takes for what it edits.
int specialMessageLength(int mode);

// The type list: the data-message text (key "60073"), "ANI", "PTTID".
QStringList specialCallTypeItems();
// The separator list: no separator (key "60318"), then "A".."F".
QStringList aniSeparatorItems();
// The separator item that shows AniSeparator: "A".."F" for 10..15, item 0
// for any other value.
int aniSeparatorIndex(int aniSeparator);

// The composer's fields when OK is pressed.
struct SpecialCallInput {
  int mode = kSpecialCallList;
  int callType = kSpecialDataMessage; // the type list's index
  QString dataCallerId;               // caller ID of a data message
  QString message;                    // message text of a data message
  QString aniCallerId;                // caller ID of an ANI code
  int separatorIndex = 0;             // the separator list's index
  QString ownId;                      // the 5-Tone dialog's own ID box
};

struct SpecialCall {
  // Stored into AniSeparator first, whatever follows: 10..15 for the
  // separator items, 0 for no separator.
  int16 aniSeparator = 0;
  // The caller ID of the chosen type has fewer than 5 characters: the
  // composer shows FiveToneIdLength and stays open; nothing below is meant.
  bool callerIdShort = false;
  // The code in its stored form: the entry's code (mode 0) or the text of the
  // PTT-ID box (modes 1, 2).
  QString code;
  QString typeCell; // mode 0: the call list's type cell
  QString codeCell; // mode 0: the call list's code cell
};
// The message is taken in upper case, without characters the message box
// does not take, cut to specialMessageLength; a caller ID is cut to 5.
SpecialCall composeSpecialCall(const SpecialCallInput &input);
// Mode 0: the composed code into the call-list entry (code, digit count, in
// use); its standard, period and name stay.
void applySpecialCall(Tone5CodeType &entry, const SpecialCall &call);

} // namespace kt36
