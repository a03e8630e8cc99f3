/*
 * Edits one channel, the one in state().CurrentSlot, in a dialog whose controls hold the edit
 * until OK. The constructor builds the controls, connects the handlers and then loads. Loading
 * fills the lists before selecting in them, because many fields are stored as list positions.
 * ShowEditData spreads a copy of the record over the controls, and the click handlers keep the
 * dependent lists and the offered squelch modes in step. OK gathers the controls into a
 * ChannelEditControls, lets writeChannelFields turn that into a record, and puts back the stored
 * value of whatever the user left untouched. Cancel leaves ChannelList as it was.
 */
#include "channel/FrmCHEdit.h"

#include "channel/cheditlogic.h"
#include "core/channels.h"
#include "core/editorkeys.h"
#include "core/fixedtext.h"
#include "core/formhelpers.h"
#include "core/freq.h"
#include "core/langtext.h"
#include "core/messagetexts.h"
#include "core/state.h"
#include "core/tables.h"
#include "core/uihooks.h"
#include "platform/codepage.h"
#include "platform/msgbox.h"
#include "platform/numeric.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace kt36 {

namespace {

using platform::CheckBox;
using platform::DropDownList;
using platform::TextBox;

// Layout in twips: the left column's controls start at kControlLeft, one row
// every kRowPitch; the right column starts at kRightLeft. Controls the dialog
// does not offer lie right of the form, outside the visible area.
constexpr int kEditFormWidth = 8880;
constexpr int kEditFormHeight = 5400;
constexpr int kControlLeft = 2280;
constexpr int kTwinLeft = 3900;
constexpr int kPolarityLeft = 5220;
constexpr int kRightLeft = 6600;
constexpr int kOutside = 9600;
constexpr int kRowTop = 180;
constexpr int kRowPitch = 420;
constexpr int kRowHeight = 330;
constexpr int kBoxHeight = 315;
constexpr int kListWidth = 1500;
constexpr int kTwinWidth = 1200;
constexpr int kNameBoxWidth = 330;
constexpr int kNameBoxPitch = 360;

// Row 0 starts at 180 and row 11, the last one of the left column, at 180 + 11 * 420 = 4800. With
// kRowHeight it ends at 5130, inside the form height of 5400.
constexpr int rowTop(int row) {
  return kRowTop + kRowPitch * row;
}

// Language texts of the dialog.
constexpr int kTextFormCaption = 1300;
// Start of a run of ids: EditShowByLanguage adds a Label1 index to it, so renumbering those labels
// also changes which texts they get.
constexpr int kTextRx = 1101;
constexpr int kTextTx = 1140;
constexpr int kTextToneType = 1107;
constexpr int kTextDecode = 1112;
constexpr int kTextEncode = 1113;
constexpr int kTextOff = 1206;
constexpr int kTextNoShift = 1210;
constexpr int kTextInverted = 1301;
constexpr int kTextCustomTone = 4030;
constexpr int kTextCustomItem = 4031;
constexpr int kTextTxInhibit = 1105;
constexpr int kTextReverse = 1207;
constexpr int kTextTalkAround = 1114;
constexpr int kTextCompander = 1746;
constexpr int kTextScanAdd = 1111;
constexpr int kTextSwitchOff = 1755;
constexpr int kTextSwitchOn = 1756;
constexpr int kTextSignalsAnd = 1202;
constexpr int kTextSignalsOr = 1203;
constexpr int kTextHighPower = 1204;
constexpr int kTextLowPower = 1205;

// Squelch mode i has the text 1784 + i, so mode 2 reads text 1786. The ids must stay consecutive
// for kSquelchModeCount texts.
constexpr int kSquelchFirstText = 1784;
constexpr int kFreqLength = 9;
constexpr int kPttIdLength = 5;
// Five characters hold a tone such as 254.1, its point included.
constexpr int kCustomToneLength = 5;
// PTT-ID code and decode exist for the channels up to "PL2".
constexpr int kLastPttIdSlot = kSlotPL2;
// Index into RadioFeatureFlags. A nonzero flag there puts DTMF into the signalling list and shows
// the DTMF PTT-ID row.
constexpr int kDtmfFeature = 2;
constexpr int kDtmfCodeMemories = 16;

// Added to the signalling list, selected in it and compared with its shown text, so all of these
// must use this one string. It is not taken from the language texts.
const QString kDtmf = QStringLiteral("DTMF");

// Turns a yes/no rule into a CharRule: an accepted character comes back as it is, a refused one as
// a null QChar. The rule is captured by value, so the result can outlive this call.
platform::CharRule accepting(EditorCharRule allowed) {
  return [allowed](QChar c) { return allowed(c) ? c : QChar(); };
}

// "CTCSS/DCS (Decode)".
QString toneTypeCaption(int side) {
  return GetLangText(kTextToneType) + QStringLiteral(" (") + GetLangText(side) + QLatin1Char(')');
}

// Fixed-length text as the boxes show it.
QString shownText(const std::string &bytes) {
  return platform::decodeText(TrimNull(bytes));
}

} // namespace

// The handlers are connected before the data is loaded, so filling the boxes already runs
// Text1_Change. Form_Load must therefore find all controls in place, which is why makeControls
// comes first.
FrmCHEdit::FrmCHEdit(QWidget *parent) : DialogForm(parent, kEditFormWidth, kEditFormHeight) {
  makeControls();
  wireEvents();
  Form_Load();
}

// ---- Controls -----------------------------------------------------------------------------

void FrmCHEdit::makeControls() {
  // The position given here is provisional for labels that EditShowByLanguage later hands to
  // placeLabel together with their control.
  const auto label = [this](platform::ControlArray<QLabel> &array, int index, int left, int row) {
    QLabel *l = add(array, index, this, left, rowTop(row), 1000, kRowHeight);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
  };
  const auto list = [this](int index, int left, int row, int width = kListWidth) {
    return add(Combo1, index, this, left, rowTop(row), width, kRowHeight);
  };

  // Left column: a caption and its control per row.
  label(Label1, lblRxFreq, 0, 0);
  add(Text1, txtRxFreq, this, kControlLeft, rowTop(0), kListWidth, kBoxHeight);
  label(Label1, lblTxFreq, 0, 1);
  add(Text1, txtTxFreq, this, kControlLeft, rowTop(1), kListWidth, kBoxHeight);
  label(Label1, lblName, 0, 2);
  for (int i = 0; i < kNameBoxCount; ++i)
    add(Text1, txtName1 + i, this, kControlLeft + kNameBoxPitch * i, rowTop(2), kNameBoxWidth,
        kBoxHeight);
  // A list and its label (Label2 has the list's index) per row.
  const std::pair<int, int> rows[] = {
      {cboStep, 3},           {cboSpacing, 4},        {cboPower, 5},
      {cboDecodeToneType, 6}, {cboEncodeToneType, 7}, {cboSignalling, 8},
      {cboSquelchMode, 9},    {cboDtmfPttId, 10},     {cboBusyLock, 11}};
  // The label gets the same index as its list, which EditShowByLanguage relies on when it pairs
  // Label2[i] with Combo1[i].
  for (const auto &[index, row] : rows) {
    label(Label2, index, 0, row);
    // The squelch texts get a wider list: it runs from 2280 to 5580, which is possible because row
    // 9 has no twin control at kTwinLeft, and it still ends before the right column at 6600.
    list(index, kControlLeft, row, index == cboSquelchMode ? 3300 : kListWidth);
  }
  // A tone row holds three controls side by side: the type list from 2280 to 3780, the tone list
  // from 3900 to 5100 and the polarity box from 5220 to 6420, clear of the right column at 6600.
  add(Combo3, cboDecodeCtcss, this, kTwinLeft, rowTop(6), kTwinWidth, kRowHeight);
  add(Check2, chkDecodeInverted, this, kPolarityLeft, rowTop(6), kTwinWidth, kRowHeight);
  add(Combo3, cboEncodeCtcss, this, kTwinLeft, rowTop(7), kTwinWidth, kRowHeight);
  add(Check2, chkEncodeInverted, this, kPolarityLeft, rowTop(7), kTwinWidth, kRowHeight);
  add(Combo4, cboDtmfCode, this, kTwinLeft, rowTop(8), kTwinWidth, kRowHeight);

  // Right column.
  Check1 = add<CheckBox>(QStringLiteral("Check1"), this, kRightLeft, rowTop(0), 2100, kRowHeight);
  Check6 = add<CheckBox>(QStringLiteral("Check6"), this, kRightLeft, rowTop(1), 2100, kRowHeight);
  Frame1 = add<QGroupBox>(QStringLiteral("Frame1"), this, kRightLeft, rowTop(2), 2100, 900);
  // Frame1 is the parent, so the positions of the two boxes count from the frame's corner. The
  // lower one ends at 510 + 330 = 840, within the frame's height of 900.
  add(Check4, chkReverse, Frame1, 150, 150, 1800, kRowHeight);
  add(Check4, chkTalkAround, Frame1, 150, 510, 1800, kRowHeight);
  Label4 = add<QLabel>(QStringLiteral("Label4"), this, kRightLeft, rowTop(6), 2100, kRowHeight);
  Text3 =
      add<TextBox>(QStringLiteral("Text3"), this, kRightLeft, rowTop(7), kTwinWidth, kBoxHeight);
  CommandOK =
      add<QPushButton>(QStringLiteral("CommandOK"), this, kRightLeft, rowTop(10) + 165, 1000, 375);
  CommandCancel = add<QPushButton>(QStringLiteral("CommandCancel"), this, kRightLeft + 1100,
                                   rowTop(10) + 165, 1000, 375);

  // Outside the visible area: the lists that lie over their twins once the
  // lists are filled, the hidden master lists and the controls the dialog
  // does not offer.
  add(Combo3, cboDecodeDcs, this, kOutside, rowTop(0), kTwinWidth, kRowHeight);
  add(Combo3, cboEncodeDcs, this, kOutside, rowTop(1), kTwinWidth, kRowHeight);
  add(Combo4, cboTwoToneEntry, this, kOutside, rowTop(2), kTwinWidth, kRowHeight);
  add(Combo4, cboFiveToneEntry, this, kOutside, rowTop(3), kTwinWidth, kRowHeight);
  // The twin lists outside end at 9600 + 1200 = 10800. The labels here start at 12000 - 1100 =
  // 10900 and the lists at 12000, so the two outside columns do not overlap.
  const int outsideList = kOutside + 2400;
  const std::pair<int, int> hiddenRows[] = {{cboSignalRelation, 0}, {cboAllSquelchModes, 1},
                                            {cboScrambler, 2},      {cboFiveTonePttId, 3},
                                            {cboExtraDisplay, 4},   {cboSpare, 5}};
  // Lists outside the visible area need their labels too, because EditShowByLanguage walks Label2
  // and Combo1 by a common index.
  for (const auto &[index, row] : hiddenRows) {
    label(Label2, index, outsideList - 1100, row);
    list(index, outsideList, row);
  }
  label(Label1, lblShiftDir, outsideList - 1100, 6);
  Combo2 = add<DropDownList>(QStringLiteral("Combo2"), this, outsideList, rowTop(6), kListWidth,
                             kRowHeight);
  add(Text1, txtOffset, this, outsideList, rowTop(7), kListWidth, kBoxHeight);
  add(Text1, txtSpare1, this, outsideList, rowTop(8), kNameBoxWidth, kBoxHeight);
  add(Text1, txtSpare2, this, outsideList + kNameBoxPitch, rowTop(8), kNameBoxWidth, kBoxHeight);
  Combo5 = add<DropDownList>(QStringLiteral("Combo5"), this, outsideList, rowTop(9), kListWidth,
                             kRowHeight);
  Label3 =
      add<QLabel>(QStringLiteral("Label3"), this, outsideList - 1100, rowTop(10), 1000, kRowHeight);
  Text2 =
      add<TextBox>(QStringLiteral("Text2"), this, outsideList, rowTop(10), kListWidth, kBoxHeight);
  Check3 = add<CheckBox>(QStringLiteral("Check3"), this, outsideList, rowTop(11), 2000, kRowHeight);
  Check5 = add<CheckBox>(QStringLiteral("Check5"), this, outsideList, rowTop(12), 2000, kRowHeight);
  Check7 = add<CheckBox>(QStringLiteral("Check7"), this, outsideList, rowTop(13), 2000, kRowHeight);

  // Captions and items the form carries of its own.
  Check3->setText(QStringLiteral("PTT ID"));
  Check7->setText(QStringLiteral("PTTID Decode"));
  Label3->setText(QStringLiteral("PTTID Code"));
  // Item 0 is a blank that EditShowByLanguage overwrites with the kTextOff text. The fixed texts
  // start at item 1, and showToneType and toneTypeClick count on that: 1 shows the CTCSS list, 2
  // the DCS list.
  for (DropDownList *type : {Combo1[cboDecodeToneType], Combo1[cboEncodeToneType]}) {
    type->AddItem(QString());
    for (const QString &item : kToneTypeFixedTexts)
      type->AddItem(item);
  }
  // The position is the stored ShiftDir: 0 is the blank that InitEditList replaces with the
  // no-shift text, 1 is "-" and 2 is "+".
  for (const char *item : {"", "-", "+"})
    Combo2->AddItem(QString::fromLatin1(item));
  // Both lists get the same tones in the same order, so one index means the same tone for decode
  // and encode. InitEditList appends the custom item behind them.
  for (DropDownList *tones : {Combo3[cboDecodeCtcss], Combo3[cboEncodeCtcss]})
    for (const QString &tone : CtcssToneTexts())
      tones->AddItem(tone);

  // Never shown.
  for (QWidget *w : std::initializer_list<QWidget *>{
           Combo2, Text1[txtOffset], Text1[txtSpare1], Text1[txtSpare2], Text2, Check5, Check7,
           Combo1[cboScrambler], Combo1[cboFiveTonePttId], Combo1[cboExtraDisplay],
           Combo1[cboSpare], Combo5, Label1[lblShiftDir], Label2[lblScrambler],
           Label2[lblFiveTonePttId], Label2[lblExtraDisplay], Label2[lblSpare], Label3})
    w->hide();

  // This order also decides where Enter leads, since wireEvents makes Enter act as Tab. Both tone
  // lists follow their type list; Qt passes over the hidden one, so Tab reaches the one on show.
  setTabOrder({Text1[txtRxFreq],
               Text1[txtTxFreq],
               Text1[txtName1],
               Text1[txtName2],
               Text1[txtName3],
               Text1[txtName4],
               Text1[txtName5],
               Text1[txtName6],
               Combo1[cboStep],
               Combo1[cboSpacing],
               Combo1[cboPower],
               Combo1[cboDecodeToneType],
               Combo3[cboDecodeCtcss],
               Combo3[cboDecodeDcs],
               Check2[chkDecodeInverted],
               Combo1[cboEncodeToneType],
               Combo3[cboEncodeCtcss],
               Combo3[cboEncodeDcs],
               Check2[chkEncodeInverted],
               Combo1[cboSignalling],
               Combo4[cboDtmfCode],
               Combo1[cboSquelchMode],
               Combo1[cboDtmfPttId],
               Check1,
               Check6,
               Check4[chkReverse],
               Check4[chkTalkAround],
               Text3,
               CommandOK,
               CommandCancel,
               Combo4[cboTwoToneEntry],
               Combo4[cboFiveToneEntry],
               Combo1[cboBusyLock]});
}

void FrmCHEdit::wireEvents() {
  // Character rules, for every way text gets into a box.
  for (int i = 0; i <= Text1.UBound(); ++i) {
    // The spare boxes take a name character each, as the name boxes do.
    const bool name = i >= txtName1 && i <= txtSpare2;
    setBoxRule(Text1[i], accepting(name ? isNameChar : isFrequencyChar));
    // A name box takes a single byte, which is what lets Text1_KeyPress move on after one
    // character. The other boxes take up to nine.
    Text1[i]->setMaxBytes(name ? 1 : kFreqLength);
  }
  setBoxRule(Text2, accepting(isDigitChar));
  Text2->setMaxBytes(kPttIdLength);
  // A custom tone may need a decimal point, so this box uses the frequency rule and not the digit
  // rule of Text2.
  setBoxRule(Text3, accepting(isFrequencyChar));
  Text3->setMaxBytes(kCustomToneLength);

  // Enter moves on as Tab does; the scan box of the PTT-ID decode has no
  // such rule.
  setEnterAsTab(Text1);
  setEnterAsTab(Text2);
  setEnterAsTab(Text3);
  setEnterAsTab(Combo1);
  setEnterAsTab(Combo2);
  setEnterAsTab(Combo3);
  setEnterAsTab(Combo4);
  for (QWidget *w : std::initializer_list<QWidget *>{
           Check1, Check2[chkDecodeInverted], Check2[chkEncodeInverted], Check3, Check4[chkReverse],
           Check4[chkTalkAround], Check5, Check6, CommandOK, CommandCancel})
    setEnterAsTab(w);
  // Esc then counts as a press of Cancel and takes the same way out, through CommandCancel_Click
  // and its Form_Unload.
  setCancelButton(CommandCancel);

  // The index is captured by value, so each box's handler knows which box it serves after the loop
  // has ended. Text1 must have a control at every index up to UBound.
  for (int i = 0; i <= Text1.UBound(); ++i) {
    connect(Text1[i], &TextBox::keyPress, this, [this, i](int &key) { Text1_KeyPress(i, key); });
    connect(Text1[i], &QLineEdit::textChanged, this, [this, i] { Text1_Change(i); });
  }
  // Leaving the box normalises the tone, and CommandOK_Click does it again, so what is stored does
  // not depend on the focus having moved.
  connect(Text3, &TextBox::lostFocus, this, [this] { Text3_LostFocus(); });
  // The click signal's bool is dropped: Combo1_Click applies the same rules whatever it says.
  for (int i = 0; i <= Combo1.UBound(); ++i)
    connect(Combo1[i], &DropDownList::click, this, [this, i](bool) { Combo1_Click(i); });
  for (int i = 0; i <= Check4.UBound(); ++i)
    connect(Check4[i], &CheckBox::valueClick, this, [this, i] { Check4_Click(i); });
  connect(CommandOK, &QPushButton::clicked, this, [this] { CommandOK_Click(); });
  connect(CommandCancel, &QPushButton::clicked, this, [this] { CommandCancel_Click(); });
}

// ---- Loading --------------------------------------------------------------------------------

void FrmCHEdit::Form_Load() {
  // Right clicks in these boxes open no context menu while the dialog is up.
  DisableTextMenu(Text1[txtRxFreq]);
  DisableTextMenu(Text1[txtOffset]);
  DisableTextMenu(Text1[txtName1]);
  // The order of the next four calls matters. The texts come first because InitEditList builds on
  // the items set there, the lists must be full before LoadEditData selects by position, and
  // rememberShown comes last so that the state taken as untouched is the one the loaded record
  // produced.
  EditShowByLanguage();
  InitEditList();
  LoadEditData();
  rememberShown();
}

// Counterpart of the DisableTextMenu calls in Form_Load, for the same three boxes. Both OK and
// Cancel must call it before unload; a box added to one list belongs in the other as well.
void FrmCHEdit::Form_Unload() {
  RestoreTextMenu(Text1[txtRxFreq]);
  RestoreTextMenu(Text1[txtOffset]);
  RestoreTextMenu(Text1[txtName1]);
}

void FrmCHEdit::EditShowByLanguage() {
  setWindowTitle(GetLangText(kTextFormCaption));
  // The texts of the receive frequency, the shift and the name follow each other.
  for (int i = lblRxFreq; i <= lblName; ++i)
    Label1[i]->setText(GetLangText(kTextRx + i));
  // The transmit text, 1140, lies outside the run that starts at 1101, so this label is set on its
  // own.
  Label1[lblTxFreq]->setText(GetLangText(kTextTx));
  placeLabel(Label1[lblRxFreq], Text1[txtRxFreq]);
  placeLabel(Label1[lblShiftDir], Combo2);
  placeLabel(Label1[lblName], Text1[txtName1]);
  placeLabel(Label1[lblTxFreq], Text1[txtTxFreq]);

  const std::pair<int, int> captions[] = {
      {lblStep, 1104},           {lblSpacing, 1106},       {lblPower, 1109},
      {lblSignalRelation, 1114}, {lblSignalling, 1110},    {lblScrambler, 1742},
      {lblDtmfPttId, 1743},      {lblFiveTonePttId, 1744}, {lblSquelchMode, 1745},
      {lblExtraDisplay, 1116},   {lblBusyLock, 1720}};
  for (const auto &[index, id] : captions)
    Label2[index]->setText(GetLangText(id));
  Label2[lblDecodeToneType]->setText(toneTypeCaption(kTextDecode));
  Label2[lblEncodeToneType]->setText(toneTypeCaption(kTextEncode));
  Label4->setText(GetLangText(kTextCustomTone));
  Check1->setText(GetLangText(kTextTxInhibit));
  Check2[chkDecodeInverted]->setText(GetLangText(kTextInverted));
  Check2[chkEncodeInverted]->setText(GetLangText(kTextInverted));
  Check4[chkReverse]->setText(GetLangText(kTextReverse));
  Check4[chkTalkAround]->setText(GetLangText(kTextTalkAround));
  Check5->setText(GetLangText(kTextCompander));
  Check6->setText(GetLangText(kTextScanAdd));
  // The master list of squelch modes is a hidden working list whose label receives no caption
  // above, so there is nothing to place.
  for (int i = 0; i <= Label2.UBound(); ++i)
    if (i != lblAllSquelchModes)
      placeLabel(Label2[i], Combo1[i]);

  // Replaces the blank item that makeControls put at position 0, so the tone types behind it keep
  // their positions.
  Combo1[cboDecodeToneType]->setList(0, GetLangText(kTextOff));
  Combo1[cboEncodeToneType]->setList(0, GetLangText(kTextOff));
  // The scrambler list has no items yet. setList at the position just past the end adds one, so 0
  // must be set before 1.
  Combo1[cboScrambler]->setList(0, GetLangText(kTextSwitchOff));
  Combo1[cboScrambler]->setList(1, GetLangText(kTextSwitchOn));

  Combo3[cboDecodeDcs]->Clear();
  // The position is the code itself and the text its octal form: item 19 reads "023", since 19 = 2
  // * 8 + 3. The list index can therefore be stored as the code without conversion.
  for (int v = 0; v < kDcsCodeCount; ++v) {
    Combo3[cboDecodeDcs]->setList(v, OctalPadded(v, 3));
    Combo3[cboEncodeDcs]->setList(v, OctalPadded(v, 3));
  }
  SetOkCancelCaptions(*this);
}

// Fills the lists whose position is the stored value, so the order in which items are added here
// is part of the data format: reordering them would change the meaning of existing records.
void FrmCHEdit::InitEditList() {
  // The custom tone follows the standard tones, once.
  if (platform::IsNumeric(Combo3[cboDecodeCtcss]->List(Combo3[cboDecodeCtcss]->ListCount() - 1))) {
    // The standard tones are numeric texts and the custom item is not, so a last item that is
    // still numeric means the custom one has not been added. The position from the decode list
    // serves both lists because they hold the same tones.
    const int at = Combo3[cboDecodeCtcss]->ListCount();
    Combo3[cboEncodeCtcss]->setList(at, GetLangText(kTextCustomItem));
    Combo3[cboDecodeCtcss]->setList(at, GetLangText(kTextCustomItem));
  }

  Combo1[cboStep]->Clear();
  for (const QString &step : StepTexts())
    Combo1[cboStep]->AddItem(step);
  for (const QString &spacing : BandwidthTexts())
    Combo1[cboSpacing]->AddItem(spacing);
  Combo1[cboSignalRelation]->AddItem(GetLangText(kTextSignalsAnd));
  Combo1[cboSignalRelation]->AddItem(GetLangText(kTextSignalsOr));
  // Position is value: Power 0 is the high-power text and Power 1 the low-power one.
  Combo1[cboPower]->AddItem(GetLangText(kTextHighPower));
  Combo1[cboPower]->AddItem(GetLangText(kTextLowPower));
  Combo1[cboDecodeToneType]->setList(0, GetLangText(kTextOff));
  Combo2->setList(0, GetLangText(kTextNoShift));
  // Hidden list of all signalling kinds by OptSignal: 0 off, 1 DTMF, 2 "2Tone", 3 "5Tone".
  // ShowEditData takes the name from here when the visible list does not offer the stored kind.
  Combo5->AddItem(GetLangText(kTextOff));
  for (const char *kind : {"DTMF", "2Tone", "5Tone"})
    Combo5->AddItem(QString::fromLatin1(kind));

  Combo1[cboSignalling]->Clear();
  Combo1[cboSignalling]->AddItem(GetLangText(kTextOff));
  // Without the feature the signalling list holds a single item, "off", so position 1 exists only
  // where DTMF is offered.
  const bool dtmf = state().RadioFeatureFlags[kDtmfFeature] != 0;
  if (dtmf)
    Combo1[cboSignalling]->AddItem(kDtmf);
  Label2[lblDtmfPttId]->setVisible(dtmf);
  Combo1[cboDtmfPttId]->setVisible(dtmf);
  Label2[lblFiveTonePttId]->hide();
  Combo1[cboFiveTonePttId]->hide();

  for (DropDownList *pttId : {Combo1[cboDtmfPttId], Combo1[cboFiveTonePttId]})
    for (int id : {1755, 1765, 1766, 1767})
      pttId->AddItem(GetLangText(id));
  // The two lists start out alike. ReShowSquelchList then cuts the visible one down to the allowed
  // modes, while the master list stays complete, so that a position in it is always the mode
  // number.
  for (DropDownList *squelch : {Combo1[cboSquelchMode], Combo1[cboAllSquelchModes]})
    for (int i = 0; i < kSquelchModeCount; ++i)
      squelch->AddItem(GetLangText(kSquelchFirstText + i));
  // The ids leave out 1213, so item 3 is text 1214. extraDisplayItem and extraDisplayValue convert
  // between the stored value and the position; the position must not be stored directly.
  for (int id : {1210, 1211, 1212, 1214, 1215, 1216, 1217, 1218, 1219, 1220})
    Combo1[cboExtraDisplay]->AddItem(GetLangText(id));
  Combo1[cboBusyLock]->AddItem(GetLangText(kTextSwitchOff));
  Combo1[cboBusyLock]->AddItem(QStringLiteral("Repeater"));
  Combo1[cboBusyLock]->AddItem(QStringLiteral("Busy"));

  for (DropDownList *entries :
       {Combo4[cboDtmfCode], Combo4[cboTwoToneEntry], Combo4[cboFiveToneEntry]})
    entries->Clear();
  // The texts count from 1 but the positions from 0: DtmfCodeIndex 0 is "M1" and 15 is "M16".
  for (int m = 1; m <= kDtmfCodeMemories; ++m)
    Combo4[cboDtmfCode]->AddItem(QStringLiteral("M") + QString::number(m));
  // The entries in use, by number: the 2-Tone table and the 5-Tone call list.
  const RadioSettingsType &settings = state().WorkingData.RadioSettings;
  // Unused entries are left out, so position and entry number differ: with entries 0 and 2 in use,
  // item 1 reads "2". That is why these two lists are loaded and stored by their text.
  for (std::size_t j = 0; j < settings.TwoToneData.Entries.size(); ++j)
    if (settings.TwoToneData.Entries[j].Empty == 0)
      Combo4[cboTwoToneEntry]->AddItem(QString::number(j));
  for (std::size_t j = 0; j < settings.Tone5Data.CallList.size(); ++j)
    if (settings.Tone5Data.CallList[j].Empty == 0)
      Combo4[cboFiveToneEntry]->AddItem(QString::number(j));

  // The twins share one place because the tone type shows at most one of them. The same holds for
  // the code lists, of which the signalling shows at most one.
  Combo3[cboDecodeDcs]->setGeometry(Combo3[cboDecodeCtcss]->geometry());
  Combo3[cboEncodeDcs]->setGeometry(Combo3[cboEncodeCtcss]->geometry());
  Combo4[cboTwoToneEntry]->setGeometry(Combo4[cboDtmfCode]->geometry());
  Combo4[cboFiveToneEntry]->setGeometry(Combo4[cboDtmfCode]->geometry());
}

void FrmCHEdit::LoadEditData() {
  ProgramState &s = state();
  const int at = FindChannelIndex(s.CurrentSlot);
  // A slot without a record starts from an empty one. EditChannel is a copy in either case, so
  // showing and editing leave ChannelList alone until OK.
  s.EditChannel =
      at >= 0 ? s.ChannelList[static_cast<std::size_t>(at)] : EmptyChannelRecord(s.CurrentSlot);
  ShowEditData();
}

// Passes the value twice, as the position to select and as the text of the number, so that a value
// without an item can still be shown.
void FrmCHEdit::showStored(DropDownList *list, int value) {
  ShowStoredIndex(list, value, QString::number(value));
}

void FrmCHEdit::ShowEditData() {
  // A copy, so r stays the stored state throughout, whatever the handlers do while the controls
  // are being set.
  const ChannelRecord r = state().EditChannel;
  // Has to be empty before the first rebuild, because ReShowSquelchList takes a marked list
  // together with a non-empty text here as a mode to mark again.
  markedSquelchMode_.clear();
  for (QWidget *w : std::initializer_list<QWidget *>{
           Combo3[cboDecodeCtcss], Combo3[cboEncodeCtcss], Combo3[cboDecodeDcs],
           Combo3[cboEncodeDcs], Combo4[cboDtmfCode], Combo4[cboTwoToneEntry],
           Combo4[cboFiveToneEntry], Check2[chkDecodeInverted], Check2[chkEncodeInverted], Check3,
           Label2[lblSignalRelation], Combo1[cboSignalRelation], Combo1[cboAllSquelchModes],
           Label2[lblAllSquelchModes]})
    w->hide();

  // Frequencies; the transmit box from the three boxes just filled.
  Text1[txtRxFreq]->setText(StoredFreqToText(r.RxFreq.asciiText()));
  showStored(Combo2, r.ShiftDir);
  Text1[txtOffset]->setText(StoredOffsetToText(r.Offset.asciiText()));
  Text1[txtTxFreq]->setText(transmitTextForDisplay(Text1[txtRxFreq]->text(),
                                                   Text1[txtOffset]->text(), Combo2->ListIndex()));

  // One character goes to each name box; the text is trimmed and decoded before it is split.
  const auto name = nameBoxTexts(shownText(r.Name.raw()));
  for (int i = 0; i < kNameBoxCount; ++i)
    Text1[txtName1 + i]->setText(name[static_cast<std::size_t>(i)]);

  showStored(Combo1[cboStep], r.StepIndex);
  showStored(Combo1[cboSpacing], r.Bandwidth);
  showStored(Combo1[cboPower], r.Power);

  // Signalling the list does not offer (2-Tone, 5-Tone, DTMF without the
  // feature) shows marked, and the channel keeps it until the user chooses.
  if (r.OptSignal == 0)
    Combo1[cboSignalling]->setListIndex(0);
  else if (r.OptSignal != 1 || !Combo1[cboSignalling]->setText(kDtmf))
    MarkStoredValue(Combo1[cboSignalling], r.OptSignal >= 1 && r.OptSignal < Combo5->ListCount()
                                               ? Combo5->List(r.OptSignal)
                                               : QString::number(r.OptSignal));

  showStored(Combo1[cboDecodeToneType], r.De_CTC_Type);
  showStored(Combo1[cboEncodeToneType], r.En_CTC_Type);
  showStored(Combo1[cboScrambler], r.Scrambler);
  showStored(Combo1[cboDtmfPttId], r.DtmfPttId);
  showStored(Combo1[cboFiveTonePttId], r.FiveTonePttId);
  // Text links the two squelch lists: the master list turns the mode number into its text, and the
  // visible list is searched for that text, since its positions change with each rebuild.
  const QString storedMode = ComboItemByIndex(Combo1[cboAllSquelchModes], r.SquelchMode);
  Combo1[cboSquelchMode]->setText(ComboItemByText(Combo1[cboSquelchMode], storedMode));
  Combo1[cboExtraDisplay]->setText(
      ComboItemByIndex(Combo1[cboExtraDisplay], extraDisplayItem(r.ExtraDisplay)));

  showStored(Combo1[cboBusyLock], r.BusyLock);
  Check1->setValue(r.TxInhibit);
  Check4[chkReverse]->setValue(r.Reverse);
  // Set after reverse, so if a record has both, the exclusion in Check4_Click leaves talk-around
  // on and clears reverse.
  Check4[chkTalkAround]->setValue(r.TalkAround);
  // Needs the signalling, both tone types and the reverse box in place, since these decide which
  // modes are offered.
  ReShowSquelchList();
  // The list's rebuilds picked among the modes the decode type allowed, and
  // pick mode 1 for a tone without signalling; the stored mode is shown
  // wherever the list offers it (a reversed channel's encode tone, "Carrier"
  // chosen over a tone), so that OK keeps what the user did not touch. A mode
  // the channel's tone and signalling do not allow is not offered, and OK
  // stores the mode shown in its place.
  if (r.SquelchMode >= 0 && r.SquelchMode < kSquelchModeCount)
    Combo1[cboSquelchMode]->setText(storedMode);
  Check5->setValue(r.Compander);
  Check6->setValue(r.ScanFlag);
  Check7->setValue(r.PttIdDecode);
  Text2->setText(shownText(r.PttIdCode.raw()));

  // The code lists carry their entries whichever signalling shows them.
  showStored(Combo4[cboDtmfCode], r.DtmfCodeIndex);
  // The entry lists hold numbers as text and skip unused entries, so the stored index is looked up
  // as text and not used as a position.
  const QString twoTone = QString::number(r.TwoToneIndex);
  const QString fiveTone = QString::number(r.FiveToneIndex);
  Combo4[cboTwoToneEntry]->setText(
      r.OptSignal == 2 ? ComboItemByText(Combo4[cboTwoToneEntry], twoTone) : twoTone);
  Combo4[cboFiveToneEntry]->setText(
      r.OptSignal == 3 ? ComboItemByText(Combo4[cboFiveToneEntry], fiveTone) : fiveTone);
  // Shows the one code list that belongs to the signalling. They were all hidden above, so with
  // signalling off none appears.
  switch (r.OptSignal) {
  case 1:
    Combo4[cboDtmfCode]->show();
    Check3->setValue(r.PttIdFlag);
    break;
  case 2:
    Combo4[cboTwoToneEntry]->show();
    break;
  case 3:
    Combo4[cboFiveToneEntry]->show();
    Check3->setValue(r.PttIdFlag);
    break;
  default:
    break;
  }

  showToneType(r.De_CTC_Type, Combo3[cboDecodeCtcss], Combo3[cboDecodeDcs],
               Check2[chkDecodeInverted], r.De_CTCSS, r.De_CDCSS, r.De_DcsInvert);
  showToneType(r.En_CTC_Type, Combo3[cboEncodeCtcss], Combo3[cboEncodeDcs],
               Check2[chkEncodeInverted], r.En_CTCSS, r.En_CDCSS, r.En_DcsInvert);

  Text3->setText(customCtcssBoxText(r.CustomCtcss));

  const QString rx = r.RxFreq.asciiText();
  // Nine F characters stand for no frequency, just as an empty text does. The call is needed
  // although Text1_Change makes the same choice: setText on a box that already has that text sends
  // no signal, and the tone and code lists made visible just above would otherwise keep their old
  // enabled state.
  if (!rx.isEmpty() && rx != QStringLiteral("FFFFFFFFF"))
    EnableEditInput();
  else
    DisableEditInput();
  // Comes last because it compares the final state of the controls with the record.
  markStoredValues(r);
}

// Pairs each list whose position equals the stored number with its field. markStoredValues and
// keepUntouchedFields both walk this table, so a field added here takes part in both. Signalling,
// squelch mode, additional display and the 2-Tone and 5-Tone entries need a conversion and are
// handled one by one in those methods.
std::vector<FrmCHEdit::ListField> FrmCHEdit::listFields() const {
  using C = ChannelRecord;
  return {{Combo1[cboStep], &C::StepIndex},
          {Combo1[cboSpacing], &C::Bandwidth},
          {Combo1[cboPower], &C::Power},
          {Combo1[cboDecodeToneType], &C::De_CTC_Type},
          {Combo1[cboEncodeToneType], &C::En_CTC_Type},
          {Combo1[cboScrambler], &C::Scrambler},
          {Combo1[cboDtmfPttId], &C::DtmfPttId},
          {Combo1[cboFiveTonePttId], &C::FiveTonePttId},
          {Combo1[cboBusyLock], &C::BusyLock},
          {Combo3[cboDecodeCtcss], &C::De_CTCSS},
          {Combo3[cboEncodeCtcss], &C::En_CTCSS},
          {Combo3[cboDecodeDcs], &C::De_CDCSS},
          {Combo3[cboEncodeDcs], &C::En_CDCSS},
          {Combo4[cboDtmfCode], &C::DtmfCodeIndex}};
}

// The same kind of table for check boxes, whose value, 0 or 1, is the field's content.
std::vector<FrmCHEdit::CheckField> FrmCHEdit::checkFields() const {
  using C = ChannelRecord;
  return {{Check1, &C::TxInhibit},
          {Check2[chkDecodeInverted], &C::De_DcsInvert},
          {Check2[chkEncodeInverted], &C::En_DcsInvert},
          {Check4[chkReverse], &C::Reverse},
          {Check4[chkTalkAround], &C::TalkAround},
          {Check5, &C::Compander},
          {Check6, &C::ScanFlag},
          {Check7, &C::PttIdDecode}};
}

void FrmCHEdit::markStoredValues(const ChannelRecord &r) {
  // A value outside its list is marked. A value inside it that a rule of the
  // display replaced (the DTMF PTT-ID beside a 5-Tone one, reverse beside
  // talk-around, a squelch mode the tone and signalling do not allow) is the
  // repair the display's rules make: it counts as changed, so OK stores it.
  std::vector<ListField> fields = listFields();
  // The shift direction (its list is hidden) follows the frequencies at OK.
  fields.push_back({Combo2, &ChannelRecord::ShiftDir});
  for (const ListField &f : fields) {
    const int stored = r.*f.field;
    // Either the control shows what is stored, or showStored has already marked the value; neither
    // needs more.
    if (f.list->ListIndex() == stored || f.list->isMarked())
      continue;
    // Take the busy-lock list with its three items: a stored 1 that is not the one shown was
    // replaced by a rule and counts as changed, while a stored 7 has no item and is marked as "7".
    if (stored >= 0 && stored < f.list->ListCount())
      countAsChanged(f.list);
    else
      MarkStoredValue(f.list, QString::number(stored));
  }
  for (const CheckField &f : checkFields())
    if (f.box->Value() != r.*f.field)
      countAsChanged(f.box);
  // The additional display skips a value; the entry lists hold numbers.
  const int extra = extraDisplayItem(r.ExtraDisplay);
  // The first test converts the value to a position and back; a value that does not survive the
  // round trip has no item. The second catches a list that shows another item than the one meant.
  if (extraDisplayValue(extra) != r.ExtraDisplay || Combo1[cboExtraDisplay]->ListIndex() != extra)
    MarkStoredValue(Combo1[cboExtraDisplay], QString::number(r.ExtraDisplay));
  const std::pair<int, int> entries[] = {{cboTwoToneEntry, r.TwoToneIndex},
                                         {cboFiveToneEntry, r.FiveToneIndex}};
  // Catches an entry that is no longer in use: its number is missing from the list, so the text
  // shown differs from it and the number is marked instead.
  for (const auto &[index, entry] : entries)
    if (Combo4[index]->Text() != QString::number(entry))
      MarkStoredValue(Combo4[index], QString::number(entry));
  DropDownList *squelch = Combo1[cboSquelchMode];
  if (r.SquelchMode < 0 || r.SquelchMode >= kSquelchModeCount) {
    // Kept in the member because ReShowSquelchList clears the list on every rebuild and needs the
    // text to mark the mode again.
    markedSquelchMode_ = QString::number(r.SquelchMode);
    MarkStoredValue(squelch, markedSquelchMode_);
  } else if (squelch->Text() != Combo1[cboAllSquelchModes]->List(r.SquelchMode)) {
    countAsChanged(squelch);
  }
}

// Loads one side, decode or encode. Type 1 shows the tone list, type 2 the code list with its
// polarity box, and any other type leaves all three hidden as ShowEditData left them.
void FrmCHEdit::showToneType(int type, DropDownList *ctcss, DropDownList *dcs, CheckBox *inverted,
                             int ctcssIndex, int dcsCode, int invert) {
  // Both lists and the polarity carry their fields; the type shows one.
  showStored(ctcss, ctcssIndex);
  showStored(dcs, dcsCode);
  inverted->setValue(invert);
  if (type == 1) {
    ctcss->show();
  } else if (type == 2) {
    dcs->show();
    inverted->show();
  }
}

void FrmCHEdit::EnableEditInput() {
  setEditInputEnabled(true);
}

void FrmCHEdit::DisableEditInput() {
  setEditInputEnabled(false);
}

// Switches the inputs that depend on the channel having a receive frequency. Text1_Change calls it
// as that box becomes empty or filled, and ShowEditData once after loading.
void FrmCHEdit::setEditInputEnabled(bool enabled) {
  std::vector<QWidget *> inputs = {Text1[txtTxFreq],      Combo2, Check1, Check4[chkReverse],
                                   Check4[chkTalkAround], Check5, Check6};
  for (int i = txtOffset; i <= txtSpare1; ++i)
    inputs.push_back(Text1[i]);
  // The master list is left out since the user never works with it. The other hidden lists are
  // switched along with the rest, which has no visible effect.
  for (int i = 0; i <= cboBusyLock; ++i)
    if (i != cboAllSquelchModes)
      inputs.push_back(Combo1[i]);
  for (QWidget *w : inputs)
    w->setEnabled(enabled);
  // Lists and boxes that their choice hides keep their state.
  for (QWidget *w : std::initializer_list<QWidget *>{
           Combo3[cboDecodeCtcss], Combo3[cboEncodeCtcss], Combo3[cboDecodeDcs],
           Combo3[cboEncodeDcs], Combo4[cboDtmfCode], Combo4[cboTwoToneEntry],
           Combo4[cboFiveToneEntry], Check2[chkDecodeInverted], Check2[chkEncodeInverted], Check3})
    if (!w->isHidden())
      w->setEnabled(enabled);
  // On slots past kLastPttIdSlot the PTT-ID code and decode stay disabled even while everything
  // else is enabled.
  const bool pttId = enabled && state().CurrentSlot <= kLastPttIdSlot;
  Text2->setEnabled(pttId);
  Check7->setEnabled(pttId);
  if (enabled)
    Text1[txtRxFreq]->setEnabled(true);
}

// ---- Rules between the controls -------------------------------------------------------------

void FrmCHEdit::ReShowSquelchList() {
  // Rebuilds the visible mode list from what tone and signalling allow. The master list serves as
  // memory in between: the current choice is parked there by its text, the visible list is cleared
  // and refilled, and the choice is then restored if it is still offered. Loading, the signalling
  // and tone type clicks and the two Check4 boxes all lead here.
  DropDownList *shown = Combo1[cboSquelchMode];
  DropDownList *all = Combo1[cboAllSquelchModes];
  // A marked stored mode stays marked through the rebuild, unless the rule
  // forces a mode.
  const bool marked = shown->isMarked() && !markedSquelchMode_.isEmpty();
  if (!shown->Text().isEmpty())
    all->setText(shown->Text());
  else
    all->setListIndex(0);
  shown->Clear();
  // Mode 0 is on offer in every case and is added before the others; the loop below therefore
  // starts at 1.
  shown->AddItem(all->List(0));

  const DropDownList *governing =
      Check4[chkReverse]->Value() == 1 ? Combo1[cboEncodeToneType] : Combo1[cboDecodeToneType];
  // Signalling the list cannot show (2-Tone, 5-Tone, DTMF without the
  // feature) is marked there, and is the channel's until the user chooses.
  const bool signalling =
      Combo1[cboSignalling]->ListIndex() >= 1 || Combo1[cboSignalling]->isMarked();
  // Any tone type position other than 0 counts as a tone, so CTCSS and DCS are treated alike.
  const SquelchOffer offer = squelchModesOffered(governing->ListIndex() != 0, signalling);
  for (std::size_t i = 1; i < offer.modes.size(); ++i)
    shown->AddItem(all->List(offer.modes[i]));
  if (offer.forcedMode >= 0) {
    // The forced mode is taken to be the last one offered: with two modes in the list, position 1
    // is selected. squelchModesOffered must keep to that order. A forced mode also overrides a
    // marked one, hence the return before that check.
    shown->setListIndex(static_cast<int>(offer.modes.size()) - 1);
    return;
  }
  if (marked) {
    MarkStoredValue(shown, markedSquelchMode_);
    return;
  }
  // Keeps the earlier choice where the new list still has it; otherwise ComboItemByText decides
  // what takes its place.
  shown->setText(ComboItemByText(shown, all->Text()));
}

// Applies the rules that follow from a choice. Lists without a case of their own have no effect on
// other controls.
void FrmCHEdit::Combo1_Click(int index) {
  switch (index) {
  case cboSignalling:
    // The user can choose only "off" or DTMF, so a 2-Tone or 5-Tone entry list shown for a stored
    // channel disappears for good with the first click.
    for (QWidget *w : std::initializer_list<QWidget *>{Combo4[cboDtmfCode], Combo4[cboTwoToneEntry],
                                                       Combo4[cboFiveToneEntry], Check3})
      w->hide();
    if (Combo1[cboSignalling]->Text() == kDtmf) {
      Combo4[cboDtmfCode]->show();
      // setEditInputEnabled passes over hidden lists, so this one may still be disabled from a
      // time when the receive box was empty.
      Combo4[cboDtmfCode]->setEnabled(true);
      if (Combo4[cboDtmfCode]->ListCount() > 0)
        Combo4[cboDtmfCode]->setListIndex(0);
    }
    // With or without signalling different squelch modes are allowed.
    ReShowSquelchList();
    break;
  case cboDecodeToneType:
    toneTypeClick(Combo1[cboDecodeToneType], Combo3[cboDecodeCtcss], Combo3[cboDecodeDcs],
                  Check2[chkDecodeInverted]);
    break;
  case cboEncodeToneType:
    toneTypeClick(Combo1[cboEncodeToneType], Combo3[cboEncodeCtcss], Combo3[cboEncodeDcs],
                  Check2[chkEncodeInverted]);
    break;
  case cboDtmfPttId:
    // A channel has a DTMF or a 5-Tone PTT-ID, not both. Setting the other list to 0 does not come
    // back here as a change, since the mirrored case acts only on positions from 1 up.
    if (Combo1[cboDtmfPttId]->ListIndex() >= 1)
      Combo1[cboFiveTonePttId]->setListIndex(0);
    break;
  case cboFiveTonePttId:
    if (Combo1[cboFiveTonePttId]->ListIndex() >= 1)
      Combo1[cboDtmfPttId]->setListIndex(0);
    break;
  default:
    break;
  }
}

// Starts the newly chosen type from its first tone or code with normal polarity; the values shown
// before are not carried over. Everything is hidden first, so choosing "off" needs no branch.
void FrmCHEdit::toneTypeClick(DropDownList *type, DropDownList *ctcss, DropDownList *dcs,
                              CheckBox *inverted) {
  ctcss->hide();
  dcs->hide();
  inverted->hide();
  // Rebuilds the modes even when the other side governs them; the result is then the same list
  // with the choice kept.
  ReShowSquelchList();
  if (type->ListIndex() == 1) {
    ctcss->show();
    ctcss->setListIndex(0);
  } else if (type->ListIndex() == 2) {
    dcs->show();
    dcs->setListIndex(0);
    inverted->show();
    // As with the DTMF code list, a box that was hidden when the inputs were switched has to be
    // enabled when it appears.
    inverted->setEnabled(true);
    inverted->setValue(0);
  }
}

// Acts on the other box only when this one was switched on: the value is then 1, and the other
// gets 1 - 1 = 0. Switching one off leaves the other alone, so both may be off.
void FrmCHEdit::Check4_Click(int index) {
  // Reverse and talk-around exclude each other.
  if (Check4[index]->Value() == 1)
    Check4[index == chkReverse ? chkTalkAround : chkReverse]->setValue(1 - Check4[index]->Value());
  // Reverse decides which tone type governs the squelch modes.
  ReShowSquelchList();
}

// ---- Input boxes ------------------------------------------------------------------------------

void FrmCHEdit::Text1_Change(int index) {
  // Only the receive frequency decides whether the channel can be edited; changes in the other
  // boxes need no reaction here.
  if (index != txtRxFreq)
    return;
  if (Text1[txtRxFreq]->text().isEmpty())
    DisableEditInput();
  else
    EnableEditInput();
}

// The range 32 to 126 covers printable characters, so Backspace (8) or Tab (9) does not trigger a
// move. The Tab is queued and not carried out at once, because this runs before the character has
// reached the box.
void FrmCHEdit::Text1_KeyPress(int index, int &keyAscii) {
  // A name box moves on once its character is in, so typing walks through
  // the name.
  if (index >= txtName1 && index <= txtSpare2 && keyAscii >= 32 && keyAscii < 127)
    platform::queueTabFrom(Text1[index]);
}

void FrmCHEdit::Text3_LostFocus() {
  Text3->setText(NormalizeCtcssText(Text3->text()));
}

// ---- OK and Cancel ------------------------------------------------------------------------------

void FrmCHEdit::CommandOK_Click() {
  // OK completes the PTT-ID code and brings the custom tone into its range
  // first; a box these rewrite is stored as one the user changed.
  Text2->setText(completePttIdCode(Text2->text()));
  const QString tone = NormalizeCtcssText(Text3->text());
  if (tone != Text3->text())
    Text3->setText(tone);
  const int slot = state().CurrentSlot;
  // Has to be taken before the channel list changes; FixChannelRefs below works from the slots
  // that were in use before the edit.
  const ChannelSlots channelsBefore = SlotsInUse();
  // The decision depends on the slot, the two frequency texts and whether the slot already has a
  // record. The refusing cases return with the dialog open and the focus on the box at fault,
  // before anything is stored.
  switch (
      okActionFor(slot, Text1[txtRxFreq]->text(), Text1[txtTxFreq]->text(), ChannelExists(slot))) {
  case OkAction::RefuseVfoNull:
    platform::showMessage(QStringLiteral("VFO can't be null!"));
    Text1[txtRxFreq]->setFocus();
    return;
  case OkAction::RefuseRxText:
    platform::showMessage(messageText(MessageText::NotAFrequency));
    Text1[txtRxFreq]->setFocus();
    return;
  case OkAction::RefuseTxText:
    platform::showMessage(messageText(MessageText::NotAFrequency));
    Text1[txtTxFreq]->setFocus();
    return;
  case OkAction::Delete:
    DeleteChannel(slot);
    break;
  // No record is written or removed, yet the dialog still closes below like after any other
  // accepted OK.
  case OkAction::Nothing:
    break;
  case OkAction::Modify:
    ModifyUFreData(slot);
    break;
  case OkAction::Append:
    AddNewUFreData(slot);
    break;
  }
  ui::ReShowGrid(0, slot, 0);
  // Runs once the channel list is final, so that it can set the slots used before against those
  // used now.
  FixChannelRefs(channelsBefore);
  Form_Unload();
  // true tells the caller that the dialog was closed with OK; Cancel passes false.
  unload(true);
}

void FrmCHEdit::CommandCancel_Click() {
  Form_Unload();
  unload(false);
}

void FrmCHEdit::ModifyUFreData(int slot) {
  const int at = FindChannelIndex(slot);
  if (at < 0) {
    platform::showMessage(QStringLiteral("No Find Data!"));
    return;
  }
  ChannelRecord &stored = state().ChannelList[static_cast<std::size_t>(at)];
  // Editing starts from a copy of the stored record, so fields without a control keep their
  // content, and the list receives the finished record in one assignment.
  ChannelRecord record = stored;
  writeFields(record, false);
  stored = record;
}

void FrmCHEdit::AddNewUFreData(int slot) {
  ProgramState &s = state();
  // The records in use fill the front of ChannelList, so the count is also the first free
  // position: with 5 in use, the new record goes to index 5 and the count becomes 6.
  const int count = UsedChannelCount();
  // One record per slot, so a slot without one always finds room.
  if (count >= kMaxChannels)
    return;
  // Starts from all zeros, not from EditChannel, so a field that writeFields does not set is 0 in
  // a new channel.
  ChannelRecord record{};
  record.Slot = static_cast<int16>(slot);
  writeFields(record, true);
  s.ChannelList[static_cast<std::size_t>(count)] = record;
  s.WorkingData.ChannelCount = static_cast<int16>(count + 1);
}

// Collects the state of the controls, lets writeChannelFields convert it and, for an existing
// channel, undoes the conversion for controls the user did not touch. append tells a new record
// from an existing one.
void FrmCHEdit::writeFields(ChannelRecord &record, bool append) {
  // The squelch mode goes through the master list by the text shown.
  Combo1[cboAllSquelchModes]->setText(Combo1[cboSquelchMode]->Text());

  ChannelEditControls c;
  c.stepIndex = Combo1[cboStep]->ListIndex();
  c.rxText = Text1[txtRxFreq]->text();
  c.txText = Text1[txtTxFreq]->text();
  // The two flags let writeChannelFields tell a frequency the user typed from one that merely
  // stands in the box as loaded.
  c.rxChanged = changed(Text1[txtRxFreq]);
  c.txChanged = changed(Text1[txtTxFreq]);
  for (int i = 0; i < kNameBoxCount; ++i)
    c.nameBoxes[static_cast<std::size_t>(i)] = Text1[txtName1 + i]->text();
  c.bandwidth = Combo1[cboSpacing]->ListIndex();
  c.power = Combo1[cboPower]->ListIndex();
  c.deType = Combo1[cboDecodeToneType]->ListIndex();
  c.enType = Combo1[cboEncodeToneType]->ListIndex();
  c.scrambler = Combo1[cboScrambler]->ListIndex();
  c.dtmfPttId = Combo1[cboDtmfPttId]->ListIndex();
  c.fiveTonePttId = Combo1[cboFiveTonePttId]->ListIndex();
  // Read from the master list, where the position is the mode number. In the shortened visible
  // list position 1 may be a different mode.
  c.squelchMode = Combo1[cboAllSquelchModes]->ListIndex();
  c.extraDisplayIndex = Combo1[cboExtraDisplay]->ListIndex();
  c.busyLock = Combo1[cboBusyLock]->ListIndex();
  // DTMF or not is all the list can express. A stored 2-Tone or 5-Tone kind survives because
  // keepUntouchedFields restores OptSignal when the list was not used.
  c.dtmfChosen = Combo1[cboSignalling]->Text() == kDtmf;
  c.txInhibit = Check1->Value();
  c.deCtcss = Combo3[cboDecodeCtcss]->ListIndex();
  c.enCtcss = Combo3[cboEncodeCtcss]->ListIndex();
  c.deCdcss = Combo3[cboDecodeDcs]->ListIndex();
  c.enCdcss = Combo3[cboEncodeDcs]->ListIndex();
  c.deInvert = Check2[chkDecodeInverted]->Value();
  c.enInvert = Check2[chkEncodeInverted]->Value();
  c.dtmfCodeIndex = Combo4[cboDtmfCode]->ListIndex();
  // Taken as text, since the text is the entry number and the position is not.
  c.twoToneText = Combo4[cboTwoToneEntry]->Text();
  c.fiveToneText = Combo4[cboFiveToneEntry]->Text();
  c.reverse = Check4[chkReverse]->Value();
  c.talkAround = Check4[chkTalkAround]->Value();
  c.compander = Check5->Value();
  c.scanFlag = Check6->Value();
  c.pttIdDecode = Check7->Value();
  c.pttIdCode = Text2->text();
  c.customCtcssText = Text3->text();
  c.pttIdFlag = Check3->Value();

  // writeChannelFields overwrites record in place, so the old content has to be saved first for
  // the comparison.
  const ChannelRecord stored = record;
  const ChannelEditShown shown = writeChannelFields(record, c, append);
  // A new channel has no earlier values worth restoring; all of its fields come from the controls.
  if (!append)
    keepUntouchedFields(record, stored);
  // The boxes are rewritten only now. keepUntouchedFields asks whether Text3 was changed, and an
  // earlier setText could make an untouched tone look edited.
  Text1[txtRxFreq]->setText(shown.rxText);
  Combo2->setListIndex(shown.shiftDir);
  Text1[txtOffset]->setText(shown.offsetText);
  Text3->setText(shown.customCtcssText);
}

// Puts the stored value back wherever the control was not changed, so that opening a channel and
// pressing OK does not alter values the controls can show only approximately. Controls marked by
// countAsChanged are the exception: their repaired values are meant to be stored.
void FrmCHEdit::keepUntouchedFields(ChannelRecord &record, const ChannelRecord &stored) const {
  for (const ListField &f : listFields())
    keepUnchanged(f.list, record.*f.field, stored.*f.field);
  for (const CheckField &f : checkFields())
    keepUnchanged(f.box, record.*f.field, stored.*f.field);
  // A name that reads as it did keeps its bytes as stored (its NUL form,
  // whatever follows a NUL).
  bool nameChanged = false;
  // The name is one field spread over six boxes, so a change in any of them means the whole name
  // is taken from the boxes.
  for (int i = txtName1; i <= txtName6; ++i)
    nameChanged = nameChanged || changed(Text1[i]);
  if (!nameChanged)
    record.Name = stored.Name;
  // These fields are not in the two tables because their control's position is not the stored
  // value; each is restored directly from the old record.
  keepUnchanged(Combo1[cboSignalling], record.OptSignal, stored.OptSignal);
  keepUnchanged(Combo4[cboTwoToneEntry], record.TwoToneIndex, stored.TwoToneIndex);
  keepUnchanged(Combo4[cboFiveToneEntry], record.FiveToneIndex, stored.FiveToneIndex);
  keepUnchanged(Combo1[cboSquelchMode], record.SquelchMode, stored.SquelchMode);
  keepUnchanged(Combo1[cboExtraDisplay], record.ExtraDisplay, stored.ExtraDisplay);
  keepUnchanged(Text2, record.PttIdCode, stored.PttIdCode);
  keepUnchanged(Text3, record.CustomCtcss, stored.CustomCtcss);
  // Nothing changed at all: the channel stays as stored, its Valid too.
  ChannelRecord unchanged = record;
  // Valid is evened out in the copy so that it cannot cause a difference by itself. If everything
  // else matches, the old record returns complete; otherwise record keeps the Valid that writing
  // gave it.
  unchanged.Valid = stored.Valid;
  if (unchanged == stored)
    record = stored;
}

} // namespace kt36
