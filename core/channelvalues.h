#pragma once

// Channel and FM values the radio cannot take as they stand. The radio keeps a
// frequency or an offset as eight BCD digits in 100 Hz units, and it gets the
// value the grid shows: a stored text with any character other than a decimal
// digit, or a value too large for the eight digits, cannot be sent at all. A
// receive frequency outside every receive band of the band plan in force is a
// channel the radio does not have, a transmit frequency outside every
// transmit band one it cannot transmit on, an FM frequency outside the FM band
// a station it cannot tune. Data files made by hand or by other programs may
// hold such values: an open keeps them as stored and names the channels, and a
// write names them before anything is sent.
//
// Every other field of the radio's memory (names among them) has its domain in
// the radio's memory map (link/radiomap.h), whose check the program installs
// here (setFieldFaultCheck): the lists below name what it finds with the
// frequencies, a channel's faults on the channel's line.

#include "core/records.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kt36 {

enum ValueFault : unsigned {
  kFaultRxNotDigits = 1U << 0,
  kFaultOffsetNotDigits = 1U << 1,
  kFaultRxOutsideBands = 1U << 2,
  kFaultTxOutsideBands = 1U << 3,
  kFaultFmNotDigits = 1U << 5,
  kFaultFmTooLarge = 1U << 6,
  kFaultFmOutsideBand = 1U << 7,
  // The FM VFO holds a frequency but is not marked in use: the radio, which
  // keeps no such mark for it, gets the frequency all the same.
  kFaultFmVfoNotInUse = 1U << 8,
  // A field of the memory map outside its domain (its place carries it) and
  // one whose place cannot carry it.
  kFaultFieldOutside = 1U << 9,
  kFaultFieldRefused = 1U << 10,
};
// Values the radio's digits or places cannot carry: a write sends nothing.
inline constexpr unsigned kFaultsRefusedByWrite = kFaultRxNotDigits | kFaultOffsetNotDigits |
                                                  kFaultFmNotDigits | kFaultFmTooLarge |
                                                  kFaultFieldRefused;
// Values the radio may not use: a write sends them as they are once the user,
// told of them in the write's question, has said OK.
inline constexpr unsigned kFaultsAskedByWrite = kFaultRxOutsideBands | kFaultTxOutsideBands |
                                                kFaultFmOutsideBand | kFaultFmVfoNotInUse |
                                                kFaultFieldOutside;
// What an open names.
inline constexpr unsigned kFaultsNamedByOpen = kFaultsRefusedByWrite | kFaultRxOutsideBands |
                                               kFaultFmOutsideBand | kFaultFmVfoNotInUse |
                                               kFaultFieldOutside;

// Which stored frequency form a text is: a channel's receive frequency or
// offset (nine digits in 10 Hz) or an FM frequency (eight digits in 100 Hz).
enum class StoredFrequency { Receive, Offset, Fm };

// The eight BCD digits the radio's field gets for a stored frequency (after
// TrimNull): the value the grid shows, in 100 Hz units, the 10 Hz digit
// dropped. A channel text shorter than four digits is whole MHz ("431" is
// 431 MHz); an FM text of other than eight digits is whole MHz too. No
// frequency (empty, eight or nine "F"; for an offset empty or nine "F") gives
// the field's mark for none: "FFFFFFFF", for an offset "00000000". Nothing
// when the text is not decimal digits or its value does not fit eight digits.
std::optional<std::string> radioFieldDigits(const std::string &stored, StoredFrequency kind);

// The faults of one record against the limits in force. A receive frequency
// that is no frequency is no fault, and neither is an offset that is none.
unsigned channelFaults(const ChannelRecord &record);
// The faults of FM entry `index` (kFmVfo: the FM VFO). A preset not in use has
// none; the FM VFO has no mark of use in the radio, so its frequency counts
// whatever its Used holds.
unsigned fmFaults(int index, const FmChannelRecord &entry);

// A field of the radio's memory outside its domain or its place, as the
// check of the memory map finds it.
inline constexpr int kFaultBlockChannels = 0; // entry: the channel's list position
inline constexpr int kFaultBlockFm = 1;       // entry: the FM entry
struct FieldFault {
  int block; // kFaultBlockChannels, kFaultBlockFm, or the block's rank in the map
  int entry;
  QString where; // the block and entry as a message names them (other blocks)
  QString what;  // the field, its stored value and what is wrong with it
  bool refused;  // its place cannot carry it: a write sends nothing
};
using FieldFaultCheck =
    std::function<std::vector<FieldFault>(const DataFileType &, const ChannelArray &)>;
// Installs the check of the memory map; without one only the frequencies and
// names above are checked.
void setFieldFaultCheck(FieldFaultCheck check);

// One line per channel in use (the first ChannelCount records, in list order),
// then per FM entry, then per entry of the other blocks in the map's order,
// that has any fault of `mask`: the channel or entry as shown and what is
// wrong with it. At most kNamedAtMost lines, then one that counts those not
// named. Empty when nothing has such a fault. The field faults are those the
// installed check finds, or `fieldFaults` where given.
QStringList describeValueFaults(const DataFileType &data, const ChannelArray &channels,
                                unsigned mask);
QStringList describeValueFaults(const DataFileType &data, const ChannelArray &channels,
                                unsigned mask, const std::vector<FieldFault> &fieldFaults);
// The lines of field faults alone, in the same form; a channel is named by
// its fault's `where`.
QStringList describeFieldFaults(const std::vector<FieldFault> &fieldFaults, unsigned mask);

// A stored value outside its domain as a window shows it: the value itself,
// marked, so that it is never taken for one of the values the field offers.
QString markedStoredValue(const QString &stored);

// The items of a list a message names: at most kNamedAtMost of `items`, then,
// when `total` items make the list, one that counts those not named.
inline constexpr int kNamedAtMost = 20;
QStringList namedAtMost(QStringList items, qsizetype total);

} // namespace kt36
