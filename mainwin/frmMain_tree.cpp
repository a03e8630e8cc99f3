// The navigation tree: its nodes and what a click on them does.

#include "mainwin/frmMain.h"

#include "core/langtext.h"
#include "core/messages.h"
#include "core/state.h"
#include "mainwin/tree.h"
#include "platform/dropdownlist.h"
#include "platform/keyedtree.h"
#include "platform/qtgrid.h"
#include "platform/textbox.h"

namespace kt36::mainwin {

namespace {
// treeActionForKey has no entry for this key, so a click on the root changes no grid and opens no
// dialog.
const QString kRootKey = QStringLiteral("N0");
}

// Clears and refills the tree from the current program state, so a repeated call replaces the
// nodes instead of adding a second set.
void frmMain::LoadShowTree() {
  dlgCommonDialogFilter =
      inLanguage(messageTables().MsgDataFile) + QStringLiteral(" (*.dat)|*.dat");

  const ProgramState &s = state();
  tvTreeView->clearNodes();
  tvTreeView->addNode(QString(), platform::TreeRelation::Last, kRootKey, s.ModelShownName);
  tvTreeView->setExpanded(kRootKey, true);
  // The children name the root as their parent by key, so the root has to be added first. A text
  // id of 0 selects fixedText instead of a language text.
  for (const TreeNodeInfo &node : treeChildren(s.RadioFeatureFlags[2] != 0, s.FactoryTestMode != 0))
    tvTreeView->addNode(kRootKey, platform::TreeRelation::Child, node.key,
                        node.textId ? GetLangText(node.textId) : node.fixedText);
  // The nodes are new, so the disabled state has to be put on them again while
  // radioCommandsEnabled_ is false.
  showRadioTreeNodesEnabled();
  tvTreeView->setCurrentItem(nullptr);
  tvTreeView->clearSelection();
}

// Picks nodes by their action rather than by a fixed key, so it follows the table in
// treeActionForKey; there only "N9" has this action.
void frmMain::showRadioTreeNodesEnabled() {
  for (const QString &key : tvTreeView->nodeKeys())
    if (treeActionForKey(key) == TreeAction::ReadRadioInfo)
      tvTreeView->node(key)->setDisabled(!radioCommandsEnabled_);
}

// Only the chosen grid is reached through the plain index. The others go through ifMade, where
// null means there is nothing to hide.
void frmMain::showOnlyGrid(int index) {
  for (int i = 0; i < 3; ++i) {
    if (i == index)
      MSFlexGrid1[i]->setVisible(true);
    else if (platform::FlexGrid *grid = MSFlexGrid1.ifMade(i))
      grid->setVisible(false);
  }
}

void frmMain::tvTreeView_NodeClick(const QString &key) {
  // These are hidden for every key, the root included, before the grid changes or a dialog opens.
  Text1->hide();
  Text2->hide();
  Combo1->hide();

  switch (treeActionForKey(key)) {
  case TreeAction::ShowChannelGrid:
    showOnlyGrid(kChannelGrid);
    break;
  case TreeAction::ShowGrid1:
    showOnlyGrid(kUnusedGrid);
    break;
  case TreeAction::ShowFmGrid:
    showOnlyGrid(kFmGrid);
    break;
  // A node opens its dialog exactly as the menu item of that dialog does.
  case TreeAction::OpenOption:
    MnuViewSetMode_Click();
    break;
  case TreeAction::OpenDtmf:
    MnuViewDTMF_Click();
    break;
  case TreeAction::Open2Tone:
    MnuView2Tone_Click();
    break;
  case TreeAction::Open5Tone:
    MnuView5Tone_Click();
    break;
  case TreeAction::OpenCommBook:
    MnuCommBook_Click();
    break;
  case TreeAction::ReadRadioInfo:
    MnuEMg_Click();
    break;
  case TreeAction::OpenScan:
    MnuViewScan_Click();
    break;
  case TreeAction::OpenAlert:
    MnuViewAlert_Click();
    break;
  case TreeAction::OpenTestData:
    mnuTestData_Click();
    break;
  case TreeAction::None:
    break;
  }
}

} // namespace kt36::mainwin
