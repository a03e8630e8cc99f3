// The function-options section on the recording surface: the rows in their
// order with the dialog's captions, the power-on message as twelve
// characters, display mode 1 with its second choice, and the switches.

#include "tests/print/printtest.h"

#include "core/langtext.h"
#include "core/records.h"

#include <gtest/gtest.h>

namespace {

// Returns a reference into the live working data, so what a test assigns through it is what the
// section prints.
OptionType &options() {
  return state().WorkingData.RadioSettings.OptionData;
}

// The rows below the heading: each row's texts with their percentages.
using Row = PrintedRow;
// Selects item 3 alone, runs the print and returns the rows under the heading, leaving out the
// page header. It also checks that the section takes one page, with its heading at 5 percent.
std::vector<Row> printOptionRows(RecordingChooser &chooser) {
  printRun().PrintItem.fill(0);
  printRun().PrintItem[3] = 1;
  EXPECT_TRUE(PrintSelectedItems());
  const RecordingSurface &s = *chooser.surface;
  EXPECT_EQ(s.pagesBegun(), 1);
  EXPECT_EQ(footers(s), QStringList({"- 1 -"}));
  const auto page = s.textsOnPage(1);
  const Text *heading = find(page, GetLangText(1701));
  EXPECT_TRUE(heading && xPercent(s, *heading) == 5);
  return rowsBelowHeading(s, 1, GetLangText(1701));
}

// The 22 rows are the message, the display mode, 17 rows checked by caption number and three
// switches at the end.
TEST(OptionSectionTest, TwentyTwoRowsWithTheDialogsCaptionsInTheirOrder) {
  PrintInstall install;
  OptionType &o = options();
  // Five letters are padded with seven blanks to fill the twelve characters expected below.
  o.PowerOnText.assign("HELLO");
  o.DisplayMode = 1;
  o.DisplayOption = 1;
  o.ChannelB = 0;
  o.SquelchLevelA = 7; // not printed
  o.SquelchLevelB = 4;
  o.FunctionFlagB = 1; // internal function
  o.FunctionFlagC = 0; // key initialisation
  o.TailElimination = 1;
  RecordingChooser chooser;
  const auto rows = printOptionRows(chooser);
  ASSERT_EQ(rows.size(), 22u);

  EXPECT_EQ(rows[0], (Row{{10, "Power-On Message"}, {35, "HELLO       "}}));
  // Mode 1 takes caption 1750 + 1, and the second choice follows it directly in the same cell.
  EXPECT_EQ(rows[1], (Row{{10, "Display Mode"}, {50, GetLangText(1751) + GetLangText(1797)}}));
  // The caption numbers have gaps, so they are listed one by one; entry i belongs to row 2 + i.
  const int labelIds[] = {1703, 1704, 1705, 1707, 1710, 1711, 1712, 1713, 1714,
                          1716, 1718, 1719, 1720, 1721, 1722, 1723, 1724};
  for (std::size_t i = 0; i < std::size(labelIds); ++i) {
    const Row &row = rows[2 + i];
    ASSERT_FALSE(row.empty()) << i;
    EXPECT_EQ(row[0], std::make_pair(10.0, GetLangText(labelIds[i]))) << i;
    // A row may consist of its label alone; where a value was printed, it stands at 50 percent.
    if (row.size() > 1) {
      EXPECT_EQ(row[1].first, 50) << i;
    }
  }
  EXPECT_EQ(rows[6], (Row{{10, GetLangText(1710)}, {50, "4"}})); // squelch level 2
  EXPECT_EQ(rows[19], (Row{{10, "Internal Function"}, {55, "ON"}}));
  EXPECT_EQ(rows[20], (Row{{10, "Initialize Key"}, {55, "OFF"}}));
  EXPECT_EQ(rows[21], (Row{{10, "Tail Elimination"}, {55, "ON"}}));
  EXPECT_EQ(liveForms("kt36::FrmOption"), 0);
}

// DisplayOption stays 1 in both passes, so a second choice printed for mode 0 or 2 would show up
// as extra text after caption 1750 or 1752.
TEST(OptionSectionTest, AnEmptyMessageIsTwelveBlanksAndOtherModesPrintNoSecondChoice) {
  PrintInstall install;
  for (const int mode : {0, 2}) {
    OptionType &o = options();
    o.PowerOnText.setNul();
    o.DisplayMode = static_cast<int16>(mode);
    o.DisplayOption = 1;
    RecordingChooser chooser;
    const auto rows = printOptionRows(chooser);
    ASSERT_EQ(rows.size(), 22u);
    EXPECT_EQ(rows[0][1], std::make_pair(35.0, QString(12, ' '))) << mode;
    EXPECT_EQ(rows[1][1], std::make_pair(50.0, GetLangText(1750 + mode))) << mode;
  }
}

TEST(OptionSectionTest, ChineseSwitchesAndUntouchedData) {
  PrintInstall install;
  setLanguage(kLanguageChinese);
  options().FunctionFlagB = 1;
  // The snapshot is taken after the test's own edit, so a change reported at the end can come only
  // from printing.
  SaveDataSnapshot();
  const DataFileType before = state().WorkingData;
  RecordingChooser chooser;
  const auto rows = printOptionRows(chooser);
  ASSERT_EQ(rows.size(), 22u);
  EXPECT_EQ(rows[19][1].second, QString::fromUtf8("开"));
  EXPECT_EQ(rows[20][1].second, QString::fromUtf8("关"));
  // GetLangText follows the current language, so this compares with the Chinese caption.
  EXPECT_EQ(rows[19][0].second, GetLangText(1731));
  EXPECT_TRUE(state().WorkingData == before);
  EXPECT_FALSE(IsDataChanged());
}

} // namespace
