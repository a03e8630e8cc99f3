// The channel dialog as the user reaches it: from the ">>" column of the
// real main window and from Edit > Channel, through the launcher; what it
// stores shows in the grid and in the saved file. And tools/dialogrun: OK on
// any slot of a data file leaves its channels as they were.

#include "channel/FrmCHEdit.h"
#include "core/channels.h"
#include "core/datafiles.h"
#include "mainwin/dialoglauncher.h"
#include "tests/mainwin/windowfixture.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace kt36::mainwin {
namespace {

constexpr int kDialogColumn = 11;

class ChannelDialogWindowTest : public testing::GridEditTest {
protected:
  void SetUp() override {
    GridEditTest::SetUp();
    if (HasFatalFailure())
      return;
    RegisterProgramDialogs();
    showActive(1400, 800);
  }

  platform::FlexGrid &grid() { return channels(); }

  // A double click on a cell as the system delivers it; `inDialog` works the
  // dialog that opens (modally, so it runs from the event loop).
  void doubleClick(int row, int col, std::function<void(FrmCHEdit &)> inDialog) {
    actOnDialog(std::move(inDialog));
    testing::doubleClickCell(grid(), row, col);
  }
  void actOnDialog(std::function<void(FrmCHEdit &)> inDialog) {
    reached = false;
    QTimer::singleShot(0, [this, inDialog = std::move(inDialog)] {
      auto *dialog = qobject_cast<FrmCHEdit *>(QApplication::activeModalWidget());
      if (!dialog)
        return;
      reached = true;
      // Keys and focus need the dialog to be the active window.
      dialog->activateWindow();
      if (QTest::qWaitFor([dialog] { return dialog->isActiveWindow(); }))
        inDialog(*dialog);
      else
        ADD_FAILURE() << "the dialog did not become active";
      if (dialog->isVisible())
        dialog->CommandCancel->click();
    });
  }

  bool reached = false;
};

TEST_F(ChannelDialogWindowTest, AnEditInTheDialogShowsInTheGridAndTheSavedFile) {
  const int slot = 3;
  int shownSlot = 0;
  doubleClick(slot, kDialogColumn, [&](FrmCHEdit &dialog) {
    shownSlot = state().CurrentSlot;
    EXPECT_EQ(QApplication::focusWidget(), dialog.Text1[FrmCHEdit::txtRxFreq]);
    QTest::keyClicks(dialog.Text1[FrmCHEdit::txtRxFreq], QStringLiteral("145.125"));
    dialog.Text1[FrmCHEdit::txtTxFreq]->setFocus();
    QTest::keyClicks(dialog.Text1[FrmCHEdit::txtTxFreq], QStringLiteral("144.525"));
    dialog.Text1[FrmCHEdit::txtName1]->setFocus();
    // Each name box hands the focus on once its character is in.
    for (const char c : {'R', 'P', 'T'}) {
      QTest::keyClick(QApplication::focusWidget(), c);
      QCoreApplication::processEvents();
    }
    EXPECT_EQ(QApplication::focusWidget(), dialog.Text1[FrmCHEdit::txtName4]);
    dialog.CommandOK->click();
  });
  ASSERT_TRUE(reached) << "the dialog did not open";
  EXPECT_EQ(shownSlot, slot);
  EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
  EXPECT_EQ(grid().TextMatrix(slot, 1), QStringLiteral("145.12500"));
  EXPECT_EQ(grid().TextMatrix(slot, 2), QStringLiteral("144.52500"));
  EXPECT_EQ(grid().TextMatrix(slot, 3), QStringLiteral("RPT"));

  const QString file = dir.file(QStringLiteral("edited.dat"));
  ASSERT_TRUE(SaveDataFileAs(file));
  resetProgramState();
  ASSERT_EQ(ReadDataFile(file), OpenResult::Loaded);
  const ChannelRecord &r = channelOf(slot);
  EXPECT_EQ(r.RxFreq.text(), "014512500");
  EXPECT_EQ(r.ShiftDir, 1);
  EXPECT_EQ(r.Offset.text(), "000060000");
  EXPECT_EQ(r.Name.text(), "RPT");
}

TEST_F(ChannelDialogWindowTest, EditChannelOpensTheDialogOnTheCurrentRowAndCancelKeepsIt) {
  const int slot = 2;
  const ChannelRecord before = channelOf(slot);
  grid().setRow(slot);
  grid().setCol(kDialogColumn);
  QString shownRx;
  actOnDialog([&](FrmCHEdit &dialog) {
    shownRx = dialog.Text1[FrmCHEdit::txtRxFreq]->text();
    dialog.Text1[FrmCHEdit::txtRxFreq]->clear();
    QTest::keyClick(&dialog, Qt::Key_Escape);
  });
  w->mnuEditCH_Click();
  ASSERT_TRUE(reached);
  EXPECT_EQ(shownRx, grid().TextMatrix(slot, 1));
  EXPECT_EQ(channelOf(slot), before);
}

// ---- tools/dialogrun ---------------------------------------------------------------------------

using testsupport::readFile;

TEST(ChannelDialogRun, OkOnAnySlotLeavesTheChannelsAsTheyWere) {
  const QString tool = QStringLiteral(KT36_BINARY_DIR "/tools/dialogrun/dialogrun");
  const QString init = QStringLiteral(KT36_PROGRAM_DIR "/Init/KT-36_1");
  testsupport::ScratchDir dir;
  // The channels of the file, the special channels and an empty slot.
  for (int slot : {2, 3, 50, 201, 202, 203, 204, 205, 206}) {
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    run.setProcessEnvironment(env);
    const QString out = dir.file(QStringLiteral("out%1.dat").arg(slot));
    run.start(tool, {QStringLiteral("--slot"), QString::number(slot), QStringLiteral("--accept"),
                     init + QStringLiteral(".dat"), out, QStringLiteral("FrmCHEdit")});
    ASSERT_TRUE(run.waitForFinished(testsupport::programWaitMs())) << slot;
    EXPECT_EQ(run.exitCode(), 0) << slot << run.readAllStandardError().toStdString();
    EXPECT_TRUE(run.readAllStandardOutput().isEmpty()) << slot << ": no message";
    EXPECT_EQ(readFile(dir.file(QStringLiteral("out%1.fre").arg(slot))),
              readFile(init + QStringLiteral(".fre")))
        << slot;
  }
}

} // namespace
} // namespace kt36::mainwin
