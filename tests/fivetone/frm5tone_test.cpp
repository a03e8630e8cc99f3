// The 5-Tone dialog: its load (captions, lists, grid) as printing reads it,
// showing and storing the working copy, OK and Cancel, and the buttons that
// open the companion dialogs through their seams.

#include "frm5tone_support.h"

#include "core/channels.h"
#include "core/langtext.h"
#include "core/uihooks.h"
#include "fivetone/codeforms.h"
#include "fivetone/standards.h"
#include "fivetone/subdialogs.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Builds the expected tone box text at the moment of the call, from the working copy's user tones,
// so a change to those tones is part of the expectation. The carriage returns go because
// QPlainTextEdit gives its lines back with a bare newline.
QString toneBoxText(const QString &name) {
  return standardToneText(name, Tone5Edit().UserToneFreq).replace(QStringLiteral("\r\n"), "\n");
}

// ---- Load ------------------------------------------------------------------------------

TEST_F(Frm5ToneTest, ALoadWithoutShowingIsCompleteForPrinting) {
  Frm5Tone &f = load();
  EXPECT_FALSE(f.isVisible());
  EXPECT_TRUE(f.isLoaded());
  EXPECT_EQ(f.CurTone5Row, 0);
  EXPECT_EQ(f.CurTone5Col, 0);
  EXPECT_EQ(f.CurInfoCodeID, 1); // the show chose info code 1

  // Captions from the language file.
  EXPECT_EQ(str(f.windowTitle()), "5-Tone");
  EXPECT_EQ(str(f.Label1[Frm5Tone::lblOwnId]->text()), "Own ID");
  EXPECT_EQ(str(f.Label1[Frm5Tone::lblStandard]->text()), "Standard");
  EXPECT_EQ(str(f.Label1[Frm5Tone::lblPauseTime]->text()), "Pause Time (ms)");
  EXPECT_EQ(str(f.Label1[Frm5Tone::lblPauseCode]->text()), "Pause Code");
  EXPECT_EQ(str(f.Label1[Frm5Tone::lblPauseDelay]->text()), "Delay after Pause (ms)");
  EXPECT_EQ(str(f.Check1->text()), "Side Tone");
  EXPECT_EQ(str(f.Command1->text()), "Special Call");
  EXPECT_EQ(str(f.Command4->text()), "User Tone Set...");
  EXPECT_EQ(str(f.CommandOK->text()), "&OK");
  EXPECT_EQ(str(f.Frame1[Frm5Tone::fraPttIdBegin]->title()), "PTT-ID Begin Code");
  EXPECT_EQ(str(f.Frame1[Frm5Tone::fraPttIdEnd]->title()), "PTT-ID End Code");
  EXPECT_EQ(str(f.Label2[Frm5Tone::lblPttIdEndCode]->text()), "Code");
  EXPECT_EQ(str(f.Label3->text()), "Info Code");
  EXPECT_EQ(str(f.Frame3->title()), "Info Code No.1");
  EXPECT_EQ(str(f.Label4[Frm5Tone::lblInfoName]->text()), "Name");

  // Lists: counts, ends and the items the show and store rely on.
  const struct {
    platform::DropDownList *list;
    int count;
    const char *first, *last;
  } lists[] = {
      {f.Combo1[Frm5Tone::cboStandard], 15, "ZVEI1", "EIA"},
      {f.Combo1[Frm5Tone::cboDecodeResponse], 3, "None", "Reply"},
      {f.Combo1[Frm5Tone::cboTonePeriod], 71, "30", "100"},
      {f.Combo1[Frm5Tone::cboDelayA], 255, "10", "2550"},
      {f.Combo1[Frm5Tone::cboDecodeTime], 251, "0.0", "25.0"},
      {f.Combo1[Frm5Tone::cboDelayB], 255, "10", "2550"},
      {f.Combo1[Frm5Tone::cboExtraTime], 72, "Off", "75"},
      {f.Combo1[Frm5Tone::cboFirstDigitDelay], 255, "10", "2550"},
      {f.Combo1[Frm5Tone::cboPauseTime], 256, "0", "2550"},
      {f.Combo1[Frm5Tone::cboPauseCode], 5, "Off", "F"},
      {f.Combo1[Frm5Tone::cboTone5DecodeTime], 201, "0", "2000"},
      {f.Combo1[Frm5Tone::cboPauseDelay], 251, "0", "2500"},
      {f.Combo2, 15, "ZVEI1", "EIA"},
      {f.Combo3, 71, "30", "100"},
      {f.Combo4[Frm5Tone::cboPttIdEndStandard], 15, "ZVEI1", "EIA"},
      {f.Combo5[Frm5Tone::cboPttIdBeginPeriod], 71, "30", "100"},
      {f.Combo6, 8, "1", "8"},
      {f.Combo7[Frm5Tone::cboInfoFunction], 8, "Individual Call", "Emergency"},
      {f.Combo7[Frm5Tone::cboInfoResponse], 3, "None", "Reply"},
  };
  // The counts follow from the steps: 30 to 100 by one gives 71 items, 10 to 2550 by ten gives
  // 255, and 0.0 to 25.0 by tenths gives 251. Tests below pick items by index and rely on these
  // positions; item 5 of a period list, for example, is 35.
  for (const auto &l : lists) {
    SCOPED_TRACE(l.list->objectName().toStdString());
    EXPECT_EQ(l.list->ListCount(), l.count);
    EXPECT_EQ(str(l.list->List(0)), l.first);
    EXPECT_EQ(str(l.list->List(l.count - 1)), l.last);
  }
  // After Off the values start at 5, so the 72 items are Off plus 5 to 75, and a stored 4 has no
  // item of its own.
  EXPECT_EQ(str(f.Combo1[Frm5Tone::cboExtraTime]->List(1)), "5");
  // The five items are Off, B, C, D and F. A is left out, and so is E, the digit that stands for a
  // repeated tone; a stored 10 or 14 therefore shows as Off.
  EXPECT_EQ(str(f.Combo1[Frm5Tone::cboPauseCode]->List(1)), "B");

  // The grid: two fixed columns, headers, entry numbers and their blues.
  platform::FlexGrid *g = f.MSHFlexGrid1;
  // One header row and 100 entries: row r shows entry r - 1, whose number stands in column 0.
  EXPECT_EQ(g->Rows(), 101);
  EXPECT_EQ(g->Cols(), 6);
  EXPECT_EQ(g->FixedCols(), 2);
  const char *heads[] = {"No.", "Special Call", "Code", "Standard", "Period (ms)", "Name"};
  for (int c = 0; c < 6; ++c) {
    EXPECT_EQ(str(g->TextMatrix(0, c)), heads[c]);
    EXPECT_EQ(g->cellForeColor(0, c), QColor(0, 0, 155));
    EXPECT_EQ(g->ColAlignment(c), platform::GridAlign::CenterCenter);
  }
  EXPECT_EQ(str(g->TextMatrix(1, 0)), "0");
  EXPECT_EQ(str(g->TextMatrix(100, 0)), "99");
  EXPECT_EQ(g->cellForeColor(100, 0), QColor(0, 0, 255));
  EXPECT_EQ(g->Row(), 100);
  EXPECT_EQ(g->Col(), 0);

  // Hidden until used or never shown; context menus taken from four boxes.
  for (QWidget *w :
       {static_cast<QWidget *>(f.Text3), static_cast<QWidget *>(f.Combo2),
        static_cast<QWidget *>(f.Combo3), static_cast<QWidget *>(f.Text6),
        static_cast<QWidget *>(f.Text7), static_cast<QWidget *>(f.Label4[Frm5Tone::lblInfoName])})
    EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
  for (platform::TextBox *box :
       {f.Text2, f.Text3, f.Text4[Frm5Tone::txtPttIdBegin], f.Text4[Frm5Tone::txtPttIdEnd]})
    EXPECT_FALSE(box->contextMenuEnabled()) << box->objectName().toStdString();
  for (platform::TextBox *box : {f.Text5, f.Text6})
    EXPECT_TRUE(box->contextMenuEnabled()) << box->objectName().toStdString();
}

TEST_F(Frm5ToneTest, LabelsEnd100TwipsBeforeTheirControlsAndASecondLoadIsTheSame) {
  Frm5Tone &first = load();
  // Both edges are mapped to window coordinates because a label and its control need not share a
  // parent. The label's right edge is taken at its full width, one past its last pixel, so the
  // result is the number of free pixels between the two.
  const auto gapBefore = [](const QLabel *label, const QWidget *control) {
    const QPoint controlLeft = control->mapTo(control->window(), QPoint(0, 0));
    const QPoint labelRight = label->mapTo(label->window(), QPoint(label->width(), 0));
    return controlLeft.x() - labelRight.x();
  };
  // There are 1440 twips to the inch, 15 to a pixel at 96 dots per inch, so 100 twips come to 6.67
  // and round to 7.
  for (int i = first.Combo1.LBound(); i <= first.Combo1.UBound(); ++i)
    EXPECT_EQ(gapBefore(first.Label1[i], first.Combo1[i]), 7) << i; // 100 twips
  EXPECT_EQ(gapBefore(first.Label1[Frm5Tone::lblOwnId], first.Text2), 7);
  EXPECT_EQ(gapBefore(first.Label3, first.Combo6), 7);
  EXPECT_EQ(gapBefore(first.Label4[Frm5Tone::lblInfoCode], first.Text5), 7);

  // Changed while the first dialog still lives: the second must start at 0, and its lists must not
  // hold the items twice.
  first.CurTone5Row = 7;
  Frm5Tone second;
  EXPECT_EQ(second.Combo1[Frm5Tone::cboDelayA]->ListCount(), 255);
  EXPECT_EQ(second.Combo7[Frm5Tone::cboInfoFunction]->ListCount(), 8);
  EXPECT_EQ(second.CurTone5Row, 0);
}

TEST_F(Frm5ToneTest, ChineseCaptions) {
  setLanguage(kLanguageChinese);
  Frm5Tone &f = load();
  EXPECT_EQ(str(f.windowTitle()), "五音");
  EXPECT_EQ(str(f.Label1[Frm5Tone::lblOwnId]->text()), "本机ID");
  EXPECT_EQ(str(f.Combo1[Frm5Tone::cboExtraTime]->List(0)), "关");
  EXPECT_EQ(str(f.MSHFlexGrid1->TextMatrix(0, 3)), "制式");
}

// ---- Show and store --------------------------------------------------------------------

TEST_F(Frm5ToneTest, SettingsShowTheirItemsAndOKStoresWhatIsShown) {
  // `combo` is the index into Combo1. A value outside its list shows a fallback item, and OK then
  // stores that item rather than the old value: period 20 lies below 30, shows 70 and is stored as
  // 70. Delay A 0 shows 10 and is stored as 1, because the field counts in tens.
  struct Case {
    const char *what;
    void (*set)(Tone5Type &);
    int combo;
    const char *shown;
    int (*stored)(const Tone5Type &);
    int expected;
  } cases[] = {
      {"period 20", [](Tone5Type &t) { t.TonePeriod = 20; }, 3, "70",
       [](const Tone5Type &t) { return int{t.TonePeriod}; }, 70},
      {"period 100", [](Tone5Type &t) { t.TonePeriod = 100; }, 3, "100",
       [](const Tone5Type &t) { return int{t.TonePeriod}; }, 100},
      {"time A 0", [](Tone5Type &t) { t.DelayA = 0; }, 4, "10",
       [](const Tone5Type &t) { return int{t.DelayA}; }, 1},
      {"tenths 251", [](Tone5Type &t) { t.DecodeTime = 251; }, 5, "0.0",
       [](const Tone5Type &t) { return int{t.DecodeTime}; }, 0},
      {"value C 4", [](Tone5Type &t) { t.ExtraTime = 4; }, 7, "Off",
       [](const Tone5Type &t) { return int{t.ExtraTime}; }, 0},
      {"pause code 12", [](Tone5Type &t) { t.PauseCode = 12; }, 10, "C",
       [](const Tone5Type &t) { return int{t.PauseCode}; }, 12},
      {"pause code 14", [](Tone5Type &t) { t.PauseCode = 14; }, 10, "Off",
       [](const Tone5Type &t) { return int{t.PauseCode}; }, 0},
      {"standard 20", [](Tone5Type &t) { t.Standard = 20; }, 1, "ZVEI1",
       [](const Tone5Type &t) { return int{t.Standard}; }, 0},
      {"standard 14", [](Tone5Type &t) { t.Standard = 14; }, 1, "EIA",
       [](const Tone5Type &t) { return int{t.Standard}; }, 14},
      {"after pause 250", [](Tone5Type &t) { t.PauseDelay = 250; }, 12, "2500",
       [](const Tone5Type &t) { return int{t.PauseDelay}; }, 250},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    SetToneListDefaults();
    // OK accepts nothing but five decimal digits here, and a refusal would commit nothing, so the
    // stored value could not be checked.
    data().OwnId.assign("12345");
    c.set(data());
    Frm5Tone &f = load();
    EXPECT_EQ(str(f.Combo1[c.combo]->Text()), c.shown);
    f.CommandOK->click();
    EXPECT_EQ(c.stored(data()), c.expected);
    EXPECT_TRUE(install.box.texts().isEmpty());
  }
}

TEST_F(Frm5ToneTest, PauseCodeEnablesThePauseTimeAndTheDecodeTimeShowsItsItem) {
  data().PauseCode = 12;
  data().PauseTime = 7;
  state().WorkingData.Tone5DecodeTime = 200;
  Frm5Tone &f = load();
  EXPECT_TRUE(f.Combo1[Frm5Tone::cboPauseTime]->isEnabled());
  EXPECT_EQ(str(f.Combo1[Frm5Tone::cboTone5DecodeTime]->Text()), "2000");
  f.Combo1[Frm5Tone::cboPauseCode]->setListIndex(0);
  EXPECT_FALSE(f.Combo1[Frm5Tone::cboPauseTime]->isEnabled());
  EXPECT_EQ(str(f.Combo1[Frm5Tone::cboPauseTime]->Text()), "70"); // the selection stays
  form.reset();

  // One past the last item: 200 selects 2000, while 201 falls back to 0. The pause code 10 would
  // be A, which its list lacks, so the code shows Off and the pause time is disabled.
  state().WorkingData.Tone5DecodeTime = 201;
  data().PauseCode = 10;
  Frm5Tone &g = load();
  EXPECT_EQ(str(g.Combo1[Frm5Tone::cboTone5DecodeTime]->Text()), "0");
  EXPECT_FALSE(g.Combo1[Frm5Tone::cboPauseTime]->isEnabled());
}

TEST_F(Frm5ToneTest, CallListRowsShowEachKindOfCode) {
  data().OwnId.assign("54321");
  // The digit count decides how much of the stored code shows: 3 cuts it to 1E1, 7 fills it up to
  // 1E1E1EE with the repeat digit, and 41 is over the limit of 40, so the row shows no code and
  // the working copy's count becomes 0.
  setEntry(0, "1E1E1", 3);
  setEntry(1, "1E1E1", 7);
  setEntry(2, "1E1E1", 41);
  // E1, the five digits 23456, a separating E, then pairs of hex digits: 41 and 42 are the ASCII
  // codes of A and B. The next entry starts alike but ends after E1 and four digits, so it is a
  // plain code.
  setEntry(3, "E123456E4142");
  setEntry(4, "E12345");
  setEntry(5, "E612345");
  // Five digits, here followed by an A, and then the own ID make an ANI code, and the cell leaves
  // the own ID out. The next two entries do without the A, and the text SelfID counts as the own
  // ID too.
  setEntry(6, "12345A54321");
  setEntry(7, "1234554321");
  setEntry(8, "12345SelfID");
  setEntry(9, "98765");
  // Not in use: nothing of its code or name shows.
  entry(10).Digits.assign("777");
  entry(10).Name.assign("hidden");
  // Stored values that must not show either: the row of an unused entry gives ZVEI1 and 70.
  entry(10).Standard = 5;
  entry(10).Period = 40;
  entry(9).Standard = 14;
  entry(9).Period = 33;
  entry(9).Name.assign("Base");
  load();
  const struct {
    int row;
    const char *type, *code;
  } rows[] = {
      {1, "", "1E1"},       {2, "", "1E1E1EE"},
      {3, "", ""},          {4, "Data Message", "23456        Msg:AB"},
      {5, "", "E12345"},    {6, "PTTID", ""},
      {7, "ANI", "12345A"}, {8, "ANI", "12345"},
      {9, "ANI", "12345"},  {10, "", "98765"}, // a plain row after special ones
      {11, "", ""},
  };
  for (const auto &r : rows) {
    EXPECT_EQ(str(cell(r.row, 1)), r.type) << r.row;
    EXPECT_EQ(str(cell(r.row, 2)), r.code) << r.row;
  }
  EXPECT_EQ(str(cell(10, 3)), "EIA");
  EXPECT_EQ(str(cell(10, 4)), "33");
  EXPECT_EQ(str(cell(10, 5)), "Base");
  EXPECT_EQ(str(cell(11, 3)), "ZVEI1");
  EXPECT_EQ(str(cell(11, 4)), "70");
  EXPECT_EQ(str(cell(11, 5)), "");
  EXPECT_EQ(edit().CallList[2].DigitCount, 0); // 41 repaired
}

TEST_F(Frm5ToneTest, PttIdCodesShowTheirCodeStandardAndPeriodAndTheToneBoxTheEndStandard) {
  data().PttIdBegin.Digits.assign("1E1E1");
  data().PttIdBegin.DigitCount = 7;
  data().PttIdBegin.Standard = 14;
  data().PttIdBegin.Period = 20;
  data().PttIdEnd.Digits.assign("123");
  data().PttIdEnd.DigitCount = 3;
  data().PttIdEnd.Standard = 9;
  data().PttIdEnd.Period = 55;
  // Item 6 differs from the end code's 9, so the tone box tells which standard filled it: after
  // the load it is the end code's, and after the user tone set closes it is the own one.
  data().Standard = 6;
  Frm5Tone &f = load();
  EXPECT_EQ(str(f.Text4[Frm5Tone::txtPttIdBegin]->text()), "1E1E1EE");
  EXPECT_EQ(str(f.Combo4[Frm5Tone::cboPttIdBeginStandard]->Text()), "EIA");
  EXPECT_EQ(str(f.Combo5[Frm5Tone::cboPttIdBeginPeriod]->Text()), "70");
  EXPECT_EQ(str(f.Combo4[Frm5Tone::cboPttIdEndStandard]->Text()), "EEA");
  EXPECT_EQ(str(f.Combo5[Frm5Tone::cboPttIdEndPeriod]->Text()), "55");
  EXPECT_EQ(str(f.Combo1[Frm5Tone::cboStandard]->Text()), "CCIR1");
  EXPECT_EQ(f.Text1->toPlainText(), toneBoxText(QStringLiteral("EEA")));

  // The user tone set closes: the tone box shows the own standard again.
  int opened = 0;
  // The script takes the place of the real dialog and changes a frequency in the shared working
  // copy; the new value reaches the data with OK.
  auto script = Frm5ToneDefTSSeam().script([&](QWidget *) {
    ++opened;
    Tone5Edit().UserToneFreq[0] = 5;
    return true;
  });
  f.Command4->click();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(f.Text1->toPlainText(), toneBoxText(QStringLiteral("CCIR1")));

  // OK stores the PTT-ID periods chosen, apart from the own period.
  f.Combo5[Frm5Tone::cboPttIdBeginPeriod]->setListIndex(5);
  f.Combo1[Frm5Tone::cboTonePeriod]->setListIndex(0);
  f.CommandOK->click();
  EXPECT_EQ(data().PttIdBegin.Period, 35);
  EXPECT_EQ(data().PttIdEnd.Period, 55);
  EXPECT_EQ(data().TonePeriod, 30);
  EXPECT_EQ(data().UserToneFreq[0], 5);
}

TEST_F(Frm5ToneTest, StandardListsGiveTheirDefaultPeriods) {
  Frm5Tone &f = load();
  const struct {
    const char *name;
    const char *period;
  } cases[] = {{"EIA", "33"},    {"EEA", "40"},          {"MODAT", "40"}, {"CCIR1", "100"},
               {"PCCIR", "100"}, {"EURO SIGNAL", "100"}, {"CCIR2", "70"}};
  // Choosing by name must move the period list that belongs to the same standard list, and the
  // tone box follows the list changed last. CCIR2 comes right after a period of 100, so its 70
  // cannot be a leftover.
  for (const auto &c : cases) {
    f.Combo1[Frm5Tone::cboStandard]->setText(QString::fromLatin1(c.name));
    EXPECT_EQ(str(f.Combo1[Frm5Tone::cboTonePeriod]->Text()), c.period) << c.name;
    f.Combo4[Frm5Tone::cboPttIdEndStandard]->setText(QString::fromLatin1(c.name));
    EXPECT_EQ(str(f.Combo5[Frm5Tone::cboPttIdEndPeriod]->Text()), c.period) << c.name;
    EXPECT_EQ(f.Text1->toPlainText(), toneBoxText(QString::fromLatin1(c.name)));
  }
}

TEST_F(Frm5ToneTest, OKStoresTheOwnIdIntoTheCodesThatCarryIt) {
  // SelfID gives way to the five digits of the own ID, and the result is stored with repeat
  // coding.
  setEntry(0, "E6SelfID");
  setEntry(1, "12345ASelfID");
  // The digits after E2 are replaced although they are not the own ID: 99999 becomes 12345.
  setEntry(2, "E299999");
  setEntry(3, "12");
  entry(3).DigitCount = 9;
  // In a run of equal digits every second one becomes E: 11111 is stored as 1E1E1 and still counts
  // five digits.
  setEntry(4, "11111");
  Frm5Tone &f = load();
  f.CommandOK->click();
  EXPECT_EQ(str(code(entry(0))), str(RepeatToneEncode(QStringLiteral("E612345"), kNoToneContext)));
  EXPECT_EQ(str(code(entry(1))), "12345A12345");
  EXPECT_EQ(str(code(entry(2))), "E212345");
  // A code of two characters is no stored form to bring it into: it keeps
  // its bytes and its digit count.
  EXPECT_EQ(str(code(entry(3))), "12");
  EXPECT_EQ(entry(3).DigitCount, 9);
  EXPECT_EQ(str(code(entry(4))), "1E1E1");
  EXPECT_EQ(entry(4).DigitCount, 5);
}

TEST_F(Frm5ToneTest, LeavingTheOwnIdRewritesItInsideTheCodesAndOKStoresThem) {
  // Stored inside a code this own ID reads 1E1E1, so the old ID has to be recognised in its coded
  // form. The third entry ends in 67890, which is not the own ID, and must stay as it is.
  data().OwnId.assign("11111");
  setEntry(0, "12345A1E1E1");
  setEntry(1, "E21E1E1");
  setEntry(2, "1234567890");
  Frm5Tone &f = open();
  f.Text2->setFocus();
  f.Text2->setText(QStringLiteral("22222"));
  f.Combo1[Frm5Tone::cboDelayA]->setFocus(); // leaving the box
  // Rewritten in plain form; the next store encodes it.
  EXPECT_EQ(str(code(edit().CallList[0])), "12345A22222");
  EXPECT_EQ(str(cell(1, 1)), "ANI");
  EXPECT_EQ(str(cell(1, 2)), "12345A");
  EXPECT_EQ(str(code(edit().CallList[2])), "1234567890");
  EXPECT_EQ(str(code(data().CallList[0])), "12345A1E1E1"); // nothing committed yet
  f.CommandOK->click();
  EXPECT_EQ(str(code(entry(0))), "12345A2E2E2");
  EXPECT_EQ(str(code(entry(1))), str(RepeatToneEncode(QStringLiteral("E222222"), kNoToneContext)));
  EXPECT_EQ(str(data().OwnId.asciiText()), "22222");
  EXPECT_TRUE(install.box.texts().isEmpty());
}

// ---- Mends -----------------------------------------------------------------------------------

TEST_F(Frm5ToneTest, ADataMessageIsNeverTakenForAnAniCode) {
  // Ten characters ending in the own ID's stored form ("12E34"): by length
  // and ending an ANI code, yet a data message, shown and stored by its own
  // rule, also when the own ID changes.
  data().OwnId.assign("12234");
  // E1 marks a message; 0E012 decodes to 00012, the next E separates, and the pair 34 is the
  // character 4. Taken as an ANI code, its last five characters would be replaced by the new own
  // ID.
  setEntry(0, "E10E012E34");
  Frm5Tone &f = open();
  EXPECT_EQ(str(cell(1, 1)), "Data Message");
  EXPECT_EQ(str(cell(1, 2)), "00012        Msg:4");
  f.Text2->setFocus();
  f.Text2->setText(QStringLiteral("55555"));
  f.Combo1[Frm5Tone::cboDelayA]->setFocus();
  EXPECT_EQ(str(code(edit().CallList[0])), "E10E012E34");
  EXPECT_EQ(str(cell(1, 2)), "00012        Msg:4");
  f.CommandOK->click();
  EXPECT_EQ(str(code(entry(0))), "E10E012E34");
  EXPECT_EQ(entry(0).DigitCount, 10);
}

TEST_F(Frm5ToneTest, UnreadableMessagePairsShowAQuestionMark) {
  // After the separator come the pairs 00, G1 and 41: the first is no printable character, the
  // second no hex number, the third is A. On OK the 1 after E1 repeats the digit before it and
  // becomes E, while the message part is kept.
  setEntry(0, "E112345E00G141");
  Frm5Tone &f = load();
  EXPECT_EQ(str(cell(1, 2)), "12345        Msg:??A");
  f.CommandOK->click();
  EXPECT_EQ(str(code(entry(0))), "E1E2345E00G141");
}

TEST_F(Frm5ToneTest, TheDecodeTimeReachesTheDataOnlyWithOK) {
  // This number lives beside the radio settings, not inside them, so the dialog has to hold it on
  // its own until OK; decodeTime() gives that held value.
  state().WorkingData.Tone5DecodeTime = 2;
  Frm5Tone &f = open();
  f.Combo1[Frm5Tone::cboTone5DecodeTime]->setListIndex(5);
  f.Text2->setFocus();
  f.Combo1[Frm5Tone::cboDelayA]->setFocus(); // leaving the own ID stores the dialog
  EXPECT_EQ(f.decodeTime(), 5);
  f.CommandCancel->click();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(state().WorkingData.Tone5DecodeTime, 2);

  Frm5Tone &g = load();
  g.Combo1[Frm5Tone::cboTone5DecodeTime]->setListIndex(5);
  g.CommandOK->click();
  EXPECT_EQ(state().WorkingData.Tone5DecodeTime, 5);
}

TEST_F(Frm5ToneTest, LongCodesAndOwnIdsFromTheDataAreShownAndStoredWhole) {
  // No two neighbours are equal, so the repeat coding leaves the text as it is and it can be
  // compared unchanged.
  const char *forty = "0123456789ABCDEF0123456789ABCDEF01234567";
  setEntry(0, forty);
  data().PttIdBegin.Digits.assign(forty);
  data().PttIdBegin.DigitCount = 40;
  Frm5Tone &f = load();
  EXPECT_EQ(str(cell(1, 2)), forty);
  EXPECT_EQ(str(f.Text4[Frm5Tone::txtPttIdBegin]->text()), forty);
  f.CommandOK->click();
  EXPECT_EQ(str(code(entry(0))), forty);
  EXPECT_EQ(entry(0).DigitCount, 40);
  EXPECT_EQ(str(code(data().PttIdBegin)), forty);
  EXPECT_EQ(data().PttIdBegin.DigitCount, 40);

  // A six-character own ID shows whole and is stored back whole; OK asks for
  // five.
  data().OwnId.assign("123456");
  Frm5Tone &g = open();
  EXPECT_EQ(str(g.Text2->text()), "123456");
  g.Text2->setFocus();
  // Leaving the box with the text unchanged accepts six characters without a message; OK below
  // does not.
  g.Combo1[Frm5Tone::cboDelayA]->setFocus();
  EXPECT_EQ(str(edit().OwnId.asciiText()), "123456");
  EXPECT_TRUE(install.box.texts().isEmpty());
  g.CommandOK->click();
  EXPECT_EQ(install.box.texts(), QStringList{QStringLiteral("The ID must be 5 characters long.")});
  EXPECT_TRUE(g.isVisible());
}

// ---- OK and Cancel -----------------------------------------------------------------------------

TEST_F(Frm5ToneTest, OKCommitsTheWholeWorkingCopyAndRepairsTheReferencesToTheCallList) {
  CreateDefaultChannels();
  setEntry(3, "123");
  setEntry(4, "456");
  ChannelRecord &ch = state().ChannelList[0];
  ch.OptSignal = 3;
  // The channel and the alert data both point at entry 4, the one about to go out of use;
  // afterwards both must point at entry 3, which is still in use.
  ch.FiveToneIndex = 4;
  state().WorkingData.RadioSettings.AlertData.IdCodeType = 2;
  state().WorkingData.RadioSettings.AlertData.IdCodeGroup = 4;
  int redrawn = 0;
  ui::hooks().reShowListByData = [&] { ++redrawn; };

  Frm5Tone &f = load();
  // Entry 4 goes out of use by an empty code; another block of the working
  // copy goes along with OK.
  f.MSHFlexGrid1->setCurrentCell(5, 2);
  // Row 5 is entry 4, and making its code cell current has put Text3 to work on it. Moving on to
  // row 6 commits the emptied text, which marks the entry unused.
  f.Text3->clear();
  f.MSHFlexGrid1->setCurrentCell(6, 2);
  state().RadioSettingsEdit.ScanData.ScanSpareA = 7;
  f.CommandOK->click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(entry(4).Empty, 1);
  EXPECT_EQ(state().WorkingData.RadioSettings.ScanData.ScanSpareA, 7);
  EXPECT_EQ(ch.FiveToneIndex, 3);
  EXPECT_EQ(state().WorkingData.RadioSettings.AlertData.IdCodeGroup, 3);
  EXPECT_EQ(redrawn, 1);
}

TEST_F(Frm5ToneTest, AShortOwnIdStopsOKAndCancelDropsEverything) {
  const RadioSettingsType before = state().WorkingData.RadioSettings;
  Frm5Tone &f = open();
  f.Text2->setText(QStringLiteral("1234"));
  // A second edit, valid by itself, shows that a refused OK stores no part of the dialog and that
  // Cancel drops it.
  f.Combo1[Frm5Tone::cboStandard]->setListIndex(3);
  f.CommandOK->click();
  EXPECT_EQ(install.box.texts(), QStringList{QStringLiteral("The ID must be 5 characters long.")});
  EXPECT_TRUE(f.Text2->hasFocus());
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(state().WorkingData.RadioSettings == before);

  f.CommandCancel->click();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.result(), QDialog::Rejected);
  EXPECT_TRUE(state().WorkingData.RadioSettings == before);
  // Closing gives the four boxes their context menus back.
  for (kt36::platform::TextBox *box :
       {f.Text2, f.Text3, f.Text4[Frm5Tone::txtPttIdBegin], f.Text4[Frm5Tone::txtPttIdEnd]})
    EXPECT_TRUE(box->contextMenuEnabled()) << box->objectName().toStdString();
}

TEST_F(Frm5ToneTest, AnOwnIdOfOtherThanFiveDecimalDigitsFromTheDataStopsOK) {
  const QString message = QStringLiteral("The own ID must be five digits from 0 to 9.");
  const struct {
    const char *ownId; // as the data file holds it
    bool accepted;
  } cases[] = {
      {"1E1E1", false}, {"EEEEE", false}, {"12A45", false}, {"12 45", false}, {"09876", true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.ownId);
    data().OwnId.assign(c.ownId);
    // Taken after the bad own ID is in the data, because that ID itself has to survive the
    // refusal.
    const RadioSettingsType before = state().WorkingData.RadioSettings;
    install.box.clear();
    Frm5Tone &f = open();
    EXPECT_EQ(str(f.Text2->text()), c.ownId); // shown as it is
    QTest::mouseClick(f.CommandOK, Qt::LeftButton);
    settle();
    if (c.accepted) {
      EXPECT_TRUE(install.box.texts().isEmpty());
      EXPECT_FALSE(f.isVisible());
      continue;
    }
    EXPECT_EQ(install.box.texts(), QStringList{message});
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.Text2->hasFocus());
    EXPECT_TRUE(state().WorkingData.RadioSettings == before);
    // Typed over, the own ID goes through.
    QTest::keyClicks(f.Text2, "13579");
    // The five digits were typed without clearing the box first, so they can replace the old text
    // only because the refusal left it selected.
    QTest::mouseClick(f.CommandOK, Qt::LeftButton);
    settle();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(str(data().OwnId.asciiText()), "13579");
  }
}

// ---- The composer and the user tone set, through their seams ----------------------------

TEST_F(Frm5ToneTest, TheSpecialCallButtonsOpenTheComposerForTheirTargets) {
  std::vector<SpecialCallRequest> requests;
  // The script hands back whatever `answer` holds at the time of the click, so each step below
  // sets it first; an empty optional stands for a cancelled composer.
  std::optional<SpecialCallResult> answer;
  auto script = FrmSpecialSeam().script([&](QWidget *, const SpecialCallRequest &request) {
    requests.push_back(request);
    return answer;
  });
  setEntry(2, "123");
  Frm5Tone &f = open();

  // A call-list row: an open code editor is committed and hidden first.
  clickCell(3, 2);
  f.Text3->setText(QStringLiteral("4455"));
  answer = SpecialCallResult{QString(), 2, QStringLiteral("ANI"), QStringLiteral("11111A")};
  f.Command1->click();
  ASSERT_EQ(requests.size(), 1u);
  // The mode names the target: 0 for the current call-list row, 1 for the PTT-ID begin code, 2 for
  // the end code.
  EXPECT_EQ(requests[0].mode, 0);
  EXPECT_EQ(requests[0].gridRow, 3);
  EXPECT_EQ(str(requests[0].ownId), "12345");
  EXPECT_EQ(str(code(edit().CallList[2])), "4E5E");
  EXPECT_TRUE(f.Text3->isHidden());
  EXPECT_EQ(f.CurTone5Row, 0);
  // Type and code text are taken from the composer's answer, not worked out from the stored entry,
  // which still reads 4E5E because the script changed nothing in it.
  EXPECT_EQ(str(cell(3, 1)), "ANI");
  EXPECT_EQ(str(cell(3, 2)), "11111A");
  EXPECT_EQ(f.SpecialEditMode, 0);

  // The PTT-ID codes: the composed code goes into its box.
  answer = SpecialCallResult{QStringLiteral("E61E1E1"), 0, QString(), QString()};
  f.Command3->click();
  EXPECT_EQ(requests.back().mode, 2);
  EXPECT_EQ(str(f.Text4[Frm5Tone::txtPttIdEnd]->text()), "E61E1E1");
  EXPECT_EQ(str(f.Text4[Frm5Tone::txtPttIdBegin]->text()), "");
  EXPECT_EQ(f.SpecialEditMode, 2);

  // Cancelled: nothing changes.
  answer.reset();
  f.Command2->click();
  EXPECT_EQ(requests.back().mode, 1);
  EXPECT_EQ(str(f.Text4[Frm5Tone::txtPttIdBegin]->text()), "");
  EXPECT_EQ(str(cell(3, 2)), "11111A");
}

TEST_F(Frm5ToneTest, ThePttIdBoxesShowTheStoredFormWhenLeftAndTakeToneDigitsOnly) {
  Frm5Tone &f = open();
  f.Text4[Frm5Tone::txtPttIdBegin]->setFocus();
  // The a turns into A, while - and G are refused, leaving 11A11. On leaving the box the repeat
  // coding runs: the second 1 becomes E, A breaks the run, and the last 1 becomes E again, which
  // gives 1EA1E.
  QTest::keyClicks(f.Text4[Frm5Tone::txtPttIdBegin], "11a1-G1");
  EXPECT_EQ(str(f.Text4[Frm5Tone::txtPttIdBegin]->text()), "11A11");
  QTest::keyClick(f.Text4[Frm5Tone::txtPttIdBegin], Qt::Key_Return); // Enter moves on
  settle();
  EXPECT_FALSE(f.Text4[Frm5Tone::txtPttIdBegin]->hasFocus());
  EXPECT_EQ(str(f.Text4[Frm5Tone::txtPttIdBegin]->text()), "1EA1E");
  f.CommandOK->click();
  EXPECT_EQ(str(code(data().PttIdBegin)), "1EA1E");
  EXPECT_EQ(data().PttIdBegin.DigitCount, 5);
}

TEST_F(Frm5ToneTest, APttIdCodeTypedOrPastedStopsAtTheTwentyFourDigitsTheRadioKeeps) {
  const QString thirty = QStringLiteral("123456789012345678901234567890");
  for (const bool pasted : {false, true}) {
    SCOPED_TRACE(pasted ? "pasted" : "typed");
    Frm5Tone &f = open();
    for (int i = 0; i <= f.Text4.UBound(); ++i) {
      f.Text4[i]->setFocus();
      if (pasted)
        f.Text4[i]->insertFiltered(thirty);
      else
        QTest::keyClicks(f.Text4[i], thirty);
      EXPECT_EQ(f.Text4[i]->text(), thirty.left(24));
    }
    QTest::mouseClick(f.CommandOK, Qt::LeftButton);
    // The limit of 24 holds for input by the user; longer codes that come from the data, as in the
    // test with forty digits, are kept whole.
    EXPECT_EQ(data().PttIdBegin.DigitCount, 24);
    EXPECT_EQ(data().PttIdEnd.DigitCount, 24);
  }
}

} // namespace
