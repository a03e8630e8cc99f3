// The batch editor as a user reaches it: Edit > Batch in the real main window.

#include "channel/FrmCHBatch.h"
#include "channel/batchflags.h"
#include "core/freq.h"
#include "tests/mainwin/windowfixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

namespace kt36::mainwin::testing {
namespace {

// Drives the batch editor through its menu entry and checks the result in the grid and in a saved
// file. Triggering the menu action blocks while the modal dialog is up, so the clicks sit in a
// zero timer queued beforehand, which the dialog's own event loop runs. Once the dialog is closed,
// control returns to the test body, which compares the cells, then saves, empties and reloads the
// data.
class BatchEditorWindowTest : public WindowFixture {};

QString rxCell(platform::FlexGrid &grid, int channel) {
  // Channel n stands in grid row n + 1, so channel 5 is read from row 6.
  return grid.TextMatrix(channel + 1, 1);
}

TEST_F(BatchEditorWindowTest, EditBatchFillsARangeThatTheGridAndTheSavedFileHold) {
  LoadBatchFlags(); // as the start does: the default items
  RegisterProgramDialogs();
  ASSERT_TRUE(hasDialogOpener(DialogId::FrmCHBatch));
  frmMain &win = load();
  showActive(900, 600);

  bool driven = false;
  QString rxWhileOpen;
  QTimer::singleShot(0, [&] {
    auto *form = qobject_cast<FrmCHBatch *>(QApplication::activeModalWidget());
    if (!form) {
      ADD_FAILURE() << "Edit > Batch showed no batch editor";
      // Closing whatever dialog did open lets trigger() return; otherwise the test would hang.
      if (QWidget *other = QApplication::activeModalWidget())
        other->close();
      return;
    }
    // The items: receive frequency and numbered names only.
    QTest::mouseClick(form->CommandFun, Qt::LeftButton);
    QTest::mouseClick(form->CommandSelNone, Qt::LeftButton);
    form->Check2[BatchRxFreq]->click();
    form->Check2[BatchName]->click();
    QTest::mouseClick(form->CommandFun, Qt::LeftButton);

    form->Option1[FrmCHBatch::optChannelRange]->click();
    form->Text1[FrmCHBatch::txtFirstChannel]->setText(QStringLiteral("5"));
    form->Text1[FrmCHBatch::txtLastChannel]->setText(QStringLiteral("10"));
    form->Text2[BoxRxStart]->setText(QStringLiteral("431"));
    form->Text2[BoxRxStep]->setText(QStringLiteral("12.5"));
    form->Text2[BoxNamePrefix]->setText(QStringLiteral("RPT"));
    form->Option6[FrmCHBatch::optNumberedName]->click();
    form->Text2[BoxStartId]->setText(QStringLiteral("01"));
    form->Text2[BoxIdStep]->setText(QStringLiteral("1"));
    QTest::mouseClick(form->CommandApply, Qt::LeftButton);
    // Read before the close click, so the value can only come from Apply.
    rxWhileOpen = rxCell(channels(), 10);
    QTest::mouseClick(form->CommandClose, Qt::LeftButton);
    driven = true;
  });
  win.MnuCHBatch->trigger();
  ASSERT_TRUE(driven);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(rxWhileOpen, "431.06250") << "Apply redraws the grid with the dialog open";

  // Start 431 MHz plus 12.5 kHz a channel: channel 10 is five steps on, 431.06250.
  const char *rx[] = {"431.00000", "431.01250", "431.02500", "431.03750", "431.05000", "431.06250"};
  for (int n = 5; n <= 10; ++n) {
    EXPECT_EQ(rxCell(channels(), n), rx[n - 5]) << n;
    EXPECT_EQ(channels().TextMatrix(n + 1, 3),
              QStringLiteral("RPT%1").arg(n - 4, 2, 10, QLatin1Char('0')))
        << n;
  }
  EXPECT_TRUE(rxCell(channels(), 4).isEmpty());
  EXPECT_TRUE(rxCell(channels(), 11).isEmpty());

  // Saved and opened again: the file holds the generated channels.
  const QString saved = dir.file(QStringLiteral("batch.dat"));
  ASSERT_TRUE(SaveDataFileAs(saved));
  // Emptied first, so the channels found below must come from the file.
  state().WorkingData.ChannelCount = 0;
  ASSERT_EQ(ReadDataFile(saved), OpenResult::Loaded);
  for (int n = 5; n <= 10; ++n) {
    ASSERT_GE(FindChannelIndex(n + 1), 0) << n;
    EXPECT_EQ(StoredFreqToText(channelOf(n + 1).RxFreq.asciiText()), rx[n - 5]) << n;
    EXPECT_EQ(rxCell(channels(), n), rx[n - 5]) << n;
  }
}

} // namespace
} // namespace kt36::mainwin::testing
