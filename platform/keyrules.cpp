/*
 * Decides by plain ASCII ranges, whatever the locale, which typed characters a text box keeps.
 */
#include "platform/keyrules.h"

namespace kt36::platform {

bool isFrequencyChar(QChar c) {
  return isDigitChar(c) || c == QLatin1Char('.');
}

bool isDigitChar(QChar c) {
  return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isLetterOrDigitChar(QChar c) {
  return isDigitChar(c) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
         (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

bool isNameChar(QChar c) {
  const char16_t u = c.unicode();
  return u >= 32 && u <= 126 && u != u'\\' && u != u'~';
}

void filterEditorKey(int &keyAscii, EditorCharRule allowed) {
  // Copy, paste and cut are tested first because, as codes below 32, they would pass with the
  // other control characters. With isDigitChar, 'A' (65) becomes 0, while '7' (55) and Backspace
  // (8) stay.
  if (keyAscii == kAsciiCopy || keyAscii == kAsciiPaste || keyAscii == kAsciiCut)
    keyAscii = 0;
  else if (keyAscii < 0 || keyAscii > 127)
    keyAscii = 0;
  else if (keyAscii >= 32 && keyAscii <= 126 && !allowed(QChar(keyAscii)))
    keyAscii = 0;
}

} // namespace kt36::platform
