// Content of the three grids: fixed texts and colours, the channel rows, the
// FM rows, and the window caption that comes with a full refresh.

#include "mainwin/frmMain.h"

#include "core/channels.h"
#include "core/langtext.h"
#include "core/state.h"
#include "core/tables.h"
#include "mainwin/channelgrid_format.h"
#include "mainwin/windowtexts.h"
#include "platform/dropdownlist.h"
#include "platform/qtgrid.h"
#include "platform/textbox.h"

#include <QColor>

namespace kt36::mainwin {

namespace {

const QColor kHeaderText(0, 0, 155);
const QColor kLabelText(0, 0, 255);
const QColor kBandBack(250, 250, 240);

// Columns 1 to 10 hold what comes from a channel record. Column 0 and the ">>" column are fixed
// content, written by InitShowListContent.
constexpr int kLastDataColumn = 10;
// The last grid row. The rows between the header and this one are the numbered presets.
constexpr int kFmVfoRow = kFmGridRows - 1;

// Looked up again on each call, so a refresh after a language change shows the new texts. A full
// refresh calls it once and uses the result for all rows.
ChannelGridTexts gridTexts() {
  ChannelGridTexts texts;
  texts.noTone = GetLangText(kNoToneTextId);
  texts.powerHigh = GetLangText(kPowerHighTextId);
  texts.powerLow = GetLangText(kPowerLowTextId);
  texts.relationAnd = GetLangText(kRelationAndTextId);
  texts.relationOr = GetLangText(kRelationOrTextId);
  texts.customTone = GetLangText(kCustomToneTextId);
  return texts;
}

// A null `cells` blanks columns 1 to 10, which removes what a channel no longer in the data had
// left there. Column 0 is not touched, so the slot label stays.
void writeChannelRow(platform::FlexGrid *grid, int row, const ChannelRowCells *cells) {
  for (int col = 1; col <= kLastDataColumn; ++col)
    grid->setTextMatrix(row, col, cells ? (*cells)[col] : QString());
}

} // namespace

// The fixed content must come first: it clears the FM grid if that is made, so the frequencies
// have to be written after it.
void frmMain::ShowListByData() {
  InitShowListContent();
  ReShowListByData();
  ReShowRadioListByData();
}

// A negative endRow leaves the current cell where it is. Header colouring covers the corner cell
// too, as the label loop starts at row 1.
void frmMain::colourGrid(platform::FlexGrid *grid, int endRow, int endCol) {
  grid->setRedraw(false);
  for (int col = 0; col < grid->Cols(); ++col)
    grid->setCellForeColor(0, col, kHeaderText);
  for (int row = 1; row < grid->Rows(); ++row)
    grid->setCellForeColor(row, 0, kLabelText);
  // Every second row is banded: 2, 4, 6 and so on, without the label column.
  for (int row = 2; row < grid->Rows(); row += 2)
    for (int col = 1; col < grid->Cols(); ++col)
      grid->setCellBackColor(row, col, kBandBack);
  // Set while drawing is off, so the grid does not scroll to it.
  if (endRow >= 0)
    grid->setCurrentCell(endRow, endCol);
  grid->setRedraw(true);
}

// IsFilling is set throughout, so that FmGrid_EnterCell ignores cell events raised by the filling
// and neither stores a text nor opens the editor.
void frmMain::InitShowListContent() {
  IsFilling = -1;
  // Cells are coloured in place; the channel grid keeps the cell the user is
  // on.
  colourGrid(MSFlexGrid1[kChannelGrid], -1, -1);
  for (int i : {kUnusedGrid, kFmGrid})
    if (MSFlexGrid1.ifMade(i))
      showLateGridFixedContent(i);

  LoadShowList();

  platform::FlexGrid *channels = MSFlexGrid1[kChannelGrid];
  for (int row = 1; row <= kLastSlot; ++row) {
    channels->setTextMatrix(row, 0, SlotToText(row));
    channels->setTextMatrix(row, kChannelDialogColumn, QStringLiteral(">>"));
  }
  IsFilling = 0;
}

// Also runs inside InitShowListContent, so it puts IsFilling back to its former value; a plain 0
// would end the outer fill early. The current cell ends on the last even row: with 8 rows, 7 / 2 *
// 2 = 6; with 9 rows, 8.
void frmMain::showLateGridFixedContent(int index) {
  const int16 filling = IsFilling;
  IsFilling = -1;
  platform::FlexGrid *grid = MSFlexGrid1[index];
  grid->Clear();
  // The grid ends on its last banded cell.
  colourGrid(grid, (grid->Rows() - 1) / 2 * 2, grid->Cols() - 1);
  if (index == kFmGrid) {
    grid->setTextMatrix(0, 0, QStringLiteral("ID"));
    grid->setTextMatrix(0, 1, GetLangText(kFmFrequencyHeaderTextId));
    // Preset numbers count from 0, grid rows from 1: row 1 is labelled 0.
    for (int row = 1; row < kFmVfoRow; ++row)
      grid->setTextMatrix(row, 0, QString::number(row - 1));
    grid->setTextMatrix(kFmVfoRow, 0, QStringLiteral("VFO"));
  }
  IsFilling = filling;
}

// LoadShowList indexes the table with every column up to the dialog column; a shorter table would
// be read past its end.
static_assert(kChannelHeaderTextIds.size() == kChannelDialogColumn + 1);

// An id of 0 in the header table means the column gets no text from the loop.
void frmMain::LoadShowList() {
  platform::FlexGrid *channels = MSFlexGrid1[kChannelGrid];
  for (int col = 0; col <= kChannelDialogColumn; ++col)
    if (const int id = kChannelHeaderTextIds[static_cast<std::size_t>(col)])
      channels->setTextMatrix(0, col, GetLangText(id));
  // Two-line headers of the tone columns.
  const QString tone = GetLangText(kToneHeaderTextId) + QStringLiteral("\r\n");
  channels->setTextMatrix(0, 8, tone + GetLangText(kDecodeHeaderTextId));
  channels->setTextMatrix(0, 9, tone + GetLangText(kEncodeHeaderTextId));

  Combo1->Clear();
  for (const QString &step : StepTexts())
    Combo1->AddItem(step);

  Text1->hide();
  Text2->hide();
  Combo1->hide();

  // Copied from Combo1, so Combo1 must be filled before this point for both to offer the same
  // steps.
  ComboStep->Clear();
  for (int i = 0; i < Combo1->ListCount(); ++i)
    ComboStep->AddItem(Combo1->List(i));

  // value() yields an empty text if an entry is absent, where indexing would go out of range.
  const QStringList bandwidths = BandwidthTexts();
  ComboWN->setList(0, bandwidths.value(0));
  ComboWN->setList(1, bandwidths.value(1));
  ComboPower->setList(0, GetLangText(kPowerHighTextId));
  ComboPower->setList(1, GetLangText(kPowerLowTextId));
  const QString noTone = GetLangText(kNoToneTextId);
  ComboDe_CTC_Type->setList(0, noTone);
  ComboEn_CTC_Type->setList(0, noTone);

  // The custom-tone entry follows the language like every other text.
  const QString custom = GetLangText(kCustomToneTextId);
  // Only this one entry is rewritten; the DCS lists below are rebuilt whole.
  for (auto *list : {ComboCTCSS, ComboEn_CTCSS, ComboDe_CTCSS})
    list->setList(kCustomCtcssIndex, custom);

  const QStringList dcsItems = DcsItemTexts();
  for (auto *list : {ComboDe_CDCSS, ComboEn_CDCSS}) {
    list->Clear();
    list->AddItems(dcsItems);
  }

  ComboOptSig->setList(0, noTone);
}

void frmMain::showCaption() {
  const ProgramState &s = state();
  setWindowTitle(mainCaption(s.ModelShownName, s.BandPlanText, GetLangText(kCaptionFileTextId),
                             s.DataFilePath));
}

void frmMain::ReShowListByData() {
  const ProgramState &s = state();
  showCaption();

  const ChannelGridTexts texts = gridTexts();
  // Maps each grid row to its index in ChannelList, negative where the slot has no record. Built
  // once here, while ReShowGrid looks up its single row.
  const auto rows = channelRowRecords(s.ChannelList, s.WorkingData.ChannelCount);
  platform::FlexGrid *grid = MSFlexGrid1[kChannelGrid];
  for (int row = 1; row <= kLastSlot; ++row) {
    if (rows[row] < 0) {
      writeChannelRow(grid, row, nullptr);
      continue;
    }
    // A copy: display never touches the stored record.
    const ChannelRecord record = s.ChannelList[rows[row]];
    const ChannelRowCells cells = formatChannelRow(record, texts);
    writeChannelRow(grid, row, &cells);
  }
}

void frmMain::ReShowRadioListByData() {
  const ProgramState &s = state();
  platform::FlexGrid *fm = MSFlexGrid1.ifMade(kFmGrid);
  if (!fm)
    return; // shown when the grid is made
  // Entry i goes to row i + 1, below the header.
  for (int i = 0; i < kFmEntries; ++i)
    fm->setTextMatrix(i + 1, 1, formatFmCell(i, s.WorkingData.FmChannels[i]));
}

// Refreshes one row from the stored data. A row out of range, an FM grid not yet made or another
// index does nothing.
void frmMain::ReShowGrid(int Index, int Row, int /*Col*/) {
  const ProgramState &s = state();
  if (Index == kChannelGrid) {
    if (Row < 1 || Row > kLastSlot)
      return;
    platform::FlexGrid *grid = MSFlexGrid1[kChannelGrid];
    const int at = channelRecordForRow(s.ChannelList, s.WorkingData.ChannelCount, Row);
    if (at < 0) {
      writeChannelRow(grid, Row, nullptr);
      return;
    }
    const ChannelRecord record = s.ChannelList[at];
    const ChannelRowCells cells = formatChannelRow(record, gridTexts());
    writeChannelRow(grid, Row, &cells);
  } else if (Index == kFmGrid) {
    platform::FlexGrid *fm = MSFlexGrid1.ifMade(kFmGrid);
    if (!fm || Row < 1 || Row > kFmEntries)
      return;
    fm->setTextMatrix(Row, 1, formatFmCell(Row - 1, s.WorkingData.FmChannels[Row - 1]));
    // An open editor takes this row's text whichever cell it stands on, and loses what was typed.
    // The caller must therefore pass the editor's own row, as fmEditorShowStored does.
    if (!Text2->isHidden())
      Text2->setText(fm->TextMatrix(Row, 1));
  }
}

} // namespace kt36::mainwin
