#pragma once

// The radio's programming protocol, frame by frame: what the program sends,
// how each reply is recognised, how the radio's identity is read and judged,
// and the common way every frame goes out on the port.
//
// All multi-byte values in frames are big-endian. A data frame is
//   'W' addrHigh addrLow n data[n] sum 0x06
// where sum is the byte sum, modulo 256, of addrHigh .. the last data byte.

#include "link/radioimage.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace kt36 {

namespace platform {
class SerialLink;
}
class LinkTimer;

// Lengths of the replies the program waits for.
inline constexpr int kHandshakeReplyLength = 3;
inline constexpr int kIdentityReplyLength = 16;
inline constexpr int kBlockLength = memmap::kBlockSize;   // ReadBlockLength, WriteBlockLength
inline constexpr int kDataFrameLength = kBlockLength + 6; // 22
inline constexpr int kAckReplyLength = 1;

// Single-byte frames and replies.
inline constexpr std::uint8_t kAck = 0x06;
inline constexpr std::uint8_t kResendRequest = 0x0A;
inline constexpr std::uint8_t kIdentRequest = 0x02;
inline constexpr std::uint8_t kReadCommand = 0x52;  // 'R'
inline constexpr std::uint8_t kWriteCommand = 0x57; // 'W'
inline constexpr std::uint8_t kIdentMarker = 0x49;  // 'I'

// Places of the memory map (link/radioimage.h) the link itself knows.
inline constexpr int kTestDataAddress = memmap::kTestData.start;
inline constexpr int kEmbeddedBlockAddress = memmap::kEmbedded.start; // carries the band-plan code
inline constexpr int kBandPlanByteAddress = memmap::kBandCode;
inline constexpr int kPasswordBlockAddress = memmap::kPasswordBlock;
inline constexpr int kPasswordOffsetInBlock = memmap::kPassword.start - memmap::kPasswordBlock;
inline constexpr int kPasswordLength = memmap::kPassword.size;
inline constexpr int kLastBlockAddress = memmap::kLastTransferBlock;
static_assert(kPasswordOffsetInBlock == 12 && kPasswordLength == 4);

// --- Frames the program sends ---------------------------------------------

QByteArray ProgramHandshakeFrame(); // "PROGRAM"
// The factory command word: seven capital letters that open the first
// connection of a write. The radio answers it as it answers "PROGRAM".
QByteArray FactoryHandshakeFrame();
QByteArray IdentRequestFrame(); // 0x02
QByteArray ReadRequestFrame(int address, int length = kBlockLength);
// 'W' a a n data sum 0x06 for the bytes given (n = data.size()).
QByteArray DataFrame(int address, std::span<const std::uint8_t> data);
QByteArray EndFrame(); // "END"

// Writes the byte sum (mod 256) of frame[from .. size-3] into frame[size-2].
void SetFrameChecksum(QByteArray &frame, int from);
// True when frame[size-2] holds that sum. Frames shorter than from + 2 fail.
bool IsFrameChecksumOk(const QByteArray &frame, int from);

// --- Reply tests ------------------------------------------------------------
// Each test takes the reply as received (echo already removed) and demands
// the exact length; a reply with extra or missing bytes matches nothing.

bool IsHandshakeReply(const QByteArray &reply); // "ZB" 0x06
bool IsAckReply(const QByteArray &reply);       // 0x06
bool IsResendReply(const QByteArray &reply);    // 0x0A

// A well-formed data frame for the address: 'W', at least 22 bytes, the
// address, exactly n + 6 bytes for its length byte n, last byte 0x06, checksum
// right. The length byte itself is not compared with 16 (test data, memory
// reads of the write's first connection and the password block).
bool IsDataFrameFor(const QByteArray &reply, int address);
// A block of the transfer: IsDataFrameFor(commAddress) and n equals the block
// length.
bool IsValidReadReply(const QByteArray &reply, int commAddress, int blockLength = kBlockLength);
// The address and data bytes a valid data frame carries.
int DataFrameAddress(const QByteArray &reply);
QByteArray DataFrameData(const QByteArray &reply);

// --- Reading replies out of the byte stream -----------------------------------
// The port hands over what has arrived, not one reply at a time: a late reply
// and the reply to the frame sent again can come in one read, and a reply can
// come in pieces. The radio sends nothing but replies, so what arrives is cut
// into replies by their shapes: 0x06 and 0x0A (one byte each), "ZB" 0x06, an
// identity reply ('I', 16 bytes) and a data frame ('W', its length byte n from
// 1 to 16, n + 6 bytes). A damaged reply keeps its shape and is cut out whole;
// the reply tests above judge it.

struct SplitReplies {
  std::vector<QByteArray> replies; // the complete replies, in the order they came
  QByteArray rest;                 // the start of a reply still arriving
  int missing = 0;                 // bytes the rest lacks (as far as it tells)
  // A byte that starts no reply: nothing of it can be trusted, and no
  // replies and no rest are given.
  bool noise = false;
};

SplitReplies SplitReplyStream(const QByteArray &bytes);

// --- Identity ---------------------------------------------------------------

struct IdentityReply {
  QString model; // up to the first 0x00 or 0xFF, trailing blanks removed
  int bandCode = 0;
  QString version; // bytes 0x00 and 0xFF left out
  std::uint8_t featureByte = 0;
  bool killed = false;
  bool stunned = false;
};

// Decodes a 16-byte identity reply ('I' ... 0x06); nothing for any other.
std::optional<IdentityReply> DecodeIdentReply(const QByteArray &reply);

// Decodes and records what the radio said in the program state (RadioModel,
// RadioBandCode, RadioBandText, RadioVersion, RadioKilled, RadioStunned) and
// raises the feature flags it reports (a set flag is never cleared). False, and
// nothing recorded, when the reply is no identity reply.
bool ParseIdentReply(const QByteArray &reply);

// The verdict on a radio, before anyone is told.
enum class IdentityVerdict {
  Accepted,
  VersionMismatch, // same model, firmware neither V100 nor a known pair
  ModelWrong,      // another model
  BandPlanUnknown, // for a read, a band-plan code that is neither 0 nor 1
  Killed,          // refused for a write
  Stunned,         // refused for a write
};

struct IdentityFacts {
  QString programModel;
  QString radioModel;
  QString radioVersion;
  int radioBandCode = 0;
  bool killed = false;
  bool stunned = false;
  bool isRead = false;  // reading the radio into the data model
  bool isWrite = false; // writing the radio
};

IdentityVerdict JudgeRadioIdentity(
    const IdentityFacts &facts,
    const std::function<bool(const QString &soft, const QString &firm)> &isKnownPair);

// The text of the wrong-model message for two model names.
QString ModelWrongText(const QString &programModel, const QString &radioModel);

// The refusal of a radio whose band-plan code the program has no plan for:
// the text BandPlanUnknown, then BandCodeLabel and the code.
QString BandPlanUnknownText(int bandCode);

// Judges the radio last identified (program state) for the operation and tells
// the user why it is refused; true when it may be served. May show message
// boxes and, when the user accepts the switch to another program version,
// start it (SwitchToVersion).
bool CheckRadioIdentity(int commOperation);

// --- Sending ----------------------------------------------------------------

// The common sending procedure: set the receive threshold to the expected reply
// length (plus the echo of the frame when the line echoes), empty both
// directions, arm the reply timer, write the frame.
class FrameSender {
public:
  FrameSender(platform::SerialLink &port, LinkTimer &waitTimer) : port_(port), wait_(waitTimer) {}
  // What waits in the input when the frame goes out.
  enum class PendingInput {
    Discard,      // emptied with the output
    AlreadyTaken, // the caller has just taken it: nothing may be thrown away unread
  };
  // False, with the reason, when the port is closed or the write fails; the
  // reply timer is then stopped again.
  bool send(const QByteArray &frame, int replyLength, QString *reason,
            PendingInput pending = PendingInput::Discard);
  // Bytes of echo that precede each reply (0: the line does not echo).
  int echoSkip() const;

private:
  platform::SerialLink &port_;
  LinkTimer &wait_;
};

} // namespace kt36
