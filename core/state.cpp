/*
 * Builds the state on first use; resets overwrite it, keeping references valid.
 */
#include "core/state.h"

namespace kt36 {

namespace {
ProgramState &instance() {
  static ProgramState s;
  return s;
}
} // namespace

ProgramState &state() {
  return instance();
}

void resetProgramState() {
  instance() = ProgramState{};
}

} // namespace kt36
