// The print run: which sections print in which order, Cancel, failures, and
// that printing never changes the data.

#include "tests/print/printtest.h"

#include "core/channels.h"
#include "core/messagetexts.h"
#include "link/FrmEMG.h"
#include "print/dialogread.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

// Runs PrintSelectedItems against a recording chooser and surface and reads the outcome from the
// return value with PrintOK, from the recorded texts and pages, and from the messages in
// install.box. A test creates its PrintInstall first, then ticks sections by number and prints.
// Ticks outlive a run, so a second run repeats the choice unless tick() clears it. The last test
// passes its own section table, whose one section damages the shared state on purpose.
void tick(std::initializer_list<int> items) {
  printRun().PrintItem.fill(0);
  for (int item : items)
    printRun().PrintItem[static_cast<std::size_t>(item)] = 1;
}

TEST(PrintDriverTest, TickedSectionsPrintInTheirFixedOrderEachFromANewPage) {
  PrintInstall install;
  RecordingChooser chooser;
  tick({8, 7}); // ticked in any order
  EXPECT_TRUE(PrintSelectedItems());
  EXPECT_TRUE(printRun().PrintOK);
  EXPECT_EQ(chooser.asked, 1);
  EXPECT_FALSE(chooser.askedSetup);
  const RecordingSurface &s = *chooser.surface;
  EXPECT_TRUE(s.ended());
  // Item 7 is the book and item 8 the message, so the order follows the numbers although 8 was
  // ticked first.
  EXPECT_EQ(headingsByPage(s), QStringList({"Communication Book", "Embedded Message"}));
  EXPECT_EQ(footers(s), QStringList({"- 1 -", "- 2 -"}));
  EXPECT_TRUE(install.box.shown().empty());

  // After Set, the set-up dialog asks for the printer.
  EXPECT_TRUE(PrintSelectedItems(true));
  EXPECT_TRUE(chooser.askedSetup);
}

TEST(PrintDriverTest, OnlyHiddenItemsAskForThePrinterAndPrintNothing) {
  PrintInstall install;
  RecordingChooser chooser;
  tick({1, 2});
  EXPECT_TRUE(PrintSelectedItems());
  EXPECT_EQ(chooser.asked, 1);
  // Ticked items without a section still make a successful run, but no page begins.
  EXPECT_TRUE(chooser.surface->texts().empty());
  EXPECT_EQ(chooser.surface->pagesBegun(), 0);
}

TEST(PrintDriverTest, CancelInThePrintDialogEndsTheRunQuietly) {
  PrintInstall install;
  RecordingChooser chooser;
  chooser.cancel = true;
  tick({7});
  // Cancel and a failure both return false with PrintOK false; the empty message box is what marks
  // a Cancel.
  EXPECT_FALSE(PrintSelectedItems());
  EXPECT_FALSE(printRun().PrintOK);
  EXPECT_TRUE(install.box.shown().empty());
  EXPECT_EQ(printRun().PrintItem[7], 1); // the choice stays
}

TEST(PrintDriverTest, APrinterFailureGivesTheDocumentUpReleasesTheDialogAndSaysSoOnce) {
  PrintInstall install;
  RecordingChooser chooser;
  tick({7});
  ASSERT_TRUE(PrintSelectedItems());
  // A clean run of the book alone gives its text count, so the failure point below moves along if
  // the book's layout changes.
  const int bookTexts = static_cast<int>(chooser.surface->texts().size());

  chooser.failAfter = bookTexts + 20; // inside the embedded-message section
  tick({7, 8});
  EXPECT_FALSE(PrintSelectedItems());
  EXPECT_FALSE(printRun().PrintOK);
  EXPECT_TRUE(chooser.surface->aborted());
  EXPECT_FALSE(chooser.surface->ended());
  EXPECT_EQ(liveForms("kt36::FrmEMG"), 0);
  ASSERT_EQ(install.box.shown().size(), 1u);
  EXPECT_EQ(install.box.shown()[0].text, "Printing failed.\nThe printer stopped.");
  EXPECT_EQ(install.box.shown()[0].icon, platform::MsgIcon::Exclamation);

  install.box.clear();
  setLanguage(kLanguageChinese);
  // Now the run fails at the start; items 7 and 8 are still ticked.
  chooser.failAfter = 0;
  EXPECT_FALSE(PrintSelectedItems());
  ASSERT_EQ(install.box.shown().size(), 1u);
  EXPECT_TRUE(install.box.shown()[0].text.startsWith(QString::fromUtf8("打印失败。")));
}

// A section whose dialog repairs the data as it loads, like the DTMF dialog.
bool g_failAfterRepair = false;
// Writes to the settings, the book, the channel list and the edit copy, so the run must put back
// all four. The dialog is held by a local, so the throw releases it too.
void RepairingSection(PrintFrame &frame, const PrintData &) {
  const auto viewer = loadHidden<FrmEMG>();
  ProgramState &s = state();
  s.WorkingData.RadioSettings.DtmfData.SendTime = 0;
  s.WorkingData.CommBook[3].CallId.assign("99999");
  s.ChannelList[0].Power = 7;
  s.RadioSettingsEdit.AlertData = {};
  // The heading follows the damage and precedes the throw, so finding it proves on both paths that
  // the data had been changed.
  frame.beginSection("Repaired");
  if (g_failAfterRepair)
    throw std::runtime_error("a control could not be read");
  frame.endSection();
}
const PrintSection kRepairing[] = {{4, "dtmf", RepairingSection}};

TEST(PrintDriverTest, PrintingNeverChangesTheDataOnAnyPath) {
  PrintInstall install;
  RecordingChooser chooser;
  ProgramState &s = state();
  s.WorkingData.RadioSettings.DtmfData.SendTime = 9; // out of range
  // Taken with the 9 already stored: if the section's 0 stayed, IsDataChanged would report it.
  SaveDataSnapshot();
  s.RadioSettingsEdit.AlertData.AlarmMode = 1;
  const DataFileType data = s.WorkingData;
  const ChannelArray channels = s.ChannelList;
  const RadioSettingsType edit = s.RadioSettingsEdit;
  tick({4});
  // Nothing is set up again between the passes, so the failing one also starts from what the clean
  // one restored.
  for (const bool fail : {false, true}) {
    g_failAfterRepair = fail;
    EXPECT_EQ(PrintSelectedItems(kRepairing, false), !fail);
    EXPECT_NE(find(chooser.surface->texts(), "Repaired"), nullptr);
    EXPECT_TRUE(s.WorkingData == data) << fail;
    EXPECT_TRUE(s.ChannelList == channels) << fail;
    EXPECT_TRUE(s.RadioSettingsEdit == edit) << fail;
    EXPECT_FALSE(IsDataChanged()) << fail;
    EXPECT_EQ(liveForms("kt36::FrmEMG"), 0) << fail;
  }
  ASSERT_EQ(install.box.shown().size(), 1u);
  // What the exception says of itself is no text of the program's language.
  EXPECT_EQ(install.box.shown()[0].text,
            "Printing failed.\n" + messageText(MessageText::FaultOfTheProgram));
}

} // namespace
