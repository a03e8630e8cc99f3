#pragma once

#include <QComboBox>

namespace kt36::platform {

// DropDownList: a selection-only drop-down list (the user picks, never types).
//
// Filling the list selects nothing: ListIndex stays -1 (an empty box) until
// the program or the user selects an item; removing the selected item leaves
// -1 again, and Clear() too.
//
// click(byUser) runs whenever an item gets selected: by the user (mouse, keys,
// wheel; also re-picking the selected item) with byUser true, and by the
// program through setListIndex / setText with byUser false, also when the
// index does not change. Setting the index to -1 runs nothing. While the list
// is dropped down, the arrow keys, paging keys and typed letters only move its
// cursor: the choice is made, and click(true) runs once, when Enter or a
// mouse click commits the item. Escape, F4 or a click beside the open list
// close it with the choice it had when it opened; no click runs. Enter's own
// keyDown/keyPress follow its choice, so a form's Enter rule (Enter as Tab, a
// grid editor's move) finds the item chosen.
//
// A stored value the list has no item for is never shown as one of its
// items: markStoredValue shows the value itself, marked, with nothing
// selected (ListIndex -1), so that an OK that leaves the list alone keeps the
// value (platform/shown.h); where the dialog's OK repairs such a value,
// showRepair selects the item OK will store and the list counts as changed.
class DropDownList : public QComboBox {
  Q_OBJECT
public:
  explicit DropDownList(QWidget *parent = nullptr);

  int ListCount() const { return count(); }
  // Item text; the empty text outside the list.
  QString List(int index) const;
  // Sets item index; an index at or past the end appends (filling any gap
  // with empty items). A negative index does nothing.
  void setList(int index, const QString &text);
  void AddItem(const QString &text);
  // Appends the texts as items, as QComboBox::addItems does, in one step: a
  // list of a thousand codes is filled without telling the list box of each.
  void AddItems(const QStringList &texts);
  void RemoveItem(int index);
  void Clear();

  // -1 when nothing is selected.
  int ListIndex() const { return currentIndex(); }
  // Selects an item (click(false) follows); -1 clears the selection; an index
  // past the end is ignored.
  void setListIndex(int index);
  // The selected item's text (empty when none).
  QString Text() const;
  // Selects the first item equal to text (exact, case-sensitive) and returns
  // true; leaves the selection as it is and returns false when none is equal.
  bool setText(const QString &text);

  // Shows `text`, the stored value, marked as a value outside the list (in
  // the box, with `tip` as its tooltip), and selects nothing; no click runs.
  // Any selection, the user's or the program's, ends the mark.
  void markStoredValue(const QString &text, const QString &tip);
  bool isMarked() const { return !marked_.isEmpty(); }
  // The marked text ("" when the list marks nothing).
  QString markedValue() const { return marked_; }
  // Selects item `index` (click(false) follows) in place of a stored value
  // the list has no item for, as the repair that OK stores: the list counts
  // as changed although the user left it. Another selection by the program
  // (setListIndex, setText) or the user ends the repair.
  void showRepair(int index);
  bool showsRepair() const { return repaired_; }

  // A number kept with each item (the list's ItemData); 0 when never set.
  long itemValue(int index) const;
  void setItemValue(int index, long value);

  // Whether the list part is open.
  bool isDroppedDown() const;
  void setDroppedDown(bool open);
  void showPopup() override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  // Closes the open list part; closeUp follows.
  void hidePopup() override;

signals:
  void click(bool byUser);
  // The open list part closed: by a choice, by Escape, by a click outside it
  // or by the program. A choice's click(true) comes after closeUp.
  void closeUp();
  void keyDown(int &keyCode, int shift);
  void keyPress(int &keyAscii);
  void gotFocus();

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  // Runs keyDown and keyPress; true when the key was swallowed.
  bool raiseKeyEvents(QKeyEvent *event);
  // Closes the open list and chooses the item its cursor stands on, as the
  // user's choice.
  void choosePopupCursor();

  bool hasListPart() const;
  // Ends a mark (a selection took its place).
  void endMark();

  // Whether the list part has been made and its keys are watched.
  bool popupWatched_ = false;
  // Whether QComboBox has been asked for its size hint (and keeps one).
  mutable bool hintAsked_ = false;
  QString marked_;
  bool repaired_ = false;
};

} // namespace kt36::platform
