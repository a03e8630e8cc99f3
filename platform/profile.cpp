#include "platform/profile.h"

#include "platform/filestamp.h"
#include "platform/savefile.h"
#include "platform/standing.h"

#include <cerrno>
#include <ctime>
#include <limits>
#include <mutex>
#include <optional>
#include <vector>

namespace kt36::platform {

namespace {

// One line of a profile file as stored: its bytes without the line end, and
// the line end it had ("\r\n", "\n", or nothing on a last unterminated line).
struct RawLine {
  QByteArray content;
  QByteArray ending;
};

enum class LineKind { Blank, Comment, Section, Key };

struct ParsedLine {
  LineKind kind = LineKind::Blank;
  QString name;  // section name or key name
  QString value; // key value, trimmed, quotes kept
};

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

std::vector<RawLine> splitLines(const QByteArray &bytes) {
  std::vector<RawLine> lines;
  qsizetype start = 0;
  while (start < bytes.size()) {
    const qsizetype nl = bytes.indexOf('\n', start);
    if (nl < 0) {
      lines.push_back({bytes.mid(start), QByteArray()});
      break;
    }
    qsizetype end = nl;
    QByteArray ending("\n");
    if (end > start && bytes.at(end - 1) == '\r') {
      --end;
      ending = QByteArrayLiteral("\r\n");
    }
    lines.push_back({bytes.mid(start, end - start), ending});
    start = nl + 1;
  }
  return lines;
}

bool isProfileBlank(QChar c) {
  return c == u' ' || c == u'\t';
}

QString trimBlanks(const QString &s) {
  qsizetype b = 0;
  qsizetype e = s.size();
  while (b < e && isProfileBlank(s.at(b)))
    ++b;
  while (e > b && (isProfileBlank(s.at(e - 1)) || s.at(e - 1) == u'\r'))
    --e;
  return s.mid(b, e - b);
}

QString trimTrailingBlanks(const QString &s) {
  qsizetype e = s.size();
  while (e > 0 && isProfileBlank(s.at(e - 1)))
    --e;
  return s.left(e);
}

ParsedLine parseLine(QByteArray content, bool firstLine) {
  if (firstLine && content.startsWith(kUtf8Bom))
    content.remove(0, kUtf8Bom.size());
  const QString line = trimBlanks(QString::fromUtf8(content));
  ParsedLine parsed;
  if (line.isEmpty())
    return parsed;
  if (line.startsWith(u';')) {
    parsed.kind = LineKind::Comment;
    return parsed;
  }
  if (line.startsWith(u'[')) {
    const qsizetype close = line.lastIndexOf(u']');
    if (close > 0) {
      parsed.kind = LineKind::Section;
      parsed.name = line.mid(1, close - 1);
      return parsed;
    }
  }
  // A line without '=' still names a key, one with an empty value.
  parsed.kind = LineKind::Key;
  const qsizetype eq = line.indexOf(u'=');
  if (eq < 0) {
    parsed.name = line;
  } else {
    parsed.name = trimBlanks(line.left(eq));
    parsed.value = trimBlanks(line.mid(eq + 1));
  }
  return parsed;
}

bool sameName(const QString &a, const QString &b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Where a key lives in a file: the section header's line, the key's line (if
// the key exists) and the line a new key of the section goes after: its last
// key, or its header, followed by comment lines directly below it. A comment
// block after a blank line is left to the section it introduces.
struct Location {
  std::optional<size_t> sectionLine;
  std::optional<size_t> keyLine;
  size_t insertAfter = 0;
  QString keyAsWritten;
  QString value;
};

Location locate(const std::vector<RawLine> &lines, const QString &section, const QString &key) {
  Location loc;
  for (size_t i = 0; i < lines.size(); ++i) {
    const ParsedLine p = parseLine(lines[i].content, i == 0);
    if (p.kind == LineKind::Section) {
      if (loc.sectionLine)
        break; // only the first matching section counts
      if (sameName(p.name, section)) {
        loc.sectionLine = i;
        loc.insertAfter = i;
      }
      continue;
    }
    if (!loc.sectionLine)
      continue;
    if (p.kind == LineKind::Key || (p.kind == LineKind::Comment && loc.insertAfter + 1 == i))
      loc.insertAfter = i;
    if (p.kind == LineKind::Key && !loc.keyLine && sameName(p.name, key)) {
      loc.keyLine = i;
      loc.keyAsWritten = p.name;
      loc.value = p.value;
      break; // nothing after the key matters, to a reader or a writer
    }
  }
  return loc;
}

// Cuts to at most `count` UTF-16 units without splitting a surrogate pair.
QString cutTo(const QString &s, qsizetype count) {
  if (s.size() <= count)
    return s;
  if (count > 0 && s.at(count - 1).isHighSurrogate())
    --count;
  return s.left(count);
}

QString stripOneQuotePair(const QString &v) {
  if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
    return v.mid(1, v.size() - 2);
  return v;
}

bool hasLineBreak(const QString &s) {
  return s.contains(u'\n') || s.contains(u'\r');
}

// The default a lookup falls back on, as the Windows call gives it: without
// trailing blanks and cut to the buffer.
QString fallbackOf(const QString &defaultValue, int bufferSize) {
  return cutTo(trimTrailingBlanks(defaultValue), bufferSize - 1);
}

QString folded(const QString &name) {
  return trimBlanks(name).toCaseFolded();
}

} // namespace

ProfileSnapshot::ProfileSnapshot(const QString &filePath) {
  // Only a file is read: a pipe would hold the program until a writer came.
  const auto read = readFileBytes(filePath, std::numeric_limits<qint64>::max());
  if (!read)
    return;
  const QByteArray &bytes = *read;
  readable_ = true;
  const std::vector<RawLine> lines = splitLines(bytes);
  QHash<QString, QString> *current = nullptr;
  for (size_t i = 0; i < lines.size(); ++i) {
    const ParsedLine p = parseLine(lines[i].content, i == 0);
    if (p.kind == LineKind::Section) {
      const QString name = p.name.toCaseFolded();
      // A second section of a name is never read.
      current = sections_.contains(name) ? nullptr : &sections_[name];
    } else if (p.kind == LineKind::Key && current) {
      const QString key = p.name.toCaseFolded();
      if (!current->contains(key))
        current->insert(key, p.value);
    }
  }
}

QString ProfileSnapshot::read(const QString &section, const QString &key,
                              const QString &defaultValue, int bufferSize) const {
  if (bufferSize <= 0)
    return QString();
  const QString wantedKey = folded(key);
  const auto s = sections_.constFind(folded(section));
  if (wantedKey.isEmpty() || s == sections_.constEnd())
    return fallbackOf(defaultValue, bufferSize);
  const auto v = s->constFind(wantedKey);
  if (v == s->constEnd())
    return fallbackOf(defaultValue, bufferSize);
  return cutTo(stripOneQuotePair(*v), bufferSize - 1);
}

int ProfileSnapshot::valuedKeyCount(const QString &section) const {
  const auto s = sections_.constFind(folded(section));
  if (s == sections_.constEnd())
    return 0;
  int count = 0;
  for (const QString &value : *s)
    count += stripOneQuotePair(value).isEmpty() ? 0 : 1;
  return count;
}

namespace {

// A profile is a plain file; anything else reads as missing.
std::optional<FileStamp> profileStampOf(const QString &filePath) {
  std::optional<FileStamp> stamp = stampOf(filePath);
  if (stamp && !stamp->regular)
    return std::nullopt;
  return stamp;
}

// File times advance in clock ticks (a few milliseconds, whole seconds on some
// file systems): a file written again within the tick of the snapshot keeps
// its time, and a rewrite of the same size would go unseen. A snapshot is
// kept only of a file whose content is older than a tick can be. A time with
// a part below the second comes from a file system that keeps fine times,
// where a tick is at most a few tens of milliseconds; a time on the whole
// second may come from one that keeps whole seconds (or two). (A time set back
// by hand, as a copy that keeps times does, changes the status time instead.)
constexpr long long kSettledFineNs = 200'000'000;
constexpr long long kSettledCoarseNs = 2'000'000'000;

bool isSettled(const FileStamp &stamp) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const long long age =
      (static_cast<long long>(now.tv_sec) - stamp.modified.tv_sec) * 1'000'000'000LL +
      (now.tv_nsec - stamp.modified.tv_nsec);
  return age > (stamp.modified.tv_nsec != 0 ? kSettledFineNs : kSettledCoarseNs);
}

struct KeptProfile {
  FileStamp stamp;
  std::shared_ptr<const ProfileSnapshot> snapshot;
};

// The program reads a handful of files (its settings and a language file);
// a long run that reads more starts afresh rather than keep them all.
constexpr qsizetype kMostKeptProfiles = 16;

struct ProfileCache {
  std::mutex lock;
  QHash<QString, KeptProfile> kept;
  QHash<QString, int> reads;
};

ProfileCache &profileCache() {
  static ProfileCache cache;
  return cache;
}

void forgetProfile(const QString &filePath) {
  ProfileCache &cache = profileCache();
  const std::lock_guard<std::mutex> guard(cache.lock);
  cache.kept.remove(filePath);
}

} // namespace

std::shared_ptr<const ProfileSnapshot> currentProfile(const QString &filePath) {
  ProfileCache &cache = profileCache();
  const std::optional<FileStamp> before = profileStampOf(filePath);
  {
    const std::lock_guard<std::mutex> guard(cache.lock);
    const auto kept = cache.kept.constFind(filePath);
    if (before && kept != cache.kept.constEnd() && kept->stamp == *before)
      return kept->snapshot;
  }
  auto snapshot = std::make_shared<const ProfileSnapshot>(filePath);
  const std::lock_guard<std::mutex> guard(cache.lock);
  ++cache.reads[filePath];
  cache.kept.remove(filePath);
  // Kept only when the file did not change while it was read.
  if (before && snapshot->isReadable() && isSettled(*before) &&
      profileStampOf(filePath) == before) {
    if (cache.kept.size() >= kMostKeptProfiles)
      cache.kept.clear();
    cache.kept.insert(filePath, KeptProfile{*before, snapshot});
  }
  return snapshot;
}

int profileReadsForTests(const QString &filePath) {
  ProfileCache &cache = profileCache();
  const std::lock_guard<std::mutex> guard(cache.lock);
  return cache.reads.value(filePath);
}

QString readProfileString(const QString &filePath, const QString &section, const QString &key,
                          const QString &defaultValue, int bufferSize) {
  return currentProfile(filePath)->read(section, key, defaultValue, bufferSize);
}

bool writeProfileString(const QString &filePath, const QString &section, const QString &key,
                        const QString &value, FileFault *fault) {
  FileFault ignored;
  FileFault &why = fault ? *fault : ignored;
  why = FileFault{};
  const QString wantedSection = trimBlanks(section);
  const QString wantedKey = trimBlanks(key);
  // Anything that would write a second line, or a line that reads back as
  // something else, is refused instead of damaging the file.
  if (wantedSection.isEmpty() || wantedKey.isEmpty() || hasLineBreak(section) ||
      hasLineBreak(key) || hasLineBreak(value) || wantedKey.contains(u'=') ||
      wantedKey.startsWith(u';') || wantedKey.startsWith(u'[')) {
    why.error = EINVAL;
    return false;
  }

  QByteArray original;
  if (!lookUp(filePath).isMissing()) {
    const auto read = readFileBytes(filePath, std::numeric_limits<qint64>::max(), &why);
    if (!read) {
      if (why.none())
        why.error = EIO;
      return false;
    }
    original = *read;
  }

  std::vector<RawLine> lines = splitLines(original);
  QByteArray eol = QByteArrayLiteral("\r\n");
  for (const RawLine &l : lines) {
    if (!l.ending.isEmpty()) {
      eol = l.ending;
      break;
    }
  }

  const Location loc = locate(lines, wantedSection, wantedKey);
  if (loc.keyLine) {
    lines[*loc.keyLine].content = (loc.keyAsWritten + u'=' + value).toUtf8();
  } else if (loc.sectionLine) {
    const size_t after = loc.insertAfter;
    if (lines[after].ending.isEmpty())
      lines[after].ending = eol;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(after) + 1,
                 RawLine{(wantedKey + u'=' + value).toUtf8(), eol});
  } else {
    if (!lines.empty()) {
      if (lines.back().ending.isEmpty())
        lines.back().ending = eol;
      const bool lastBlank =
          parseLine(lines.back().content, lines.size() == 1).kind == LineKind::Blank;
      if (!lastBlank)
        lines.push_back({QByteArray(), eol});
    }
    lines.push_back({(u'[' + wantedSection + u']').toUtf8(), eol});
    lines.push_back({(wantedKey + u'=' + value).toUtf8(), eol});
  }

  QByteArray out;
  out.reserve(original.size() + 64);
  for (const RawLine &l : lines) {
    out += l.content;
    out += l.ending;
  }

  // The new content goes to a temporary file beside the old one and replaces
  // it only when complete, so a failed write leaves the old file whole.
  SaveFile save(filePath);
  const bool written =
      save.open(QIODevice::WriteOnly) && save.write(out) == out.size() && save.commit();
  // Whatever became of the write, the next read reads the file again.
  forgetProfile(filePath);
  if (!written) {
    why = save.fault();
    if (why.none())
      why.error = EIO;
  }
  return written;
}

} // namespace kt36::platform
