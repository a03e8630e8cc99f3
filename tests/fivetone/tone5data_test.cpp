// The 5-Tone dialog's data road on values: showing the working copy in its
// controls, storing them back, the own ID inside the codes, the cell commits
// of the call list and the commit to the data.

#include "fivetone_support.h"

#include "core/channels.h"
#include "core/datafiles.h"
#include "core/defaults.h"
#include "core/tone5code.h"
#include "fivetone/infocodes.h"
#include "fivetone/standards.h"
#include "fivetone/tone5data.h"
#include "fivetone/tone5lists.h"

#include <cstring>

namespace {

// Sets up the default lists and own ID 12345, and gives the tests short ways to reach the 5-Tone
// data and to fill call list entries.
class Tone5DataTest : public FiveToneTest {
protected:
  void SetUp() override {
    // The base set-up runs first, then the defaults, and the own ID last, so the tests can rely on
    // 12345 whatever the defaults put there.
    FiveToneTest::SetUp();
    SetToneListDefaults();
    data().OwnId.assign("12345");
    data().OwnIdLength = 5;
  }
  // Returns a reference into the global state: a test that wants to keep the data unchanged must
  // copy it first.
  Tone5Type &data() { return state().WorkingData.RadioSettings.Tone5Data; }
  Tone5CodeType &entry(int k) { return data().CallList[static_cast<std::size_t>(k)]; }
  // Marks an entry as used and sets its code; standard, period and name stay. An explicit count
  // may disagree with the code, such as 41 for "12", to build damaged entries.
  void setEntry(int k, const char *code, int count = -1) {
    Tone5CodeType &e = entry(k);
    e.Empty = 0;
    e.Digits.assign(code);
    e.DigitCount = static_cast<byte>(count >= 0 ? count : static_cast<int>(strlen(code)));
  }
  // The text the list shows at an index.
  static QString item(Tone5List list, int index) {
    return index >= 0 ? tone5ListItems(list).value(index) : QStringLiteral("<none>");
  }
  // Shows `t` and stores the shown values straight back.
  static void showAndStore(Tone5Type &t, byte &decodeTime) {
    // Both steps can change their arguments: showing repairs fields of t, and storing writes the
    // decode time back through the reference.
    const Tone5Controls shown = showTone5Values(t, decodeTime);
    saveTone5Values(t, shown, decodeTime);
  }
};

TEST_F(Tone5DataTest, SettingsShowTheirItemsAndStoreWhatIsShown) {
  struct Case {
    const char *what;
    // Plain function pointers are enough here, because the lambdas capture nothing. set puts the
    // raw value in and stored reads the same field back.
    void (*set)(Tone5Type &);
    int combo;
    const char *shown;
    int (*stored)(const Tone5Type &);
    int expected;
  } cases[] = {
      {"period 20", [](Tone5Type &t) { t.TonePeriod = 20; }, Tone5Controls::cboTonePeriod, "70",
       [](const Tone5Type &t) { return int{t.TonePeriod}; }, 70},
      {"period 30", [](Tone5Type &t) { t.TonePeriod = 30; }, Tone5Controls::cboTonePeriod, "30",
       [](const Tone5Type &t) { return int{t.TonePeriod}; }, 30},
      {"period 100", [](Tone5Type &t) { t.TonePeriod = 100; }, Tone5Controls::cboTonePeriod, "100",
       [](const Tone5Type &t) { return int{t.TonePeriod}; }, 100},
      {"delay A 0", [](Tone5Type &t) { t.DelayA = 0; }, Tone5Controls::cboDelayA, "10",
       [](const Tone5Type &t) { return int{t.DelayA}; }, 1},
      {"delay A 255", [](Tone5Type &t) { t.DelayA = 255; }, Tone5Controls::cboDelayA, "2550",
       [](const Tone5Type &t) { return int{t.DelayA}; }, 255},
      {"decode time 5", [](Tone5Type &t) { t.DecodeTime = 5; }, Tone5Controls::cboDecodeTime, "0.5",
       [](const Tone5Type &t) { return int{t.DecodeTime}; }, 5},
      {"decode time 251", [](Tone5Type &t) { t.DecodeTime = 251; }, Tone5Controls::cboDecodeTime,
       "0.0", [](const Tone5Type &t) { return int{t.DecodeTime}; }, 0},
      {"delay B 7", [](Tone5Type &t) { t.DelayB = 7; }, Tone5Controls::cboDelayB, "70",
       [](const Tone5Type &t) { return int{t.DelayB}; }, 7},
      {"extra time 4", [](Tone5Type &t) { t.ExtraTime = 4; }, Tone5Controls::cboExtraTime, "Off",
       [](const Tone5Type &t) { return int{t.ExtraTime}; }, 0},
      {"extra time 80", [](Tone5Type &t) { t.ExtraTime = 80; }, Tone5Controls::cboExtraTime, "Off",
       [](const Tone5Type &t) { return int{t.ExtraTime}; }, 0},
      {"extra time 5", [](Tone5Type &t) { t.ExtraTime = 5; }, Tone5Controls::cboExtraTime, "5",
       [](const Tone5Type &t) { return int{t.ExtraTime}; }, 5},
      {"first digit delay 0", [](Tone5Type &t) { t.FirstDigitDelay = 0; },
       Tone5Controls::cboFirstDigitDelay, "10",
       [](const Tone5Type &t) { return int{t.FirstDigitDelay}; }, 1},
      {"pause time 255", [](Tone5Type &t) { t.PauseTime = 255; }, Tone5Controls::cboPauseTime,
       "2550", [](const Tone5Type &t) { return int{t.PauseTime}; }, 255},
      {"pause time 300", [](Tone5Type &t) { t.PauseTime = 300; }, Tone5Controls::cboPauseTime, "0",
       [](const Tone5Type &t) { return int{t.PauseTime}; }, 0},
      {"pause code 12", [](Tone5Type &t) { t.PauseCode = 12; }, Tone5Controls::cboPauseCode, "C",
       [](const Tone5Type &t) { return int{t.PauseCode}; }, 12},
      {"pause code 14", [](Tone5Type &t) { t.PauseCode = 14; }, Tone5Controls::cboPauseCode, "Off",
       [](const Tone5Type &t) { return int{t.PauseCode}; }, 0},
      {"pause code 10", [](Tone5Type &t) { t.PauseCode = 10; }, Tone5Controls::cboPauseCode, "Off",
       [](const Tone5Type &t) { return int{t.PauseCode}; }, 0},
      {"pause delay 250", [](Tone5Type &t) { t.PauseDelay = 250; }, Tone5Controls::cboPauseDelay,
       "2500", [](const Tone5Type &t) { return int{t.PauseDelay}; }, 250},
      {"pause delay 251", [](Tone5Type &t) { t.PauseDelay = 251; }, Tone5Controls::cboPauseDelay,
       "0", [](const Tone5Type &t) { return int{t.PauseDelay}; }, 0},
      {"standard 14", [](Tone5Type &t) { t.Standard = 14; }, Tone5Controls::cboStandard, "EIA",
       [](const Tone5Type &t) { return int{t.Standard}; }, 14},
      {"standard 15", [](Tone5Type &t) { t.Standard = 15; }, Tone5Controls::cboStandard, "ZVEI1",
       [](const Tone5Type &t) { return int{t.Standard}; }, 0},
      // A response the list has no item for shows no selection and stays.
      {"response 2", [](Tone5Type &t) { t.DecodeResponse = 2; }, Tone5Controls::cboDecodeResponse,
       "Response2", [](const Tone5Type &t) { return int{t.DecodeResponse}; }, 2},
      {"response 3", [](Tone5Type &t) { t.DecodeResponse = 3; }, Tone5Controls::cboDecodeResponse,
       "<none>", [](const Tone5Type &t) { return int{t.DecodeResponse}; }, 3},
  };
  // Each case runs on its own copy, so a value set in one cannot reach the next.
  for (const Case &c : cases) {
    Tone5Type t = data();
    c.set(t);
    byte decodeTime = 2;
    const Tone5Controls shown = showTone5Values(t, decodeTime);
    // kCombo1Lists names the value list behind a combo box, which turns the selected index into
    // the text the user would see.
    EXPECT_EQ(str(item(kCombo1Lists[c.combo], shown.Combo1[c.combo])), c.shown) << c.what;
    // A value without an item is stored as the item shown in its place. Delay 0 shows "10" and
    // comes back as 1, and pause time 300 shows "0" and comes back as 0. Period 20 goes to 70
    // instead, not to the first item, 30. Response 3 selects nothing and so survives.
    saveTone5Values(t, shown, decodeTime);
    EXPECT_EQ(c.stored(t), c.expected) << c.what;
  }
}

TEST_F(Tone5DataTest, RepairsShowInTheWorkingCopyBeforeAnyStore) {
  // A copy of the data: the settings are damaged here, while setEntry damages the call list in the
  // data themselves, which is copied over afterwards.
  Tone5Type t = data();
  t.TonePeriod = 20;
  t.ExtraTime = 4;
  t.Standard = 200;
  // A count of 41 is one more than the 40 digits a code can have.
  setEntry(0, "12", 41);
  entry(0).Standard = 15;
  // One below the first item of the period list, 30.
  entry(0).Period = 29;
  t.CallList = data().CallList;
  t.PttIdBegin.Standard = 15;
  t.PttIdBegin.DigitCount = 50;
  t.PttIdBegin.Period = 120;
  const Tone5Controls shown = showTone5Values(t, 2);
  // Nothing has been stored at this point, so these values show that showTone5Values itself
  // changes the structure passed to it. A caller that needs the raw values must copy them
  // beforehand.
  EXPECT_EQ(t.TonePeriod, 70);
  EXPECT_EQ(t.ExtraTime, 0);
  EXPECT_EQ(t.Standard, 0);
  // A count that is too large goes to 0 and is not cut to 40, so the entry shows no code.
  EXPECT_EQ(t.CallList[0].DigitCount, 0);
  EXPECT_EQ(t.CallList[0].Standard, 0);
  EXPECT_EQ(t.CallList[0].Period, 70);
  EXPECT_EQ(t.PttIdBegin.Standard, 0);
  EXPECT_EQ(t.PttIdBegin.DigitCount, 0);
  // A PTT-ID period outside the list shows "70" and is not repaired itself.
  EXPECT_EQ(t.PttIdBegin.Period, 120);
  // The box falls back to "70" while the field still holds 120, unlike the call list's period,
  // which is repaired in place.
  EXPECT_EQ(str(item(Tone5List::Period, shown.Combo5[Tone5Controls::cboPttIdBeginPeriod])), "70");
  EXPECT_EQ(shown.Combo4[Tone5Controls::cboPttIdBeginStandard], 0);
}

TEST_F(Tone5DataTest, DecodeTimeAndSideTone) {
  Tone5Type t = data();
  // 200 is the last item of this list, so 200 and 201 test both sides of its end.
  EXPECT_EQ(str(item(Tone5List::Tone5DecodeTime,
                     showTone5Values(t, 200).Combo1[Tone5Controls::cboTone5DecodeTime])),
            "2000");
  EXPECT_EQ(str(item(Tone5List::Tone5DecodeTime,
                     showTone5Values(t, 201).Combo1[Tone5Controls::cboTone5DecodeTime])),
            "0");
  // Storing replaces the 201 in the caller's variable with the 0 on show.
  byte decodeTime = 201;
  showAndStore(t, decodeTime);
  EXPECT_EQ(decodeTime, 0);

  // The check box has three states, which match the values 0, 1 and 2.
  for (int side : {0, 1, 2}) {
    t.SideTone = static_cast<int16>(side);
    EXPECT_EQ(showTone5Values(t, 2).Check1, side);
  }
  // A side tone the check box has no state for shows clear and stays until
  // the box is changed.
  t.SideTone = 3;
  Tone5Controls shown = showTone5Values(t, 2);
  EXPECT_EQ(shown.Check1, 0);
  // The box still shows what 3 is shown as, so nothing counts as changed. Storing the 0 straight
  // away would lose the 3.
  saveTone5Values(t, shown, decodeTime);
  EXPECT_EQ(t.SideTone, 3);
  // Now the box differs from what the stored 3 shows, and its state replaces the value.
  shown.Check1 = 1;
  saveTone5Values(t, shown, decodeTime);
  EXPECT_EQ(t.SideTone, 1);
}

TEST_F(Tone5DataTest, CallListRowsShowEachCodeByItsKind) {
  struct Case {
    const char *code;
    int count;
    const char *ownId;
    // A blank type is not the same as none: "" is written to the cell, while "-" stands for a type
    // that has no value.
    const char *type; // "-": not written
    const char *cell;
  } cases[] = {
      {"1E1E1", 3, "12345", "-", "1E1"},
      {"1E1E1", 5, "12345", "-", "1E1E1"},
      {"1E1E1", 7, "12345", "-", "1E1E1EE"},
      {"1E1E1", 41, "12345", "-", ""},
      {"E123456E4142", 12, "12345", "Data", "23456        Msg:AB"},
      {"E12345", 6, "12345", "-", "E12345"},
      {"E612345", 7, "12345", "PTTID", ""},
      {"12345A54321", 11, "54321", "ANI", "12345A"},
      {"1234554321", 10, "54321", "ANI", "12345"},
      {"12345SelfID", 11, "54321", "ANI", "12345"},
      {"1E1E1A5E5E5", 11, "55555", "ANI", "11111A"},
      // Pairs that are no printable character show "?".
      {"E1E2345E00G141", 14, "12345", "Data", "12345        Msg:??A"},
      // A message whose end reads like the own ID is still a message.
      {"E100012E34", 10, "12234", "Data", "00012        Msg:4"},
  };
  // The digit count rules over the text: 3 cuts "1E1E1" to "1E1", 7 fills it up with two E, and 41
  // shows nothing. Data codes read E1, five digits of caller ID, E, then hex pairs, so
  // E123456E4142 is 23456 with "AB". An ANI code is known by the own ID at its end, and 1E1E1 is
  // written out as 11111 for the cell.
  for (const Case &c : cases) {
    Tone5Type t = data();
    // Whether a code is ANI or PTT-ID depends on the own ID, so "12345A54321" counts as ANI only
    // with 54321 set.
    t.OwnId.assign(c.ownId);
    t.CallList[7].Empty = 0;
    t.CallList[7].Digits.assign(c.code);
    t.CallList[7].DigitCount = static_cast<byte>(c.count);
    const CallRowCells cells = showTone5Values(t, 2).Rows[7];
    // An unset type is turned into "-", so that it cannot pass for a blank one.
    EXPECT_EQ(cells.type ? str(*cells.type) : "-", c.type) << c.code;
    EXPECT_EQ(str(cells.code), c.cell) << c.code;
    EXPECT_EQ(str(cells.standard), "ZVEI1") << c.code;
    EXPECT_EQ(str(cells.period), "70") << c.code;
  }
}

TEST_F(Tone5DataTest, RowsNotInUseAndPlainRowsAfterSpecialOnes) {
  // A special code comes first, to show that its type does not carry over to the plain row after
  // it.
  setEntry(0, "E612345");
  setEntry(1, "98765", 5);
  entry(1).Standard = 14;
  entry(1).Period = 33;
  entry(1).Name.assign("Base");
  entry(2).Digits.assign("55555"); // not in use, whatever it holds
  entry(2).Name.assign("Old");
  entry(2).Standard = 3;
  const Tone5Controls shown = showTone5Values(data(), 2);
  const CallRowCells &plain = shown.Rows[1];
  // No value means the row's type cell is not to be written, whereas the unused row below gets a
  // blank one.
  EXPECT_FALSE(plain.type.has_value());
  EXPECT_EQ(str(plain.code), "98765");
  EXPECT_EQ(str(plain.standard), "EIA");
  EXPECT_EQ(str(plain.period), "33");
  EXPECT_EQ(str(plain.name), "Base");
  const CallRowCells &unused = shown.Rows[2];
  ASSERT_TRUE(unused.type.has_value());
  EXPECT_EQ(str(*unused.type), "");
  EXPECT_EQ(str(unused.code), "");
  // The row shows the defaults and not the entry's own standard, 3.
  EXPECT_EQ(str(unused.standard), "ZVEI1");
  EXPECT_EQ(str(unused.period), "70");
  EXPECT_EQ(str(unused.name), "");
}

TEST_F(Tone5DataTest, StoringPutsTheOwnIdIntoTheCodesThatCarryIt) {
  // SelfID is the text that stands in for the own ID; other entries carry it as digits. The codes
  // start out under own ID 12345.
  setEntry(0, "E6SelfID");
  setEntry(1, "12345ASelfID");
  setEntry(2, "11111SelfID");
  setEntry(3, "E254321");
  setEntry(4, "12", 5);
  setEntry(5, "7", 0);
  setEntry(6, "E612345");
  setEntry(7, "1111122222"); // plain for own ID 12345
  data().PttIdBegin.Digits.assign("11111");
  data().PttIdBegin.DigitCount = 5;
  data().PttIdEnd.Digits.assign("E6");
  data().PttIdEnd.DigitCount = 2;
  Tone5Controls c = showTone5Values(data(), 2);
  // The new ID is put only into the controls. The data still hold 12345 when storing begins, so
  // storing has to work with both the old and the new ID.
  c.Text2 = QStringLiteral("22333");
  byte decodeTime = 2;
  // 22333 goes into the codes as 2E3E3, but the own-ID field keeps its plain digits. In entry 3
  // the E2 in front also counts as a preceding 2, so the first 2 of the ID becomes E: E2, E, 2, 3,
  // E, 3.
  saveTone5Values(data(), c, decodeTime);
  EXPECT_EQ(data().OwnId.text(), "22333");
  EXPECT_EQ(data().OwnIdLength, 5);
  struct Expect {
    int k;
    const char *code;
    int count;
  } expected[] = {
      {0, "E62E3E3", 7},
      {1, "12345A2E3E3", 11},
      {2, "1E1E12E3E3", 10},
      // Codes of two characters or fewer are no stored form to bring them
      // into: they keep their bytes and their digit counts.
      {3, "E2E23E3", 7},
      {4, "12", 5},
      {5, "7", 0},
      {6, "E62E3E3", 7},
      {7, "1E1E12E2E2", 10},
  };
  // The counts follow the rewritten codes: "E6SelfID" has eight characters, its stored form seven.
  for (const Expect &e : expected) {
    EXPECT_EQ(entry(e.k).Digits.text(), e.code) << e.k;
    EXPECT_EQ(entry(e.k).DigitCount, e.count) << e.k;
  }
  // A PTT-ID code without the own ID is still brought into the repeat form, 11111 to 1E1E1.
  EXPECT_EQ(data().PttIdBegin.Digits.text(), "1E1E1");
  EXPECT_EQ(data().PttIdBegin.DigitCount, 5);
  EXPECT_EQ(data().PttIdEnd.Digits.text(), "E6");
  EXPECT_EQ(data().PttIdEnd.DigitCount, 2);
}

TEST_F(Tone5DataTest, ChangingTheOwnIdRewritesTheCodes) {
  // Own ID 11111 is stored as 1E1E1, so the codes below have to be recognised in the repeat form
  // and not by plain digits.
  data().OwnId.assign("11111");
  setEntry(0, "12345A1E1E1");
  setEntry(1, "E21E1E1");
  setEntry(2, "123451E1E1");
  setEntry(3, "E111111E41"); // a data message is left alone
  data().PttIdBegin.Digits.assign("99999A1E1E1");
  data().PttIdBegin.DigitCount = 11;
  Tone5Type &t = data();
  Tone5Controls c = showTone5Values(t, 2);
  // Leaving the own-ID box with a new ID: store, rewrite, show.
  const QString old = t.OwnId.asciiText();
  // The old ID is read before this point because the next store overwrites it, and without it the
  // codes that end in it could not be found.
  c.Text2 = QStringLiteral("22222");
  byte decodeTime = 2;
  saveTone5Values(t, c, decodeTime);
  // Works on codes already stored, replacing the old ID at their end with the plain digits of the
  // new one: 12345A1E1E1 becomes 12345A22222. The repeat form returns only with the next store.
  reSetSelfIdCodes(t, old, c.Text2);
  EXPECT_EQ(entry(0).Digits.text(), "12345A22222");
  EXPECT_EQ(entry(1).Digits.text(), "E222222");
  // Without a separator the split is by position: the first five digits are the caller, the rest
  // is the own ID.
  EXPECT_EQ(entry(2).Digits.text(), "1234522222");
  // The store has encoded the message's caller ID, 11111 after E1 giving E1E1E. Its digits equal
  // the old own ID, but they name the caller and must not change.
  EXPECT_EQ(entry(3).Digits.text(), "E1E1E1EE41");
  EXPECT_EQ(t.PttIdBegin.Digits.text(), "99999A22222");
  // The controls still hold the codes from before the rewrite; storing those would undo it, so
  // they are filled again first.
  c = showTone5Values(t, decodeTime);
  EXPECT_EQ(str(*c.Rows[0].type), "ANI");
  EXPECT_EQ(str(c.Rows[0].code), "12345A");
  EXPECT_EQ(str(c.Rows[2].code), "12345");
  EXPECT_EQ(str(c.Text4[Tone5Controls::txtPttIdBegin]), "99999A22222");
  // OK stores them in their stored forms.
  saveTone5Values(t, c, decodeTime);
  EXPECT_EQ(entry(0).Digits.text(), "12345A2E2E2");
  // E2 followed by 22222: the first 2 repeats the one in E2 and becomes E, and from there E and 2
  // alternate.
  EXPECT_EQ(entry(1).Digits.text(), "E2E2E2E");
  EXPECT_EQ(entry(2).Digits.text(), "123452E2E2");
  EXPECT_EQ(t.PttIdBegin.Digits.text(), "9E9E9A2E2E2");
}

TEST_F(Tone5DataTest, ADataMessageIsNeverTakenForAnAniCode) {
  // With own ID 12234 the message "E100012E34" ends in the stored own ID.
  data().OwnId.assign("12234");
  // It reads as E1, caller 00012, E and the pair 34, which is the character 4. Its last five
  // characters, 12E34, are also the stored form of 12234, so the ending alone would suggest an ANI
  // code.
  setEntry(0, "E100012E34");
  data().PttIdBegin.Digits.assign("E100012E34");
  data().PttIdBegin.DigitCount = 10;
  Tone5Type &t = data();
  Tone5Controls c = showTone5Values(t, 2);
  EXPECT_EQ(str(*c.Rows[0].type), "Data");
  byte decodeTime = 2;
  saveTone5Values(t, c, decodeTime);
  // Stored by the message's own rule: the caller ID encoded, the message kept.
  EXPECT_EQ(entry(0).Digits.text(), "E10E012E34");
  // Only one character changes, the second 0 of 00012, so the length stays 10.
  EXPECT_EQ(entry(0).DigitCount, 10);
  EXPECT_EQ(t.PttIdBegin.Digits.text(), "E10E012E34");
  // The old ID matches the ending, yet the message must survive the change. Otherwise its
  // separator and text would be overwritten with 55555.
  reSetSelfIdCodes(t, QStringLiteral("12234"), QStringLiteral("55555"));
  EXPECT_EQ(entry(0).Digits.text(), "E10E012E34");
  EXPECT_EQ(t.PttIdBegin.Digits.text(), "E10E012E34");
  c = showTone5Values(t, 2);
  // The caller ID reads 00012 again although it is now stored as 0E012.
  EXPECT_EQ(str(c.Rows[0].code), "00012        Msg:4");
}

TEST_F(Tone5DataTest, LongCodesAndOwnIdsFromTheDataAreShownAndStoredWhole) {
  // 40 digits fill a code completely. No two neighbours are equal, so the repeat form leaves the
  // text as it is and a difference can only come from cutting.
  const char *forty = "0123456789ABCDEF0123456789ABCDEF01234567";
  setEntry(0, forty);
  data().PttIdBegin.Digits.assign(forty);
  data().PttIdBegin.DigitCount = 40;
  // One digit longer than the usual five; it must not be cut when shown or stored.
  data().OwnId.assign("123456");
  data().OwnIdLength = 6;
  Tone5Type &t = data();
  Tone5Controls c = showTone5Values(t, 2);
  EXPECT_EQ(str(c.Rows[0].code), forty);
  EXPECT_EQ(str(c.Text4[Tone5Controls::txtPttIdBegin]), forty);
  EXPECT_EQ(str(c.Text2), "123456");
  byte decodeTime = 2;
  saveTone5Values(t, c, decodeTime);
  EXPECT_EQ(entry(0).Digits.text(), forty);
  EXPECT_EQ(entry(0).DigitCount, 40);
  EXPECT_EQ(t.PttIdBegin.Digits.text(), forty);
  EXPECT_EQ(t.PttIdBegin.DigitCount, 40);
  EXPECT_EQ(t.OwnId.text(), "123456");
  EXPECT_EQ(t.OwnIdLength, 6);
}

TEST_F(Tone5DataTest, UntouchedDataPassThroughByteForByte) {
  Tone5Type &t = data();
  // Fields as the radio read and the defaults leave them: NUL forms and
  // names the code page cannot show.
  t.OwnId.assign(std::string("12345") + '\0');
  t.DecodeResponse = 2;
  t.Standard = 6;
  t.TonePeriod = 100;
  t.DelayA = 12;
  t.DecodeTime = 250;
  t.PauseCode = 15;
  t.PauseTime = 3;
  t.SideTone = 1;
  // The codes are already in their repeat form and the settings have items in their lists, so
  // neither encoding nor repair has a reason to change them.
  setEntry(0, "1E1E1");
  entry(0).Name.assign(std::string("Base") + '\0');
  entry(0).Standard = 11;
  entry(0).Period = 45;
  setEntry(1, "E1E2345E4849");
  entry(1).Name.assign("\x81\x8D");
  setEntry(2, "98765A12345");
  setEntry(3, "E612345");
  // An unused row shows a blank name, ZVEI1 and 70. A store that copied those cells back would
  // wipe out the three values set here.
  entry(9).Name.assign("Spare"); // not in use: its name, standard and period stay
  entry(9).Standard = 4;
  entry(9).Period = 31;
  t.PttIdBegin.Digits.assign("E612345");
  t.PttIdBegin.DigitCount = 7;
  t.PttIdBegin.Standard = 9;
  t.PttIdBegin.Period = 40;
  t.PttIdEnd.Period = 70;
  state().WorkingData.Tone5DecodeTime = 17;
  // Taken before the edit begins, so a change made by opening, showing, storing or committing
  // would be found.
  const DataFileType before = state().WorkingData;

  // An edit runs in this order: beginTone5Edit fills the working copy and hands out the decode
  // time, show and store work on that copy, and commitTone5Edit writes both back. The decode time
  // travels separately because it lies outside Tone5Type.
  byte decodeTime = beginTone5Edit();
  EXPECT_EQ(decodeTime, 17);
  showAndStore(Tone5Edit(), decodeTime);
  commitTone5Edit(decodeTime);
  EXPECT_EQ(state().WorkingData, before);
  // Comparing the encoded files as well covers the form in which the data are written out.
  EXPECT_EQ(encodeDataFile(state().WorkingData), encodeDataFile(before));
}

TEST_F(Tone5DataTest, TheDecodeTimeAndTheWorkingCopyReachTheDataOnlyOnCommit) {
  state().WorkingData.Tone5DecodeTime = 2;
  byte decodeTime = beginTone5Edit();
  Tone5Controls c = showTone5Values(Tone5Edit(), decodeTime);
  // In this list index and value are the same, so selecting item 150 stores 150.
  c.Combo1[Tone5Controls::cboTone5DecodeTime] = 150;
  c.Text2 = QStringLiteral("54321");
  saveTone5Values(Tone5Edit(), c, decodeTime);
  // Only the local variable and the working copy have changed so far, so cancelling needs no undo.
  EXPECT_EQ(decodeTime, 150);
  // Cancel: nothing is committed.
  EXPECT_EQ(state().WorkingData.Tone5DecodeTime, 2);
  EXPECT_EQ(data().OwnId.text(), "12345");
  // The next opening starts again from the data.
  EXPECT_EQ(beginTone5Edit(), 2);
  // The second opening has replaced the abandoned copy that held 54321.
  EXPECT_EQ(Tone5Edit().OwnId.text(), "12345");
  // The same controls are stored again, now into the fresh copy, and this time they are committed.
  saveTone5Values(Tone5Edit(), c, decodeTime);
  commitTone5Edit(decodeTime);
  EXPECT_EQ(state().WorkingData.Tone5DecodeTime, 150);
  EXPECT_EQ(data().OwnId.text(), "54321");
}

TEST_F(Tone5DataTest, CommitRepairsTheReferencesAndTheDataKeepThroughAFile) {
  int redraws = 0;
  // Counts the redraws that the commit asks for through the hook.
  ui::hooks().reShowListByData = [&] { ++redraws; };
  // Two used entries are needed: 3 is emptied below while channel 0 and the alert refer to it, and
  // 8 is what they can move to.
  setEntry(3, "11111");
  setEntry(8, "22222");
  state().WorkingData.ChannelCount = 2;
  state().ChannelList[0].Slot = 2;
  state().ChannelList[0].OptSignal = 3;
  state().ChannelList[0].FiveToneIndex = 3;
  state().ChannelList[1].Slot = 3;
  state().ChannelList[1].OptSignal = 3;
  state().ChannelList[1].FiveToneIndex = 8;
  state().WorkingData.RadioSettings.AlertData.IdCodeType = 2;
  state().WorkingData.RadioSettings.AlertData.IdCodeGroup = 3;

  // Begun after the data are set up, since the working copy is taken from them at this moment.
  byte decodeTime = beginTone5Edit();
  Tone5Controls c = showTone5Values(Tone5Edit(), decodeTime);
  // The user empties entry 3, types a code into entry 50 and names it.
  commitCallCode(Tone5Edit().CallList[3], QString(), c.Text2);
  // The return value is the text the cell should now show. It goes into the controls because the
  // later store reads the rows from there.
  c.Rows[50].code = commitCallCode(Tone5Edit().CallList[50], QStringLiteral("33333"), c.Text2);
  c.Rows[50].name = commitCallName(Tone5Edit().CallList[50], QStringLiteral("Depot  "));
  // Filled in before the standard is committed, because commitCallStandard takes this text by
  // reference and puts in a default when it is blank.
  c.Rows[50].period = QStringLiteral("70");
  commitCallStandard(Tone5Edit().CallList[50], 14, c.Rows[50].period);
  c.Rows[50].standard = QStringLiteral("EIA");
  c.Text2 = QStringLiteral("24680");
  // Row 3 of the controls still shows the code from before it was emptied. The store must not
  // bring the entry back to life from it.
  saveTone5Values(Tone5Edit(), c, decodeTime);
  // The commit is made only when the info codes show no fault; an ASSERT ends the test otherwise.
  ASSERT_TRUE(infoKillStunWakenFaults(Tone5Edit()).empty());
  commitTone5Edit(decodeTime);

  // One commit asks for one redraw, although it repairs one channel and the alert.
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(state().ChannelList[0].FiveToneIndex, 8); // entry 3 left: the first in use
  EXPECT_EQ(state().ChannelList[1].FiveToneIndex, 8);
  // The alert's reference to the emptied entry 3 moves in the same way as the channel's.
  EXPECT_EQ(state().WorkingData.RadioSettings.AlertData.IdCodeGroup, 8);
  const Tone5Type &committed = data();
  EXPECT_EQ(committed.CallList[3].Empty, 1);
  EXPECT_EQ(committed.CallList[50].Empty, 0);
  // 33333 in its repeat form, still five digits long.
  EXPECT_EQ(committed.CallList[50].Digits.text(), "3E3E3");
  EXPECT_EQ(committed.CallList[50].DigitCount, 5);
  EXPECT_EQ(committed.CallList[50].Standard, 14);
  EXPECT_EQ(committed.CallList[50].Name.text(), "Depot");
  EXPECT_EQ(committed.OwnId.text(), "24680");

  // Writing and reading the file must bring back the same values, including the emptied entry and
  // the name.
  const DataFileType reloaded = decodeDataFile(encodeDataFile(state().WorkingData));
  EXPECT_EQ(reloaded.RadioSettings.Tone5Data, committed);
  EXPECT_EQ(reloaded.Tone5DecodeTime, decodeTime);
}

TEST_F(Tone5DataTest, CallListCellCommits) {
  Tone5CodeType e;
  e.Empty = 1;
  // The second of two equal digits becomes E, and a third is written out again: 11 22 333 gives 1E
  // 2E 3E3. Committing a code also marks an unused entry as used.
  EXPECT_EQ(str(commitCallCode(e, QStringLiteral("1122333"), QStringLiteral("12345"))), "1E2E3E3");
  EXPECT_EQ(e.DigitCount, 7);
  EXPECT_EQ(e.Empty, 0);
  EXPECT_EQ(str(commitCallCode(e, QStringLiteral("0000112345"), QStringLiteral("12345"))),
            "0E0E1E2345"); // an ANI code typed in place
  // An empty cell frees the entry: the digits go, the count is 0 and Empty is set again.
  EXPECT_EQ(str(commitCallCode(e, QString(), QStringLiteral("12345"))), "");
  EXPECT_EQ(e.DigitCount, 0);
  EXPECT_EQ(e.Empty, 1);
  EXPECT_EQ(e.Digits.text(), "");

  QString period;
  // The blank period is filled with the default of the chosen standard, both in the text and in
  // the entry.
  commitCallStandard(e, 9, period);
  EXPECT_EQ(e.Standard, 9);
  EXPECT_EQ(str(period), "70");
  EXPECT_EQ(e.Period, 70);
  period = QStringLiteral("55");
  // A period that is already there stays when the standard changes.
  commitCallStandard(e, 3, period);
  EXPECT_EQ(e.Period, 55);
  commitCallPeriod(e, QStringLiteral("100"));
  EXPECT_EQ(e.Period, 100);
  // Unlike choosing a standard, this overwrites the existing period, 100, with the default of the
  // named standard.
  EXPECT_EQ(str(applyDefaultPeriod(e, QStringLiteral("EIA"))), "33");
  EXPECT_EQ(e.Period, 33);
  EXPECT_EQ(str(applyDefaultPeriod(e, QStringLiteral("EEA"))), "40");
  EXPECT_EQ(str(commitCallName(e, QStringLiteral("Car 7  "))), "Car 7");
  EXPECT_EQ(e.Name.text(), "Car 7");

  // Makes the entry a used PTT-ID code again, since the empty commit above had freed it.
  e.Empty = 0;
  e.Digits.assign("E612345");
  e.DigitCount = 7;
  resetSpecialCall(e);
  EXPECT_EQ(e.Empty, 1);
  EXPECT_EQ(e.DigitCount, 0);
  EXPECT_EQ(e.Digits.text(), "");
  // Still the 3 committed earlier: applying the default periods of EIA and EEA changed only the
  // period.
  EXPECT_EQ(e.Standard, 3); // standard, period and name stay
  EXPECT_EQ(e.Name.text(), "Car 7");
}

} // namespace
