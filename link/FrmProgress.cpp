#include "link/FrmProgress.h"

#include "core/messages.h"
#include "core/state.h"
#include "platform/msgbox.h"
#include "platform/qtcontrols.h"

#include <QLabel>
#include <QProgressBar>

namespace kt36 {

FrmProgress::FrmProgress(int operation, QWidget *parent)
    : DialogForm(parent, 4860, 1410), operation_(operation) {
  setObjectName(QStringLiteral("FrmProgress"));
  ProgressBar1 = add<QProgressBar>(QStringLiteral("ProgressBar1"), this, 120, 240, 4695, 495);
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setTextVisible(false);
  Label1 = add<QLabel>(QStringLiteral("Label1"), this, 2880 - 1080 - 10, 960, 1080, 225);
  Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Twice the design width, so that "100%" is never cut.
  Label2 = add<QLabel>(QStringLiteral("Label2"), this, 2880, 960, 540, 225);
  Form_Load();
}

void FrmProgress::Form_Load() {
  ProgressChangShowByLanguage();
  ProgressjustSize();
  ProgressBar1->setValue(0);
  Label2->setText(QStringLiteral("0%"));
}

void FrmProgress::ProgressChangShowByLanguage() {
  const auto &captions = messageTables().MsgProgressCaption;
  if (operation_ >= 0 && operation_ < static_cast<int>(captions.size()))
    setWindowTitle(inLanguage(captions[static_cast<std::size_t>(operation_)]));
  Label1->setText(inLanguage(messageTables().MsgCompletion));
}

void FrmProgress::ProgressjustSize() {
  // The label takes its text's width and ends 10 twips before the percentage.
  platform::placeLabel(Label1, Label2, 10);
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
  unload(true);
}

void FrmProgress::reject() {
  // Closing the window while the transfer runs is Cancel; the operation's end
  // then closes the window.
  if (cancel_) {
    const auto cancel = cancel_;
    cancel();
    return;
  }
  DialogForm::reject();
}

} // namespace kt36
