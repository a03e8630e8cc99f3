// The layout rule of the main window, in twips.

#include "mainwin/layout.h"

#include <gtest/gtest.h>

namespace kt36::mainwin {
namespace {

LayoutInput window(double x = 2400) {
  LayoutInput in;
  in.splitterX = x;
  // Wider than the client area on purpose: the splitter's limit is measured from the window's
  // width, the grids' right edge from the client's.
  in.windowWidth = 18000;
  in.clientWidth = 17880;
  in.clientHeight = 9000;
  in.toolbarTop = 0;
  in.toolbarHeight = 600;
  in.statusBarHeight = 300;
  in.splitterWidth = 75;
  // As the form is designed: the other columns of the channel grid fill its
  // minimum width exactly.
  in.otherColumnsWidth = {11438, 2070, 600 + 300};
  return in;
}

TEST(Layout, PlacesTreeSplitterAndGridsBetweenTheBars) {
  const LayoutResult out = computeLayout(window());
  EXPECT_EQ(out.image, QRectF(0, 0, 17880, 9000));
  EXPECT_EQ(out.splitterX, 2400);
  EXPECT_EQ(out.tree, QRectF(0, 600, 2400, 9000 - 300 - 600));
  EXPECT_EQ(out.splitter, QRectF(2400, 600, 75, 8100));
  for (const QRectF &grid : out.grids) {
    // 40 right of the splitter's left edge, so the grids begin under the 75 wide splitter and not
    // after it.
    EXPECT_EQ(grid.left(), 2440);
    EXPECT_EQ(grid.top(), 600);
    EXPECT_EQ(grid.height(), 8100 - 30) << "grids are 30 shorter than the tree";
    EXPECT_EQ(grid.width(), 17880 - 2440);
  }
  EXPECT_EQ(out.lastColumnWidth[0], 17880 - 2440 - 11438);
  EXPECT_EQ(out.lastColumnWidth[1], 17880 - 2440 - 2070);
  EXPECT_EQ(out.lastColumnWidth[2], 17880 - 2440 - 600 - 300)
      << "the FM grid's last column takes its spare width";

  // Wider columns leave less to spare, and never less than nothing.
  LayoutInput wide = window();
  wide.otherColumnsWidth = {13000, 20000, 600};
  const LayoutResult w = computeLayout(wide);
  // The grids are 15440 wide: 13000 for the other columns leaves 2440, while 20000 would leave
  // -4560 and is held at 0.
  EXPECT_EQ(w.lastColumnWidth[0], 17880 - 2440 - 13000);
  EXPECT_EQ(w.lastColumnWidth[1], 0);
}

TEST(Layout, HiddenBarsGiveTheirRoomToTreeAndGrids) {
  LayoutInput in = window();
  in.toolbarVisible = false;
  // The toolbar's height is still 600 in the input; the visibility flag alone takes it out of the
  // sum.
  LayoutResult out = computeLayout(in);
  EXPECT_EQ(out.tree.top(), 0);
  EXPECT_EQ(out.tree.height(), 9000 - 300);
  EXPECT_EQ(out.grids[0].top(), 0);

  in = window();
  in.statusBarVisible = false;
  out = computeLayout(in);
  // For a QRectF the bottom is top plus height, here 600 + 8400, without the one less that QRect
  // gives.
  EXPECT_EQ(out.tree.bottom(), 9000) << "the tree reaches the bottom";
  EXPECT_EQ(out.grids[2].bottom(), 9000 - 30);
}

TEST(Layout, SplitterStaysThirtyFromEitherEdge) {
  EXPECT_EQ(computeLayout(window(-500)).splitterX, 30);
  EXPECT_EQ(computeLayout(window(10)).tree.width(), 30);
  // 17970 lies beyond the client width of 17880, which shows that the window's width sets the
  // limit.
  EXPECT_EQ(computeLayout(window(17990)).splitterX, 18000 - 30);
  EXPECT_EQ(computeLayout(window(5000)).splitterX, 5000);
}

TEST(Layout, NarrowGridsKeepTheirMinimumWidth) {
  LayoutInput in = window();
  // Leaves 5560 for the grids: below the channel grid's minimum of 11438, above the other two
  // minimums. The empty optional tells the caller to leave the last column alone.
  in.clientWidth = 8000;
  const LayoutResult out = computeLayout(in);
  EXPECT_EQ(out.grids[0].width(), 11438) << "runs past the right edge";
  EXPECT_FALSE(out.lastColumnWidth[0].has_value());
  EXPECT_EQ(out.grids[1].width(), 8000 - 2440);
  EXPECT_EQ(out.grids[2].width(), 8000 - 2440);

  in.clientWidth = 2440 + 11438;
  EXPECT_FALSE(computeLayout(in).lastColumnWidth[0].has_value())
      << "at exactly the minimum the last column keeps its width";

  // Only 560 is left, so each grid falls back to its minimum. The FM grid's last column is still
  // computed, from that minimum: 1830 - 900 = 930.
  in.clientWidth = 3000;
  const LayoutResult tiny = computeLayout(in);
  EXPECT_EQ(tiny.grids[1].width(), 2070);
  EXPECT_EQ(tiny.grids[2].width(), 1830);
  EXPECT_EQ(tiny.lastColumnWidth[2], 1830 - 600 - 300);
}

TEST(Layout, DragBarStopsAtThirtyAndHalfTheWindow) {
  EXPECT_EQ(dragBarLeft(2400, -3000, 18000), 30);
  EXPECT_EQ(dragBarLeft(2400, 600, 18000), 3000);
  EXPECT_EQ(dragBarLeft(2400, 9000, 18000), 9000);
  // 2400 + 6601 is 9001, one past half of 18000, and is cut to 9000.
  EXPECT_EQ(dragBarLeft(2400, 6601, 18000), 9000);
}

} // namespace
} // namespace kt36::mainwin
