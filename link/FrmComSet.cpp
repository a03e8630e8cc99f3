#include "link/FrmComSet.h"

#include "core/formhelpers.h"
#include "core/langtext.h"
#include "core/messagetexts.h"
#include "core/startup.h"
#include "core/state.h"
#include "link/timers.h"
#include "platform/msgbox.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace kt36 {

namespace {

constexpr int kTextComSetTitle = 1401;
constexpr int kTextPortLabel = 1402;

// True when the list holds exactly these ports, in this order.
bool listShows(const QComboBox *combo, const std::vector<platform::SerialPortEntry> &ports) {
  if (combo->count() != static_cast<int>(ports.size()))
    return false;
  for (int i = 0; i < combo->count(); ++i) {
    const auto &p = ports[static_cast<std::size_t>(i)];
    if (combo->itemData(i, Qt::ToolTipRole).toString() != p.text() ||
        combo->itemData(i).toInt() != p.number)
      return false;
  }
  return true;
}

// The width the closed list has for its text.
int textWidthOf(const QComboBox *combo) {
  QStyleOptionComboBox option;
  option.initFrom(combo);
  option.editable = combo->isEditable();
  return combo->style()
      ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
      .width();
}

// "COMn (device)" as it fits the list: a long device path (a by-id link, say)
// loses its middle, never the port number or the path's two ends.
QString fittedPortText(const QComboBox *combo, const platform::SerialPortEntry &port) {
  const QFontMetrics metrics(combo->font());
  const QString frame = QStringLiteral("%1 ()").arg(port.name());
  const int room =
      textWidthOf(combo) - metrics.horizontalAdvance(frame) - platform::twipsToPixels(60);
  return QStringLiteral("%1 (%2)").arg(
      port.name(), metrics.elidedText(port.device, Qt::ElideMiddle, std::max(room, 0)));
}

} // namespace

int FillComPortList(QComboBox *combo, const std::vector<platform::SerialPortEntry> &ports) {
  combo->clear();
  for (const auto &p : ports) {
    combo->addItem(fittedPortText(combo, p), p.number);
    combo->setItemData(combo->count() - 1, p.text(), Qt::ToolTipRole);
  }
  return ports.empty() ? 0 : ports.front().number;
}

void SavePortChoice(int number) {
  state().ComPortNumber = static_cast<int16>(number);
  QString failure;
  if (!writeMySetupKey(QStringLiteral("comPort"), QString::number(number), &failure))
    platform::showMessage(messageText(MessageText::PortChoiceNotSaved) + u'\n' + failure + u'\n' +
                          messageText(MessageText::PortUsedUntilEnd).arg(number));
}

FrmComSet::FrmComSet(QWidget *parent, PortLister lister, std::unique_ptr<LinkTimer> refreshTimer)
    : DialogForm(parent, 8400, 1800), lister_(std::move(lister)), timer_(std::move(refreshTimer)) {
  setObjectName(QStringLiteral("FrmComSet"));
  if (!lister_)
    lister_ = [] { return platform::listSerialPorts(); };
  if (!timer_)
    timer_ = std::make_unique<QtLinkTimer>(kReShowComPortTimerMs);
  timer_->setHandler([this] { ReShowComPortTimer_Timer(); });

  // Wide enough for device paths such as /dev/serial/by-id/... links; what
  // still does not fit is shortened in the middle, and the whole path is the
  // tooltip.
  // The caption is centred on the list's row; Form_Load puts it left of the
  // list.
  Label1 = add<QLabel>(QStringLiteral("Label1"), this, 0, 240, 0, 435);
  Combo1 = add<QComboBox>(QStringLiteral("Combo1"), this, 1560, 300, 6480, 315);
  Combo1->setEditable(false);
  CommandOK = add<QPushButton>(QStringLiteral("CommandOK"), this, 2745, 1140, 1215, 375);
  CommandCancel = add<QPushButton>(QStringLiteral("CommandCancel"), this, 4440, 1140, 1215, 375);
  // Enter on the list is OK.
  setDefaultButton(CommandOK);
  setCancelButton(CommandCancel);
  connect(Combo1, &QComboBox::activated, this, [this](int) { Combo1_Click(); });
  connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int) { showChoiceTip(); });
  connect(CommandOK, &QPushButton::clicked, this, [this] { CommandOK_Click(); });
  connect(CommandCancel, &QPushButton::clicked, this, [this] { CommandCancel_Click(); });
  Form_Load();
}

FrmComSet::~FrmComSet() {
  timer_->stop();
  timer_->setHandler({});
}

void FrmComSet::Form_Load() {
  setWindowTitle(GetLangText(kTextComSetTitle));
  Label1->setText(GetLangText(kTextPortLabel));
  platform::placeLabel(Label1, Combo1);
  SetOkCancelCaptions(*this);
  FillComPortList(Combo1, lister_());
  PortID = selectPort(state().ComPortNumber);
  timer_->start();
}

int FrmComSet::selectPort(int number) {
  if (Combo1->count() == 0) {
    Combo1->setCurrentIndex(-1);
    showChoiceTip();
    return 0;
  }
  int index = Combo1->findData(number);
  if (index < 0)
    index = 0;
  Combo1->setCurrentIndex(index);
  showChoiceTip();
  return Combo1->itemData(index).toInt();
}

void FrmComSet::showChoiceTip() {
  // The whole text of the choice, also where the closed list shortens it.
  const int index = Combo1->currentIndex();
  Combo1->setToolTip(index < 0 ? QString() : Combo1->itemData(index, Qt::ToolTipRole).toString());
}

void FrmComSet::ReShowComPortTimer_Timer() {
  const auto ports = lister_();
  // Refilling an unchanged list every second would close or reset a drop-down
  // the user has open; the selection rule below gives the same result.
  if (!listShows(Combo1, ports))
    FillComPortList(Combo1, ports);
  PortID = selectPort(PortID);
}

void FrmComSet::Combo1_Click() {
  PortID = Combo1->currentIndex() < 0 ? 0 : platform::portNumberOfText(Combo1->currentText());
}

void FrmComSet::CommandOK_Click() {
  if (Combo1->currentIndex() < 0) {
    state().ComPortNumber = 0;
    unload(true);
    return;
  }
  const int number = platform::portNumberOfText(Combo1->currentText());
  if (number > 0)
    SavePortChoice(number);
  unload(true);
}

void FrmComSet::CommandCancel_Click() {
  unload(false);
}

void FrmComSet::done(int result) {
  timer_->stop();
  DialogForm::done(result);
}

void FrmComSet::showModal(QWidget *owner) {
  FrmComSet dialog(owner);
  dialog.exec();
}

} // namespace kt36
