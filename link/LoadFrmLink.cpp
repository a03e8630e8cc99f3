/*
 * Checks that a radio answers on a chosen serial port. OK stores the selected port in the shared
 * state, opens it and sends the handshake; the answer arrives through MSComm1_OnComm, which clears
 * IsFirstRun and starts the timer that closes the dialog, while a missing answer ends in the wait
 * timer's message. Another timer refreshes the port list, and selectPort keeps the list and
 * ComPortNumber in step. Form_Unload stops the timers and closes the port, whether the dialog is
 * closed or destroyed.
 */
#include "link/LoadFrmLink.h"

#include "core/langtext.h"
#include "core/messagetexts.h"
#include "core/state.h"
#include "link/FrmComSet.h"
#include "link/frames.h"
#include "platform/msgbox.h"
#include "platform/qtcontrols.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kt36 {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

LoadFrmLink::LoadFrmLink(QWidget *parent, Parts parts)
    : DialogForm(parent, 6600, 4200), lister_(std::move(parts.lister)),
      port_(std::move(parts.port)), linkWait_(std::move(parts.linkWaitTimer)),
      end_(std::move(parts.endTimer)), reShow_(std::move(parts.reShowComPortTimer)) {
  setObjectName(QStringLiteral("LoadFrmLink"));
  if (!lister_)
    lister_ = [] { return platform::listSerialPorts(); };
  if (!port_)
    port_ = std::make_unique<platform::QtSerialLink>();
  if (!linkWait_)
    linkWait_ = std::make_unique<QtLinkTimer>(kLinkWaitTimerMs);
  if (!end_)
    end_ = std::make_unique<QtLinkTimer>(kLinkEndTimerMs);
  if (!reShow_)
    reShow_ = std::make_unique<QtLinkTimer>(kReShowComPortTimerMs);
  port_->setReceiveHandler([this] { MSComm1_OnComm(); });
  linkWait_->setHandler([this] { LinkWaitTimer_Timer(); });
  end_->setHandler([this] { EndTimer_Timer(); });
  reShow_->setHandler([this] { ReShowComPortTimer_Timer(); });

  setWindowTitle(QStringLiteral("Initial Setup"));
  Text1 = add<QPlainTextEdit>(QStringLiteral("Text1"), this, 120, 120, 6360, 2760);
  Text1->setReadOnly(true);
  Label1 = add<QLabel>(QStringLiteral("Label1"), this, 120, 3060, 1200, 315);
  Label1->setText(QStringLiteral("Com Port"));
  Combo1 = add<QComboBox>(QStringLiteral("Combo1"), this, 1440, 3030, 3000, 315);
  Combo1->setEditable(false);
  Command1 = add<QPushButton>(QStringLiteral("Command1"), this, 2760, 3660, 1215, 375);
  Command1->setText(QStringLiteral("&OK"));
  Command2 = add<QPushButton>(QStringLiteral("Command2"), this, 4200, 3660, 1215, 375);
  Command2->setText(QStringLiteral("&Cancel"));
  // Enter off the buttons is OK, Escape and the close are Cancel.
  setDefaultButton(Command1);
  setCancelButton(Command2);
  // This signal comes from a choice by the user alone, so refilling the list or selectPort() does
  // not run Combo1_Click().
  connect(Combo1, &QComboBox::activated, this, [this](int) { Combo1_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  Form_Load();
}

LoadFrmLink::~LoadFrmLink() {
  Form_Unload();
  // The handlers capture this, so they are taken off before the dialog goes.
  port_->setReceiveHandler({});
  linkWait_->setHandler({});
  end_->setHandler({});
  reShow_->setHandler({});
}

void LoadFrmLink::Form_Load() {
  Text1->setPlainText(messageText(MessageText::LinkTestHead) + kCrLf + kCrLf +
                      messageText(MessageText::LinkTestFirstStep) + kCrLf +
                      messageText(MessageText::LinkTestSecondStep) + kCrLf +
                      messageText(MessageText::LinkTestThirdStep) + kCrLf +
                      messageText(MessageText::LinkTestFourthStep));
  linkWait_->stop();
  FillComPortList(Combo1, lister_());
  selectPort(state().ComPortNumber);
  reShow_->start();
}

void LoadFrmLink::selectPort(int number) {
  if (Combo1->count() == 0) {
    Combo1->setCurrentIndex(-1);
    state().ComPortNumber = 0;
    return;
  }
  // A port that has gone gives way to the first item, and the state follows: with 5 stored and a
  // list of 3 and 7, findData gives -1, index 0 is taken and ComPortNumber becomes 3.
  int index = Combo1->findData(number);
  if (index < 0)
    index = 0;
  Combo1->setCurrentIndex(index);
  state().ComPortNumber = static_cast<int16>(platform::portNumberOfText(Combo1->currentText()));
}

void LoadFrmLink::ReShowComPortTimer_Timer() {
  FillComPortList(Combo1, lister_());
  selectPort(state().ComPortNumber);
}

// The pick goes into the state at once, so Cancel does not undo it.
void LoadFrmLink::Combo1_Click() {
  state().ComPortNumber =
      Combo1->currentIndex() < 0
          ? 0
          : static_cast<int16>(platform::portNumberOfText(Combo1->currentText()));
}

void LoadFrmLink::Command1_Click() {
  if (Combo1->currentIndex() < 0) {
    state().ComPortNumber = 0;
  } else {
    const int number = platform::portNumberOfText(Combo1->currentText());
    state().ComPortNumber = static_cast<int16>(number);
    if (number > 0)
      SavePortChoice(number);
  }
  if (initComm2())
    WriteLink2();
}

bool LoadFrmLink::initComm2() {
  // A second press of OK can find the port still open from the first, so it is closed before it is
  // opened again.
  port_->close();
  QString reason;
  if (!port_->open(state().ComPortNumber, &reason)) {
    QString text = QStringLiteral("Cannot Open Communication Port.");
    if (!reason.isEmpty())
      text += QLatin1Char('\n') + reason;
    platform::showMessage(text, platform::MsgButtons::Ok, platform::MsgIcon::Critical);
    return false;
  }
  port_->setReceiveThreshold(1);
  return true;
}

bool LoadFrmLink::IsLink2(const QByteArray &received) {
  return received.size() >= 3 && received.startsWith(QByteArrayLiteral("ZB\x06"));
}

void LoadFrmLink::WriteLink2() {
  // Left-over bytes must go before the write, or they could be taken for the answer.
  port_->clearBuffers();
  // IsLink2() needs at least three bytes, so the threshold rises from the 1 set in initComm2().
  port_->setReceiveThreshold(3);
  QString reason;
  // A write that fails gets no answer; the time-out then says so.
  port_->write(ProgramHandshakeFrame(), &reason);
  linkWait_->start();
}

void LoadFrmLink::MSComm1_OnComm() {
  const QByteArray received = port_->takeInput();
  // Other input leaves linkWait_ running, so the time-out is still reported.
  if (!IsLink2(received))
    return;
  linkWait_->stop();
  state().IsFirstRun = false;
  // The close is left to the timer, so that the port is not closed from inside its own receive
  // handler.
  end_->start();
}

void LoadFrmLink::LinkWaitTimer_Timer() {
  linkWait_->stop();
  platform::showMessage(QStringLiteral("Communication Error!"));
}

void LoadFrmLink::EndTimer_Timer() {
  end_->stop();
  unload(true);
}

void LoadFrmLink::Command2_Click() {
  unload(false);
}

void LoadFrmLink::done(int result) {
  Form_Unload();
  DialogForm::done(result);
}

void LoadFrmLink::Form_Unload() {
  if (unloaded_)
    return;
  // Set once and not reset: done() and the destructor both come here, and Form_Load() runs only
  // from the constructor.
  unloaded_ = true;
  reShow_->stop();
  linkWait_->stop();
  end_->stop();
  port_->close();
}

} // namespace kt36
