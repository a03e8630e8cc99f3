#pragma once

// The batch generator: one pass over a range of memory channels that creates
// channels and changes the fields of the items switched on in BatchFlags,
// from the values of the batch editor. It writes straight into the channel
// list (there is no undo) and ends by redrawing the main window's grid.
//
// The dialog reads its controls into BatchInputs, calls ApplyBatch and writes
// the normalised texts (value boxes, range boxes, custom tone) back into its
// boxes; the dialog stays open for the next Apply.

#include "channel/batchinput.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace kt36 {

// The transmit rule of item 1 (Option3).
enum class BatchTxRule { Default = 0, ByOffset = 1, ByStartFrequency = 2 };

// How one tone item walks (decode: Combo1(0), Text2(5), Check3(0), Option9;
// encode: Combo1(1), Text2(6), Check3(1), Option10).
struct BatchToneWalk {
  int start = 0;          // position chosen in the tone list
  bool random = false;    // one random tone per channel
  bool decrement = false; // walk down the list (second option)
};

// The check boxes Check1(0..4), one per item 14 to 18.
enum BatchCheck : int {
  CheckTxInhibit = 0,
  CheckCompander = 1,
  CheckScanSkip = 2,
  CheckReverse = 3,
  CheckTalkAround = 4
};

// What the batch editor shows, as values: texts of its boxes, positions of
// its lists (0 = first entry), states of its options and check boxes.
struct BatchInputs {
  // Range: Option1(0) all channels, else from Text1(0) to Text1(1) (channel
  // numbers as shown, in either order); Check4 clears the channels outside.
  bool allChannels = true;
  QString firstChannel = QStringLiteral("1");
  QString lastChannel = QStringLiteral("199");
  bool clearOutside = false;

  // Text2(0) .. Text2(11).
  BatchBoxTexts boxes;

  bool rxDecrement = false;                  // Option2(1)
  BatchTxRule txRule = BatchTxRule::Default; // Option3
  bool offsetSubtracted = false;             // Option4(1)
  bool txDecrement = false;                  // Option5(1)

  BatchToneWalk decode;
  BatchToneWalk encode;
  bool encodeEqualsDecode = true; // Check3(2)

  bool numericId = false;   // Option6(1); Option6(0) is the fixed name
  bool idDecrement = false; // Option7(1)

  // List positions: Combo1(2) step, (3) spacing as listed ("25KHz", "20KHz",
  // "12.5KHz"), (4) power, (5) signalling, (6) squelch mode, (7) DTMF PTT-ID,
  // (9) scrambler, (10) busy lock.
  int step = 0;
  int spacing = 0;
  int power = 0;
  int signalling = 0;
  int squelchMode = 0;
  int dtmfPttId = 0;
  int scrambler = 0;
  int busyLock = 0;
  // Texts chosen in the DTMF memory list Combo1(11) ("M3"), the 2-Tone list
  // Combo1(12) and the 5-Tone list Combo1(13) ("0" ..); empty for an empty list.
  QString dtmfMemory;
  QString twoToneEntry;
  QString fiveToneEntry;

  std::array<bool, 5> checks{}; // Check1(0..4) by BatchCheck
  QString customTone;           // Text3, Hz
};

// The batch editor's spacing list and the Bandwidth each entry stores.
QStringList BatchSpacingList();
int BandwidthOfBatchSpacing(int position);
// The lists the editor rebuilds at every opening from the current data: "M1" ..
// "M16" for the DTMF memories that hold digits, the positions of the 2-Tone
// entries and of the 5-Tone call-list entries in use.
QStringList DtmfMemoryList();
QStringList TwoToneEntryList();
QStringList FiveToneEntryList();

// The inputs as the editor shows them at opening: start frequencies at the
// low limits of band 0, every number 0, encode equal to decode, every list on
// its first entry, every option the first of its group.
BatchInputs BatchInputsAtOpening();

// A source of numbers drawn uniformly from [0, 1), one call per draw.
using BatchRandom = std::function<double()>;
// A source seeded afresh from the clock (one per Apply).
BatchRandom clockSeededRandom();

// CommandApply_Click: normalises the boxes of the items switched on (written
// back into `inputs`, as are the range boxes and the custom tone), clears the
// memory channels outside the range when asked, applies the items to every
// slot of the range and redraws the main grid. Random tones come from
// `random`. A receive frequency is clamped into the receive bands; item 1's
// "Same as RX" makes a simplex channel whatever its receive frequency, and a
// transmit frequency the items 0 and 1 would otherwise leave outside every
// transmit band moves to the nearest transmit limit.
void ApplyBatch(BatchInputs &inputs, const BatchRandom &random);

} // namespace kt36
