// The tone standards, the tone box and the value lists of the 5-Tone dialog.

#include "fivetone_support.h"

#include "core/tables.h"
#include "fivetone/standards.h"
#include "fivetone/tone5lists.h"
#include "fivetone/usertones.h"

#include <QStringList>

namespace {

// Tones in tenths of a hertz, indexed by tone digit 0 to F: 24000 is 2400.0 Hz. F is 930 Hz here
// but 680 Hz in ZVEI1, which lets a test tell the user set from the standard's own table.
const std::array<int16, 16> kDefaultUserTones = {24000, 10600, 11600, 12700, 14000, 15300,
                                                 16700, 18300, 20000, 22000, 28000, 8100,
                                                 9700,  8850,  26000, 9300};

// The box's lines without their CR LF; fails when a line lacks it.
QStringList boxLines(const QString &text) {
  // An EXPECT, because gtest's ASSERT macros can only be used in functions that return void.
  EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
  QStringList lines = text.split(QStringLiteral("\r\n"));
  // Splitting after the closing CR LF leaves one blank piece at the end, which is no line of the
  // box.
  lines.removeLast();
  return lines;
}

using StandardsTest = FiveToneTest;

TEST_F(StandardsTest, ToneBoxOfAStandard) {
  EXPECT_EQ(boxLines(standardToneText(QStringLiteral("ZVEI1"), kDefaultUserTones)),
            (QStringList{"ZVEI1",         "Tone(Hz)", "0 2400",  "1 1060", "2 1160", "3 1270",
                         "4 1400",        "5 1530",   "6 1670",  "7 1830", "8 2000", "9 2200",
                         "A 2800",        "B 810",    "C 970",   "D 885",  "E 2600", "F 680",
                         "Period(ms) 70", "Letter A", "Repeat E"}));
}

TEST_F(StandardsTest, ToneTablesAndPeriodsOfTheFifteenStandards) {
  // digit is the tone's number from 0 to 15, and line is the exact text expected for it. A tone
  // the standard lacks keeps its line with nothing after the blank, such as "B ", so the later
  // lines do not move.
  struct Case {
    const char *name;
    int digit;
    const char *line;
    int period;
  } cases[] = {
      {"ZVEI1", 0, "0 2400", 70},
      {"ZVEI2", 10, "A 885", 70},
      {"ZVEI3", 11, "B ", 70},
      {"ZVEI3", 15, "F ", 70},
      {"ZVEI3", 14, "E 2400", 70},
      {"PZVEI", 12, "C 2800", 70},
      {"DZVEI", 10, "A 825/885", 70},
      {"PDZVEI", 15, "F ", 70},
      {"PDZVEI", 11, "B 886", 70},
      {"CCIR1", 0, "0 1981", 100},
      {"CCIR2", 0, "0 1981", 70},
      {"PCCIR", 15, "F ", 100},
      {"PCCIR", 10, "A 1050", 100},
      {"EEA", 15, "F 2247", 40},
      {"EURO SIGNAL", 10, "A ", 100},
      {"EURO SIGNAL", 14, "E 1062.9", 100},
      {"EURO SIGNAL", 5, "5 652.0", 100},
      {"NATEL", 9, "9 1477", 70},
      {"MODAT", 13, "D ", 40},
      {"MODAT", 0, "0 637.5", 40},
      {"CCITT", 15, "F 0.0", 70},
      {"EIA", 14, "E 459.0", 33},
  };
  for (const Case &c : cases) {
    const QString name = QString::fromLatin1(c.name);
    const QStringList lines = boxLines(standardToneText(name, kDefaultUserTones));
    // Stops the test before the fixed line numbers below could reach past the end of the list.
    ASSERT_EQ(lines.size(), 21) << c.name;
    EXPECT_EQ(lines[2 + c.digit], QString::fromLatin1(c.line)) << c.name;
    EXPECT_EQ(lines[18], QStringLiteral("Period(ms) %1").arg(c.period)) << c.name;
    // The box and the default-period lookup must agree, since the period is checked through both.
    EXPECT_EQ(defaultTonePeriod(name), c.period) << c.name;
  }
  // Every standard has its name in the lists and a row in the table.
  ASSERT_EQ(kTone5StandardTexts.size(), kTone5StandardCount);
  // The index of a name must lead back to its place in the list. This also catches a name entered
  // twice, as both would give the same index.
  for (int i = 0; i < kTone5StandardCount; ++i)
    EXPECT_EQ(tone5StandardIndex(kTone5StandardTexts[i]), i);
}

TEST_F(StandardsTest, AnyOtherNameShowsTheUserToneSet) {
  std::array<int16, 16> user = kDefaultUserTones;
  // Zero and a value below ten tenths show how small tones are written: ".0" and ".5", with no
  // digit before the point.
  user[1] = 0;
  user[2] = 5;
  // Names are matched exactly: lower case or a trailing blank is enough to miss ZVEI1. The name is
  // still shown as given, above the user tones and the default period of 70.
  for (const char *name : {"zvei1", "ZVEI1 ", "", "User"}) {
    const QStringList lines = boxLines(standardToneText(QString::fromLatin1(name), user));
    ASSERT_EQ(lines.size(), 21) << name;
    EXPECT_EQ(lines[0], QString::fromLatin1(name));
    EXPECT_EQ(lines[2], QStringLiteral("0 2400.0"));
    EXPECT_EQ(lines[3], QStringLiteral("1 .0"));
    EXPECT_EQ(lines[4], QStringLiteral("2 .5"));
    EXPECT_EQ(lines[12], QStringLiteral("A 2800.0"));
    EXPECT_EQ(lines[17], QStringLiteral("F 930.0"));
    EXPECT_EQ(lines[18], QStringLiteral("Period(ms) 70"));
    EXPECT_EQ(defaultTonePeriod(QString::fromLatin1(name)), 70);
  }
}

TEST_F(StandardsTest, MissingCaptionsLeaveTheTableWhole) {
  writeLanguage("[OTHER]\n");
  const QStringList lines = boxLines(standardToneText(QStringLiteral("ZVEI1"), kDefaultUserTones));
  // A missing caption only shortens its line. Were the line dropped, the tones and the period
  // would move from their places.
  ASSERT_EQ(lines.size(), 21);
  EXPECT_EQ(lines[1], QStringLiteral("(Hz)"));
  EXPECT_EQ(lines[18], QStringLiteral("(ms) 70"));
  EXPECT_EQ(lines[19], QStringLiteral(" A"));
  EXPECT_EQ(lines[20], QStringLiteral(" E"));
}

TEST_F(StandardsTest, PauseTimeFollowsThePauseCode) {
  // Index 0 is the pause code "Off", for which a pause time has no use.
  EXPECT_FALSE(pauseTimeEnabled(0));
  for (int index = 1; index <= 4; ++index)
    EXPECT_TRUE(pauseTimeEnabled(index));
}

// ---- Value lists --------------------------------------------------------------

TEST_F(StandardsTest, ValueListsItemsAndValues) {
  struct Case {
    // index is the place in the list and value is what the data store for it; item is the text on
    // show.
    Tone5List list;
    int count, index;
    const char *item;
    int value;
  } cases[] = {
      {Tone5List::Standard, 15, 14, "EIA", 14},
      {Tone5List::DecodeResponse, 3, 2, "Response2", 2},
      {Tone5List::Period, 71, 0, "30", 30},
      {Tone5List::Period, 71, 70, "100", 100},
      {Tone5List::DecodeTime, 251, 5, "0.5", 5},
      {Tone5List::DecodeTime, 251, 250, "25.0", 250},
      {Tone5List::Delay, 255, 0, "10", 1},
      {Tone5List::Delay, 255, 254, "2550", 255},
      {Tone5List::FirstDigitDelay, 255, 254, "2550", 255},
      {Tone5List::ExtraTime, 72, 0, "Off", 0},
      {Tone5List::ExtraTime, 72, 1, "5", 5},
      {Tone5List::ExtraTime, 72, 71, "75", 75},
      {Tone5List::PauseTime, 256, 0, "0", 0},
      {Tone5List::PauseTime, 256, 255, "2550", 255},
      {Tone5List::PauseCode, 5, 0, "Off", 0},
      {Tone5List::PauseCode, 5, 1, "B", 11},
      {Tone5List::PauseCode, 5, 4, "F", 15},
      {Tone5List::Tone5DecodeTime, 201, 200, "2000", 200},
      {Tone5List::PauseDelay, 251, 250, "2500", 250},
  };
  // Index and value often differ. Period adds 30, so index 70 is 100. Delay starts at 1 and shows
  // tens, so index 254 is 255 and reads "2550". ExtraTime goes from Off straight to 5, so index 71
  // is 75. PauseCode goes from Off to 11 and ends with 15 at index 4.
  for (const Case &c : cases) {
    const QStringList items = tone5ListItems(c.list);
    EXPECT_EQ(tone5ListCount(c.list), c.count) << c.item;
    // Guards the access by index in the next check.
    ASSERT_EQ(items.size(), c.count) << c.item;
    EXPECT_EQ(items[c.index], QString::fromLatin1(c.item));
    EXPECT_EQ(tone5ListValue(c.list, c.index), c.value) << c.item;
    EXPECT_EQ(tone5ListIndexOf(c.list, c.value), c.index) << c.item;
  }
  // A value no item stands for shows item 0.
  EXPECT_EQ(tone5ListIndexOf(Tone5List::PauseCode, 14), 0);
  // 10 lies below the first real pause code, 11.
  EXPECT_EQ(tone5ListIndexOf(Tone5List::PauseCode, 10), 0);
  // The delay list has no item for 0; its item 0 stands for 1, so a shown 0 reads "10".
  EXPECT_EQ(tone5ListIndexOf(Tone5List::Delay, 0), 0);
  EXPECT_EQ(tone5ListIndexOf(Tone5List::ExtraTime, 80), 0);
  EXPECT_EQ(tone5ListIndexOf(Tone5List::Tone5DecodeTime, 201), 0);
}

// ---- User-defined tone set ------------------------------------------------------

TEST(UserTones, ShownLeftAndStored) {
  struct Case {
    // typed is the box's text and left is what the box holds after it has been checked.
    const char *typed, *left;
    int stored; // -1: not stored
  } cases[] = {
      {"288.5", "288.5", 2885},    {"3106.0", "3106.0", 31060}, {"288.4", "288.5", 2884},
      {"3106.1", "3106.0", 31061}, {"300", "300", 3000},        {"", "288.5", -1},
      {".", "288.5", -1},          {"1.2.3", "288.5", -1},      {"300.26", "300.26", 3003},
      {"300.25", "300.25", 3002},  {".5", "288.5", 5},          {"5000000", "3106.0", -1},
  };
  for (const Case &c : cases) {
    // The two functions work on the typed text independently. "288.4" is put right to "288.5" in
    // the box, yet 2884 is what the typed text stores; ".5" likewise stores 5. Text that is no
    // number leaves "288.5" and stores nothing.
    const QString typed = QString::fromLatin1(c.typed);
    EXPECT_EQ(validUserToneText(typed), QString::fromLatin1(c.left)) << c.typed;
    // The value is the number times ten, rounded: 300.26 gives 3003, but 300.25, exactly halfway
    // at 3002.5, gives 3002. 5000000 does not fit int16 and gives no value, though the box is
    // still limited to "3106.0".
    const std::optional<int16> stored = userToneValue(typed);
    EXPECT_EQ(stored.has_value(), c.stored >= 0) << c.typed;
    // Cases that store nothing have no value to read.
    if (stored) {
      EXPECT_EQ(*stored, c.stored) << c.typed;
    }
  }
  // The way back from a stored value has one decimal, so 24000 reads "2400.0".
  EXPECT_EQ(userToneText(24000), QStringLiteral("2400.0"));
  EXPECT_EQ(userToneText(8850), QStringLiteral("885.0"));
  EXPECT_EQ(userToneText(9300), QStringLiteral("930.0"));
  EXPECT_EQ(userToneText(3000), QStringLiteral("300.0"));
  EXPECT_EQ(userToneText(5), QStringLiteral(".5"));
  EXPECT_EQ(userToneText(0), QStringLiteral(".0"));
}

} // namespace
