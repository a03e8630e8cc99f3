/*
 * Runs the dialog that edits the 2-Tone settings: a grid of encode entries, the timing lists and
 * the decode settings. Loading copies the radio settings from the working data into a shared edit
 * copy, and the controls are filled from that copy. Grid cells are edited in two text boxes laid
 * over the grid, and a changed cell is committed to the edit copy when the user moves on, scrolls
 * or presses OK. The header controls are stored only on OK, which then copies the edit copy back
 * and adjusts the references to tone entries. Cancel leaves the working data as it was.
 */
#include "settings/Frm2Tone.h"

#include "core/channels.h"
#include "core/editorkeys.h"
#include "core/formhelpers.h"
#include "core/langtext.h"
#include "core/state.h"
#include "platform/numeric.h"
#include "settings/twotone.h"

#include <QColor>

namespace kt36 {

namespace {

// One header row plus one row per entry, so grid row r shows entry r - 1: row 1 is Entries[0].
constexpr int kRows = kTwoToneEntries + 1;
constexpr int kCols = 4;
constexpr int kNameCol = 3;
constexpr int kLabelColumnTwips = 500;
constexpr int kHeaderRowTwips = 500;
// The vertical scroll bar's share of the grid's width.
constexpr int kScrollBarTwips = 300;

QString option(int key) {
  return GetLangOption(QString::number(key));
}

// Returns the character unchanged if it may stand in a frequency, and a null character if not.
QChar frequencyChar(QChar c) {
  return isFrequencyChar(c) ? c : QChar();
}

QChar nameChar(QChar c) {
  return isNameChar(c) ? c : QChar();
}

} // namespace

// Builds the controls, connects their signals and loads the data last, so a constructed dialog
// already shows its values and can be read without being displayed.
Frm2Tone::Frm2Tone(QWidget *parent) : DialogForm(parent, 9180, 6300) {
  using platform::CheckBox;
  using platform::DropDownList;
  using platform::FlexGrid;
  using platform::TabControl;
  using platform::TextBox;

  SSTab1 = add<TabControl>(QStringLiteral("SSTab1"), this, 120, 120, 8940, 5460);
  SSTab1->setTabCount(2);
  QWidget *encode = SSTab1->page(0);
  QWidget *decode = SSTab1->page(1);

  for (int i = 0; i < kCombo1Count; ++i) {
    add(Label1, i, encode, 120, 285 + 540 * i, 1000, 225);
    add(Combo1, i, encode, 2400, 240 + 540 * i, 1095, 315);
  }
  Check1 = add<CheckBox>(QStringLiteral("Check1"), encode, 360, 3000, 3135, 285);
  MSHFlexGrid1 = add<FlexGrid>(QStringLiteral("MSHFlexGrid1"), encode, 3720, 240, 4935, 4560);
  MSHFlexGrid1->setRows(kRows);
  MSHFlexGrid1->setCols(kCols);
  // Both cell editors share the grid's parent page and begin at its top left corner;
  // placeEditorOverCell moves them over a cell when one opens.
  Text1 = add<TextBox>(QStringLiteral("Text1"), encode, 3720, 240, 1378, 285);
  Text3 = add<TextBox>(QStringLiteral("Text3"), encode, 3720, 240, 1378, 285);

  for (int j = 0; j < kCombo2Count; ++j) {
    add(Label2, j, decode, 120, 285 + 540 * j, 1000, 225);
    add(Combo2, j, decode, 2400, 240 + 540 * j, 1500, 315);
  }
  for (int k = 0; k < kText2Count; ++k) {
    add(Label3, k, decode, 120, 1545 + 480 * k, 1000, 225);
    add(Text2, k, decode, 2400, 1500 + 480 * k, 1095, 285);
  }
  CommandOK = add<QPushButton>(QStringLiteral("CommandOK"), this, 6120, 5745, 1335, 375);
  CommandCancel = add<QPushButton>(QStringLiteral("CommandCancel"), this, 7605, 5745, 1335, 375);

  for (int k = 0; k < kText2Count; ++k) {
    // The index k is captured by value below, so each box's handler keeps its own number after the
    // loop ends.
    setBoxRule(Text2[k], frequencyChar);
    Text2[k]->setMaxBytes(6);
    setEnterAsTab(Text2[k]);
    connect(Text2[k], &TextBox::lostFocus, this, [this, k] { Text2_LostFocus(k); });
  }
  setBoxRule(Text1, frequencyChar);
  Text1->setMaxBytes(6);
  connect(Text1, &TextBox::keyPress, this, [this](int &key) { Text1_KeyPress(key); });
  setBoxRule(Text3, nameChar);
  Text3->setMaxBytes(7);
  connect(Text3, &TextBox::keyPress, this, [this](int &key) { Text3_KeyPress(key); });
  for (int j = 0; j < kCombo2Count; ++j)
    connect(Combo2[j], &DropDownList::click, this, [this, j](bool) { Combo2_Click(j); });
  connect(MSHFlexGrid1, &FlexGrid::enterCell, this, [this] { MSHFlexGrid1_EnterCell(); });
  connect(MSHFlexGrid1, &FlexGrid::click, this, [this] { MSHFlexGrid1_Click(); });
  connect(MSHFlexGrid1, &FlexGrid::scroll, this, [this] { MSHFlexGrid1_Scroll(); });
  // The open editor stays over its cell whatever moves the cells.
  auto *follower = new platform::EditorCellFollower(this, [this] { followOpenEditor(); });
  follower->watch(MSHFlexGrid1);
  connect(CommandOK, &QPushButton::clicked, this, [this] { CommandOK_Click(); });
  connect(CommandCancel, &QPushButton::clicked, this, [this] { CommandCancel_Click(); });
  setCancelButton(CommandCancel);
  setTabOrder({SSTab1, Combo1[cboFirstToneTime], Combo1[cboSecondToneTime], Combo1[cboLongToneTime],
               Combo1[cboGapTime], Combo1[cboResetTime], Check1, MSHFlexGrid1, Text1, Text3,
               Combo2[cboDecodeFormat], Combo2[cboDecodeResponse], Text2[txtToneA], Text2[txtToneB],
               Text2[txtToneC], Text2[txtToneD], CommandOK, CommandCancel});

  // Has to come last: loading writes to every group of controls created above.
  Form_Load();
}

// Returns a reference into the shared state, so writes through it land directly in the edit copy
// and reach the working data only through OK.
TwoToneType &Frm2Tone::edit() {
  return state().RadioSettingsEdit.TwoToneData;
}

// ---- Loading ------------------------------------------------------------------------

void Frm2Tone::Form_Load() {
  // While this is false the grid's enter and click handlers return at once, so filling the grid
  // cannot open an editor.
  TwoToneLoaded = false;
  // Row or column 0 means that no cell is open; SaveTwoToneCell and followOpenEditor both do
  // nothing then.
  CurTwoToneRow = 0;
  CurTwoToneCol = 0;
  Text1->hide();
  Text3->hide();

  SSTab1->setTabCaption(0, option(60043));
  SSTab1->setTabCaption(1, option(60044));
  for (int i = lblFirstToneTime; i <= lblGapTime; ++i)
    Label1[i]->setText(option(60045 + i));
  // The reset time's text lies outside the consecutive run used for the labels above, so it is set
  // separately.
  Label1[lblResetTime]->setText(option(60307));
  Check1->setText(option(60312));
  Label2[lblDecodeFormat]->setText(option(60049));
  Label2[lblDecodeResponse]->setText(option(60050));
  setWindowTitle(option(60051));
  const int heads[kCols] = {60053, 60054, 60055, 60304};
  for (int c = 0; c < kCols; ++c)
    MSHFlexGrid1->setTextMatrix(0, c, option(heads[c]));
  CommandOK->setText(option(60024));
  CommandCancel->setText(option(60025));
  const QString toneHz = option(60056);
  // Puts the tone's letter before the shared text: k = 0 gives A, k = 3 gives D.
  for (int k = 0; k < kText2Count; ++k)
    Label3[k]->setText(QChar(u'A' + k) + toneHz);
  for (int item = 0; item <= 2; ++item)
    Combo2[cboDecodeResponse]->AddItem(option(60057 + item));

  for (int i = 0; i < kCombo1Count; ++i)
    placeLabel(Label1[i], Combo1[i]);
  for (int j = 0; j < kCombo2Count; ++j)
    placeLabel(Label2[j], Combo2[j]);
  for (int k = 0; k < kText2Count; ++k)
    placeLabel(Label3[k], Text2[k]);

  // The lists need their items before ShowTwoToneData can select positions in them.
  InitTwoToneList();
  InitTwoToneGrid();
  // Copies all radio settings, not just the 2-Tone part, because OK copies the whole structure
  // back. It must precede ShowTwoToneData, which reads the edit copy, and it overwrites whatever
  // an earlier cancelled edit left there.
  state().RadioSettingsEdit = state().WorkingData.RadioSettings;
  ShowTwoToneData();
  TwoToneLoaded = true;
  // Takes the loaded values as the baseline for changed(), so that filling the controls does not
  // count as an edit by the user.
  rememberShown();
}

// The tone durations share one list of items, while gap time, reset time and decode format each
// have their own. The decode response items are language texts, added in Form_Load.
void Frm2Tone::InitTwoToneList() {
  for (int i = cboFirstDuration; i <= cboLastDuration; ++i)
    for (const QString &item : TwoToneDurationItems())
      Combo1[i]->AddItem(item);
  for (const QString &item : TwoToneGapItems())
    Combo1[cboGapTime]->AddItem(item);
  for (const QString &item : TwoToneResetItems())
    Combo1[cboResetTime]->AddItem(item);
  for (const QString &item : TwoToneDecodeFormatItems())
    Combo2[cboDecodeFormat]->AddItem(item);
}

void Frm2Tone::InitTwoToneGrid() {
  platform::FlexGrid *grid = MSHFlexGrid1;
  grid->setRowHeight(0, kHeaderRowTwips);
  grid->setColWidth(0, kLabelColumnTwips);
  const int gridTwips = platform::pixelsToTwips(grid->width());
  // The three editable columns share what the number column and the scroll bar leave. For a grid
  // 4935 twips wide that is (4935 - 500 - 300) / 3 = 1378.33, rounded to 1378.
  const auto toneWidth = static_cast<int>(
      platform::roundHalfEven((gridTwips - kLabelColumnTwips - kScrollBarTwips) / 3.0));
  for (int c = 1; c < kCols; ++c)
    grid->setColWidth(c, toneWidth);
  // Entries are numbered from 0, so the first row below the header reads 0.
  for (int r = 1; r < kRows; ++r)
    grid->setTextMatrix(r, 0, QString::number(r - 1));
  for (int c = 0; c < kCols; ++c)
    grid->setColAlignment(c, platform::GridAlign::CenterCenter);
  for (int c = 0; c < kCols; ++c)
    grid->setCellForeColor(0, c, QColor(0, 0, 155));
  for (int r = 1; r < kRows; ++r)
    grid->setCellForeColor(r, 0, QColor(0, 0, 255));
}

// Fills the grid and the header controls from the edit copy. The lists are set from the header
// bytes as stored, then the header is repaired, and only then are the side tone and the tone boxes
// read from it.
void Frm2Tone::ShowTwoToneData() {
  TwoToneType &data = edit();
  for (int r = 1; r < kRows; ++r) {
    const auto cells = TwoToneEntryCells(data.Entries[static_cast<std::size_t>(r - 1)]);
    for (int c = 1; c < kCols; ++c)
      MSHFlexGrid1->setTextMatrix(r, c, cells[static_cast<std::size_t>(c - 1)]);
  }

  TwoToneHeaderType &h = data.Header;
  using H = TwoToneHeaderType;
  const TwoToneHeaderPositions at = TwoToneHeaderShownPositions(h);
  const auto stored = [&h](int byteAt) { return QString::number(h.Bytes[byteAt]); };
  ShowStoredIndex(Combo2[cboDecodeFormat], at.decodeFormat, stored(H::kDecodeFormat));
  ShowStoredIndex(Combo2[cboDecodeResponse], at.decodeChoice, stored(H::kDecodeResponse));
  // Header bytes in the order of the Combo1 lists; the last list takes its value from the decode
  // time byte.
  const int timingBytes[kCombo1Count] = {H::kDuration1, H::kDuration2, H::kDuration3, H::kDuration4,
                                         H::kDecodeTime};
  for (int i = 0; i < kCombo1Count; ++i)
    ShowStoredIndex(Combo1[i], at.timing[static_cast<std::size_t>(i)], stored(timingBytes[i]),
                    kTwoToneTimingDefaults[static_cast<std::size_t>(i)]);
  // The repair changes the edit copy only, so Cancel discards it. The flags are kept because
  // SaveTwoToneData must treat a repaired tone as changed even if the user never touched its box.
  toneRepaired_ = RepairTwoToneHeader(h);
  Check1->setValue(h.Bytes[TwoToneHeaderType::kSideTone]);
  // The boxes follow the stored format, not the item shown in its place.
  const std::array<bool, 4> on = TwoToneBoxesOfFormat(h.Bytes[TwoToneHeaderType::kDecodeFormat]);
  for (int k = 0; k < kText2Count; ++k) {
    Text2[k]->setEnabled(on[static_cast<std::size_t>(k)]);
    Text2[k]->setText(TwoToneHeaderToneText(h, k));
  }
}

// ---- Header controls -------------------------------------------------------------------

void Frm2Tone::Combo2_Click(int index) {
  if (index != cboDecodeFormat)
    return;
  // Only the decode format decides which tone boxes can be edited. Switching a box off leaves its
  // text in place.
  const std::array<bool, 4> on = TwoToneBoxesOfFormat(Combo2[cboDecodeFormat]->ListIndex());
  for (int k = 0; k < kText2Count; ++k)
    Text2[k]->setEnabled(on[static_cast<std::size_t>(k)]);
}

void Frm2Tone::Text2_LostFocus(int index) {
  Text2[index]->setText(ToneBoxAfterFocus(Text2[index]->text()));
}

void Frm2Tone::SaveTwoToneData() {
  // OK brings each tone box into its range first; a box whose value that
  // changes is stored as one the user changed.
  for (int k = 0; k < kText2Count; ++k) {
    const QString checked = CheckedToneBoxText(Text2[k]->text());
    if (checked != Text2[k]->text())
      Text2[k]->setText(checked);
  }
  // Each value travels with a flag telling whether it changed, because a list may show an item in
  // place of a stored value it does not hold, and its position alone would not reveal that.
  TwoToneHeaderControls controls;
  controls.decodeFormat = Combo2[cboDecodeFormat]->ListIndex();
  controls.decodeFormatChanged = changed(Combo2[cboDecodeFormat]);
  controls.decodeChoice = Combo2[cboDecodeResponse]->ListIndex();
  controls.decodeChoiceChanged = changed(Combo2[cboDecodeResponse]);
  for (int i = 0; i < kCombo1Count; ++i) {
    controls.timing[static_cast<std::size_t>(i)] = Combo1[i]->ListIndex();
    controls.timingChanged[static_cast<std::size_t>(i)] = changed(Combo1[i]);
  }
  controls.sideTone = Check1->Value();
  controls.sideToneChanged = changed(Check1);
  for (int k = 0; k < kText2Count; ++k) {
    const auto at = static_cast<std::size_t>(k);
    controls.tones[at] = Text2[k]->text();
    // A tone the show repaired takes its decode tones and dividers along.
    controls.toneChanged[at] = changed(Text2[k]) || toneRepaired_[at];
  }
  // The save returns the tone texts as stored, and the boxes are brought into line with them.
  const auto shown = SaveTwoToneHeader(edit().Header, controls);
  for (int k = 0; k < kText2Count; ++k)
    Text2[k]->setText(shown[static_cast<std::size_t>(k)]);
}

// ---- Encode table ------------------------------------------------------------------------

void Frm2Tone::SaveTwoToneCell(int row, int col) {
  if (CurTwoToneRow <= 0 || CurTwoToneCol <= 0 || row < 1 || row >= kRows)
    return;
  // A cell whose editor holds what the cell showed when it opened keeps its
  // entry's bytes; a commit is one, whatever moves on from it after.
  platform::TextBox *editor = col == kNameCol ? Text3 : Text1;
  if (!changed(editor))
    return;
  // Resets the baseline at once, so a second call for the same text, such as OK after a scroll,
  // writes nothing.
  rememberShown(editor);
  TwoToneEntryType &e = edit().Entries[static_cast<std::size_t>(row - 1)];
  if (col == kNameCol) {
    MSHFlexGrid1->setTextMatrix(row, col, CommitNameCell(e, Text3->text()));
  } else if (col == 1 || col == 2) {
    // The grid shows the text the commit returns, not the typed one. If the commit emptied the
    // entry, the second tone and the name are cleared from the row too.
    const ToneCellCommit commit = CommitToneCell(e, col, Text1->text());
    MSHFlexGrid1->setTextMatrix(row, col, commit.cell);
    if (commit.entryEmptied)
      for (int c = 2; c < kCols; ++c)
        MSHFlexGrid1->setTextMatrix(row, c, QString());
  }
}

// Moves the editor to the grid's current cell: check that the cell may open, commit the old cell,
// then fill, place and show the right editor.
void Frm2Tone::MSHFlexGrid1_EnterCell() {
  if (!TwoToneLoaded)
    return;
  platform::FlexGrid *grid = MSHFlexGrid1;
  const int row = grid->Row();
  const int col = grid->Col();
  if (!TwoToneCellMayOpen(row, col, grid->TextMatrix(row, 1).isEmpty(), CurTwoToneRow,
                          CurTwoToneCol, Text1->text())) {
    grid->setCol(1); // enters that cell through these steps
    return;
  }
  // Must run before the current row and column change and before the editor gets new text;
  // otherwise the old cell's input would be lost or stored in the wrong entry.
  SaveTwoToneCell(CurTwoToneRow, CurTwoToneCol);
  CurTwoToneRow = row;
  CurTwoToneCol = col;
  // Column 3 opens the name editor, columns 1 and 2 the tone editor, and column 0 none.
  platform::TextBox *editor = col == kNameCol ? Text3 : col >= 1 ? Text1 : nullptr;
  for (platform::TextBox *box : {Text1, Text3})
    if (box != editor)
      box->hide();
  if (!editor)
    return;
  editor->setText(grid->TextMatrix(row, col));
  // The cell's text becomes the baseline, so leaving the cell without typing keeps the entry's
  // bytes.
  rememberShown(editor);
  platform::placeEditorOverCell(editor, grid, row, col);
  editor->show();
  editor->setFocus();
  editor->selectAll();
}

// Lets a click open the editor even where the current cell stays the same. If entering the cell
// has already run these steps, the repeat finds nothing left to commit.
void Frm2Tone::MSHFlexGrid1_Click() {
  if (TwoToneLoaded)
    MSHFlexGrid1_EnterCell();
}

// A scroll commits the open cell and the editor goes with its cell, so what
// it holds always belongs to the entry it is shown over.
void Frm2Tone::MSHFlexGrid1_Scroll() {
  SaveTwoToneCell(CurTwoToneRow, CurTwoToneCol);
  followOpenEditor();
}

// Moves whichever editor is visible back over the open cell, without committing or changing its
// text.
void Frm2Tone::followOpenEditor() {
  if (CurTwoToneRow <= 0 || CurTwoToneCol <= 0)
    return;
  for (platform::TextBox *box : {Text1, Text3})
    if (!box->isHidden())
      platform::placeEditorOverCell(box, MSHFlexGrid1, CurTwoToneRow, CurTwoToneCol);
}

void Frm2Tone::Text1_KeyPress(int &keyAscii) {
  if (keyAscii != platform::kKeyReturn)
    return;
  // Clears the key so that the box does not process Enter as input as well.
  keyAscii = 0;
  const int col = MSHFlexGrid1->Col();
  const bool empty = Text1->text().isEmpty();
  // Commits the first tone before moving, so it is already in the grid when MSHFlexGrid1_EnterCell
  // checks whether the row's first column is empty.
  if (col == 1 && !empty)
    SaveTwoToneCell(CurTwoToneRow, CurTwoToneCol);
  const TwoToneCell next = TwoToneEnterTarget(MSHFlexGrid1->Row(), col, empty);
  // Changing the current cell leads to MSHFlexGrid1_EnterCell, which commits what is still open
  // and shows the next editor.
  MSHFlexGrid1->setCurrentCell(next.row, next.col);
}

void Frm2Tone::Text3_KeyPress(int &keyAscii) {
  if (keyAscii != platform::kKeyReturn)
    return;
  keyAscii = 0;
  // Straight to the first column of the next row: entering that row's name
  // cell on the way would rewrite a name the user never touched.
  MSHFlexGrid1->setCurrentCell(TwoToneNextRow(MSHFlexGrid1->Row()), 1);
}

// ---- OK and Cancel --------------------------------------------------------------------------

void Frm2Tone::CommandOK_Click() {
  // Both saves write to the edit copy, so they must precede the copy to the working data. The cell
  // save is needed because pressing OK does not move the grid's current cell.
  SaveTwoToneData();
  SaveTwoToneCell(CurTwoToneRow, CurTwoToneCol);
  // Recorded before the working data is replaced, so FixToneRefs has the earlier state of the
  // entries to work from.
  const ToneEntriesInUse before = ToneEntriesInUseNow();
  state().WorkingData.RadioSettings = state().RadioSettingsEdit;
  FixToneRefs(before);
  unload(true);
}

void Frm2Tone::CommandCancel_Click() {
  // Nothing is copied back. Cells already committed remain in the edit copy until the next load
  // overwrites it.
  unload(false);
}

} // namespace kt36
