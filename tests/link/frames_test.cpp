// Frames, checksums, reply tests, the identity decode and its verdict, and the
// password block.

#include "link/frames.h"
#include "link/password.h"
#include "tests/link/linktest.h"

#include <gtest/gtest.h>

namespace {

// Takes ints so that values above 127 can be written plainly; the cast then keeps the low eight
// bits. Zero bytes are kept, which a C string would cut off.
QByteArray bytes(std::initializer_list<int> list) {
  QByteArray b;
  for (int v : list)
    b.append(static_cast<char>(v));
  return b;
}

// Builds a well-formed frame with sixteen equal data bytes, which the tests below damage one part
// at a time.
QByteArray block(int address, std::uint8_t fill = 0x11) {
  std::array<std::uint8_t, 16> data;
  data.fill(fill);
  return DataFrame(address, data);
}

TEST(Frames, FixedFramesAreByteExact) {
  // The expected bytes are the ASCII words PROGRAM here and END in the next check.
  EXPECT_EQ(ProgramHandshakeFrame(), bytes({0x50, 0x52, 0x4F, 0x47, 0x52, 0x41, 0x4D}));
  EXPECT_EQ(EndFrame(), bytes({0x45, 0x4E, 0x44}));
  EXPECT_EQ(IdentRequestFrame(), bytes({0x02}));
  EXPECT_EQ(ReadRequestFrame(0x0040), bytes({0x52, 0x00, 0x40, 0x10}));
  // The address goes out high byte first: 0x3900 becomes 39 00, between the letter R and the
  // length 0x10.
  EXPECT_EQ(ReadRequestFrame(0x3900), bytes({0x52, 0x39, 0x00, 0x10}));
  EXPECT_EQ(PasswordReadFrame(), bytes({0x52, 0x00, 0x40, 0x10}));
  // Only the shape is pinned: seven capital letters that differ from the normal handshake.
  const QByteArray word = FactoryHandshakeFrame();
  ASSERT_EQ(word.size(), 7);
  for (char c : word)
    EXPECT_TRUE(c >= 'A' && c <= 'Z');
  EXPECT_NE(word, ProgramHandshakeFrame());
}

TEST(Frames, DataFrameCarriesAddressLengthDataChecksumAndAck) {
  std::array<std::uint8_t, 16> data;
  for (int i = 0; i < 16; ++i)
    data[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i + 1);
  const QByteArray f = DataFrame(0x0120, data);
  // 4 header bytes, 16 data bytes, the checksum and the closing 0x06 make 22. The leading W at
  // index 0 is not part of the sum.
  ASSERT_EQ(f.size(), 22);
  EXPECT_EQ(f.left(4), bytes({0x57, 0x01, 0x20, 0x10}));
  EXPECT_EQ(f.mid(4, 16), QByteArray(reinterpret_cast<const char *>(data.data()), 16));
  // 0x01 + 0x20 + 0x10 + (1 + ... + 16) = 0x31 + 136 = 185
  EXPECT_EQ(static_cast<std::uint8_t>(f.at(20)), 185);
  EXPECT_EQ(static_cast<std::uint8_t>(f.at(21)), 0x06);
}

TEST(Frames, ChecksumIsTheByteSumModulo256) {
  // Bytes 1..19 summing to 0x1234 give 0x34.
  QByteArray f(22, '\0');
  // 0x1234 is 4660. Eighteen bytes take 255 each, 4590 together, and the nineteenth takes the
  // remaining 70. 4660 = 18 * 256 + 52, and 52 is 0x34, so the sum wraps many times before it is
  // checked.
  int remaining = 0x1234;
  for (int i = 1; i <= 19; ++i) {
    const int v = std::min(remaining, 255);
    f[i] = static_cast<char>(v);
    remaining -= v;
  }
  // Guards the setup: if the nineteen bytes could not hold the whole sum, the expected checksum
  // would be wrong.
  ASSERT_EQ(remaining, 0);
  SetFrameChecksum(f, 1);
  EXPECT_EQ(static_cast<std::uint8_t>(f.at(20)), 0x34);
  EXPECT_TRUE(IsFrameChecksumOk(f, 1));
  f[20] = 0x35;
  EXPECT_FALSE(IsFrameChecksumOk(f, 1));
  // A frame too short to hold a checksum must give false and not be read past its end.
  EXPECT_FALSE(IsFrameChecksumOk(QByteArray(2, '\0'), 1));
}

TEST(Frames, ShortRepliesMatchOnlyWhenExact) {
  struct Row {
    QByteArray reply;
    bool handshake, ack, resend;
  };
  // Each reply is compared as a whole, so one byte more or less is no match, not even a doubled
  // 0x06. QByteArrayLiteral takes its length from the literal, which keeps the closing NUL of the
  // second row.
  const std::vector<Row> rows = {
      {QByteArrayLiteral("ZB\x06"), true, false, false},
      {QByteArrayLiteral("ZB\x06\x00"), false, false, false},
      {QByteArrayLiteral("ZB"), false, false, false},
      {QByteArrayLiteral("ZC\x06"), false, false, false},
      {bytes({0x06}), false, true, false},
      {bytes({0x06, 0x06}), false, false, false},
      {bytes({0x0A}), false, false, true},
      {bytes({0x15}), false, false, false},
      {QByteArray(), false, false, false},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.reply.toHex().toStdString());
    EXPECT_EQ(IsHandshakeReply(r.reply), r.handshake);
    EXPECT_EQ(IsAckReply(r.reply), r.ack);
    EXPECT_EQ(IsResendReply(r.reply), r.resend);
  }
}

TEST(Frames, ReadReplyChecks) {
  const QByteArray good = block(0x0020);
  QByteArray badSum = good;
  badSum[20] = static_cast<char>(badSum[20] + 1);
  QByteArray noAck = good;
  noAck[21] = 0x00;
  // Dropping index 19 takes away the last data byte, so the checksum moves to the second to last
  // place of a 21-byte frame and is computed again there. That leaves the length as the reason for
  // refusal.
  QByteArray len15 = good; // length byte 15, 21 bytes in all, checksum right
  len15.remove(19, 1);
  len15[3] = 15;
  SetFrameChecksum(len15, 1);
  QByteArray len17 = good; // 23 bytes carrying 17 data bytes
  // Inserted at index 20, just before the checksum, which makes it the seventeenth data byte.
  len17.insert(20, '\x01');
  len17[3] = 17;
  SetFrameChecksum(len17, 1);
  QByteArray notW = good;
  notW[0] = 'R';
  struct Row {
    const char *name;
    QByteArray reply;
    bool block;    // a transfer block for 0x0020
    bool anyFrame; // a data frame for 0x0020 whatever its length byte
  };
  // The two checks differ only for the frame of 17 bytes: it is a data frame for the address but
  // no transfer block. A length of 15 fails both, as do a wrong address, checksum, first byte or
  // last byte.
  const std::vector<Row> rows = {
      {"good", good, true, true},
      {"other address", block(0x0030), false, false},
      {"bad checksum", badSum, false, false},
      {"no 0x06", noAck, false, false},
      {"length 15", len15, false, false},
      {"length 17", len17, false, true},
      {"one byte more", good + bytes({0x06}), false, false},
      {"not W", notW, false, false},
      {"cut short", good.left(21), false, false},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(IsValidReadReply(r.reply, 0x0020), r.block);
    EXPECT_EQ(IsDataFrameFor(r.reply, 0x0020), r.anyFrame);
  }
  EXPECT_EQ(DataFrameAddress(good), 0x0020);
  EXPECT_EQ(DataFrameData(good), QByteArray(16, 0x11));
  // The data are cut by the frame's own length byte, not by a fixed sixteen.
  EXPECT_EQ(DataFrameData(len17).size(), 17);
}

// What arrives in one read, cut into the replies it holds.
TEST(Frames, RepliesAreCutOutOfWhatArrives) {
  // The second block is filled with 0x06, the value of an acknowledgement. It must still come out
  // as one block, so a reply has to be cut by its length and not by searching for its closing
  // byte.
  const QByteArray b20 = block(0x0020), b30 = block(0x0030, 0x06);
  const QByteArray ack = bytes({0x06}), resend = bytes({0x0A}), zb = QByteArrayLiteral("ZB\x06");
  QByteArray ident(16, 'x');
  ident[0] = 'I';
  ident[15] = 0x06;
  QByteArray badSum = b20;
  badSum[20] = static_cast<char>(badSum[20] + 1);
  // The rest is the unfinished reply at the end of the input, and missing is how many more bytes
  // are needed before it can be judged. With noise, both replies and rest stay empty.
  struct Row {
    const char *name;
    QByteArray input;
    QByteArrayList replies;
    QByteArray rest;
    int missing;
    bool noise;
  };
  // A block has 22 bytes, so after 9 of them 13 are missing; an identity lacks 16 - 5 = 11. With 2
  // bytes of a block the length is unknown, so only the 2 needed to complete the header are asked
  // for. A damaged block is still cut out, since the checksum is not judged here. One stray byte
  // discards even the complete replies around it.
  const std::vector<Row> rows = {
      {"a late block and the block again", b20 + b20, {b20, b20}, {}, 0, false},
      {"a late block and the next", b20 + b30, {b20, b30}, {}, 0, false},
      {"acknowledgements and a resend request",
       ack + ack + resend,
       {ack, ack, resend},
       {},
       0,
       false},
      {"a handshake answer, an identity, a block",
       zb + ident + b20,
       {zb, ident, b20},
       {},
       0,
       false},
      {"a late acknowledgement before a block", ack + b20, {ack, b20}, {}, 0, false},
      {"a damaged block keeps its shape", badSum + ack, {badSum, ack}, {}, 0, false},
      {"a block and the start of the next", b20 + b30.left(9), {b20}, b30.left(9), 13, false},
      {"a block whose length is still to come", b20.left(2), {}, b20.left(2), 2, false},
      {"half a handshake answer", zb.left(2), {}, zb.left(2), 1, false},
      {"half an identity", ident.left(5), {}, ident.left(5), 11, false},
      {"noise before a block", bytes({0xA5, 0x80}) + b20, {}, {}, 0, true},
      {"a byte after a reply", zb + bytes({0x55}), {}, {}, 0, true},
      {"a 'Z' that is no handshake answer", QByteArrayLiteral("ZZ\x06"), {}, {}, 0, true},
      {"a data frame that says 17 bytes", bytes({'W', 0x00, 0x20, 17}), {}, {}, 0, true},
      {"nothing", {}, {}, {}, 0, false},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    const SplitReplies split = SplitReplyStream(r.input);
    EXPECT_EQ(QByteArrayList(split.replies.begin(), split.replies.end()), r.replies);
    EXPECT_EQ(split.rest, r.rest);
    EXPECT_EQ(split.missing, r.missing);
    EXPECT_EQ(split.noise, r.noise);
  }
}

// ---- Identity --------------------------------------------------------------------

QByteArray identity(const QByteArray &model7, int band, const QByteArray &version4, int features,
                    int kill) {
  // The fields add up to a 16-byte reply: the letter I, 7 for the model, 1 for the band, 4 for the
  // version, 1 for the features, 1 for the kill state and a closing 0x06.
  QByteArray r;
  r.append('I');
  r.append(model7);
  r.append(static_cast<char>(band));
  r.append(version4);
  r.append(static_cast<char>(features));
  r.append(static_cast<char>(kill));
  r.append('\x06');
  return r;
}

TEST(Identity, DecodeTakesFieldsUpToTheirEndMarks) {
  // The two texts are read differently. The model stops at the first 0x00 or 0xFF and loses blanks
  // at its end, whereas in the version such a byte is skipped and reading goes on, so V, NUL, 1, 0
  // gives V10. In the kill byte, 2 means stunned alone and 0xFF sets both marks.
  struct Row {
    const char *name;
    QByteArray reply;
    QString model, version;
    int band;
    bool killed, stunned;
  };
  const QByteArray ffs = QByteArray(2, char(0xFF));
  // Some literals are split in two because an escape would otherwise swallow the digits after it:
  // \xFF followed by 0 would be read as one longer hexadecimal number, and \0 followed by 10 as
  // one octal character.
  const std::vector<Row> rows = {
      {"0xFF padded", identity("KT-36" + ffs, 1, "V100", 0, 0), "KT-36", "V100", 1, false, false},
      {"0x00 then more", identity(QByteArray("KT-36\0X", 7), 0, "V100", 0, 0), "KT-36", "V100", 0,
       false, false},
      {"blank padded", identity("KT-36  ", 0, "V100", 0, 0), "KT-36", "V100", 0, false, false},
      {"version with a NUL",
       identity("KT-36" + ffs, 1,
                QByteArray("V\0"
                           "10",
                           4),
                1, 0),
       "KT-36", "V10", 1, false, false},
      {"version with 0xFF",
       identity("KT-36" + ffs, 1,
                QByteArray("V1\xFF"
                           "0",
                           4),
                1, 0),
       "KT-36", "V10", 1, false, false},
      {"killed and stunned", identity("KT-36" + ffs, 1, "V100", 0, 0xFF), "KT-36", "V100", 1, true,
       true},
      {"stunned", identity("KT-36" + ffs, 1, "V100", 0, 2), "KT-36", "V100", 1, false, true},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    // Checks the row itself: a model or version of the wrong width would make the decoder refuse
    // it for another reason.
    ASSERT_EQ(r.reply.size(), 16);
    const auto id = DecodeIdentReply(r.reply);
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(id->model, r.model);
    EXPECT_EQ(id->version, r.version);
    EXPECT_EQ(id->bandCode, r.band);
    EXPECT_EQ(id->killed, r.killed);
    EXPECT_EQ(id->stunned, r.stunned);
  }
}

TEST(Identity, ReplyThatIsNotSixteenBytesOrMisframedIsNoIdentity) {
  const QByteArray good = identity("KT-36\xFF\xFF", 1, "V100", 0, 0);
  QByteArray noI = good;
  noI[0] = 'J';
  QByteArray noAck = good;
  noAck[15] = 0x00;
  // One fault each: wrong first byte, wrong last byte, one byte short, one byte long. The good
  // reply is decoded afterwards to show that nothing else in it was the cause.
  for (const QByteArray &bad : {noI, noAck, good.left(15), good + bytes({0x06})})
    EXPECT_FALSE(DecodeIdentReply(bad).has_value());
  EXPECT_TRUE(DecodeIdentReply(good).has_value());
}

TEST(Identity, ParseRecordsTheRadioAndRaisesFeatureFlags) {
  linktest::LinkEnvironment env;
  // The feature byte 0x20 raises the third flag, and the kill byte 0x01 means killed but not
  // stunned.
  ASSERT_TRUE(ParseIdentReply(identity("KT-36\xFF\xFF", 0, "V100", 0x20, 0x01)));
  EXPECT_EQ(state().RadioModel, "KT-36");
  EXPECT_EQ(state().RadioBandCode, 0);
  EXPECT_EQ(state().RadioBandText, "UHF(RX:400 - 510 MHz TX:400 - 480 MHz) VHF(136 - 174 MHz)");
  EXPECT_EQ(state().RadioFeatureFlags, (std::array<int16, 4>{0, 0, 1, 0}));
  EXPECT_EQ(state().RadioKilled, -1);
  EXPECT_EQ(state().RadioStunned, 0);
  ASSERT_TRUE(ParseIdentReply(identity("KT-36\xFF\xFF", 5, "V100", 0x90, 0x00)));
  // 0x90 raises the first and the last flag. The third is still set from the reply before, because
  // parsing raises feature flags and does not clear them; the killed mark, in contrast, follows
  // the new reply back to 0.
  EXPECT_EQ(state().RadioFeatureFlags, (std::array<int16, 4>{1, 0, 1, 1}));
  EXPECT_EQ(state().RadioBandText, "");
  EXPECT_EQ(state().RadioKilled, 0);
  EXPECT_FALSE(ParseIdentReply(QByteArray(16, 'x')));
  // A reply that cannot be decoded returns false and leaves the band code of the last good one in
  // place.
  EXPECT_EQ(state().RadioBandCode, 5);
}

TEST(Identity, Verdicts) {
  // Stands in for the list of known version pairs, with the program's version first and the
  // radio's second. It knows just one pair, so V102 is accepted and V103 is not.
  const auto knownV102 = [](const QString &soft, const QString &firm) {
    return soft == "V100" && firm == "V102";
  };
  struct Row {
    const char *name;
    IdentityFacts facts;
    IdentityVerdict verdict;
  };
  // The program model is the same in every row, so a row varies what the radio reports and what is
  // about to be done.
  auto facts = [](QString radioModel, QString version, int band, bool killed, bool stunned,
                  bool isRead, bool isWrite) {
    IdentityFacts f;
    f.programModel = "KT-36";
    f.radioModel = radioModel;
    f.radioVersion = version;
    f.radioBandCode = band;
    f.killed = killed;
    f.stunned = stunned;
    f.isRead = isRead;
    f.isWrite = isWrite;
    return f;
  };
  // The rows also fix the order and scope of the checks. A wrong model is reported before an
  // unknown band. The band matters for reading only, and the kill state for writing only, where
  // killed goes before stunned. With neither read nor write set, a killed radio is accepted.
  const std::vector<Row> rows = {
      {"same", facts("KT-36", "V100", 1, false, false, true, false), IdentityVerdict::Accepted},
      {"trailing blanks", facts("KT-36  ", "V100", 1, false, false, true, false),
       IdentityVerdict::Accepted},
      {"other model", facts("KT-99", "V100", 1, false, false, true, false),
       IdentityVerdict::ModelWrong},
      {"known pair", facts("KT-36", "V102", 1, false, false, true, false),
       IdentityVerdict::Accepted},
      {"unknown version", facts("KT-36", "V103", 1, false, false, true, false),
       IdentityVerdict::VersionMismatch},
      {"band 2 read", facts("KT-36", "V100", 2, false, false, true, false),
       IdentityVerdict::BandPlanUnknown},
      {"band 255 read", facts("KT-36", "V100", 255, false, false, true, false),
       IdentityVerdict::BandPlanUnknown},
      {"other model and band 2", facts("KT-99", "V100", 2, false, false, true, false),
       IdentityVerdict::ModelWrong},
      {"band 2 write", facts("KT-36", "V100", 2, false, false, false, true),
       IdentityVerdict::Accepted},
      {"killed write", facts("KT-36", "V100", 1, true, true, false, true), IdentityVerdict::Killed},
      {"stunned write", facts("KT-36", "V100", 1, false, true, false, true),
       IdentityVerdict::Stunned},
      {"killed read", facts("KT-36", "V100", 1, true, true, true, false),
       IdentityVerdict::Accepted},
      {"killed information", facts("KT-36", "V100", 1, true, false, false, false),
       IdentityVerdict::Accepted},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(JudgeRadioIdentity(r.facts, knownV102), r.verdict);
  }
}

TEST(Identity, WrongModelTextNamesBothModels) {
  linktest::LinkEnvironment env;
  EXPECT_EQ(ModelWrongText("KT-36", "KT-99"),
            "Model type is wrong.\r\nPC is KT-36\r\nRadio is KT-99");
}

TEST(Identity, UnknownBandPlanTextNamesTheCode) {
  linktest::LinkEnvironment env;
  EXPECT_EQ(BandPlanUnknownText(7),
            linktest::kBandPlanUnknownText + "\r\n" + linktest::kBandPlanCodeText + " 7");
}

// ---- Password ------------------------------------------------------------------------

QByteArray passwordBlock(std::array<std::uint8_t, 4> pw) {
  // The password takes the last four of the sixteen data bytes of the block at 0x0040, which are
  // bytes 16 to 19 of the whole frame. The others stay zero.
  std::array<std::uint8_t, 16> data{};
  std::copy(pw.begin(), pw.end(), data.begin() + 12);
  return DataFrame(0x0040, data);
}

TEST(Password, RadioPasswordAndAcceptance) {
  linktest::LinkEnvironment env;
  struct Row {
    const char *name;
    std::array<std::uint8_t, 4> bytes;
    QString radio;
    QString typed;
    bool accepted;
  };
  // The radio's password ends at the first 0x00 or 0xFF, so 1, 2, 0xFF, 4 reads as 12. If nothing
  // but blanks is left, or nothing at all, the radio has no password and any typed text is
  // accepted. Otherwise case matters, and blanks after the typed text do not.
  const std::vector<Row> rows = {
      {"two characters then NULs", {'a', 'b', 0, 0}, "ab", "ab", true},
      {"typed with trailing blanks", {'a', 'b', 0, 0}, "ab", "ab  ", true},
      {"other case", {'a', 'b', 0, 0}, "ab", "AB", false},
      {"nothing typed", {'a', 'b', 'c', 'd'}, "abcd", "", false},
      {"all 0xFF", {0xFF, 0xFF, 0xFF, 0xFF}, "", "zz", true},
      {"first byte 0x00", {0x00, 'x', 'y', 'z'}, "", "zz", true},
      {"blanks", {' ', ' ', ' ', ' '}, "", "zz", true},
      {"ended by 0xFF", {'1', '2', 0xFF, '4'}, "12", "12", true},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    const QByteArray reply = passwordBlock(r.bytes);
    EXPECT_EQ(RadioPasswordOfReply(reply), r.radio);
    EXPECT_EQ(IsPasswordAccepted(reply, r.typed), r.accepted);
  }
}

// The same frame counts as a password reply or not depending on the state passed in, because a
// normal read of 0x0040 has the same form. A block from another address or one with a wrong
// checksum is refused even in state 3.
TEST(Password, OnlyABlock0040InStateThreeIsAPasswordReply) {
  const QByteArray reply = passwordBlock({'a', 0, 0, 0});
  EXPECT_TRUE(IsPasswordReply(reply, 3));
  EXPECT_FALSE(IsPasswordReply(reply, 4));
  EXPECT_FALSE(IsPasswordReply(block(0x0050), 3));
  QByteArray bad = reply;
  bad[20] = static_cast<char>(bad[20] + 1);
  EXPECT_FALSE(IsPasswordReply(bad, 3));
}

} // namespace
