#pragma once

// Channel values the radio cannot take as they stand. The radio keeps a
// frequency or an offset as eight BCD digits, so a stored one with any
// character other than a decimal digit cannot be sent without a nibble that
// is no digit; a receive frequency outside every receive band of the band
// plan in force is a channel the radio does not have; a name with control
// characters is nothing a user typed. Data files made by hand or by other
// programs may hold such values: an open keeps them as stored and names the
// channels, and a write names them before anything is sent.

#include "core/records.h"

#include <QString>
#include <QStringList>

namespace kt36 {

enum ChannelFault : unsigned {
  kFaultRxNotDigits = 1U << 0,
  kFaultOffsetNotDigits = 1U << 1,
  kFaultRxOutsideBands = 1U << 2,
  kFaultNameControl = 1U << 3,
};
inline constexpr unsigned kFaultsNotDigits = kFaultRxNotDigits | kFaultOffsetNotDigits;
inline constexpr unsigned kAllChannelFaults =
    kFaultsNotDigits | kFaultRxOutsideBands | kFaultNameControl;

// The faults of one record against the receive limits in force. A receive
// frequency that is empty or nine "F" is no frequency and no fault; an empty
// offset is none either.
unsigned channelFaults(const ChannelRecord &record);

// One line per channel in use (the first `count` records, in list order) that
// has any fault of `mask`: the channel as shown and what is wrong with it.
// At most kNamedAtMost lines, then one that counts the channels not named.
// Empty when no channel has such a fault.
QStringList describeChannelFaults(const ChannelArray &channels, int count, unsigned mask);

// The items of a list a message names: at most kNamedAtMost of `items`, then,
// when `total` items make the list, one that counts those not named.
inline constexpr int kNamedAtMost = 20;
QStringList namedAtMost(QStringList items, qsizetype total);

} // namespace kt36
