/*
 * Builds the tone box text for a standard's name and looks up the name's default tone period. Both
 * start from the name's position in kTone5StandardTexts, which is also the row used in
 * kTone5StandardTones, so the two must keep the same order. A name outside the list gives -1; its
 * tones then come from the caller's user-defined set and its period from kTone5DefaultPeriod.
 * Frequencies are handled as text throughout, which is why an entry such as "825/885" can stand in
 * the table.
 */
#include "fivetone/standards.h"

#include "core/langtext.h"
#include "core/tables.h"
#include "core/tone5code.h"
#include "fivetone/usertones.h"

namespace kt36 {

namespace {

// The keys are resolved while the text is being built, so a text built after a change of language
// carries the new captions.
constexpr const char *kOptionFrequencyCaption = "60085";
constexpr const char *kOptionTonePeriodCaption = "60086";
constexpr const char *kOptionGroupToneCaption = "60087";
constexpr const char *kOptionRepeatToneCaption = "60088";

} // namespace

// clang-format off
const std::array<Tone5StandardTones, kTone5StandardCount> kTone5StandardTones = {{
    // ZVEI1
    {{"2400", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "2200",
      "2800", "810", "970", "885", "2600", "680"}, 70},
    // ZVEI2
    {{"2400", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "2200",
      "885", "810", "740", "680", "970", "2600"}, 70},
    // ZVEI3
    {{"2200", "970", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000",
      "885", "", "", "", "2400", ""}, 70},
    // PZVEI
    {{"2400", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "2200",
      "970", "810", "2800", "885", "2600", "680"}, 70},
    // DZVEI
    {{"2200", "970", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000",
      "825/885", "740", "2600", "885", "2400", "680"}, 70},
    // PDZVEI
    {{"2200", "970", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000",
      "825", "886", "2600", "856", "2400", ""}, 70},
    // CCIR1
    {{"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860",
      "2400", "930", "2247", "991", "2110", "1055"}, 100},
    // CCIR2
    {{"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860",
      "2400", "930", "2247", "991", "2110", "1055"}, 70},
    // PCCIR
    {{"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860",
      "1050", "930", "2400", "991", "2110", ""}, 100},
    // EEA
    {{"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860",
      "1055", "930", "2400", "991", "2110", "2247"}, 40},
    // EURO SIGNAL
    {{"979.8", "903.1", "832.5", "767.4", "707.4", "652.0", "601.0", "554.0", "510.7", "470.8",
      "", "", "", "", "1062.9", ""}, 100},
    // NATEL
    {{"1633", "631", "697", "770", "852", "941", "1040", "1209", "1336", "1477",
      "1995", "571", "2205", "2437", "1805", "2694"}, 70},
    // MODAT
    {{"637.5", "787.5", "937.5", "1087.5", "1237.5", "1387.5", "1537.5", "1687.5", "1837.5",
      "1987.5", "", "", "", "", "487.5", ""}, 40},
    // CCITT
    {{"400.0", "697.0", "770.0", "852.0", "941.0", "1209.0", "1335.0", "1477.0", "1663.0",
      "1800.0", "1900.0", "2000.0", "2100.0", "2200.0", "2300.0", "0.0"}, 70},
    // EIA
    {{"600.0", "741.0", "882.0", "1023.0", "1164.0", "1305.0", "1446.0", "1587.0", "1728.0",
      "1869.0", "2151.0", "2433.0", "2010.0", "2292.0", "459.0", "1091.0"}, 33},
}};
// clang-format on

namespace {

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

// The -1 for an unknown name must be tested before the index is cast to std::size_t, where it
// would become a huge subscript.
int tone5StandardIndex(const QString &name) {
  return static_cast<int>(kTone5StandardTexts.indexOf(name));
}

// Standards with equal tones can still differ here: "CCIR1" gives 100 and "CCIR2" gives 70.
int defaultTonePeriod(const QString &name) {
  const int index = tone5StandardIndex(name);
  return index >= 0 ? kTone5StandardTones[static_cast<std::size_t>(index)].period
                    : kTone5DefaultPeriod;
}

// The lookup is done once and its sign picks the source of all sixteen lines; userToneFreq is read
// just for a name outside the list.
QString standardToneText(const QString &name, const std::array<int16, 16> &userToneFreq) {
  const int index = tone5StandardIndex(name);
  QString text = name + kCrLf;
  text += GetLangOption(QLatin1String(kOptionFrequencyCaption)) + QStringLiteral("(Hz)") + kCrLf;
  for (int d = 0; d < kTone5DigitCount; ++d) {
    // An empty table entry still gets its line: for "ZVEI3" the digit B shows as "B", a blank and
    // nothing more.
    const QString tone =
        index >= 0 ? QString::fromLatin1(kTone5StandardTones[static_cast<std::size_t>(index)]
                                             .digits[static_cast<std::size_t>(d)])
                   : userToneText(userToneFreq[static_cast<std::size_t>(d)]);
    // QString::number writes hexadecimal letters in lower case, hence toUpper: for "ZVEI1" and d =
    // 10 the line reads "A 2800".
    text += QString::number(d, 16).toUpper() + QLatin1Char(' ') + tone + kCrLf;
  }
  // This goes back to the name, so a user-defined set shows the fallback period although its tones
  // come from userToneFreq.
  text += GetLangOption(QLatin1String(kOptionTonePeriodCaption)) + QStringLiteral("(ms) ") +
          QString::number(defaultTonePeriod(name)) + kCrLf;
  text += GetLangOption(QLatin1String(kOptionGroupToneCaption)) + QStringLiteral(" A") + kCrLf;
  text += GetLangOption(QLatin1String(kOptionRepeatToneCaption)) + QStringLiteral(" E") + kCrLf;
  return text;
}

// A list without a selection (-1) also counts as enabled, since index 0 alone is excluded.
bool pauseTimeEnabled(int pauseCodeIndex) {
  return pauseCodeIndex != 0;
}

} // namespace kt36
