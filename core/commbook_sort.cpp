/*
 * Reduces each call ID to a number, sorts those numbers together with a table of source positions,
 * and rearranges the book's entries once that order is settled.
 */
#include "core/commbook_sort.h"

#include "core/state.h"

#include <numeric>
#include <utility>

namespace kt36 {

namespace {
constexpr int kKeyDigits = 5;

int keyDigit(char c) {
  if (c == ' ')
    return 0xA;
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  // Not a digit of any call ID: such IDs sort after the empty ones.
  return 0xF;
}
} // namespace

int CommBookSortKey(const BookEntryType &entry) {
  int key = 0;
  int digits = 0;
  for (char c : entry.CallId.bytes) {
    if (c == '\0' || digits == kKeyDigits)
      break;
    // Each digit fills four bits, so "1 2" becomes 0x1A2 here and 0x1A2BB after padding; five
    // digits need 20 bits and cannot overflow.
    key = key << 4 | keyDigit(c);
    ++digits;
  }
  for (; digits < kKeyDigits; ++digits)
    key = key << 4 | 0xB;
  return key;
}

void SortCommBook(CommBookArray &book) {
  constexpr int n = kCommBookEntries;
  std::array<int, n> key{};
  std::array<int, n> from{}; // the position each sorted place takes its entry from
  for (int i = 0; i < n; ++i)
    key[i] = CommBookSortKey(book[i]);
  std::iota(from.begin(), from.end(), 0);
  for (int i = 0; i < n - 1; ++i)
    for (int j = i + 1; j < n; ++j)
      if (key[j] < key[i]) {
        std::swap(key[i], key[j]);
        // Swapped along with the keys, so key[i] stays the key of entry from[i].
        std::swap(from[i], from[j]);
      }
  // Places are overwritten in ascending order, so later ones must read their entries from an
  // untouched copy.
  const CommBookArray before = book;
  for (int j = 0; j < n; ++j) {
    book[j] = before[from[j]];
    book[j].Index = static_cast<int16>(j);
  }
}

void SortCommBook() {
  SortCommBook(state().WorkingData.CommBook);
}

} // namespace kt36
