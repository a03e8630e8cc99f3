#pragma once

// Fixed tables of the data model: band plans, slot names, tuning steps, the
// CTCSS tones, DCS code texts and the short option lists that are pure data.

#include <QString>
#include <QStringList>

#include <array>

namespace kt36 {

// The one model of this program and the version it stamps into data files.
inline const QString kModelName = QStringLiteral("KT-36");
inline const QString kSoftwareVersion = QStringLiteral("V100");

// Band plans: index 0 is the wide plan, 1 (the default) the amateur plan.
inline constexpr int kBandPlanCount = 2;
inline constexpr int kDefaultBandPlanIndex = 1;
// The band-plan text of an index; the empty text for any other index.
QString BandPlanTextOf(int index);

// FM broadcast band in MHz.
inline constexpr double kFmLowLimit = 88.0;
inline constexpr double kFmHighLimit = 108.0;

// Names of the special slots 201..206.
inline const std::array<QString, 6> kSpecialSlotTexts = {
    QStringLiteral("PL1"), QStringLiteral("PU1"),  QStringLiteral("PL2"),
    QStringLiteral("PU2"), QStringLiteral("VFO1"), QStringLiteral("VFO2")};

// Tuning steps by StepIndex 0..8.
inline constexpr std::array<double, 9> kStepKHz = {2.5, 5, 6.25, 10, 12.5, 20, 25, 30, 50};
// The step list as the editors show it: "2.5K" .. "50K".
QStringList StepTexts();

// Channel spacing lists: the editors' ("25KHz", "12.5KHz") and the grid's cell
// texts ("25K", "12.5K", and "20K" for the batch editor's third spacing 2).
QStringList BandwidthTexts();
QString BandwidthCellText(int bandwidth);

// The 51 standard CTCSS tones in 0.1 Hz, by CTCSS index 0..50. Index 51 means
// the channel's own CustomCtcss.
inline constexpr int kCtcssToneCount = 51;
inline constexpr int kCustomCtcssIndex = 51;
inline constexpr int kDefaultCustomCtcss = 1511; // 151.1 Hz
inline constexpr int kMinCustomCtcss = 625;
inline constexpr int kMaxCustomCtcss = 2541;
inline constexpr std::array<int, kCtcssToneCount> kCtcssTones = {
    625,  670,  693,  719,  744,  770,  797,  825,  854,  885,  915,  948,  974,
    1000, 1035, 1072, 1109, 1148, 1188, 1230, 1273, 1318, 1365, 1413, 1462, 1514,
    1567, 1598, 1622, 1655, 1679, 1713, 1738, 1773, 1799, 1835, 1862, 1899, 1928,
    1966, 1995, 2035, 2065, 2107, 2181, 2257, 2291, 2336, 2418, 2503, 2541};
// "62.5" .. "254.1"; the empty text outside 0..50.
QString CtcssToneText(int index);
// All 51 tone texts in index order.
QStringList CtcssToneTexts();
// Tenths of a hertz as shown with one decimal: 1511 -> "151.1".
QString TenthsText(int tenths);

// DCS codes travel as code 0..511 (three octal digits) and polarity 0 normal
// ("N") or 1 inverted ("I"); together as polarity * 512 + code.
inline constexpr int kDcsCodeCount = 512;
// The octal digits of a code, padded to three: 19 -> "023". Codes outside
// 0..511 count as 0.
QString DcsOctalText(int code);
// Code and polarity letter: 19 -> "023N"; 531 -> "023I" (0..1023).
QString DcsCodeText(int value);
// The tone editors' item: "D023N", "D023I" (0..1023).
QString DcsItemText(int value);
// The 512 codes of normal polarity: "000N" .. "777N".
QStringList DcsCodeTexts();
// The 1024 editor items: the 512 codes normal, then the 512 inverted.
QStringList DcsItemTexts();

// A channel's decode or encode tone as the channel grid shows it and the
// printout prints it. Type 1 (CTCSS): the standard tone of the index, or
// `customText` (language text 4031) for the channel's own tone 51; type 2
// (DCS): "D", the code's octal digits and "N", or "I" where the polarity is
// above 0; any other type `offText` (language text 1206). A CTCSS index
// outside 0..51 and a DCS code outside 0..511 show as 0, so a damaged record
// never stops a refresh or a print run.
QString ChannelToneText(int type, int ctcssIndex, int dcsCode, int dcsInvert,
                        const QString &offText, const QString &customText);

// Optional signalling, tone types, busy lock and the lookup list of DTMF
// special codes (texts that are not language texts).
inline const QStringList kToneTypeFixedTexts = {QStringLiteral("CTCSS"), QStringLiteral("DCS")};
inline const QStringList kDtmfLookupTexts = {
    QStringLiteral("C0"), QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("C3"),
    QStringLiteral("C4"), QStringLiteral("C5"), QStringLiteral("C6"), QStringLiteral("CP")};
// PF1 key functions by OptPf1Key 0..4.
inline const QStringList kPf1KeyTexts = {QStringLiteral("Off"), QStringLiteral("VOLT"),
                                         QStringLiteral("CALL"), QStringLiteral("ALARM"),
                                         QStringLiteral("SUBPTT")};
// DTMF digit duration in ms by SendTime 0..4.
inline constexpr std::array<int, 5> kDtmfSendTimeMs = {50, 100, 200, 300, 500};
// The separator and group-call digits 10..15.
inline const QStringList kDtmfSpecialDigits = {QStringLiteral("A"), QStringLiteral("B"),
                                               QStringLiteral("C"), QStringLiteral("D"),
                                               QStringLiteral("*"), QStringLiteral("#")};
// 5-Tone standards by Standard 0..14.
inline const QStringList kTone5StandardTexts = {
    QStringLiteral("ZVEI1"), QStringLiteral("ZVEI2"),       QStringLiteral("ZVEI3"),
    QStringLiteral("PZVEI"), QStringLiteral("DZVEI"),       QStringLiteral("PDZVEI"),
    QStringLiteral("CCIR1"), QStringLiteral("CCIR2"),       QStringLiteral("PCCIR"),
    QStringLiteral("EEA"),   QStringLiteral("EURO SIGNAL"), QStringLiteral("NATEL"),
    QStringLiteral("MODAT"), QStringLiteral("CCITT"),       QStringLiteral("EIA")};

} // namespace kt36
