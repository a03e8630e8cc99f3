#pragma once

// What the channel grid and the FM grid show for a record, free of widgets.
// Display never changes a record and never fails on a stored value out of
// range. A value outside the domain of its field in the radio's memory map
// (link/radiomap.h), which the radio gets as stored, shows as itself, marked
// (core/channelvalues.h: markedStoredValue), never as an item of its list.

#include "core/records.h"

#include <QString>
#include <QStringList>

#include <array>

namespace kt36::mainwin {

inline constexpr int kChannelGridRows = 207; // header row, then slots 1..206
inline constexpr int kChannelGridCols = 13;
inline constexpr int kChannelDialogColumn = 11; // ">>"
inline constexpr int kFmGridRows = 102;         // header, presets 0..99, FM VFO
inline constexpr int kFmGridCols = 2;
inline constexpr int kGrid1Rows = 130;
inline constexpr int kGrid1Cols = 3;

// Texts the channel cells are made of: language texts of the current language
// and the main window's lookup lists.
struct ChannelGridTexts {
  QString noTone;    // text 1206: no tone, no signalling
  QString powerHigh; // text 1204
  QString powerLow;  // text 1205
  // The hidden signalling-relation column: text 1202 (0, "and") and text
  // 1203 (1, "or").
  QString relationAnd;
  QString relationOr;
  QString customTone; // text 4031: the channel's own CTCSS tone
};

// Cells 1..10 of a channel's row; element 0 is unused (the label column is
// fixed content).
using ChannelRowCells = std::array<QString, 11>;

ChannelRowCells formatChannelRow(const ChannelRecord &record, const ChannelGridTexts &texts);

// The grid row (= slot) that shows each record, walking ChannelList: for
// each row 0..206 the list position of the record it shows, or -1. Only slots
// 2..206 are shown, and of two records of one slot the first. A count outside
// 0..206 is taken as the nearest bound.
std::array<int, kChannelGridRows> channelRowRecords(const ChannelArray &list, int count);
// The list position of the record that row `row` shows, or -1.
int channelRecordForRow(const ChannelArray &list, int count, int row);

// The frequency cell of FM entry `index` (kFmVfo: the FM VFO): its frequency
// while it is in use, else empty; marked where its mark of use is outside
// what the radio's bit holds, or where the FM VFO, not marked in use, holds a
// frequency (the radio takes it all the same).
QString formatFmCell(int index, const FmChannelRecord &entry);

// The window caption: "KT_36[<model>:<band plan>][<text 2012>:<data file>]".
QString mainCaption(const QString &modelShownName, const QString &bandPlanText,
                    const QString &fileLabel, const QString &dataFilePath);

} // namespace kt36::mainwin
