// The DTMF and alarm dialogs through the real main window and its launcher.

#include "settings/FrmAlert.h"
#include "settings/FrmDTMF.h"
#include "tests/mainwin/windowfixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

namespace kt36::mainwin::testing {
namespace {

class SettingsDialogWindowTest : public WindowFixture {
protected:
  // Presses the button of the dialog of type Form as soon as it is up; the
  // number of dialogs pressed.
  template <class Form> void pressWhenUp(const char *button) {
    QObject::disconnect(&poll_, nullptr, nullptr, nullptr);
    QObject::connect(&poll_, &QTimer::timeout, [this, button] {
      auto *dialog = qobject_cast<Form *>(QApplication::activeModalWidget());
      if (!dialog || !dialog->isVisible())
        return;
      poll_.stop();
      ++pressed;
      dialog->template findChild<QPushButton *>(QLatin1String(button))->click();
    });
    poll_.start(10);
  }
  int pressed = 0;

private:
  QTimer poll_;
};

TEST_F(SettingsDialogWindowTest, TheDtmfNodeOpensTheDialogAndOkWithoutAChangeKeepsTheFile) {
  state().RadioFeatureFlags[2] = 1;
  ASSERT_TRUE(SaveDataFileAs(dir.file(QStringLiteral("before.dat"))));
  clearDialogOpeners();
  RegisterProgramDialogs();
  frmMain &win = load();
  ASSERT_TRUE(win.tvTreeView->hasNode(QStringLiteral("N5")));

  pressWhenUp<FrmDTMF>("CommandOK");
  win.tvTreeView_NodeClick(QStringLiteral("N5"));
  EXPECT_EQ(pressed, 1);
  EXPECT_FALSE(IsDataChanged());
  ASSERT_TRUE(SaveDataFileAs(dir.file(QStringLiteral("after.dat"))));
  EXPECT_EQ(dir.read(QStringLiteral("after.dat")), dir.read(QStringLiteral("before.dat")));
  EXPECT_FALSE(dir.read(QStringLiteral("after.dat")).isEmpty());
}

TEST_F(SettingsDialogWindowTest, TheDtmfMenuAndTheAlarmNodeOpenTheirDialogs) {
  state().RadioFeatureFlags[2] = 1;
  clearDialogOpeners();
  RegisterProgramDialogs();
  frmMain &win = load();

  pressWhenUp<FrmDTMF>("CommandCancel");
  win.MnuViewDTMF_Click();
  EXPECT_EQ(pressed, 1);

  state().WorkingData.RadioSettings.AlertData.AlarmMode = 2;
  pressWhenUp<FrmAlert>("CommandOK");
  win.tvTreeView_NodeClick(QStringLiteral("N11"));
  EXPECT_EQ(pressed, 2);
  EXPECT_EQ(state().WorkingData.RadioSettings.AlertData.AlarmMode, 2);
  // The default times of 0 s show as 1 s, which OK stores.
  EXPECT_EQ(state().WorkingData.RadioSettings.AlertData.AlarmTime, 1);
}

} // namespace
} // namespace kt36::mainwin::testing
