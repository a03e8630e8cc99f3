#pragma once

// How to write a dialog of the program
// ====================================
//
// A dialog is a class named as the form is named (FrmOption), derived from
// DialogForm, constructed afresh for every opening. Its constructor makes
// the controls and ends by running Form_Load, so that a form built and never
// shown (printing reads the settings dialogs that way) is complete:
//
//   class FrmAlert : public platform::DialogForm {
//   public:
//     explicit FrmAlert(QWidget *parent = nullptr);
//     platform::ControlArray<platform::DropDownList> Combo1{"Combo1"};
//     platform::CheckBox *Check1 = nullptr;
//     QPushButton *CommandOK = nullptr, *CommandCancel = nullptr;
//     ...
//   };
//   FrmAlert::FrmAlert(QWidget *parent) : DialogForm(parent, 6000, 4200) {
//     for (int i = 0; i <= 9; ++i)
//       add(Combo1, i, this, 2400, 240 + 360 * i, 1695, 345);   // twips
//     Check1 = add<platform::CheckBox>("Check1", Frame1, 120, 240, 2000, 225);
//     CommandOK = add<QPushButton>("CommandOK", this, 1200, 3600, 975, 375);
//     ...
//     setEnterAsTab(Combo1);           // where the form's keys say so
//     setCancelButton(CommandCancel);  // Escape and the title-bar close
//     connect(CommandOK, &QPushButton::clicked, this, [this] { CommandOK_Click(); });
//     Form_Load();
//   }
//
// It is opened modally through the main window's launcher: one line in
// mainwin/dialogregistry.cpp (registerModal<FrmAlert>(DialogId::FrmAlert))
// serves the main window and tools/dialogrun alike. OK and Cancel end it with
// unload(true / false), the form's Unload (never reject(): that is how Escape
// and the title-bar close press Cancel).
//
// Controls (platform/qtcontrols.h gathers them, platform/qtgrid.h). add<Type>(name, container,
// left, top, width, height) makes one in twips relative to its container
// (the form, a frame (QGroupBox) or a TabControl page) and names it as the
// form does, so tests and dialogrun find it ("CommandOK", "Combo1(3)").
// add(array, index, ...) puts it into a ControlArray at that index; arrays
// may have gaps (no Combo1(0)) and are read as Combo1[3] or Combo1(3).
//  - Lists: DropDownList. Filled, it selects nothing (ListIndex -1) until the
//    form selects; setListIndex / setText run the list's click(false) exactly
//    once, as the user's choice runs click(true), so the form's Combo1_Click
//    is connected to click and its display steps rely on it. setListIndex(-1)
//    clears the choice and runs nothing. In the open list only the item
//    committed with Enter or a click is a choice; steps and Escape run no
//    click.
//  - Text boxes: TextBox. setBoxRule(box, rule) gives it its character rule
//    (core/editorkeys.h has the common ones; a rule may upper-case): typed,
//    pasted, dropped and composed text all pass it, and Ctrl+C/V/X and
//    non-ASCII keys are dropped. setMaxBytes(n) is the box's maximum length:
//    it limits input only, never text the form sets (never call
//    QLineEdit::setMaxLength); setMaxCharCount('.', 1) lets it hold one
//    decimal point at most, however text gets in. The box selects its
//    whole text on focus, also after a mouse click. lostFocus runs only for
//    focus moves inside the dialog, never while one of the program's message
//    boxes is up and never inside another lostFocus, so a rule that shows a
//    message and puts the focus back cannot loop. gotFocus / lostFocus / keyPress(int &) are the
//    form's GotFocus / LostFocus / KeyPress, and QLineEdit::textChanged its
//    Change (it runs when the form sets a different text, as when the user
//    types). DisableTextMenu (core/formhelpers.h) takes a box's context menu
//    away. A one-character box moves on after each accepted character with
//    platform::queueTabFrom in its keyPress.
//  - Check boxes: CheckBox, Value() 0 or 1; its click rule is valueClick,
//    which setValue runs (byUser false) when the value changes; other values
//    show unticked and pass through as they are until changed.
//  - Option groups: OptionButton; the group is the container. setValue(true)
//    chooses one and runs its valueClick(false).
//  - Labels: QLabel; placeLabel(label, control) sizes it to its caption and
//    puts its right edge 100 twips (or the form's gap) left of the control.
//    Set the caption first.
//  - Tabs: TabControl; page(i) is the container of tab i's controls (its
//    positions count from the page, below the tab captions); setTab and the
//    user's choice run click(previousTab).
//  - Grid: FlexGrid; setFixedCols(2) for two fixed columns; enterCell, click,
//    dblClick and scroll are its events; setRow / setCol in code run
//    enterCell. A floating editor is a TextBox or DropDownList on the form
//    (hidden until used), put over a cell with placeEditorOverCell(editor,
//    grid, row, col); cellRectIn gives a cell in dialog coordinates, and an
//    EditorCellFollower keeps open editors over their cells on resizes where
//    the form wants that.
//  - Visibility: a form loaded hidden has no visible control, so the form's
//    own "Visible" of a control is !isHidden() (setVisible / hide / show to
//    change it); never ask isVisible() in a form's logic.
//
// Untouched controls. The load ends with rememberShown(): what every
// control shows then is the display of the stored data. OK writes a field
// only where changed(control) says its control shows something else (the
// user's edit, or a rule the user set off), so that a field left as it was
// keeps its stored value, bytes and all. A list or check box that could not
// show a stored value marks it (DropDownList::markStoredValue, the grey
// check box) and leaves it as stored, unless the table of repairs
// (platform/okrepairs.h) says the dialog's OK stores the item shown in its
// place (showRepair; it counts as changed). A box that OK itself completes
// or brings into range (a PTT-ID code filled with "0") is rewritten first and
// then counts as changed where the rewrite changed it. A floating editor
// remembers its cell's text when it opens (rememberShown(editor)) and its
// commit stores only a changed text.
//
// Keys. No button is a default button unless the form names one with
// setDefaultButton (a small box whose OK Enter presses from anywhere, as the
// about box's): otherwise Enter never presses OK by itself. setEnterAsTab(control or array) turns
// Enter into a Tab (the focus moves on once the handler has returned) on text boxes, lists, check
// boxes and buttons alike; a focused button without that rule is pressed by Enter, as the platform
// does. A button's access key (Alt+O for "&OK") moves the focus to the button before it clicks, so
// a box's lostFocus runs first, as for a mouse click. Escape and the title-bar close press the
// button of setCancelButton (the form's Cancel handler runs and unloads); where the form says
// otherwise, setEscapeCancels(false) or no cancel button (the dialog then just closes). Tab order:
// setTabOrder({...}).
//
// Seams, so that no test meets a real window:
//  - message boxes: platform::showMessage (platform/msgbox.h); tests install
//    ScriptedMessageBox (takeFocus(true) to make each box take the focus as
//    a real one does);
//  - file dialogs: platform::fileDialogs() (platform/filedialog.h); tests
//    install ScriptedFileDialog;
//  - timers: LinkTimer (platform/timer.h); tests fire a ManualTimer;
//  - sub-dialogs that take an argument or give a result open through their
//    folder's DialogSeam (platform/dialogseam.h; settings/subdialogs.h,
//    fivetone/subdialogs.h); tests script them with seam.script(...).
//  - The main window is reached through core/uihooks.h (ReShowGrid,
//    ReShowListByData, LoadShowTree), never through mainwin/.
// Captions come from core/langtext.h (GetLangText, GetLangOption,
// GetLangMsg) and SetOkCancelCaptions (core/formhelpers.h), read at each load.
//
// Tests build the form hidden, the way printing does, and read its control
// arrays by index; tests/core/installfolder.h gives them the language files:
//
//   installtest::InstallFolder install;     // language files, English
//   platform::ScriptedMessageBox boxes;
//   FrmAlert form;                          // Form_Load has run
//   EXPECT_EQ(form.Combo1[1]->Text(), "DTMF");
//   form.Combo1[1]->setListIndex(2);        // click rule runs once
//   form.CommandOK->click();                // OK as the user presses it
//
// Keys and focus need the form shown and active: form.show(),
// QTest::qWaitForWindowActive(&form), then QTest::keyClick.

#include "platform/qtcontrols.h"
#include "platform/shown.h"

#include <QDialog>
#include <QString>

#include <initializer_list>
#include <utility>

class QAbstractButton;
class QLabel;
class QPushButton;

namespace kt36::platform {

// Geometry in twips (15 per pixel), relative to the widget's parent.
void setTwipsGeometry(QWidget *widget, int left, int top, int width, int height);

// Sizes a label to its caption (an empty caption has no width), keeping its
// left, top and height.
void fitLabel(QLabel *label);
// Widens a check box or option button whose caption is wider than the room
// it was placed with, so the caption is never cut; it never narrows one.
void widenToCaption(QAbstractButton *button);
// Sizes a label to its caption and moves it so that its right edge lies
// gapTwips left of the control it names (both of one window); its top stays.
void placeLabel(QLabel *label, const QWidget *control, int gapTwips = 100);

class DialogForm : public QDialog {
  Q_OBJECT
public:
  // A modal dialog whose client area is width x height twips and keeps that
  // size.
  DialogForm(QWidget *parent, int widthTwips, int heightTwips);

  // A control named `name`, placed in twips in its container.
  template <class Control>
  Control *add(const QString &name, QWidget *container, int left, int top, int width, int height) {
    auto *control = new Control(container);
    control->setObjectName(name);
    setTwipsGeometry(control, left, top, width, height);
    prepare(control);
    return control;
  }
  // A control of an array, at `index`, named "Name(index)".
  template <class Control>
  Control *add(ControlArray<Control> &array, int index, QWidget *container, int left, int top,
               int width, int height) {
    Control *control =
        add<Control>(array.name() + QLatin1Char('(') + QString::number(index) + QLatin1Char(')'),
                     container, left, top, width, height);
    array.set(index, control);
    return control;
  }

  // Enter in the control becomes a Tab: it is swallowed and the focus moves
  // to the next control in tab order once the running handler has returned.
  void setEnterAsTab(QWidget *control);
  template <class Control> void setEnterAsTab(const ControlArray<Control> &array) {
    for (Control *control : array)
      if (control)
        setEnterAsTab(control);
  }

  // The box's character rule for every way text gets in, and its key filter
  // (platform::filterBoxKey) ahead of the form's own keyPress handling.
  void setBoxRule(TextBox *box, CharRule rule);

  // Escape and the title-bar close press this button (the form's Cancel).
  // Unset: they close the dialog as Cancel without a handler.
  void setCancelButton(QAbstractButton *button) { cancelButton_ = button; }
  // Enter presses this button where the focus is on no other button.
  void setDefaultButton(QPushButton *button);

  // Escape does nothing where the form says so (the close still cancels).
  void setEscapeCancels(bool on) { escapeCancels_ = on; }

  // The focus order of the controls, first to last.
  void setTabOrder(std::initializer_list<QWidget *> order);

  // Remembers what every control of the form shows now: the load calls it
  // once it has shown the data.
  void rememberShown() { shown_.rememberAll(this); }
  // Remembers one control anew: an editor opened over a cell, a part of the
  // form that shows another record.
  void rememberShown(const QWidget *control) { shown_.remember(control); }
  template <class Control> void rememberShown(const ControlArray<Control> &array) {
    for (const Control *control : array)
      shown_.remember(control);
  }
  // Whether the control shows something other than when it was remembered,
  // or the repair of a stored value (platform/shown.h): OK writes its field.
  bool changed(const QWidget *control) const { return shown_.changed(control); }
  // The control shows a repair that a rule of the display made of its stored
  // value (platform/okrepairs.h): it counts as changed, so OK stores it.
  void countAsChanged(const QWidget *control) { shown_.countAsChanged(control); }
  template <class Control> bool anyChanged(const ControlArray<Control> &array) const {
    for (const Control *control : array)
      if (control && shown_.changed(control))
        return true;
    return false;
  }
  // After a store that takes every control: gives `field` back the value it
  // had before (`before`) where `control` is unchanged.
  template <class T> void keepUnchanged(const QWidget *control, T &field, const T &before) const {
    if (!changed(control))
      field = before;
  }
  // The same for fields of a record, each with the control that shows it.
  template <class Record, class Field>
  void keepUnchanged(std::initializer_list<std::pair<Field Record::*, const QWidget *>> fields,
                     Record &record, const Record &before) const {
    for (const auto &[field, control] : fields)
      keepUnchanged(control, record.*field, before.*field);
  }

  // Ends the dialog (the form's Unload); accepted tells exec()'s result.
  void unload(bool accepted = false);

  // Closing from outside (Escape, the title-bar close, the launcher): presses
  // the cancel button when there is one.
  void reject() override;

  void setVisible(bool visible) override;

protected:
  void keyPressEvent(QKeyEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  // The control kinds' settings for a dialog: buttons never default, text
  // boxes select all on focus.
  void prepare(QWidget *control);
  // No button may become the default one, also those made outside add().
  void clearDefaultButtons();

  ShownControls shown_;
  QAbstractButton *cancelButton_ = nullptr;
  QPushButton *defaultButton_ = nullptr;
  bool escapeCancels_ = true;
  bool cancelling_ = false;
};

} // namespace kt36::platform
