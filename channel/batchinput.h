#pragma once

// The batch editor's inputs without its widgets: the value boxes brought onto
// the radio's raster and bounds, the key rules of its boxes, the tone list its
// two tone boxes and the generator share, and the two decoders the generator
// reads list items with. The dialog hands texts in and writes the results back
// into its boxes; nothing here shows a message or touches a channel.

#include "core/editorkeys.h"
#include "core/records.h"

#include <QString>
#include <QStringList>

#include <array>

namespace kt36 {

// ---- Value boxes ------------------------------------------------------------

// The value boxes Text2(0) .. Text2(11), by index.
enum BatchBox : int {
  BoxRxStart = 0,        // receive start frequency, MHz
  BoxRxStep = 1,         // receive step, kHz
  BoxOffset = 2,         // duplex offset, MHz
  BoxTxStart = 3,        // transmit start frequency, MHz
  BoxTxStep = 4,         // transmit step, kHz
  BoxDecodeInterval = 5, // decode tone interval, list entries
  BoxEncodeInterval = 6, // encode tone interval, list entries
  BoxNamePrefix = 7,     // name text
  BoxStartId = 8,        // start ID of numbered names
  BoxIdStep = 9,         // ID step
  BoxIdentifier = 10,    // never shown
  BoxIdentifierStep = 11 // never shown
};
inline constexpr int kBatchBoxCount = 12;
using BatchBoxTexts = std::array<QString, kBatchBoxCount>;

// Text2_LostFocus (also Enter in the box, and the start of Apply): rewrites
// boxes[index] in its canonical form. Box 9 is cut to the length of box 8 and
// box 11 to that of box 10, so those read their partner. Box 7 and any index
// outside 0..11 stay as they are. Running it twice gives what once gives.
void NormaliseBatchBox(BatchBoxTexts &boxes, int index);

// Text2_Change of the two step boxes (1 and 4): a number above 1000 becomes
// "1000"; anything else stays (the normaliser sees to it on leaving the box).
QString StepBoxText(const QString &text);
// Text1_Change of the range boxes: the integer part of a number from 1 to 199;
// "199" above; "1" below, for the empty text and for anything not a number.
QString RangeBoxText(const QString &text);

// Which characters the user may type into Text2(index): digits and the point
// for the frequency group (0..4), letters and digits for the name text (7),
// digits for every other box. The range boxes Text1 take digits
// (isDigitChar).
EditorCharRule batchBoxCharRule(int index);
// Text1_KeyPress and Text2_KeyPress without Enter: the clipboard keys and every
// code above 127 are dropped, printable characters the box's rule refuses too.
// Returns true when the key was Enter: it is swallowed, and the caller runs the
// box's normaliser (Text2 only) and moves the focus on as Tab would.
bool BatchBoxKeyPress(int &keyAscii, EditorCharRule allowed);

// ---- Raster functions -----------------------------------------------------------

// A frequency in MHz on the raster of its band (receive limits when isRx, else
// transmit limits; band 0 when no band holds it). Not clamped.
double StepDataFre(double frequency, bool isRx);
// An offset in MHz on the raster from 0, as "#0.00000"; 0 for a text that is
// not a number. An offset too large for a signed 32-bit count of 10 Hz is
// first cut to the span of the transmit bands (lowest to highest limit), which
// clamps to the same transmit frequency.
QString StepDataFree(const QString &text);
// A step in kHz on the raster from 0, as the shortest decimal text ("12.5",
// "6.25", "10", "0"); 0 for a text that is not a number.
QString StepData(const QString &text);
// The text when it is a number, else the default.
QString DefaultData(const QString &text, const QString &defaultText);

// ---- Custom CTCSS tone box Text3 -----------------------------------------------

// Text3_KeyPress: the clipboard keys and every code above 127 are dropped, and
// printable characters but digits and the point. Returns true when the key was
// Enter: it is swallowed and the caller moves the focus on as Tab would.
// Text3_LostFocus sets the box to NormalizeCtcssText (core/freq.h).
bool CustomToneKeyPress(int &keyAscii);

// ---- The combined tone list -------------------------------------------------------

// Positions in the decode and encode tone lists: 0 no tone (text 4070), 1..51
// the standard CTCSS tones, 52 the custom tone (text 4030), 53..564 the DCS
// codes 000..777 normal, 565..1076 the same inverted.
inline constexpr int kCombinedToneCount = 1077;
inline constexpr int kCombinedNoTone = 0;
inline constexpr int kCombinedFirstCtcss = 1;
inline constexpr int kCombinedCustomTone = 52;
inline constexpr int kCombinedFirstDcs = 53;
inline constexpr int kCombinedFirstInvertedDcs = 565;
// The 1077 items in the current language.
QStringList CombinedToneList();

// ---- Decoders of list items ----------------------------------------------------------

// Decodes an item of the combined tone list at its position into a channel's
// tone fields. Only the outputs the matching rule names are written, so the
// others keep the channel's values: position 0 writes only the type (0); a
// CTCSS tone or the custom tone writes type 1 and the CTCSS index; a DCS item
// writes type 2, the code and the polarity; any other text writes type 0 only.
void ParseToneText(const QString &text, int position, int16 &toneType, int16 &ctcssIndex,
                   int16 &dcsCode, int16 &dcsPolarity);

// A whole number from a list item: every character of `characters` is removed
// from the text, the rest read as a number and rounded (halves to even). The
// default for the empty text, for a rest that is not a number and for one
// outside the 16-bit range. ("M3", 1, "M") gives 3.
int16 NumberFromText(const QString &text, int16 defaultValue, const QString &characters);

} // namespace kt36
