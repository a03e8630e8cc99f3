#include "platform/optionbutton.h"

namespace kt36::platform {

OptionButton::OptionButton(QWidget *parent) : QRadioButton(parent) {
  connect(this, &QAbstractButton::toggled, this, [this](bool on) {
    if (on)
      emit valueClick(!byProgram_);
  });
}

void OptionButton::setValue(bool on) {
  byProgram_ = true;
  if (on) {
    setChecked(true);
  } else if (isChecked()) {
    // A chosen button of a group cannot be un-chosen by itself.
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(true);
  }
  byProgram_ = false;
}

} // namespace kt36::platform
