// The navigation tree's nodes and keys.

#include "mainwin/tree.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace kt36::mainwin {
namespace {

// Checks which nodes the navigation tree offers for each setting of the two feature flags, and
// which action a node key leads to. keys() cuts a node list down to its keys, so one comparison
// covers both membership and order.
QStringList keys(const std::vector<TreeNodeInfo> &nodes) {
  QStringList out;
  for (const auto &n : nodes)
    out << n.key;
  return out;
}

TEST(TreeNodes, FollowTheFeatureFlags) {
  EXPECT_EQ(keys(treeChildren(false, false)), QStringList({"N1", "N3", "N4", "N11", "N8", "N9"}));
  EXPECT_EQ(keys(treeChildren(true, false)),
            QStringList({"N1", "N3", "N4", "N5", "N11", "N8", "N9"}));
  EXPECT_EQ(keys(treeChildren(false, true)),
            QStringList({"N1", "N3", "N4", "N11", "N8", "N9", "N14"}));
  // The flags add their nodes independently: six plain nodes, N5 and N14 make eight.
  EXPECT_EQ(keys(treeChildren(true, true)).size(), 8);

  const auto nodes = treeChildren(true, true);
  EXPECT_EQ(nodes[0].fixedText, QStringLiteral("CH"));
  EXPECT_EQ(nodes[1].fixedText, QStringLiteral("Radio"));
  // The two zeros belong to the nodes that carry a fixed text.
  const int ids[] = {0, 0, 5021, 5023, 2600, 5804, 5028, 8000};
  for (size_t i = 0; i < nodes.size(); ++i)
    EXPECT_EQ(nodes[i].textId, ids[i]) << nodes[i].key.toStdString();
}

TEST(TreeNodes, KeysCompareExactly) {
  EXPECT_EQ(treeActionForKey(QStringLiteral("N1")), TreeAction::ShowChannelGrid);
  // N10 has an action although none of the lists spelled out above holds it.
  EXPECT_EQ(treeActionForKey(QStringLiteral("N10")), TreeAction::OpenScan);
  EXPECT_EQ(treeActionForKey(QStringLiteral("N14")), TreeAction::OpenTestData);
  EXPECT_EQ(treeActionForKey(QStringLiteral("N0")), TreeAction::None);
  EXPECT_EQ(treeActionForKey(QStringLiteral("n1")), TreeAction::None);
  EXPECT_EQ(treeActionForKey(QStringLiteral("N1 ")), TreeAction::None);
  EXPECT_EQ(treeActionForKey(QString()), TreeAction::None);
}

} // namespace
} // namespace kt36::mainwin
