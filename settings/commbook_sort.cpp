#include "settings/commbook_sort.h"

#include "core/state.h"

#include <algorithm>
#include <string>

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
  std::string id = entry.CallId.text();
  id.resize(kKeyDigits, 'B');
  int key = 0;
  for (char c : id)
    key = key << 4 | keyDigit(c);
  return key;
}

void SortCommBook(CommBookArray &book) {
  // Whole entries move and equal IDs keep their order; the old Index values
  // are not used, so a book whose indexes went astray loses no entry.
  std::stable_sort(book.begin(), book.end(), [](const BookEntryType &a, const BookEntryType &b) {
    return CommBookSortKey(a) < CommBookSortKey(b);
  });
  for (int i = 0; i < static_cast<int>(book.size()); ++i)
    book[i].Index = static_cast<int16>(i);
}

void SortCommBook() {
  SortCommBook(state().WorkingData.CommBook);
}

} // namespace kt36
