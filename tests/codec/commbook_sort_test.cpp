// The order of the communication book.

#include "codec_support.h"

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

TEST(CommBookSortKey, BlanksReadAsAAndShortIdsArePaddedWithB) {
  struct Case {
    std::string id;
    int key;
  };
  const Case cases[] = {{"12345", 0x12345}, {"12", 0x12BBB},    {"", 0xBBBBB},  {"NUL", 0xBBBBB},
                        {"1 3", 0x1A3BB},   {"99999", 0x99999}, {"0", 0x0BBBB}, {"x", 0xFBBBB}};
  for (const Case &c : cases)
    EXPECT_EQ(CommBookSortKey(entry(0, c.id, "")), c.key) << "'" << c.id << "'";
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
  const char *names[] = {"OHSEV", "ONE", "SEVEN", "SEVEN2", "E0", "E1", "E2", "E4"};
  for (int a = 0; a < 8; ++a)
    EXPECT_EQ(book[a].Name.text(), names[a]) << a;
  EXPECT_EQ(book[127].Name.text(), "E126");
  for (int a = 0; a < 128; ++a)
    EXPECT_EQ(book[a].Index, a);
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
