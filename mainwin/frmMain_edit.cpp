// In-place editing of the channel grid: opening an editor over a cell,
// committing it, and the editors' own events.
//
// One editor at a time stands over the cell it edits (EditRow, EditColumn);
// CurrentSlot is the slot it writes to. A typed text is stored when the
// editor is committed: Enter in it, entering another cell, the next opening,
// or any command that needs the data complete (commitPendingEdits). A choice
// in a list is stored when the user makes it; the selection the program sets
// when a list opens stores nothing.

#include "mainwin/frmMain.h"

#include "core/channels.h"
#include "core/editorkeys.h"
#include "core/formhelpers.h"
#include "core/freq.h"
#include "core/langtext.h"
#include "core/messagetexts.h"
#include "core/state.h"
#include "mainwin/channelgrid_format.h"
#include "mainwin/dialoglauncher.h"
#include "platform/controlbase.h"
#include "platform/dropdownlist.h"
#include "platform/msgbox.h"
#include "platform/numeric.h"
#include "platform/qtgrid.h"
#include "platform/textbox.h"

#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <array>
#include <utility>

namespace kt36::mainwin {

namespace {

// Channel grid columns with an editor.
constexpr int kRxColumn = 1;
constexpr int kTxColumn = 2;
constexpr int kNameColumn = 3;
constexpr int kStepColumn = 4;
constexpr int kBandwidthColumn = 5;
constexpr int kPowerColumn = 7;
constexpr int kDecodeColumn = 8;
constexpr int kEncodeColumn = 9;

// "The text is not a frequency."
constexpr int kSignalColumn = 10;

// Sub-indexes of a tone column.
constexpr int kToneTypeSub = 0;
constexpr int kCtcssSub = 1;
constexpr int kDcsSub = 2;
constexpr int kToneTypeCtcss = 1;
constexpr int kToneTypeDcs = 2;

bool shown(const QWidget *w) {
  return !w->isHidden();
}

// The list editors of the channel grid, in the order a commit looks for the
// open one.
std::array<platform::DropDownList *, 10> channelLists(const frmMain &w) {
  return {w.ComboStep,     w.ComboWN,          w.ComboPower,    w.ComboDe_CTC_Type, w.ComboDe_CTCSS,
          w.ComboDe_CDCSS, w.ComboEn_CTC_Type, w.ComboEn_CTCSS, w.ComboEn_CDCSS,    w.ComboOptSig};
}

} // namespace

// ---- Wiring -------------------------------------------------------------------------

void frmMain::connectChannelEditorEvents() {
  followCellsOf(MSFlexGrid1[kChannelGrid]);
  TextFreRx->setCharFilter(isFrequencyChar);
  TextFreTx->setCharFilter(isFrequencyChar);
  TextName->setCharFilter(isNameChar);
  const std::pair<platform::TextBox *, EditorCharRule> texts[] = {
      {TextFreRx, isFrequencyChar}, {TextFreTx, isFrequencyChar}, {TextName, isNameChar}};
  for (const auto &text : texts) {
    // Plain copies: clang 14 (the sanitizer and fuzz builds) cannot capture a
    // structured binding in a lambda.
    platform::TextBox *const box = text.first;
    const EditorCharRule allowed = text.second;
    connect(box, &platform::TextBox::keyPress, this, [this, allowed](int &keyAscii) {
      if (keyAscii == platform::kKeyReturn) {
        keyAscii = 0;
        SaveOldData();
        MSFlexGrid1[kChannelGrid]->setFocus();
        return;
      }
      filterEditorKey(keyAscii, allowed);
    });
    connect(box, &platform::TextBox::gotFocus, box, [box] {
      if (!box->text().isEmpty())
        box->setSelection(0, static_cast<int>(box->text().size()));
    });
  }

  for (platform::DropDownList *list : channelLists(*this)) {
    connect(list, &platform::DropDownList::click, this, [this, list](bool byUser) {
      // The program's own selections store nothing; the user's choice, with
      // the list closed or committed in the open list (mouse, Enter), does.
      if (!byUser || list->isDroppedDown())
        return;
      channelListClick(list);
    });
    connect(list, &platform::DropDownList::keyPress, this,
            [this, list](int &keyAscii) { channelListKeyPress(list, keyAscii); });
    connect(list, &platform::DropDownList::keyDown, this,
            [this, list](int &keyCode, int) { channelListKeyDown(list, keyCode); });
    // A list closed without a choice (Escape, a click beside it) shows the
    // stored value again. Later, so that a choice closing the list is
    // stored first.
    connect(list, &platform::DropDownList::closeUp, this, [this, list] {
      QTimer::singleShot(0, this, [this, guard = QPointer<platform::DropDownList>(list)] {
        if (guard && shown(guard) && !guard->isDroppedDown())
          selectInitialListItem(guard);
      });
    });
  }
}

// ---- Opening -------------------------------------------------------------------------

void frmMain::MSFlexGrid1_DblClick(int Index) {
  if (Index != kChannelGrid)
    return;
  platform::FlexGrid *grid = MSFlexGrid1[kChannelGrid];
  if (grid->Col() < 1 || grid->Row() < 1)
    return;
  SaveOldData();

  ProgramState &s = state();
  s.EditRow = static_cast<int16>(grid->Row());
  s.EditColumn = static_cast<int16>(grid->Col());
  s.CurrentSlot = s.EditRow;

  const int dialogColumn = grid->Cols() - 2;
  if (s.EditColumn == dialogColumn) {
    // The dialog stores the channel and redraws its row itself. Like every
    // dialog it finds the data complete, the FM editor's text included.
    commitPendingEdits();
    openDialog(DialogId::FrmCHEdit, this);
    return;
  }
  if (s.EditColumn > dialogColumn)
    return;

  switch (s.EditColumn) {
  case kRxColumn:
    openTextEditor(TextFreRx);
    return;
  case kTxColumn:
  case kNameColumn:
  case kStepColumn:
  case kBandwidthColumn:
  case kPowerColumn:
  case kDecodeColumn:
  case kEncodeColumn:
  case kSignalColumn:
    if (!CheckChannelExist(s.CurrentSlot))
      return;
    break;
  default:
    return; // the hidden signalling-relation column
  }

  switch (s.EditColumn) {
  case kTxColumn:
    openTextEditor(TextFreTx);
    break;
  case kNameColumn:
    openTextEditor(TextName);
    break;
  case kStepColumn:
    openListEditor(ComboStep);
    break;
  case kBandwidthColumn:
    openListEditor(ComboWN);
    break;
  case kPowerColumn:
    openListEditor(ComboPower);
    break;
  case kDecodeColumn:
    openListEditor(ComboDe_CTC_Type);
    break;
  case kEncodeColumn:
    openListEditor(ComboEn_CTC_Type);
    break;
  case kSignalColumn:
    openListEditor(ComboOptSig);
    break;
  default:
    break;
  }
}

bool frmMain::CheckChannelExist(int slot) {
  platform::FlexGrid *grid = MSFlexGrid1[kChannelGrid];
  if (!grid->TextMatrix(slot, kRxColumn).isEmpty())
    return true;
  // An empty row gets its channel from a receive frequency first.
  grid->setCol(kRxColumn);
  MSFlexGrid1_DblClick(kChannelGrid);
  IsComboSetting = kFalse;
  return false;
}

void frmMain::openTextEditor(platform::TextBox *editor) {
  const ProgramState &s = state();
  platform::FlexGrid *grid = MSFlexGrid1[kChannelGrid];
  // The cell may have been scrolled away (the Edit menu opens the current one).
  grid->showCell(s.EditRow, s.EditColumn);
  platform::placeEditorOverCell(editor, grid, s.EditRow, s.EditColumn);
  editor->setText(grid->TextMatrix(s.EditRow, s.EditColumn));
  editorsShown_.remember(editor);
  editor->show();
  editor->raise();
  editor->setFocus();
  if (!editor->text().isEmpty())
    editor->setSelection(0, static_cast<int>(editor->text().size()));
}

void frmMain::openListEditor(platform::DropDownList *list) {
  const ProgramState &s = state();
  platform::FlexGrid *grid = MSFlexGrid1[kChannelGrid];
  grid->showCell(s.EditRow, s.EditColumn);
  platform::placeEditorOverCell(list, grid, s.EditRow, s.EditColumn, list->sizeHint().height());
  list->show();
  list->raise();
  selectInitialListItem(list);
  list->setFocus();
}

frmMain::InitialItem frmMain::initialListItem(const platform::DropDownList *list) const {
  const ProgramState &s = state();
  const platform::FlexGrid *grid = MSFlexGrid1[kChannelGrid];
  const auto cell = [&](int col) { return grid->TextMatrix(s.EditRow, col); };
  const auto byText = [list](const QString &text, const QString &shown) {
    return InitialItem{comboItems(list).contains(text) ? text : QString(), shown};
  };
  const auto tone = [&](const char *key) {
    const int value = GetChannelTone(s.CurrentSlot, QLatin1String(key));
    return InitialItem{value >= 0 && value < list->ListCount() ? list->List(value) : QString(),
                       QString::number(value)};
  };
  if (list == ComboStep)
    return byText(cell(kStepColumn), cell(kStepColumn));
  if (list == ComboPower)
    return byText(cell(kPowerColumn), cell(kPowerColumn));
  if (list == ComboWN) // the cell says "25K" or "12.5K", the list "25KHz" or "12.5KHz"
    return byText(cell(kBandwidthColumn) + QStringLiteral("Hz"), cell(kBandwidthColumn));
  if (list == ComboOptSig) {
    // The cell names the code memory too: "DTMF M3".
    const QString text = cell(kSignalColumn);
    return byText(text.startsWith(QStringLiteral("DTMF ")) ? QStringLiteral("DTMF") : text, text);
  }
  if (list == ComboDe_CTC_Type)
    return tone("De_CTC_Type");
  if (list == ComboDe_CTCSS)
    return tone("De_CTCSS");
  if (list == ComboDe_CDCSS)
    return tone("De_CDCSS");
  if (list == ComboEn_CTC_Type)
    return tone("En_CTC_Type");
  if (list == ComboEn_CTCSS)
    return tone("En_CTCSS");
  if (list == ComboEn_CDCSS)
    return tone("En_CDCSS");
  return {};
}

void frmMain::selectInitialListItem(platform::DropDownList *list) {
  const InitialItem initial = initialListItem(list);
  IsComboSetting = kTrue;
  // A stored value the list has no item for shows marked, never as an item
  // it is not.
  if (initial.item.isEmpty() || !list->setText(initial.item))
    MarkStoredValue(list, initial.stored);
  IsComboSetting = kFalse;
}

// ---- Tone lists ------------------------------------------------------------------------

void frmMain::showToneList(platform::DropDownList *type, platform::DropDownList *ctcss,
                           platform::DropDownList *dcs, int mode) {
  if (mode != 1)
    return;
  platform::DropDownList *toneList = nullptr;
  if (type->ListIndex() == kToneTypeCtcss)
    toneList = ctcss;
  else if (type->ListIndex() == kToneTypeDcs)
    toneList = dcs;
  else
    return;
  type->setDroppedDown(false);
  type->hide();
  // In the type list's place: over the edited cell.
  const ProgramState &s = state();
  platform::placeEditorOverCell(toneList, MSFlexGrid1[kChannelGrid], s.EditRow, s.EditColumn,
                                toneList->sizeHint().height());
  toneList->show();
  toneList->raise();
  selectInitialListItem(toneList);
  toneList->setFocus();
}

void frmMain::ShowDecodeToneEditor(int mode) {
  showToneList(ComboDe_CTC_Type, ComboDe_CTCSS, ComboDe_CDCSS, mode);
}

void frmMain::ShowEncodeToneEditor(int mode) {
  showToneList(ComboEn_CTC_Type, ComboEn_CTCSS, ComboEn_CDCSS, mode);
}

// ---- List choices and keys ----------------------------------------------------------------

void frmMain::channelListClick(platform::DropDownList *list) {
  const int index = list->ListIndex();
  if (index < 0)
    return;
  const int slot = state().CurrentSlot;
  const auto store = [&](int column, int sub) {
    SetChannelField(slot, index, column, sub);
    ReShowGrid(kChannelGrid, slot, 0);
  };

  if (list == ComboStep)
    store(kStepColumn, 0);
  else if (list == ComboWN)
    store(kBandwidthColumn, 0);
  else if (list == ComboPower)
    store(kPowerColumn, 0);
  else if (list == ComboOptSig)
    store(kSignalColumn, 0);
  else if (IsComboSetting)
    return; // the program is selecting a tone item itself
  else if (list == ComboDe_CTC_Type || list == ComboEn_CTC_Type) {
    const bool decode = list == ComboDe_CTC_Type;
    const bool stored =
        SetChannelField(slot, index, decode ? kDecodeColumn : kEncodeColumn, kToneTypeSub);
    // A type chosen with the list closed opens its tone list at once; a
    // channel that is gone has no tone to show.
    if (stored && !list->isDroppedDown()) {
      if (decode)
        ShowDecodeToneEditor(1);
      else
        ShowEncodeToneEditor(1);
    }
    ReShowGrid(kChannelGrid, slot, 0);
  } else if (list == ComboDe_CTCSS)
    store(kDecodeColumn, kCtcssSub);
  else if (list == ComboDe_CDCSS)
    store(kDecodeColumn, kDcsSub);
  else if (list == ComboEn_CTCSS)
    store(kEncodeColumn, kCtcssSub);
  else if (list == ComboEn_CDCSS)
    store(kEncodeColumn, kDcsSub);
}

void frmMain::channelListKeyPress(platform::DropDownList *list, int &KeyAscii) {
  if (KeyAscii != platform::kKeyReturn)
    return;
  KeyAscii = 0;
  // Every choice has been stored by the list's click, also one that Enter
  // committed in the open list; a tone type's click has then put its tone
  // list in the type list's place already, and Enter is done.
  if (!shown(list))
    return;
  SaveOldData();
  MSFlexGrid1[kChannelGrid]->setFocus();
  if (list == ComboDe_CTC_Type)
    ShowDecodeToneEditor(1);
  else if (list == ComboEn_CTC_Type)
    ShowEncodeToneEditor(1);
}

void frmMain::channelListKeyDown(platform::DropDownList *list, int &KeyCode) {
  const bool toneList = list == ComboDe_CTC_Type || list == ComboEn_CTC_Type ||
                        list == ComboDe_CTCSS || list == ComboDe_CDCSS || list == ComboEn_CTCSS ||
                        list == ComboEn_CDCSS;
  // The arrows step inside the open list, so that stepping through the types
  // opens no tone list on the way.
  if (toneList && KeyCode >= platform::kKeyLeft && KeyCode <= platform::kKeyDown)
    list->setDroppedDown(true);
}

// ---- Cell entry and grid keys ------------------------------------------------------------

void frmMain::MSFlexGrid1_EnterCell(int Index) {
  // Cell entry means nothing before the window has loaded or while the grids'
  // fixed content is rebuilt.
  if (!IsLoaded || IsFilling)
    return;
  if (Index != kChannelGrid)
    return;
  const platform::FlexGrid *grid = MSFlexGrid1[kChannelGrid];
  // The receive-frequency editor stays open over its own cell (opening it on
  // an empty row moves the current cell there).
  if (grid->Row() == state().CurrentSlot && grid->Col() == kRxColumn && shown(TextFreRx))
    return;
  SaveOldData();
}

void frmMain::MSFlexGrid1_Click(int Index) {
  MSFlexGrid1_EnterCell(Index);
}

void frmMain::MSFlexGrid1_KeyPress(int Index, int &KeyAscii) {
  if (Index == kChannelGrid && KeyAscii == platform::kKeyReturn) {
    KeyAscii = 0;
    MSFlexGrid1_DblClick(kChannelGrid);
  }
}

// ---- Committing ---------------------------------------------------------------------------

void frmMain::SaveOldData() {
  ProgramState &s = state();
  const int slot = s.CurrentSlot;
  // Each editor is hidden before its text is stored, so that nothing run
  // while storing (a message box) can store it a second time.
  if (shown(TextFreRx)) {
    TextFreRx->hide();
    // Left as it opened: nothing is stored, so that a frequency shown with
    // fewer digits than stored, and a transmit frequency off the raster, keep
    // their values.
    if (s.EditColumn != kRxColumn || !editorsShown_.changed(TextFreRx))
      return;
    const QString text = TextFreRx->text();
    const ChannelSlots channelsBefore = SlotsInUse();
    if (text.trimmed().isEmpty()) {
      // Emptying the frequency removes a memory channel (never the last
      // one); the special channels are never removed from here.
      if (ChannelExists(slot) && slot >= 1 && slot <= kLastMemorySlot)
        DeleteChannel(slot);
    } else if (platform::IsNumeric(text)) {
      if (ChannelExists(slot))
        SetChannelField(slot, text, kRxColumn, 0);
      else
        AddChannelFromRx(slot, text);
    } else if (ChannelExists(slot) && slot >= 1 && slot <= kLastMemorySlot) {
      // A text such as "." or "1.2.3" is no frequency: a slip of the hand
      // neither removes the channel nor stores a made-up frequency, and the
      // user is told why nothing happened. Rows without a channel and the
      // special channels store nothing without a word, as an empty text does.
      platform::showMessage(messageText(MessageText::NotAFrequency));
    }
    ReShowGrid(kChannelGrid, slot, 0);
    FixChannelRefs(channelsBefore);
    return;
  }
  // The transmit text goes as typed, empty or not: the channel service
  // validates it and derives offset and direction.
  const std::pair<platform::TextBox *, int> texts[] = {{TextFreTx, kTxColumn},
                                                       {TextName, kNameColumn}};
  for (const auto &[box, column] : texts) {
    if (shown(box)) {
      box->hide();
      if (s.EditColumn == column && editorsShown_.changed(box)) {
        SetChannelField(slot, box->text(), column, 0);
        ReShowGrid(kChannelGrid, slot, 0);
      }
      return;
    }
  }
  // A list has stored each choice already.
  for (platform::DropDownList *list : channelLists(*this)) {
    if (shown(list)) {
      list->setDroppedDown(false);
      list->hide();
      return;
    }
  }
}

void frmMain::hideChannelEditors() {
  for (platform::TextBox *box : {TextFreRx, TextFreTx, TextName})
    box->hide();
  for (platform::DropDownList *list : channelLists(*this)) {
    list->setDroppedDown(false);
    list->hide();
  }
}

// ---- Editors over their cells ----------------------------------------------------------

void frmMain::followCellsOf(platform::FlexGrid *grid) {
  if (!editorFollower_)
    editorFollower_ = new platform::EditorCellFollower(this, [this] { followEditorCells(); });
  editorFollower_->watch(grid);
}

void frmMain::followEditorCells() {
  const ProgramState &s = state();
  const platform::FlexGrid *channels = MSFlexGrid1[kChannelGrid];
  for (platform::TextBox *box : {TextFreRx, TextFreTx, TextName})
    if (shown(box))
      platform::placeEditorOverCell(box, channels, s.EditRow, s.EditColumn);
  for (platform::DropDownList *list : channelLists(*this))
    if (shown(list))
      platform::placeEditorOverCell(list, channels, s.EditRow, s.EditColumn, list->height());
  if (shown(Text2) && FmGridLastCell[0] >= 1 && FmGridLastCell[1] >= 1)
    platform::placeEditorOverCell(Text2, MSFlexGrid1[kFmGrid], FmGridLastCell[0],
                                  FmGridLastCell[1]);
}

} // namespace kt36::mainwin
