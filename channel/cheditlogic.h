#pragma once

// The rules of the channel dialog (FrmCHEdit) that need no window: which
// squelch modes the tone and signalling choices allow, how the record's
// stored forms become the texts the boxes show, what OK does for a slot and
// its two frequency texts, and how the controls' values become the fields of
// one channel record. The form reads its controls into ChannelEditControls and
// hands them over; nothing here touches a widget.

#include "core/fielddomain.h"
#include "core/records.h"

#include <QString>

#include <array>
#include <vector>

namespace kt36 {

// ---- Squelch modes ------------------------------------------------------------------

// Mode 0 needs nothing, 1 a tone, 2 optional signalling, 3 and 4 both
// (kSquelchModeCount).

struct SquelchOffer {
  // The modes the visible list holds, mode 0 first.
  std::vector<int> modes;
  // The mode selected whatever was chosen before; -1 keeps the chosen mode
  // where the list still offers it (mode 0 otherwise).
  int forcedMode = -1;
};
SquelchOffer squelchModesOffered(bool tonePresent, bool signallingPresent);

// ---- Display ----------------------------------------------------------------------------

// The transmit box from the receive box, the offset box and the shift
// direction (1 transmit below, 2 above, anything else none), as "#.00000"
// (430.025 shows 430.02500); empty when the receive box is empty.
QString transmitTextForDisplay(const QString &rxText, const QString &offsetText, int shiftDir);

// The six one-character name boxes of a name (after TrimNull), left to right;
// empty boxes past its end.
inline constexpr int kNameBoxCount = 6;
std::array<QString, kNameBoxCount> nameBoxTexts(const QString &name);

// The additional-display list: stored values 0 to 2 and 4 to 10 are items 0
// to 9 (3 is not a value of its own). A value the list cannot show shows
// item 0; an item stores item + 1 past item 2.
inline constexpr int kExtraDisplayItemCount = 10;
int extraDisplayItem(int value);
int extraDisplayValue(int item);

// A PTT-ID code completed with "0" on the right to five characters.
QString completePttIdCode(const QString &code);

// A custom CTCSS tone in 0.1 Hz as the box shows it ("#.0": 1511 -> "151.1").
QString customCtcssBoxText(int tenths);

// ---- OK -------------------------------------------------------------------------------------

enum class OkAction {
  RefuseVfoNull, // VFO2 without a receive frequency: "VFO can't be null!"
  RefuseRxText,  // a receive text that is no number: NotAFrequency, back to the box
  RefuseTxText,  // a transmit text that is no number: NotAFrequency, back to the box
  Delete,        // an empty receive box on a memory channel that exists
  Nothing,       // nothing is written (special slot or slot without a channel)
  Modify,        // the slot's channel is rewritten
  Append,        // a new channel for the slot
};
OkAction okActionFor(int slot, const QString &rxText, const QString &txText, bool channelExists);

// What the dialog's controls hold at OK, in the record's terms: list
// positions (-1 when nothing is chosen), check values, texts.
struct ChannelEditControls {
  int stepIndex = 0;                            // Combo1(0)
  QString rxText;                               // Text1(0)
  QString txText;                               // Text1(10); empty: simplex
  bool rxChanged = true;                        // false: Text1(0) shows the stored frequency
  bool txChanged = true;                        // false: Text1(10) shows the stored one
  std::array<QString, kNameBoxCount> nameBoxes; // Text1(2) .. Text1(7)
  int bandwidth = 0;                            // Combo1(1)
  int power = 0;                                // Combo1(2)
  int deType = 0;                               // Combo1(5)
  int enType = 0;                               // Combo1(10)
  int scrambler = 0;                            // Combo1(6)
  int dtmfPttId = 0;                            // Combo1(7)
  int fiveTonePttId = 0;                        // Combo1(8)
  int squelchMode = 0;                          // Combo1(11) after it took the text of Combo1(9)
  int extraDisplayIndex = 0;                    // Combo1(12)
  int busyLock = 0;                             // Combo1(13)
  bool dtmfChosen = false;                      // Combo1(4) shows "DTMF"
  int txInhibit = 0;                            // Check1
  int deCtcss = 0;                              // Combo3(0)
  int enCtcss = 0;                              // Combo3(1)
  int deCdcss = 0;                              // Combo3(2)
  int enCdcss = 0;                              // Combo3(3)
  int deInvert = 0;                             // Check2(0)
  int enInvert = 0;                             // Check2(1)
  int dtmfCodeIndex = 0;                        // Combo4(0)
  QString twoToneText;                          // Combo4(1), an entry number
  QString fiveToneText;                         // Combo4(2), an entry number
  int reverse = 0;                              // Check4(0)
  int talkAround = 0;                           // Check4(1)
  int compander = 0;                            // Check5
  int scanFlag = 0;                             // Check6
  int pttIdDecode = 0;                          // Check7
  QString pttIdCode;                            // Text2, completed to five characters
  QString customCtcssText;                      // Text3
  int pttIdFlag = 0;                            // Check3, taken by an appended channel only
};

// What OK writes back into the boxes it converts.
struct ChannelEditShown {
  QString rxText;          // the receive frequency after clamping, "000.00000"
  int shiftDir = 0;        // the direction the two frequencies give
  QString offsetText;      // their distance, "0.00000"
  QString customCtcssText; // the custom tone after its range rule
};

// Writes the dialog's fields into a record: the slot's stored channel
// (`append` false), whose other fields stay, or a record of zeros with its
// slot set (`append` true). Out-of-band frequencies are moved into the band
// plan with the text FrequencyCorrected. The frequencies, direction and offset are written only
// where the receive or the transmit box changed (or for a new channel): a
// transmit frequency the boxes show with no more digits than stored is never
// moved onto the raster by an OK that changed neither. Every other field is
// written; the dialog gives those whose controls the user left alone their
// stored values back.
ChannelEditShown writeChannelFields(ChannelRecord &record, const ChannelEditControls &controls,
                                    bool append);

} // namespace kt36
