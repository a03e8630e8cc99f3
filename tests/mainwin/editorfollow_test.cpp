// An open grid editor stays over its own cell while the grid scrolls (wheel,
// scroll bar, keys), the window changes size or the grid is switched away:
// only the part of the editor over the grid's scrolling area shows, and
// neither its text nor what it stores, nor where, changes.

#include "tests/mainwin/windowfixture.h"

#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <string>

namespace kt36::mainwin {
namespace {

using testing::kEditedFmRow;
using testing::kEditedSlot;
using testing::kNameColumn;
using testing::preset;

constexpr int kStepColumn = 4;

// Where a cell of the grid lies in the client area, where the editors are.
QRect cellInClient(const platform::FlexGrid &grid, int row, int col) {
  return grid.cellRect(row, col).translated(grid.geometry().topLeft());
}

// The grid's scrolling area in the client area; nothing while it is hidden.
QRect scrollingArea(const platform::FlexGrid &grid) {
  if (grid.isHidden())
    return QRect();
  const QWidget *view = grid.viewport();
  return QRect(grid.geometry().topLeft() + view->geometry().topLeft(), view->size());
}

// The part of a widget the user can see and click, in its parent.
QRegion seenPart(const QWidget *w) {
  const QRegion whole(w->rect());
  const QRegion seen = w->mask().isEmpty() ? whole : w->mask().intersected(whole);
  return seen.translated(w->pos());
}

class EditorFollowTest : public testing::GridEditTest {
protected:
  void SetUp() override {
    GridEditTest::SetUp();
    if (HasFatalFailure())
      return;
    showActive(1100, 700);
    settle();
  }

  // The editors move once the event loop has run.
  static void settle() { QCoreApplication::processEvents(); }

  void wheel(platform::FlexGrid &grid, int notches) {
    QWidget *view = grid.viewport();
    const QPointF at(view->rect().center());
    QWheelEvent event(at, view->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view, &event);
    settle();
  }

  // The editor is open over its cell, and shows exactly the part of it that
  // lies over the grid's scrolling area.
  void expectOverCell(const QWidget *editor, const platform::FlexGrid &grid, int row, int col) {
    ASSERT_FALSE(editor->isHidden()) << "the editor stays open";
    const QRect cell = cellInClient(grid, row, col);
    EXPECT_EQ(editor->pos(), cell.topLeft());
    EXPECT_EQ(editor->width(), cell.width());
    EXPECT_EQ(seenPart(editor), QRegion(editor->geometry().intersected(scrollingArea(grid))));
  }

  bool fullyInView(const QWidget *editor, const platform::FlexGrid &grid) {
    return scrollingArea(grid).contains(editor->geometry()) &&
           seenPart(editor) == QRegion(editor->geometry());
  }

  void openNameEditor(const QString &typed) {
    channels().setCurrentCell(kEditedSlot, kNameColumn);
    w->MSFlexGrid1_DblClick(frmMain::kChannelGrid);
    ASSERT_FALSE(w->TextName->isHidden());
    QTest::keyClicks(w->TextName, typed);
  }

  void openFmEditor(const QString &typed) {
    w->tvTreeView_NodeClick(QStringLiteral("N3"));
    fm().setCurrentCell(kEditedFmRow, 1);
    emit fm().click();
    ASSERT_FALSE(w->Text2->isHidden());
    QTest::keyClicks(w->Text2, typed);
    settle();
  }
};

TEST_F(EditorFollowTest, ChannelEditorScrollsWithItsCellAndStoresIntoItsSlot) {
  openNameEditor(QStringLiteral("KEEP"));
  settle();
  expectOverCell(w->TextName, channels(), kEditedSlot, kNameColumn);
  ASSERT_TRUE(fullyInView(w->TextName, channels()));

  // A notch of the wheel moves the cell up and out of the scrolling area.
  wheel(channels(), 1);
  ASSERT_GT(channels().verticalScrollBar()->value(), 0);
  expectOverCell(w->TextName, channels(), kEditedSlot, kNameColumn);
  EXPECT_TRUE(seenPart(w->TextName).isEmpty()) << "out of sight with its cell";

  // The scroll bar brings it back, and the editor with it.
  channels().verticalScrollBar()->setValue(0);
  settle();
  expectOverCell(w->TextName, channels(), kEditedSlot, kNameColumn);
  EXPECT_TRUE(fullyInView(w->TextName, channels()));

  EXPECT_EQ(w->TextName->text(), QStringLiteral("KEEP"));
  EXPECT_FALSE(IsDataChanged()) << "scrolling stores nothing";
  QTest::keyClick(w->TextName, Qt::Key_Return);
  EXPECT_EQ(channelOf(kEditedSlot).Name.asciiText(), QStringLiteral("KEEP"));
}

TEST_F(EditorFollowTest, ACellPartlyScrolledAwayShowsOnlyItsPartInTheGrid) {
  channels().setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  channels().setCurrentCell(kEditedSlot, kStepColumn);
  w->MSFlexGrid1_DblClick(frmMain::kChannelGrid);
  ASSERT_FALSE(w->ComboStep->isHidden());
  settle();
  ASSERT_TRUE(fullyInView(w->ComboStep, channels()));

  // Scrolled by a few pixels: the list is cut where the fixed header row
  // ends.
  const int above =
      cellInClient(channels(), kEditedSlot, kStepColumn).top() - scrollingArea(channels()).top();
  channels().verticalScrollBar()->setValue(above + 5);
  settle();
  expectOverCell(w->ComboStep, channels(), kEditedSlot, kStepColumn);
  const QRegion seen = seenPart(w->ComboStep);
  EXPECT_FALSE(seen.isEmpty());
  EXPECT_NE(seen, QRegion(w->ComboStep->geometry()));
  EXPECT_EQ(seen.boundingRect().top(), scrollingArea(channels()).top());
}

TEST_F(EditorFollowTest, FmEditorFollowsWheelScrollBarAndKeys) {
  openFmEditor(QStringLiteral("95"));
  expectOverCell(w->Text2, fm(), kEditedFmRow, 1);

  wheel(fm(), 2);
  ASSERT_GT(fm().verticalScrollBar()->value(), 0);
  expectOverCell(w->Text2, fm(), kEditedFmRow, 1);
  EXPECT_TRUE(seenPart(w->Text2).isEmpty());

  fm().verticalScrollBar()->setValue(fm().verticalScrollBar()->maximum());
  settle();
  expectOverCell(w->Text2, fm(), kEditedFmRow, 1);
  EXPECT_EQ(w->Text2->text(), QStringLiteral("95"));
  EXPECT_EQ(preset(kEditedFmRow - 1).Used, 0) << "scrolling stores nothing";

  fm().verticalScrollBar()->setValue(0);
  settle();
  EXPECT_TRUE(fullyInView(w->Text2, fm()));

  // The keys move the current cell: the text goes into its own preset and
  // the editor stands on the new cell, in view.
  fm().setFocus();
  QTest::keyClick(&fm(), Qt::Key_PageDown);
  settle();
  EXPECT_EQ(preset(kEditedFmRow - 1).Frequency.raw(), "00950000");
  ASSERT_GT(fm().Row(), kEditedFmRow);
  expectOverCell(w->Text2, fm(), fm().Row(), 1);
  EXPECT_TRUE(fullyInView(w->Text2, fm()));
}

TEST_F(EditorFollowTest, EditorsFollowANewWindowSize) {
  openFmEditor(QStringLiteral("95"));
  fm().verticalScrollBar()->setValue(fm().verticalScrollBar()->maximum());
  settle();
  ASSERT_TRUE(seenPart(w->Text2).isEmpty());

  // The layout puts the FM editor over the current cell; out of sight it
  // stays all the same.
  w->resize(1000, 600);
  settle();
  expectOverCell(w->Text2, fm(), kEditedFmRow, 1);
  EXPECT_TRUE(seenPart(w->Text2).isEmpty());

  w->tvTreeView_NodeClick(QStringLiteral("N1"));
  openNameEditor(QStringLiteral("AB"));
  settle();
  w->resize(700, 500);
  settle();
  expectOverCell(w->TextName, channels(), kEditedSlot, kNameColumn);
  w->resize(1100, 700);
  settle();
  expectOverCell(w->TextName, channels(), kEditedSlot, kNameColumn);
  EXPECT_TRUE(fullyInView(w->TextName, channels()));
  EXPECT_EQ(w->TextName->text(), QStringLiteral("AB"));
}

TEST_F(EditorFollowTest, AChannelEditorLeftOpenIsOutOfSightWhileAnotherGridShows) {
  openNameEditor(QStringLiteral("WAIT"));
  settle();
  w->tvTreeView_NodeClick(QStringLiteral("N3"));
  settle();
  EXPECT_FALSE(w->TextName->isHidden());
  EXPECT_TRUE(seenPart(w->TextName).isEmpty()) << "it must not stand over the FM grid";

  w->tvTreeView_NodeClick(QStringLiteral("N1"));
  settle();
  expectOverCell(w->TextName, channels(), kEditedSlot, kNameColumn);
  EXPECT_TRUE(fullyInView(w->TextName, channels()));
  EXPECT_EQ(w->TextName->text(), QStringLiteral("WAIT"));
}

TEST_F(EditorFollowTest, TheEditMenuBringsTheCurrentCellIntoViewBeforeOpeningIt) {
  channels().setCurrentCell(kEditedSlot, kNameColumn);
  channels().verticalScrollBar()->setValue(channels().verticalScrollBar()->maximum());
  settle();
  w->mnuEditCH->trigger();
  settle();
  expectOverCell(w->TextName, channels(), kEditedSlot, kNameColumn);
  EXPECT_TRUE(fullyInView(w->TextName, channels()));
}

TEST_F(EditorFollowTest, TheEditMenuBringsTheChannelGridBackBeforeOpeningAnEditor) {
  // Typing into an editor of a grid that is not shown would change a channel
  // the user cannot see.
  channels().setCurrentCell(kEditedSlot, kNameColumn);
  w->tvTreeView_NodeClick(QStringLiteral("N3"));
  settle();
  ASSERT_TRUE(channels().isHidden());
  w->mnuEditCH->trigger();
  settle();
  EXPECT_FALSE(channels().isHidden());
  EXPECT_TRUE(fm().isHidden());
  EXPECT_EQ(w->tvTreeView->selectedKey(), QStringLiteral("N1"));
  expectOverCell(w->TextName, channels(), kEditedSlot, kNameColumn);
  EXPECT_TRUE(fullyInView(w->TextName, channels()));
}

} // namespace
} // namespace kt36::mainwin
