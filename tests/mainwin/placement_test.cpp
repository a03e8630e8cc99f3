// The window placement kept between runs.

#include "mainwin/placement.h"

#include "tests/testsupport.h"

#include <QSettings>
#include <gtest/gtest.h>

namespace kt36::mainwin {
namespace {

const QRect kScreen(0, 0, 1920, 1080);

// A null pointer stands for a key that is absent, which is not the same as one present with empty
// text: an absent width takes only its own default, while an empty value throws the whole
// placement away.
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
  // Stored values are twips at 15 to the pixel, so 1500 becomes 100 and 12000 becomes 800. A
  // window too large is first cut to the screen's size and only then checked for its place: -60000
  // is -4000 pixels, where even a width of 1920 misses the screen, so the window is moved to 0.
  const PlacementCase cases[] = {
      {"first run", stored(nullptr, nullptr, nullptr, nullptr), fullScreen},
      {"as stored", stored("1500", "3000", "12000", "9000"), QRect(100, 200, 800, 600)},
      {"partly off the screen", stored("-3000", "1500", "12000", "9000"),
       QRect(-200, 100, 800, 600)},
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
  // EXPECT lets the loop go on after a failure, and the case's text tells which one failed.
  for (const auto &c : cases)
    EXPECT_EQ(resolvePlacement(c.stored, kScreen, {kScreen}), c.expected) << c.what;
}

// The title bar on the screen and most of the window, or the window comes
// wholly onto the screen; a frame too small to work in gives the default.
TEST(Placement, KeepsTheTitleBarAndMostOfTheWindowOnTheScreen) {
  const QRect fullScreen(0, 0, 1920, 1080);
  // The cases lie on both sides of each rule. At 23985 the left edge is 1599, leaving 321 of 898
  // pixels on the screen, so the window moves to 1920 - 898 = 1022; at 19800 it is 1320, leaving
  // 600 of 900, and it stays. A title bar one pixel too high is enough to move it. Once a window
  // is moved, both directions are put right: -15, -300 ends at 0, 0. A side of 200 pixels is
  // accepted and one of 100 is not.
  const PlacementCase cases[] = {
      {"only the status bar on the screen", stored("1500", "-10485", "13470", "10500"),
       QRect(100, 0, 898, 700)},
      {"321 of 898 pixels on the screen", stored("23985", "1500", "13470", "9000"),
       QRect(1022, 100, 898, 600)},
      {"89 of 898 pixels on the screen", stored("27465", "1500", "13470", "9000"),
       QRect(1022, 100, 898, 600)},
      {"89 of 898 pixels at the left edge", stored("-12135", "1500", "13470", "9000"),
       QRect(0, 100, 898, 600)},
      {"the title bar a pixel above the screen", stored("1500", "-15", "12000", "9000"),
       QRect(100, 0, 800, 600)},
      {"the title bar 20 pixels above the screen", stored("-15", "-300", "12000", "9000"),
       QRect(0, 0, 800, 600)},
      {"below the screen but for the title bar", stored("1500", "16125", "12000", "9000"),
       QRect(100, 480, 800, 600)},
      // Kept as stored: the title bar and most of the window are on the screen.
      {"a third off the right edge", stored("19800", "1500", "13500", "9000"),
       QRect(1320, 100, 900, 600)},
      {"a third below the bottom edge", stored("1500", "10200", "12000", "9000"),
       QRect(100, 680, 800, 600)},
      {"at the top left corner", stored("0", "0", "12000", "9000"), QRect(0, 0, 800, 600)},
      {"at the bottom right corner", stored("16800", "7200", "12000", "9000"),
       QRect(1120, 480, 800, 600)},
      {"the smallest usable window", stored("1500", "1500", "3000", "3000"),
       QRect(100, 100, 200, 200)},
      // Too small to work in: the default placement.
      {"1 x 1 pixels", stored("1500", "1500", "15", "15"), fullScreen},
      {"1 x 1 pixels above the screen", stored("-15", "-300", "15", "15"), fullScreen},
      {"a strip 100 pixels high", stored("1500", "1500", "12000", "1500"), fullScreen},
      {"a window 100 pixels wide", stored("1500", "1500", "1500", "9000"), fullScreen},
  };
  for (const auto &c : cases)
    EXPECT_EQ(resolvePlacement(c.stored, kScreen, {kScreen}), c.expected) << c.what;
}

// A window across two screens side by side, or one above the other, is on
// the screens as a whole and stays where it is.
TEST(Placement, AWindowAcrossTwoScreensIsKept) {
  const QRect right(1920, 0, 1280, 1024);
  const QRect below(0, 1080, 1920, 1080);
  // The window spans 1700 to 2500, so 220 of its pixels are on the first screen and 580 on the
  // second. The parts count together, which is why nothing is moved.
  EXPECT_EQ(resolvePlacement(stored("25500", "1500", "12000", "9000"), kScreen, {kScreen, right}),
            QRect(1700, 100, 800, 600));
  // The same downwards: 900 to 1500 puts 180 rows on the upper screen and 420 on the lower.
  EXPECT_EQ(resolvePlacement(stored("1500", "13500", "12000", "9000"), kScreen, {kScreen, below}),
            QRect(100, 900, 800, 600));
}

TEST(Placement, OnASecondScreenIsKept) {
  // Smaller than the first screen, so the oversized case shows whose size is used: 10000 pixels
  // each way are cut to 1280 x 1024, not 1920 x 1080. The window then reaches 80 pixels past the
  // right edge and 100 past the bottom, but most of it is on the screen and it keeps its place.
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
  // Points the store at a scratch file, so the test does not touch the user's own settings. The
  // path is kept outside the test object and so is set back at the end.
  setPlacementStoreFileForTests(ini);
  ASSERT_TRUE(writeStoredPlacement(QRect(10, 20, 640, 480)));
  {
    // Reads the file directly, so that the key names and the unit are checked apart from the code
    // that reads them back. The values are whole twips: 10 x 15 = 150 and 640 x 15 = 9600.
    QSettings raw(ini, QSettings::IniFormat);
    EXPECT_EQ(raw.value(QStringLiteral("Settings/MainLeft")).toString(), QStringLiteral("150"));
    EXPECT_EQ(raw.value(QStringLiteral("Settings/MainTop")).toString(), QStringLiteral("300"));
    EXPECT_EQ(raw.value(QStringLiteral("Settings/MainWidth")).toString(), QStringLiteral("9600"));
    EXPECT_EQ(raw.value(QStringLiteral("Settings/MainHeight")).toString(), QStringLiteral("7200"));
  }
  const StoredPlacement back = readStoredPlacement();
  // Resolving the stored text has to give the very rectangle that was written, since whole pixels
  // times 15 divide back without a remainder.
  EXPECT_EQ(resolvePlacement(back, kScreen, {kScreen}), QRect(10, 20, 640, 480));
  setPlacementStoreFileForTests(QString());
}

} // namespace
} // namespace kt36::mainwin
