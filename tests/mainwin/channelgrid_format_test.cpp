// What the channel grid and the FM grid show for a record, without a window.

#include "mainwin/channelgrid_format.h"

#include "core/state.h"
#include "core/tables.h"
#include "platform/msgbox.h"
#include "tests/core/installfolder.h"
#include "tests/testsupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace kt36::mainwin {
namespace {

// Checks the display text made from channel and FM records and the mapping from grid rows to
// records. The cell cases are a table: each one takes the plain record from channel(), changes a
// few fields, formats the whole row with formatChannelRow and compares a single column. The words
// that vary with the language come in through texts(), so the expected strings can be written out
// here. The remaining tests call the row lookup, the FM cell and the caption functions directly.
// Running through the cell and FM checks is one rule: odd stored data is shown, not corrected, and
// no message box appears.
ChannelGridTexts texts() {
  ChannelGridTexts t;
  t.noTone = QStringLiteral("Off");
  t.powerHigh = QStringLiteral("High");
  t.powerLow = QStringLiteral("Low");
  t.relationAnd = QStringLiteral("AND");
  t.relationOr = QStringLiteral("OR");
  t.customTone = QStringLiteral("Custom");
  return t;
}

// The starting point of every cell case: slot 2, named ABC, with a zero offset. The frequency text
// counts in units of 10 Hz, so "043102500" reads as 431.02500 MHz. Changing a value here shifts
// the expected text of each case that leaves that field alone.
ChannelRecord channel() {
  ChannelRecord r;
  r.Slot = 2;
  r.Valid = 1;
  r.RxFreq.assign("043102500");
  r.Offset.assign("000000000");
  r.Name.assign("ABC");
  return r;
}

// One row of the table below. The change runs on a fresh record, so cases can't affect each other.
struct CellCase {
  const char *what;
  std::function<void(ChannelRecord &)> change;
  // Index into the formatted row: 1 receive, 2 transmit, 3 name, 4 step, 5 bandwidth, 6 signal
  // relation, 7 power, 8 decode tone, 9 encode tone, 10 signalling.
  int column;
  const char *expected;
};

// The shipped language texts: a value outside its field's domain shows marked
// ("?9").
class ChannelCellTest : public ::testing::TestWithParam<CellCase> {
protected:
  // Must stay declared ahead of boxes, which is a reference into it; members are initialised in
  // declaration order.
  installtest::InstallFolder install{false};
  platform::ScriptedMessageBox &boxes = install.box;
};

// Found by gtest through its overload lookup when it prints a parameter. Without it a failure
// would list the raw bytes of the struct.
void PrintTo(const CellCase &c, std::ostream *os) {
  *os << c.what;
}

// Two cases may share a description start; the index keeps names unique.
std::string caseName(const ::testing::TestParamInfo<CellCase> &info) {
  // gtest accepts only letters, digits and underscores in a parameter name, so the descriptions,
  // which hold spaces and punctuation, can't be used as they are.
  return testsupport::testNameOf(info.param.what) + '_' + std::to_string(info.index);
}

TEST_P(ChannelCellTest, ShowsTheColumnRule) {
  const CellCase &c = GetParam();
  ChannelRecord record = channel();
  c.change(record);
  // Copied after the change and before formatting, so the later comparison sees only what
  // formatting itself did.
  const ChannelRecord before = record;
  const ChannelRowCells cells = formatChannelRow(record, texts());
  EXPECT_EQ(cells[c.column], QString::fromUtf8(c.expected)) << c.what;
  EXPECT_EQ(record, before) << "display changed the record: " << c.what;
  EXPECT_TRUE(boxes.shown().empty()) << "display stopped at a message: " << c.what;
}

// Shorthand that keeps the one-line cases below readable.
void rx(ChannelRecord &r, const char *text) {
  r.RxFreq.assign(text);
}

// Ordered by column. Numbers outside a field's range appear as "?" and the number, except the
// signal relation, where anything but 1 reads as AND. Frequency text that isn't made of digits
// alone is shown as stored, even when it would parse as a number, such as "1.5" or "1e5".
const CellCase kCellCases[] = {
    {"receive frequency", [](ChannelRecord &) {}, 1, "431.02500"},
    {"empty receive frequency", [](ChannelRecord &r) { rx(r, "FFFFFFFFF"); }, 1, ""},
    {"NUL receive frequency", [](ChannelRecord &r) { r.RxFreq.setNul(); }, 1, ""},
    {"receive text that is no number shows as stored", [](ChannelRecord &r) { rx(r, "12AB"); }, 1,
     "12AB"},
    {"receive number that is no digit text shows as stored", [](ChannelRecord &r) { rx(r, "1.5"); },
     1, "1.5"},
    {"receive number with an exponent shows as stored", [](ChannelRecord &r) { rx(r, "1e5"); }, 1,
     "1e5"},
    {"short receive digit text", [](ChannelRecord &r) { rx(r, "1"); }, 1, "001.00000"},
    {"simplex repeats the receive text", [](ChannelRecord &) {}, 2, "431.02500"},
    {"shift up adds the offset",
     [](ChannelRecord &r) {
       // 145.00000 plus 0.60000 gives 145.60000; direction 2 is up and direction 1 is down.
       rx(r, "014500000");
       r.Offset.assign("000060000");
       r.ShiftDir = 2;
     },
     2, "145.60000"},
    {"shift down subtracts the offset",
     [](ChannelRecord &r) {
       rx(r, "014500000");
       r.Offset.assign("000060000");
       r.ShiftDir = 1;
     },
     2, "144.40000"},
    {"a direction no code holds shows marked",
     [](ChannelRecord &r) {
       // The mark replaces the whole transmit text, since without a known direction there is no
       // frequency to show.
       r.Offset.assign("000060000");
       r.ShiftDir = 7;
     },
     2, "?7"},
    {"shift with an empty receive frequency stays empty",
     [](ChannelRecord &r) {
       // An empty receive frequency isn't taken as zero, which would have shown the bare offset of
       // 0.6 MHz.
       rx(r, "FFFFFFFFF");
       r.Offset.assign("000060000");
       r.ShiftDir = 2;
     },
     2, ""},
    {"shift with a receive text that is no number repeats it",
     [](ChannelRecord &r) {
       rx(r, "1.2.3");
       r.Offset.assign("000060000");
       r.ShiftDir = 1;
     },
     2, "1.2.3"},
    {"shift with a receive number that is no digit text repeats it",
     [](ChannelRecord &r) {
       // "1e5" could be parsed as a number, but no shift is worked out from it; the column repeats
       // the receive text.
       rx(r, "1e5");
       r.Offset.assign("000060000");
       r.ShiftDir = 2;
     },
     2, "1e5"},
    {"shift with an offset number that is no digit text repeats the receive text",
     [](ChannelRecord &r) {
       // Here the receive text is fine and the offset isn't digits only, so the shift is dropped
       // and the receive frequency stands alone.
       r.Offset.assign("0.6");
       r.ShiftDir = 2;
     },
     2, "431.02500"},
    {"shift with a short offset digit text",
     [](ChannelRecord &r) {
       // A lone "1" counts as 1 MHz, not as 10 Hz: 145 + 1 = 146.00000. The short receive text
       // above follows the same reading and shows 001.00000.
       rx(r, "014500000");
       r.Offset.assign("1");
       r.ShiftDir = 2;
     },
     2, "146.00000"},
    {"shift with an offset that is no number repeats the receive text",
     [](ChannelRecord &r) {
       r.Offset.assign("00X060000");
       r.ShiftDir = 2;
     },
     2, "431.02500"},
    {"name", [](ChannelRecord &) {}, 3, "ABC"},
    {"empty name", [](ChannelRecord &r) { r.Name.setNul(); }, 3, ""},
    {"step", [](ChannelRecord &r) { r.StepIndex = 4; }, 4, "12.5K"},
    {"step past the list shows marked", [](ChannelRecord &r) { r.StepIndex = 9; }, 4, "?9"},
    {"negative step shows marked", [](ChannelRecord &r) { r.StepIndex = -1; }, 4, "?-1"},
    {"bandwidth 0", [](ChannelRecord &r) { r.Bandwidth = 0; }, 5, "25K"},
    {"bandwidth 2 is the 20 kHz spacing", [](ChannelRecord &r) { r.Bandwidth = 2; }, 5, "20K"},
    {"bandwidth past the spacings shows marked", [](ChannelRecord &r) { r.Bandwidth = 3; }, 5,
     "?3"},
    {"relation 0", [](ChannelRecord &r) { r.SignalRelation = 0; }, 6, "AND"},
    {"relation 1", [](ChannelRecord &r) { r.SignalRelation = 1; }, 6, "OR"},
    {"relation above 1 counts as 0", [](ChannelRecord &r) { r.SignalRelation = 5; }, 6, "AND"},
    {"negative relation counts as 0", [](ChannelRecord &r) { r.SignalRelation = -2; }, 6, "AND"},
    {"power 0", [](ChannelRecord &r) { r.Power = 0; }, 7, "High"},
    {"power 1", [](ChannelRecord &r) { r.Power = 1; }, 7, "Low"},
    {"power above 1 shows marked", [](ChannelRecord &r) { r.Power = 3; }, 7, "?3"},
    {"negative power shows marked", [](ChannelRecord &r) { r.Power = -1; }, 7, "?-1"},
    {"no decode tone", [](ChannelRecord &r) { r.De_CTC_Type = 0; }, 8, "Off"},
    {"unknown tone type shows marked", [](ChannelRecord &r) { r.De_CTC_Type = 3; }, 8, "?3"},
    {"decode CTCSS",
     [](ChannelRecord &r) {
       r.De_CTC_Type = 1;
       r.De_CTCSS = 13;
     },
     8, "100.0"},
    {"decode custom CTCSS shows the custom entry",
     [](ChannelRecord &r) {
       // Index 51 comes right after 50, which shows 254.1, and stands for the custom entry. From
       // 52 on an index names nothing.
       r.De_CTC_Type = 1;
       r.De_CTCSS = 51;
     },
     8, "Custom"},
    {"CTCSS 52 names no item: marked",
     [](ChannelRecord &r) {
       r.De_CTC_Type = 1;
       r.De_CTCSS = 52;
     },
     8, "?52"},
    {"CTCSS 60: marked",
     [](ChannelRecord &r) {
       r.De_CTC_Type = 1;
       r.De_CTCSS = 60;
     },
     8, "?60"},
    {"negative CTCSS: marked",
     [](ChannelRecord &r) {
       r.De_CTC_Type = 1;
       r.De_CTCSS = -4;
     },
     8, "?-4"},
    {"a CTCSS index the DCS type does not show",
     [](ChannelRecord &r) {
       // Only the field chosen by the tone type is judged. The same 60 is marked under type 1, but
       // under type 2 it has no effect.
       r.De_CTC_Type = 2;
       r.De_CTCSS = 60;
       r.De_CDCSS = 19;
     },
     8, "D023N"},
    {"decode DCS normal",
     [](ChannelRecord &r) {
       r.De_CTC_Type = 2;
       r.De_CDCSS = 19;
     },
     8, "D023N"},
    {"decode DCS inverted",
     [](ChannelRecord &r) {
       r.De_CTC_Type = 2;
       r.De_CDCSS = 19;
       r.De_DcsInvert = 1;
     },
     8, "D023I"},
    {"DCS code above 511: marked",
     [](ChannelRecord &r) {
       r.De_CTC_Type = 2;
       r.De_CDCSS = 600;
     },
     8, "?600"},
    {"negative DCS code: marked",
     [](ChannelRecord &r) {
       r.De_CTC_Type = 2;
       r.De_CDCSS = -5;
     },
     8, "?-5"},
    {"encode side uses the encode fields",
     [](ChannelRecord &r) {
       // 511 is octal 777, the largest code three octal digits can hold. The decode fields stay
       // untouched, so a mix-up of the two sides would show here.
       r.En_CTC_Type = 2;
       r.En_CDCSS = 511;
       r.En_DcsInvert = 1;
     },
     9, "D777I"},
    {"a polarity past its bit: marked",
     [](ChannelRecord &r) {
       // The code itself is valid, yet the bad polarity takes over the whole cell, so "?3" is the
       // polarity and not the code.
       r.En_CTC_Type = 2;
       r.En_CDCSS = 511;
       r.En_DcsInvert = 3;
     },
     9, "?3"},
    {"encode CTCSS",
     [](ChannelRecord &r) {
       r.En_CTC_Type = 1;
       r.En_CTCSS = 50;
     },
     9, "254.1"},
    {"DTMF signalling", [](ChannelRecord &r) { r.OptSignal = 1; }, 10, "DTMF M1"},
    {"DTMF code memory 16",
     [](ChannelRecord &r) {
       // The index counts from 0 and the label from 1, so 15 shows as M16.
       r.OptSignal = 1;
       r.DtmfCodeIndex = 15;
     },
     10, "DTMF M16"},
    {"DTMF code memory past the list: marked",
     [](ChannelRecord &r) {
       r.OptSignal = 1;
       r.DtmfCodeIndex = 40;
     },
     10, "?40"},
    {"signalling past the list: marked", [](ChannelRecord &r) { r.OptSignal = 9; }, 10, "?9"},
    {"2-Tone signalling shows none", [](ChannelRecord &r) { r.OptSignal = 2; }, 10, "Off"},
    {"5-Tone signalling shows none", [](ChannelRecord &r) { r.OptSignal = 3; }, 10, "Off"},
};

INSTANTIATE_TEST_SUITE_P(Cells, ChannelCellTest, ::testing::ValuesIn(kCellCases), caseName);

TEST(ChannelRowRecords, ShowsSlotsTwoTo206OnceEach) {
  ChannelArray list{};
  // Both ends of the shown range, four values just or far outside it, and slot 50 twice, at
  // indexes 6 and 7.
  const int slotNumbers[] = {2, 206, 1, 0, 207, -3, 50, 50};
  for (int i = 0; i < 8; ++i)
    list[i].Slot = static_cast<int16>(slotNumbers[i]);
  // The result is indexed by slot and holds the index of the record in the list, or -1 for a row
  // without one.
  const auto rows = channelRowRecords(list, 8);
  EXPECT_EQ(rows[2], 0);
  EXPECT_EQ(rows[206], 1);
  EXPECT_EQ(rows[1], -1) << "channel 0 is never shown";
  EXPECT_EQ(rows[0], -1);
  EXPECT_EQ(rows[50], 6) << "of two records of a slot the first is shown";
  // Counting the filled rows catches stray entries that the single checks above would miss: only
  // slots 2, 206 and 50 may be filled.
  int shown = 0;
  for (int r : rows)
    shown += r >= 0;
  EXPECT_EQ(shown, 3);

  // The single-row lookup has to agree with the full map, including the first-of-two rule, and
  // must accept a row past the end such as 207.
  EXPECT_EQ(channelRecordForRow(list, 8, 50), 6);
  EXPECT_EQ(channelRecordForRow(list, 8, 1), -1);
  EXPECT_EQ(channelRecordForRow(list, 8, 207), -1);
  EXPECT_EQ(channelRecordForRow(list, 8, 3), -1);
}

TEST(ChannelRowRecords, CountOutsideTheListIsBounded) {
  // Record i holds slot i + 1, so slot 206 sits at index 205 and every lookup has one known
  // answer.
  ChannelArray list{};
  for (int i = 0; i < kMaxChannels; ++i)
    list[i].Slot = static_cast<int16>(i + 1);
  // A count read from a file may be larger than the array or negative. The large one is cut to the
  // array's size, the negative one shows nothing.
  EXPECT_EQ(channelRowRecords(list, 5000)[206], 205);
  EXPECT_EQ(channelRowRecords(list, -4)[2], -1);
  EXPECT_EQ(channelRecordForRow(list, 5000, 206), 205);
  EXPECT_EQ(channelRecordForRow(list, 1, 2), -1) << "only records in use count";
}

TEST(FmCell, ShowsTheFrequencyOfEntriesInUseOnly) {
  installtest::InstallFolder install{false}; // the shipped language texts
  platform::ScriptedMessageBox &boxes = install.box;
  FmChannelRecord e;
  // FM text has eight digits with four decimals, so "01080000" reads as 108.0000, unlike the nine
  // digits and five decimals of a channel.
  e.Frequency.assign("01080000");
  e.Used = 1;
  EXPECT_EQ(formatFmCell(5, e), QStringLiteral("108.0000"));
  e.Used = 0;
  EXPECT_EQ(formatFmCell(5, e), QString());
  // A mark of use the radio's bit cannot hold shows the frequency, marked.
  e.Used = 2;
  EXPECT_EQ(formatFmCell(5, e), QStringLiteral("?108.0000"));
  // The FM VFO has no such bit: its frequency goes to the radio whatever Used
  // holds, so one not marked in use shows it, marked.
  for (int used : {0, 2})
    EXPECT_EQ(formatFmCell(kFmVfo, FmChannelRecord{0, static_cast<int16>(used), e.Frequency}),
              QStringLiteral("?108.0000"));
  // Back to a proper mark of use, so that the blank cell that follows is due to the empty
  // frequency alone.
  e.Used = 1;
  e.Frequency.assign("FFFFFFFF");
  EXPECT_EQ(formatFmCell(5, e), QString());
  EXPECT_EQ(formatFmCell(kFmVfo, FmChannelRecord{0, 0, e.Frequency}), QString());
  // What a damaged file may hold is shown as it stands, without a message.
  for (const char *stored : {"1e999", "9.9", "AB"}) {
    // "1e999" is beyond the range of a double and "9.9" is a number but not digits only; neither
    // may be converted.
    e.Frequency.assign(stored);
    EXPECT_EQ(formatFmCell(5, e), QString::fromLatin1(stored));
  }
  EXPECT_TRUE(boxes.shown().empty());
}

// The first pair of brackets joins model and band plan with a colon, the second the file label and
// the file name.
TEST(MainCaption, NamesProductModelBandPlanAndFile) {
  EXPECT_EQ(mainCaption(QStringLiteral("KT-36"), QStringLiteral("UHF(430 - 432 MHz)"),
                        QStringLiteral("File"), QStringLiteral("new.dat")),
            QStringLiteral("KT_36[KT-36:UHF(430 - 432 MHz)][File:new.dat]"));
}

} // namespace
} // namespace kt36::mainwin
