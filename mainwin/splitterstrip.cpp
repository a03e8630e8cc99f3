/*
 * Reports mouse events on the strip as signals, converted from pixels to twips. It does not move
 * itself; that is left to whoever receives the signals.
 */
#include "mainwin/splitterstrip.h"

#include "platform/controlbase.h"

#include <QMouseEvent>

namespace kt36::mainwin {

namespace {
double twips(double pixels) {
  return pixels * platform::kTwipsPerPixel;
}
} // namespace

SplitterStrip::SplitterStrip(QWidget *parent) : QWidget(parent) {
  setCursor(Qt::SplitHCursor);
  setAttribute(Qt::WA_NoSystemBackground);
}

void SplitterStrip::mousePressEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton)
    emit mouseDown(twips(event->position().x()), twips(event->position().y()));
}

// No button is checked here: mouse tracking is off by default in Qt, so moves arrive while any
// button is held, even without a mouseDown before.
void SplitterStrip::mouseMoveEvent(QMouseEvent *event) {
  emit mouseMove(twips(event->position().x()), twips(event->position().y()));
}

void SplitterStrip::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton)
    emit mouseUp(twips(event->position().x()), twips(event->position().y()));
}

} // namespace kt36::mainwin
