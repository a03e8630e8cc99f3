#include "platform/dialogform.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcutEvent>

#include <algorithm>

namespace kt36::platform {

void setTwipsGeometry(QWidget *widget, int left, int top, int width, int height) {
  widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                      twipsToPixels(height));
}

void fitLabel(QLabel *label) {
  const int width = label->text().isEmpty() ? 0 : label->sizeHint().width();
  label->resize(width, label->height());
}

void widenToCaption(QAbstractButton *button) {
  const int needed = button->sizeHint().width();
  if (needed > button->width())
    button->resize(needed, button->height());
}

void placeLabel(QLabel *label, const QWidget *control, int gapTwips) {
  fitLabel(label);
  // The control's left edge in the label's parent, whichever frame it is in.
  const QWidget *space = label->parentWidget();
  QPoint controlLeft = control->geometry().topLeft();
  if (space && control->parentWidget() && control->parentWidget() != space) {
    const QWidget *top = control->window();
    controlLeft = control->parentWidget()->mapTo(top, controlLeft);
    if (space != top)
      controlLeft = space->mapFrom(top, controlLeft);
  }
  label->move(controlLeft.x() - label->width() - twipsToPixels(gapTwips), label->y());
}

DialogForm::DialogForm(QWidget *parent, int widthTwips, int heightTwips) : QDialog(parent) {
  setModal(true);
  setFixedSize(twipsToPixels(widthTwips), twipsToPixels(heightTwips));
}

void DialogForm::prepare(QWidget *control) {
  if (auto *button = qobject_cast<QPushButton *>(control)) {
    button->setAutoDefault(false);
    button->setDefault(false);
    // Its access key takes the focus first, as its click does (eventFilter).
    button->installEventFilter(this);
  } else if (auto *box = qobject_cast<TextBox *>(control)) {
    box->setSelectAllOnFocus(true);
  } else if (auto *label = qobject_cast<QLabel *>(control)) {
    // Captions from the language files are shown as they are written.
    label->setTextFormat(Qt::PlainText);
  }
}

void DialogForm::clearDefaultButtons() {
  for (QPushButton *button : findChildren<QPushButton *>()) {
    button->setAutoDefault(false);
    button->setDefault(button == defaultButton_);
  }
}

void DialogForm::setDefaultButton(QPushButton *button) {
  defaultButton_ = button;
  clearDefaultButtons();
}

void DialogForm::setVisible(bool visible) {
  // Before the dialog shows, or it would make its first auto-default button
  // the default one.
  if (visible)
    clearDefaultButtons();
  QDialog::setVisible(visible);
}

void DialogForm::setEnterAsTab(QWidget *control) {
  if (!control)
    return;
  const auto enterAsTab = [control](int &keyAscii) {
    if (keyAscii == 13) {
      keyAscii = 0;
      queueTabFrom(control);
    }
  };
  // Text boxes and lists see Enter as their keyPress, also in the open list
  // part; the other controls through a filter.
  if (auto *box = qobject_cast<TextBox *>(control))
    connect(box, &TextBox::keyPress, this, enterAsTab);
  else if (auto *list = qobject_cast<DropDownList *>(control))
    connect(list, &DropDownList::keyPress, this, enterAsTab);
  else
    control->installEventFilter(this);
  control->setProperty("kt36EnterAsTab", true);
}

void DialogForm::setBoxRule(TextBox *box, CharRule rule) {
  box->setCharRule(rule);
  connect(box, &TextBox::keyPress, this,
          [rule = std::move(rule)](int &keyAscii) { filterBoxKey(keyAscii, rule); });
}

void DialogForm::setTabOrder(std::initializer_list<QWidget *> order) {
  QWidget *previous = nullptr;
  for (QWidget *control : order) {
    if (previous && control)
      QWidget::setTabOrder(previous, control);
    if (control)
      previous = control;
  }
}

void DialogForm::unload(bool accepted) {
  done(accepted ? QDialog::Accepted : QDialog::Rejected);
}

void DialogForm::reject() {
  if (cancelButton_ && !cancelling_) {
    // The form's Cancel handler decides; it unloads the dialog or keeps it.
    cancelling_ = true;
    cancelButton_->click();
    cancelling_ = false;
    return;
  }
  QDialog::reject();
}

bool DialogForm::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::Shortcut) {
    // A button's access key clicks without moving the focus; the box left
    // behind would skip its lost-focus rule (the own ID's padding, a tone's
    // bounds) that a mouse click on the button runs. So the focus moves
    // first, and where the box's rule keeps it, the key goes nowhere, as
    // such a click does.
    auto *button = qobject_cast<QAbstractButton *>(watched);
    const auto *shortcut = static_cast<QShortcutEvent *>(event);
    if (button && !shortcut->isAmbiguous() && button->isEnabled() &&
        button->focusPolicy() != Qt::NoFocus && !button->hasFocus()) {
      button->setFocus(Qt::ShortcutFocusReason);
      if (!button->hasFocus())
        return true;
    }
  }
  if (event->type() == QEvent::KeyPress) {
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    auto *control = qobject_cast<QWidget *>(watched);
    if (enter && plain && control && control->property("kt36EnterAsTab").toBool()) {
      queueTabFrom(control);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void DialogForm::keyPressEvent(QKeyEvent *event) {
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  switch (event->key()) {
  case Qt::Key_Return:
  case Qt::Key_Enter:
    // Enter presses the focused button, else the form's default button.
    if (auto *button = qobject_cast<QPushButton *>(focusWidget()); button && plain) {
      if (button->isEnabled())
        button->click();
      return;
    }
    if (defaultButton_ && plain && !defaultButton_->isHidden()) {
      if (defaultButton_->isEnabled())
        defaultButton_->click();
      return;
    }
    event->ignore();
    return;
  case Qt::Key_Escape:
    if (plain && escapeCancels_)
      reject();
    return;
  default:
    QDialog::keyPressEvent(event);
  }
}

} // namespace kt36::platform
