#include "core/FrmModel.h"

#include "core/datafiles.h"
#include "core/formhelpers.h"
#include "core/freq.h"
#include "core/langtext.h"
#include "core/messages.h"
#include "core/state.h"
#include "core/tables.h"
#include "core/uihooks.h"
#include "core/version.h"
#include "platform/msgbox.h"
#include "platform/qtcontrols.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kt36 {

namespace {
// Labels end this far left of their lists.
constexpr int kLabelGapTwips = 50;
} // namespace

FrmModel::FrmModel(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmModel"));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  auto *grid = new QGridLayout;
  grid->setHorizontalSpacing(platform::twipsToPixels(kLabelGapTwips));
  for (int i = 0; i < 2; ++i) {
    Label1[i] = new QLabel(this);
    Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
    Label1[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Combo1[i] = new platform::DropDownList(this);
    Combo1[i]->setObjectName(QStringLiteral("Combo1_%1").arg(i));
    Combo1[i]->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    Label1[i]->setBuddy(Combo1[i]);
    grid->addWidget(Label1[i], i, 0);
    grid->addWidget(Combo1[i], i, 1);
  }
  layOutOkCancelDialog(*this, grid, CommandOK, CommandCancel);

  connect(CommandOK, &QPushButton::clicked, this, &FrmModel::CommandOK_Click);
  connect(CommandCancel, &QPushButton::clicked, this, &FrmModel::CommandCancel_Click);
  Form_Load();
}

void FrmModel::Form_Load() {
  InitModelCaption();
  InitModelLists();
  ShowCurrentBandPlan();
}

void FrmModel::InitModelCaption() {
  setWindowTitle(GetLangText(2300));
  Label1[0]->setText(GetLangText(2301));
  Label1[1]->setText(GetLangText(2302));
  SetOkCancelCaptions(*this);
}

void FrmModel::InitModelLists() {
  const QString shown = ModelDisplayName(state().ModelName);
  Combo1[0]->Clear();
  Combo1[0]->setList(0, shown);
  Combo1[0]->setText(ComboItemByText(Combo1[0], shown));
  Combo1[1]->Clear();
  for (int i = 0; i < kBandPlanCount; ++i)
    Combo1[1]->setList(i, GetBandPlanText(i));
}

void FrmModel::ShowCurrentBandPlan() {
  Combo1[1]->setText(ComboItemByIndex(Combo1[1], state().BandPlanIndex));
}

void FrmModel::CommandOK_Click() {
  ProgramState &s = state();
  const QString model = ModelInternalName(Combo1[0]->Text());
  if (model != s.ModelName) {
    s.ModelName = model;
    s.ModelShownName = ModelDisplayName(model);
    ui::ReShowListByData();
  }
  if (Combo1[1]->Text() != s.BandPlanText) {
    const MessageTables &tables = messageTables();
    const auto answer = platform::messageBox().show(
        inLanguage(tables.MsgFreqCleared), platform::MsgButtons::OkCancel,
        platform::MsgIcon::Exclamation, inLanguage(tables.MsgWarning));
    if (answer == platform::MsgResult::Ok) {
      s.BandPlanText = Combo1[1]->Text();
      s.BandPlanIndex = static_cast<int16>(Combo1[1]->ListIndex());
      ParseBandPlan();
      ResetToNewData();
    }
  }
  accept();
}

void FrmModel::CommandCancel_Click() {
  reject();
}

} // namespace kt36
