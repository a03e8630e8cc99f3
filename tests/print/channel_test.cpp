// The channel section on the recording surface: a block reads like the
// channel dialog, blocks run in slot order five to a page (fewer where the
// paper holds fewer), and stray values never end the run.

#include "tests/print/printtest.h"

#include "core/langtext.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const RecordingSurface &printChannels(RecordingChooser &chooser) {
  return printItem(chooser, 0);
}

ChannelRecord channelAt(int slot) {
  ChannelRecord r;
  r.Slot = static_cast<int16>(slot);
  r.Valid = 1;
  r.RxFreq.assign("043102500");
  r.Offset.assign("000060000");
  r.Name.assign("CH");
  return r;
}

// Puts the records into the list in the order given.
void useChannels(const std::vector<ChannelRecord> &records) {
  ProgramState &s = state();
  for (std::size_t i = 0; i < records.size(); ++i)
    s.ChannelList[i] = records[i];
  s.WorkingData.ChannelCount = static_cast<int16>(records.size());
}

// The block titles ("Channel 5", "Channel PL1" ...) of each page, in order.
std::vector<QStringList> titlesByPage(const RecordingSurface &s) {
  std::vector<QStringList> pages;
  for (int p = 1; p <= s.pagesBegun(); ++p) {
    QStringList titles;
    for (const Text &t : s.textsOnPage(p))
      if (t.text.startsWith("Channel ") && t.text != "Channel Information")
        titles << t.text.mid(8);
    pages.push_back(titles);
  }
  return pages;
}

TEST(ChannelSectionTest, ABlockReadsLikeTheChannelDialog) {
  PrintInstall install;
  ChannelRecord r = channelAt(11);
  r.RxFreq.assign("043102500");
  r.Offset.assign("000060000");
  r.ShiftDir = 1;
  r.Name.assign("RPT 1");
  r.StepIndex = 4;
  r.Bandwidth = 1;
  r.Power = 1;
  r.De_CTC_Type = 1;
  r.De_CTCSS = 51; // the channel's own tone: named, its frequency not printed
  r.CustomCtcss = 1234;
  r.En_CTC_Type = 2;
  r.En_CDCSS = 19;
  r.En_DcsInvert = 1;
  r.OptSignal = 3;
  r.FiveToneIndex = 7;
  r.SquelchMode = 4;
  r.DtmfPttId = 3;
  r.FiveTonePttId = 1;
  r.BusyLock = 2;
  r.TxInhibit = 1;
  r.Compander = 0;
  r.Reverse = 1;
  r.TalkAround = 0;
  r.ScanFlag = 1;
  useChannels({r});
  RecordingChooser chooser;
  const RecordingSurface &s = printChannels(chooser);

  ASSERT_EQ(s.pagesBegun(), 1);
  const auto page = s.textsOnPage(1);
  const Text *heading = find(page, "Channel Information");
  ASSERT_NE(heading, nullptr);
  EXPECT_DOUBLE_EQ(xPercent(s, *heading), 5);
  const Text *title = find(page, "Channel 10"); // slot 11 is channel 10
  ASSERT_NE(title, nullptr);
  EXPECT_DOUBLE_EQ(xPercent(s, *title), 5);
  EXPECT_DOUBLE_EQ(title->y, heading->y + 3 * kTextLine);

  const QStringList expected[] = {
      {"RX Freq (MHz)", "431.02500 MHz", "Offset", "- 0.60000 MHz"},
      {"Name", "RPT 1", "Step", "12.5K"},
      {"Spacing", "12.5KHz", "Power", "Low"},
      {"CTCSS/DCS (Decode)", "Custom", "CTCSS/DCS (Encode)", "D023I"},
      {"Opt Signal", "5tone 7", "Squelch Mode", "CTCSS/DCS or Opt Signal"},
      {"DTMF PTT-ID", "Both", "5-Tone PTT-ID", "BOT"},
      {"Busy Lock", "Busy", "Scrambler", "Off"},
      {"TX Inhibit", "ON", "Compander", "OFF"},
      {"Reverse", "ON", "Talk Around", "OFF"},
      {"Scan Add", "ON"},
  };
  double y = title->y + kTextLine;
  for (const QStringList &cells : expected) {
    const auto line = lineAt(page, y);
    EXPECT_EQ(textsOf(line), cells);
    const double at[] = {10, 30, 55, 75};
    for (std::size_t i = 0; i < line.size() && i < 4; ++i)
      EXPECT_DOUBLE_EQ(xPercent(s, line[i]), at[i]) << cells.join('|').toStdString();
    y += kTextLine;
  }
  EXPECT_EQ(footers(s), QStringList({"- 1 -"}));
  EXPECT_EQ(liveForms("kt36::FrmCHEdit"), 0);
}

TEST(ChannelSectionTest, SlotOrderFiveToAPageAndOnePageWithoutChannels) {
  PrintInstall install;
  RecordingChooser chooser;

  // In the list in no order: memory channels by number first, then PL1 .. VFO2.
  useChannels(
      {channelAt(206), channelAt(3), channelAt(201), channelAt(200), channelAt(2), channelAt(12)});
  const RecordingSurface &six = printChannels(chooser);
  ASSERT_EQ(six.pagesBegun(), 2);
  EXPECT_EQ(titlesByPage(six),
            (std::vector<QStringList>{{"1", "2", "11", "199", "PL1"}, {"VFO2"}}));
  EXPECT_EQ(footers(six), QStringList({"- 1 -", "- 2 -"}));
  for (int p = 1; p <= 2; ++p)
    EXPECT_NE(find(six.textsOnPage(p), "Channel Information"), nullptr) << p;

  // Five fill exactly one page.
  useChannels({channelAt(2), channelAt(3), channelAt(4), channelAt(5), channelAt(6)});
  EXPECT_EQ(printChannels(chooser).pagesBegun(), 1);

  // The whole list: 42 pages, the last with one block.
  std::vector<ChannelRecord> all;
  for (int slot = kMaxChannels; slot >= 1; --slot)
    all.push_back(channelAt(slot));
  useChannels(all);
  const RecordingSurface &full = printChannels(chooser);
  const auto pages = titlesByPage(full);
  ASSERT_EQ(pages.size(), 42u);
  EXPECT_EQ(pages.front(), QStringList({"0", "1", "2", "3", "4"}));
  EXPECT_EQ(pages.back(), QStringList({"VFO2"}));
  EXPECT_EQ(footers(full).back(), "- 42 -");

  // No channel: the heading on a page of its own; the dialog is not loaded.
  useChannels({});
  const RecordingSurface &none = printChannels(chooser);
  ASSERT_EQ(none.pagesBegun(), 1);
  EXPECT_NE(find(none.textsOnPage(1), "Channel Information"), nullptr);
  EXPECT_EQ(titlesByPage(none), std::vector<QStringList>{{}});
  EXPECT_EQ(footers(none), QStringList({"- 1 -"}));

  // A count beyond the list prints the list.
  useChannels(all);
  state().WorkingData.ChannelCount = 999;
  EXPECT_EQ(titlesByPage(printChannels(chooser)).size(), 42u);
  state().WorkingData.ChannelCount = -3;
  EXPECT_EQ(printChannels(chooser).pagesBegun(), 1);
}

TEST(ChannelSectionTest, ShorterPaperTakesFewerBlocksAndNothingReachesTheFooter) {
  PrintInstall install;
  std::vector<ChannelRecord> records;
  for (int slot = 2; slot <= 11; ++slot)
    records.push_back(channelAt(slot));
  useChannels(records);
  RecordingChooser chooser(QSizeF(10772, 15704)); // A4 less margins
  const RecordingSurface &s = printChannels(chooser);

  const auto pages = titlesByPage(s);
  QStringList printed;
  for (const QStringList &page : pages) {
    EXPECT_GE(page.size(), 1);
    EXPECT_LE(page.size(), 5);
    printed << page;
  }
  ASSERT_EQ(printed, QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
  EXPECT_GT(pages.size(), 2u); // five blocks do not fit this page
  for (const Text &t : s.texts()) {
    if (!t.text.startsWith("- ")) {
      EXPECT_LE(t.y + kTextLine, 0.97 * s.ScaleHeight()) << t.text.toStdString();
    }
  }
  QStringList expected;
  for (int p = 1; p <= s.pagesBegun(); ++p)
    expected << QStringLiteral("- %1 -").arg(p);
  EXPECT_EQ(footers(s), expected);
}

// The spacing reads as the dialogs name it: the channel dialog's two items,
// and the 20 kHz that the batch editor makes as the batch editor lists it.
TEST(ChannelSectionTest, SpacingReadsAsTheDialogsNameIt) {
  PrintInstall install;
  const struct {
    int bandwidth;
    const char *printed;
  } cases[] = {{0, "25KHz"}, {1, "12.5KHz"}, {2, "20KHz"}};
  std::vector<ChannelRecord> records;
  for (const auto &c : cases) {
    records.push_back(channelAt(2 + static_cast<int>(records.size())));
    records.back().Bandwidth = static_cast<int16>(c.bandwidth);
  }
  useChannels(records);
  RecordingChooser chooser;
  const auto page = printChannels(chooser).textsOnPage(1);
  int channel = 1;
  for (const auto &c : cases) {
    const Text *title = find(page, QStringLiteral("Channel %1").arg(channel++));
    ASSERT_NE(title, nullptr) << c.bandwidth;
    EXPECT_EQ(textsOf(lineAt(page, title->y + 3 * kTextLine)),
              QStringList({"Spacing", c.printed, "Power", "High"}))
        << c.bandwidth;
  }
}

// Stored values outside every list: nothing ends the run; a lookup outside
// its list prints empty, tones and codes out of range print as 0, an on/off
// value other than 0 and 1 as its number, a damaged frequency as stored.
TEST(ChannelSectionTest, StrayValuesPrintWithoutEndingTheRun) {
  PrintInstall install;
  ChannelRecord r = channelAt(2);
  r.RxFreq.assign("4x1.5");
  r.Offset.assign("FFFFFFFFF");
  r.ShiftDir = 0;
  r.StepIndex = 40;
  r.Bandwidth = 3;
  r.Power = -1;
  r.De_CTC_Type = 1;
  r.De_CTCSS = 53;
  r.En_CTC_Type = 2;
  r.En_CDCSS = 700;
  r.En_DcsInvert = 1;
  r.OptSignal = 1;
  r.DtmfCodeIndex = 15;
  r.SquelchMode = 9;
  r.DtmfPttId = -2;
  r.BusyLock = 3;
  r.Scrambler = 77;
  r.TxInhibit = -1;
  r.Compander = 2;
  r.ScanFlag = 300;
  useChannels({r});
  RecordingChooser chooser;
  const RecordingSurface &s = printChannels(chooser);
  EXPECT_TRUE(install.box.shown().empty()) << "no message in the middle of a print run";

  const auto page = s.textsOnPage(1);
  const Text *title = find(page, "Channel 1");
  ASSERT_NE(title, nullptr);
  const auto row = [&](int n) { return textsOf(lineAt(page, title->y + n * kTextLine)); };
  EXPECT_EQ(row(1), QStringList({"RX Freq (MHz)", "4x1.5 MHz", "Offset", "Off 0.00000 MHz"}));
  EXPECT_EQ(row(2), QStringList({"Name", "CH", "Step"}));
  EXPECT_EQ(row(3), QStringList({"Spacing", "Power"}));
  EXPECT_EQ(row(4), QStringList({"CTCSS/DCS (Decode)", "62.5", "CTCSS/DCS (Encode)", "D000I"}));
  EXPECT_EQ(row(5), QStringList({"Opt Signal", "DTMF M16", "Squelch Mode"}));
  EXPECT_EQ(row(6), QStringList({"DTMF PTT-ID", "5-Tone PTT-ID", "Off"}));
  EXPECT_EQ(row(7), QStringList({"Busy Lock", "Scrambler"}));
  EXPECT_EQ(row(8), QStringList({"TX Inhibit", "-1", "Compander", "2"}));
  EXPECT_EQ(row(10), QStringList({"Scan Add", "300"}));
}

TEST(ChannelSectionTest, AFailureInTheMiddleReleasesTheDialogAndLeavesTheData) {
  PrintInstall install;
  useChannels({channelAt(2), channelAt(3), channelAt(4)});
  state().CurrentSlot = 3;
  SaveDataSnapshot();
  const DataFileType data = state().WorkingData;
  const ChannelArray channels = state().ChannelList;
  RecordingChooser chooser;
  chooser.failAfter = 40; // inside the second block
  printRun().PrintItem.fill(0);
  printRun().PrintItem[0] = 1;
  EXPECT_FALSE(PrintSelectedItems());
  EXPECT_TRUE(chooser.surface->aborted());
  EXPECT_EQ(liveForms("kt36::FrmCHEdit"), 0);
  EXPECT_TRUE(state().WorkingData == data);
  EXPECT_TRUE(state().ChannelList == channels);
  EXPECT_FALSE(IsDataChanged());
  ASSERT_EQ(install.box.shown().size(), 1u);
  EXPECT_EQ(install.box.shown()[0].text, "Printing failed.\nThe printer stopped.");
}

TEST(ChannelSectionTest, ChineseLabelsAndListsFollowTheLanguage) {
  PrintInstall install;
  setLanguage(kLanguageChinese);
  ChannelRecord r = channelAt(202);
  r.De_CTC_Type = 1;
  r.De_CTCSS = 51;
  r.TxInhibit = 1;
  useChannels({r});
  RecordingChooser chooser;
  const auto page = printChannels(chooser).textsOnPage(1);
  EXPECT_NE(find(page, GetLangText(3009)), nullptr);
  EXPECT_EQ(GetLangText(3009), QString::fromUtf8("信道信息"));
  EXPECT_NE(find(page, GetLangText(1751) + " PU1"), nullptr);
  EXPECT_NE(find(page, GetLangText(1101)), nullptr);
  EXPECT_NE(find(page, QString::fromUtf8("自定义")), nullptr);
  EXPECT_NE(find(page, QString::fromUtf8("开")), nullptr);
  EXPECT_NE(find(page, GetLangText(1105)), nullptr);
}

} // namespace
