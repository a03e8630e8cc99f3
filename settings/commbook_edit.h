#pragma once

// Editing the communication book in its grid: what a cell shows of an entry,
// which characters its editor takes, and how the editor's text is stored.
// Plain logic for FrmCommuBook and its tests.

#include "core/records.h"

#include <QChar>
#include <QString>

namespace kt36 {

// The grid's columns: the entry's number, its call ID, its name.
inline constexpr int kBookNumberColumn = 0;
inline constexpr int kBookCallIdColumn = 1;
inline constexpr int kBookNameColumn = 2;

// What a cell of the entry shows: the field after TrimNull, in the system
// code page; the empty text for any other column.
QString bookCellText(const BookEntryType &entry, int col);

// The characters the editor of a column takes: "0" to "9" for a call ID;
// capital letters (small ones are made capital), digits and the blank for a
// name; nothing for another column. QChar() drops the character.
QChar bookEditorChar(int col, QChar c);
// The field's length in bytes: 5 for a call ID, 6 for a name, 0 otherwise.
int bookFieldLength(int col);

// Stores the editor's text into the entry's field of the column and returns
// what the cell then shows. The text is trimmed as a field is; an empty text
// stores the empty form (a call ID NUL, NUL and blanks, a name NUL and
// blanks); a text shorter than the field is followed by a NUL, then blanks;
// a longer one is cut to the field. Another column changes nothing and gives
// the text as it stands.
QString storeBookCell(BookEntryType &entry, int col, const QString &editorText);

} // namespace kt36
