// The window placement kept between runs.

#include "mainwin/placement.h"

#include "tests/testsupport.h"

#include <QSettings>
#include <gtest/gtest.h>

namespace kt36::mainwin {
namespace {

const QRect kScreen(0, 0, 1920, 1080);

StoredPlacement stored(const char *l, const char *t, const char *w, const char *h) {
  auto opt = [](const char *v) -> std::optional<QString> {
    return v ? std::optional<QString>(QString::fromLatin1(v)) : std::nullopt;
  };
  return {opt(l), opt(t), opt(w), opt(h)};
}

struct PlacementCase {
  const char *what;
  StoredPlacement stored;
  QRect expected;
};

TEST(Placement, ResolvesStoredValues) {
  const QRect fullScreen(0, 0, 1920, 1080);
  const PlacementCase cases[] = {
      {"first run", stored(nullptr, nullptr, nullptr, nullptr), fullScreen},
      {"as stored", stored("1500", "3000", "12000", "9000"), QRect(100, 200, 800, 600)},
      {"partly off the screen", stored("-3000", "-1500", "12000", "9000"),
       QRect(-200, -100, 800, 600)},
      {"single precision text", stored("1500.0", "3E3", " 12000 ", "9000"),
       QRect(100, 200, 800, 600)},
      {"one key absent takes its default", stored("1500", "3000", nullptr, "9000"),
       QRect(100, 200, 1920, 600)},
      {"not a number", stored("1500", "abc", "12000", "9000"), fullScreen},
      {"empty value", stored("", "3000", "12000", "9000"), fullScreen},
      {"meets no screen", stored("60000", "60000", "12000", "9000"), fullScreen},
      {"no width", stored("1500", "3000", "0", "9000"), fullScreen},
      {"negative height", stored("1500", "3000", "12000", "-9000"), fullScreen},
      {"absurdly large", stored("1e30", "0", "12000", "9000"), fullScreen},
      // Larger than the screen: the screen's size, where it was.
      {"10,000 pixels", stored("0", "0", "150000", "150000"), fullScreen},
      {"99999999 twips", stored("1500", "3000", "99999999", "99999999"),
       QRect(100, 200, 1920, 1080)},
      {"only wider", stored("1500", "3000", "150000", "9000"), QRect(100, 200, 1920, 600)},
      {"shrunk off the screen is moved onto it", stored("-60000", "1500", "150000", "9000"),
       QRect(0, 100, 1920, 600)},
  };
  for (const auto &c : cases)
    EXPECT_EQ(resolvePlacement(c.stored, kScreen, {kScreen}), c.expected) << c.what;
}

TEST(Placement, OnASecondScreenIsKept) {
  const QRect second(1920, 0, 1280, 1024);
  EXPECT_EQ(resolvePlacement(stored("30000", "1500", "9000", "9000"), kScreen, {kScreen, second}),
            QRect(2000, 100, 600, 600));
  // Too large for it: the size of the screen that holds most of the window.
  EXPECT_EQ(
      resolvePlacement(stored("30000", "1500", "150000", "150000"), kScreen, {kScreen, second}),
      QRect(2000, 100, 1280, 1024));
}

TEST(Placement, WrittenAsTwipsAndReadBack) {
  testsupport::ScratchDir dir;
  const QString ini = dir.file(QStringLiteral("placement.ini"));
  setPlacementStoreFileForTests(ini);
  ASSERT_TRUE(writeStoredPlacement(QRect(10, 20, 640, 480)));
  {
    QSettings raw(ini, QSettings::IniFormat);
    EXPECT_EQ(raw.value(QStringLiteral("Settings/MainLeft")).toString(), QStringLiteral("150"));
    EXPECT_EQ(raw.value(QStringLiteral("Settings/MainTop")).toString(), QStringLiteral("300"));
    EXPECT_EQ(raw.value(QStringLiteral("Settings/MainWidth")).toString(), QStringLiteral("9600"));
    EXPECT_EQ(raw.value(QStringLiteral("Settings/MainHeight")).toString(), QStringLiteral("7200"));
  }
  const StoredPlacement back = readStoredPlacement();
  EXPECT_EQ(resolvePlacement(back, kScreen, {kScreen}), QRect(10, 20, 640, 480));
  setPlacementStoreFileForTests(QString());
}

} // namespace
} // namespace kt36::mainwin
