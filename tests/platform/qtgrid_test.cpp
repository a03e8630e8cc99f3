#include "platform/qtgrid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using kt36::platform::EditorCellFollower;
using kt36::platform::FlexGrid;
using kt36::platform::GridAlign;
using kt36::platform::placeEditorOverCell;

namespace {

// A grid in a shown window, with every event it raised recorded in order.
class GridFixture : public ::testing::Test {
protected:
  void SetUp() override {
    window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(window.get());
    grid = new FlexGrid(window.get());
    other = new QLineEdit(window.get());
    layout->addWidget(grid);
    layout->addWidget(other);
    grid->setRows(30);
    grid->setCols(5);
    window->resize(500, 300);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QObject::connect(grid, &FlexGrid::enterCell, [this] {
      events.push_back(
          QStringLiteral("enter %1,%2").arg(grid->Row()).arg(grid->Col()).toStdString());
    });
    QObject::connect(grid, &FlexGrid::click, [this] { events.push_back("click"); });
    QObject::connect(grid, &FlexGrid::dblClick, [this] { events.push_back("dblclick"); });
    QObject::connect(grid, &FlexGrid::keyDown, [this](int &code, int shift) {
      events.push_back(QStringLiteral("down %1 %2").arg(code).arg(shift).toStdString());
      if (code == swallowKeyCode)
        code = 0;
    });
    QObject::connect(grid, &FlexGrid::keyPress, [this](int &ascii) {
      events.push_back(QStringLiteral("press %1").arg(ascii).toStdString());
    });
  }

  QPoint centreOf(int row, int col) const { return grid->cellRect(row, col).center(); }
  // Mouse positions of the body cells are viewport positions.
  QPoint viewportPoint(int row, int col) const {
    return grid->viewport()->mapFrom(grid, centreOf(row, col));
  }

  std::unique_ptr<QWidget> window;
  FlexGrid *grid = nullptr;
  QLineEdit *other = nullptr;
  std::vector<std::string> events;
  int swallowKeyCode = -1;
};

} // namespace

TEST_F(GridFixture, CellsAreAddressedByRowAndColumnAndByIndex) {
  // Corner, header row, label column and body cells hold text alike.
  const struct {
    int row, col;
    QString text;
  } cells[] = {{0, 0, "ID"}, {0, 3, "Name"}, {7, 0, "6"}, {7, 3, "abc"}, {29, 4, "last"}};
  for (const auto &c : cells)
    grid->setTextMatrix(c.row, c.col, c.text);
  for (const auto &c : cells) {
    EXPECT_EQ(grid->TextMatrix(c.row, c.col), c.text) << c.row << "," << c.col;
    EXPECT_EQ(grid->TextArray(c.row * grid->Cols() + c.col), c.text);
  }
  grid->setTextArray(2 * 5 + 1, QStringLiteral("by index"));
  EXPECT_EQ(grid->TextMatrix(2, 1), QStringLiteral("by index"));

  // A header with a line break reads back as written.
  grid->setTextMatrix(0, 2, QStringLiteral("CTCSS\r\nDecode"));
  EXPECT_EQ(grid->TextMatrix(0, 2), QStringLiteral("CTCSS\r\nDecode"));
  // And a plain text written over it reads back plain.
  grid->setTextMatrix(0, 2, QStringLiteral("Tone"));
  EXPECT_EQ(grid->TextMatrix(0, 2), QStringLiteral("Tone"));

  // An empty text empties a cell, whatever it held, and shows nothing.
  grid->setTextMatrix(7, 1, QStringLiteral("a\r\nb"));
  grid->setCellBackColor(8, 1, Qt::yellow);
  for (const auto &[row, col] : {std::pair{7, 3}, {7, 1}, {8, 1}, {9, 1}}) {
    grid->setTextMatrix(row, col, QString());
    EXPECT_EQ(grid->TextMatrix(row, col), QString()) << row << "," << col;
    EXPECT_EQ(grid->model()->index(row - 1, col - 1).data().toString(), QString());
  }
  EXPECT_EQ(grid->cellBackColor(8, 1), QColor(Qt::yellow));

  // Outside the grid: reads are empty, writes do nothing.
  grid->setTextMatrix(30, 1, QStringLiteral("x"));
  grid->setTextMatrix(1, 5, QStringLiteral("x"));
  EXPECT_EQ(grid->TextMatrix(30, 1), QString());
  EXPECT_EQ(grid->TextMatrix(-1, 0), QString());
  EXPECT_EQ(grid->TextArray(30 * 5), QString());
  EXPECT_EQ(grid->TextArray(-1), QString());

  // Fixed cells not yet written are blank (the view would number them).
  EXPECT_EQ(grid->TextMatrix(0, 1), QString());
  EXPECT_EQ(grid->horizontalHeader()->model()->headerData(0, Qt::Horizontal).toString(), QString());
}

TEST_F(GridFixture, WidthsAndHeightsAreInTwipsAndZeroHides) {
  grid->setColWidth(0, 600);
  grid->setColWidth(2, 1500);
  grid->setColWidth(3, 0);
  grid->setRowHeight(0, 500);
  grid->setRowHeight(1, 0);
  grid->setRowHeight(4, 450);
  EXPECT_EQ(grid->ColWidth(0), 600);
  EXPECT_EQ(grid->ColWidth(2), 1500);
  EXPECT_EQ(grid->ColWidth(3), 0);
  EXPECT_EQ(grid->RowHeight(0), 33 * 15); // whole pixels
  EXPECT_EQ(grid->RowHeight(1), 0);
  EXPECT_EQ(grid->RowHeight(4), 450);
  EXPECT_EQ(grid->verticalHeader()->width(), 40);
  EXPECT_TRUE(grid->cellRect(1, 1).isEmpty());            // the hidden row is not drawn
  EXPECT_TRUE(grid->cellRect(2, 3).isEmpty());            // nor the hidden column
  EXPECT_EQ(grid->cellRect(4, 2).size(), QSize(100, 30)); // 1500 x 450 twips

  // Giving a hidden column a width shows it again.
  grid->setColWidth(3, 900);
  EXPECT_EQ(grid->ColWidth(3), 900);
  EXPECT_FALSE(grid->cellRect(2, 3).isEmpty());
  // Twips that are no whole pixel read back as the pixel's twips.
  grid->setColWidth(4, 1400);
  EXPECT_EQ(grid->ColWidth(4), 93 * 15);
}

TEST_F(GridFixture, ColoursAlignmentAndClear) {
  const QColor header(0, 0, 155), label(0, 0, 255), band(250, 250, 240);
  grid->setCellForeColor(0, 2, header);
  grid->setCellForeColor(3, 0, label);
  grid->setCellBackColor(2, 1, band);
  grid->setCurrentCell(4, 4);
  grid->setCellForeColor(Qt::red); // the current cell
  EXPECT_EQ(grid->cellForeColor(0, 2), header);
  EXPECT_EQ(grid->cellForeColor(3, 0), label);
  EXPECT_EQ(grid->cellBackColor(2, 1), band);
  EXPECT_EQ(grid->cellForeColor(4, 4), QColor(Qt::red));
  EXPECT_FALSE(grid->cellBackColor(5, 1).isValid()); // default

  grid->setColAlignment(2, GridAlign::CenterCenter);
  grid->setTextMatrix(5, 2, QStringLiteral("x"));
  EXPECT_EQ(grid->ColAlignment(2), GridAlign::CenterCenter);
  EXPECT_EQ(grid->item(4, 1)->textAlignment(), int(Qt::AlignHCenter | Qt::AlignVCenter));
  // A header wider than its column wraps onto a second line rather than being
  // cut off at both ends.
  EXPECT_EQ(grid->horizontalHeaderItem(1)->textAlignment(),
            int(Qt::AlignHCenter | Qt::AlignVCenter) | Qt::TextWordWrap);

  grid->setTextMatrix(0, 2, QStringLiteral("head"));
  grid->setTextMatrix(3, 0, QStringLiteral("label"));
  grid->setColWidth(2, 1500);
  events.clear();
  grid->Clear();
  EXPECT_EQ(grid->TextMatrix(0, 2), QString());
  EXPECT_EQ(grid->TextMatrix(3, 0), QString());
  EXPECT_EQ(grid->TextMatrix(5, 2), QString());
  EXPECT_FALSE(grid->cellForeColor(0, 2).isValid());
  EXPECT_FALSE(grid->cellBackColor(2, 1).isValid());
  // Sizes, alignment and the current cell stay; nothing is entered.
  EXPECT_EQ(grid->ColWidth(2), 1500);
  EXPECT_EQ(grid->ColAlignment(2), GridAlign::CenterCenter);
  EXPECT_EQ(grid->Row(), 4);
  EXPECT_EQ(grid->Col(), 4);
  EXPECT_TRUE(events.empty());
}

TEST_F(GridFixture, ColoursStayWithTheirCellsAsTheGridChangesSize) {
  const QColor band(250, 250, 240), mark(Qt::yellow), last(Qt::cyan);
  grid->setCellBackColor(2, 1, band);
  grid->setCellBackColor(3, 4, mark);
  grid->setCellBackColor(29, 4, last); // the very last cell
  grid->setTextMatrix(3, 4, QStringLiteral("text after colour"));
  EXPECT_EQ(grid->item(1, 0), nullptr) << "colouring keeps no cell";
  EXPECT_EQ(grid->model()->index(2, 3).data(Qt::BackgroundRole).value<QBrush>().color(), mark)
      << "a cell made later shows the colour of its place";

  const auto colours = [this] {
    return std::vector<QColor>{grid->cellBackColor(2, 1), grid->cellBackColor(3, 4),
                               grid->cellBackColor(29, 4), grid->cellBackColor(2, 2)};
  };
  grid->setCols(8); // more columns: every colour stays where it was
  EXPECT_EQ(colours(), (std::vector<QColor>{band, mark, last, QColor()}));
  grid->setCellBackColor(3, 7, mark);
  grid->setCols(4); // column 4 goes, and its colours with it
  grid->setCols(8);
  EXPECT_EQ(colours(), (std::vector<QColor>{band, QColor(), QColor(), QColor()}));
  EXPECT_FALSE(grid->cellBackColor(3, 7).isValid());
  grid->setCellBackColor(29, 7, last);
  grid->setRows(10); // rows go, and their colours with them
  grid->setRows(30);
  EXPECT_FALSE(grid->cellBackColor(29, 7).isValid());
  EXPECT_EQ(grid->cellBackColor(2, 1), band);
  grid->Clear();
  EXPECT_FALSE(grid->cellBackColor(2, 1).isValid());
}

TEST_F(GridFixture, SettingTheCurrentCellInCodeEntersItOnce) {
  events.clear();
  grid->setRow(5);
  grid->setCol(2);
  grid->setCol(2); // unchanged: nothing
  grid->setCurrentCell(7, 3);
  grid->setRow(0); // a fixed cell may be current (to colour it)
  grid->setCol(0);
  grid->setRow(99); // outside: ignored
  EXPECT_EQ(events, (std::vector<std::string>{"enter 5,1", "enter 5,2", "enter 7,3", "enter 0,3",
                                              "enter 0,0"}));
  EXPECT_EQ(grid->Row(), 0);
  EXPECT_EQ(grid->Col(), 0);
  EXPECT_FALSE(grid->currentIndex().isValid()); // no body cell shows as current

  grid->setCurrentCell(3, 2);
  EXPECT_EQ(grid->currentIndex(), grid->model()->index(2, 1));

  // Shrinking the grid past the current cell moves it inside.
  events.clear();
  grid->setRows(3);
  EXPECT_EQ(grid->Row(), 2);
  EXPECT_EQ(events, (std::vector<std::string>{"enter 2,2"}));
}

TEST_F(GridFixture, MouseEntersThenClicksAndDoubleClickClicksOnce) {
  grid->setCurrentCell(1, 1);
  events.clear();
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, viewportPoint(3, 2));
  EXPECT_EQ(events, (std::vector<std::string>{"enter 3,2", "click"}));

  // A double click arrives as press, release, press, double click, release.
  events.clear();
  const QPoint at = viewportPoint(3, 2);
  QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
  QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(events, (std::vector<std::string>{"click", "dblclick"}));

  // Dragging with the button down does not move the current cell.
  events.clear();
  QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, viewportPoint(3, 2));
  QMouseEvent drag(QEvent::MouseMove, QPointF(viewportPoint(5, 3)),
                   QPointF(grid->viewport()->mapToGlobal(viewportPoint(5, 3))), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(grid->viewport(), &drag);
  QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, viewportPoint(5, 3));
  EXPECT_EQ(events, (std::vector<std::string>{"click"})); // the grid was clicked
  EXPECT_EQ(grid->Row(), 3);

  // A right click does not move the current cell.
  events.clear();
  QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, viewportPoint(5, 4));
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(grid->Row(), 3);

  // Clicking the body cell that was current before the program made a fixed
  // cell current enters it again.
  grid->setRow(0);
  events.clear();
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, viewportPoint(3, 2));
  EXPECT_EQ(events, (std::vector<std::string>{"enter 3,2", "click"}));
}

TEST_F(GridFixture, AHandlerThatMovesTheCurrentCellDuringAPressMovesTheSelectionToo) {
  // A rule that sends every entry of column 3 to column 1 of its row.
  QObject::connect(grid, &FlexGrid::enterCell, [this] {
    if (grid->Col() == 3)
      grid->setCol(1);
  });
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, viewportPoint(4, 3));
  EXPECT_EQ(grid->Row(), 4);
  EXPECT_EQ(grid->Col(), 1);
  const QModelIndexList selected = grid->selectionModel()->selectedIndexes();
  ASSERT_EQ(selected.size(), 1);
  EXPECT_EQ(selected[0], grid->model()->index(3, 0));
  EXPECT_EQ(grid->selectionModel()->currentIndex(), grid->model()->index(3, 0));
}

TEST_F(GridFixture, KeysRaiseKeyDownAndKeyPress) {
  QApplication::clipboard()->setText(QStringLiteral("untouched"));
  grid->setTextMatrix(2, 2, QStringLiteral("cell"));
  grid->setCurrentCell(2, 2);
  grid->setFocus();
  events.clear();
  QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
  QTest::keyClick(grid, Qt::Key_Return);
  QTest::keyClick(grid, Qt::Key_Down);
  EXPECT_EQ(events, (std::vector<std::string>{"down 17 2", "down 67 2", "press 3", "down 13 0",
                                              "press 13", "down 40 0", "enter 3,2"}));
  // The copy key of the grid leaves the system clipboard alone.
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("untouched"));

  // A swallowed key does not reach the grid.
  swallowKeyCode = 40;
  events.clear();
  QTest::keyClick(grid, Qt::Key_Down);
  EXPECT_EQ(events, (std::vector<std::string>{"down 40 0"}));
  EXPECT_EQ(grid->Row(), 3);

  // Typing does not search; Tab leaves for the next control.
  QTest::keyClick(grid, Qt::Key_A);
  EXPECT_EQ(grid->Row(), 3);
  QTest::keyClick(grid, Qt::Key_Tab);
  EXPECT_TRUE(other->hasFocus());
}

TEST_F(GridFixture, RedrawOffMovesTheCurrentCellWithoutScrolling) {
  grid->setCurrentCell(1, 1);
  const int top = grid->verticalScrollBar()->value();
  grid->setRedraw(false);
  grid->setCurrentCell(29, 4);
  grid->setRedraw(true);
  EXPECT_EQ(grid->verticalScrollBar()->value(), top);
  EXPECT_EQ(grid->Row(), 29);

  grid->setCurrentCell(2, 1);
  grid->setCurrentCell(28, 1); // with redraw on the grid follows
  EXPECT_GT(grid->verticalScrollBar()->value(), top);
}

TEST_F(GridFixture, TheGridScrollsToANewCurrentCellBeforeEnteringIt) {
  QObject::connect(grid, &FlexGrid::scroll, [this] {
    events.push_back(
        QStringLiteral("scroll at %1,%2").arg(grid->Row()).arg(grid->Col()).toStdString());
  });
  grid->setCurrentCell(1, 1);
  events.clear();
  grid->setCurrentCell(29, 2); // out of view: the program's move
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events.front(), "scroll at 1,1");
  EXPECT_EQ(events.back(), "enter 29,2");

  events.clear();
  grid->setFocus();
  for (int i = 0; i < 40 && grid->Row() != 1; ++i)
    QTest::keyClick(grid, Qt::Key_Up); // the user's moves, scrolling on the way
  EXPECT_EQ(grid->Row(), 1);
  EXPECT_NE(std::find(events.begin(), events.end(), "scroll at 2,2"), events.end());

  // Where nothing needs to scroll, nothing scrolls.
  events.clear();
  grid->setCurrentCell(2, 2);
  EXPECT_EQ(events, (std::vector<std::string>{"enter 2,2"}));
}

TEST_F(GridFixture, APressOnACellPartlyInSightScrollsItIntoViewBeforeEnteringIt) {
  QObject::connect(grid, &FlexGrid::scroll, [this] {
    events.push_back(
        QStringLiteral("scroll at %1,%2").arg(grid->Row()).arg(grid->Col()).toStdString());
  });
  // The last row in sight, cut by the bottom edge, and a point on its visible part.
  const auto partlyShown = [this](QPoint *at) {
    const QRect area = grid->scrollingArea();
    for (int r = 1; r < grid->Rows(); ++r) {
      const QRect cell = grid->cellRect(r, 2);
      if (cell.top() <= area.bottom() && cell.bottom() > area.bottom()) {
        *at = grid->viewport()->mapFrom(
            grid, QPoint(cell.center().x(), (cell.top() + area.bottom()) / 2));
        return r;
      }
    }
    return 0;
  };
  grid->setCurrentCell(1, 1);
  QPoint at;
  const int row = partlyShown(&at);
  ASSERT_GT(row, 0);
  events.clear();
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
  QTest::qWait(QApplication::doubleClickInterval() + 200); // nothing comes late
  EXPECT_EQ(events,
            (std::vector<std::string>{
                "scroll at 1,1", QStringLiteral("enter %1,2").arg(row).toStdString(), "click"}));
  EXPECT_TRUE(grid->scrollingArea().contains(grid->cellRect(row, 2)));

  // A double click whose first press scrolled: its second press met the
  // next cell, which it entered; no double click of either.
  const int next = partlyShown(&at);
  ASSERT_GT(next, row);
  events.clear();
  QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
  QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(std::count(events.begin(), events.end(), "dblclick"), 0);
  EXPECT_EQ(grid->Row(), next + 1);
  EXPECT_EQ(events.back(), "click");
}

TEST_F(GridFixture, CellRectanglesPlaceEditorsOverCells) {
  grid->setColWidth(0, 600);
  grid->setRowHeight(0, 500);
  const QRect body = grid->cellRect(2, 1);
  EXPECT_EQ(body.left(), grid->viewport()->geometry().left());
  EXPECT_EQ(body.top(), grid->viewport()->geometry().top() + grid->rowHeight(0));
  EXPECT_EQ(body.width(), grid->columnWidth(0));
  const QRect header = grid->cellRect(0, 1);
  EXPECT_EQ(header.left(), body.left());
  EXPECT_EQ(header.height(), 33);
  const QRect label = grid->cellRect(2, 0);
  EXPECT_EQ(label.top(), body.top());
  EXPECT_EQ(label.width(), 40);
  grid->setCurrentCell(2, 1);
  EXPECT_EQ(grid->CellLeft(), body.left() * 15);
  EXPECT_EQ(grid->CellWidth(), body.width() * 15);
  // The widget at the rectangle is the body cell.
  EXPECT_EQ(grid->indexAt(grid->viewport()->mapFrom(grid, body.center())),
            grid->model()->index(1, 0));
}

TEST_F(GridFixture, HeaderRowGrowsWhereItsTextsNeedMoreThanAsked) {
  // A taller font (as the Chinese texts bring) must not cut the second line
  // of a two-line header.
  QFont tall = grid->horizontalHeader()->font();
  tall.setPixelSize(24);
  grid->horizontalHeader()->setFont(tall);
  grid->setRowHeight(0, 500);
  EXPECT_EQ(grid->cellRect(0, 1).height(), 33) << "one-line texts keep the asked height";

  grid->setTextMatrix(0, 1, QStringLiteral("RX Freq\r\n(MHz)"));
  const int twoLines = 2 * QFontMetrics(tall).height();
  EXPECT_GE(grid->cellRect(0, 1).height(), twoLines);
  EXPECT_GE(grid->horizontalHeader()->height(), twoLines);
  EXPECT_EQ(grid->cellRect(2, 1).top(), grid->viewport()->geometry().top() + grid->rowHeight(0));
  EXPECT_EQ(grid->RowHeight(0), 33 * 15) << "the asked height reads back";

  // A narrower column wraps a long header onto more lines.
  grid->setTextMatrix(0, 1, QStringLiteral("CTCSS DCS Decode"));
  grid->setColWidth(1, 600);
  EXPECT_GE(grid->cellRect(0, 1).height(), 2 * QFontMetrics(tall).height());

  // Back to short texts: back to the asked height.
  grid->setTextMatrix(0, 1, QStringLiteral("CH"));
  EXPECT_EQ(grid->cellRect(0, 1).height(), 33);

  // Texts measured in one font are measured again in the next.
  grid->setTextMatrix(0, 1, QStringLiteral("RX Freq\r\n(MHz)"));
  const int tallTwoLines = grid->cellRect(0, 1).height();
  QFont taller = tall;
  taller.setPixelSize(36);
  grid->horizontalHeader()->setFont(taller);
  grid->setTextMatrix(0, 2, QStringLiteral("CH"));
  EXPECT_GE(grid->cellRect(0, 1).height(), 2 * QFontMetrics(taller).height());
  EXPECT_GT(grid->cellRect(0, 1).height(), tallTwoLines);
}

// ---- Filling -----------------------------------------------------------------------------------

namespace {

// The grid's cells, in grid rows and columns, that a model range names.
QRect gridCells(const QModelIndex &topLeft, const QModelIndex &bottomRight) {
  return QRect(QPoint(topLeft.column() + 1, topLeft.row() + 1),
               QPoint(bottomRight.column() + 1, bottomRight.row() + 1));
}

// A style that counts how often a header is asked what its texts need.
class HeaderMeasureCount : public QProxyStyle {
public:
  QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                         const QWidget *widget) const override {
    if (type == CT_HeaderSection)
      ++measures;
    return QProxyStyle::sizeFromContents(type, option, size, widget);
  }
  mutable int measures = 0;
};

} // namespace

// However many cells a burst of writes changes while the grid is hidden or
// its drawing is off, the views hear of it once, for a range that holds
// every cell written: their header layout is not redone at each label of a
// long grid.
TEST_F(GridFixture, ABurstOfWritesReachesTheViewsOnceForEveryCellWritten) {
  const struct {
    const char *what;
    std::function<void(int row, int col)> write;
  } cases[] = {
      {"text", [this](int r, int c) { grid->setTextMatrix(r, c, QStringLiteral("T%1").arg(r)); }},
      {"text colour", [this](int r, int c) { grid->setCellForeColor(r, c, Qt::blue); }},
      {"back colour", [this](int r, int c) { grid->setCellBackColor(r, c, Qt::yellow); }},
      {"alignment", [this](int, int c) { grid->setColAlignment(c, GridAlign::RightCenter); }},
      {"clear", [this](int, int) { grid->Clear(); }},
  };
  // Label cells down the grid, header cells, and a band of body cells.
  std::vector<QPoint> cells; // (col, row)
  for (int r = 1; r < 30; ++r)
    cells.emplace_back(0, r);
  for (int c = 1; c < 5; ++c)
    cells.emplace_back(c, 0);
  for (int r = 4; r <= 20; r += 2)
    for (int c = 2; c <= 3; ++c)
      cells.emplace_back(c, r);
  for (const bool hidden : {false, true}) {
    for (const auto &c : cases) {
      SCOPED_TRACE(std::string(c.what) + (hidden ? ", hidden" : ", drawing off"));
      QSignalSpy body(grid->model(), &QAbstractItemModel::dataChanged);
      QSignalSpy heads(grid->model(), &QAbstractItemModel::headerDataChanged);
      if (hidden)
        window->hide();
      else
        grid->setRedraw(false);
      for (const QPoint &cell : cells)
        c.write(cell.y(), cell.x());
      grid->setRedraw(true);
      QCoreApplication::processEvents();
      window->show();

      ASSERT_EQ(body.size(), 1);
      QRect told = gridCells(body[0][0].toModelIndex(), body[0][1].toModelIndex());
      int labels = 0, headers = 0;
      for (const auto &h : heads) {
        // A header range as grid cells: the label column or the header row.
        const int first = h[1].toInt() + 1, last = h[2].toInt() + 1;
        if (h[0].value<Qt::Orientation>() == Qt::Vertical) {
          ++labels;
          told |= QRect(QPoint(0, first), QPoint(0, last));
        } else {
          ++headers;
          told |= QRect(QPoint(first, 0), QPoint(last, 0));
        }
      }
      EXPECT_EQ(labels, 1);
      EXPECT_EQ(headers, 1);
      for (const QPoint &cell : cells)
        EXPECT_TRUE(told.contains(cell)) << cell.y() << "," << cell.x();
    }
  }
}

// The grid sets the label column's width and the header row's height itself:
// filling a long grid never has its headers measure their texts.
TEST_F(GridFixture, FillingALongGridMeasuresNoHeaderText) {
  HeaderMeasureCount counting;
  for (QHeaderView *header : {grid->horizontalHeader(), grid->verticalHeader()})
    header->setStyle(&counting);
  grid->setRows(207);
  grid->setCols(13);
  for (const bool redraw : {false, true}) {
    grid->setRows(180);
    grid->setRows(207);
    grid->setRedraw(redraw);
    for (int c = 0; c < 13; ++c) {
      grid->setTextMatrix(0, c, QStringLiteral("Column %1").arg(c));
      grid->setCellForeColor(0, c, Qt::darkBlue);
    }
    for (int r = 1; r < 207; ++r) {
      grid->setTextMatrix(r, 0, QString::number(r));
      grid->setCellForeColor(r, 0, Qt::blue);
    }
    grid->setRedraw(true);
    QCoreApplication::processEvents();
  }
  grid->repaint();
  EXPECT_EQ(counting.measures, 0);
  EXPECT_EQ(grid->TextMatrix(206, 0), QStringLiteral("206"));
  EXPECT_EQ(grid->verticalHeader()->width(), 64) << "the label column keeps its width";
  for (QHeaderView *header : {grid->horizontalHeader(), grid->verticalHeader()})
    header->setStyle(nullptr);
}

// What is written is on the screen once the event loop has run: the cells,
// the header row and the label column, colours too; written while the grid
// shows, while its drawing is off, or while it is hidden.
TEST_F(GridFixture, CellsWrittenAreDrawnAnew) {
  for (int r = 1; r < 30; ++r)
    grid->setTextMatrix(r, 0, QString::number(r));
  QCoreApplication::processEvents();
  const auto onScreen = [this](int row, int col) {
    const QRect cell = grid->cellRectIn(row, col, window.get());
    return window->screen()
        ->grabWindow(window->winId(), cell.x(), cell.y(), cell.width(), cell.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  };
  const auto drawnNow = [this](int row, int col) {
    const QRect cell = grid->cellRectIn(row, col, window.get());
    return window->grab(cell).toImage().convertToFormat(QImage::Format_RGB32);
  };
  const struct {
    const char *what;
    int row, col;
    std::function<void()> write;
  } cases[] = {
      {"body text", 3, 2, [this] { grid->setTextMatrix(3, 2, QStringLiteral("NEW")); }},
      {"body colour", 4, 2, [this] { grid->setCellBackColor(4, 2, Qt::yellow); }},
      {"text colour", 5, 3,
       [this] {
         grid->setTextMatrix(5, 3, QStringLiteral("ink"));
         grid->setCellForeColor(5, 3, Qt::red);
       }},
      {"header", 0, 2, [this] { grid->setTextMatrix(0, 2, QStringLiteral("Head")); }},
      {"label", 6, 0, [this] { grid->setTextMatrix(6, 0, QStringLiteral("L6")); }},
      {"alignment", 5, 3, [this] { grid->setColAlignment(3, GridAlign::RightCenter); }},
      {"cleared", 3, 2, [this] { grid->Clear(); }},
  };
  enum class While { Shown, DrawingOff, Hidden };
  for (const While mode : {While::Shown, While::DrawingOff, While::Hidden}) {
    grid->Clear();
    grid->setColAlignment(3, GridAlign::LeftCenter);
    QCoreApplication::processEvents();
    for (const auto &c : cases) {
      SCOPED_TRACE(std::string(c.what) + " " + std::to_string(int(mode)));
      const QImage before = onScreen(c.row, c.col);
      if (mode == While::Hidden)
        window->hide();
      grid->setRedraw(mode != While::DrawingOff);
      c.write();
      grid->setRedraw(true);
      if (mode == While::Hidden) {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
      }
      QCoreApplication::processEvents();
      const QImage after = onScreen(c.row, c.col);
      EXPECT_NE(after, before) << "the cell changed";
      EXPECT_EQ(after, drawnNow(c.row, c.col));
    }
  }
}

// The grid draws its body cells and the lines between them itself; what it
// draws must be what a plain table draws from the same cells.
TEST_F(GridFixture, TheBodyIsDrawnAsAPlainTableDrawsIt) {
  grid->setColWidth(2, 1500);
  grid->setColWidth(3, 0); // hidden
  grid->setRowHeight(6, 0);
  grid->setColAlignment(4, GridAlign::RightCenter);
  for (int row = 2; row < grid->Rows(); row += 2)
    for (int col = 1; col < grid->Cols(); ++col)
      grid->setCellBackColor(row, col, QColor(250, 250, 240));
  grid->setTextMatrix(1, 1, QStringLiteral("431.00000"));
  grid->setTextMatrix(2, 2, QStringLiteral("two words wrapped"));
  grid->setTextMatrix(3, 4, QStringLiteral("right"));
  grid->setCellForeColor(3, 4, Qt::red);
  grid->setTextMatrix(4, 1, QString()); // an empty text makes no cell
  grid->setCellBackColor(5, 2, Qt::yellow);
  grid->setCurrentCell(3, 2);

  // A plain table over the same cells, laid out like the grid, in the same
  // window so that both are drawn active or inactive alike.
  auto *plain = new QTableWidget(grid->rowCount(), grid->columnCount(), window.get());
  plain->setGeometry(grid->geometry());
  plain->verticalHeader()->setFixedWidth(grid->verticalHeader()->width());
  plain->horizontalHeader()->setFixedHeight(grid->horizontalHeader()->height());
  plain->setFocusPolicy(Qt::NoFocus);
  plain->show();
  const auto copyLayout = [&] {
    for (int c = 0; c < grid->columnCount(); ++c) {
      plain->setColumnWidth(c, grid->columnWidth(c));
      plain->setColumnHidden(c, grid->isColumnHidden(c));
    }
    for (int r = 0; r < grid->rowCount(); ++r) {
      plain->setRowHeight(r, grid->rowHeight(r));
      plain->setRowHidden(r, grid->isRowHidden(r));
    }
  };
  copyLayout();
  for (int r = 0; r < grid->rowCount(); ++r) {
    for (int c = 0; c < grid->columnCount(); ++c) {
      const QModelIndex from = grid->model()->index(r, c);
      const QModelIndex to = plain->model()->index(r, c);
      for (int role : {int(Qt::DisplayRole), int(Qt::TextAlignmentRole), int(Qt::ForegroundRole)})
        if (from.data(role).isValid())
          plain->model()->setData(to, from.data(role), role);
      // Colours are the grid's, whether or not it keeps a cell for the place.
      if (const QColor back = grid->cellBackColor(r + 1, c + 1); back.isValid())
        plain->model()->setData(to, QBrush(back), Qt::BackgroundRole);
    }
  }
  plain->setCurrentCell(grid->currentRow(), grid->currentColumn());
  // Neither holds the focus, so the current cell is drawn alike.
  other->setFocus();
  QCoreApplication::processEvents();
  ASSERT_FALSE(grid->hasFocus());
  ASSERT_EQ(plain->viewport()->size(), grid->viewport()->size());

  const auto drawn = [](QWidget *viewport, const QRegion &region) {
    QImage image(viewport->size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    viewport->render(&image, QPoint(), region);
    return image;
  };
  const auto compare = [&](const char *what) {
    SCOPED_TRACE(what);
    const QRect all = grid->viewport()->rect();
    const QRect cell = grid->visualRect(grid->model()->index(2, 1));
    // A cell; a block over the end of the rows and columns; the strip right
    // of the last column; both at once.
    const QRect corner(all.center(), all.bottomRight());
    const QRect right(grid->horizontalHeader()->length() - 3, 0, 40, all.height());
    for (const QRegion &region :
         {QRegion(all), QRegion(cell), QRegion(corner), QRegion(right), QRegion(cell) + corner}) {
      EXPECT_EQ(drawn(grid->viewport(), region), drawn(plain->viewport(), region))
          << "region " << region.boundingRect().x() << "," << region.boundingRect().y() << " "
          << region.boundingRect().width() << "x" << region.boundingRect().height();
    }
  };
  compare("top");
  // Scrolled to the end, the rows stop above the bottom of the view.
  grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
  plain->verticalScrollBar()->setValue(plain->verticalScrollBar()->maximum());
  compare("scrolled");
}

// ---- Fixed columns, scrolling and floating editors ------------------------------------------

class FixedColumnsTest : public GridFixture {
protected:
  void SetUp() override {
    GridFixture::SetUp();
    grid->setCols(8);
    for (int c = 1; c < 8; ++c)
      grid->setColWidth(c, 1500); // 100 pixels: wider than the window
    grid->setFixedCols(2);
    grid->setTextMatrix(3, 1, QStringLiteral("ANI"));
    grid->setCurrentCell(3, 2);
    QObject::connect(grid, &FlexGrid::scroll, [this] { events.push_back("scroll"); });
    QCoreApplication::processEvents();
    events.clear();
  }
  // The widget that draws a point of the grid (the fixed columns are a view
  // of their own).
  QWidget *widgetAt(QPoint inGrid) const { return grid->childAt(inGrid); }
};

TEST_F(FixedColumnsTest, FixedColumnsStayInPlaceWhileTheBodyScrolls) {
  EXPECT_EQ(grid->FixedCols(), 2);
  const QRect fixed = grid->cellRect(3, 1);
  const QRect body = grid->cellRect(3, 4);
  EXPECT_EQ(fixed.left(), grid->viewport()->geometry().left());
  EXPECT_EQ(fixed.width(), 100);
  EXPECT_EQ(grid->TextMatrix(3, 1), QStringLiteral("ANI"));
  EXPECT_EQ(grid->scrollingArea().left(), fixed.right() + 1);

  grid->horizontalScrollBar()->setValue(150);
  EXPECT_EQ(events, (std::vector<std::string>{"scroll"}));
  EXPECT_EQ(grid->cellRect(3, 1), fixed);
  EXPECT_EQ(grid->cellRect(0, 1).left(), fixed.left()); // its header too
  EXPECT_EQ(grid->cellRect(3, 4).left(), body.left() - 150);

  // Moving the current cell in code brings it out from under the fixed ones.
  ASSERT_LT(grid->cellRect(4, 2).left(), fixed.right());
  grid->setCurrentCell(4, 2);
  EXPECT_EQ(grid->cellRect(4, 2).left(), fixed.right() + 1);

  // Vertical scrolling moves both, together.
  events.clear();
  grid->verticalScrollBar()->setValue(5);
  EXPECT_EQ(events, (std::vector<std::string>{"scroll"}));
  EXPECT_EQ(grid->cellRect(8, 1).top(), grid->cellRect(8, 2).top());
}

TEST_F(FixedColumnsTest, NeitherMouseNorKeysMakeAFixedCellCurrentButTheProgramCan) {
  QWidget *fixedView = widgetAt(centreOf(3, 1));
  ASSERT_NE(fixedView, nullptr);
  QTest::mouseClick(fixedView, Qt::LeftButton, {}, fixedView->mapFrom(grid, centreOf(3, 1)));
  QTest::mouseDClick(fixedView, Qt::LeftButton, {}, fixedView->mapFrom(grid, centreOf(5, 1)));
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(grid->Col(), 2);

  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_Left);
  QTest::keyClick(grid, Qt::Key_Home);
  EXPECT_EQ(grid->Col(), 2);
  QTest::keyClick(grid, Qt::Key_Right);
  QTest::keyClick(grid, Qt::Key_Home);
  EXPECT_EQ(grid->Col(), 2);

  events.clear();
  grid->setCol(1);
  EXPECT_EQ(events, (std::vector<std::string>{"enter 3,1"}));
  EXPECT_EQ(grid->Col(), 1);
}

TEST_F(FixedColumnsTest, GettingTheFocusMovesNoCurrentCell) {
  // The view would make its first cell current while the grid's current
  // cell is a fixed one.
  grid->setCurrentCell(4, 1);
  other->setFocus();
  events.clear();
  grid->setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(grid->hasFocus());
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(grid->Row(), 4);
  EXPECT_EQ(grid->Col(), 1);
}

TEST_F(FixedColumnsTest, AFloatingEditorSitsOverItsCellAndHidesUnderTheFixedColumns) {
  // The editor lives in a frame of the window, not in the grid's parent.
  auto *frame = new QWidget(window.get());
  frame->setGeometry(10, 20, 400, 200);
  auto *editor = new QLineEdit(frame);
  placeEditorOverCell(editor, grid, 3, 2);
  EXPECT_EQ(editor->geometry(), grid->cellRectIn(3, 2, frame));
  EXPECT_EQ(grid->cellRectIn(3, 2, window.get()).topLeft(),
            grid->geometry().topLeft() + grid->cellRect(3, 2).topLeft());
  EXPECT_TRUE(editor->mask().isEmpty()); // all of it shows

  // Scrolled half under the fixed columns: only the part right of them shows.
  grid->horizontalScrollBar()->setValue(50);
  placeEditorOverCell(editor, grid, 3, 2);
  EXPECT_EQ(editor->mask().boundingRect(), QRect(50, 0, 50, editor->height()));
  // Scrolled out of the grid: nothing shows.
  grid->verticalScrollBar()->setValue(20);
  placeEditorOverCell(editor, grid, 3, 2);
  EXPECT_FALSE(editor->mask().boundingRect().intersects(editor->rect()));

  // A follower puts it back after the scroll, once.
  int follows = 0;
  EditorCellFollower follower(nullptr, [&] {
    ++follows;
    placeEditorOverCell(editor, grid, 3, 2);
  });
  follower.watch(grid);
  grid->verticalScrollBar()->setValue(0);
  grid->horizontalScrollBar()->setValue(0);
  QCoreApplication::processEvents();
  EXPECT_EQ(follows, 1);
  EXPECT_TRUE(editor->mask().isEmpty());
}
