#include "print/dialogread.h"

#include "platform/dropdownlist.h"
#include "platform/keyedtoolbar.h"

namespace kt36 {

QString captionOf(const QWidget *form) {
  return form ? form->windowTitle() : QString();
}

QString captionOf(const QLabel *label) {
  return label ? label->text() : QString();
}

QString captionOf(const QAbstractButton *button) {
  return button ? platform::withoutAccessKeys(button->text()) : QString();
}

QString captionOf(const QGroupBox *frame) {
  return frame ? platform::withoutAccessKeys(frame->title()) : QString();
}

QString textOf(const QLineEdit *box) {
  return box ? box->text() : QString();
}

QString textOf(const QComboBox *list) {
  // A list that marks a stored value it has no item for prints the mark, as
  // it shows it.
  if (const auto *marking = qobject_cast<const platform::DropDownList *>(list);
      marking && marking->isMarked())
    return marking->markedValue();
  return list ? list->currentText() : QString();
}

QString listItemOf(const QComboBox *list, int index) {
  if (!list || index < 0 || index >= list->count())
    return QString();
  return list->itemText(index);
}

} // namespace kt36
