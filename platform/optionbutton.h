#pragma once

#include <QRadioButton>

namespace kt36::platform {

// OptionButton: one choice of an option group. The group is the container
// (form, frame or tab page) the buttons share: choosing one un-chooses the
// others. valueClick(byUser) runs on the button that becomes chosen, by the
// user or by setValue(true); the one that goes off runs nothing.
class OptionButton : public QRadioButton {
  Q_OBJECT
public:
  explicit OptionButton(QWidget *parent = nullptr);
  bool Value() const { return isChecked(); }
  // true chooses this button; false un-chooses it (the group may then have
  // no choice).
  void setValue(bool on);

signals:
  void valueClick(bool byUser);

private:
  bool byProgram_ = false;
};

} // namespace kt36::platform
