#pragma once

// The program's forms were laid out for the Windows common controls: lengths in
// twips, key events with Windows key codes and a separate character event, and
// lists, trees, toolbars and status bars addressed by index or by key. These
// controls (one file pair each) give the Qt widgets that shape, so the forms
// keep their logic as it was written; this file holds what they share.
//
// Events are Qt signals named after the control events:
//  - keyDown(int &keyCode, int shift): Windows virtual-key code and the shift
//    state (kShiftMask | kCtrlMask | kAltMask); setting keyCode to 0 keeps the
//    key from the control.
//  - keyPress(int &keyAscii): the character of a key (13 Enter, 8 Backspace,
//    3/22/24 for Ctrl+C/V/X, the character code otherwise); setting it to 0
//    swallows the character.
// Both are emitted synchronously and must be connected directly.

#include <QKeyEvent>
#include <QString>

#include <functional>

class QWidget;

namespace kt36::platform {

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

// Runs the two key events of a control; true when the key was swallowed.
// *asciiAfter (where given) gets the character as the key-press handlers left
// it, 0 for none.
template <class Control>
bool raiseKeys(Control *control, QKeyEvent *event, int *asciiAfter = nullptr) {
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
  if (asciiAfter)
    *asciiAfter = ascii;
  return false;
}

} // namespace kt36::platform
