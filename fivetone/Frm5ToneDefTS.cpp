#include "fivetone/Frm5ToneDefTS.h"

#include "core/formhelpers.h"
#include "core/langtext.h"
#include "fivetone/tone5data.h"
#include "fivetone/usertones.h"

#include <QLabel>
#include <QPushButton>

namespace kt36 {

namespace {

constexpr int kTextDefTSTitle = 3103;

// Most characters a typed frequency takes ("3106.0").
constexpr int kToneBoxLength = 6;

QChar frequencyChar(QChar c) {
  return (c >= u'0' && c <= u'9') || c == u'.' ? c : QChar();
}

// Digits 0..7 in the left column, 8..F in the right one.
int columnLeft(int digit, int left, int right) {
  return digit < 8 ? left : right;
}
int rowTop(int digit) {
  return 360 + 360 * (digit % 8);
}

} // namespace

Frm5ToneDefTS::Frm5ToneDefTS(QWidget *parent) : DialogForm(parent, 4200, 4575) {
  setObjectName(QStringLiteral("Frm5ToneDefTS"));
  setFont(QFont(QStringLiteral("Arial"), 9));
  // OK comes first in the focus order and has the focus when the dialog opens.
  CommandOK = add<QPushButton>(QStringLiteral("CommandOK"), this, 600, 3720, 1335, 375);
  CommandCancel = add<QPushButton>(QStringLiteral("CommandCancel"), this, 2160, 3720, 1335, 375);
  for (int d = 0; d < kUserToneCount; ++d) {
    QLabel *label = add(Label1, d, this, columnLeft(d, 480, 2400), rowTop(d), 200, 225);
    label->setText(QString::number(d, 16).toUpper());
    platform::fitLabel(label);
    platform::TextBox *box = add(Text1, d, this, columnLeft(d, 720, 2640), rowTop(d), 1095, 285);
    setBoxRule(box, frequencyChar);
    box->setMaxCharCount(u'.', 1);
    box->setMaxBytes(kToneBoxLength);
    connect(box, &platform::TextBox::lostFocus, this, [this, d] { Text1_LostFocus(d); });
  }
  setEnterAsTab(Text1);
  setTabOrder({CommandOK, CommandCancel, Text1[txtTone0], Text1[txtTone1], Text1[txtTone2],
               Text1[txtTone3], Text1[txtTone4], Text1[txtTone5], Text1[txtTone6], Text1[txtTone7],
               Text1[txtTone8], Text1[txtTone9], Text1[txtToneA], Text1[txtToneB], Text1[txtToneC],
               Text1[txtToneD], Text1[txtToneE], Text1[txtToneF]});
  CommandOK->setFocus();
  setCancelButton(CommandCancel);
  connect(CommandOK, &QPushButton::clicked, this, [this] { CommandOK_Click(); });
  connect(CommandCancel, &QPushButton::clicked, this, [this] { CommandCancel_Click(); });
  Form_Load();
}

void Frm5ToneDefTS::Form_Load() {
  InitDefTSCaption();
  ShowDefTSData();
  rememberShown();
}

void Frm5ToneDefTS::InitDefTSCaption() {
  setWindowTitle(GetLangText(kTextDefTSTitle));
  SetOkCancelCaptions(*this);
}

void Frm5ToneDefTS::ShowDefTSData() {
  const Tone5Type &tone5 = Tone5Edit();
  for (int d = Text1.LBound(); d <= Text1.UBound(); ++d)
    Text1[d]->setText(userToneText(tone5.UserToneFreq[static_cast<std::size_t>(d)]));
}

void Frm5ToneDefTS::Text1_LostFocus(int index) {
  platform::TextBox *box = Text1[index];
  const QString valid = validUserToneText(box->text());
  if (valid != box->text())
    box->setText(valid);
}

void Frm5ToneDefTS::CommandOK_Click() {
  // OK pressed by its access key leaves the focus in a box: that box is
  // checked as if it had been left.
  if (const int index = Text1.indexOf(focusWidget()); index >= 0)
    Text1_LostFocus(index);
  Tone5Type &tone5 = Tone5Edit();
  for (int d = Text1.LBound(); d <= Text1.UBound(); ++d) {
    // A box left as it showed its tone, or one that gives no 16-bit value,
    // leaves the tone as it was.
    if (!changed(Text1[d]))
      continue;
    if (const auto value = userToneValue(Text1[d]->text()))
      tone5.UserToneFreq[static_cast<std::size_t>(d)] = *value;
  }
  unload(true);
}

void Frm5ToneDefTS::CommandCancel_Click() {
  unload(false);
}

} // namespace kt36
