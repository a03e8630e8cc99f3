#pragma once

// The DTMF settings as the DTMF dialog shows and stores them, without a
// window: the repairs made when the dialog opens, what each control shows,
// the rewrites of composed codes when the separator or the own ID changes,
// the kill/stun check and the store of OK; the special-call composer; and
// MakeCodesDistinct (ModSelfKillStun), which keeps the own ID, the kill code
// and the stun code apart.
//
// A composed code is a peer ID of three digits, the separator ("A".."D",
// "*", "#") and the own ID of three digits: "120A345". A short composed code
// is the separator and the own ID: "A345".

#include "core/records.h"

#include <QChar>
#include <QString>

#include <array>

namespace kt36 {

// Code boxes: M1..M16 are 0..15, then PTT-ID begin and end, kill and stun.
inline constexpr int kDtmfCodeBoxes = 20;
inline constexpr int kDtmfPttIdBeginBox = 16;
inline constexpr int kDtmfPttIdEndBox = 17;
inline constexpr int kDtmfKillBox = 18;
inline constexpr int kDtmfStunBox = 19;
// The boxes whose composed codes follow the separator and the own ID, and
// that the special call composes into (the kill and stun codes never).
inline constexpr int kDtmfLastComposedBox = kDtmfPttIdEndBox;

// How many characters a box takes from the user.
inline constexpr int kDtmfCodeMaxLength = 24;
inline constexpr int kDtmfShortCodeMaxLength = 14;
inline constexpr int kDtmfOwnIdLength = 3;

// The character rule of the code boxes: "0".."9", "*", "#" and "A".."D";
// "a".."d" become "A".."D"; everything else is refused.
QChar dtmfCodeChar(QChar c);
// The character rule of the own-ID and peer-ID boxes: "0".."9" only.
QChar dtmfIdChar(QChar c);

// An ID with "0" appended until it has three characters ("" -> "000",
// "5" -> "500"); a longer ID is kept as it is.
QString padDtmfId(const QString &id);

// What the dialog's controls show, by the lists' positions.
struct DtmfControls {
  int ani = 0;                               // Combo1(1), hidden
  int sendTime = 0;                          // Combo1(2)
  int pttIdMode = 0;                         // Combo1(3), hidden
  QString ownId;                             // Text3
  int separator = 0;                         // Combo1(5): 0..5 = "A".."#"
  int groupCode = 0;                         // Combo1(6): 0 off, 1..6 = "A".."#"
  int decodeResponse = 0;                    // Combo1(7)
  int firstDigitDelay = 0;                   // Combo1(8): 0..250 = 0..2500 ms
  int preSendDelay = 0;                      // Combo1(9): 0..249 = 10..2500 ms
  int resetTime = 0;                         // Combo1(10): 0..250 = 0.0..25.0 s
  int postSendDelay = 0;                     // Combo1(11): as preSendDelay
  int pauseTime = 0;                         // Combo1(12): 0 off, 1..71 = 5..75
  int sideTone = 0;                          // Check1
  std::array<QString, kDtmfCodeBoxes> codes; // Text2(0..19), shown form
  // The timing values that no item of their list shows: the list shows its
  // first item in place of the stored value.
  bool preSendDelayMissing = false;
  bool resetTimeMissing = false;
  bool postSendDelayMissing = false;
  bool pauseTimeMissing = false;
};

// Opening: repairs the values the dialog cannot show right in `data` itself
// (they stay repaired after Cancel too) and gives what the controls show.
// Values that only a list's text shows (pre-send and post-send delay, reset
// time, a pause time above 75) are left in `data` and show the list's first
// item. A group code outside 10..15 becomes 255 (off).
DtmfControls ShowDtmfData(DtmfType &data);

// A code as its box shows it: the stored digits in shown form ("E" -> "*",
// "F" -> "#"), cut to Length; an empty text for a Length of 0 or below.
QString dtmfCodeText(const QString &storedDigits, int length);

// The separator change: a composed code whose last three characters are the
// own ID takes the new separator in place of whatever non-digit stood
// there; every other code comes back as it is.
QString rewriteForSeparator(const QString &code, const QString &separator, const QString &ownId);
// Leaving the own-ID box: a composed code with the current separator whose
// last three characters are the ID the box showed when it got the focus
// takes the new ID; nothing changes when the ID did not.
QString rewriteForOwnId(const QString &code, const QString &separator, const QString &oldId,
                        const QString &newId);

// OK refuses equal kill and stun codes (compared as shown, after TrimNull),
// unless both are empty.
bool killEqualsStun(const QString &killText, const QString &stunText);

// OK: stores the controls into `data` in the order the dialog saves them,
// MakeCodesDistinct applied to the kill and stun codes as their boxes show
// them. A code box whose text is what the dialog showed at opening (`shown`)
// leaves its code's bytes as they are, so untouched codes pass through; so
// does a kill or stun code that MakeCodesDistinct leaves. A bumped code keeps
// its length.
void SaveDtmfData(const DtmfControls &shown, const DtmfControls &now, DtmfType &data);

// The special call "ANI": the peer ID padded to three digits, the separator,
// the own ID ("12", "A", "345" -> "120A345").
QString composeSpecialCall(const QString &peerId, const QString &separator, const QString &ownId);

// ModSelfKillStun. Both codes in stored digit form. After TrimNull of all
// three, a kill code equal to the own ID and then a stun code equal to the
// own ID or (then) to the kill code is bumped by BumpCodeIfEqual; the kill
// and stun arguments take the trimmed results, the own ID never changes.
void MakeCodesDistinct(const QString &ownId, QString &killCode, QString &stunCode);
// When a and b are both non-empty and equal, the last character of b, read as
// a hexadecimal digit d, becomes the upper-case digit of (d + 1) mod 16
// ("9" -> "A", "F" -> "0"); a last character that is no hexadecimal digit
// becomes "0". Otherwise b stays.
void BumpCodeIfEqual(const QString &a, QString &b);

} // namespace kt36
