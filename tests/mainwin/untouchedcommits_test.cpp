// Commits that leave the channels as they were: the grid's editors left
// without a change (Enter, Enter, or a click on another cell), the channel
// dialog's OK with nothing changed, the FM editor passed through presets, the
// batch editor's Apply with no item chosen, a cut the last memory channel
// refuses. The data stay byte for byte as they were, the settings' references
// to channels included: new data refer to channel "0", which no data hold,
// and only a channel that goes away or comes re-points them. Exit then closes
// without offering a save.

#include "channel/FrmCHBatch.h"
#include "channel/FrmCHEdit.h"
#include "channel/batchflags.h"
#include "mainwin/channelgrid_format.h"
#include "mainwin/dialoglauncher.h"
#include "tests/mainwin/windowfixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace kt36::mainwin {
namespace {

constexpr int kChannelOneSlot = 2; // default channel "1"
constexpr int kChannelTwoSlot = 3; // default channel "2"
constexpr int kRowWithoutChannel = 12;
constexpr int kPl1Slot = 201;
constexpr int kVfo1Row = 205;
constexpr int kRxCol = 1;
constexpr int kTxCol = 2;
constexpr int kNameCol = 3;

class UntouchedCommitTest : public testing::GridEditTest {
public:
  void SetUp() override {
    GridEditTest::SetUp();
    if (HasFatalFailure())
      return;
    LoadBatchFlags(); // as the start does: the default items
    RegisterProgramDialogs();
    showActive(1400, 800);
  }

  frmMain &window() { return *w; }
  platform::FlexGrid &grid() { return channels(); }
  platform::FlexGrid &fmGrid() { return fm(); }

  void clickCell(int row, int col) { testing::clickCell(grid(), row, col); }
  void doubleClickCell(int row, int col) { testing::doubleClickCell(grid(), row, col); }
  // Enter on the grid opens the current cell's editor; Enter in the editor
  // commits it.
  void enterEnter(int row, int col, platform::TextBox *editor) {
    clickCell(row, col);
    grid().setFocus();
    QTest::keyClick(&grid(), Qt::Key_Return);
    ASSERT_FALSE(editor->isHidden()) << "Enter on the grid opened no editor";
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(editor->isHidden());
  }
  // Opens an editor with a double click and types into it (its text is
  // selected whole, so typing replaces it); Enter commits.
  void typeAndEnter(int row, int col, platform::TextBox *editor, const QString &typed) {
    doubleClickCell(row, col);
    ASSERT_FALSE(editor->isHidden());
    if (typed.isEmpty())
      QTest::keyClick(editor, Qt::Key_Backspace);
    else
      QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(editor->isHidden());
  }

  // The channel dialog of a row's ">>" cell: `work` fills it, then OK.
  void channelDialogOk(int row, std::function<void(FrmCHEdit &)> work) {
    bool shown = false;
    testing::whenShown<FrmCHEdit>(
        [work](FrmCHEdit &dialog) {
          if (work)
            work(dialog);
          dialog.CommandOK->click();
          if (dialog.isVisible()) {
            ADD_FAILURE() << "OK left the dialog open";
            dialog.CommandCancel->click();
          }
        },
        &shown);
    doubleClickCell(row, kChannelDialogColumn);
    ASSERT_TRUE(shown) << "the channel dialog did not open";
  }

  // Edit > Batch; Apply with no item chosen, then Close.
  void batchApplyWithNoItem() {
    bool shown = false;
    testing::whenShown<FrmCHBatch>(
        [](FrmCHBatch &form) {
          QTest::mouseClick(form.CommandFun, Qt::LeftButton); // the item page
          QTest::mouseClick(form.CommandSelNone, Qt::LeftButton);
          QTest::mouseClick(form.CommandFun, Qt::LeftButton);
          QTest::mouseClick(form.CommandApply, Qt::LeftButton);
          QTest::mouseClick(form.CommandClose, Qt::LeftButton);
        },
        &shown);
    w->MnuCHBatch->trigger();
    ASSERT_TRUE(shown) << "Edit > Batch showed no batch editor";
  }

  // Leaves one memory channel, as saved.
  void keepOneMemoryChannel() {
    ASSERT_TRUE(DeleteChannel(kChannelTwoSlot));
    w->ReShowGrid(frmMain::kChannelGrid, kChannelTwoSlot);
    SaveDataSnapshot();
  }
};

struct LeftAsItWasCase {
  const char *name;
  bool oneMemoryChannel; // the second memory channel removed beforehand
  std::function<void(UntouchedCommitTest &)> commit;
  const char *message; // the box the commit shows, "" for none
};

void PrintTo(const LeftAsItWasCase &c, std::ostream *os) {
  *os << c.name;
}

class UntouchedCommitCases : public UntouchedCommitTest,
                             public ::testing::WithParamInterface<LeftAsItWasCase> {};

TEST_P(UntouchedCommitCases, ChangeNoByteAndExitOffersNoSave) {
  const LeftAsItWasCase &c = GetParam();
  if (c.oneMemoryChannel)
    keepOneMemoryChannel();
  ASSERT_EQ(testing::channelReferences(), std::vector<int>(5, 0)) << "new data name channel \"0\"";
  ASSERT_FALSE(ChannelExists(1));
  ASSERT_FALSE(IsDataChanged());
  const DataFileType data = state().WorkingData;
  const ChannelArray channelList = state().ChannelList;

  c.commit(*this);

  EXPECT_EQ(boxes.texts().join(u'|').toStdString(), c.message);
  EXPECT_EQ(testing::channelReferences(), std::vector<int>(5, 0));
  EXPECT_TRUE(state().WorkingData == data) << "the data changed";
  EXPECT_TRUE(state().ChannelList == channelList) << "the channels changed";
  EXPECT_FALSE(IsDataChanged());

  boxes.clear();
  w->mnuFileExit->trigger();
  EXPECT_TRUE(boxes.shown().empty()) << "Exit offered to save edits nobody made";
  EXPECT_FALSE(w->isVisible());
}

using CommitFixture = UntouchedCommitTest;
const char *const kMustRetainOneChannel = "Must retain the one channels!";
const char *const kTextIsNoFrequency = "The text is not a frequency.";

INSTANTIATE_TEST_SUITE_P(
    Paths, UntouchedCommitCases,
    ::testing::Values(
        LeftAsItWasCase{
            "RxEditorEnterEnter", false,
            [](CommitFixture &t) { t.enterEnter(kChannelOneSlot, kRxCol, t.window().TextFreRx); },
            ""},
        LeftAsItWasCase{"RxEditorLeftForAnotherCell", false,
                        [](CommitFixture &t) {
                          t.doubleClickCell(kChannelOneSlot, kRxCol);
                          ASSERT_FALSE(t.window().TextFreRx->isHidden());
                          t.clickCell(kChannelTwoSlot, kNameCol);
                          ASSERT_TRUE(t.window().TextFreRx->isHidden());
                        },
                        ""},
        LeftAsItWasCase{"RxEditorOfARowWithoutChannelEnterEnter", false,
                        [](CommitFixture &t) {
                          t.enterEnter(kRowWithoutChannel, kRxCol, t.window().TextFreRx);
                        },
                        ""},
        LeftAsItWasCase{
            "RxEditorOfVfo1Emptied", false,
            [](CommitFixture &t) { t.typeAndEnter(kVfo1Row, kRxCol, t.window().TextFreRx, {}); },
            ""},
        LeftAsItWasCase{"RxEditorWithAPointAlone", false,
                        [](CommitFixture &t) {
                          t.typeAndEnter(kChannelOneSlot, kRxCol, t.window().TextFreRx,
                                         QStringLiteral("."));
                        },
                        kTextIsNoFrequency},
        LeftAsItWasCase{"RxEditorEmptiedOnTheLastMemoryChannel", true,
                        [](CommitFixture &t) {
                          t.typeAndEnter(kChannelOneSlot, kRxCol, t.window().TextFreRx, {});
                        },
                        kMustRetainOneChannel},
        LeftAsItWasCase{
            "TxEditorEnterEnter", false,
            [](CommitFixture &t) { t.enterEnter(kChannelTwoSlot, kTxCol, t.window().TextFreTx); },
            ""},
        LeftAsItWasCase{
            "NameEditorEnterEnter", false,
            [](CommitFixture &t) { t.enterEnter(kChannelTwoSlot, kNameCol, t.window().TextName); },
            ""},
        LeftAsItWasCase{"ChannelDialogOk", false,
                        [](CommitFixture &t) { t.channelDialogOk(kChannelOneSlot, nullptr); }, ""},
        LeftAsItWasCase{"ChannelDialogOkOnARowWithoutChannel", false,
                        [](CommitFixture &t) { t.channelDialogOk(kRowWithoutChannel, nullptr); },
                        ""},
        LeftAsItWasCase{"ChannelDialogOkWithPl1Emptied", false,
                        [](CommitFixture &t) {
                          t.channelDialogOk(kPl1Slot, [](FrmCHEdit &d) {
                            d.Text1[FrmCHEdit::txtRxFreq]->setText(QString());
                          });
                        },
                        ""},
        LeftAsItWasCase{"ChannelDialogOkEmptyingTheLastMemoryChannel", true,
                        [](CommitFixture &t) {
                          t.channelDialogOk(kChannelOneSlot, [](FrmCHEdit &d) {
                            d.Text1[FrmCHEdit::txtRxFreq]->setText(QString());
                          });
                        },
                        kMustRetainOneChannel},
        LeftAsItWasCase{"EditChannelMenuOk", false,
                        [](CommitFixture &t) {
                          bool shown = false;
                          testing::whenShown<FrmCHEdit>([](FrmCHEdit &d) { d.CommandOK->click(); },
                                                        &shown);
                          t.grid().setCurrentCell(kChannelTwoSlot, kChannelDialogColumn);
                          t.window().mnuEditCH->trigger();
                          ASSERT_TRUE(shown) << "Edit > Channel opened no dialog";
                        },
                        ""},
        LeftAsItWasCase{"FmEditorEnterThroughPresetsAndLeftOpen", false,
                        [](CommitFixture &t) {
                          // Preset 0 (in use), then 1 and 2 (not in use); Exit
                          // commits the editor still open on preset 2.
                          t.window().tvTreeView_NodeClick(QStringLiteral("N3"));
                          t.fmGrid().setCurrentCell(1, 1);
                          emit t.fmGrid().click();
                          ASSERT_FALSE(t.window().Text2->isHidden());
                          QTest::keyClick(t.window().Text2, Qt::Key_Return);
                          QTest::keyClick(t.window().Text2, Qt::Key_Return);
                          ASSERT_EQ(t.window().FmGridLastCell[0], 3);
                        },
                        ""},
        LeftAsItWasCase{"BatchApplyWithNoItem", false,
                        [](CommitFixture &t) { t.batchApplyWithNoItem(); }, ""},
        LeftAsItWasCase{"CutRefusedOnTheLastMemoryChannel", true,
                        [](CommitFixture &t) {
                          t.grid().setCurrentCell(kChannelOneSlot, kRxCol);
                          QTest::keyClick(&t.grid(), Qt::Key_X, Qt::ControlModifier);
                        },
                        kMustRetainOneChannel}),
    [](const ::testing::TestParamInfo<LeftAsItWasCase> &info) {
      return std::string(info.param.name);
    });

// A commit that takes a channel away or adds one re-points every reference
// to no channel at the last channel of slot 203 or lower in list order: "PL2"
// once a channel went, the new channel once one came (it is appended).
struct ChangingCase {
  const char *name;
  std::function<void(UntouchedCommitTest &)> commit;
  int slot;          // the slot whose channel came or went
  bool channelAfter; // it holds a channel afterwards
  int reference;     // every reference afterwards (slot - 1)
};

void PrintTo(const ChangingCase &c, std::ostream *os) {
  *os << c.name;
}

class ChannelSetChangeCases : public UntouchedCommitTest,
                              public ::testing::WithParamInterface<ChangingCase> {};

TEST_P(ChannelSetChangeCases, RepointTheReferences) {
  const ChangingCase &c = GetParam();
  ASSERT_EQ(testing::channelReferences(), std::vector<int>(5, 0));
  c.commit(*this);
  ASSERT_EQ(ChannelExists(c.slot), c.channelAfter);
  EXPECT_EQ(testing::channelReferences(), std::vector<int>(5, c.reference));
  EXPECT_TRUE(boxes.shown().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ChannelSetChangeCases,
    ::testing::Values(ChangingCase{"RxTypedIntoARowWithoutChannel",
                                   [](CommitFixture &t) {
                                     t.typeAndEnter(kRowWithoutChannel, kRxCol,
                                                    t.window().TextFreRx, QStringLiteral("431.5"));
                                   },
                                   kRowWithoutChannel, true, kRowWithoutChannel - 1},
                      ChangingCase{"RxEmptied",
                                   [](CommitFixture &t) {
                                     t.typeAndEnter(kChannelTwoSlot, kRxCol, t.window().TextFreRx,
                                                    {});
                                   },
                                   kChannelTwoSlot, false, kSlotPL2 - 1},
                      ChangingCase{"ChannelDialogOkAddingAChannel",
                                   [](CommitFixture &t) {
                                     t.channelDialogOk(kRowWithoutChannel, [](FrmCHEdit &d) {
                                       d.Text1[FrmCHEdit::txtRxFreq]->setText(
                                           QStringLiteral("431.5"));
                                     });
                                   },
                                   kRowWithoutChannel, true, kRowWithoutChannel - 1},
                      ChangingCase{"ChannelDialogOkRemovingAChannel",
                                   [](CommitFixture &t) {
                                     t.channelDialogOk(kChannelTwoSlot, [](FrmCHEdit &d) {
                                       d.Text1[FrmCHEdit::txtRxFreq]->setText(QString());
                                     });
                                   },
                                   kChannelTwoSlot, false, kSlotPL2 - 1},
                      ChangingCase{"PasteIntoARowWithoutChannel",
                                   [](CommitFixture &t) {
                                     t.grid().setCurrentCell(kChannelOneSlot, kRxCol);
                                     QTest::keyClick(&t.grid(), Qt::Key_C, Qt::ControlModifier);
                                     t.grid().setCurrentCell(kRowWithoutChannel, kRxCol);
                                     QTest::keyClick(&t.grid(), Qt::Key_V, Qt::ControlModifier);
                                   },
                                   kRowWithoutChannel, true, kRowWithoutChannel - 1}),
    [](const ::testing::TestParamInfo<ChangingCase> &info) {
      return std::string(info.param.name);
    });

} // namespace
} // namespace kt36::mainwin
