// The 5-Tone dialog: its controls, captions, value lists and grid, and the
// load that fills them and shows the working copy.

#include "fivetone/Frm5Tone.h"

#include "core/editorkeys.h"
#include "core/formhelpers.h"
#include "core/langtext.h"
#include "core/tables.h"
#include "core/tone5code.h"
#include "fivetone/codeforms.h"
#include "fivetone/infocodes.h"
#include "fivetone/tone5data.h"
#include "fivetone/tone5lists.h"

#include <QColor>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kt36 {

namespace {

using platform::CheckBox;
using platform::DropDownList;
using platform::FlexGrid;
using platform::TextBox;

constexpr int kFormWidth = 13725;
constexpr int kFormHeight = 9570;
constexpr int kLabelHeight = 225;

// Combo1(i): top of the list and of its label (the labels of the two lists on
// the right stand a little lower than their lists). Combo1(10), the pause
// code, stands above Combo1(9), the pause time.
struct Combo1Place {
  // The index serves both Combo1 and Label1, so one row of the table describes a list together
  // with its label.
  int index;
  int left;
  int top;
  int width;
  int labelTop;
};
// The left column steps by 360, from 480 down to 3720. makeControls creates just the lists named
// here, while connectEvents, placeLabels and InitTone5Lists walk from the lowest index to the
// highest, so the indexes must leave no gap. A new list also needs its entry in kCombo1Lists and
// its caption.
constexpr Combo1Place kCombo1Places[] = {
    {Frm5Tone::cboStandard, 2760, 480, 1695, 480},
    {Frm5Tone::cboDecodeResponse, 2760, 840, 2295, 840},
    {Frm5Tone::cboTonePeriod, 2760, 1200, 1695, 1200},
    {Frm5Tone::cboDelayA, 2760, 1560, 1695, 1560},
    {Frm5Tone::cboDecodeTime, 2760, 1920, 1695, 1920},
    {Frm5Tone::cboDelayB, 2760, 2280, 1695, 2280},
    {Frm5Tone::cboExtraTime, 2760, 2640, 1695, 2640},
    {Frm5Tone::cboFirstDigitDelay, 2760, 3000, 1695, 3000},
    {Frm5Tone::cboPauseCode, 2760, 3360, 1695, 3360},
    {Frm5Tone::cboPauseTime, 2760, 3720, 1695, 3720},
    {Frm5Tone::cboTone5DecodeTime, 7200, 3000, 1695, 3045},
    {Frm5Tone::cboPauseDelay, 7200, 3360, 1695, 3405},
};
constexpr int kComboHeight = 345;

// The call-list grid.
constexpr int kGridRows = kCallListEntries + 1;
// The header texts and the column widths are arrays of this size, so a new column needs an entry
// in both.
constexpr int kGridCols = 6;
constexpr int kGridFixedCols = 2;
constexpr int kHeaderHeight = 500;
// The widths add up to 10350, against the 10695 that makeControls gives the grid; widening a
// column by more than 345 overruns it.
constexpr int kColWidths[kGridCols] = {400, 1200, 4300, 1600, 1800, 1050};
const QColor kHeaderFore(0, 0, 155);
const QColor kNumberFore(0, 0, 255);

// Captions: keys of section "OPTION".
const char *const kGridHeaderKeys[kGridCols] = {"60053", "60062", "60079",
                                                "60061", "60080", "60305"};
// Label1(4) .. Label1(12).
const char *const kTimingLabelKeys[] = {"60081", "60307", "60308", "60309", "60310",
                                        "60311", "60314", "60315", "60316"};
// Numbers for GetLangText, a different lookup from the "OPTION" keys above.
constexpr int kUserToneSetText = 3104;
constexpr int kStandardText = 3004;

// Maximum lengths of the boxes, for typing only.
constexpr int kOwnIdBoxLength = 5;
constexpr int kCodeEditorLength = 40;
constexpr int kNameEditorLength = 7;
// Tied to the data's own digit count, so the box follows when that constant changes.
constexpr int kPttIdBoxLength = kTone5PttIdDigits;
constexpr int kInfoCodeBoxLength = 12;
constexpr int kInfoNameBoxLength = 7;

QString option(const char *key) {
  return GetLangOption(QLatin1String(key));
}

// A box rule returns the character to take, or a null QChar for one the box must not take.
QChar digitOnly(QChar c) {
  return isDigitChar(c) ? c : QChar();
}
QChar nameCharOnly(QChar c) {
  return isNameChar(c) ? c : QChar();
}

// Cleared first, so filling a list again does not double its items. An item's place in `items`
// becomes its index in the list.
void fill(DropDownList *list, const QStringList &items) {
  list->Clear();
  for (const QString &item : items)
    list->AddItem(item);
}

} // namespace

// The order matters: connectEvents and Form_Load both use the controls, so these are made first.
// The signals are connected before the load, so changes made by the load can already reach the
// handlers; LoadedFlag marks that time.
Frm5Tone::Frm5Tone(QWidget *parent) : DialogForm(parent, kFormWidth, kFormHeight) {
  setObjectName(QStringLiteral("Frm5Tone"));
  QFont arial(QStringLiteral("Arial"));
  arial.setPointSize(9);
  setFont(arial);
  makeControls();
  connectEvents();
  Form_Load();
}

void Frm5Tone::makeControls() {
  // This label and those of the lists start with left 0 and width 0. placeLabels gives them their
  // real place once the captions are known.
  Label1.set(lblOwnId, add<QLabel>(QStringLiteral("Label1(0)"), this, 0, 120, 0, kLabelHeight));
  Text2 = add<TextBox>(QStringLiteral("Text2"), this, 2760, 120, 1695, 270);
  for (const Combo1Place &p : kCombo1Places) {
    add(Label1, p.index, this, 0, p.labelTop, 0, kLabelHeight);
    add(Combo1, p.index, this, p.left, p.top, p.width, kComboHeight);
  }
  Check1 = add<CheckBox>(QStringLiteral("Check1"), this, 5400, 3840, 2655, 225);

  // A frame has to exist before the controls inside it, and their positions count from the frame's
  // own corner, not from the form's.
  Frame2 = add<QGroupBox>(QStringLiteral("Frame2"), this, 5400, 0, 5175, 2895);
  Label3 = add<QLabel>(QStringLiteral("Label3"), Frame2, 0, 360, 0, kLabelHeight);
  Combo6 = add<DropDownList>(QStringLiteral("Combo6"), Frame2, 2040, 360, 1695, kComboHeight);
  Frame3 = add<QGroupBox>(QStringLiteral("Frame3"), Frame2, 120, 840, 4935, 1935);
  // Rows stand 360 apart, beginning at 360: index 2 comes to 1080 and index 3 to 1440, which are
  // the tops of Text5 and Text7 below.
  for (int i = 0; i <= lblInfoName; ++i)
    add(Label4, i, Frame3, 0, 360 + 360 * i, 0, kLabelHeight);
  for (int i = 0; i <= cboInfoResponse; ++i)
    add(Combo7, i, Frame3, 2400, 360 + 360 * i, 2415, kComboHeight);
  Text5 = add<TextBox>(QStringLiteral("Text5"), Frame3, 2400, 1080, 2415, 330);
  Text7 = add<TextBox>(QStringLiteral("Text7"), Frame3, 2400, 1440, 2415, 330);

  MSHFlexGrid1 = add<FlexGrid>(QStringLiteral("MSHFlexGrid1"), this, 120, 4080, 10695, 3540);
  // The editors float over the grid, so they come after it.
  Text3 = add<TextBox>(QStringLiteral("Text3"), this, 2400, 4440, 975, 195);
  Combo2 = add<DropDownList>(QStringLiteral("Combo2"), this, 3960, 4800, 1095, kComboHeight);
  Combo3 = add<DropDownList>(QStringLiteral("Combo3"), this, 4800, 4440, 975, kComboHeight);
  Text6 = add<TextBox>(QStringLiteral("Text6"), this, 5760, 4440, 975, 195);

  Command1 = add<QPushButton>(QStringLiteral("Command1"), this, 360, 7680, 2055, 375);
  Command4 = add<QPushButton>(QStringLiteral("Command4"), this, 2640, 7680, 1935, 375);
  CommandOK = add<QPushButton>(QStringLiteral("CommandOK"), this, 4920, 7680, 975, 375);
  CommandCancel = add<QPushButton>(QStringLiteral("CommandCancel"), this, 6000, 7680, 975, 375);
  Text1 = add<QPlainTextEdit>(QStringLiteral("Text1"), this, 11040, 120, 2655, 9015);
  // A display of the chosen standard: nothing typed there is ever kept.
  Text1->setReadOnly(true);

  add(Frame1, fraPttIdBegin, this, 360, 8160, 4935, 1335);
  add(Frame1, fraPttIdEnd, this, 5880, 8160, 4815, 1335);
  // Element 0 is for the begin frame, 1 for the end frame. The end frame is 120 narrower (4815
  // against 4935), so its code box, period list and button stand 120 further left and its standard
  // list is 120 narrower.
  const int codeLeft[2] = {1800, 1680};
  const int standardWidth[2] = {1455, 1335};
  const int periodLeft[2] = {1560, 1440};
  const int buttonLeft[2] = {2760, 2640};
  for (int i = 0; i <= fraPttIdEnd; ++i) {
    add(Label2, i, Frame1[i], 240, 480, 0, kLabelHeight);
    add(Text4, i, Frame1[i], codeLeft[i], 480, 3015, 270);
    add(Combo4, i, Frame1[i], 120, 960, standardWidth[i], kComboHeight);
    add(Combo5, i, Frame1[i], periodLeft[i], 960, 1095, kComboHeight);
  }
  Command2 = add<QPushButton>(QStringLiteral("Command2"), Frame1[fraPttIdBegin],
                              buttonLeft[fraPttIdBegin], 900, 2055, 375);
  Command3 = add<QPushButton>(QStringLiteral("Command3"), Frame1[fraPttIdEnd],
                              buttonLeft[fraPttIdEnd], 900, 2055, 375);

  // What each box takes; the lengths limit typing only.
  setBoxRule(Text2, digitOnly);
  Text2->setMaxBytes(kOwnIdBoxLength);
  setBoxRule(Text3, upperHexDigit);
  Text3->setMaxBytes(kCodeEditorLength);
  for (TextBox *box : Text4) {
    setBoxRule(box, upperHexDigit);
    box->setMaxBytes(kPttIdBoxLength);
  }
  setBoxRule(Text5, upperHexDigit);
  Text5->setMaxBytes(kInfoCodeBoxLength);
  setBoxRule(Text6, nameCharOnly);
  Text6->setMaxBytes(kNameEditorLength);
  Text7->setMaxBytes(kInfoNameBoxLength);
  // Only the boxes outside the grid. Enter in the grid's editors Text3 and Text6 is handled by
  // enterMoves in connectEvents.
  setEnterAsTab(Text2);
  setEnterAsTab(Text4);
  setEnterAsTab(Text5);

  // The info code's name is carried, never shown; the name editor shows only
  // when placed.
  Text6->hide();
  Text7->hide();
  Label4[lblInfoName]->hide();

  // Differs from the order of creation: Command1, CommandOK and CommandCancel are made before the
  // two PTT ID frames but are reached after them. A new control needs its place in this list.
  setTabOrder({Text2,
               Combo1[cboStandard],
               Combo1[cboDecodeResponse],
               Combo1[cboTonePeriod],
               Combo1[cboDelayA],
               Combo1[cboDecodeTime],
               Combo1[cboDelayB],
               Combo1[cboExtraTime],
               Combo1[cboFirstDigitDelay],
               Combo1[cboPauseCode],
               Combo1[cboPauseTime],
               Combo1[cboTone5DecodeTime],
               Combo1[cboPauseDelay],
               Check1,
               Combo6,
               Combo7[cboInfoFunction],
               Combo7[cboInfoResponse],
               Text5,
               Text7,
               MSHFlexGrid1,
               Text3,
               Combo2,
               Combo3,
               Text4[txtPttIdBegin],
               Combo4[cboPttIdBeginStandard],
               Combo5[cboPttIdBeginPeriod],
               Command2,
               Text4[txtPttIdEnd],
               Combo4[cboPttIdEndStandard],
               Combo5[cboPttIdEndPeriod],
               Command3,
               Command1,
               CommandOK,
               CommandCancel,
               Text1,
               Text6,
               Command4});
  setCancelButton(CommandCancel);
}

void Frm5Tone::connectEvents() {
  // The index is captured by value, so each list keeps its own number after the loop has moved on.
  for (int i = Combo1.LBound(); i <= Combo1.UBound(); ++i)
    connect(Combo1[i], &DropDownList::click, this, [this, i] { Combo1_Click(i); });
  // Only this handler is told whether the user made the choice; the handlers of the other lists
  // get an index or nothing.
  connect(Combo2, &DropDownList::click, this, [this](bool byUser) { Combo2_Click(byUser); });
  // One loop serves three arrays, so Combo4, Combo7 and Text4 must keep the same bounds, 0 and 1.
  for (int i = 0; i <= Combo4.UBound(); ++i) {
    connect(Combo4[i], &DropDownList::click, this, [this, i] { Combo4_Click(i); });
    connect(Combo7[i], &DropDownList::click, this, [this, i] { Combo7_Click(i); });
    connect(Text4[i], &TextBox::lostFocus, this, [this, i] { Text4_LostFocus(i); });
  }
  connect(Combo6, &DropDownList::click, this, [this] { Combo6_Click(); });
  connect(Text2, &TextBox::lostFocus, this, [this] { Text2_LostFocus(); });

  connect(MSHFlexGrid1, &FlexGrid::enterCell, this, [this] { MSHFlexGrid1_EnterCell(); });
  connect(MSHFlexGrid1, &FlexGrid::click, this, [this] { MSHFlexGrid1_Click(); });
  connect(MSHFlexGrid1, &FlexGrid::dblClick, this, [this] { MSHFlexGrid1_DblClick(); });
  connect(MSHFlexGrid1, &FlexGrid::scroll, this, [this] { MSHFlexGrid1_Scroll(); });
  // Enter in a grid editor moves in the grid (the key itself goes).
  const auto enterMoves = [this](QWidget *editor) {
    // The key comes by reference, so writing 0 to it changes what the sender sees; a key other
    // than 13, the carriage return, is left as it came. The editor pointer is captured by value
    // because enterMoves has long returned when a key is pressed.
    return [this, editor](int &keyAscii) {
      if (keyAscii != 13)
        return;
      keyAscii = 0;
      editorEnter(editor);
    };
  };
  connect(Text3, &TextBox::keyPress, this, enterMoves(Text3));
  connect(Text6, &TextBox::keyPress, this, enterMoves(Text6));
  connect(Combo2, &DropDownList::keyPress, this, enterMoves(Combo2));
  connect(Combo3, &DropDownList::keyPress, this, enterMoves(Combo3));

  connect(CommandOK, &QPushButton::clicked, this, [this] { CommandOK_Click(); });
  connect(CommandCancel, &QPushButton::clicked, this, [this] { CommandCancel_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
}

// Each step builds on the ones before: captions before the labels are fitted to them, lists and
// grid before the data that are shown in them.
void Frm5Tone::Form_Load() {
  for (TextBox *box : {Text2, Text3, Text4[txtPttIdBegin], Text4[txtPttIdEnd]})
    DisableTextMenu(box);
  // Stays false while lists, grid and data are put in, so that handlers can tell these changes
  // from the user's own.
  LoadedFlag = false;
  CurTone5Row = 0;
  CurTone5Col = 0;
  CurInfoCodeID = 0;
  // The editors over the grid start hidden; Text6, the fourth, was already hidden in makeControls.
  Text3->hide();
  Combo2->hide();
  Combo3->hide();
  setCaptions();
  placeLabels();
  InitTone5Lists();
  InitTone5Grid();
  // Runs before ShowTone5Data, so decodeTime_ holds its value by the time the data are shown.
  decodeTime_ = beginTone5Edit();
  ShowTone5Data();
  LoadedFlag = true;
  // Comes last, when captions, lists, grid and data are all in place.
  rememberShown();
}

// The counterpart of the first loop in Form_Load. Both must name the same boxes, or one would keep
// its menu disabled.
void Frm5Tone::Form_Unload() {
  for (TextBox *box : {Text2, Text3, Text4[txtPttIdBegin], Text4[txtPttIdEnd]})
    RestoreTextMenu(box);
}

void Frm5Tone::setCaptions() {
  Command4->setText(GetLangText(kUserToneSetText));
  setWindowTitle(option("60052"));
  CommandOK->setText(option("60024"));
  CommandCancel->setText(option("60025"));
  Label1[lblOwnId]->setText(option("60072"));
  Label1[lblStandard]->setText(GetLangText(kStandardText));
  Label1[lblDecodeResponse]->setText(option("60070"));
  Label1[lblTonePeriod]->setText(option("60071"));
  // The keys are counted from lblDelayA: Label1(4) takes element 0 and Label1(12) element 8.
  // Labels and keys must therefore stay in the same order.
  for (int i = lblDelayA; i <= lblPauseDelay; ++i)
    Label1[i]->setText(option(kTimingLabelKeys[i - lblDelayA]));
  Check1->setText(option("60312"));
  for (QPushButton *button : {Command1, Command2, Command3})
    button->setText(option("60062"));
  for (int i = 0; i <= Frame1.UBound(); ++i) {
    Label2[i]->setText(option("60079"));
    Frame1[i]->setTitle(option(i == fraPttIdBegin ? "60302" : "60303"));
  }
  Label3->setText(option("60095"));
  // In the order of Label4's indexes. The second key is also the caption of the decode-response
  // list, whose texts the response list shares.
  const char *const infoLabelKeys[] = {"60096", "60070", "60097", "60306"};
  for (int i = 0; i <= Label4.UBound(); ++i)
    Label4[i]->setText(option(infoLabelKeys[i]));
  // The response list is the decode-response list's texts.
  fill(Combo1[cboDecodeResponse], tone5ListItems(Tone5List::DecodeResponse));
  fill(Combo7[cboInfoResponse], infoResponseTexts());
  fill(Combo7[cboInfoFunction], infoFunctionTexts());
}

// Has to follow setCaptions, since a label's size depends on its text. Each label is paired with
// the control it describes; for Combo1 the shared index makes the pair.
void Frm5Tone::placeLabels() {
  platform::placeLabel(Label1[lblOwnId], Text2);
  for (int i = Combo1.LBound(); i <= Combo1.UBound(); ++i)
    platform::placeLabel(Label1[i], Combo1[i]);
  platform::placeLabel(Label3, Combo6);
  platform::placeLabel(Label4[lblInfoFunction], Combo7[cboInfoFunction]);
  platform::placeLabel(Label4[lblInfoResponse], Combo7[cboInfoResponse]);
  platform::placeLabel(Label4[lblInfoCode], Text5);
  platform::placeLabel(Label4[lblInfoName], Text7);
  // These keep the position they got inside their frames and only take the size of their text.
  for (int i = 0; i <= Label2.UBound(); ++i)
    platform::fitLabel(Label2[i]);
}

void Frm5Tone::InitTone5Lists() {
  // kCombo1Lists is indexed by the list's number in Combo1, so its order must follow those numbers
  // and not the order of kCombo1Places.
  for (int i = Combo1.LBound(); i <= Combo1.UBound(); ++i)
    if (i != cboDecodeResponse) // filled with the captions
      fill(Combo1[i], tone5ListItems(kCombo1Lists[static_cast<std::size_t>(i)]));
  // Fetched once and shared: the grid's editor lists and those of both PTT ID frames get the same
  // items in the same order, so an index means the same period or standard in each of them.
  const QStringList periods = tone5ListItems(Tone5List::Period);
  const QStringList standards = tone5ListItems(Tone5List::Standard);
  fill(Combo3, periods);
  fill(Combo2, standards);
  for (int i = 0; i <= Combo5.UBound(); ++i) {
    fill(Combo5[i], periods);
    fill(Combo4[i], standards);
  }
  QStringList numbers;
  // The texts count from 1 but the list's indexes from 0: number n stands at index n - 1.
  for (int n = 1; n <= kInfoCodeCount; ++n)
    numbers << QString::number(n);
  fill(Combo6, numbers);
}

void Frm5Tone::InitTone5Grid() {
  FlexGrid *grid = MSHFlexGrid1;
  // Drawing off: the current cell moves below without scrolling the grid.
  grid->setRedraw(false);
  grid->setRows(kGridRows);
  grid->setCols(kGridCols);
  grid->setFixedCols(kGridFixedCols);
  // Only the header row gets a height of its own.
  grid->setRowHeight(0, kHeaderHeight);
  for (int c = 0; c < kGridCols; ++c) {
    grid->setColWidth(c, kColWidths[c]);
    grid->setColAlignment(c, platform::GridAlign::CenterCenter);
    grid->setTextMatrix(0, c, option(kGridHeaderKeys[c]));
    grid->setCellForeColor(0, c, kHeaderFore);
  }
  // Row 0 is the header, so grid row r belongs to entry r - 1: row 1 shows "0", and the last row
  // shows kCallListEntries - 1.
  for (int r = 1; r < kGridRows; ++r) {
    grid->setTextMatrix(r, 0, QString::number(r - 1));
    grid->setCellForeColor(r, 0, kNumberFore);
  }
  // The grid ends on the last row's number, as after colouring it cell by
  // cell; the special-call composer offers the entry of the current row.
  grid->setCurrentCell(kGridRows - 1, 0);
  // Pairs with the call at the top of the method; a return added in between would leave the grid
  // undrawn.
  grid->setRedraw(true);
}

// The namespace is needed: without it the name would find this method itself, which would call
// itself without end.
QString Frm5Tone::Mid5ToneNoE(const QString &text, int start, int count) {
  return kt36::Mid5ToneNoE(text, start, count);
}

} // namespace kt36
