/*
 * Boils what a control shows down to one text, keeps it under the control's pointer, and later
 * compares it with a fresh one. Widgets without a value give a null text, which remember skips, so
 * changed answers true for a label.
 */
#include "platform/shown.h"

#include "platform/checkbox.h"
#include "platform/dropdownlist.h"
#include "platform/optionbutton.h"
#include "platform/textbox.h"

#include <QWidget>

namespace kt36::platform {

namespace {

// Between the parts of a list's state; no item text holds it.
constexpr QChar kPartGap = QChar(0x1F);

} // namespace

QString shownState(const QWidget *control) {
  if (const auto *list = qobject_cast<const DropDownList *>(control))
    return QString::number(list->ListIndex()) + kPartGap + list->Text() + kPartGap +
           list->markedValue();
  // The "T" keeps an empty box's state from being null; remember would skip a null state and the
  // untouched box would count as changed.
  if (const auto *box = qobject_cast<const TextBox *>(control))
    return QStringLiteral("T") + box->text();
  if (const auto *check = qobject_cast<const CheckBox *>(control))
    return QString::number(check->Value());
  if (const auto *option = qobject_cast<const OptionButton *>(control))
    return option->Value() ? QStringLiteral("1") : QStringLiteral("0");
  return QString();
}

bool showsRepair(const QWidget *control) {
  if (const auto *list = qobject_cast<const DropDownList *>(control))
    return list->showsRepair();
  return false;
}

void ShownControls::remember(const QWidget *control) {
  if (!control)
    return;
  const QString state = shownState(control);
  if (!state.isNull())
    shown_.insert(control, state);
}

void ShownControls::rememberAll(const QWidget *root) {
  if (!root)
    return;
  remember(root);
  // findChildren goes down through nested frames but leaves out root itself.
  for (const QWidget *control : root->findChildren<QWidget *>())
    remember(control);
}

bool ShownControls::changed(const QWidget *control) const {
  if (!control)
    return false;
  // A repair outranks the comparison: remembering the control again does not lift a countAsChanged
  // mark, clear does.
  if (showsRepair(control) || repaired_.contains(control))
    return true;
  const auto found = shown_.constFind(control);
  return found == shown_.constEnd() || *found != shownState(control);
}

} // namespace kt36::platform
