#pragma once

// The data road of the 5-Tone dialog on plain values. The dialog works on
// Tone5Edit, the 5-Tone block of the working copy RadioSettingsEdit, which its
// load fills from RadioSettings and only its OK copies back. The functions
// here take and give the values of the dialog's controls (Tone5Controls) and
// never a widget; the dialog reads its controls into that struct and puts the
// struct into its controls.
//
// The 5-Tone decode time (Tone5DecodeTime) lies outside RadioSettings. The
// dialog keeps it beside the working copy (begin hands it over, store writes
// it there) and it reaches the data only with OK, so Cancel leaves it as it
// was.

#include "core/records.h"
#include "fivetone/codeforms.h" // kTone5IdLength: the own ID OK requires

#include <QString>

#include <array>
#include <optional>

namespace kt36 {

inline constexpr int kCallListEntries = 100;

// The type cell of a PTT ID row of the call list.
inline const QString kPttIdType = QStringLiteral("PTTID");

// The five cells of a call-list row (grid columns 1 to 5).
struct CallRowCells {
  // Column 1, the type: "" for an entry not in use, the data-message text
  // (key "60073"), "PTTID" or "ANI". Not set for a plain code: the cell keeps
  // what it shows.
  std::optional<QString> type;
  QString code;     // column 2: the code as shown
  QString standard; // column 3: the standard name
  QString period;   // column 4: the period in ms
  QString name;     // column 5
};

// The values of the 5-Tone dialog's controls that show the record. List
// values are item indexes; -1 is a list without a selection, which shows a
// stored value the list has no item for and stores nothing back.
struct Tone5Controls {
  // The indexes of the dialog's control arrays these values stand for; the
  // dialog (Frm5Tone) takes them as its own.
  // Combo1, named by the field each list edits; there is no Combo1(0).
  enum Combo1Index : int {
    cboStandard = 1,
    cboDecodeResponse = 2,
    cboTonePeriod = 3,
    cboDelayA = 4,     // delay before sending
    cboDecodeTime = 5, // reset time
    cboDelayB = 6,     // delay after sending
    cboExtraTime = 7,  // resend interval
    cboFirstDigitDelay = 8,
    cboPauseTime = 9,
    cboPauseCode = 10,
    cboTone5DecodeTime = 11, // the decode time kept beside the working copy
    cboPauseDelay = 12,      // delay after a pause
  };
  // The PTT-ID begin and end code: Text4 the code, Combo4 its standard,
  // Combo5 its period.
  enum Text4Index : int { txtPttIdBegin = 0, txtPttIdEnd = 1 };
  enum Combo4Index : int { cboPttIdBeginStandard = 0, cboPttIdEndStandard = 1 };
  enum Combo5Index : int { cboPttIdBeginPeriod = 0, cboPttIdEndPeriod = 1 };

  QString Text2;                                   // own ID
  std::array<int, 13> Combo1{};                    // by Combo1Index; element 0 unused
  int Check1 = 0;                                  // side tone: 0 clear, 1 ticked, 2 greyed
  std::array<QString, 2> Text4;                    // PTT-ID begin and end code as shown
  std::array<int, 2> Combo4{};                     // their standards
  std::array<int, 2> Combo5{};                     // their periods (items of the period list)
  std::array<CallRowCells, kCallListEntries> Rows; // grid rows 1..100
  // The lists whose stored value has no item: the index above names the item
  // the list shows in its place (item 0; -1 for none), as the repair OK stores
  // or beside the stored value marked (platform/okrepairs.h decides); the
  // stored values as text for the mark.
  std::array<bool, 13> Combo1Missing{};
  std::array<QString, 13> Combo1Stored;
  std::array<bool, 2> Combo5Missing{};
  std::array<QString, 2> Combo5Stored;
};

// Which of the dialog's controls to store (all by default): a control the
// user left as it showed the working copy keeps its fields as they are.
struct Tone5Changed {
  bool Text2 = true;
  std::array<bool, 13> Combo1 = {true, true, true, true, true, true, true,
                                 true, true, true, true, true, true};
  bool Check1 = true;
  std::array<bool, 2> Text4 = {true, true};
  std::array<bool, 2> Combo4 = {true, true};
  std::array<bool, 2> Combo5 = {true, true};
};

// The 5-Tone block of the working copy.
Tone5Type &Tone5Edit();

// The dialog's load: RadioSettingsEdit := RadioSettings (the whole record);
// returns the decode time for the dialog to keep.
byte beginTone5Edit();
// The dialog's OK once the data are stored and checked: RadioSettings :=
// RadioSettingsEdit, Tone5DecodeTime := decodeTime, then the channels' and
// the alarm's references to entries that the edit emptied are repaired
// (FixToneRefs, which also redraws the channel table, and
// FixAlertFiveToneRef).
void commitTone5Edit(byte decodeTime);

// ShowTone5Data: the control values of the working copy, repairing on the
// way in `edit` what the lists cannot show (a period outside 30..100 becomes
// 70, an ExtraTime below 5 becomes 0, a standard above 14 becomes 0, a digit
// count above 40 becomes 0). Setting the controls, the dialog keeps the order
// of its show: the own standard before the tone period and each PTT-ID
// standard before its period (their selection handlers put in the standard's
// default period, which the stored one then replaces), the pause code, then
// info code 1, then the rows and the PTT-ID codes.
Tone5Controls showTone5Values(Tone5Type &edit, int decodeTime);

// SaveTone5Data: the values of the changed controls into the working copy and
// decodeTime. The own ID goes into the codes that carry it ("E2", "E6", ANI
// codes and "SelfID"), and a code not in its stored form with the own ID of
// Text2 is brought into it, its digit count following it; a code already in
// that form keeps its bytes and its digit count. The call list's cells are
// not read: the entries are kept current by the cell commits and the
// special-call composer.
void saveTone5Values(Tone5Type &edit, const Tone5Controls &controls, byte &decodeTime,
                     const Tone5Changed &changed = {});

// ReSetSelfIDCode: after the own ID changed from oldSelfId to ownId, writes
// ownId into the 102 codes (call list, PTT-ID begin and end) that carry the
// old one: behind "E2" and "E6", and behind the caller ID (and separator) of
// ANI codes of the old ID. The rewritten codes are plain; the next store
// encodes them. Digit counts are not changed.
void reSetSelfIdCodes(Tone5Type &edit, const QString &oldSelfId, const QString &ownId);

// ---- Call-list cell commits (the grid's in-place editors) ---------------------

// Code editor: the stored form of the typed code with the own ID of Text2
// becomes the entry's code and count; an empty code takes the entry out of use.
// Returns the cell text.
QString commitCallCode(Tone5CodeType &entry, const QString &typed, const QString &ownId);
// Standard editor: the standard of the list index; an empty period cell
// becomes "70", and the period follows that cell.
void commitCallStandard(Tone5CodeType &entry, int standardIndex, QString &periodCell);
// Period editor.
void commitCallPeriod(Tone5CodeType &entry, const QString &period);
// Name editor: the name after TrimNull; returns the cell text.
QString commitCallName(Tone5CodeType &entry, const QString &typed);
// A choice in the standard editor while a row is edited: the entry's period
// becomes the standard's default; returns the period cell's text.
QString applyDefaultPeriod(Tone5CodeType &entry, const QString &standardName);
// Double-click reset of a special call: no digits, code blank, not in use.
void resetSpecialCall(Tone5CodeType &entry);

} // namespace kt36
