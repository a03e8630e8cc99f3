/*
 * Computes where the window's parts go from plain numbers, and limits the bar during a drag. The
 * splitter is clamped first, because the tree, the strip and the grids are all placed from the
 * clamped position.
 */
#include "mainwin/layout.h"

#include <algorithm>
#include <cmath>

namespace kt36::mainwin {

LayoutResult computeLayout(const LayoutInput &in) {
  LayoutResult out;
  out.image = QRectF(0, 0, in.clientWidth, in.clientHeight);

  double x = in.splitterX;
  if (x < kSplitterMargin)
    x = kSplitterMargin;
  // Checked last, so this limit wins in a tiny window: at width 50 the splitter ends at 20, not
  // 30.
  if (x > in.windowWidth - kSplitterMargin)
    x = in.windowWidth - kSplitterMargin;
  out.splitterX = x;

  const double top = in.toolbarVisible ? in.toolbarHeight : 0;
  double height = in.statusBarVisible ? in.clientHeight - in.statusBarHeight : in.clientHeight;
  if (in.toolbarVisible)
    height -= in.toolbarTop + in.toolbarHeight;

  out.tree = QRectF(0, top, x, height);
  out.splitter = QRectF(x, top, in.splitterWidth, height);

  const double left = x + kGridGap;
  for (int i = 0; i < 3; ++i) {
    double width = in.clientWidth - left;
    if (width < kGridMinWidth[i])
      width = kGridMinWidth[i];
    // With clientWidth 15000 and x 2400, grid 0 is 12560 wide; if its other columns take 10000,
    // the last gets 2560.
    const double spare = std::max(0.0, std::round(width - in.otherColumnsWidth[i]));
    if (i == 2 || width > kGridMinWidth[i])
      out.lastColumnWidth[i] = spare;
    out.grids[i] = QRectF(left, top, width, height - kSplitterMargin);
  }
  return out;
}

double dragBarLeft(double stripLeft, double mouseX, double windowWidth) {
  const double p = stripLeft + mouseX;
  if (p < kSplitterMargin)
    return kSplitterMargin;
  if (p > windowWidth / 2)
    return windowWidth / 2;
  return p;
}

} // namespace kt36::mainwin
