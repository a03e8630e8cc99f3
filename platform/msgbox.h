#pragma once

// Message boxes go through this service so that tests answer them from a
// script and never meet a real modal box. Every box carries the title KT_36.

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

namespace kt36::platform {

enum class MsgButtons { Ok, OkCancel, YesNoCancel, YesNo, RetryCancel };
enum class MsgIcon { None, Information, Question, Exclamation, Critical };
enum class MsgResult { Ok, Cancel, Yes, No, Retry };

inline const QString kAppTitle = QStringLiteral("KT_36");

class MessageBoxService {
public:
  virtual ~MessageBoxService() = default;
  virtual MsgResult show(const QString &text, MsgButtons buttons = MsgButtons::Ok,
                         MsgIcon icon = MsgIcon::None, const QString &title = kAppTitle) = 0;
};

// The service in force (the Qt one unless a test installed another). Every
// box shown through it counts as up while its show() runs.
MessageBoxService &messageBox();
// True while one of the program's message boxes is up (the text boxes hold
// their lost-focus rules meanwhile).
bool messageBoxIsUp();
// Installs a service; nullptr restores the Qt one. Not owned.
void setMessageBoxService(MessageBoxService *service);

// Shorthand for messageBox().show(...).
MsgResult showMessage(const QString &text, MsgButtons buttons = MsgButtons::Ok,
                      MsgIcon icon = MsgIcon::None);

// Test double: answers from a queue (Ok/Cancel-less boxes answer their first
// button when the queue is empty) and records every box shown. With
// takeFocus(true) each box takes the focus the way a real one does: a small
// window comes up and becomes active while the box is shown (the window
// below loses the focus), and the window that was active gets it back
// afterwards; so focus rules that would loop over a box show up in tests.
// With focusBackLate(true) as well, that window gets the focus back only
// once show() has returned and the event loop turns, as on a display whose
// window manager activates the owner of a closed box a moment later.
class ScriptedMessageBox : public MessageBoxService {
public:
  void takeFocus(bool on) { takeFocus_ = on; }
  void focusBackLate(bool on) { focusBackLate_ = on; }
  struct Shown {
    QString text;
    MsgButtons buttons;
    MsgIcon icon;
    QString title;
  };
  ScriptedMessageBox();           // installs itself
  ~ScriptedMessageBox() override; // restores the Qt service
  void answer(MsgResult r) { answers_.push_back(r); }
  MsgResult show(const QString &text, MsgButtons buttons, MsgIcon icon,
                 const QString &title) override;
  const std::vector<Shown> &shown() const { return shown_; }
  QStringList texts() const;
  void clear() { shown_.clear(); }

private:
  std::deque<MsgResult> answers_;
  std::vector<Shown> shown_;
  bool takeFocus_ = false;
  bool focusBackLate_ = false;
};

} // namespace kt36::platform
