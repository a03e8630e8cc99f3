/*
 * Lets the user change the radio model and the band plan held in the program state. Loading fills
 * both lists and selects the current values; OK compares the shown texts with the state and acts
 * only on differences. A changed model is taken at once, while a changed band plan has to pass an
 * offer to save and a warning before it replaces the data. Declining the band plan does not undo a
 * model change made just before.
 */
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

namespace kt36 {

namespace {

constexpr int kTextModelTitle = 2300;
constexpr int kTextModelLabel = 2301;
constexpr int kTextBandLabel = 2302;

} // namespace

namespace {
// Labels end this far left of their lists.
constexpr int kModelLabelGap = 50;
} // namespace

FrmModel::FrmModel(QWidget *parent) : DialogForm(parent, 7080, 1620) {
  setObjectName(QStringLiteral("FrmModel"));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  // The lists are wide enough for the longest band plan; each caption shares
  // its list's row and InitModelCaption puts it left of the list.
  for (int i : {cboModel, cboBandPlan}) {
    // Row 0 lies at 165 and row 1 at 165 + 420 = 585, for caption and list alike.
    const int top = 165 + 420 * i;
    add(Label1, i, this, 0, top, 0, 330);
    add(Combo1, i, this, 825, top, 6090, 330);
    Label1[i]->setBuddy(Combo1[i]);
  }
  CommandOK = add<QPushButton>(QStringLiteral("CommandOK"), this, 4425, 1125, 1200, 330);
  CommandCancel = add<QPushButton>(QStringLiteral("CommandCancel"), this, 5715, 1125, 1200, 330);
  setDefaultButton(CommandOK);
  setCancelButton(CommandCancel);

  connect(CommandOK, &QPushButton::clicked, this, &FrmModel::CommandOK_Click);
  connect(CommandCancel, &QPushButton::clicked, this, &FrmModel::CommandCancel_Click);
  Form_Load();
}

void FrmModel::Form_Load() {
  InitModelCaption();
  InitModelLists();
  // The selection looks up an item by its index, so the lists must be filled first.
  ShowCurrentBandPlan();
}

void FrmModel::InitModelCaption() {
  setWindowTitle(GetLangText(kTextModelTitle));
  Label1[lblModel]->setText(GetLangText(kTextModelLabel));
  Label1[lblBandPlan]->setText(GetLangText(kTextBandLabel));
  platform::placeLabel(Label1[lblModel], Combo1[cboModel], kModelLabelGap);
  platform::placeLabel(Label1[lblBandPlan], Combo1[cboBandPlan], kModelLabelGap);
  SetOkCancelCaptions(*this);
}

void FrmModel::InitModelLists() {
  const QString shown = ModelDisplayName(state().ModelName);
  Combo1[cboModel]->Clear();
  Combo1[cboModel]->setList(0, shown);
  Combo1[cboModel]->setText(ComboItemByText(Combo1[cboModel], shown));
  Combo1[cboBandPlan]->Clear();
  // Each plan goes in at its own number, because OK stores the list position as BandPlanIndex.
  for (int i = 0; i < kBandPlanCount; ++i)
    Combo1[cboBandPlan]->setList(i, GetBandPlanText(i));
}

void FrmModel::ShowCurrentBandPlan() {
  Combo1[cboBandPlan]->setText(ComboItemByIndex(Combo1[cboBandPlan], state().BandPlanIndex));
}

void FrmModel::CommandOK_Click() {
  ProgramState &s = state();
  const QString model = ModelInternalName(Combo1[cboModel]->Text());
  if (model != s.ModelName) {
    s.ModelName = model;
    s.ModelShownName = ModelDisplayName(model);
    ui::ReShowListByData();
  }
  // Another band plan throws the data away: changed data are offered for
  // saving first, as before new data, and Cancel there keeps plan and data.
  if (Combo1[cboBandPlan]->Text() != s.BandPlanText && ui::OfferSaveBeforeNewData()) {
    const MessageTables &tables = messageTables();
    const auto answer = platform::messageBox().show(
        inLanguage(tables.MsgFreqCleared), platform::MsgButtons::OkCancel,
        platform::MsgIcon::Exclamation, inLanguage(tables.MsgWarning));
    if (answer == platform::MsgResult::Ok) {
      // Text and index change together, and before the two calls below, so that parsing and the
      // new data both run with the new plan in the state.
      s.BandPlanText = Combo1[cboBandPlan]->Text();
      s.BandPlanIndex = static_cast<int16>(Combo1[cboBandPlan]->ListIndex());
      ParseBandPlan();
      ResetToNewData();
    }
  }
  // The result is true even when nothing changed or the band plan was declined, so it does not
  // tell a caller whether the data were replaced.
  unload(true);
}

void FrmModel::CommandCancel_Click() {
  unload(false);
}

} // namespace kt36
