/*
 * Keeps a map from key to item beside the tree's own items and stores the same key in each item's
 * user-role data, so lookups run both ways. addNode fills both and clearNodes empties both; node()
 * trusts the map's bare pointers, so items must come and go through these two methods. A mouse
 * click and Enter or Space on the current item both end in nodeClick, which carries the key and
 * not the item.
 */
#include "platform/keyedtree.h"

#include <QAbstractItemView>
#include <QKeyEvent>

namespace kt36::platform {

KeyedTree::KeyedTree(QWidget *parent) : QTreeWidget(parent) {
  setColumnCount(1);
  setHeaderHidden(true);
  setRootIsDecorated(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item, int) {
    if (item)
      emit nodeClick(keyOf(item));
  });
}

void KeyedTree::clearNodes() {
  // Deletes the items, which the tree owns, so the map's pointers must be dropped with them.
  clear();
  items_.clear();
}

bool KeyedTree::addNode(const QString &relativeKey, TreeRelation relation, const QString &key,
                        const QString &text) {
  // The key and the relative are checked before the item is allocated, so a refusal leaves nothing
  // to free and the tree as it was.
  if (key.isEmpty() || items_.count(key) != 0)
    return false;
  QTreeWidgetItem *relative = nullptr;
  if (!relativeKey.isEmpty()) {
    relative = node(relativeKey);
    if (!relative)
      return false;
  }
  auto *item = new QTreeWidgetItem(QStringList{text});
  item->setData(0, Qt::UserRole, key);
  // Without a relative the relation plays no part: even First lands at the end.
  if (!relative) {
    addTopLevelItem(item);
  } else if (relation == TreeRelation::Child) {
    relative->addChild(item);
  } else {
    QTreeWidgetItem *parent = relative->parent();
    // A top-level node has no parent item, so its index and sibling count come from the tree. With
    // siblings A, B, C and B as the relative, at is 1: Next inserts at 2, Previous at 1 (B moves
    // to 2), First at 0, Last at 3.
    const int at = parent ? parent->indexOfChild(relative) : indexOfTopLevelItem(relative);
    const int siblings = parent ? parent->childCount() : topLevelItemCount();
    int position = siblings;
    switch (relation) {
    case TreeRelation::First:
      position = 0;
      break;
    case TreeRelation::Last:
      position = siblings;
      break;
    case TreeRelation::Next:
      position = at + 1;
      break;
    case TreeRelation::Previous:
      position = at;
      break;
    case TreeRelation::Child:
      break;
    }
    if (parent)
      parent->insertChild(position, item);
    else
      insertTopLevelItem(position, item);
  }
  items_[key] = item;
  return true;
}

bool KeyedTree::hasNode(const QString &key) const {
  return items_.count(key) != 0;
}

QTreeWidgetItem *KeyedTree::node(const QString &key) const {
  const auto found = items_.find(key);
  return found == items_.end() ? nullptr : found->second;
}

QString KeyedTree::keyOf(const QTreeWidgetItem *item) const {
  return item ? item->data(0, Qt::UserRole).toString() : QString();
}

QString KeyedTree::nodeText(const QString &key) const {
  const QTreeWidgetItem *item = node(key);
  return item ? item->text(0) : QString();
}

void KeyedTree::setNodeText(const QString &key, const QString &text) {
  if (QTreeWidgetItem *item = node(key))
    item->setText(0, text);
}

bool KeyedTree::isExpanded(const QString &key) const {
  const QTreeWidgetItem *item = node(key);
  return item && item->isExpanded();
}

void KeyedTree::setExpanded(const QString &key, bool expanded) {
  if (QTreeWidgetItem *item = node(key))
    item->setExpanded(expanded);
}

namespace {
void collectKeys(const KeyedTree &tree, const QTreeWidgetItem *item, QStringList &keys) {
  keys << tree.keyOf(item);
  for (int i = 0; i < item->childCount(); ++i)
    collectKeys(tree, item->child(i), keys);
}
} // namespace

QStringList KeyedTree::nodeKeys() const {
  QStringList keys;
  for (int i = 0; i < topLevelItemCount(); ++i)
    collectKeys(*this, topLevelItem(i), keys);
  return keys;
}

QStringList KeyedTree::childKeys(const QString &key) const {
  QStringList keys;
  if (const QTreeWidgetItem *item = node(key)) {
    for (int i = 0; i < item->childCount(); ++i)
      keys << keyOf(item->child(i));
  }
  return keys;
}

QString KeyedTree::selectedKey() const {
  const auto selected = selectedItems();
  return selected.isEmpty() ? QString() : keyOf(selected.front());
}

void KeyedTree::keyPressEvent(QKeyEvent *event) {
  const int key = event->key();
  // Acts on the current item, and the base class does not see the key then; with no current item
  // the key goes on to it.
  if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && currentItem()) {
    emit nodeClick(keyOf(currentItem()));
    event->accept();
    return;
  }
  QTreeWidget::keyPressEvent(event);
}

} // namespace kt36::platform
