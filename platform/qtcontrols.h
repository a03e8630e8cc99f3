#pragma once

// The program's forms were laid out for the Windows common controls: lengths in
// twips, key events with Windows key codes and a separate character event, and
// lists, trees, toolbars and status bars addressed by index or by key. These
// classes give the Qt widgets that shape, so the forms keep their logic as it
// was written.
//
// Events are Qt signals named after the control events:
//  - keyDown(int &keyCode, int shift): Windows virtual-key code and the shift
//    state (kShiftMask | kCtrlMask | kAltMask); setting keyCode to 0 keeps the
//    key from the control.
//  - keyPress(int &keyAscii): the character of a key (13 Enter, 8 Backspace,
//    3/22/24 for Ctrl+C/V/X, the character code otherwise); setting it to 0
//    swallows the character.
// Both are emitted synchronously and must be connected directly.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QString>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>

#include <functional>
#include <map>
#include <utility>
#include <vector>

class QAction;
class QLabel;
class QLocale;
class QKeyEvent;
class QMenu;
class QTimer;

namespace kt36::platform {

// ---------------------------------------------------------------------------
// Units and keys

inline constexpr int kTwipsPerPixel = 15;

// Twips to pixels, rounded to the nearest pixel (negative values keep their sign).
int twipsToPixels(double twips);
// Pixels to twips.
inline int pixelsToTwips(int pixels) {
  return pixels * kTwipsPerPixel;
}

// Shift-state bits of keyDown.
inline constexpr int kShiftMask = 1;
inline constexpr int kCtrlMask = 2;
inline constexpr int kAltMask = 4;

// Windows virtual-key codes the forms compare with.
inline constexpr int kKeyBack = 8;
inline constexpr int kKeyTab = 9;
inline constexpr int kKeyReturn = 13;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyRight = 39;
inline constexpr int kKeyDown = 40;
inline constexpr int kKeyDelete = 46;

// The Windows virtual-key code of a Qt key event (letters 65..90, digits
// 48..57, arrows 37..40, F1 112 ...); 0 for keys Windows has no code for.
int windowsKeyCode(const QKeyEvent *event);
// The shift state of modifiers as kShiftMask | kCtrlMask | kAltMask.
int shiftState(Qt::KeyboardModifiers modifiers);
// The character code the key produces (0 when it produces none): 13 for Enter,
// 8 Backspace, 9 Tab, 27 Escape, 1..26 for Ctrl with a letter, otherwise the
// Unicode code point of the typed text.
int keyAscii(const QKeyEvent *event);

// What becomes of one character put into a box: the character itself,
// another one in its place (upper-casing), or QChar() to drop it.
using CharRule = std::function<QChar(QChar)>;

// The key filter of the program's text boxes, on a key's character code:
// the clipboard keys Ctrl+C, Ctrl+V and Ctrl+X (3, 22, 24) and every code
// outside ASCII become 0 (dropped), printable ASCII goes through the rule
// (dropped, kept or rewritten), other control codes (Enter, Backspace) pass.
void filterBoxKey(int &keyAscii, const CharRule &rule);

// Enter-as-Tab: once the running event handler has returned, moves the focus
// to the control that follows `from` in its window's tab order, as a Tab key
// pressed in `from` would, also when `from` has been hidden meanwhile.
void queueTabFrom(QWidget *from);
// The same step at once; returns the control that got the focus (nullptr when
// none can take it).
QWidget *focusNextAfter(QWidget *from);

// ---------------------------------------------------------------------------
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

  // A number kept with each item (the list's ItemData); 0 when never set.
  long itemValue(int index) const;
  void setItemValue(int index, long value);

  // Whether the list part is open.
  bool isDroppedDown() const;
  void setDroppedDown(bool open);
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

private:
  // Runs keyDown and keyPress; true when the key was swallowed.
  bool raiseKeyEvents(QKeyEvent *event);
  // Closes the open list and chooses the item its cursor stands on, as the
  // user's choice.
  void choosePopupCursor();
};

// ---------------------------------------------------------------------------
// TextBox: a one-line text box whose character rule and byte limit apply to
// every way text gets in: typing, input methods, pasting (keys or menu),
// dropping and middle-click pasting. Text set by the program (setText) is
// taken as it is, also when longer or holding characters the rule refuses.
//
// Focus events follow the forms' idea of focus:
//  - gotFocus: the box got the focus from another control of its window, or
//    as the window's first focus. Getting it back when its window becomes
//    active again (after another window or a message box) is not a new
//    focus.
//  - lostFocus: the focus went to another control of the same window. Not
//    when the window loses the focus to another window or a message box, not
//    while one of the program's message boxes is up, and never while a
//    lostFocus handler (of any box) is still running: a rule that shows a
//    message and puts the focus back cannot start a loop between two boxes.

class TextBox : public QLineEdit {
  Q_OBJECT
public:
  explicit TextBox(QWidget *parent = nullptr);

  // The rule for every character the user puts in; all pass when unset.
  void setCharRule(CharRule rule) { rule_ = std::move(rule); }
  // The accepting form: characters the filter refuses are dropped.
  using CharFilter = std::function<bool(QChar)>;
  void setCharFilter(CharFilter filter);
  // The most bytes the text may take in the system code page (0: no limit).
  // It limits what the user puts in, never what the program sets.
  void setMaxBytes(int bytes) { maxBytes_ = bytes; }
  int maxBytes() const { return maxBytes_; }
  // The most times the box may hold the character c (a decimal point once):
  // one more that the user puts in is dropped, however it comes in. Text the
  // program sets is taken as it is.
  void setMaxCharCount(QChar c, int count);

  // Selects the whole text whenever the box gets the focus (gotFocus), also
  // when a mouse click gave it: the click's own cursor placing is undone when
  // the button is released.
  void setSelectAllOnFocus(bool on) { selectAllOnFocus_ = on; }

  // Whether a right click opens the context menu (it is open by default; its
  // paste goes through the rule too). Off: a right click does nothing.
  // The menu holds the platform's items (undo, redo, cut, copy, paste,
  // delete, select all) with their usual captions.
  void setContextMenuEnabled(bool enabled);
  bool contextMenuEnabled() const { return contextMenuEnabled_; }

  // Puts text in at the cursor (replacing the selection) the way a user paste
  // does: refused characters are dropped, the rest rewritten by the rule and
  // cut to fit.
  void insertFiltered(const QString &text);
  // What of text a user may add to the box now in place of `replaced` (the
  // selection): control characters, refused characters and characters the
  // code page lacks dropped, the rest rewritten, then cut so that the text
  // fits the byte limit.
  QString acceptableInsert(const QString &text, const QString &replaced) const;

signals:
  void keyDown(int &keyCode, int shift);
  void keyPress(int &keyAscii);
  void gotFocus();
  void lostFocus();

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void inputMethodEvent(QInputMethodEvent *event) override;
  void dropEvent(QDropEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;

private:
  void pasteFiltered();
  // The right click's menu; its paste is pasteFiltered.
  QMenu *createBoxContextMenu();
  CharRule rule_;
  int maxBytes_ = 0;
  std::vector<std::pair<QChar, int>> maxCharCounts_;
  bool contextMenuEnabled_ = true;
  bool selectAllOnFocus_ = false;
  // The focus went with the window (another window or a message box came
  // up); getting it back is not a new focus.
  bool focusAwayWithWindow_ = false;
  // A mouse click gave the focus: select all once the button is released.
  bool selectOnRelease_ = false;
};

// ---------------------------------------------------------------------------
// CheckBox: a check box with the 0/1 value of the forms' records.
//
// Value() is 1 ticked, 0 unticked. A value other than 0 and 1 that the
// program sets shows unticked and is kept as it is until the user or the
// program changes it, so a field the user did not touch passes through.
// valueClick(byUser) is the box's click rule: it runs when the value
// changes, by the user's click or Space (byUser true) or by setValue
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

private:
  int value_ = 0;
};

// ---------------------------------------------------------------------------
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

// ---------------------------------------------------------------------------
// TabControl: tabs numbered from 0, each a page that holds controls.
// click(previousTab) runs when the shown tab changes, by the user or by
// setTab.
class TabControl : public QTabWidget {
  Q_OBJECT
public:
  explicit TabControl(QWidget *parent = nullptr);
  // Makes pages 0 to count - 1 (existing pages stay).
  void setTabCount(int count);
  // The container of a tab's controls (nullptr outside the tabs).
  QWidget *page(int tab) const { return widget(tab); }
  QString TabCaption(int tab) const { return tabText(tab); }
  void setTabCaption(int tab, const QString &caption) { setTabText(tab, caption); }
  int Tab() const { return currentIndex(); }
  void setTab(int tab);

signals:
  void click(int previousTab);

private:
  int shown_ = -1;
};

// ---------------------------------------------------------------------------
// ControlArray: the controls of one name, by the indexes the form gives them
// (Combo1(0), Combo1(3) ...). Indexes the form has no control for give
// nullptr; iterating visits every index from 0 up, gaps as nullptr.
template <class Control> class ControlArray {
public:
  explicit ControlArray(QString name = QString()) : name_(std::move(name)) {}
  // The array's name as the form gives it ("Combo1").
  const QString &name() const { return name_; }

  Control *operator[](int index) const {
    return index >= 0 && index < static_cast<int>(items_.size())
               ? items_[static_cast<std::size_t>(index)]
               : nullptr;
  }
  Control *operator()(int index) const { return (*this)[index]; }
  void set(int index, Control *control) {
    if (index < 0)
      return;
    if (index >= static_cast<int>(items_.size()))
      items_.resize(static_cast<std::size_t>(index) + 1, nullptr);
    items_[static_cast<std::size_t>(index)] = control;
  }
  // The lowest and highest index with a control; -1 for an empty array.
  int LBound() const {
    for (std::size_t i = 0; i < items_.size(); ++i)
      if (items_[i])
        return static_cast<int>(i);
    return -1;
  }
  int UBound() const {
    for (std::size_t i = items_.size(); i-- > 0;)
      if (items_[i])
        return static_cast<int>(i);
    return -1;
  }
  // The index of a control of this array; -1 for any other.
  int indexOf(const QObject *control) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
      if (control && items_[i] == control)
        return static_cast<int>(i);
    return -1;
  }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

private:
  QString name_;
  std::vector<Control *> items_;
};

// ---------------------------------------------------------------------------
// KeyedTree: a tree view whose nodes are addressed by unique keys.

// Where addNode puts the new node relative to the node of relativeKey.
enum class TreeRelation { First = 0, Last = 1, Next = 2, Previous = 3, Child = 4 };

class KeyedTree : public QTreeWidget {
  Q_OBJECT
public:
  explicit KeyedTree(QWidget *parent = nullptr);

  // Removes every node.
  void clearNodes();
  // Adds a node. An empty relativeKey adds a top-level node at the end; First
  // and Last place it first/last among the relative's siblings, Next and
  // Previous right after/before it, Child as the relative's last child.
  // Returns false and adds nothing when the key is empty or already used, or
  // when relativeKey names no node.
  bool addNode(const QString &relativeKey, TreeRelation relation, const QString &key,
               const QString &text);
  bool hasNode(const QString &key) const;
  int nodeCount() const { return static_cast<int>(items_.size()); }
  QString nodeText(const QString &key) const;
  void setNodeText(const QString &key, const QString &text);
  bool isExpanded(const QString &key) const;
  void setExpanded(const QString &key, bool expanded);
  // Keys in display order (depth first), expanded or not.
  QStringList nodeKeys() const;
  // Keys of the direct children of a node, in order.
  QStringList childKeys(const QString &key) const;
  // The selected node's key; empty when none.
  QString selectedKey() const;
  QTreeWidgetItem *node(const QString &key) const;
  QString keyOf(const QTreeWidgetItem *item) const;

signals:
  // A node was clicked with the mouse, or Enter/Space was pressed on it.
  // Moving the selection with the arrow keys does not click.
  void nodeClick(const QString &key);

protected:
  void keyPressEvent(QKeyEvent *event) override;

private:
  std::map<QString, QTreeWidgetItem *> items_;
};

// ---------------------------------------------------------------------------
// KeyedToolBar: toolbar buttons addressed by key.
class KeyedToolBar : public QToolBar {
  Q_OBJECT
public:
  explicit KeyedToolBar(QWidget *parent = nullptr);

  // Adds a button at the end. toolTip is shown as given (forms keep language
  // ids in it until the form is labelled).
  QAction *addButton(const QString &key, const QIcon &icon, const QString &toolTip = QString());
  void addSeparatorItem();
  QAction *button(const QString &key) const;
  QStringList buttonKeys() const;
  // Presses a button as the user does (buttonClick follows).
  void pressButton(const QString &key);

signals:
  void buttonClick(const QString &key);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  std::vector<std::pair<QString, QAction *>> buttons_;
};

// A menu caption as read outside its menu (a tooltip, a message): the
// access-key markers go ("&Read" reads "Read", "&&" is one "&"), as the
// system's tooltips do.
QString withoutAccessKeys(const QString &caption);

// ---------------------------------------------------------------------------
// KeyedStatusBar: status-bar panels addressed by key.

enum class PanelStyle { Text, Date, Time };

// The short time format of a locale as this Qt can print it: the flexible day
// period "B" of newer locale data (Taiwanese Chinese: "Bh:mm") is not
// understood and would show as a literal "B" before a 12-hour clock, so it
// becomes the morning/afternoon marker "AP".
QString clockTimeFormat(const QLocale &locale);

class KeyedStatusBar : public QStatusBar {
  Q_OBJECT
public:
  explicit KeyedStatusBar(QWidget *parent = nullptr);

  // Adds a panel at the end. Date and Time panels show the current date or
  // time and keep it current; a Text panel shows text. stretch > 0 lets the
  // panel take spare width.
  QLabel *addPanel(const QString &key, PanelStyle style, const QString &text = QString(),
                   int stretch = 0);
  QLabel *panel(const QString &key) const;
  QString panelText(const QString &key) const;
  void setPanelText(const QString &key, const QString &text);
  QStringList panelKeys() const;

private:
  void refreshClockPanels();
  struct Panel {
    QString key;
    PanelStyle style;
    QLabel *label;
  };
  std::vector<Panel> panels_;
  QTimer *clock_ = nullptr;
};

} // namespace kt36::platform
