// The 2-Tone section on the recording surface: the decode rows before the
// encode rows, each beside the dialog's captions, then the codes in use two to
// a line; the dialog's load leaves the data as they were.

#include "tests/print/printtest.h"

#include "core/langtext.h"
#include "settings/Frm2Tone.h"
#include "settings/twotone.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The live working data, not a copy: what a test changes through this reference is what the
// section prints and what the dialog loads.
TwoToneType &twoTone() {
  return state().WorkingData.RadioSettings.TwoToneData;
}

// Gives each test a known start, whatever the install sets up. Empty is set by hand after the
// reset, so an entry counts as not in use whatever its default is.
void clearEntries() {
  for (TwoToneEntryType &e : twoTone().Entries) {
    e = TwoToneEntryType{};
    e.Empty = 1;
  }
}

// Fills an entry through the same cell commits as the settings code, so tones and names are stored
// in its forms. It never touches Empty itself: marking the entry as in use is left to the commits.
// A null tone2 skips the second commit, and that tone stays as clearEntries left it.
void useEntry(int n, const char *tone1, const char *tone2, const char *name) {
  TwoToneEntryType &e = twoTone().Entries[static_cast<std::size_t>(n)];
  CommitToneCell(e, 1, QString::fromLatin1(tone1));
  if (tone2)
    CommitToneCell(e, 2, QString::fromLatin1(tone2));
  CommitNameCell(e, QString::fromLatin1(name));
}

const RecordingSurface &printTwoTone(RecordingChooser &chooser) {
  return printItem(chooser, 5);
}

// The lines below `from` (its y excluded) in order, as lists of texts, up to
// the footer.
std::vector<std::vector<Text>> linesBelow(const std::vector<Text> &page, double from) {
  // Texts count as one line only if their y is exactly equal, so this relies on the section
  // printing a whole line at one y. Each y is taken once and then sorted, because the texts need
  // not have been recorded from top to bottom.
  std::vector<double> ys;
  for (const Text &t : page)
    if (t.y > from && !t.text.startsWith("- ") && std::find(ys.begin(), ys.end(), t.y) == ys.end())
      ys.push_back(t.y);
  std::sort(ys.begin(), ys.end());
  std::vector<std::vector<Text>> lines;
  for (double y : ys)
    lines.push_back(lineAt(page, y));
  return lines;
}

TEST(TwoToneSectionTest, DecodeThenEncodeBesideTheDialogsCaptionsThenTheCodes) {
  PrintInstall install;
  clearEntries();
  useEntry(0, "1000.0", "1500.0", "FIRE");
  useEntry(5, "2000.5", nullptr, ""); // one tone, no name
  useEntry(6, "800.0", "900.0", "SIX");
  // Taken before both the print and the dialog's load, so the comparison at the end covers the two
  // of them.
  const TwoToneType before = twoTone();
  RecordingChooser chooser;
  const RecordingSurface &s = printTwoTone(chooser);

  // What the dialog shows over the same data.
  const Frm2Tone dialog;
  ASSERT_EQ(s.pagesBegun(), 1);
  const auto page = s.textsOnPage(1);
  const Text *heading = find(page, "2-Tone");
  ASSERT_NE(heading, nullptr);
  EXPECT_DOUBLE_EQ(xPercent(s, *heading), 5);
  const auto lines = linesBelow(page, heading->y);
  // Stops here if lines are missing, since the checks below index up to lines[9]. The exact count
  // is checked last, so that a surplus line still lets the others report.
  ASSERT_GE(lines.size(), 10u);

  EXPECT_EQ(textsOf(lines[0]), QStringList({"Decode"}));
  EXPECT_DOUBLE_EQ(xPercent(s, lines[0][0]), 5);
  EXPECT_DOUBLE_EQ(lines[0][0].y, heading->y + 3 * kTextLine);
  EXPECT_EQ(textsOf(lines[1]),
            QStringList({"Decode Format", dialog.Combo2[Frm2Tone::cboDecodeFormat]->Text(),
                         "Decode Response", dialog.Combo2[Frm2Tone::cboDecodeResponse]->Text()}));
  // Pins the wording itself: comparing the print with the dialog alone would also pass if both
  // showed the same wrong caption.
  EXPECT_TRUE(dialog.Label3[Frm2Tone::lblToneA]->text().startsWith("A"))
      << dialog.Label3[Frm2Tone::lblToneA]->text().toStdString();
  EXPECT_TRUE(dialog.Label3[Frm2Tone::lblToneA]->text().endsWith("Tone (Hz)"));
  EXPECT_EQ(textsOf(lines[2]), QStringList({dialog.Label3[Frm2Tone::lblToneA]->text(),
                                            dialog.Text2[Frm2Tone::txtToneA]->text(),
                                            dialog.Label3[Frm2Tone::lblToneB]->text(),
                                            dialog.Text2[Frm2Tone::txtToneB]->text()}));
  EXPECT_EQ(textsOf(lines[3]), QStringList({dialog.Label3[Frm2Tone::lblToneC]->text(),
                                            dialog.Text2[Frm2Tone::txtToneC]->text(),
                                            dialog.Label3[Frm2Tone::lblToneD]->text(),
                                            dialog.Text2[Frm2Tone::txtToneD]->text()}));
  for (int i = 1; i <= 3; ++i) {
    // Caption, value, caption, value, in percent of the width.
    const double at[] = {10, 35, 55, 75};
    for (std::size_t c = 0; c < lines[static_cast<std::size_t>(i)].size(); ++c)
      EXPECT_DOUBLE_EQ(xPercent(s, lines[static_cast<std::size_t>(i)][c]), at[c]);
  }
  // Two empty lines, then the encode heading.
  EXPECT_DOUBLE_EQ(lines[4][0].y, lines[3][0].y + 3 * kTextLine);
  EXPECT_EQ(textsOf(lines[4]), QStringList({"Encode"}));
  EXPECT_EQ(textsOf(lines[5]),
            QStringList({"1st Tone Time (s)", dialog.Combo1[Frm2Tone::cboFirstToneTime]->Text(),
                         "2nd Tone Time (s)", dialog.Combo1[Frm2Tone::cboSecondToneTime]->Text()}));
  EXPECT_EQ(textsOf(lines[6]),
            QStringList({"Long Tone Time (s)", dialog.Combo1[Frm2Tone::cboLongToneTime]->Text(),
                         "Gap Time (ms)", dialog.Combo1[Frm2Tone::cboGapTime]->Text()}));
  EXPECT_EQ(textsOf(lines[7]),
            QStringList({"Reset Time (s)", dialog.Combo1[Frm2Tone::cboResetTime]->Text(),
                         "Side Tone", printOnOffText(dialog.Check1->Value())}));

  // Entries 0 and 5 share the first code line, entry 6 starts the second.
  EXPECT_EQ(textsOf(lines[8]), QStringList({"0", "1000.0", "1500.0", "FIRE", "5", "2000.5"}));
  // Number, first tone, second tone and name stand at 10, 13, 20 and 27; the right half starts at
  // 55, so its first tone is at 58. Entry 5 has no second tone and no name, and these leave no
  // text behind, hence six texts and not eight.
  const double left[] = {10, 13, 20, 27, 55, 58};
  for (std::size_t c = 0; c < lines[8].size(); ++c)
    EXPECT_DOUBLE_EQ(xPercent(s, lines[8][c]), left[c]) << c;
  EXPECT_EQ(textsOf(lines[9]), QStringList({"6", "800.0", "900.0", "SIX"}));
  EXPECT_EQ(lines.size(), 10u);
  EXPECT_EQ(footers(s), QStringList({"- 1 -"}));
  EXPECT_TRUE(twoTone() == before);
}

TEST(TwoToneSectionTest, AllEntriesInUseFillSixteenLinesAndNoneLeavesTheTableOut) {
  PrintInstall install;
  clearEntries();
  for (int n = 0; n < 32; ++n)
    useEntry(n, "1000.0", "1200.0", "E");
  RecordingChooser chooser;
  const RecordingSurface &all = printTwoTone(chooser);
  const auto page = all.textsOnPage(1);
  const Text *encode = find(page, "Encode");
  ASSERT_NE(encode, nullptr);
  const auto lines = linesBelow(page, encode->y);
  // Three lines of encode settings, then 32 entries at two to a line.
  ASSERT_EQ(lines.size(), 3u + 16u);
  for (int k = 0; k < 16; ++k) {
    const auto &line = lines[static_cast<std::size_t>(3 + k)];
    // Two codes of four texts each, so the second number is at index 4. Line k = 5 has to show 10
    // and 11.
    ASSERT_EQ(line.size(), 8u) << k;
    EXPECT_EQ(line[0].text, QString::number(2 * k));
    EXPECT_EQ(line[4].text, QString::number(2 * k + 1));
  }

  clearEntries();
  // In use without a first tone: left out like an entry not in use.
  twoTone().Entries[3].Empty = 0;
  // Written straight into the field, not through useEntry, to get an entry that is marked in use
  // and named but has no first tone.
  twoTone().Entries[3].Name.assign("GHOST");
  const RecordingSurface &none = printTwoTone(chooser);
  const auto empty = none.textsOnPage(1);
  const Text *encodeHeading = find(empty, "Encode");
  ASSERT_NE(encodeHeading, nullptr);
  EXPECT_EQ(linesBelow(empty, encodeHeading->y).size(), 3u);
  EXPECT_EQ(find(empty, "GHOST"), nullptr);
}

TEST(TwoToneSectionTest, APageTooShortForTheCodesGoesOnUnderItsHeading) {
  PrintInstall install;
  clearEntries();
  for (int n = 0; n < 32; ++n)
    useEntry(n, "1000.0", nullptr, "E");
  RecordingChooser chooser(QSizeF(10772, 7000));
  const RecordingSurface &s = printTwoTone(chooser);
  // Without a second page the checks below would pass without testing any page break.
  ASSERT_GT(s.pagesBegun(), 1);
  QStringList numbers, expectedFooters;
  for (int p = 1; p <= s.pagesBegun(); ++p) {
    expectedFooters << QStringLiteral("- %1 -").arg(p);
    const auto page = s.textsOnPage(p);
    EXPECT_NE(find(page, "2-Tone"), nullptr) << p;
    for (const Text &t : page) {
      if (t.text.startsWith("- "))
        continue;
      EXPECT_LE(t.y + kTextLine, 0.97 * s.ScaleHeight()) << t.text.toStdString();
      const double x = xPercent(s, t);
      // Entry numbers stand at 10 and 55 percent, but so do the captions of the settings. Only
      // texts that read as whole numbers are kept, which drops "Decode Format" and the like.
      if (std::abs(x - 10) < 1e-9 || std::abs(x - 55) < 1e-9) {
        bool number = false;
        t.text.toInt(&number);
        if (number)
          numbers << t.text;
      }
    }
  }
  QStringList expected;
  for (int n = 0; n < 32; ++n)
    expected << QString::number(n);
  // Sorted by value, as text order would put "10" before "2". An entry lost at a page break or
  // printed twice makes the lists differ.
  std::sort(numbers.begin(), numbers.end(),
            [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
  EXPECT_EQ(numbers, expected);
  EXPECT_EQ(footers(s), expectedFooters);
}

TEST(TwoToneSectionTest, TheWorkingCopyIsLeftAsItWasAndTheDialogReleased) {
  PrintInstall install;
  ProgramState &s = state();
  // Put into the edit copy only, so a print that loads the working data over that copy would lose
  // the name and fail the comparison.
  s.RadioSettingsEdit.TwoToneData.Entries[2].Name.assign("PENDING");
  const RadioSettingsType edit = s.RadioSettingsEdit;
  RecordingChooser chooser;
  printTwoTone(chooser);
  EXPECT_TRUE(s.RadioSettingsEdit == edit);
  EXPECT_EQ(liveForms("kt36::Frm2Tone"), 0);
}

TEST(TwoToneSectionTest, ChineseCaptions) {
  PrintInstall install;
  // Set before the print, which has to take its captions in this language. No entries are filled
  // in, since only headings and captions are looked for.
  setLanguage(kLanguageChinese);
  RecordingChooser chooser;
  const auto page = printTwoTone(chooser).textsOnPage(1);
  for (const char *text : {"两音", "解码", "编码", "解码格式", "侧音"})
    EXPECT_NE(find(page, QString::fromUtf8(text)), nullptr) << text;
}

} // namespace
