#include "platform/dropdownlist.h"

#include "platform/controlbase.h"

#include <QAbstractItemView>
#include <QAbstractListModel>
#include <QColor>
#include <QKeyEvent>
#include <QPalette>
#include <QPointer>

#include <algorithm>
#include <utility>
#include <vector>

namespace kt36::platform {

namespace {

// The items of a list: a text each, and whatever else a form keeps with one
// (a number, a tooltip). A form's lists hold a thousand items and more between
// them, which QComboBox's own model keeps as a full tree item each.
class ListItems : public QAbstractListModel {
public:
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex &parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }

  QVariant data(const QModelIndex &index, int role) const override {
    const Row *row = at(index);
    if (!row)
      return QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole)
      return row->text;
    for (const auto &[kept, value] : row->more)
      if (kept == role)
        return value;
    return QVariant();
  }

  bool setData(const QModelIndex &index, const QVariant &value, int role) override {
    Row *row = const_cast<Row *>(at(index));
    if (!row)
      return false;
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
      row->text = value.toString();
    } else {
      const auto kept = std::find_if(row->more.begin(), row->more.end(),
                                     [role](const auto &item) { return item.first == role; });
      if (kept != row->more.end() && value.isValid())
        kept->second = value;
      else if (kept != row->more.end())
        row->more.erase(kept);
      else if (value.isValid())
        row->more.emplace_back(role, value);
    }
    const QList<int> roles = role == Qt::DisplayRole || role == Qt::EditRole
                                 ? QList<int>{Qt::DisplayRole, Qt::EditRole}
                                 : QList<int>{role};
    emit dataChanged(index, index, roles);
    return true;
  }

  Qt::ItemFlags flags(const QModelIndex &index) const override {
    return at(index) ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
  }

  bool insertRows(int row, int count, const QModelIndex &parent) override {
    if (parent.isValid() || row < 0 || row > rowCount(parent) || count < 1)
      return false;
    beginInsertRows(parent, row, row + count - 1);
    rows_.insert(rows_.begin() + row, static_cast<size_t>(count), Row());
    endInsertRows();
    return true;
  }

  // Adds rows holding the texts; the views learn of them as of any new rows.
  void appendTexts(const QStringList &texts) {
    if (texts.isEmpty())
      return;
    const int first = static_cast<int>(rows_.size());
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(texts.size()) - 1);
    rows_.reserve(rows_.size() + static_cast<size_t>(texts.size()));
    for (const QString &text : texts)
      rows_.push_back(Row{text, {}});
    endInsertRows();
  }

  bool removeRows(int row, int count, const QModelIndex &parent) override {
    if (parent.isValid() || row < 0 || count < 1 || row + count > rowCount(parent))
      return false;
    beginRemoveRows(parent, row, row + count - 1);
    rows_.erase(rows_.begin() + row, rows_.begin() + row + count);
    endRemoveRows();
    return true;
  }

private:
  struct Row {
    QString text;
    std::vector<std::pair<int, QVariant>> more;
  };

  const Row *at(const QModelIndex &index) const {
    if (!index.isValid() || index.model() != this || index.column() != 0 || index.row() < 0 ||
        index.row() >= static_cast<int>(rows_.size()))
      return nullptr;
    return &rows_[static_cast<size_t>(index.row())];
  }

  std::vector<Row> rows_;
};

} // namespace

DropDownList::DropDownList(QWidget *parent) : QComboBox(parent) {
  setModel(new ListItems(this));
  setEditable(false);
  // A list filled by the program shows no selection until one is made; Qt
  // would select the first item of an empty list as soon as it is filled,
  // unless a placeholder stands for "nothing selected". A blank one shows as
  // the empty list box the forms expect.
  setPlaceholderText(QStringLiteral(" "));
  // The user's choices, by mouse, keys or wheel; the program's own selections
  // raise click(false) in setListIndex.
  connect(this, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    if (index >= 0)
      emit click(true);
  });
  connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
    if (index >= 0)
      endMark();
  });
}

void DropDownList::markStoredValue(const QString &text, const QString &tip) {
  repaired_ = false;
  setCurrentIndex(-1);
  marked_ = text.isEmpty() ? QStringLiteral(" ") : text;
  setPlaceholderText(marked_);
  setToolTip(tip);
  // The mark stands out from the items a list offers.
  QPalette colours = palette();
  colours.setColor(QPalette::PlaceholderText, QColor(176, 0, 0));
  setPalette(colours);
}

void DropDownList::endMark() {
  if (marked_.isEmpty())
    return;
  marked_.clear();
  setPlaceholderText(QStringLiteral(" "));
  setToolTip(QString());
  setPalette(QPalette());
}

void DropDownList::showRepair(int index) {
  endMark();
  setListIndex(index);
  repaired_ = true;
}

QString DropDownList::List(int index) const {
  if (index < 0 || index >= count())
    return QString();
  return itemText(index);
}

void DropDownList::setList(int index, const QString &text) {
  if (index < 0)
    return;
  while (count() < index)
    addItem(QString());
  if (index < count())
    setItemText(index, text);
  else
    addItem(text);
}

void DropDownList::AddItem(const QString &text) {
  addItem(text);
}

void DropDownList::AddItems(const QStringList &texts) {
  static_cast<ListItems *>(model())->appendTexts(texts);
}

void DropDownList::RemoveItem(int index) {
  if (index < 0 || index >= count())
    return;
  const bool wasSelected = index == currentIndex();
  removeItem(index);
  // Removing the chosen item leaves no choice (Qt would pick a neighbour).
  if (wasSelected)
    setCurrentIndex(-1);
}

void DropDownList::Clear() {
  clear();
  endMark();
  repaired_ = false;
}

void DropDownList::setListIndex(int index) {
  if (index < -1 || index >= count())
    return;
  setCurrentIndex(index);
  if (index >= 0)
    emit click(false);
}

QString DropDownList::Text() const {
  return currentIndex() >= 0 ? currentText() : QString();
}

bool DropDownList::setText(const QString &text) {
  for (int i = 0; i < count(); ++i) {
    if (itemText(i) == text) {
      setListIndex(i);
      return true;
    }
  }
  return false;
}

long DropDownList::itemValue(int index) const {
  if (index < 0 || index >= count())
    return 0;
  return itemData(index, Qt::UserRole).value<long>();
}

void DropDownList::setItemValue(int index, long value) {
  if (index >= 0 && index < count())
    setItemData(index, QVariant::fromValue(value), Qt::UserRole);
}

bool DropDownList::isDroppedDown() const {
  // The list part is made when it first opens; a form holds many lists that
  // are never opened.
  return popupWatched_ && view()->isVisible();
}

void DropDownList::showPopup() {
  if (!popupWatched_) {
    // Our filter is installed after the popup's own one and so sees its keys
    // first: the keys of the open list reach keyDown/keyPress as they do on
    // Windows, where the list keeps the keyboard of its combo.
    view()->installEventFilter(this);
    popupWatched_ = true;
  }
  QComboBox::showPopup();
}

void DropDownList::setDroppedDown(bool open) {
  if (open && !isDroppedDown())
    showPopup();
  else if (!open && isDroppedDown())
    hidePopup();
}

void DropDownList::hidePopup() {
  const bool wasOpen = isDroppedDown();
  QComboBox::hidePopup();
  if (wasOpen)
    emit closeUp();
}

QSize DropDownList::sizeHint() const {
  hintAsked_ = true;
  return QComboBox::sizeHint();
}

QSize DropDownList::minimumSizeHint() const {
  hintAsked_ = true;
  return QComboBox::minimumSizeHint();
}

bool DropDownList::hasListPart() const {
  for (const QObject *child : children())
    if (child->isWidgetType() && static_cast<const QWidget *>(child)->isWindow())
      return true;
  return false;
}

void DropDownList::changeEvent(QEvent *event) {
  // QComboBox answers a new font by making its list part, only to hand the
  // font on, and by forgetting its size hint. A list part made later takes
  // the font it finds, and a hint never asked for needs no forgetting: a
  // form's font then costs the form's many unopened lists nothing.
  if (event->type() == QEvent::FontChange && !hintAsked_ && !hasListPart()) {
    QWidget::changeEvent(event);
    return;
  }
  QComboBox::changeEvent(event);
}

bool DropDownList::raiseKeyEvents(QKeyEvent *event) {
  return raiseKeys(this, event);
}

void DropDownList::keyPressEvent(QKeyEvent *event) {
  if (raiseKeyEvents(event)) {
    event->accept();
    return;
  }
  if (isDroppedDown()) {
    // The key handler opened the list: the key now moves the open list's
    // cursor, which chooses nothing yet.
    static_cast<QObject *>(view())->event(event);
    return;
  }
  QComboBox::keyPressEvent(event);
}

void DropDownList::focusInEvent(QFocusEvent *event) {
  QComboBox::focusInEvent(event);
  emit gotFocus();
}

void DropDownList::choosePopupCursor() {
  const QModelIndex cursor = view()->currentIndex();
  hidePopup();
  if (!cursor.isValid() || !(cursor.flags() & Qt::ItemIsEnabled))
    return;
  setCurrentIndex(cursor.row());
  emit click(true);
}

bool DropDownList::eventFilter(QObject *watched, QEvent *event) {
  if (!popupWatched_ || watched != view())
    return QComboBox::eventFilter(watched, event);
  const auto isCloseKey = [](const QKeyEvent *key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
           key->key() == Qt::Key_Escape;
  };
  if (event->type() == QEvent::ShortcutOverride) {
    // The popup would choose and close on the shortcut pass already; claim the
    // keys so that they arrive as key presses and reach keyDown/keyPress first.
    if (isCloseKey(static_cast<QKeyEvent *>(event))) {
      event->accept();
      return true;
    }
    return false;
  }
  if (event->type() != QEvent::KeyPress)
    return false;
  auto *keyEvent = static_cast<QKeyEvent *>(event);
  const int key = keyEvent->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    // Enter chooses the item the cursor stands on, and then acts as it does
    // in the closed list (Enter as Tab, a grid editor's move), so that its
    // handlers find the choice made.
    QPointer<DropDownList> guard(this);
    choosePopupCursor();
    if (guard)
      raiseKeyEvents(keyEvent);
    return true;
  }
  if (raiseKeyEvents(keyEvent)) {
    if (key == Qt::Key_Escape)
      hidePopup();
    return true;
  }
  if (key == Qt::Key_Escape) {
    // The choice stays what it was when the list opened: stepping changed
    // nothing but the cursor.
    hidePopup();
    return true;
  }
  if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_F4 ||
      (keyEvent->modifiers() & Qt::AltModifier))
    return false; // the popup's own handling
  // The arrows, paging and typed letters move the cursor only: a step in the
  // open list is no choice, so its click rule does not run on the way.
  static_cast<QObject *>(view())->event(event);
  return true;
}

} // namespace kt36::platform
