/*
 * Builds the lists of the function-options dialog and converts between stored option values and
 * the texts those lists show. The functions keep no state and work from their arguments and
 * constants. The text and value functions come in pairs that must change together, since a value
 * leaves through one and returns through the other.
 */
#include "settings/optionlists.h"

#include "core/channels.h"
#include "core/fielddomain.h"
#include "core/fixedtext.h"
#include "platform/codepage.h"
#include "platform/numeric.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kt36 {

namespace {
constexpr int kFmVfoValue = 100;
const QString kFmVfoText = QStringLiteral("VFO");
} // namespace

QStringList memoryChannelItems(const ChannelArray &channels, int count) {
  std::vector<int> inUse;
  // A negative or oversized count is held to 0..kMaxChannels, so the index stays in that range.
  for (int i = 0; i < std::clamp(count, 0, kMaxChannels); ++i) {
    const int slot = channels[static_cast<std::size_t>(i)].Slot;
    if (slot < kSlotVFO1)
      inUse.push_back(slot);
  }
  // Sorted as numbers before they become texts, since as texts "10" would come before "2".
  std::sort(inUse.begin(), inUse.end());
  QStringList items;
  for (int slot : inUse)
    items << SlotToText(slot);
  return items;
}

QStringList fmChannelItems(const std::array<FmChannelRecord, kFmEntries> &fm) {
  QStringList items;
  for (int i = 0; i < kFmEntries; ++i)
    if (fm[static_cast<std::size_t>(i)].Used == 1)
      items << (i == kFmVfo ? kFmVfoText : QString::number(i));
  return items;
}

QString channelOptionText(int value) {
  return SlotToText(value + 1);
}

int channelOptionValue(const QString &text) {
  return SlotFromText(text) - 1;
}

QString fmOptionText(int value) {
  return value == kFmVfoValue ? kFmVfoText : QString::number(value);
}

int fmOptionValue(const QString &text) {
  if (text == kFmVfoText)
    return kFmVfoValue;
  const auto value = platform::parseNumber(text);
  // The range is checked before the cast, since converting NaN or an oversized double to int is
  // undefined. In the default rounding mode halves go to the even number, so "2.5" gives 2.
  if (!value || !std::isfinite(*value) || std::fabs(*value) > 32767)
    return 0;
  return static_cast<int>(std::nearbyint(*value));
}

QStringList totItems(const QString &off, const QString &seconds) {
  QStringList items{off};
  for (int k = 1; k <= kTotSteps; ++k)
    items << QString::number(10 * k) + seconds;
  return items;
}

QStringList voxDelayItems() {
  QStringList items;
  for (int tenths = kVoxDelayFirstTenths; tenths <= kVoxDelayLastTenths; ++tenths)
    items << QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
  return items;
}

DisplayModeRule displayModeRule(int mode) {
  switch (mode) {
  case 1:
    return {1, false, true};
  case 2:
    return {1, true, false};
  default:
    return {0, true, false};
  }
}

std::array<QString, kPowerOnBoxes> powerOnBoxTexts(const FixedText<12> &text) {
  const QString t = platform::decodeText(text.text());
  std::array<QString, kPowerOnBoxes> boxes;
  for (int i = 0; i < kPowerOnBoxes && i < t.size(); ++i)
    if (t[i] != u' ')
      boxes[static_cast<std::size_t>(i)] = t[i];
  return boxes;
}

FixedText<12> powerOnTextOfBoxes(const std::array<QString, kPowerOnBoxes> &boxes) {
  QString m;
  // The blank holds the place of an empty box: "A", "", "B" gives "A B", where joining the texts
  // alone would move B to the left.
  for (const QString &box : boxes)
    m += box.isEmpty() ? QStringLiteral(" ") : box;
  return FixedText<12>::of(platform::encodeText(m));
}

} // namespace kt36
