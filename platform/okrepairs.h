#pragma once

// The repairs that the dialogs make of stored values although the user left
// their controls alone. Everywhere else a control left as it was leaves its
// field as stored (platform/shown.h): a value a list has no item for is
// marked in the list and kept. These rows are the exceptions the system's
// description makes, and the only ones:
//  - ListItem: a stored value the list has no item for shows the list's item
//    named here (DropDownList::showRepair), and OK stores that item's value;
//  - AtOk: OK first rewrites the control as the rule says (completes it,
//    brings it into range), and stores it where the rewrite changed it;
//  - AtShow: showing the record repairs the dialog's working copy, which OK
//    then stores;
//  - AtOpen: opening the dialog repairs the data themselves, so that the
//    repair stays also when the dialog is cancelled;
//  - AtClose: closing the dialog, by OK or Cancel, changes the data as the
//    rule says.
// A ListItem row is what the lists consult (okRepairOf); the other rows
// stand beside the code that makes them, for the reader and the tests.

#include <QString>

#include <span>

class QWidget;

namespace kt36::platform {

enum class OkRepairKind { ListItem, AtOk, AtShow, AtOpen, AtClose };

struct OkRepair {
  const char *form;    // the form's name, as its class is named ("FrmScan")
  const char *control; // a control's name ("Combo1(25)"), or an array's name
                       // for each of its controls ("Combo1")
  OkRepairKind kind;
  const char *rule; // what is stored, in the words of the record
};

std::span<const OkRepair> okRepairs();

// The row of the table for a control of a dialog and a kind, if any: the
// dialog is the form the control stands on.
const OkRepair *okRepairOf(const QWidget *control, OkRepairKind kind);
// The same by names ("FrmScan", "Combo1(3)").
const OkRepair *okRepairOf(const QString &form, const QString &control, OkRepairKind kind);

} // namespace kt36::platform
