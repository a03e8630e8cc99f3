/*
 * Shows message boxes through a replaceable service and keeps count of those that are up.
 * messageBox() hands out a counting wrapper, which forwards show() to the installed service or,
 * when there is none, to the Qt one. ScriptedMessageBox installs itself on construction and
 * answers from its queue instead of waiting for a user.
 */
#include "platform/msgbox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace kt36::platform {

namespace {

struct ButtonSpec {
  QMessageBox::StandardButton button;
  MsgResult result;
};

// The order counts: the first entry becomes the default button of the Qt box and the scripted
// box's answer when its queue is empty. The list is never empty, as front() needs.
std::vector<ButtonSpec> buttonsOf(MsgButtons buttons) {
  switch (buttons) {
  case MsgButtons::Ok:
    return {{QMessageBox::Ok, MsgResult::Ok}};
  case MsgButtons::OkCancel:
    return {{QMessageBox::Ok, MsgResult::Ok}, {QMessageBox::Cancel, MsgResult::Cancel}};
  case MsgButtons::YesNoCancel:
    return {{QMessageBox::Yes, MsgResult::Yes},
            {QMessageBox::No, MsgResult::No},
            {QMessageBox::Cancel, MsgResult::Cancel}};
  case MsgButtons::YesNo:
    return {{QMessageBox::Yes, MsgResult::Yes}, {QMessageBox::No, MsgResult::No}};
  case MsgButtons::RetryCancel:
    return {{QMessageBox::Retry, MsgResult::Retry}, {QMessageBox::Cancel, MsgResult::Cancel}};
  }
  return {{QMessageBox::Ok, MsgResult::Ok}};
}

QMessageBox::Icon qtIcon(MsgIcon icon) {
  switch (icon) {
  case MsgIcon::None:
    return QMessageBox::NoIcon;
  case MsgIcon::Information:
    return QMessageBox::Information;
  case MsgIcon::Question:
    return QMessageBox::Question;
  case MsgIcon::Exclamation:
    return QMessageBox::Warning;
  case MsgIcon::Critical:
    return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}

// What closing a box without pressing a button means: its Cancel, else its
// No, else its only button.
MsgResult closedResult(MsgButtons buttons) {
  switch (buttons) {
  case MsgButtons::Ok:
    return MsgResult::Ok;
  case MsgButtons::YesNo:
    return MsgResult::No;
  case MsgButtons::OkCancel:
  case MsgButtons::YesNoCancel:
  case MsgButtons::RetryCancel:
    return MsgResult::Cancel;
  }
  return MsgResult::Ok;
}

class QtMessageBox : public MessageBoxService {
public:
  MsgResult show(const QString &text, MsgButtons buttons, MsgIcon icon,
                 const QString &title) override {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title);
    box.setText(text);
    box.setIcon(qtIcon(icon));
    const std::vector<ButtonSpec> specs = buttonsOf(buttons);
    QMessageBox::StandardButtons all;
    for (const ButtonSpec &s : specs)
      all |= s.button;
    box.setStandardButtons(all);
    // The first button is the default, as in the boxes this program always had.
    box.setDefaultButton(specs.front().button);
    box.exec();
    // When no button was clicked, standardButton() gives NoButton, which matches no entry, and
    // closedResult decides.
    const auto clicked = box.standardButton(box.clickedButton());
    for (const ButtonSpec &s : specs)
      if (s.button == clicked)
        return s.result;
    return closedResult(buttons);
  }
};

QtMessageBox &qtService() {
  static QtMessageBox service;
  return service;
}

MessageBoxService *g_service = nullptr;
// A count and not a flag, because exec() handles events and a second box can open over the first:
// going 1, 2, 1 still means up.
int g_boxesUp = 0;

// Counts the boxes that are up, whichever service shows them.
class CountingService : public MessageBoxService {
public:
  MsgResult show(const QString &text, MsgButtons buttons, MsgIcon icon,
                 const QString &title) override {
    // The destructor lowers the count on every way out of show(), an exception included.
    struct Up {
      Up() { ++g_boxesUp; }
      ~Up() { --g_boxesUp; }
    } up;
    // Chosen at each call, so a reference kept from messageBox() follows a later
    // setMessageBoxService.
    MessageBoxService &service = g_service ? *g_service : qtService();
    return service.show(text, buttons, icon, title);
  }
};

// Waits (handling events) until `window` is the active window, at most a
// second: the window system activates asynchronously.
void waitUntilActive(QWidget *window) {
  QElapsedTimer clock;
  clock.start();
  // Each turn handles events for up to about 20 ms. If the window does not become active in time,
  // the wait ends quietly and the caller goes on.
  while (window && QApplication::activeWindow() != window && clock.elapsed() < 1000)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
}

MsgResult firstButton(MsgButtons buttons) {
  return buttonsOf(buttons).front().result;
}

} // namespace

MessageBoxService &messageBox() {
  static CountingService counting;
  return counting;
}

bool messageBoxIsUp() {
  return g_boxesUp > 0;
}

void setMessageBoxService(MessageBoxService *service) {
  g_service = service;
}

MsgResult showMessage(const QString &text, MsgButtons buttons, MsgIcon icon) {
  return messageBox().show(text, buttons, icon, kAppTitle);
}

ScriptedMessageBox::ScriptedMessageBox() {
  setMessageBoxService(this);
}

ScriptedMessageBox::~ScriptedMessageBox() {
  // Leaves a service installed later in force.
  if (g_service == this)
    setMessageBoxService(nullptr);
}

MsgResult ScriptedMessageBox::show(const QString &text, MsgButtons buttons, MsgIcon icon,
                                   const QString &title) {
  // Recorded before any events run, so code they trigger already finds this box in shown().
  shown_.push_back({text, buttons, icon, title});
  if (takeFocus_) {
    // Held by QPointer since events handled below may destroy the window; it then reads null and
    // nothing is activated.
    QPointer<QWidget> below = QApplication::activeWindow();
    auto box = std::make_unique<QWidget>(nullptr, Qt::Dialog);
    box->setWindowTitle(title);
    auto *button = new QPushButton(QStringLiteral("OK"), box.get());
    (new QVBoxLayout(box.get()))->addWidget(button);
    box->show();
    box->activateWindow();
    button->setFocus();
    waitUntilActive(box.get());
    box.reset();
    if (below && focusBackLate_) {
      // The timer fires only when the event loop turns, after show() has returned. With the window
      // as its context, the call is dropped if the window is destroyed first.
      QTimer::singleShot(0, below, [below] { below->activateWindow(); });
    } else if (below) {
      below->activateWindow();
      waitUntilActive(below);
    }
  }
  // Answers go out in the order given: with No and Yes queued, the first box gets No, the second
  // Yes, and a third its own first button. A queued answer is returned whatever buttons the box
  // has.
  if (answers_.empty())
    return firstButton(buttons);
  const MsgResult r = answers_.front();
  answers_.pop_front();
  return r;
}

QStringList ScriptedMessageBox::texts() const {
  QStringList list;
  for (const Shown &s : shown_)
    list << s.text;
  return list;
}

} // namespace kt36::platform
