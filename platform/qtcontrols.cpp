#include "platform/qtcontrols.h"

#include "platform/codepage.h"
#include "platform/msgbox.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDate>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QTime>
#include <QTimer>
#include <QToolTip>

#include <cmath>
#include <memory>

namespace kt36::platform {

// ---------------------------------------------------------------------------
// Units and keys

int twipsToPixels(double twips) {
  return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

int windowsKeyCode(const QKeyEvent *event) {
  const int key = event->key();
  const bool keypad = event->modifiers() & Qt::KeypadModifier;
  if (key >= Qt::Key_A && key <= Qt::Key_Z)
    return key; // 65..90, as Windows
  if (key >= Qt::Key_0 && key <= Qt::Key_9)
    return keypad ? 96 + (key - Qt::Key_0) : key;
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
    return 112 + (key - Qt::Key_F1);
  switch (key) {
  case Qt::Key_Backspace:
    return 8;
  case Qt::Key_Tab:
  case Qt::Key_Backtab:
    return 9;
  case Qt::Key_Clear:
    return 12;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    return 13;
  case Qt::Key_Shift:
    return 16;
  case Qt::Key_Control:
    return 17;
  case Qt::Key_Alt:
    return 18;
  case Qt::Key_Pause:
    return 19;
  case Qt::Key_CapsLock:
    return 20;
  case Qt::Key_Escape:
    return 27;
  case Qt::Key_Space:
    return 32;
  case Qt::Key_PageUp:
    return 33;
  case Qt::Key_PageDown:
    return 34;
  case Qt::Key_End:
    return 35;
  case Qt::Key_Home:
    return 36;
  case Qt::Key_Left:
    return 37;
  case Qt::Key_Up:
    return 38;
  case Qt::Key_Right:
    return 39;
  case Qt::Key_Down:
    return 40;
  case Qt::Key_Print:
    return 44;
  case Qt::Key_Insert:
    return 45;
  case Qt::Key_Delete:
    return 46;
  case Qt::Key_Asterisk:
    return keypad ? 106 : 0;
  case Qt::Key_Plus:
    return keypad ? 107 : 187;
  case Qt::Key_Minus:
    return keypad ? 109 : 189;
  case Qt::Key_Period:
    return keypad ? 110 : 190;
  case Qt::Key_Slash:
    return keypad ? 111 : 191;
  case Qt::Key_NumLock:
    return 144;
  case Qt::Key_ScrollLock:
    return 145;
  case Qt::Key_Semicolon:
    return 186;
  case Qt::Key_Comma:
    return 188;
  default:
    return 0;
  }
}

int shiftState(Qt::KeyboardModifiers modifiers) {
  int shift = 0;
  if (modifiers & Qt::ShiftModifier)
    shift |= kShiftMask;
  if (modifiers & Qt::ControlModifier)
    shift |= kCtrlMask;
  if (modifiers & Qt::AltModifier)
    shift |= kAltMask;
  return shift;
}

int keyAscii(const QKeyEvent *event) {
  const int key = event->key();
  const auto modifiers = event->modifiers();
  switch (key) {
  case Qt::Key_Return:
  case Qt::Key_Enter:
    return 13;
  case Qt::Key_Backspace:
    return 8;
  case Qt::Key_Tab:
  case Qt::Key_Backtab:
    return 9;
  case Qt::Key_Escape:
    return 27;
  case Qt::Key_Delete: // a key of its own, no character
    return 0;
  default:
    break;
  }
  if ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier) && key >= Qt::Key_A &&
      key <= Qt::Key_Z)
    return key - Qt::Key_A + 1;
  const QString text = event->text();
  if (text.isEmpty())
    return 0;
  const auto codePoints = text.toUcs4();
  return codePoints.isEmpty() ? 0 : static_cast<int>(codePoints.front());
}

void filterBoxKey(int &keyAscii, const CharRule &rule) {
  constexpr int kCopy = 3, kPaste = 22, kCut = 24;
  if (keyAscii == kCopy || keyAscii == kPaste || keyAscii == kCut) {
    keyAscii = 0;
  } else if (keyAscii < 0 || keyAscii > 127) {
    keyAscii = 0;
  } else if (keyAscii >= 32 && keyAscii <= 126 && rule) {
    const QChar kept = rule(QChar(keyAscii));
    keyAscii = kept.isNull() ? 0 : kept.unicode();
  }
}

QWidget *focusNextAfter(QWidget *from) {
  if (!from)
    return nullptr;
  const QWidget *top = from->window();
  for (QWidget *next = from->nextInFocusChain(); next && next != from;
       next = next->nextInFocusChain()) {
    if (next->window() != top)
      continue;
    if ((next->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
      continue;
    if (!next->isVisibleTo(top) || !next->isEnabled() || next->focusProxy())
      continue;
    next->setFocus(Qt::TabFocusReason);
    return next;
  }
  return nullptr;
}

void queueTabFrom(QWidget *from) {
  QPointer<QWidget> guard(from);
  QTimer::singleShot(0, from, [guard] {
    if (guard)
      focusNextAfter(guard);
  });
}

namespace {

// Runs the two key events of a control; true when the key was swallowed.
template <class Control> bool raiseKeys(Control *control, QKeyEvent *event) {
  int code = windowsKeyCode(event);
  const int original = code;
  emit control->keyDown(code, shiftState(event->modifiers()));
  if (original != 0 && code == 0)
    return true;
  int ascii = keyAscii(event);
  if (ascii != 0) {
    emit control->keyPress(ascii);
    if (ascii == 0)
      return true;
  }
  return false;
}

} // namespace

// ---------------------------------------------------------------------------
// DropDownList

DropDownList::DropDownList(QWidget *parent) : QComboBox(parent) {
  setEditable(false);
  // A list filled by the program shows no selection until one is made; Qt
  // would select the first item of an empty list as soon as it is filled,
  // unless a placeholder stands for "nothing selected". A blank one shows as
  // the empty list box the forms expect.
  setPlaceholderText(QStringLiteral(" "));
  // The user's choices, by mouse, keys or wheel; the program's own selections
  // raise click(false) in setListIndex.
  connect(this, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    if (index >= 0)
      emit click(true);
  });
  // Our filter is installed after the popup's own one and so sees its keys
  // first: the keys of the open list reach keyDown/keyPress as they do on
  // Windows, where the list keeps the keyboard of its combo.
  view()->installEventFilter(this);
}

QString DropDownList::List(int index) const {
  if (index < 0 || index >= count())
    return QString();
  return itemText(index);
}

void DropDownList::setList(int index, const QString &text) {
  if (index < 0)
    return;
  while (count() < index)
    addItem(QString());
  if (index < count())
    setItemText(index, text);
  else
    addItem(text);
}

void DropDownList::AddItem(const QString &text) {
  addItem(text);
}

void DropDownList::RemoveItem(int index) {
  if (index < 0 || index >= count())
    return;
  const bool wasSelected = index == currentIndex();
  removeItem(index);
  // Removing the chosen item leaves no choice (Qt would pick a neighbour).
  if (wasSelected)
    setCurrentIndex(-1);
}

void DropDownList::Clear() {
  clear();
}

void DropDownList::setListIndex(int index) {
  if (index < -1 || index >= count())
    return;
  setCurrentIndex(index);
  if (index >= 0)
    emit click(false);
}

QString DropDownList::Text() const {
  return currentIndex() >= 0 ? currentText() : QString();
}

bool DropDownList::setText(const QString &text) {
  for (int i = 0; i < count(); ++i) {
    if (itemText(i) == text) {
      setListIndex(i);
      return true;
    }
  }
  return false;
}

long DropDownList::itemValue(int index) const {
  if (index < 0 || index >= count())
    return 0;
  return itemData(index, Qt::UserRole).value<long>();
}

void DropDownList::setItemValue(int index, long value) {
  if (index >= 0 && index < count())
    setItemData(index, QVariant::fromValue(value), Qt::UserRole);
}

bool DropDownList::isDroppedDown() const {
  return view()->isVisible();
}

void DropDownList::setDroppedDown(bool open) {
  if (open && !isDroppedDown())
    showPopup();
  else if (!open && isDroppedDown())
    hidePopup();
}

void DropDownList::hidePopup() {
  const bool wasOpen = isDroppedDown();
  QComboBox::hidePopup();
  if (wasOpen)
    emit closeUp();
}

bool DropDownList::raiseKeyEvents(QKeyEvent *event) {
  return raiseKeys(this, event);
}

void DropDownList::keyPressEvent(QKeyEvent *event) {
  if (raiseKeyEvents(event)) {
    event->accept();
    return;
  }
  if (isDroppedDown()) {
    // The key handler opened the list: the key now moves the open list's
    // cursor, which chooses nothing yet.
    static_cast<QObject *>(view())->event(event);
    return;
  }
  QComboBox::keyPressEvent(event);
}

void DropDownList::focusInEvent(QFocusEvent *event) {
  QComboBox::focusInEvent(event);
  emit gotFocus();
}

void DropDownList::choosePopupCursor() {
  const QModelIndex cursor = view()->currentIndex();
  hidePopup();
  if (!cursor.isValid() || !(cursor.flags() & Qt::ItemIsEnabled))
    return;
  setCurrentIndex(cursor.row());
  emit click(true);
}

bool DropDownList::eventFilter(QObject *watched, QEvent *event) {
  if (watched != view())
    return QComboBox::eventFilter(watched, event);
  const auto isCloseKey = [](const QKeyEvent *key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
           key->key() == Qt::Key_Escape;
  };
  if (event->type() == QEvent::ShortcutOverride) {
    // The popup would choose and close on the shortcut pass already; claim the
    // keys so that they arrive as key presses and reach keyDown/keyPress first.
    if (isCloseKey(static_cast<QKeyEvent *>(event))) {
      event->accept();
      return true;
    }
    return false;
  }
  if (event->type() != QEvent::KeyPress)
    return false;
  auto *keyEvent = static_cast<QKeyEvent *>(event);
  const int key = keyEvent->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    // Enter chooses the item the cursor stands on, and then acts as it does
    // in the closed list (Enter as Tab, a grid editor's move), so that its
    // handlers find the choice made.
    QPointer<DropDownList> guard(this);
    choosePopupCursor();
    if (guard)
      raiseKeyEvents(keyEvent);
    return true;
  }
  if (raiseKeyEvents(keyEvent)) {
    if (key == Qt::Key_Escape)
      hidePopup();
    return true;
  }
  if (key == Qt::Key_Escape) {
    // The choice stays what it was when the list opened: stepping changed
    // nothing but the cursor.
    hidePopup();
    return true;
  }
  if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_F4 ||
      (keyEvent->modifiers() & Qt::AltModifier))
    return false; // the popup's own handling
  // The arrows, paging and typed letters move the cursor only: a step in the
  // open list is no choice, so its click rule does not run on the way.
  static_cast<QObject *>(view())->event(event);
  return true;
}

// ---------------------------------------------------------------------------
// TextBox

TextBox::TextBox(QWidget *parent) : QLineEdit(parent) {
  setContextMenuPolicy(Qt::DefaultContextMenu);
}

void TextBox::setCharFilter(CharFilter filter) {
  if (!filter) {
    rule_ = nullptr;
    return;
  }
  rule_ = [filter = std::move(filter)](QChar c) { return filter(c) ? c : QChar(); };
}

void TextBox::setContextMenuEnabled(bool enabled) {
  contextMenuEnabled_ = enabled;
  // Prevent, not NoContextMenu: the right click must not reach a parent that
  // has a menu of its own (the main window's toolbar menu).
  setContextMenuPolicy(enabled ? Qt::DefaultContextMenu : Qt::PreventContextMenu);
}

void TextBox::setMaxCharCount(QChar c, int count) {
  for (auto &limit : maxCharCounts_) {
    if (limit.first == c) {
      limit.second = count;
      return;
    }
  }
  maxCharCounts_.emplace_back(c, count);
}

QString TextBox::acceptableInsert(const QString &text, const QString &replaced) const {
  QString kept;
  // How many more of each limited character fit: the replaced part is a part
  // of the box's text, so its characters come free again.
  std::vector<int> countRoom;
  for (const auto &[c, count] : maxCharCounts_)
    countRoom.push_back(count - static_cast<int>(this->text().count(c) - replaced.count(c)));
  const auto roomLeft = [&](const QString &put) {
    for (std::size_t i = 0; i < maxCharCounts_.size(); ++i) {
      if (put != QString(maxCharCounts_[i].first))
        continue;
      if (countRoom[i] <= 0)
        return false;
      --countRoom[i];
    }
    return true;
  };
  const auto codePoints = text.toUcs4();
  for (const char32_t cp : codePoints) {
    const QString ch = QString::fromUcs4(&cp, 1);
    if (cp < 32 || cp == 127)
      continue; // line breaks and control characters never belong in a box
    QString put = ch;
    if (rule_) {
      const QChar rewritten = ch.size() == 1 ? rule_(ch.front()) : QChar();
      if (rewritten.isNull())
        continue;
      put = QString(rewritten);
    }
    if (!fitsCodePage(put) || !roomLeft(put))
      continue;
    kept += put;
  }
  if (maxBytes_ <= 0)
    return kept;
  const int used = encodedLength(this->text()) - encodedLength(replaced);
  int room = maxBytes_ - used;
  QString fitted;
  for (const char32_t cp : kept.toUcs4()) {
    const QString ch = QString::fromUcs4(&cp, 1);
    const int bytes = encodedLength(ch);
    if (bytes > room)
      break;
    room -= bytes;
    fitted += ch;
  }
  return fitted;
}

void TextBox::insertFiltered(const QString &text) {
  if (isReadOnly())
    return;
  const QString accepted = acceptableInsert(text, selectedText());
  if (accepted.isEmpty())
    return; // nothing fits: the selection stays as it was
  insert(accepted);
}

void TextBox::pasteFiltered() {
  insertFiltered(QGuiApplication::clipboard()->text());
}

void TextBox::keyPressEvent(QKeyEvent *event) {
  int code = windowsKeyCode(event);
  const int originalCode = code;
  emit keyDown(code, shiftState(event->modifiers()));
  if (originalCode != 0 && code == 0) {
    event->accept();
    return;
  }
  int ascii = keyAscii(event);
  const int originalAscii = ascii;
  if (ascii != 0) {
    emit keyPress(ascii);
    if (ascii == 0) {
      event->accept();
      return;
    }
  }
  if (event->matches(QKeySequence::Paste)) {
    pasteFiltered();
    event->accept();
    return;
  }
  const QString typed = event->text();
  const bool printable = ascii >= 32 && ascii != 127;
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
    // A chord is a command (select all, undo, cut, copy), never text: the box
    // gets the key without its text, so nothing unfiltered slips in.
    if (printable || (!typed.isEmpty() && typed.front().isPrint())) {
      QKeyEvent command(event->type(), event->key(), event->modifiers(), QString(),
                        event->isAutoRepeat(), event->count());
      QLineEdit::keyPressEvent(&command);
      event->setAccepted(command.isAccepted());
      return;
    }
  } else if (printable) {
    if (ascii != originalAscii) {
      const char32_t cp = static_cast<char32_t>(ascii);
      insertFiltered(QString::fromUcs4(&cp, 1));
    } else {
      insertFiltered(typed);
    }
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void TextBox::inputMethodEvent(QInputMethodEvent *event) {
  if (event->commitString().isEmpty()) {
    QLineEdit::inputMethodEvent(event);
    return;
  }
  QString replaced = selectedText();
  if (event->replacementLength() > 0)
    replaced = text().mid(cursorPosition() + event->replacementStart(), event->replacementLength());
  QInputMethodEvent filtered(event->preeditString(), event->attributes());
  filtered.setCommitString(acceptableInsert(event->commitString(), replaced),
                           event->replacementStart(), event->replacementLength());
  QLineEdit::inputMethodEvent(&filtered);
  event->accept();
}

void TextBox::dropEvent(QDropEvent *event) {
  if (event->source() == this || !event->mimeData()->hasText()) {
    QLineEdit::dropEvent(event);
    return;
  }
  const QString accepted = acceptableInsert(event->mimeData()->text(), QString());
  if (accepted.isEmpty()) {
    event->ignore();
    return;
  }
  QMimeData mime;
  mime.setText(accepted);
  QDropEvent filtered(event->position(), event->possibleActions(), &mime, event->buttons(),
                      event->modifiers(), event->type());
  filtered.setDropAction(event->dropAction());
  QLineEdit::dropEvent(&filtered);
  event->setDropAction(filtered.dropAction());
  event->setAccepted(filtered.isAccepted());
}

void TextBox::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton && selectOnRelease_) {
    QLineEdit::mouseReleaseEvent(event);
    selectOnRelease_ = false;
    selectAll();
    return;
  }
  if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
    if (!isReadOnly()) {
      deselect();
      setCursorPosition(cursorPositionAt(event->position().toPoint()));
      insertFiltered(QGuiApplication::clipboard()->text(QClipboard::Selection));
    }
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

QMenu *TextBox::createBoxContextMenu() {
  // Our own menu with the items and captions of Qt's standard one (its
  // translations included): the standard menu's paste cannot be told apart
  // reliably (its actions carry no names on every Qt version), and a paste
  // that slipped past the rule would put refused characters into a field.
  auto *menu = new QMenu(this);
  const bool showKeys = QGuiApplication::styleHints()->showShortcutsInContextMenus();
  const auto add = [&](const char *caption, QKeySequence::StandardKey key, bool enabled,
                       auto slot) {
    QString text = QCoreApplication::translate("QLineEdit", caption);
    if (showKeys && key != QKeySequence::UnknownKey)
      text += QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
    QAction *action = menu->addAction(text);
    action->setEnabled(enabled);
    connect(action, &QAction::triggered, this, slot);
  };
  const bool editable = !isReadOnly();
  const bool canCopy = hasSelectedText() && echoMode() == QLineEdit::Normal;
  if (editable) {
    add("&Undo", QKeySequence::Undo, isUndoAvailable(), &QLineEdit::undo);
    add("&Redo", QKeySequence::Redo, isRedoAvailable(), &QLineEdit::redo);
    menu->addSeparator();
    add("Cu&t", QKeySequence::Cut, canCopy, &QLineEdit::cut);
  }
  add("&Copy", QKeySequence::Copy, canCopy, &QLineEdit::copy);
  if (editable) {
    add("&Paste", QKeySequence::Paste, !QGuiApplication::clipboard()->text().isEmpty(),
        &TextBox::pasteFiltered);
    add("Delete", QKeySequence::UnknownKey, hasSelectedText() && !text().isEmpty(),
        &QLineEdit::del);
  }
  menu->addSeparator();
  add("Select All", QKeySequence::SelectAll, !text().isEmpty() && selectedText() != text(),
      &QLineEdit::selectAll);
  return menu;
}

void TextBox::contextMenuEvent(QContextMenuEvent *event) {
  if (!contextMenuEnabled_) {
    event->accept();
    return;
  }
  std::unique_ptr<QMenu> menu(createBoxContextMenu());
  menu->exec(event->globalPos());
  event->accept();
}

namespace {

// The focus moves with the window: another window or a message box became
// active, or a menu popped up.
bool movesWithWindow(Qt::FocusReason reason) {
  return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

// A lostFocus handler is running; no other one starts meanwhile.
int lostFocusRunning = 0;

// The rest of a mouse click whose press took the focus from a box that took
// it back (its lost-focus rule refused to let go): the press reaches no
// widget, nor do the moves and the release while the button stays down, so
// the click neither acts nor moves the focus a second time.
class RefusedClick : public QObject {
public:
  explicit RefusedClick(QObject *parent) : QObject(parent) {
    qApp->installEventFilter(this);
    // The press is on its way now; a filter that did not meet it goes with
    // the next turn of the event loop.
    QTimer::singleShot(0, this, [this] {
      if (!pressSeen_)
        finish();
    });
  }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    // The windows pass their mouse events on to the widgets; only those are
    // held back, so the windows keep track of the buttons.
    if (!watched->isWidgetType())
      return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (!pressSeen_) {
        pressSeen_ = true;
        button_ = static_cast<QMouseEvent *>(event)->button();
        // Released already (a message box took the release): nothing follows.
        if (!(QGuiApplication::mouseButtons() & button_))
          finish();
      }
      return true;
    case QEvent::MouseMove:
      return pressSeen_;
    case QEvent::MouseButtonRelease:
      if (pressSeen_ && static_cast<QMouseEvent *>(event)->button() == button_)
        finish();
      return pressSeen_;
    default:
      return false;
    }
  }

private:
  void finish() {
    qApp->removeEventFilter(this);
    deleteLater();
  }
  bool pressSeen_ = false;
  Qt::MouseButton button_ = Qt::NoButton;
};

} // namespace

void TextBox::focusInEvent(QFocusEvent *event) {
  QLineEdit::focusInEvent(event);
  const bool comingBack = focusAwayWithWindow_ && movesWithWindow(event->reason());
  focusAwayWithWindow_ = false;
  if (comingBack)
    return;
  if (selectAllOnFocus_) {
    selectAll();
    selectOnRelease_ = event->reason() == Qt::MouseFocusReason;
  }
  emit gotFocus();
}

void TextBox::focusOutEvent(QFocusEvent *event) {
  QLineEdit::focusOutEvent(event);
  selectOnRelease_ = false;
  if (movesWithWindow(event->reason())) {
    focusAwayWithWindow_ = true;
    return;
  }
  if (lostFocusRunning > 0 || messageBoxIsUp())
    return;
  {
    struct Running {
      Running() { ++lostFocusRunning; }
      ~Running() { --lostFocusRunning; }
    } running;
    emit lostFocus();
  }
  // The rule kept the focus: the click that tried to take it goes nowhere.
  // After a message box the window may get the focus back only later (the
  // window manager activates it): the rule's setFocus has then named this box
  // as the window's focus without giving it the focus yet.
  if (event->reason() == Qt::MouseFocusReason && (hasFocus() || window()->focusWidget() == this))
    new RefusedClick(this);
}

// ---------------------------------------------------------------------------
// CheckBox

CheckBox::CheckBox(QWidget *parent) : QCheckBox(parent) {
  setTristate(false);
  connect(this, &QAbstractButton::clicked, this, [this](bool checked) {
    const int before = value_;
    value_ = checked ? 1 : 0;
    if (value_ != before)
      emit valueClick(true);
  });
}

void CheckBox::setValue(int value) {
  const bool changed = value != value_;
  value_ = value;
  setChecked(value == 1);
  if (changed)
    emit valueClick(false);
}

// ---------------------------------------------------------------------------
// OptionButton

OptionButton::OptionButton(QWidget *parent) : QRadioButton(parent) {
  connect(this, &QAbstractButton::toggled, this, [this](bool on) {
    if (on)
      emit valueClick(!byProgram_);
  });
}

void OptionButton::setValue(bool on) {
  byProgram_ = true;
  if (on) {
    setChecked(true);
  } else if (isChecked()) {
    // A chosen button of a group cannot be un-chosen by itself.
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(true);
  }
  byProgram_ = false;
}

// ---------------------------------------------------------------------------
// TabControl

TabControl::TabControl(QWidget *parent) : QTabWidget(parent) {
  connect(this, &QTabWidget::currentChanged, this, [this](int index) {
    const int previous = shown_;
    shown_ = index;
    if (previous >= 0 && index >= 0 && index != previous)
      emit click(previous);
  });
}

void TabControl::setTabCount(int count) {
  while (this->count() < count)
    addTab(new QWidget(), QString());
}

void TabControl::setTab(int tab) {
  if (tab >= 0 && tab < count())
    setCurrentIndex(tab);
}

// ---------------------------------------------------------------------------
// KeyedTree

KeyedTree::KeyedTree(QWidget *parent) : QTreeWidget(parent) {
  setColumnCount(1);
  setHeaderHidden(true);
  setRootIsDecorated(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item, int) {
    if (item)
      emit nodeClick(keyOf(item));
  });
}

void KeyedTree::clearNodes() {
  clear();
  items_.clear();
}

bool KeyedTree::addNode(const QString &relativeKey, TreeRelation relation, const QString &key,
                        const QString &text) {
  if (key.isEmpty() || items_.count(key) != 0)
    return false;
  QTreeWidgetItem *relative = nullptr;
  if (!relativeKey.isEmpty()) {
    relative = node(relativeKey);
    if (!relative)
      return false;
  }
  auto *item = new QTreeWidgetItem(QStringList{text});
  item->setData(0, Qt::UserRole, key);
  if (!relative) {
    addTopLevelItem(item);
  } else if (relation == TreeRelation::Child) {
    relative->addChild(item);
  } else {
    QTreeWidgetItem *parent = relative->parent();
    const int at = parent ? parent->indexOfChild(relative) : indexOfTopLevelItem(relative);
    const int siblings = parent ? parent->childCount() : topLevelItemCount();
    int position = siblings;
    switch (relation) {
    case TreeRelation::First:
      position = 0;
      break;
    case TreeRelation::Last:
      position = siblings;
      break;
    case TreeRelation::Next:
      position = at + 1;
      break;
    case TreeRelation::Previous:
      position = at;
      break;
    case TreeRelation::Child:
      break;
    }
    if (parent)
      parent->insertChild(position, item);
    else
      insertTopLevelItem(position, item);
  }
  items_[key] = item;
  return true;
}

bool KeyedTree::hasNode(const QString &key) const {
  return items_.count(key) != 0;
}

QTreeWidgetItem *KeyedTree::node(const QString &key) const {
  const auto found = items_.find(key);
  return found == items_.end() ? nullptr : found->second;
}

QString KeyedTree::keyOf(const QTreeWidgetItem *item) const {
  return item ? item->data(0, Qt::UserRole).toString() : QString();
}

QString KeyedTree::nodeText(const QString &key) const {
  const QTreeWidgetItem *item = node(key);
  return item ? item->text(0) : QString();
}

void KeyedTree::setNodeText(const QString &key, const QString &text) {
  if (QTreeWidgetItem *item = node(key))
    item->setText(0, text);
}

bool KeyedTree::isExpanded(const QString &key) const {
  const QTreeWidgetItem *item = node(key);
  return item && item->isExpanded();
}

void KeyedTree::setExpanded(const QString &key, bool expanded) {
  if (QTreeWidgetItem *item = node(key))
    item->setExpanded(expanded);
}

namespace {
void collectKeys(const KeyedTree &tree, const QTreeWidgetItem *item, QStringList &keys) {
  keys << tree.keyOf(item);
  for (int i = 0; i < item->childCount(); ++i)
    collectKeys(tree, item->child(i), keys);
}
} // namespace

QStringList KeyedTree::nodeKeys() const {
  QStringList keys;
  for (int i = 0; i < topLevelItemCount(); ++i)
    collectKeys(*this, topLevelItem(i), keys);
  return keys;
}

QStringList KeyedTree::childKeys(const QString &key) const {
  QStringList keys;
  if (const QTreeWidgetItem *item = node(key)) {
    for (int i = 0; i < item->childCount(); ++i)
      keys << keyOf(item->child(i));
  }
  return keys;
}

QString KeyedTree::selectedKey() const {
  const auto selected = selectedItems();
  return selected.isEmpty() ? QString() : keyOf(selected.front());
}

void KeyedTree::keyPressEvent(QKeyEvent *event) {
  const int key = event->key();
  if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && currentItem()) {
    emit nodeClick(keyOf(currentItem()));
    event->accept();
    return;
  }
  QTreeWidget::keyPressEvent(event);
}

// ---------------------------------------------------------------------------
// KeyedToolBar

KeyedToolBar::KeyedToolBar(QWidget *parent) : QToolBar(parent) {
  setMovable(false);
  setFloatable(false);
}

QAction *KeyedToolBar::addButton(const QString &key, const QIcon &icon, const QString &toolTip) {
  QAction *action = addAction(icon, QString());
  action->setToolTip(toolTip);
  // The tooltips are the menu captions; the button shows them without their
  // access-key markers.
  if (QWidget *widget = widgetForAction(action))
    widget->installEventFilter(this);
  action->setData(key);
  buttons_.emplace_back(key, action);
  connect(action, &QAction::triggered, this, [this, key] { emit buttonClick(key); });
  return action;
}

bool KeyedToolBar::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::ToolTip) {
    for (const auto &entry : buttons_) {
      if (widgetForAction(entry.second) != watched)
        continue;
      const QString tip = withoutAccessKeys(entry.second->toolTip());
      if (tip.isEmpty())
        QToolTip::hideText();
      else
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), tip,
                           static_cast<QWidget *>(watched));
      return true;
    }
  }
  return QToolBar::eventFilter(watched, event);
}

QString withoutAccessKeys(const QString &caption) {
  QString tip;
  tip.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&' && i + 1 < caption.size())
      ++i; // the marker goes; "&&" leaves one "&"
    tip += caption[i];
  }
  return tip;
}

void KeyedToolBar::addSeparatorItem() {
  addSeparator();
}

QAction *KeyedToolBar::button(const QString &key) const {
  for (const auto &[k, action] : buttons_) {
    if (k == key)
      return action;
  }
  return nullptr;
}

QStringList KeyedToolBar::buttonKeys() const {
  QStringList keys;
  for (const auto &entry : buttons_)
    keys << entry.first;
  return keys;
}

void KeyedToolBar::pressButton(const QString &key) {
  if (QAction *action = button(key))
    action->trigger();
}

// ---------------------------------------------------------------------------
// KeyedStatusBar

KeyedStatusBar::KeyedStatusBar(QWidget *parent) : QStatusBar(parent) {
  setSizeGripEnabled(true);
}

QLabel *KeyedStatusBar::addPanel(const QString &key, PanelStyle style, const QString &text,
                                 int stretch) {
  auto *label = new QLabel(text, this);
  label->setFrameShape(QFrame::Panel);
  label->setFrameShadow(QFrame::Sunken);
  label->setMargin(1);
  addPermanentWidget(label, stretch);
  panels_.push_back({key, style, label});
  if (style != PanelStyle::Text && !clock_) {
    clock_ = new QTimer(this);
    clock_->setInterval(1000);
    connect(clock_, &QTimer::timeout, this, &KeyedStatusBar::refreshClockPanels);
    clock_->start();
  }
  refreshClockPanels();
  return label;
}

QString clockTimeFormat(const QLocale &locale) {
  const QString format = locale.timeFormat(QLocale::ShortFormat);
  QString out;
  bool quoted = false;
  for (const QChar c : format) {
    if (c == QLatin1Char('\''))
      quoted = !quoted;
    if (!quoted && c == QLatin1Char('B'))
      out += QStringLiteral("AP");
    else
      out += c;
  }
  return out;
}

void KeyedStatusBar::refreshClockPanels() {
  const QLocale locale = QLocale::system();
  for (const auto &panel : panels_) {
    if (panel.style == PanelStyle::Date)
      panel.label->setText(locale.toString(QDate::currentDate(), QLocale::ShortFormat));
    else if (panel.style == PanelStyle::Time)
      panel.label->setText(locale.toString(QTime::currentTime(), clockTimeFormat(locale)));
  }
}

QLabel *KeyedStatusBar::panel(const QString &key) const {
  for (const auto &p : panels_) {
    if (p.key == key)
      return p.label;
  }
  return nullptr;
}

QString KeyedStatusBar::panelText(const QString &key) const {
  const QLabel *label = panel(key);
  return label ? label->text() : QString();
}

void KeyedStatusBar::setPanelText(const QString &key, const QString &text) {
  if (QLabel *label = panel(key))
    label->setText(text);
}

QStringList KeyedStatusBar::panelKeys() const {
  QStringList keys;
  for (const auto &p : panels_)
    keys << p.key;
  return keys;
}

} // namespace kt36::platform
