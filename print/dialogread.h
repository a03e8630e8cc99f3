#pragma once

// How the section printers read a settings dialog: load it hidden (its
// constructor runs its load handler, filling captions and controls from the
// data exactly as when the user opens it), then read captions, the texts its
// controls show and list items by index. Every reader gives the empty text for
// a control that is missing and for an index outside its list, so a lookup
// never ends a print run. (The control layer's grid reads its cells safely by
// itself: TextMatrix and TextArray give the empty text outside it.)

#include "print/printtext.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <cstddef>
#include <memory>
#include <type_traits>

namespace kt36 {

// The dialog, constructed (and so loaded) without being shown. It is released
// when the returned pointer goes, on every path out of the section.
template <class Form> std::unique_ptr<Form> loadHidden() {
  auto form = std::make_unique<Form>(nullptr);
  form->setAttribute(Qt::WA_DontShowOnScreen);
  form->hide();
  return form;
}

// Captions as the dialog shows them (a button's or frame's access-key marker
// "&" is not shown, so it is not printed).
QString captionOf(const QWidget *form);
QString captionOf(const QLabel *label);
QString captionOf(const QAbstractButton *button);
QString captionOf(const QGroupBox *frame);

// What a box or list shows.
QString textOf(const QLineEdit *box);
QString textOf(const QComboBox *list);

// Item `index` of a list, the empty text outside it.
QString listItemOf(const QComboBox *list, int index);

// Control `index` of a control array: a std::array of pointers or the control
// layer's ControlArray; nullptr outside it.
template <class Array> auto controlAt(const Array &controls, int index) {
  using Control = std::remove_cvref_t<decltype(controls[0])>;
  if constexpr (requires { controls.size(); }) {
    if (index < 0 || static_cast<std::size_t>(index) >= controls.size())
      return Control{};
    return controls[static_cast<std::size_t>(index)];
  } else {
    return controls[index]; // the control layer's arrays check the index
  }
}

// The value of a check box: the 0/1 (or other stored) value of the control
// layer's check box where it has one, else 1 ticked, 2 greyed and 0 clear;
// 0 for a missing box.
template <class Box> int checkValueOf(const Box *box) {
  if (!box)
    return 0;
  if constexpr (requires { box->Value(); })
    return static_cast<int>(box->Value());
  else if constexpr (requires { box->checkState(); })
    return box->checkState() == Qt::PartiallyChecked ? 2 : box->isChecked() ? 1 : 0;
  else
    return box->isChecked() ? 1 : 0;
}

// The on/off text of a check box's value (a value other than 0 and 1 prints
// as its number).
template <class Box> QString onOffOf(const Box *box) {
  return printOnOffText(checkValueOf(box));
}

} // namespace kt36
