#pragma once

// The ways a dialog is closed without OK: its Cancel button, Escape and the
// title-bar close.

#include <QAbstractButton>
#include <QDialog>
#include <QTest>

namespace fivetonetest {

inline constexpr int kWaysToCancel = 3;

inline void cancelBy(int way, QDialog &form, QAbstractButton *cancelButton) {
  if (way == 0)
    cancelButton->click();
  else if (way == 1)
    QTest::keyClick(&form, Qt::Key_Escape);
  else
    form.close();
}

} // namespace fivetonetest
