// The order of the communication book.

#include "codec_support.h"

#include <algorithm>
#include <vector>

namespace codectest {
namespace {

BookEntryType entry(int index, const std::string &id, const std::string &name) {
  BookEntryType e;
  e.Index = static_cast<int16>(index);
  if (id == "NUL")
    e.CallId.setNul();
  else
    e.CallId.assign(id);
  e.Name.assign(name);
  return e;
}

// The key reads the five stored characters: a blank, trailing ones included,
// is "A"; the first NUL ends the ID and "B" pads it.
TEST(CommBookSortKey, BlanksReadAsAAndShortIdsArePaddedWithB) {
  struct Case {
    std::string stored; // all five characters
    int key;
  };
  const std::string nul(1, '\0');
  const Case cases[] = {
      {"12345", 0x12345},           {"12" + nul + "  ", 0x12BBB}, {"12   ", 0x12AAA},
      {"     ", 0xAAAAA},           {nul + "    ", 0xBBBBB},      {nul + nul + "   ", 0xBBBBB},
      {"1 3" + nul + " ", 0x1A3BB}, {"99999", 0x99999},           {"0" + nul + "123", 0x0BBBB},
      {"x" + nul + "   ", 0xFBBBB}, {"ab" + nul + "  ", 0xABBBB}};
  for (const Case &c : cases) {
    BookEntryType e;
    std::copy(c.stored.begin(), c.stored.end(), e.CallId.bytes.begin());
    EXPECT_EQ(CommBookSortKey(e), c.key) << "'" << c.stored << "'";
  }
}

TEST(SortCommBook, OrdersByCallIdWithEmptyIdsLastAndRenumbers) {
  CommBookArray book;
  for (int a = 0; a < 128; ++a)
    book[a] = entry(a, "NUL", "E" + std::to_string(a));
  book[3] = entry(3, "700", "SEVEN");
  book[10] = entry(10, "07", "OHSEV");
  book[50] = entry(50, "700", "SEVEN2");
  book[127] = entry(127, "1", "ONE");
  SortCommBook(book);
  // The exchange sort's order: equal IDs and the empty entries come out
  // shuffled by the exchanges, exactly as the radio has always received them.
  const char *names[] = {"OHSEV", "ONE", "SEVEN2", "SEVEN", "E4", "E5",
                         "E6",    "E7",  "E8",     "E9",    "E1", "E11"};
  for (int a = 0; a < 12; ++a)
    EXPECT_EQ(book[a].Name.text(), names[a]) << a;
  EXPECT_EQ(book[126].Name.text(), "E126");
  EXPECT_EQ(book[127].Name.text(), "E0");
  for (int a = 0; a < 128; ++a)
    EXPECT_EQ(book[a].Index, a);
}

// Whole books through the exchange sort: entries named after their former
// positions, call IDs in the form the editor stores (a NUL after a shorter
// ID), the rest empty. The order is the sort's, not a stable one.
TEST(SortCommBook, GivesTheExchangeSortsOrder) {
  struct Case {
    const char *description;
    std::vector<std::string> ids;   // of the first entries; "-" keeps one empty
    std::vector<std::string> first; // the names the sorted book starts with
  };
  const Case cases[] = {
      {"an ID before its shorter beginnings, empty IDs last",
       {"1", "12", "99", "100", "12345", ""},
       {"P3", "P4", "P1", "P0", "P2", "P5", "P6", "P7"}},
      {"equal IDs come out exchanged", {"2", "2", "1"}, {"P2", "P1", "P0", "P3", "P4", "P5"}},
      {"empty entries change places behind an ID", {"-", "-", "5"}, {"P2", "P1", "P0", "P3"}},
  };
  for (const Case &c : cases) {
    CommBookArray book;
    for (int a = 0; a < 128; ++a)
      book[a] = entry(a, "NUL", "P" + std::to_string(a));
    for (std::size_t a = 0; a < c.ids.size(); ++a)
      if (c.ids[a] != "-")
        book[a].CallId.assign(c.ids[a].size() < 5 ? c.ids[a] + std::string(1, '\0') : c.ids[a]);
    SortCommBook(book);
    for (std::size_t a = 0; a < c.first.size(); ++a)
      EXPECT_EQ(book[a].Name.text(), c.first[a]) << c.description << ", place " << a;
    // Beyond them the untouched empty entries stay in their order.
    EXPECT_EQ(book[127].Name.text(), "P127") << c.description;
    for (int a = 0; a < 128; ++a)
      EXPECT_EQ(book[a].Index, a) << c.description;
  }
}

// A sorted book stays as it is: the radio link sorts again before each write.
TEST(SortCommBook, ASortedBookDoesNotChange) {
  CommBookArray book;
  for (int a = 0; a < 128; ++a)
    book[a] = entry(a, a % 3 == 0 ? "NUL" : std::to_string(a * 7 % 50), "N" + std::to_string(a));
  SortCommBook(book);
  const CommBookArray once = book;
  SortCommBook(book);
  EXPECT_EQ(book, once);
}

// The old indexes do not matter: a book whose indexes went astray keeps every
// entry.
TEST(SortCommBook, LosesNoEntryWhateverTheOldIndexes) {
  CommBookArray book;
  for (int a = 0; a < 128; ++a)
    book[a] = entry(a % 2 == 0 ? 500 : -3, std::to_string(1000 + (a * 37) % 128), "N");
  SortCommBook(book);
  for (int a = 0; a < 128; ++a) {
    EXPECT_EQ(book[a].CallId.text(), std::to_string(1000 + a));
    EXPECT_EQ(book[a].Index, a);
  }
}

TEST(SortCommBook, WithoutArgumentsSortsTheWorkingBook) {
  resetProgramState();
  auto &book = state().WorkingData.CommBook;
  for (int a = 0; a < 128; ++a)
    book[a] = entry(a, "NUL", "");
  book[0] = entry(0, "NUL", "EMPTY");
  book[1] = entry(1, "5", "FIVE");
  SortCommBook();
  EXPECT_EQ(book[0].Name.text(), "FIVE");
  EXPECT_EQ(book[1].Name.text(), "EMPTY");
  resetProgramState();
}

} // namespace
} // namespace codectest
