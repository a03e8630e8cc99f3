/*
 * Strips the padding of fixed-length texts, the same way for byte strings and QString.
 */
#include "core/fixedtext.h"

namespace kt36 {

std::string TrimNull(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ')
    --end;
  // Blanks go before the NUL cut, so blanks ahead of a NUL stay: "AB \0  " gives "AB ".
  std::string_view kept = text.substr(0, end);
  const std::size_t nul = kept.find('\0');
  if (nul != std::string_view::npos)
    kept = kept.substr(0, nul);
  return std::string(kept);
}

QString TrimNull(const QString &text) {
  qsizetype end = text.size();
  while (end > 0 && text[end - 1] == QLatin1Char(' '))
    --end;
  QString kept = text.left(end);
  const qsizetype nul = kept.indexOf(QChar(u'\0'));
  if (nul >= 0)
    kept.truncate(nul);
  return kept;
}

// A null pointer reads as the empty text.
std::string TrimNull(const char *text) {
  return TrimNull(std::string_view(text ? text : ""));
}

} // namespace kt36
