/*
 * Keeps panels in the order they were added and finds them by a linear search on the key. The
 * first date or time panel starts a one-second timer that the later ones share, and each tick
 * rewrites those panels in the system locale. Text panels are passed over by the ticks.
 */
#include "platform/keyedstatusbar.h"

#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QTime>
#include <QTimer>

namespace kt36::platform {

KeyedStatusBar::KeyedStatusBar(QWidget *parent) : QStatusBar(parent) {
  setSizeGripEnabled(true);
}

QLabel *KeyedStatusBar::addPanel(const QString &key, PanelStyle style, const QString &text,
                                 int stretch) {
  auto *label = new QLabel(text, this);
  label->setFrameShape(QFrame::Panel);
  label->setFrameShadow(QFrame::Sunken);
  label->setMargin(1);
  addPermanentWidget(label, stretch);
  panels_.push_back({key, style, label});
  if (style != PanelStyle::Text && !clock_) {
    clock_ = new QTimer(this);
    clock_->setInterval(1000);
    connect(clock_, &QTimer::timeout, this, &KeyedStatusBar::refreshClockPanels);
    clock_->start();
  }
  // Fills a new clock panel now rather than a second later; a text passed in for such a panel is
  // overwritten here.
  refreshClockPanels();
  return label;
}

QString clockTimeFormat(const QLocale &locale) {
  const QString format = locale.timeFormat(QLocale::ShortFormat);
  QString out;
  bool quoted = false;
  for (const QChar c : format) {
    // Quoted stretches are literal text, so a "B" inside them stays. A doubled quote flips the
    // flag twice and leaves it as it was.
    if (c == QLatin1Char('\''))
      quoted = !quoted;
    if (!quoted && c == QLatin1Char('B'))
      out += QStringLiteral("AP");
    else
      out += c;
  }
  return out;
}

void KeyedStatusBar::refreshClockPanels() {
  const QLocale locale = QLocale::system();
  for (const auto &panel : panels_) {
    if (panel.style == PanelStyle::Date)
      panel.label->setText(locale.toString(QDate::currentDate(), QLocale::ShortFormat));
    else if (panel.style == PanelStyle::Time)
      panel.label->setText(locale.toString(QTime::currentTime(), clockTimeFormat(locale)));
  }
}

// With a duplicate key the panel added first is found.
QLabel *KeyedStatusBar::panel(const QString &key) const {
  for (const auto &p : panels_) {
    if (p.key == key)
      return p.label;
  }
  return nullptr;
}

QString KeyedStatusBar::panelText(const QString &key) const {
  const QLabel *label = panel(key);
  return label ? label->text() : QString();
}

// An unknown key is ignored; on a date or time panel the text lasts until the next tick.
void KeyedStatusBar::setPanelText(const QString &key, const QString &text) {
  if (QLabel *label = panel(key))
    label->setText(text);
}

QStringList KeyedStatusBar::panelKeys() const {
  QStringList keys;
  for (const auto &p : panels_)
    keys << p.key;
  return keys;
}

} // namespace kt36::platform
