#pragma once

#include <QCheckBox>

namespace kt36::platform {

// CheckBox: a check box with the 0/1 value of the forms' records.
//
// Value() is 1 ticked, 0 unticked. A value other than 0 and 1 that the
// program sets shows greyed, the mark of a stored value the box has no state
// for, and is kept as it is until the user or the program changes it, so a
// field the user did not touch passes through; the user's click on a greyed
// box ticks it. valueClick(byUser) is the box's click rule: it runs when the
// value changes, by the user's click or Space (byUser true) or by setValue
// (byUser false). (QAbstractButton::click() still presses the box as the user
// does.)
class CheckBox : public QCheckBox {
  Q_OBJECT
public:
  explicit CheckBox(QWidget *parent = nullptr);
  int Value() const { return value_; }
  void setValue(int value);

signals:
  void valueClick(bool byUser);

protected:
  void nextCheckState() override;

private:
  void showValue();
  int value_ = 0;
};

} // namespace kt36::platform
