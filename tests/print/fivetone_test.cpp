// The 5-Tone section on the recording surface: the settings, info codes and
// PTT-ID codes from the dialog, the used call-list entries from the record,
// the call list's page breaks, and that the print changes no data.

#include "tests/print/printtest.h"

#include "core/langtext.h"
#include "core/records.h"

#include <gtest/gtest.h>

#include <set>

namespace {

Tone5Type &tone5() {
  return state().WorkingData.RadioSettings.Tone5Data;
}

void setEntry(int k, int digitCount, const char *code, int standard, int period, const char *name) {
  Tone5CodeType &e = tone5().CallList[static_cast<std::size_t>(k)];
  e.Empty = 0;
  e.DigitCount = static_cast<byte>(digitCount);
  e.Digits.assign(code);
  e.Standard = static_cast<byte>(standard);
  e.Period = static_cast<byte>(period);
  e.Name.assign(name);
}

void setInfoCode(int i, int function, int response, const char *code, int length,
                 const char *name) {
  InfoCodeType &info = tone5().InfoCodes[static_cast<std::size_t>(i - 1)];
  info.Function = static_cast<byte>(function);
  info.Response = static_cast<byte>(response);
  info.Code.assign(code);
  info.CodeLength = static_cast<byte>(length);
  info.Name.assign(name);
}

// Every call-list entry in use, each with its own name.
void useWholeCallList() {
  for (int k = 0; k < 100; ++k)
    setEntry(k, 5, "12345", 0, 70, QStringLiteral("N%1").arg(k).toLatin1().constData());
}

const RecordingSurface &print5Tone(RecordingChooser &chooser) {
  return printItem(chooser, 6);
}

std::vector<double> percentsOf(const RecordingSurface &s, const std::vector<Text> &line) {
  std::vector<double> result;
  for (const Text &t : line)
    result.push_back(std::round(xPercent(s, t) * 1000) / 1000);
  return result;
}

// The call-list entry numbers printed on a page (texts at 10 % below the
// call list's head), in printing order.
std::vector<int> entriesOnPage(const RecordingSurface &s, int page) {
  const auto texts = s.textsOnPage(page);
  std::vector<int> result;
  const Text *head = nullptr;
  for (const Text &t : texts) {
    if (t.text == "No." && std::abs(xPercent(s, t) - 10) < 1e-9)
      head = &t;
    else if (head && t.y > head->y && std::abs(xPercent(s, t) - 10) < 1e-9)
      result.push_back(t.text.toInt());
  }
  return result;
}

TEST(FiveToneSectionTest, SettingsInfoCodesPttIdsAndTheUsedEntriesInTheirColumns) {
  PrintInstall install;
  Tone5Type &t = tone5();
  t.OwnId.assign("12345");
  t.OwnIdLength = 5;
  t.Standard = 6; // CCIR1
  t.SideTone = 1;
  // Info code 1 has function 1, for which the dialog's response list keeps
  // only two items; its response 2 still prints as the third text.
  setInfoCode(1, 1, 2, "12345", 3, "ALPHA");
  setInfoCode(2, 9, 7, "999", 0, "");  // indexes beyond the lists, no code length
  setInfoCode(3, 2, 0, "ABC", 12, ""); // all twelve characters
  t.PttIdBegin = {};
  t.PttIdBegin.DigitCount = 3;
  t.PttIdBegin.Digits.assign("123");
  t.PttIdBegin.Standard = 1; // ZVEI2
  t.PttIdBegin.Period = 70;

  setEntry(0, 5, "1E1E1", 14, 30, "FIRST");
  setEntry(3, 0, "555", 0, 70, "ZERO");  // no digits: left out
  setEntry(4, 41, "555", 0, 70, "MANY"); // too many: left out
  setEntry(7, 3, "  123  ", 15, 29, "");
  tone5().CallList[7].Empty = 1; // the flag plays no part
  setEntry(9, 4, "2345", 2, 100, "NINE");
  setEntry(99, 40, "1234567890123456789012345678901234567890", 3, 101, "LAST");

  RecordingChooser chooser;
  const RecordingSurface &s = print5Tone(chooser);
  ASSERT_EQ(s.pagesBegun(), 1);
  const auto page = s.textsOnPage(1);
  const Text *heading = find(page, "5-Tone"); // the dialog's caption
  ASSERT_NE(heading, nullptr);
  EXPECT_DOUBLE_EQ(xPercent(s, *heading), 5);

  double y = std::round(heading->y + 3 * kTextLine);
  const auto next = [&] {
    const auto line = lineAt(page, y);
    y += kTextLine;
    return line;
  };
  auto line = next();
  EXPECT_EQ(textsOf(line), QStringList({"Own ID", "12345", "Standard", "CCIR1"}));
  EXPECT_EQ(percentsOf(s, line), (std::vector<double>{10, 35, 55, 75}));
  line = next();
  ASSERT_EQ(line.size(), 4u);
  EXPECT_EQ(line[0].text, "Decode Response");
  EXPECT_EQ(line[2].text, "Tone Period (ms)");
  for (int i = 0; i < 3; ++i) {
    line = next();
    EXPECT_EQ(percentsOf(s, line), (std::vector<double>{10, 35, 55, 75}));
  }
  EXPECT_EQ(line[0].text, "First Digit Delay (ms)");
  EXPECT_EQ(line[2].text, "Pause Time (ms)");
  line = next();
  EXPECT_EQ(textsOf(line), QStringList({"Side Tone", "ON"}));
  EXPECT_EQ(percentsOf(s, line), (std::vector<double>{10, 35}));

  line = next();
  EXPECT_EQ(textsOf(line),
            QStringList({"Info Code", "Function", "Decode Response", "Code", "Name"}));
  EXPECT_EQ(percentsOf(s, line), (std::vector<double>{10, 25, 40, 60, 80}));
  line = next();
  EXPECT_EQ(textsOf(line), QStringList({"1", "Group Call", "Reply", "123", "ALPHA"}));
  EXPECT_EQ(percentsOf(s, line), (std::vector<double>{10, 25, 40, 60, 80}));
  line = next();
  EXPECT_EQ(textsOf(line), QStringList({"2"})); // empty cells print nothing
  line = next();
  EXPECT_EQ(textsOf(line), QStringList({"3", "All Call", "None", "ABC         "}));
  for (int i = 4; i <= 8; ++i)
    EXPECT_EQ(next().front().text, QString::number(i));

  line = next();
  EXPECT_EQ(textsOf(line), QStringList({"Code", "Standard", "Period (ms)"}));
  EXPECT_EQ(percentsOf(s, line), (std::vector<double>{35, 65, 80}));
  line = next();
  EXPECT_EQ(textsOf(line), QStringList({"PTT-ID Begin Code", "123", "ZVEI2", "70"}));
  EXPECT_EQ(percentsOf(s, line), (std::vector<double>{10, 35, 65, 80}));
  line = next();
  ASSERT_FALSE(line.empty());
  EXPECT_EQ(line[0].text, "PTT-ID End Code");

  y += 2 * kTextLine; // two empty lines
  line = next();
  EXPECT_EQ(textsOf(line), QStringList({"No.", "Code", "Standard", "Period (ms)", "Name"}));
  EXPECT_EQ(percentsOf(s, line), (std::vector<double>{10, 15, 55, 70, 92}));
  line = next();
  EXPECT_EQ(textsOf(line), QStringList({"0", "1E1E1", "EIA", "30", "FIRST"}));
  EXPECT_EQ(percentsOf(s, line), (std::vector<double>{10, 15, 55, 70, 92}));
  line = next();
  EXPECT_EQ(textsOf(line), QStringList({"7", "123", "70"}));
  EXPECT_EQ(percentsOf(s, line), (std::vector<double>{10, 15, 70}));
  EXPECT_EQ(textsOf(next()), QStringList({"9", "2345", "ZVEI3", "100", "NINE"}));
  line = next();
  EXPECT_EQ(textsOf(line),
            QStringList({"99", "1234567890123456789012345678901234567890", "PZVEI", "70", "LAST"}));
  EXPECT_TRUE(lineAt(page, y).empty());
  EXPECT_EQ(entriesOnPage(s, 1), (std::vector<int>{0, 7, 9, 99}));
  EXPECT_EQ(footers(s), QStringList({"- 1 -"}));
  EXPECT_EQ(liveForms("kt36::Frm5Tone"), 0);
}

TEST(FiveToneSectionTest, NewDataPrintTheListsHeadWithoutEntriesOnOnePage) {
  PrintInstall install;
  RecordingChooser chooser;
  const RecordingSurface &s = print5Tone(chooser);
  ASSERT_EQ(s.pagesBegun(), 1);
  const auto page = s.textsOnPage(1);
  const Text *head = find(page, "No.");
  ASSERT_NE(head, nullptr);
  EXPECT_TRUE(entriesOnPage(s, 1).empty());
  EXPECT_EQ(textsOf(lineAt(page, head->y)),
            QStringList({"No.", "Code", "Standard", "Period (ms)", "Name"}));
  EXPECT_EQ(footers(s), QStringList({"- 1 -"}));
}

// Every entry once, in order, over pages that each repeat the header, the
// heading "5Tone" and the list's head; no entry row starts at or below 95 %
// of the page or reaches into the footer.
void expectCallListPages(const RecordingSurface &s, int entries) {
  std::vector<int> all;
  QStringList expectedFooters;
  for (int p = 1; p <= s.pagesBegun(); ++p) {
    expectedFooters << QStringLiteral("- %1 -").arg(p);
    const auto page = s.textsOnPage(p);
    EXPECT_NE(find(page, "KT_36 Radio Programming Information"), nullptr) << p;
    const Text *heading = find(page, p == 1 ? "5-Tone" : "5Tone");
    ASSERT_NE(heading, nullptr) << p;
    EXPECT_DOUBLE_EQ(xPercent(s, *heading), 5);
    if (p > 1) {
      // Heading, four empty lines, the head.
      const Text *head = find(page, "No.");
      ASSERT_NE(head, nullptr) << p;
      EXPECT_DOUBLE_EQ(head->y, heading->y + 5 * kTextLine);
      EXPECT_EQ(find(page, "Own ID"), nullptr) << p;
    }
    const auto onPage = entriesOnPage(s, p);
    EXPECT_FALSE(onPage.empty()) << "page " << p << " holds no entry";
    all.insert(all.end(), onPage.begin(), onPage.end());
    for (const Text &t : page) {
      if (t.text.startsWith("- "))
        continue;
      EXPECT_LE(t.y + kTextLine, 0.97 * s.ScaleHeight()) << t.text.toStdString();
      if (std::abs(xPercent(s, t) - 10) < 1e-9 && t.y > 0.5 * s.ScaleHeight()) {
        EXPECT_LT(t.y, 0.95 * s.ScaleHeight()) << t.text.toStdString();
      }
    }
  }
  std::vector<int> expected;
  for (int k = 0; k < entries; ++k)
    expected.push_back(k);
  EXPECT_EQ(all, expected);
  EXPECT_EQ(footers(s), expectedFooters);
}

TEST(FiveToneSectionTest, TheCallListBreaksPagesByHeightOnAShortPage) {
  PrintInstall install;
  useWholeCallList();
  RecordingChooser chooser(QSizeF(10772, 12000));
  const RecordingSurface &s = print5Tone(chooser);
  ASSERT_GE(s.pagesBegun(), 4);
  expectCallListPages(s, 100);
}

TEST(FiveToneSectionTest, APageTooShortForTheSettingsKeepsEveryTextAboveTheFooter) {
  PrintInstall install;
  useWholeCallList();
  RecordingChooser chooser(QSizeF(10772, 7000));
  const RecordingSurface &s = print5Tone(chooser);
  ASSERT_GT(s.pagesBegun(), 1);
  std::vector<int> all;
  std::vector<int> expected;
  QStringList expectedFooters;
  for (int p = 1; p <= s.pagesBegun(); ++p) {
    expectedFooters << QStringLiteral("- %1 -").arg(p);
    for (const Text &t : s.textsOnPage(p))
      if (!t.text.startsWith("- ")) {
        EXPECT_LE(t.y + kTextLine, 0.97 * s.ScaleHeight()) << t.text.toStdString() << " " << p;
      }
    const auto onPage = entriesOnPage(s, p);
    all.insert(all.end(), onPage.begin(), onPage.end());
  }
  for (int k = 0; k < 100; ++k)
    expected.push_back(k);
  EXPECT_EQ(all, expected);
  EXPECT_EQ(footers(s), expectedFooters);
  // The settings went on under the dialog's heading; the list under "5Tone".
  EXPECT_NE(find(s.textsOnPage(2), "5-Tone"), nullptr);
  EXPECT_NE(find(s.textsOnPage(s.pagesBegun()), "5Tone"), nullptr);
}

TEST(FiveToneSectionTest, TheLastEntryAtTheLimitStartsNoFurtherPage) {
  PrintInstall install;
  useWholeCallList();
  RecordingChooser chooser; // the tests' tall page
  std::size_t onFirst = 0;
  {
    const RecordingSurface &s = print5Tone(chooser);
    ASSERT_GE(s.pagesBegun(), 2);
    onFirst = entriesOnPage(s, 1).size();
    // The first page ended because the line after its last entry reached
    // 95 % of the height.
    const auto page = s.textsOnPage(1);
    const Text *last = find(page, QString::number(onFirst - 1));
    ASSERT_NE(last, nullptr);
    EXPECT_GE(last->y + kTextLine, 0.95 * s.ScaleHeight());
  }
  // With exactly that many entries the last one ends at the limit on page 1,
  // and the footer follows on the same page.
  for (std::size_t k = onFirst; k < 100; ++k)
    tone5().CallList[k].DigitCount = 0;
  {
    const RecordingSurface &s = print5Tone(chooser);
    EXPECT_EQ(s.pagesBegun(), 1);
    expectCallListPages(s, static_cast<int>(onFirst));
  }
  // One entry more goes to a second page under the list's head.
  tone5().CallList[onFirst].DigitCount = 5;
  {
    const RecordingSurface &s = print5Tone(chooser);
    EXPECT_EQ(s.pagesBegun(), 2);
    EXPECT_EQ(entriesOnPage(s, 2), std::vector<int>{static_cast<int>(onFirst)});
    expectCallListPages(s, static_cast<int>(onFirst) + 1);
  }
}

TEST(FiveToneSectionTest, ChineseTextsAGreyedSideToneAndUntouchedData) {
  PrintInstall install;
  setLanguage(kLanguageChinese);
  useWholeCallList();
  Tone5Type &t = tone5();
  t.SideTone = 0;
  t.CallList[5].Period = 200;  // the dialog shows 70 for it
  t.CallList[6].Standard = 40; // and the first standard for this
  SaveDataSnapshot();
  const DataFileType before = state().WorkingData;

  RecordingChooser chooser(QSizeF(10772, 12000));
  const RecordingSurface &s = print5Tone(chooser);
  ASSERT_GE(s.pagesBegun(), 2);
  const auto first = s.textsOnPage(1);
  EXPECT_NE(find(first, GetLangOption("60052")), nullptr);
  EXPECT_NE(find(first, QString::fromUtf8("关")), nullptr);
  EXPECT_NE(find(s.textsOnPage(2), "5Tone"), nullptr);
  EXPECT_NE(find(first, GetLangOption("60053")), nullptr);
  EXPECT_TRUE(state().WorkingData == before);
  EXPECT_FALSE(IsDataChanged());

  // A side tone of 2 (the greyed box) prints as its number and ends nothing.
  setLanguage(kLanguageEnglish);
  tone5().SideTone = 2;
  const RecordingSurface &again = print5Tone(chooser);
  const auto line = lineAt(again.textsOnPage(1), find(again.textsOnPage(1), "Side Tone")->y);
  EXPECT_EQ(textsOf(line), QStringList({"Side Tone", "2"}));
  EXPECT_EQ(liveForms("kt36::Frm5Tone"), 0);
}

} // namespace
