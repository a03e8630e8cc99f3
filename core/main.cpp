#include <QApplication>
#include <QMainWindow>
#include <clocale>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  // Numbers are parsed and printed with "." whatever the user's locale says.
  std::setlocale(LC_NUMERIC, "C");
  QMainWindow w;
  w.setWindowTitle(QStringLiteral("KT_36"));
  w.show();
  return app.exec();
}
