#include "settings/commbook_edit.h"

#include "core/channels.h"
#include "core/fixedtext.h"
#include "platform/codepage.h"

#include <string>

namespace kt36 {

namespace {

template <std::size_t N> QString shown(const FixedText<N> &field) {
  return platform::decodeText(field.text());
}

// The field's bytes for an editor text: a NUL after a shorter text, the rest
// blanks (FixedText::assign), a longer text cut.
template <std::size_t N> void storeEdited(FixedText<N> &field, std::string bytes) {
  if (bytes.empty() || bytes.size() < N)
    bytes.push_back('\0');
  field.assign(bytes);
}

} // namespace

QString bookCellText(const BookEntryType &entry, int col) {
  switch (col) {
  case kBookCallIdColumn:
    return shown(entry.CallId);
  case kBookNameColumn:
    return shown(entry.Name);
  default:
    return QString();
  }
}

QChar bookEditorChar(int col, QChar c) {
  const char16_t u = c.unicode();
  const bool digit = u >= u'0' && u <= u'9';
  if (col == kBookCallIdColumn)
    return digit ? c : QChar();
  if (col != kBookNameColumn)
    return QChar();
  if (u >= u'a' && u <= u'z')
    return QChar(static_cast<char16_t>(u - u'a' + u'A'));
  return digit || (u >= u'A' && u <= u'Z') || u == u' ' ? c : QChar();
}

int bookFieldLength(int col) {
  switch (col) {
  case kBookCallIdColumn:
    return static_cast<int>(FixedText<5>::size());
  case kBookNameColumn:
    return static_cast<int>(FixedText<6>::size());
  default:
    return 0;
  }
}

QString storeBookCell(BookEntryType &entry, int col, const QString &editorText) {
  const QString t = TrimNull(editorText);
  if (col == kBookCallIdColumn) {
    // An empty ID is stored as the NUL the empty text becomes, then the NUL
    // that ends a shorter text: NUL, NUL and blanks.
    std::string bytes = t.isEmpty() ? std::string(1, '\0') : platform::encodeText(t);
    storeEdited(entry.CallId, bytes);
  } else if (col == kBookNameColumn) {
    storeEdited(entry.Name, channelNameBytes(t));
  } else {
    return editorText;
  }
  return bookCellText(entry, col);
}

} // namespace kt36
