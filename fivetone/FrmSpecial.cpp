/*
 * Builds the dialog that composes one special call and runs it from opening to OK or Cancel. The
 * constructor creates the controls, sets their rules and connects their signals before Form_Load
 * fills the lists and selects the call type. A change of type goes through Combo1_Click to
 * ShowSpecialData, which hides both field frames before at most one is shown again. OK copies the
 * controls into plain values for composeSpecialCall; only a call with a full caller ID changes the
 * working copy and sets result_. Cancel just unloads.
 */
#include "fivetone/FrmSpecial.h"

#include "core/formhelpers.h"
#include "core/langtext.h"
#include "core/messagetexts.h"
#include "fivetone/codeforms.h"
#include "fivetone/specialcall.h"
#include "fivetone/tone5data.h"
#include "platform/msgbox.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace kt36 {

namespace {

// Captions, keys of section "OPTION".
constexpr const char *kOptionSpecialTitle = "60062";
constexpr const char *kOptionCallListNumber = "60063";
constexpr const char *kOptionSpecialCallType = "60064";
constexpr const char *kOptionOkButton = "60024";
constexpr const char *kOptionCancelButton = "60025";
constexpr const char *kOptionSpecialCallId = "60076";
constexpr const char *kOptionSeparatorLabel = "60313";
constexpr const char *kOptionMessageLabel = "60077";
constexpr const char *kOptionPttIdBeginLabel = "60302";
constexpr const char *kOptionPttIdEndLabel = "60303";

QChar callerIdChar(QChar c) {
  return isCallerIdChar(c) ? c.toUpper() : QChar();
}

QChar messageChar(QChar c) {
  return isMessageChar(c) ? c.toUpper() : QChar();
}

// Decides where a composed code goes: a code box, or otherwise a call-list entry.
// composeSpecialCall and specialMessageLength make the same test on the mode, so a new box mode
// must be added there too.
bool toPttIdBox(int mode) {
  return mode == kSpecialPttIdBegin || mode == kSpecialPttIdEnd;
}

} // namespace

FrmSpecial::FrmSpecial(const SpecialCallRequest &request, QWidget *parent)
    : DialogForm(parent, 7095, 3255), request_(request) {
  setObjectName(QStringLiteral("FrmSpecial"));
  setFont(QFont(QStringLiteral("Arial"), 9));

  Frame1 = add<QGroupBox>(QStringLiteral("Frame1"), this, 0, 120, 6975, 1815);
  add(Label1, lblEntry, Frame1, 120, 240, 1200, 225);
  add(Combo1, cboEntry, Frame1, 3480, 240, 1095, 345);
  add(Label1, lblCallType, Frame1, 120, 720, 1200, 225);
  add(Combo1, cboCallType, Frame1, 3480, 720, 3375, 345);
  CommandOK = add<QPushButton>(QStringLiteral("CommandOK"), Frame1, 3480, 1320, 975, 375);
  CommandCancel = add<QPushButton>(QStringLiteral("CommandCancel"), Frame1, 4560, 1320, 975, 375);

  // The data-message and ANI frames share one place; at most one shows.
  Frame2 = add<QGroupBox>(QStringLiteral("Frame2"), this, 0, 2040, 6975, 1095);
  add(Label2, lblDataCallerId, Frame2, 120, 360, 1200, 225);
  add(Text1, txtDataCallerId, Frame2, 1800, 360, 735, 270);
  Label3 = add<QLabel>(QStringLiteral("Label3"), Frame2, 2640, 360, 1200, 225);
  Text2 = add<platform::TextBox>(QStringLiteral("Text2"), Frame2, 4200, 360, 1815, 270);
  Frame4 = add<QGroupBox>(QStringLiteral("Frame4"), this, 0, 2040, 6975, 1095);
  add(Label2, lblAniCallerId, Frame4, 120, 360, 1200, 225);
  add(Text1, txtAniCallerId, Frame4, 1800, 360, 735, 270);
  Label5 = add<QLabel>(QStringLiteral("Label5"), Frame4, 3600, 400, 1200, 225);
  Combo3 = add<platform::DropDownList>(QStringLiteral("Combo3"), Frame4, 5160, 360, 1575, 345);

  // The boxes start from their design contents at every opening.
  for (platform::TextBox *box : Text1) {
    setBoxRule(box, callerIdChar);
    box->setMaxBytes(kTone5IdLength);
    // Five digits, so OK pressed without typing passes the length check.
    box->setText(QStringLiteral("12345"));
  }
  setBoxRule(Text2, messageChar);
  // A PTT-ID code keeps fewer message characters than a call-list code.
  Text2->setMaxBytes(specialMessageLength(request_.mode));
  setEnterAsTab(Text1);
  setEnterAsTab(Text2);
  setTabOrder({Combo1[cboEntry], Combo1[cboCallType], Text1[txtDataCallerId], Text2,
               Text1[txtAniCallerId], Combo3, CommandOK, CommandCancel});
  setCancelButton(CommandCancel);

  // One index serves both arrays because Combo1 and Text1 each hold elements 0 and 1; a third
  // combo box alone would make this loop reach past Text1.
  for (int i = 0; i <= Combo1.UBound(); ++i) {
    connect(Combo1[i], &platform::DropDownList::click, this, [this, i](bool) { Combo1_Click(i); });
    connect(Text1[i], &platform::TextBox::lostFocus, this, [this, i] { Text1_LostFocus(i); });
  }
  connect(CommandOK, &QPushButton::clicked, this, [this] { CommandOK_Click(); });
  connect(CommandCancel, &QPushButton::clicked, this, [this] { CommandCancel_Click(); });
  // Comes after the connections, so that a click raised by a selection made during loading already
  // has its handler.
  Form_Load();
}

void FrmSpecial::Form_Load() {
  setWindowTitle(GetLangOption(QLatin1String(kOptionSpecialTitle)));
  Label1[lblEntry]->setText(GetLangOption(QLatin1String(kOptionCallListNumber)));
  platform::placeLabel(Label1[lblEntry], Combo1[cboEntry]);
  Label1[lblCallType]->setText(GetLangOption(QLatin1String(kOptionSpecialCallType)));
  platform::placeLabel(Label1[lblCallType], Combo1[cboCallType]);

  for (const QString &item : specialCallTypeItems())
    Combo1[cboCallType]->AddItem(item);
  // The caption is read back from the list, so the items must be added first.
  Frame2->setTitle(Combo1[cboCallType]->List(kSpecialDataMessage));

  CommandOK->setText(GetLangOption(QLatin1String(kOptionOkButton)));
  CommandCancel->setText(GetLangOption(QLatin1String(kOptionCancelButton)));
  for (int i : {txtDataCallerId, txtAniCallerId}) {
    Label2[i]->setText(GetLangOption(QLatin1String(kOptionSpecialCallId)));
    platform::placeLabel(Label2[i], Text1[i]);
  }
  Label5->setText(GetLangOption(QLatin1String(kOptionSeparatorLabel)));
  platform::placeLabel(Label5, Combo3);
  Label3->setText(GetLangOption(QLatin1String(kOptionMessageLabel)));
  platform::placeLabel(Label3, Text2);

  // A PTT-ID code has no entry number; the label names the code instead and
  // keeps its place.
  if (toPttIdBox(request_.mode)) {
    Label1[lblEntry]->setText(GetLangOption(QLatin1String(
        request_.mode == kSpecialPttIdBegin ? kOptionPttIdBeginLabel : kOptionPttIdEndLabel)));
    platform::fitLabel(Label1[lblEntry]);
    Combo1[cboEntry]->hide();
  }

  Combo3->Clear();
  for (const QString &item : aniSeparatorItems())
    Combo3->AddItem(item);
  InitSpecialList();
  ShowSpecialData();
  Combo1[cboCallType]->setListIndex(kSpecialDataMessage);
  // Taken last, because CommandOK_Click asks changed(Combo3) and the separator put there by
  // loading must not count as the user's choice.
  rememberShown();
}

// Grid rows count from 1 and list items from 0: row 7 selects item 6, captioned "6". Row 0 or a
// row past the last entry selects item 0, so an entry is selected in every case, which
// CommandOK_Click relies on for its index.
void FrmSpecial::InitSpecialList() {
  for (int n = 0; n < kCallListEntries; ++n)
    Combo1[cboEntry]->AddItem(QString::number(n));
  // The entry of the 5-Tone dialog's current grid row; the first without one.
  const int row = request_.gridRow;
  Combo1[cboEntry]->setListIndex(row >= 1 && row <= kCallListEntries ? row - 1 : 0);
}

// Runs at loading and at each choice of call type. A stored 12 selects item 3, "C", and 0 selects
// the first item; a stored 7 also maps to index 0 but is not 0, so it is passed on as -1 with its
// number as text.
void FrmSpecial::ShowSpecialData() {
  Frame2->hide();
  Frame4->hide();
  // A separator chosen and not yet confirmed gives way to the stored one; one
  // the list has no item for shows marked.
  const int stored = Tone5Edit().AniSeparator;
  const int index = aniSeparatorIndex(stored);
  ShowStoredIndex(Combo3, index == 0 && stored != 0 ? -1 : index, QString::number(stored));
}

void FrmSpecial::Combo1_Click(int index) {
  if (index != cboCallType)
    return;
  ShowSpecialData();
  // The cases must match the order of specialCallTypeItems. Both frames are hidden at this point,
  // so each case only has to show its own.
  switch (Combo1[cboCallType]->ListIndex()) {
  case kSpecialDataMessage:
    Frame2->show();
    break;
  case kSpecialAni:
    Frame4->setTitle(Combo1[cboCallType]->Text());
    Frame4->show();
    break;
  default: // a PTT-ID code takes no fields
    break;
  }
}

// Only warns: focus is not moved back and the text stays. The box takes no more than five bytes,
// so a wrong length can only be too short.
void FrmSpecial::Text1_LostFocus(int index) {
  // Leaving for OK or Cancel says nothing: OK makes the same check itself and
  // says it once, and Cancel drops the fields anyway.
  const QWidget *next = QApplication::focusWidget();
  if (next == CommandOK || next == CommandCancel)
    return;
  if (Text1[index]->text().size() < kTone5IdLength)
    sayCallerIdShort();
}

void FrmSpecial::sayCallerIdShort() {
  platform::showMessage(messageText(MessageText::FiveToneIdLength));
}

void FrmSpecial::CommandOK_Click() {
  SpecialCallInput in;
  in.mode = request_.mode;
  in.callType = Combo1[cboCallType]->ListIndex();
  in.dataCallerId = Text1[txtDataCallerId]->text();
  in.message = Text2->text();
  in.aniCallerId = Text1[txtAniCallerId]->text();
  in.separatorIndex = Combo3->ListIndex();
  in.ownId = request_.ownId;
  const SpecialCall call = composeSpecialCall(in);
  if (call.callerIdShort) {
    // Nothing is stored, the separator neither: the dialog stays as it is.
    sayCallerIdShort();
    return;
  }
  // From here on the working copy is changed, so every check that can refuse must come before this
  // line.
  Tone5Type &tone5 = Tone5Edit();
  // An untouched list leaves the stored value alone, even one like 7 that no item stands for. The
  // write does not depend on the call type.
  if (changed(Combo3))
    tone5.AniSeparator = call.aniSeparator;
  SpecialCallResult result;
  if (toPttIdBox(request_.mode)) {
    result.codeBoxText = call.code;
  } else {
    const int entry = Combo1[cboEntry]->ListIndex();
    applySpecialCall(tone5.CallList[static_cast<std::size_t>(entry)], call);
    result.entry = entry;
    result.typeCell = call.typeCell;
    result.codeCell = call.codeCell;
  }
  // Set before unloading, so the result is there once the dialog has closed.
  result_ = result;
  unload(true);
}

void FrmSpecial::CommandCancel_Click() {
  unload(false);
}

} // namespace kt36
