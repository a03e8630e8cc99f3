/*
 * Builds the about box and fills it with texts of the current language. The constructor creates
 * and places the controls, attaches language ids and connects the buttons, and ends with
 * Form_Load, which writes the texts. Captions tied to an id are left to ApplyFormLanguage, while
 * the title, version, description and disclaimer are set one by one.
 */
#include "core/frmAbout.h"

#include "core/formlanguage.h"
#include "core/langtext.h"
#include "core/programicon.h"
#include "platform/msgbox.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace kt36 {

namespace {

constexpr int kIconSize = 32;
// Texts of the box.
constexpr int kTextAboutVersion = 2200;
constexpr int kTextAboutDisclaimer = 2100;
constexpr int kTextAboutDescription = 2101;

// With its own frame turned off, the widget shows only its background. Qt fills that from the
// Window colour only when autoFillBackground is set; without it the line would not appear in its
// colour.
void paintLine(QFrame *line, const QColor &color) {
  line->setFrameShape(QFrame::NoFrame);
  line->setAutoFillBackground(true);
  QPalette palette = line->palette();
  palette.setColor(QPalette::Window, color);
  line->setPalette(palette);
}

} // namespace

frmAbout::frmAbout(QWidget *parent) : DialogForm(parent, 6300, 2565) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  picIcon = add<QLabel>(QStringLiteral("picIcon"), this, 165, 165, 480, 480);
  // QIcon may return a smaller pixmap than asked for; the alignment below then keeps it at the top
  // centre of the label.
  picIcon->setPixmap(programIcon().pixmap(kIconSize, kIconSize));
  picIcon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

  // The texts stand from the top of their room, which holds either
  // language's line height.
  lblTitle = add<QLabel>(QStringLiteral("lblTitle"), this, 735, 165, 5400, 405);
  lblVersion = add<QLabel>(QStringLiteral("lblVersion"), this, 735, 570, 5400, 270);
  lblDescription = add<QLabel>(QStringLiteral("lblDescription"), this, 735, 960, 5400, 420);
  lblDescription->setWordWrap(true);
  lblDisclaimer = add<QLabel>(QStringLiteral("lblDisclaimer"), this, 165, 1770, 4680, 630);
  lblDisclaimer->setWordWrap(true);
  for (QLabel *label : {lblTitle, lblVersion, lblDescription, lblDisclaimer})
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  paintLine(add(Line1, linShade, this, 165, 1560, 5970, 15), QColor(128, 128, 128));
  // Starts at 1575, where the grey line from 1560 with height 15 ends, so the two touch and look
  // like an engraved groove.
  paintLine(add(Line1, linLight, this, 165, 1575, 5970, 15), QColor(255, 255, 255));

  cmdOK = add<QPushButton>(QStringLiteral("cmdOK"), this, 4935, 1770, 1200, 330);
  cmdSysInfo = add<QPushButton>(QStringLiteral("cmdSysInfo"), this, 4935, 2190, 1200, 330);
  // Hidden but still connected below, so a click triggered from code would reach StartSysInfo.
  cmdSysInfo->setVisible(false);
  // Enter and Escape both close the box.
  setDefaultButton(cmdOK);
  setCancelButton(cmdOK);
  setLangId(this, 5052);
  setLangId(cmdOK, 101);
  setLangId(cmdSysInfo, 1036);

  connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
  connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
  // Must stay last: Form_Load writes to the labels through pointers that are null until the lines
  // above have set them.
  Form_Load();
}

// The arg calls bind to the literal alone, before the texts are joined, so a percent sign in the
// language text is not taken for a placeholder. Without a language text the line is just a blank
// and "1.0.2".
QString frmAbout::versionLine() {
  return GetLangText(kTextAboutVersion) + QStringLiteral(" %1.%2.%3")
                                              .arg(kAppVersionMajor)
                                              .arg(kAppVersionMinor)
                                              .arg(kAppVersionRevision);
}

void frmAbout::Form_Load() {
  ApplyFormLanguage(this);
  lblVersion->setText(versionLine());
  lblTitle->setText(platform::kAppTitle);
  // The title stands out in the form's font, as the language file sets it.
  QFont titleFont = font();
  // Scales the form's font, not the label's own, so running Form_Load again does not enlarge the
  // title further.
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
  titleFont.setBold(true);
  lblTitle->setFont(titleFont);
  lblDisclaimer->setText(GetLangText(kTextAboutDisclaimer));
  lblDescription->setText(GetLangText(kTextAboutDescription));
}

void frmAbout::cmdOK_Click() {
  unload(true);
}

void frmAbout::StartSysInfo() {
  // No system-information tool exists to be started here.
  platform::showMessage(QStringLiteral("此时系统信息不可用"));
}

bool frmAbout::GetKeyValue(long, const QString &, const QString &, QString &keyValue) {
  keyValue.clear();
  return false;
}

} // namespace kt36
