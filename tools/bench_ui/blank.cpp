// The reference of the start: an empty QMainWindow, built with the program's
// flags and started the way the program starts (application object, window
// shown, event loop).

#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("KT_36"));
  window.show();
  return QApplication::exec();
}
