// The special-call composer and the user tone set opened through the main
// window's launcher over the data, as dialogrun opens them: what their OK
// leaves is saved, opened again and sent to the radio as composed.

#include "fivetone/Frm5ToneDefTS.h"
#include "fivetone/FrmSpecial.h"
#include "fivetone/specialcall.h"
#include "link/commdata.h"
#include "link/radioimage.h"
#include "mainwin/dialoglauncher.h"
#include "tests/core/installfolder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>

namespace {

// Drives two five-tone dialogs as a user would and checks what their buttons leave in the working
// data. The fixture starts each test on new data with the program's dialogs registered. A test
// queues its input with whenUp and then calls openDialog, in that order, because the input has to
// run while the dialog is up. The first test follows a composed entry through the data, a saved
// file and the radio image; the second compares Cancel with OK.
Tone5Type &tone5Data() {
  return state().WorkingData.RadioSettings.Tone5Data;
}

// Runs `work` on the dialog of type Form once it is up.
template <class Form> void whenUp(std::function<void(Form &)> work) {
  // A zero timer waits for an event loop, here the one that runs the modal dialog, so the form is
  // up when the lambda looks for it. The work has to close the form, or openDialog does not
  // return.
  QTimer::singleShot(0, [work = std::move(work)] {
    auto *form = qobject_cast<Form *>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    work(*form);
  });
}

class SubDialogsOverDataTest : public ::testing::Test {
protected:
  void SetUp() override {
    MakeNewData();
    RegisterProgramDialogs();
  }
  void TearDown() override { clearDialogOpeners(); }
  installtest::InstallFolder install;
};

TEST_F(SubDialogsOverDataTest, ADataMessageComposedForEntry5IsSavedOpenedAndSentAsComposed) {
  const Tone5CodeType before = tone5Data().CallList[5];
  whenUp<FrmSpecial>([](FrmSpecial &form) {
    form.Combo1[FrmSpecial::cboEntry]->setListIndex(5);
    form.Combo1[FrmSpecial::cboCallType]->setListIndex(kSpecialDataMessage);
    form.Text1[FrmSpecial::txtDataCallerId]->setText(QStringLiteral("12345"));
    form.Text2->setText(QStringLiteral("HI"));
    form.CommandOK->click();
  });
  ASSERT_TRUE(openDialog(DialogId::FrmSpecial));

  const QString path = install.scratch.file(QStringLiteral("composed.dat"));
  ASSERT_TRUE(SaveDataFileAs(path));
  // New data replace the composed entry in memory, so what the checks below find comes from the
  // file.
  MakeNewData();
  ASSERT_EQ(ReadDataFile(path), OpenResult::Loaded);
  const Tone5CodeType &entry = tone5Data().CallList[5];
  // The message HI ends the call as 4849, the hexadecimal ASCII codes of its two letters.
  EXPECT_EQ(entry.Digits.text(), "E1E2345E4849");
  EXPECT_EQ(entry.DigitCount, 12);
  EXPECT_EQ(entry.Empty, 0);
  EXPECT_EQ(entry.Standard, before.Standard);
  EXPECT_EQ(entry.Period, before.Period);
  EXPECT_EQ(entry.Name, before.Name);

  RadioImage image;
  ASSERT_TRUE(SetCommData(image));
  const int at = memmap::kFiveToneCallList + memmap::kFiveToneCallSize * 5;
  EXPECT_EQ(image.bytes[at + 2], 12) << "the digit count";
  // The image packs two digits into a byte, the first in the high half: 12 digits fill the six
  // bytes from offset 4 of the entry.
  const std::uint8_t digits[] = {0xE1, 0xE2, 0x34, 0x5E, 0x48, 0x49};
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(image.bytes[at + 4 + i], digits[i]) << i;
  EXPECT_FALSE(bitmapBit(image, memmap::kFiveToneBitmap.start, 5)) << "entry 5 is in use";
}

TEST_F(SubDialogsOverDataTest, UserTonesReachTheDataOnlyThroughOK) {
  const auto tones = tone5Data().UserToneFreq;
  whenUp<Frm5ToneDefTS>([](Frm5ToneDefTS &form) {
    form.Text1[Frm5ToneDefTS::txtToneA]->setText(QStringLiteral("1234.5"));
    form.CommandCancel->click();
  });
  // True comes back after Cancel as well, so the result does not tell which button closed the
  // form.
  ASSERT_TRUE(openDialog(DialogId::Frm5ToneDefTS));
  EXPECT_EQ(tone5Data().UserToneFreq, tones);
  EXPECT_FALSE(IsDataChanged());

  whenUp<Frm5ToneDefTS>([](Frm5ToneDefTS &form) {
    form.Text1[Frm5ToneDefTS::txtToneA]->setText(QStringLiteral("1234.5"));
    form.CommandOK->click();
  });
  ASSERT_TRUE(openDialog(DialogId::Frm5ToneDefTS));
  // Tones are kept in tenths, so 1234.5 becomes 12345; tone A stands at index 10.
  EXPECT_EQ(tone5Data().UserToneFreq[10], 12345);
  EXPECT_TRUE(IsDataChanged());
}

} // namespace
