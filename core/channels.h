#pragma once

// Services on the channel list (ChannelList with its count): slot names,
// lookup, creation from a typed frequency, per-field writes from the grid,
// clipboard and delete, and the repair of references that other records hold
// to channels and to signalling entries. Channels are found by their slot;
// list positions are packed, one record per slot, in no slot order.

#include "core/records.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace kt36 {

// The clipboard services act on list kind 0 (the channel grid) only.
inline constexpr int kChannelListKind = 0;

// ---- Lookup and counting ------------------------------------------------------

// The records in use (ChannelCount, kept within 0..206).
int UsedChannelCount();
bool ChannelExists(int slot);
// Position of the first record with the slot among those in use, else -1.
int FindChannelIndex(int slot);
int FindChannelIndex(const ChannelRecord &record);
// Records in use whose slot is below 201 (the hidden channel "0" included).
int CountMemoryChannels();
// FM presets 0..99 in use (the FM VFO not counted).
int CountFmChannels();

// "0".."199" for slots 1..200, "PL1".."VFO2" for 201..206, else "Unknown".
QString SlotToText(int slot);
// The inverse: the six names, a number n gives n + 1, anything else 1.
int SlotFromText(const QString &text);

// `wanted` when a record of slot <= 203 (in the band, 0 = any) has it; else the
// slot of the last such record in list order; else 0.
int FindChannelInBand(int wanted, int band);

// The item at index, else the item at def, else the empty text.
QString ComboItemOrDefault(int index, const QStringList &items, int def);
void NoOperation();

// ---- Reference repair -----------------------------------------------------------

// The slots of the records in use, in list order: the channels that the
// settings' references can point at.
using ChannelSlots = std::vector<int16>;
ChannelSlots SlotsInUse();

// Re-points ChannelA, ChannelB, EmergencyChannel, PriorityChannel1 and
// PriorityChannel2 at channels that exist, once the channels are no longer
// those of `before` (SlotsInUse() taken ahead of an edit): a channel went away
// or came. An edit that leaves the channels as they were changes no
// reference, so that data referring to no channel (new data name channel
// "0", which none holds) stay byte for byte as they were.
void FixChannelRefs(const ChannelSlots &before);
int FirstUsedTwoTone(int def);
int ValidTwoTone(int index, int def);
int FirstUsedFiveTone(int def);
int ValidFiveTone(int index, int def);

// Which 2-Tone entries and 5-Tone call-list entries are in use: the entries
// the channels' and the alarm's tone references can point at.
struct ToneEntriesInUse {
  std::vector<bool> twoTone;
  std::vector<bool> fiveTone;
  bool operator==(const ToneEntriesInUse &) const = default;
};
ToneEntriesInUse ToneEntriesInUseNow();
// Points the 2-Tone and 5-Tone indexes of signalling channels whose entry was
// in use in `before` (ToneEntriesInUseNow() taken ahead of an edit) and is
// empty now at the first entry in use (0 when none is), then redraws the
// channel grid. A reference to an entry that was not in use before is no
// reference the edit broke: it stays as it was, so that an edit that empties
// no entry leaves every channel byte for byte as it was.
void FixToneRefs(const ToneEntriesInUse &before);
// Keeps the alarm's 5-Tone identity code on a call-list entry in use, by the
// same rule: only where its entry was in use in `before` and is empty now.
void FixAlertFiveToneRef(const ToneEntriesInUse &before);

// ---- Clipboard and deletion ---------------------------------------------------

void CopyChannel(int kind, int slot);
void CutChannel(int kind, int slot);
void PasteChannel(int kind, int slot);
// Removes the channel of the slot; refused with "Must retain the one channels!"
// while at most one memory channel exists. True when a record was removed.
bool DeleteChannel(int slot);

// ---- Records and fields -----------------------------------------------------------

// The record the channel dialog edits for a slot without a channel.
ChannelRecord EmptyChannelRecord(int slot);
// A tone field by key ("De_CTC_Type", "De_CTCSS", "De_CDCSS", "En_..."); DCS
// codes come with their polarity as polarity * 512 + code. 0 when unknown.
int GetChannelTone(int slot, const QString &key);

// Creates the channel of an empty slot from a typed receive frequency (with
// the band warning). False when the slot already has a channel or the list is
// full.
bool AddChannelFromRx(int slot, const QString &rxText);

// Writes one field of the channel of the slot from a grid editor; columns as
// in the channel grid: 1 receive, 2 transmit, 3 name (texts); 4 step,
// 5 bandwidth, 7 power, 10 optional signalling, 11 custom CTCSS, 8 decode and
// 9 encode tone with sub 0 type, 1 CTCSS index, 2 DCS value (list indexes).
// A slot without a channel says "No Find Data!" and gives false.
bool SetChannelField(int slot, const QString &value, int column, int sub);
bool SetChannelField(int slot, int value, int column, int sub);

// A typed name as the six bytes of the Name field, cut without splitting a
// character of a double-byte code page.
std::string channelNameBytes(const QString &name);

// Moves a transmit frequency (receive frequency with the stored offset and
// direction) that lies outside every transmit band to the nearest transmit
// limit, silently, and stores the offset and direction that give it. A record
// without a receive frequency or offset in digits, or whose transmit frequency
// lies in a band, is left as it is.
void keepTxInBands(ChannelRecord &record);

// The transmit frequency a channel shows, in 10 Hz units: its receive
// frequency moved by the stored offset in its direction (an empty offset or
// nine "F" is none). For records whose receive frequency and offset are digit
// texts.
long long shownTransmitUnits(const ChannelRecord &record);
// True when a frequency in 10 Hz units lies in a transmit band of the band
// plan in force (limits included).
bool inTransmitBand(long long units);

// Direction and offset from shown receive and transmit frequencies (both
// "000.00000" and already checked); the transmit frequency is clamped into
// the transmit bands once more on the way (the text FrequencyCorrected when it moves).
void commitShownFrequencies(ChannelRecord &record, const QString &rxShown, const QString &txShown);

// Stores a shown offset from OffsetAfterTxClamp into the record: its size as
// the stored offset, and a negative offset flips the direction (the transmit
// frequency ended up on the other side of the receive frequency).
void applyClampedOffset(ChannelRecord &record, const QString &shownOffset);

} // namespace kt36
