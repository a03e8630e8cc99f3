#include "settings/commbook_file.h"

#include "core/datafiles.h"
#include "core/langtext.h"
#include "core/messages.h"
#include "core/messagetexts.h"
#include "core/userfile.h"
#include "settings/commbook_edit.h"

#include <algorithm>

namespace kt36 {

static_assert(kCommBookFileSize == kCommBookBytes, "a .cb file is the book block of a data file");

namespace {

bool isCallIdByte(char c) {
  return (c >= '0' && c <= '9') || c == ' ' || c == '\0';
}

// Drops what no call ID holds; the kept characters close up, blank-padded.
// An ID left without a digit is the empty ID, which sorts after every other:
// blanks ahead of its end would sort it first.
void keepCallIdBytes(FixedText<5> &callId) {
  auto &bytes = callId.bytes;
  const auto kept = std::stable_partition(bytes.begin(), bytes.end(), isCallIdByte);
  std::fill(kept, bytes.end(), ' ');
  const auto end = std::find(bytes.begin(), bytes.end(), '\0');
  const bool anyDigit =
      std::any_of(bytes.begin(), end, [](char c) { return c >= '0' && c <= '9'; });
  if (!anyDigit && end != bytes.begin())
    callId.setNul();
}

// Takes a name as its editor would: small letters made capital, every other
// character the editor refuses a blank; NULs stay, they end the name.
void keepNameBytes(FixedText<6> &name) {
  for (char &byte : name.bytes) {
    if (byte == '\0')
      continue;
    const QChar taken =
        bookEditorChar(kBookNameColumn, QChar(static_cast<char16_t>(static_cast<uchar>(byte))));
    byte = taken.isNull() ? ' ' : taken.toLatin1();
  }
}

} // namespace

QByteArray commBookFileBytes(const CommBookArray &book) {
  return encodeBookEntries(book);
}

std::optional<CommBookArray> commBookFromFileBytes(const QByteArray &bytes) {
  if (bytes.size() < kCommBookFileSize)
    return std::nullopt;
  CommBookArray book = decodeBookEntries(bytes);
  for (int i = 0; i < kCommBookEntries; ++i) {
    BookEntryType &entry = book[static_cast<std::size_t>(i)];
    entry.Index = static_cast<int16>(i);
    keepCallIdBytes(entry.CallId);
    keepNameBytes(entry.Name);
  }
  return book;
}

std::optional<CommBookArray> readCommBookFile(const QString &path, QString *failure) {
  const auto bytes = readWholeFile(path, kCommBookFileSize, failure);
  if (!bytes)
    return std::nullopt;
  auto book = commBookFromFileBytes(*bytes);
  if (!book && failure)
    *failure = fileFailure(path, messageText(MessageText::NotABookFile).arg(kCommBookFileSize));
  return book;
}

bool writeCommBookFile(const QString &path, const CommBookArray &book, QString *failure) {
  return writeUserFile(path, commBookFileBytes(book), UserFileWriter::Book, failure);
}

} // namespace kt36
