#pragma once

// What the controls show, remembered at the moment a form has shown its data
// or an editor has opened over its cell, so that a commit can tell a control
// the user changed from one left as it was. A field whose control shows what
// it showed then keeps its stored value, bytes and all: a number shown with
// fewer digits than stored, a text whose stored form the box cannot show, a
// value outside a list. The one exception is a control that shows a repair of
// its stored value (DropDownList::showRepair, for the repairs of
// platform/okrepairs.h): it counts as changed, so OK stores the
// repair.

#include <QHash>
#include <QSet>
#include <QString>

class QWidget;

namespace kt36::platform {

// A control's shown state as one comparable text: a list's selection, its
// text and the stored value it marks; a text box's text; a check box's value;
// an option button's choice. A null text for widgets that show no value
// (labels, buttons, frames).
QString shownState(const QWidget *control);

// Whether the control shows the repair of a stored value that OK stores.
bool showsRepair(const QWidget *control);

class ShownControls {
public:
  // Remembers what the control shows now.
  void remember(const QWidget *control);
  // Remembers every control inside `root` (root itself included).
  void rememberAll(const QWidget *root);
  // Counts a control as changed whatever it shows: it shows the repair of a
  // stored value that a rule of the display made, which OK stores.
  void countAsChanged(const QWidget *control) { repaired_.insert(control); }
  // Forgets everything remembered.
  void clear() {
    shown_.clear();
    repaired_.clear();
  }
  // Whether the control shows something other than when it was remembered,
  // or a repair of its stored value. A control never remembered counts as
  // changed, so that a commit without a remembered display stores it.
  bool changed(const QWidget *control) const;

private:
  QHash<const QWidget *, QString> shown_;
  QSet<const QWidget *> repaired_;
};

} // namespace kt36::platform
