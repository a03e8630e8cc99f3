/*
 * Builds a small modal-style form around one editable ID and hands back a composed code or
 * nothing. The constructor creates the controls, wires their handlers and then has Form_Load fill
 * in captions and the list. Leaving the ID box normalises its text; OK combines that text with the
 * separator and own ID held in call_, while Cancel skips this step. The result stays in composed_
 * for the opener to read.
 */
#include "settings/FrmDTMFSpecial.h"

#include "core/formhelpers.h"
#include "core/langtext.h"
#include "settings/dtmflogic.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace kt36 {

namespace {

// Captions, keys of section "OPTION".
constexpr const char *kOptionDtmfCallType = "60064";
constexpr const char *kOptionDtmfCallId = "60076";

} // namespace

FrmDTMFSpecial::FrmDTMFSpecial(QWidget *parent, DtmfSpecialCall call)
    : DialogForm(parent, 4500, 2250), call_(std::move(call)) {
  using platform::DropDownList;
  using platform::TextBox;
  // The zero left and width are placeholders: Form_Load sets the caption first, then placeLabel
  // positions the label against its control.
  Label1 = add<QLabel>(QStringLiteral("Label1"), this, 0, 285, 0, 255);
  add(Combo1, cboCallType, this, 2100, 240, 1500, 330);
  Frame1 = add<QGroupBox>(QStringLiteral("Frame1"), this, 120, 720, 4260, 735);
  Label2 = add<QLabel>(QStringLiteral("Label2"), Frame1, 0, 285, 0, 255);
  Text1 = add<TextBox>(QStringLiteral("Text1"), Frame1, 1980, 240, 700, 315);
  CommandOK = add<QPushButton>(QStringLiteral("CommandOK"), this, 1800, 1680, 1215, 375);
  CommandCancel = add<QPushButton>(QStringLiteral("CommandCancel"), this, 3165, 1680, 1215, 375);

  setBoxRule(Text1, dtmfIdChar);
  Text1->setMaxBytes(kDtmfOwnIdLength);
  Text1->setText(QStringLiteral("000"));
  setEnterAsTab(Text1);
  setEnterAsTab(Combo1);
  connect(Text1, &TextBox::lostFocus, this, [this] { Text1_LostFocus(); });
  connect(Combo1[cboCallType], &DropDownList::click, this,
          [this](bool) { Combo1_Click(cboCallType); });
  setTabOrder({Combo1[cboCallType], Text1, CommandOK, CommandCancel});
  setCancelButton(CommandCancel);
  connect(CommandOK, &QPushButton::clicked, this, [this] { CommandOK_Click(); });
  connect(CommandCancel, &QPushButton::clicked, this, [this] { CommandCancel_Click(); });
  // Runs last because it dereferences the controls created above.
  Form_Load();
}

void FrmDTMFSpecial::Form_Load() {
  setWindowTitle(QStringLiteral("DTMF Special Call"));
  Label1->setText(GetLangOption(QLatin1String(kOptionDtmfCallType)));
  platform::placeLabel(Label1, Combo1[cboCallType]);
  Label2->setText(GetLangOption(QLatin1String(kOptionDtmfCallId)));
  platform::placeLabel(Label2, Text1);
  Combo1[cboCallType]->AddItem(QStringLiteral("ANI"));
  Combo1[cboCallType]->setListIndex(0);
  Frame1->show();
  SetOkCancelCaptions(*this);
}

void FrmDTMFSpecial::Combo1_Click(int index) {
  // The one call type, "ANI", shows the peer ID.
  if (Combo1[index]->ListIndex() == 0)
    Frame1->show();
}

void FrmDTMFSpecial::Text1_LostFocus() {
  const QString padded = padDtmfId(Text1->text());
  // Writes back only on a difference, so an ID already in padded form is not set again.
  if (padded != Text1->text())
    Text1->setText(padded);
}

void FrmDTMFSpecial::CommandOK_Click() {
  // Stored before unload, so the result is in place when the form closes.
  composed_ = composeSpecialCall(Text1->text(), call_.separator, call_.ownId);
  unload(true);
}

void FrmDTMFSpecial::CommandCancel_Click() {
  // composed_ is not touched here and stays empty, which tells the opener there is no code.
  unload(false);
}

} // namespace kt36
