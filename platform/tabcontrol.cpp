/*
 * Turns Qt's currentChanged, which carries the new index, into click with the index just left.
 */
#include "platform/tabcontrol.h"

namespace kt36::platform {

TabControl::TabControl(QWidget *parent) : QTabWidget(parent) {
  connect(this, &QTabWidget::currentChanged, this, [this](int index) {
    const int previous = shown_;
    shown_ = index;
    // The first page added takes shown_ from -1 to 0 without a click.
    if (previous >= 0 && index >= 0 && index != previous)
      emit click(previous);
  });
}

void TabControl::setTabCount(int count) {
  while (this->count() < count)
    addTab(new QWidget(), QString());
}

void TabControl::setTab(int tab) {
  if (tab >= 0 && tab < count())
    setCurrentIndex(tab);
}

} // namespace kt36::platform
