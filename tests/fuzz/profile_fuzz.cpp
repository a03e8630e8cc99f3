// The profile-file reader and writer on any file: the first part is the file,
// the next three a section, a key and a value. Reading must give what the
// reader's rules make of the file; a write the writer accepts must read back
// as the value written, and keep every other line.

#include "tests/fuzz/fuzzsupport.h"

#include "platform/profile.h"

#include <cstdlib>

namespace {

bool isBlank(QChar c) {
  return c == u' ' || c == u'\t';
}

// What a read gives for a value written as it is: blanks trimmed, one pair of
// quotes removed, cut to the buffer.
QString asRead(const QString &written, int bufferSize) {
  qsizetype b = 0;
  qsizetype e = written.size();
  while (b < e && isBlank(written.at(b)))
    ++b;
  while (e > b && isBlank(written.at(e - 1)))
    --e;
  QString v = written.mid(b, e - b);
  if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
    v = v.mid(1, v.size() - 2);
  qsizetype room = bufferSize - 1;
  if (v.size() > room) {
    if (room > 0 && v.at(room - 1).isHighSurrogate())
      --room;
    v = v.left(room);
  }
  return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  fuzz::Environment &env = fuzz::Environment::get();
  const QByteArrayList parts = fuzz::splitInput(data, size);
  const QString file = env.programFile(QStringLiteral("profile.ini"));
  env.write(file, fuzz::part(parts, 0));
  const QString section = QString::fromUtf8(fuzz::part(parts, 1));
  const QString key = QString::fromUtf8(fuzz::part(parts, 2));
  const QString value = QString::fromUtf8(fuzz::part(parts, 3));

  for (int buffer : {0, 1, 2, 255, 512})
    kt36::platform::readProfileString(file, section, key, value, buffer);
  // The keys the program reads most, in the sections it reads them from.
  for (const char *s : {"OTHER", "MSG", "OPTION", "language", "Version", "Firm", "ports"})
    kt36::platform::readProfileString(file, QString::fromLatin1(s), key);

  if (!kt36::platform::writeProfileString(file, section, key, value))
    return 0;
  const QString back = kt36::platform::readProfileString(file, section, key);
  if (back != asRead(value, 512))
    std::abort();
  return 0;
}
