#include "platform/qtgrid.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>

#include <algorithm>

namespace kt36::platform {

namespace {

// Where a cell's own text is kept when it differs from what is drawn: the
// grid draws "\r\n" as a line break but gives back the text as it was set.
constexpr int kRawTextRole = Qt::UserRole + 1;

constexpr int kDefaultColumnPx = 64;

QString drawnText(const QString &text) {
  QString drawn = text;
  drawn.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  drawn.remove(QLatin1Char('\r'));
  return drawn;
}

// Header cells wrap at word boundaries like the body cells, so a header wider
// than its column shows on two lines in the header row's height instead of
// being cut at both ends.
QVariant headerAlignment(Qt::Alignment alignment) {
  return QVariant(static_cast<int>(alignment) | Qt::TextWordWrap);
}

// A fixed cell as the header draws its sections: the corner and the fixed
// columns after the label column.
void paintHeaderCell(QPainter &painter, const QWidget *widget, const QRect &rect,
                     const QString &text, Qt::Alignment alignment, const QColor &fore,
                     const QColor &back) {
  QStyleOptionHeader option;
  option.initFrom(widget);
  option.state = QStyle::State_Enabled | QStyle::State_Raised | QStyle::State_Horizontal;
  option.rect = rect;
  option.text = drawnText(text);
  option.textAlignment = alignment;
  option.position = QStyleOptionHeader::OnlyOneSection;
  if (fore.isValid())
    option.palette.setColor(QPalette::ButtonText, fore);
  if (back.isValid()) {
    option.palette.setColor(QPalette::Button, back);
    option.palette.setColor(QPalette::Window, back);
  }
  widget->style()->drawControl(QStyle::CE_Header, &option, &painter, widget);
}

// The colour of a kept brush (invalid for none).
QColor colourOf(const QVariant &brush) {
  return brush.isValid() ? brush.value<QBrush>().color() : QColor();
}

// Draws the cells of the fixed columns in the header style.
class FixedCellDelegate : public QStyledItemDelegate {
public:
  FixedCellDelegate(const FlexGrid *grid, QObject *parent)
      : QStyledItemDelegate(parent), grid_(grid) {}
  void paint(QPainter *painter, const QStyleOptionViewItem &option,
             const QModelIndex &index) const override {
    const QVariant align = index.data(Qt::TextAlignmentRole);
    const Qt::Alignment alignment =
        align.isValid() ? Qt::Alignment(align.toInt()) : Qt::AlignLeft | Qt::AlignVCenter;
    const QVariant raw = index.data(kRawTextRole);
    paintHeaderCell(*painter, option.widget, option.rect,
                    raw.isValid() ? raw.toString() : index.data().toString(), alignment,
                    colourOf(index.data(Qt::ForegroundRole)),
                    colourOf(grid_->bodyBackground(index.row(), index.column())));
  }

private:
  const FlexGrid *grid_;
};

// Draws the body cells. Most cells of a grid hold no text (a banded row, a
// free channel) and show only their background; drawing them through the
// style lays out an empty text and clips for each. Such a cell gets its
// background here, as the style would fill it; any other cell, and any cell
// the style marks (selected, focused, under the mouse), is drawn by the style.
class BodyCellDelegate : public QStyledItemDelegate {
public:
  explicit BodyCellDelegate(FlexGrid *grid) : QStyledItemDelegate(grid), grid_(grid) {}
  void paint(QPainter *painter, const QStyleOptionViewItem &option,
             const QModelIndex &index) const override {
    constexpr QStyle::State kMarked =
        QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver;
    if ((option.state & kMarked) || !showsOnlyBackground(index)) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    const QVariant back = grid_->bodyBackground(index.row(), index.column());
    if (!back.isValid())
      return;
    const QBrush brush = back.value<QBrush>();
    if (brush.style() == Qt::NoBrush)
      return;
    const QPointF origin = painter->brushOrigin();
    painter->setBrushOrigin(option.rect.topLeft());
    painter->fillRect(option.rect, brush);
    painter->setBrushOrigin(origin);
  }

protected:
  // The grid keeps the body colours, also of cells it keeps no item for.
  void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->backgroundBrush = grid_->bodyBackground(index.row(), index.column()).value<QBrush>();
  }

private:
  static bool showsOnlyBackground(const QModelIndex &index) {
    const QVariant text = index.data(Qt::DisplayRole);
    if (text.isValid() && !text.toString().isEmpty())
      return false;
    return !index.data(Qt::DecorationRole).isValid() && !index.data(Qt::CheckStateRole).isValid();
  }

  const FlexGrid *grid_;
};

// A rectangle of `from` in the coordinates of `space`, both widgets of one
// window.
QRect mapRect(const QWidget *from, const QRect &rect, const QWidget *space) {
  if (!space || space == from || rect.isNull())
    return rect;
  const QWidget *top = from->window();
  QPoint at = from->mapTo(top, rect.topLeft());
  if (space != top)
    at = space->mapFrom(top, at);
  return QRect(at, rect.size());
}

// The grid's headers: the grid gives the label column its width and the
// header row its height itself, so what their texts would want is never
// used. The view still asks at each layout, and a header would measure up to
// two hundred of its texts again after any of them changed.
class FixedDepthHeader : public QHeaderView {
public:
  using QHeaderView::QHeaderView;
  QSize sizeHint() const override { return minimumSize(); }
};

// A body cell takes its column's alignment from the grid when it is drawn,
// rather than keeping a copy that every alignment change would rewrite down
// the column.
class BodyCell : public QTableWidgetItem {
public:
  BodyCell() : QTableWidgetItem(UserType) {}
  QVariant data(int role) const override {
    if (role == Qt::TextAlignmentRole || role == Qt::BackgroundRole) {
      if (const auto *grid = qobject_cast<const FlexGrid *>(tableWidget()))
        return role == Qt::TextAlignmentRole
                   ? QVariant(static_cast<int>(grid->qtAlignment(column() + 1)))
                   : grid->bodyBackground(row(), column());
    }
    return QTableWidgetItem::data(role);
  }
  QTableWidgetItem *clone() const override { return new BodyCell(*this); }
};

} // namespace

FlexGrid::FlexGrid(QWidget *parent) : QTableWidget(parent) {
  setHorizontalHeader(new FixedDepthHeader(Qt::Horizontal, this));
  setVerticalHeader(new FixedDepthHeader(Qt::Vertical, this));
  setItemDelegate(new BodyCellDelegate(this));
  // The view keeps the room of the lines between the cells, and the grid
  // draws the lines in it (paintGridLines).
  setGridStyle(Qt::NoPen);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab leaves the grid for the next control, as in the program's forms.
  setTabKeyNavigation(false);
  setWordWrap(true);
  for (QHeaderView *header : {horizontalHeader(), verticalHeader()}) {
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setMinimumSectionSize(1);
  }
  horizontalHeader()->setStretchLastSection(false);
  horizontalHeader()->setDefaultSectionSize(kDefaultColumnPx);
  const int rowPx = fontMetrics().height() + 6;
  verticalHeader()->setDefaultSectionSize(rowPx);
  labelWidthPx_ = kDefaultColumnPx;
  headerHeightPx_ = rowPx;
  headerRequestedPx_ = rowPx;
  verticalHeader()->setFixedWidth(labelWidthPx_);
  horizontalHeader()->setFixedHeight(headerHeightPx_);

  // The corner is cell (0, 0); the view draws it as an empty button, so the
  // grid draws its text itself.
  corner_ = findChild<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly);
  if (corner_)
    corner_->installEventFilter(this);
  setCornerButtonEnabled(false);
  for (QScrollBar *bar : {horizontalScrollBar(), verticalScrollBar()})
    connect(bar, &QScrollBar::valueChanged, this, [this] { emit scroll(); });
  align_.assign(1, GridAlign::General);
  setRows(2);
  setCols(2);
}

// ---- Size -------------------------------------------------------------------

int FlexGrid::Rows() const {
  return rowCount() + 1;
}
int FlexGrid::Cols() const {
  return columnCount() + 1;
}

void FlexGrid::makeHeaderItems() {
  // Fixed cells are blank until written; the view would number them.
  {
    const QSignalBlocker quiet(model());
    for (int c = 0; c < columnCount(); ++c) {
      if (!horizontalHeaderItem(c)) {
        auto *item = new QTableWidgetItem(QString());
        item->setData(Qt::TextAlignmentRole, headerAlignment(qtAlignment(c + 1)));
        setHorizontalHeaderItem(c, item);
        noteChanged(0, c + 1);
      }
    }
    for (int r = 0; r < rowCount(); ++r) {
      if (!verticalHeaderItem(r)) {
        auto *item = new QTableWidgetItem(QString());
        item->setTextAlignment(qtAlignment(0));
        setVerticalHeaderItem(r, item);
        noteChanged(r + 1, 0);
      }
    }
  }
  tellViewsOfChanges();
}

void FlexGrid::noteChanged(int row, int col) {
  changed_ |= QRect(col, row, 1, 1);
}

void FlexGrid::tellViewsOfChanges() {
  if (redraw_ && isVisible()) {
    tellViews();
    return;
  }
  if (tellQueued_ || changed_.isEmpty())
    return;
  tellQueued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        tellQueued_ = false;
        tellViews();
      },
      Qt::QueuedConnection);
}

void FlexGrid::tellViews() {
  const QRect changed = changed_ & QRect(0, 0, Cols(), Rows());
  changed_ = QRect();
  if (changed.isEmpty())
    return;
  // Model rows and columns: the grid's less the fixed row and column.
  const int top = std::max(changed.top(), 1) - 1, bottom = changed.bottom() - 1;
  const int left = std::max(changed.left(), 1) - 1, right = changed.right() - 1;
  QAbstractItemModel *cells = model();
  if (top <= bottom && left <= right)
    emit cells->dataChanged(cells->index(top, left), cells->index(bottom, right));
  if (changed.top() == 0 && left <= right)
    emit cells->headerDataChanged(Qt::Horizontal, left, right);
  if (changed.left() == 0 && top <= bottom)
    emit cells->headerDataChanged(Qt::Vertical, top, bottom);
}

void FlexGrid::setRows(int rows) {
  rows = std::max(rows, 1);
  syncing_ = true;
  setRowCount(rows - 1);
  syncing_ = false;
  fitBackgrounds();
  makeHeaderItems();
  syncFrozenView();
  if (row_ >= rows)
    moveCurrent(rows - 1, col_, false);
  else
    syncViewToCurrent();
}

void FlexGrid::setCols(int cols) {
  cols = std::max(cols, 1);
  syncing_ = true;
  setColumnCount(cols - 1);
  syncing_ = false;
  fitBackgrounds();
  align_.resize(static_cast<size_t>(cols), GridAlign::General);
  makeHeaderItems();
  if (fixedCols_ >= cols)
    setFixedCols(cols - 1);
  syncFrozenView();
  if (col_ >= cols)
    moveCurrent(row_, cols - 1, false);
  else
    syncViewToCurrent();
}

bool FlexGrid::inGrid(int row, int col) const {
  return row >= 0 && col >= 0 && row < Rows() && col < Cols();
}

// ---- Text -------------------------------------------------------------------

QTableWidgetItem *FlexGrid::cellItem(int row, int col, bool create) {
  if (!inGrid(row, col) || (row == 0 && col == 0))
    return nullptr;
  if (row == 0)
    return horizontalHeaderItem(col - 1);
  if (col == 0)
    return verticalHeaderItem(row - 1);
  QTableWidgetItem *cell = item(row - 1, col - 1);
  if (!cell && create) {
    cell = new BodyCell();
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    const QSignalBlocker quiet(model());
    setItem(row - 1, col - 1, cell);
    noteChanged(row, col);
  }
  return cell;
}

const QTableWidgetItem *FlexGrid::cellItem(int row, int col) const {
  return const_cast<FlexGrid *>(this)->cellItem(row, col, false);
}

QString FlexGrid::TextMatrix(int row, int col) const {
  if (!inGrid(row, col))
    return QString();
  if (row == 0 && col == 0)
    return cornerText_;
  const QTableWidgetItem *cell = cellItem(row, col);
  if (!cell)
    return QString();
  const QVariant raw = cell->data(kRawTextRole);
  return raw.isValid() ? raw.toString() : cell->text();
}

void FlexGrid::setTextMatrix(int row, int col, const QString &text) {
  if (!inGrid(row, col))
    return;
  if (row == 0 && col == 0) {
    cornerText_ = text;
    if (corner_)
      corner_->update();
    return;
  }
  // An empty text written where no text is kept changes nothing: a grid of
  // empty channels keeps no cell for each of them.
  QTableWidgetItem *cell = cellItem(row, col, !text.isEmpty());
  if (!cell || (text.isEmpty() && !cell->data(Qt::DisplayRole).isValid() &&
                !cell->data(kRawTextRole).isValid()))
    return;
  {
    const QSignalBlocker quiet(model());
    if (text.contains(QLatin1Char('\r'))) {
      cell->setData(kRawTextRole, text);
      cell->setText(drawnText(text));
    } else {
      if (cell->data(kRawTextRole).isValid())
        cell->setData(kRawTextRole, QVariant());
      cell->setText(text);
    }
  }
  noteChanged(row, col);
  tellViewsOfChanges();
  if (row == 0)
    fitHeaderHeight();
}

QString FlexGrid::TextArray(int index) const {
  if (index < 0)
    return QString();
  return TextMatrix(index / Cols(), index % Cols());
}

void FlexGrid::setTextArray(int index, const QString &text) {
  if (index < 0)
    return;
  setTextMatrix(index / Cols(), index % Cols(), text);
}

// ---- Sizes --------------------------------------------------------------------

int FlexGrid::ColWidth(int col) const {
  if (col < 0 || col >= Cols())
    return 0;
  if (col == 0)
    return pixelsToTwips(labelWidthPx_);
  return isColumnHidden(col - 1) ? 0 : pixelsToTwips(columnWidth(col - 1));
}

void FlexGrid::setColWidth(int col, int twips) {
  if (col < 0 || col >= Cols())
    return;
  const int px = std::max(twipsToPixels(twips), 0);
  if (col == 0) {
    labelWidthPx_ = px;
    verticalHeader()->setVisible(px > 0);
    if (px > 0)
      verticalHeader()->setFixedWidth(px);
    return;
  }
  setColumnHidden(col - 1, px == 0);
  if (px > 0)
    setColumnWidth(col - 1, px);
  fitHeaderHeight();
  syncFrozenView();
}

void FlexGrid::fitHeaderHeight() {
  // The header row is as high as asked, or higher where a header text needs
  // it: texts in another language or font (the Chinese glyphs are taller)
  // would otherwise lose their second line.
  int px = headerRequestedPx_;
  if (px > 0) {
    const QHeaderView *header = horizontalHeader();
    // Every header text and width change lands here; only the column that
    // changed is measured again.
    const QFont font = header->font();
    if (font != headerFitFont_) {
      headerFits_.clear();
      headerFitFont_ = font;
    }
    headerFits_.resize(static_cast<size_t>(columnCount()));
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int c = 0; c < columnCount(); ++c) {
      const QTableWidgetItem *item = horizontalHeaderItem(c);
      if (isColumnHidden(c) || !item || item->text().isEmpty())
        continue;
      const int width = std::max(header->sectionSize(c) - 2 * margin, 1);
      const QString text = item->text();
      HeaderTextFit &fit = headerFits_[static_cast<size_t>(c)];
      if (fit.width != width || fit.text != text) {
        const QRect needed = QFontMetrics(font).boundingRect(
            QRect(0, 0, width, QWIDGETSIZE_MAX), Qt::AlignHCenter | Qt::TextWordWrap, text);
        fit = {text, width, needed.height()};
      }
      px = std::max(px, fit.height + 2);
    }
  }
  headerHeightPx_ = px;
  if (px > 0)
    horizontalHeader()->setFixedHeight(px);
  syncFrozenView();
}

int FlexGrid::RowHeight(int row) const {
  if (row < 0 || row >= Rows())
    return 0;
  if (row == 0)
    return pixelsToTwips(headerRequestedPx_);
  return isRowHidden(row - 1) ? 0 : pixelsToTwips(rowHeight(row - 1));
}

void FlexGrid::setRowHeight(int row, int twips) {
  if (row < 0 || row >= Rows())
    return;
  const int px = std::max(twipsToPixels(twips), 0);
  if (row == 0) {
    headerRequestedPx_ = px;
    horizontalHeader()->setVisible(px > 0);
    fitHeaderHeight();
    return;
  }
  setRowHidden(row - 1, px == 0);
  if (px > 0)
    QTableWidget::setRowHeight(row - 1, px);
  if (frozen_) {
    frozen_->setRowHidden(row - 1, px == 0);
    if (px > 0)
      frozen_->setRowHeight(row - 1, px);
  }
}

// ---- Alignment ------------------------------------------------------------------

Qt::Alignment FlexGrid::qtAlignment(int col) const {
  const GridAlign align =
      col >= 0 && col < static_cast<int>(align_.size()) ? align_[col] : GridAlign::General;
  Qt::Alignment horizontal = Qt::AlignLeft;
  Qt::Alignment vertical = Qt::AlignVCenter;
  switch (align) {
  case GridAlign::LeftTop:
    vertical = Qt::AlignTop;
    break;
  case GridAlign::LeftBottom:
    vertical = Qt::AlignBottom;
    break;
  case GridAlign::CenterTop:
    horizontal = Qt::AlignHCenter;
    vertical = Qt::AlignTop;
    break;
  case GridAlign::CenterCenter:
    horizontal = Qt::AlignHCenter;
    break;
  case GridAlign::CenterBottom:
    horizontal = Qt::AlignHCenter;
    vertical = Qt::AlignBottom;
    break;
  case GridAlign::RightTop:
    horizontal = Qt::AlignRight;
    vertical = Qt::AlignTop;
    break;
  case GridAlign::RightCenter:
    horizontal = Qt::AlignRight;
    break;
  case GridAlign::RightBottom:
    horizontal = Qt::AlignRight;
    vertical = Qt::AlignBottom;
    break;
  case GridAlign::LeftCenter:
  case GridAlign::General:
    break;
  }
  return horizontal | vertical;
}

GridAlign FlexGrid::ColAlignment(int col) const {
  if (col < 0 || col >= static_cast<int>(align_.size()))
    return GridAlign::General;
  return align_[col];
}

void FlexGrid::setColAlignment(int col, GridAlign align) {
  if (col < 0 || col >= Cols())
    return;
  align_[col] = align;
  const Qt::Alignment qt = qtAlignment(col);
  {
    const QSignalBlocker quiet(model());
    if (col == 0) {
      for (int r = 1; r < Rows(); ++r) {
        if (QTableWidgetItem *label = cellItem(r, 0, false)) {
          label->setTextAlignment(qt);
          noteChanged(r, 0);
        }
      }
    } else {
      if (QTableWidgetItem *header = cellItem(0, col, false)) {
        header->setData(Qt::TextAlignmentRole, headerAlignment(qt));
        noteChanged(0, col);
      }
      // The body cells read their alignment from the column.
      if (Rows() > 1) {
        noteChanged(1, col);
        noteChanged(Rows() - 1, col);
      }
    }
  }
  tellViewsOfChanges();
  if (col == 0 && corner_)
    corner_->update();
}

// ---- Colours ----------------------------------------------------------------------

QColor FlexGrid::cellForeColor(int row, int col) const {
  if (row == 0 && col == 0)
    return cornerFore_;
  const QTableWidgetItem *cell = cellItem(row, col);
  if (!cell)
    return QColor();
  return colourOf(cell->data(Qt::ForegroundRole));
}

QVariant FlexGrid::colourValue(const QColor &color) {
  if (!color.isValid())
    return QVariant();
  // A grid paints with a handful of colours over thousands of cells: cells
  // of one colour share one brush.
  for (const auto &[known, brush] : brushes_)
    if (known == color)
      return brush;
  if (brushes_.size() >= kBrushesKept)
    brushes_.clear();
  brushes_.emplace_back(color, QVariant(QBrush(color)));
  return brushes_.back().second;
}

void FlexGrid::setCellForeColor(int row, int col, const QColor &color) {
  if (!inGrid(row, col))
    return;
  if (row == 0 && col == 0) {
    cornerFore_ = color;
    if (corner_)
      corner_->update();
    return;
  }
  QTableWidgetItem *cell = cellItem(row, col, true);
  {
    const QSignalBlocker quiet(model());
    cell->setData(Qt::ForegroundRole, colourValue(color));
  }
  noteChanged(row, col);
  tellViewsOfChanges();
}

QColor FlexGrid::cellBackColor(int row, int col) const {
  if (row == 0 && col == 0)
    return cornerBack_;
  if (!inGrid(row, col))
    return QColor();
  if (row > 0 && col > 0)
    return colourOf(bodyBackground(row - 1, col - 1));
  const QTableWidgetItem *cell = cellItem(row, col);
  return cell ? colourOf(cell->data(Qt::BackgroundRole)) : QColor();
}

size_t FlexGrid::backIndex(int modelRow, int modelCol) const {
  return static_cast<size_t>(modelRow) * static_cast<size_t>(backColumns_) +
         static_cast<size_t>(modelCol);
}

QVariant FlexGrid::bodyBackground(int modelRow, int modelCol) const {
  if (modelRow < 0 || modelCol < 0 || modelCol >= backColumns_)
    return QVariant();
  const size_t at = backIndex(modelRow, modelCol);
  return at < backs_.size() ? backs_[at] : QVariant();
}

void FlexGrid::fitBackgrounds() {
  const int rows = rowCount();
  const int cols = columnCount();
  if (cols != backColumns_ && !backs_.empty()) {
    std::vector<QVariant> kept;
    const size_t oldCols = static_cast<size_t>(std::max(backColumns_, 1));
    const size_t keptRows =
        std::min(static_cast<size_t>(rows), (backs_.size() + oldCols - 1) / oldCols);
    const size_t keptCols = static_cast<size_t>(std::min(cols, backColumns_));
    kept.resize(keptRows * static_cast<size_t>(cols));
    for (size_t r = 0; r < keptRows; ++r)
      for (size_t c = 0; c < keptCols && r * oldCols + c < backs_.size(); ++c)
        kept[r * static_cast<size_t>(cols) + c] = std::move(backs_[r * oldCols + c]);
    backs_ = std::move(kept);
  }
  backColumns_ = cols;
  const size_t cells = static_cast<size_t>(rows) * static_cast<size_t>(cols);
  if (backs_.size() > cells)
    backs_.resize(cells);
}

void FlexGrid::setCellBackColor(int row, int col, const QColor &color) {
  if (!inGrid(row, col))
    return;
  if (row == 0 && col == 0) {
    cornerBack_ = color;
    if (corner_)
      corner_->update();
    return;
  }
  if (row == 0 || col == 0) {
    QTableWidgetItem *cell = cellItem(row, col, true);
    const QSignalBlocker quiet(model());
    cell->setData(Qt::BackgroundRole, colourValue(color));
  } else {
    // Body colours are kept beside the cells, so colouring makes no cell.
    const size_t at = backIndex(row - 1, col - 1);
    if (backs_.size() <= at)
      backs_.resize(at + 1);
    backs_[at] = colourValue(color);
  }
  noteChanged(row, col);
  tellViewsOfChanges();
}

// ---- Redraw and Clear ---------------------------------------------------------------

void FlexGrid::setRedraw(bool on) {
  if (redraw_ == on)
    return;
  redraw_ = on;
  setUpdatesEnabled(on);
  if (on) {
    tellViewsOfChanges();
    viewport()->update();
  }
}

void FlexGrid::Clear() {
  clearContents();
  backs_.clear();
  const auto blank = [this](QTableWidgetItem *item, int row, int col) {
    if (!item)
      return;
    const QSignalBlocker quiet(model());
    item->setText(QString());
    item->setData(kRawTextRole, QVariant());
    item->setData(Qt::ForegroundRole, QVariant());
    item->setData(Qt::BackgroundRole, QVariant());
    noteChanged(row, col);
  };
  for (int c = 0; c < columnCount(); ++c)
    blank(horizontalHeaderItem(c), 0, c + 1);
  for (int r = 0; r < rowCount(); ++r)
    blank(verticalHeaderItem(r), r + 1, 0);
  tellViewsOfChanges();
  cornerText_.clear();
  cornerFore_ = QColor();
  cornerBack_ = QColor();
  if (corner_)
    corner_->update();
  // clearContents() keeps the current index, so the shown cell stays current.
}

// ---- Current cell ---------------------------------------------------------------------

void FlexGrid::setRow(int row) {
  if (row < 0 || row >= Rows())
    return;
  moveCurrent(row, col_, false);
}

void FlexGrid::setCol(int col) {
  if (col < 0 || col >= Cols())
    return;
  moveCurrent(row_, col, false);
}

void FlexGrid::setCurrentCell(int row, int col) {
  if (!inGrid(row, col))
    return;
  moveCurrent(row, col, false);
}

void FlexGrid::moveCurrent(int row, int col, bool fromView) {
  if (row == row_ && col == col_) {
    if (!fromView)
      syncViewToCurrent();
    return;
  }
  // The grid scrolls to the new cell before it becomes current, as it does
  // for the keys: a scroll handler still sees the cell being left.
  if (!fromView && redraw_ && row >= 1 && col >= fixedCols_ && row < Rows() && col < Cols())
    scrollTo(model()->index(row - 1, col - 1));
  row_ = row;
  col_ = col;
  if (!fromView)
    syncViewToCurrent();
  emit enterCell();
}

void FlexGrid::syncViewToCurrent() {
  if (!selectionModel())
    return;
  syncing_ = true;
  if (row_ >= 1 && col_ >= fixedCols_ && row_ < Rows() && col_ < Cols()) {
    const QModelIndex index = model()->index(row_ - 1, col_ - 1);
    if (selectionModel()->currentIndex() != index) {
      // While drawing is off (the program is working through many cells) the
      // grid must not scroll along.
      const bool scroll = hasAutoScroll();
      setAutoScroll(scroll && redraw_);
      selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
      setAutoScroll(scroll);
    }
  } else if (selectionModel()->currentIndex().isValid()) {
    selectionModel()->clear();
  }
  syncing_ = false;
}

void FlexGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
  QTableWidget::currentChanged(current, previous);
  if (syncing_ || !current.isValid())
    return;
  moveCurrent(current.row() + 1, current.column() + 1, true);
}

QRect FlexGrid::cellRect(int row, int col) const {
  if (!inGrid(row, col))
    return QRect();
  if (row == 0 && col == 0)
    return corner_ && corner_->isVisible()
               ? corner_->geometry()
               : QRect(frameWidth(), frameWidth(), labelWidthPx_, headerHeightPx_);
  if (col < fixedCols_ && frozen_) {
    const int c = col - 1;
    if (frozen_->isColumnHidden(c))
      return QRect();
    const QPoint origin = frozen_->geometry().topLeft();
    if (row == 0) {
      const QHeaderView *header = frozen_->horizontalHeader();
      if (header->isHidden())
        return QRect();
      return QRect(origin + header->geometry().topLeft() +
                       QPoint(header->sectionViewportPosition(c), 0),
                   QSize(header->sectionSize(c), headerHeightPx_));
    }
    if (isRowHidden(row - 1))
      return QRect();
    return QRect(frozen_->columnViewportPosition(c), frozen_->rowViewportPosition(row - 1),
                 frozen_->columnWidth(c), frozen_->rowHeight(row - 1))
        .translated(origin + frozen_->viewport()->geometry().topLeft());
  }
  if (row == 0) {
    const QHeaderView *header = horizontalHeader();
    if (header->isHidden() || isColumnHidden(col - 1))
      return QRect();
    return QRect(header->geometry().left() + header->sectionViewportPosition(col - 1),
                 header->geometry().top(), header->sectionSize(col - 1), headerHeightPx_);
  }
  if (col == 0) {
    const QHeaderView *header = verticalHeader();
    if (header->isHidden() || isRowHidden(row - 1))
      return QRect();
    return QRect(header->geometry().left(),
                 header->geometry().top() + header->sectionViewportPosition(row - 1), labelWidthPx_,
                 header->sectionSize(row - 1));
  }
  if (isRowHidden(row - 1) || isColumnHidden(col - 1))
    return QRect();
  // The whole section, grid line included, like the header cells.
  const QRect rect(columnViewportPosition(col - 1), rowViewportPosition(row - 1),
                   columnWidth(col - 1), rowHeight(row - 1));
  return rect.translated(viewport()->geometry().topLeft());
}

QRect FlexGrid::cellRectIn(int row, int col, const QWidget *space) const {
  return mapRect(this, cellRect(row, col), space);
}

QRect FlexGrid::scrollingArea() const {
  if (isHidden())
    return QRect();
  QRect area = viewport()->geometry();
  if (fixedCols_ > 1)
    area.setLeft(area.left() + frozenWidthPx());
  return area;
}

void FlexGrid::showCell(int row, int col) {
  const int r = std::clamp(row, 1, std::max(Rows() - 1, 1));
  const int c = std::clamp(col, 1, std::max(Cols() - 1, 1));
  if (r - 1 < rowCount() && c - 1 < columnCount())
    scrollTo(model()->index(r - 1, c - 1));
}

// ---- Events ------------------------------------------------------------------------------

void FlexGrid::keyPressEvent(QKeyEvent *event) {
  if (raiseKeys(this, event)) {
    event->accept();
    return;
  }
  // The view would put the cell text on the system clipboard; the program's
  // copy keys work on its own clipboard only.
  if (event->matches(QKeySequence::Copy)) {
    event->accept();
    return;
  }
  QTableWidget::keyPressEvent(event);
}

void FlexGrid::focusInEvent(QFocusEvent *event) {
  // The view makes its first cell current when it has none (the grid's
  // current cell is a fixed one); getting the focus moves no current cell.
  const bool wasSyncing = syncing_;
  syncing_ = true;
  QTableWidget::focusInEvent(event);
  syncing_ = wasSyncing;
  syncViewToCurrent();
}

void FlexGrid::mousePressEvent(QMouseEvent *event) {
  // Only the left button moves the current cell.
  if (event->button() != Qt::LeftButton) {
    event->accept();
    return;
  }
  QPoint at = event->position().toPoint();
  const QModelIndex pressed = indexAt(at);
  pressOnCell_ = pressed.isValid();
  suppressNextClick_ = false;
  // A cell only partly in sight comes into view before it becomes current, as
  // for the keys: the scroll handler still sees the cell being left, and no
  // late scroll after the click undoes what the click began. The press then
  // goes on for the cell pressed, wherever it now is.
  previousPressScrolled_ = lastPressScrolled_;
  lastPressScrolled_ = false;
  if (pressed.isValid() && redraw_) {
    const QPoint before = visualRect(pressed).topLeft();
    scrollTo(pressed);
    const QPoint moved = visualRect(pressed).topLeft() - before;
    lastPressScrolled_ = !moved.isNull();
    at += moved;
  }
  if (lastPressScrolled_) {
    QMouseEvent press(event->type(), QPointF(at), event->scenePosition(), event->globalPosition(),
                      event->button(), event->buttons(), event->modifiers(),
                      event->pointingDevice());
    QTableWidget::mousePressEvent(&press);
  } else {
    QTableWidget::mousePressEvent(event);
  }
  // A press on the cell the view already has as current while the grid's
  // current cell is a fixed one (set by the program) moves it back there.
  const QModelIndex current = selectionModel()->currentIndex();
  if (pressOnCell_ && current.isValid())
    moveCurrent(current.row() + 1, current.column() + 1, true);
  showCurrentAsSelected();
}

void FlexGrid::showCurrentAsSelected() {
  // An enterCell handler may move the current cell elsewhere while the press
  // is still being handled; the view then selects the pressed cell after it.
  // The selected cell shown is always the current one.
  const QModelIndex current = selectionModel()->currentIndex();
  if (current.isValid() && !selectionModel()->isSelected(current))
    selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent *event) {
  QTableWidget::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton)
    return;
  showCurrentAsSelected();
  if (suppressNextClick_) {
    suppressNextClick_ = false;
    return;
  }
  if (pressOnCell_ && indexAt(event->position().toPoint()).isValid())
    emit click();
  pressOnCell_ = false;
}

void FlexGrid::mouseMoveEvent(QMouseEvent *event) {
  // The current cell is where the button went down; dragging does not move it.
  if (event->buttons() != Qt::NoButton) {
    event->accept();
    return;
  }
  QTableWidget::mouseMoveEvent(event);
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton) {
    event->accept();
    return;
  }
  // The first press of this double click scrolled the grid: its second press
  // met another cell, and was a press of that cell.
  if (previousPressScrolled_) {
    event->accept();
    return;
  }
  QTableWidget::mouseDoubleClickEvent(event);
  if (indexAt(event->position().toPoint()).isValid()) {
    suppressNextClick_ = true;
    emit dblClick();
  }
}

void FlexGrid::keyboardSearch(const QString &) {
  // Typing in the grid is the program's business (keyPress), not a search.
}

bool FlexGrid::eventFilter(QObject *watched, QEvent *event) {
  if (watched == corner_ && event->type() == QEvent::Paint) {
    paintCorner(corner_);
    return true;
  }
  if (frozen_ && watched == frozen_->viewport()) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      return true; // a fixed cell never becomes current by the mouse
    case QEvent::Wheel:
      QCoreApplication::sendEvent(viewport(), event);
      return true;
    default:
      break;
    }
  }
  return QTableWidget::eventFilter(watched, event);
}

void FlexGrid::paintCorner(QWidget *corner) {
  QPainter painter(corner);
  paintHeaderCell(painter, corner, corner->rect(), cornerText_, qtAlignment(0), cornerFore_,
                  cornerBack_);
}

// ---- Fixed columns -------------------------------------------------------------------------

void FlexGrid::setFixedCols(int cols) {
  cols = std::clamp(cols, 1, std::max(Cols() - 1, 1));
  if (cols == fixedCols_)
    return;
  fixedCols_ = cols;
  if (fixedCols_ > 1 && !frozen_)
    makeFrozenView();
  // Sideways the body scrolls by pixels, so that no scrolling column can
  // hide under the fixed ones.
  setHorizontalScrollMode(fixedCols_ > 1 ? ScrollPerPixel : ScrollPerItem);
  syncFrozenView();
  syncViewToCurrent();
}

void FlexGrid::makeFrozenView() {
  frozen_ = new QTableView(this);
  frozen_->setObjectName(QStringLiteral("fixedColumns"));
  frozen_->setHorizontalHeader(new FixedDepthHeader(Qt::Horizontal, frozen_));
  frozen_->setVerticalHeader(new FixedDepthHeader(Qt::Vertical, frozen_));
  frozen_->setModel(model());
  frozen_->setFocusPolicy(Qt::NoFocus);
  frozen_->setFrameShape(QFrame::NoFrame);
  frozen_->setShowGrid(false);
  frozen_->setWordWrap(true);
  frozen_->setSelectionMode(QAbstractItemView::NoSelection);
  frozen_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_->setVerticalScrollMode(verticalScrollMode());
  frozen_->setItemDelegate(new FixedCellDelegate(this, frozen_));
  frozen_->verticalHeader()->hide();
  QHeaderView *header = frozen_->horizontalHeader();
  header->setSectionsClickable(false);
  header->setHighlightSections(false);
  header->setSectionResizeMode(QHeaderView::Fixed);
  header->setMinimumSectionSize(1);
  frozen_->viewport()->installEventFilter(this);
  // Both views show the same rows.
  connect(verticalScrollBar(), &QScrollBar::valueChanged, frozen_->verticalScrollBar(),
          &QScrollBar::setValue);
  connect(frozen_->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
          &QScrollBar::setValue);
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int) {
    if (isFixedBodyColumn(logical))
      syncFrozenView();
  });
  connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
    if (frozen_ && size > 0)
      frozen_->setRowHeight(logical, size);
  });
}

void FlexGrid::syncFrozenView() {
  if (!frozen_)
    return;
  if (fixedCols_ <= 1) {
    frozen_->hide();
    return;
  }
  for (int c = 0; c < columnCount(); ++c) {
    const bool shown = isFixedBodyColumn(c) && !isColumnHidden(c);
    frozen_->setColumnHidden(c, !shown);
    if (shown)
      frozen_->setColumnWidth(c, columnWidth(c));
  }
  frozen_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
  for (int r = 0; r < rowCount(); ++r) {
    frozen_->setRowHidden(r, isRowHidden(r));
    if (!isRowHidden(r))
      frozen_->setRowHeight(r, rowHeight(r));
  }
  QHeaderView *header = frozen_->horizontalHeader();
  header->setFont(horizontalHeader()->font());
  header->setVisible(!horizontalHeader()->isHidden());
  if (headerHeightPx_ > 0)
    header->setFixedHeight(headerHeightPx_);
  placeFrozenView();
  frozen_->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

int FlexGrid::frozenWidthPx() const {
  int width = 0;
  for (int c = 0; c < std::min(fixedCols_ - 1, columnCount()); ++c)
    if (!isColumnHidden(c))
      width += columnWidth(c);
  return width;
}

void FlexGrid::placeFrozenView() {
  if (!frozen_ || fixedCols_ <= 1)
    return;
  const QRect view = viewport()->geometry();
  const QHeaderView *header = horizontalHeader();
  const int top = header->isHidden() ? view.top() : header->geometry().top();
  frozen_->setGeometry(view.left(), top, std::min(frozenWidthPx(), view.width()),
                       view.bottom() - top + 1);
  frozen_->show();
  frozen_->raise();
}

void FlexGrid::resizeEvent(QResizeEvent *event) {
  QTableWidget::resizeEvent(event);
  placeFrozenView();
}

void FlexGrid::updateGeometries() {
  QTableWidget::updateGeometries();
  placeFrozenView();
}

void FlexGrid::paintEvent(QPaintEvent *event) {
  QTableWidget::paintEvent(event);
  if (showGrid())
    paintGridLines(event->region());
}

// The lines lie where the table view puts them, on the last pixel row of
// each row and the last pixel column of each column, across the part of each
// painted rectangle that the cells fill. The view strokes them pixel by pixel
// with a one-pixel pen; filled one pixel wide, they are the same pixels at a
// small part of the cost, which counts in a grid of a few hundred rows.
void FlexGrid::paintGridLines(const QRegion &region) {
  const QHeaderView *across = horizontalHeader();
  const QHeaderView *down = verticalHeader();
  if (across->count() == 0 || down->count() == 0)
    return;
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  const QColor colour = QColor::fromRgba(
      static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
  const bool rightToLeft = isRightToLeft();
  const int lastX = across->length() - across->offset() - (rightToLeft ? 0 : 1);
  const int lastY = down->length() - down->offset() - 1;
  QPainter painter(viewport());
  for (QRect area : region) {
    area.setBottom(std::min(area.bottom(), lastY));
    if (rightToLeft)
      area.setLeft(std::max(area.left(), viewport()->width() - lastX));
    else
      area.setRight(std::min(area.right(), lastX));
    if (!area.isValid())
      continue;
    int left = across->visualIndexAt(area.left());
    int right = across->visualIndexAt(area.right());
    if (rightToLeft)
      std::swap(left, right);
    if (left == -1)
      left = 0;
    if (right == -1)
      right = across->count() - 1;
    int bottom = down->visualIndexAt(area.bottom());
    if (bottom == -1)
      bottom = down->count() - 1;
    const int top = down->visualIndexAt(area.top());
    if (top == -1 || top > bottom)
      continue;
    while (bottom > top && down->isSectionHidden(down->logicalIndex(bottom)))
      --bottom;
    for (int visual = top; visual <= bottom; ++visual) {
      const int row = down->logicalIndex(visual);
      if (down->isSectionHidden(row))
        continue;
      const int y = rowViewportPosition(row) + rowHeight(row) - 1;
      painter.fillRect(QRect(area.left(), y, area.width(), 1), colour);
    }
    for (int visual = left; visual <= right; ++visual) {
      const int col = across->logicalIndex(visual);
      if (across->isSectionHidden(col))
        continue;
      int x = columnViewportPosition(col);
      if (!rightToLeft)
        x += columnWidth(col) - 1;
      painter.fillRect(QRect(x, area.top(), 1, area.height()), colour);
    }
  }
}

QModelIndex FlexGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
  const QModelIndex next = QTableWidget::moveCursor(cursorAction, modifiers);
  if (fixedCols_ <= 1 || !next.isValid() || !isFixedBodyColumn(next.column()))
    return next;
  // The keys stop at the first scrolling column.
  int c = fixedCols_ - 1;
  while (c < columnCount() && isColumnHidden(c))
    ++c;
  return c < columnCount() ? model()->index(next.row(), c) : currentIndex();
}

void FlexGrid::scrollTo(const QModelIndex &index, ScrollHint hint) {
  QTableWidget::scrollTo(index, hint);
  if (fixedCols_ <= 1 || !index.isValid() || isFixedBodyColumn(index.column()))
    return;
  // A cell under the fixed columns is not in view.
  const int hidden = frozenWidthPx() - visualRect(index).left();
  if (hidden > 0)
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - hidden);
}

} // namespace kt36::platform

namespace kt36::platform {

// ---- Floating editors ------------------------------------------------------------------------

namespace {

// A mask beside the widget: nothing of the widget shows and it takes no
// clicks (an empty mask would mean no mask at all).
const QRegion kNothingShown(-1, -1, 1, 1);

} // namespace

void placeEditorOverCell(QWidget *editor, const FlexGrid *grid, int row, int col, int height) {
  const QWidget *space = editor->parentWidget();
  const QRect cell = grid->cellRectIn(row, col, space);
  const QRect place(cell.topLeft(), QSize(cell.width(), height > 0 ? height : cell.height()));
  editor->setGeometry(place);
  const QRect area = mapRect(grid, grid->scrollingArea(), space);
  const QRect seen = place.intersected(area);
  if (seen == place)
    editor->clearMask();
  else if (!seen.isEmpty())
    editor->setMask(QRegion(seen.translated(-place.topLeft())));
  else
    editor->setMask(kNothingShown);
}

EditorCellFollower::EditorCellFollower(QObject *parent, std::function<void()> follow)
    : QObject(parent), follow_(std::move(follow)) {}

void EditorCellFollower::watch(FlexGrid *grid) {
  grid->installEventFilter(this);
  grid->viewport()->installEventFilter(this);
  for (QScrollBar *bar : {grid->horizontalScrollBar(), grid->verticalScrollBar()})
    connect(bar, &QScrollBar::valueChanged, this, &EditorCellFollower::schedule);
  for (QHeaderView *header : {grid->horizontalHeader(), grid->verticalHeader()})
    connect(header, &QHeaderView::sectionResized, this, &EditorCellFollower::schedule);
}

bool EditorCellFollower::eventFilter(QObject *watched, QEvent *event) {
  switch (event->type()) {
  case QEvent::Move:
  case QEvent::Resize:
  case QEvent::Show:
  case QEvent::Hide:
    schedule();
    break;
  default:
    break;
  }
  return QObject::eventFilter(watched, event);
}

void EditorCellFollower::schedule() {
  if (pending_)
    return;
  pending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        pending_ = false;
        follow_();
      },
      Qt::QueuedConnection);
}

} // namespace kt36::platform
