#pragma once

// The key table that every filtered text box applies: the grid editors of the
// main window and the value boxes of the dialogs.

#include <QChar>

namespace kt36::platform {

// Which characters a box takes.
using EditorCharRule = bool (*)(QChar);

// Character codes of the keys the boxes treat apart.
inline constexpr int kAsciiCopy = 3;   // Ctrl+C
inline constexpr int kAsciiPaste = 22; // Ctrl+V
inline constexpr int kAsciiCut = 24;   // Ctrl+X
inline constexpr int kAsciiEnter = 13;

// A frequency: digits and the point.
bool isFrequencyChar(QChar c);
// ASCII digits only.
bool isDigitChar(QChar c);
// ASCII letters and digits.
bool isLetterOrDigitChar(QChar c);
// A channel name: printable ASCII but the backslash and the tilde, which the
// radio's display cannot show.
bool isNameChar(QChar c);

// Every key but Enter, which each box handles itself: the clipboard keys
// are dropped (the box's own paste would bypass the commit rules),
// characters outside ASCII and printable characters the rule refuses are
// dropped, control characters pass.
void filterEditorKey(int &keyAscii, EditorCharRule allowed);

} // namespace kt36::platform
