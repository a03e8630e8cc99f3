#pragma once

// The rules of the 2-Tone dialog without its widgets: the value lists, the
// decode formats, the tone boxes' limits, showing and storing the 24-byte
// header, and showing and committing the cells of the 32 encode entries.
//
// Two tone ranges live side by side on purpose: a tone box the user leaves and
// every encode-table cell keep 288..3116 Hz, while OK brings a tone box that
// never had the focus only to 280..3116 Hz. Both keep a tone times ten and
// its dividers within 16 bits.
//
// The header's decode dividers are 9600000 / (2 f); the encode entries'
// dividers are 9600000 / (16 f). Both are truncated toward zero.

#include "core/fielddomain.h"
#include "core/records.h"

#include <QString>
#include <QStringList>

#include <array>

namespace kt36 {

inline constexpr int kTwoToneEntries =
    static_cast<int>(std::tuple_size_v<decltype(TwoToneType::Entries)>);

// ---- Lists -------------------------------------------------------------------------

// Combo1(0..2): 0.5 .. 10.0 s in steps of 0.1 (96 items); the stored byte is
// the position + 5.
QStringList TwoToneDurationItems();
// Combo1(3): "0" .. "2000" in steps of 100 (21 items).
QStringList TwoToneGapItems();
// Combo1(4): 0.0 .. 25.0 s in steps of 0.1 (251 items).
QStringList TwoToneResetItems();

// The decode formats of Combo2(0), by stored value: the item text and the
// tone boxes (0 A .. 3 D) the format takes its tones from; -1 for the second
// tone of the "Long" formats.
struct TwoToneDecodeFormat {
  const char *item;
  int first;
  int second;
};
inline constexpr std::array<TwoToneDecodeFormat, 15> kTwoToneDecodeFormats = {{
    {"A-B", 0, 1},
    {"A-C", 0, 2},
    {"A-D", 0, 3},
    {"B-A", 1, 0},
    {"B-C", 1, 2},
    {"B-D", 1, 3},
    {"C-A", 2, 0},
    {"C-B", 2, 1},
    {"C-D", 2, 3},
    {"D-A", 3, 0},
    {"D-B", 3, 1},
    {"D-C", 3, 2},
    {"Long A", 0, -1},
    {"Long B", 1, -1},
    {"Long C", 2, -1},
}};
static_assert(kTwoToneDecodeFormats.size() == kTwoToneDecodeFormatCount);
QStringList TwoToneDecodeFormatItems();
// Which of the four tone boxes a stored format enables: two, one for a "Long"
// format, none for a value outside 0..14.
std::array<bool, 4> TwoToneBoxesOfFormat(int format);

// ---- Tone boxes ----------------------------------------------------------------------

// A tone box the user leaves: empty (or holding no number) counts as 0; the
// value is brought into 288..3116 and shown as a plain decimal number ("288",
// "321.7").
QString ToneBoxAfterFocus(const QString &text);
// A tone box at OK: a text that is not a number becomes "2000"; a number is
// brought into 280..3116 and shown as a plain decimal number.
QString CheckToneFreqText(const QString &text);

// ---- Header ---------------------------------------------------------------------------

// The stored list positions the header shows, before the defaults of the
// lists replace those outside them.
struct TwoToneHeaderPositions {
  int decodeFormat;          // Combo2(0)
  int decodeChoice;          // Combo2(1)
  std::array<int, 5> timing; // Combo1(0) .. Combo1(4)
};
TwoToneHeaderPositions TwoToneHeaderShownPositions(const TwoToneHeaderType &h);
// The items a list shows when its stored position lies outside it:
// Combo1(0..4), then Combo2(0) and Combo2(1).
inline constexpr std::array<int, 5> kTwoToneTimingDefaults = {0, 0, 5, 10, 0};

// The repairs of showing: a side tone above 1 becomes 0, and a tone A..D whose
// high byte is 0 or 255 gets its fixed value (321.7, 928.1, 626.5, 2043.8 Hz).
// Returns which tones A..D it repaired.
std::array<bool, 4> RepairTwoToneHeader(TwoToneHeaderType &h);
// Tone k (0 A .. 3 D) in Hz with one decimal ("321.7").
QString TwoToneHeaderToneText(const TwoToneHeaderType &h, int k);

// What OK reads from the header's controls.
struct TwoToneHeaderControls {
  int decodeFormat = 0;         // position of Combo2(0)
  int decodeChoice = 0;         // position of Combo2(1)
  std::array<int, 5> timing{};  // positions of Combo1(0) .. Combo1(4)
  int sideTone = 0;             // Check1
  std::array<QString, 4> tones; // Text2(0) .. Text2(3) as they stand
  // Which of the controls to store (all by default): one left as it showed
  // the header keeps the header's bytes.
  bool decodeFormatChanged = true;
  bool decodeChoiceChanged = true;
  std::array<bool, 5> timingChanged = {true, true, true, true, true};
  bool sideToneChanged = true;
  std::array<bool, 4> toneChanged = {true, true, true, true};
};
// Stores the controls into the header: positions, side tone, the four tones
// A..D (low byte first) and the decode tones and dividers of the format (high
// byte first), each where its control is to be stored; the decode tones and
// dividers where the format or one of its tones is, so that a header left as
// it was keeps dividers its tones would round otherwise. Returns the tone
// boxes' texts after CheckToneFreqText, which the boxes then show.
std::array<QString, 4> SaveTwoToneHeader(TwoToneHeaderType &h, const TwoToneHeaderControls &c);
// CheckToneFreqText where it changes the value of the box ("2000.0" stays as
// it is; "10.0" becomes "280").
QString CheckedToneBoxText(const QString &text);

// ---- Encode entries ---------------------------------------------------------------------

// Columns 1 to 3 of an entry's row: tone 1 and tone 2 in Hz with one decimal
// and the name; all empty for an entry not in use or without a first divider.
std::array<QString, 3> TwoToneEntryCells(const TwoToneEntryType &e);

// What committing a tone cell leaves.
struct ToneCellCommit {
  QString cell;              // the cell's new text
  bool entryEmptied = false; // column 1 without a number: the whole row empties
};
// Commits the text of a tone cell (column 1 or 2) into the entry: no number
// empties the cell (in column 1 the whole entry); a number is brought into
// 288..3116 Hz and stored as tone and divider.
ToneCellCommit CommitToneCell(TwoToneEntryType &e, int column, const QString &text);
// Commits a name: stored cut to the seven bytes of the field (never splitting
// a character) or blank-padded; returns the cell's new text.
QString CommitNameCell(TwoToneEntryType &e, const QString &text);

// The tone-1-first rule: the editor may open in column 2 or 3 only where the
// row has a first tone, or where the first tone is being typed in that very
// row (the open cell is column 1 of the row and its editor holds a number).
bool TwoToneCellMayOpen(int row, int col, bool firstToneCellEmpty, int openRow, int openCol,
                        const QString &toneEditorText);

struct TwoToneCell {
  int row;
  int col;
  bool operator==(const TwoToneCell &) const = default;
};
// The row after `row`, back to 1 after the last.
int TwoToneNextRow(int row);
// Where Enter in the tone editor moves the current cell.
TwoToneCell TwoToneEnterTarget(int row, int col, bool editorEmpty);

} // namespace kt36
