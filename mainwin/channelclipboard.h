#pragma once

// Copy, cut and paste of whole channels through the one-record channel
// clipboard, free of widgets. The channel grid runs these on Ctrl+C, Ctrl+X
// and Ctrl+V with the slot of its current row.

#include <optional>

namespace kt36::mainwin {

enum class ChannelClipCommand { Copy, Cut, Paste };

// The command of a key code pressed with Ctrl alone (C, X, V); nothing for
// any other key.
std::optional<ChannelClipCommand> channelClipCommandOf(int keyCode);

// Runs one command on the channel of the slot:
//  - Copy and Cut allow pasting from then on; Paste does nothing before that.
//  - Cut and a paste of an empty clipboard remove the channel, except the
//    two VFO channels ("VFO can't be null!"; a cut still copies) and the last
//    memory channel ("Must retain the one channels!").
//  - A paste into a slot without a channel while the list holds its 206
//    records changes nothing ("The channel list is full!").
void RunChannelClipCommand(ChannelClipCommand command, int slot);

} // namespace kt36::mainwin
