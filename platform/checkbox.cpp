#include "platform/checkbox.h"

namespace kt36::platform {

CheckBox::CheckBox(QWidget *parent) : QCheckBox(parent) {
  setTristate(false);
  connect(this, &QAbstractButton::clicked, this, [this](bool checked) {
    const int before = value_;
    value_ = checked ? 1 : 0;
    if (value_ != before)
      emit valueClick(true);
  });
}

void CheckBox::setValue(int value) {
  const bool changed = value != value_;
  value_ = value;
  setChecked(value == 1);
  if (changed)
    emit valueClick(false);
}

} // namespace kt36::platform
