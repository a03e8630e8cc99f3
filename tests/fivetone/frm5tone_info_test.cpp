// The 5-Tone dialog's decode info codes: choosing, showing and storing one,
// the responses each function allows, and OK's check of the remote kill, stun
// and wake-up codes.

#include "frm5tone_support.h"

#include "fivetone/infocodes.h"

#include <QGroupBox>
#include <QPushButton>

#include <vector>

namespace {

// Info codes are set up in the working data and then read by a dialog that is loaded but not
// shown. OK writes the dialog's working copy back to that data, so the tests compare the two.
class Frm5ToneInfoTest : public Frm5ToneTest {
protected:
  // Ids count from 1 as on the dialog, so id 5 fills InfoCodes[4]. The name is left alone. The
  // length is taken from the text, and a test may overwrite it afterwards to make the two
  // disagree.
  void setInfo(int id, int function, const char *code, int response = 0) {
    InfoCodeType &info = data().InfoCodes[static_cast<std::size_t>(id - 1)];
    info.Function = static_cast<byte>(function);
    info.Response = static_cast<byte>(response);
    info.Code.assign(code);
    info.CodeLength = static_cast<byte>(strlen(code));
  }
};

TEST_F(Frm5ToneInfoTest, OKRefusesKillStunAndWakeUpCodesThatClash) {
  const QString ownId = QStringLiteral("A kill, stun or wake-up code must differ from the own ID.");
  const QString noWakeUp = QStringLiteral("A kill or stun code needs a wake-up code as well.");
  const QString shared = QStringLiteral(
      "A kill, stun or wake-up code must not be used by an info code of another function.");
  struct Info {
    int id, function;
    const char *code;
  };
  // Functions 3, 4 and 5 are the kill, stun and wake-up codes. The second case also lacks a
  // wake-up code and shares its digits with function 0, yet it expects a single message: a clash
  // with the own ID ends the check, while the other two faults are both reported.
  const struct Case {
    const char *what;
    std::vector<Info> infos;
    QStringList messages;
  } cases[] = {
      {"no kill, stun or wake-up code", {{2, 1, "12345"}, {3, 7, "99"}}, {}},
      {"a kill code equal to the own ID says only that",
       {{1, 3, "12345"}, {2, 0, "12345"}},
       {ownId}},
      {"a stun code without a wake-up code", {{1, 4, "222"}}, {noWakeUp}},
      {"kill and wake-up with the same digits", {{1, 3, "333"}, {2, 5, "333"}}, {shared}},
      {"two kill codes alike", {{1, 3, "444"}, {2, 3, "444"}, {3, 5, "555"}}, {}},
      {"a wake-up code alone", {{4, 5, "666"}}, {}},
      {"an empty kill code meets the empty codes of function 0",
       {{1, 3, ""}, {2, 5, "777"}},
       {shared}},
      {"both faults, in order", {{1, 4, "888"}, {2, 2, "888"}}, {noWakeUp, shared}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the defaults, or the codes of the case before could clash with its
    // own.
    SetToneListDefaults();
    data().OwnId.assign("12345");
    for (const Info &info : c.infos)
      setInfo(info.id, info.function, info.code);
    // Taken after the case's codes are in place, so a refused OK is measured against exactly what
    // the dialog loaded.
    const Tone5Type before = data();
    install.box.clear();
    Frm5Tone &f = load();
    f.CommandOK->click();
    EXPECT_EQ(install.box.texts(), c.messages);
    EXPECT_EQ(f.result() == QDialog::Accepted, c.messages.isEmpty());
    if (!c.messages.isEmpty()) {
      EXPECT_TRUE(data() == before); // nothing committed
      EXPECT_TRUE(f.isLoaded());
    }
  }
}

TEST_F(Frm5ToneInfoTest, AFunctionSetsTheResponsesItAllowsAndWhetherANameIsKept) {
  setInfo(1, 0, "12", 1);
  data().InfoCodes[0].Name.assign("Tom");
  Frm5Tone &f = load();
  platform::DropDownList *functions = f.Combo7[Frm5Tone::cboInfoFunction];
  platform::DropDownList *responses = f.Combo7[Frm5Tone::cboInfoResponse];
  EXPECT_EQ(str(f.Text5->text()), "12");
  EXPECT_EQ(responses->ListIndex(), 1);

  // The stored response 1 gives way to item 2, the last of the three, because this function
  // decides the response.
  functions->setListIndex(3); // remote kill: reply, locked
  EXPECT_EQ(responses->ListCount(), 3);
  EXPECT_EQ(responses->ListIndex(), 2);
  EXPECT_FALSE(responses->isEnabled());
  functions->setListIndex(1); // group call: two responses, the first
  EXPECT_EQ(responses->ListCount(), 2);
  EXPECT_EQ(responses->ListIndex(), 0);
  EXPECT_TRUE(responses->isEnabled());
  // Response 0 comes from the group call before; this function brings the third item back into the
  // list without moving the selection.
  functions->setListIndex(7); // the response stays, locked
  EXPECT_EQ(responses->ListCount(), 3);
  EXPECT_EQ(responses->ListIndex(), 0);
  EXPECT_FALSE(responses->isEnabled());
  f.Text7->setText(QStringLiteral("Ann"));
  functions->setListIndex(6); // no name
  EXPECT_EQ(str(f.Text7->text()), "");
  EXPECT_FALSE(f.Text7->isEnabled());
  EXPECT_EQ(responses->ListIndex(), 0);
  responses->setListIndex(1); // a response change does nothing more
  EXPECT_EQ(responses->ListCount(), 3);

  f.CommandOK->click();
  const InfoCodeType &stored = data().InfoCodes[0];
  EXPECT_EQ(stored.Function, 6);
  EXPECT_EQ(stored.Response, 1);
  EXPECT_EQ(std::string(stored.Name.text()), "");
}

TEST_F(Frm5ToneInfoTest, ChoosingAnotherInfoCodeStoresTheOneShownFirst) {
  setInfo(5, 2, "123456");
  // The length now disagrees with the six characters stored, so the box must show 123 and not the
  // whole text.
  data().InfoCodes[4].CodeLength = 3;
  Frm5Tone &f = load();
  f.Combo6->setListIndex(1);
  EXPECT_EQ(f.CurInfoCodeID, 2);
  EXPECT_EQ(str(f.Frame3->title()), "Info Code No.2");
  f.Combo7[Frm5Tone::cboInfoFunction]->setListIndex(3);
  f.Text5->setText(QStringLiteral("ABC"));
  f.Combo6->setListIndex(4);
  const InfoCodeType &second = edit().InfoCodes[1];
  EXPECT_EQ(second.Function, 3);
  // Not picked by hand: choosing function 3 set response 2, and the change of info code stored it.
  EXPECT_EQ(second.Response, 2);
  EXPECT_EQ(second.CodeLength, 3);
  EXPECT_EQ(std::string(second.Code.text()), "ABC");
  EXPECT_EQ(str(f.Text5->text()), "123"); // cut to its length
  EXPECT_EQ(str(f.Combo7[Frm5Tone::cboInfoFunction]->Text()), "All Call");
  EXPECT_EQ(str(f.Frame3->title()), "Info Code No.5");
  f.Combo6->setListIndex(1);
  EXPECT_EQ(str(f.Text5->text()), "ABC");
  EXPECT_EQ(str(f.Combo7[Frm5Tone::cboInfoFunction]->Text()), "Remote Kill Code");
}

TEST_F(Frm5ToneInfoTest, StoredValuesShowAsStoredAndValuesTheListsLackPassThrough) {
  // A response the function would not choose shows as stored.
  setInfo(1, 4, "1", 0);
  // Its function 5 supplies the wake-up code that the stun code above needs; without it OK would
  // be refused.
  setInfo(2, 5, "2", 0);
  // A function and a response the lists have no item for.
  setInfo(3, 9, "3", 5);
  Frm5Tone &f = load();
  EXPECT_EQ(str(f.Combo7[Frm5Tone::cboInfoFunction]->Text()), "Remote Stun Code");
  EXPECT_EQ(f.Combo7[Frm5Tone::cboInfoResponse]->ListIndex(), 0);
  f.Combo6->setListIndex(2);
  EXPECT_EQ(f.Combo7[Frm5Tone::cboInfoFunction]->ListIndex(), -1);
  EXPECT_EQ(f.Combo7[Frm5Tone::cboInfoResponse]->ListIndex(), -1);
  EXPECT_EQ(f.Combo7[Frm5Tone::cboInfoResponse]->ListCount(), 3);
  EXPECT_TRUE(f.Combo7[Frm5Tone::cboInfoResponse]->isEnabled());
  // Info code 3 has no selection in either list, so storing must keep 9 and 5 instead of deriving
  // values from index -1.
  f.CommandOK->click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(data().InfoCodes[0].Response, 0);
  EXPECT_EQ(data().InfoCodes[2].Function, 9);
  EXPECT_EQ(data().InfoCodes[2].Response, 5);
}

} // namespace
