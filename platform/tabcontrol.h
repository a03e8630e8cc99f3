#pragma once

#include <QString>
#include <QTabWidget>

namespace kt36::platform {

// TabControl: tabs numbered from 0, each a page that holds controls.
// click(previousTab) runs when the shown tab changes, by the user or by
// setTab.
class TabControl : public QTabWidget {
  Q_OBJECT
public:
  explicit TabControl(QWidget *parent = nullptr);
  // Makes pages 0 to count - 1 (existing pages stay).
  void setTabCount(int count);
  // The container of a tab's controls (nullptr outside the tabs).
  QWidget *page(int tab) const { return widget(tab); }
  QString TabCaption(int tab) const { return tabText(tab); }
  void setTabCaption(int tab, const QString &caption) { setTabText(tab, caption); }
  int Tab() const { return currentIndex(); }
  void setTab(int tab);

signals:
  void click(int previousTab);

private:
  int shown_ = -1;
};

} // namespace kt36::platform
