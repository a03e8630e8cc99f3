#include "platform/checkbox.h"

namespace kt36::platform {

CheckBox::CheckBox(QWidget *parent) : QCheckBox(parent) {
  setTristate(false);
  connect(this, &QAbstractButton::clicked, this, [this] {
    const int before = value_;
    value_ = checkState() == Qt::Checked ? 1 : 0;
    if (value_ != before)
      emit valueClick(true);
  });
}

void CheckBox::showValue() {
  // The grey state is the mark of a value other than 0 and 1; it is no state
  // the user can choose.
  if (value_ == 0 || value_ == 1) {
    setTristate(false);
    setCheckState(value_ == 1 ? Qt::Checked : Qt::Unchecked);
  } else {
    setCheckState(Qt::PartiallyChecked);
  }
}

void CheckBox::setValue(int value) {
  const bool changed = value != value_;
  value_ = value;
  showValue();
  if (changed)
    emit valueClick(false);
}

void CheckBox::nextCheckState() {
  // A click toggles ticked and unticked; a greyed box becomes ticked.
  setTristate(false);
  setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

} // namespace kt36::platform
