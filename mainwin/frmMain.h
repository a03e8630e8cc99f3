#pragma once

// The main window: menus, toolbar, status bar, the navigation tree and the
// three grids (channels, an unused one, FM radio), with the in-place editors
// that the grids open. Every other window is a modal dialog opened from here
// through the dialog launcher.
//
// The class is spread over several files, one per concern:
//   frmMain.cpp           controls, load, re-labelling, menu visibility
//   frmMain_grids.cpp     grid content and refreshes
//   frmMain_tree.cpp      navigation tree
//   frmMain_layout.cpp    layout, splitter, placement, closing
//   frmMain_edit.cpp      in-place editing of the channel grid
//   frmMain_fmedit.cpp    editing of the FM grid
//   frmMain_clipboard.cpp channel clipboard keys
//   frmMain_file.cpp      file commands
//   frmMain_commands.cpp  menu, toolbar and dialog commands

#include "core/records.h"
#include "mainwin/layout.h"
#include "platform/shown.h"

#include <QMainWindow>
#include <QRect>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QFrame;
class QMenu;
class QWidget;

namespace kt36::platform {
class DropDownList;
class EditorCellFollower;
class FlexGrid;
class FrameWatch;
class KeyedStatusBar;
class KeyedToolBar;
class KeyedTree;
class TextBox;
} // namespace kt36::platform

namespace kt36::mainwin {

// The window's flags (IsLoaded, IsComboSetting ...) hold -1 for true and 0 for
// false.
inline constexpr int16 kTrue = -1;
inline constexpr int16 kFalse = 0;

class SplitterStrip;
enum class DialogId;

class frmMain : public QMainWindow {
  Q_OBJECT
public:
  // Builds every control and runs Form_Load; the window is not shown.
  explicit frmMain(QWidget *parent = nullptr);
  ~frmMain() override;

  // ---- Grid indexes ------------------------------------------------------
  static constexpr int kChannelGrid = 0;
  static constexpr int kUnusedGrid = 1;
  static constexpr int kFmGrid = 2;

  // ---- Form state flags (16-bit booleans, true = -1) ----------------------
  int16 IsLoaded = 0;
  int16 IsFilling = 0;
  int16 IsSplitterMoving = 0;
  int16 IsComboSetting = 0;

  // ---- FM grid editing state ---------------------------------------------
  int16 FmGridRow = 0;
  int16 FmGridCol = 0;
  std::array<int16, 2> FmGridLastCell{}; // row, column; (0, 0) before the first placement

  // ---- Menus ---------------------------------------------------------------
  // The language text ids of the menu bar: every menu's caption and every
  // item's. A language file that lacks one of them cannot serve the window.
  static std::vector<int> menuTextIds();
  // Every language text id the window shows: menus, toolbar tips, column
  // headers, cell texts, tree nodes and the caption's label. A language file
  // without one of them cannot serve the window.
  static std::vector<int> windowTextIds();
  QMenu *mnuFile = nullptr;
  QAction *mnuFileNew = nullptr;
  QAction *mnuFileOpen = nullptr;
  QAction *mnuFileSave = nullptr;
  QAction *mnuFileSaveAs = nullptr;
  QAction *mnuFileBar0 = nullptr;
  QAction *mnuFilePrint = nullptr;
  QAction *mnuFileBar1 = nullptr;
  QAction *mnuFileExit = nullptr;
  QMenu *MnuModel = nullptr;
  QAction *MnuModelInfo = nullptr;
  QMenu *mnuEdit = nullptr;
  QAction *mnuEditCH = nullptr;
  QAction *MnuViewSetMode = nullptr;
  QAction *MnuViewRadio = nullptr;
  QAction *MnuViewDTMF = nullptr;
  QAction *MnuView2Tone = nullptr;
  QAction *MnuView5Tone = nullptr;
  QAction *MnuViewScan = nullptr;
  QAction *MnuViewAlert = nullptr;
  QAction *MnuCommBook = nullptr;
  QAction *MnuEMg = nullptr;
  QAction *mnuTestData = nullptr;
  QAction *mnuEditBar0 = nullptr;
  QAction *MnuCHBatch = nullptr;
  QMenu *MnuSet = nullptr;
  QAction *MnuSetCom = nullptr;
  QAction *MnuSetLanguage = nullptr;
  QAction *MnuSetInit = nullptr;
  QMenu *mnuPro = nullptr;
  QAction *mnuProRead = nullptr;
  QAction *MnuProWrite = nullptr;
  QAction *MnuProPassWord = nullptr;
  QMenu *MnuView = nullptr;
  QAction *MnuViewToolBar = nullptr;
  QAction *MnuViewStatusBar = nullptr;
  QMenu *MnuHelp = nullptr;
  QAction *MnuHelpContent = nullptr;
  QAction *MnuHelpAbout = nullptr;

  // ---- Controls ------------------------------------------------------------
  platform::KeyedToolBar *tbToolBar = nullptr;
  platform::KeyedStatusBar *sbStatusBar = nullptr;
  platform::KeyedTree *tvTreeView = nullptr;
  SplitterStrip *imgSplitter = nullptr; // the strip the user drags
  QFrame *picSplitter = nullptr;        // the grey bar shown while dragging
  QWidget *Image1 = nullptr;            // background picture
  // The grids, by index. The channel grid is made with the window. The other
  // two, which most sessions never show, are made when first asked for, and
  // come up as they would stand had they been made with it: same cells,
  // colours, texts of the data and language in force, current cell, size.
  class GridArray {
  public:
    explicit GridArray(frmMain *owner) : owner_(owner) {}
    platform::FlexGrid *operator[](int index) const;
    // The grid when it has been made, else nullptr (nothing is made).
    platform::FlexGrid *ifMade(int index) const { return grids_.at(static_cast<size_t>(index)); }

  private:
    friend class frmMain;
    frmMain *owner_;
    // Making a grid on demand changes no state a reader sees.
    mutable std::array<platform::FlexGrid *, 3> grids_{};
  };
  GridArray MSFlexGrid1{this};

  // Editors of grid 1 (never shown) and of the FM grid.
  platform::TextBox *Text1 = nullptr;
  platform::TextBox *Text2 = nullptr;
  // The hidden step list the step editor is filled from.
  platform::DropDownList *Combo1 = nullptr;

  // Cell editors of the channel grid.
  platform::TextBox *TextFreRx = nullptr;
  platform::TextBox *TextFreTx = nullptr;
  platform::TextBox *TextName = nullptr;
  platform::DropDownList *ComboStep = nullptr;
  platform::DropDownList *ComboWN = nullptr;
  platform::DropDownList *ComboPower = nullptr;
  platform::DropDownList *ComboDe_CTC_Type = nullptr;
  platform::DropDownList *ComboDe_CTCSS = nullptr;
  platform::DropDownList *ComboDe_CDCSS = nullptr;
  platform::DropDownList *ComboEn_CTC_Type = nullptr;
  platform::DropDownList *ComboEn_CTCSS = nullptr;
  platform::DropDownList *ComboEn_CDCSS = nullptr;
  platform::DropDownList *ComboOptSig = nullptr;

  // Hidden lookup lists: the item index is the stored value. The grid and
  // printing show a channel's tones through ChannelToneText (core/tables.h),
  // whose texts ComboCTCSS and ComboDCS hold.
  platform::DropDownList *ComboCTCSS = nullptr;
  platform::DropDownList *ComboDCS = nullptr;
  platform::DropDownList *ComboDTMF = nullptr;

  // The data-file dialog's filter ("Data File (*.dat)|*.dat").
  QString dlgCommonDialogFilter;

  // ---- Load and re-labelling -------------------------------------------------
  void Form_Load();
  void Form_ReLoad();
  // Menu items that depend on the installation and the radio's features.
  // Called at load and after each identity reply of the radio.
  void ShowFeatureMenus();

  // ---- Grids -----------------------------------------------------------------
  void ShowListByData();
  void InitShowListContent();
  void LoadShowList();
  void ReShowListByData();
  // The window caption: model, band plan and the data file's path.
  void showCaption();
  void ReShowRadioListByData();
  // One row of grid 0 (Row = slot) or of grid 2 (Row = FM row); any other
  // Index does nothing. Col is ignored.
  void ReShowGrid(int Index, int Row, int Col = 0);

  // ---- Tree ------------------------------------------------------------------
  void LoadShowTree();
  void tvTreeView_NodeClick(const QString &key);
  // Shows one of the grids and hides the other two.
  void showOnlyGrid(int index);

  // ---- Layout ----------------------------------------------------------------
  // Lays every control out for a splitter at x (twips); x is clamped.
  void SizeControls(double x);
  void imgSplitter_MouseDown(double x, double y);
  void imgSplitter_MouseMove(double x, double y);
  void imgSplitter_MouseUp(double x, double y);
  // The splitter strip's left edge, twips.
  double splitterLeft() const;
  // The window with its frame, as the window system tells of the frame now.
  // (Qt keeps a window's frame as it first learnt it, which on X11 can be
  // that of a frame the window manager was still building.)
  QRect outerFrame() const;

  // ---- Channel grid editing (in-place editors) -------------------------------
  void MSFlexGrid1_DblClick(int Index);
  void MSFlexGrid1_EnterCell(int Index);
  void MSFlexGrid1_Click(int Index);
  void MSFlexGrid1_KeyPress(int Index, int &KeyAscii);
  void MSFlexGrid1_KeyDown(int Index, int &KeyCode, int Shift);
  // Commits and hides whichever channel-grid editor is open.
  void SaveOldData();
  // Commits the FM editor when Index is 2.
  void SaveOldGridData(int Index);
  // Hides the channel-grid editors without storing what they hold.
  void hideChannelEditors();
  // Hides the FM editor without storing what it holds.
  void hideFmEditor();
  // Cell entry (and click) of grid 1 and of the FM grid: commits the FM
  // editor and moves it onto the entered cell.
  void FmGrid_EnterCell(int Index);
  // Events of the FM editor.
  void Text2_GotFocus();
  void Text2_KeyPress(int &KeyAscii);
  void Text2_KeyDown(int &KeyCode, int Shift);
  // Stores whatever a grid editor holds: before a save, a new or opened file,
  // a radio transfer, any dialog, and closing.
  void commitPendingEdits();
  // Hides every grid editor without storing: the whole data are being
  // replaced, so what an editor holds belongs to the data that go.
  void dropPendingEdits();

  // ---- Radio -------------------------------------------------------------------
  void ReadRMGDataFromRadio();
  // The commands a running radio operation refuses (the radio commands, the
  // port, the password, the model and the file commands, in the menus, the
  // toolbar and the tree) are disabled while it runs.
  void enableRadioGuardedCommands(bool enabled);

  // ---- Commands --------------------------------------------------------------
  void mnuFileNew_Click();
  void MnuSetInit_Click();
  void mnuFileOpen_Click();
  // True when the data were written.
  bool mnuFileSave_Click();
  bool mnuFileSaveAs_Click();
  void mnuFileExit_Click();
  void mnuFilePrint_Click();
  void MnuModelInfo_Click();
  void mnuEditCH_Click();
  void MnuViewSetMode_Click();
  void MnuViewRadio_Click();
  void MnuViewDTMF_Click();
  void MnuView2Tone_Click();
  void MnuView5Tone_Click();
  void MnuViewScan_Click();
  void MnuViewAlert_Click();
  void MnuCommBook_Click();
  void MnuEMg_Click();
  void mnuTestData_Click();
  void MnuCHBatch_Click();
  void MnuSetCom_Click();
  void MnuSetLanguage_Click();
  void mnuProRead_Click();
  void MnuProWrite_Click();
  void MnuProPassWord_Click();
  void MnuViewToolBar_Click();
  void MnuViewStatusBar_Click();
  void MnuHelpContent_Click();
  void MnuHelpAbout_Click();
  void tbToolBar_ButtonClick(const QString &key);

  // ---- Closing -------------------------------------------------------------
  // The steps that run when the window closes: context menus back, the other
  // windows closed, placement and feature flags saved.
  void Form_Unload();
  // Offers to save changed data before the window closes. False when the
  // window is to stay open.
  bool offerSaveBeforeClose();

protected:
  void resizeEvent(QResizeEvent *event) override;
  void moveEvent(QMoveEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

private:
  void createMenus();
  void createControls();
  void createEditors();
  // Makes grid `index` as a child of the client area, sized, not yet wired.
  platform::FlexGrid *makeGrid(int index);
  // The grid's width in twips apart from its last column, which takes the
  // rest of the grid's width.
  double otherColumnsWidth(int index) const;
  void placeGrid(int index, const LayoutResult &out);
  // Places a grid made after the last layout as that layout would have.
  void placeLateGrid(int index);
  // Makes one of the grids made on demand and brings it up to date.
  void makeLateGrid(int index);
  // The grid's events: the ones every grid has, then the FM editor's.
  void connectGridEvents(int index);
  void connectFmGridEvents(int index);
  void installUiHooks();
  // Where the window opens: the stored placement, kept on the screens there
  // are now.
  static QRect placementFrame();
  void restorePlacement();
  void formatGrid(int index);
  // The fixed content of grid 1 or of the FM grid: emptied, coloured, its
  // header and row labels; the FM grid's stored values are shown apart.
  void showLateGridFixedContent(int index);
  void fillLookupLists();
  // Colours header, labels and bands; leaves the grid's current cell on
  // (endRow, endCol), or where it was for a negative endRow.
  void colourGrid(platform::FlexGrid *grid, int endRow, int endCol);
  // The bars are children of the client area: the toolbar along its top, the
  // status bar along its bottom.
  void alignBars();
  void Form_Resize();
  // Runs one command. Whatever it throws is shown in a message naming the
  // command (its menu caption), so a fault is neither lost nor fatal. False
  // when the command threw.
  bool runCommand(int captionId, const std::function<void()> &body);
  // True while a radio operation runs; the command must not start then.
  static bool refusedWhileRadioBusy();
  // The dialog commands: pending grid text stored, then the dialog.
  void openDialogCommand(int captionId, DialogId id, QWidget *owner = nullptr);
  // With changed data: asks `question` (Yes, No, Cancel). True when the
  // command may go on: No, or Yes and the data were saved.
  bool saveOfferLetsGoOn(const QString &question);
  // The offer before the data are replaced by new data (the command for new
  // data, another band plan).
  bool offerSaveBeforeNewData();
  void newData();
  void openDataFile();
  bool saveData();
  bool saveDataAs();
  // Wiring of the editors' own events, in the editing files.
  void connectChannelEditorEvents();
  void connectFmEditorEvents();
  // Puts the FM editor's stored value back into it and its cell.
  void fmEditorShowStored();

  // ---- Channel grid editors (frmMain_edit.cpp) --------------------------------
  // Opens the receive-frequency editor of the slot's row instead when the row
  // shows no channel; false then.
  bool CheckChannelExist(int slot);
  // Mode 1: puts the tone list of the chosen tone type in the type list's
  // place. Any other mode does nothing.
  void ShowDecodeToneEditor(int mode);
  void ShowEncodeToneEditor(int mode);
  void showToneList(platform::DropDownList *type, platform::DropDownList *ctcss,
                    platform::DropDownList *dcs, int mode);
  // A user's choice in one of the channel grid's lists.
  void channelListClick(platform::DropDownList *list);
  // Enter and the arrow keys in those lists.
  void channelListKeyPress(platform::DropDownList *list, int &KeyAscii);
  void channelListKeyDown(platform::DropDownList *list, int &KeyCode);
  // The item a list opens on for the edited cell: its text, or, where the
  // list has no item for the stored value, that value as text, which the list
  // shows marked; and selecting it without storing anything.
  struct InitialItem {
    QString item;
    QString stored;
  };
  InitialItem initialListItem(const platform::DropDownList *list) const;
  void selectInitialListItem(platform::DropDownList *list);
  void openTextEditor(platform::TextBox *editor);
  void openListEditor(platform::DropDownList *list);

  // ---- Editors over their cells (frmMain_edit.cpp) ------------------------------
  // Keeps the open editors of the grid over their cells while it scrolls,
  // changes size, or is shown and hidden.
  void followCellsOf(platform::FlexGrid *grid);
  // Puts every open editor back over its cell.
  void followEditorCells();

  QWidget *client_ = nullptr;
  bool unloaded_ = false;
  bool radioCommandsEnabled_ = true;
  // The tree's radio nodes follow radioCommandsEnabled_ (the tree is rebuilt
  // during an operation, after the radio's identity reply).
  void showRadioTreeNodesEnabled();
  // Moves the open editors along with their cells (frmMain_edit.cpp).
  platform::EditorCellFollower *editorFollower_ = nullptr;
  // What each text editor showed when it opened over its cell: a commit of an
  // editor that still shows it changes nothing.
  platform::ShownControls editorsShown_;
  // The frame rectangle restored at load, made exact once the window manager
  // has given the window its frame.
  QRect restoredFrame_;
  bool placementPending_ = false;
  // The last frame the window was shown in that a start can show again
  // (isUsableFrame): what the close stores when the frame of the moment is
  // not one, as just after the start, before the window manager has placed
  // and framed the window.
  std::optional<QRect> shownFrame_;
  void noteShownFrame();
  std::optional<QRect> frameToStore() const;
  // What the last layout measured (SizeControls).
  std::optional<LayoutInput> lastLayout_;
  // Puts the window's frame on the restored rectangle once the window system
  // has told of the frame, and again while the frame stands elsewhere (a
  // window manager still placing the window), kFrameFits times at most; until
  // the frame stands there, the window watches for news of it.
  static constexpr int kFrameFits = 5;
  std::unique_ptr<platform::FrameWatch> frameWatch_;
  bool frameFitQueued_ = false;
  int frameFitsLeft_ = 0;
  void scheduleFrameFit();
  void fitRestoredFrame();
};

// Tests stand in for the radio link's busy state (nullopt: the link decides).
void setRadioBusyForTests(std::optional<bool> busy);

} // namespace kt36::mainwin
