#pragma once

// The key table that every text editor of the grids applies: the channel
// grid's frequency and name editors and the FM grid's editor.

#include <QChar>

namespace kt36::mainwin {

// Which characters an editor takes.
using EditorCharRule = bool (*)(QChar);

// A frequency: digits and the point.
bool isFrequencyChar(QChar c);
// A channel name: printable ASCII but the backslash and the tilde, which the
// radio's display cannot show.
bool isNameChar(QChar c);

// Every key but Enter, which each editor handles itself: the clipboard keys
// are dropped (the box's own paste would bypass the commit rules),
// characters outside ASCII and printable characters the rule refuses are
// dropped, control characters pass.
void filterEditorKey(int &keyAscii, EditorCharRule allowed);

} // namespace kt36::mainwin
