#include "core/frmAbout.h"

#include "core/formlanguage.h"
#include "core/langtext.h"
#include "core/programicon.h"
#include "platform/msgbox.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kt36 {

namespace {

constexpr int kIconSize = 32;

QFrame *separatorLine(QWidget *parent, const QColor &color, const QString &name) {
  auto *line = new QFrame(parent);
  line->setObjectName(name);
  line->setFrameShape(QFrame::NoFrame);
  line->setFixedHeight(1);
  line->setAutoFillBackground(true);
  QPalette palette = line->palette();
  palette.setColor(QPalette::Window, color);
  line->setPalette(palette);
  return line;
}

} // namespace

frmAbout::frmAbout(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  picIcon = new QLabel(this);
  picIcon->setObjectName(QStringLiteral("picIcon"));
  picIcon->setPixmap(programIcon().pixmap(kIconSize, kIconSize));
  picIcon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

  lblTitle = new QLabel(this);
  lblTitle->setObjectName(QStringLiteral("lblTitle"));
  lblVersion = new QLabel(this);
  lblVersion->setObjectName(QStringLiteral("lblVersion"));
  lblDescription = new QLabel(this);
  lblDescription->setObjectName(QStringLiteral("lblDescription"));
  lblDescription->setWordWrap(true);
  lblDisclaimer = new QLabel(this);
  lblDisclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
  lblDisclaimer->setWordWrap(true);
  Line1[0] = separatorLine(this, QColor(128, 128, 128), QStringLiteral("Line1_0"));
  Line1[1] = separatorLine(this, QColor(255, 255, 255), QStringLiteral("Line1_1"));

  cmdOK = new QPushButton(this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setDefault(true); // Enter; Esc closes the box as the cancel button
  cmdOK->setAutoDefault(true);
  cmdSysInfo = new QPushButton(this);
  cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
  cmdSysInfo->setVisible(false);
  setLangId(this, 5052);
  setLangId(cmdOK, 101);
  setLangId(cmdSysInfo, 1036);

  auto *text = new QVBoxLayout;
  text->addWidget(lblTitle);
  text->addWidget(lblVersion);
  text->addSpacing(6);
  text->addWidget(lblDescription);
  auto *top = new QHBoxLayout;
  top->addWidget(picIcon, 0, Qt::AlignTop);
  top->addLayout(text, 1);
  auto *lines = new QVBoxLayout;
  lines->setSpacing(0);
  lines->addWidget(Line1[0]);
  lines->addWidget(Line1[1]);
  auto *buttons = new QVBoxLayout;
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdSysInfo);
  buttons->addStretch(1);
  auto *bottom = new QHBoxLayout;
  bottom->addWidget(lblDisclaimer, 1);
  bottom->addLayout(buttons);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addSpacing(6);
  layout->addLayout(lines);
  layout->addSpacing(6);
  layout->addLayout(bottom);
  setMinimumWidth(420);

  connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
  connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
  Form_Load();
}

QString frmAbout::versionLine() {
  return GetLangText(2200) + QStringLiteral(" %1.%2.%3")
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
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
  titleFont.setBold(true);
  lblTitle->setFont(titleFont);
  lblDisclaimer->setText(GetLangText(2100));
  lblDescription->setText(GetLangText(2101));
}

void frmAbout::cmdOK_Click() {
  accept();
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
