#pragma once

// The main window's layout rule, in twips, free of widgets: the navigation
// tree on the left, the splitter strip at x, the three grids stacked right of
// it, between the toolbar and the status bar.

#include <QRectF>

#include <array>
#include <optional>

namespace kt36::mainwin {

inline constexpr double kMinWindowWidth = 3000;
// Smallest distance of the splitter from either window edge; also how much
// shorter the grids are than the tree.
inline constexpr double kSplitterMargin = 30;
inline constexpr double kGridGap = 40; // splitter position to the grids' left edge
inline constexpr std::array<double, 3> kGridMinWidth = {11438, 2070, 1830};
inline constexpr double kDragBarShortening = 20;
inline constexpr double kInitialSplitterLeft = 2400;
inline constexpr double kLabelColumnWidth = 600;

struct LayoutInput {
  double splitterX = kInitialSplitterLeft;
  double windowWidth = 0; // outer width of the window
  double clientWidth = 0;
  double clientHeight = 0;
  bool toolbarVisible = true;
  double toolbarTop = 0;
  double toolbarHeight = 0;
  bool statusBarVisible = true;
  double statusBarHeight = 0;
  double splitterWidth = 0; // the strip's own width
  // For each grid, the width that everything but its last column takes: the
  // other columns, the frame and the vertical scroll bar.
  std::array<double, 3> otherColumnsWidth{};
};

struct LayoutResult {
  double splitterX = 0; // after clamping
  QRectF image;         // the background picture
  QRectF tree;
  QRectF splitter; // the strip
  std::array<QRectF, 3> grids;
  // New width of each grid's last column, where the rule gives one.
  std::array<std::optional<double>, 3> lastColumnWidth;
};

// SizeControls's rule. No grid gets narrower than its minimum (the grid runs
// past the window's right edge instead). The last column of the channel grid
// and of grid 1 takes the spare width once the grid is wider than its
// minimum; the FM grid's last column always takes it.
LayoutResult computeLayout(const LayoutInput &in);

// Where the drag bar stands for a mouse at `mouseX` over the strip (relative to
// the strip): 30 .. half the window width.
double dragBarLeft(double stripLeft, double mouseX, double windowWidth);

} // namespace kt36::mainwin
