#pragma once

#include <QStatusBar>
#include <QString>
#include <QStringList>

#include <vector>

class QLabel;
class QLocale;
class QTimer;

namespace kt36::platform {

// KeyedStatusBar: status-bar panels addressed by key.

enum class PanelStyle { Text, Date, Time };

// The short time format of a locale as this Qt can print it: the flexible day
// period "B" of newer locale data (Taiwanese Chinese: "Bh:mm") is not
// understood and would show as a literal "B" before a 12-hour clock, so it
// becomes the morning/afternoon marker "AP".
QString clockTimeFormat(const QLocale &locale);

class KeyedStatusBar : public QStatusBar {
  Q_OBJECT
public:
  explicit KeyedStatusBar(QWidget *parent = nullptr);

  // Adds a panel at the end. Date and Time panels show the current date or
  // time and keep it current; a Text panel shows text. stretch > 0 lets the
  // panel take spare width.
  QLabel *addPanel(const QString &key, PanelStyle style, const QString &text = QString(),
                   int stretch = 0);
  QLabel *panel(const QString &key) const;
  QString panelText(const QString &key) const;
  void setPanelText(const QString &key, const QString &text);
  QStringList panelKeys() const;

private:
  void refreshClockPanels();
  struct Panel {
    QString key;
    PanelStyle style;
    QLabel *label;
  };
  std::vector<Panel> panels_;
  QTimer *clock_ = nullptr;
};

} // namespace kt36::platform
