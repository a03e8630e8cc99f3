/*
 * Runs a fixed toolbar whose buttons are found by key and report through one signal that carries
 * the key. A mouse click and pressButton both arrive through the action's triggered signal, so
 * listeners see no difference. The bar also filters its buttons' events to draw their tooltips
 * itself.
 */
#include "platform/keyedtoolbar.h"

#include <QAction>
#include <QHelpEvent>
#include <QToolTip>

namespace kt36::platform {

KeyedToolBar::KeyedToolBar(QWidget *parent) : QToolBar(parent) {
  setMovable(false);
  setFloatable(false);
}

QAction *KeyedToolBar::addButton(const QString &key, const QIcon &icon, const QString &toolTip) {
  QAction *action = addAction(icon, QString());
  action->setToolTip(toolTip);
  // The tooltips are the menu captions; the button shows them without their
  // access-key markers.
  if (QWidget *widget = widgetForAction(action))
    widget->installEventFilter(this);
  action->setData(key);
  buttons_.emplace_back(key, action);
  // The key is captured by copy because the reference ends with this call, while the connection
  // lives on.
  connect(action, &QAction::triggered, this, [this, key] { emit buttonClick(key); });
  return action;
}

bool KeyedToolBar::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::ToolTip) {
    for (const auto &entry : buttons_) {
      if (widgetForAction(entry.second) != watched)
        continue;
      const QString tip = withoutAccessKeys(entry.second->toolTip());
      if (tip.isEmpty())
        QToolTip::hideText();
      else
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), tip,
                           static_cast<QWidget *>(watched));
      // Stops the event here, or the button would go on to show its raw tooltip with the markers.
      return true;
    }
  }
  return QToolBar::eventFilter(watched, event);
}

QString withoutAccessKeys(const QString &caption) {
  QString tip;
  tip.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    // "Save &As" gives "Save As"; an "&" at the very end has nothing to mark and is kept.
    if (caption[i] == u'&' && i + 1 < caption.size())
      ++i; // the marker goes; "&&" leaves one "&"
    tip += caption[i];
  }
  return tip;
}

void KeyedToolBar::addSeparatorItem() {
  addSeparator();
}

QAction *KeyedToolBar::button(const QString &key) const {
  for (const auto &[k, action] : buttons_) {
    if (k == key)
      return action;
  }
  return nullptr;
}

QStringList KeyedToolBar::buttonKeys() const {
  QStringList keys;
  for (const auto &entry : buttons_)
    keys << entry.first;
  return keys;
}

// A key without a button does nothing.
void KeyedToolBar::pressButton(const QString &key) {
  if (QAction *action = button(key))
    action->trigger();
}

} // namespace kt36::platform
