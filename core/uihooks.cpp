/*
 * Passes display and save requests to callbacks kept in one shared set, so callers need no check
 * of their own for an unset one.
 */
#include "core/uihooks.h"

namespace kt36::ui {

Hooks &hooks() {
  static Hooks h;
  return h;
}

void clearHooks() {
  hooks() = Hooks{};
}

void ReShowGrid(int index, int row, int col) {
  if (hooks().reShowGrid)
    hooks().reShowGrid(index, row, col);
}

void ReShowListByData() {
  if (hooks().reShowListByData)
    hooks().reShowListByData();
}

void ReShowRadioListByData() {
  if (hooks().reShowRadioListByData)
    hooks().reShowRadioListByData();
}

void LoadShowTree() {
  if (hooks().loadShowTree)
    hooks().loadShowTree();
}

bool OfferSaveBeforeNewData() {
  // With no hook set the answer is true, without asking; otherwise the hook's own answer decides.
  return !hooks().offerSaveBeforeNewData || hooks().offerSaveBeforeNewData();
}

} // namespace kt36::ui
