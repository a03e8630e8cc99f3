// Tests that misbehave on purpose. test_harness runs them one at a time and
// checks how the shared test main ends them; CTest never runs them itself.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <thread>

namespace {

TEST(Probe, AssertionFailsInsideTheTimerOfAModalDialog) {
  QTimer::singleShot(0, [] {
    ASSERT_NE(QApplication::activeModalWidget(), nullptr);
    FAIL() << "failing inside the dialog's timer";
  });
  QDialog dialog;
  dialog.exec();
}

TEST(Probe, DialogOpensAfterTheFailure) {
  ADD_FAILURE() << "failing before any dialog";
  QDialog dialog;
  dialog.exec();
}

TEST(Probe, DialogThatNobodyCloses) {
  QDialog dialog;
  dialog.exec();
}

TEST(Probe, BusyOutsideAnyEventLoop) {
  for (;;)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

TEST(Probe, Skipped) {
  GTEST_SKIP() << "skipping on purpose";
}

TEST(Probe, DialogClosedByItsOwnTimer) {
  QDialog dialog;
  auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  QTimer::singleShot(0, ok, &QPushButton::click);
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
}

TEST(Probe, RunsAfterTheOthers) {
  SUCCEED();
}

} // namespace
