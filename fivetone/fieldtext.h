#pragma once

// Fixed-length text fields of the 5-Tone record as the dialogs show them, and
// back. Storing the text a field already shows keeps the field's bytes (its
// NUL form, its padding, bytes the code page cannot show), so a field the user
// did not touch passes through OK unchanged.

#include "core/fixedtext.h"
#include "platform/codepage.h"

#include <QString>

namespace kt36 {

// Digit texts (own ID, codes): one character per byte.
template <std::size_t N> void storeDigitText(FixedText<N> &field, const QString &text) {
  if (field.asciiText() != text)
    field.assignAscii(text);
}

// Names: through the system code page.
template <std::size_t N> QString nameText(const FixedText<N> &field) {
  return platform::decodeText(field.text());
}
template <std::size_t N> void storeNameText(FixedText<N> &field, const QString &text) {
  if (nameText(field) != text)
    field.assign(platform::encodeText(text));
}

} // namespace kt36
