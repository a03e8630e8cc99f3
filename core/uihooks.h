#pragma once

// The data services redraw the main window through these hooks, so that they
// stay free of widgets. The main window fills them when it is built; a hook
// that is not set does nothing (tests, start-up before the window exists).

#include <functional>

namespace kt36::ui {

struct Hooks {
  // One row of grid `index` (0 the channel grid with row = slot, 2 the FM grid).
  std::function<void(int index, int row, int col)> reShowGrid;
  // The window caption and every row of the channel grid.
  std::function<void()> reShowListByData;
  // The frequency column of every row of the FM grid.
  std::function<void()> reShowRadioListByData;
  // The navigation tree.
  std::function<void()> loadShowTree;
  // Offers to save changed data before they are thrown away, as the command
  // for new data does. False when the data must stay: the user cancelled, or
  // wanted them saved and the save did not happen.
  std::function<bool()> offerSaveBeforeNewData;
};

// The hooks in force; assign to its members to install them.
Hooks &hooks();
// Clears every hook (tests, window teardown).
void clearHooks();

void ReShowGrid(int index, int row, int col);
void ReShowListByData();
void ReShowRadioListByData();
void LoadShowTree();
// True (nothing asked) when no hook is set.
bool OfferSaveBeforeNewData();

} // namespace kt36::ui
