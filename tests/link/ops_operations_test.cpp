// Reading, writing and reading the information of a simulated radio as the
// user does it from the menus: confirmations, the progress window, the end of
// the operation and what it leaves in the data model.

#include "link/operations.h"

#include "core/datafiles.h"
#include "core/langtext.h"
#include "core/state.h"
#include "core/uihooks.h"
#include "link/commdata.h"
#include "link/embedded.h"
#include "link/planner.h"
#include "tests/link/ops_sim.h"

#include <gtest/gtest.h>

#include <QTest>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

using platform::MsgButtons;
using platform::MsgResult;

namespace {

QString text(int id) {
  return GetLangText(id);
}

const QString kReadConfirm = QStringLiteral("Read data from radio.\r\nDo you wish continue?");
const QString kWriteConfirm = QStringLiteral("Write data to radio.\r\nDo you wish continue?");

// Everything an operation may change in the data model, for comparisons.
struct DataView {
  DataFileType working;
  ChannelArray channels{};
  TestDataType testData{};
  EmbeddedInfoType embedded;
  int bandPlan = 0;
  QString model;
  static std::unique_ptr<DataView> take() {
    auto v = std::make_unique<DataView>();
    const ProgramState &s = state();
    v->working = s.WorkingData;
    std::copy_n(s.ChannelList.begin(), std::clamp<int>(s.WorkingData.ChannelCount, 0, 206),
                v->channels.begin());
    v->testData = s.TestData;
    v->embedded = s.EmbeddedInfo;
    v->bandPlan = s.BandPlanIndex;
    v->model = s.ModelName;
    return v;
  }
  bool operator==(const DataView &) const = default;
};

// Which parts of two views differ, for failure messages.
std::string differences(const DataView &a, const DataView &b) {
  std::string out;
  const auto note = [&out](bool same, const char *what) {
    if (!same)
      out += std::string(what) + " ";
  };
  const RadioSettingsType &x = a.working.RadioSettings;
  const RadioSettingsType &y = b.working.RadioSettings;
  note(x.DtmfData == y.DtmfData, "DtmfData");
  note(x.TwoToneData == y.TwoToneData, "TwoToneData");
  note(x.Tone5Data == y.Tone5Data, "Tone5Data");
  note(x.OptionData == y.OptionData, "OptionData");
  note(x.ScanData == y.ScanData, "ScanData");
  note(x.AlertData == y.AlertData, "AlertData");
  note(a.working.ChannelCount == b.working.ChannelCount, "ChannelCount");
  note(a.working.FmChannels == b.working.FmChannels, "FmChannels");
  note(a.working.CommBook == b.working.CommBook, "CommBook");
  note(a.working.BandPlanIndex == b.working.BandPlanIndex, "BandPlanIndex");
  note(a.working.Tone5DecodeTime == b.working.Tone5DecodeTime &&
           a.working.OptPf1Key == b.working.OptPf1Key &&
           a.working.OptRadioFlag == b.working.OptRadioFlag,
       "option bytes");
  note(a.working.Model == b.working.Model && a.working.Version == b.working.Version,
       "model/version");
  note(a.channels == b.channels, "ChannelList");
  note(a.testData == b.testData, "TestData");
  note(a.embedded == b.embedded, "EmbeddedInfo");
  note(a.bandPlan == b.bandPlan && a.model == b.model, "band plan/model");
  return out.empty() ? "no difference" : "differ: " + out;
}

#define EXPECT_SAME_DATA(a, b) EXPECT_TRUE((a) == (b)) << differences((a), (b))

// A memory with empty entries here and there in every list.
MemoryPlan mixedPlan(unsigned seed = 7) {
  MemoryPlan p;
  p.seed = seed;
  p.fmEmpty = [](int i) { return i < 8 || (i >= 20 && i < 23) || i >= 60; };
  p.twoToneEmpty = [](int j) { return j % 3 == 0 || j == 31; };
  p.fiveToneEmpty = [](int k) { return k == 0 || (k > 10 && k % 4 != 1); };
  p.channelEmpty = [](int j) { return j % 5 != 0 && j != 1; };
  return p;
}

MemoryPlan uniformPlan(bool empty, unsigned seed = 3) {
  MemoryPlan p;
  p.seed = seed;
  const auto all = [empty](int) { return empty; };
  p.fmEmpty = all;
  p.twoToneEmpty = all;
  p.fiveToneEmpty = all;
  p.channelEmpty = all;
  return p;
}

// What a read of `memory` must leave in the program's image: the first part in
// full, the rest where the bitmaps say the entries are in use, the blank image
// elsewhere.
RadioImage expectedReadImage(const RadioImage &memory) {
  RadioImage expected;
  InitRadioImage(expected);
  TransferPlan plan;
  plan.BuildSkipListFromImage(memory);
  for (int a = 0x0010; a <= 0x3900; a += 16) {
    if (a >= 0x03A0 && plan.SkipEmptyBlocks(a) != a)
      continue;
    std::copy_n(memory.bytes.begin() + a, 16, expected.bytes.begin() + a);
  }
  return expected;
}

// The blocks a read of `memory` asks for, in order.
std::vector<int> expectedReadBlocks(const RadioImage &memory) {
  TransferPlan plan;
  plan.BuildSkipListFromImage(memory);
  std::vector<int> blocks{0x0040}; // the password block comes first
  for (int a = 0x0010; a <= 0x3900; a += 16)
    if (a < 0x03A0 || plan.SkipEmptyBlocks(a) == a)
      blocks.push_back(a);
  return blocks;
}

class Operations : public SimFixture {
protected:
  // A data model with every list in use or every list empty, taken as saved.
  void loadUniformModel(bool full) {
    ProgramState &s = state();
    DataFileType &w = s.WorkingData;
    const ChannelRecord base = s.ChannelList[0];
    w.ChannelCount = 0;
    if (full) {
      for (int slot = 1; slot <= kLastSlot; ++slot) {
        ChannelRecord c = base;
        c.Slot = static_cast<int16>(slot);
        s.ChannelList[static_cast<std::size_t>(w.ChannelCount++)] = c;
      }
    }
    for (int i = 0; i < 100; ++i) {
      w.FmChannels[static_cast<std::size_t>(i)].Used = full ? 1 : 0;
      w.FmChannels[static_cast<std::size_t>(i)].Frequency.assign("01080000");
    }
    for (auto &e : w.RadioSettings.TwoToneData.Entries)
      e.Empty = full ? 0 : 1;
    for (auto &e : w.RadioSettings.Tone5Data.CallList)
      e.Empty = full ? 0 : 1;
    SaveDataSnapshot();
  }

  // A data model with entries in use and empty as mixedPlan() has them.
  void loadMixedModel() {
    loadUniformModel(true);
    const MemoryPlan p = mixedPlan();
    ProgramState &s = state();
    DataFileType &w = s.WorkingData;
    int kept = 0;
    for (int n = 0; n < w.ChannelCount; ++n) {
      const ChannelRecord c = s.ChannelList[static_cast<std::size_t>(n)];
      if (c.Slot > kLastMemorySlot || !p.channelEmpty(c.Slot - 1))
        s.ChannelList[static_cast<std::size_t>(kept++)] = c;
    }
    w.ChannelCount = static_cast<int16>(kept);
    for (int i = 0; i < 100; ++i)
      w.FmChannels[static_cast<std::size_t>(i)].Used = p.fmEmpty(i) ? 0 : 1;
    for (int j = 0; j < 32; ++j)
      w.RadioSettings.TwoToneData.Entries[static_cast<std::size_t>(j)].Empty =
          p.twoToneEmpty(j) ? 1 : 0;
    for (int k = 0; k < 100; ++k)
      w.RadioSettings.Tone5Data.CallList[static_cast<std::size_t>(k)].Empty =
          p.fiveToneEmpty(k) ? 1 : 0;
    SaveDataSnapshot();
  }

  // The radio's memory holding the model encoded, with noise in every block
  // that belongs only to empty entries.
  RadioImage memoryOfModel(unsigned seed) {
    RadioImage memory;
    InitRadioImage(memory);
    EXPECT_TRUE(SetCommData(memory));
    memory.bytes[0x17] = static_cast<std::uint8_t>(state().BandPlanIndex);
    TransferPlan plan;
    plan.BuildSkipListFromImage(memory);
    std::mt19937 rng(seed);
    for (const SkipRange &r : plan.SkipRanges())
      for (int a = r.start; a <= r.end; ++a)
        memory.bytes[static_cast<std::size_t>(a)] = static_cast<std::uint8_t>(rng());
    return memory;
  }

  // The records decoded from a radio memory, from the data model as it is now.
  std::unique_ptr<DataView> decodedFrom(const RadioImage &memory, int band) {
    auto before = std::make_unique<ProgramState>(state());
    state().RadioModel = QStringLiteral("KT-36");
    state().RadioBandCode = static_cast<int16>(band);
    state().RadioBandText = GetBandPlanText(band);
    AdoptRadioIdentity();
    GetCommData(memory);
    auto view = DataView::take();
    state() = *before;
    return view;
  }
};

// ---- Reading -------------------------------------------------------------------------

TEST_F(Operations, ReadBringsTheRadiosDataIntoTheModel) {
  loadMixedModel();
  const RadioImage memory = memoryOfModel(17);
  MakeNewData();
  state().BandPlanIndex = 0;
  state().BandPlanText = GetBandPlanText(0);
  SaveDataSnapshot();
  int listRefreshes = 0, fmRefreshes = 0;
  ui::hooks().reShowListByData = [&] { ++listRefreshes; };
  ui::hooks().reShowRadioListByData = [&] { ++fmRefreshes; };
  state().UntitledFlag = 0;
  state().DataFilePath = install.file("old.dat");
  startSim({"--band", "1"}, memory);

  ops->mnuProRead_Click();
  ASSERT_FALSE(overran);
  EXPECT_EQ(withoutValuesKeptAsRead(install.box.texts()), QStringList({kReadConfirm, text(2004)}));
  EXPECT_EQ(install.box.shown()[0].buttons, MsgButtons::OkCancel);
  EXPECT_EQ(image, expectedReadImage(memory));
  EXPECT_EQ(blockFrames("R"), expectedReadBlocks(memory));
  EXPECT_EQ(received().first(), QStringLiteral("PROGRAM"));
  EXPECT_EQ(received().last(), QStringLiteral("END"));

  // The records are the image's, decoded; the noise in the skipped blocks of
  // empty entries never reached them.
  const auto read = DataView::take();
  EXPECT_SAME_DATA(*read, *decodedFrom(expectedReadImage(memory), 1));
  const auto whole = decodedFrom(memory, 1);
  EXPECT_TRUE(read->channels == whole->channels);
  EXPECT_TRUE(read->working.RadioSettings.OptionData == whole->working.RadioSettings.OptionData);
  EXPECT_TRUE(read->working.CommBook == whole->working.CommBook);
  EXPECT_EQ(read->working.ChannelCount, 41 + 6 - 1) << "slot 1 is never decoded";
  EXPECT_EQ(state().BandPlanIndex, 1) << "the radio's band plan is adopted";
  EXPECT_EQ(state().UntitledFlag, -1);
  EXPECT_EQ(state().DataFilePath, QStringLiteral("new.dat"));
  EXPECT_FALSE(IsDataChanged());
  EXPECT_EQ(listRefreshes, 1);
  EXPECT_EQ(fmRefreshes, 1);
  EXPECT_FALSE(ops->isBusy());
  EXPECT_FALSE(host->port().isOpen());
  EXPECT_EQ(ops->progressWindow(), nullptr);
}

TEST_F(Operations, EmptyBlocksAreSkippedInReads) {
  struct Case {
    const char *name;
    MemoryPlan plan;
    int blocks; // besides the password block; -1: as planned
  } cases[] = {
      {"all empty", uniformPlan(true), 57 + 198},
      {"all full", uniformPlan(false), 57 + 855},
      {"mixed", mixedPlan(), -1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    install.box.clear();
    const RadioImage memory = makeRadioMemory(c.plan);
    startSim({}, memory);
    ops->mnuProRead_Click();
    ASSERT_FALSE(overran);
    EXPECT_EQ(withoutValuesKeptAsRead(install.box.texts()),
              QStringList({kReadConfirm, text(2004)}));
    const auto reads = blockFrames("R");
    EXPECT_EQ(reads, expectedReadBlocks(memory));
    if (c.blocks >= 0) {
      EXPECT_EQ(static_cast<int>(reads.size()) - 1, c.blocks);
    }
  }
}

TEST_F(Operations, EmptyBlocksAreSkippedInWrites) {
  struct Case {
    const char *name;
    std::function<void()> load;
    int blocks; // besides the band-plan block; -1: as planned
  } cases[] = {
      {"all empty", [this] { loadUniformModel(false); }, 240},
      {"all full", [this] { loadUniformModel(true); }, 897},
      {"mixed", [this] { loadMixedModel(); }, -1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    install.box.clear();
    c.load();
    startSim({}, makeRadioMemory(uniformPlan(false, 99)));
    ops->MnuProWrite_Click();
    ASSERT_FALSE(overran);
    EXPECT_EQ(install.box.texts(), QStringList({kWriteConfirm, text(2005)}));
    auto writes = blockFrames("W");
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes.front(), 0x0010);
    writes.erase(writes.begin());
    TransferPlan plan;
    plan.PlanWriteTransfer(state());
    std::vector<int> expected;
    for (int a = 0x0100; a <= 0x3900; a += 16)
      if (plan.SkipEmptyBlocks(a) == a)
        expected.push_back(a);
    EXPECT_EQ(writes, expected);
    if (c.blocks >= 0) {
      EXPECT_EQ(static_cast<int>(writes.size()), c.blocks);
    }
  }
}

TEST_F(Operations, ReadProgressRunsTwoPassesAndWriteEndsAtAHundred) {
  const RadioImage memory = makeRadioMemory(uniformPlan(false));
  startSim({}, memory);
  ops->mnuProRead_Click();
  ASSERT_FALSE(overran);
  // First pass: 2 % after the first block ... 98 % after block 0x0390; the
  // second pass starts again at the low end and reaches 100 %.
  ASSERT_GE(percents.size(), 3u);
  const auto top = std::find(percents.begin(), percents.end(), 98);
  ASSERT_NE(top, percents.end());
  EXPECT_TRUE(std::is_sorted(percents.begin(), top + 1));
  EXPECT_EQ(percents.front(), 2) << "1 of 57 blocks";
  ASSERT_LT(top + 1, percents.end());
  EXPECT_EQ(*(top + 1), 0) << "the second pass starts again (1 of 855 blocks)";
  EXPECT_TRUE(std::is_sorted(top + 1, percents.end()));
  EXPECT_EQ(percents.back(), 100);

  startSim({}, memory);
  loadMixedModel();
  ops->MnuProWrite_Click();
  ASSERT_FALSE(overran);
  ASSERT_FALSE(percents.empty());
  EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
  EXPECT_EQ(percents.back(), 100);
}

TEST_F(Operations, ChangedDataAreOfferedForSavingBeforeARead) {
  const RadioImage memory = makeRadioMemory(uniformPlan(true));
  struct {
    MsgResult answer;
    int saves;
  } cases[] = {{MsgResult::Yes, 1}, {MsgResult::No, 0}, {MsgResult::Cancel, 0}};
  for (const auto &c : cases) {
    startSim({}, memory);
    saves = 0;
    install.box.clear();
    ++state().WorkingData.Tone5DecodeTime;
    ASSERT_TRUE(IsDataChanged());
    install.box.answer(c.answer);
    ops->mnuProRead_Click();
    ASSERT_FALSE(overran);
    EXPECT_EQ(saves, c.saves);
    EXPECT_EQ(withoutValuesKeptAsRead(install.box.texts()),
              QStringList({QStringLiteral("The data have been changed. Save them now?"),
                           kReadConfirm, text(2004)}))
        << "the read goes on whatever the answer";
    EXPECT_EQ(install.box.shown()[0].buttons, MsgButtons::YesNoCancel);
  }
}

TEST_F(Operations, AReadWaitsForTheSaveTheUserAskedFor) {
  startSim({}, makeRadioMemory(uniformPlan(true)));
  ++state().WorkingData.Tone5DecodeTime;
  const auto before = DataView::take();
  saveSucceeds = false;
  install.box.answer(MsgResult::Yes);
  ops->mnuProRead_Click();
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(install.box.texts(),
            QStringList({QStringLiteral("The data have been changed. Save them now?")}))
      << "no read after a save that did not happen";
  EXPECT_FALSE(ops->isBusy());
  EXPECT_TRUE(IsDataChanged());
  EXPECT_SAME_DATA(*DataView::take(), *before);
}

TEST_F(Operations, CancelledConfirmationClosesThePortAndChangesNothing) {
  startSim({}, makeRadioMemory(uniformPlan(true)));
  const auto before = DataView::take();
  install.box.answer(MsgResult::Cancel);
  ops->mnuProRead_Click();
  install.box.answer(MsgResult::Cancel);
  ops->MnuProWrite_Click();
  EXPECT_EQ(install.box.texts(), QStringList({kReadConfirm, kWriteConfirm}));
  EXPECT_FALSE(host->port().isOpen());
  EXPECT_FALSE(ops->isBusy());
  EXPECT_SAME_DATA(*DataView::take(), *before);
  spinUntil([] { return false; }, 200);
  EXPECT_TRUE(received().isEmpty());
}

TEST_F(Operations, APortThatCannotOpenIsReportedOnce) {
  startSim({});
  state().ComPortNumber = 98; // bound to nothing
  ops->mnuProRead_Click();
  ops->MnuProWrite_Click();
  ops->ReadRMGDataFromRadio();
  ASSERT_EQ(install.box.shown().size(), 3u);
  for (const auto &shown : install.box.shown())
    EXPECT_TRUE(shown.text.startsWith(text(2002))) << shown.text.toStdString();
  EXPECT_FALSE(ops->isBusy());
  EXPECT_EQ(host->session().CommOperation(), kCommIdle);
}

TEST_F(Operations, AFailingEncoderStopsTheWriteBeforeItStarts) {
  startSim({}, makeRadioMemory(uniformPlan(true)));
  state().ChannelList[0].Slot = 300;
  ops->MnuProWrite_Click();
  EXPECT_EQ(install.box.texts(),
            QStringList({kWriteConfirm,
                         QStringLiteral("SetCommDataByFrequencyError\nThese values cannot be "
                                        "written to the radio:\nChannel Unknown: CH holds 300, "
                                        "which does not fit its place in the radio's memory "
                                        "(1-206)\nNothing was written to the radio. Correct "
                                        "these values, then write again.")}));
  EXPECT_FALSE(host->port().isOpen());
  EXPECT_FALSE(ops->isBusy());
  spinUntil([] { return false; }, 200);
  EXPECT_TRUE(received().isEmpty()) << "no progress window, nothing sent";
}

// ---- Writing -------------------------------------------------------------------------

// After a write of the data model, every block the plan sends holds the image
// the program encoded and every block it skips is as it was; empty when so,
// else the first block that is wrong.
std::string wrongBlockAfterWrite(const RadioImage &before, const RadioImage &after,
                                 const RadioImage &encoded) {
  TransferPlan plan;
  plan.PlanWriteTransfer(state());
  for (int a = 0x0100; a <= 0x3900; a += 16) {
    const bool sent = plan.SkipEmptyBlocks(a) == a;
    const RadioImage &want = sent ? encoded : before;
    if (!std::equal(after.bytes.begin() + a, after.bytes.begin() + a + 16, want.bytes.begin() + a))
      return QStringLiteral("block %1 %2")
          .arg(a, 4, 16, QChar(u'0'))
          .arg(sent ? "not written" : "written although skipped")
          .toStdString();
  }
  return {};
}

TEST_F(Operations, WriteLeavesTheEncodedImageInTheRadio) {
  loadMixedModel();
  state().BandPlanIndex = 1;
  const RadioImage before = makeRadioMemory(uniformPlan(false, 42));
  startSim({"--band", "1"}, before);

  ops->MnuProWrite_Click();
  ASSERT_FALSE(overran);
  EXPECT_EQ(install.box.texts(), QStringList({kWriteConfirm, text(2005)}));
  const RadioImage after = radioMemory();
  EXPECT_EQ(wrongBlockAfterWrite(before, after, image), "");
  // Block 0x0010 is the radio's own with the band plan put in; the rest of
  // the information area and the test data are untouched.
  RadioImage info = before;
  info.bytes[0x17] = 1;
  EXPECT_TRUE(std::equal(after.bytes.begin(), after.bytes.begin() + 0x100, info.bytes.begin()));
  EXPECT_EQ(received().mid(0, 7),
            QStringList({"FACTORY", "IDENT", "R 0040", "R 0010", "W 0010", "PROGRAM", "IDENT"}));
}

// On a paced line a block's acknowledgement comes after the 300 ms time-out
// has sent the block again (once, or twice), and the acknowledgements of the
// copies follow one byte-time apart. None of them may be taken for the next
// block: when the radio later asks for a block again (0x0A), that very block
// goes again, and the write reports success only with every planned block in
// the radio. The late acknowledgements fall half-way between two time-outs.
TEST_F(Operations, LateAcknowledgementsKeepTheWriteInStep) {
  loadUniformModel(false);
  state().BandPlanIndex = 1;
  const RadioImage before = makeRadioMemory(uniformPlan(false, 47));
  for (const int lateMs : {450, 750}) {
    SCOPED_TRACE(lateMs);
    install.box.clear();
    startSim({"--paced", "--band", "1", "--fault",
              QStringLiteral("late=%1@write:0x0150").arg(lateMs), "--fault", "resend@write:0x0300"},
             before, kWaitTimerMs, kTimerResetMs);
    ops->MnuProWrite_Click();
    ASSERT_FALSE(overran);
    EXPECT_EQ(install.box.texts(), QStringList({kWriteConfirm, text(2005)}));
    EXPECT_EQ(wrongBlockAfterWrite(before, radioMemory(), image), "");
    const QStringList frames = received();
    // Sent again at each time-out before the acknowledgement; a time-out that
    // a busy machine delays past it sends one copy less.
    EXPECT_GE(frames.count("W 0150"), 2);
    EXPECT_LE(frames.count("W 0150"), lateMs / kWaitTimerMs + 1);
    EXPECT_TRUE(transcript().contains("> ACK late"));
    // Asked for again, the block is sent again right after the request.
    const auto asked = frames.indexOf("W 0300");
    ASSERT_GE(asked, 0);
    EXPECT_EQ(frames.value(asked + 1).toStdString(), "W 0300");
    EXPECT_EQ(frames.count("W 0300"), 2);
  }
}

// The same on the first connection of a write in factory mode: the test data
// and the band-plan block answered late leave acknowledgements that cannot be
// told apart; they are made sure of by reading back, without a prompt.
TEST_F(Operations, LateRepliesInTheFirstConnectionCostNoPrompt) {
  state().FactoryTestMode = -1;
  loadUniformModel(false);
  state().BandPlanIndex = 1;
  state().TestData = testDataOf({0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A,
                                 0x2B, 0x2C, 0x2D, 0x2E, 0x2F});
  const RadioImage before = makeRadioMemory(uniformPlan(false, 48));
  startSim({"--paced", "--band", "1", "--test-data", "AA0102030405060708090A0B0C0D0E0F", "--fault",
            "late=450@read:0x0000", "--fault", "late=450@read:0x0010"},
           before, kWaitTimerMs, kTimerResetMs);
  ops->MnuProWrite_Click();
  ASSERT_FALSE(overran);
  EXPECT_EQ(install.box.texts(), QStringList({kWriteConfirm, text(2005)}));
  const RadioImage after = radioMemory();
  EXPECT_EQ(wrongBlockAfterWrite(before, after, image), "");
  TestDataType sent = state().TestData;
  EXPECT_EQ(sent[0], 0xAA);
  EXPECT_TRUE(std::equal(sent.begin(), sent.end(), after.bytes.begin()));
  EXPECT_EQ(after.bytes[0x17], 1);
  const QStringList frames = received();
  EXPECT_EQ(frames.count("W 0000"), 1);
  EXPECT_EQ(frames.count("W 0010"), 1);
}

// A late reply and the reply to the frame sent again after the time-out come
// in one read (the simulator holds the first back and hands both over in one
// piece). Both are counted: the frame went out twice and no more, the
// acknowledgement after them is the block's own (no read-back), and the
// operation ends without a prompt with the exact image. With the real 300 ms
// time-out; writes on a paced line.
class LateRepliesWithTheNext : public Operations {
protected:
  struct Case {
    const char *name;
    int operation;
    QString fault;
    QString frame; // the frame answered late
    int sent;      // how often it goes out in the whole operation
  };

  // Runs the operation against the simulator with the faults and checks that
  // it ended as a clean one does.
  void runCase(const Case &c, QStringList moreFaults = {}) {
    SCOPED_TRACE(c.name);
    install.box.clear();
    const bool write = c.operation == kCommWrite;
    QStringList args{"--band", "1", "--fault", c.fault};
    for (const QString &f : moreFaults)
      args << "--fault" << f;
    if (write) {
      args.prepend("--paced");
      loadUniformModel(false);
      state().BandPlanIndex = 1;
    }
    startSim(args, memory, kWaitTimerMs, kTimerResetMs);
    if (write)
      ops->MnuProWrite_Click();
    else
      ops->mnuProRead_Click();
    ASSERT_FALSE(overran);
    EXPECT_EQ(withoutValuesKeptAsRead(install.box.texts()).join(" | ").toStdString(),
              QStringList({write ? kWriteConfirm : kReadConfirm, text(write ? 2005 : 2004)})
                  .join(" | ")
                  .toStdString());
    if (write) {
      EXPECT_EQ(wrongBlockAfterWrite(memory, radioMemory(), image), "");
      EXPECT_EQ(radioMemory().bytes[0x17], 1);
    } else {
      EXPECT_EQ(image, expectedReadImage(memory));
    }
    if (c.frame.isEmpty())
      return;
    const QStringList frames = received();
    EXPECT_EQ(frames.count(c.frame), c.sent) << frames.join(' ').toStdString();
    const QStringList lines = transcript();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString &l) {
      return l.endsWith(" late, joined");
    })) << "the simulator held a reply back";
    // Nothing was read back: every acknowledgement was the block's own.
    const auto transfer = frames.begin() + frames.lastIndexOf("R 0040") + 1;
    EXPECT_TRUE(!write || std::none_of(transfer, frames.end(), [](const QString &f) {
      return f.startsWith("R ");
    })) << frames.join(' ').toStdString();
  }

  const RadioImage memory = makeRadioMemory(mixedPlan(53));
};

TEST_F(LateRepliesWithTheNext, BothAreCountedAndTheNextReplyIsTaken) {
  const std::vector<Case> cases = {
      {"identity", kCommRead, "joined@ident#1", "IDENT", 2},
      {"password block", kCommRead, "joined@read:0x0040#1", "R 0040", 3}, // and as a block
      {"block of a read", kCommRead, "joined@read:0x0020#1", "R 0020", 2},
      {"identity of a write", kCommWrite, "joined@ident#1", "IDENT", 3},
      {"band-plan block of a write", kCommWrite, "joined@read:0x0010#1", "R 0010", 2},
      {"written block", kCommWrite, "joined@write:0x0150#1", "W 0150", 2},
  };
  for (const Case &c : cases)
    runCase(c);
}

// Every kind of line fault over a whole transfer: frames lost (every 17th),
// block replies damaged (every 23rd), replies in pieces (every 5th) and late
// replies handed over with the next (every 41st). The transfer still ends as
// a clean one does (a lost acknowledgement may cost a read-back).
TEST_F(LateRepliesWithTheNext, MixedLineFaultsStillGiveTheExactImage) {
  const QStringList mix{"silent@every:17#*", "badsum@every:23#*", "split=5@every:5#*"};
  runCase({"read", kCommRead, "joined@every:41#*", {}, 0}, mix);
  runCase({"paced write", kCommWrite, "joined@every:41#*", {}, 0}, mix);
}

TEST_F(Operations, WriteToARadioOfTheOtherBandPlanPausesAndReconnects) {
  loadUniformModel(false);
  state().BandPlanIndex = 1;
  startSim({"--band", "0"}, makeRadioMemory(uniformPlan(false, 5)));
  QElapsedTimer t;
  t.start();
  ops->MnuProWrite_Click();
  ASSERT_FALSE(overran);
  EXPECT_GE(t.elapsed(), kShortPauseMs);
  EXPECT_EQ(install.box.texts(), QStringList({kWriteConfirm, text(2005)}));
  EXPECT_EQ(received().mid(0, 8), QStringList({"FACTORY", "IDENT", "R 0040", "R 0010", "W 0010",
                                               "END", "PROGRAM", "IDENT"}));
  EXPECT_EQ(radioMemory().bytes[0x17], 1);
  EXPECT_EQ(state().CommEnabled, -1) << "replies are taken again after the pause";
}

TEST_F(Operations, KilledRadioIsNotWritten) {
  loadUniformModel(false);
  const RadioImage before = makeRadioMemory(uniformPlan(false, 8));
  startSim({"--killed"}, before);
  ops->MnuProWrite_Click();
  ASSERT_FALSE(overran);
  EXPECT_EQ(install.box.texts(),
            QStringList(
                {kWriteConfirm, QStringLiteral("Radio is killed,can't be written!"), text(2007)}));
  EXPECT_TRUE(blockFrames("W").empty());
  EXPECT_FALSE(ops->isBusy());
}

// ---- Factory mode --------------------------------------------------------------------

TEST_F(Operations, FactoryModeCarriesTheTestData) {
  state().FactoryTestMode = -1;
  const TestDataType edited = testDataOf({0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28,
                                          0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F});
  loadUniformModel(false);
  state().TestData = edited;
  startSim({"--test-data", "AA0102030405060708090A0B0C0D0E0F"},
           makeRadioMemory(uniformPlan(true, 11)));
  ops->MnuProWrite_Click();
  ASSERT_FALSE(overran);
  EXPECT_EQ(install.box.texts(), QStringList({kWriteConfirm, text(2005)}));
  EXPECT_EQ(received().mid(0, 8), QStringList({"FACTORY", "IDENT", "R 0040", "R 0000", "W 0000",
                                               "R 0010", "W 0010", "PROGRAM"}));
  TestDataType sent = edited;
  sent[0] = 0xAA; // the radio's own first byte goes back with the edited rest
  const RadioImage after = radioMemory();
  EXPECT_TRUE(std::equal(sent.begin(), sent.end(), after.bytes.begin()));
  EXPECT_EQ(state().TestData, sent);

  // Reading takes all sixteen bytes of the radio.
  SaveDataSnapshot();
  install.box.clear();
  startSim({"--test-data", "0102030405060708090A0B0C0D0E0F10"},
           makeRadioMemory(uniformPlan(true, 12)));
  ops->mnuProRead_Click();
  ASSERT_FALSE(overran);
  EXPECT_EQ(withoutValuesKeptAsRead(install.box.texts()), QStringList({kReadConfirm, text(2004)}));
  EXPECT_EQ(received().mid(0, 5), QStringList({"PROGRAM", "IDENT", "R 0040", "R 0000", "R 0010"}));
  EXPECT_EQ(state().TestData, testDataOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
  EXPECT_FALSE(IsDataChanged()) << "the test data read are the snapshot too";
  EXPECT_EQ(image.bytes[0], 0) << "test data never pass through the image";
}

TEST_F(Operations, FailedFactoryReadKeepsTheTestData) {
  state().FactoryTestMode = -1;
  state().TestData = testDataOf({9, 8, 7});
  SaveDataSnapshot();
  const auto before = DataView::take();
  startSim({"--test-data", "0102030405060708090A0B0C0D0E0F10", "--fault", "die@read:0x0400"},
           makeRadioMemory(uniformPlan(false, 13)));
  ops->mnuProRead_Click();
  ASSERT_FALSE(overran);
  EXPECT_EQ(install.box.texts().last(), text(2006));
  EXPECT_SAME_DATA(*DataView::take(), *before);
  EXPECT_FALSE(IsDataChanged());
}

// ---- The information read -------------------------------------------------------------

TEST_F(Operations, InformationReadShowsTheEmbeddedInformation) {
  RadioImage memory = makeRadioMemory(uniformPlan(false, 21));
  const QByteArray serial("SN-000123");
  std::fill_n(memory.bytes.begin() + 0x20, 16, 0);
  std::copy(serial.begin(), serial.end(), memory.bytes.begin() + 0x20);
  startSim({}, memory);
  const auto before = DataView::take();

  ops->ReadRMGDataFromRadio();
  EXPECT_TRUE(ops->isBusy()) << "the command returns at once";
  ASSERT_TRUE(waitIdle());
  EXPECT_EQ(infoShown, 1);
  EXPECT_TRUE(install.box.shown().empty());
  EXPECT_EQ(state().EmbeddedInfo.SerialNumber.text(), std::string("SN-000123"));
  QStringList expected{"PROGRAM", "IDENT", "R 0040"};
  for (int a = 0x0010; a <= 0x00F0; a += 16)
    expected << QStringLiteral("R %1").arg(a, 4, 16, QChar(u'0')).toUpper();
  expected << "END";
  EXPECT_EQ(received(), expected);
  auto after = DataView::take();
  after->embedded = before->embedded;
  EXPECT_SAME_DATA(*after, *before) << "channels and settings stay as they were";
}

TEST_F(Operations, NothingElseStartsWhileAnOperationRuns) {
  int changes = 0;
  startSim({"--delay", "20"}, makeRadioMemory(uniformPlan(false, 22)));
  ops->setBusyListener([&](bool) { ++changes; });
  ops->ReadRMGDataFromRadio();
  ASSERT_TRUE(ops->isBusy());
  ops->mnuProRead_Click();
  ops->MnuProWrite_Click();
  ops->ReadRMGDataFromRadio();
  ASSERT_TRUE(waitIdle());
  EXPECT_TRUE(install.box.shown().empty()) << "the refused commands asked nothing";
  EXPECT_EQ(infoShown, 1);
  EXPECT_EQ(received().count(QStringLiteral("PROGRAM")), 1);
  EXPECT_EQ(changes, 2);
}

TEST_F(Operations, InformationReadFailsWithoutAPrompt) {
  startSim({"--fault", "silent@program#*"});
  ops->ReadRMGDataFromRadio();
  ASSERT_TRUE(waitIdle());
  EXPECT_EQ(install.box.texts(), QStringList({text(2008)}));
  EXPECT_EQ(infoShown, 0);
}

// ---- Cancel and failures -------------------------------------------------------------

TEST_F(Operations, ClosingTheProgressWindowCancels) {
  // In factory mode, so that a cancelled read has test bytes in hand that it
  // must not keep (the radio's byte 0 equals ours: a write takes that one).
  state().FactoryTestMode = -1;
  state().TestData = testDataOf({0, 0x51, 0x52, 0x53});
  SaveDataSnapshot();
  for (const int operation : {kCommRead, kCommWrite}) {
    SCOPED_TRACE(operation);
    install.box.clear();
    const auto before = DataView::take();
    startSim({"--test-data", "00A1A2A3A4A5A6A7A8A9AAABACADAEAF"},
             makeRadioMemory(uniformPlan(false, 31)));
    whileProgress = [](FrmProgress &window) {
      // The user's click comes from the event loop, not from inside a step.
      QObject::connect(
          window.ProgressBar1, &QProgressBar::valueChanged, &window,
          [&window](int v) {
            if (v >= 10)
              window.close();
          },
          Qt::QueuedConnection);
    };
    if (operation == kCommRead)
      ops->mnuProRead_Click();
    else
      ops->MnuProWrite_Click();
    ASSERT_FALSE(overran);
    whileProgress = nullptr;
    EXPECT_EQ(install.box.texts().last(),
              operation == kCommRead ? text(2006) : text(2007) + "\n" + text(2009));
    EXPECT_EQ(install.box.texts().size(), 2);
    EXPECT_FALSE(ops->isBusy());
    EXPECT_FALSE(host->port().isOpen());
    EXPECT_FALSE(host->WaitTimer().isActive());
    EXPECT_SAME_DATA(*DataView::take(), *before);
    spinUntil([this] { return received().last() == QStringLiteral("END"); }, kOperationLimitMs);
    EXPECT_EQ(received().last(), QStringLiteral("END")) << "the radio is let go";
    EXPECT_LT(received().size(), 200);
  }
  // The link works again afterwards.
  install.box.clear();
  startSim({}, makeRadioMemory(uniformPlan(true, 32)));
  ops->mnuProRead_Click();
  EXPECT_EQ(withoutValuesKeptAsRead(install.box.texts()), QStringList({kReadConfirm, text(2004)}));
}

TEST_F(Operations, ClosingTheWindowDuringTheBandPlanPauseLeavesTheLinkUsable) {
  loadUniformModel(false);
  state().BandPlanIndex = 1;
  startSim({"--band", "0"}, makeRadioMemory(uniformPlan(true, 33)), kShortWaitMs, 5000);
  whileProgress = [this](FrmProgress &window) {
    QTimer *poll = new QTimer(&window);
    QObject::connect(poll, &QTimer::timeout, &window, [this, &window] {
      if (host->TimerReset().isActive())
        window.close();
    });
    poll->start(5);
  };
  ops->MnuProWrite_Click();
  ASSERT_FALSE(overran);
  whileProgress = nullptr;
  // The band-plan block went in before the pause.
  EXPECT_EQ(install.box.texts().last(), text(2007) + "\n" + text(2009));
  EXPECT_FALSE(host->TimerReset().isActive());
  EXPECT_EQ(state().CommEnabled, -1);

  install.box.clear();
  startSim({"--band", "1"}, makeRadioMemory(uniformPlan(true, 34)));
  ops->MnuProWrite_Click();
  EXPECT_EQ(install.box.texts(), QStringList({kWriteConfirm, text(2005)}));
}

// A fault of the radio at the level of a whole operation: what the user sees
// and that the data model is as it was.
TEST_F(Operations, FailedOperationsSayWhyAndChangeNothing) {
  struct Case {
    const char *name;
    QStringList args;
    int operation;
    std::vector<MsgResult> answers;
    QStringList texts; // after the confirmation
  };
  const QString prompt = text(2003);
  const std::vector<Case> cases = {
      {"silent radio, cancelled",
       {"--fault", "silent@program#*"},
       kCommRead,
       {MsgResult::Ok, MsgResult::Cancel},
       {prompt, text(2006)}},
      {"silent radio on a write",
       {"--fault", "silent@factory#*"},
       kCommWrite,
       {MsgResult::Ok, MsgResult::Cancel},
       {prompt, text(2007)}},
      {"block never answered",
       {"--fault", "badsum@read:0x1000#*"},
       kCommRead,
       {MsgResult::Ok, MsgResult::Cancel},
       {prompt, text(2006)}},
      {"another model",
       {"--model", "KT-99"},
       kCommRead,
       {},
       {QStringLiteral("Model type is wrong.\r\nPC is KT-36\r\nRadio is KT-99"), text(2006)}},
      {"stunned radio",
       {"--stunned"},
       kCommWrite,
       {},
       {QStringLiteral("Radio is fainted,can't be written!"), text(2007)}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    loadMixedModel();
    // A write sorts the book and normalises the own ID before it starts; the
    // data are compared with that.
    if (c.operation == kCommWrite) {
      RadioImage scratch;
      ASSERT_TRUE(SetCommData(scratch));
    }
    const auto before = DataView::take();
    install.box.clear();
    for (MsgResult a : c.answers)
      install.box.answer(a);
    startSim(c.args, makeRadioMemory(uniformPlan(false, 52)));
    if (c.operation == kCommRead)
      ops->mnuProRead_Click();
    else
      ops->MnuProWrite_Click();
    ASSERT_FALSE(overran);
    QStringList texts = install.box.texts();
    ASSERT_FALSE(texts.isEmpty());
    texts.removeFirst();
    EXPECT_EQ(texts, c.texts);
    EXPECT_SAME_DATA(*DataView::take(), *before);
    EXPECT_FALSE(ops->isBusy());
    if (c.operation == kCommWrite) {
      EXPECT_TRUE(blockFrames("W").empty());
    }
  }
}

TEST_F(Operations, TheRadioDyingMidTransferEndsTheReadClearly) {
  loadMixedModel();
  const auto before = DataView::take();
  startSim({"--fault", "die@read:0x0800"}, makeRadioMemory(uniformPlan(false, 62)));
  ops->mnuProRead_Click();
  ASSERT_FALSE(overran);
  // Nothing went out after the frame the radio died on: the lost port ended
  // the read, no time-out and no retry, not even one the dead port refused.
  EXPECT_EQ(linePort->writeAttempts(), received().size());
  EXPECT_EQ(received().last(), QStringLiteral("R 0800"));
  const QStringList texts = install.box.texts();
  ASSERT_EQ(texts.size(), 3);
  // The port had been open: the connection was lost (not "cannot be opened").
  EXPECT_TRUE(texts[1].startsWith(text(2020) + "\n")) << texts[1].toStdString();
  EXPECT_EQ(texts[2], text(2006));
  EXPECT_SAME_DATA(*DataView::take(), *before);
}

// A write that stops once blocks have gone out leaves the radio with part of
// the new data: the failure says so, in the language of the program, and says
// that the radio must be written again. A write refused before anything was
// written says only that it failed. A lost connection names the device and
// one reason.
TEST_F(Operations, AWriteStoppedPartWaySaysTheRadioMustBeWrittenAgain) {
  const QString english = QStringLiteral("Writing the radio failed.\nThe radio now holds partly "
                                         "written data. Write the radio again before using it.");
  const QString chinese = QStringLiteral(
      "写入对讲机数据失败。\n对讲机中现在只有部分写入的数据。请重新写入对讲机后再使用。");
  const auto pressEscapeAt10 = [](FrmProgress &window) {
    QObject::connect(
        window.ProgressBar1, &QProgressBar::valueChanged, &window,
        [&window](int v) {
          if (v >= 10)
            QTest::keyClick(&window, Qt::Key_Escape);
        },
        Qt::QueuedConnection);
  };
  const QString device = install.scratch.file(QStringLiteral("radio-tty"));
  struct Case {
    const char *name;
    int language;
    QStringList args;
    std::function<void(FrmProgress &)> whileProgress;
    std::vector<MsgResult> answers; // after the confirmation
    QStringList texts;              // after the confirmation
  };
  const std::vector<Case> cases = {
      {"Escape", kLanguageEnglish, {}, pressEscapeAt10, {}, {english}},
      {"Escape, in Chinese", kLanguageChinese, {}, pressEscapeAt10, {}, {chinese}},
      {"the radio gone",
       kLanguageEnglish,
       {"--fault", "die@write:0x0300"},
       nullptr,
       {},
       {text(2020) + "\n" + device + ": " + QString::fromLocal8Bit(std::strerror(ENODEV)),
        english}},
      {"the radio silent, Cancel",
       kLanguageEnglish,
       {"--fault", "silent@write:0x0300#*"},
       nullptr,
       {MsgResult::Cancel},
       {text(2003), english}},
      {"silent before anything was written, Cancel",
       kLanguageEnglish,
       {"--fault", "silent@factory#*"},
       nullptr,
       {MsgResult::Cancel},
       {text(2003), text(2007)}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    setLanguage(c.language);
    InitMessageTables();
    install.box.clear();
    install.box.answer(MsgResult::Ok);
    for (MsgResult a : c.answers)
      install.box.answer(a);
    whileProgress = c.whileProgress;
    startSim(c.args, makeRadioMemory(uniformPlan(false, 63)));
    ops->MnuProWrite_Click();
    ASSERT_FALSE(overran);
    whileProgress = nullptr;
    EXPECT_EQ(install.box.texts().mid(1).join(" | ").toStdString(),
              c.texts.join(" | ").toStdString());
    EXPECT_FALSE(ops->isBusy());
  }
}

// Retry after a block failed three times resumes at that block and the result
// is the same image a clean read gives.
TEST_F(Operations, RetryResumesAndGivesTheSameImage) {
  const RadioImage memory = makeRadioMemory(mixedPlan(71));
  startSim({}, memory);
  ops->mnuProRead_Click();
  ASSERT_FALSE(overran);
  const RadioImage clean = image;
  const auto cleanData = DataView::take();

  for (const char *fault : {"badsum@read:0x2140#3", "silent@read:0x0200#3"}) {
    SCOPED_TRACE(fault);
    install.box.clear();
    image = RadioImage{};
    install.box.answer(MsgResult::Ok);
    install.box.answer(MsgResult::Retry);
    startSim({"--fault", fault}, memory);
    ops->mnuProRead_Click();
    ASSERT_FALSE(overran);
    EXPECT_EQ(withoutValuesKeptAsRead(install.box.texts()),
              QStringList({kReadConfirm, text(2003), text(2004)}));
    EXPECT_EQ(image, clean);
    EXPECT_SAME_DATA(*DataView::take(), *cleanData);
    const QString block = QString::fromLatin1(fault).section('@', 1).section('#', 0, 0);
    const QString frame = "R " + block.section(':', 1).mid(2).toUpper();
    EXPECT_EQ(received().count(frame), 4) << "three attempts, then once more after Retry";
  }
}

TEST_F(Operations, ResendRequestsAndNoisyRepliesStillWriteTheSameImage) {
  loadMixedModel();
  startSim({}, makeRadioMemory(uniformPlan(false, 82)));
  ops->MnuProWrite_Click();
  ASSERT_FALSE(overran);
  const RadioImage clean = radioMemory();

  install.box.clear();
  startSim({"--fault", "resend@write:0x2000#4", "--fault", "garbage=7@frame:30", "--fault",
            "split=30@write:0x0B00", "--fault", "silent@end"},
           makeRadioMemory(uniformPlan(false, 82)));
  ops->MnuProWrite_Click();
  ASSERT_FALSE(overran);
  EXPECT_EQ(install.box.texts(), QStringList({kWriteConfirm, text(2005)}));
  EXPECT_EQ(radioMemory(), clean);
}

// ---- Password ------------------------------------------------------------------------

TEST_F(Operations, PasswordOfTheRadio) {
  const RadioImage memory = makeRadioMemory(uniformPlan(true, 91));
  struct {
    const char *name;
    std::optional<QString> typed;
    bool ok;
  } cases[] = {{"right", QStringLiteral("ab"), true},
               {"wrong", QStringLiteral("AB"), false},
               {"cancelled", std::nullopt, false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    install.box.clear();
    state().PasswordText.clear();
    passwordAsked = 0;
    typedPassword = c.typed;
    startSim({"--password", "ab"}, memory);
    ops->mnuProRead_Click();
    ASSERT_FALSE(overran);
    EXPECT_EQ(passwordAsked, 1);
    EXPECT_EQ(withoutValuesKeptAsRead(install.box.texts()).last(), text(c.ok ? 2004 : 2006));
    if (c.ok) {
      EXPECT_EQ(received().mid(0, 8), QStringList({"PROGRAM", "IDENT", "R 0040", "END", "PROGRAM",
                                                   "IDENT", "R 0040", "R 0010"}));
    }
  }
  // Typed once, it serves the next operations without asking.
  install.box.clear();
  passwordAsked = 0;
  state().PasswordText = QStringLiteral("ab");
  startSim({"--password", "ab"}, memory);
  ops->MnuProWrite_Click();
  EXPECT_EQ(passwordAsked, 0);
  EXPECT_EQ(install.box.texts().last(), text(2005));
}

// ---- The real reply time-out ---------------------------------------------------------

TEST_F(Operations, ReadWithTheReal300MillisecondTimeOut) {
  const RadioImage memory = makeRadioMemory(mixedPlan(101));
  startSim({"--fault", "silent@program#1", "--fault", "silent@read:0x0300#2"}, memory, kWaitTimerMs,
           kTimerResetMs, ReplyClock::Real);
  QElapsedTimer t;
  t.start();
  ops->mnuProRead_Click();
  ASSERT_FALSE(overran);
  EXPECT_GE(t.elapsed(), 3 * kWaitTimerMs);
  EXPECT_EQ(withoutValuesKeptAsRead(install.box.texts()), QStringList({kReadConfirm, text(2004)}));
  EXPECT_EQ(image, expectedReadImage(memory));
}

} // namespace

#undef EXPECT_SAME_DATA
