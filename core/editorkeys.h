#pragma once

// The character rules of the program's text boxes: the grid editors of the
// main window and the boxes of the dialogs. A rule says what becomes of one
// character the user puts into a box (typed, pasted, dropped or composed):
// the character itself, another one in its place (upper-casing), or nothing.
// A TextBox applies its rule to every way in (platform/textbox.h); the key
// filters below apply the same rule to a key's character code, for the boxes
// whose key handler works on the code.

#include "platform/controlbase.h"

#include <QChar>

namespace kt36 {

// The rewriting form: the character to insert, or QChar() to drop it.
using platform::CharRule;
// The accepting form: true keeps the character as it is.
using EditorCharRule = bool (*)(QChar);

// A frequency: digits and the point.
bool isFrequencyChar(QChar c);
// A channel name: printable ASCII but the backslash and the tilde, which the
// radio's display cannot show.
bool isNameChar(QChar c);
// "0" to "9".
bool isDigitChar(QChar c);
// ASCII letters and digits.
bool isLetterOrDigitChar(QChar c);
// A hexadecimal digit, "a" to "f" upper-cased; anything else is dropped.
QChar upperHexDigit(QChar c);

// Every key but Enter, which each editor handles itself: the clipboard keys
// are dropped (the box's own paste would bypass the commit rules),
// characters outside ASCII and printable characters the rule refuses are
// dropped, control characters pass (platform::filterBoxKey, which also
// takes a rewriting rule).
void filterEditorKey(int &keyAscii, EditorCharRule allowed);

} // namespace kt36
