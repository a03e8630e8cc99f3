// The user tone set as a dialog: what it shows, how a box that is left is
// kept in range, what OK stores and what Cancel leaves alone.

#include "cancelways.h"
#include "fivetone_support.h"

#include "fivetone/Frm5ToneDefTS.h"
#include "fivetone/subdialogs.h"
#include "fivetone/tone5data.h"
#include "fivetone/usertones.h"
#include "platform/msgbox.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <limits>

namespace {

// Tones are stored in tenths of a hertz, so 24000 is the 2400.0 a box shows. Each value here lies
// inside the range 2885 to 31060 that the boxes enforce, so a range check on an untouched default
// cannot alter it.
const std::array<int16, 16> kDefaultTones = {24000, 10600, 11600, 12700, 14000, 15300, 16700, 18300,
                                             20000, 22000, 28000, 8100,  9700,  8850,  26000, 9300};

// Each test builds its own form after SetUp, because the form reads its captions and tones while
// it is being constructed. A tone changed in the record after that point would not appear in the
// boxes.
class Frm5ToneDefTSTest : public FiveToneTest {
protected:
  void SetUp() override {
    FiveToneTest::SetUp();
    writeLanguage("[OTHER]\n101=&OK\n102=&Cancel\n3103=User Tones\n");
    Tone5Edit().UserToneFreq = kDefaultTones;
  }
  // Records the messages the dialog would show, so a test can assert that none came up.
  platform::ScriptedMessageBox boxes;
};

TEST_F(Frm5ToneDefTSTest, LoadShowsEveryToneInHertzWithOneDecimal) {
  Tone5Type &tone5 = Tone5Edit();
  // These four values probe the formatting: 0 gives ".0" and 5 gives ".5", with no zero before the
  // point, and the two int16 limits show that neither sign nor size is cut.
  tone5.UserToneFreq[1] = 0;
  tone5.UserToneFreq[2] = 5;
  tone5.UserToneFreq[3] = std::numeric_limits<int16>::min();
  tone5.UserToneFreq[4] = std::numeric_limits<int16>::max();
  Frm5ToneDefTS form;
  EXPECT_EQ(str(form.windowTitle()), "User Tones");
  EXPECT_EQ(str(form.CommandOK->text()), "&OK");
  EXPECT_EQ(str(form.CommandCancel->text()), "&Cancel");
  const char *shown[] = {"2400.0", ".0",     ".5",     "-3276.8", "3276.7", "1530.0",
                         "1670.0", "1830.0", "2000.0", "2200.0",  "2800.0", "810.0",
                         "970.0",  "885.0",  "2600.0", "930.0"};
  ASSERT_EQ(form.Text1.LBound(), 0);
  ASSERT_EQ(form.Text1.UBound(), 15);
  for (int d = 0; d < kUserToneCount; ++d) {
    // Shown whole, also where the text is longer than a user may type.
    EXPECT_EQ(str(form.Text1[d]->text()), shown[d]) << d;
    // The label is the tone's number as one upper-case hex digit, so box 10 is labelled "A".
    EXPECT_EQ(form.Label1[d]->text(), QString::number(d, 16).toUpper());
    // Digits 0..7 stand in the left column, 8..F in the right one.
    EXPECT_EQ(form.Text1[d]->x(), platform::twipsToPixels(d < 8 ? 720 : 2640));
    // The row is the digit modulo 8. Digit 9, for example, is in row 1 of the right column, at 360
    // + 360 = 720 twips.
    EXPECT_EQ(form.Text1[d]->y(), platform::twipsToPixels(360 + 360 * (d % 8)));
    EXPECT_LT(form.Label1[d]->geometry().right(), form.Text1[d]->x());
  }
}

TEST_F(Frm5ToneDefTSTest, ABoxThatIsLeftIsKeptWithinTheToneRange) {
  Frm5ToneDefTS form;
  // Both limits, 288.5 and 3106.0, belong to the range. Empty text and a lone point end up at the
  // lower limit. Text within the range stays exactly as typed and is not reformatted, so "300."
  // keeps its point.
  const struct {
    const char *typed, *left;
  } cases[] = {{"288.5", "288.5"},   {"3106.0", "3106.0"}, {"288.4", "288.5"},
               {"3106.1", "3106.0"}, {"", "288.5"},        {".", "288.5"},
               {"300", "300"},       {"300.", "300."},     {"1000.25", "1000.25"},
               {"0", "288.5"},       {"99999", "3106.0"}};
  for (const auto &c : cases) {
    form.Text1[Frm5ToneDefTS::txtTone7]->setText(QString::fromLatin1(c.typed));
    // The form is never shown here, so no focus moves by itself and the handler is called
    // directly.
    form.Text1_LostFocus(Frm5ToneDefTS::txtTone7);
    EXPECT_EQ(str(form.Text1[Frm5ToneDefTS::txtTone7]->text()), c.left) << c.typed;
  }
  EXPECT_TRUE(boxes.texts().isEmpty()) << "nothing is said";
}

TEST_F(Frm5ToneDefTSTest, OKStoresEveryBoxAndKeepsWhatNobodyTouched) {
  Tone5Type &tone5 = Tone5Edit();
  // Set before the form exists so that the boxes load them. Both lie outside the range and must
  // survive OK, which shows that OK does not force every box into range.
  tone5.UserToneFreq[0] = 0;                                 // below the range, never left
  tone5.UserToneFreq[1] = std::numeric_limits<int16>::min(); // shown as "-3276.8"
  Frm5ToneDefTS form;
  form.Text1[Frm5ToneDefTS::txtTone2]->setText(QStringLiteral("300"));
  form.Text1[Frm5ToneDefTS::txtTone3]->setText(
      QStringLiteral("300.26")); // rounded to the nearest tenth
  form.Text1[Frm5ToneDefTS::txtTone4]->setText(QStringLiteral("300.25")); // halves to even
  form.Text1[Frm5ToneDefTS::txtTone5]->setText(
      QStringLiteral("1.2.3")); // not a number: the tone stays
  form.CommandOK->click();
  // Starting from the defaults also checks the boxes nobody edited, and tone 5, whose text cannot
  // be read as a number and which therefore stays 15300.
  std::array<int16, 16> expected = kDefaultTones;
  expected[0] = 0;
  expected[1] = std::numeric_limits<int16>::min();
  // Texts are multiplied by ten and then rounded: 300.26 gives 3002.6 and so 3003, while 300.25
  // gives 3002.5, which goes to the even 3002.
  expected[2] = 3000;
  expected[3] = 3003;
  expected[4] = 3002;
  EXPECT_EQ(tone5.UserToneFreq, expected);
  EXPECT_EQ(form.result(), QDialog::Accepted);

  // "300" stored shows as 300.0 at the next opening.
  EXPECT_EQ(str(Frm5ToneDefTS().Text1[Frm5ToneDefTS::txtTone2]->text()), "300.0");

  // Every value the record can hold comes back unchanged from its box.
  for (int v = std::numeric_limits<int16>::min(); v <= std::numeric_limits<int16>::max(); ++v)
    ASSERT_EQ(userToneValue(userToneText(v)), static_cast<int16>(v)) << v;
}

TEST_F(Frm5ToneDefTSTest, OKChecksTheBoxThatStillHasTheFocus) {
  Frm5ToneDefTS form;
  form.show();
  // The focus can only be asked for once the window is active, so the test waits before looking at
  // it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  EXPECT_EQ(QApplication::focusWidget(), form.CommandOK) << "OK has the focus at first";
  // OK pressed without the focus leaving the box (as by a shortcut).
  form.Text1[Frm5ToneDefTS::txtTone3]->setFocus();
  form.Text1[Frm5ToneDefTS::txtTone3]->setText(QStringLiteral("5000"));
  // click() does not move the focus, so OK has to run the range check for this box itself.
  // Unchecked, 5000 Hz would be 50000 tenths, more than an int16 holds; checked, it becomes 3106.0
  // and is stored as 31060.
  form.CommandOK->click();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(Tone5Edit().UserToneFreq[3], 31060);
}

TEST_F(Frm5ToneDefTSTest, CancelAndCloseStoreNothing) {
  // Every way gets a new form but the record is not reset in between, so a tone stored by one way
  // would show up in the comparison that follows it.
  for (int way = 0; way < kWaysToCancel; ++way) {
    Frm5ToneDefTS form;
    form.Text1[Frm5ToneDefTS::txtTone0]->setText(QStringLiteral("1000"));
    // Leaving the box runs its range check, which may rewrite the text but must not touch the
    // record.
    form.Text1_LostFocus(Frm5ToneDefTS::txtTone0);
    cancelBy(way, form, form.CommandCancel);
    EXPECT_EQ(form.result(), QDialog::Rejected) << way;
    EXPECT_EQ(Tone5Edit().UserToneFreq, kDefaultTones) << way;
  }
}

TEST_F(Frm5ToneDefTSTest, TheBoxesTakeDigitsAndOnePointOnly) {
  Frm5ToneDefTS form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  platform::TextBox *box = form.Text1[Frm5ToneDefTS::txtTone0];
  box->setFocus();
  // Because the text is selected, the first key typed below replaces "2400.0" instead of adding to
  // it.
  EXPECT_EQ(box->selectedText(), box->text()) << "the whole text is selected";
  // The letter, the second point, the minus and the comma are dropped one by one, which leaves
  // "12.345", exactly six characters.
  QTest::keyClicks(box, QStringLiteral("12a.3.-4,5"));
  EXPECT_EQ(str(box->text()), "12.345");
  QTest::keyClicks(box, QStringLiteral("6"));
  EXPECT_EQ(str(box->text()), "12.345") << "six characters at most";
  box->selectAll();
  // Inserted text passes the same filter as typed keys: the second point, the space and the
  // letters go.
  box->insertFiltered(QStringLiteral("1.2.3 Hz"));
  EXPECT_EQ(str(box->text()), "1.23");

  // Enter moves on: from the last box to OK, without pressing it.
  form.Text1[Frm5ToneDefTS::txtToneF]->setFocus();
  QTest::keyClick(form.Text1[Frm5ToneDefTS::txtToneF], Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), form.CommandOK);
  // Had Enter pressed OK, the dialog would have closed.
  EXPECT_TRUE(form.isVisible());
  form.Text1[Frm5ToneDefTS::txtTone4]->setFocus();
  // Key_Enter is the keypad's key and Key_Return the main one; both have to move on.
  QTest::keyClick(form.Text1[Frm5ToneDefTS::txtTone4], Qt::Key_Enter);
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), form.Text1[Frm5ToneDefTS::txtTone5]);
}

TEST_F(Frm5ToneDefTSTest, TheSeamSaysWhetherOKClosedTheDialog) {
  // open() runs the dialog modally and returns only when it closes, so the timer is queued first.
  // It fires inside the dialog's own event loop and finds the form as the active modal widget.
  QTimer::singleShot(0, [] {
    auto *form = qobject_cast<Frm5ToneDefTS *>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    form->Text1[Frm5ToneDefTS::txtTone9]->setText(QStringLiteral("1000"));
    form->CommandOK->click();
  });
  EXPECT_TRUE(Frm5ToneDefTSSeam().open(nullptr));
  EXPECT_EQ(Tone5Edit().UserToneFreq[9], 10000);
  // The first timer is spent, so the second opening needs its own. Closing the window counts as
  // Cancel, and open() gives false.
  QTimer::singleShot(0, [] {
    auto *form = qobject_cast<Frm5ToneDefTS *>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    form->close();
  });
  EXPECT_FALSE(Frm5ToneDefTSSeam().open(nullptr));
}

} // namespace
