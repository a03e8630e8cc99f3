// The file commands against real data files: the questions of New,
// Initialise, Open, Save, Save As and Exit in their order, what each answer
// leads to, and the files and data afterwards, including refused files and
// saves that fail.

#include "tests/mainwin/windowfixture.h"

#include "core/FrmModel.h"

#include <QFileInfo>

#include <cerrno>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <string>

namespace kt36::mainwin {
namespace {

using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;

// Why a data file cannot have a name the save gives its own files.
const QString kOwnNameRefused = QStringLiteral(
    "A data file cannot have this name: the files a save writes beside the data file end in "
    ".new, .journal or .journal.stale, and a data file of such a name would be taken for one "
    "of them. Choose a name ending in .dat.");
// What to do with something that stands where the save keeps a file of its own.
const QString kOwnNameInTheWay =
    QStringLiteral("The program keeps a file of its own under this name while it saves. Move "
                   "what stands there out of the folder, then try again.");
// The reason given for a folder under such a name, and what to do.
const QString kInTheWay = systemErrorText(EISDIR) + "\r\n" + kOwnNameInTheWay;

// The boxes the file commands show.
enum class Box { Offer, AllCleared, FreqCleared, Modified, Overwrite, FileError };

// The data before the command: data.dat as loaded, or edited since; untitled
// data have no file of their own; data.dat cannot be written again.
enum class Start { Unchanged, UnchangedUntitled, Changed, ChangedUntitled, ChangedUnwritable };

bool isChanged(Start s) {
  return s == Start::Changed || s == Start::ChangedUntitled || s == Start::ChangedUnwritable;
}

class FileCommandTest : public testing::WindowFixture {
protected:
  QString nameOf(int slot) {
    const int i = FindChannelIndex(slot);
    return i < 0 ? QString() : QString::fromLatin1(state().ChannelList[i].Name.text()).trimmed();
  }

  // Two files: "other.dat" with channel 41 "OTHER", and "data.dat" with
  // channel 40 "FILE", which the data are then titled after and equal to.
  void writeFiles() {
    ASSERT_TRUE(NewChannelAt(41, QStringLiteral("145.5")));
    channelOf(41).Name.assign("OTHER");
    ASSERT_TRUE(WriteDataFile(dir.file(QStringLiteral("other.dat"))));
    ASSERT_TRUE(DeleteChannel(41));
    ASSERT_TRUE(NewChannelAt(40, QStringLiteral("431.5")));
    channelOf(40).Name.assign("FILE");
    ASSERT_TRUE(WriteDataFile(dir.file(QStringLiteral("data.dat"))));
    ASSERT_EQ(QFileInfo(dir.file(QStringLiteral("data.dat"))).size(), kDatFileSize);
  }

  frmMain &prepare(Start start) {
    writeFiles();
    if (start == Start::UnchangedUntitled || start == Start::ChangedUntitled)
      makeUntitled();
    frmMain &win = load();
    if (isChanged(start))
      edit();
    if (start == Start::ChangedUnwritable)
      blockChannelFile();
    return win;
  }

  void makeUntitled() {
    state().UntitledFlag = -1;
    state().DataFilePath = QStringLiteral("new.dat");
  }

  void edit() {
    channelOf(40).Name.assign("EDIT");
    ASSERT_TRUE(IsDataChanged());
  }

  // A folder where the channel file goes makes every save to data.dat fail.
  void blockChannelFile() {
    ASSERT_TRUE(QFile::remove(dir.file(QStringLiteral("data.fre"))));
    ASSERT_TRUE(QDir().mkdir(dir.file(QStringLiteral("data.fre"))));
  }

  // The channel file beside a data file holds the edited name.
  bool fileHoldsEdit(const char *name) {
    QFile fre(companionPath(dir.file(QString::fromLatin1(name)), QStringLiteral("fre")));
    return fre.open(QIODevice::ReadOnly) && fre.readAll().contains("EDIT");
  }

  void expectBoxes(const std::vector<Box> &expected, const QString &fileName = "data.dat") {
    const auto &shown = boxes.shown();
    ASSERT_EQ(shown.size(), expected.size()) << boxes.texts().join(" | ").toStdString();
    for (std::size_t i = 0; i < expected.size(); ++i) {
      QString text;
      MsgButtons buttons = MsgButtons::Ok;
      MsgIcon icon = MsgIcon::None;
      switch (expected[i]) {
      case Box::Offer:
        text = GetLangMsg(QStringLiteral("9001"));
        buttons = MsgButtons::YesNoCancel;
        icon = MsgIcon::Exclamation;
        break;
      case Box::AllCleared:
        text = QStringLiteral("All data will be cleared.");
        buttons = MsgButtons::OkCancel;
        icon = MsgIcon::Exclamation;
        break;
      case Box::FreqCleared:
        text = QStringLiteral("Frequency data will be cleared.");
        buttons = MsgButtons::OkCancel;
        icon = MsgIcon::Exclamation;
        break;
      case Box::Modified:
        text = QStringLiteral("File has been modify,save it now?");
        buttons = MsgButtons::YesNoCancel;
        icon = MsgIcon::Exclamation;
        break;
      case Box::Overwrite:
        text = u'"' + fileName + QStringLiteral("\"file will be Overwrite,Continue?");
        buttons = MsgButtons::OkCancel;
        icon = MsgIcon::Question;
        break;
      case Box::FileError:
        // The file that stands in the way and why (the channel file is a
        // folder wherever a save fails here).
        text = "file error.\r\n" + dir.file(QStringLiteral("data.fre")) + ": Is a directory";
        break;
      }
      EXPECT_EQ(shown[i].text, text) << "box " << i;
      EXPECT_EQ(shown[i].buttons, buttons) << "box " << i;
      EXPECT_EQ(shown[i].icon, icon) << "box " << i;
      EXPECT_EQ(shown[i].title, expected[i] == Box::FreqCleared ? QStringLiteral("Warning")
                                                                : QStringLiteral("KT_36"));
    }
  }

  int dialogsAsked(bool save) {
    int n = 0;
    for (const auto &a : fileDialog.asked)
      n += a.save == save;
    return n;
  }
};

// ---- New and Initialise ------------------------------------------------------------------

using R = MsgResult;

struct NewCase {
  const char *name;
  bool initialise; // Initialise rather than New
  Start start;
  std::vector<MsgResult> answers;
  std::optional<const char *> saveAs; // the save dialog's answer, when it is asked
  std::vector<Box> boxes;
  bool reset;
  const char *savedTo; // the file that received the edit, or nullptr
};

class NewCommandTest : public FileCommandTest, public ::testing::WithParamInterface<NewCase> {};

TEST_P(NewCommandTest, AsksInOrderAndResetsOnlyWhenAllowed) {
  const NewCase &c = GetParam();
  frmMain &win = prepare(c.start);
  for (MsgResult r : c.answers)
    boxes.answer(r);
  if (c.saveAs)
    fileDialog.answer(dir.file(QString::fromLatin1(*c.saveAs)));

  if (c.initialise)
    win.MnuSetInit_Click();
  else
    win.mnuFileNew_Click();

  expectBoxes(c.boxes);
  EXPECT_EQ(state().InitModeFlag, 0);
  EXPECT_EQ(fileHoldsEdit("data.dat"), c.savedTo && std::string(c.savedTo) == "data.dat");
  EXPECT_EQ(fileHoldsEdit("saved.dat"), c.savedTo && std::string(c.savedTo) == "saved.dat");
  if (c.reset) {
    EXPECT_EQ(FindChannelIndex(40), -1);
    EXPECT_EQ(state().DataFilePath, QStringLiteral("new.dat"));
    EXPECT_NE(state().UntitledFlag, 0);
    EXPECT_FALSE(IsDataChanged());
    EXPECT_TRUE(channels().TextMatrix(40, 3).isEmpty());
    EXPECT_TRUE(win.windowTitle().endsWith(QStringLiteral(":new.dat]")));
  } else {
    EXPECT_EQ(nameOf(40), isChanged(c.start) ? QStringLiteral("EDIT") : QStringLiteral("FILE"));
    EXPECT_EQ(IsDataChanged(), isChanged(c.start) && !c.savedTo)
        << "a save that failed leaves the data changed";
  }
}

constexpr bool kNew = false;
constexpr bool kInitialise = true;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Answers, NewCommandTest,
    ::testing::Values(
        NewCase{"UnchangedNewOnlyConfirmsTheClear", kNew, Start::Unchanged, {R::Ok}, {},
                {Box::AllCleared}, true, nullptr},
        NewCase{"UnchangedNewCancelledKeepsTheData", kNew, Start::Unchanged, {R::Cancel}, {},
                {Box::AllCleared}, false, nullptr},
        NewCase{"CancelAtTheSaveOfferEndsNew", kNew, Start::Changed, {R::Cancel}, {},
                {Box::Offer}, false, nullptr},
        NewCase{"NoClearsWithoutSaving", kNew, Start::Changed, {R::No, R::Ok}, {},
                {Box::Offer, Box::AllCleared}, true, nullptr},
        NewCase{"YesSavesThenClears", kNew, Start::Changed, {R::Yes, R::Ok, R::Ok}, {},
                {Box::Offer, Box::Overwrite, Box::AllCleared}, true, "data.dat"},
        NewCase{"SavedButClearCancelledKeepsTheSavedData", kNew, Start::Changed,
                {R::Yes, R::Ok, R::Cancel}, {},
                {Box::Offer, Box::Overwrite, Box::AllCleared}, false, "data.dat"},
        NewCase{"OverwriteDeclinedEndsNew", kNew, Start::Changed, {R::Yes, R::Cancel}, {},
                {Box::Offer, Box::Overwrite}, false, nullptr},
        NewCase{"UntitledSaveDialogCancelledEndsNew", kNew, Start::ChangedUntitled, {R::Yes}, {},
                {Box::Offer}, false, nullptr},
        NewCase{"UntitledSavedAsThenCleared", kNew, Start::ChangedUntitled, {R::Yes, R::Ok},
                "saved.dat", {Box::Offer, Box::AllCleared}, true, "saved.dat"},
        NewCase{"WriteFailureEndsNew", kNew, Start::ChangedUnwritable, {R::Yes, R::Ok}, {},
                {Box::Offer, Box::Overwrite, Box::FileError}, false, nullptr},
        NewCase{"UnchangedInitialiseAsksNothing", kInitialise, Start::Unchanged, {}, {},
                {}, true, nullptr},
        NewCase{"InitialiseNoResetsWithoutConfirming", kInitialise, Start::Changed, {R::No}, {},
                {Box::Offer}, true, nullptr},
        NewCase{"InitialiseCancelEnds", kInitialise, Start::Changed, {R::Cancel}, {},
                {Box::Offer}, false, nullptr},
        NewCase{"InitialiseYesSavesThenResets", kInitialise, Start::Changed, {R::Yes, R::Ok}, {},
                {Box::Offer, Box::Overwrite}, true, "data.dat"},
        NewCase{"InitialiseWriteFailureEnds", kInitialise, Start::ChangedUnwritable,
                {R::Yes, R::Ok}, {}, {Box::Offer, Box::Overwrite, Box::FileError}, false, nullptr}),
    [](const ::testing::TestParamInfo<NewCase> &info) { return std::string(info.param.name); });
// clang-format on

// ---- Another band plan in the model dialog ------------------------------------------------

struct BandPlanCase {
  const char *name;
  Start start;
  std::vector<MsgResult> answers;
  std::optional<const char *> saveAs; // the save dialog's answer, when it is asked
  std::vector<Box> boxes;
  bool reset;
  const char *savedTo; // the file that received the edit, or nullptr
};

class BandPlanChangeTest : public FileCommandTest,
                           public ::testing::WithParamInterface<BandPlanCase> {};

// Another band plan throws the data away as New does: changed data are
// offered for saving first, and only then does the warning come.
TEST_P(BandPlanChangeTest, OffersToSaveChangedDataBeforeTheyAreCleared) {
  const BandPlanCase &c = GetParam();
  RegisterProgramDialogs();
  frmMain &win = prepare(c.start);
  win.show();
  const int planBefore = state().BandPlanIndex;
  const int otherPlan = 1 - planBefore;
  for (MsgResult r : c.answers)
    boxes.answer(r);
  if (c.saveAs)
    fileDialog.answer(dir.file(QString::fromLatin1(*c.saveAs)));

  bool seen = false;
  testing::whenShown<FrmModel>(
      [otherPlan](FrmModel &form) {
        form.Combo1[FrmModel::cboBandPlan]->setListIndex(otherPlan);
        form.CommandOK->click();
      },
      &seen);
  win.MnuModelInfo->trigger();
  ASSERT_TRUE(seen);

  expectBoxes(c.boxes);
  EXPECT_EQ(fileHoldsEdit("data.dat"), c.savedTo && std::string(c.savedTo) == "data.dat");
  EXPECT_EQ(fileHoldsEdit("saved.dat"), c.savedTo && std::string(c.savedTo) == "saved.dat");
  if (c.reset) {
    EXPECT_EQ(state().BandPlanIndex, otherPlan);
    EXPECT_EQ(FindChannelIndex(40), -1);
    EXPECT_EQ(state().DataFilePath, QStringLiteral("new.dat"));
    EXPECT_FALSE(IsDataChanged());
    EXPECT_TRUE(win.windowTitle().endsWith(QStringLiteral(":new.dat]")));
  } else {
    EXPECT_EQ(state().BandPlanIndex, planBefore);
    EXPECT_EQ(nameOf(40), isChanged(c.start) ? QStringLiteral("EDIT") : QStringLiteral("FILE"));
    EXPECT_EQ(IsDataChanged(), isChanged(c.start) && !c.savedTo);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Answers, BandPlanChangeTest,
    ::testing::Values(
        BandPlanCase{"UnchangedOnlyWarns", Start::Unchanged, {R::Ok}, {},
                     {Box::FreqCleared}, true, nullptr},
        BandPlanCase{"CancelAtTheSaveOfferKeepsPlanAndData", Start::Changed, {R::Cancel}, {},
                     {Box::Offer}, false, nullptr},
        BandPlanCase{"NoClearsWithoutSaving", Start::Changed, {R::No, R::Ok}, {},
                     {Box::Offer, Box::FreqCleared}, true, nullptr},
        BandPlanCase{"YesSavesThenClears", Start::Changed, {R::Yes, R::Ok, R::Ok}, {},
                     {Box::Offer, Box::Overwrite, Box::FreqCleared}, true, "data.dat"},
        BandPlanCase{"SavedButWarningCancelledKeepsTheSavedData", Start::Changed,
                     {R::Yes, R::Ok, R::Cancel}, {},
                     {Box::Offer, Box::Overwrite, Box::FreqCleared}, false, "data.dat"},
        BandPlanCase{"UntitledSaveDialogCancelledKeepsPlanAndData", Start::ChangedUntitled,
                     {R::Yes}, {}, {Box::Offer}, false, nullptr},
        BandPlanCase{"UntitledSavedAsThenCleared", Start::ChangedUntitled, {R::Yes, R::Ok},
                     "saved.dat", {Box::Offer, Box::FreqCleared}, true, "saved.dat"},
        BandPlanCase{"WriteFailureKeepsPlanAndData", Start::ChangedUnwritable, {R::Yes, R::Ok},
                     {}, {Box::Offer, Box::Overwrite, Box::FileError}, false, nullptr}),
    [](const ::testing::TestParamInfo<BandPlanCase> &info) {
      return std::string(info.param.name);
    });
// clang-format on

// ---- Open ------------------------------------------------------------------------------

struct OpenCase {
  const char *name;
  Start start;
  std::vector<MsgResult> answers;
  // The file dialogs' answers in order (save dialog first when it is asked).
  std::vector<std::optional<const char *>> dialogs;
  std::vector<Box> boxes;
  bool openAsked;
  bool opened;
  bool saved; // data.dat received the edit
};

class OpenCommandTest : public FileCommandTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenCommandTest, AsksInOrderAndOpensOnlyWhenAllowed) {
  const OpenCase &c = GetParam();
  frmMain &win = prepare(c.start);
  const QString pathBefore = state().DataFilePath;
  const QString captionBefore = win.windowTitle();
  for (MsgResult r : c.answers)
    boxes.answer(r);
  for (const auto &d : c.dialogs)
    fileDialog.answer(d ? std::optional<QString>(dir.file(QString::fromLatin1(*d))) : std::nullopt);

  win.mnuFileOpen_Click();

  expectBoxes(c.boxes);
  EXPECT_EQ(dialogsAsked(false), c.openAsked ? 1 : 0);
  if (c.openAsked) {
    EXPECT_EQ(fileDialog.asked.back().filter, QStringLiteral("Data File (*.dat)|*.dat"));
  }
  EXPECT_EQ(fileHoldsEdit("data.dat"), c.saved);
  const QString other = dir.file(QStringLiteral("other.dat"));
  if (c.opened) {
    EXPECT_EQ(state().DataFilePath, other);
    EXPECT_EQ(state().UntitledFlag, 0);
    EXPECT_EQ(nameOf(41), QStringLiteral("OTHER"));
    EXPECT_EQ(FindChannelIndex(40), -1);
    EXPECT_FALSE(IsDataChanged());
    EXPECT_EQ(channels().TextMatrix(41, 3), QStringLiteral("OTHER"));
    EXPECT_TRUE(win.windowTitle().endsWith(u':' + other + u']'));
  } else {
    EXPECT_EQ(state().DataFilePath, c.saved ? dir.file(QStringLiteral("data.dat")) : pathBefore);
    EXPECT_EQ(nameOf(40), isChanged(c.start) ? QStringLiteral("EDIT") : QStringLiteral("FILE"));
    EXPECT_EQ(IsDataChanged(), isChanged(c.start) && !c.saved);
    if (!c.saved) {
      EXPECT_EQ(win.windowTitle(), captionBefore);
    }
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Answers, OpenCommandTest,
    ::testing::Values(
        OpenCase{"UnchangedGoesStraightToTheDialog", Start::Unchanged, {}, {"other.dat"}, {},
                 true, true, false},
        OpenCase{"DialogCancelledKeepsThePath", Start::Unchanged, {}, {std::nullopt}, {},
                 true, false, false},
        OpenCase{"UntitledDialogCancelledStaysUntitled", Start::UnchangedUntitled, {},
                 {std::nullopt}, {}, true, false, false},
        OpenCase{"CancelAtTheOfferEndsOpen", Start::Changed, {R::Cancel}, {}, {Box::Modified},
                 false, false, false},
        OpenCase{"NoOpensWithoutSaving", Start::Changed, {R::No}, {"other.dat"},
                 {Box::Modified}, true, true, false},
        OpenCase{"YesSavesThenOpens", Start::Changed, {R::Yes, R::Ok}, {"other.dat"},
                 {Box::Modified, Box::Overwrite}, true, true, true},
        OpenCase{"UntitledSaveDialogCancelledEndsOpen", Start::ChangedUntitled, {R::Yes},
                 {std::nullopt, "other.dat"}, {Box::Modified}, false, false, false},
        OpenCase{"WriteFailureEndsOpen", Start::ChangedUnwritable, {R::Yes, R::Ok},
                 {"other.dat"}, {Box::Modified, Box::Overwrite, Box::FileError},
                 false, false, false}),
    [](const ::testing::TestParamInfo<OpenCase> &info) { return std::string(info.param.name); });
// clang-format on

// Files that cannot be opened: the message, then everything as it was.
struct RefusedCase {
  const char *name;
  // Makes the file to open from other.dat; returns the path to choose.
  QString (*prepare)(const testsupport::ScratchDir &dir);
  int messageId;                // language text of the refusal; 0 for "file error."
  QString reason = QString();   // after "file error." and the file at fault
  const char *failed = nullptr; // the file at fault; nullptr: the one chosen
};

class RefusedFileTest : public FileCommandTest,
                        public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedFileTest, KeepsPathCaptionAndData) {
  const RefusedCase &c = GetParam();
  writeFiles();
  frmMain &win = load();
  const QString captionBefore = win.windowTitle();
  const QString pathBefore = state().DataFilePath;
  const QString chosen = c.prepare(dir);
  fileDialog.answer(chosen);

  win.mnuFileOpen_Click();

  const QString failed = c.failed ? dir.file(QString::fromLatin1(c.failed)) : chosen;
  const QString message =
      c.messageId ? GetLangText(c.messageId) : "file error.\r\n" + failed + ": " + c.reason;
  ASSERT_EQ(boxes.texts().join(u'|').toStdString(), message.toStdString());
  EXPECT_EQ(state().DataFilePath, pathBefore);
  EXPECT_EQ(state().UntitledFlag, 0);
  EXPECT_EQ(win.windowTitle(), captionBefore);
  EXPECT_EQ(nameOf(40), QStringLiteral("FILE"));
  EXPECT_EQ(FindChannelIndex(41), -1);
  EXPECT_FALSE(IsDataChanged());
  EXPECT_EQ(channels().TextMatrix(40, 3), QStringLiteral("FILE"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFileTest,
    ::testing::Values(
        RefusedCase{"Truncated",
                    [](const testsupport::ScratchDir &d) {
                      d.write(QStringLiteral("cut.dat"),
                              d.read(QStringLiteral("other.dat")).left(5000));
                      return d.file(QStringLiteral("cut.dat"));
                    },
                    9033},
        RefusedCase{
            "Missing",
            [](const testsupport::ScratchDir &d) { return d.file(QStringLiteral("gone.dat")); }, 0,
            systemErrorText(ENOENT)},
        RefusedCase{"AnotherModel",
                    [](const testsupport::ScratchDir &d) {
                      DataFileType data = decodeDataFile(d.read(QStringLiteral("other.dat")));
                      data.Model.assignAscii(QStringLiteral("KT-99"));
                      d.write(QStringLiteral("model.dat"), encodeDataFile(data));
                      d.write(QStringLiteral("model.fre"), d.read(QStringLiteral("other.fre")));
                      return d.file(QStringLiteral("model.dat"));
                    },
                    9033},
        RefusedCase{"TooLong",
                    [](const testsupport::ScratchDir &d) {
                      d.write(QStringLiteral("long.dat"),
                              d.read(QStringLiteral("other.dat")) + QByteArray(10, '\0'));
                      d.write(QStringLiteral("long.fre"), d.read(QStringLiteral("other.fre")));
                      return d.file(QStringLiteral("long.dat"));
                    },
                    0, QStringLiteral("Not a data file of 9741 bytes")},
        // A link that leads back to itself is neither missing nor a file.
        RefusedCase{"DataFileIsALoopOfLinks",
                    [](const testsupport::ScratchDir &d) {
                      const QByteArray loop = QFile::encodeName(d.file(QStringLiteral("loop.dat")));
                      ::symlink(loop.constData(), loop.constData());
                      return d.file(QStringLiteral("loop.dat"));
                    },
                    0, systemErrorText(ELOOP)},
        RefusedCase{"ChannelFileIsALoopOfLinks",
                    [](const testsupport::ScratchDir &d) {
                      d.write(QStringLiteral("loop.dat"), d.read(QStringLiteral("other.dat")));
                      const QByteArray loop = QFile::encodeName(d.file(QStringLiteral("loop.fre")));
                      ::symlink(loop.constData(), loop.constData());
                      return d.file(QStringLiteral("loop.dat"));
                    },
                    0, systemErrorText(ELOOP), "loop.fre"},
        // Something in the place of a file of the save's own is named, with
        // what to do about it.
        RefusedCase{"JournalIsAFolder",
                    [](const testsupport::ScratchDir &d) {
                      QDir().mkdir(d.file(QStringLiteral("other.dat.journal")));
                      return d.file(QStringLiteral("other.dat"));
                    },
                    0, kInTheWay, "other.dat.journal"},
        // A read would wait for a writer that never comes.
        RefusedCase{
            "JournalIsAPipe",
            [](const testsupport::ScratchDir &d) {
              ::mkfifo(QFile::encodeName(d.file(QStringLiteral("other.dat.journal"))).constData(),
                       0600);
              return d.file(QStringLiteral("other.dat"));
            },
            0, "Not a file\r\n" + kOwnNameInTheWay, "other.dat.journal"},
        RefusedCase{"JournalBeingWrittenIsAFolder",
                    [](const testsupport::ScratchDir &d) {
                      QDir().mkdir(d.file(QStringLiteral("other.dat.journal.new")));
                      return d.file(QStringLiteral("other.dat"));
                    },
                    0, kInTheWay, "other.dat.journal.new"},
        RefusedCase{"TemporaryIsAFolder",
                    [](const testsupport::ScratchDir &d) {
                      QDir().mkdir(d.file(QStringLiteral("other.fre.new")));
                      return d.file(QStringLiteral("other.dat"));
                    },
                    0, kInTheWay, "other.fre.new"}),
    [](const ::testing::TestParamInfo<RefusedCase> &info) { return std::string(info.param.name); });

// ---- Save and Save As --------------------------------------------------------------------

TEST_F(FileCommandTest, SaveOnTitledDataAsksWithTheFileNameOnlyEveryTime) {
  QDir().mkpath(dir.file(QStringLiteral("sub")));
  ASSERT_TRUE(NewChannelAt(40, QStringLiteral("431.5")));
  ASSERT_TRUE(WriteDataFile(dir.file(QStringLiteral("sub/a.dat"))));
  frmMain &win = load();
  edit();
  boxes.answer(MsgResult::Ok);
  EXPECT_TRUE(win.mnuFileSave_Click());
  expectBoxes({Box::Overwrite}, QStringLiteral("a.dat"));
  EXPECT_FALSE(IsDataChanged());
  EXPECT_EQ(QFileInfo(dir.file(QStringLiteral("sub/a.dat"))).size(), kDatFileSize);
  EXPECT_EQ(QFileInfo(dir.file(QStringLiteral("sub/a.fre"))).size(),
            qint64{kFreRecordSize} * state().WorkingData.ChannelCount);
  EXPECT_TRUE(dir.read(QStringLiteral("sub/a.fre")).contains("EDIT"));

  // Every save under the file's own name asks; Cancel writes nothing.
  boxes.clear();
  channelOf(40).Name.assign("LATER");
  boxes.answer(MsgResult::Cancel);
  EXPECT_FALSE(win.mnuFileSave_Click());
  expectBoxes({Box::Overwrite}, QStringLiteral("a.dat"));
  EXPECT_TRUE(IsDataChanged());
  EXPECT_FALSE(dir.read(QStringLiteral("sub/a.fre")).contains("LATER"));
  EXPECT_TRUE(fileDialog.asked.empty());
}

TEST_F(FileCommandTest, SaveOnUntitledDataOffersNewDatAndAddsTheExtension) {
  frmMain &win = load();
  ASSERT_NE(state().UntitledFlag, 0);
  fileDialog.answer(dir.file(QStringLiteral("mine")));
  EXPECT_TRUE(win.mnuFileSave_Click());
  ASSERT_EQ(fileDialog.asked.size(), 1u);
  EXPECT_TRUE(fileDialog.asked[0].save);
  EXPECT_EQ(fileDialog.asked[0].proposedName, QStringLiteral("new.dat"));
  EXPECT_EQ(fileDialog.asked[0].filter, win.dlgCommonDialogFilter);
  EXPECT_TRUE(boxes.shown().empty()) << "Save As asks nothing of its own";
  EXPECT_EQ(state().DataFilePath, dir.file(QStringLiteral("mine.dat")));
  EXPECT_TRUE(win.windowTitle().endsWith(u':' + dir.file(QStringLiteral("mine.dat")) + u']'))
      << "the caption names the file the data now belong to";
  EXPECT_EQ(state().UntitledFlag, 0);
  EXPECT_EQ(QFileInfo(dir.file(QStringLiteral("mine.dat"))).size(), kDatFileSize);
  EXPECT_EQ(QFileInfo(dir.file(QStringLiteral("mine.fre"))).size(),
            qint64{kFreRecordSize} * state().WorkingData.ChannelCount);
}

TEST_F(FileCommandTest, SaveAsProposesTheCurrentPathAndItsCancelChangesNothing) {
  writeFiles();
  frmMain &win = load();
  edit();
  fileDialog.answer(std::nullopt);
  EXPECT_FALSE(win.mnuFileSaveAs_Click());
  ASSERT_EQ(fileDialog.asked.size(), 1u);
  EXPECT_EQ(fileDialog.asked[0].proposedName, dir.file(QStringLiteral("data.dat")));
  EXPECT_EQ(state().DataFilePath, dir.file(QStringLiteral("data.dat")));
  EXPECT_TRUE(IsDataChanged());
  EXPECT_FALSE(fileHoldsEdit("data.dat"));
}

// A Save As to a name whose data file does not exist yet, while a file the
// save writes beside it (the channel file, in factory mode the test-data
// file) does: that file may belong to another data file of the same name
// (data.bak would write data.fre, which data.dat opens with), so the save
// asks first, naming it.
struct CompanionCase {
  const char *name;
  const char *chosen;
  bool factory;
  std::vector<const char *> asked;      // the files the question names; empty: no question
  std::optional<MsgResult> answer = {}; // the answer to the question
  bool saved = true;
};

class SaveAsCompanionTest : public FileCommandTest,
                            public ::testing::WithParamInterface<CompanionCase> {};

TEST_P(SaveAsCompanionTest, AsksBeforeAnotherDataFilesCompanionIsReplaced) {
  const CompanionCase &c = GetParam();
  state().FactoryTestMode = c.factory ? -1 : 0;
  writeFiles();
  // Test-data files beside both pairs, a channel file and a test-data file
  // whose data files are gone.
  for (const char *name : {"data.ted", "other.ted", "solo.ted"})
    dir.write(QString::fromLatin1(name), QByteArray(kTedFileSize, 'T'));
  dir.write(QStringLiteral("lone.fre"), dir.read(QStringLiteral("other.fre")));
  frmMain &win = load();
  edit();
  std::map<QString, QByteArray> before;
  for (const QString &name : QDir(dir.path()).entryList(QDir::Files))
    before[name] = dir.read(name);
  if (c.answer)
    boxes.answer(*c.answer);
  fileDialog.answer(dir.file(QString::fromLatin1(c.chosen)));
  const QString chosen = withDataFileExtension(dir.file(QString::fromLatin1(c.chosen)));

  EXPECT_EQ(win.mnuFileSaveAs_Click(), c.saved);

  if (c.asked.empty()) {
    EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join(" | ").toStdString();
  } else {
    QStringList named;
    for (const char *file : c.asked)
      named << dir.file(QString::fromLatin1(file));
    ASSERT_EQ(boxes.shown().size(), 1u) << boxes.texts().join(" | ").toStdString();
    EXPECT_EQ(boxes.texts()[0].toStdString(),
              ("Saving under this name also replaces the following, which may belong to another "
               "data file of the same name:\r\n" +
               named.join("\r\n") + "\r\nSave all the same?")
                  .toStdString());
    EXPECT_EQ(boxes.shown()[0].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(boxes.shown()[0].icon, MsgIcon::Question);
  }
  if (c.saved) {
    EXPECT_EQ(state().DataFilePath, chosen);
    EXPECT_FALSE(IsDataChanged());
    EXPECT_TRUE(fileHoldsEdit(QFileInfo(chosen).fileName().toLatin1().constData()));
  } else {
    EXPECT_EQ(state().DataFilePath, dir.file(QStringLiteral("data.dat")));
    EXPECT_TRUE(IsDataChanged());
    EXPECT_FALSE(QFile::exists(chosen)) << "nothing written";
    for (const auto &[name, bytes] : before)
      EXPECT_EQ(dir.read(name), bytes) << name.toStdString() << " as it was";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), qsizetype(before.size()));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Names, SaveAsCompanionTest,
    ::testing::Values(
        CompanionCase{"AnotherDataFilesChannelFileCancelled",
                      "data.bak",
                      false,
                      {"data.fre"},
                      MsgResult::Cancel,
                      false},
        CompanionCase{"AnotherDataFilesChannelFileReplacedWhenAllowed",
                      "data.bak",
                      false,
                      {"data.fre"},
                      MsgResult::Ok,
                      true},
        CompanionCase{
            "TypedWithoutExtension", "lone", false, {"lone.fre"}, MsgResult::Cancel, false},
        CompanionCase{"FactoryModeNamesTheTestDataFileToo",
                      "data.bak",
                      true,
                      {"data.fre", "data.ted"},
                      MsgResult::Cancel,
                      false},
        CompanionCase{
            "TestDataFileInFactoryMode", "solo.bak", true, {"solo.ted"}, MsgResult::Cancel, false},
        CompanionCase{"TestDataFileOutsideFactoryMode", "solo.bak", false, {}},
        CompanionCase{"ItsOwnPairAsksNothing", "other.dat", false, {}},
        CompanionCase{"ItsOwnTrioAsksNothing", "other.dat", true, {}},
        CompanionCase{"NewNameAsksNothing", "fresh.dat", true, {}}),
    [](const ::testing::TestParamInfo<CompanionCase> &info) {
      return std::string(info.param.name);
    });

// Saves that fail: "file error.", the previous files intact, and the data
// still changed under their old path.
struct FailingSaveCase {
  const char *name;
  QString (*prepare)(const testsupport::ScratchDir &dir); // the path chosen in Save As
  bool needsOrdinaryUser;                                 // root writes into read-only folders
  // What the line after "file error." names: the file (nullptr: the one
  // chosen) and the reason.
  const char *failed;
  QString reason;
};

class FailingSaveTest : public FileCommandTest,
                        public ::testing::WithParamInterface<FailingSaveCase> {};

TEST_P(FailingSaveTest, ReportsAndLeavesTheDataChanged) {
  const FailingSaveCase &c = GetParam();
  std::optional<testsupport::PermissionsBind> asUser;
  if (c.needsOrdinaryUser) {
    asUser.emplace();
    ASSERT_TRUE(asUser->holds());
  }
  writeFiles();
  frmMain &win = load();
  edit();
  const QByteArray datBefore = dir.read(QStringLiteral("data.dat"));
  const QString chosen = c.prepare(dir);
  const std::string kindBefore = testsupport::fileKind(chosen);
  const QString folder = QFileInfo(chosen).absolutePath();
  auto ownNames = [&folder] {
    return QDir(folder).entryList({"*.journal*", "*.new"}, QDir::AllEntries | QDir::System);
  };
  const QStringList ownNamesBefore = ownNames();
  fileDialog.answer(chosen);

  EXPECT_FALSE(win.mnuFileSaveAs_Click());
  platform::setCommitStepHookForTests(nullptr);

  EXPECT_EQ(testsupport::fileKind(chosen), kindBefore) << "what stood there stays";
  EXPECT_EQ(ownNames(), ownNamesBefore) << "a save that failed leaves nothing of itself behind";
  const QString failed = c.failed ? dir.file(QString::fromLatin1(c.failed)) : chosen;
  EXPECT_EQ(boxes.texts().join(u'|').toStdString(),
            ("file error.\r\n" + failed + ": " + c.reason).toStdString());
  EXPECT_EQ(boxes.shown().at(0).title, QStringLiteral("KT_36"));
  EXPECT_TRUE(IsDataChanged());
  EXPECT_EQ(state().DataFilePath, dir.file(QStringLiteral("data.dat")));
  EXPECT_EQ(state().UntitledFlag, 0);
  EXPECT_EQ(dir.read(QStringLiteral("data.dat")), datBefore);
  EXPECT_EQ(nameOf(40), QStringLiteral("EDIT"));
}

INSTANTIATE_TEST_SUITE_P(
    Targets, FailingSaveTest,
    ::testing::Values(
        FailingSaveCase{"MissingFolder",
                        [](const testsupport::ScratchDir &d) {
                          return d.file(QStringLiteral("no/such/folder/x.dat"));
                        },
                        false, nullptr, systemErrorText(ENOENT)},
        FailingSaveCase{"FileInTheFoldersPlace",
                        [](const testsupport::ScratchDir &d) {
                          d.write(QStringLiteral("plain"), "a file");
                          return d.file(QStringLiteral("plain/x.dat"));
                        },
                        false, nullptr, systemErrorText(ENOTDIR)},
        FailingSaveCase{"DataFileIsAFolder",
                        [](const testsupport::ScratchDir &d) {
                          QDir().mkdir(d.file(QStringLiteral("folder.dat")));
                          return d.file(QStringLiteral("folder.dat"));
                        },
                        false, nullptr, systemErrorText(EISDIR)},
        FailingSaveCase{"DataFileIsAPipe",
                        [](const testsupport::ScratchDir &d) {
                          const QString pipe = d.file(QStringLiteral("pipe.dat"));
                          ::mkfifo(QFile::encodeName(pipe).constData(), 0600);
                          return pipe;
                        },
                        false, nullptr, QStringLiteral("Not a file")},
        FailingSaveCase{"ChannelFileIsAFolder",
                        [](const testsupport::ScratchDir &d) {
                          QFile::remove(d.file(QStringLiteral("data.fre")));
                          QDir().mkdir(d.file(QStringLiteral("data.fre")));
                          return d.file(QStringLiteral("data.dat"));
                        },
                        false, "data.fre", systemErrorText(EISDIR)},
        FailingSaveCase{
            "NamedAfterItsChannelFile",
            [](const testsupport::ScratchDir &d) { return d.file(QStringLiteral("x.fre")); }, false,
            nullptr,
            QStringLiteral("A data file cannot have this name: its "
                           ".fre companion would be the file itself. "
                           "Choose a name ending in .dat.")},
        FailingSaveCase{
            "NamedAfterItsChannelFileInCapitals",
            [](const testsupport::ScratchDir &d) { return d.file(QStringLiteral("x.FRE")); }, false,
            nullptr,
            QStringLiteral("A data file cannot have this name: its "
                           ".FRE companion would be the file itself. "
                           "Choose a name ending in .dat.")},
        FailingSaveCase{"DiskFullAtTheJournal",
                        [](const testsupport::ScratchDir &d) {
                          // The journal goes to a device that is always full.
                          const QString journal = d.file(QStringLiteral("x.dat.journal.new"));
                          platform::setCommitStepHookForTests([journal](platform::CommitStep step) {
                            if (step == platform::CommitStep::TemporariesWritten)
                              QFile::link(QStringLiteral("/dev/full"), journal);
                          });
                          return d.file(QStringLiteral("x.dat"));
                        },
                        false, nullptr,
                        QStringLiteral("The disk is full. Free some space on it, "
                                       "or save to another disk.")},
        FailingSaveCase{"ReadOnlyFolder",
                        [](const testsupport::ScratchDir &d) {
                          QDir().mkdir(d.file(QStringLiteral("ro")));
                          QFile::setPermissions(d.file(QStringLiteral("ro")),
                                                QFileDevice::ReadOwner | QFileDevice::ExeOwner);
                          return d.file(QStringLiteral("ro/x.dat"));
                        },
                        true, nullptr, systemErrorText(EACCES)}),
    [](const ::testing::TestParamInfo<FailingSaveCase> &info) {
      return std::string(info.param.name);
    });

// A save stopped by a full disk or a limit gives the system's reason in the
// program's language, as a print does.
TEST_F(FileCommandTest, ASaveOverAFileSizeLimitSaysWhyInTheProgramsLanguage) {
  const struct {
    int language;
    QString reason;
  } cases[] = {{kLanguageEnglish, QStringLiteral("File too large")},
               {kLanguageChinese, QString::fromUtf8("文件过大")}};
  writeFiles();
  for (const auto &c : cases) {
    SCOPED_TRACE(c.language);
    setLanguage(c.language);
    frmMain &win = load();
    edit();
    boxes.clear();
    fileDialog.answer(dir.file(QStringLiteral("big.dat")));
    {
      testsupport::FileSizeLimit limit(kDatFileSize / 2);
      EXPECT_FALSE(win.mnuFileSaveAs_Click());
    }
    ASSERT_EQ(boxes.shown().size(), 1u) << boxes.texts().join(u'|').toStdString();
    EXPECT_TRUE(boxes.texts().at(0).endsWith(QStringLiteral(": ") + c.reason))
        << boxes.texts().at(0).toStdString();
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("big.dat"))));
    EXPECT_TRUE(IsDataChanged());
    w.reset();
  }
}

// Makes a folder under a name of the save's own beside x.dat, and chooses
// x.dat.
QString folderBesideX(const testsupport::ScratchDir &d, const char *name) {
  QDir().mkdir(d.file(QString::fromLatin1(name)));
  return d.file(QStringLiteral("x.dat"));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    OwnNames, FailingSaveTest,
    ::testing::Values(
        // Names the save gives its own files: a recovery of data.dat would
        // take a data file of such a name for what a cut-short save left.
        FailingSaveCase{"NamedAsASaveTemporary",
                        [](const testsupport::ScratchDir &d) { return d.file("data.dat.new"); },
                        false, nullptr, kOwnNameRefused},
        FailingSaveCase{"NamedAsASaveTemporaryInCapitals",
                        [](const testsupport::ScratchDir &d) { return d.file("data.DAT.NEW"); },
                        false, nullptr, kOwnNameRefused},
        FailingSaveCase{"NamedAsASaveJournal",
                        [](const testsupport::ScratchDir &d) { return d.file("data.dat.journal"); },
                        false, nullptr, kOwnNameRefused},
        FailingSaveCase{"NamedAsASetAsideJournal",
                        [](const testsupport::ScratchDir &d) { return d.file("data.dat.journal.stale"); },
                        false, nullptr, kOwnNameRefused},
        FailingSaveCase{"NamedAsALaterSetAsideJournal",
                        [](const testsupport::ScratchDir &d) { return d.file("data.dat.journal.stale.2"); },
                        false, nullptr, kOwnNameRefused},
        FailingSaveCase{"LinkToASaveTemporary",
                        [](const testsupport::ScratchDir &d) {
                          QFile::link(d.file("data.dat.new"), d.file("alias.dat"));
                          return d.file("alias.dat");
                        },
                        false, "data.dat.new", kOwnNameRefused},
        // Something in the place of a file of the save's own is named, with
        // what to do about it.
        FailingSaveCase{"JournalIsAFolder",
                        [](const testsupport::ScratchDir &d) { return folderBesideX(d, "x.dat.journal"); },
                        false, "x.dat.journal", kInTheWay},
        FailingSaveCase{"JournalIsAPipe",
                        [](const testsupport::ScratchDir &d) {
                          ::mkfifo(QFile::encodeName(d.file("x.dat.journal")).constData(), 0600);
                          return d.file("x.dat");
                        },
                        false, "x.dat.journal", "Not a file\r\n" + kOwnNameInTheWay},
        FailingSaveCase{"JournalBeingWrittenIsAFolder",
                        [](const testsupport::ScratchDir &d) { return folderBesideX(d, "x.dat.journal.new"); },
                        false, "x.dat.journal.new", kInTheWay},
        FailingSaveCase{"TemporaryIsAFolder",
                        [](const testsupport::ScratchDir &d) { return folderBesideX(d, "x.fre.new"); },
                        false, "x.fre.new", kInTheWay}),
    [](const ::testing::TestParamInfo<FailingSaveCase> &info) {
      return std::string(info.param.name);
    });
// clang-format on

// ---- A save killed once its journal was in place -----------------------------------------

// Saves the data over `path` with channel 40 named `name` in a forked child
// that is killed (SIGKILL) the moment the save counts: its journal is in
// place, the new files wait under their temporaries, the old ones still
// stand. True when the child died that way. `at`: another step to be
// killed at.
bool killSaveOnceCommitted(const QString &path, const char *name,
                           platform::CommitStep at = platform::CommitStep::Committed) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    platform::setCommitStepHookForTests([at](platform::CommitStep step) {
      if (step == at)
        ::raise(SIGKILL);
    });
    state().ChannelList[static_cast<std::size_t>(FindChannelIndex(40))].Name.assign(name);
    WriteDataFile(path);
    ::_exit(1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return pid > 0 && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

struct KilledSaveCase {
  const char *name;
  bool copied;          // the folder is copied (the original stays), else moved
  bool absoluteJournal; // the journal names absolute paths, as earlier versions wrote it
};

class KilledSaveTest : public FileCommandTest,
                       public ::testing::WithParamInterface<KilledSaveCase> {};

// The folder of a save killed after its journal appeared is moved or copied
// elsewhere; opening the data file there finishes the save there, silently,
// and never touches the folder the journal was written in.
TEST_P(KilledSaveTest, OpenFinishesTheSaveWhereTheFolderNowIs) {
  const KilledSaveCase &c = GetParam();
  const QString before = dir.file(QStringLiteral("before"));
  const QString after = dir.file(QStringLiteral("after"));
  ASSERT_TRUE(QDir().mkpath(before));
  ASSERT_TRUE(NewChannelAt(40, QStringLiteral("431.5")));
  channelOf(40).Name.assign("OLD");
  ASSERT_TRUE(WriteDataFile(before + QStringLiteral("/a.dat")));
  ASSERT_TRUE(killSaveOnceCommitted(before + QStringLiteral("/a.dat"), "NEW"));
  const QStringList left{"a.dat", "a.dat.journal", "a.dat.new", "a.fre", "a.fre.new"};
  ASSERT_EQ(QDir(before).entryList(QDir::Files, QDir::Name), left);
  // The journal as earlier versions wrote it, naming each file's absolute path.
  if (c.absoluteJournal)
    dir.write(QStringLiteral("before/a.dat.journal"),
              testsupport::commitJournal("KT36 commit journal 1",
                                         {before + "/a.dat", before + "/a.fre"},
                                         {dir.read(QStringLiteral("before/a.dat.new")),
                                          dir.read(QStringLiteral("before/a.fre.new"))}));

  // The original folder as the kill left it, byte for byte.
  std::vector<QByteArray> original;
  for (const QString &name : left)
    original.push_back(dir.read(QStringLiteral("before/") + name));
  if (c.copied) {
    ASSERT_TRUE(QDir().mkpath(after));
    for (const QString &name : left)
      ASSERT_TRUE(QFile::copy(before + u'/' + name, after + u'/' + name));
  } else {
    ASSERT_TRUE(QDir().rename(before, after));
  }

  frmMain &win = load();
  fileDialog.answer(after + QStringLiteral("/a.dat"));
  win.mnuFileOpen_Click();

  EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join(" | ").toStdString();
  EXPECT_EQ(state().DataFilePath, after + QStringLiteral("/a.dat"));
  EXPECT_EQ(nameOf(40).toStdString(), "NEW") << "the save the journal counted";
  EXPECT_EQ(QDir(after).entryList(QDir::Files, QDir::Name).join(u' ').toStdString(), "a.dat a.fre");
  if (c.copied) {
    ASSERT_EQ(QDir(before).entryList(QDir::Files, QDir::Name).join(u' '), left.join(u' '));
    for (std::size_t i = 0; i < original.size(); ++i)
      EXPECT_EQ(dir.read(QStringLiteral("before/") + left[static_cast<qsizetype>(i)]), original[i])
          << left[static_cast<qsizetype>(i)].toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, KilledSaveTest,
    ::testing::Values(KilledSaveCase{"Moved", false, false},
                      KilledSaveCase{"CopiedWhileTheOriginalStays", true, false},
                      KilledSaveCase{"MovedWithAnAbsolutePathJournal", false, true},
                      KilledSaveCase{"CopiedWithAnAbsolutePathJournal", true, true}),
    [](const ::testing::TestParamInfo<KilledSaveCase> &info) {
      return std::string(info.param.name);
    });

// A data file and its channel file reached also through symbolic links
// (link.dat to x.dat, link.fre to x.fre): a save killed through one name is
// finished when the files are next opened or saved through the other, and
// nothing of it is left to hold up a later open.
struct LinkedSaveCase {
  const char *name;
  const char *savedThrough; // the name the killed save wrote through
  platform::CommitStep killedAt;
  const char *nextThrough; // the name opened (or saved over) next
  bool saveNext;           // Save As to that name rather than Open
};

class LinkedSaveTest : public FileCommandTest,
                       public ::testing::WithParamInterface<LinkedSaveCase> {};

TEST_P(LinkedSaveTest, EveryNameFinishesTheSameSave) {
  const LinkedSaveCase &c = GetParam();
  const QString folder = dir.file(QStringLiteral("pair"));
  ASSERT_TRUE(QDir().mkpath(folder));
  auto pathOf = [&folder](const char *name) { return folder + u'/' + QString::fromLatin1(name); };
  auto &text = state().WorkingData.RadioSettings.OptionData.PowerOnText;
  ASSERT_TRUE(NewChannelAt(40, QStringLiteral("431.5")));
  channelOf(40).Name.assign("OLD");
  text.assign("OLD");
  ASSERT_TRUE(WriteDataFile(pathOf("x.dat")));
  ASSERT_TRUE(QFile::link(pathOf("x.dat"), pathOf("link.dat")));
  ASSERT_TRUE(QFile::link(pathOf("x.fre"), pathOf("link.fre")));
  // The killed save changes both files: the settings file is replaced first.
  text.assign("NEW");
  ASSERT_TRUE(killSaveOnceCommitted(pathOf(c.savedThrough), "NEW", c.killedAt));
  text.assign("HERE");
  channelOf(40).Name.assign("HERE");
  SaveDataSnapshot();

  frmMain &win = load();
  fileDialog.answer(pathOf(c.nextThrough));
  if (c.saveNext) {
    channelOf(40).Name.assign("EDIT");
    EXPECT_TRUE(win.mnuFileSaveAs_Click());
  } else {
    win.mnuFileOpen_Click();
    EXPECT_EQ(nameOf(40).toStdString(), "NEW") << "the save its journal counted";
    EXPECT_EQ(text.text(), "NEW");
  }
  EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join(" | ").toStdString();
  EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name).join(u' ').toStdString(),
            "link.dat link.fre x.dat x.fre");

  // Both names open the same whole pair, without a word.
  const std::string expected = c.saveNext ? "EDIT" : "NEW";
  for (const char *name : {"x.dat", "link.dat"}) {
    boxes.clear();
    fileDialog.answer(pathOf(name));
    win.mnuFileOpen_Click();
    EXPECT_TRUE(boxes.shown().empty()) << name << ": " << boxes.texts().join(" | ").toStdString();
    EXPECT_EQ(state().DataFilePath, pathOf(name));
    EXPECT_EQ(nameOf(40).toStdString(), expected) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Names, LinkedSaveTest,
    ::testing::Values(LinkedSaveCase{"CountedThenOpenedThroughTheLink", "x.dat",
                                     platform::CommitStep::Committed, "link.dat", false},
                      LinkedSaveCase{"CutBetweenItsRenamesThenOpenedThroughTheLink", "x.dat",
                                     platform::CommitStep::TargetReplaced, "link.dat", false},
                      LinkedSaveCase{"SavedThroughTheLinkThenOpenedByItsOwnName", "link.dat",
                                     platform::CommitStep::TargetReplaced, "x.dat", false},
                      LinkedSaveCase{"SavedThroughTheLinkThenSavedOverByItsOwnName", "link.dat",
                                     platform::CommitStep::Committed, "x.dat", true},
                      LinkedSaveCase{"SavedByItsOwnNameThenSavedOverThroughTheLink", "x.dat",
                                     platform::CommitStep::TargetReplaced, "link.dat", true}),
    [](const ::testing::TestParamInfo<LinkedSaveCase> &info) {
      return std::string(info.param.name);
    });

// ---- What an open reports -------------------------------------------------------------

// A channel file with records after the count its data file keeps: the count
// decides what is opened, and the message says how many channels that gave
// and which records were left out.
TEST_F(FileCommandTest, AnOpenSaysWhichRecordsAfterTheCountWereLeftOut) {
  ASSERT_TRUE(NewChannelAt(40, QStringLiteral("431.5")));
  ASSERT_TRUE(NewChannelAt(42, QStringLiteral("431.75")));
  ASSERT_EQ(state().WorkingData.ChannelCount, 10);
  const ChannelRecord model = channelOf(40);
  struct Case {
    const char *file;
    int extra;       // records after the ten, for channels 49, 50, ...
    QString leftOut; // how the message names them
  } cases[] = {
      {"two.dat", 2, "record 11 (channel 49), record 12 (channel 50)"},
      {"many.dat", 25,
       [] {
         QStringList named;
         for (int k = 0; k < 20; ++k)
           named << QStringLiteral("record %1 (channel %2)").arg(11 + k).arg(49 + k);
         return (named << "and 5 more").join(", ");
       }()},
  };
  for (const Case &c : cases) {
    ASSERT_TRUE(WriteDataFile(dir.file(QString::fromLatin1(c.file))));
    const QString fre = companionPath(dir.file(QString::fromLatin1(c.file)), "fre");
    QByteArray bytes = dir.read(QFileInfo(fre).fileName());
    for (int k = 0; k < c.extra; ++k) {
      ChannelRecord extra = model;
      extra.Slot = static_cast<int16>(50 + k);
      bytes += encodeChannelRecord(extra);
    }
    dir.write(QFileInfo(fre).fileName(), bytes);
  }
  frmMain &win = load();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.file);
    boxes.clear();
    const QString path = dir.file(QString::fromLatin1(c.file));
    fileDialog.answer(path);
    win.mnuFileOpen_Click();

    ASSERT_EQ(state().DataFilePath, path);
    ASSERT_EQ(boxes.shown().size(), 1u) << boxes.texts().join(" | ").toStdString();
    EXPECT_EQ(
        boxes.texts()[0].split("\r\n"),
        QStringList({"The channel file does not match its data file:", companionPath(path, "fre"),
                     QStringLiteral("Channel records found: %1, expected: 10.").arg(10 + c.extra),
                     "Records after the first 10 were left out: " + c.leftOut + ".",
                     "The data were opened with 10 channels, from the first 10 records of "
                     "the file. Check them before saving."}));
    EXPECT_EQ(boxes.shown()[0].icon, MsgIcon::Exclamation);
    // What the message says is what was opened.
    EXPECT_EQ(state().WorkingData.ChannelCount, 10);
    EXPECT_GE(FindChannelIndex(42), 0);
    EXPECT_EQ(FindChannelIndex(50), -1);
    EXPECT_TRUE(channels().TextMatrix(49, 1).isEmpty());
    EXPECT_FALSE(IsDataChanged());
  }
}

// Values the radio cannot take open as they are stored; the open names each
// channel (FM presets and the FM VFO included) that holds one and what is
// wrong with it. Values the radio takes as the grid shows them open quietly.
TEST_F(FileCommandTest, AnOpenNamesChannelsWhoseValuesTheRadioCannotTake) {
  ASSERT_TRUE(NewChannelAt(40, QStringLiteral("431.5")));
  const std::string controlName{'A', '\x01', '\x02', 'B'};
  const auto fm = [](int index, const char *frequency, int used = 1) {
    return [=](ChannelRecord &) {
      FmChannelRecord &entry = state().WorkingData.FmChannels[static_cast<std::size_t>(index)];
      entry.Used = static_cast<int16>(used);
      entry.Frequency.assign(frequency);
    };
  };
  struct Case {
    const char *what;
    int slot;
    std::function<void(ChannelRecord &)> spoil;
    QString line; // empty: the open says nothing
  } cases[] = {
      {"nine F as the offset: none", 40, [](ChannelRecord &r) { r.Offset.assign("FFFFFFFFF"); },
       ""},
      {"a receive frequency of whole MHz", 40, [](ChannelRecord &r) { r.RxFreq.assign("431"); },
       ""},
      {"an offset of whole MHz", 40,
       [](ChannelRecord &r) {
         r.Offset.assign("6");
         r.ShiftDir = 2;
       },
       ""},
      {"a letter in an FM preset in use", 40, fm(5, "1080A000"),
       "FM preset 5: frequency 1080A000 is not decimal digits"},
      {"an FM preset of 880 MHz", 40, fm(5, "0880"),
       "FM preset 5: frequency 880.0000 MHz lies outside the FM band"},
      {"an FM preset beyond the radio's digits", 40, fm(7, "10800"),
       "FM preset 7: frequency 10800.0000 MHz does not fit the radio's eight digits"},
      {"the FM VFO below the band", 40, fm(kFmVfo, "00870000"),
       "FM VFO: frequency 87.0000 MHz lies outside the FM band"},
      {"an FM preset of whole MHz", 40, fm(5, "108"), ""},
      {"a letter in an FM preset not in use", 40, fm(6, "1080A000", 0), ""},
      {"a letter in the receive frequency", 40,
       [](ChannelRecord &r) { r.RxFreq.assign("12345678X"); },
       "Channel 39: receive frequency 12345678X is not decimal digits"},
      {"9999.99999 MHz", 40, [](ChannelRecord &r) { r.RxFreq.assign("999999999"); },
       "Channel 39: receive frequency 9999.99999 MHz lies outside every band of the band plan"},
      {"0 MHz", 40, [](ChannelRecord &r) { r.RxFreq.assign("000000000"); },
       "Channel 39: receive frequency 000.00000 MHz lies outside every band of the band plan"},
      {"between the bands", 40, [](ChannelRecord &r) { r.RxFreq.assign("030000000"); },
       "Channel 39: receive frequency 300.00000 MHz lies outside every band of the band plan"},
      {"a letter in the offset", 40, [](ChannelRecord &r) { r.Offset.assign("0000A0000"); },
       "Channel 39: offset 0000A0000 is not decimal digits"},
      {"control bytes in the name", 40, [&](ChannelRecord &r) { r.Name.assign(controlName); },
       "Channel 39: Name holds control characters"},
      {"several faults of one channel", 40,
       [&](ChannelRecord &r) {
         r.RxFreq.assign("000000000");
         r.Name.assign(controlName);
       },
       "Channel 39: receive frequency 000.00000 MHz lies outside every band of the band plan; "
       "Name holds control characters"},
      {"a special channel", kSlotVFO1, [](ChannelRecord &r) { r.RxFreq.assign("999999999"); },
       "Channel VFO1: receive frequency 9999.99999 MHz lies outside every band of the band plan"},
      // Last, so that the data as they stand are the snapshot when the window
      // opens.
      {"values the radio takes", 40, [](ChannelRecord &) {}, ""},
  };
  std::vector<QByteArray> stored;
  std::vector<std::string> storedFm;
  const auto fmFrequencies = [] {
    std::string all;
    for (const FmChannelRecord &entry : state().WorkingData.FmChannels)
      all += entry.Frequency.raw();
    return all;
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const ChannelRecord good = channelOf(cases[i].slot);
    const auto goodFm = state().WorkingData.FmChannels;
    cases[i].spoil(channelOf(cases[i].slot));
    stored.push_back(encodeChannelRecord(channelOf(cases[i].slot)));
    storedFm.push_back(fmFrequencies());
    ASSERT_TRUE(WriteDataFile(dir.file(QStringLiteral("case%1.dat").arg(i))));
    channelOf(cases[i].slot) = good;
    state().WorkingData.FmChannels = goodFm;
  }
  frmMain &win = load();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case &c = cases[i];
    SCOPED_TRACE(c.what);
    boxes.clear();
    const QString path = dir.file(QStringLiteral("case%1.dat").arg(i));
    fileDialog.answer(path);
    win.mnuFileOpen_Click();

    ASSERT_EQ(state().DataFilePath, path);
    if (c.line.isEmpty()) {
      EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join(" | ").toStdString();
    } else {
      ASSERT_EQ(boxes.shown().size(), 1u) << boxes.texts().join(" | ").toStdString();
      EXPECT_EQ(boxes.texts()[0],
                "Values the radio cannot take, opened as they are stored:\r\n" + c.line);
      EXPECT_EQ(boxes.shown()[0].icon, MsgIcon::Exclamation);
    }
    EXPECT_EQ(encodeChannelRecord(channelOf(c.slot)), stored[i]) << "kept as stored";
    EXPECT_EQ(fmFrequencies(), storedFm[i]) << "kept as stored";
    EXPECT_FALSE(IsDataChanged());
  }
}

// ---- A save killed, and its new files gone since ---------------------------------------

// The texts that tell of a journal whose save can no longer be finished:
// set aside as `setAsideAs`, or (empty) left where it is.
QString cutShortText(const QString &path, const QString &setAsideAs) {
  return "A save of this data file was cut short, and the new files it wrote are gone:\r\n" + path +
         "\r\n" +
         (!setAsideAs.isEmpty()
              ? "The file is as it was saved before. The record of the cut-short save was "
                "set aside as:\r\n" +
                    setAsideAs
              : "The file is as it was saved before. The record of the cut-short save "
                "stays, as the folder cannot be written; the next save into the folder sets "
                "it aside:\r\n" +
                    path + ".journal");
}

// A save killed once it counted, whose new files were deleted afterwards:
// the old pair opens (or is saved over) with the journal set aside and named,
// and the file opens and saves as ever after.
TEST_F(FileCommandTest, SaveWhoseNewFilesAreGoneLeavesTheOldPairInUse) {
  for (const bool viaOpen : {true, false}) {
    SCOPED_TRACE(viaOpen ? "open" : "save as");
    boxes.clear();
    const QString folder = dir.file(viaOpen ? QStringLiteral("open") : QStringLiteral("save"));
    const QString path = folder + QStringLiteral("/a.dat");
    ASSERT_TRUE(QDir().mkpath(folder));
    if (FindChannelIndex(40) < 0) {
      ASSERT_TRUE(NewChannelAt(40, QStringLiteral("431.5")));
    }
    channelOf(40).Name.assign("OLD");
    ASSERT_TRUE(WriteDataFile(path));
    ASSERT_TRUE(killSaveOnceCommitted(path, "NEW"));
    ASSERT_TRUE(QFile::remove(path + QStringLiteral(".new")));
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/a.fre.new")));

    frmMain &win = load();
    if (viaOpen) {
      fileDialog.answer(path);
      win.mnuFileOpen_Click();
      EXPECT_EQ(nameOf(40).toStdString(), "OLD") << "the pair saved before";
      EXPECT_EQ(state().DataFilePath, path);
    } else {
      channelOf(40).Name.assign("EDIT");
      fileDialog.answer(path);
      EXPECT_TRUE(win.mnuFileSaveAs_Click());
      EXPECT_TRUE(dir.read(folder.mid(dir.path().size() + 1) + "/a.fre").contains("EDIT"));
    }
    ASSERT_EQ(boxes.texts(), QStringList{cutShortText(path, path + ".journal.stale")});
    EXPECT_EQ(boxes.shown()[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name).join(u' ').toStdString(),
              "a.dat a.dat.journal.stale a.fre");

    // The name is in use again, without another word about that save.
    boxes.clear();
    channelOf(40).Name.assign("LATER");
    boxes.answer(MsgResult::Ok);
    EXPECT_TRUE(win.mnuFileSave_Click());
    expectBoxes({Box::Overwrite}, QStringLiteral("a.dat"));
    boxes.clear();
    fileDialog.answer(path);
    win.mnuFileOpen_Click();
    EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join(" | ").toStdString();
    EXPECT_EQ(nameOf(40).toStdString(), "LATER");
  }
}

// Only some of the new files are gone: neither pair is whole, so the open is
// refused, naming the journal that holds the file up and what to do with it.
TEST_F(FileCommandTest, SavePartlyGoneNamesItsJournal) {
  const QString path = dir.file(QStringLiteral("a.dat"));
  ASSERT_TRUE(NewChannelAt(40, QStringLiteral("431.5")));
  channelOf(40).Name.assign("OLD");
  ASSERT_TRUE(WriteDataFile(path));
  ASSERT_TRUE(killSaveOnceCommitted(path, "NEW"));
  ASSERT_TRUE(QFile::remove(dir.file(QStringLiteral("a.fre.new"))));
  channelOf(40).Name.assign("HERE");
  SaveDataSnapshot();

  frmMain &win = load();
  fileDialog.answer(path);
  win.mnuFileOpen_Click();

  EXPECT_EQ(boxes.texts().join(" | ").toStdString(),
            ("file error.\r\n" + dir.file(QStringLiteral("a.fre")) +
             ": The saved contents are not there\r\n"
             "A save of this data file was cut short and cannot be finished. Its record stays "
             "beside the file; to open the files as they are now, move it out of the folder:\r\n" +
             path + ".journal")
                .toStdString());
  EXPECT_EQ(nameOf(40).toStdString(), "HERE");
  EXPECT_TRUE(QFile::exists(path + QStringLiteral(".journal")));
}

// A journal set aside never takes the place of what stands under the name
// it would get (an earlier journal set aside, anything else): it gets the
// next free name, and the message names that one.
struct SetAsideCase {
  const char *name;
  std::vector<const char *> standing; // names in use before; ending in '/': a folder
  const char *setAsideAs;
};

class SetAsideTest : public FileCommandTest, public ::testing::WithParamInterface<SetAsideCase> {};

TEST_P(SetAsideTest, KeepsWhatStandsUnderItsName) {
  const SetAsideCase &c = GetParam();
  const QString path = dir.file(QStringLiteral("a.dat"));
  ASSERT_TRUE(NewChannelAt(40, QStringLiteral("431.5")));
  channelOf(40).Name.assign("OLD");
  ASSERT_TRUE(WriteDataFile(path));
  ASSERT_TRUE(killSaveOnceCommitted(path, "NEW"));
  ASSERT_TRUE(QFile::remove(path + QStringLiteral(".new")));
  ASSERT_TRUE(QFile::remove(dir.file(QStringLiteral("a.fre.new"))));
  const QByteArray journal = dir.read(QStringLiteral("a.dat.journal"));
  for (QString name : c.standing) {
    if (name.endsWith(u'/')) {
      ASSERT_TRUE(QDir().mkdir(dir.file(name.chopped(1))));
      dir.write(name + QStringLiteral("inside"), "kept");
    } else {
      dir.write(name, "earlier " + name.toLatin1());
    }
  }
  channelOf(40).Name.assign("HERE");
  SaveDataSnapshot();

  frmMain &win = load();
  fileDialog.answer(path);
  win.mnuFileOpen_Click();

  const QString setAside = dir.file(QString::fromLatin1(c.setAsideAs));
  EXPECT_EQ(boxes.texts(), QStringList{cutShortText(path, setAside)});
  EXPECT_EQ(nameOf(40).toStdString(), "OLD") << "the pair saved before";
  EXPECT_EQ(dir.read(QString::fromLatin1(c.setAsideAs)), journal);
  EXPECT_FALSE(QFile::exists(path + QStringLiteral(".journal")));
  for (QString name : c.standing) {
    if (name.endsWith(u'/')) {
      EXPECT_EQ(dir.read(name + QStringLiteral("inside")), "kept") << name.toStdString();
    } else {
      EXPECT_EQ(dir.read(name), "earlier " + name.toLatin1()) << name.toStdString();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Names, SetAsideTest,
    ::testing::Values(
        SetAsideCase{"TheFirstOne", {}, "a.dat.journal.stale"},
        SetAsideCase{"BesideAnEarlierOne", {"a.dat.journal.stale"}, "a.dat.journal.stale.2"},
        SetAsideCase{"BesideTwoEarlierOnes",
                     {"a.dat.journal.stale", "a.dat.journal.stale.2"},
                     "a.dat.journal.stale.3"},
        SetAsideCase{"BesideAFolderOfItsName", {"a.dat.journal.stale/"}, "a.dat.journal.stale.2"}),
    [](const ::testing::TestParamInfo<SetAsideCase> &info) {
      return std::string(info.param.name);
    });

// ---- A save killed in a folder that cannot be written ----------------------------------

struct ReadOnlyCase {
  const char *name;
  platform::CommitStep killedAt;
  bool newFilesGone;   // deleted after the kill
  const char *opened;  // channel 40's name after the open
  bool told;           // the journal that stays is named
  const char *settled; // the folder once a save into it has settled the kill
};

class ReadOnlyFolderTest : public FileCommandTest,
                           public ::testing::WithParamInterface<ReadOnlyCase> {};

// The folder of a killed save is on a medium that cannot be written (here:
// the user may not write into it): the open reads the pair the journal
// counts and changes nothing; the first save once the folder can be written
// finishes what the kill left.
TEST_P(ReadOnlyFolderTest, OpenReadsWhatCountsAndChangesNothing) {
  const ReadOnlyCase &c = GetParam();
  const QString folder = dir.file(QStringLiteral("medium"));
  const QString path = folder + QStringLiteral("/a.dat");
  ASSERT_TRUE(QDir().mkpath(folder));
  ASSERT_TRUE(NewChannelAt(40, QStringLiteral("431.5")));
  channelOf(40).Name.assign("OLD");
  ASSERT_TRUE(WriteDataFile(path));
  ASSERT_TRUE(killSaveOnceCommitted(path, "NEW", c.killedAt));
  if (c.newFilesGone) {
    ASSERT_TRUE(QFile::remove(path + QStringLiteral(".new")));
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/a.fre.new")));
  }
  channelOf(40).Name.assign("HERE");
  SaveDataSnapshot();
  const QStringList left = QDir(folder).entryList(QDir::Files, QDir::Name);
  std::vector<QByteArray> bytes;
  for (const QString &name : left)
    bytes.push_back(dir.read(QStringLiteral("medium/") + name));

  const testsupport::PermissionsBind asUser;
  ASSERT_TRUE(asUser.holds());
  ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
  frmMain &win = load();
  fileDialog.answer(path);
  win.mnuFileOpen_Click();

  EXPECT_EQ(boxes.texts(), c.told ? QStringList{cutShortText(path, QString())} : QStringList());
  EXPECT_EQ(nameOf(40).toStdString(), c.opened);
  EXPECT_EQ(state().DataFilePath, path);
  EXPECT_FALSE(IsDataChanged());
  ASSERT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), left);
  for (std::size_t i = 0; i < bytes.size(); ++i)
    EXPECT_EQ(dir.read(QStringLiteral("medium/") + left[static_cast<qsizetype>(i)]), bytes[i])
        << left[static_cast<qsizetype>(i)].toStdString();

  // Writable again: the save settles the kill and replaces the pair.
  ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner));
  boxes.clear();
  channelOf(40).Name.assign("EDIT");
  boxes.answer(MsgResult::Ok);
  EXPECT_TRUE(win.mnuFileSave_Click());
  EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name).join(u' ').toStdString(), c.settled);
  EXPECT_TRUE(dir.read(QStringLiteral("medium/a.fre")).contains("EDIT"));
  EXPECT_FALSE(IsDataChanged());
}

INSTANTIATE_TEST_SUITE_P(
    Kills, ReadOnlyFolderTest,
    ::testing::Values(ReadOnlyCase{"SaveCounted", platform::CommitStep::Committed, false, "NEW",
                                   false, "a.dat a.fre"},
                      ReadOnlyCase{"SaveCountedAndOneFileReplaced",
                                   platform::CommitStep::TargetReplaced, false, "NEW", false,
                                   "a.dat a.fre"},
                      ReadOnlyCase{"SaveNotYetCounted", platform::CommitStep::JournalWritten, false,
                                   "OLD", false, "a.dat a.fre"},
                      ReadOnlyCase{"SaveCountedButItsNewFilesGone", platform::CommitStep::Committed,
                                   true, "OLD", true, "a.dat a.dat.journal.stale a.fre"}),
    [](const ::testing::TestParamInfo<ReadOnlyCase> &info) {
      return std::string(info.param.name);
    });

// ---- Exit ----------------------------------------------------------------------------

TEST_F(FileCommandTest, ExitClosesThroughTheSaveOffer) {
  writeFiles();
  frmMain &win = load();
  win.show();
  edit();
  boxes.answer(MsgResult::Cancel);
  win.mnuFileExit_Click();
  expectBoxes({Box::Offer});
  EXPECT_TRUE(win.isVisible()) << "Cancel at the offer keeps the window";

  boxes.clear();
  boxes.answer(MsgResult::Yes);
  boxes.answer(MsgResult::Ok);
  win.mnuFileExit_Click();
  expectBoxes({Box::Offer, Box::Overwrite});
  EXPECT_FALSE(win.isVisible());
  EXPECT_TRUE(fileHoldsEdit("data.dat"));
}

// ---- While the radio is busy -----------------------------------------------------------

TEST_F(FileCommandTest, FileCommandsAreRefusedWhileTheRadioIsBusy) {
  writeFiles();
  frmMain &win = load();
  win.show();
  edit();
  setRadioBusyForTests(true);
  fileDialog.answer(dir.file(QStringLiteral("other.dat")));

  win.mnuFileNew_Click();
  win.MnuSetInit_Click();
  win.mnuFileOpen_Click();
  EXPECT_FALSE(win.mnuFileSave_Click());
  EXPECT_FALSE(win.mnuFileSaveAs_Click());
  for (const char *key : {"TNewFile", "TOpenFile", "TSaveFile"})
    win.tbToolBar->pressButton(QString::fromLatin1(key));
  win.mnuFileExit->trigger();

  EXPECT_TRUE(boxes.shown().empty());
  EXPECT_TRUE(fileDialog.asked.empty());
  EXPECT_TRUE(win.isVisible());
  EXPECT_EQ(nameOf(40), QStringLiteral("EDIT"));
  EXPECT_EQ(state().DataFilePath, dir.file(QStringLiteral("data.dat")));
  EXPECT_FALSE(fileHoldsEdit("data.dat"));

  // Once the radio is idle the same command goes ahead.
  setRadioBusyForTests(false);
  boxes.answer(MsgResult::Cancel);
  win.mnuFileNew_Click();
  expectBoxes({Box::Offer});
}

} // namespace
} // namespace kt36::mainwin
