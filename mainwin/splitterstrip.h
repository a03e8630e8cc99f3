#pragma once

// The strip right of the navigation tree that the user drags to move the
// splitter. It reports the mouse in twips relative to itself.

#include <QWidget>

namespace kt36::mainwin {

class SplitterStrip : public QWidget {
  Q_OBJECT
public:
  explicit SplitterStrip(QWidget *parent = nullptr);

signals:
  void mouseDown(double x, double y);
  void mouseMove(double x, double y);
  void mouseUp(double x, double y);

protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace kt36::mainwin
