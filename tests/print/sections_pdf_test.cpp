// The channel, 2-Tone and alarm sections of a full data file in real PDFs,
// through tools/printpdf (the program's own open command and the real print
// driver), read back with poppler-utils.

#include "tests/print/printtest.h"

#include "settings/twotone.h"
#include "tests/print/pdftools.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Builds one data file, prints it to PDF with the separate printing tool and checks the text read
// back page by page. The fixture's constructor fills the program state of the test process and
// writes it to disk; the tool runs as its own program, so the data reaches it through that file.
// Each test picks a language and sections, checks the exit code and then reads pages by number,
// relying on the order in which the sections print. The count here must equal the 21 memory
// channels plus the 2 special slots that the constructor stores.
constexpr int kChannels = 23;

class SectionsPdfTest : public ::testing::Test {
protected:
  SectionsPdfTest() {
    ProgramState &s = state();
    // Memory channels 1 .. 21 and two special slots, in no slot order.
    int n = 0;
    // Slots are stored downwards, and 205 goes in before 201 below, so the ascending order
    // expected in the PDF cannot come from the list itself. Memory channel n sits in slot n + 1:
    // slot 2 is CH1, slot 22 is CH21.
    for (int slot = 22; slot >= 2; --slot) {
      ChannelRecord &r = s.ChannelList[static_cast<std::size_t>(n++)];
      r = ChannelRecord{};
      r.Slot = static_cast<int16>(slot);
      r.Valid = 1;
      r.RxFreq.assign(QStringLiteral("0431%1000").arg(slot, 2, 10, QLatin1Char('0')).toStdString());
      r.Offset.assign("000500000");
      r.ShiftDir = 2;
      r.Name.assign(QStringLiteral("CH%1").arg(slot - 1).toStdString());
      r.TxInhibit = slot == 5 ? 1 : 0;
      r.De_CTC_Type = 2;
      // Code 19 is 023 in octal (2 x 8 + 3); with the invert flag it is expected in print as
      // D023I.
      r.De_CDCSS = 19;
      r.De_DcsInvert = 1;
    }
    for (int slot : {205, 201}) {
      ChannelRecord &r = s.ChannelList[static_cast<std::size_t>(n++)];
      r = ChannelRecord{};
      r.Slot = static_cast<int16>(slot);
      r.Valid = 1;
      r.RxFreq.assign("014550000");
      r.Offset.assign("000000000");
    }
    s.WorkingData.ChannelCount = kChannels;
    TwoToneType &two = s.WorkingData.RadioSettings.TwoToneData;
    // Every entry is marked empty first, so that the rows expected in print are the two committed
    // below, 0 and 9.
    for (TwoToneEntryType &e : two.Entries)
      e.Empty = 1;
    CommitToneCell(two.Entries[0], 1, "1000.0");
    CommitToneCell(two.Entries[0], 2, "1500.0");
    CommitNameCell(two.Entries[0], "FIRE");
    CommitToneCell(two.Entries[9], 1, "2100.0");
    CommitNameCell(two.Entries[9], "AMBU");
    dataFile = install.scratch.file("full.dat");
    // An ASSERT macro cannot be used in a constructor, so a failed write is recorded as a failure
    // and the test body still runs.
    EXPECT_TRUE(WriteDataFile(dataFile));
  }
  QString pdf(const char *name) const { return install.scratch.file(QString::fromLatin1(name)); }
  ToolRun printpdf(const QStringList &args) { return run(QStringLiteral(KT36_PRINTPDF), args); }

  // Members are built before the constructor body runs, so the new data is in place before the
  // body changes it.
  PrintInstall install;
  QString dataFile;
};

// The block titles on one page, in order.
QStringList channelTitles(const QString &text) {
  QStringList titles;
  // The anchors match per line, so a title must stand alone on its line; "Channel Information" is
  // no match because a number or a special name must follow "Channel".
  const QRegularExpression title(
      QStringLiteral(R"(^\s*Channel (\d+|PL1|PU1|PL2|PU2|VFO1|VFO2)\s*$)"),
      QRegularExpression::MultilineOption);
  auto it = title.globalMatch(text);
  while (it.hasNext())
    titles << it.next().captured(1);
  return titles;
}

TEST_F(SectionsPdfTest, ChannelsTwoToneAndAlarmOfAFullFileOnA4) {
  const QString out = pdf("sections.pdf");
  const ToolRun r =
      printpdf({dataFile, out, "--lang", "en", "--sections", "channels,2tone,commbook,alarm"});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  const int pages = pageCount(out);
  EXPECT_TRUE(run("pdfinfo", {out}).out.contains("(A4)"));

  // The channels in slot order, at most five to a page, each page under the
  // header and the heading.
  QStringList titles;
  int channelPages = 0;
  for (int p = 1; p <= pages; ++p) {
    const QString text = pageText(out, p);
    EXPECT_TRUE(text.contains("KT_36 Radio Programming Information")) << p;
    EXPECT_TRUE(text.contains(QRegularExpression(R"(File Name\s+\S*full\.dat)"))) << p;
    if (!text.contains("Channel Information"))
      continue;
    ++channelPages;
    const QStringList onPage = channelTitles(text);
    EXPECT_GE(onPage.size(), 1) << p;
    EXPECT_LE(onPage.size(), 5) << p;
    titles << onPage;
  }
  QStringList expected;
  for (int ch = 1; ch <= 21; ++ch)
    expected << QString::number(ch);
  // The special slots follow the memory channels in slot order: 201 prints as PL1, 205 as VFO1.
  expected << "PL1"
           << "VFO1";
  EXPECT_EQ(titles, expected);
  EXPECT_EQ(pages, channelPages + 3); // 2-Tone, book and alarm a page each

  const QString first = pageText(out, 1);
  EXPECT_TRUE(first.contains(
      QRegularExpression(R"(RX Freq \(MHz\)\s+431\.02000 MHz\s+Offset\s+\+ 5\.00000 MHz)")))
      << first.toStdString();
  EXPECT_TRUE(first.contains(QRegularExpression(R"(Name\s+CH1\s+Step)")));
  EXPECT_TRUE(first.contains(
      QRegularExpression(R"(CTCSS/DCS \(Decode\)\s+D023I\s+CTCSS/DCS \(Encode\)\s+Off)")));
  // Only slot 5 sets the inhibit, so a match also shows that the first page reaches channel 4.
  EXPECT_TRUE(first.contains(QRegularExpression(R"(TX Inhibit\s+ON\s+Compander\s+OFF)")))
      << "channel 4 inhibits";

  const QString twoTone = pageText(out, channelPages + 1);
  EXPECT_TRUE(twoTone.contains("2-Tone"));
  EXPECT_LT(twoTone.indexOf("Decode Format"), twoTone.indexOf("1st Tone Time"));
  // Entry 9 follows entry 0 directly because the empty ones between are left out, and AMBU follows
  // its first tone because it has no second.
  EXPECT_TRUE(twoTone.contains(
      QRegularExpression(R"(\b0\s+1000\.0\s+1500\.0\s+FIRE\s+9\s+2100\.0\s+AMBU\b)")))
      << twoTone.toStdString();
  const QString alarm = pageText(out, pages);
  EXPECT_TRUE(alarm.contains("Emergency Alarm"));
  EXPECT_TRUE(alarm.contains(QRegularExpression(R"(Lone Worker\s*\n\s*Auto Detect\s+(ON|OFF))")));
  expectFootersAndNothingBelowThem(out, pages);
  EXPECT_GT(darkPixels(out, pages, pdf("last")), 0);
}

TEST_F(SectionsPdfTest, EverySectionByDefaultAndInChinese) {
  const QString all = pdf("all.pdf");
  ToolRun r = printpdf({dataFile, all, "--lang", "en"});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  const int pages = pageCount(all);
  // 23 channels at five a page need at least 5 pages, and 5 + 3 = 8; more is allowed because the
  // default run prints further sections.
  EXPECT_GE(pages, 8); // at least five channel pages and the 2-Tone, book, alarm pages
  expectFootersAndNothingBelowThem(all, pages);
  EXPECT_GT(darkPixels(all, pages, pdf("all-last")), 0) << "no blank last page";

  const QString zh = pdf("zh.pdf");
  // The book is left out here, so the 2-Tone section is expected on the last page but one and the
  // alarm on the last.
  r = printpdf({dataFile, zh, "--lang", "zh", "--sections", "channels,2tone,alarm"});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  const int zhPages = pageCount(zh);
  const QString first = pageText(zh, 1);
  for (const char *text : {"信道信息", "接收频率", "关"})
    EXPECT_TRUE(first.contains(QString::fromUtf8(text))) << text;
  EXPECT_TRUE(first.contains(QString::fromUtf8("D023I")));
  EXPECT_TRUE(pageText(zh, zhPages - 1).contains(QString::fromUtf8("两音")));
  EXPECT_TRUE(pageText(zh, zhPages).contains(QString::fromUtf8("紧急报警")));
  expectFootersAndNothingBelowThem(zh, zhPages);
  expectSimplifiedChineseFace(zh);
}

} // namespace
