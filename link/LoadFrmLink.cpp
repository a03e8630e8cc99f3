#include "link/LoadFrmLink.h"

#include "core/langtext.h"
#include "core/startup.h"
#include "core/state.h"
#include "link/FrmComSet.h"
#include "link/frames.h"
#include "platform/msgbox.h"
#include "platform/profile.h"
#include "platform/qtcontrols.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kt36 {

namespace {

int linkFormPx(int twips) {
  return platform::twipsToPixels(twips);
}

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

LoadFrmLink::LoadFrmLink(QWidget *parent, Parts parts)
    : QDialog(parent), lister_(std::move(parts.lister)), port_(std::move(parts.port)),
      linkWait_(std::move(parts.linkWaitTimer)), end_(std::move(parts.endTimer)),
      reShow_(std::move(parts.reShowComPortTimer)) {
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
  setFixedSize(linkFormPx(6600), linkFormPx(4200));
  Text1 = new QPlainTextEdit(this);
  Text1->setReadOnly(true);
  Text1->setGeometry(linkFormPx(120), linkFormPx(120), linkFormPx(6360), linkFormPx(2760));
  Label1 = new QLabel(QStringLiteral("Com Port"), this);
  Label1->setGeometry(linkFormPx(120), linkFormPx(3060), linkFormPx(1200), linkFormPx(315));
  Combo1 = new QComboBox(this);
  Combo1->setEditable(false);
  Combo1->setGeometry(linkFormPx(1440), linkFormPx(3030), linkFormPx(3000), linkFormPx(315));
  Command1 = new QPushButton(QStringLiteral("&OK"), this);
  Command1->setGeometry(linkFormPx(2760), linkFormPx(3660), linkFormPx(1215), linkFormPx(375));
  Command2 = new QPushButton(QStringLiteral("&Cancel"), this);
  Command2->setGeometry(linkFormPx(4200), linkFormPx(3660), linkFormPx(1215), linkFormPx(375));
  connect(Combo1, &QComboBox::activated, this, [this](int) { Combo1_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  Form_Load();
}

LoadFrmLink::~LoadFrmLink() {
  Form_Unload();
  port_->setReceiveHandler({});
  linkWait_->setHandler({});
  end_->setHandler({});
  reShow_->setHandler({});
}

void LoadFrmLink::Form_Load() {
  Text1->setPlainText(
      GetLangMsg(QStringLiteral("9014")) + kCrLf + kCrLf + GetLangMsg(QStringLiteral("9010")) +
      kCrLf + GetLangMsg(QStringLiteral("9011")) + kCrLf + GetLangMsg(QStringLiteral("9012")) +
      kCrLf + GetLangMsg(QStringLiteral("9013")));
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
    if (number > 0 &&
        !platform::writeProfileString(mySetupFile(), QStringLiteral("language"),
                                      QStringLiteral("comPort"), QString::number(number)))
      platform::showMessage(
          QStringLiteral("The port choice could not be saved in %1.\nCOM%2 is used until the "
                         "program ends.")
              .arg(mySetupFile())
              .arg(number));
  }
  if (initComm2())
    WriteLink2();
}

bool LoadFrmLink::initComm2() {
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
  port_->clearBuffers();
  port_->setReceiveThreshold(3);
  QString reason;
  // A write that fails gets no answer; the time-out then says so.
  port_->write(ProgramHandshakeFrame(), &reason);
  linkWait_->start();
}

void LoadFrmLink::MSComm1_OnComm() {
  const QByteArray received = port_->takeInput();
  if (!IsLink2(received))
    return;
  linkWait_->stop();
  state().IsFirstRun = false;
  end_->start();
}

void LoadFrmLink::LinkWaitTimer_Timer() {
  linkWait_->stop();
  platform::showMessage(QStringLiteral("Communication Error!"));
}

void LoadFrmLink::EndTimer_Timer() {
  end_->stop();
  accept();
}

void LoadFrmLink::Command2_Click() {
  reject();
}

void LoadFrmLink::done(int result) {
  Form_Unload();
  QDialog::done(result);
}

void LoadFrmLink::Form_Unload() {
  if (unloaded_)
    return;
  unloaded_ = true;
  reShow_->stop();
  linkWait_->stop();
  end_->stop();
  port_->close();
}

} // namespace kt36
