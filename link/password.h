#pragma once

// The radio's programming password: up to four characters at radio addresses
// 0x004C..0x004F (data bytes 12..15 of block 0x0040). The link reads that block
// in every connection right after the identity and lets the operation through
// when the radio has no password or it equals the one typed in this run.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <span>

namespace kt36 {

// The read request for block 0x0040.
QByteArray PasswordReadFrame();

// The password held in four password bytes: the bytes up to the first 0x00 or
// 0xFF, in the system code page, trailing blanks removed. Empty means the radio
// has no password.
QString RadioPasswordOf(std::span<const std::uint8_t> passwordBytes);

// A data frame for block 0x0040 (its length byte is not compared with 16)
// while the session is checking the password (state 3).
bool IsPasswordReply(const QByteArray &reply, int commState);

// The password in a password reply; empty for a reply that is none.
QString RadioPasswordOfReply(const QByteArray &reply);

// True when the radio in the reply has no password or it equals the typed one
// exactly (case-sensitive; the typed text compared without trailing blanks).
bool IsPasswordAccepted(const QByteArray &reply, const QString &typedPassword);

} // namespace kt36
