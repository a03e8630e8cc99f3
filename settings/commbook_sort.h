#pragma once

// The order of the communication book: ascending call ID, empty IDs last.

#include "core/records.h"

#include <array>

namespace kt36 {

using CommBookArray = std::array<BookEntryType, kCommBookEntries>;

// Sorts the book of the working data in place. Whole entries move (equal IDs
// keep their order) and afterwards every entry's Index is its position 0..127.
void SortCommBook();
// The same on any book (the communication-book dialog's copy).
void SortCommBook(CommBookArray &book);

// The key the book is ordered by: the call ID after TrimNull, a blank read as
// "A", padded on the right with "B" to five characters, read as a hexadecimal
// number; so an empty ID (0xBBBBB) sorts after every ID of digits.
int CommBookSortKey(const BookEntryType &entry);

} // namespace kt36
