// Layout of the main window, the splitter drag, the window's placement and
// the steps that run when it closes.

#include "mainwin/frmMain.h"

#include "core/datafiles.h"
#include "core/formhelpers.h"
#include "core/langtext.h"
#include "core/messagetexts.h"
#include "core/startup.h"
#include "mainwin/channelgrid_format.h"
#include "mainwin/layout.h"
#include "mainwin/placement.h"
#include "mainwin/splitterstrip.h"
#include "platform/keyedstatusbar.h"
#include "platform/keyedtoolbar.h"
#include "platform/keyedtree.h"
#include "platform/msgbox.h"
#include "platform/qtgrid.h"
#include "platform/textbox.h"
#include "platform/windowframe.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace kt36::mainwin {

namespace {

int px(double twips) {
  return platform::twipsToPixels(twips);
}
double tw(int pixels) {
  return platform::pixelsToTwips(pixels);
}

QRect toPixels(const QRectF &twips) {
  return QRect(px(twips.left()), px(twips.top()), std::max(0, px(twips.width())),
               std::max(0, px(twips.height())));
}

// Puts an editor over the grid's current cell.
void placeOverCurrentCell(QWidget *editor, const platform::FlexGrid *grid) {
  const QRect cell = grid->cellRect(grid->Row(), grid->Col());
  editor->setGeometry(QRect(grid->geometry().topLeft() + cell.topLeft(), cell.size()));
}

constexpr int kLastColumn[3] = {kChannelGridCols - 1, 2, 1};

} // namespace

QRect frmMain::outerFrame() const {
  const std::optional<QMargins> frame = platform::windowFrames().frameMargins(*this);
  return geometry().marginsAdded(frame.value_or(QMargins()));
}

double frmMain::splitterLeft() const {
  return tw(imgSplitter->x());
}

void frmMain::alignBars() {
  const int width = client_->width();
  if (!tbToolBar->isHidden())
    tbToolBar->setGeometry(0, 0, width, tbToolBar->sizeHint().height());
  if (!sbStatusBar->isHidden()) {
    const int height = sbStatusBar->sizeHint().height();
    sbStatusBar->setGeometry(0, client_->height() - height, width, height);
  }
}

double frmMain::otherColumnsWidth(int index) const {
  const platform::FlexGrid *grid = MSFlexGrid1[index];
  double others = tw(2 * grid->frameWidth() +
                     grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid));
  for (int col = 0; col < kLastColumn[index]; ++col)
    others += grid->ColWidth(col);
  return others;
}

void frmMain::placeGrid(int index, const LayoutResult &out) {
  platform::FlexGrid *grid = MSFlexGrid1[index];
  grid->setGeometry(toPixels(out.grids[index]));
  if (out.lastColumnWidth[index])
    grid->setColWidth(kLastColumn[index], static_cast<int>(*out.lastColumnWidth[index]));
}

void frmMain::placeLateGrid(int index) {
  if (!lastLayout_)
    return; // the window's first layout places it
  LayoutInput in = *lastLayout_;
  in.otherColumnsWidth[index] = otherColumnsWidth(index);
  placeGrid(index, computeLayout(in));
}

void frmMain::SizeControls(double x) {
  // The client area follows the window at once, also before the window is
  // shown (a hidden window gets its resize events only when it is shown).
  if (QLayout *frame = layout()) {
    frame->invalidate();
    frame->activate();
  }
  alignBars();

  LayoutInput in;
  in.splitterX = x;
  in.windowWidth = tw(outerFrame().width());
  in.clientWidth = tw(client_->width());
  in.clientHeight = tw(client_->height());
  in.toolbarVisible = !tbToolBar->isHidden();
  in.toolbarTop = tw(tbToolBar->y());
  in.toolbarHeight = tw(tbToolBar->height());
  in.statusBarVisible = !sbStatusBar->isHidden();
  in.statusBarHeight = tw(sbStatusBar->height());
  in.splitterWidth = tw(imgSplitter->width());
  for (int i = 0; i < 3; ++i)
    if (MSFlexGrid1.ifMade(i))
      in.otherColumnsWidth[i] = otherColumnsWidth(i);
  // A grid made later is laid out as this layout would have laid it out.
  lastLayout_ = in;

  const LayoutResult out = computeLayout(in);
  Image1->setGeometry(toPixels(out.image));
  tvTreeView->setGeometry(toPixels(out.tree));
  imgSplitter->setGeometry(toPixels(out.splitter));
  for (int i = 0; i < 3; ++i)
    if (MSFlexGrid1.ifMade(i))
      placeGrid(i, out);
  if (!Text1->isHidden())
    placeOverCurrentCell(Text1, MSFlexGrid1[kUnusedGrid]);
  if (!Text2->isHidden())
    placeOverCurrentCell(Text2, MSFlexGrid1[kFmGrid]);
}

void frmMain::Form_Resize() {
  const int minimum = px(kMinWindowWidth);
  const QRect frame = outerFrame();
  if (frame.width() < minimum && !isMinimized()) {
    resize(width() + (minimum - frame.width()), height());
    return; // the resize that follows lays the window out
  }
  SizeControls(splitterLeft());
}

void frmMain::resizeEvent(QResizeEvent *event) {
  QMainWindow::resizeEvent(event);
  Form_Resize();
  noteShownFrame();
  scheduleFrameFit();
}

void frmMain::moveEvent(QMoveEvent *event) {
  QMainWindow::moveEvent(event);
  noteShownFrame();
  scheduleFrameFit();
}

void frmMain::noteShownFrame() {
  if (!isVisible() || isMinimized())
    return;
  const QRect frame = outerFrame();
  if (isUsableFrame(frame, screenAreas()))
    shownFrame_ = frame;
}

std::optional<QRect> frmMain::frameToStore() const {
  const QRect frame = outerFrame();
  if (isUsableFrame(frame, screenAreas()))
    return frame;
  return shownFrame_;
}

void frmMain::showEvent(QShowEvent *event) {
  QMainWindow::showEvent(event);
  noteShownFrame();
  // The stored rectangle is the frame's, but the window manager frames the
  // window some time after it is shown, at a moment nothing tells before:
  // the fit waits for whatever tells that the frame has come.
  if (placementPending_ && !frameWatch_)
    frameWatch_ = platform::windowFrames().watchFrames([this] { scheduleFrameFit(); });
  scheduleFrameFit();
}

void frmMain::scheduleFrameFit() {
  if (!placementPending_ || frameFitQueued_ || !isVisible())
    return;
  // Once the event that brought the news has been handled.
  frameFitQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    frameFitQueued_ = false;
    fitRestoredFrame();
  });
}

void frmMain::fitRestoredFrame() {
  // A minimised or maximised window has the size its state gives it; the fit
  // waits until it is back in its own.
  if (!placementPending_ || !isVisible() ||
      (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
    return;
  const std::optional<QMargins> frame = platform::windowFrames().frameMargins(*this);
  if (!frame)
    return;
  // The window inside the frame, set as such: Qt takes a window's frame into
  // its idea of the window's place only when the window moves, and a window
  // manager that frames the window where it stands does not move it.
  const QRect window = restoredFrame_.marginsRemoved(*frame);
  // Done once the window stands there. A window manager that keeps it
  // elsewhere has its way after a few tries.
  if (geometry() == window || frameFitsLeft_ <= 0) {
    placementPending_ = false;
    frameWatch_.reset();
    return;
  }
  // The frame taken out of the size, so that the window does not grow by its
  // frame at every start, and the frame, not the window inside it, put where
  // it was: wherever the window manager framed the window, and whatever size
  // it gave it meanwhile. What the window manager makes of it comes back as
  // a move or a resize, and is looked at again.
  --frameFitsLeft_;
  setGeometry(window);
}

// ---- Splitter ---------------------------------------------------------------

void frmMain::imgSplitter_MouseDown(double /*x*/, double /*y*/) {
  const QRect strip = imgSplitter->geometry();
  picSplitter->setGeometry(strip.left(), strip.top(), strip.width() / 2,
                           std::max(0, strip.height() - px(kDragBarShortening)));
  picSplitter->show();
  picSplitter->raise();
  IsSplitterMoving = -1;
}

void frmMain::imgSplitter_MouseMove(double x, double /*y*/) {
  if (!IsSplitterMoving)
    return;
  const double left = dragBarLeft(splitterLeft(), x, tw(outerFrame().width()));
  picSplitter->move(px(left), picSplitter->y());
}

void frmMain::imgSplitter_MouseUp(double /*x*/, double /*y*/) {
  SizeControls(tw(picSplitter->x()));
  picSplitter->hide();
  IsSplitterMoving = 0;
}

// ---- Closing ------------------------------------------------------------------

bool frmMain::offerSaveBeforeClose() {
  // A text still open in a grid editor (channel or FM) belongs to the data
  // being closed.
  commitPendingEdits();
  return saveOfferLetsGoOn(messageText(MessageText::SaveOffer));
}

void frmMain::closeEvent(QCloseEvent *event) {
  if (unloaded_) {
    event->accept();
    return;
  }
  // While a radio operation runs, the window stays, as Exit is refused then:
  // the operation ends its session with the radio itself, which a program
  // ending under it would leave in programming mode.
  if (refusedWhileRadioBusy()) {
    event->ignore();
    return;
  }
  if (!offerSaveBeforeClose()) {
    event->ignore();
    return;
  }
  Form_Unload();
  event->accept();
}

void frmMain::Form_Unload() {
  if (unloaded_)
    return;
  unloaded_ = true;

  RestoreTextMenu(Text1);
  RestoreTextMenu(Text2);

  // Every other window goes with the main window, the newest first.
  const QWidgetList windows = QApplication::topLevelWidgets();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it)
    if (*it != this && (*it)->isVisible())
      (*it)->close();

  // A minimised window keeps the placement of the previous close. A frame
  // the next start could not show usable (a window closed before the window
  // manager had placed it: 1 x 1 pixels, or its title bar above the screen)
  // is not what the user saw: the last frame the window was shown in is
  // stored instead, or nothing when there was none.
  if (!isMinimized())
    if (const std::optional<QRect> frame = frameToStore())
      writeStoredPlacement(*frame);

  // The flags only reach the file when it can be written; closing goes on
  // either way.
  SaveFeatureFlags();
}

} // namespace kt36::mainwin
