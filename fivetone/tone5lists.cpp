/*
 * Maps the items of each 5-Tone list to stored values and back. tone5ListCount sets the length
 * that tone5ListItems and tone5ListIndexOf loop over, and tone5ListIndexOf searches by calling
 * tone5ListValue, so both directions follow one rule. Shown numbers can differ from stored values:
 * some lists show milliseconds but store units of 10 ms.
 */
#include "fivetone/tone5lists.h"

#include "core/fielddomain.h"
#include "core/langtext.h"
#include "core/tables.h"
#include "core/tone5code.h"
#include "platform/numeric.h"

namespace kt36 {

namespace {

// Language text of item 0 of the two lists that can be off.
constexpr int kOffText = 1755;
// Item 0 means off, so the numbers from item 1 on start at the table's second span.
constexpr int kFirstExtraTime = kTone5ExtraTimes.spans()[1].low;
constexpr std::array<int, 5> kPauseCodes = {0, 11, 12, 13, 15};
constexpr std::array<const char *, 3> kDecodeResponseKeys = {"60057", "60058", "60059"};

// Items of the lists whose texts are numbers: the number each item shows.
int shownNumber(Tone5List list, int index) {
  // Delay item 0 shows 10 and stores 1; PauseTime item 0 shows 0 and stores 0.
  switch (list) {
  case Tone5List::Delay:
  case Tone5List::FirstDigitDelay:
    return 10 * (index + 1);
  case Tone5List::PauseTime:
  case Tone5List::Tone5DecodeTime:
  case Tone5List::PauseDelay:
    return 10 * index;
  default:
    return tone5ListValue(list, index);
  }
}

} // namespace

int tone5ListCount(Tone5List list) {
  switch (list) {
  case Tone5List::Standard:
    return static_cast<int>(kTone5StandardTexts.size());
  case Tone5List::DecodeResponse:
    return static_cast<int>(kDecodeResponseKeys.size());
  case Tone5List::Period:
    // Both ends count: 30 to 100 makes 71 items.
    return kTone5MaxPeriod - kTone5MinPeriod + 1;
  case Tone5List::DecodeTime:
    return kTone5DecodeTimes.size();
  case Tone5List::PauseDelay:
    return kTone5PauseDelays.size();
  case Tone5List::Delay:
  case Tone5List::FirstDigitDelay:
    return kTone5Delays.size();
  case Tone5List::ExtraTime:
    return kTone5ExtraTimes.size();
  case Tone5List::PauseTime:
    return kTone5PauseTimes.size();
  case Tone5List::PauseCode:
    return static_cast<int>(kPauseCodes.size());
  case Tone5List::Tone5DecodeTime:
    return kTone5OptionDecodeTimes.size();
  }
  // Reached only by a value outside the enum, which then acts as an empty list.
  return 0;
}

QStringList tone5ListItems(Tone5List list) {
  QStringList items;
  const int count = tone5ListCount(list);
  for (int i = 0; i < count; ++i) {
    switch (list) {
    case Tone5List::Standard:
      items << kTone5StandardTexts[i];
      break;
    case Tone5List::DecodeResponse:
      items << GetLangOption(QLatin1String(kDecodeResponseKeys[static_cast<std::size_t>(i)]));
      break;
    case Tone5List::DecodeTime:
      items << platform::formatNumber(i / 10.0, QStringLiteral("0.0"));
      break;
    case Tone5List::ExtraTime:
    case Tone5List::PauseCode:
      // Item 0 is a word, not a number. Pause codes are shown in hexadecimal, so 11 reads "B";
      // QString::number gives lower case, hence toUpper.
      if (i == 0)
        items << GetLangText(kOffText);
      else if (list == Tone5List::PauseCode)
        items << QString::number(kPauseCodes[static_cast<std::size_t>(i)], 16).toUpper();
      else
        items << QString::number(shownNumber(list, i));
      break;
    default:
      items << QString::number(shownNumber(list, i));
    }
  }
  return items;
}

int tone5ListValue(Tone5List list, int index) {
  switch (list) {
  case Tone5List::Period:
    return index + kTone5MinPeriod;
  case Tone5List::Delay:
  case Tone5List::FirstDigitDelay:
    return index + 1;
  case Tone5List::ExtraTime:
    // Item 0 takes no number, so the rest shift by one: with a first number of 5, item 2 gives 2 -
    // 1 + 5 = 6.
    return index == 0 ? 0 : index - 1 + kFirstExtraTime;
  case Tone5List::PauseCode:
    // This case reads an array, so an index of -1 (no selection) must be caught here.
    return index >= 0 && index < static_cast<int>(kPauseCodes.size())
               ? kPauseCodes[static_cast<std::size_t>(index)]
               : 0;
  default:
    return index;
  }
}

int tone5ListIndexOf(Tone5List list, int value) {
  const int count = tone5ListCount(list);
  for (int i = 0; i < count; ++i) {
    if (tone5ListValue(list, i) == value)
      return i;
  }
  // A pause code of 14, for example, is in no item and shows as off.
  return 0;
}

} // namespace kt36
