// The DTMF section on the recording surface: the dialog's captions beside
// what it shows, all twenty code rows, and the dialog's load repairs, which
// print but do not stay in the data.

#include "tests/print/printtest.h"

#include "core/langtext.h"
#include "core/records.h"

#include <gtest/gtest.h>

namespace {

// Stores DTMF values in the shared state, prints item 4 and compares the rows below the heading,
// each a list of left edges in percent and texts. The data must be in place before the print,
// because the section reads them as it runs. The accessor returns a reference to the live record,
// so reading it after the print shows what the run left there. One test stores valid values, the
// other values the dialog has to repair.
DtmfType &dtmf() {
  return state().WorkingData.RadioSettings.DtmfData;
}

const RecordingSurface &printDtmf(RecordingChooser &chooser) {
  return printItem(chooser, 4);
}

TEST(DtmfSectionTest, SettingsThenTheTwentyCodesAsTheDialogShowsThem) {
  PrintInstall install;
  DtmfType &d = dtmf();
  d.Ani = 1;
  // A choice, not a time: 2 prints as 200ms, and 0 as 50 in the next test.
  d.SendTime = 2;
  d.OwnId.assign("7");
  d.Separator = 15;
  // Group codes count from 9, the first item, so 10 is the second, "A".
  d.GroupCode = 10;
  d.DecodeResponse = 2;
  // Printed times ten, as 30, while the pause time of 10 prints unchanged.
  d.FirstDigitDelay = 3;
  d.PauseTime = 10;
  d.SideTone = 1;
  for (auto &code : d.Codes)
    code = {};
  // E and F stand for the keys * and #, so this prints as 12*4#.
  d.Codes[0].Digits.assign("12E4F");
  d.Codes[0].Length = 5;
  d.Codes[15].Digits.assign("ABCD0099");
  d.Codes[15].Length = 4; // cut to its stored length
  d.KillCode.Digits.assign("999");
  d.KillCode.Length = 3;

  RecordingChooser chooser;
  const RecordingSurface &s = printDtmf(chooser);
  ASSERT_EQ(s.pagesBegun(), 1);
  const auto rows = rowsBelowHeading(s, 1, "DTMF");
  // Twelve settings, sixteen M codes, two PTT-ID codes, and the kill and stun codes make 32.
  ASSERT_EQ(rows.size(), 32u);
  const std::vector<PrintedRow> settings = {
      {{10, "ANI"}, {50, "On"}},
      {{10, "Send Time"}, {50, "200ms"}},
      {{10, "Own ID"}, {50, "700"}}, // a short ID is filled up with "0"
      {{10, "Separator"}, {50, "#"}},
      {{10, "Group Code"}, {50, "A"}},
      {{10, "Decode Response"}, {50, "Reply"}},
      {{10, "First Digit Delay (ms)"}, {50, "30"}},
  };
  for (std::size_t i = 0; i < settings.size(); ++i)
    EXPECT_EQ(rows[i], settings[i]) << i;
  // The test sets no values for these three rows, so only their captions are checked.
  EXPECT_EQ(rows[7][0].second, "Pre-send Delay (ms)");
  EXPECT_EQ(rows[8][0].second, "Reset Time (s)");
  EXPECT_EQ(rows[9][0].second, "Post-send Delay (ms)");
  EXPECT_EQ(rows[10], (PrintedRow{{10, "Pause Time"}, {50, "10"}}));
  EXPECT_EQ(rows[11], (PrintedRow{{10, "Side Tone"}, {50, "ON"}}));

  EXPECT_EQ(rows[12], (PrintedRow{{10, "M1"}, {35, "12*4#"}}));
  // M2 is row 13 and M15 row 26; an empty code leaves its label alone, with no blank cell at 35.
  for (int n = 2; n <= 15; ++n)
    EXPECT_EQ(rows[static_cast<std::size_t>(11 + n)],
              (PrintedRow{{10, QStringLiteral("M%1").arg(n)}}));
  EXPECT_EQ(rows[27], (PrintedRow{{10, "M16"}, {35, "ABCD"}}));
  EXPECT_EQ(rows[28], (PrintedRow{{10, "PTT-ID Begin Code"}}));
  EXPECT_EQ(rows[29], (PrintedRow{{10, "PTT-ID End Code"}}));
  EXPECT_EQ(rows[30], (PrintedRow{{10, "Remote Kill Code"}, {35, "999"}}));
  EXPECT_EQ(rows[31], (PrintedRow{{10, "Remote Stun Code"}}));
  EXPECT_EQ(footers(s), QStringList({"- 1 -"}));
}

TEST(DtmfSectionTest, TheLoadsRepairsPrintButTheDataStayAsTheyWere) {
  PrintInstall install;
  DtmfType &d = dtmf();
  d.Separator = 3;         // repaired to 14, "*"
  d.GroupCode = 40;        // repaired to 9, the first item
  d.SendTime = 9;          // repaired to 0
  d.PauseTime = 2;         // repaired to 0
  d.SideTone = 5;          // repaired to 0
  d.OwnId.assign("x1");    // not a number: "000"
  d.FirstDigitDelay = 300; // repaired to 0
  // The snapshot holds the bad values, so a repair that stayed would count as a change.
  SaveDataSnapshot();
  const DataFileType before = state().WorkingData;

  setLanguage(kLanguageChinese);
  RecordingChooser chooser;
  const RecordingSurface &s = printDtmf(chooser);
  const auto rows = rowsBelowHeading(s, 1, "DTMF");
  ASSERT_EQ(rows.size(), 32u);
  // Shows the repaired 0, not the stored 9.
  EXPECT_EQ(rows[1][1].second, "50" + GetLangText(1780));
  EXPECT_EQ(rows[2][1].second, "000");
  EXPECT_EQ(rows[3][1].second, "*");
  EXPECT_EQ(rows[4][1].second, GetLangText(1755));
  EXPECT_EQ(rows[6][1].second, "0");
  EXPECT_EQ(rows[10][1].second, GetLangText(1755));
  EXPECT_EQ(rows[11][0].second, GetLangText(1612));
  EXPECT_EQ(rows[11][1].second, QString::fromUtf8("关"));

  EXPECT_TRUE(state().WorkingData == before);
  // A repair left in the data would read 14 here.
  EXPECT_EQ(dtmf().Separator, 3);
  EXPECT_FALSE(IsDataChanged());
  EXPECT_EQ(liveForms("kt36::FrmDTMF"), 0);
}

} // namespace
