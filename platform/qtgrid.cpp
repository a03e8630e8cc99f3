#include "platform/qtgrid.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>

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

} // namespace

FlexGrid::FlexGrid(QWidget *parent) : QTableWidget(parent) {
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
  for (int c = 0; c < columnCount(); ++c) {
    if (!horizontalHeaderItem(c)) {
      auto *item = new QTableWidgetItem(QString());
      item->setData(Qt::TextAlignmentRole, headerAlignment(qtAlignment(c + 1)));
      setHorizontalHeaderItem(c, item);
    }
  }
  for (int r = 0; r < rowCount(); ++r) {
    if (!verticalHeaderItem(r)) {
      auto *item = new QTableWidgetItem(QString());
      item->setTextAlignment(qtAlignment(0));
      setVerticalHeaderItem(r, item);
    }
  }
}

void FlexGrid::setRows(int rows) {
  rows = std::max(rows, 1);
  syncing_ = true;
  setRowCount(rows - 1);
  syncing_ = false;
  makeHeaderItems();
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
  align_.resize(static_cast<size_t>(cols), GridAlign::General);
  makeHeaderItems();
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
    cell = new QTableWidgetItem();
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    cell->setTextAlignment(qtAlignment(col));
    setItem(row - 1, col - 1, cell);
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
  QTableWidgetItem *cell = cellItem(row, col, true);
  if (text.contains(QLatin1Char('\r'))) {
    cell->setData(kRawTextRole, text);
    cell->setText(drawnText(text));
  } else {
    cell->setData(kRawTextRole, QVariant());
    cell->setText(text);
  }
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
}

void FlexGrid::fitHeaderHeight() {
  // The header row is as high as asked, or higher where a header text needs
  // it: texts in another language or font (the Chinese glyphs are taller)
  // would otherwise lose their second line.
  int px = headerRequestedPx_;
  if (px > 0) {
    const QHeaderView *header = horizontalHeader();
    const QFontMetrics metrics(header->font());
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int c = 0; c < columnCount(); ++c) {
      const QTableWidgetItem *item = horizontalHeaderItem(c);
      if (isColumnHidden(c) || !item || item->text().isEmpty())
        continue;
      const int width = std::max(header->sectionSize(c) - 2 * margin, 1);
      const QRect text = metrics.boundingRect(QRect(0, 0, width, QWIDGETSIZE_MAX),
                                              Qt::AlignHCenter | Qt::TextWordWrap, item->text());
      px = std::max(px, text.height() + 2);
    }
  }
  headerHeightPx_ = px;
  if (px > 0)
    horizontalHeader()->setFixedHeight(px);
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
  for (int r = 0; r < Rows(); ++r) {
    QTableWidgetItem *cell = cellItem(r, col, false);
    if (cell && r == 0)
      cell->setData(Qt::TextAlignmentRole, headerAlignment(qt));
    else if (cell)
      cell->setTextAlignment(qt);
  }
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
  const QVariant brush = cell->data(Qt::ForegroundRole);
  return brush.isValid() ? brush.value<QBrush>().color() : QColor();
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
  cell->setData(Qt::ForegroundRole, color.isValid() ? QVariant(QBrush(color)) : QVariant());
}

QColor FlexGrid::cellBackColor(int row, int col) const {
  if (row == 0 && col == 0)
    return cornerBack_;
  const QTableWidgetItem *cell = cellItem(row, col);
  if (!cell)
    return QColor();
  const QVariant brush = cell->data(Qt::BackgroundRole);
  return brush.isValid() ? brush.value<QBrush>().color() : QColor();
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
  QTableWidgetItem *cell = cellItem(row, col, true);
  cell->setData(Qt::BackgroundRole, color.isValid() ? QVariant(QBrush(color)) : QVariant());
}

// ---- Redraw and Clear ---------------------------------------------------------------

void FlexGrid::setRedraw(bool on) {
  if (redraw_ == on)
    return;
  redraw_ = on;
  setUpdatesEnabled(on);
  if (on)
    viewport()->update();
}

void FlexGrid::Clear() {
  clearContents();
  const auto blank = [](QTableWidgetItem *item) {
    if (!item)
      return;
    item->setText(QString());
    item->setData(kRawTextRole, QVariant());
    item->setData(Qt::ForegroundRole, QVariant());
    item->setData(Qt::BackgroundRole, QVariant());
  };
  for (int c = 0; c < columnCount(); ++c)
    blank(horizontalHeaderItem(c));
  for (int r = 0; r < rowCount(); ++r)
    blank(verticalHeaderItem(r));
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
  if (row_ >= 1 && col_ >= 1 && row_ < Rows() && col_ < Cols()) {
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

void FlexGrid::showCell(int row, int col) {
  const int r = std::clamp(row, 1, std::max(Rows() - 1, 1));
  const int c = std::clamp(col, 1, std::max(Cols() - 1, 1));
  if (r - 1 < rowCount() && c - 1 < columnCount())
    scrollTo(model()->index(r - 1, c - 1));
}

// ---- Events ------------------------------------------------------------------------------

void FlexGrid::keyPressEvent(QKeyEvent *event) {
  int code = windowsKeyCode(event);
  const int originalCode = code;
  emit keyDown(code, shiftState(event->modifiers()));
  if (originalCode != 0 && code == 0) {
    event->accept();
    return;
  }
  int ascii = keyAscii(event);
  if (ascii != 0) {
    emit keyPress(ascii);
    if (ascii == 0) {
      event->accept();
      return;
    }
  }
  // The view would put the cell text on the system clipboard; the program's
  // copy keys work on its own clipboard only.
  if (event->matches(QKeySequence::Copy)) {
    event->accept();
    return;
  }
  QTableWidget::keyPressEvent(event);
}

void FlexGrid::mousePressEvent(QMouseEvent *event) {
  // Only the left button moves the current cell.
  if (event->button() != Qt::LeftButton) {
    event->accept();
    return;
  }
  pressOnCell_ = indexAt(event->position().toPoint()).isValid();
  suppressNextClick_ = false;
  QTableWidget::mousePressEvent(event);
  // A press on the cell the view already has as current while the grid's
  // current cell is a fixed one (set by the program) moves it back there.
  const QModelIndex current = selectionModel()->currentIndex();
  if (pressOnCell_ && current.isValid())
    moveCurrent(current.row() + 1, current.column() + 1, true);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent *event) {
  QTableWidget::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton)
    return;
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
  return QTableWidget::eventFilter(watched, event);
}

void FlexGrid::paintCorner(QWidget *corner) {
  QPainter painter(corner);
  QStyleOptionHeader option;
  option.initFrom(corner);
  option.state = QStyle::State_Enabled | QStyle::State_Raised | QStyle::State_Horizontal;
  option.rect = corner->rect();
  option.text = drawnText(cornerText_);
  option.textAlignment = qtAlignment(0);
  option.position = QStyleOptionHeader::OnlyOneSection;
  if (cornerFore_.isValid())
    option.palette.setColor(QPalette::ButtonText, cornerFore_);
  if (cornerBack_.isValid()) {
    option.palette.setColor(QPalette::Button, cornerBack_);
    option.palette.setColor(QPalette::Window, cornerBack_);
  }
  style()->drawControl(QStyle::CE_Header, &option, &painter, corner);
}

} // namespace kt36::platform
