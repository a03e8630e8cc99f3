// Copy, cut and paste of whole channels with Ctrl+C, Ctrl+X and Ctrl+V in the
// channel grid.

#include "mainwin/frmMain.h"

#include "core/channels.h"
#include "mainwin/channelclipboard.h"
#include "platform/controlbase.h"
#include "platform/qtgrid.h"

namespace kt36::mainwin {

void frmMain::MSFlexGrid1_KeyDown(int Index, int &KeyCode, int Shift) {
  // The FM grid's editor has clipboard keys of its own; grid 1 has none.
  if (Index != kChannelGrid)
    return;
  if (Shift == platform::kCtrlMask) {
    // Ctrl alone: the clipboard keys. The current row is the slot.
    const int slot = MSFlexGrid1[kChannelGrid]->Row();
    const auto command = channelClipCommandOf(KeyCode);
    if (!command)
      return; // Ctrl itself or a key without a command: the data stay as they are
    const ChannelSlots channelsBefore = SlotsInUse();
    RunChannelClipCommand(*command, slot);
    if (*command != ChannelClipCommand::Copy)
      ReShowGrid(kChannelGrid, slot);
    FixChannelRefs(channelsBefore);
    return;
  }
  // Every other key of the channel grid belongs to its in-place editors.
}

} // namespace kt36::mainwin
