#pragma once

// Channel and FM values the radio cannot take as they stand. The radio keeps a
// frequency or an offset as eight BCD digits in 100 Hz units, and it gets the
// value the grid shows: a stored text with any character other than a decimal
// digit, or a value too large for the eight digits, cannot be sent at all. A
// receive frequency outside every receive band of the band plan in force is a
// channel the radio does not have, a transmit frequency outside every
// transmit band one it cannot transmit on, an FM frequency outside the FM band
// a station it cannot tune; a name with control characters is nothing a user
// typed. Data files made by hand or by other programs may hold such values: an
// open keeps them as stored and names the channels, and a write names them
// before anything is sent.

#include "core/records.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string>

namespace kt36 {

enum ValueFault : unsigned {
  kFaultRxNotDigits = 1U << 0,
  kFaultOffsetNotDigits = 1U << 1,
  kFaultRxOutsideBands = 1U << 2,
  kFaultNameControl = 1U << 3,
  kFaultTxOutsideBands = 1U << 4,
  kFaultFmNotDigits = 1U << 5,
  kFaultFmTooLarge = 1U << 6,
  kFaultFmOutsideBand = 1U << 7,
};
// Values the radio's digits cannot carry: a write sends nothing.
inline constexpr unsigned kFaultsRefusedByWrite =
    kFaultRxNotDigits | kFaultOffsetNotDigits | kFaultFmNotDigits | kFaultFmTooLarge;
// Values the radio may not use: a write sends them as they are once the user,
// told of them in the write's question, has said OK.
inline constexpr unsigned kFaultsAskedByWrite =
    kFaultRxOutsideBands | kFaultTxOutsideBands | kFaultNameControl | kFaultFmOutsideBand;
// What an open names.
inline constexpr unsigned kFaultsNamedByOpen =
    kFaultsRefusedByWrite | kFaultRxOutsideBands | kFaultNameControl | kFaultFmOutsideBand;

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
// The faults of one FM entry; an entry not in use has none.
unsigned fmFaults(const FmChannelRecord &entry);

// One line per channel in use (the first ChannelCount records, in list order),
// then per FM entry, that has any fault of `mask`: the channel as shown and
// what is wrong with it. At most kNamedAtMost lines, then one that counts
// those not named. Empty when nothing has such a fault.
QStringList describeValueFaults(const DataFileType &data, const ChannelArray &channels,
                                unsigned mask);

// The items of a list a message names: at most kNamedAtMost of `items`, then,
// when `total` items make the list, one that counts those not named.
inline constexpr int kNamedAtMost = 20;
QStringList namedAtMost(QStringList items, qsizetype total);

} // namespace kt36
