// The radio commands of the running program: the main window's menu items and
// toolbar buttons reach the radio operations through the dialog launcher, and
// a simulated radio on a pseudo-terminal bound in mysetup.ini is read,
// written and asked for its information with the real port and timers.

#include "mainwin/radiolink.h"

#include "core/channelvalues.h"
#include "core/datafiles.h"
#include "core/defaults.h"
#include "core/langtext.h"
#include "core/state.h"
#include "link/FrmEMG.h"
#include "link/radiomap.h"
#include "mainwin/dialoglauncher.h"
#include "mainwin/frmMain.h"
#include "mainwin/placement.h"
#include "mainwin/program.h"
#include "platform/filedialog.h"
#include "platform/keyedtoolbar.h"
#include "platform/keyedtree.h"
#include "platform/qtgrid.h"
#include "tests/link/ops_sim.h"
#include "tests/mainwin/programsim.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace kt36::mainwin {
namespace {

class RadioCommands : public testing::ProgramOverSim {
protected:
  // Records whether the link reported itself busy while `run` ran.
  bool busyDuring(const std::function<void()> &run) {
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&seen] { seen = seen || isRadioBusy(); });
    poll.start(2);
    run();
    poll.stop();
    return seen;
  }

  // Closes the information viewer as soon as it is up; true once it was seen.
  void closeTheViewerWhenShown() {
    auto *poll = new QTimer(window.get());
    QObject::connect(poll, &QTimer::timeout, [this, poll] {
      for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("FrmEMG") && w->isVisible()) {
          viewerSeen = true;
          w->close();
          poll->stop();
        }
      }
    });
    poll->start(5);
  }

  // Program > Write answered Cancel shows `question` alone and sends
  // nothing; answered OK, the write goes through.
  void expectTheWriteAsksFirst(const QString &question) {
    install.box.clear();
    const qsizetype framesBefore = received().size();
    install.box.answer(platform::MsgResult::Cancel);
    window->MnuProWrite_Click();
    ASSERT_EQ(install.box.shown().size(), 1u);
    EXPECT_EQ(install.box.shown()[0].text, question);
    EXPECT_EQ(install.box.shown()[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(install.box.shown()[0].buttons, platform::MsgButtons::OkCancel);
    EXPECT_EQ(received().size(), framesBefore) << "Cancel sends nothing";
    EXPECT_FALSE(isRadioBusy());

    install.box.clear();
    install.box.answer(platform::MsgResult::Ok);
    window->MnuProWrite_Click();
    ASSERT_EQ(install.box.texts(), QStringList({question, GetLangText(2005)}))
        << received().join(" ").toStdString();
  }

  bool viewerSeen = false;
};

TEST_F(RadioCommands, MenuAndToolbarReadWriteAndReadTheInformation) {
  RadioImage memory = makeRadioMemory(MemoryPlan{});
  startProgram({}, memory);
  EXPECT_FALSE(isRadioBusy());

  // Read from the toolbar.
  EXPECT_TRUE(busyDuring([this] { window->tbToolBar_ButtonClick(QStringLiteral("TCommRead")); }));
  EXPECT_EQ(withoutValuesKeptAsRead(install.box.texts()).last(), GetLangText(2004));
  EXPECT_FALSE(isRadioBusy());
  EXPECT_EQ(state().DataFilePath, QStringLiteral("new.dat"));
  EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("new.dat")));
  EXPECT_FALSE(IsDataChanged());

  // Write it back from the menu: the radio holds what was read.
  install.box.clear();
  EXPECT_TRUE(busyDuring([this] { window->MnuProWrite_Click(); }));
  EXPECT_EQ(install.box.texts().last(), GetLangText(2005));
  const QStringList frames = received();
  const auto factory = frames.indexOf(QStringLiteral("FACTORY"));
  ASSERT_GT(factory, 0) << "the write follows the read on the same radio";
  EXPECT_GT(frames.mid(factory).filter(QRegularExpression(QStringLiteral("^W "))).size(), 200);

  // The information read returns at once and runs on while the window is
  // usable; the radio is busy until the viewer opens.
  install.box.clear();
  closeTheViewerWhenShown();
  window->MnuEMg_Click();
  EXPECT_TRUE(isRadioBusy());
  ASSERT_TRUE(spinUntil([this] { return viewerSeen; }, kOperationLimitMs));
  EXPECT_FALSE(isRadioBusy());
  EXPECT_TRUE(install.box.shown().empty());
}

TEST_F(RadioCommands, ARadioCommandDuringTheInformationReadIsRefused) {
  startProgram({"--delay", "20"}, makeRadioMemory(MemoryPlan{}));
  closeTheViewerWhenShown();
  window->ReadRMGDataFromRadio();
  ASSERT_TRUE(isRadioBusy());
  window->mnuProRead_Click();
  window->tbToolBar_ButtonClick(QStringLiteral("TCommWrite"));
  window->MnuEMg_Click();
  EXPECT_TRUE(install.box.shown().empty()) << "refused without asking anything";
  ASSERT_TRUE(spinUntil([this] { return viewerSeen; }, kOperationLimitMs));
  // One connection: a handshake that a busy machine sent again after a
  // time-out opens none.
  int connections = 0;
  QString previous;
  for (const QString &frame : received()) {
    if (frame == QLatin1String("PROGRAM") && previous != frame)
      ++connections;
    previous = frame;
  }
  EXPECT_EQ(connections, 1) << received().join(' ').toStdString();
}

// While any radio operation runs, every command it would refuse stands
// disabled wherever it is offered: the radio commands, the port, the
// password, the model and the file commands, in the menus, the toolbar and
// the tree. They come back once the link is idle. Chosen all the same, they
// start nothing, and closing the window waits for the operation, which ends
// its session with the radio.
TEST_F(RadioCommands, TheCommandsAnOperationRefusesAreDisabledWhileItRuns) {
  const RadioImage memory = makeRadioMemory(MemoryPlan{});
  startProgram({"--delay", "20"}, memory);
  frmMain &w = *window;
  w.show();
  const std::pair<const char *, QAction *> items[] = {
      {"Program > Read", w.mnuProRead},
      {"Program > Write", w.MnuProWrite},
      {"Edit > Information", w.MnuEMg},
      {"Set > Port", w.MnuSetCom},
      {"Program > Password", w.MnuProPassWord},
      {"Model > Model and band plan", w.MnuModelInfo},
      {"File > New", w.mnuFileNew},
      {"File > Open", w.mnuFileOpen},
      {"File > Save", w.mnuFileSave},
      {"File > Save As", w.mnuFileSaveAs},
      {"File > Exit", w.mnuFileExit},
      {"Set > Initialise", w.MnuSetInit},
  };
  const char *const buttons[] = {"TNewFile",  "TOpenFile", "TSaveFile",
                                 "TCommRead", "TCommPort", "TCommWrite"};
  using States = std::map<std::string, bool>;
  const auto commandStates = [&] {
    States enabled;
    for (const auto &[name, action] : items)
      enabled[name] = action->isEnabled();
    for (const char *key : buttons)
      enabled[std::string("toolbar ") + key] =
          w.tbToolBar->button(QString::fromLatin1(key))->isEnabled();
    QTreeWidgetItem *infoNode = w.tvTreeView->node(QStringLiteral("N9"));
    enabled["tree N9"] = infoNode && !infoNode->isDisabled();
    return enabled;
  };
  const auto all = [&](bool enabled) {
    States states = commandStates();
    for (auto &entry : states)
      entry.second = enabled;
    return states;
  };
  const auto namesOf = [](const States &states) {
    std::string names;
    for (const auto &[name, enabled] : states)
      names += name + (enabled ? " enabled; " : " disabled; ");
    return names;
  };
  ASSERT_EQ(commandStates(), all(true)) << namesOf(commandStates());

  // Watched all along, also under the progress window and after the radio's
  // identity reply, which rebuilds the tree.
  int busyTicks = 0;
  std::string mismatch;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    const bool busy = isRadioBusy();
    busyTicks += busy;
    if (mismatch.empty() && commandStates() != all(!busy))
      mismatch = (busy ? "busy: " : "idle: ") + namesOf(commandStates());
  });
  watch.start(2);

  // The information read leaves the window usable while it runs.
  {
    SCOPED_TRACE("information read");
    ASSERT_FALSE(IsDataChanged()) << "a close would not ask first";
    platform::ScriptedFileDialog files;
    closeTheViewerWhenShown();
    w.MnuEMg->trigger();
    ASSERT_TRUE(isRadioBusy());
    EXPECT_EQ(commandStates(), all(false)) << namesOf(commandStates());
    for (const auto &item : items)
      item.second->trigger();
    for (const char *key : buttons)
      w.tbToolBar->pressButton(QString::fromLatin1(key));
    EXPECT_FALSE(w.close()) << "the window waits for the operation";
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(install.box.shown().empty()) << "nothing asked, nothing started";
    EXPECT_TRUE(files.asked.empty());

    ASSERT_TRUE(spinUntil([this] { return viewerSeen; }, kOperationLimitMs));
    EXPECT_EQ(commandStates(), all(true)) << namesOf(commandStates());
    EXPECT_GT(busyTicks, 0);
    // The session ended as sessions end: the radio was told so.
    const QStringList frames = received();
    EXPECT_EQ(frames.count(QStringLiteral("PROGRAM")), 1);
    ASSERT_FALSE(frames.isEmpty());
    EXPECT_EQ(frames.last(), QStringLiteral("END")) << frames.join(' ').toStdString();
  }

  // A read and a write, each under its progress window.
  startSim({}, memory);
  dropOperations();
  const struct {
    const char *what;
    QAction *command;
    int done; // the language text that ends it
  } operations[] = {
      {"read", w.mnuProRead, 2004},
      {"write", w.MnuProWrite, 2005},
  };
  for (const auto &op : operations) {
    SCOPED_TRACE(op.what);
    busyTicks = 0;
    install.box.clear();
    op.command->trigger();
    ASSERT_EQ(withoutValuesKeptAsRead(install.box.texts()).last(), GetLangText(op.done));
    EXPECT_GT(busyTicks, 0);
    EXPECT_EQ(commandStates(), all(true)) << namesOf(commandStates());
  }
  watch.stop();
  EXPECT_EQ(mismatch, "");

  // Idle again, the window closes (without saving what the write sorted).
  install.box.answer(platform::MsgResult::No);
  EXPECT_TRUE(w.close());
}

// A read that fails or is cancelled has put some of its radio's bytes into
// the image, the reserved area among them. A write after it sends exactly
// what it would have sent without that read: the reserved area as the last
// complete read left it.
TEST_F(RadioCommands, AWriteAfterAFailedReadSendsWhatTheLastCompleteReadLeft) {
  const auto radio = [](unsigned seed, std::uint8_t reserved) {
    MemoryPlan plan;
    plan.seed = seed;
    RadioImage memory = makeRadioMemory(plan);
    std::fill_n(memory.bytes.begin() + memmap::kReservedKept.start, memmap::kReservedKept.size,
                reserved);
    return memory;
  };
  const RadioImage radioA = radio(11, 0xA1);
  const RadioImage radioB = radio(12, 0xB2);
  const RadioImage radioC = radio(13, 0xC3);
  const auto reservedOf = [](const RadioImage &memory) {
    return bytesOf(memory).mid(memmap::kReservedKept.start, memmap::kReservedKept.size);
  };
  // Writes the data into a fresh radio B; its memory afterwards.
  const auto writeRadioB = [&] {
    startSim({}, radioB);
    dropOperations();
    install.box.clear();
    window->MnuProWrite_Click();
    EXPECT_EQ(install.box.texts().last(), GetLangText(2005));
    stopSim();
    return radioMemory();
  };

  startProgram({}, radioA);
  window->mnuProRead_Click();
  ASSERT_EQ(withoutValuesKeptAsRead(install.box.texts()).last(), GetLangText(2004));
  const RadioImage written = writeRadioB();
  ASSERT_EQ(reservedOf(written), reservedOf(radioA));

  const struct {
    const char *how;
    QStringList simArgs;
    std::vector<platform::MsgResult> answers; // after the read's confirmation
  } failures[] = {
      {"the radio gone after the reserved area", {"--fault", "die@read:0x0160"}, {}},
      {"the radio silent after it, Cancel",
       {"--fault", "silent@read:0x0160#*"},
       {platform::MsgResult::Cancel}},
  };
  for (const auto &f : failures) {
    SCOPED_TRACE(f.how);
    startSim(f.simArgs, radioC);
    dropOperations();
    install.box.clear();
    // The write sorted the communication book it read: the offer to save comes
    // first then.
    if (IsDataChanged())
      install.box.answer(platform::MsgResult::No);
    install.box.answer(platform::MsgResult::Ok);
    for (platform::MsgResult a : f.answers)
      install.box.answer(a);
    window->mnuProRead_Click();
    ASSERT_EQ(install.box.texts().last(), GetLangText(2006));
    ASSERT_TRUE(received().contains(QStringLiteral("R 0150"))) << "the reserved area came";

    const RadioImage after = writeRadioB();
    EXPECT_EQ(reservedOf(after), reservedOf(radioA));
    EXPECT_TRUE(after == written) << "the write sent what it sent before the failed read";
  }
}

// A data file whose 5-Tone PTT-ID code is longer than the radio keeps: it
// opens as it is, and a write names the code and sends nothing rather than
// cut it.
TEST_F(RadioCommands, AFileWithAPttIdCodeLongerThanTheRadioKeepsIsNotWritten) {
  startProgram({}, makeRadioMemory(MemoryPlan{}));
  platform::ScriptedFileDialog fileDialog;
  const struct {
    bool end;
    const char *digits;
    int count;
    const char *codeName; // of section "OPTION"
  } cases[] = {
      {false, "E1E2345E4142434445464748494A4B4C4D4E4F50", 40, "60302"},
      {true, "E1E2345E4142434445464748494A", 28, "60303"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.digits);
    const QString path = install.scratch.file(QStringLiteral("ptt%1.dat").arg(c.count));
    Tone5Type &tone5 = state().WorkingData.RadioSettings.Tone5Data;
    tone5.PttIdBegin = tone5.PttIdEnd = Tone5CodeType{}; // new data keep them
    Tone5CodeType &code = c.end ? tone5.PttIdEnd : tone5.PttIdBegin;
    code.Digits.assign(c.digits);
    code.DigitCount = static_cast<byte>(c.count);
    ASSERT_TRUE(WriteDataFile(path));
    const QByteArray fileBytes = install.scratch.read(QFileInfo(path).fileName());
    ResetToNewData();

    fileDialog.answer(path);
    window->mnuFileOpen_Click();
    ASSERT_EQ(state().DataFilePath, path);
    EXPECT_EQ(code.Digits.text(), c.digits); // nothing cut on the way in
    EXPECT_EQ(code.DigitCount, c.count);

    install.box.clear();
    window->MnuProWrite_Click();
    ASSERT_EQ(install.box.texts().size(), 2); // the confirmation, then why not
    const QString why = install.box.texts()[1];
    EXPECT_TRUE(why.startsWith(QStringLiteral("SetCommDataBy5ToneError\n"))) << why.toStdString();
    EXPECT_TRUE(why.contains(QStringLiteral("\n5-Tone, ") +
                             GetLangOption(QLatin1String(c.codeName)) +
                             QStringLiteral(": Number of digits holds %1,").arg(c.count)))
        << why.toStdString();
    EXPECT_FALSE(isRadioBusy());
    EXPECT_EQ(code.Digits.text(), c.digits);
    EXPECT_FALSE(IsDataChanged());
    EXPECT_EQ(install.scratch.read(QFileInfo(path).fileName()), fileBytes);
  }
  spinUntil([] { return false; }, 200);
  EXPECT_TRUE(received().isEmpty()) << "nothing sent to the radio";
}

// Data opened beside a channel file that is not whole: edited or not, until
// they are saved after a change or replaced, the write's question first names
// that file and how many channels will be written; Cancel sends nothing.
struct IncompleteOpenCase {
  const char *what;
  // Leaves the data file's channel file as the case has it; `file` is the
  // data file of the default channels.
  std::function<void(const QString &file)> damage;
  // What happens between the open and the write.
  enum class Then { Nothing, Edit, EditFmInTheGrid, Save, EditAndSave, EditThenNew } then;
  int written; // the channels the warning names; -1: no warning
};

TEST_F(RadioCommands, TheWriteQuestionWarnsAfterAnOpenOfAnIncompleteChannelFile) {
  const auto fre = [](const QString &file) { return companionPath(file, QStringLiteral("fre")); };
  const auto cut = [](const QString &path, qint64 size) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.resize(size));
  };
  const auto shorten = [&](const QString &file) { cut(fre(file), 3 * kFreRecordSize); };
  const auto missing = [&](const QString &file) { ASSERT_TRUE(QFile::remove(fre(file))); };
  const auto cutRecord = [&](const QString &file) { cut(fre(file), 5 * kFreRecordSize + 50); };
  using Then = IncompleteOpenCase::Then;
  const IncompleteOpenCase cases[] = {
      {"a short channel file", shorten, Then::Nothing, 3},
      {"a missing channel file", missing, Then::Nothing, 0},
      {"a record cut short", cutRecord, Then::Nothing, 5},
      {"saved as opened", shorten, Then::Save, 3},
      {"a whole channel file", [](const QString &) {}, Then::Nothing, -1},
      {"changed after the open", shorten, Then::Edit, 3},
      {"an FM preset changed in the grid", shorten, Then::EditFmInTheGrid, 3},
      {"changed and saved", shorten, Then::EditAndSave, -1},
      {"changed, then new data", shorten, Then::EditThenNew, -1},
  };
  startProgram({}, makeRadioMemory(MemoryPlan{}));
  platform::ScriptedFileDialog files;
  for (const IncompleteOpenCase &c : cases) {
    SCOPED_TRACE(c.what);
    MakeNewData();
    const QString file = install.scratch.file(QStringLiteral("opened.dat"));
    ASSERT_TRUE(WriteDataFile(file));
    const int expected = state().WorkingData.ChannelCount;
    ASSERT_GT(expected, 5);
    c.damage(file);
    MakeNewData();
    files.answer(file);
    window->mnuFileOpen_Click();
    ASSERT_EQ(state().DataFilePath, file);
    if (c.then == Then::Edit || c.then == Then::EditAndSave || c.then == Then::EditThenNew)
      state().ChannelList[0].Name.assign("EDIT");
    if (c.then == Then::EditFmInTheGrid) {
      window->tvTreeView_NodeClick(QStringLiteral("N3"));
      platform::FlexGrid &fm = *window->MSFlexGrid1[frmMain::kFmGrid];
      fm.setCurrentCell(2, 1); // preset 1
      emit fm.click();
      QTest::keyClicks(window->Text2, QStringLiteral("100.5"));
      QTest::keyClick(window->Text2, Qt::Key_Return);
      ASSERT_EQ(state().WorkingData.FmChannels[1].Frequency.text(), "01005000");
    }
    if (c.then != Then::Nothing && c.then != Then::Save) {
      ASSERT_TRUE(IsDataChanged());
    }
    if (c.then == Then::EditThenNew) {
      install.box.answer(platform::MsgResult::No); // no save
      install.box.answer(platform::MsgResult::Ok); // all data cleared
      window->mnuFileNew_Click();
      ASSERT_EQ(state().DataFilePath, QStringLiteral("new.dat"));
    }
    if (c.then == Then::Save || c.then == Then::EditAndSave) {
      install.box.answer(platform::MsgResult::Ok); // the overwrite question
      ASSERT_TRUE(window->mnuFileSave_Click());
    }
    install.box.clear();
    const qsizetype framesBefore = received().size();

    install.box.answer(platform::MsgResult::Cancel);
    window->MnuProWrite_Click();

    ASSERT_EQ(install.box.shown().size(), 1u);
    const auto &question = install.box.shown()[0];
    const QString ask = QStringLiteral("Write data to radio.\r\nDo you wish continue?");
    if (c.written < 0) {
      EXPECT_EQ(question.text, ask);
      EXPECT_EQ(question.icon, platform::MsgIcon::Question);
    } else {
      EXPECT_EQ(question.text, GetLangText(9085) + "\r\n" + fre(file) + "\r\n" +
                                   GetLangText(9086).arg(c.written).arg(expected) + "\r\n" + ask);
      EXPECT_EQ(question.icon, platform::MsgIcon::Exclamation);
    }
    EXPECT_EQ(question.buttons, platform::MsgButtons::OkCancel);
    EXPECT_EQ(received().size(), framesBefore) << "Cancel sends nothing";
    EXPECT_FALSE(isRadioBusy());
  }
}

// Opens, through File > Open, a data file of the new data with channel 39
// (slot 40) added and `spoil` applied to the channels; answers the open's
// report.
void openSpoiledFile(frmMain &window, const QString &path,
                     const std::function<void(ChannelRecord &channel39)> &spoil) {
  ResetToNewData();
  ASSERT_TRUE(NewChannelAt(40, QStringLiteral("431.5")));
  spoil(state().ChannelList[static_cast<std::size_t>(FindChannelIndex(40))]);
  ASSERT_TRUE(WriteDataFile(path));
  ResetToNewData();
  platform::ScriptedFileDialog files;
  files.answer(path);
  window.mnuFileOpen_Click();
  ASSERT_EQ(state().DataFilePath, path);
  ASSERT_FALSE(IsDataChanged());
}

// A receive frequency outside every band of the band plan goes to the radio
// as stored only after the write's question has named the channels and the
// user has said OK.
TEST_F(RadioCommands, TheWriteQuestionNamesChannelsOutsideEveryBand) {
  startProgram({}, makeRadioMemory(MemoryPlan{}));
  const QString path = install.scratch.file(QStringLiteral("outside.dat"));
  openSpoiledFile(*window, path, [](ChannelRecord &channel39) {
    channel39.RxFreq.assign("999999999");
    ChannelRecord &vfo1 =
        state().ChannelList[static_cast<std::size_t>(FindChannelIndex(kSlotVFO1))];
    vfo1.RxFreq.assign("000000000");
  });
  const QString question =
      "These values may not suit the radio and will be written as shown here:\r\n"
      "Channel VFO1: receive frequency 000.00000 MHz lies outside every band of the band plan\r\n"
      "Channel 39: receive frequency 9999.99999 MHz lies outside every band of the band plan\r\n"
      "Write data to radio.\r\nDo you wish continue?";
  ASSERT_NO_FATAL_FAILURE(expectTheWriteAsksFirst(question));
  // As stored: the user agreed to it.
  const RadioImage radio = radioMemory();
  const auto at = [&radio](int address) {
    return QByteArray(reinterpret_cast<const char *>(radio.bytes.data()) + address, 4).toHex();
  };
  EXPECT_EQ(at(0x2000 + 32 * 39), "99999999");
  EXPECT_EQ(at(0x01C0), "00000000");
  EXPECT_FALSE(IsDataChanged());
}

// A spoil of openSpoiledFile that sets FM entry `index` (kFmVfo: the FM VFO).
std::function<void(ChannelRecord &)> spoilFmEntry(int index, const char *frequency, int used = 1) {
  return [=](ChannelRecord &) {
    FmChannelRecord &entry = state().WorkingData.FmChannels[static_cast<std::size_t>(index)];
    entry.Used = static_cast<int16>(used);
    entry.Frequency.assign(frequency);
  };
}

// A spoil that gives channel 39 an offset and direction (and a receive
// frequency when one is named).
std::function<void(ChannelRecord &)> spoilShift(const char *rx, const char *offset, int direction) {
  return [=](ChannelRecord &r) {
    if (rx)
      r.RxFreq.assign(rx);
    r.Offset.assign(offset);
    r.ShiftDir = static_cast<int16>(direction);
  };
}

// The four bytes of the simulated radio's memory at `address`, as hex.
QByteArray radioBytesAt(const RadioImage &radio, int address, int count = 4) {
  return QByteArray(reinterpret_cast<const char *>(radio.bytes.data()) + address, count).toHex();
}

constexpr int kChannel39Block = 0x2000 + 32 * 39; // slot 40
constexpr int kFmPreset5 = 0x0610 + 4 * 5;
constexpr int kFmPreset6 = 0x0610 + 4 * 6;

// Frequencies the radio can take go to it as the grid shows them: a stored
// text of whole MHz as that many MHz, nine "F" as no offset; an FM entry not
// in use holding what no field can carry as no frequency.
TEST_F(RadioCommands, AWriteSendsTheFrequenciesTheGridShows) {
  startProgram({}, makeRadioMemory(MemoryPlan{}));
  const struct {
    const char *what;
    std::function<void(ChannelRecord &)> spoil;
    int grid, row, column; // the cell that shows the value
    const char *shown;
    int address;
    const char *sent;
  } cases[] = {
      {"receive frequency 431", [](ChannelRecord &r) { r.RxFreq.assign("431"); },
       frmMain::kChannelGrid, 40, 1, "431.00000", kChannel39Block, "04310000"},
      {"receive frequency 145", [](ChannelRecord &r) { r.RxFreq.assign("145"); },
       frmMain::kChannelGrid, 40, 1, "145.00000", kChannel39Block, "01450000"},
      {"offset 6 above", spoilShift(nullptr, "6", 2), frmMain::kChannelGrid, 40, 2, "437.50000",
       kChannel39Block + 4, "00060000"},
      {"offset of nine F", spoilShift(nullptr, "FFFFFFFFF", 2), frmMain::kChannelGrid, 40, 2,
       "431.50000", kChannel39Block + 4, "00000000"},
      {"FM preset 108", spoilFmEntry(5, "108"), frmMain::kFmGrid, 6, 1, "108.0000", kFmPreset5,
       "01080000"},
      // Beside a preset in use, so that their block is sent.
      {"FM preset not in use holding a letter",
       [](ChannelRecord &r) {
         spoilFmEntry(5, "01000000")(r);
         spoilFmEntry(6, "1080A000", 0)(r);
       },
       frmMain::kFmGrid, 7, 1, "", kFmPreset6, "ffffffff"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    openSpoiledFile(*window, install.scratch.file(QStringLiteral("shown.dat")), c.spoil);
    EXPECT_EQ(window->MSFlexGrid1[c.grid]->TextMatrix(c.row, c.column), c.shown);

    install.box.clear();
    window->MnuProWrite_Click(); // a question names what lies outside the bands; OK
    ASSERT_FALSE(install.box.texts().isEmpty());
    EXPECT_EQ(install.box.texts().last(), GetLangText(2005));
    EXPECT_EQ(radioBytesAt(radioMemory(), c.address), c.sent);
    EXPECT_FALSE(IsDataChanged());
  }
}

// Values the radio may not use (a transmit frequency outside every transmit
// band, a name with control characters, an FM frequency outside the FM band)
// go to the radio as stored only after the write's question has named them
// and the user has said OK.
TEST_F(RadioCommands, TheWriteQuestionNamesValuesTheRadioMayNotUse) {
  startProgram({}, makeRadioMemory(MemoryPlan{}));
  const auto transmit = [](const char *mhz) {
    return QStringLiteral("Channel 39: transmit frequency %1 MHz lies outside every transmit band "
                          "of the band plan")
        .arg(QLatin1String(mhz));
  };
  const struct {
    const char *what;
    std::function<void(ChannelRecord &)> spoil;
    QString line;
    int address;
    QByteArray sent;
  } cases[] = {
      {"receive 431, 50 MHz above", spoilShift("043100000", "005000000", 2), transmit("481.00000"),
       kChannel39Block + 4, "00500000"},
      {"receive 145, 10 MHz below", spoilShift("014500000", "001000000", 1), transmit("135.00000"),
       kChannel39Block + 4, "00100000"},
      {"the largest offset", spoilShift(nullptr, "999999999", 2), transmit("10431.49999"),
       kChannel39Block + 4, "99999999"},
      {"control characters in the name",
       [](ChannelRecord &r) {
         r.Name.assign(std::string{'A', 1, 'B', 0x1B, 'C', 0x7F});
       },
       "Channel 39: Name holds control characters", kChannel39Block + 19, "4101421b437f"},
      {"an FM preset of 880 MHz", spoilFmEntry(5, "0880"),
       "FM preset 5: frequency 880.0000 MHz lies outside the FM band", kFmPreset5, "08800000"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    openSpoiledFile(*window, install.scratch.file(QStringLiteral("mayNot.dat")), c.spoil);
    const QString question =
        QStringLiteral(
            "These values may not suit the radio and will be written as shown here:\r\n") +
        c.line + QStringLiteral("\r\nWrite data to radio.\r\nDo you wish continue?");
    ASSERT_NO_FATAL_FAILURE(expectTheWriteAsksFirst(question));
    // As stored: the user agreed to it.
    EXPECT_EQ(radioBytesAt(radioMemory(), c.address, static_cast<int>(c.sent.size() / 2)), c.sent);
    EXPECT_FALSE(IsDataChanged());
  }
}

// A frequency or offset that is not decimal digits cannot be put into the
// radio's digit fields: the write names the channels and sends nothing.
TEST_F(RadioCommands, AWriteOfFrequencyOrOffsetDigitsThatAreNotDecimalSendsNothing) {
  startProgram({}, makeRadioMemory(MemoryPlan{}));
  const struct {
    const char *what;
    std::function<void(ChannelRecord &)> spoil;
    QStringList named;
  } cases[] = {
      {"receive frequency",
       [](ChannelRecord &r) { r.RxFreq.assign("12345678X"); },
       {"Channel 39: receive frequency 12345678X is not decimal digits"}},
      {"offset",
       [](ChannelRecord &r) { r.Offset.assign("0000A0000"); },
       {"Channel 39: offset 0000A0000 is not decimal digits"}},
      {"both, and a special channel",
       [](ChannelRecord &r) {
         r.RxFreq.assign("43150000Z");
         r.Offset.assign("FFFFFFFF");
         state().ChannelList[static_cast<std::size_t>(FindChannelIndex(kSlotPU1))].RxFreq.assign(
             "4 3150000");
       },
       {"Channel PU1: receive frequency 4 3150000 is not decimal digits",
        "Channel 39: receive frequency 43150000Z is not decimal digits; offset FFFFFFFF is not "
        "decimal digits"}},
      {"a letter in an FM preset in use",
       spoilFmEntry(5, "1080A000"),
       {"FM preset 5: frequency 1080A000 is not decimal digits"}},
      {"an FM VFO beyond the radio's digits",
       spoilFmEntry(kFmVfo, "10800"),
       {"FM VFO: frequency 10800.0000 MHz does not fit the radio's eight digits"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = install.scratch.file(QStringLiteral("digits.dat"));
    openSpoiledFile(*window, path, c.spoil);
    const QByteArray fileBytes = install.scratch.read(QStringLiteral("digits.fre"));

    install.box.clear();
    window->MnuProWrite_Click();
    ASSERT_EQ(install.box.texts().size(), 2); // the question, then why not
    EXPECT_EQ(install.box.texts()[0],
              QStringLiteral("Write data to radio.\r\nDo you wish continue?"));
    EXPECT_EQ(install.box.texts()[1],
              (QStringList{"SetCommDataByFrequencyError",
                           "These values cannot be written to the radio:"} +
               c.named +
               QStringList{"Nothing was written to the radio. Correct these values, then write "
                           "again."})
                  .join(u'\n'));
    EXPECT_FALSE(isRadioBusy());
    EXPECT_FALSE(IsDataChanged());
    EXPECT_EQ(install.scratch.read(QStringLiteral("digits.fre")), fileBytes);
  }
  spinUntil([] { return false; }, 200);
  EXPECT_TRUE(received().isEmpty()) << "nothing sent to the radio";
}

// ---- Fields outside the values their controls offer -------------------------------

const QString kValuesHead =
    QStringLiteral("Values the radio cannot take, opened as they are stored:\r\n");
const QString kMayNotSuitHead =
    QStringLiteral("These values may not suit the radio and will be written as shown here:\r\n");
const QString kWriteQuestionTail =
    QStringLiteral("\r\nWrite data to radio.\r\nDo you wish continue?");

// A channel whose fields hold values their lists do not offer opens with them
// named and kept, the grid shows each as itself, marked, and the write's
// question names them; OK sends them as stored. Read back from the radio, they
// are named again and written back as read.
TEST_F(RadioCommands, ChannelValuesOutsideTheirListsAreNamedShownMarkedAndSentAsStored) {
  startProgram({}, makeRadioMemory(MemoryPlan{}));
  const QString line =
      "Channel 39: Step holds 12, which is not one of its values (0-8); Spacing holds 3, which "
      "is not one of its values (0-2); Encode CTCSS/DCS holds 3, which is not one of its values "
      "(0-2); Decode CTCSS holds 60, which is not one of its values (0-51); Opt Signal holds 9, "
      "which is not one of its values (0-3); Busy Lock holds 7, which is not one of its values "
      "(0-2); Squelch Mode holds 9, which is not one of its values (0-4); Custom CTCSS holds "
      "30000, which is not one of its values (625-2541)";
  install.box.clear();
  openSpoiledFile(*window, install.scratch.file(QStringLiteral("lists.dat")), [](ChannelRecord &r) {
    r.StepIndex = 12;
    r.Bandwidth = 3;
    r.De_CTC_Type = 1;
    r.De_CTCSS = 60;
    r.En_CTC_Type = 3;
    r.CustomCtcss = 30000;
    r.OptSignal = 9;
    r.SquelchMode = 9;
    r.BusyLock = 7;
  });
  EXPECT_EQ(install.box.texts(), QStringList{kValuesHead + line});

  const auto expectMarkedCells = [this] {
    platform::FlexGrid &grid = *window->MSFlexGrid1[frmMain::kChannelGrid];
    const struct {
      int column;
      const char *shown;
    } cells[] = {{4, "?12"}, {5, "?3"}, {8, "?60"}, {9, "?3"}, {10, "?9"}};
    for (const auto &c : cells)
      EXPECT_EQ(grid.TextMatrix(40, c.column), QLatin1String(c.shown)) << "column " << c.column;
  };
  expectMarkedCells();

  ASSERT_NO_FATAL_FAILURE(expectTheWriteAsksFirst(kMayNotSuitHead + line + kWriteQuestionTail));
  const auto expectSentAsStored = [this] {
    const RadioImage radio = radioMemory();
    const auto at = [&radio](int offset) { return radio.bytes[kChannel39Block + offset]; };
    EXPECT_EQ(at(8), 12);
    EXPECT_EQ(at(9) >> 2 & 3, 3);
    EXPECT_EQ(at(11) & 3, 3);
    EXPECT_EQ(at(13), 60);
    EXPECT_EQ(at(16), 9);
    EXPECT_EQ(at(25), 7);
    EXPECT_EQ(at(27), 9);
    EXPECT_EQ(at(28) << 8 | at(29), 30000);
  };
  expectSentAsStored();

  // Program > Read of that radio: named after the read's success, shown
  // marked; written back as read.
  install.box.clear();
  window->mnuProRead_Click();
  ASSERT_EQ(install.box.texts().size(), 2);
  const QString read = install.box.texts()[1];
  EXPECT_TRUE(read.startsWith(GetLangText(2004) + "\r\n" + GetLangText(9438) + "\r\n"))
      << read.toStdString();
  EXPECT_TRUE(read.contains("\r\n" + line + "\r\n") || read.endsWith("\r\n" + line))
      << read.toStdString();
  expectMarkedCells();
  install.box.clear();
  install.box.answer(platform::MsgResult::Ok);
  window->MnuProWrite_Click();
  ASSERT_EQ(install.box.texts().size(), 2);
  EXPECT_TRUE(install.box.texts()[0].contains("\r\n" + line + "\r\n"));
  EXPECT_EQ(install.box.texts()[1], GetLangText(2005));
  expectSentAsStored();
}

// Function options outside their lists: named at the open and in the write's
// question, sent as stored.
TEST_F(RadioCommands, FunctionOptionsOutsideTheirListsAreNamedAndSentAsStored) {
  startProgram({}, makeRadioMemory(MemoryPlan{}));
  install.box.clear();
  openSpoiledFile(*window, install.scratch.file(QStringLiteral("options.dat")),
                  [](ChannelRecord &) {
                    OptionType &o = state().WorkingData.RadioSettings.OptionData;
                    o.DisplayMode = 7;
                    o.SquelchLevelA = 40;
                    o.KeyTime = 50;
                    o.BacklightColour = 9;
                    o.Tot = 200;
                  });
  const QString line =
      "Function Setting: Display Mode holds 7, which is not one of its values (0-2); Squelch "
      "Level 1 holds 40, which is not one of its values (0-9); Function Key Time holds 50, which "
      "is not one of its values (0-4); Backlight Color holds 9, which is not one of its values "
      "(0-2); TOT holds 200, which is not one of its values (0-27)";
  EXPECT_EQ(install.box.texts(), QStringList{kValuesHead + line});
  ASSERT_NO_FATAL_FAILURE(expectTheWriteAsksFirst(kMayNotSuitHead + line + kWriteQuestionTail));
  const RadioImage radio = radioMemory();
  EXPECT_EQ(radioBytesAt(radio, 0x0220, 13), "07000000000000280000320009");
  EXPECT_EQ(radioBytesAt(radio, 0x0232, 1), "c8");
}

// The FM VFO has no mark of use in the radio: its frequency goes whatever its
// Used holds, and one outside the FM band is named either way.
TEST_F(RadioCommands, TheFmVfoFrequencyIsNamedWhateverItsUseAndSentAsNamed) {
  startProgram({}, makeRadioMemory(MemoryPlan{}));
  const struct {
    int used;
    QString line;
    const char *cell;
  } cases[] = {
      {0,
       "FM VFO: frequency 880.0000 MHz lies outside the FM band; the FM VFO is not marked in "
       "use, yet the radio gets its frequency 880.0000 MHz",
       "?880.0000"},
      {1, "FM VFO: frequency 880.0000 MHz lies outside the FM band", "880.0000"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.used);
    install.box.clear();
    openSpoiledFile(*window, install.scratch.file(QStringLiteral("vfo.dat")),
                    spoilFmEntry(kFmVfo, "0880", c.used));
    EXPECT_EQ(install.box.texts(), QStringList{kValuesHead + c.line});
    EXPECT_EQ(window->MSFlexGrid1[frmMain::kFmGrid]->TextMatrix(kFmVfo + 1, 1),
              QLatin1String(c.cell));
    ASSERT_NO_FATAL_FAILURE(expectTheWriteAsksFirst(kMayNotSuitHead + c.line + kWriteQuestionTail));
    EXPECT_EQ(radioBytesAt(radioMemory(), 0x0600), "08800000");
  }
}

// A value its place in the radio's memory cannot carry is named at the open;
// the write refuses it before anything is sent, saying where.
TEST_F(RadioCommands, AValueItsPlaceCannotCarryIsNamedAtTheOpenAndTheWriteRefusesItNamingWhere) {
  startProgram({}, makeRadioMemory(MemoryPlan{}));
  const struct {
    const char *what;
    std::function<void(ChannelRecord &)> spoil;
    QString line;
  } cases[] = {
      {"power 2", [](ChannelRecord &r) { r.Power = 2; },
       "Channel 39: Power holds 2, which does not fit its place in the radio's memory (0-1)"},
      {"shift direction 3", [](ChannelRecord &r) { r.ShiftDir = 3; },
       "Channel 39: Offset direction holds 3, which does not fit its place in the radio's memory "
       "(0-2)"},
      {"FM preset in use 2", spoilFmEntry(5, "01000000", 2),
       "FM preset 5: In use holds 2, which does not fit its place in the radio's memory (0-1)"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    install.box.clear();
    openSpoiledFile(*window, install.scratch.file(QStringLiteral("place.dat")), c.spoil);
    EXPECT_EQ(install.box.texts(), QStringList{kValuesHead + c.line});

    const qsizetype framesBefore = received().size();
    install.box.clear();
    window->MnuProWrite_Click();
    ASSERT_EQ(install.box.texts().size(), 2); // the question, then why not
    EXPECT_EQ(install.box.texts()[0],
              QStringLiteral("Write data to radio.\r\nDo you wish continue?"));
    EXPECT_EQ(install.box.texts()[1],
              (QStringList{"SetCommDataByFrequencyError",
                           "These values cannot be written to the radio:", c.line,
                           "Nothing was written to the radio. Correct these values, then write "
                           "again."})
                  .join(u'\n'));
    EXPECT_FALSE(isRadioBusy());
    spinUntil([] { return false; }, 100);
    EXPECT_EQ(received().size(), framesBefore) << "nothing sent to the radio";
  }
}

// Program > Read on a port that cannot be opened: text 2002, then the device
// and the system's reason in the program's language, and where the user may
// not use the port, that they must join the group dialout. A port another
// program holds is busy, not a matter of rights.
TEST_F(RadioCommands, AReadOnAPortThatCannotBeOpenedSaysWhyInTheProgramsLanguage) {
  startProgram({}, makeRadioMemory(MemoryPlan{}));
  installProgramServices(); // as the program's start does
  const QString radio = install.scratch.file(QStringLiteral("radio-tty"));
  const QString gone = install.scratch.file(QStringLiteral("ttyUSB7"));
  const auto bindPort = [this](const QString &device) {
    install.write(QStringLiteral("language/mysetup.ini"),
                  QStringLiteral("[language]\nIsFirstRun=0\ncomPort=%1\n[ports]\nCOM%1=%2\n")
                      .arg(kSimPort)
                      .arg(device)
                      .toUtf8());
  };
  struct Case {
    const char *name;
    QString device;
    MessageText said;
    bool joinsDialout;
  };
  const Case cases[] = {
      {"a device that is gone", gone, MessageText::NoSuchFile, false},
      {"a port another program has", radio, MessageText::DeviceBusy, false},
      {"a port the user may not use", radio, MessageText::PermissionDenied, true},
  };
  for (const int language : {kLanguageEnglish, kLanguageChinese}) {
    setLanguage(language);
    for (const Case &c : cases) {
      SCOPED_TRACE(std::string(c.name) + (language == kLanguageChinese ? ", in Chinese" : ""));
      bindPort(c.device);
      platform::QtSerialLink otherProgram([&c](int) { return c.device; });
      std::optional<testsupport::PermissionsBind> asUser;
      const QFileDevice::Permissions rights = QFile::permissions(radio);
      if (c.said == MessageText::DeviceBusy) {
        QString ignored;
        ASSERT_TRUE(otherProgram.open(kSimPort, &ignored)) << ignored.toStdString();
      }
      if (c.joinsDialout) {
        asUser.emplace();
        ASSERT_TRUE(asUser->holds());
        ASSERT_TRUE(QFile::setPermissions(radio, {}));
      }
      install.box.clear();
      window->mnuProRead->trigger();
      if (c.joinsDialout) {
        asUser.reset();
        QFile::setPermissions(radio, rights);
      }
      QString reason = c.device + QStringLiteral(": ") + messageText(c.said);
      if (c.joinsDialout)
        reason += u'\n' + messageText(MessageText::JoinDialout);
      const QString text = messageText(MessageText::PortFailure) + u'\n' + reason;
      EXPECT_EQ(install.box.texts(), QStringList{text});
      if (language == kLanguageChinese) {
        EXPECT_EQ(
            testsupport::latinWordsIn(text, {c.device, QStringLiteral("dialout"),
                                             QStringLiteral("sudo usermod -aG dialout $USER")}),
            QStringList())
            << text.toStdString();
      }
      EXPECT_FALSE(isRadioBusy());
    }
  }
  EXPECT_TRUE(received().isEmpty()) << "nothing reached the radio";
  platform::setSerialPortWords({});
}

TEST_F(RadioCommands, NoWindowNoLinkNotBusy) {
  EXPECT_FALSE(isRadioBusy());
}

} // namespace
} // namespace kt36::mainwin
