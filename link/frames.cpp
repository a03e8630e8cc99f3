/*
 * Builds the frames sent to the radio, cuts the received bytes into replies, tests them, and
 * judges whether the connected radio fits the program. Received bytes pass through
 * SplitReplyStream first; the reply tests then take one whole reply each, and DataFrameData
 * extracts its payload. ParseIdentReply stores the identity in the program state, where
 * CheckRadioIdentity picks it up, so parsing has to come first. FrameSender sets the receive
 * threshold and starts the wait before it writes, and leaves the echo length in the same state.
 */
#include "link/frames.h"

#include "core/fixedtext.h"
#include "core/langtext.h"
#include "core/messages.h"
#include "core/messagetexts.h"
#include "core/state.h"
#include "core/tables.h"
#include "core/version.h"
#include "link/timers.h"
#include "platform/codepage.h"
#include "platform/msgbox.h"
#include "platform/serial.h"

namespace kt36 {

namespace {

// Offsets of a data frame.
constexpr int kFrameCommand = 0;
constexpr int kFrameAddressHigh = 1;
constexpr int kFrameAddressLow = 2;
constexpr int kFrameLength = 3;
constexpr int kFrameData = 4;
constexpr int kFrameOverhead = 6; // command, address (2), length, sum, 0x06
// The command byte is not part of the sum.
constexpr int kChecksumFrom = kFrameAddressHigh;

// Offsets of the identity reply.
constexpr int kIdentModel = 1;
constexpr int kIdentModelLength = 7;
constexpr int kIdentBandCode = 8;
constexpr int kIdentVersion = 9;
constexpr int kIdentVersionLength = 4;
constexpr int kIdentFeatures = 13;
constexpr int kIdentKill = 14;
constexpr std::uint8_t kKilledBit = 0x01;
constexpr std::uint8_t kStunnedBit = 0x02;
// Feature flag i is bit (7 - i) of the feature byte.
constexpr int kFeatureCount = 4;

const QString kOwnVersion = QStringLiteral("V100");

// QByteArray holds plain char, which is signed on many platforms. Without this conversion a byte
// such as 0xFF would read as -1 and fail comparisons with unsigned constants.
std::uint8_t at(const QByteArray &bytes, qsizetype i) {
  return static_cast<std::uint8_t>(bytes.at(i));
}

bool isFieldEnd(std::uint8_t b) {
  return b == 0x00 || b == 0xFF;
}

} // namespace

// ---- Frames -----------------------------------------------------------------

QByteArray ProgramHandshakeFrame() {
  return QByteArrayLiteral("PROGRAM");
}

QByteArray FactoryHandshakeFrame() {
  // The word is an access code of the radio's factory mode; it is put together
  // here byte by byte rather than kept as one text.
  constexpr std::uint8_t w0 = 0x46, w1 = 0x41, w2 = 0x43, w3 = 0x54, w4 = 0x4F, w5 = 0x52,
                         w6 = 0x59;
  QByteArray word;
  for (std::uint8_t b : {w0, w1, w2, w3, w4, w5, w6})
    word.append(static_cast<char>(b));
  return word;
}

QByteArray IdentRequestFrame() {
  return QByteArray(1, static_cast<char>(kIdentRequest));
}

// The address goes out high byte first: 0x1234 becomes 12 34.
QByteArray ReadRequestFrame(int address, int length) {
  QByteArray frame(4, '\0');
  frame[kFrameCommand] = static_cast<char>(kReadCommand);
  frame[kFrameAddressHigh] = static_cast<char>((address >> 8) & 0xFF);
  frame[kFrameAddressLow] = static_cast<char>(address & 0xFF);
  frame[kFrameLength] = static_cast<char>(length & 0xFF);
  return frame;
}

QByteArray DataFrame(int address, std::span<const std::uint8_t> data) {
  const int n = static_cast<int>(data.size());
  QByteArray frame(n + kFrameOverhead, '\0');
  frame[kFrameCommand] = static_cast<char>(kWriteCommand);
  frame[kFrameAddressHigh] = static_cast<char>((address >> 8) & 0xFF);
  frame[kFrameAddressLow] = static_cast<char>(address & 0xFF);
  // The length field is a single byte, so it is true only for data of up to 255 bytes.
  frame[kFrameLength] = static_cast<char>(n & 0xFF);
  for (int i = 0; i < n; ++i)
    frame[kFrameData + i] = static_cast<char>(data[static_cast<std::size_t>(i)]);
  frame[frame.size() - 1] = static_cast<char>(kAck);
  // Comes last because the sum covers address, length and data. For address 0x0100 with the data
  // 05 06 it is 01 + 00 + 02 + 05 + 06 = 0x0E.
  SetFrameChecksum(frame, kChecksumFrom);
  return frame;
}

QByteArray EndFrame() {
  return QByteArrayLiteral("END");
}

namespace {
std::uint8_t frameSum(const QByteArray &frame, int from) {
  unsigned sum = 0;
  // Stops at size - 3, which leaves out the last two bytes: the sum itself and the closing 0x06.
  for (qsizetype i = from; i <= frame.size() - 3; ++i)
    sum += at(frame, i);
  return static_cast<std::uint8_t>(sum & 0xFF);
}
} // namespace

void SetFrameChecksum(QByteArray &frame, int from) {
  // Keeps the index of the sum from falling before `from`. A frame of exactly from + 2 bytes has
  // nothing to add up, and its sum is 0.
  if (frame.size() < from + 2)
    return;
  frame[frame.size() - 2] = static_cast<char>(frameSum(frame, from));
}

bool IsFrameChecksumOk(const QByteArray &frame, int from) {
  if (frame.size() < from + 2)
    return false;
  return at(frame, frame.size() - 2) == frameSum(frame, from);
}

// ---- Reply tests ----------------------------------------------------------------

bool IsHandshakeReply(const QByteArray &reply) {
  return reply.size() == kHandshakeReplyLength && reply.at(0) == 'Z' && reply.at(1) == 'B' &&
         at(reply, 2) == kAck;
}

bool IsAckReply(const QByteArray &reply) {
  return reply.size() == 1 && at(reply, 0) == kAck;
}

bool IsResendReply(const QByteArray &reply) {
  return reply.size() == 1 && at(reply, 0) == kResendRequest;
}

bool IsDataFrameFor(const QByteArray &reply, int address) {
  // The size is tested first because the checks after it index into the reply.
  if (reply.size() < kDataFrameLength || at(reply, kFrameCommand) != kWriteCommand)
    return false;
  if (DataFrameAddress(reply) != address)
    return false;
  const int n = at(reply, kFrameLength);
  // The size must match the length byte exactly, so a frame that is cut short or has bytes after
  // it is refused.
  if (reply.size() != n + kFrameOverhead)
    return false;
  if (at(reply, reply.size() - 1) != kAck)
    return false;
  return IsFrameChecksumOk(reply, kChecksumFrom);
}

bool IsValidReadReply(const QByteArray &reply, int commAddress, int blockLength) {
  return IsDataFrameFor(reply, commAddress) && at(reply, kFrameLength) == blockLength;
}

int DataFrameAddress(const QByteArray &reply) {
  // No address built from two bytes can be -1, so a reply too short to hold one matches no real
  // address.
  if (reply.size() <= kFrameAddressLow)
    return -1;
  return at(reply, kFrameAddressHigh) * 256 + at(reply, kFrameAddressLow);
}

QByteArray DataFrameData(const QByteArray &reply) {
  if (reply.size() < kFrameOverhead)
    return {};
  const int n = at(reply, kFrameLength);
  // The count is limited to what lies between header and sum. A reply of 10 bytes whose length
  // byte says 16 yields 4 bytes, without the sum or the closing byte.
  return reply.mid(kFrameData, std::min<qsizetype>(n, reply.size() - kFrameOverhead));
}

// ---- Reading replies out of the byte stream ----------------------------------------

SplitReplies SplitReplyStream(const QByteArray &bytes) {
  static const QByteArray handshakeAnswer = QByteArrayLiteral("ZB\x06");
  constexpr qsizetype dataHeader = kFrameLength + 1; // up to the length byte
  SplitReplies split;
  qsizetype pos = 0;
  // Each turn takes one reply, whose first byte tells its kind and thereby its length. Frames are
  // skipped whole, so a 0x06 inside their data is not mistaken for an acknowledgement. The length
  // is at least 1 whenever the loop goes on, so `pos` moves forward every time.
  while (pos < bytes.size()) {
    const qsizetype left = bytes.size() - pos;
    const std::uint8_t first = at(bytes, pos);
    qsizetype length = 0;
    if (first == kAck || first == kResendRequest) {
      length = 1;
    } else if (first == handshakeAnswer.at(0)) {
      length = handshakeAnswer.size();
      // Compares only the bytes that have arrived: "Z" or "ZB" alone waits for the rest, while
      // "ZA" is noise at once.
      const qsizetype seen = std::min(left, length);
      split.noise = bytes.mid(pos, seen) != handshakeAnswer.left(seen);
    } else if (first == kIdentMarker) {
      // Only the length is settled here; DecodeIdentReply checks the content.
      length = kIdentityReplyLength;
    } else if (first == kWriteCommand && left < dataHeader) {
      // The length byte has not arrived, so `missing` counts only up to it: with 2 bytes here it
      // is 2. Once those are in, a new call over `rest` and the new bytes can work out the full
      // length.
      split.rest = bytes.mid(pos);
      split.missing = static_cast<int>(dataHeader - left);
      return split;
    } else if (first == kWriteCommand) {
      const int n = at(bytes, pos + kFrameLength);
      // The length comes from the line itself. Refusing impossible values here keeps the caller
      // from waiting for bytes that no frame would bring.
      split.noise = n < 1 || n > kBlockLength;
      length = n + kFrameOverhead;
    } else {
      split.noise = true;
    }
    if (split.noise) {
      // One unexpected byte voids the whole stream, including the replies already cut from it.
      split.replies.clear();
      return split;
    }
    if (left < length) {
      // The start of an unfinished reply goes back to the caller, together with the number of
      // bytes still to come; the replies before it stay valid.
      split.rest = bytes.mid(pos);
      split.missing = static_cast<int>(length - left);
      return split;
    }
    split.replies.push_back(bytes.mid(pos, length));
    pos += length;
  }
  return split;
}

// ---- Identity ------------------------------------------------------------------------

std::optional<IdentityReply> DecodeIdentReply(const QByteArray &reply) {
  // The exact length is what makes the fixed offsets below valid.
  if (reply.size() != kIdentityReplyLength || at(reply, 0) != kIdentMarker ||
      at(reply, reply.size() - 1) != kAck)
    return std::nullopt;
  IdentityReply id;
  std::string model;
  // The model ends at its first 0x00 or 0xFF, and what follows is ignored.
  for (int i = kIdentModel; i < kIdentModel + kIdentModelLength && !isFieldEnd(at(reply, i)); ++i)
    model.push_back(reply.at(i));
  id.model = TrimNull(platform::decodeText(model));
  id.bandCode = at(reply, kIdentBandCode);
  std::string version;
  // Here such bytes are skipped instead of ending the text: 'V', 0x00, '1', '0' gives "V10", where
  // the model loop would stop after "V".
  for (int i = kIdentVersion; i < kIdentVersion + kIdentVersionLength; ++i) {
    if (!isFieldEnd(at(reply, i)))
      version.push_back(reply.at(i));
  }
  id.version = platform::decodeText(version);
  id.featureByte = at(reply, kIdentFeatures);
  id.killed = (at(reply, kIdentKill) & kKilledBit) != 0;
  id.stunned = (at(reply, kIdentKill) & kStunnedBit) != 0;
  return id;
}

// A reply that does not decode leaves the stored identity untouched, so the values of an earlier
// radio may still be there after false.
bool ParseIdentReply(const QByteArray &reply) {
  const auto id = DecodeIdentReply(reply);
  if (!id)
    return false;
  ProgramState &s = state();
  s.RadioModel = id->model;
  s.RadioBandCode = static_cast<int16>(id->bandCode);
  s.RadioBandText = BandPlanTextOf(id->bandCode);
  s.RadioVersion = id->version;
  // The radio can switch a feature on, never off: the flags travel from run
  // to run in Setting.ini.
  for (int i = 0; i < kFeatureCount; ++i) {
    auto &flag = s.RadioFeatureFlags[static_cast<std::size_t>(i)];
    // A feature byte of 0x50 has bits 6 and 4 set, so flags 1 and 3 become 1 while flags 0 and 2
    // keep their value.
    if (flag == 0)
      flag = (id->featureByte >> (7 - i)) & 1;
  }
  // True is stored as -1, so readers should test for non-zero, as CheckRadioIdentity does, and not
  // for 1.
  s.RadioKilled = id->killed ? -1 : 0;
  s.RadioStunned = id->stunned ? -1 : 0;
  return true;
}

// The first test that fails decides the verdict, so a killed radio of the wrong model is reported
// as ModelWrong. Works on the given facts alone and touches no program state.
IdentityVerdict
JudgeRadioIdentity(const IdentityFacts &facts,
                   const std::function<bool(const QString &, const QString &)> &isKnownPair) {
  if (TrimNull(facts.programModel) != TrimNull(facts.radioModel))
    return IdentityVerdict::ModelWrong;
  // An empty isKnownPair is allowed; any version other than the program's own is then a mismatch.
  if (facts.radioVersion != kOwnVersion &&
      !(isKnownPair && isKnownPair(kOwnVersion, facts.radioVersion)))
    return IdentityVerdict::VersionMismatch;
  // A band plan the program has no limits for cannot become the program's own.
  if (facts.isRead && facts.radioBandCode != 0 && facts.radioBandCode != 1)
    return IdentityVerdict::BandPlanUnknown;
  // Killed and stunned radios are refused for writing only; a read goes through. When both are
  // set, killed wins.
  if (facts.isWrite && facts.killed)
    return IdentityVerdict::Killed;
  if (facts.isWrite && facts.stunned)
    return IdentityVerdict::Stunned;
  return IdentityVerdict::Accepted;
}

QString ModelWrongText(const QString &programModel, const QString &radioModel) {
  return inLanguage(messageTables().MsgModelWrong) + QStringLiteral("\r\nPC is ") +
         ModelDisplayName(programModel) + QStringLiteral("\r\nRadio is ") +
         ModelDisplayName(radioModel);
}

QString BandPlanUnknownText(int bandCode) {
  return messageText(MessageText::BandPlanUnknown) + QStringLiteral("\r\n") +
         messageText(MessageText::BandCodeLabel) + u' ' + QString::number(bandCode);
}

// Judges the identity that ParseIdentReply stored last and shows the message for a refusal.
// Operation 1 is a read and 2 a write; any other value gets the model and version tests only.
bool CheckRadioIdentity(int commOperation) {
  const ProgramState &s = state();
  IdentityFacts facts;
  facts.programModel = s.ModelName;
  facts.radioModel = s.RadioModel;
  facts.radioVersion = s.RadioVersion;
  facts.radioBandCode = s.RadioBandCode;
  facts.killed = s.RadioKilled != 0;
  facts.stunned = s.RadioStunned != 0;
  facts.isRead = commOperation == 1;
  facts.isWrite = commOperation == 2;
  switch (JudgeRadioIdentity(facts, IsKnownVersionPair)) {
  case IdentityVerdict::Accepted:
    return true;
  case IdentityVerdict::VersionMismatch: {
    const QString firm = s.RadioVersion;
    if (platform::showMessage(VersionMismatchText(kOwnVersion, firm, kVersionOfRadio),
                              platform::MsgButtons::YesNo) == platform::MsgResult::Yes)
      SwitchToVersion(firm);
    // False after a Yes as well: agreeing to switch versions does not let the current operation go
    // on.
    return false;
  }
  case IdentityVerdict::ModelWrong:
    platform::showMessage(ModelWrongText(s.ModelName, s.RadioModel));
    return false;
  case IdentityVerdict::BandPlanUnknown:
    platform::showMessage(BandPlanUnknownText(s.RadioBandCode));
    return false;
  case IdentityVerdict::Killed:
    platform::showMessage(inLanguage(messageTables().MsgRadioKilled));
    return false;
  case IdentityVerdict::Stunned:
    platform::showMessage(inLanguage(messageTables().MsgRadioStunned));
    return false;
  }
  // Reached only by a verdict outside the cases above, and counts as a refusal.
  return false;
}

// ---- Sending ---------------------------------------------------------------------------

int FrameSender::echoSkip() const {
  // The count belongs to the last frame sent and lives in the program state, so all senders share
  // it.
  return state().EchoSkip;
}

bool FrameSender::send(const QByteArray &frame, int replyLength, QString *reason,
                       PendingInput pending) {
  ProgramState &s = state();
  // Unless NoEcho is set, the sent bytes are expected back ahead of the reply and count towards
  // the threshold. A 4-byte request with a 22-byte reply waits for 26 bytes, or for 22 without
  // echo.
  s.EchoSkip = s.NoEcho ? 0 : static_cast<int>(frame.size());
  port_.setReceiveThreshold(replyLength + s.EchoSkip);
  // Must come before the write; clearing afterwards could throw away the start of the reply.
  if (pending == PendingInput::Discard)
    port_.clearBuffers();
  // The wait runs before the first byte goes out, so a failed write has to stop it again or it
  // would run on for a reply that cannot come.
  wait_.start();
  if (!port_.write(frame, reason)) {
    wait_.stop();
    return false;
  }
  return true;
}

} // namespace kt36
