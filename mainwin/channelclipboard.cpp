/*
 * Maps a key code to a copy, cut or paste of one channel and checks the conditions before the
 * channel functions run. Copy and cut set the paste permission in the shared program state, and
 * paste tests it first.
 */
#include "mainwin/channelclipboard.h"

#include "core/channels.h"
#include "core/messagetexts.h"
#include "core/state.h"
#include "mainwin/fmpresets.h"
#include "platform/msgbox.h"

namespace kt36::mainwin {

namespace {

// The VFO channels are what the radio falls back to: they are never removed.
bool isVfoSlot(int slot) {
  return slot == kSlotVFO1 || slot == kSlotVFO2;
}

} // namespace

std::optional<ChannelClipCommand> channelClipCommandOf(int keyCode) {
  switch (keyCode) {
  case 'C':
    return ChannelClipCommand::Copy;
  case 'X':
    return ChannelClipCommand::Cut;
  case 'V':
    return ChannelClipCommand::Paste;
  default:
    return std::nullopt;
  }
}

void RunChannelClipCommand(ChannelClipCommand command, int slot) {
  ProgramState &s = state();
  int16 &pasteAllowed = s.ChannelClipValid[kChannelListKind];
  switch (command) {
  case ChannelClipCommand::Copy:
    pasteAllowed = -1;
    CopyChannel(kChannelListKind, slot);
    return;
  case ChannelClipCommand::Cut:
    pasteAllowed = -1;
    if (!isVfoSlot(slot)) {
      CutChannel(kChannelListKind, slot);
      return;
    }
    // A VFO slot is only copied, so its record stays; the message follows only if the copy left a
    // valid record in the clipboard.
    CopyChannel(kChannelListKind, slot);
    if (s.ChannelClipboard.Valid == 1)
      platform::showMessage(kVfoNotNullText);
    return;
  case ChannelClipCommand::Paste:
    if (!pasteAllowed)
      return;
    if (s.ChannelClipboard.Valid != 1 && isVfoSlot(slot)) {
      platform::showMessage(kVfoNotNullText);
      return;
    }
    // Only a paste that would add a record is held to the limit: with the list full, pasting over
    // an existing channel still goes through.
    if (s.ChannelClipboard.Valid == 1 && !ChannelExists(slot) &&
        UsedChannelCount() >= kMaxChannels) {
      platform::showMessage(messageText(MessageText::ChannelListFull));
      return;
    }
    PasteChannel(kChannelListKind, slot);
    return;
  }
}

} // namespace kt36::mainwin
