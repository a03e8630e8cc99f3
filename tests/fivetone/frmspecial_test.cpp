// The special-call composer as a dialog: what it shows for each mode, what
// its OK writes into the working copy and hands back through its seam, what
// Cancel leaves alone, and its boxes' rules.

#include "cancelways.h"
#include "fivetone_support.h"

#include "core/formhelpers.h"
#include "fivetone/FrmSpecial.h"
#include "fivetone/specialcall.h"
#include "fivetone/subdialogs.h"
#include "fivetone/tone5data.h"
#include "platform/msgbox.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Each test composes against the same prepared call list. Tests that loop over cases call SetUp
// again, so it must restore every field that an OK can change.
class FrmSpecialTest : public FiveToneTest {
protected:
  void SetUp() override {
    FiveToneTest::SetUp();
    writeLanguage("[OTHER]\n1755=Off\n"
                  "[MSG]\n900C=ID too short\n"
                  "[OPTION]\n"
                  "60024=&OK\n60025=&Cancel\n60062=Special Call\n60063=Call List No.\n"
                  "60064=Call Type\n60073=Data\n60076=Call ID\n60077=Message\n60084=Msg:\n"
                  "60302=Begin Code\n60303=End Code\n60313=Separator\n60318=None\n");
    Tone5Type &tone5 = Tone5Edit();
    // Separators are stored as 0 for none or 10 to 15 for "A" to "F", which are items 1 to 6 of
    // the list; 13 is therefore item 4.
    tone5.AniSeparator = 13; // "D"
    // Every entry gets the same recognisable contents and is marked empty, so a write to the wrong
    // entry, or to a field that should stay, is noticed.
    for (Tone5CodeType &entry : tone5.CallList) {
      entry.Empty = 1;
      entry.Standard = 3;
      entry.Period = 90;
      entry.Name.assign("Name");
      entry.Digits.assign("99999");
      entry.DigitCount = 5;
    }
  }

  // gridRow counts from 1, and 0 means that no row is chosen. The own ID only reaches a PTT-ID
  // code; a call-list code carries the word "SelfID" in its place.
  static SpecialCallRequest request(int mode, int gridRow = 0, const char *ownId = "12345") {
    SpecialCallRequest r;
    r.mode = mode;
    r.gridRow = gridRow;
    r.ownId = QString::fromLatin1(ownId);
    return r;
  }

  platform::ScriptedMessageBox boxes;
};

// Fills the composer's fields as the user would choose them.
void fill(FrmSpecial &form, int type, const char *caller, const char *message, int separator,
          int entry = -1) {
  // Without an entry, the one preselected from the grid row stays.
  if (entry >= 0)
    form.Combo1[FrmSpecial::cboEntry]->setListIndex(entry);
  // The type has to be set before the separator, because a change of type puts the stored
  // separator back into Combo3 and would undo the choice.
  form.Combo1[FrmSpecial::cboCallType]->setListIndex(type);
  // The data frame and the ANI frame have a caller ID box each, and OK reads the one that belongs
  // to the type. For a PTT-ID the text goes into the data box and is not used.
  form.Text1[type == kSpecialAni ? 1 : 0]->setText(QString::fromLatin1(caller));
  form.Text2->setText(QString::fromLatin1(message));
  form.Combo3->setListIndex(separator);
}

TEST_F(FrmSpecialTest, LoadShowsTheEntryOfTheGridRowAndTheStoredSeparator) {
  // Grid rows start at 1 and entries at 0, so row 6 opens on entry 5.
  FrmSpecial form(request(kSpecialCallList, 6));
  EXPECT_EQ(str(form.windowTitle()), "Special Call");
  EXPECT_EQ(str(form.Label1[FrmSpecial::lblEntry]->text()), "Call List No.");
  EXPECT_EQ(str(form.Label1[FrmSpecial::lblCallType]->text()), "Call Type");
  EXPECT_EQ(str(form.CommandOK->text()), "&OK");
  EXPECT_EQ(str(form.Frame2->title()), "Data");
  EXPECT_EQ(str(form.Label3->text()), "Message");
  EXPECT_EQ(str(form.Label5->text()), "Separator");
  for (int i = 0; i <= form.Label2.UBound(); ++i)
    EXPECT_EQ(str(form.Label2[i]->text()), "Call ID");

  ASSERT_EQ(form.Combo1[FrmSpecial::cboEntry]->ListCount(), 100);
  EXPECT_EQ(str(form.Combo1[FrmSpecial::cboEntry]->List(99)), "99");
  EXPECT_EQ(str(form.Combo1[FrmSpecial::cboEntry]->Text()), "5");
  EXPECT_FALSE(form.Combo1[FrmSpecial::cboEntry]->isHidden());
  EXPECT_EQ(comboItems(form.Combo1[FrmSpecial::cboCallType]),
            (QStringList{"Data", "ANI", "PTTID"}));
  EXPECT_EQ(form.Combo1[FrmSpecial::cboCallType]->ListIndex(), kSpecialDataMessage);
  EXPECT_EQ(comboItems(form.Combo3), (QStringList{"None", "A", "B", "C", "D", "E", "F"}));
  EXPECT_EQ(str(form.Combo3->Text()), "D");
  // The data frame shows; the boxes start from their design contents.
  EXPECT_FALSE(form.Frame2->isHidden());
  EXPECT_TRUE(form.Frame4->isHidden());
  EXPECT_EQ(str(form.Text1[FrmSpecial::txtDataCallerId]->text()), "12345");
  EXPECT_EQ(str(form.Text1[FrmSpecial::txtAniCallerId]->text()), "12345");
  EXPECT_EQ(str(form.Text2->text()), "");
  // Each label ends 100 twips before its control.
  EXPECT_EQ(form.Label1[FrmSpecial::lblCallType]->geometry().right() + 1 +
                platform::twipsToPixels(100),
            form.Combo1[FrmSpecial::cboCallType]->x());
  // QRect::right() is one less than x plus width, hence the + 1 before the gap is added.
  EXPECT_EQ(form.Label3->geometry().right() + 1 + platform::twipsToPixels(100), form.Text2->x());

  // No grid row, or the last one.
  EXPECT_EQ(str(FrmSpecial(request(kSpecialCallList, 0)).Combo1[FrmSpecial::cboEntry]->Text()),
            "0");
  // Row 100 is entry 99, the last one. Row 0 above falls back to entry 0 and does not become -1.
  EXPECT_EQ(str(FrmSpecial(request(kSpecialCallList, 100)).Combo1[FrmSpecial::cboEntry]->Text()),
            "99");
  // No separator (0) shows item 0; a stored separator the list has no item
  // for shows marked.
  Tone5Edit().AniSeparator = 0;
  EXPECT_EQ(FrmSpecial(request(kSpecialCallList)).Combo3->ListIndex(), 0);
  // 9 and 16 lie just outside the values with a letter. Plain subtraction of 9 would turn a stored
  // 9 into item 0, "None", and hide that the record holds something else.
  for (int16 stored : {9, 16, -1}) {
    Tone5Edit().AniSeparator = stored;
    FrmSpecial form(request(kSpecialCallList));
    EXPECT_EQ(form.Combo3->ListIndex(), -1) << stored;
    // The number itself stays readable in the marked text, although no item is selected.
    EXPECT_TRUE(form.Combo3->markedValue().contains(QString::number(stored))) << stored;
  }
}

TEST_F(FrmSpecialTest, APttIdCodeHasNoEntryNumber) {
  for (const auto &[mode, label] :
       {std::pair{kSpecialPttIdBegin, "Begin Code"}, std::pair{kSpecialPttIdEnd, "End Code"}}) {
    // A grid row is passed here too, but the entry box is hidden because a PTT-ID code has no
    // place in the call list.
    FrmSpecial form(request(mode, 6));
    EXPECT_EQ(str(form.Label1[FrmSpecial::lblEntry]->text()), label);
    EXPECT_TRUE(form.Combo1[FrmSpecial::cboEntry]->isHidden());
    EXPECT_EQ(form.Label1[FrmSpecial::lblEntry]->x(),
              FrmSpecial(request(kSpecialCallList)).Label1[FrmSpecial::lblEntry]->x())
        << "the label keeps its place";
  }
}

TEST_F(FrmSpecialTest, TheCallTypeShowsItsFrameAndTheStoredSeparatorAgain) {
  FrmSpecial form(request(kSpecialCallList));
  form.Combo1[FrmSpecial::cboCallType]->setListIndex(kSpecialAni);
  EXPECT_TRUE(form.Frame2->isHidden());
  EXPECT_FALSE(form.Frame4->isHidden());
  EXPECT_EQ(str(form.Frame4->title()), "ANI");
  // The choice lives only in the combo box until OK. The next change of type discards it and shows
  // the stored 13, "D", again.
  form.Combo3->setListIndex(6); // "F", not confirmed
  form.Combo1[FrmSpecial::cboCallType]->setListIndex(kSpecialPttId);
  // A PTT-ID call has neither caller ID nor message, so both frames are hidden.
  EXPECT_TRUE(form.Frame2->isHidden());
  EXPECT_TRUE(form.Frame4->isHidden());
  EXPECT_EQ(str(form.Combo3->Text()), "D");
  form.Combo1[FrmSpecial::cboCallType]->setListIndex(kSpecialDataMessage);
  EXPECT_FALSE(form.Frame2->isHidden());
  EXPECT_TRUE(form.Frame4->isHidden());
}

TEST_F(FrmSpecialTest, OKComposesEveryTypeForEveryTarget) {
  // A digit equal to the one before it is written as "E". After "E1", caller 12345 becomes
  // "E2345", and 11111 becomes "1E1E1". In mode 2, own ID 12345 directly after "1E1E1" gives
  // "E2345", while in mode 1 the separator "A" stands between them and the ID stays "12345".
  // Message characters follow as two hex digits of their ASCII code, so "HI" is 4849.
  struct Case {
    int mode, type;
    const char *caller, *message;
    int separator;
    const char *ownId;
    // Mode 0: the entry's code and the type and code cells; modes 1 and 2:
    // the PTT-ID box's text.
    const char *code, *typeCell, *codeCell;
    int16 storedSeparator;
  } cases[] = {
      {0, 0, "12345", "HI", 0, "12345", "E1E2345E4849", "Data", "12345 Msg:HI", 0},
      {0, 1, "11111", "", 1, "12345", "1E1E1ASelfID", "ANI", "11111A", 10},
      {0, 1, "11111", "", 0, "12345", "1E1E1SelfID", "ANI", "11111", 0},
      {0, 2, "", "", 4, "12345", "E6SelfID", "PTTID", "", 13},
      {1, 0, "12345", "HI", 0, "12345", "E1E2345E4849", "", "", 0},
      {1, 1, "11111", "", 1, "12345", "1E1E1A12345", "", "", 10},
      {2, 1, "11111", "", 0, "12345", "1E1E1E2345", "", "", 0},
      {2, 2, "", "", 0, "55555", "E65E5E5", "", "", 0},
      // An empty message; the longest one fills the 40 digits of a code.
      {0, 0, "12345", "", 0, "12345", "E1E2345E", "Data", "12345 Msg:", 0},
      {0, 0, "1234A", "ABCDEFGHIJKLMNOP", 6, "12345", "E1E234AE4142434445464748494A4B4C4D4E4F50",
       "Data", "1234A Msg:ABCDEFGHIJKLMNOP", 15},
  };
  for (const Case &c : cases) {
    // Restores the record before the form reads it, as the case before has changed entry 5 and the
    // separator.
    SetUp();
    FrmSpecial form(request(c.mode, 0, c.ownId));
    // Entry 5 is also selected for the PTT-ID modes, where the box is hidden, so that the checks
    // below can show the selection has no effect there.
    fill(form, c.type, c.caller, c.message, c.separator, 5);
    form.CommandOK->click();
    ASSERT_TRUE(form.result()) << c.code;
    EXPECT_TRUE(boxes.texts().isEmpty()) << c.code;
    // The separator is stored in every mode and for every type, even for a PTT-ID call, whose code
    // does not contain it: item 4 is stored as 13 while the code is just "E6SelfID".
    EXPECT_EQ(Tone5Edit().AniSeparator, c.storedSeparator) << c.code;
    const Tone5CodeType &entry = Tone5Edit().CallList[5];
    if (c.mode == kSpecialCallList) {
      EXPECT_EQ(form.result()->entry, 5);
      EXPECT_EQ(str(form.result()->typeCell), c.typeCell) << c.code;
      EXPECT_EQ(str(form.result()->codeCell), c.codeCell) << c.code;
      EXPECT_EQ(entry.Digits.text(), c.code);
      // The count is the length of the stored text, with the letters of "SelfID" included:
      // "1E1E1ASelfID" counts 12.
      EXPECT_EQ(entry.DigitCount, std::string(c.code).size()) << c.code;
      EXPECT_EQ(entry.Empty, 0) << c.code;
      // The rest of the entry stays.
      EXPECT_EQ(entry.Standard, 3);
      EXPECT_EQ(entry.Period, 90);
      EXPECT_EQ(entry.Name.text(), "Name");
    } else {
      // A PTT-ID code is only handed back through the result; the record keeps nothing of it but
      // the separator.
      EXPECT_EQ(str(form.result()->codeBoxText), c.code);
      // The call list stays as it was.
      EXPECT_EQ(entry.Digits.text(), "99999") << c.code;
      EXPECT_EQ(entry.Empty, 1) << c.code;
    }
    // Only the chosen entry changed.
    EXPECT_EQ(Tone5Edit().CallList[4].Digits.text(), "99999");
  }
}

TEST_F(FrmSpecialTest, CancelAndCloseLeaveTheEntryAndTheSeparatorAlone) {
  // A copy of the whole record, so that the comparison also catches a change to a field no other
  // test looks at.
  const Tone5Type before = Tone5Edit();
  for (int way = 0; way < kWaysToCancel; ++way) {
    FrmSpecial form(request(kSpecialCallList, 1));
    // The fields would make a valid call with another separator, so nothing but the way of closing
    // keeps them from being stored.
    fill(form, kSpecialAni, "22222", "", 2);
    cancelBy(way, form, form.CommandCancel);
    EXPECT_FALSE(form.result()) << way;
    EXPECT_TRUE(Tone5Edit() == before) << way;
  }
  EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(FrmSpecialTest, AShortCallerIdKeepsTheDialogOpenWithNothingStored) {
  // The separator is stored only by an OK that composes.
  const Tone5Type before = Tone5Edit();
  // Row 3 is entry 2, where the code is expected at the end of the test.
  FrmSpecial form(request(kSpecialCallList, 3));
  form.show();
  // Four characters are one short of the five a caller ID needs.
  fill(form, kSpecialDataMessage, "1234", "HI", 1);
  form.CommandOK->click();
  EXPECT_EQ(boxes.texts(), QStringList{"ID too short"});
  EXPECT_FALSE(form.result());
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(Tone5Edit() == before);
  // The ANI caller ID is checked for an ANI call, and nothing for a PTT-ID.
  fill(form, kSpecialAni, "", "", 1);
  form.CommandOK->click();
  // The second message comes from the empty ANI box, as the data box is no longer the one in use.
  EXPECT_EQ(boxes.texts().size(), 2);
  EXPECT_TRUE(Tone5Edit() == before);
  form.Combo1[FrmSpecial::cboCallType]->setListIndex(kSpecialPttId);
  // Chosen after the type, since changing the type has just restored the stored separator. Item 2
  // is "B", stored as 11.
  form.Combo3->setListIndex(2);
  form.CommandOK->click();
  // Still two messages: both caller ID boxes are short, yet a PTT-ID call composes because it uses
  // neither.
  EXPECT_EQ(boxes.texts().size(), 2);
  ASSERT_TRUE(form.result());
  EXPECT_EQ(Tone5Edit().AniSeparator, 11);
  EXPECT_EQ(Tone5Edit().CallList[2].Digits.text(), "E6SelfID");
}

TEST_F(FrmSpecialTest, LeavingAShortCallerIdSaysSoOnceAndNeverForOKOrCancel) {
  boxes.takeFocus(true);
  FrmSpecial form(request(kSpecialCallList));
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  form.Text1[FrmSpecial::txtDataCallerId]->setFocus();
  form.Text1[FrmSpecial::txtDataCallerId]->setText(QStringLiteral("123"));
  // Left for another box: the message, and the focus goes where it was sent.
  QTest::mouseClick(form.Text2, Qt::LeftButton);
  EXPECT_EQ(boxes.texts(), QStringList{"ID too short"});
  // The check on leaving only tells the user; it must not pull the focus back to the short box.
  EXPECT_EQ(QApplication::focusWidget(), form.Text2);
  // Five characters pass, whatever they are.
  form.Text1[FrmSpecial::txtDataCallerId]->setFocus();
  // Only the length is checked, so five letters are as good as five digits.
  form.Text1[FrmSpecial::txtDataCallerId]->setText(QStringLiteral("AAAAA"));
  form.Text2->setFocus();
  EXPECT_EQ(boxes.texts().size(), 1);

  // OK from a short box: its own check says it, once; the dialog stays.
  boxes.clear();
  form.Text1[FrmSpecial::txtDataCallerId]->setFocus();
  form.Text1[FrmSpecial::txtDataCallerId]->setText(QStringLiteral("12"));
  // Unlike click(), a mouse click can also take the focus out of the short box. The check on
  // leaving must then stay silent, or the same message would come twice.
  QTest::mouseClick(form.CommandOK, Qt::LeftButton);
  EXPECT_EQ(boxes.texts(), QStringList{"ID too short"});
  EXPECT_TRUE(form.isVisible());
  // Cancel from a short box closes without a word.
  boxes.clear();
  // The box still holds "12", so leaving it for any other control would bring up the message.
  form.Text1[FrmSpecial::txtDataCallerId]->setFocus();
  QTest::mouseClick(form.CommandCancel, Qt::LeftButton);
  EXPECT_TRUE(boxes.texts().isEmpty());
  EXPECT_FALSE(form.isVisible());
}

TEST_F(FrmSpecialTest, TheBoxesTakeTheirCharactersOnlyHoweverTheyComeIn) {
  FrmSpecial form(request(kSpecialCallList));
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  platform::TextBox *caller = form.Text1[FrmSpecial::txtDataCallerId];
  caller->setFocus();
  caller->clear();
  // Of the letters only "A" is taken, typed in either case and shown in upper case; "b", "c" and
  // the minus are dropped.
  QTest::keyClicks(caller, QStringLiteral("1a2b3-c4"));
  EXPECT_EQ(str(caller->text()), "1A234");
  QTest::keyClicks(caller, QStringLiteral("5"));
  EXPECT_EQ(str(caller->text()), "1A234") << "five characters at most";
  caller->selectAll();
  QApplication::clipboard()->setText(QStringLiteral("9a-8F7 6"));
  // The text is selected, so a paste that got through would have replaced it.
  QTest::keyClick(caller, Qt::Key_V, Qt::ControlModifier); // the clipboard keys are dropped
  EXPECT_EQ(str(caller->text()), "1A234");
  caller->selectAll();
  // The filter keeps 9, A, 8, 7 and 6 and drops the minus, the "F" and the space. The length limit
  // counts what is left, so all five fit.
  caller->insertFiltered(QApplication::clipboard()->text()); // the menu's paste
  EXPECT_EQ(str(caller->text()), "9A876");

  form.Text2->setFocus();
  // The message box takes letters and digits only, with letters turned to upper case; spaces and
  // punctuation vanish.
  QTest::keyClicks(form.Text2, QStringLiteral("hi there, 99!"));
  EXPECT_EQ(str(form.Text2->text()), "HITHERE99");
  // Nine of the sixteen places are taken, so the first seven accepted characters, A to G, still
  // fit and the rest is cut off.
  form.Text2->insertFiltered(QStringLiteral("abc-def ghijklmnop"));
  EXPECT_EQ(str(form.Text2->text()), "HITHERE99ABCDEFG") << "sixteen characters at most";

  // Enter moves on to the next box.
  caller->setFocus();
  QTest::keyClick(caller, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), form.Text2);
}

TEST_F(FrmSpecialTest, AMessageForAPttIdCodeTakesOnlyWhatTheRadioKeepsOfIt) {
  // The radio keeps 24 digits of a PTT-ID code: "E1", the caller ID, "E" and
  // two digits for each of 8 characters. A call-list code keeps 40.
  const QString sixteen = QStringLiteral("abcdefghijklmnop");
  // "E1", five caller digits and "E" use 8 digits. Of 24, that leaves 16 for 8 characters; of 40,
  // it leaves 32 for 16 characters. The caller ID is never set here, so the codes contain the
  // box's initial 12345, written as "E2345".
  const struct {
    int mode;
    bool pasted; // through the box's paste, else typed
    const char *message;
    const char *code; // what OK composes
  } cases[] = {
      {kSpecialPttIdBegin, false, "ABCDEFGH", "E1E2345E4142434445464748"},
      {kSpecialPttIdEnd, false, "ABCDEFGH", "E1E2345E4142434445464748"},
      {kSpecialPttIdBegin, true, "ABCDEFGH", "E1E2345E4142434445464748"},
      {kSpecialCallList, false, "ABCDEFGHIJKLMNOP", "E1E2345E4142434445464748494A4B4C4D4E4F50"},
      {kSpecialCallList, true, "ABCDEFGHIJKLMNOP", "E1E2345E4142434445464748494A4B4C4D4E4F50"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + (c.pasted ? " pasted" : " typed"));
    // Resets the record, since a case before may have written its code into entry 0.
    SetUp();
    FrmSpecial form(request(c.mode));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.Text2->setFocus();
    if (c.pasted)
      form.Text2->insertFiltered(sixteen);
    else
      QTest::keyClicks(form.Text2, sixteen);
    // The limit already applies in the box, so the user sees what will be kept, whether it was
    // typed or pasted.
    EXPECT_EQ(str(form.Text2->text()), c.message);
    QTest::mouseClick(form.CommandOK, Qt::LeftButton);
    ASSERT_TRUE(form.result());
    // No grid row was given, so a call-list code is in entry 0; a PTT-ID code comes back in the
    // result.
    const QString code = c.mode == kSpecialCallList ? Tone5Edit().CallList[0].Digits.asciiText()
                                                    : form.result()->codeBoxText;
    EXPECT_EQ(str(code), c.code);
  }
}

TEST_F(FrmSpecialTest, TheSeamOpensTheComposerAndGivesWhatItsOKComposed) {
  // Queued before open() is called, since that blocks until the dialog closes. The timer then runs
  // within the modal loop and works the form from there.
  QTimer::singleShot(0, [] {
    auto *form = qobject_cast<FrmSpecial *>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    fill(*form, kSpecialAni, "11111", "", 1);
    form->CommandOK->click();
  });
  // Row 8 selects entry 7. fill() passes no entry, so the preselected one is what OK writes to and
  // returns.
  const auto composed = FrmSpecialSeam().open(nullptr, request(kSpecialCallList, 8));
  ASSERT_TRUE(composed);
  EXPECT_EQ(composed->entry, 7);
  EXPECT_EQ(str(composed->typeCell), "ANI");
  // The cell shows the caller ID and separator as entered, while the entry stores the composed
  // form with its repeat digits and "SelfID".
  EXPECT_EQ(str(composed->codeCell), "11111A");
  EXPECT_EQ(Tone5Edit().CallList[7].Digits.text(), "1E1E1ASelfID");

  QTimer::singleShot(0, [] {
    auto *form = qobject_cast<FrmSpecial *>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    form->CommandCancel->click();
  });
  // After Cancel the seam hands back no result at all, so a caller has to test it before reading a
  // field.
  EXPECT_FALSE(FrmSpecialSeam().open(nullptr, request(kSpecialPttIdBegin)));
}

} // namespace
