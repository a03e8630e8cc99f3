// Communication-book files as the user imports them: the bytes of a `.cb`
// file through the reader the book dialog's import uses. A file the reader
// accepts (any of 1664 bytes or more) must give a book the rest of the
// program can take whatever the file held: every Index its position, call IDs
// of digits, blanks and NULs only, an ID without a digit empty, names of what
// the name editor takes. That book must sort without losing an entry, be
// written for the radio without undefined behaviour, and export and import
// again to the very same book. Input: the file.

#include "tests/fuzz/fuzzsupport.h"

#include "core/commbook_sort.h"
#include "core/state.h"
#include "link/codec_settings.h"
#include "link/radioimage.h"
#include "settings/commbook_file.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

bool isCallIdByte(char c) {
  return (c >= '0' && c <= '9') || c == ' ' || c == '\0';
}

// What the name editor takes (capital letters, digits, the blank) and the
// NUL that ends a name.
bool isNameByte(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '\0';
}

// An ID without a digit is the empty ID: nothing ahead of its NUL.
bool isEmptyOrHasDigit(const kt36::FixedText<5> &callId) {
  const auto end = std::find(callId.bytes.begin(), callId.bytes.end(), '\0');
  return end == callId.bytes.begin() ||
         std::any_of(callId.bytes.begin(), end, [](char c) { return c >= '0' && c <= '9'; });
}

// The entries' contents, in a fixed order, to compare books as sets.
std::vector<std::string> contents(const kt36::CommBookArray &book) {
  std::vector<std::string> all;
  for (const auto &e : book)
    all.push_back(e.CallId.raw() + e.Name.raw());
  std::sort(all.begin(), all.end());
  return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  fuzz::Environment &env = fuzz::Environment::get();
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  const QString path = env.programFile(QStringLiteral("book/in.cb"));
  env.write(path, bytes);

  const auto book = kt36::readCommBookFile(path);
  if (!book) {
    if (bytes.size() >= kt36::kCommBookFileSize)
      std::abort(); // a whole book must be taken
    return 0;
  }
  for (int a = 0; a < kt36::kCommBookEntries; ++a) {
    const auto &e = (*book)[static_cast<std::size_t>(a)];
    if (e.Index != a || !std::all_of(e.CallId.bytes.begin(), e.CallId.bytes.end(), isCallIdByte))
      std::abort(); // not safe for the sort and the radio
    if (!isEmptyOrHasDigit(e.CallId) ||
        !std::all_of(e.Name.bytes.begin(), e.Name.bytes.end(), isNameByte))
      std::abort(); // not what the book's editors would have taken
  }

  kt36::CommBookArray sorted = *book;
  kt36::SortCommBook(sorted);
  if (contents(sorted) != contents(*book))
    std::abort(); // the sort lost or made up an entry

  kt36::resetProgramState();
  kt36::state().WorkingData.CommBook = *book;
  auto image = std::make_unique<kt36::RadioImage>();
  kt36::SetCommDataByDTMFCommuBook(*image, kt36::state().WorkingData);

  const QString again = env.programFile(QStringLiteral("book/again.cb"));
  if (!kt36::writeCommBookFile(again, sorted))
    std::abort();
  const auto reread = kt36::readCommBookFile(again);
  if (!reread || *reread != sorted || QFileInfo(again).size() != kt36::kCommBookFileSize)
    std::abort(); // an exported book must import as itself
  return 0;
}
