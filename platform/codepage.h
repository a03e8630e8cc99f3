#pragma once

// Fixed-length text fields keep the bytes as files and the radio carry them:
// one byte per character in the system's one-byte code page (Windows-1252, or
// GBK double bytes where the system locale is Chinese). This layer converts
// between those bytes and what the screen shows.

#include <QString>
#include <string>
#include <string_view>

namespace kt36::platform {

enum class CodePage { Windows1252, Gbk };

// The code page in force; chosen from the process locale at first use.
CodePage systemCodePage();
void setSystemCodePage(CodePage page);
// The code page a locale name implies ("zh_CN.UTF-8" gives GBK, any other
// Windows-1252).
CodePage codePageForLocaleName(const QString &name);

// Bytes in the system code page to text. Bytes that do not decode show as '?'.
QString decodeText(std::string_view bytes);
// Text to bytes in the system code page. Characters the code page cannot hold
// become '?' and clear *ok when given.
std::string encodeText(const QString &text, bool *ok = nullptr);
// True when every character of the text has a form in the code page.
bool fitsCodePage(const QString &text);
// Bytes the text takes in the code page.
int encodedLength(const QString &text);
// The text's bytes cut to at most maxBytes without splitting a character (a
// double-byte character that would not fit whole is left out), for a
// fixed-length field.
std::string encodeTextCut(const QString &text, int maxBytes);

} // namespace kt36::platform
