#include "platform/dialogform.h"
#include "platform/dialogseam.h"
#include "platform/msgbox.h"
#include "platform/okrepairs.h"
#include "platform/qtgrid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// A caller-ID rule: digits and the letters A to F, upper-cased.
QChar callerIdChar(QChar c) {
  const QChar upper = c.toUpper();
  return upper.isDigit() || (upper >= u'A' && upper <= u'F') ? upper : QChar();
}

// A small dialog written the way the program's dialogs are: control arrays,
// a lost-focus rule with a message, Enter-as-Tab, Cancel on Escape.
class SampleForm : public DialogForm {
public:
  explicit SampleForm(QWidget *parent = nullptr) : DialogForm(parent, 6000, 4500) {
    Label1 = add<QLabel>(QStringLiteral("Label1"), this, 120, 120, 1000, 225);
    for (int i = 0; i < 2; ++i)
      add(Text1, i, this, 1800, 120 + 360 * i, 1500, 285);
    Text2 = add<TextBox>(QStringLiteral("Text2"), this, 1800, 840, 1500, 285);
    add(Combo1, 1, this, 1800, 1200, 1500, 345); // there is no Combo1(0)
    Frame1 = add<QGroupBox>(QStringLiteral("Frame1"), this, 120, 1680, 5000, 1300);
    Check1 = add<CheckBox>(QStringLiteral("Check1"), Frame1, 120, 240, 2000, 285);
    for (int i = 0; i < 2; ++i)
      add(Option1, i, Frame1, 2400, 240 + 360 * i, 2000, 285);
    CommandOK = add<QPushButton>(QStringLiteral("CommandOK"), this, 2400, 3600, 975, 375);
    CommandCancel = add<QPushButton>(QStringLiteral("CommandCancel"), this, 3480, 3600, 975, 375);

    for (int i = 0; i < 2; ++i) {
      setBoxRule(Text1[i], callerIdChar);
      connect(Text1[i], &TextBox::lostFocus, this, [this, i] { Text1_LostFocus(i); });
    }
    setEnterAsTab(Text1);
    setEnterAsTab(Combo1);
    setEnterAsTab(Check1);
    setTabOrder({Text1[0], Text1[1], Text2, Combo1[1], Check1, Option1[0], Option1[1], CommandOK,
                 CommandCancel});
    setCancelButton(CommandCancel);
    connect(Combo1[1], &DropDownList::click, this, [this](bool byUser) {
      log.push_back((byUser ? "user " : "code ") + Combo1[1]->Text().toStdString());
    });
    connect(Check1, &CheckBox::valueClick, this,
            [this](bool) { log.push_back("check " + std::to_string(Check1->Value())); });
    connect(CommandOK, &QPushButton::clicked, this, [this] {
      log.push_back("OK");
      unload(true);
    });
    connect(CommandCancel, &QPushButton::clicked, this, [this] {
      log.push_back("Cancel");
      if (!refuseCancel)
        unload(false);
    });
    Form_Load();
  }

  void Form_Load() {
    setWindowTitle(QStringLiteral("Sample"));
    Label1->setText(QStringLiteral("Own ID"));
    placeLabel(Label1, Text1[0]);
    for (const char *item : {"M1", "M2", "M3"})
      Combo1[1]->AddItem(QString::fromLatin1(item));
    Combo1[1]->setListIndex(1);
    Check1->setValue(2); // a value the box cannot show
  }

  // The own-ID rule: five characters, else a message and back to the box.
  void Text1_LostFocus(int index) {
    log.push_back("lost " + std::to_string(index));
    if (Text1[index]->text().size() < 5) {
      showMessage(QStringLiteral("Own ID must have 5 digits"));
      Text1[index]->setFocus();
    }
  }

  QLabel *Label1 = nullptr;
  ControlArray<TextBox> Text1{QStringLiteral("Text1")};
  TextBox *Text2 = nullptr;
  ControlArray<DropDownList> Combo1{QStringLiteral("Combo1")};
  QGroupBox *Frame1 = nullptr;
  CheckBox *Check1 = nullptr;
  ControlArray<OptionButton> Option1{QStringLiteral("Option1")};
  QPushButton *CommandOK = nullptr;
  QPushButton *CommandCancel = nullptr;
  std::vector<std::string> log;
  bool refuseCancel = false;
};

class DialogFormTest : public ::testing::Test {
protected:
  void show() {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  }
  // Lets a queued Tab step run.
  static void settle() { QCoreApplication::processEvents(); }
  // Runs every event that is pending, and those they post in turn, until a
  // round of the event loop delivers nothing but its own marker: what a key
  // left queued has happened by then, without waiting for any time.
  static void runPendingEvents() {
    struct Counter : QObject {
      int delivered = 0;
      bool eventFilter(QObject *, QEvent *) override {
        ++delivered;
        return false;
      }
    } counter;
    QCoreApplication::instance()->installEventFilter(&counter);
    // A bound on the rounds only, should something post events for ever.
    for (int round = 0; round < 1000; ++round) {
      bool marked = false;
      counter.delivered = 0;
      QMetaObject::invokeMethod(
          &counter, [&marked] { marked = true; }, Qt::QueuedConnection);
      while (!marked)
        QCoreApplication::processEvents();
      if (counter.delivered <= 1)
        break;
    }
    QCoreApplication::instance()->removeEventFilter(&counter);
  }
  ScriptedMessageBox boxes;
  SampleForm form;
};

} // namespace

// ---- A form loaded hidden -------------------------------------------------------------

TEST_F(DialogFormTest, AFormLoadedHiddenIsCompleteAndReadByIndex) {
  // Nothing shown: the constructor ran Form_Load, as printing needs it.
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.Combo1[0], nullptr);
  EXPECT_EQ(form.Combo1(1)->ListCount(), 3);
  EXPECT_EQ(form.Combo1[1]->Text(), QStringLiteral("M2"));
  EXPECT_EQ(form.Combo1.LBound(), 1);
  EXPECT_EQ(form.Option1.UBound(), 1);
  EXPECT_EQ(form.Option1.indexOf(form.Option1[1]), 1);
  // The controls carry the names the form gives them.
  EXPECT_EQ(form.findChild<DropDownList *>(QStringLiteral("Combo1(1)")), form.Combo1[1]);
  EXPECT_EQ(form.findChild<QPushButton *>(QStringLiteral("CommandOK")), form.CommandOK);
  // Geometry in twips.
  EXPECT_EQ(form.Text1[1]->geometry(), QRect(120, 32, 100, 19));
  EXPECT_EQ(form.size(), QSize(400, 300));
  // The display step's selection ran the click rule once, as code.
  EXPECT_EQ(form.log, (std::vector<std::string>{"code M2", "check 2"}));
}

TEST_F(DialogFormTest, LabelsEndAFixedGapLeftOfTheirControls) {
  // 100 twips: the caption's right edge 7 pixels before the box.
  const QRect label = form.Label1->geometry();
  EXPECT_EQ(label.right() + 1 + 7, form.Text1[0]->x());
  EXPECT_EQ(label.width(), form.Label1->sizeHint().width());
  EXPECT_EQ(label.top(), 8); // the top stays

  // A label outside the frame of its control, and an empty caption.
  auto *other = new QLabel(&form);
  other->setGeometry(0, 200, 80, 15);
  placeLabel(other, form.Check1, 30);
  EXPECT_EQ(other->width(), 0);
  EXPECT_EQ(other->x(), form.Frame1->x() + form.Check1->x() - 2);
  EXPECT_EQ(other->y(), 200);
}

TEST_F(DialogFormTest, CheckBoxesWidenToShowTheirWholeCaption) {
  form.Check1->setText(QStringLiteral("A caption much longer than the room it was given"));
  form.Check1->resize(40, form.Check1->height());
  widenToCaption(form.Check1);
  EXPECT_EQ(form.Check1->width(), form.Check1->sizeHint().width());
  EXPECT_GT(form.Check1->width(), 40);
  const int wide = form.Check1->width();
  form.Check1->setText(QStringLiteral("A"));
  widenToCaption(form.Check1);
  EXPECT_EQ(form.Check1->width(), wide) << "never narrower than placed";
}

// ---- Lists and check boxes ---------------------------------------------------------------

TEST_F(DialogFormTest, CodeRunsClickRulesOncePerChangeAsTheUserDoes) {
  form.log.clear();
  form.Combo1[1]->setListIndex(0);
  form.Combo1[1]->setText(QStringLiteral("M3"));
  form.Combo1[1]->setListIndex(-1);
  EXPECT_EQ(form.log, (std::vector<std::string>{"code M1", "code M3"}));

  // A check box shows a value other than 0 and 1 greyed, the mark of a value
  // it has no state for, and keeps it.
  EXPECT_EQ(form.Check1->checkState(), Qt::PartiallyChecked);
  EXPECT_EQ(form.Check1->Value(), 2);
  form.log.clear();
  form.Check1->setValue(2); // no change, no click
  form.Check1->setValue(1);
  form.Check1->setValue(0);
  EXPECT_EQ(form.log, (std::vector<std::string>{"check 1", "check 0"}));
  form.log.clear();
  form.Check1->click(); // the user
  EXPECT_EQ(form.Check1->Value(), 1);
  EXPECT_EQ(form.log, (std::vector<std::string>{"check 1"}));

  // Option buttons: choosing one un-chooses the others of its frame; only the
  // chosen one clicks.
  std::vector<std::string> options;
  for (int i = 0; i < 2; ++i)
    QObject::connect(form.Option1[i], &OptionButton::valueClick, [&options, i](bool byUser) {
      options.push_back(std::to_string(i) + (byUser ? " user" : " code"));
    });
  form.Option1[0]->setValue(true);
  form.Option1[1]->setValue(true);
  form.Option1[1]->setValue(true);
  EXPECT_FALSE(form.Option1[0]->Value());
  form.Option1[0]->click();
  form.Option1[0]->setValue(false);
  EXPECT_FALSE(form.Option1[0]->Value());
  EXPECT_FALSE(form.Option1[1]->Value());
  EXPECT_EQ(options, (std::vector<std::string>{"0 code", "1 code", "0 user"}));
}

// ---- Untouched controls ---------------------------------------------------------------

TEST_F(DialogFormTest, AControlCountsAsChangedOnlyWhileItShowsOtherThanWhenRemembered) {
  form.rememberShown();
  const std::vector<QWidget *> controls = {form.Text1[0], form.Text2, form.Combo1[1], form.Check1,
                                           form.Option1[0]};
  for (QWidget *control : controls)
    EXPECT_FALSE(form.changed(control)) << control->objectName().toStdString();

  form.Combo1[1]->setListIndex(2);
  form.Text2->setText(QStringLiteral("typed"));
  form.Check1->setValue(1);
  form.Option1[0]->setValue(true);
  for (QWidget *control : controls) {
    if (control != form.Text1[0]) {
      EXPECT_TRUE(form.changed(control)) << control->objectName().toStdString();
    }
  }
  EXPECT_TRUE(form.anyChanged(form.Option1));
  EXPECT_FALSE(form.anyChanged(form.Text1));

  // Back to what they showed: unchanged again, whatever happened between.
  form.Combo1[1]->setListIndex(1);
  form.Text2->setText(QString());
  form.Check1->setValue(2);
  form.Option1[0]->setValue(false);
  for (QWidget *control : controls)
    EXPECT_FALSE(form.changed(control)) << control->objectName().toStdString();

  // Untouched, a field keeps its value; changed, it takes the control's.
  int kept = 7;
  form.keepUnchanged(form.Combo1[1], kept, 9);
  EXPECT_EQ(kept, 9);
  form.Combo1[1]->setListIndex(0);
  kept = 7;
  form.keepUnchanged(form.Combo1[1], kept, 9);
  EXPECT_EQ(kept, 7);

  // A control never remembered counts as changed; one a rule of the display
  // repaired counts as changed whatever it shows.
  TextBox later(&form);
  EXPECT_TRUE(form.changed(&later));
  form.countAsChanged(form.Text1[1]);
  EXPECT_TRUE(form.changed(form.Text1[1]));
}

TEST_F(DialogFormTest, AListMarksAStoredValueItHasNoItemForUntilAChoiceIsMade) {
  DropDownList *list = form.Combo1[1];
  form.log.clear();
  list->markStoredValue(QStringLiteral("! 12"), QStringLiteral("stored 12"));
  EXPECT_TRUE(list->isMarked());
  EXPECT_EQ(list->ListIndex(), -1);
  EXPECT_EQ(list->Text(), QString());
  EXPECT_EQ(list->markedValue(), QStringLiteral("! 12"));
  EXPECT_EQ(list->placeholderText(), QStringLiteral("! 12"));
  EXPECT_EQ(list->toolTip(), QStringLiteral("stored 12"));
  EXPECT_TRUE(form.log.empty()) << "a mark runs no click rule";
  form.rememberShown();
  EXPECT_FALSE(form.changed(list));

  // The user's choice ends the mark and is a change.
  show();
  list->setFocus();
  form.log.clear();
  list->showPopup();
  QTest::keyClick(list->view(), Qt::Key_Down);
  QTest::keyClick(list->view(), Qt::Key_Return);
  EXPECT_FALSE(list->isMarked());
  EXPECT_EQ(list->ListIndex(), 0);
  EXPECT_EQ(list->toolTip(), QString());
  const auto clicks = std::count_if(form.log.begin(), form.log.end(), [](const std::string &e) {
    return e.starts_with("user") || e.starts_with("code");
  });
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(form.log.back(), "user M1");
  EXPECT_TRUE(form.changed(list));

  // A repair shows an item and counts as changed until the list shows a
  // stored value again.
  list->showRepair(2);
  form.rememberShown();
  EXPECT_TRUE(list->showsRepair());
  EXPECT_EQ(list->Text(), QStringLiteral("M3"));
  EXPECT_TRUE(form.changed(list));
  list->markStoredValue(QStringLiteral("! 9"), QString());
  EXPECT_FALSE(list->showsRepair());
  list->Clear();
  EXPECT_FALSE(list->isMarked());
}

TEST(OkRepairs, TheTableNamesControlsArraysAndRangesOfIndexes) {
  using K = OkRepairKind;
  EXPECT_NE(okRepairOf(QStringLiteral("FrmOption"), QStringLiteral("Combo1(25)"), K::ListItem),
            nullptr);
  EXPECT_EQ(okRepairOf(QStringLiteral("FrmOption"), QStringLiteral("Combo1(24)"), K::ListItem),
            nullptr);
  EXPECT_NE(okRepairOf(QStringLiteral("FrmScan"), QStringLiteral("Combo1(12)"), K::ListItem),
            nullptr);
  EXPECT_NE(okRepairOf(QStringLiteral("Frm5Tone"), QStringLiteral("Combo1(4)"), K::ListItem),
            nullptr);
  EXPECT_NE(okRepairOf(QStringLiteral("Frm5Tone"), QStringLiteral("Combo1(12)"), K::ListItem),
            nullptr);
  EXPECT_EQ(okRepairOf(QStringLiteral("Frm5Tone"), QStringLiteral("Combo1(2)"), K::ListItem),
            nullptr);
  EXPECT_EQ(okRepairOf(QStringLiteral("Frm5Tone"), QStringLiteral("Combo1(13)"), K::ListItem),
            nullptr);
  EXPECT_EQ(okRepairOf(QStringLiteral("FrmScan"), QStringLiteral("Combo11(2)"), K::ListItem),
            nullptr);
  EXPECT_NE(okRepairOf(QStringLiteral("FrmCHEdit"), QStringLiteral("Text2"), K::AtOk), nullptr);
  EXPECT_EQ(okRepairOf(QStringLiteral("FrmCHEdit"), QStringLiteral("Text2"), K::ListItem), nullptr);
  EXPECT_EQ(okRepairOf(QStringLiteral("FrmCHEdit"), QStringLiteral("Combo1(0)"), K::ListItem),
            nullptr);
  // A control of a form the table does not name.
  SampleForm other;
  EXPECT_EQ(okRepairOf(other.Combo1[1], K::ListItem), nullptr);
}

// ---- Text boxes ------------------------------------------------------------------------

TEST_F(DialogFormTest, TheCharacterRuleRewritesTypedPastedDroppedAndComposedText) {
  show();
  TextBox *box = form.Text1[0];
  box->setFocus();
  QTest::keyClicks(box, QStringLiteral("1a-g"));
  EXPECT_EQ(box->text(), QStringLiteral("1A"));

  QApplication::clipboard()->setText(QStringLiteral("bc-xyz f!"));
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier); // the clipboard keys do nothing
  EXPECT_EQ(box->text(), QStringLiteral("1A"));
  box->insertFiltered(QApplication::clipboard()->text()); // the context menu's paste
  EXPECT_EQ(box->text(), QStringLiteral("1ABCF"));

  // (Dropping takes the same way: TextBoxTest.)
  box->clear();
  QInputMethodEvent compose;
  compose.setCommitString(QStringLiteral("e二f"));
  QApplication::sendEvent(box, &compose);
  EXPECT_EQ(box->text(), QStringLiteral("EF"));
}

TEST_F(DialogFormTest, AByteLimitStopsTypingButNeverCutsWhatTheFormSets) {
  show();
  TextBox *box = form.Text1[1];
  box->setMaxBytes(24);
  const QString stored = QStringLiteral("0123456789ABCDEF0123456789ABCDEF01234567");
  box->setText(stored);
  EXPECT_EQ(box->text(), stored); // all 40 characters
  box->setFocus();
  box->end(false);
  QTest::keyClick(box, Qt::Key_A);
  EXPECT_EQ(box->text(), stored);
  box->insertFiltered(QStringLiteral("FF"));
  EXPECT_EQ(box->text(), stored);
  QTest::keyClick(box, Qt::Key_Backspace);
  EXPECT_EQ(box->text().size(), 39);
}

TEST_F(DialogFormTest, ABoxSelectsItsWholeTextOnFocusAlsoAfterAMouseClick) {
  show();
  form.Text1[0]->setText(QStringLiteral("12345"));
  form.Text1[1]->setText(QStringLiteral("67890"));
  form.Text1[0]->setFocus();
  QTest::mouseClick(form.Text1[1], Qt::LeftButton, {}, QPoint(4, 5));
  EXPECT_TRUE(form.Text1[1]->hasFocus());
  EXPECT_EQ(form.Text1[1]->selectedText(), QStringLiteral("67890"));
  // A click into the box that has the focus places the cursor as usual.
  QTest::mouseClick(form.Text1[1], Qt::LeftButton, {}, QPoint(4, 5));
  EXPECT_EQ(form.Text1[1]->selectedText(), QString());
  QTest::keyClick(form.Text1[1], Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_TRUE(form.Text1[0]->hasFocus());
  EXPECT_EQ(form.Text1[0]->selectedText(), QStringLiteral("12345"));
}

TEST_F(DialogFormTest, ALostFocusRuleWithAMessageRunsOnceAndKeepsTheFocus) {
  // Each box takes the focus the way a real one does: the dialog loses it
  // and gets it back. Both boxes have the rule; a naive lost-focus event
  // would bounce between them without end. The dialog gets the focus back
  // as the box closes, or a moment later.
  boxes.takeFocus(true);
  show();
  for (const bool late : {false, true}) {
    SCOPED_TRACE(late ? "focus back late" : "focus back at once");
    boxes.focusBackLate(late);
    boxes.clear();
    form.Text1[0]->setFocus();
    form.log.clear();
    QTest::keyClick(form.Text1[0], Qt::Key_Tab);
    settle();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    settle();
    EXPECT_EQ(form.log, (std::vector<std::string>{"lost 0"}));
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Own ID must have 5 digits")});
    EXPECT_TRUE(form.Text1[0]->hasFocus());
  }

  // The window losing the focus to another window runs no rule.
  form.log.clear();
  boxes.clear();
  QWidget elsewhere;
  elsewhere.show();
  elsewhere.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  EXPECT_TRUE(form.log.empty());

  // With five characters the focus moves on.
  form.Text1[0]->setText(QStringLiteral("12345"));
  QTest::keyClick(form.Text1[0], Qt::Key_Tab);
  EXPECT_EQ(form.log, (std::vector<std::string>{"lost 0"}));
  EXPECT_TRUE(form.Text1[1]->hasFocus());
  EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(DialogFormTest, AClickThatALostFocusRuleRefusesGoesNowhere) {
  // The press moves the focus, the rule takes it back: the press and its
  // release reach neither the button nor the list, and the rule speaks once.
  // Also where the dialog is active again only after the box has returned
  // (a window manager activates the box's owner a moment later): the rule's
  // setFocus then names the box before the window has the focus.
  boxes.takeFocus(true);
  show();
  for (const bool late : {false, true}) {
    SCOPED_TRACE(late ? "focus back late" : "focus back at once");
    boxes.focusBackLate(late);
    boxes.clear();
    form.Text1[0]->setText(QStringLiteral("12"));
    form.Text1[0]->setFocus();
    form.log.clear();
    QTest::mouseClick(form.CommandOK, Qt::LeftButton);
    settle();
    EXPECT_EQ(form.log, (std::vector<std::string>{"lost 0"}));
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Own ID must have 5 digits")});
    ASSERT_TRUE(form.isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_TRUE(form.Text1[0]->hasFocus());
    form.log.clear();
    QTest::mouseClick(form.Combo1[1], Qt::LeftButton);
    settle();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_FALSE(form.Combo1[1]->isDroppedDown());
    EXPECT_TRUE(form.Text1[0]->hasFocus());
  }

  // Once the box lets go, the next click acts as ever.
  form.Text1[0]->setText(QStringLiteral("12345"));
  form.log.clear();
  QTest::mouseClick(form.CommandOK, Qt::LeftButton);
  EXPECT_EQ(form.log, (std::vector<std::string>{"lost 0", "OK"}));
}

TEST_F(DialogFormTest, AButtonsAccessKeyRunsTheLostFocusRuleFirstAsItsClickDoes) {
  boxes.takeFocus(true);
  form.CommandOK->setText(QStringLiteral("&OK"));
  show();
  form.Text1[0]->setFocus();
  form.log.clear();
  QTest::keyClick(form.Text1[0], Qt::Key_O, Qt::AltModifier);
  // Past the button's animated click, had there been one, and past whatever
  // else the key left pending.
  EXPECT_TRUE(QTest::qWaitFor([this] { return !form.CommandOK->isDown(); }, 20000));
  runPendingEvents();
  EXPECT_EQ(form.log, (std::vector<std::string>{"lost 0"}));
  EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Own ID must have 5 digits")});
  EXPECT_TRUE(form.Text1[0]->hasFocus());
  EXPECT_TRUE(form.isVisible());

  form.Text1[0]->setText(QStringLiteral("12345"));
  form.log.clear();
  QTest::keyClick(form.Text1[0], Qt::Key_O, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([this] { return form.log.size() == 2; }, 20000));
  EXPECT_EQ(form.log, (std::vector<std::string>{"lost 0", "OK"}));
}

// ---- Keys and closing ----------------------------------------------------------------------

TEST_F(DialogFormTest, EnterMovesOnWhereTheFormSaysSoAndNeverPressesOK) {
  show();
  form.Text1[0]->setText(QStringLiteral("12345"));
  form.Text1[1]->setText(QStringLiteral("67890"));
  // Enter as Tab on a box, a list and a check box, alike.
  const struct {
    QWidget *from;
    QWidget *to;
  } steps[] = {{form.Text1[0], form.Text1[1]},
               {form.Combo1[1], form.Check1},
               {form.Check1, form.Option1[0]}};
  for (const auto &step : steps) {
    step.from->setFocus();
    QTest::keyClick(step.from, Qt::Key_Return);
    settle();
    EXPECT_TRUE(step.to->hasFocus()) << step.from->objectName().toStdString();
  }
  EXPECT_EQ(form.Check1->Value(), 2); // Enter did not tick it

  // A box without the rule: Enter does nothing, and no button is default.
  form.log.clear();
  form.Text2->setFocus();
  QTest::keyClick(form.Text2, Qt::Key_Return);
  settle();
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.log.empty());
  EXPECT_FALSE(form.CommandOK->isDefault());
  EXPECT_FALSE(form.CommandOK->autoDefault());
  // Enter on a focused button presses that button only.
  form.CommandCancel->setFocus();
  EXPECT_FALSE(form.CommandCancel->isDefault());
  form.refuseCancel = true;
  QTest::keyClick(form.CommandCancel, Qt::Key_Return);
  EXPECT_EQ(form.log, (std::vector<std::string>{"Cancel"}));
  form.CommandOK->setFocus();
  QTest::keyClick(form.CommandOK, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(form.log, (std::vector<std::string>{"Cancel", "OK"}));
  EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(DialogFormTest, EscapeAndTheCloseButtonAreTheFormsCancel) {
  show();
  form.Text2->setFocus();
  QTest::keyClick(form.Text2, Qt::Key_Escape);
  EXPECT_EQ(form.log.back(), "Cancel");
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Rejected);

  // The title-bar close runs the same handler; one that keeps the dialog
  // open keeps it open.
  form.log.clear();
  form.refuseCancel = true;
  show();
  EXPECT_FALSE(form.close());
  EXPECT_TRUE(form.isVisible());
  form.refuseCancel = false;
  EXPECT_TRUE(form.close());
  EXPECT_EQ(form.log, (std::vector<std::string>{"Cancel", "Cancel"}));

  // Where the form says Escape does nothing, it does nothing.
  form.log.clear();
  form.setEscapeCancels(false);
  show();
  QTest::keyClick(&form, Qt::Key_Escape);
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.log.empty());
}

// ---- Tabs --------------------------------------------------------------------------------------

TEST(TabControl, TabsAreNumberedPagesAndAChangeClicksWithThePreviousTab) {
  TabControl tabs;
  tabs.setTabCount(2);
  tabs.setTabCaption(0, QStringLiteral("Encode"));
  tabs.setTabCaption(1, QStringLiteral("Decode"));
  std::vector<int> clicks;
  QObject::connect(&tabs, &TabControl::click, [&](int previous) { clicks.push_back(previous); });
  EXPECT_EQ(tabs.Tab(), 0);
  ASSERT_NE(tabs.page(1), nullptr);
  EXPECT_EQ(tabs.page(2), nullptr);
  tabs.setTab(1);
  tabs.setTab(1);
  tabs.setTab(0);
  EXPECT_EQ(tabs.TabCaption(1), QStringLiteral("Decode"));
  EXPECT_EQ(clicks, (std::vector<int>{0, 1}));
}

// ---- Seams
// ----------------------------------------------------------------------------------------

TEST(DialogSeam, AScriptAnswersInTheDialogsPlaceUntilItEnds) {
  using Seam = DialogSeam<std::optional<QString>(QWidget *, const QString &)>;
  Seam seam([](QWidget *, const QString &) -> std::optional<QString> { return std::nullopt; });
  EXPECT_EQ(seam.open(nullptr, QStringLiteral("A")), std::nullopt);
  {
    auto script = seam.script([](QWidget *, const QString &separator) -> std::optional<QString> {
      return QStringLiteral("120") + separator + QStringLiteral("345");
    });
    EXPECT_EQ(seam.open(nullptr, QStringLiteral("A")), QStringLiteral("120A345"));
  }
  EXPECT_EQ(seam.open(nullptr, QStringLiteral("A")), std::nullopt);
}
