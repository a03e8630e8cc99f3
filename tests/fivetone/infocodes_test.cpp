// Decode info codes: the function rules, showing and storing one code, and
// the kill, stun and wake-up check.

#include "fivetone_support.h"

#include "core/messagetexts.h"
#include "fivetone/infocodes.h"

#include <QStringList>

#include <cstring>
#include <vector>

namespace {

using InfoCodesTest = FiveToneTest;

// Builds one entry from function and digits. A length of -1 means the digits are counted; a given
// length may be shorter than the code, so info(3, "12345", 3) holds five digits of which only
// "123" count.
InfoCodeType info(int function, const char *code, int length = -1) {
  InfoCodeType i;
  i.Function = static_cast<byte>(function);
  i.Code.assign(code);
  i.CodeLength = static_cast<byte>(length >= 0 ? length : static_cast<int>(strlen(code)));
  return i;
}

TEST_F(InfoCodesTest, ListsComeFromTheLanguageFile) {
  // The place in the list is the function number, which is why Kill, Stun and WakeUp must stand at
  // 3, 4 and 5.
  EXPECT_EQ(infoFunctionTexts(),
            (QStringList{"F0", "F1", "F2", "Kill", "Stun", "WakeUp", "F6", "F7"}));
  EXPECT_EQ(infoResponseTexts(), (QStringList{"Response0", "Response1", "Response2"}));
  writeLanguage("[OPTION]\n");
  // Missing texts still give eight blank items, so the function numbers keep their places.
  EXPECT_EQ(infoFunctionTexts(), QStringList(8, QString()));
}

TEST(InfoCodes, FunctionRules) {
  struct Case {
    // before is the response selected when the function is chosen; -1 stands for no selection.
    int function, before;
    int count, response;
    bool responseEnabled, nameEnabled;
  } cases[] = {
      {0, 1, 3, 1, true, false}, {0, -1, 3, -1, true, false}, {1, 2, 2, 0, true, true},
      {2, 1, 3, 0, false, true}, {6, 2, 3, 0, false, false},  {3, 0, 3, 2, false, true},
      {4, 0, 3, 2, false, true}, {5, 1, 3, 2, false, true},   {7, 1, 3, 1, false, true},
      {-1, 1, 3, 1, true, true}, {9, 2, 3, 2, true, true},
  };
  for (const Case &c : cases) {
    // Function 0 passes the earlier response through, even -1. Function 1 offers two responses, so
    // an earlier 2 falls back to 0. Functions 2 and 6 force 0, and 3, 4 and 5 force 2. Function 7
    // locks the response but keeps it, and numbers outside the list lock nothing.
    const InfoFunctionRule rule = infoFunctionRule(c.function, c.before);
    EXPECT_EQ(rule.responseCount, c.count) << c.function;
    EXPECT_EQ(rule.response, c.response) << c.function;
    EXPECT_EQ(rule.responseEnabled, c.responseEnabled) << c.function;
    EXPECT_EQ(rule.nameEnabled, c.nameEnabled) << c.function;
  }
}

TEST_F(InfoCodesTest, ShowAndStoreOneCode) {
  InfoCodeType i = info(3, "12345", 3);
  i.Response = 1; // shown as stored, although kill forces 2 when chosen
  i.Name.assign("Kill");
  InfoCodeControls shown = showInfoCodeValues(i);
  EXPECT_EQ(shown.function, 3);
  EXPECT_EQ(shown.response, 1);
  EXPECT_FALSE(shown.rule.responseEnabled);
  EXPECT_EQ(str(shown.code), "123");
  EXPECT_EQ(str(shown.name), "Kill");
  const InfoCodeType before = i;
  // The shown "123" equals the part the length covers, so storing it must not cut the field down
  // to three digits.
  saveInfoCodeValues(i, shown.function, shown.response, shown.code, shown.name);
  EXPECT_EQ(i.CodeLength, 3);
  EXPECT_EQ(i.Code, before.Code); // the digits past the length stay in the field
  EXPECT_EQ(i, before);

  // A changed code replaces the field and sets the length from the new text, here from 3 to 2.
  saveInfoCodeValues(i, 5, 2, QStringLiteral("9A"), QStringLiteral("Wake  "));
  EXPECT_EQ(i.Function, 5);
  EXPECT_EQ(i.Response, 2);
  EXPECT_EQ(i.Code.text(), "9A");
  EXPECT_EQ(i.CodeLength, 2);
  EXPECT_EQ(i.Name.text(), "Wake");

  // Functions 0 and 6 show no name, so it is stored blank.
  i.Function = 6;
  shown = showInfoCodeValues(i);
  EXPECT_EQ(str(shown.name), "");
  saveInfoCodeValues(i, shown.function, shown.response, shown.code, shown.name);
  EXPECT_EQ(i.Name.text(), "");

  // Values the lists have no item for show no selection and stay.
  i.Function = 9;
  i.Response = 2;
  EXPECT_EQ(showInfoCodeValues(i).function, -1);
  i.Function = 1;
  // Function 1 has only responses 0 and 1, so the stored 2 gets no selection.
  shown = showInfoCodeValues(i);
  EXPECT_EQ(shown.rule.responseCount, 2);
  EXPECT_EQ(shown.response, -1);
  // An index of -1 means nothing was chosen, and storing it must leave function and response as
  // they were.
  saveInfoCodeValues(i, -1, shown.response, shown.code, shown.name);
  EXPECT_EQ(i.Function, 1);
  EXPECT_EQ(i.Response, 2);

  EXPECT_EQ(str(showInfoCodeValues(info(0, "789", 0)).code), "");
}

TEST(InfoCodes, KillStunAndWakeUpCheck) {
  struct Case {
    const char *what;
    std::vector<InfoCodeType> codes;
    // An empty list means no fault; the order counts, because the vectors are compared as a whole.
    std::vector<MessageText> faults;
  } cases[] = {
      {"kill equal to the own ID",
       {info(3, "12345"), info(4, "777"), info(0, "777")},
       {MessageText::KillStunWakeUpIsOwnId}},
      {"stun without wake-up", {info(4, "777")}, {MessageText::KillOrStunWithoutWakeUp}},
      {"kill and wake-up share digits",
       {info(3, "777"), info(5, "777")},
       {MessageText::KillStunWakeUpShared}},
      {"two kills with the same digits", {info(3, "777"), info(3, "777"), info(5, "1")}, {}},
      {"wake-up alone", {info(5, "1")}, {}},
      {"empty kill meets an empty code",
       {info(3, ""), info(0, "")},
       {MessageText::KillOrStunWithoutWakeUp, MessageText::KillStunWakeUpShared}},
      {"kill longer than its length",
       {info(3, "12345678", 3), info(5, "123")},
       {MessageText::KillStunWakeUpShared}},
      {"nothing to check", {info(0, "12345"), info(7, "12345")}, {}},
  };
  // The first case also lacks a wake-up code and shares "777" with function 0, yet only the own-ID
  // fault is expected: that one is reported alone. Sharing counts between different functions,
  // including function 0, but not between two kill codes. Only the digits within the length are
  // compared.
  for (const Case &c : cases) {
    Tone5Type t;
    t.OwnId.assign("12345");
    // Fills the whole list with a neutral code first, so that only the case's own entries can
    // cause a fault.
    for (auto &i : t.InfoCodes)
      i = info(1, "99"); // a function the check ignores
    for (std::size_t k = 0; k < c.codes.size(); ++k)
      t.InfoCodes[k] = c.codes[k];
    EXPECT_EQ(infoKillStunWakenFaults(t), c.faults) << c.what;
  }
}

} // namespace
