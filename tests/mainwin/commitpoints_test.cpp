// Text typed into a grid editor and not yet committed reaches the data
// before every command that needs the data complete: the file commands, the
// radio transfers, every dialog from the menus, the toolbar and the channel
// grid, and Exit. Commands that replace the whole data close the editors
// without carrying their text into the new data.

#include "mainwin/channelgrid_format.h"
#include "tests/mainwin/windowfixture.h"

#include <QTest>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace kt36::mainwin {
namespace {

using platform::MsgResult;

using testing::kEditedFmRow;
using testing::kEditedSlot;
using testing::kNameColumn;
using testing::preset;

constexpr int kOtherSlot = 3; // default channel "2"
const char *const kTypedName = "PEND";
const char *const kTypedFm = "95";
const char *const kStoredFm = "00950000";

bool fmTextStored() {
  const FmChannelRecord &p = preset(kEditedFmRow - 1);
  return p.Used == 1 && p.Frequency.raw() == kStoredFm;
}

// What a command finds the pending texts to be, and what it does to the data.
enum Expect : unsigned {
  DialogSees = 1u << 0, // every dialog it opens finds both texts stored
  Saved = 1u << 1,      // the data were written with both texts
  Offered = 1u << 2,    // the save offer came first: the texts made the data changed
  Kept = 1u << 3,       // afterwards the data hold both texts
  Replaced = 1u << 4,   // afterwards new data, which nothing of the editors reaches
};

struct CommitCase {
  const char *name;
  std::function<void(frmMain &)> run;
  std::vector<MsgResult> answers;
  unsigned expect;
};

void PrintTo(const CommitCase &c, std::ostream *os) {
  *os << c.name;
}

// The file a save writes and the file an open reads.
const QString kSavedFile = QStringLiteral("saved.dat");
const QString kOpenedFile = QStringLiteral("other.dat");

class CommitPointTest : public testing::GridEditTest {
protected:
  void SetUp() override {
    GridEditTest::SetUp();
    if (HasFatalFailure())
      return;
    // Every dialog notes whether the typed texts were stored when it opened.
    // A read of the radio and a change of model replace the data, as the
    // real ones do when they succeed.
    for (int i = 0; i < kDialogIdCount; ++i) {
      const auto id = static_cast<DialogId>(i);
      setDialogOpener(id, [this, id](QWidget *) {
        seen.push_back(dialogName(id).toStdString() + (storedNow() ? " stored" : " pending"));
        if (id == DialogId::RadioRead || id == DialogId::FrmModel) {
          ResetToNewData();
          w->ReShowListByData();
          w->ReShowRadioListByData();
        }
      });
    }
    // A file to open; the data stay untitled, so a save asks for a name.
    ASSERT_TRUE(WriteDataFile(dir.file(kOpenedFile)));
    state().UntitledFlag = -1;
    state().DataFilePath = QStringLiteral("new.dat");
    showActive(1200, 800);
  }

  static bool storedNow() {
    const int i = FindChannelIndex(kEditedSlot);
    return i >= 0 &&
           state().ChannelList[static_cast<std::size_t>(i)].Name.asciiText() ==
               QLatin1String(kTypedName) &&
           fmTextStored();
  }

  // Text typed into the FM editor, waiting while the channel grid is shown,
  // and text typed into a channel's name editor, still open.
  void typeIntoBothEditors() {
    w->tvTreeView_NodeClick(QStringLiteral("N3"));
    fm().setCurrentCell(kEditedFmRow, 1);
    emit fm().click();
    ASSERT_FALSE(w->Text2->isHidden());
    QTest::keyClicks(w->Text2, QString::fromLatin1(kTypedFm));
    w->tvTreeView_NodeClick(QStringLiteral("N1"));

    channels().setCurrentCell(kEditedSlot, kNameColumn);
    w->MSFlexGrid1_DblClick(frmMain::kChannelGrid);
    ASSERT_FALSE(w->TextName->isHidden());
    QTest::keyClicks(w->TextName, QString::fromLatin1(kTypedName));

    ASSERT_FALSE(IsDataChanged()) << "nothing is stored while typing";
  }

  // After new data: no editor is open, and entering cells stores nothing of
  // what the editors held.
  void expectNothingCarriedOver() {
    EXPECT_TRUE(w->TextName->isHidden());
    EXPECT_TRUE(w->Text2->isHidden());
    channels().setCurrentCell(kOtherSlot, 4);
    w->tvTreeView_NodeClick(QStringLiteral("N3"));
    for (int row : {kEditedFmRow, kEditedFmRow + 3, 1}) {
      fm().setCurrentCell(row, 1);
      emit fm().click();
    }
    EXPECT_FALSE(fmTextStored());
    EXPECT_FALSE(IsDataChanged());
  }

  bool savedFileHoldsTheName() {
    QFile fre(dir.file(QStringLiteral("saved.fre")));
    return fre.open(QIODevice::ReadOnly) && fre.readAll().contains(kTypedName);
  }

  std::vector<std::string> seen;
};

class CommitPointCommandTest : public CommitPointTest,
                               public ::testing::WithParamInterface<CommitCase> {};

TEST_P(CommitPointCommandTest, PendingTextIsStoredFirst) {
  const CommitCase &c = GetParam();
  fileDialog.answer(dir.file((c.expect & Saved) ? kSavedFile : kOpenedFile));
  typeIntoBothEditors();
  for (MsgResult answer : c.answers)
    boxes.answer(answer);

  c.run(*w);

  if (c.expect & DialogSees) {
    ASSERT_FALSE(seen.empty()) << "no dialog opened";
    for (const std::string &s : seen)
      EXPECT_NE(s.find(" stored"), std::string::npos) << s;
  } else {
    EXPECT_TRUE(seen.empty());
  }
  if (c.expect & Offered) {
    ASSERT_FALSE(boxes.shown().empty());
    EXPECT_EQ(boxes.shown()[0].buttons, platform::MsgButtons::YesNoCancel)
        << boxes.texts().join(u'|').toStdString();
  }
  if (c.expect & Saved) {
    EXPECT_FALSE(IsDataChanged()) << "stored after the data were written";
    EXPECT_TRUE(savedFileHoldsTheName());
  }
  if (c.expect & Kept) {
    EXPECT_TRUE(storedNow());
    EXPECT_TRUE(IsDataChanged());
  }
  if (c.expect & Replaced)
    expectNothingCarriedOver();
}

void menu(QAction *frmMain::*item, frmMain &w) {
  (w.*item)->trigger();
}

std::function<void(frmMain &)> byMenu(QAction *frmMain::*item) {
  return [item](frmMain &w) { menu(item, w); };
}

std::function<void(frmMain &)> byToolbar(const char *key) {
  return [key](frmMain &w) { w.tbToolBar->pressButton(QString::fromLatin1(key)); };
}

using Reply = MsgResult;

INSTANTIATE_TEST_SUITE_P(
    Commands, CommitPointCommandTest,
    ::testing::Values(
        // Files.
        CommitCase{"Save", byMenu(&frmMain::mnuFileSave), {}, Saved},
        CommitCase{"SaveButton", byToolbar("TSaveFile"), {}, Saved},
        CommitCase{"SaveAs", byMenu(&frmMain::mnuFileSaveAs), {}, Saved},
        CommitCase{"NewCancelled", byMenu(&frmMain::mnuFileNew), {Reply::Cancel}, Offered | Kept},
        CommitCase{"New", byMenu(&frmMain::mnuFileNew), {Reply::No, Reply::Ok}, Offered | Replaced},
        CommitCase{"NewButton", byToolbar("TNewFile"), {Reply::No, Reply::Ok}, Offered | Replaced},
        CommitCase{
            "InitialiseCancelled", byMenu(&frmMain::MnuSetInit), {Reply::Cancel}, Offered | Kept},
        CommitCase{"Initialise", byMenu(&frmMain::MnuSetInit), {Reply::No}, Offered | Replaced},
        CommitCase{"OpenCancelled", byMenu(&frmMain::mnuFileOpen), {Reply::Cancel}, Offered | Kept},
        CommitCase{"Open", byMenu(&frmMain::mnuFileOpen), {Reply::No}, Offered | Replaced},
        CommitCase{"OpenButton", byToolbar("TOpenFile"), {Reply::No}, Offered | Replaced},
        CommitCase{"ExitCancelled", byMenu(&frmMain::mnuFileExit), {Reply::Cancel}, Offered | Kept},
        // The radio.
        CommitCase{"Read", byMenu(&frmMain::mnuProRead), {}, DialogSees | Replaced},
        CommitCase{"ReadButton", byToolbar("TCommRead"), {}, DialogSees | Replaced},
        CommitCase{"Write", byMenu(&frmMain::MnuProWrite), {}, DialogSees | Kept},
        CommitCase{"WriteButton", byToolbar("TCommWrite"), {}, DialogSees | Kept},
        CommitCase{"InfoRead", byMenu(&frmMain::MnuEMg), {}, DialogSees | Kept},
        // Dialogs.
        CommitCase{"Model", byMenu(&frmMain::MnuModelInfo), {}, DialogSees | Replaced},
        CommitCase{"Print", byMenu(&frmMain::mnuFilePrint), {}, DialogSees | Kept},
        CommitCase{"Options", byMenu(&frmMain::MnuViewSetMode), {}, DialogSees | Kept},
        CommitCase{"Dtmf", byMenu(&frmMain::MnuViewDTMF), {}, DialogSees | Kept},
        CommitCase{"TwoTone", byMenu(&frmMain::MnuView2Tone), {}, DialogSees | Kept},
        CommitCase{"FiveTone", byMenu(&frmMain::MnuView5Tone), {}, DialogSees | Kept},
        CommitCase{"Scan", byMenu(&frmMain::MnuViewScan), {}, DialogSees | Kept},
        CommitCase{"Alert", byMenu(&frmMain::MnuViewAlert), {}, DialogSees | Kept},
        CommitCase{"CommBook", byMenu(&frmMain::MnuCommBook), {}, DialogSees | Kept},
        CommitCase{"TestData", byMenu(&frmMain::mnuTestData), {}, DialogSees | Kept},
        CommitCase{"Batch", byMenu(&frmMain::MnuCHBatch), {}, DialogSees | Kept},
        CommitCase{"Port", byMenu(&frmMain::MnuSetCom), {}, DialogSees | Kept},
        CommitCase{"PortButton", byToolbar("TCommPort"), {}, DialogSees | Kept},
        CommitCase{"Language", byMenu(&frmMain::MnuSetLanguage), {}, DialogSees | Kept},
        CommitCase{"Password", byMenu(&frmMain::MnuProPassWord), {}, DialogSees | Kept},
        CommitCase{"About", byMenu(&frmMain::MnuHelpAbout), {}, DialogSees | Kept},
        CommitCase{"AboutButton", byToolbar("TAbout"), {}, DialogSees | Kept},
        CommitCase{"ChannelDialogColumn",
                   [](frmMain &w) {
                     w.MSFlexGrid1[frmMain::kChannelGrid]->setCurrentCell(kOtherSlot,
                                                                          kChannelDialogColumn);
                     w.MSFlexGrid1_DblClick(frmMain::kChannelGrid);
                   },
                   {},
                   DialogSees | Kept}),
    [](const ::testing::TestParamInfo<CommitCase> &info) { return std::string(info.param.name); });

TEST_F(CommitPointTest, ExitOffersToSaveWhatWasTypedAndClosesAfterTheSave) {
  typeIntoBothEditors();
  fileDialog.answer(dir.file(kSavedFile));
  boxes.answer(Reply::Yes); // the offer; the data are untitled, so Save As follows
  w->mnuFileExit->trigger();
  EXPECT_EQ(boxes.texts(), QStringList{GetLangMsg(QStringLiteral("9001"))});
  EXPECT_FALSE(w->isVisible());
  EXPECT_FALSE(IsDataChanged());
  EXPECT_TRUE(savedFileHoldsTheName());
  EXPECT_TRUE(fmTextStored());
}

TEST_F(CommitPointTest, TheFmEditorStaysOnItsCellThroughASaveAndStoresNothingTwice) {
  w->tvTreeView_NodeClick(QStringLiteral("N3"));
  fm().setCurrentCell(fm().Rows() - 1, 1); // the FM VFO
  emit fm().click();
  QTest::keyClick(w->Text2, Qt::Key_Backspace);
  w->mnuFileSave->trigger();
  EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("VFO can't be null!")});
  EXPECT_FALSE(w->Text2->isHidden());
  EXPECT_EQ(w->Text2->text(), QStringLiteral("108.0000")) << "the editor shows what is stored";
  EXPECT_EQ(w->Text2->selectedText(), w->Text2->text());

  // Leaving the cell finds nothing more to store or to refuse.
  boxes.clear();
  fm().setCurrentCell(3, 1);
  emit fm().click();
  EXPECT_TRUE(boxes.shown().empty());
  EXPECT_EQ(preset(kFmVfo).Frequency.raw(), "01080000");
}

} // namespace
} // namespace kt36::mainwin
