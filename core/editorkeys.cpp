/*
 * Decides which characters the text boxes accept by comparing character codes with ASCII ranges,
 * so digits and letters of other scripts fail too, and applies such a rule to key codes.
 */
#include "core/editorkeys.h"

namespace kt36 {

bool isFrequencyChar(QChar c) {
  return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.');
}

bool isNameChar(QChar c) {
  const char16_t u = c.unicode();
  return u >= 32 && u <= 126 && u != u'\\' && u != u'~';
}

bool isDigitChar(QChar c) {
  return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isLetterOrDigitChar(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

QChar upperHexDigit(QChar c) {
  const char16_t u = c.unicode();
  if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F'))
    return c;
  // The offset from 'a' is kept: 'c' is 2 past 'a' and becomes 'C'.
  if (u >= u'a' && u <= u'f')
    return QChar(static_cast<char16_t>(u - u'a' + u'A'));
  return QChar();
}

void filterEditorKey(int &keyAscii, EditorCharRule allowed) {
  platform::filterBoxKey(keyAscii, [allowed](QChar c) { return allowed(c) ? c : QChar(); });
}

} // namespace kt36
