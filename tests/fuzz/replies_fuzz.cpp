// One reply of the radio, as the receive handler takes it, through every test
// and decoder that may look at it: handshake, acknowledgement, resend request,
// identity (decoded, recorded and judged for each operation), password block,
// data frames.

#include "tests/fuzz/fuzzsupport.h"

#include "core/state.h"
#include "core/version.h"
#include "link/frames.h"
#include "link/password.h"
#include "link/session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  fuzz::Environment &env = fuzz::Environment::get();
  static const bool ready = [&] {
    env.write(env.root() + QStringLiteral("/Version.ini"), fuzz::kVersionIni);
    return true;
  }();
  (void)ready;
  const QByteArray reply(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));

  kt36::IsHandshakeReply(reply);
  kt36::IsAckReply(reply);
  kt36::IsResendReply(reply);
  kt36::IsFrameChecksumOk(reply, 1);
  for (int address : {0x0000, 0x0010, 0x0040, 0x0100, 0x3900}) {
    if (kt36::IsDataFrameFor(reply, address)) {
      kt36::DataFrameAddress(reply);
      kt36::DataFrameData(reply);
    }
    kt36::IsValidReadReply(reply, address);
  }
  for (int state : {3, 4})
    kt36::IsPasswordReply(reply, state);
  kt36::RadioPasswordOfReply(reply);
  kt36::IsPasswordAccepted(reply, QStringLiteral("1234"));

  kt36::resetProgramState();
  kt36::resetVersionTables();
  kt36::ReadVersionIni();
  if (!kt36::ParseIdentReply(reply))
    return 0;
  // The user's answer to a version offer: the first byte decides.
  env.box.answerYes = size > 1 && (data[1] & 1);
  for (int operation : {kt36::kCommRead, kt36::kCommWrite, kt36::kCommInfoRead})
    kt36::CheckRadioIdentity(operation);
  return 0;
}
