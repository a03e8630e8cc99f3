#pragma once

// The progress window of a read or a write of the radio: a bar and the
// percentage reached. It is shown modally while the transfer runs and closed
// by the end of the operation; closing it by hand cancels the transfer.

#include "platform/dialogform.h"

#include <functional>

class QLabel;
class QProgressBar;

namespace kt36 {

class FrmProgress : public platform::DialogForm {
  Q_OBJECT
public:
  // `operation`: kCommRead or kCommWrite (link/session.h), for the caption.
  explicit FrmProgress(int operation, QWidget *parent = nullptr);

  // Shows a percentage 0..100 in the bar and as "n%". Any other value shows
  // "SetProgressValueError" and changes nothing.
  void SetProgressValue(int value);

  // What closing the window by hand (the title bar's close, Escape) does while
  // the operation runs. Unset: the window closes.
  void setCancelHandler(std::function<void()> handler) { cancel_ = std::move(handler); }
  // Closes the window because the operation has ended.
  void closeByFinish();

  QProgressBar *ProgressBar1 = nullptr;
  QLabel *Label1 = nullptr; // "Completion percentage:"
  QLabel *Label2 = nullptr; // "n%"

public slots:
  void reject() override;

private:
  void Form_Load();
  void ProgressChangShowByLanguage();
  void ProgressjustSize();

  int operation_;
  std::function<void()> cancel_;
};

} // namespace kt36
