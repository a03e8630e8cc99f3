#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>
#include <QToolBar>

#include <utility>
#include <vector>

class QAction;

namespace kt36::platform {

// KeyedToolBar: toolbar buttons addressed by key.
class KeyedToolBar : public QToolBar {
  Q_OBJECT
public:
  explicit KeyedToolBar(QWidget *parent = nullptr);

  // Adds a button at the end. toolTip is shown as given (forms keep language
  // ids in it until the form is labelled).
  QAction *addButton(const QString &key, const QIcon &icon, const QString &toolTip = QString());
  void addSeparatorItem();
  QAction *button(const QString &key) const;
  QStringList buttonKeys() const;
  // Presses a button as the user does (buttonClick follows).
  void pressButton(const QString &key);

signals:
  void buttonClick(const QString &key);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  std::vector<std::pair<QString, QAction *>> buttons_;
};

// A menu caption as read outside its menu (a tooltip, a message): the
// access-key markers go ("&Read" reads "Read", "&&" is one "&"), as the
// system's tooltips do.
QString withoutAccessKeys(const QString &caption);

} // namespace kt36::platform
