/*
 * Shows a start picture and then hands over to the main window through a callback. The timer and a
 * click on the picture both lead to Timer1_Timer, where `ended_` lets only the first of them close
 * the splash and run the callback.
 */
#include "core/frmSplash.h"

#include "core/langtext.h"
#include "core/state.h"
#include "platform/paths.h"

#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

namespace kt36 {

namespace {
constexpr int kSplashMilliseconds = 2000;
} // namespace

frmSplash::frmSplash(std::function<void()> showMainWindow, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint),
      showMainWindow_(std::move(showMainWindow)) {
  setObjectName(QStringLiteral("frmSplash"));
  picLogo = new QLabel(this);
  picLogo->setObjectName(QStringLiteral("picLogo"));
  // QLabel has no clicked signal, so eventFilter watches for the mouse release instead.
  picLogo->installEventFilter(this);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(picLogo);
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(kSplashMilliseconds);
  Timer1->setSingleShot(false);
  connect(Timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);
  Form_Load();
}

QString frmSplash::pictureFile() {
  return platform::programFile(state().LanguageIndex == kLanguageChinese
                                   ? QStringLiteral("StartC.jpg")
                                   : QStringLiteral("StartE.jpg"));
}

void frmSplash::Form_Load() {
  const QPixmap picture(pictureFile());
  // Without a picture the timer still starts, so the main window follows all the same.
  if (!picture.isNull()) {
    picLogo->setPixmap(picture);
    picLogo->setFixedSize(picture.size());
  }
  Timer1->start();
}

void frmSplash::Timer1_Timer() {
  Timer1->stop();
  if (ended_)
    return;
  // Set before the callback, so that a click or timeout arriving while it runs cannot start it
  // twice.
  ended_ = true;
  close();
  if (showMainWindow_)
    showMainWindow_();
}

bool frmSplash::eventFilter(QObject *watched, QEvent *event) {
  if (watched == picLogo && event->type() == QEvent::MouseButtonRelease) {
    picLogo_Click();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

} // namespace kt36
