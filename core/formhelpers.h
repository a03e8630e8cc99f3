#pragma once

// Small procedures the dialogs and the main window share: OK/Cancel captions,
// lookups in drop-down lists, DTMF digit forms, number formatters, the file
// name of a path, a numeric read with a default, the text boxes' context menu
// and centring a dialog. (The Enter-as-Tab step is the controls' own,
// platform/controlbase.h.)
//
// The list lookups read the items only; they never change the selection. The
// text-based forms work on a plain list of item texts, so they can be used and
// tested without a widget.

#include <QString>
#include <QStringList>

#include <cstdint>

class QAbstractButton;
class QComboBox;
class QDialog;
class QLayout;
class QPushButton;
class QWidget;

namespace kt36::platform {
class DropDownList;
}

namespace kt36 {

// CommandOK := text 101, CommandCancel := text 102 of the current language.
void SetOkCancelCaptions(QAbstractButton *commandOK, QAbstractButton *commandCancel);
// For a form with members CommandOK and CommandCancel.
template <class Form> void SetOkCancelCaptions(Form &form) {
  SetOkCancelCaptions(form.CommandOK, form.CommandCancel);
}

// Lays a small dialog out: its content above, the OK and Cancel buttons at
// the right below, and the dialog keeps the size that fits them. Creates
// CommandOK (the default button) and CommandCancel.
void layOutOkCancelDialog(QDialog &dialog, QLayout *content, QPushButton *&commandOK,
                          QPushButton *&commandCancel);

// The empty text for an empty list; else the first item equal to text (exact,
// case-sensitive); item 0 when none is equal.
QString ComboItemByText(const QStringList &items, const QString &text);
QString ComboItemByText(const QComboBox *combo, const QString &text);
// The empty text for an empty list; the item of a valid index; item 0 for any
// other index.
QString ComboItemByIndex(const QStringList &items, int index);
QString ComboItemByIndex(const QComboBox *combo, int index);
// defaultIndex for an empty list or an empty text; else the position of the
// first item equal to text; 0 when none is equal.
int ComboIndexOfText(const QStringList &items, const QString &text, int defaultIndex);
int ComboIndexOfText(const QComboBox *combo, const QString &text, int defaultIndex);
// The item at position when it is in the list, else the item at defaultIndex,
// else the empty text (the text form is ComboItemOrDefault of core/channels.h).
QString ComboItemOrDefault(int position, const QComboBox *combo, int defaultIndex);
// Appends text unless an item equal to it exists.
void ComboAddUnique(QComboBox *combo, const QString &text);
// The item texts of a list, in order.
QStringList comboItems(const QComboBox *combo);

// Shows a stored value in a list: the item at `index` where the list has one.
// Where it has none: the repair that the dialog's OK stores, where the table
// of repairs names one for the list (platform/okrepairs.h), item
// `repairItem`; otherwise `stored`, the value as the data hold it, marked as
// a value outside the list (markedStoredValue, the grids' mark too), which OK keeps while the
// user leaves the list alone.
void ShowStoredIndex(platform::DropDownList *list, int index, const QString &stored,
                     int repairItem = 0);
// The same for the first item equal to `text`.
void ShowStoredText(platform::DropDownList *list, const QString &text, const QString &stored,
                    int repairItem = 0);
// Marks `stored` in a list that has no item for it (markedStoredValue),
// also where the list repairs other values it has no item for.
void MarkStoredValue(platform::DropDownList *list, const QString &stored);

// Stored DTMF digits to shown ones: "E" -> "*", "F" -> "#"; everything else
// (lower-case "e" and "f" too) unchanged. And back: "*" -> "E", "#" -> "F".
QString DtmfStoredToText(const QString &text);
QString DtmfTextToStored(const QString &text);
// The own DTMF ID as the radio takes it: ASCII digits padded with "0" to three
// characters ("12" -> "120"), anything else (empty, letters, a sign) "000";
// cut to three.
QString normalizedDtmfOwnId(const QString &ownId);

// Two upper-case hexadecimal digits of a byte: 10 -> "0A".
QString ByteToHex2(std::uint8_t value);
// Octal digits of value (0..511), left-padded with "0" to width; a longer
// result is not cut. A negative value gives the digits of its magnitude with
// a leading "-".
QString OctalPadded(int value, int width);

// The text after the last path separator ("\" or "/"); the whole text when it
// has none; the empty text when it ends with one.
QString FileNameOfPath(const QString &path);

// defaultValue for an empty text or a text that is not a number; else the
// number rounded to a whole number, halves to even. A number outside the
// 32-bit range gives defaultValue.
std::int32_t ValOrDefault(const QString &text, std::int32_t defaultValue);

// Right click opens no context menu in the box (and changes nothing else);
// RestoreTextMenu gives the menu back. Works on any line edit; the program's
// TextBox keeps its filtered paste in the restored menu.
void DisableTextMenu(QWidget *textBox);
void RestoreTextMenu(QWidget *textBox);

// Centres a window over its parent window, or over the screen it is on when
// it has no parent.
void centreWindow(QWidget *window);

} // namespace kt36
