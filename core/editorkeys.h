#pragma once

// The character rules of the program's text boxes: the grid editors of the
// main window and the boxes of the dialogs. A rule says what becomes of one
// character the user puts into a box (typed, pasted, dropped or composed):
// the character itself, another one in its place (upper-casing), or nothing.
// A TextBox applies its rule to every way in (platform/qtcontrols.h); the key
// filters below apply the same rule to a key's character code, for the boxes
// whose key handler works on the code.

#include <QChar>

#include <functional>

namespace kt36 {

// The rewriting form: the character to insert, or QChar() to drop it.
using CharRule = std::function<QChar(QChar)>;
// The accepting form: true keeps the character as it is.
using EditorCharRule = bool (*)(QChar);

// A frequency: digits and the point.
bool isFrequencyChar(QChar c);
// A channel name: printable ASCII but the backslash and the tilde, which the
// radio's display cannot show.
bool isNameChar(QChar c);
// "0" to "9".
bool isDigitChar(QChar c);
// A hexadecimal digit, "a" to "f" upper-cased; anything else is dropped.
QChar upperHexDigit(QChar c);

// Character codes of the clipboard keys (Ctrl+C, Ctrl+V, Ctrl+X) as a key
// handler sees them.
inline constexpr int kAsciiCopy = 3;
inline constexpr int kAsciiPaste = 22;
inline constexpr int kAsciiCut = 24;
inline constexpr int kAsciiEnter = 13;

// Every key but Enter, which each editor handles itself: the clipboard keys
// are dropped (the box's own paste would bypass the commit rules),
// characters outside ASCII and printable characters the rule refuses are
// dropped, control characters pass. The rewriting form also puts the rule's
// replacement (an upper-cased letter) in place of the typed character.
void filterEditorKey(int &keyAscii, EditorCharRule allowed);
void filterEditorKey(int &keyAscii, const CharRule &rule);

} // namespace kt36
