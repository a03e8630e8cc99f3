/*
 * Decides which nodes stand below the root and what a key does. The window adds the nodes from
 * treeChildren and hands a clicked node's key to treeActionForKey, so a new node needs an entry in
 * both.
 */
#include "mainwin/tree.h"

#include <array>
#include <utility>

namespace kt36::mainwin {

// The order of the calls is the order shown, not that of the key numbers: "N11" comes before "N8".
// Six nodes are always there, eight with both flags set.
std::vector<TreeNodeInfo> treeChildren(bool dtmfFeature, bool factoryTestMode) {
  std::vector<TreeNodeInfo> nodes;
  nodes.push_back({QStringLiteral("N1"), 0, QStringLiteral("CH")});
  nodes.push_back({QStringLiteral("N3"), 0, QStringLiteral("Radio")});
  nodes.push_back({QStringLiteral("N4"), 5021, QString()});
  if (dtmfFeature)
    nodes.push_back({QStringLiteral("N5"), 5023, QString()});
  nodes.push_back({QStringLiteral("N11"), 2600, QString()});
  nodes.push_back({QStringLiteral("N8"), 5804, QString()});
  nodes.push_back({QStringLiteral("N9"), 5028, QString()});
  if (factoryTestMode)
    nodes.push_back({QStringLiteral("N14"), 8000, QString()});
  return nodes;
}

TreeAction treeActionForKey(const QString &key) {
  static const std::array<std::pair<const char *, TreeAction>, 12> kActions = {{
      {"N1", TreeAction::ShowChannelGrid},
      {"N2", TreeAction::ShowGrid1},
      {"N3", TreeAction::ShowFmGrid},
      {"N4", TreeAction::OpenOption},
      {"N5", TreeAction::OpenDtmf},
      {"N6", TreeAction::Open2Tone},
      {"N7", TreeAction::Open5Tone},
      {"N8", TreeAction::OpenCommBook},
      {"N9", TreeAction::ReadRadioInfo},
      {"N10", TreeAction::OpenScan},
      {"N11", TreeAction::OpenAlert},
      {"N14", TreeAction::OpenTestData},
  }};
  // The whole key is compared, so "N1" does not match "N10" or "N11".
  for (const auto &[name, action] : kActions)
    if (key == QLatin1String(name))
      return action;
  return TreeAction::None;
}

} // namespace kt36::mainwin
