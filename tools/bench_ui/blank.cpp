// The reference of the start: a QMainWindow that shows one line of text,
// built with the program's flags and started the way the program starts
// (application object, window shown, event loop).
//
// With --screen-size the window opens over the whole primary screen, as the
// program's window does at its first start: the window's backing store (5 MiB
// at 1280x1024) and the pixels of its first frame then weigh alike in both.

#include "tools/bench_ui/firstframe.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("KT_36"));
  window.setCentralWidget(new QLabel(QString::fromLatin1(benchui::kReferenceText)));
  const QScreen *screen = QGuiApplication::primaryScreen();
  if (screen && QCoreApplication::arguments().contains(QLatin1String("--screen-size"))) {
    window.move(screen->geometry().topLeft());
    window.resize(screen->geometry().size());
  }
  window.show();
  return QApplication::exec();
}
