#include "link/FrmEMG.h"

#include "core/channelvalues.h"
#include "core/fixedtext.h"
#include "core/formhelpers.h"
#include "core/formlanguage.h"
#include "core/state.h"
#include "core/tables.h"
#include "core/version.h"
#include "platform/codepage.h"

#include <utility>

namespace kt36 {

namespace {

// Fixed English captions, whatever the language.
const char *const kLabel1Captions[14] = {
    "Manufacture Code", "Radio Type", "Frequency",   "Serial Number", "Producted Date",
    "Maintained Date",  "Maintained", "Description", "Version",       "User Code",
    "Dealer Code",      "Stock Date", "Sell Date",   "Seller"};

// A fixed-length text of the radio as the screen shows it.
template <std::size_t N> QString shown(const FixedText<N> &text) {
  return platform::decodeText(text.text());
}

// Layout, twips. The radio's fields stand in one column, the dealer's in the
// frame below; each caption ends 50 twips before its column.
constexpr int kFieldLeft = 1860;
constexpr int kFieldWidth = 6090;
constexpr int kFieldHeight = 330;
constexpr int kRowPitch = 420;
constexpr int kFirstRowTop = 165;
constexpr int kDescriptionTop = 3990; // a little apart: its caption takes two lines
constexpr int kFrameLeft = 165;
constexpr int kFrameTop = 4455;
constexpr int kDealerFieldLeft = 1350; // within the frame
constexpr int kDealerFieldWidth = 6255;
constexpr int kDealerFirstRowTop = 435;
constexpr int kLabelGap = 50;

} // namespace

FrmEMG::FrmEMG(QWidget *parent) : DialogForm(parent, 8115, 7245) {
  setObjectName(QStringLiteral("FrmEMG"));

  // The radio's rows, top to bottom (the description comes last).
  const auto rowTop = [](int row) { return kFirstRowTop + kRowPitch * row; };
  add(Combo1, cboRadioModel, this, kFieldLeft, rowTop(3), kFieldWidth, kFieldHeight);
  add(Combo1, cboBandPlan, this, kFieldLeft, rowTop(4), kFieldWidth, kFieldHeight);
  const std::pair<int, int> radioRows[] = {
      {txtAreaCode, 0},     {txtSerialNumber, 5}, {txtProductionDate, 6},  {txtMaintainedDate, 7},
      {txtDescription, -1}, {txtVersion, 8},      {txtManufactureCode, 1}, {txtUserCode, 2}};
  for (const auto &[text, row] : radioRows)
    add(Text1, text, this, kFieldLeft, row < 0 ? kDescriptionTop : rowTop(row), kFieldWidth,
        kFieldHeight);
  Frame1 = add<QGroupBox>(QStringLiteral("Frame1"), this, kFrameLeft, kFrameTop, 7785, 2205);
  for (int i = txtDealerCode; i <= txtSeller; ++i)
    add(Text1, i, Frame1, kDealerFieldLeft, kDealerFirstRowTop + kRowPitch * (i - txtDealerCode),
        kDealerFieldWidth, kFieldHeight);

  // Each caption shares its field's row; SetEmbeddedCaptions puts it left of
  // the field.
  Label2 = add<QLabel>(QStringLiteral("Label2"), this, 0, rowTop(0), 0, kFieldHeight);
  const std::pair<int, int> captionRows[] = {
      {lblManufactureCode, 1}, {lblRadioType, 3},      {lblFrequency, 4}, {lblSerialNumber, 5},
      {lblProductedDate, 6},   {lblMaintainedDate, 7}, {lblVersion, 8},   {lblUserCode, 2}};
  for (const auto &[label, row] : captionRows)
    add(Label1, label, this, 0, rowTop(row), 0, kFieldHeight);
  // "Maintained" over "Description", the two-line caption of the description.
  add(Label1, lblMaintained, this, 0, kDescriptionTop - 45, 0, 210);
  add(Label1, lblDescription, this, 0, kDescriptionTop + 165, 0, 210);
  for (int i = lblDealerCode; i <= lblSeller; ++i)
    add(Label1, i, Frame1, 0, kDealerFirstRowTop + kRowPitch * (i - lblDealerCode), 0,
        kFieldHeight);

  CommandClose = add<QPushButton>(QStringLiteral("CommandClose"), this, 5460, 6750, 1200, 330);
  CommandHelp = add<QPushButton>(QStringLiteral("CommandHelp"), this, 6750, 6750, 1200, 330);
  // Enter off the buttons closes the viewer, as Escape does.
  setDefaultButton(CommandClose);
  setCancelButton(CommandClose);
  // The lists, the boxes in their array's order, the buttons.
  QWidget *previous = Combo1[cboBandPlan];
  QWidget::setTabOrder(Combo1[cboRadioModel], previous);
  for (QLineEdit *box : Text1) {
    QWidget::setTabOrder(previous, box);
    previous = box;
  }
  setTabOrder({previous, CommandClose, CommandHelp});

  connect(CommandClose, &QPushButton::clicked, this, &FrmEMG::CommandClose_Click);

  Form_Load();
}

void FrmEMG::Form_Load() {
  Combo1[cboBandPlan]->clear();
  for (int i = 0; i < kBandPlanCount; ++i)
    Combo1[cboBandPlan]->addItem(BandPlanTextOf(i));
  SetEmbeddedCaptions();
  ShowByData();
}

void FrmEMG::SetEmbeddedCaptions() {
  setWindowTitle(QStringLiteral("Embedded Message"));
  Label2->setText(QStringLiteral("Area Code"));
  for (int i = lblManufactureCode; i <= lblSeller; ++i)
    Label1[i]->setText(QString::fromLatin1(kLabel1Captions[i]));
  Frame1->setTitle(QStringLiteral("Dealer Information"));
  // The version box looks like part of the window.
  QPalette palette = Text1[txtVersion]->palette();
  palette.setColor(QPalette::Base, this->palette().color(QPalette::Window));
  Text1[txtVersion]->setPalette(palette);
  platform::placeLabel(Label2, Text1[txtAreaCode], kLabelGap);
  for (int i = lblManufactureCode; i <= lblSeller; ++i)
    platform::placeLabel(Label1[i], Text1[i < lblDealerCode ? txtAreaCode : txtDealerCode],
                         kLabelGap);
  SetCloseHelpCaptions(this);
}

void FrmEMG::ShowByData() {
  const ProgramState &st = state();
  const EmbeddedInfoType &info = st.EmbeddedInfo;

  Combo1[cboRadioModel]->clear();
  Combo1[cboRadioModel]->addItem(ModelDisplayName(st.RadioModel));
  Combo1[cboRadioModel]->setCurrentIndex(0);
  // A code the list has no band plan for shows as itself, marked, never as
  // another band plan.
  QComboBox *bandPlans = Combo1[cboBandPlan];
  while (bandPlans->count() > kBandPlanCount)
    bandPlans->removeItem(bandPlans->count() - 1);
  if (info.BandCode >= 0 && info.BandCode < kBandPlanCount) {
    bandPlans->setCurrentIndex(info.BandCode);
  } else {
    bandPlans->addItem(markedStoredValue(QString::number(info.BandCode)));
    bandPlans->setCurrentIndex(kBandPlanCount);
  }

  Text1[txtAreaCode]->setText(platform::decodeText(TrimNull(info.AreaCode)));
  Text1[txtSerialNumber]->setText(shown(info.SerialNumber));
  Text1[txtProductionDate]->setText(shown(info.ProductionDate));
  Text1[txtMaintainedDate]->setText(shown(info.MaintainedDate));
  Text1[txtDescription]->setText(shown(info.Description));
  Text1[txtVersion]->setText(platform::decodeText(info.Version)); // as held
  Text1[txtManufactureCode]->setText(shown(info.ManufactureCode));
  Text1[txtUserCode]->setText(shown(info.UserCode));
  Text1[txtDealerCode]->setText(shown(info.DealerCode));
  Text1[txtStockDate]->setText(shown(info.StockDate));
  Text1[txtSellDate]->setText(shown(info.SellDate));
  Text1[txtSeller]->setText(shown(info.Seller));
}

void FrmEMG::CommandClose_Click() {
  unload(false);
}

void ShowFrmEMG(QWidget *owner) {
  FrmEMG form(owner);
  form.exec();
}

} // namespace kt36
