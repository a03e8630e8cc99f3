#pragma once

// The language texts the main window shows besides its menus and toolbar
// tips: column headers, cell texts, and the caption's file label. The window
// fetches them by these ids, and the check of a language file
// (frmMain::windowTextIds) asks for the same ids, so a file that passes the
// check labels every one of them.

#include <array>

namespace kt36::mainwin {

// Header row of the channel grid, column by column; 0 where the column's
// header is not a single text (the tone columns below).
inline constexpr std::array<int, 12> kChannelHeaderTextIds = {3006, 1101, 1140, 1103, 1104, 1106,
                                                              1108, 1109, 0,    0,    1110, 1117};
// The two-line headers of the tone columns: "CTCSS/DCS" over "Decode" and
// "Encode".
inline constexpr int kToneHeaderTextId = 1107;
inline constexpr int kDecodeHeaderTextId = 1112;
inline constexpr int kEncodeHeaderTextId = 1113;
// The FM grid's frequency column.
inline constexpr int kFmFrequencyHeaderTextId = 1101;

// Cell texts of the channel grid and of its editors' lists.
inline constexpr int kRelationAndTextId = 1202;
inline constexpr int kRelationOrTextId = 1203;
inline constexpr int kPowerHighTextId = 1204;
inline constexpr int kPowerLowTextId = 1205;
inline constexpr int kNoToneTextId = 1206;
inline constexpr int kCustomToneTextId = 4031;

// The label before the data file's path in the window caption.
inline constexpr int kCaptionFileTextId = 2012;

} // namespace kt36::mainwin
