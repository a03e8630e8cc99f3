#include "mainwin/frmMain.h"

#include "core/FrmLanguage.h"
#include "core/formhelpers.h"
#include "core/formlanguage.h"
#include "core/packedpicture.h"
#include "core/state.h"
#include "core/tables.h"
#include "core/uihooks.h"
#include "mainwin/channelgrid_format.h"
#include "mainwin/layout.h"
#include "mainwin/placement.h"
#include "mainwin/splitterstrip.h"
#include "mainwin/tree.h"
#include "mainwin/windowtexts.h"
#include "platform/dropdownlist.h"
#include "platform/keyedstatusbar.h"
#include "platform/keyedtoolbar.h"
#include "platform/keyedtree.h"
#include "platform/qtgrid.h"
#include "platform/textbox.h"
#include "platform/warmup.h"
#include "platform/windowframe.h"

#include <QAction>
#include <QFrame>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLinearGradient>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QScreen>

#include <algorithm>

namespace kt36::mainwin {

namespace {

// Splitter strip width in pixels (the strip is transparent; only the cursor
// shows where it is).
constexpr int kSplitterStripPixels = 5;

// The grid's column width where the form sets none (twips).
constexpr int kTextColumnWidth = 1140;

QAction *addMenuItem(QMenu *menu, int captionId, const QKeySequence &shortcut = {}) {
  QAction *action = menu->addAction(QString());
  setLangId(action, captionId);
  if (!shortcut.isEmpty())
    action->setShortcut(shortcut);
  return action;
}

QMenu *addTopMenu(QMenuBar *bar, int captionId) {
  QMenu *menu = bar->addMenu(QString());
  setLangId(menu, captionId);
  // Every separator line is drawn, also two that adjoin where an item between
  // them is hidden (the File menu's print item).
  menu->setSeparatorsCollapsible(false);
  return menu;
}

// The menu bar in its order: each menu with its caption's language text id
// and its items (caption id 0: a separator line).
struct MenuItemPlan {
  QAction *frmMain::*action;
  int captionId;
  QKeySequence shortcut = {};
};
struct MenuPlan {
  QMenu *frmMain::*menu;
  int captionId;
  std::vector<MenuItemPlan> items;
};

const std::vector<MenuPlan> &menuPlan() {
  static const std::vector<MenuPlan> plan = {
      {&frmMain::mnuFile,
       1000,
       {{&frmMain::mnuFileNew, 1001, QKeySequence(Qt::CTRL | Qt::Key_N)},
        {&frmMain::mnuFileOpen, 1002, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {&frmMain::mnuFileSave, 1003, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {&frmMain::mnuFileSaveAs, 1004},
        {&frmMain::mnuFileBar0, 0},
        {&frmMain::mnuFilePrint, 1005},
        {&frmMain::mnuFileBar1, 0},
        {&frmMain::mnuFileExit, 1006}}},
      {&frmMain::MnuModel, 1060, {{&frmMain::MnuModelInfo, 1061}}},
      {&frmMain::mnuEdit,
       1010,
       {{&frmMain::mnuEditCH, 1011},
        {&frmMain::MnuViewSetMode, 1021},
        {&frmMain::MnuViewRadio, 1022},
        {&frmMain::MnuViewDTMF, 1023},
        {&frmMain::MnuView2Tone, 1024},
        {&frmMain::MnuView5Tone, 1025},
        {&frmMain::MnuViewScan, 2401},
        {&frmMain::MnuViewAlert, 2601},
        {&frmMain::MnuCommBook, 1804},
        {&frmMain::MnuEMg, 1028},
        {&frmMain::mnuTestData, 8001},
        {&frmMain::mnuEditBar0, 0},
        {&frmMain::MnuCHBatch, 1029}}},
      {&frmMain::MnuSet,
       1030,
       {{&frmMain::MnuSetCom, 1031},
        {&frmMain::MnuSetLanguage, 1032},
        {&frmMain::MnuSetInit, 1033}}},
      {&frmMain::mnuPro,
       1040,
       {{&frmMain::mnuProRead, 1041},
        {&frmMain::MnuProWrite, 1042},
        {&frmMain::MnuProPassWord, 1043}}},
      {&frmMain::MnuView,
       1020,
       {{&frmMain::MnuViewToolBar, 1026}, {&frmMain::MnuViewStatusBar, 1027}}},
      {&frmMain::MnuHelp, 1050, {{&frmMain::MnuHelpContent, 1051}, {&frmMain::MnuHelpAbout, 1052}}},
  };
  return plan;
}

// The toolbar in its order: each button's key, picture and tooltip text id
// (0: no tooltip); an empty key is a separator.
struct ToolbarButtonPlan {
  const char *key;
  const char *picture;
  int tipId;
};
constexpr ToolbarButtonPlan kToolbarPlan[] = {
    {"", "", 0},
    {"TNewFile", "newfile", 1001},
    {"TOpenFile", "openfile", 1002},
    {"TSaveFile", "savefile", 1003},
    {"", "", 0},
    {"TCommRead", "commread", 1041},
    {"TCommPort", "commport", 0},
    {"TCommWrite", "commwrite", 1042},
    {"", "", 0},
    {"TAbout", "about", 1052},
};

// The background picture: a soft vertical gradient over the client area,
// painted as a brush where it shows (a small picture scaled to the window
// cost most of the first frame).
class BackgroundPicture : public QWidget {
public:
  explicit BackgroundPicture(QWidget *parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

protected:
  void paintEvent(QPaintEvent *event) override {
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor(236, 241, 248));
    gradient.setColorAt(1, QColor(200, 212, 230));
    painter.fillRect(event->rect(), gradient);
  }
};

// A toolbar picture shipped with the program (resources/icons/toolbar); the
// style's standard icons would be looked up in the desktop's icon themes,
// folder by folder, at every start. The @2x picture is taken on a
// high-density screen only.
QIcon toolbarIcon(const char *name) {
  QIcon icon;
  addPackedPicture(icon, QStringLiteral(":/toolbar/%1.argb").arg(QLatin1String(name)));
  return icon;
}

// The window whose methods the data services' hooks call.
frmMain *&hookOwner() {
  static frmMain *owner = nullptr;
  return owner;
}

} // namespace

frmMain::frmMain(QWidget *parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QStringLiteral("KT_36"));
  // The window's drawing surface is made while the window is built.
  const platform::WindowSurfacePreparation surface(this, placementFrame().size());
  createMenus();
  createControls();
  createEditors();
  connectGridEvents(kChannelGrid);
  connectChannelEditorEvents();
  connectFmEditorEvents();
  installUiHooks();
  Form_Load();
}

std::vector<int> frmMain::menuTextIds() {
  std::vector<int> ids;
  for (const MenuPlan &m : menuPlan()) {
    ids.push_back(m.captionId);
    for (const MenuItemPlan &item : m.items)
      if (item.captionId)
        ids.push_back(item.captionId);
  }
  return ids;
}

std::vector<int> frmMain::windowTextIds() {
  std::vector<int> ids = menuTextIds();
  for (const ToolbarButtonPlan &plan : kToolbarPlan)
    if (plan.tipId)
      ids.push_back(plan.tipId);
  for (int id : kChannelHeaderTextIds)
    if (id)
      ids.push_back(id);
  ids.insert(ids.end(),
             {kToneHeaderTextId, kDecodeHeaderTextId, kEncodeHeaderTextId, kFmFrequencyHeaderTextId,
              kRelationAndTextId, kRelationOrTextId, kPowerHighTextId, kPowerLowTextId,
              kNoToneTextId, kCustomToneTextId, kCaptionFileTextId});
  // Every node the tree can have: the DTMF flag and the factory mode may
  // bring theirs in later.
  for (const TreeNodeInfo &node : treeChildren(true, true))
    if (node.textId)
      ids.push_back(node.textId);
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

frmMain::~frmMain() {
  // The data services and the language dialog must not reach a window that
  // is gone; a newer window may have taken the hooks over already.
  if (hookOwner() == this) {
    ui::clearHooks();
    setMainWindowReLoadHook(nullptr);
    hookOwner() = nullptr;
  }
}

void frmMain::createMenus() {
  QMenuBar *bar = menuBar();
  for (const MenuPlan &m : menuPlan()) {
    QMenu *menu = addTopMenu(bar, m.captionId);
    this->*m.menu = menu;
    for (const MenuItemPlan &item : m.items)
      this->*item.action =
          item.captionId ? addMenuItem(menu, item.captionId, item.shortcut) : menu->addSeparator();
  }
  MnuViewToolBar->setCheckable(true);
  MnuViewStatusBar->setCheckable(true);

  // The scan dialog is kept but never offered.
  MnuViewScan->setVisible(false);

  auto route = [this](QAction *action, void (frmMain::*handler)()) {
    connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
  };
  route(mnuFileNew, &frmMain::mnuFileNew_Click);
  route(mnuFileOpen, &frmMain::mnuFileOpen_Click);
  connect(mnuFileSave, &QAction::triggered, this, [this] { mnuFileSave_Click(); });
  connect(mnuFileSaveAs, &QAction::triggered, this, [this] { mnuFileSaveAs_Click(); });
  route(mnuFilePrint, &frmMain::mnuFilePrint_Click);
  route(mnuFileExit, &frmMain::mnuFileExit_Click);
  route(MnuModelInfo, &frmMain::MnuModelInfo_Click);
  route(mnuEditCH, &frmMain::mnuEditCH_Click);
  route(MnuViewSetMode, &frmMain::MnuViewSetMode_Click);
  route(MnuViewRadio, &frmMain::MnuViewRadio_Click);
  route(MnuViewDTMF, &frmMain::MnuViewDTMF_Click);
  route(MnuView2Tone, &frmMain::MnuView2Tone_Click);
  route(MnuView5Tone, &frmMain::MnuView5Tone_Click);
  route(MnuViewScan, &frmMain::MnuViewScan_Click);
  route(MnuViewAlert, &frmMain::MnuViewAlert_Click);
  route(MnuCommBook, &frmMain::MnuCommBook_Click);
  route(MnuEMg, &frmMain::MnuEMg_Click);
  route(mnuTestData, &frmMain::mnuTestData_Click);
  route(MnuCHBatch, &frmMain::MnuCHBatch_Click);
  route(MnuSetCom, &frmMain::MnuSetCom_Click);
  route(MnuSetLanguage, &frmMain::MnuSetLanguage_Click);
  route(MnuSetInit, &frmMain::MnuSetInit_Click);
  route(mnuProRead, &frmMain::mnuProRead_Click);
  route(MnuProWrite, &frmMain::MnuProWrite_Click);
  route(MnuProPassWord, &frmMain::MnuProPassWord_Click);
  // Qt has already flipped the check mark when `triggered` arrives; the
  // commands flip it themselves.
  connect(MnuViewToolBar, &QAction::triggered, this, [this] {
    MnuViewToolBar->setChecked(!MnuViewToolBar->isChecked());
    MnuViewToolBar_Click();
  });
  connect(MnuViewStatusBar, &QAction::triggered, this, [this] {
    MnuViewStatusBar->setChecked(!MnuViewStatusBar->isChecked());
    MnuViewStatusBar_Click();
  });
  route(MnuHelpContent, &frmMain::MnuHelpContent_Click);
  route(MnuHelpAbout, &frmMain::MnuHelpAbout_Click);
}

void frmMain::createControls() {
  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("client"));
  setCentralWidget(client_);

  Image1 = new BackgroundPicture(client_);
  Image1->setObjectName(QStringLiteral("Image1"));

  tvTreeView = new platform::KeyedTree(client_);
  tvTreeView->setObjectName(QStringLiteral("tvTreeView"));
  tvTreeView->setHeaderHidden(true);
  connect(tvTreeView, &platform::KeyedTree::nodeClick, this,
          [this](const QString &key) { tvTreeView_NodeClick(key); });

  makeGrid(kChannelGrid);

  imgSplitter = new SplitterStrip(client_);
  imgSplitter->setObjectName(QStringLiteral("imgSplitter"));
  imgSplitter->setGeometry(platform::twipsToPixels(kInitialSplitterLeft), 0, kSplitterStripPixels,
                           100);
  connect(imgSplitter, &SplitterStrip::mouseDown, this,
          [this](double x, double y) { imgSplitter_MouseDown(x, y); });
  connect(imgSplitter, &SplitterStrip::mouseMove, this,
          [this](double x, double y) { imgSplitter_MouseMove(x, y); });
  connect(imgSplitter, &SplitterStrip::mouseUp, this,
          [this](double x, double y) { imgSplitter_MouseUp(x, y); });

  picSplitter = new QFrame(client_);
  picSplitter->setObjectName(QStringLiteral("picSplitter"));
  picSplitter->setAutoFillBackground(true);
  QPalette grey = picSplitter->palette();
  grey.setColor(QPalette::Window, QColor(128, 128, 128));
  picSplitter->setPalette(grey);
  picSplitter->hide();

  tbToolBar = new platform::KeyedToolBar(client_);
  tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
  for (const ToolbarButtonPlan &plan : kToolbarPlan) {
    if (!*plan.key) {
      tbToolBar->addSeparatorItem();
      continue;
    }
    QAction *button = tbToolBar->addButton(QString::fromLatin1(plan.key), toolbarIcon(plan.picture),
                                           plan.tipId ? QString::number(plan.tipId) : QString());
    if (plan.tipId)
      setLangTipId(button, plan.tipId);
  }
  connect(tbToolBar, &platform::KeyedToolBar::buttonClick, this,
          [this](const QString &key) { tbToolBar_ButtonClick(key); });

  sbStatusBar = new platform::KeyedStatusBar(client_);
  sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
  sbStatusBar->setSizeGripEnabled(false);
  sbStatusBar->addPanel(QStringLiteral("Status"), platform::PanelStyle::Text,
                        QStringLiteral("Status"), 1);
  sbStatusBar->addPanel(QStringLiteral("Date"), platform::PanelStyle::Date);
  sbStatusBar->addPanel(QStringLiteral("Time"), platform::PanelStyle::Time);

  setMinimumWidth(platform::twipsToPixels(kMinWindowWidth));
}

void frmMain::createEditors() {
  auto textBox = [this](const char *name, int maxBytes) {
    auto *box = new platform::TextBox(client_);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxBytes(maxBytes);
    box->hide();
    return box;
  };
  auto list = [this](const char *name) {
    auto *combo = new platform::DropDownList(client_);
    combo->setObjectName(QString::fromLatin1(name));
    combo->hide();
    return combo;
  };

  Text1 = textBox("Text1", 0);
  Text2 = textBox("Text2", 6);
  Combo1 = list("Combo1");

  TextFreRx = textBox("TextFreRx", 9);
  TextFreTx = textBox("TextFreTx", 9);
  TextName = textBox("TextName", 6);
  ComboStep = list("ComboStep");
  ComboWN = list("ComboWN");
  ComboPower = list("ComboPower");
  ComboDe_CTC_Type = list("ComboDe_CTC_Type");
  ComboDe_CTCSS = list("ComboDe_CTCSS");
  ComboDe_CDCSS = list("ComboDe_CDCSS");
  ComboEn_CTC_Type = list("ComboEn_CTC_Type");
  ComboEn_CTCSS = list("ComboEn_CTCSS");
  ComboEn_CDCSS = list("ComboEn_CDCSS");
  ComboOptSig = list("ComboOptSig");

  ComboCTCSS = list("ComboCTCSS");
  ComboDCS = list("ComboDCS");
  ComboDTMF = list("ComboDTMF");

  // The fixed items the lists are designed with; LoadShowList sets the items
  // that follow the language.
  for (auto *type : {ComboDe_CTC_Type, ComboEn_CTC_Type}) {
    type->AddItem(QString());
    for (const QString &text : kToneTypeFixedTexts)
      type->AddItem(text);
  }
  for (auto *tones : {ComboDe_CTCSS, ComboEn_CTCSS})
    tones->AddItems(CtcssToneTexts());
  ComboOptSig->AddItem(QString());
  ComboOptSig->AddItem(QStringLiteral("DTMF"));
}

platform::FlexGrid *frmMain::makeGrid(int index) {
  static constexpr int kRows[3] = {kChannelGridRows, kGrid1Rows, kFmGridRows};
  static constexpr int kCols[3] = {kChannelGridCols, kGrid1Cols, kFmGridCols};
  // A grid sizes its rows by the font it is made with. The grids made with
  // the window are made before the language's font is applied to it, so a
  // grid made later is made in that font too, and takes the window's font
  // once it is placed, as they did when the language's font was applied.
  auto *grid = new platform::FlexGrid;
  grid->setParent(client_);
  grid->setObjectName(QStringLiteral("MSFlexGrid1_%1").arg(index));
  grid->setRows(kRows[index]);
  grid->setCols(kCols[index]);
  MSFlexGrid1.grids_.at(static_cast<size_t>(index)) = grid;
  return grid;
}

platform::FlexGrid *frmMain::GridArray::operator[](int index) const {
  if (!ifMade(index))
    owner_->makeLateGrid(index);
  return grids_[static_cast<size_t>(index)];
}

void frmMain::makeLateGrid(int index) {
  platform::FlexGrid *grid = makeGrid(index);
  // Hidden until the tree shows it; among the controls where it would have
  // been made with the window: over the channel grid, under everything made
  // after the grids, next to the channel grid in the focus order.
  grid->hide();
  grid->stackUnder(imgSplitter);
  QWidget::setTabOrder(MSFlexGrid1.ifMade(kChannelGrid), grid);
  connectGridEvents(index);
  connectFmGridEvents(index);
  formatGrid(index);
  showLateGridFixedContent(index);
  if (index == kFmGrid)
    ReShowRadioListByData();
  placeLateGrid(index);
}

void frmMain::connectGridEvents(int i) {
  platform::FlexGrid *grid = MSFlexGrid1[i];
  connect(grid, &platform::FlexGrid::enterCell, this, [this, i] { MSFlexGrid1_EnterCell(i); });
  connect(grid, &platform::FlexGrid::click, this, [this, i] { MSFlexGrid1_Click(i); });
  connect(grid, &platform::FlexGrid::dblClick, this, [this, i] { MSFlexGrid1_DblClick(i); });
  connect(grid, &platform::FlexGrid::keyPress, this,
          [this, i](int &keyAscii) { MSFlexGrid1_KeyPress(i, keyAscii); });
  connect(grid, &platform::FlexGrid::keyDown, this,
          [this, i](int &keyCode, int shift) { MSFlexGrid1_KeyDown(i, keyCode, shift); });
}

void frmMain::installUiHooks() {
  hookOwner() = this;
  ui::Hooks &h = ui::hooks();
  h.reShowGrid = [this](int index, int row, int col) { ReShowGrid(index, row, col); };
  h.reShowListByData = [this] { ReShowListByData(); };
  h.reShowRadioListByData = [this] { ReShowRadioListByData(); };
  h.offerSaveBeforeNewData = [this] { return offerSaveBeforeNewData(); };
  // The tree is rebuilt after each identity reply of the radio, which may have
  // raised a feature flag; the menus follow the flags at the same moment.
  h.loadShowTree = [this] {
    ShowFeatureMenus();
    LoadShowTree();
  };
  setMainWindowReLoadHook([this] { Form_ReLoad(); });
}

// ---- Load -----------------------------------------------------------------

void frmMain::Form_Load() {
  IsLoaded = kFalse;
  IsComboSetting = kFalse;

  const ProgramState &s = state();
  mnuTestData->setVisible(s.FactoryTestMode != 0);
  MnuHelpContent->setVisible(s.HelpAvailable != 0);
  mnuFilePrint->setVisible(s.PrintAvailable != 0);
  MnuView2Tone->setVisible(false);
  ShowFeatureMenus();

  picSplitter->raise();
  Image1->lower();

  ApplyFormLanguage(this);

  MnuViewToolBar->setChecked(true);
  MnuViewStatusBar->setChecked(true);

  restorePlacement();
  fillLookupLists();
  formatGrid(kChannelGrid); // the other grids are formatted when they are made

  DisableTextMenu(Text1);
  DisableTextMenu(Text2);

  LoadShowTree();
  ShowListByData();

  // The window opens on the channel grid with channel "1" current, so the
  // Edit commands act on a channel from the start.
  showOnlyGrid(kChannelGrid);
  MSFlexGrid1[kChannelGrid]->setCurrentCell(kFirstShownSlot, 1);
  SizeControls(splitterLeft());

  IsLoaded = kTrue;
}

void frmMain::Form_ReLoad() {
  ApplyFormLanguage(this);
  LoadShowTree();
  ShowListByData();
}

void frmMain::ShowFeatureMenus() {
  MnuView5Tone->setVisible(false);
  MnuViewDTMF->setVisible(state().RadioFeatureFlags[2] != 0);
}

QRect frmMain::placementFrame() {
  const QScreen *primary = QGuiApplication::primaryScreen();
  const QRect primaryRect = primary ? primary->geometry() : QRect(0, 0, 1024, 768);
  return resolvePlacement(readStoredPlacement(), primaryRect, screenAreas());
}

void frmMain::restorePlacement() {
  const QRect frame = placementFrame();
  restoredFrame_ = frame;
  shownFrame_.reset();
  if (isUsableFrame(frame, screenAreas()))
    shownFrame_ = frame;
  placementPending_ = true;
  frameFitsLeft_ = kFrameFits;
  move(frame.topLeft());
  resize(frame.size());
}

void frmMain::fillLookupLists() {
  ComboCTCSS->Clear();
  ComboCTCSS->AddItems(CtcssToneTexts());
  ComboDCS->Clear();
  ComboDCS->AddItems(DcsCodeTexts());
  ComboDTMF->Clear();
  ComboDTMF->AddItems(kDtmfLookupTexts);
  ComboCTCSS->hide();
  ComboDCS->hide();
  ComboDTMF->hide();
}

void frmMain::formatGrid(int index) {
  platform::FlexGrid *grid = MSFlexGrid1[index];
  for (int col = 0; col < grid->Cols(); ++col)
    grid->setColAlignment(col, platform::GridAlign::CenterCenter);
  grid->setColWidth(0, static_cast<int>(kLabelColumnWidth));
  if (index != kChannelGrid)
    return;
  platform::FlexGrid *channels = grid;
  // The columns without a width of their own are as wide as a frequency.
  for (int col : {1, 2, 3, 4, 10, 11, 12})
    channels->setColWidth(col, kTextColumnWidth);
  channels->setRowHeight(0, 500);
  // Channel "0" exists in the data but is never shown.
  channels->setRowHeight(kSlotHiddenChannel, 0);
  channels->setColWidth(5, 1500);
  channels->setColWidth(6, 0);
  channels->setColWidth(7, 1200);
  channels->setColWidth(8, 1400);
  channels->setColWidth(9, 1400);
}

} // namespace kt36::mainwin
