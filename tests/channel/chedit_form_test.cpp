// The channel dialog over the process-wide data: loaded hidden as printing
// loads it, shown for keys and focus. Records are put into ChannelList
// directly; the grid redraw is recorded through the main window's hook.

#include "channel/FrmCHEdit.h"

#include "core/channels.h"
#include "core/freq.h"
#include "core/langtext.h"
#include "core/state.h"
#include "core/tables.h"
#include "core/uihooks.h"
#include "tests/core/installfolder.h"
#include "tests/testsupport.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>
#include <string>

namespace {

using platform::DropDownList;

using testsupport::itemsOf;

// A choice as the user makes it (mouse or keys): the list's click(true).
void pick(DropDownList *list, int index) {
  list->setCurrentIndex(index);
  // Qt sends activated() only for a choice made by the user, so setting the index alone would not
  // run the dialog's click rules. Emitting it by hand also covers choosing the item that is
  // already current.
  emit list->activated(index);
}

bool shown(const QWidget *w) {
  // isHidden() reports whether the widget itself was hidden. isVisible() would be false for each
  // child of a dialog that has not been shown, which is how many of these tests use it.
  return !w->isHidden();
}

// Chooses the item with a text in the open list part, with the mouse or with
// the arrow keys and Enter, as the user does.
enum class PickBy { Mouse, Keys };
void pickShown(DropDownList *list, const QString &text, PickBy how) {
  const int item = list->findText(text);
  // A fatal assertion in a helper leaves only the helper. The calling test goes on, and its own
  // checks then fail as well.
  ASSERT_GE(item, 0) << text.toStdString();
  list->setFocus();
  list->setDroppedDown(true);
  ASSERT_TRUE(list->isDroppedDown());
  QAbstractItemView *view = list->view();
  if (how == PickBy::Mouse) {
    const QModelIndex index = view->model()->index(item, 0);
    // visualRect() is useful for a click only when the item lies inside the viewport, so a row
    // further down has to be scrolled into view and the scrolling processed first.
    view->scrollTo(index);
    QCoreApplication::processEvents();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
  } else {
    // The distance is read once, before the first key moves the selection. From "9" at index 2 to
    // "0" at index 0 it is -2, which sends two Up keys.
    for (int steps = item - list->ListIndex(); steps != 0; steps += steps > 0 ? -1 : 1)
      QTest::keyClick(view, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(view, Qt::Key_Return);
  }
  QCoreApplication::processEvents();
  // Nothing here closes the list, so this proves that the click or the Enter key did.
  EXPECT_FALSE(list->isDroppedDown());
  EXPECT_EQ(list->Text(), text);
}

// A channel as the grid makes one: 145.5 MHz simplex, no tones.
ChannelRecord plainChannel(int slot, const char *rx = "014550000") {
  ChannelRecord r = EmptyChannelRecord(slot);
  r.Valid = 1;
  r.ScanFlag = 1;
  // Frequencies are stored as nine digits counting 10 Hz: 014550000 is 145.50000 MHz.
  r.RxFreq.assign(rx);
  // A name held as NUL differs from one of six blanks. Tests that compare whole records depend on
  // OK keeping that difference when nothing was edited.
  r.Name.setNul();
  r.En_CTCSS = 20;
  r.De_CTCSS = 20;
  return r;
}

// Every field set to a value the dialog shows and that is not a default.
ChannelRecord fullChannel(int slot) {
  // The values have to agree with each other, or loading would correct some of them and the
  // comparisons of whole records would fail. Reverse stays unset because it excludes TalkAround,
  // and FiveTonePttId because it excludes DtmfPttId.
  ChannelRecord r;
  r.Slot = static_cast<int16>(slot);
  r.Valid = 1;
  r.ScanFlag = 0;
  r.RxFreq.assign("014550000");
  r.Offset.assign("000060000");
  r.ShiftDir = 1;
  r.Name.assign("RPT 1");
  r.StepIndex = 4;
  r.TxInhibit = 1;
  r.Bandwidth = 1;
  r.En_DcsInvert = 1;
  r.En_DcsBit8 = 1;
  r.SignalRelation = 1;
  r.Power = 1;
  r.TalkAround = 1;
  r.De_DcsInvert = 1;
  r.De_DcsBit8 = 1;
  r.Compander = 1;
  r.En_CTC_Type = 2;
  r.De_CTC_Type = 1;
  r.Spare1 = 7;
  r.En_CTCSS = 12;
  r.De_CTCSS = 51;
  r.En_CDCSS = 19;
  r.De_CDCSS = 100;
  // Together with the CTCSS decode type above, DTMF signalling allows all five squelch modes, so
  // the stored mode 3 further down is one that the dialog offers.
  r.OptSignal = 1;
  // These two name entries of the 2-Tone and 5-Tone tables. A test that wants them listed has to
  // mark entries 3 and 4 as in use first.
  r.TwoToneIndex = 3;
  r.FiveToneIndex = 4;
  r.Scrambler = 1;
  r.DtmfPttId = 2;
  r.SquelchMode = 3;
  // In tenths of a hertz, so 885 is 88.5 Hz. It belongs to De_CTCSS 51 above, the list's custom
  // tone item.
  r.CustomCtcss = 885;
  r.Spare2 = 8;
  r.Spare3 = 9;
  r.Spare4 = 10;
  r.PttIdFlag = 1;
  r.DtmfCodeIndex = 5;
  r.ExtraDisplay = 6;
  r.BusyLock = 2;
  r.Spare5 = 11;
  r.PttIdDecode = 1;
  r.PttIdCode.assign("12345");
  return r;
}

class ChEditTest : public ::testing::Test {
protected:
  ChEditTest() {
    // Keeps the grid index and the row of each redraw in order. The tests use the list both to see
    // that OK redrew the edited slot and that a refusal or Cancel redrew nothing.
    ui::hooks().reShowGrid = [this](int index, int row, int) { redrawn.push_back({index, row}); };
  }

  ChannelRecord &add(const ChannelRecord &r) {
    ProgramState &s = state();
    // Records are appended in the order of the calls, whatever their slot numbers. The position in
    // ChannelList therefore says nothing about the slot, and lookups go through FindChannelIndex.
    const auto at = static_cast<std::size_t>(s.WorkingData.ChannelCount);
    s.ChannelList[at] = r;
    s.WorkingData.ChannelCount = static_cast<int16>(at + 1);
    return s.ChannelList[at];
  }
  // Two memory channels, so that one of them may go.
  void addTwoChannels() {
    add(plainChannel(2));
    add(plainChannel(3, "014400000"));
  }
  static const ChannelRecord *channel(int slot) {
    // The result points into the live ChannelList, so it shows what OK has just written. Take a
    // copy to compare with an earlier state, and fetch it again after a channel was cleared.
    const int at = FindChannelIndex(slot);
    return at < 0 ? nullptr : &state().ChannelList[static_cast<std::size_t>(at)];
  }
  static void useBandPlan(int index) {
    // Index and text are changed together, ahead of the parse, so that the two never describe
    // different plans.
    state().BandPlanIndex = static_cast<int16>(index);
    state().BandPlanText = BandPlanTextOf(index);
    ASSERT_TRUE(ParseBandPlan());
  }
  // Fresh data in the current language.
  static void restart() {
    // Tables run many rows inside one test, and each row needs data free of the previous one's
    // channels. The band plan, the DTMF feature and the entries in use are to be set again after
    // this call where a row depends on them.
    resetProgramState();
    setLanguage(kLanguageEnglish);
  }
  // Set this before opening the dialog: the signalling list and the DTMF PTT-ID controls take
  // their state from it as they are loaded.
  static void dtmfFeature(bool on) { state().RadioFeatureFlags[2] = on ? 1 : 0; }

  std::unique_ptr<FrmCHEdit> open(int slot) {
    // The constructor takes no slot, so the dialog learns from CurrentSlot which channel to load.
    // It has to be set first.
    state().CurrentSlot = static_cast<int16>(slot);
    return std::make_unique<FrmCHEdit>();
  }
  // Opens the slot, presses OK and gives the record the slot then has.
  ChannelRecord okUnchanged(int slot) {
    auto form = open(slot);
    form->CommandOK->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    const ChannelRecord *r = channel(slot);
    // Returned by value, so the caller can compare it after the dialog is gone. If the slot has
    // lost its record, a default one is returned and the caller's comparison fails instead of
    // reading through a null pointer.
    return r ? *r : ChannelRecord{};
  }
  QStringList messages() const { return install.box.texts(); }

  installtest::InstallFolder install{false};
  std::vector<std::pair<int, int>> redrawn;
};

// ---- Loading: captions and lists, read by index ----------------------------------------------

TEST_F(ChEditTest, LoadedHiddenItHoldsEveryCaptionAndListPrintingReads) {
  // Slot 50 holds no channel, so what is read below comes from loading the dialog and not from a
  // record.
  auto form = open(50);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), GetLangText(1300));
  EXPECT_EQ(form->Label1[FrmCHEdit::lblRxFreq]->text(), GetLangText(1101));
  EXPECT_EQ(form->Label1[FrmCHEdit::lblName]->text(), GetLangText(1103));
  EXPECT_EQ(form->Label1[FrmCHEdit::lblTxFreq]->text(), GetLangText(1140));
  EXPECT_EQ(form->Label2[FrmCHEdit::lblSignalling]->text(), GetLangText(1110));
  EXPECT_EQ(form->Label2[FrmCHEdit::lblDecodeToneType]->text(),
            QStringLiteral("CTCSS/DCS (Decode)"));
  EXPECT_EQ(form->Label2[FrmCHEdit::lblEncodeToneType]->text(),
            QStringLiteral("CTCSS/DCS (Encode)"));
  const std::pair<int, int> labels[] = {{FrmCHEdit::lblScrambler, 1742},
                                        {FrmCHEdit::lblDtmfPttId, 1743},
                                        {FrmCHEdit::lblFiveTonePttId, 1744},
                                        {FrmCHEdit::lblSquelchMode, 1745},
                                        {FrmCHEdit::lblBusyLock, 1720}};
  for (const auto &[index, id] : labels)
    EXPECT_EQ(form->Label2[index]->text(), GetLangText(id)) << index;
  EXPECT_TRUE(form->Label2[FrmCHEdit::lblAllSquelchModes]->text().isEmpty());
  EXPECT_TRUE(form->Label2[FrmCHEdit::lblSpare]->text().isEmpty());
  EXPECT_EQ(form->Check1->text(), GetLangText(1105));
  EXPECT_EQ(form->Check4[FrmCHEdit::chkReverse]->text(), GetLangText(1207));
  EXPECT_EQ(form->Check4[FrmCHEdit::chkTalkAround]->text(), GetLangText(1114));
  EXPECT_EQ(form->Check5->text(), GetLangText(1746));
  EXPECT_EQ(form->Check6->text(), GetLangText(1111));
  EXPECT_EQ(form->Check2[FrmCHEdit::chkEncodeInverted]->text(), GetLangText(1301));
  EXPECT_EQ(form->Label4->text(), GetLangText(4030));
  EXPECT_EQ(form->CommandOK->text(), GetLangText(101));

  const QString off = GetLangText(1755);
  EXPECT_EQ(itemsOf(form->Combo2), (QStringList{GetLangText(1210), "-", "+"}));
  EXPECT_EQ(itemsOf(form->Combo1[FrmCHEdit::cboStep]), StepTexts());
  EXPECT_EQ(itemsOf(form->Combo1[FrmCHEdit::cboSpacing]), (QStringList{"25KHz", "12.5KHz"}));
  EXPECT_EQ(itemsOf(form->Combo1[FrmCHEdit::cboPower]),
            (QStringList{GetLangText(1204), GetLangText(1205)}));
  EXPECT_EQ(itemsOf(form->Combo1[FrmCHEdit::cboDecodeToneType]),
            (QStringList{GetLangText(1206), "CTCSS", "DCS"}));
  EXPECT_EQ(itemsOf(form->Combo1[FrmCHEdit::cboScrambler]), (QStringList{off, GetLangText(1756)}));
  const QStringList pttId{off, GetLangText(1765), GetLangText(1766), GetLangText(1767)};
  EXPECT_EQ(itemsOf(form->Combo1[FrmCHEdit::cboDtmfPttId]), pttId);
  EXPECT_EQ(itemsOf(form->Combo1[FrmCHEdit::cboFiveTonePttId]), pttId);
  QStringList modes;
  for (int id = 1784; id <= 1788; ++id)
    modes << GetLangText(id);
  EXPECT_EQ(itemsOf(form->Combo1[FrmCHEdit::cboAllSquelchModes]), modes);
  EXPECT_EQ(itemsOf(form->Combo1[FrmCHEdit::cboBusyLock]), (QStringList{off, "Repeater", "Busy"}));
  ASSERT_EQ(form->Combo1[FrmCHEdit::cboExtraDisplay]->ListCount(), 10);
  EXPECT_EQ(form->Combo1[FrmCHEdit::cboExtraDisplay]->List(3), GetLangText(1214));
  EXPECT_EQ(form->Combo1[FrmCHEdit::cboExtraDisplay]->List(9), GetLangText(1220));
  EXPECT_EQ(form->Combo1[FrmCHEdit::cboSpare]->ListCount(), 0);
  EXPECT_EQ(itemsOf(form->Combo5), (QStringList{GetLangText(1206), "DTMF", "2Tone", "5Tone"}));
  EXPECT_EQ(itemsOf(form->Combo1[FrmCHEdit::cboSignalRelation]),
            (QStringList{GetLangText(1202), GetLangText(1203)}));
  for (int i : {FrmCHEdit::cboDecodeCtcss, FrmCHEdit::cboEncodeCtcss}) {
    // 51 standard tones at 0 to 50, followed by the custom tone at 51. The stored tone number is
    // the list index.
    ASSERT_EQ(form->Combo3[i]->ListCount(), 52);
    EXPECT_EQ(form->Combo3[i]->List(0), QStringLiteral("62.5"));
    EXPECT_EQ(form->Combo3[i]->List(50), QStringLiteral("254.1"));
    EXPECT_EQ(form->Combo3[i]->List(51), GetLangText(4031));
  }
  for (int i : {FrmCHEdit::cboDecodeDcs, FrmCHEdit::cboEncodeDcs}) {
    // The position is the code read as octal, 000 to 777, so 023 stands at 19 and the last of the
    // 512 items at 511.
    ASSERT_EQ(form->Combo3[i]->ListCount(), 512);
    EXPECT_EQ(form->Combo3[i]->List(19), QStringLiteral("023"));
    EXPECT_EQ(form->Combo3[i]->List(511), QStringLiteral("777"));
  }
  ASSERT_EQ(form->Combo4[FrmCHEdit::cboDtmfCode]->ListCount(), 16);
  // The codes are numbered from 1 but stored from 0, so a stored 6 shows as M7.
  EXPECT_EQ(form->Combo4[FrmCHEdit::cboDtmfCode]->List(15), QStringLiteral("M16"));
  // The fixed captions of the hidden PTT-ID controls.
  EXPECT_EQ(form->Check3->text(), QStringLiteral("PTT ID"));
  EXPECT_EQ(form->Check7->text(), QStringLiteral("PTTID Decode"));
  EXPECT_EQ(form->Label3->text(), QStringLiteral("PTTID Code"));
  // The twin lists lie over the visible ones.
  EXPECT_EQ(form->Combo3[FrmCHEdit::cboDecodeDcs]->geometry(),
            form->Combo3[FrmCHEdit::cboDecodeCtcss]->geometry());
  EXPECT_EQ(form->Combo3[FrmCHEdit::cboEncodeDcs]->geometry(),
            form->Combo3[FrmCHEdit::cboEncodeCtcss]->geometry());
  EXPECT_EQ(form->Combo4[FrmCHEdit::cboFiveToneEntry]->geometry(),
            form->Combo4[FrmCHEdit::cboDtmfCode]->geometry());
  // Controls the dialog does not offer stay hidden.
  for (QWidget *w : std::initializer_list<QWidget *>{
           form->Combo2, form->Text1[FrmCHEdit::txtOffset], form->Text1[FrmCHEdit::txtSpare1],
           form->Text1[FrmCHEdit::txtSpare2], form->Text2, form->Check3, form->Check5, form->Check7,
           form->Combo1[FrmCHEdit::cboSignalRelation], form->Combo1[FrmCHEdit::cboScrambler],
           form->Combo1[FrmCHEdit::cboFiveTonePttId], form->Combo1[FrmCHEdit::cboAllSquelchModes],
           form->Combo1[FrmCHEdit::cboExtraDisplay], form->Combo1[FrmCHEdit::cboSpare],
           form->Combo5})
    EXPECT_FALSE(shown(w)) << w->objectName().toStdString();
}

TEST_F(ChEditTest, CaptionsFollowTheLanguageAndTheDtmfFeature) {
  setLanguage(kLanguageChinese);
  dtmfFeature(true);
  auto form = open(50);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("信道编辑"));
  EXPECT_EQ(form->Label2[FrmCHEdit::lblSquelchMode]->text(), QStringLiteral("静噪模式"));
  EXPECT_EQ(form->Label2[FrmCHEdit::lblDecodeToneType]->text(), QStringLiteral("亚音频 (解码)"));
  EXPECT_EQ(itemsOf(form->Combo1[FrmCHEdit::cboSignalling]),
            (QStringList{QStringLiteral("关"), "DTMF"}));
  EXPECT_TRUE(shown(form->Combo1[FrmCHEdit::cboDtmfPttId]));
  EXPECT_TRUE(shown(form->Label2[FrmCHEdit::lblDtmfPttId]));

  dtmfFeature(false);
  // The new dialog is built before the assignment destroys the old one, so for a moment both exist
  // over the same data.
  form = open(50);
  EXPECT_EQ(form->Combo1[FrmCHEdit::cboSignalling]->ListCount(), 1);
  EXPECT_FALSE(shown(form->Combo1[FrmCHEdit::cboDtmfPttId]));
  EXPECT_FALSE(shown(form->Label2[FrmCHEdit::lblDtmfPttId]));
}

TEST_F(ChEditTest, TheCodeListsOfferTheEntriesInUse) {
  RadioSettingsType &settings = state().WorkingData.RadioSettings;
  for (auto &entry : settings.TwoToneData.Entries)
    entry.Empty = 1;
  for (auto &entry : settings.Tone5Data.CallList)
    entry.Empty = 1;
  // Taking entries far apart shows that an item's text is the entry's own number and not its place
  // in the list: item 1 of the 5-Tone list is entry 99.
  settings.TwoToneData.Entries[0].Empty = 0;
  settings.TwoToneData.Entries[31].Empty = 0;
  settings.Tone5Data.CallList[7].Empty = 0;
  settings.Tone5Data.CallList[99].Empty = 0;
  auto form = open(50);
  EXPECT_EQ(itemsOf(form->Combo4[FrmCHEdit::cboTwoToneEntry]), (QStringList{"0", "31"}));
  EXPECT_EQ(itemsOf(form->Combo4[FrmCHEdit::cboFiveToneEntry]), (QStringList{"7", "99"}));
}

// ---- Display ------------------------------------------------------------------------------------

TEST_F(ChEditTest, AnEmptySlotOffersOnlyTheReceiveBoxTheToneBoxAndTheButtons) {
  auto form = open(50);
  EXPECT_TRUE(form->Text1[FrmCHEdit::txtRxFreq]->text().isEmpty());
  EXPECT_TRUE(form->Text1[FrmCHEdit::txtTxFreq]->text().isEmpty());
  EXPECT_TRUE(form->Text1[FrmCHEdit::txtRxFreq]->isEnabled());
  EXPECT_TRUE(form->Text3->isEnabled());
  // The custom tone has a default even without a record. It is also what a new channel stores, as
  // 1511 tenths.
  EXPECT_EQ(form->Text3->text(), QStringLiteral("151.1"));
  EXPECT_TRUE(form->CommandOK->isEnabled());
  EXPECT_TRUE(form->CommandCancel->isEnabled());
  for (QWidget *w : std::initializer_list<QWidget *>{
           form->Text1[FrmCHEdit::txtTxFreq], form->Text1[FrmCHEdit::txtName1],
           form->Text1[FrmCHEdit::txtName6], form->Combo1[FrmCHEdit::cboStep],
           form->Combo1[FrmCHEdit::cboSignalling], form->Combo1[FrmCHEdit::cboSquelchMode],
           form->Combo1[FrmCHEdit::cboBusyLock], form->Check1, form->Check4[FrmCHEdit::chkReverse],
           form->Check6, form->Text2, form->Check7})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_EQ(form->Combo1[FrmCHEdit::cboDecodeToneType]->ListIndex(), 0);
  EXPECT_EQ(form->Combo1[FrmCHEdit::cboEncodeToneType]->ListIndex(), 0);
  for (int i = 0; i <= form->Combo3.UBound(); ++i)
    EXPECT_FALSE(shown(form->Combo3[i])) << i;
  EXPECT_EQ(form->Combo1[FrmCHEdit::cboSignalling]->ListIndex(), 0);
  for (int i = 0; i <= form->Combo4.UBound(); ++i)
    EXPECT_FALSE(shown(form->Combo4[i])) << i;
  // With neither a tone nor signalling there is nothing but mode 0 to offer.
  EXPECT_EQ(itemsOf(form->Combo1[FrmCHEdit::cboSquelchMode]), QStringList{GetLangText(1784)});
  EXPECT_EQ(form->Combo1[FrmCHEdit::cboSquelchMode]->ListIndex(), 0);

  // A receive frequency opens the rest; clearing it closes it again.
  form->Text1[FrmCHEdit::txtRxFreq]->setText(QStringLiteral("145"));
  EXPECT_TRUE(form->Combo1[FrmCHEdit::cboStep]->isEnabled());
  EXPECT_TRUE(form->Text1[FrmCHEdit::txtTxFreq]->isEnabled());
  EXPECT_TRUE(form->Text2->isEnabled());
  form->Text1[FrmCHEdit::txtRxFreq]->setText(QString());
  EXPECT_FALSE(form->Combo1[FrmCHEdit::cboStep]->isEnabled());
  EXPECT_TRUE(form->Text1[FrmCHEdit::txtRxFreq]->isEnabled());
}

TEST_F(ChEditTest, TheTransmitBoxFollowsTheShiftDirection) {
  useBandPlan(0);
  const struct {
    int dir;
    const char *tx;
  } cases[] = {{0, "435.02500"}, {1, "430.02500"}, {2, "440.02500"}};
  for (const auto &c : cases) {
    restart();
    // The restart has put the band plan back, so it is chosen again before the 70 cm frequencies
    // below are loaded.
    useBandPlan(0);
    ChannelRecord r = plainChannel(20, "043502500");
    r.Offset.assign("000500000");
    r.ShiftDir = static_cast<int16>(c.dir);
    add(r);
    auto form = open(20);
    EXPECT_EQ(form->Text1[FrmCHEdit::txtRxFreq]->text(), QStringLiteral("435.02500"));
    EXPECT_EQ(form->Text1[FrmCHEdit::txtOffset]->text(), QStringLiteral("5.00000"));
    // Direction 1 subtracts the offset and 2 adds it: 435.025 less 5 is 430.025, plus 5 is
    // 440.025. With direction 0 the stored offset has no effect on the transmit box, though the
    // offset box still shows it.
    EXPECT_EQ(form->Text1[FrmCHEdit::txtTxFreq]->text(), QString::fromLatin1(c.tx)) << c.dir;
    EXPECT_EQ(form->Combo2->ListIndex(), c.dir);
  }
}

TEST_F(ChEditTest, StoredValuesOutsideTheListsShowMarkedAndOkKeepsThem) {
  ChannelRecord r = plainChannel(20);
  r.Name.assign("AB");
  r.Bandwidth = 2;
  r.Power = 2;
  r.ExtraDisplay = 3;
  r.StepIndex = 12;
  r.De_CTC_Type = 5;
  // Equal to the index of a list with nothing selected, so the mark has to come from the stored
  // value and cannot be inferred from the index.
  r.BusyLock = -1;
  r.ShiftDir = 4;
  r.TxInhibit = 2;
  add(r);
  auto form = open(20);
  const QString name[] = {"A", "B", "", "", "", ""};
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(form->Text1[FrmCHEdit::txtName1 + i]->text(), name[i]) << i;
  // No list shows such a value as one of its items: it shows the value as
  // stored, marked, with nothing selected.
  const std::pair<int, const char *> marked[] = {
      {FrmCHEdit::cboStep, "12"},        {FrmCHEdit::cboSpacing, "2"},
      {FrmCHEdit::cboPower, "2"},        {FrmCHEdit::cboDecodeToneType, "5"},
      {FrmCHEdit::cboExtraDisplay, "3"}, {FrmCHEdit::cboBusyLock, "-1"}};
  for (const auto &[i, value] : marked) {
    EXPECT_EQ(form->Combo1[i]->ListIndex(), -1) << i;
    // Message 9429 is a pattern that takes the stored value, so the user sees which value the list
    // could not match.
    EXPECT_EQ(form->Combo1[i]->markedValue(), GetLangText(9429).arg(QLatin1String(value))) << i;
  }
  EXPECT_EQ(form->Combo2->ListIndex(), -1);
  EXPECT_TRUE(form->Combo2->isMarked());
  EXPECT_EQ(form->Check1->checkState(), Qt::PartiallyChecked);
  EXPECT_EQ(form->Check1->Value(), 2);
  // OK with nothing touched keeps every one of them.
  form->CommandOK->click();
  ASSERT_NE(channel(20), nullptr);
  EXPECT_TRUE(*channel(20) == r);

  restart();
  // One above the value that was marked before. It shows text 1214, which is item 3, so for this
  // field the stored value and the list index are not the same number.
  r.ExtraDisplay = 4;
  add(r);
  form = open(20);
  EXPECT_EQ(form->Combo1[FrmCHEdit::cboExtraDisplay]->Text(), GetLangText(1214));
}

TEST_F(ChEditTest, ToneTypesShowTheirListsAtTheStoredTone) {
  ChannelRecord r = plainChannel(20);
  r.De_CTC_Type = 2;
  r.De_CDCSS = 19;
  r.De_DcsInvert = 1;
  r.En_CTC_Type = 1;
  r.En_CTCSS = 51;
  add(r);
  auto form = open(20);
  // The CTCSS and DCS lists of a direction lie on the same spot, so exactly one of them may be
  // shown, and the box for inverted polarity goes with the DCS list alone. Here decode and encode
  // take opposite choices, which also shows that they do not affect each other.
  EXPECT_TRUE(shown(form->Combo3[FrmCHEdit::cboDecodeDcs]));
  EXPECT_EQ(form->Combo3[FrmCHEdit::cboDecodeDcs]->Text(), QStringLiteral("023"));
  EXPECT_TRUE(shown(form->Check2[FrmCHEdit::chkDecodeInverted]));
  EXPECT_TRUE(form->Check2[FrmCHEdit::chkDecodeInverted]->isChecked());
  EXPECT_FALSE(shown(form->Combo3[FrmCHEdit::cboDecodeCtcss]));
  EXPECT_TRUE(shown(form->Combo3[FrmCHEdit::cboEncodeCtcss]));
  EXPECT_EQ(form->Combo3[FrmCHEdit::cboEncodeCtcss]->Text(), GetLangText(4031));
  EXPECT_FALSE(shown(form->Combo3[FrmCHEdit::cboEncodeDcs]));
  EXPECT_FALSE(shown(form->Check2[FrmCHEdit::chkEncodeInverted]));
}

TEST_F(ChEditTest, SignallingTheListDoesNotOfferShowsItsEntryList) {
  // Without the feature the signalling list holds only its "off" item, so the stored DTMF has no
  // item to select. The code list must appear all the same, or the user could not see which code
  // is stored.
  dtmfFeature(false);
  ChannelRecord r = plainChannel(20);
  r.OptSignal = 1;
  r.DtmfCodeIndex = 6;
  add(r);
  auto form = open(20);
  EXPECT_EQ(form->Combo1[FrmCHEdit::cboSignalling]->ListIndex(), -1);
  EXPECT_EQ(form->Combo1[FrmCHEdit::cboSignalling]->markedValue(),
            GetLangText(9429).arg(QStringLiteral("DTMF")));
  EXPECT_TRUE(shown(form->Combo4[FrmCHEdit::cboDtmfCode]));
  EXPECT_EQ(form->Combo4[FrmCHEdit::cboDtmfCode]->Text(), QStringLiteral("M7"));

  // 5-Tone: the list of call-list entries in use, at the stored entry.
  restart();
  state().WorkingData.RadioSettings.Tone5Data.CallList[4].Empty = 0;
  state().WorkingData.RadioSettings.Tone5Data.CallList[9].Empty = 0;
  r.OptSignal = 3;
  r.FiveToneIndex = 9;
  add(r);
  form = open(20);
  EXPECT_EQ(form->Combo1[FrmCHEdit::cboSignalling]->ListIndex(), -1);
  EXPECT_EQ(form->Combo1[FrmCHEdit::cboSignalling]->markedValue(),
            GetLangText(9429).arg(QStringLiteral("5Tone")));
  EXPECT_FALSE(shown(form->Combo4[FrmCHEdit::cboDtmfCode]));
  EXPECT_TRUE(shown(form->Combo4[FrmCHEdit::cboFiveToneEntry]));
  // Entry 9 is the second of two items, which shows that the stored value is looked up by entry
  // number and not used as a list index.
  EXPECT_EQ(form->Combo4[FrmCHEdit::cboFiveToneEntry]->Text(), QStringLiteral("9"));
}

TEST_F(ChEditTest, ReverseAndTalkAroundBothStoredShowTalkAroundOnly) {
  ChannelRecord r = plainChannel(20);
  r.Reverse = 1;
  r.TalkAround = 1;
  add(r);
  auto form = open(20);
  // Loading follows the same exclusion as clicking. When a record holds both flags, talk-around is
  // the one that is shown.
  EXPECT_FALSE(form->Check4[FrmCHEdit::chkReverse]->isChecked());
  EXPECT_TRUE(form->Check4[FrmCHEdit::chkTalkAround]->isChecked());
}

TEST_F(ChEditTest, AStoredFiveTonePttIdResetsTheDtmfPttId) {
  dtmfFeature(true);
  ChannelRecord r = plainChannel(20);
  r.DtmfPttId = 2;
  r.FiveTonePttId = 1;
  add(r);
  auto form = open(20);
  // The two PTT-ID kinds exclude each other as well, and with both stored the 5-Tone one stays.
  // The DTMF list shows its first item, not the stored 2.
  EXPECT_EQ(form->Combo1[FrmCHEdit::cboDtmfPttId]->ListIndex(), 0);
  EXPECT_EQ(form->Combo1[FrmCHEdit::cboFiveTonePttId]->ListIndex(), 1);
}

TEST_F(ChEditTest, PttIdCodeAndDecodeOnlyUpToPL2) {
  for (int slot : {2, 203, 204, 205, 206}) {
    restart();
    add(plainChannel(slot));
    auto form = open(slot);
    // 203 is the last of these slots with the two controls. The step list is checked too, to show
    // that the higher slots are otherwise open for editing.
    const bool offered = slot <= 203;
    EXPECT_EQ(form->Text2->isEnabled(), offered) << slot;
    EXPECT_EQ(form->Check7->isEnabled(), offered) << slot;
    EXPECT_TRUE(form->Combo1[FrmCHEdit::cboStep]->isEnabled()) << slot;
  }
}

TEST_F(ChEditTest, TheCustomToneShowsWithOneDecimal) {
  // The value is kept in tenths, so 625 is 62.5. A zero appears without a digit before the point.
  const std::pair<int, const char *> cases[] = {{625, "62.5"}, {0, ".0"}, {2541, "254.1"}};
  for (const auto &[tenths, text] : cases) {
    restart();
    ChannelRecord r = plainChannel(20);
    r.CustomCtcss = static_cast<int16>(tenths);
    add(r);
    EXPECT_EQ(open(20)->Text3->text(), QString::fromLatin1(text));
  }
}

// ---- The squelch list and the click rules ------------------------------------------------------

class SquelchTest : public ChEditTest {
protected:
  // Picking DTMF is how these tests switch signalling on, and the item exists only with the
  // feature set before loading.
  void SetUp() override { dtmfFeature(true); }
  QStringList offered() const { return itemsOf(form->Combo1[FrmCHEdit::cboSquelchMode]); }
  QString mode(int m) const { return GetLangText(1784 + m); }
  QStringList modes(std::initializer_list<int> list) const {
    QStringList texts;
    for (int m : list)
      texts << mode(m);
    return texts;
  }
  // The modes offered follow from the governing tone type and the signalling: neither gives 0, a
  // tone alone 0 and 1, signalling alone 0 and 2, and both together 0 to 4. The decode type
  // governs unless the channel is reversed; then the encode type does.
  void openWith(int deType, int enType, int signal, int squelch) {
    ChannelRecord r = plainChannel(20);
    r.De_CTC_Type = static_cast<int16>(deType);
    r.En_CTC_Type = static_cast<int16>(enType);
    r.OptSignal = static_cast<int16>(signal);
    r.SquelchMode = static_cast<int16>(squelch);
    add(r);
    form = open(20);
  }
  // As a member of the derived class, the dialog is destroyed before `install` and `redrawn` in
  // the base.
  std::unique_ptr<FrmCHEdit> form;
};

TEST_F(SquelchTest, ReverseHandsTheModesToTheEncodeType) {
  openWith(1, 0, 0, 1);
  EXPECT_EQ(offered(), modes({0, 1}));
  EXPECT_EQ(form->Combo1[FrmCHEdit::cboSquelchMode]->Text(), mode(1));
  // Reversed, the encode type governs. It is none here, so mode 1 drops out. The second click
  // hands control back to the decode tone, and the rebuilt list selects mode 1 again.
  form->Check4[FrmCHEdit::chkReverse]->click();
  EXPECT_EQ(offered(), modes({0}));
  EXPECT_EQ(form->Combo1[FrmCHEdit::cboSquelchMode]->Text(), mode(0));
  form->Check4[FrmCHEdit::chkReverse]->click();
  EXPECT_EQ(offered(), modes({0, 1}));
  EXPECT_EQ(form->Combo1[FrmCHEdit::cboSquelchMode]->Text(), mode(1));
}

TEST_F(SquelchTest, AChosenModeStaysWhileItIsOffered) {
  // Tone and DTMF, mode 4; the encode type changes while reverse is off.
  openWith(1, 0, 1, 4);
  EXPECT_EQ(offered(), modes({0, 1, 2, 3, 4}));
  EXPECT_EQ(form->Combo1[FrmCHEdit::cboSquelchMode]->Text(), mode(4));
  // The encode type has no say while reverse is off, so this choice must not touch the squelch
  // mode.
  pick(form->Combo1[FrmCHEdit::cboEncodeToneType], 2);
  EXPECT_EQ(form->Combo1[FrmCHEdit::cboSquelchMode]->Text(), mode(4));

  // Mode 3 chosen; no signalling offers modes 0 and 1 with 1; DTMF again
  // offers all five with mode 1 still chosen.
  pick(form->Combo1[FrmCHEdit::cboSquelchMode], 3);
  pick(form->Combo1[FrmCHEdit::cboSignalling], 0);
  EXPECT_EQ(offered(), modes({0, 1}));
  EXPECT_EQ(form->Combo1[FrmCHEdit::cboSquelchMode]->Text(), mode(1));
  pick(form->Combo1[FrmCHEdit::cboSignalling], 1);
  EXPECT_EQ(offered(), modes({0, 1, 2, 3, 4}));
  EXPECT_EQ(form->Combo1[FrmCHEdit::cboSquelchMode]->Text(), mode(1));
}

TEST_F(SquelchTest, AModeThatDropsOutIsForgotten) {
  openWith(0, 0, 1, 2);
  EXPECT_EQ(offered(), modes({0, 2}));
  EXPECT_EQ(form->Combo1[FrmCHEdit::cboSquelchMode]->Text(), mode(2));
  pick(form->Combo1[FrmCHEdit::cboSignalling], 0);
  EXPECT_EQ(offered(), modes({0}));
  // Mode 2 is on offer again but is not selected. A mode that once fell out of the list is not
  // remembered, and without a tone the list falls back to mode 0.
  pick(form->Combo1[FrmCHEdit::cboSignalling], 1);
  EXPECT_EQ(offered(), modes({0, 2}));
  EXPECT_EQ(form->Combo1[FrmCHEdit::cboSquelchMode]->Text(), mode(0));
}

TEST_F(SquelchTest, AReversedChannelShowsItsStoredMode) {
  // Encode CTCSS with DTMF on a reversed channel allows mode 3; the decode
  // type (none) would not.
  ChannelRecord r = plainChannel(20);
  r.En_CTC_Type = 1;
  r.OptSignal = 1;
  r.SquelchMode = 3;
  // Reverse has to be taken into account before the stored mode is looked up. Judged by the decode
  // type, the list would offer 0 and 2 only and mode 3 would turn into mode 0.
  r.Reverse = 1;
  add(r);
  form = open(20);
  EXPECT_TRUE(form->Check4[FrmCHEdit::chkReverse]->isChecked());
  EXPECT_EQ(offered(), modes({0, 1, 2, 3, 4}));
  EXPECT_EQ(form->Combo1[FrmCHEdit::cboSquelchMode]->Text(), mode(3));
}

TEST_F(SquelchTest, CarrierChosenOverAToneStaysUntilTheListIsRebuilt) {
  // Mode 0 over a decode tone (the user picked it, or the batch editor set it).
  openWith(1, 0, 0, 0);
  EXPECT_EQ(offered(), modes({0, 1}));
  EXPECT_EQ(form->Combo1[FrmCHEdit::cboSquelchMode]->Text(), mode(0));
  form->CommandOK->click();
  EXPECT_EQ(channel(20)->SquelchMode, 0) << "OK without changes keeps it";

  // A tone choice of the user rebuilds the list as ever: mode 1.
  restart();
  openWith(1, 0, 0, 0);
  // Mode 0 is still on offer after this, yet the rebuild moves to 1. Over a tone, carrier is not
  // kept as a choice when the list is built anew; just loading the record leaves it alone.
  pick(form->Combo1[FrmCHEdit::cboDecodeToneType], 2);
  EXPECT_EQ(form->Combo1[FrmCHEdit::cboSquelchMode]->Text(), mode(1));
}

TEST_F(SquelchTest, ToneTypesShowTheirFirstToneAndSignallingItsFirstMemory) {
  ChannelRecord r = plainChannel(20);
  r.De_CTC_Type = 1;
  r.De_CTCSS = 12;
  r.De_DcsInvert = 1;
  r.DtmfCodeIndex = 9;
  add(r);
  form = open(20);
  EXPECT_EQ(form->Combo3[FrmCHEdit::cboDecodeCtcss]->Text(), QStringLiteral("97.4"));
  // A type chosen by the user starts at the first item with normal polarity; the stored tone and
  // the stored invert flag do not come back. The same holds for going back to CTCSS, which shows
  // 62.5 and not the 97.4 it had at loading.
  pick(form->Combo1[FrmCHEdit::cboDecodeToneType], 2);
  EXPECT_FALSE(shown(form->Combo3[FrmCHEdit::cboDecodeCtcss]));
  EXPECT_TRUE(shown(form->Combo3[FrmCHEdit::cboDecodeDcs]));
  EXPECT_EQ(form->Combo3[FrmCHEdit::cboDecodeDcs]->Text(), QStringLiteral("000"));
  EXPECT_TRUE(shown(form->Check2[FrmCHEdit::chkDecodeInverted]));
  EXPECT_FALSE(form->Check2[FrmCHEdit::chkDecodeInverted]->isChecked());
  pick(form->Combo1[FrmCHEdit::cboDecodeToneType], 1);
  EXPECT_EQ(form->Combo3[FrmCHEdit::cboDecodeCtcss]->Text(), QStringLiteral("62.5"));
  EXPECT_FALSE(shown(form->Check2[FrmCHEdit::chkDecodeInverted]));

  pick(form->Combo1[FrmCHEdit::cboSignalling], 1);
  EXPECT_TRUE(shown(form->Combo4[FrmCHEdit::cboDtmfCode]));
  // The record holds code 9, but choosing the signalling starts at the first one.
  EXPECT_EQ(form->Combo4[FrmCHEdit::cboDtmfCode]->Text(), QStringLiteral("M1"));
  pick(form->Combo1[FrmCHEdit::cboSignalling], 0);
  EXPECT_FALSE(shown(form->Combo4[FrmCHEdit::cboDtmfCode]));
}

TEST_F(SquelchTest, ReverseAndTalkAroundExcludeEachOther) {
  openWith(0, 0, 0, 0);
  form->Check4[FrmCHEdit::chkReverse]->click();
  form->Check4[FrmCHEdit::chkTalkAround]->click();
  EXPECT_EQ(form->Check4[FrmCHEdit::chkReverse]->Value(), 0);
  EXPECT_EQ(form->Check4[FrmCHEdit::chkTalkAround]->Value(), 1);
  form->Check4[FrmCHEdit::chkReverse]->click();
  EXPECT_EQ(form->Check4[FrmCHEdit::chkReverse]->Value(), 1);
  EXPECT_EQ(form->Check4[FrmCHEdit::chkTalkAround]->Value(), 0);
  // Clicking the box that is already checked only clears it. Both may be off, just not both on.
  form->Check4[FrmCHEdit::chkReverse]->click();
  EXPECT_EQ(form->Check4[FrmCHEdit::chkReverse]->Value(), 0);
  EXPECT_EQ(form->Check4[FrmCHEdit::chkTalkAround]->Value(), 0);

  // The PTT-ID kinds likewise.
  form->Combo1[FrmCHEdit::cboFiveTonePttId]->setListIndex(2);
  pick(form->Combo1[FrmCHEdit::cboDtmfPttId], 1);
  EXPECT_EQ(form->Combo1[FrmCHEdit::cboFiveTonePttId]->ListIndex(), 0);
}

// ---- OK: frequencies
// -----------------------------------------------------------------------------

TEST_F(ChEditTest, ReceiveAndTransmitGiveFrequencyDirectionAndOffset) {
  // The offset is the distance between the two frequencies after limiting: 145 less 144.4 is 0.6
  // MHz, or 60000 units. In plan 1, 147 is cut to 146, which leaves 1 MHz upwards. In plan 0, 500
  // stays for receiving while transmitting stops at 480, so 20 MHz downwards is stored. An empty
  // transmit text means simplex.
  const struct {
    int bandPlan;
    const char *rx, *tx;
    const char *rxStored;
    int dir;
    const char *offset;
    bool corrected;
  } cases[] = {
      {1, "145", "144.4", "014500000", 1, "000060000", false},
      {1, "144.4", "145", "014440000", 2, "000060000", false},
      {1, "145.5", "", "014550000", 0, "000000000", false},
      {1, "431.", "431.", "043100000", 0, "000000000", false},
      {1, "145.0013", "", "014500000", 0, "000000000", false},  // off the raster: snapped
      {1, "145.00625", "", "014500625", 0, "000000000", false}, // on the 6.25 kHz raster
      {1, "433", "", "043200000", 0, "000000000", true},        // above the band
      {1, "145", "147", "014500000", 2, "000100000", true},     // transmit above the band
      {0, "500", "", "050000000", 1, "002000000", true},        // receive only above 480
      {0, "435.025", "430.025", "043502500", 1, "000500000", false},
  };
  for (const auto &c : cases) {
    restart();
    useBandPlan(c.bandPlan);
    // The messages are cleared for each row, so that a warning from one row is not taken for the
    // next one's.
    install.box.clear();
    add(plainChannel(2));
    add(plainChannel(3));
    auto form = open(3);
    form->Text1[FrmCHEdit::txtRxFreq]->setText(QString::fromLatin1(c.rx));
    form->Text1[FrmCHEdit::txtTxFreq]->setText(QString::fromLatin1(c.tx));
    form->CommandOK->click();
    const ChannelRecord *r = channel(3);
    ASSERT_NE(r, nullptr) << c.rx;
    EXPECT_EQ(r->RxFreq.text(), c.rxStored) << c.rx << " " << c.tx;
    EXPECT_EQ(r->ShiftDir, c.dir) << c.rx << " " << c.tx;
    EXPECT_EQ(r->Offset.text(), c.offset) << c.rx << " " << c.tx;
    // Only a change made by the band limits is announced. Snapping 145.0013 to the raster happens
    // without a message.
    EXPECT_EQ(messages().contains(GetLangText(2001)), c.corrected) << c.rx << " " << c.tx;
    EXPECT_EQ(form->result(), QDialog::Accepted);
  }
}

TEST_F(ChEditTest, AnEmptiedReceiveBoxClearsAMemoryChannelOnly) {
  addTwoChannels();
  // ChannelA counts from 0, so 2 refers to slot 3. When that slot is cleared the setting has to
  // move on to a channel that exists, slot 2, stored as 1.
  state().WorkingData.RadioSettings.OptionData.ChannelA = 2; // slot 3
  auto form = open(3);
  form->Text1[FrmCHEdit::txtRxFreq]->setText(QString());
  form->CommandOK->click();
  EXPECT_EQ(channel(3), nullptr);
  EXPECT_EQ(state().WorkingData.ChannelCount, 1);
  // The cleared slot is redrawn as well; otherwise the grid would keep showing its old row.
  EXPECT_EQ(redrawn, (std::vector<std::pair<int, int>>{{0, 3}}));
  EXPECT_EQ(state().WorkingData.RadioSettings.OptionData.ChannelA, 1) << "references repaired";

  // The only channel stays, with the list's message; the dialog closes.
  form = open(2);
  // One memory channel has to remain. In contrast to the refusals further down, this one does not
  // hold the dialog open.
  form->Text1[FrmCHEdit::txtRxFreq]->setText(QString());
  form->CommandOK->click();
  EXPECT_NE(channel(2), nullptr);
  EXPECT_EQ(messages(), QStringList{"Must retain the one channels!"});
  EXPECT_EQ(form->result(), QDialog::Accepted);
}

TEST_F(ChEditTest, SpecialChannelsKeepTheirRecordAndVfo2RefusesToGoEmpty) {
  addTwoChannels();
  for (int slot = 201; slot <= 205; ++slot) {
    // A copy, although add() returns a reference. Bound to the reference, the comparison below
    // would set the record against itself.
    const ChannelRecord before = add(plainChannel(slot));
    auto form = open(slot);
    form->Text1[FrmCHEdit::txtRxFreq]->setText(QString());
    form->CommandOK->click();
    ASSERT_NE(channel(slot), nullptr) << slot;
    // For these slots an emptied receive box means no change: the dialog closes as accepted,
    // without a message and without clearing the channel.
    EXPECT_EQ(*channel(slot), before) << slot;
    EXPECT_EQ(form->result(), QDialog::Accepted) << slot;
  }
  EXPECT_TRUE(messages().isEmpty());

  // Empties the list of redraws that the slots above may have caused, so that the last check
  // speaks for slot 206 alone.
  redrawn.clear();
  const ChannelRecord vfo2 = add(plainChannel(206));
  auto form = open(206);
  form->show();
  // Focus is given only in an active window, so the check of focusWidget() below depends on this
  // wait.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  form->Text1[FrmCHEdit::txtRxFreq]->setText(QString());
  // Moves the focus elsewhere first. click() does not take it, so finding it in the receive box
  // afterwards proves that the refusal put it there.
  form->CommandCancel->setFocus();
  form->CommandOK->click();
  EXPECT_EQ(messages(), QStringList{"VFO can't be null!"});
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), form->Text1[FrmCHEdit::txtRxFreq]);
  EXPECT_EQ(*channel(206), vfo2);
  EXPECT_TRUE(redrawn.empty());
}

TEST_F(ChEditTest, AReceiveOrTransmitTextThatIsNoNumberIsRefused) {
  addTwoChannels();
  const ChannelRecord before = *channel(3);
  // The last column is the index of the box that gets the focus, 0 for receive and 10 for
  // transmit. A lone point is refused, whereas a number that ends in one, such as "431.", is
  // accepted.
  const struct {
    const char *rx, *tx;
    int box;
  } cases[] = {{"431.0.25", "", 0}, {".", "", 0}, {"145", "144..5", 10}, {"145", ".", 10}};
  auto form = open(3);
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  // One dialog serves all rows, because each refusal leaves it open. The two texts are therefore
  // set anew for each row.
  for (const auto &c : cases) {
    install.box.clear();
    form->Text1[FrmCHEdit::txtRxFreq]->setText(QString::fromLatin1(c.rx));
    form->Text1[FrmCHEdit::txtTxFreq]->setText(QString::fromLatin1(c.tx));
    form->CommandCancel->setFocus();
    form->CommandOK->click();
    EXPECT_EQ(messages(), QStringList{GetLangText(2023)}) << c.rx << " " << c.tx;
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), form->Text1(c.box)) << c.rx << " " << c.tx;
    EXPECT_EQ(*channel(3), before);
  }
  EXPECT_EQ(state().WorkingData.ChannelCount, 2);
  EXPECT_TRUE(redrawn.empty());
}

// ---- OK: the other fields -----------------------------------------------------------------------

TEST_F(ChEditTest, NameBoxesPttIdCodeAndCustomToneAsStored) {
  // Each box stands for one fixed place in the six-character name, and an empty box gives a blank:
  // A, nothing, B becomes "A B" and three blanks. raw() is compared because text with the blanks
  // trimmed would hide the padding.
  const struct {
    QStringList name;
    const char *stored;
  } names[] = {{{"A", "", "B", "", "", ""}, "A B   "}, {{"", "", "", "", "", ""}, "      "}};
  for (const auto &n : names) {
    restart();
    ChannelRecord r = plainChannel(2);
    r.Name.assign("OLD");
    add(r);
    auto form = open(2);
    for (int i = 0; i < 6; ++i)
      form->Text1[FrmCHEdit::txtName1 + i]->setText(n.name[i]);
    form->CommandOK->click();
    EXPECT_EQ(channel(2)->Name.raw(), n.stored);
  }

  // The code is filled up with zeros on the right to five digits, so "1" is stored as 10000 and
  // not as 00001.
  const std::pair<const char *, const char *> codes[] = {
      {"1", "10000"}, {"", "00000"}, {"12345", "12345"}};
  for (const auto &[typed, stored] : codes) {
    restart();
    add(plainChannel(2));
    auto form = open(2);
    form->Text2->setText(QString::fromLatin1(typed));
    form->CommandOK->click();
    EXPECT_EQ(channel(2)->PttIdCode.raw(), stored) << typed;
  }

  // A tone outside the limits, or none at all, is replaced by 151.1 and not moved to the nearer
  // limit. 62.5 itself is still allowed. The box shows the replacement, and the record gets ten
  // times the number shown.
  const struct {
    const char *typed, *shown;
    int stored;
  } tones[] = {{"50", "151.1", 1511},
               {"300", "151.1", 1511},
               {"88.5", "88.5", 885},
               {"", "151.1", 1511},
               {"62.5", "62.5", 625}};
  for (const auto &t : tones) {
    restart();
    add(plainChannel(2));
    auto form = open(2);
    form->Text3->setText(QString::fromLatin1(t.typed));
    form->CommandOK->click();
    EXPECT_EQ(form->Text3->text(), QString::fromLatin1(t.shown)) << t.typed;
    EXPECT_EQ(channel(2)->CustomCtcss, t.stored) << t.typed;
  }
}

TEST_F(ChEditTest, AnEmptySlotGetsANewChannelAtTheEndAndAChannelKeepsItsPlace) {
  addTwoChannels();
  add(plainChannel(201));
  auto form = open(60);
  form->Text1[FrmCHEdit::txtRxFreq]->setText(QStringLiteral("144.8"));
  form->CommandOK->click();
  ASSERT_EQ(state().WorkingData.ChannelCount, 4);
  // The fourth place, after the special channel 201. A new record goes to the end of the array and
  // is not sorted in by slot.
  const ChannelRecord &added = state().ChannelList[3];
  EXPECT_EQ(added.Slot, 60);
  EXPECT_EQ(added.Valid, 1);
  EXPECT_EQ(added.RxFreq.text(), "014480000");
  EXPECT_EQ(added.Name.raw(), "      ");
  EXPECT_EQ(added.PttIdCode.raw(), "00000");
  EXPECT_EQ(added.CustomCtcss, 1511);
  EXPECT_EQ(added.ScanFlag, 0);
  EXPECT_EQ(added.OptSignal, 0);
  EXPECT_EQ(added.PttIdFlag, 0);
  EXPECT_EQ(added.Spare1, 0);
  EXPECT_EQ(redrawn, (std::vector<std::pair<int, int>>{{0, 60}}));

  form = open(3);
  form->Text1[FrmCHEdit::txtRxFreq]->setText(QStringLiteral("145.25"));
  form->CommandOK->click();
  // An edit overwrites the record where it stands: slot 3 keeps index 1 and the count stays at 4.
  EXPECT_EQ(FindChannelIndex(3), 1);
  EXPECT_EQ(channel(3)->RxFreq.text(), "014525000");
  EXPECT_EQ(state().WorkingData.ChannelCount, 4);
}

TEST_F(ChEditTest, ThreeBoxesOfferNoContextMenuWhileTheDialogIsLoaded) {
  addTwoChannels();
  for (const bool ok : {true, false}) {
    // A fresh dialog for each way of closing. It stays alive after the click, so the boxes can be
    // asked whether their menus are back.
    auto form = open(2);
    for (int box : {FrmCHEdit::txtRxFreq, FrmCHEdit::txtOffset, FrmCHEdit::txtName1})
      EXPECT_FALSE(form->Text1[box]->contextMenuEnabled()) << box;
    for (int box : {FrmCHEdit::txtName2, FrmCHEdit::txtName6, FrmCHEdit::txtTxFreq})
      EXPECT_TRUE(form->Text1[box]->contextMenuEnabled()) << box;
    EXPECT_TRUE(form->Text3->contextMenuEnabled());
    (ok ? form->CommandOK : form->CommandCancel)->click();
    for (int box : {FrmCHEdit::txtRxFreq, FrmCHEdit::txtOffset, FrmCHEdit::txtName1})
      EXPECT_TRUE(form->Text1[box]->contextMenuEnabled())
          << box << (ok ? " after OK" : " after Cancel");
  }
}

TEST_F(ChEditTest, CancelWritesNothing) {
  addTwoChannels();
  const ChannelRecord before = *channel(2);
  auto form = open(2);
  // An emptied receive box would clear slot 2 on OK, as a second channel exists. Cancel has to
  // drop that as well as the edited tone.
  form->Text1[FrmCHEdit::txtRxFreq]->setText(QString());
  form->Text3->setText(QStringLiteral("88.5"));
  form->CommandCancel->click();
  EXPECT_EQ(*channel(2), before);
  EXPECT_EQ(form->result(), QDialog::Rejected);
  EXPECT_TRUE(redrawn.empty());
}

TEST_F(ChEditTest, OkWithoutChangesKeepsEveryByteOfAChannel) {
  state().WorkingData.RadioSettings.TwoToneData.Entries[3].Empty = 0;
  state().WorkingData.RadioSettings.Tone5Data.CallList[4].Empty = 0;
  const struct {
    const char *description;
    bool dtmf;
    void (*change)(ChannelRecord &);
  } cases[] = {
      {"every field set", true, [](ChannelRecord &) {}},
      {"reversed, encode tone governs", true,
       [](ChannelRecord &r) {
         // Mode 3 needs a governing tone. With the channel reversed and no decode tone it is the
         // encode tone that keeps the mode valid. Talk-around is cleared because both flags
         // together would not survive loading.
         r.Reverse = 1;
         r.TalkAround = 0;
         r.De_CTC_Type = 0;
         r.En_CTC_Type = 1;
       }},
      {"DTMF while the feature is off", false, [](ChannelRecord &) {}},
      {"2-Tone", true,
       [](ChannelRecord &r) {
         r.OptSignal = 2;
         r.SquelchMode = 4;
       }},
      {"5-Tone without a tone", true,
       [](ChannelRecord &r) {
         r.OptSignal = 3;
         r.De_CTC_Type = 0;
         // Signalling without a tone offers modes 0 and 2, so fullChannel's mode 3 would be
         // replaced at loading.
         r.SquelchMode = 2;
       }},
      {"20 kHz spacing", true, [](ChannelRecord &r) { r.Bandwidth = 2; }},
      {"carrier over a tone", true,
       [](ChannelRecord &r) {
         r.OptSignal = 0;
         r.SquelchMode = 0;
       }},
      {"transmit above", true,
       [](ChannelRecord &r) {
         r.ShiftDir = 2;
         // With a part of 6.25 kHz, which has to survive the way through text and back: 144.00625
         // plus 0.6 MHz gives 144.60625, and the difference must come out as 0.6 again.
         r.RxFreq.assign("014400625");
       }},
      {"empty name held as a NUL", true, [](ChannelRecord &r) { r.Name.setNul(); }},
      {"special channel", true, [](ChannelRecord &r) { r.Slot = 205; }},
  };
  for (const auto &c : cases) {
    restart();
    // Repeated for each row, since the restart has discarded it. These are the entries that
    // fullChannel refers to.
    state().WorkingData.RadioSettings.TwoToneData.Entries[3].Empty = 0;
    state().WorkingData.RadioSettings.Tone5Data.CallList[4].Empty = 0;
    dtmfFeature(c.dtmf);
    add(plainChannel(2));
    ChannelRecord r = fullChannel(10);
    c.change(r);
    add(r);
    install.box.clear();
    // Compares the complete record, including the spare fields, which the dialog has to carry
    // through unchanged.
    EXPECT_EQ(okUnchanged(r.Slot), r) << c.description;
    EXPECT_TRUE(messages().isEmpty()) << c.description;
  }
}

TEST_F(ChEditTest, SignallingAndSpacingTheListsDoNotOfferGoOnlyWhenTheUserChooses) {
  dtmfFeature(true);
  ChannelRecord r = fullChannel(10);
  r.OptSignal = 3;
  r.SquelchMode = 4;
  r.Bandwidth = 2;
  add(plainChannel(2));
  add(r);
  auto form = open(10);
  // pick() emits the choice, and that is what separates an intended "off" from a list nobody
  // touched. An untouched list would leave the stored 5-Tone as it is.
  pick(form->Combo1[FrmCHEdit::cboSignalling], 0); // "Off", as shown, but chosen
  pick(form->Combo1[FrmCHEdit::cboSpacing], 0);    // "25KHz", as shown, but chosen
  form->CommandOK->click();
  EXPECT_EQ(channel(10)->OptSignal, 0);
  EXPECT_EQ(channel(10)->Bandwidth, 0);
  EXPECT_EQ(channel(10)->SquelchMode, 1) << "the mode shown without signalling";
  EXPECT_EQ(channel(10)->PttIdFlag, 1) << "the flag is not the dialog's";

  restart();
  dtmfFeature(true);
  add(plainChannel(2));
  add(r);
  form = open(10);
  pick(form->Combo1[FrmCHEdit::cboSignalling], 1);
  // The list index is stored directly, so 7 is the item shown as M8.
  form->Combo4[FrmCHEdit::cboDtmfCode]->setListIndex(7);
  form->CommandOK->click();
  EXPECT_EQ(channel(10)->OptSignal, 1);
  EXPECT_EQ(channel(10)->DtmfCodeIndex, 7);
}

TEST_F(ChEditTest, AnEntryPickedInTheEntryListIsStored) {
  // 2-Tone entries 0, 7, 9 and 31 and 5-Tone call-list entries 3 and 99 in use.
  const struct {
    const char *description;
    int signal;
    int stored;
    const char *pick; // nothing: the list is left alone
    PickBy how;
    int twoTone, fiveTone; // what OK stores
  } cases[] = {
      {"2-Tone, picked with the mouse", 2, 9, "31", PickBy::Mouse, 31, 4},
      {"2-Tone, picked with the keys", 2, 9, "0", PickBy::Keys, 0, 4},
      {"5-Tone, picked with the mouse", 3, 3, "99", PickBy::Mouse, 3, 99},
      {"5-Tone, picked with the keys", 3, 99, "3", PickBy::Keys, 3, 3},
      {"2-Tone entry no longer in use, left alone", 2, 5, nullptr, PickBy::Mouse, 5, 4},
  };
  // An entry's number and its place in the list differ: "31" is item 3 of the 2-Tone list, and 31
  // has to be stored. Entry 5 has no item since it is not in use, and it must still be kept when
  // the list is left alone.
  for (const auto &c : cases) {
    restart();
    dtmfFeature(true);
    RadioSettingsType &settings = state().WorkingData.RadioSettings;
    for (auto &entry : settings.TwoToneData.Entries)
      entry.Empty = 1;
    for (auto &call : settings.Tone5Data.CallList)
      call.Empty = 1;
    for (int j : {0, 7, 9, 31})
      settings.TwoToneData.Entries[static_cast<std::size_t>(j)].Empty = 0;
    for (int j : {3, 99})
      settings.Tone5Data.CallList[static_cast<std::size_t>(j)].Empty = 0;
    add(plainChannel(2));
    ChannelRecord r = fullChannel(10);
    r.OptSignal = static_cast<int16>(c.signal);
    r.SquelchMode = 4;
    // The index of the kind not in use keeps its fullChannel value, so a pick that lands in the
    // wrong field shows up below.
    if (c.signal == 2) {
      r.TwoToneIndex = static_cast<int16>(c.stored);
      r.FiveToneIndex = 4;
    } else {
      r.TwoToneIndex = 3;
      r.FiveToneIndex = static_cast<int16>(c.stored);
    }
    add(r);
    auto form = open(10);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    DropDownList *entries =
        form->Combo4[c.signal == 2 ? FrmCHEdit::cboTwoToneEntry : FrmCHEdit::cboFiveToneEntry];
    // A hidden list cannot be opened, so the picking below would fail in a less telling way.
    ASSERT_TRUE(entries->isVisible()) << c.description;
    if (c.pick)
      pickShown(entries, QString::fromLatin1(c.pick), c.how);
    QTest::mouseClick(form->CommandOK, Qt::LeftButton);
    ASSERT_EQ(form->result(), QDialog::Accepted) << c.description;
    EXPECT_EQ(channel(10)->TwoToneIndex, c.twoTone) << c.description;
    EXPECT_EQ(channel(10)->FiveToneIndex, c.fiveTone) << c.description;
    ChannelRecord expected = r;
    expected.TwoToneIndex = static_cast<int16>(c.twoTone);
    expected.FiveToneIndex = static_cast<int16>(c.fiveTone);
    EXPECT_EQ(*channel(10), expected) << c.description << ": nothing else changes";
  }
}

TEST_F(ChEditTest, OkStoresTheSquelchModeShownAndOnlyOneTheChannelsToneAndSignallingAllow) {
  // The list is left alone: with signalling the signalling list cannot
  // show, the squelch list offers what that signalling allows.
  const struct {
    const char *description;
    bool dtmf;
    int signal, deType, enType, reverse, squelch;
    // The numbers behind this list live as long as `cases`, so a copied row must not outlast the
    // table.
    std::initializer_list<int> offered;
    // Where the stored mode is not offered, the replacement depends on the governing tone: mode 1
    // with a tone, mode 0 without. In the reversed rows it is the encode type that decides, so a
    // decode tone of 1 does not help mode 3.
    int stored; // the mode shown and stored
  } cases[] = {
      {"5-Tone, no tone, mode 3", true, 3, 0, 0, 0, 3, {0, 2}, 0},
      {"5-Tone, no tone, mode 2", true, 3, 0, 0, 0, 2, {0, 2}, 2},
      {"2-Tone, no tone, mode 1", true, 2, 0, 0, 0, 1, {0, 2}, 0},
      {"2-Tone, tone, mode 4", true, 2, 1, 0, 0, 4, {0, 1, 2, 3, 4}, 4},
      {"DTMF unoffered, tone, mode 3", false, 1, 2, 0, 0, 3, {0, 1, 2, 3, 4}, 3},
      {"DTMF unoffered, no tone, mode 4", false, 1, 0, 0, 0, 4, {0, 2}, 0},
      {"5-Tone reversed, no encode tone, mode 3", true, 3, 1, 0, 1, 3, {0, 2}, 0},
      {"5-Tone reversed, encode tone, mode 3", true, 3, 0, 1, 1, 3, {0, 1, 2, 3, 4}, 3},
      {"no signalling, tone, mode 2", true, 0, 1, 0, 0, 2, {0, 1}, 1},
  };
  for (const auto &c : cases) {
    restart();
    dtmfFeature(c.dtmf);
    add(plainChannel(2));
    ChannelRecord r = plainChannel(10);
    r.OptSignal = static_cast<int16>(c.signal);
    r.De_CTC_Type = static_cast<int16>(c.deType);
    r.En_CTC_Type = static_cast<int16>(c.enType);
    r.Reverse = static_cast<int16>(c.reverse);
    r.SquelchMode = static_cast<int16>(c.squelch);
    add(r);
    auto form = open(10);
    QStringList offered;
    for (int m : c.offered)
      offered << GetLangText(1784 + m);
    // Joined into one string so that a failure prints both lists in a readable form.
    EXPECT_EQ(itemsOf(form->Combo1[FrmCHEdit::cboSquelchMode]).join(" | ").toStdString(),
              offered.join(" | ").toStdString())
        << c.description;
    EXPECT_EQ(form->Combo1[FrmCHEdit::cboSquelchMode]->Text().toStdString(),
              GetLangText(1784 + c.stored).toStdString())
        << c.description;
    form->CommandOK->click();
    EXPECT_EQ(channel(10)->SquelchMode, c.stored) << c.description;
    ChannelRecord expected = r;
    expected.SquelchMode = static_cast<int16>(c.stored);
    EXPECT_EQ(*channel(10), expected) << c.description << ": nothing else changes";
  }
}

TEST_F(ChEditTest, ValuesOutsideTheListsAreKeptAndNeverStoredAsMinusOne) {
  // Covers values past the end of a list and below its start: tone 60 where the list ends at 51,
  // code -3, and squelch mode 9 where 0 to 4 exist.
  ChannelRecord r = plainChannel(2);
  r.StepIndex = 12;
  r.Power = 2;
  r.De_CTC_Type = 1;
  r.De_CTCSS = 60;
  r.DtmfCodeIndex = -3;
  r.ExtraDisplay = 3;
  r.SquelchMode = 9;
  r.Compander = 2; // a check box keeps a value it cannot show
  add(r);
  add(plainChannel(3));
  // Their lists mark them (nothing selected); OK with nothing touched keeps
  // each as stored.
  EXPECT_EQ(okUnchanged(2), r);
  // An edit of another field keeps them too: the lists store nothing, -1 least
  // of all.
  auto form = open(2);
  form->Text1[FrmCHEdit::txtName1]->setText(QStringLiteral("X"));
  form->CommandOK->click();
  ChannelRecord named = r;
  // The name is the one field that was edited. It changes from NUL to X and five blanks, as the
  // six boxes give it.
  named.Name.assign("X");
  EXPECT_EQ(*channel(2), named);
}

// ---- Keys
// ----------------------------------------------------------------------------------------

class ChEditKeysTest : public ChEditTest {
protected:
  void SetUp() override {
    add(plainChannel(2));
    form = open(2);
    form->show();
    // Keys and focus need an active window. When this fails, GoogleTest skips the test body, so no
    // test types into an inactive dialog.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  static void settle() { QCoreApplication::processEvents(); }
  void type(QWidget *w, const QString &text) {
    for (QChar c : text) {
      // Each character goes to whatever has the focus at that moment, because a name box passes
      // the focus on once it is filled. The given widget serves only when nothing has the focus.
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, c.toLatin1());
      settle();
    }
  }
  std::unique_ptr<FrmCHEdit> form;
};

TEST_F(ChEditKeysTest, TypingANameWalksThroughItsBoxes) {
  form->Text1[FrmCHEdit::txtName1]->setFocus();
  settle();
  // Each accepted character fills one box and moves the focus to the next. The refused tilde must
  // not move it, or C would end up in the fourth box.
  type(form->Text1[FrmCHEdit::txtName1], QStringLiteral("AB~C"));
  EXPECT_EQ(form->Text1[FrmCHEdit::txtName1]->text(), QStringLiteral("A"));
  EXPECT_EQ(form->Text1[FrmCHEdit::txtName2]->text(), QStringLiteral("B"));
  EXPECT_EQ(form->Text1[FrmCHEdit::txtName3]->text(), QStringLiteral("C"))
      << "the tilde is refused";
  EXPECT_EQ(QApplication::focusWidget(), form->Text1[FrmCHEdit::txtName4]);
  // Backspace in an empty box leaves the focus where it is.
  QTest::keyClick(form->Text1[FrmCHEdit::txtName4], Qt::Key_Backspace);
  settle();
  EXPECT_EQ(QApplication::focusWidget(), form->Text1[FrmCHEdit::txtName4]);
  type(form->Text1[FrmCHEdit::txtName4], QStringLiteral("XYZ"));
  EXPECT_EQ(form->Text1[FrmCHEdit::txtName6]->text(), QStringLiteral("Z"));
  EXPECT_EQ(QApplication::focusWidget(), form->Combo1[FrmCHEdit::cboStep])
      << "past the hidden boxes";
}

TEST_F(ChEditKeysTest, FrequencyBoxesTakeDigitsAndThePointOnEveryPath) {
  for (int box : {FrmCHEdit::txtRxFreq, FrmCHEdit::txtTxFreq}) {
    platform::TextBox *b = form->Text1[box];
    b->setFocus();
    settle();
    b->clear();
    // Two ways in are checked, single keys and a text inserted as a whole. Both drop the unwanted
    // characters and keep the rest in order, so "14a5.-5e" gives 145.5 and "1 4x4.8" gives 144.8.
    type(b, QStringLiteral("14a5.-5e"));
    EXPECT_EQ(b->text(), QStringLiteral("145.5")) << box;
    b->clear();
    b->insertFiltered(QStringLiteral("1 4x4.8"));
    EXPECT_EQ(b->text(), QStringLiteral("144.8")) << box;
  }
  form->Text3->setFocus();
  settle();
  form->Text3->clear();
  type(form->Text3, QStringLiteral("8a8.5"));
  EXPECT_EQ(form->Text3->text(), QStringLiteral("88.5"));
}

TEST_F(ChEditTest, TheContextMenusPasteTakesEachBoxsCharacterRule) {
  // Right click, Paste, OK: what the box keeps and what is stored of it.
  using Box = std::function<platform::TextBox *(FrmCHEdit &)>;
  using Stored = std::function<std::string(const ChannelRecord &)>;
  const Box tx = [](FrmCHEdit &f) { return f.Text1[FrmCHEdit::txtTxFreq]; };
  const Box secondName = [](FrmCHEdit &f) { return f.Text1[FrmCHEdit::txtName2]; };
  const Box tone = [](FrmCHEdit &f) { return f.Text3; };
  const Box rx = [](FrmCHEdit &f) { return f.Text1[FrmCHEdit::txtRxFreq]; };
  // Direction and offset in one string, so a single expected text covers both fields. The channel
  // receives on 145.5, so a transmit frequency of 145 gives direction 1 and 50000 units.
  const Stored shift = [](const ChannelRecord &r) {
    return std::to_string(r.ShiftDir) + " " + r.Offset.text();
  };
  const Stored name = [](const ChannelRecord &r) { return r.Name.raw(); };
  const Stored customTone = [](const ChannelRecord &r) { return std::to_string(r.CustomCtcss); };
  const Stored rxFreq = [](const ChannelRecord &r) { return r.RxFreq.text(); };
  const struct {
    const char *what;
    // A function instead of a pointer, since each row opens its own dialog and the box does not
    // exist yet when the table is built.
    Box box;
    QString clipboard;
    const char *kept;
    Stored stored;
    const char *expected;
  } cases[] = {
      // 12 MHz lies below the band: the nearest limit, 144 MHz, with the warning.
      {"transmit without the exponent", tx, QStringLiteral("1e2"), "12", shift, "1 000150000"},
      {"transmit without the minus", tx, QStringLiteral("-145"), "145", shift, "1 000050000"},
      {"transmit without the plus", tx, QStringLiteral("+144.9"), "144.9", shift, "1 000060000"},
      {"transmit without the blank", tx, QStringLiteral(" 145.9"), "145.9", shift, "2 000040000"},
      {"a name box refuses the tilde and Chinese", secondName, QStringLiteral("你~"), "B", name,
       "ABCDEF"},
      {"a name box takes one allowed character", secondName, QStringLiteral("~x你"), "x", name,
       "AxCDEF"},
      {"the custom tone without the exponent", tone, QStringLiteral("1e2"), "151.1", customTone,
       "1511"},
      {"the custom tone without its unit", tone, QStringLiteral("88.5Hz"), "88.5", customTone,
       "885"},
      {"the receive box has no menu", rx, QStringLiteral("1e2"), "145.50000", rxFreq, "014550000"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    useBandPlan(1);
    ChannelRecord r = plainChannel(2);
    r.Name.assign("ABCDEF");
    add(r);
    auto form = open(2);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    platform::TextBox *box = c.box(*form);
    // The selection is why a paste replaces the old text. When no character of the clipboard is
    // allowed, the selected text has to stay: the name box keeps its B.
    box->setFocus(); // as the right button's press gives it: all selected
    QCoreApplication::processEvents();
    const QStringList offered = testsupport::pasteThroughContextMenu(box, c.clipboard);
    // The menu is missing for the receive box and for no other, so its row expects text and record
    // unchanged.
    EXPECT_EQ(offered.isEmpty(), box == form->Text1[FrmCHEdit::txtRxFreq]);
    QTest::mouseClick(form->CommandOK, Qt::LeftButton);
    // Read after OK, because closing may still correct the text. "1e2" pasted into the tone box
    // becomes 12, which is out of range and ends as 151.1.
    EXPECT_EQ(box->text(), QString::fromUtf8(c.kept));
    ASSERT_NE(channel(2), nullptr);
    EXPECT_EQ(c.stored(*channel(2)), c.expected);
  }
}

TEST_F(ChEditKeysTest, EnterMovesOnFromBoxesListsCheckBoxesAndButtons) {
  // Pairs of a control and the one that has to follow it on Enter, one pair for each kind of
  // control.
  const std::pair<QWidget *, QWidget *> steps[] = {
      {form->Text1[FrmCHEdit::txtRxFreq], form->Text1[FrmCHEdit::txtTxFreq]},
      {form->Combo1[FrmCHEdit::cboStep], form->Combo1[FrmCHEdit::cboSpacing]},
      {form->Check6, form->Check4[FrmCHEdit::chkReverse]},
      {form->CommandOK, form->CommandCancel},
  };
  for (const auto &[from, to] : steps) {
    from->setFocus();
    settle();
    QTest::keyClick(from, Qt::Key_Return);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), to) << from->objectName().toStdString();
  }
  EXPECT_EQ(form->Check6->Value(), 1) << "Enter leaves the value";
  EXPECT_TRUE(form->isVisible()) << "Enter on OK does not press it";
  // The record is unchanged although Enter was pressed on OK and Check6 was given the focus:
  // moving on stores nothing.
  EXPECT_EQ(*channel(2), plainChannel(2));
}

TEST_F(ChEditKeysTest, LeavingTheToneBoxPutsTheToneInRange) {
  form->Text3->setFocus();
  settle();
  form->Text3->clear();
  type(form->Text3, QStringLiteral("50"));
  // The tone is corrected as soon as the box loses the focus, before OK is pressed, so the user
  // sees the value that will be stored.
  QTest::keyClick(form->Text3, Qt::Key_Tab);
  settle();
  EXPECT_EQ(form->Text3->text(), QStringLiteral("151.1"));
}

} // namespace
