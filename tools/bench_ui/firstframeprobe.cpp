// Linked into the program's own main (core/main.cpp) and into the plain
// window to make the two executables the benchmark starts. When the
// application object is made, a watch is set on the first main window; at its
// first painted frame the process reports the time and its peak memory and
// ends. The program itself is unchanged: this file is not part of it.

#include "tools/bench_ui/firstframe.h"

#include <QCoreApplication>
#include <QMainWindow>

namespace {

void watchFirstMainWindow() {
  auto *watch = new benchui::FirstFrameWatch(
      [](QWidget *window) { return qobject_cast<QMainWindow *>(window) != nullptr; },
      [] { benchui::reportFrameAndExit(); });
  watch->setParent(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(watch);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchFirstMainWindow)
