// The selection dialog FrmPrintList over the print driver with a recording
// printer: captions, Select all and Clear all, the empty choice, OK that
// closes only after a run that went to its end, Cancel, Set; and the alarm
// section through the real alarm dialog.

#include "tests/print/printtest.h"

#include "core/langtext.h"
#include "print/FrmPrintList.h"
#include "settings/FrmAlert.h"

#include <QApplication>
#include <QLabel>
#include <QSet>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Clicks the widgets of a real selection dialog, then reads the outcome from three places: the
// form, the shared printRun(), and the chooser that stands in for the print dialog. An OK with
// ticks copies them into printRun().PrintItem and asks the chooser for a printer, whose surface
// keeps the pages for the checks. Tests build PrintInstall first, then the chooser if they use
// one, then the form, and set the language before the form whose captions they check.
// SetupCountingChooser adds a count of the set-up dialogs to what RecordingChooser notes. The last
// test prints without the selection dialog and compares the page with a live FrmAlert.
class SetupCountingChooser : public RecordingChooser {
public:
  void showSetup() override { ++setups; }
  int setups = 0;
};

// Reads the ticks by item index, whether or not the box is hidden, so the result lines up with
// PrintItem and can be compared with a vector of ten.
std::vector<int> values(const FrmPrintList &form) {
  std::vector<int> v;
  for (int i = 0; i < kPrintItemCount; ++i)
    v.push_back(form.Check1[i]->Value());
  return v;
}

TEST(FrmPrintListTest, CaptionsInBothLanguagesAndEveryItemClear) {
  PrintInstall install;
  struct Case {
    int language;
    std::vector<const char *> items; // 0 .. 9
    const char *selAll, *clrAll, *set, *ok, *cancel;
  } cases[] = {
      {kLanguageEnglish,
       {"Channel Infomation", "VHF Channel Infomation", "Radio Channel Infomation", "Option",
        "DTMF", "2Tone", "5Tone", "Communication Book", "Embedded Message", "Emergency Alarm"},
       "Select &All",
       "C&lear All",
       "&Set",
       "&OK",
       "&Cancel"},
      {kLanguageChinese,
       {"信道信息", "VHF信道信息", "Radio信道信息", "功能设定", "DTMF", "2Tone", "5Tone", "通信簿",
        "嵌入信息", "紧急报警"},
       "选择所有(&A)",
       "清除所有(&L)",
       "设置(&S)",
       "确定(&O)",
       "取消(&C)"},
  };
  for (const Case &c : cases) {
    setLanguage(c.language);
    // A new form for each language, built after setLanguage, so the captions checked are those the
    // dialog gives itself on construction.
    const FrmPrintList form;
    // The title is the same Chinese text in both languages; only the captions of the items and
    // buttons are compared per language.
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("打印列表"));
    for (int i = 0; i < kPrintItemCount; ++i) {
      EXPECT_EQ(form.Check1[i]->text(), QString::fromUtf8(c.items[static_cast<std::size_t>(i)]))
          << i;
      EXPECT_EQ(form.Check1[i]->Value(), 0) << i;
      // The form is not shown here, so isVisible() would be false for every box. isHidden() is
      // true only for a box hidden on its own account, which tells the VHF and Radio items from
      // the rest.
      EXPECT_EQ(form.Check1[i]->isHidden(),
                i == FrmPrintList::chkVhfChannels || i == FrmPrintList::chkRadioChannels)
          << i;
      EXPECT_GE(form.Check1[i]->width(), form.Check1[i]->sizeHint().width()) << "caption cut " << i;
    }
    EXPECT_EQ(form.CommandSelAll->text(), QString::fromUtf8(c.selAll));
    EXPECT_EQ(form.CommandClrAll->text(), QString::fromUtf8(c.clrAll));
    EXPECT_EQ(form.CommandSet->text(), QString::fromUtf8(c.set));
    EXPECT_EQ(form.Command1->text(), QString::fromUtf8(c.ok));
    EXPECT_EQ(form.Command2->text(), QString::fromUtf8(c.cancel));
  }
}

TEST(FrmPrintListTest, SelectAllAndClearAllTakeTheHiddenItemsToo) {
  PrintInstall install;
  FrmPrintList form;
  form.CommandSelAll->click();
  EXPECT_EQ(values(form), std::vector<int>(10, 1));
  form.CommandClrAll->click();
  EXPECT_EQ(values(form), std::vector<int>(10, 0));
}

// Every button has an access key of its own in both languages, and each key
// does what its button does.
TEST(FrmPrintListTest, EachAccessKeyPressesItsOwnButton) {
  PrintInstall install;
  RecordingChooser chooser;
  struct Case {
    int language;
    Qt::Key key;
    std::vector<int> ticksAfter; // 0 .. 9; empty: the dialog closed
  } cases[] = {
      {kLanguageEnglish, Qt::Key_A, std::vector<int>(10, 1)},
      {kLanguageEnglish, Qt::Key_L, std::vector<int>(10, 0)},
      {kLanguageEnglish, Qt::Key_C, {}},
      {kLanguageChinese, Qt::Key_A, std::vector<int>(10, 1)},
      {kLanguageChinese, Qt::Key_L, std::vector<int>(10, 0)},
      {kLanguageChinese, Qt::Key_C, {}},
  };
  for (const Case &c : cases) {
    setLanguage(c.language);
    FrmPrintList form;
    const QList<QAbstractButton *> buttons = form.findChildren<QAbstractButton *>();
    QStringList keys;
    // The access key is the character after the ampersand: "C&lear All" gives L, and "清除所有(&L)"
    // gives L as well. isVisibleTo(&form) tells whether a button would show once the form does, so
    // it works before show() and leaves the hidden items out.
    for (const QAbstractButton *b : buttons)
      if (const auto at = b->text().indexOf(QLatin1Char('&')); at >= 0 && b->isVisibleTo(&form))
        keys << b->text().mid(at + 1, 1).toUpper();
    // The set drops duplicates, so the two sizes agree only when no two buttons share a key.
    EXPECT_EQ(keys.size(), QSet<QString>(keys.begin(), keys.end()).size())
        << keys.join(' ').toStdString();

    form.show();
    // Qt matches shortcuts against the active window, so the key press below would reach no button
    // if the form were not active yet.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // Start with one visible and one hidden item ticked: Alt+A then has to set the other eight,
    // and Alt+L has to clear both, so neither key can pass by changing nothing.
    form.Check1[FrmPrintList::chkOptions]->click();
    form.Check1[FrmPrintList::chkVhfChannels]->setValue(1);
    QTest::keyClick(&form, c.key, Qt::AltModifier);
    // Past the button's animated click.
    EXPECT_TRUE(QTest::qWaitFor(
        [&buttons] {
          // An access key presses the button down and the click follows on its release a moment
          // later. Reading the ticks while a button is still down would see the state before the
          // click.
          return std::none_of(buttons.begin(), buttons.end(),
                              [](const QAbstractButton *b) { return b->isDown(); });
        },
        20000));
    if (c.ticksAfter.empty()) {
      EXPECT_TRUE(form.isHidden()) << "Alt+C: Cancel";
      EXPECT_EQ(form.result(), QDialog::Rejected);
    } else {
      EXPECT_FALSE(form.isHidden());
      EXPECT_EQ(values(form), c.ticksAfter) << static_cast<char>(c.key);
    }
  }
  EXPECT_EQ(chooser.asked, 0);
}

TEST(FrmPrintListTest, OkWithNothingTickedWarnsInTheLanguageAndPrintsNothing) {
  PrintInstall install;
  RecordingChooser chooser;
  for (const int language : {kLanguageEnglish, kLanguageChinese}) {
    setLanguage(language);
    install.box.clear();
    FrmPrintList form;
    form.show();
    form.Command1->click();
    ASSERT_EQ(install.box.shown().size(), 1u);
    EXPECT_EQ(install.box.shown()[0].text, printText(printTexts().PrintTextSelectItems));
    EXPECT_EQ(install.box.shown()[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(install.box.shown()[0].buttons, platform::MsgButtons::Ok);
    EXPECT_FALSE(form.isHidden());
  }
  // The check in the loop takes its text from the program's own table; this one pins the actual
  // wording. The box is cleared on each pass, so it holds the message of the last language,
  // Chinese.
  EXPECT_EQ(install.box.shown()[0].text, QString::fromUtf8("请选择打印项目。"));
  EXPECT_EQ(chooser.asked, 0);
}

TEST(FrmPrintListTest, OkPrintsTheTickedSectionsInOrderAndCloses) {
  PrintInstall install;
  RecordingChooser chooser;
  FrmPrintList form;
  form.show();
  form.Check1[FrmPrintList::chkEmergencyAlarm]->click(); // ticked in any order
  form.Check1[FrmPrintList::chkCommBook]->click();
  form.Command1->click();
  EXPECT_EQ(chooser.asked, 1);
  EXPECT_FALSE(chooser.askedSetup);
  EXPECT_TRUE(form.isHidden());
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_TRUE(printRun().PrintOK);
  // The array goes by item index, not by the order of the clicks: item 9 was ticked before item 7,
  // yet the Communication Book is printed first.
  EXPECT_EQ(printRun().PrintItem, (std::array<std::int16_t, 10>{0, 0, 0, 0, 0, 0, 0, 1, 0, 1}));
  EXPECT_EQ(headingsByPage(*chooser.surface),
            QStringList({"Communication Book", "Emergency Alarm"}));
  EXPECT_TRUE(chooser.surface->ended());
}

TEST(FrmPrintListTest, CancelInThePrintDialogKeepsTheDialogAndItsTicks) {
  PrintInstall install;
  RecordingChooser chooser;
  chooser.cancel = true;
  FrmPrintList form;
  form.show();
  form.Check1[FrmPrintList::chkEmbeddedMessage]->click();
  form.Command1->click();
  EXPECT_FALSE(form.isHidden());
  EXPECT_FALSE(printRun().PrintOK);
  EXPECT_EQ(form.Check1[FrmPrintList::chkEmbeddedMessage]->Value(), 1);
  // Cancelling is the user's own choice, so the run ends without PrintOK but also without a
  // failure message.
  EXPECT_TRUE(install.box.shown().empty());

  // A second OK asks again.
  chooser.cancel = false;
  form.Command1->click();
  // The cancelled request counts too, hence 2.
  EXPECT_EQ(chooser.asked, 2);
  EXPECT_TRUE(form.isHidden());
}

TEST(FrmPrintListTest, OnlyHiddenItemsAskForThePrinterPrintNothingAndClose) {
  PrintInstall install;
  RecordingChooser chooser;
  FrmPrintList form;
  form.show();
  form.CommandSelAll->click();
  // Select all ticks ten items and these clicks untick the eight visible ones, which leaves the
  // two hidden ones. The choice is therefore not empty, and OK goes on to the printer instead of
  // warning.
  for (int i : {FrmPrintList::chkChannels, FrmPrintList::chkOptions, FrmPrintList::chkDtmf,
                FrmPrintList::chkTwoTone, FrmPrintList::chkFiveTone, FrmPrintList::chkCommBook,
                FrmPrintList::chkEmbeddedMessage, FrmPrintList::chkEmergencyAlarm})
    form.Check1[i]->click();
  form.Command1->click();
  EXPECT_EQ(chooser.asked, 1);
  EXPECT_EQ(chooser.surface->pagesBegun(), 0); // and so no document
  EXPECT_TRUE(printRun().PrintOK);
  EXPECT_TRUE(form.isHidden());
}

TEST(FrmPrintListTest, SetShowsThePrinterSetUpAndThenAsksWithIt) {
  PrintInstall install;
  SetupCountingChooser chooser;
  FrmPrintList form;
  form.show();
  form.CommandSet->click();
  EXPECT_EQ(chooser.setups, 1);
  EXPECT_EQ(chooser.asked, 0);
  form.Check1[FrmPrintList::chkCommBook]->click();
  form.Command1->click();
  // Set asked for no printer by itself; the form remembers it until OK, which then passes it on
  // with the request.
  EXPECT_TRUE(chooser.askedSetup);

  // A new opening starts without it.
  FrmPrintList again;
  again.show();
  again.Check1[FrmPrintList::chkCommBook]->click();
  again.Command1->click();
  // Both forms use the same chooser, so this value comes from the second request and replaces the
  // true of the first.
  EXPECT_FALSE(chooser.askedSetup);
}

TEST(FrmPrintListTest, CancelAndEscapeCloseWithoutSavingTheChoice) {
  PrintInstall install;
  RecordingChooser chooser;
  // A mark left by an earlier choice: had closing saved the ticks of Select all, the array would
  // hold ten ones instead of this single one.
  printRun().PrintItem[7] = 1;
  for (const bool escape : {false, true}) {
    FrmPrintList form;
    form.show();
    form.CommandSelAll->click();
    if (escape)
      form.reject();
    else
      form.Command2->click();
    EXPECT_TRUE(form.isHidden());
    EXPECT_EQ(form.result(), QDialog::Rejected);
  }
  EXPECT_EQ(printRun().PrintItem, (std::array<std::int16_t, 10>{0, 0, 0, 0, 0, 0, 0, 1, 0, 0}));
  EXPECT_EQ(chooser.asked, 0);
}

// ---- The alarm section through the alarm dialog -----------------------------------------

TEST(AlarmSectionTest, TheAlarmDialogsCaptionsBesideWhatItShows) {
  PrintInstall install;
  RecordingChooser chooser;
  printRun().PrintItem.fill(0);
  printRun().PrintItem[9] = 1;
  // A copy taken before the print, so the comparison at the end shows that printing the section
  // left the settings unchanged.
  const AlertType before = state().WorkingData.RadioSettings.AlertData;
  ASSERT_TRUE(PrintSelectedItems());
  const RecordingSurface &s = *chooser.surface;
  const auto page = s.textsOnPage(1);
  const FrmAlert dialog; // what the dialog shows over the same data

  const Text *heading = find(page, "Emergency Alarm");
  ASSERT_NE(heading, nullptr);
  EXPECT_DOUBLE_EQ(xPercent(s, *heading), 5);
  // The rows start three text lines below the heading, and y moves on once per printed row.
  // Leaving out setting 7 therefore leaves no gap: setting 8 is the eighth row, ten lines below
  // the heading, and after nine rows y stands at twelve lines, where the frame caption is
  // expected.
  double y = heading->y + 3 * kTextLine;
  for (const int n : {0, 1, 2, 3, 4, 5, 6, 8, 9}) {
    const auto line = lineAt(page, y);
    ASSERT_FALSE(line.empty()) << n;
    // Caption numbers follow the setting, not the row: setting 9 is text 2611 although it is the
    // ninth row, and 2609 belongs to the setting left out.
    EXPECT_EQ(line[0].text, GetLangText(2602 + n)) << n;
    EXPECT_EQ(line[0].text, dialog.Label1[n]->text()) << n;
    EXPECT_DOUBLE_EQ(xPercent(s, line[0]), 10);
    // For a setting whose combo is empty only the caption is checked, as there is no value to
    // compare.
    if (!dialog.Combo1[n]->Text().isEmpty()) {
      ASSERT_EQ(line.size(), 2u) << n;
      EXPECT_EQ(line[1].text, dialog.Combo1[n]->Text()) << n;
      EXPECT_DOUBLE_EQ(xPercent(s, line[1]), 45);
    }
    y += kTextLine;
  }
  EXPECT_EQ(find(page, GetLangText(2609)), nullptr); // setting 7 is left out
  const auto frameLine = lineAt(page, y);
  ASSERT_EQ(frameLine.size(), 1u);
  EXPECT_EQ(frameLine[0].text, GetLangText(2612));
  const auto check = lineAt(page, y + kTextLine);
  ASSERT_EQ(check.size(), 2u);
  EXPECT_EQ(check[0].text, GetLangText(2613));
  EXPECT_DOUBLE_EQ(xPercent(s, check[0]), 15);
  EXPECT_EQ(check[1].text, printOnOffText(dialog.Check1->Value()));
  EXPECT_DOUBLE_EQ(xPercent(s, check[1]), 50);
  // The two combos of the frame follow the check box, at two and three lines below the frame
  // caption, with texts 2614 and 2615.
  for (int n = 0; n < 2; ++n) {
    const auto line = lineAt(page, y + (2 + n) * kTextLine);
    ASSERT_EQ(line.size(), 2u);
    EXPECT_EQ(line[0].text, GetLangText(2614 + n));
    EXPECT_EQ(line[1].text, dialog.Combo2[n]->Text());
  }
  EXPECT_EQ(footers(s), QStringList({"- 1 -"}));
  EXPECT_TRUE(state().WorkingData.RadioSettings.AlertData == before);
  // The test's dialog was made after the print, so a count of 1 shows that the run left no alarm
  // dialog of its own alive.
  EXPECT_EQ(liveForms("kt36::FrmAlert"), 1) << "only the test's own";
}

} // namespace
