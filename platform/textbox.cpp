#include "platform/textbox.h"

#include "platform/codepage.h"
#include "platform/msgbox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTimer>

#include <memory>

namespace kt36::platform {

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
  int ascii = 0;
  if (raiseKeys(this, event, &ascii)) {
    event->accept();
    return;
  }
  const int originalAscii = keyAscii(event);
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

} // namespace kt36::platform
