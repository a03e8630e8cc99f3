#include "platform/codepage.h"

#include <QByteArray>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <iconv.h>
#include <string>

namespace kt36::platform {

namespace {

std::atomic<int> g_page{-1};

QString processLocaleName() {
  for (const char *var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const QString v = qEnvironmentVariable(var);
    if (!v.isEmpty())
      return v;
  }
  return QString();
}

// One conversion descriptor per direction, page and thread: iconv descriptors
// keep state and must not be shared between threads.
class Converter {
public:
  Converter(const char *to, const char *from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (valid())
      iconv_close(cd_);
  }
  Converter(const Converter &) = delete;
  Converter &operator=(const Converter &) = delete;
  bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts `in`; each input sequence that cannot be converted becomes
  // `replacement` and is skipped by `skipLength(rest)` bytes.
  template <typename SkipFn>
  std::string run(std::string_view in, char replacement, SkipFn skipLength, bool *clean) {
    std::string out;
    if (!valid()) {
      if (clean)
        *clean = false;
      return out;
    }
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    out.reserve(in.size() * 3 + 8);
    char *src = const_cast<char *>(in.data());
    size_t srcLeft = in.size();
    char buf[256];
    while (srcLeft > 0) {
      char *dst = buf;
      size_t dstLeft = sizeof buf;
      const size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      out.append(buf, static_cast<size_t>(dst - buf));
      if (r != static_cast<size_t>(-1))
        continue;
      if (errno == E2BIG)
        continue;
      // EILSEQ: a sequence with no form in the target; EINVAL: a sequence cut
      // off at the end. Either shows as one replacement character.
      if (clean)
        *clean = false;
      out.push_back(replacement);
      const size_t skip = std::min(srcLeft, std::max<size_t>(1, skipLength(src, srcLeft)));
      src += skip;
      srcLeft -= skip;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
  }

private:
  iconv_t cd_;
};

// Each converter is opened when its code page is first used: the tables of
// the other page are never loaded.
Converter &decoder(CodePage page) {
  if (page == CodePage::Gbk) {
    thread_local Converter gbk("UTF-8", "GBK");
    return gbk;
  }
  thread_local Converter cp1252("UTF-8", "WINDOWS-1252");
  return cp1252;
}

Converter &encoder(CodePage page) {
  if (page == CodePage::Gbk) {
    thread_local Converter gbk("GBK", "UTF-8");
    return gbk;
  }
  thread_local Converter cp1252("WINDOWS-1252", "UTF-8");
  return cp1252;
}

// Bytes of the UTF-8 sequence that starts at `p`, so that one character that
// does not fit becomes exactly one '?'.
size_t utf8SequenceLength(const char *p, size_t left) {
  const auto lead = static_cast<unsigned char>(*p);
  size_t n = 1;
  if (lead >= 0xF0)
    n = 4;
  else if (lead >= 0xE0)
    n = 3;
  else if (lead >= 0xC0)
    n = 2;
  return std::min(n, left);
}

size_t oneByte(const char *, size_t) {
  return 1;
}

} // namespace

CodePage codePageForLocaleName(const QString &name) {
  return name.startsWith(QStringLiteral("zh"), Qt::CaseInsensitive) ? CodePage::Gbk
                                                                    : CodePage::Windows1252;
}

CodePage systemCodePage() {
  int page = g_page.load();
  if (page < 0) {
    page = static_cast<int>(codePageForLocaleName(processLocaleName()));
    int expected = -1;
    if (!g_page.compare_exchange_strong(expected, page))
      page = expected;
  }
  return static_cast<CodePage>(page);
}

void setSystemCodePage(CodePage page) {
  g_page.store(static_cast<int>(page));
}

QString decodeText(std::string_view bytes) {
  const std::string utf8 = decoder(systemCodePage()).run(bytes, '?', oneByte, nullptr);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string encodeText(const QString &text, bool *ok) {
  const QByteArray utf8 = text.toUtf8();
  bool clean = true;
  std::string out = encoder(systemCodePage())
                        .run(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())),
                             '?', utf8SequenceLength, &clean);
  if (ok)
    *ok = clean;
  return out;
}

bool fitsCodePage(const QString &text) {
  bool ok = true;
  encodeText(text, &ok);
  return ok;
}

int encodedLength(const QString &text) {
  return static_cast<int>(encodeText(text).size());
}

std::string encodeTextCut(const QString &text, int maxBytes) {
  QString kept;
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype len = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    const QString next = kept + text.mid(i, len);
    if (encodedLength(next) > maxBytes)
      break;
    kept = next;
    i += len;
  }
  return encodeText(kept);
}

} // namespace kt36::platform
