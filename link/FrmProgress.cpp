/*
 * Shows how far a transfer has got as a bar and a percentage, and turns a close by hand into a
 * cancel request. The constructor builds the controls at fixed places and then has Form_Load fill
 * in their texts. While cancel_ is set, reject() calls it and leaves the window open;
 * closeByFinish() clears it and ends the dialog.
 */
#include "link/FrmProgress.h"

#include "core/messages.h"
#include "core/state.h"
#include "platform/msgbox.h"
#include "platform/qtcontrols.h"

#include <QLabel>
#include <QProgressBar>

namespace kt36 {

namespace {
int progressPx(int twips) {
  return platform::twipsToPixels(twips);
}
} // namespace

FrmProgress::FrmProgress(int operation, QWidget *parent) : QDialog(parent), operation_(operation) {
  setObjectName(QStringLiteral("FrmProgress"));
  setModal(true);
  setFixedSize(progressPx(4860), progressPx(1410));
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setTextVisible(false);
  ProgressBar1->setGeometry(progressPx(120), progressPx(240), progressPx(4695), progressPx(495));
  Label1 = new QLabel(this);
  Label1->setGeometry(progressPx(2880) - progressPx(1080) - progressPx(10), progressPx(960),
                      progressPx(1080), progressPx(225));
  Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label2 = new QLabel(this);
  Label2->setGeometry(progressPx(2880), progressPx(960), progressPx(270) * 2, progressPx(225));
  Form_Load();
}

void FrmProgress::Form_Load() {
  // The caption has to be set before ProgressjustSize(), which measures Label1 by the text it
  // holds.
  ProgressChangShowByLanguage();
  ProgressjustSize();
  ProgressBar1->setValue(0);
  Label2->setText(QStringLiteral("0%"));
}

void FrmProgress::ProgressChangShowByLanguage() {
  const auto &captions = messageTables().MsgProgressCaption;
  // An operation without a caption leaves the window title unset instead of reading past the
  // table.
  if (operation_ >= 0 && operation_ < static_cast<int>(captions.size()))
    setWindowTitle(inLanguage(captions[static_cast<std::size_t>(operation_)]));
  Label1->setText(inLanguage(messageTables().MsgCompletion));
}

void FrmProgress::ProgressjustSize() {
  // The label grows to its text and ends 10 twips before the percentage.
  const int width = std::max(Label1->sizeHint().width(), progressPx(1080));
  Label1->setGeometry(Label2->x() - width - progressPx(10), Label1->y(), width, Label1->height());
}

void FrmProgress::SetProgressValue(int value) {
  if (value < 0 || value > 100) {
    platform::showMessage(QStringLiteral("SetProgressValueError"));
    return;
  }
  ProgressBar1->setValue(value);
  Label2->setText(QString::number(value) + QLatin1Char('%'));
}

void FrmProgress::closeByFinish() {
  cancel_ = nullptr;
  QDialog::done(QDialog::Accepted);
}

void FrmProgress::reject() {
  // Closing the window while the transfer runs is Cancel; the operation's end
  // then closes the window.
  if (cancel_) {
    // The copy keeps the function alive during the call, as the handler may lead to
    // closeByFinish(), which empties cancel_.
    const auto cancel = cancel_;
    cancel();
    return;
  }
  QDialog::reject();
}

} // namespace kt36
