#pragma once

#include "platform/controlbase.h"

#include <QLineEdit>

#include <functional>
#include <utility>
#include <vector>

class QMenu;

namespace kt36::platform {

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

} // namespace kt36::platform
