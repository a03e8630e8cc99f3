#pragma once

#include <QString>
#include <QStringList>
#include <QTreeWidget>

#include <map>

namespace kt36::platform {

// KeyedTree: a tree view whose nodes are addressed by unique keys.

// Where addNode puts the new node relative to the node of relativeKey.
enum class TreeRelation { First = 0, Last = 1, Next = 2, Previous = 3, Child = 4 };

class KeyedTree : public QTreeWidget {
  Q_OBJECT
public:
  explicit KeyedTree(QWidget *parent = nullptr);

  // Removes every node.
  void clearNodes();
  // Adds a node. An empty relativeKey adds a top-level node at the end; First
  // and Last place it first/last among the relative's siblings, Next and
  // Previous right after/before it, Child as the relative's last child.
  // Returns false and adds nothing when the key is empty or already used, or
  // when relativeKey names no node.
  bool addNode(const QString &relativeKey, TreeRelation relation, const QString &key,
               const QString &text);
  bool hasNode(const QString &key) const;
  int nodeCount() const { return static_cast<int>(items_.size()); }
  QString nodeText(const QString &key) const;
  void setNodeText(const QString &key, const QString &text);
  bool isExpanded(const QString &key) const;
  void setExpanded(const QString &key, bool expanded);
  // Keys in display order (depth first), expanded or not.
  QStringList nodeKeys() const;
  // Keys of the direct children of a node, in order.
  QStringList childKeys(const QString &key) const;
  // The selected node's key; empty when none.
  QString selectedKey() const;
  QTreeWidgetItem *node(const QString &key) const;
  QString keyOf(const QTreeWidgetItem *item) const;

signals:
  // A node was clicked with the mouse, or Enter/Space was pressed on it.
  // Moving the selection with the arrow keys does not click.
  void nodeClick(const QString &key);

protected:
  void keyPressEvent(QKeyEvent *event) override;

private:
  std::map<QString, QTreeWidgetItem *> items_;
};

} // namespace kt36::platform
