/*
 * Maps one info code record to control values and back, and checks the codes of all records
 * together. infoFunctionRule settles what a function allows, and showInfoCodeValues applies it
 * before it looks at the stored response. Display, saving and the check all read a code through
 * infoCodeDigits, so they agree on where it ends. Functions and responses with no list item show
 * as -1, and saving -1 leaves their bytes as they are.
 */
#include "fivetone/infocodes.h"

#include "core/fixedtext.h"
#include "core/langtext.h"
#include "core/messagetexts.h"
#include "fivetone/fieldtext.h"
#include "fivetone/tone5lists.h"

#include <algorithm>

namespace kt36 {

namespace {

// The position in this list is the stored Function value, so reordering the keys would relabel
// existing records.
const QStringList kFunctionKeys = {QStringLiteral("60098"), QStringLiteral("60075"),
                                   QStringLiteral("60074"), QStringLiteral("60069"),
                                   QStringLiteral("60093"), QStringLiteral("60082"),
                                   QStringLiteral("60099"), QStringLiteral("60100")};
// The response list is the dialog's decode-response list.
int responseCount() {
  return tone5ListCount(Tone5List::DecodeResponse);
}

// The code the info code stands for: its first CodeLength characters.
QString infoCodeDigits(const InfoCodeType &info) {
  const std::string raw = info.Code.raw();
  QString code =
      QString::fromLatin1(raw.substr(0, std::min<std::size_t>(info.CodeLength, raw.size())));
  // A NUL cannot stand in a text box; the code ends there.
  const qsizetype nul = code.indexOf(QChar(u'\0'));
  if (nul >= 0)
    code.truncate(nul);
  return code;
}

bool isKillStunOrWakeUp(int function) {
  return function == kInfoFunctionKill || function == kInfoFunctionStun ||
         function == kInfoFunctionWakeUp;
}

} // namespace

QStringList infoFunctionTexts() {
  QStringList texts;
  for (const QString &key : kFunctionKeys)
    texts << GetLangOption(key);
  return texts;
}

QStringList infoResponseTexts() {
  return tone5ListItems(Tone5List::DecodeResponse);
}

InfoFunctionRule infoFunctionRule(int function, int response) {
  InfoFunctionRule rule;
  // A response outside the list becomes none. Functions 0 and 7 keep this result; the other listed
  // functions replace it below.
  rule.response = response >= 0 && response < responseCount() ? response : -1;
  switch (function) {
  case 1:
    rule.responseCount = 2;
    rule.response = 0;
    break;
  case 2:
  case 6:
    rule.response = 0;
    rule.responseEnabled = false;
    break;
  case kInfoFunctionKill:
  case kInfoFunctionStun:
  case kInfoFunctionWakeUp:
    rule.response = responseCount() - 1;
    rule.responseEnabled = false;
    break;
  case 7:
    rule.responseEnabled = false;
    break;
  default:
    break;
  }
  rule.nameEnabled = function != 0 && function != 6;
  return rule;
}

InfoCodeControls showInfoCodeValues(const InfoCodeType &info) {
  InfoCodeControls c;
  c.function = info.Function < kFunctionKeys.size() ? info.Function : -1;
  c.rule = infoFunctionRule(c.function, -1);
  // Function 1 lists two responses, so a stored 2 shows as none; saving without a new selection
  // then keeps the 2.
  c.response = info.Response < c.rule.responseCount ? info.Response : -1;
  c.code = infoCodeDigits(info);
  c.name = c.rule.nameEnabled ? nameText(info.Name) : QString();
  return c;
}

void saveInfoCodeValues(InfoCodeType &info, int function, int response, const QString &code,
                        const QString &name) {
  if (function >= 0 && function < kFunctionKeys.size())
    info.Function = static_cast<byte>(function);
  if (response >= 0 && response < responseCount())
    info.Response = static_cast<byte>(response);
  // The code's bytes stay when the box shows them unchanged.
  if (infoCodeDigits(info) != code)
    info.Code.assignAscii(code);
  // Written after the comparison above, which still needs the old length. It is capped at the size
  // of the field.
  info.CodeLength = static_cast<byte>(std::min<qsizetype>(code.size(), info.Code.size()));
  storeNameText(info.Name, TrimNull(name));
}

std::vector<MessageText> infoKillStunWakenFaults(const Tone5Type &tone5) {
  const QString own = tone5.OwnId.asciiText();
  bool killOrStun = false;
  bool wakeUp = false;
  bool shared = false;
  for (const InfoCodeType &info : tone5.InfoCodes) {
    const int f = info.Function;
    killOrStun = killOrStun || f == kInfoFunctionKill || f == kInfoFunctionStun;
    wakeUp = wakeUp || f == kInfoFunctionWakeUp;
    if (!isKillStunOrWakeUp(f))
      continue;
    const QString code = infoCodeDigits(info);
    // Ends the check at once and drops what was found so far. An empty code matches an empty own
    // ID as well.
    if (code == own)
      return {MessageText::KillStunWakeUpIsOwnId};
    // Two kill codes with the same digits do not count as shared, since their function is the
    // same; a kill and a stun code with the same digits do.
    for (const InfoCodeType &other : tone5.InfoCodes)
      shared = shared || (other.Function != f && infoCodeDigits(other) == code);
  }
  std::vector<MessageText> faults;
  // Judged after the loop, because the wake-up code may stand behind the kill or stun code.
  if (killOrStun && !wakeUp)
    faults.push_back(MessageText::KillOrStunWithoutWakeUp);
  if (shared)
    faults.push_back(MessageText::KillStunWakeUpShared);
  return faults;
}

} // namespace kt36
