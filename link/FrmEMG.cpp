#include "link/FrmEMG.h"

#include "core/fixedtext.h"
#include "core/formhelpers.h"
#include "core/formlanguage.h"
#include "core/state.h"
#include "core/tables.h"
#include "core/version.h"
#include "platform/codepage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kt36 {

namespace {

// The indexes of Text1 by content.
enum TextIndex {
  kAreaCode = 0,
  kSerialNumber = 1,
  kProductionDate = 2,
  kMaintainedDate = 3,
  kDescription = 4,
  kVersion = 5,
  kManufactureCode = 6,
  kUserCode = 7,
  kDealerCode = 8,
  kStockDate = 9,
  kSellDate = 10,
  kSeller = 11,
};
enum ComboIndex { kRadioModel = 0, kBandPlan = 1 };

// Fixed English captions, whatever the language.
const char *const kLabel1Captions[14] = {
    "Manufacture Code", "Radio Type", "Frequency",   "Serial Number", "Producted Date",
    "Maintained Date",  "Maintained", "Description", "Version",       "User Code",
    "Dealer Code",      "Stock Date", "Sell Date",   "Seller"};

// A fixed-length text of the radio as the screen shows it.
template <std::size_t N> QString shown(const FixedText<N> &text) {
  return platform::decodeText(text.text());
}

// Labels end a little before their boxes (50 twips).
constexpr int kLabelGap = 3;

} // namespace

FrmEMG::FrmEMG(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmEMG"));

  for (int i = 0; i < static_cast<int>(Combo1.size()); ++i) {
    Combo1[i] = new QComboBox(this);
    Combo1[i]->setObjectName(QStringLiteral("Combo1_%1").arg(i));
  }
  for (int i = 0; i < static_cast<int>(Text1.size()); ++i) {
    Text1[i] = new QLineEdit(this);
    Text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
  }
  Label2 = new QLabel(this);
  Label2->setObjectName(QStringLiteral("Label2"));
  for (int i = 0; i < static_cast<int>(Label1.size()); ++i) {
    Label1[i] = new QLabel(this);
    Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
  }
  Frame1 = new QGroupBox(this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  CommandClose = new QPushButton(this);
  CommandClose->setObjectName(QStringLiteral("CommandClose"));
  CommandHelp = new QPushButton(this);
  CommandHelp->setObjectName(QStringLiteral("CommandHelp"));

  // Left column: the radio's own information; the frame: the dealer's.
  auto *radio = new QGridLayout;
  radio->setHorizontalSpacing(kLabelGap);
  int row = 0;
  const auto addRow = [&](QGridLayout *grid, QWidget *label, QWidget *field) {
    grid->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(field, row, 1);
    ++row;
  };
  addRow(radio, Label2, Text1[kAreaCode]);
  addRow(radio, Label1[0], Text1[kManufactureCode]);
  addRow(radio, Label1[9], Text1[kUserCode]);
  addRow(radio, Label1[1], Combo1[kRadioModel]);
  addRow(radio, Label1[2], Combo1[kBandPlan]);
  addRow(radio, Label1[3], Text1[kSerialNumber]);
  addRow(radio, Label1[4], Text1[kProductionDate]);
  addRow(radio, Label1[5], Text1[kMaintainedDate]);
  addRow(radio, Label1[8], Text1[kVersion]);
  // "Maintained" over "Description": a two-line caption of the description.
  auto *descriptionCaption = new QVBoxLayout;
  descriptionCaption->setSpacing(0);
  descriptionCaption->addWidget(Label1[6], 0, Qt::AlignRight);
  descriptionCaption->addWidget(Label1[7], 0, Qt::AlignRight);
  radio->addLayout(descriptionCaption, row, 0);
  radio->addWidget(Text1[kDescription], row, 1);
  radio->setColumnStretch(1, 1);

  auto *dealer = new QGridLayout(Frame1);
  dealer->setHorizontalSpacing(kLabelGap);
  row = 0;
  for (int i = 0; i < 4; ++i)
    addRow(dealer, Label1[10 + i], Text1[kDealerCode + i]);
  dealer->setColumnStretch(1, 1);

  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(CommandClose);
  buttons->addWidget(CommandHelp);

  auto *main = new QVBoxLayout(this);
  main->addLayout(radio);
  main->addWidget(Frame1);
  main->addLayout(buttons);
  Combo1[kBandPlan]->setSizeAdjustPolicy(QComboBox::AdjustToContents);

  connect(CommandClose, &QPushButton::clicked, this, &FrmEMG::CommandClose_Click);

  Form_Load();
}

void FrmEMG::Form_Load() {
  Combo1[kBandPlan]->clear();
  for (int i = 0; i < kBandPlanCount; ++i)
    Combo1[kBandPlan]->addItem(BandPlanTextOf(i));
  SetEmbeddedCaptions();
  ShowByData();
}

void FrmEMG::SetEmbeddedCaptions() {
  setWindowTitle(QStringLiteral("Embedded Message"));
  Label2->setText(QStringLiteral("Area Code"));
  for (int i = 0; i < static_cast<int>(Label1.size()); ++i)
    Label1[i]->setText(QString::fromLatin1(kLabel1Captions[i]));
  Frame1->setTitle(QStringLiteral("Dealer Information"));
  // The version box looks like part of the window.
  QPalette palette = Text1[kVersion]->palette();
  palette.setColor(QPalette::Base, this->palette().color(QPalette::Window));
  Text1[kVersion]->setPalette(palette);
  SetCloseHelpCaptions(this);
}

void FrmEMG::ShowByData() {
  const ProgramState &st = state();
  const EmbeddedInfoType &info = st.EmbeddedInfo;

  Combo1[kRadioModel]->clear();
  Combo1[kRadioModel]->addItem(ModelDisplayName(st.RadioModel));
  Combo1[kRadioModel]->setCurrentIndex(0);
  const QString bandPlan = ComboItemByIndex(Combo1[kBandPlan], info.BandCode);
  Combo1[kBandPlan]->setCurrentIndex(Combo1[kBandPlan]->findText(bandPlan));

  Text1[kAreaCode]->setText(platform::decodeText(TrimNull(info.AreaCode)));
  Text1[kSerialNumber]->setText(shown(info.SerialNumber));
  Text1[kProductionDate]->setText(shown(info.ProductionDate));
  Text1[kMaintainedDate]->setText(shown(info.MaintainedDate));
  Text1[kDescription]->setText(shown(info.Description));
  Text1[kVersion]->setText(platform::decodeText(info.Version)); // as held
  Text1[kManufactureCode]->setText(shown(info.ManufactureCode));
  Text1[kUserCode]->setText(shown(info.UserCode));
  Text1[kDealerCode]->setText(shown(info.DealerCode));
  Text1[kStockDate]->setText(shown(info.StockDate));
  Text1[kSellDate]->setText(shown(info.SellDate));
  Text1[kSeller]->setText(shown(info.Seller));
}

void FrmEMG::CommandClose_Click() {
  reject();
}

void ShowFrmEMG(QWidget *owner) {
  FrmEMG form(owner);
  form.exec();
}

} // namespace kt36
