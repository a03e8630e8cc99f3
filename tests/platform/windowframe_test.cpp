#include "platform/windowframe.h"

#include <gtest/gtest.h>

namespace {

// What the window system reads as a window's frame, and what counts as one.
TEST(WindowFrame, OnlyAWholeFrameIsTakenAsTheWindowsFrame) {
  const struct {
    const char *what;
    QMargins read;
    std::optional<QMargins> frame;
  } cases[] = {
      {"title bar and borders", QMargins(1, 20, 1, 5), QMargins(1, 20, 1, 5)},
      {"a title bar alone", QMargins(0, 24, 0, 0), QMargins(0, 24, 0, 0)},
      {"no frame yet", QMargins(), std::nullopt},
      // The frame window is 1 x 1 pixels around a 1600 x 1200 window while
      // the window manager builds it.
      {"a frame still being built", QMargins(0, 0, -1599, -1199), std::nullopt},
      {"one side still being built", QMargins(1, 20, -3, 5), std::nullopt},
  };
  for (const auto &c : cases)
    EXPECT_EQ(toldFrame(c.read), c.frame) << c.what;
}

} // namespace
