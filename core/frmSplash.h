#pragma once

// The start picture of the current language, shown for two seconds or until
// it is clicked; then the main window is shown. No step of the start opens it.

#include <QWidget>

#include <functional>

class QLabel;
class QTimer;

namespace kt36 {

class frmSplash : public QWidget {
  Q_OBJECT
public:
  // showMainWindow is run (once) when the splash ends. Form_Load runs here.
  explicit frmSplash(std::function<void()> showMainWindow, QWidget *parent = nullptr);

  QLabel *picLogo = nullptr;
  QTimer *Timer1 = nullptr; // 2000 ms, started by Form_Load

  void Form_Load();
  // Ends the splash: stops the timer, closes the window, shows the main window.
  void Timer1_Timer();
  void picLogo_Click() { Timer1_Timer(); }

  // The picture file of the current language ("StartE.jpg" or "StartC.jpg" in
  // the program folder). A missing picture leaves the window empty.
  static QString pictureFile();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  std::function<void()> showMainWindow_;
  bool ended_ = false;
};

} // namespace kt36
