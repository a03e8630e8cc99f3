#include "tests/testsupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <clocale>

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The program parses and prints numbers in the C locale only.
  std::setlocale(LC_NUMERIC, "C");
  ::testing::InitGoogleTest(&argc, argv);
  testsupport::installRunGuards();
  const int result = RUN_ALL_TESTS();
  return testsupport::checkNoTestSkipped() ? result : 1;
}
