/*
 * Translates Qt key events into Windows key codes, shift bits and character codes, and moves the
 * focus along a window's tab order. raiseKeys in the header takes the key code and shift state
 * first and asks for the character only if the key-down handlers let the key through. A keyPress
 * handler can then narrow that character with filterBoxKey, or set it to 0 and call queueTabFrom
 * to turn Enter into a Tab.
 */
#include "platform/controlbase.h"

#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cmath>

namespace kt36::platform {

// Units and keys

int twipsToPixels(double twips) {
  // The double operand keeps the fraction for lround, which rounds halves away from zero: 100
  // twips give 6.67, so 7 pixels.
  return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

int windowsKeyCode(const QKeyEvent *event) {
  const int key = event->key();
  const bool keypad = event->modifiers() & Qt::KeypadModifier;
  if (key >= Qt::Key_A && key <= Qt::Key_Z)
    return key; // 65..90, as Windows
  // Keypad digits have their own codes: 5 gives 53 on the main row and 101 on the keypad.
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
    // With 0 here, raiseKeys cannot take the key as swallowed by keyDown, so its character still
    // reaches keyPress.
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
  // Computed from the key, not the text: Ctrl+C gives 67 - 65 + 1 = 3. Ctrl with Alt is left to
  // the text below, since AltGr characters can arrive that way.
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
  // Tested first, because the branches below would let these control codes pass.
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
  // The focus chain is a ring, so coming back to `from` means no other widget qualified. The state
  // of `from` itself is not tested, so it may be hidden or disabled.
  for (QWidget *next = from->nextInFocusChain(); next && next != from;
       next = next->nextInFocusChain()) {
    if (next->window() != top)
      continue;
    if ((next->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
      continue;
    // Visibility is asked relative to the window, so this also works while the window itself is
    // not shown.
    if (!next->isVisibleTo(top) || !next->isEnabled() || next->focusProxy())
      continue;
    next->setFocus(Qt::TabFocusReason);
    return next;
  }
  return nullptr;
}

void queueTabFrom(QWidget *from) {
  QPointer<QWidget> guard(from);
  // A zero timer fires from the event loop, after the current handler; the guard covers `from`
  // being destroyed before then.
  QTimer::singleShot(0, from, [guard] {
    if (guard)
      focusNextAfter(guard);
  });
}

} // namespace kt36::platform
