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

#include <QComboBox>
#include <QLineEdit>
#include <QStatusBar>
#include <QString>
#include <QToolBar>
#include <QTreeWidget>

#include <functional>
#include <map>
#include <vector>

class QAction;
class QLabel;
class QLocale;
class QKeyEvent;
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
// is dropped down, stepping with the arrow keys selects each item it passes
// (click(true) each time), as the Windows list does.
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
  // Selects the item the open list's cursor stands on, as the user's choice.
  void takePopupCursor();
};

// ---------------------------------------------------------------------------
// TextBox: a one-line text box whose character filter and byte limit apply to
// every way text gets in: typing, input methods, pasting (keys or menu),
// dropping and middle-click pasting. Text set by the program (setText) is
// taken as it is, also when longer or holding filtered characters.
class TextBox : public QLineEdit {
  Q_OBJECT
public:
  explicit TextBox(QWidget *parent = nullptr);

  // Which characters the user may put in; all when unset.
  using CharFilter = std::function<bool(QChar)>;
  void setCharFilter(CharFilter filter) { filter_ = std::move(filter); }
  // The most bytes the text may take in the system code page (0: no limit).
  void setMaxBytes(int bytes) { maxBytes_ = bytes; }
  int maxBytes() const { return maxBytes_; }

  // Whether a right click opens the context menu (it is open by default; its
  // paste goes through the filter too). Off: a right click does nothing.
  void setContextMenuEnabled(bool enabled);
  bool contextMenuEnabled() const { return contextMenuEnabled_; }

  // Puts text in at the cursor (replacing the selection) the way a user paste
  // does: filtered characters are dropped and the rest is cut to fit.
  void insertFiltered(const QString &text);
  // What of text a user may add to the box now in place of `replaced` (the
  // selection): filtered, control and non-code-page characters dropped, then
  // cut so that the text fits the byte limit.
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
  CharFilter filter_;
  int maxBytes_ = 0;
  bool contextMenuEnabled_ = true;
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
