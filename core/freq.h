#pragma once

// Frequencies in their three forms: the stored digit texts of the records, the
// shown texts of grids and editors ("000.00000" MHz) and MHz values while they
// are checked. Every frequency a user enters is forced into the band plan in
// force: out-of-band values move to the nearest band limit, in-band values onto
// the channel raster. Nothing here refuses input.
//
// Warnings (the text FrequencyCorrected, exclamation icon) are shown only where a
// function takes `warn` and it is set; the FM clamp always warns.

#include <QString>

namespace kt36 {

// ---- Stored and shown forms -------------------------------------------------

// A shown frequency or offset in MHz to the stored form: exactly nine digits in
// 10 Hz units, value * 100000 rounded, clamped into 0..999999999 (never signed).
// The empty (or non-numeric) text gives the empty text.
QString FreqTextToStored(const QString &text);
// A stored frequency to "000.00000"; the empty text or nine "F" give the empty
// text. A non-numeric text says "Not IsNumeric" and gives RxLowLimit(0).
QString StoredFreqToText(const QString &stored);
// A stored offset to "0.00000"; the empty text, nine "F" and (after the
// message "Not IsNumeric") a non-numeric text give "0.00000".
QString StoredOffsetToText(const QString &stored);
// A stored FM frequency (eight digits in 100 Hz) to "#0.0000".
QString StoredFmToText(const QString &stored);
// A shown FM frequency to eight digits in 100 Hz; non-numeric gives "FFFFFFFF".
QString FmTextToStored(const QString &text);
// A typed custom CTCSS tone to "#.0" in Hz; anything outside 62.5..254.1 gives
// "151.1".
QString NormalizeCtcssText(const QString &text);

// ---- Band plan ----------------------------------------------------------------

// Reads BandPlanText and sets the receive and transmit limits and band texts of
// both bands. A text that is not a band plan leaves them unchanged and gives
// false.
bool ParseBandPlan();
// 1 when the text lies in the UHF receive band, 2 in the VHF receive band,
// 0 otherwise (empty and non-numeric text included).
int BandOfFreqText(const QString &text);

// ---- Validation -----------------------------------------------------------------

// A typed frequency to a valid shown frequency "000.00000": numeric text is
// clamped and snapped, anything else gives the low limit of band 0.
QString RxTextToValid(const QString &text, bool warn);
QString TxTextToValid(const QString &text, bool warn);
QString FreqTextToValid(const QString &text, bool isRx, bool warn);

// RxLowLimit(0) / TxLowLimit(0), after the warning when asked.
double DefaultRxFreq(bool warn);
double DefaultTxFreq(bool warn);

// The first band that holds f snaps it; otherwise the nearest band limit.
double ClampRxFreq(double f, bool warn);
double ClampTxFreq(double f, bool warn);

// The channel raster on a count of 10 Hz units measured from a reference (a
// band's low edge, or 0 for offsets and steps): a count on the 2.5 kHz or the
// 6.25 kHz raster stays; any other moves onto the 2.5 kHz raster toward the
// reference.
long long SnapCountToRaster(long long count);

// Moves f down onto the 2.5 kHz raster counted from the band's low edge unless
// it already lies on that raster or on the 6.25 kHz one.
double SnapRxInBand(double f, int band);
double SnapTxInBand(double f, int band);

enum LimitKind { ReceiveLimits = 0, TransmitLimits = 1 };
// The nearest of low(0), high(0), low(1), high(1); on a tie the earlier one.
// Any other kind gives 0.
double NearestBandLimit(double f, bool warn, int kind);

// The offset "000.00000" that remains once the transmit frequency implied by
// receive frequency, direction (0/2 above, 1 below) and offset is clamped into
// the transmit bands. It is negative ("-020.00000") when the clamp moved the
// transmit frequency across the receive frequency; the caller then stores its
// size and flips the direction (see applyClampedOffset in channels.h).
QString OffsetAfterTxClamp(const QString &offsetText, const QString &rxText, int direction,
                           bool warn);

// FM: "#0.0000" in 88.0..108.0 on the 50 kHz raster; out of range warns.
QString FmTextToValid(const QString &text);
double ClampFmFreq(double f);
double SnapFmFreq(double f);
double DefaultFmFreq();

} // namespace kt36
