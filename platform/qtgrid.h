#pragma once

// FlexGrid: the program's table control. Cells are addressed (row, column)
// from 0; row 0 is the fixed header row and column 0 the fixed label column,
// both staying in view while the rest scrolls. More fixed columns can be set
// (FixedCols): they are drawn like the header, stay in place when the grid
// scrolls sideways, and a click or a key never makes one of them current
// (the program still can). Lengths are in twips (15 per pixel) and a width
// or height of 0 hides the column or row.
//
// The grid keeps a current cell (Row, Col). It may be any cell, a fixed one
// included (the program colours header cells by making them current); only a
// cell outside the fixed row and column is shown as the selected cell.
// Changing the current cell, by the user or by the program, runs enterCell at
// once; setting it to the cell it already is runs nothing.
//
// Events (Qt signals, connect them directly):
//  - enterCell(): the current cell changed.
//  - click(): a mouse click on a cell released (after enterCell of that cell).
//  - dblClick(): a double click on a cell (no click follows it).
//  - scroll(): the visible part moved (scroll bars, wheel, keys, or the grid
//    following its current cell), once per change of either scroll position.
//    When the grid follows a new current cell, it scrolls first: the scroll
//    handler still sees the cell being left as current, enterCell follows.
//  - keyDown(int &keyCode, int shift), keyPress(int &keyAscii): as in
//    platform/controlbase.h; Enter gives keyPress 13. Tab moves the focus to the
//    next control, not to the next cell.

#include "platform/controlbase.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QTableWidget>

#include <functional>

namespace kt36::platform {

// Alignment of a column's cells, in the grid control's numbering.
enum class GridAlign {
  LeftTop = 0,
  LeftCenter = 1,
  LeftBottom = 2,
  CenterTop = 3,
  CenterCenter = 4,
  CenterBottom = 5,
  RightTop = 6,
  RightCenter = 7,
  RightBottom = 8,
  General = 9, // left, centred vertically
};

class FlexGrid : public QTableWidget {
  Q_OBJECT
public:
  explicit FlexGrid(QWidget *parent = nullptr);

  // Size. Rows and Cols count the fixed row and column; at least 1 each.
  // Growing adds empty cells of default size; shrinking drops cells and
  // moves the current cell inside the grid (running enterCell if it moved).
  int Rows() const;
  void setRows(int rows);
  int Cols() const;
  void setCols(int cols);
  int FixedRows() const { return 1; }
  int FixedCols() const { return fixedCols_; }
  // 1 (the label column only) up to Cols() - 1. A fixed cell that was current
  // stays current.
  void setFixedCols(int cols);

  // Cell text. Reading outside the grid gives the empty text; writing outside
  // does nothing. TextArray addresses a cell by row * Cols + col.
  QString TextMatrix(int row, int col) const;
  void setTextMatrix(int row, int col, const QString &text);
  QString TextArray(int index) const;
  void setTextArray(int index, const QString &text);
  // Text of the current cell.
  QString Text() const { return TextMatrix(row_, col_); }
  void setText(const QString &text) { setTextMatrix(row_, col_, text); }

  // Widths and heights in twips; 0 hides. Reading gives the twips of the
  // pixel size (0 for a hidden one).
  int ColWidth(int col) const;
  void setColWidth(int col, int twips);
  int RowHeight(int row) const;
  void setRowHeight(int row, int twips);

  GridAlign ColAlignment(int col) const;
  void setColAlignment(int col, GridAlign align);
  // A column's alignment as its cells are drawn.
  Qt::Alignment qtAlignment(int col) const;

  // Colours of one cell; an invalid QColor gives the cell its default back
  // the grid's own colour.
  QColor cellForeColor(int row, int col) const;
  void setCellForeColor(int row, int col, const QColor &color);
  QColor cellBackColor(int row, int col) const;
  void setCellBackColor(int row, int col, const QColor &color);
  // The brush a body cell is drawn with, by its row and column among the body
  // cells (those of the view's model); invalid for a cell of no colour.
  QVariant bodyBackground(int modelRow, int modelCol) const;
  // The same for the current cell.
  QColor CellForeColor() const { return cellForeColor(row_, col_); }
  void setCellForeColor(const QColor &color) { setCellForeColor(row_, col_, color); }
  QColor CellBackColor() const { return cellBackColor(row_, col_); }
  void setCellBackColor(const QColor &color) { setCellBackColor(row_, col_, color); }

  // Drawing off while many cells change; turning it on repaints once. While
  // it is off, moving the current cell does not scroll the grid.
  bool Redraw() const { return redraw_; }
  void setRedraw(bool on);

  // Empties the text and the colours of every cell (the fixed ones too);
  // sizes, alignment and the current cell stay.
  void Clear();

  // The current cell. Setting it runs enterCell when it changes; with redraw
  // on the grid scrolls to show it.
  int Row() const { return row_; }
  void setRow(int row);
  int Col() const { return col_; }
  void setCol(int col);
  // Both at once (enterCell runs once).
  void setCurrentCell(int row, int col);

  // Where a cell is drawn now, in pixels relative to the grid widget (an
  // in-place editor is placed there). Empty when the cell is hidden; a cell
  // scrolled out of view gives its rectangle outside the visible area.
  QRect cellRect(int row, int col) const;
  // The same in the coordinates of another widget of the grid's window (the
  // dialog, or the frame a floating editor sits in).
  QRect cellRectIn(int row, int col, const QWidget *space) const;
  // The part of the grid, in grid coordinates, where the scrolling cells show
  // (below the header row, right of the fixed columns). Empty while the grid
  // is hidden.
  QRect scrollingArea() const;
  // The same for the current cell, in twips (CellLeft, CellTop ...).
  int CellLeft() const { return pixelsToTwips(cellRect(row_, col_).left()); }
  int CellTop() const { return pixelsToTwips(cellRect(row_, col_).top()); }
  int CellWidth() const { return pixelsToTwips(cellRect(row_, col_).width()); }
  int CellHeight() const { return pixelsToTwips(cellRect(row_, col_).height()); }

  // Scrolls so that the cell is in view.
  void showCell(int row, int col);

signals:
  void enterCell();
  void click();
  void dblClick();
  void scroll();
  void keyDown(int &keyCode, int shift);
  void keyPress(int &keyAscii);

protected:
  void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
  QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
  void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
  void resizeEvent(QResizeEvent *event) override;
  void updateGeometries() override;
  void paintEvent(QPaintEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void keyboardSearch(const QString &search) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  // The item behind a cell: a body item, or a header item for row 0 and
  // column 0; nullptr for the corner and outside the grid.
  QTableWidgetItem *cellItem(int row, int col, bool create);
  const QTableWidgetItem *cellItem(int row, int col) const;
  bool inGrid(int row, int col) const;
  void syncViewToCurrent();
  // Selects the current cell where the view left another one selected.
  void showCurrentAsSelected();
  void moveCurrent(int row, int col, bool fromView);
  void makeHeaderItems();
  // Cells are written with the model quiet, and noted: filling a grid changes
  // thousands of cells, and the views would lay out their headers again at
  // each. While the grid shows and draws, the views are told at the end of
  // each write; while it is hidden or its drawing is off, once for every cell
  // noted, when drawing comes back on or the event loop next runs (they read
  // what they draw from the cells, so nothing stale shows meanwhile).
  void noteChanged(int row, int col);
  void tellViewsOfChanges();
  void tellViews();
  // Draws the lines between the cells over the painted region.
  void paintGridLines(const QRegion &region);
  // Raises the header row above the asked height where its texts need more.
  void fitHeaderHeight();
  // The brush a cell colour is painted with (empty for no colour).
  QVariant colourValue(const QColor &color);
  void paintCorner(QWidget *corner);
  // The fixed columns after the label column (model columns 0 to
  // fixedCols_ - 2) are a second view laid over the left of the body.
  bool isFixedBodyColumn(int modelColumn) const { return modelColumn < fixedCols_ - 1; }
  void makeFrozenView();
  void syncFrozenView();
  void placeFrozenView();
  int frozenWidthPx() const;

  int row_ = 1;
  int col_ = 1;
  int fixedCols_ = 1;
  QTableView *frozen_ = nullptr;
  bool redraw_ = true;
  bool syncing_ = false;
  bool pressOnCell_ = false;
  bool suppressNextClick_ = false;
  // Whether the last press, and the press before it, scrolled the grid.
  bool lastPressScrolled_ = false;
  bool previousPressScrolled_ = false;
  QWidget *corner_ = nullptr;
  QString cornerText_;
  QColor cornerFore_;
  QColor cornerBack_;
  std::vector<GridAlign> align_;
  int labelWidthPx_ = 0;      // column 0; 0 = hidden
  int headerHeightPx_ = 0;    // row 0 as drawn; 0 = hidden
  int headerRequestedPx_ = 0; // row 0 as asked
  QRect changed_;             // cells written since the views were told (x col, y row)
  bool tellQueued_ = false;
  // The height each header text needs at its column's width, kept while the
  // text, the width and the header's font stay as they were measured.
  struct HeaderTextFit {
    QString text;
    int width = -1;
    int height = 0;
  };
  std::vector<HeaderTextFit> headerFits_;
  QFont headerFitFont_;
  // The colours of the body cells, kept apart from the cells: a banded grid
  // would otherwise keep a cell for every coloured place. Row by row over the
  // body, laid out for backColumns_ columns; short where the last cells have
  // no colour.
  std::vector<QVariant> backs_;
  int backColumns_ = 0;
  // Lays the colours out again after the body changed its size.
  void fitBackgrounds();
  // Where a body cell's colour stands in backs_.
  size_t backIndex(int modelRow, int modelCol) const;
  static constexpr size_t kBrushesKept = 16;
  std::vector<std::pair<QColor, QVariant>> brushes_;
};

} // namespace kt36::platform

namespace kt36::platform {

// ---------------------------------------------------------------------------
// Floating editors: a text box or list laid over a grid cell while the cell
// is edited.

// Puts the editor over the cell, as high as the cell unless `height` is given
// (lists keep their own height). The editor is a child of any widget of the
// grid's window. Only the part over the grid's scrolling area shows: an
// editor whose cell went under the header or the fixed columns, or out of the
// grid, goes out of sight with it, and comes back with it, its text untouched.
void placeEditorOverCell(QWidget *editor, const FlexGrid *grid, int row, int col, int height = 0);

// Calls `follow` after anything that moves the cells of a watched grid:
// scrolling (wheel, scroll bar, keys), a new size, a column or row resized,
// the grid shown or hidden. The call waits for the event loop, so that it
// comes after the layout that caused it, runs once for a burst of changes,
// and never reaches a window that is being destroyed. `follow` typically puts
// each open editor back with placeEditorOverCell.
class EditorCellFollower : public QObject {
public:
  EditorCellFollower(QObject *parent, std::function<void()> follow);
  void watch(FlexGrid *grid);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void schedule();
  std::function<void()> follow_;
  bool pending_ = false;
};

} // namespace kt36::platform
