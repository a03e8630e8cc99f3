#include "mainwin/editorkeys.h"

namespace kt36::mainwin {

namespace {

// Character codes of the clipboard keys (Ctrl+C, Ctrl+V, Ctrl+X).
constexpr int kAsciiCopy = 3;
constexpr int kAsciiPaste = 22;
constexpr int kAsciiCut = 24;

} // namespace

bool isFrequencyChar(QChar c) {
  return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.');
}

bool isNameChar(QChar c) {
  const char16_t u = c.unicode();
  return u >= 32 && u <= 126 && u != u'\\' && u != u'~';
}

void filterEditorKey(int &keyAscii, EditorCharRule allowed) {
  if (keyAscii == kAsciiCopy || keyAscii == kAsciiPaste || keyAscii == kAsciiCut)
    keyAscii = 0;
  else if (keyAscii < 0 || keyAscii > 127)
    keyAscii = 0;
  else if (keyAscii >= 32 && keyAscii <= 126 && !allowed(QChar(keyAscii)))
    keyAscii = 0;
}

} // namespace kt36::mainwin
