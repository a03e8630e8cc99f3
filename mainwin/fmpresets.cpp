/*
 * Turns text typed into an FM grid row into a stored preset, a cleared one or a refusal. The text
 * is compared with what the cell shows, then validated and converted, and the working data in
 * state() are changed in place. A store or clear ends by repairing the current FM index, while
 * refusals return before Used and Frequency change.
 */
#include "mainwin/fmpresets.h"

#include "core/channels.h"
#include "core/fixedtext.h"
#include "core/freq.h"
#include "core/state.h"
#include "mainwin/channelgrid_format.h"
#include "platform/msgbox.h"

namespace kt36::mainwin {

namespace {
const QString kNoFmFrequency = QStringLiteral("FFFFFFFF");
}

FmCommitResult CommitFmText(int row, const QString &editorText) {
  FmCommitResult result;
  if (row < 1 || row > kFmEntries)
    return result;
  const int index = row - 1;
  FmChannelRecord &entry = state().WorkingData.FmChannels[static_cast<std::size_t>(index)];
  // Passing over a cell without typing must not touch the data: an unused
  // preset would get an empty frequency, a stored value off the raster would
  // be moved onto it.
  if (editorText == formatFmCell(index, entry))
    return result;

  entry.Number = static_cast<int16>(row);
  QString stored = editorText.isEmpty() ? QString() : FmTextToStored(FmTextToValid(editorText));
  stored = TrimNull(stored);
  const bool emptied = stored.isEmpty() || stored == kNoFmFrequency;
  if (emptied) {
    // Tested before the count, so emptying the VFO gives its message however many presets remain.
    if (index == kFmVfo) {
      platform::showMessage(kVfoNotNullText);
      result.outcome = FmCommit::RefusedVfo;
      return result;
    }
    if (CountFmChannels() <= 1) {
      result.outcome = FmCommit::RefusedLastPreset;
      return result;
    }
    entry.Used = 0;
    result.outcome = FmCommit::Cleared;
  } else {
    entry.Used = 1;
    result.outcome = FmCommit::Stored;
  }
  entry.Frequency.assignAscii(stored);
  result.cellText = StoredFmToText(stored);
  // Must follow the change to Used, which it reads: clearing current entry 7 when entry 2 is the
  // first in use moves the index to 2.
  KeepFmCurrentIndexInUse();
  return result;
}

void KeepFmCurrentIndexInUse() {
  ProgramState &s = state();
  int16 &current = s.WorkingData.RadioSettings.OptionData.FmCurrentIndex;
  const auto &fm = s.WorkingData.FmChannels;
  if (current >= 0 && current < kFmEntries && fm[static_cast<std::size_t>(current)].Used != 0)
    return;
  current = 0;
  // Stops short of kFmVfo, so the VFO is not chosen as a replacement.
  for (int i = 0; i < kFmVfo; ++i) {
    if (fm[static_cast<std::size_t>(i)].Used == 1) {
      current = static_cast<int16>(i);
      return;
    }
  }
}

} // namespace kt36::mainwin
