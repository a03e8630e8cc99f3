#include "mainwin/placement.h"

#include "core/startup.h"
#include "mainwin/layout.h"
#include "platform/controlbase.h"
#include "platform/numeric.h"
#include "platform/paths.h"
#include "platform/standing.h"

#include <QGuiApplication>
#include <QRegion>
#include <QScreen>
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

// The store, where a file or nothing stands under its name: QSettings reads
// the file as it opens it, and a pipe there would hold the program until a
// writer came. Anything else is a store that cannot be read (the window
// takes its default place) nor written.
std::unique_ptr<QSettings> openStore() {
  const QString file = startFilePath(StartFile::WindowPlace);
  const platform::NameLookUp there = platform::lookUp(file);
  if (!there.isFile() && !there.isMissing())
    return nullptr;
  // The file the system's settings of the application live in, read alone
  // (not beside the settings of all its organisation's applications).
  return std::make_unique<QSettings>(file, QSettings::IniFormat);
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

// Height of the smallest usable frame (twips): title bar, menu bar, toolbar,
// the grid's header and a few rows, status bar.
constexpr double kUsableFrameMinHeight = 3000;

// How much of `area` the screens cover, in square pixels (screens that
// overlap count once).
qint64 areaOnScreens(const QRect &area, const QList<QRect> &screens) {
  QRegion covered;
  for (const QRect &screen : screens)
    covered += screen;
  qint64 total = 0;
  for (const QRect &part : QRegion(area).intersected(covered))
    total += qint64{part.width()} * part.height();
  return total;
}

} // namespace

bool isUsableFrameSize(const QSize &frame) {
  return frame.width() >= platform::twipsToPixels(kMinWindowWidth) &&
         frame.height() >= platform::twipsToPixels(kUsableFrameMinHeight);
}

bool isTitleBarShown(const QRect &frame, const QList<QRect> &screens) {
  const QRect topEdge(frame.left(), frame.top(), frame.width(), 1);
  return !frame.isEmpty() && 2 * areaOnScreens(topEdge, screens) >= frame.width();
}

bool isPlacementShown(const QRect &frame, const QList<QRect> &screens) {
  return isTitleBarShown(frame, screens) &&
         2 * areaOnScreens(frame, screens) > qint64{frame.width()} * frame.height();
}

bool isUsableFrame(const QRect &frame, const QList<QRect> &screens) {
  return isUsableFrameSize(frame.size()) && isTitleBarShown(frame, screens);
}

QList<QRect> screenAreas() {
  QList<QRect> areas;
  for (const QScreen *screen : QGuiApplication::screens())
    areas << screen->availableGeometry();
  return areas;
}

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
  // A frame too small to work in (a size stored before the window was laid
  // out) would open as a strip: the default serves instead.
  if (!isUsableFrameSize(rect.size()))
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
  // A title bar off the screens cannot be grabbed, and a sliver on them hides
  // the window: such a window comes wholly onto its screen.
  if (!isPlacementShown(rect, screens))
    rect.moveTo(std::clamp(rect.left(), on->left(), on->right() - rect.width() + 1),
                std::clamp(rect.top(), on->top(), on->bottom() - rect.height() + 1));
  return rect;
}

StoredPlacement readStoredPlacement() {
  auto store = openStore();
  if (!store)
    return {};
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
  if (!store)
    return false;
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
  platform::setSettingsStoreFileForTests(iniFile);
}

} // namespace kt36::mainwin
