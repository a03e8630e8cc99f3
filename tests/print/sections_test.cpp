// The communication-book, embedded-message and alarm sections on the
// recording surface.

#include "tests/print/printtest.h"

#include "core/langtext.h"
#include "link/FrmEMG.h"
#include "print/section_alert.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>

#include <gtest/gtest.h>

#include <set>

namespace {

void setBookEntry(int position, const char *callId, const char *name) {
  BookEntryType &e = state().WorkingData.CommBook[static_cast<std::size_t>(position)];
  e.CallId.assign(callId);
  e.Name.assign(name);
}

// Runs the driver with the items ticked; the recording of the run.
const RecordingSurface &printItems(RecordingChooser &chooser, std::initializer_list<int> items) {
  // Clears what an earlier run ticked, so that just the given items print.
  printRun().PrintItem.fill(0);
  for (int item : items)
    printRun().PrintItem[static_cast<std::size_t>(item)] = 1;
  EXPECT_TRUE(PrintSelectedItems());
  // The surface belongs to the chooser: the reference ends with the chooser, and the next run
  // through it replaces the surface.
  return *chooser.surface;
}

// The texts at one percentage of the width, top to bottom.
QStringList column(const RecordingSurface &s, const std::vector<Text> &texts, double percent) {
  QStringList result;
  // The percentage is worked back from a position by division, so it is compared with a small
  // tolerance rather than exactly.
  for (const Text &t : texts)
    if (std::abs(xPercent(s, t) - percent) < 1e-9)
      result << t.text;
  return result;
}

TEST(CommBookSectionTest, ThreeColumnsOfTheWholeBookInItsOrder) {
  PrintInstall install;
  // Blanks the whole book first, so that an entry not set below prints its number and nothing
  // else.
  for (auto &e : state().WorkingData.CommBook) {
    e.CallId.setNul();
    e.Name.setNul();
  }
  setBookEntry(0, "12345", "ALPHA");
  setBookEntry(5, "123", ""); // fewer digits, no name
  setBookEntry(27, "27000", "A27");
  setBookEntry(50, "50000", "\xC4"); // "Ä" in the one-byte code page
  setBookEntry(77, "77000", "B77");
  setBookEntry(127, "12700", "LAST");
  RecordingChooser chooser;
  const RecordingSurface &s = printItems(chooser, {7});

  ASSERT_EQ(s.pagesBegun(), 1);
  const auto page = s.textsOnPage(1);
  const Text *heading = find(page, "Communication Book");
  ASSERT_NE(heading, nullptr);
  EXPECT_DOUBLE_EQ(xPercent(s, *heading), 5);

  // A text line is 1.2 x 10 x 20 = 240 twips, so the column heads start 720 twips below the
  // heading, after two empty lines. The sum is rounded because lineAt compares heights exactly.
  const auto head = lineAt(page, std::round(heading->y + 3 * kTextLine));
  ASSERT_EQ(head.size(), 9u);
  // Three blocks of number, call ID and name, each 28 % to the right of the one before: 10, 38 and
  // 66 for the numbers.
  const double at[] = {10, 18, 28, 38, 46, 56, 66, 74, 84};
  for (std::size_t i = 0; i < 9; ++i) {
    EXPECT_DOUBLE_EQ(xPercent(s, head[i]), at[i]);
    EXPECT_EQ(head[i].text, (QStringList{"No.", "Call ID", "Name"}[static_cast<int>(i % 3)]));
  }

  // Line k: entries k, k + 50 and (up to 127) k + 100.
  const auto lineOf = [&](int k) { return lineAt(page, head[0].y + (k + 1) * kTextLine); };
  const auto texts = [](const std::vector<Text> &line) {
    QStringList result;
    for (const Text &t : line)
      result << t.text;
    return result;
  };
  // An empty cell records no text, so a line has fewer texts than columns: entry 100 leaves its
  // number alone, and entry 5 below has a call ID but no name.
  EXPECT_EQ(texts(lineOf(0)),
            QStringList({"0", "12345", "ALPHA", "50", "50000", QString::fromUtf8("Ä"), "100"}));
  EXPECT_EQ(texts(lineOf(5)), QStringList({"5", "123", "55", "105"}));
  EXPECT_EQ(texts(lineOf(27)),
            QStringList({"27", "27000", "A27", "77", "77000", "B77", "127", "12700", "LAST"}));
  EXPECT_EQ(texts(lineOf(28)), QStringList({"28", "78"}));
  EXPECT_EQ(texts(lineOf(49)), QStringList({"49", "99"}));
  EXPECT_TRUE(lineOf(50).empty());
  EXPECT_DOUBLE_EQ(xPercent(s, lineOf(27)[6]), 66);

  std::set<int> numbers;
  for (const double p : {10.0, 38.0, 66.0})
    for (const QString &n : column(s, page, p))
      if (n != "No.")
        numbers.insert(n.toInt());
  // 128 different numbers with 127 as the highest mean that 0 to 127 all appear.
  EXPECT_EQ(numbers.size(), 128u);
  EXPECT_EQ(*numbers.rbegin(), 127);
  EXPECT_EQ(footers(s), QStringList({"- 1 -"}));
}

TEST(CommBookSectionTest, ChineseHeadingAndNumberHeadsWithEnglishColumnHeads) {
  PrintInstall install;
  // Set after the installation, which starts in English, and before the run that prints.
  setLanguage(kLanguageChinese);
  RecordingChooser chooser;
  const auto page = printItems(chooser, {7}).textsOnPage(1);
  EXPECT_NE(find(page, QString::fromUtf8("通信簿")), nullptr);
  EXPECT_NE(find(page, GetLangText(3007)), nullptr);
  // Ties the looked-up text to a literal; the check above would also pass if the lookup gave the
  // same wrong text here and in print.
  EXPECT_EQ(GetLangText(3007), QString::fromUtf8("序号"));
  EXPECT_NE(find(page, "Call ID"), nullptr);
  EXPECT_NE(find(page, "Name"), nullptr);
}

TEST(CommBookSectionTest, ABookLongerThanThePageGoesOnUnderItsHeadings) {
  PrintInstall install;
  // 9000 twips hold 37 lines of 240, fewer than the book's 50, so the section has to break.
  RecordingChooser chooser(QSizeF(10772, 9000));
  const RecordingSurface &s = printItems(chooser, {7});
  ASSERT_GT(s.pagesBegun(), 1);
  std::set<int> numbers;
  QStringList expected;
  for (int p = 1; p <= s.pagesBegun(); ++p) {
    expected << QStringLiteral("- %1 -").arg(p);
    const auto page = s.textsOnPage(p);
    EXPECT_NE(find(page, "Communication Book"), nullptr) << p;
    // The column heads must come again on each page, and once only.
    EXPECT_EQ(column(s, page, 18).count("Call ID"), 1) << p;
    for (const Text &t : page) {
      if (!t.text.startsWith("- ")) {
        // The bottom edge of each text must stay within 97 % of the height, here 8730 twips. The
        // footer is left out, as it stands lower.
        EXPECT_LE(t.y + kTextLine, 0.97 * s.ScaleHeight()) << t.text.toStdString();
      }
    }
    for (const double c : {10.0, 38.0, 66.0}) {
      for (const QString &n : column(s, page, c)) {
        if (n != "No.") {
          // The set is shared by all pages, so insert reports a number that was already printed,
          // on this page or an earlier one.
          EXPECT_TRUE(numbers.insert(n.toInt()).second) << n.toStdString();
        }
      }
    }
  }
  EXPECT_EQ(numbers.size(), 128u);
  EXPECT_EQ(footers(s), expected);
}

TEST(EmbeddedSectionTest, TheViewersCaptionsBesideItsBoxesInTheirOrder) {
  PrintInstall install;
  EmbeddedInfoType &info = state().EmbeddedInfo;
  info.AreaCode = "EU";
  info.ManufactureCode.assign("M-01");
  info.UserCode.assign("U9");
  // Expected in print as the frequency ranges of the "Frequency" row, not as the number.
  info.BandCode = 1;
  info.SerialNumber.assign("SN123");
  info.ProductionDate.assign("2024-01-02");
  info.MaintainedDate.assign("2024-03-04");
  info.Version = "V1.23";
  info.Description.assign("fixed antenna");
  info.DealerCode.assign("D7");
  info.StockDate.assign("2024-04-05");
  info.SellDate.assign("2024-05-06");
  info.Seller.assign("Shop");
  RecordingChooser chooser;
  const RecordingSurface &s = printItems(chooser, {8});

  const auto page = s.textsOnPage(1);
  const Text *heading = find(page, "Embedded Message");
  ASSERT_NE(heading, nullptr);
  // Captions are compared letter for letter, "Producted Date" included. "Radio Type" has no value
  // set above.
  const std::pair<const char *, const char *> rows[] = {
      {"Area Code", "EU"},
      {"Manufacture Code", "M-01"},
      {"User Code", "U9"},
      {"Radio Type", "KT-36"},
      {"Frequency", "UHF(430 - 432 MHz) VHF(144 - 146 MHz)"},
      {"Serial Number", "SN123"},
      {"Producted Date", "2024-01-02"},
      {"Maintained Date", "2024-03-04"},
      {"Version", "V1.23"},
      {"Maintained Description", "fixed antenna"},
      {"Dealer Code", "D7"},
      {"Stock Date", "2024-04-05"},
      {"Sell Date", "2024-05-06"},
      {"Seller", "Shop"},
  };
  double y = std::round(heading->y + 3 * kTextLine);
  for (const auto &[label, value] : rows) {
    // The step is a whole 240 twips, so y stays exact and a row that is missing or out of place
    // gives an empty line here.
    const auto line = lineAt(page, y);
    ASSERT_EQ(line.size(), 2u) << label;
    EXPECT_EQ(line[0].text, label);
    EXPECT_DOUBLE_EQ(xPercent(s, line[0]), 10);
    EXPECT_EQ(line[1].text, value);
    EXPECT_DOUBLE_EQ(xPercent(s, line[1]), 35);
    y += kTextLine;
  }
  // The class name needs its namespace, because inherits compares it with the full name in the
  // meta-object.
  EXPECT_EQ(liveForms("kt36::FrmEMG"), 0); // released after the section
}

TEST(EmbeddedSectionTest, ChineseHeadingOverEnglishCaptionsAndALongDescriptionStaysOnThePaper) {
  PrintInstall install;
  setLanguage(kLanguageChinese);
  // 96 wide letters without a space, too long for the 65 % of the width that is left to the right
  // of the value column.
  const std::string description(96, 'W');
  state().EmbeddedInfo.Description.assign(description);
  RecordingChooser chooser;
  const RecordingSurface &s = printItems(chooser, {8});
  const auto page = s.textsOnPage(1);
  EXPECT_NE(find(page, QString::fromUtf8("嵌入信息")), nullptr);
  EXPECT_NE(find(page, "Serial Number"), nullptr);
  QString printed;
  for (const Text &t : page)
    if (t.text.startsWith('W')) {
      EXPECT_DOUBLE_EQ(xPercent(s, t), 35);
      EXPECT_LE(t.x + s.TextWidth(t.text), s.ScaleWidth());
      // Joins the pieces in the order they were recorded; the comparison below then shows that no
      // letter is lost or added where the text breaks.
      printed += t.text;
    }
  EXPECT_EQ(printed, QString::fromStdString(description));
  // The rows below it move down by the lines it took.
  const Text *dealer = find(page, "Dealer Code");
  const Text *version = find(page, "Version");
  ASSERT_TRUE(dealer && version);
  // Dealer Code is two rows below Version when the description between them takes one line, so a
  // larger distance shows that it took more.
  EXPECT_GT(dealer->y - version->y, 2 * kTextLine);
}

// A dialog with the alarm dialog's controls, standing in for it.
class StandInAlert : public QDialog {
public:
  // The controls are children of the dialog, which deletes them. Each list has a single item,
  // which Qt selects when it is added to the empty list, so "Value n" is the current text.
  StandInAlert() {
    setWindowTitle("Emergency Alarm");
    for (int n = 0; n < 10; ++n) {
      Label1[static_cast<std::size_t>(n)] = new QLabel(QStringLiteral("Label %1").arg(n), this);
      Combo1[static_cast<std::size_t>(n)] = new QComboBox(this);
      Combo1[static_cast<std::size_t>(n)]->addItem(QStringLiteral("Value %1").arg(n));
    }
    Frame1 = new QGroupBox("&Lone Worker", this);
    Check1 = new QCheckBox("Auto &Detect", this);
    Check1->setTristate(true);
    // Qt numbers this state 1 and a full check 2, while the section is expected to print "2" for
    // it; the reader therefore cannot pass on Qt's own number.
    Check1->setCheckState(Qt::PartiallyChecked);
    for (int n = 0; n < 2; ++n) {
      Label2[static_cast<std::size_t>(n)] = new QLabel(QStringLiteral("Time %1").arg(n), this);
      Combo2[static_cast<std::size_t>(n)] = new QComboBox(this);
      Combo2[static_cast<std::size_t>(n)]->addItem(QStringLiteral("%1 s").arg(10 * (n + 1)));
    }
    Combo2[1]->setCurrentIndex(-1); // nothing chosen: an empty value
  }
  // The section is given this class in place of the real dialog, so the member names and array
  // sizes have to suit what it reads.
  std::array<QLabel *, 10> Label1{};
  std::array<QComboBox *, 10> Combo1{};
  QGroupBox *Frame1 = nullptr;
  QCheckBox *Check1 = nullptr;
  std::array<QLabel *, 2> Label2{};
  std::array<QComboBox *, 2> Combo2{};
};

TEST(AlarmSectionTest, NineSettingsThenTheLoneWorkerFrame) {
  PrintInstall install;
  RecordingSurface s;
  PrintFrame frame(s);
  StandInAlert form;
  printAlertSection(frame, form);
  // No driver runs here, so the test ends the document itself before it reads the pages.
  s.EndDoc();

  const auto page = s.textsOnPage(1);
  const Text *heading = find(page, "Emergency Alarm");
  ASSERT_NE(heading, nullptr);
  double y = std::round(heading->y + 3 * kTextLine);
  // Setting 7 is left out and leaves no gap: setting 8 stands on the line right below setting 6.
  for (const int n : {0, 1, 2, 3, 4, 5, 6, 8, 9}) {
    const auto line = lineAt(page, y);
    ASSERT_EQ(line.size(), 2u) << n;
    EXPECT_EQ(line[0].text, QStringLiteral("Label %1").arg(n));
    EXPECT_DOUBLE_EQ(xPercent(s, line[0]), 10);
    EXPECT_EQ(line[1].text, QStringLiteral("Value %1").arg(n));
    EXPECT_DOUBLE_EQ(xPercent(s, line[1]), 45);
    y += kTextLine;
  }
  EXPECT_EQ(find(page, "Label 7"), nullptr);
  EXPECT_EQ(find(page, "Value 7"), nullptr);

  const auto frameLine = lineAt(page, y);
  ASSERT_EQ(frameLine.size(), 1u);
  // The group box title is "&Lone Worker"; the shortcut mark must not reach the paper, nor the one
  // in "Auto &Detect".
  EXPECT_EQ(frameLine[0].text, "Lone Worker"); // as the frame shows it
  EXPECT_DOUBLE_EQ(xPercent(s, frameLine[0]), 10);
  const auto check = lineAt(page, y + kTextLine);
  ASSERT_EQ(check.size(), 2u);
  EXPECT_EQ(check[0].text, "Auto Detect");
  // The frame's contents are indented by 5 %: captions at 15 instead of 10, values at 50 instead
  // of 45.
  EXPECT_DOUBLE_EQ(xPercent(s, check[0]), 15);
  EXPECT_EQ(check[1].text, "2"); // the greyed value prints as its number
  EXPECT_DOUBLE_EQ(xPercent(s, check[1]), 50);
  const auto time0 = lineAt(page, y + 2 * kTextLine);
  ASSERT_EQ(time0.size(), 2u);
  EXPECT_EQ(time0[0].text, "Time 0");
  EXPECT_EQ(time0[1].text, "10 s");
  const auto time1 = lineAt(page, y + 3 * kTextLine);
  // With nothing chosen in the list the value is empty, so the caption is the only text on the
  // line.
  ASSERT_EQ(time1.size(), 1u);
  EXPECT_EQ(time1[0].text, "Time 1");
  EXPECT_EQ(footers(s), QStringList({"- 1 -"}));
}

// The control layer's check box keeps the stored value; the reader takes it.
class ValueBox : public QCheckBox {
public:
  // 5 is no check state of Qt, so a reader that returns it must have called this method and not
  // asked the box for its state.
  int Value() const { return 5; }
};

TEST(AlarmSectionTest, ControlReadersNeverFailOnMissingControlsOrIndexes) {
  PrintInstall install;
  std::array<QLabel *, 2> labels{};
  // Index 1 is within the array but holds a null pointer; 2 is one past the end and -1 lies before
  // it. All three must give null.
  EXPECT_EQ(controlAt(labels, 1), nullptr);
  EXPECT_EQ(controlAt(labels, 2), nullptr);
  EXPECT_EQ(controlAt(labels, -1), nullptr);
  EXPECT_EQ(captionOf(controlAt(labels, 5)), "");
  // The cast gives the null pointer a control type, from which the reader to call is chosen.
  EXPECT_EQ(textOf(static_cast<QComboBox *>(nullptr)), "");
  QComboBox list;
  list.addItems({"a", "b"});
  EXPECT_EQ(listItemOf(&list, 1), "b");
  EXPECT_EQ(listItemOf(&list, 2), "");
  EXPECT_EQ(listItemOf(&list, -1), "");
  ValueBox box;
  EXPECT_EQ(checkValueOf(&box), 5);
  // A value other than off or on prints as its number, as the greyed box does in the section.
  EXPECT_EQ(onOffOf(&box), "5");
  QCheckBox plain;
  plain.setChecked(true);
  EXPECT_EQ(onOffOf(&plain), "ON");
  EXPECT_EQ(checkValueOf(static_cast<QCheckBox *>(nullptr)), 0);
}

} // namespace
