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

// The service in force (the Qt one unless a test installed another).
MessageBoxService &messageBox();
// Installs a service; nullptr restores the Qt one. Not owned.
void setMessageBoxService(MessageBoxService *service);

// Shorthand for messageBox().show(...).
MsgResult showMessage(const QString &text, MsgButtons buttons = MsgButtons::Ok,
                      MsgIcon icon = MsgIcon::None);

// Test double: answers from a queue (Ok/Cancel-less boxes answer their first
// button when the queue is empty) and records every box shown.
class ScriptedMessageBox : public MessageBoxService {
public:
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
};

} // namespace kt36::platform
