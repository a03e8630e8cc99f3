// The DTMF dialog and its special-call composer over the process-wide
// DtmfData: opening (also hidden, as printing loads it), the rewrites, the
// kill/stun refusal, OK stored at once and closed by the timer, Cancel.

#include "core/datafiles.h"
#include "core/defaults.h"
#include "core/state.h"
#include "platform/timer.h"
#include "settings/FrmDTMF.h"
#include "settings/FrmDTMFSpecial.h"
#include "settings/subdialogs.h"
#include "tests/core/installfolder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>
#include <string>

namespace {

// The dialog edits this shared record, so each test prepares it before open() and reads the result
// from it after OK or Cancel.
DtmfType &dtmf() {
  return state().WorkingData.RadioSettings.DtmfData;
}

// A template because memories, PTT-ID codes and kill and stun codes all pass through it; it needs
// only Digits and Length. The text is in stored form, where E and F stand for the * and # of the
// boxes.
template <class Code> void setCode(Code &code, const char *stored) {
  code.Digits.assign(stored);
  code.Length = static_cast<int16>(std::string(stored).size());
}

// The box of code memory k (M1 is 0).
platform::TextBox *memoryBox(const FrmDTMF &form, int k) {
  return form.Text2[FrmDTMF::txtFirstMemory + k];
}

// Opens the dialog with a timer that runs out only when the test calls fire(), so the state
// between an accepted OK and the closing can be examined without waiting.
class FrmDTMFTest : public ::testing::Test {
protected:
  void SetUp() override {
    SetAllDefaults();
    // An own ID of three digits, a separator from the list and a group code that is off need no
    // repair, so a test sees a rewrite only if it sets one up.
    dtmf().OwnId.assign("123");
    dtmf().Separator = 10; // "A"
    dtmf().GroupCode = 255;
  }

  // The dialog over the record as it is now, with a timer the test fires.
  FrmDTMF &open() {
    auto timer = std::make_unique<ManualTimer>(kDtmfOkTimerMs);
    // The raw pointer has to be taken before the move, which leaves the unique_ptr empty. From
    // then on the dialog owns the timer, so okTimer is valid only until the next open().
    okTimer = timer.get();
    form = std::make_unique<FrmDTMF>(nullptr, std::move(timer));
    // A new spy for every dialog, so its count starts at 0 and covers this dialog alone.
    finished = std::make_unique<QSignalSpy>(form.get(), &QDialog::finished);
    return *form;
  }
  void showActive() {
    form->show();
    // A failed ASSERT leaves only this helper and not the calling test, which would go on with a
    // window that is not active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  // Moves the focus as a click or Tab into another control does.
  static void focus(QWidget *control) {
    // With the Tab reason a Qt line edit selects its whole text, so keys typed next replace the
    // content. The events are processed so that pending work is done before the test looks at the
    // result.
    control->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
  }
  // Code box `box`: memory 0..15, or kDtmfPttIdBeginBox .. kDtmfStunBox.
  QString code(int box) const { return form->Text2[box]->text(); }

  // The destruction order is the reverse of this one: the spy goes first, then the dialog with its
  // timer, and the install folder last.
  installtest::InstallFolder install;
  ManualTimer *okTimer = nullptr;
  std::unique_ptr<FrmDTMF> form;
  std::unique_ptr<QSignalSpy> finished;
};

} // namespace

// ---- Opening ------------------------------------------------------------------------------

TEST_F(FrmDTMFTest, LoadedHiddenItShowsEveryCaptionListAndValueForPrinting) {
  dtmf().SendTime = 2;
  // Kept in tenths, as the list shows 15 as "1.5"; the pause time below is shown by its plain
  // number.
  dtmf().ResetTime = 15;
  dtmf().PauseTime = 12;
  dtmf().SideTone = 1;
  setCode(dtmf().Codes[15], "12EF");
  setCode(dtmf().StunCode, "9D");
  FrmDTMF &f = open();
  EXPECT_EQ(f.windowTitle(), "DTMF");
  EXPECT_EQ(f.Label3[FrmDTMF::lblSendTime]->text(), "Send Time");
  EXPECT_EQ(f.Label3[FrmDTMF::lblOwnId]->text(), "Own ID");
  EXPECT_EQ(f.Label3[FrmDTMF::lblPauseTime]->text(), "Pause Time");
  EXPECT_EQ(f.Check1->text(), "Side Tone");
  EXPECT_EQ(f.Label1[FrmDTMF::lblFirstMemory]->text(), "M1");
  EXPECT_EQ(f.Label1[FrmDTMF::lblLastMemory]->text(), "M16");
  EXPECT_EQ(f.Label1[kDtmfPttIdBeginBox]->text(), "PTT-ID Begin Code");
  EXPECT_EQ(f.Label1[kDtmfStunBox]->text(), "Remote Stun Code");
  EXPECT_EQ(f.Frame1->title(), "Code Memories");
  EXPECT_EQ(f.CommandSpecial->text(), "Special Call...");
  EXPECT_EQ(f.CommandOK->text(), "&OK");

  EXPECT_EQ(f.Combo1[FrmDTMF::cboSendTime]->Text(), "200ms");
  EXPECT_EQ(f.Combo1[FrmDTMF::cboSeparator]->Text(), "A");
  EXPECT_EQ(f.Combo1[FrmDTMF::cboGroupCode]->Text(), "Off");
  EXPECT_EQ(f.Combo1[FrmDTMF::cboFirstDigitDelay]->Text(), "200");
  EXPECT_EQ(f.Combo1[FrmDTMF::cboPreSendDelay]->Text(), "200");
  EXPECT_EQ(f.Combo1[FrmDTMF::cboResetTime]->Text(), "1.5");
  EXPECT_EQ(f.Combo1[FrmDTMF::cboPauseTime]->Text(), "12");
  EXPECT_EQ(f.Combo1[FrmDTMF::cboFirstDigitDelay]->ListCount(), 251);
  // One entry fewer than the first-digit delay. A stored 0 has no item of its own here and shows
  // as "10", which the repair test relies on.
  EXPECT_EQ(f.Combo1[FrmDTMF::cboPreSendDelay]->ListCount(), 250);
  EXPECT_EQ(f.Combo1[FrmDTMF::cboPauseTime]->ListCount(), 72);
  EXPECT_EQ(f.Check1->Value(), 1);
  EXPECT_EQ(f.Text3->text(), "123");
  EXPECT_EQ(memoryBox(f, 15)->text(), "12*#");
  EXPECT_EQ(f.Text2[kDtmfStunBox]->text(), "9D");
  // Without any focus yet, the special call already has a target: box 0, which is M1.
  EXPECT_EQ(f.CurDTMFEditID, 0);

  // Never offered: the code-group selector, ANI and the PTT-ID mode, the
  // spare list and the spare code box.
  for (const int i :
       {FrmDTMF::cboCodeGroup, FrmDTMF::cboAni, FrmDTMF::cboPttIdMode, FrmDTMF::cboOwnIdSpare})
    EXPECT_TRUE(f.Combo1[i]->isHidden()) << i;
  EXPECT_TRUE(f.Label3[FrmDTMF::lblPttIdMode]->isHidden());
  EXPECT_TRUE(f.Frame2->isHidden());
  EXPECT_FALSE(f.Combo1[FrmDTMF::cboPauseTime]->isHidden());
  EXPECT_FALSE(f.Text2[kDtmfStunBox]->isHidden());
  EXPECT_EQ(f.Combo1[FrmDTMF::cboCodeGroup]->ListIndex(), -1);
}

// Spoils several fields at once and leaves by Cancel, to tell what opening writes into the record
// from what only the controls show.
TEST_F(FrmDTMFTest, OpeningRepairsTheRecordAndCancelKeepsTheRepairs) {
  // Missing digits are added on the right, so "12" becomes "120" and not "012".
  dtmf().OwnId.assign("12");
  dtmf().Separator = 3;
  dtmf().GroupCode = 9;
  dtmf().PauseTime = 3;
  dtmf().PreSendDelay = 0;
  dtmf().SideTone = 2;
  FrmDTMF &f = open();
  EXPECT_EQ(f.Text3->text(), "120");
  EXPECT_EQ(f.Combo1[FrmDTMF::cboSeparator]->Text(), "*");
  EXPECT_EQ(f.Combo1[FrmDTMF::cboGroupCode]->Text(), "Off");
  EXPECT_EQ(f.Combo1[FrmDTMF::cboPreSendDelay]->Text(), "10");
  f.Combo1[FrmDTMF::cboDecodeResponse]->setListIndex(2); // a change that Cancel drops
  f.CommandCancel->click();
  ASSERT_EQ(finished->size(), 1);
  EXPECT_EQ(finished->at(0).at(0).toInt(), QDialog::Rejected);
  EXPECT_EQ(dtmf().OwnId.raw(), "120");
  // 14 is the stored number of "*", just as 10 is that of "A" and 11 that of "B".
  EXPECT_EQ(dtmf().Separator, 14);
  EXPECT_EQ(dtmf().GroupCode, 255) << "off, never the list position 9";
  EXPECT_EQ(dtmf().PauseTime, 0);
  EXPECT_EQ(dtmf().SideTone, 0);
  EXPECT_EQ(dtmf().PreSendDelay, 0) << "shown by its text only: kept until OK";
  EXPECT_EQ(dtmf().DecodeResponse, 0);
}

TEST_F(FrmDTMFTest, AGroupCodeOffOpensAndCancelsAndOksWithoutAChange) {
  // Taken before the dialog opens, so that any write done by loading would count as a change.
  SaveDataSnapshot();
  open().CommandCancel->click();
  EXPECT_EQ(dtmf().GroupCode, 255);
  EXPECT_FALSE(IsDataChanged());

  const DtmfType before = dtmf();
  // The timer is not fired: OK stores at once, and the next open() simply replaces the dialog that
  // is waiting to close.
  open().CommandOK->click();
  EXPECT_EQ(dtmf(), before);
  EXPECT_FALSE(IsDataChanged());

  // A group code chosen and taken off again.
  FrmDTMF &f = open();
  // Index 0 is "Off" and the letters follow, so index 2 is "B" and stores 11. Going back to index
  // 0 has to store 255, not 0.
  f.Combo1[FrmDTMF::cboGroupCode]->setListIndex(2);
  f.CommandOK->click();
  EXPECT_EQ(dtmf().GroupCode, 11);
  FrmDTMF &g = open();
  EXPECT_EQ(g.Combo1[FrmDTMF::cboGroupCode]->Text(), "B");
  g.Combo1[FrmDTMF::cboGroupCode]->setListIndex(0);
  g.CommandOK->click();
  EXPECT_EQ(dtmf().GroupCode, 255);
}

TEST_F(FrmDTMFTest, OpeningNeverRewritesComposedCodes) {
  // Both codes end in the own ID 123 and carry a letter separator, so they look like composed
  // calls. The repair of the separator must not be taken for a change by the user, which would
  // rewrite such codes.
  setCode(dtmf().Codes[0], "456B123");
  setCode(dtmf().Codes[1], "C123");
  dtmf().Separator = 3; // repaired to "*" while opening
  FrmDTMF &f = open();
  EXPECT_EQ(memoryBox(f, 0)->text(), "456B123");
  EXPECT_EQ(memoryBox(f, 1)->text(), "C123");
}

// ---- OK ------------------------------------------------------------------------------------

TEST_F(FrmDTMFTest, OkStoresAtOnceAndTheTimerCloses) {
  FrmDTMF &f = open();
  EXPECT_EQ(okTimer->interval(), 50);
  f.Combo1[FrmDTMF::cboDecodeResponse]->setListIndex(2);
  memoryBox(f, 3)->setText(QStringLiteral("12*#"));
  f.CommandOK->click();
  // Stored before the dialog closes.
  EXPECT_EQ(dtmf().DecodeResponse, 2);
  // The boxes' * and # are stored as E and F, and the field is filled with spaces to 24
  // characters: 4 digits and 20 spaces. Length counts the digits only.
  EXPECT_EQ(dtmf().Codes[3].Digits.raw(), "12EF" + std::string(20, ' '));
  EXPECT_EQ(dtmf().Codes[3].Length, 4);
  EXPECT_TRUE(okTimer->isActive());
  EXPECT_EQ(finished->size(), 0);

  // Neither Cancel, Escape nor the title-bar close can undo an accepted OK,
  // and a second OK stores nothing again.
  f.Combo1[FrmDTMF::cboDecodeResponse]->setListIndex(1);
  f.CommandCancel->click();
  f.reject();
  f.CommandOK->click();
  EXPECT_EQ(finished->size(), 0);
  EXPECT_EQ(dtmf().DecodeResponse, 2);

  // The result code is Accepted in spite of the Cancel and reject() calls made while the timer was
  // running.
  ASSERT_TRUE(okTimer->fire());
  ASSERT_EQ(finished->size(), 1);
  EXPECT_EQ(finished->at(0).at(0).toInt(), QDialog::Accepted);
  EXPECT_FALSE(okTimer->isActive());

  // Built without a timer it has the real one of 50 ms.
  FrmDTMF real;
  EXPECT_EQ(real.OKTimer().interval(), kDtmfOkTimerMs);
}

TEST_F(FrmDTMFTest, EqualKillAndStunCodesAreRefused) {
  FrmDTMF &f = open();
  // The refusal moves the focus, and that can be checked reliably only in a shown, active window.
  showActive();
  const DtmfType before = dtmf();
  // Puts the focus on M6 first, so that finding it in the kill code box later proves that the
  // refusal moved it.
  focus(memoryBox(f, 5));
  f.Text2[kDtmfKillBox]->setText(QStringLiteral("123"));
  f.Text2[kDtmfStunBox]->setText(QStringLiteral("123"));
  f.CommandOK->click();
  EXPECT_EQ(install.box.texts(), QStringList{"The kill code and the stun code must differ."});
  EXPECT_EQ(f.focusWidget(), f.Text2[kDtmfKillBox]);
  EXPECT_FALSE(okTimer->isActive());
  EXPECT_EQ(finished->size(), 0);
  EXPECT_EQ(dtmf(), before);

  // Both empty: saved.
  f.Text2[kDtmfKillBox]->clear();
  f.Text2[kDtmfStunBox]->clear();
  f.CommandOK->click();
  // Still the one message from the refusal above: two empty codes are equal but do not count as a
  // collision.
  EXPECT_EQ(install.box.texts().size(), 1);
  EXPECT_TRUE(okTimer->isActive());
}

TEST_F(FrmDTMFTest, OkKeepsKillAndStunApartAsTheBoxesShowThem) {
  // Digits past a code's length are no part of it: they neither collide nor
  // escape a collision. OK without a change.
  const struct {
    const char *description;
    const char *own;
    const char *kill;
    int killLength;
    const char *stun;
    int stunLength;
    const char *killAfter, *stunAfter; // stored digits after OK
  } cases[] = {
      {"empty kill code over the stun code's digits", "000", "123", 0, "123", 3, "123", "123"},
      {"empty kill code over the own ID's digits", "123", "123", 0, "124", 3, "123", "124"},
      {"kill code shown as the own ID", "123", "1234", 3, "", 0, "124", ""},
      {"stun code shown as the kill code's bump", "123", "1239", 3, "1245", 3, "124", "125"},
      {"codes apart as shown", "123", "456", 3, "789", 2, "456", "789"},
  };
  for (const auto &c : cases) {
    dtmf().OwnId.assign(c.own);
    dtmf().KillCode.Digits.assign(c.kill);
    dtmf().KillCode.Length = static_cast<int16>(c.killLength);
    dtmf().StunCode.Digits.assign(c.stun);
    dtmf().StunCode.Length = static_cast<int16>(c.stunLength);
    // Copied before the dialog opens, with only the two digit strings replaced, so the comparison
    // also demands that the lengths and every other field stay the same.
    DtmfType expected = dtmf();
    expected.KillCode.Digits.assign(c.killAfter);
    expected.StunCode.Digits.assign(c.stunAfter);
    open().CommandOK->click();
    ASSERT_TRUE(okTimer->fire()) << c.description;
    EXPECT_EQ(dtmf(), expected) << c.description;
  }
}

// ---- Rewrites -------------------------------------------------------------------------------

TEST_F(FrmDTMFTest, ANewSeparatorRewritesTheComposedCodesButNotKillAndStun) {
  // A composed code is the peer ID, the separator and the own ID; "A123" is the form without a
  // peer. "456A124" ends in a different ID and "4561123" has a digit where the separator would be,
  // so neither may change.
  setCode(dtmf().Codes[0], "456A123");
  setCode(dtmf().Codes[1], "A123");
  setCode(dtmf().Codes[2], "456A124");
  setCode(dtmf().Codes[3], "4561123");
  setCode(dtmf().PttIdEnd, "456A123");
  // Has the form of a composed code on purpose: only the kind of box keeps it from being
  // rewritten.
  setCode(dtmf().KillCode, "A123");
  FrmDTMF &f = open();
  f.Combo1[FrmDTMF::cboSeparator]->setListIndex(1); // "B"
  EXPECT_EQ(code(0), "456B123");
  EXPECT_EQ(code(1), "B123");
  EXPECT_EQ(code(2), "456A124");
  EXPECT_EQ(code(3), "4561123");
  EXPECT_EQ(code(kDtmfPttIdEndBox), "456B123");
  EXPECT_EQ(code(kDtmfKillBox), "A123");
  f.CommandOK->click();
  EXPECT_EQ(dtmf().Codes[0].Digits.text(), "456B123");
  EXPECT_EQ(dtmf().Separator, 11);
}

// The old ID is 123 and the separator "A". M3 has another separator and M4 another ID, so these
// two must stay while M1, M2 and the PTT-ID begin code follow the new ID.
TEST_F(FrmDTMFTest, LeavingTheOwnIdRewritesOnlyCodesOfTheOldIdAndOnlyWhenItChanged) {
  setCode(dtmf().Codes[0], "456A123");
  setCode(dtmf().Codes[1], "A123");
  setCode(dtmf().Codes[2], "456B123");
  setCode(dtmf().Codes[3], "456A555");
  setCode(dtmf().PttIdBegin, "000A123");
  FrmDTMF &f = open();
  showActive();
  focus(f.Text3);
  QTest::keyClicks(f.Text3, QStringLiteral("789")); // replaces the selected ID
  // Moving the focus away is what triggers the rewrite; typing alone does not finish the ID.
  focus(memoryBox(f, 5));
  EXPECT_EQ(f.Text3->text(), "789");
  EXPECT_EQ(code(0), "456A789");
  EXPECT_EQ(code(1), "A789");
  EXPECT_EQ(code(2), "456B123");
  EXPECT_EQ(code(3), "456A555");
  EXPECT_EQ(code(kDtmfPttIdBeginBox), "000A789");

  // Leaving the box without a change rewrites nothing.
  memoryBox(f, 4)->setText(QStringLiteral("111A123"));
  focus(f.Text3);
  focus(memoryBox(f, 5));
  EXPECT_EQ(code(3), "456A555");
  EXPECT_EQ(code(4), "111A123");

  // A short ID is padded with zeros on leaving; an empty one becomes 000.
  focus(f.Text3);
  QTest::keyClicks(f.Text3, QStringLiteral("5"));
  focus(memoryBox(f, 5));
  EXPECT_EQ(f.Text3->text(), "500");
  EXPECT_EQ(code(0), "456A500");
  focus(f.Text3);
  // The focus selected the whole ID, so one Delete empties the box.
  QTest::keyClick(f.Text3, Qt::Key_Delete);
  focus(memoryBox(f, 5));
  EXPECT_EQ(f.Text3->text(), "000");
  EXPECT_EQ(code(1), "A000");
}

TEST_F(FrmDTMFTest, OkByItsAccessKeyLeavesTheOwnIdFirstAsAClickDoes) {
  setCode(dtmf().Codes[0], "456A123");
  FrmDTMF &f = open();
  showActive();
  focus(f.Text3);
  QTest::keyClicks(f.Text3, QStringLiteral("5"));
  QTest::keyClick(f.Text3, Qt::Key_O, Qt::AltModifier); // "&OK"
  // A Qt button reached by its access key performs an animated click that completes a little
  // later, so the test waits until OK has started the timer.
  ASSERT_TRUE(QTest::qWaitFor([this] { return okTimer->isActive(); }, 20000));
  EXPECT_EQ(dtmf().OwnId.raw(), "500");
  // Seven characters and 17 spaces fill the 24 of the field. The code carries the padded "500", so
  // the ID was completed and the rewrite done before OK stored the boxes.
  EXPECT_EQ(dtmf().Codes[0].Digits.raw(), "456A500" + std::string(17, ' '));
}

// ---- Keys -------------------------------------------------------------------------------------

TEST_F(FrmDTMFTest, CodeAndIdBoxesTakeOnlyTheirCharactersOnEveryPath) {
  FrmDTMF &f = open();
  showActive();
  focus(memoryBox(f, 0));
  // Small letters are raised to capitals; e, the space and x are dropped. What remains is "1A*#D".
  QTest::keyClicks(memoryBox(f, 0), QStringLiteral("1a*e x#d"));
  EXPECT_EQ(code(0), "1A*#D");
  // E and F are refused here as well, although the record uses them for * and #. Of "bcEF9" only
  // "BC9" is added.
  memoryBox(f, 0)->insertFiltered(QStringLiteral("bcEF9"));
  EXPECT_EQ(code(0), "1A*#DBC9");
  QApplication::clipboard()->setText(QStringLiteral("77"));
  QTest::keyClick(memoryBox(f, 0), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(code(0), "1A*#DBC9") << "the paste key does nothing";

  focus(f.Text3);
  // The letter and the signs are dropped, and the 7 no longer fits after 456.
  QTest::keyClicks(f.Text3, QStringLiteral("4a*5#67"));
  EXPECT_EQ(f.Text3->text(), "456") << "digits only, three at most";

  focus(f.Text2[kDtmfKillBox]);
  // Twenty keys against a limit of 14 for the kill code; the PTT-ID end code below takes 24.
  QTest::keyClicks(f.Text2[kDtmfKillBox], QString(20, QLatin1Char('1')));
  EXPECT_EQ(code(kDtmfKillBox).size(), 14);
  focus(f.Text2[kDtmfPttIdEndBox]);
  QTest::keyClicks(f.Text2[kDtmfPttIdEndBox], QString(30, QLatin1Char('2')));
  EXPECT_EQ(code(kDtmfPttIdEndBox).size(), 24);

  // Enter moves on like Tab.
  focus(memoryBox(f, 1));
  QTest::keyClick(memoryBox(f, 1), Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(f.focusWidget(), memoryBox(f, 2));
  // Follows the focus and counts from 0, so 2 means M3.
  EXPECT_EQ(f.CurDTMFEditID, 2);
}

// ---- Special call ---------------------------------------------------------------------------

TEST_F(FrmDTMFTest, SpecialComposesIntoTheCodeBoxLastFocused) {
  dtmf().OwnId.assign("345");
  setCode(dtmf().Codes[1], "999");
  FrmDTMF &f = open();
  std::optional<DtmfSpecialCall> asked;
  std::optional<QString> answer = QStringLiteral("120A345");
  // The script stands in for the composer and captures by reference, so later changes to answer
  // decide what the next click gets, and asked shows whether the composer was called at all.
  auto script = FrmDTMFSpecialSeam().script([&](QWidget *, const DtmfSpecialCall &call) {
    asked = call;
    return answer;
  });

  // Right after opening: M1.
  f.CommandSpecial->click();
  ASSERT_TRUE(asked);
  // The composer receives the separator as its character, not as the stored number 10.
  EXPECT_EQ(asked->separator, "A");
  EXPECT_EQ(asked->ownId, "345");
  EXPECT_EQ(code(0), "120A345");

  // The composer cancelled: the box stays.
  showActive();
  focus(memoryBox(f, 1));
  answer.reset();
  f.CommandSpecial->click();
  EXPECT_EQ(code(1), "999");

  // The PTT-ID end code is composed into; kill and stun never are.
  answer = QStringLiteral("777*345");
  focus(f.Text2[kDtmfPttIdEndBox]);
  f.CommandSpecial->click();
  EXPECT_EQ(code(kDtmfPttIdEndBox), "777*345");
  // Cleared so that a call of the composer for the kill code box would be noticed below.
  asked.reset();
  focus(f.Text2[kDtmfKillBox]);
  f.CommandSpecial->click();
  EXPECT_FALSE(asked);
  EXPECT_EQ(code(kDtmfKillBox), "");
  // The focus on the own ID or a list leaves the box to compose into.
  focus(f.Text3);
  focus(f.Combo1[FrmDTMF::cboDecodeResponse]);
  // Still the kill code box after two focus moves, because only code boxes change this field.
  EXPECT_EQ(f.CurDTMFEditID, kDtmfKillBox);
}

TEST_F(FrmDTMFTest, TheComposerPadsThePeerIdAndJoinsSeparatorAndOwnId) {
  FrmDTMFSpecial special(nullptr, {QStringLiteral("A"), QStringLiteral("345")});
  EXPECT_EQ(special.windowTitle(), "DTMF Special Call");
  EXPECT_EQ(special.Label1->text(), "Call Type");
  EXPECT_EQ(special.Label2->text(), "Call ID");
  EXPECT_EQ(special.Combo1[FrmDTMFSpecial::cboCallType]->Text(), "ANI");
  EXPECT_FALSE(special.Frame1->isHidden());
  EXPECT_EQ(special.Text1->text(), "000");
  special.Text1->setText(QStringLiteral("12"));
  // The click does not move the focus out of the box, so the padding of "12" to "120" has to
  // happen on OK too.
  special.CommandOK->click();
  EXPECT_EQ(special.composed(), QStringLiteral("120A345"));

  FrmDTMFSpecial cancelled(nullptr, {QStringLiteral("A"), QStringLiteral("345")});
  cancelled.Text1->setText(QStringLiteral("12"));
  cancelled.CommandCancel->click();
  // An empty optional tells Cancel apart from any composed text, even though a peer ID had been
  // entered.
  EXPECT_FALSE(cancelled.composed());
}

TEST_F(FrmDTMFTest, SpecialOpensTheRealComposerOverTheDialog) {
  dtmf().OwnId.assign("345");
  FrmDTMF &f = open();
  showActive();
  // Works the composer as a user does once it is up.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&poll] {
    auto *composer = qobject_cast<FrmDTMFSpecial *>(QApplication::activeModalWidget());
    // Up and active, so that the box takes the focus and selects its "000"
    // as a user's click does (on a loaded machine activation comes late).
    if (!composer || !composer->isVisible() || !composer->isActiveWindow())
      return;
    // Stopped before the keys and the click, so that the steps below run only once.
    poll.stop();
    composer->Text1->setFocus();
    QTest::keyClicks(composer->Text1, QStringLiteral("12"));
    composer->CommandOK->setFocus(); // leaving the box pads it
    composer->CommandOK->click();
  });
  poll.start(10);
  f.CommandSpecial->click();
  EXPECT_EQ(code(0), "120A345");
  // The box has the composed code, but the record still has the empty one.
  EXPECT_EQ(dtmf().Codes[0].Length, 0) << "the record changes on the DTMF dialog's OK only";
}
