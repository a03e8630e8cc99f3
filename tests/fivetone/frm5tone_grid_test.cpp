// The 5-Tone dialog's call list edited in place, as the user works it: the
// floating editors, their commits and Enter moves, the reset of a special
// call, scrolling, and the own-ID box's leave check.

#include "frm5tone_support.h"

#include "fivetone/standards.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

namespace {

class Frm5ToneGridTest : public Frm5ToneTest {
protected:
  // The editor is over its cell, wholly in sight.
  void expectOver(QWidget *editor, int row, int col) {
    SCOPED_TRACE(editor->objectName().toStdString() + " over " + std::to_string(row) + "," +
                 std::to_string(col));
    EXPECT_FALSE(editor->isHidden());
    const QRect cellRect = form->MSHFlexGrid1->cellRectIn(row, col, form.get());
    EXPECT_EQ(editor->geometry().topLeft(), cellRect.topLeft());
    EXPECT_EQ(editor->width(), cellRect.width());
    EXPECT_TRUE(editor->mask().isEmpty()); // nothing cut away
    EXPECT_EQ(form->CurTone5Row, row);
    EXPECT_EQ(form->CurTone5Col, col);
  }
  void enter(QWidget *editor) {
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
  }
  int visibleEditors() const {
    int n = 0;
    for (QWidget *w : {static_cast<QWidget *>(form->Text3), static_cast<QWidget *>(form->Combo2),
                       static_cast<QWidget *>(form->Combo3), static_cast<QWidget *>(form->Text6)})
      n += w->isHidden() ? 0 : 1;
    return n;
  }
};

TEST_F(Frm5ToneGridTest, TheEditorsWalkTheRowsWithEnterAndCommitEachCell) {
  setEntry(0, "123");
  Frm5Tone &f = open();
  clickCell(2, 2);
  expectOver(f.Text3, 2, 2);
  EXPECT_TRUE(f.Text3->hasFocus());
  QTest::keyClicks(f.Text3, "11111");
  enter(f.Text3);
  // Stored with the repeat digit; its standard next.
  EXPECT_EQ(str(code(edit().CallList[1])), "1E1E1");
  EXPECT_EQ(edit().CallList[1].DigitCount, 5);
  EXPECT_EQ(edit().CallList[1].Empty, 0);
  EXPECT_EQ(str(cell(2, 2)), "1E1E1");
  expectOver(f.Combo2, 2, 3);
  EXPECT_EQ(str(f.Combo2->Text()), "ZVEI1");
  EXPECT_TRUE(f.Combo2->hasFocus());
  enter(f.Combo2);
  expectOver(f.Combo3, 2, 4);
  EXPECT_EQ(str(f.Combo3->Text()), "70");
  enter(f.Combo3); // to the code of the next row
  expectOver(f.Text3, 3, 2);
  EXPECT_EQ(str(f.Text3->text()), "");
  enter(f.Text3); // an empty code goes down the column
  expectOver(f.Text3, 4, 2);
  EXPECT_EQ(edit().CallList[2].Empty, 1);
  EXPECT_EQ(visibleEditors(), 1);

  // The name editor takes no "\" or "~"; its Enter leaves no editor open.
  clickCell(2, 5);
  expectOver(f.Text6, 2, 5);
  QTest::keyClicks(f.Text6, "A\\B~Cdefgh");
  EXPECT_EQ(str(f.Text6->text()), "ABCdefg");
  enter(f.Text6);
  EXPECT_EQ(visibleEditors(), 0);
  EXPECT_EQ(f.MSHFlexGrid1->Row(), 3);
  EXPECT_EQ(f.MSHFlexGrid1->Col(), 1);
  EXPECT_EQ(edit().CallList[1].Name.text(), "ABCdefg");
  EXPECT_EQ(str(cell(2, 5)), "ABCdefg");

  // From the last row back to the first; the grid scrolls under the editor.
  clickCell(100, 2);
  expectOver(f.Text3, 100, 2);
  enter(f.Text3);
  expectOver(f.Text3, 1, 2);
  EXPECT_EQ(str(f.Text3->text()), "123");
  EXPECT_TRUE(install.box.texts().isEmpty());
}

TEST_F(Frm5ToneGridTest, TheCodeEditorTakesToneDigitsOnlyUpToFortyAndTheOwnIdDigitsOnly) {
  Frm5Tone &f = open();
  QTest::keyClicks(f.Text2, "1a2-3");
  EXPECT_EQ(str(f.Text2->text()), "123");
  f.Text2->setText(QStringLiteral("12345"));
  QTest::keyClick(f.Text2, Qt::Key_Return);
  settle();
  EXPECT_TRUE(f.Combo1[Frm5Tone::cboStandard]->hasFocus());
  clickCell(1, 2);
  QTest::keyClicks(f.Text3, "ab-Gf");
  EXPECT_EQ(str(f.Text3->text()), "ABF");
  QTest::keyClicks(f.Text3, QString(45, QLatin1Char('1')));
  EXPECT_EQ(f.Text3->text().size(), 40);
  // Pasted text passes the same rules.
  f.Text3->clear();
  f.Text3->insertFiltered(QStringLiteral("ab-g1"));
  EXPECT_EQ(str(f.Text3->text()), "AB1");
  f.Text2->clear();
  f.Text2->insertFiltered(QStringLiteral("1x2345678"));
  EXPECT_EQ(str(f.Text2->text()), "12345");
  f.Text5->setFocus();
  QTest::keyClicks(f.Text5, "12abcdefg3456789");
  EXPECT_EQ(str(f.Text5->text()), "12ABCDEF3456");
}

TEST_F(Frm5ToneGridTest, PlacingTheStandardEditorKeepsThePeriodAndAChoiceGivesTheDefault) {
  setEntry(0, "123");
  entry(0).Period = 40;
  entry(0).Standard = 0;
  Frm5Tone &f = open();
  clickCell(1, 3);
  expectOver(f.Combo2, 1, 3);
  EXPECT_EQ(f.Text1->toPlainText().section(QLatin1Char('\n'), 0, 0), "ZVEI1");
  EXPECT_EQ(str(cell(1, 4)), "40");
  EXPECT_EQ(edit().CallList[0].Period, 40);
  // The user picks EIA.
  QTest::keyClick(f.Combo2, Qt::Key_End);
  EXPECT_EQ(str(f.Combo2->Text()), "EIA");
  EXPECT_EQ(str(cell(1, 4)), "33");
  EXPECT_EQ(edit().CallList[0].Period, 33);
  EXPECT_EQ(f.Text1->toPlainText().section(QLatin1Char('\n'), 0, 0), "EIA");
  enter(f.Combo2);
  EXPECT_EQ(edit().CallList[0].Standard, 14);
  EXPECT_EQ(str(cell(1, 3)), "EIA");

  // A standard committed on a row whose period cell is empty gives it 70.
  clickCell(1, 3);
  f.MSHFlexGrid1->setTextMatrix(1, 4, QString());
  f.Combo2->setListIndex(1);
  clickCell(1, 5);
  EXPECT_EQ(str(cell(1, 4)), "70");
  EXPECT_EQ(edit().CallList[0].Period, 70);
}

TEST_F(Frm5ToneGridTest, ASpecialRowKeepsItsCodeCellUntilAResetAndAPttIdRowEditsTheRest) {
  setEntry(0, "E612345"); // row 1: PTT-ID
  entry(0).Standard = 9;
  entry(0).Period = 40;
  entry(0).Name.assign("Base");
  setEntry(1, "456");
  Frm5Tone &f = open();
  clickCell(2, 2);
  QTest::keyClicks(f.Text3, "789");
  // The code cell of a special row: nothing happens, the editor stays.
  clickCell(1, 2);
  expectOver(f.Text3, 2, 2);
  EXPECT_EQ(str(code(edit().CallList[1])), "456");

  // Its standard, period and name take their editors.
  clickCell(1, 3);
  expectOver(f.Combo2, 1, 3);
  EXPECT_EQ(str(code(edit().CallList[1])), "789");
  // A row without a code has none: the cell left is committed, the editor
  // stays on it.
  clickCell(3, 4);
  expectOver(f.Combo2, 1, 3);

  // The reset asks; Cancel changes nothing.
  install.box.answer(platform::MsgResult::Cancel);
  f.MSHFlexGrid1->setCurrentCell(1, 2);
  f.MSHFlexGrid1_DblClick();
  ASSERT_EQ(install.box.shown().size(), 1u);
  EXPECT_EQ(str(install.box.shown()[0].text), "Reset Special Call of this channel,OK or Not?");
  EXPECT_EQ(install.box.shown()[0].buttons, platform::MsgButtons::OkCancel);
  EXPECT_EQ(install.box.shown()[0].icon, platform::MsgIcon::None);
  EXPECT_EQ(str(cell(1, 1)), "PTTID");
  EXPECT_EQ(edit().CallList[0].Empty, 0);

  // OK: an entry without a code, the rest kept, the empty code editor on it.
  install.box.answer(platform::MsgResult::Ok);
  f.MSHFlexGrid1_DblClick();
  const Tone5CodeType &e = edit().CallList[0];
  EXPECT_EQ(e.Empty, 1);
  EXPECT_EQ(e.DigitCount, 0);
  EXPECT_EQ(str(code(e)), "");
  EXPECT_EQ(e.Standard, 9);
  EXPECT_EQ(e.Period, 40);
  EXPECT_EQ(e.Name.text(), "Base");
  EXPECT_EQ(str(cell(1, 1)), "");
  EXPECT_EQ(str(cell(1, 2)), "");
  expectOver(f.Text3, 1, 2);
  EXPECT_EQ(str(f.Text3->text()), "");

  // A double click elsewhere than a special code cell asks nothing.
  install.box.clear();
  f.MSHFlexGrid1_DblClick();
  clickCell(2, 3);
  f.MSHFlexGrid1_DblClick();
  EXPECT_TRUE(install.box.texts().isEmpty());
}

TEST_F(Frm5ToneGridTest, ADoubleClickOfTheMouseOnADataMessageOffersTheReset) {
  setEntry(2, "E1E2345E4849"); // row 3
  Frm5Tone &f = open();
  install.box.answer(platform::MsgResult::Ok);
  kt36::platform::FlexGrid *grid = f.MSHFlexGrid1;
  grid->showCell(3, 2);
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                     grid->viewport()->mapFrom(grid, grid->cellRect(3, 2).center()));
  settle();
  EXPECT_EQ(install.box.texts(),
            QStringList{QStringLiteral("Reset Special Call of this channel,OK or Not?")});
  EXPECT_EQ(edit().CallList[2].Empty, 1);
  EXPECT_EQ(str(cell(3, 1)), "");
  EXPECT_EQ(str(cell(3, 2)), "");
  expectOver(f.Text3, 3, 2);
}

TEST_F(Frm5ToneGridTest, ScrollingEndsTheEditAndNeverLeavesAnEditorOverAnotherCell) {
  setEntry(1, "456");
  Frm5Tone &f = open();
  clickCell(2, 2);
  QTest::keyClicks(f.Text3, "55");
  QScrollBar *bar = f.MSHFlexGrid1->verticalScrollBar();
  bar->setValue(bar->maximum());
  settle();
  EXPECT_EQ(visibleEditors(), 0);
  EXPECT_EQ(f.CurTone5Row, 0);
  EXPECT_EQ(str(code(edit().CallList[1])), "5E");
  EXPECT_EQ(str(cell(2, 2)), "5E");

  // The same cell clicked again: its editor anew, with the committed code.
  clickCell(2, 2);
  expectOver(f.Text3, 2, 2);
  EXPECT_EQ(str(f.Text3->text()), "5E");

  // Keys that take the current cell out of sight: the grid scrolls first,
  // the editor lands on the new cell.
  clickCell(2, 4);
  for (int i = 0; i < 30; ++i) {
    QWidget *open = f.Combo3->isHidden() ? static_cast<QWidget *>(f.Text3) : f.Combo3;
    enter(open);
  }
  const int row = f.MSHFlexGrid1->Row();
  EXPECT_GT(row, 12);
  expectOver(f.Text3, row, 2);
  EXPECT_GT(bar->value(), 0);
}

TEST_F(Frm5ToneGridTest, AClickOnThePartlyVisibleLastRowOpensTheEditorThereForWhatIsTyped) {
  // Every entry holds a code, so that each column has its editor.
  for (int k = 0; k < kCallListEntries; ++k)
    setEntry(k, "1");
  const struct {
    int col;
    const char *typed;
    const char *stored; // the entry's code or name after OK
  } cases[] = {
      {Frm5Tone::kCodeCol, "789", "789"},
      {Frm5Tone::kCodeCol, "11", "1E"},
      {Frm5Tone::kNameCol, "Ab1", "Ab1"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.col) + " " + c.typed);
    Frm5Tone &f = open();
    platform::FlexGrid *grid = f.MSHFlexGrid1;
    // The last row in sight, cut by the grid's bottom edge.
    const QRect area = grid->scrollingArea();
    int row = 0;
    for (int r = 1; r < grid->Rows() && row == 0; ++r) {
      const QRect cellRect = grid->cellRect(r, c.col);
      if (cellRect.top() <= area.bottom() && cellRect.bottom() > area.bottom())
        row = r;
    }
    ASSERT_GT(row, 0);
    const QRect shown = grid->cellRect(row, c.col);
    const QPoint at((shown.left() + shown.right()) / 2, (shown.top() + area.bottom()) / 2);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->viewport()->mapFrom(grid, at));
    // Whatever the grid still does after the click (it brings the row into
    // view) happens before the user types.
    QTest::qWait(QApplication::doubleClickInterval() + 200);
    EXPECT_TRUE(area.contains(grid->cellRect(row, c.col)));
    QWidget *editor = c.col == Frm5Tone::kCodeCol ? static_cast<QWidget *>(f.Text3) : f.Text6;
    expectOver(editor, row, c.col);
    EXPECT_TRUE(editor->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), c.typed);
    QTest::mouseClick(f.CommandOK, Qt::LeftButton);
    settle();
    ASSERT_FALSE(f.isVisible());
    const Tone5CodeType &e = entry(row - 1);
    EXPECT_EQ(c.col == Frm5Tone::kCodeCol ? str(code(e)) : e.Name.text(), c.stored);
    EXPECT_EQ(str(cell(row, c.col)), c.stored);
  }
}

// ---- The own-ID box --------------------------------------------------------------------

TEST_F(Frm5ToneGridTest, AShortOwnIdSaysSoOnceWhenLeftAndNeverTrapsTheUser) {
  install.box.takeFocus(true);
  const QString message = QStringLiteral("The ID must be 5 characters long.");
  Frm5Tone &f = open();
  f.Text2->setFocus();
  f.Text2->setText(QStringLiteral("1234"));

  // Leaving it for another control: the message once, the focus back.
  QTest::keyClick(f.Text2, Qt::Key_Tab);
  settle();
  EXPECT_EQ(install.box.texts(), QStringList{message});
  EXPECT_TRUE(f.Text2->hasFocus());
  EXPECT_EQ(str(edit().OwnId.asciiText()), "12345");

  // A click into the grid: one message, and the click goes no further.
  install.box.clear();
  clickCell(3, 2);
  settle();
  EXPECT_EQ(install.box.texts(), QStringList{message});
  EXPECT_TRUE(f.Text2->hasFocus());
  EXPECT_TRUE(f.Text3->isHidden());
  EXPECT_NE(f.MSHFlexGrid1->Row(), 3);

  // The same when the dialog gets the focus back only after the box has
  // gone, as under a window system: no editor opens behind the message.
  install.box.clear();
  install.box.focusBackLate(true);
  clickCell(4, 2);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  settle();
  install.box.focusBackLate(false);
  EXPECT_EQ(install.box.texts(), QStringList{message});
  EXPECT_TRUE(f.Text2->hasFocus());
  EXPECT_TRUE(f.Text3->isHidden());
  EXPECT_NE(f.MSHFlexGrid1->Row(), 4);

  // OK checks the own ID itself: one message.
  install.box.clear();
  QTest::mouseClick(f.CommandOK, Qt::LeftButton);
  settle();
  EXPECT_EQ(install.box.texts(), QStringList{message});
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(f.Text2->hasFocus());

  // Cancel closes without a word.
  install.box.clear();
  QTest::mouseClick(f.CommandCancel, Qt::LeftButton);
  settle();
  EXPECT_TRUE(install.box.texts().isEmpty());
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.result(), QDialog::Rejected);

  // And so do Escape and the close button.
  for (int how = 0; how < 2; ++how) {
    Frm5Tone &g = open();
    g.Text2->setFocus();
    g.Text2->setText(QStringLiteral("12"));
    if (how == 0)
      QTest::keyClick(g.Text2, Qt::Key_Escape);
    else
      g.close();
    settle();
    EXPECT_FALSE(g.isVisible()) << how;
    EXPECT_TRUE(install.box.texts().isEmpty()) << how;
  }
}

TEST_F(Frm5ToneGridTest, LeavingFiveUnchangedDigitsStoresAndShowsTheWholeDialog) {
  setEntry(0, "123");
  Frm5Tone &f = open();
  clickCell(1, 2);
  QTest::keyClicks(f.Text3, "44");
  f.Combo1[Frm5Tone::cboDelayA]->setListIndex(9);
  f.Combo6->setListIndex(3);
  f.Text2->setFocus();
  QTest::keyClick(f.Text2, Qt::Key_Tab);
  settle();
  EXPECT_TRUE(install.box.texts().isEmpty());
  EXPECT_EQ(edit().DelayA, 10);                   // stored
  EXPECT_EQ(str(code(edit().CallList[0])), "4E"); // the open code editor committed
  EXPECT_TRUE(f.Text3->isHidden());
  EXPECT_EQ(f.CurTone5Row, 0);
  EXPECT_EQ(f.CurInfoCodeID, 1); // shown again from info code 1
  EXPECT_EQ(str(f.Combo6->Text()), "1");
}

} // namespace
