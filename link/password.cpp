/*
 * Asks for the block that holds the password and judges the answer: IsPasswordReply recognises the
 * frame, and IsPasswordAccepted reads the radio's text through RadioPasswordOfReply and
 * RadioPasswordOf before comparing it with the typed one.
 */
#include "link/password.h"

#include "core/fixedtext.h"
#include "link/frames.h"
#include "platform/codepage.h"

namespace kt36 {

namespace {
constexpr int kAwaitingPassword = 3; // CommState while the password block is awaited
} // namespace

QByteArray PasswordReadFrame() {
  return ReadRequestFrame(kPasswordBlockAddress, kBlockLength);
}

QString RadioPasswordOf(std::span<const std::uint8_t> passwordBytes) {
  std::string bytes;
  for (std::uint8_t b : passwordBytes) {
    // Bytes 41 42 FF 43 give "AB"; what follows the first filler byte is ignored.
    if (b == 0x00 || b == 0xFF)
      break;
    bytes.push_back(static_cast<char>(b));
  }
  return TrimNull(platform::decodeText(bytes));
}

bool IsPasswordReply(const QByteArray &reply, int commState) {
  return commState == kAwaitingPassword && IsDataFrameFor(reply, kPasswordBlockAddress);
}

QString RadioPasswordOfReply(const QByteArray &reply) {
  if (!IsDataFrameFor(reply, kPasswordBlockAddress))
    return {};
  const QByteArray data = DataFrameData(reply);
  // The span below covers data bytes 12..15, so shorter data would make it run past the end.
  if (data.size() < kPasswordOffsetInBlock + kPasswordLength)
    return {};
  const auto *p = reinterpret_cast<const std::uint8_t *>(data.constData());
  return RadioPasswordOf(std::span<const std::uint8_t>(p + kPasswordOffsetInBlock,
                                                       static_cast<std::size_t>(kPasswordLength)));
}

bool IsPasswordAccepted(const QByteArray &reply, const QString &typedPassword) {
  const QString radio = RadioPasswordOfReply(reply);
  // RadioPasswordOf has trimmed the radio's text already; trimming the typed one brings both to
  // the same form.
  return radio.isEmpty() || radio == TrimNull(typedPassword);
}

} // namespace kt36
