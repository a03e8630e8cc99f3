#pragma once

// The order of the communication book: ascending call ID, empty IDs last.
// The radio receives the book in this order, so it is exactly the order of
// the program's exchange sort, equal IDs included.

#include "core/records.h"

namespace kt36 {

// Sorts the book of the working data in place and renumbers it: afterwards
// every entry's Index is its position 0..127.
void SortCommBook();
// The same on any book (the communication-book dialog's copy).
//
// Whole entries move by an exchange sort: for i from 0 to 126, for j from
// i + 1 to 127, entries i and j change places when key(j) < key(i). Entries
// with equal keys therefore do not keep their former order (two empty entries
// before a call ID come out behind it in reverse order). The sort moves the
// entries themselves and never follows their old Index, so a book whose
// indexes went astray (a foreign file, a data file written elsewhere) loses
// no entry and reads nothing outside the book.
void SortCommBook(CommBookArray &book);

// The key the book is ordered by: the five stored characters of the call ID
// with every blank read as "A", cut at the first NUL, padded on the right with
// "B" to five characters, read as a hexadecimal number. So "123" followed by a
// NUL gives 0x123BB, an empty ID 0xBBBBB, after every ID of digits, and an ID
// comes before its own shorter beginnings. A character that is no
// hexadecimal digit (no call ID holds one) reads as F.
int CommBookSortKey(const BookEntryType &entry);

} // namespace kt36
