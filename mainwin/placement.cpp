#include "mainwin/placement.h"

#include "platform/controlbase.h"
#include "platform/numeric.h"

#include <QSettings>

#include <algorithm>
#include <cmath>
#include <memory>

namespace kt36::mainwin {

namespace {

const QString kGroup = QStringLiteral("Settings");
const QString kLeft = QStringLiteral("MainLeft");
const QString kTop = QStringLiteral("MainTop");
const QString kWidth = QStringLiteral("MainWidth");
const QString kHeight = QStringLiteral("MainHeight");

QString &testStoreFile() {
  static QString path;
  return path;
}

std::unique_ptr<QSettings> openStore() {
  if (!testStoreFile().isEmpty())
    return std::make_unique<QSettings>(testStoreFile(), QSettings::IniFormat);
  return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                     QStringLiteral("KT_36"), QStringLiteral("KT_36"));
}

// A stored length in twips as whole pixels; nothing when the text is not a
// number a screen could hold.
std::optional<int> storedPixels(const QString &text) {
  const auto value = platform::parseNumber(text);
  if (!value || !std::isfinite(*value))
    return std::nullopt;
  // Read back at single precision, as the values were always read.
  const float twips = static_cast<float>(*value);
  if (std::fabs(twips) > 1.0e8f)
    return std::nullopt;
  return platform::twipsToPixels(twips);
}

} // namespace

QRect resolvePlacement(const StoredPlacement &stored, const QRect &primaryScreen,
                       const QList<QRect> &screens) {
  const QRect fallback(0, 0, primaryScreen.width(), primaryScreen.height());
  int values[4] = {fallback.left(), fallback.top(), fallback.width(), fallback.height()};
  const std::optional<QString> *texts[4] = {&stored.left, &stored.top, &stored.width,
                                            &stored.height};
  for (int i = 0; i < 4; ++i) {
    if (!texts[i]->has_value())
      continue;
    const auto pixels = storedPixels(**texts[i]);
    if (!pixels)
      return fallback;
    values[i] = *pixels;
  }
  QRect rect(values[0], values[1], values[2], values[3]);
  if (rect.width() <= 0 || rect.height() <= 0)
    return fallback;
  // The screen the window is on: the one that holds most of it.
  const QRect *on = nullptr;
  qint64 most = 0;
  for (const QRect &screen : screens) {
    const QRect common = screen.intersected(rect);
    const qint64 area = qint64{common.width()} * common.height();
    if (area > most) {
      most = area;
      on = &screen;
    }
  }
  if (!on)
    return fallback;
  // A window larger than its screen (a size stored by another display, or
  // typed by hand) would take a backing store of that size and show nothing
  // of its edges: it gets the screen's size at most.
  rect.setSize(rect.size().boundedTo(on->size()));
  if (!on->intersects(rect))
    rect.moveTo(std::clamp(rect.left(), on->left(), on->right() - rect.width() + 1),
                std::clamp(rect.top(), on->top(), on->bottom() - rect.height() + 1));
  return rect;
}

StoredPlacement readStoredPlacement() {
  auto store = openStore();
  store->beginGroup(kGroup);
  auto read = [&](const QString &key) -> std::optional<QString> {
    if (!store->contains(key))
      return std::nullopt;
    return store->value(key).toString();
  };
  StoredPlacement stored;
  stored.left = read(kLeft);
  stored.top = read(kTop);
  stored.width = read(kWidth);
  stored.height = read(kHeight);
  return stored;
}

bool writeStoredPlacement(const QRect &frame) {
  auto store = openStore();
  store->beginGroup(kGroup);
  auto twips = [](int pixels) {
    return QString::number(static_cast<long long>(pixels) * platform::kTwipsPerPixel);
  };
  store->setValue(kLeft, twips(frame.left()));
  store->setValue(kTop, twips(frame.top()));
  store->setValue(kWidth, twips(frame.width()));
  store->setValue(kHeight, twips(frame.height()));
  store->endGroup();
  store->sync();
  return store->status() == QSettings::NoError;
}

void setPlacementStoreFileForTests(const QString &iniFile) {
  testStoreFile() = iniFile;
}

} // namespace kt36::mainwin
