// Every dialog's OK pressed with nothing touched, and every editor of the
// channel grid opened and left with Enter, over three kinds of data: new data,
// a pair with odd bytes and values past their ranges in every block, and a
// pair saved right after Program > Read from the radio simulator; in English
// and in Chinese. The data stay byte for byte as they were, but for the
// repairs the dialogs' OK makes of values outside their lists where the
// system says so (platform/okrepairs.h); File > Exit asks nothing where
// nothing changed.

#include "channel/FrmCHEdit.h"
#include "channel/cheditlogic.h"
#include "core/commbook_sort.h"
#include "core/formhelpers.h"
#include "core/freq.h"
#include "fivetone/Frm5Tone.h"
#include "fivetone/codeforms.h"
#include "fivetone/tone5lists.h"
#include "link/commdata.h"
#include "link/frames.h"
#include "mainwin/channelgrid_format.h"
#include "mainwin/radiolink.h"
#include "platform/okrepairs.h"
#include "settings/Frm2Tone.h"
#include "settings/FrmAlert.h"
#include "settings/FrmCommuBook.h"
#include "settings/FrmDTMF.h"
#include "settings/FrmDTMFSpecial.h"
#include "settings/FrmOption.h"
#include "settings/FrmScan.h"
#include "settings/dtmflogic.h"
#include "tests/mainwin/windowfixture.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>

#include <cstring>

#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <tuple>

// A named namespace of its own: the file's names meet the other tests'
// names in a batch of the unity build.
namespace kt36::mainwin::untoucheddialogs {

// Presses OK in a table of dialogs and walks the grid's editors, then compares the program's
// global data with copies taken before. start() has to come first: it builds the data of one kind,
// opens the window over them and takes the copies. A case then runs its dialog, and its repairs
// function carries over into the expected data just those fields whose old value OK may replace,
// so that a difference elsewhere fails. The radio-read kind first runs a simulator process and a
// whole read, and keeps the resulting pair of files for later tests.
enum class Data { New, OddFile, RadioRead };

// ---- The data ------------------------------------------------------------------------

struct Pair {
  // The data file's bytes; the other member holds those of its companion with the extension fre.
  // Both must come from one save.
  QByteArray dat;
  QByteArray fre;
};

// Channel slots of the data: the defaults' "1" and "2", the special slots,
// and channels that call 2-Tone entry 23 and 5-Tone entry 57, which are not
// in use (entries 3 and 1 are).
constexpr int kChannel1Slot = 2;
constexpr int kChannel2Slot = 3;
constexpr int kTwoToneChannelSlot = 6;
constexpr int kFiveToneChannelSlot = 7;
// addSignallingChannels() has to leave this slot alone: the cases of a row without a channel count
// on finding none here.
constexpr int kEmptyRowSlot = 12;
constexpr int kUnusedTwoToneEntry = 23;
constexpr int kUnusedFiveToneEntry = 57;

ChannelRecord &channelAt(int slot) {
  // The slot must hold a channel, as the index found is used without a further check. The
  // reference names a position in the list, not the slot.
  return state().ChannelList[static_cast<std::size_t>(FindChannelIndex(slot))];
}

// Channel "2" as a radio keeps it: receive 430.34375 MHz, offset 0.24750 MHz
// below, so that it transmits on 430.09625 MHz, off the 12.5 kHz raster.
void setOffRasterTransmit(ChannelRecord &r) {
  // Four digits of MHz and five of the fraction: 0430.34375. Less 0.24750 this gives 430.09625,
  // and 430.09625 / 0.0125 = 34407.7 is no whole number of steps, so an editor that rounded to the
  // raster on Enter would be caught.
  r.RxFreq.assign("043034375");
  r.Offset.assign("000024750");
  r.ShiftDir = 1;
}

// Adds the channels that call tone entries, and takes the entries the data
// use into use.
void addSignallingChannels() {
  for (int slot : {kTwoToneChannelSlot, kFiveToneChannelSlot}) {
    // A reference, so that the increment below counts in the data themselves. The old count is the
    // index of the record appended: with 8 channels the new one goes to index 8 and the count
    // becomes 9.
    int16 &count = state().WorkingData.ChannelCount;
    ChannelRecord &added = state().ChannelList[static_cast<std::size_t>(count++)];
    added = channelAt(kChannel1Slot);
    // Set after the copy, which brought along the slot of channel "1"; two records of one slot
    // would be left otherwise.
    added.Slot = static_cast<int16>(slot);
  }
  // makeOdd() leaves the signalling values 2 and 3 as they are, so these two channels remain
  // signalling channels in the odd data too.
  channelAt(kTwoToneChannelSlot).OptSignal = 2;
  channelAt(kTwoToneChannelSlot).TwoToneIndex = kUnusedTwoToneEntry;
  channelAt(kFiveToneChannelSlot).OptSignal = 3;
  channelAt(kFiveToneChannelSlot).FiveToneIndex = kUnusedFiveToneEntry;
  RadioSettingsType &r = state().WorkingData.RadioSettings;
  // All entries go out of use first, so that 23 is unused for certain. A dialog that stored
  // another entry in place of the channel's unused one would then show up as a change.
  for (auto &e : r.TwoToneData.Entries)
    e.Empty = 1;
  r.TwoToneData.Entries[3].Empty = 0;
  r.TwoToneData.Entries[3].setHighFirst(TwoToneEntryType::kDivider1, 600);
  r.TwoToneData.Entries[3].setHighFirst(TwoToneEntryType::kTone1, 10000);
  for (auto &e : r.Tone5Data.CallList)
    e.Empty = 1;
  r.Tone5Data.CallList[1].Empty = 0;
  // A consistent code: five digits with a count of 5, no digit repeated, and a period of 70 inside
  // the 30 to 100 that fiveToneRepairs() takes as the range. With new data OK thus has no ground
  // to touch this entry.
  r.Tone5Data.CallList[1].Digits.assign("12345");
  r.Tone5Data.CallList[1].DigitCount = 5;
  r.Tone5Data.CallList[1].Period = 70;
  r.Tone5Data.OwnId.assign("54321");
  r.Tone5Data.OwnIdLength = 5;
  // alertRepairs() lets a time of 0 change; 10 keeps all three out of that rule, so here they have
  // to survive OK.
  r.AlertData.AlarmTime = r.AlertData.AlarmTxTime = r.AlertData.AlarmRxTime = 10;
}

// Values of every kind and size: in their ranges and past them, negative,
// and bytes that are no characters.
class Odd {
public:
  // std::mt19937 gives the same numbers for a seed with every standard library, and the methods
  // cut them down with % instead of a library distribution, whose results may differ. The odd data
  // are therefore the same on each run.
  explicit Odd(unsigned seed) : rng_(seed) {}
  int16 word() {
    // Half of the draws give 0 to 3, which many lists hold, four in ten give 0 to 399, and one in
    // ten gives -1 to -5.
    const int pick = static_cast<int>(rng_() % 10);
    if (pick < 5)
      return static_cast<int16>(rng_() % 4);
    if (pick < 9)
      return static_cast<int16>(rng_() % 400);
    // The remainder becomes an int before the minus sign, since negating an unsigned number would
    // wrap. A remainder of 4 gives -4 - 1 = -5.
    return static_cast<int16>(-static_cast<int>(rng_() % 5) - 1);
  }
  // Half of the draws are small, 0 to 3; the other half take the low byte of the number, 0 to 255.
  byte octet() { return static_cast<byte>(rng_() % 4 < 2 ? rng_() % 4 : rng_()); }
  // About one byte in six is NUL, also in the middle of the text, one in six is 0x80 to 0xFF, and
  // the others run from '0' to 'W' (48 + 39 = 87).
  template <std::size_t N> void text(FixedText<N> &t) {
    for (char &c : t.bytes) {
      const unsigned pick = rng_() % 6;
      c = pick == 0   ? '\0'
          : pick == 1 ? static_cast<char>(0x80 + rng_() % 0x80)
                      : static_cast<char>('0' + rng_() % 40);
    }
  }
  // Clears the whole field first, so that what follows the digits is NUL and not a rest of the old
  // content. A count above the field's size N stops at N.
  template <std::size_t N>
  void digits(FixedText<N> &t, std::size_t count, const char *from = "0123456789ABCDEF") {
    t.bytes.fill('\0');
    const std::size_t kinds = std::strlen(from);
    for (std::size_t i = 0; i < N && i < count; ++i)
      t.bytes[i] = from[rng_() % kinds];
  }
  unsigned any() { return rng_(); }

private:
  std::mt19937 rng_;
};

// Odd values in every block of the data in state().
void makeOdd() {
  // The values hang on the seed and on the order of the draws. A draw added or moved below shifts
  // each one after it, and with it which repairs the cases meet.
  Odd odd(49);
  DataFileType &d = state().WorkingData;
  RadioSettingsType &r = d.RadioSettings;

  DtmfType &dt = r.DtmfData;
  for (DtmfCodeType *c : {&dt.Codes[0], &dt.Codes[5], &dt.Codes[15], &dt.PttIdBegin}) {
    odd.digits(c->Digits, 10);
    // The length becomes 3 to 6 while ten digits are filled, so at least four digits lie behind
    // the end. dtmfRepairs() does not release them: OK has to keep digits the dialog has no need
    // to show.
    c->Length = static_cast<int16>(3 + odd.any() % 4); // digits past the length
  }
  odd.digits(dt.KillCode.Digits, 5);
  dt.KillCode.Length = 5;
  for (int16 *f : {&dt.Ani, &dt.SendTime, &dt.PttIdMode, &dt.Separator, &dt.GroupCode,
                   &dt.DecodeResponse, &dt.FirstDigitDelay, &dt.PreSendDelay, &dt.ResetTime,
                   &dt.PostSendDelay, &dt.PauseTime, &dt.SideTone})
    *f = odd.word();
  // Set after the random words, so the case is met whatever was drawn: 0 lies just below the 1 to
  // 250 that dtmfRepairs() accepts.
  dt.PreSendDelay = 0; // no item: OK stores the first
  // A digit followed by a byte that is no ASCII character. dtmfRepairs() compares the ID with its
  // normalized form to decide whether OK may rewrite it.
  dt.OwnId.assign("7\xff");

  TwoToneHeaderType &h = r.TwoToneData.Header;
  for (byte &b : h.Bytes)
    b = odd.octet();
  // Past the last format, 14. twoToneRepairs() then also releases the decode tones and dividers,
  // which go with the format.
  h.Bytes[TwoToneHeaderType::kDecodeFormat] = 20;
  h.setLowFirst(TwoToneHeaderType::kToneB, 0x00FF); // high byte 0
  for (TwoToneEntryType &e : r.TwoToneData.Entries) {
    for (byte &b : e.Bytes)
      b = odd.octet();
    odd.text(e.Name);
  }
  // Put back into use after the random bytes. twoToneRepairs() speaks of the header alone, so the
  // entries, this one with its divider of 3001 included, must come through OK unchanged.
  r.TwoToneData.Entries[3].Empty = 0;
  r.TwoToneData.Entries[3].setHighFirst(TwoToneEntryType::kDivider1, 3001);

  Tone5Type &t = r.Tone5Data;
  for (byte *f : {&t.Tone5Spare, &t.DecodeResponse, &t.Standard, &t.TonePeriod, &t.DecodeTime,
                  &t.DelayA, &t.DelayB, &t.ExtraTime})
    *f = odd.octet();
  for (int16 *f : {&t.FirstDigitDelay, &t.PauseTime, &t.PauseCode, &t.PauseDelay, &t.SideTone,
                   &t.AniSeparator})
    *f = odd.word();
  t.Standard = 15; // no item
  // Unlike the standard above, this field has no rule in fiveToneRepairs(), so the 7 has to
  // survive OK.
  t.DecodeResponse = 7;
  // Functions of every kind but remote kill, stun and wake-up, which the
  // dialog's OK checks against each other.
  const byte functions[] = {0, 1, 2, 6, 7, 9, 200};
  // fiveToneRepairs() names no field of the info codes. Whatever is drawn here, such as a code
  // length far beyond the six digits filled, has to be there after OK.
  for (InfoCodeType &c : t.InfoCodes) {
    c.Function = functions[odd.any() % std::size(functions)];
    c.Response = odd.octet();
    c.CodeLength = odd.octet();
    odd.digits(c.Code, 6);
    odd.text(c.Name);
  }
  for (Tone5CodeType *c : {&t.PttIdBegin, &t.PttIdEnd, &t.CallList[1], &t.CallList[9]}) {
    c->Standard = odd.octet();
    c->Period = odd.octet();
    // Gives 3 to 62 with only seven digits filled. Counts above 40 may be repaired; a count such
    // as 30 that does not fit the digits must stay, unless the code itself is brought into its
    // stored form.
    c->DigitCount = static_cast<byte>(3 + odd.any() % 60);
    // Plain codes, some with a digit repeated, which is no stored form.
    odd.digits(c->Digits, 7, "0123456789ABCD");
    odd.text(c->Name);
    c->CodeSpare = odd.octet();
  }
  // A flag that is neither 0 nor 1. No repair covers it, so a dialog that reads it as yes or no
  // must not write its own version back.
  t.CallList[9].Empty = 3;
  // With the next line, one period below and one above the range of 30 to 100, so that both ends
  // of the repair are met whatever was drawn.
  t.CallList[1].Period = 20;
  t.PttIdEnd.Period = 120;
  for (int16 &f : t.UserToneFreq)
    f = static_cast<int16>(odd.any() % 40000 - 5000);

  OptionType &o = r.OptionData;
  // The table holds pointers to members, so one loop reaches fields of different names.
  // optionRepairs() releases only OptPf1Key, hence each odd word set here has to survive OK.
  for (int16 OptionType::*f : kOptionWords)
    o.*f = odd.word();
  o.PowerOnText.setNul();
  d.OptPf1Key = 9; // past the list: OK stores "Off"
  d.OptRadioFlag = 5;
  for (byte ScanType::*f : kScanBytes)
    r.ScanData.*f = odd.octet();
  for (byte AlertType::*f : kAlertBytes)
    r.AlertData.*f = odd.octet();
  // alertRepairs() counts 2 as inside, so OK has to keep this type, and the code group beside it
  // too.
  r.AlertData.IdCodeType = 2; // a 5-Tone ID code, which the list does not offer

  // Only every seventh preset is made odd, so the presets between them keep their former values.
  for (int i = 0; i < kFmEntries; i += 7) {
    FmChannelRecord &fm = d.FmChannels[static_cast<std::size_t>(i)];
    fm.Used = static_cast<int16>(odd.any() % 3);
    odd.digits(fm.Frequency, 8);
  }
  for (int i = 0; i < kCommBookEntries; i += 5) {
    // The texts are drawn in no order, which gives the address book's OK something to sort.
    BookEntryType &b = d.CommBook[static_cast<std::size_t>(i)];
    odd.text(b.CallId);
    odd.text(b.Name);
  }
  d.Tone5DecodeTime = 250; // past the list

  for (int i = 0; i < d.ChannelCount; ++i) {
    ChannelRecord &c = state().ChannelList[static_cast<std::size_t>(i)];
    for (int16 ChannelRecord::*f : kChannelWordFields)
      if (f != &ChannelRecord::OptSignal || (c.OptSignal != 2 && c.OptSignal != 3))
        c.*f = odd.word();
    // Asked after the words are drawn, so it also meets a channel that has only just drawn 2 or 3.
    // The shift set here replaces whatever the loop above left.
    if (c.OptSignal == 2 || c.OptSignal == 3)
      c.ShiftDir = 0;
    else
      c.ShiftDir = static_cast<int16>(odd.any() % 3);
    odd.text(c.Name);
    // The literal is split because a hex escape takes in all hex digits that follow: written in
    // one piece, the 345 would become part of \xfe. The code is five bytes long, which
    // channelRepairs() counts as complete.
    c.PttIdCode.assign(odd.any() % 2 ? "12"
                                     : "9\xfe"
                                       "345");
    c.ScanFlag = odd.word();
    // The second offset holds no decimal digit at all. No rule releases the offset, so both texts
    // must come back as they are.
    c.Offset.assign(odd.any() % 2 ? "000012345" : "FFFFFFFFF");
  }
  // Has to follow the loop, which overwrites the offset and the shift of each channel, that of
  // channel "2" included.
  setOffRasterTransmit(channelAt(kChannel2Slot));
}

// The radio's memory that a read brings in: the data in state(), encoded as
// a write would send them.
RadioImage radioMemoryOf() {
  RadioImage image;
  InitRadioImage(image);
  // EXPECT and not ASSERT: gtest's ASSERT macros return without a value and so cannot stand in a
  // function that returns one.
  EXPECT_TRUE(SetCommData(image));
  // Written after the encoding, so that the image carries the band plan the program has now,
  // whatever the steps before put there.
  image.bytes[memmap::kBandCode] = static_cast<std::uint8_t>(state().BandPlanIndex);
  return image;
}

// ---- The fixture ---------------------------------------------------------------------

class UntouchedDialogTest : public testing::WindowFixture {
public:
  void TearDown() override {
    // The simulator was started on files of the scratch folder, so it ends before the base class
    // clears up. This also covers a test that failed halfway; without a simulator the call does
    // nothing.
    stopSim();
    WindowFixture::TearDown();
  }

  // Loads the data of the kind, then the window over them in the language.
  void start(Data data, int language) {
    setLanguage(language);
    InitMessageTables();
    InitButtonCaptions();
    // Done before the kinds part ways, so that all three hold the channels with tone signalling:
    // the odd and the read data are made from this state.
    addSignallingChannels();
    if (HasFatalFailure())
      return;
    switch (data) {
    case Data::New:
      // The channels just added would count as an unsaved edit; the snapshot makes them the saved
      // state, without which IsDataChanged() could not be false at the end.
      SaveDataSnapshot();
      break;
    case Data::OddFile:
      makeOdd();
      // Sends the odd values through the program's own save and open, so that the test starts from
      // what a file really delivers.
      openPair(savedPair());
      break;
    case Data::RadioRead:
      openPair(readPair());
      break;
    }
    // A failed ASSERT in a helper leaves only that helper, so the failure has to be asked for here
    // before the window is loaded over half-made data.
    if (HasFatalFailure())
      return;
    load();
    RegisterProgramDialogs();
    attachRadioLink(*w);
    showActive(1400, 800);
    // Drops the messages shown up to here; those found later then belong to the action under test.
    boxes.clear();
    // Taken last, so that changes made by loading or showing the window are not laid at a dialog's
    // door. The channel list lies outside WorkingData and needs a copy of its own.
    before = state().WorkingData;
    channelsBefore = state().ChannelList;
    countBefore = state().WorkingData.ChannelCount;
  }

  // The data in state() saved with the program's save, as a pair.
  Pair savedPair() {
    const QString path = dir.file(QStringLiteral("saved.dat"));
    EXPECT_TRUE(SaveDataFileAs(path));
    return {testsupport::readFile(path), testsupport::readFile(companionPath(path, "fre"))};
  }

  // Opens a pair with the program's open.
  void openPair(const Pair &pair) {
    const QString path = dir.file(QStringLiteral("data.dat"));
    dir.write(QStringLiteral("data.dat"), pair.dat);
    dir.write(QStringLiteral("data.fre"), pair.fre);
    // Clears the odd or old values out of state() first, so that what the test finds there
    // afterwards came from the pair and not from a leftover.
    MakeNewData();
    ASSERT_EQ(ReadDataFile(path), OpenResult::Loaded);
    SaveDataSnapshot();
  }

  // A pair saved right after Program > Read from the simulated radio that
  // holds the data of state(); made once, the first time it is needed.
  Pair readPair() {
    // Static because gtest builds a new fixture for each test: later tests in the same process
    // reuse the bytes and start no simulator. A failure to start leaves it empty, and the next
    // test tries again.
    static std::optional<Pair> made;
    if (made)
      return *made;
    setOffRasterTransmit(channelAt(kChannel2Slot));
    // The image is encoded from state(), so it has to be taken before the next line replaces the
    // data. Starting the read from new data shows that the channels came over the link.
    const RadioImage memory = radioMemoryOf();
    MakeNewData();
    startSim(memory);
    if (HasFatalFailure())
      return {};
    load();
    attachRadioLink(*w);
    boxes.clear();
    w->mnuProRead_Click();
    // value() returns an empty text for an index outside the list. With no message at all the
    // index is -1, and the comparison fails instead of reading past the list.
    EXPECT_EQ(boxes.texts().value(boxes.texts().size() - 1), GetLangText(2004))
        << "the read succeeded";
    EXPECT_FALSE(IsDataChanged());
    made = savedPair();
    // This window only served the read; start() loads another over the opened pair. It goes while
    // the simulator at the other end of its port still runs.
    w.reset();
    stopSim();
    boxes.clear();
    return *made;
  }

  // Writes the image to a file, starts the simulator on it, waits until it reports its terminal,
  // and points the program's port 60 at the link. A failed ASSERT leaves only this method, so the
  // caller has to ask HasFatalFailure().
  void startSim(const RadioImage &memory) {
    const QString start = dir.file(QStringLiteral("radio.bin"));
    dir.write(QStringLiteral("radio.bin"),
              QByteArray(reinterpret_cast<const char *>(memory.bytes.data()), kRadioImageSize));
    const QString link = dir.file(QStringLiteral("radio-tty"));
    sim = std::make_unique<QProcess>();
    sim->start(QStringLiteral(KT36_BINARY_DIR "/tools/radiosim/radiosim"),
               {QStringLiteral("--memory"), start, QStringLiteral("--link"), link,
                QStringLiteral("--factory-word"), QString::fromLatin1(FactoryHandshakeFrame())});
    ASSERT_TRUE(sim->waitForStarted(testsupport::programWaitMs()));
    QElapsedTimer t;
    t.start();
    // One wait may bring only part of a line, so the loop goes on until a whole line is there, the
    // time is up or the process has ended.
    while (!sim->canReadLine() && t.elapsed() < testsupport::programWaitMs() &&
           sim->state() == QProcess::Running)
      sim->waitForReadyRead(100);
    // The line tells that the terminal exists. After a timeout or an early end readLine() has no
    // such line to give, and the check fails here rather than later in the read.
    ASSERT_TRUE(sim->readLine().startsWith("PTY /dev/"));
    dir.write(QStringLiteral("V100/language/mysetup.ini"),
              QStringLiteral("[language]\nIsFirstRun=0\ncomPort=60\n[ports]\nCOM60=%1\n")
                  .arg(link)
                  .toUtf8());
    // Set directly, as the fixture does not go through the port check of the program's start; the
    // number has to match the COM60 entry written above.
    state().ComPortNumber = 60;
  }

  void stopSim() {
    if (!sim)
      return;
    sim->terminate();
    // The process is asked to end and given 20 seconds; only then is it killed, so that a hanging
    // simulator cannot block the tests.
    if (!sim->waitForFinished(20000)) {
      sim->kill();
      sim->waitForFinished(20000);
    }
    // Leaves a null pointer, so a second call returns at once: readPair() stops the simulator and
    // TearDown() calls this again.
    sim.reset();
  }

  // Presses OK of the modal dialog up now (Close where there is none); an OK
  // the dialog refuses with a message leaves it by Cancel.
  void pressOk(QDialog &dialog) {
    // Counts the messages up to now and hides the fixture's member of the same name, which holds
    // the data.
    const auto before = boxes.shown().size();
    QAbstractButton *ok = nullptr;
    // The names are tried in this order and the first one found wins, so a Close button is pressed
    // only in a dialog that has none of the others.
    for (const char *name : {"CommandOK", "cmdOK", "Command1", "CommandClose"})
      if (!ok)
        ok = dialog.findChild<QAbstractButton *>(QLatin1String(name));
    ASSERT_TRUE(ok) << "no OK button";
    ok->click();
    // Both signs are needed for a refusal. A dialog that is merely still visible may yet close,
    // which the wait below allows for; a message from a dialog that did close is no refusal.
    if (dialog.isVisible() && boxes.shown().size() > before) {
      refused = true;
      if (auto *cancel = dialog.findChild<QAbstractButton *>(QStringLiteral("CommandCancel")))
        cancel->click();
      else
        dialog.reject();
    }
    ASSERT_TRUE(
        QTest::qWaitFor([&dialog] { return !dialog.isVisible(); }, testsupport::programWaitMs()))
        << "the dialog stayed open";
  }

  // Opens a dialog through the launcher the window's commands use and, once
  // it is up, runs `work` on it (pressOk by default).
  template <class Form = QDialog>
  void openAndOk(DialogId id, std::function<void(Form &)> work = nullptr) {
    bool shown = false;
    // Set up before the dialog opens, because a modal dialog holds openDialog() until something
    // closes it. By the time the call returns, the handler has run and `shown` can be checked.
    testing::whenShown<QDialog>(
        [this, work](QDialog &dialog) {
          // When `work` runs, it has to close the form itself, as the callers do with pressOk();
          // the default press is then left out. A dialog of another class than Form just gets the
          // press.
          if (auto *form = qobject_cast<Form *>(&dialog); form && work)
            work(*form);
          else
            pressOk(dialog);
        },
        &shown);
    ASSERT_TRUE(openDialog(id, w.get())) << dialogName(id).toStdString() << " has no opener";
    ASSERT_TRUE(shown) << dialogName(id).toStdString() << " did not open";
  }

  // The channel dialog of a slot, opened from its row's ">>" cell.
  void channelDialogOk(int slot) {
    bool shown = false;
    // The handler goes in first here too: the double click returns once the dialog has closed.
    testing::whenShown<QDialog>([this](QDialog &dialog) { pressOk(dialog); }, &shown);
    testing::doubleClickCell(channels(), slot, kChannelDialogColumn);
    ASSERT_TRUE(shown) << "the channel dialog did not open";
  }

  std::unique_ptr<QProcess> sim;
  DataFileType before;
  ChannelArray channelsBefore;
  int countBefore = 0;
  // Not cleared by a later press, so in a case with two dialogs one refusal marks the whole case.
  bool refused = false;
};

// ---- What may change: the repairs of values outside their lists -----------------------

template <class T> void mayChange(bool outside, T &expected, const T &after) {
  // Whatever OK stored in place of an outside value is accepted; the new value itself is not
  // judged. An Ani of 7 may become 0, but an Ani of 1 must stay 1. After the call `expected` holds
  // the new value, so a caller that still needs the old one has to read it beforehand.
  if (outside)
    expected = after;
}

bool outside(int value, int first, int last) {
  // Both ends belong to the range: with 0 to 4, the value 4 is inside and 5 is outside.
  return value < first || value > last;
}

bool inTone5List(Tone5List list, int value) {
  // A value is in the list when the index found for it leads back to the same value. For any other
  // value the index, whatever it is, yields something different.
  return tone5ListValue(list, tone5ListIndexOf(list, value)) == value;
}

// The slots - 1 of the memory channels of the data.
bool isMemoryChannelNumber(int number) {
  // Stored numbers are one below the slot: 1 means slot 2, channel "1". Whether the channel exists
  // is asked of the current state, which works because the dialogs may not add or remove channels.
  const int slot = number + 1;
  return slot >= kSlotHiddenChannel && slot <= kLastMemorySlot && ChannelExists(slot);
}

using Repairs = void (*)(DataFileType &expected, const DataFileType &after);

// A repairs function edits the old data into what OK may leave behind. This one does nothing,
// which demands that the settings stay entirely as they were.
void noRepairs(DataFileType &, const DataFileType &) {}

void optionRepairs(DataFileType &e, const DataFileType &a) {
  mayChange(e.OptPf1Key > 4, e.OptPf1Key, a.OptPf1Key);
}

void dtmfRepairs(DataFileType &e, const DataFileType &a) {
  DtmfType &x = e.RadioSettings.DtmfData;
  const DtmfType &y = a.RadioSettings.DtmfData;
  mayChange(outside(x.Ani, 0, 1), x.Ani, y.Ani);
  mayChange(outside(x.SendTime, 0, 4), x.SendTime, y.SendTime);
  mayChange(outside(x.PttIdMode, 0, 3), x.PttIdMode, y.PttIdMode);
  mayChange(outside(x.DecodeResponse, 0, 2), x.DecodeResponse, y.DecodeResponse);
  mayChange(outside(x.FirstDigitDelay, 0, 250), x.FirstDigitDelay, y.FirstDigitDelay);
  mayChange(outside(x.Separator, 10, 15), x.Separator, y.Separator);
  // Here 255, and on the next line a pause time of 0, lie apart from the range but count as valid,
  // so OK must keep them.
  mayChange(outside(x.GroupCode, 10, 15) && x.GroupCode != 255, x.GroupCode, y.GroupCode);
  mayChange(outside(x.PauseTime, 5, 75) && x.PauseTime != 0, x.PauseTime, y.PauseTime);
  mayChange(outside(x.SideTone, 0, 1), x.SideTone, y.SideTone);
  mayChange(outside(x.PreSendDelay, 1, 250), x.PreSendDelay, y.PreSendDelay);
  mayChange(outside(x.PostSendDelay, 1, 250), x.PostSendDelay, y.PostSendDelay);
  mayChange(outside(x.ResetTime, 0, 250), x.ResetTime, y.ResetTime);
  mayChange(normalizedDtmfOwnId(x.OwnId.asciiText()) != x.OwnId.asciiText(), x.OwnId, y.OwnId);
  // Kill and stun codes are kept apart from the own ID and each other.
  mayChange(true, x.KillCode.Digits, y.KillCode.Digits);
  // Only the digits are released. A changed length of either code still fails the comparison.
  mayChange(true, x.StunCode.Digits, y.StunCode.Digits);
}

void twoToneRepairs(DataFileType &e, const DataFileType &a) {
  using H = TwoToneHeaderType;
  auto &x = e.RadioSettings.TwoToneData.Header.Bytes;
  const auto &y = a.RadioSettings.TwoToneData.Header.Bytes;
  // Has to be worked out before the next line puts the repaired format into x; the loop below adds
  // the four tones to it.
  bool tonesRepaired = outside(x[H::kDecodeFormat], 0, 14);
  mayChange(outside(x[H::kDecodeFormat], 0, 14), x[H::kDecodeFormat], y[H::kDecodeFormat]);
  mayChange(outside(x[H::kDecodeResponse], 0, 2), x[H::kDecodeResponse], y[H::kDecodeResponse]);
  for (int at : {H::kDuration1, H::kDuration2, H::kDuration3})
    mayChange(outside(x[at], 5, 100), x[at], y[at]);
  mayChange(outside(x[H::kDuration4], 0, 20), x[H::kDuration4], y[H::kDuration4]);
  mayChange(outside(x[H::kDecodeTime], 0, 250), x[H::kDecodeTime], y[H::kDecodeTime]);
  mayChange(x[H::kSideTone] > 1, x[H::kSideTone], y[H::kSideTone]);
  for (int at : {H::kToneA, H::kToneB, H::kToneC, H::kToneD}) {
    const int high = x[at + 1];
    // The low byte comes first: bytes 16 and 39 give 39 * 256 + 16 = 10000, which is inside. The
    // 0x00FF that makeOdd() stores has a high byte of 0 and is released, both bytes together.
    const int tenths = high << 8 | x[at];
    const bool repaired = high == 0 || high == 255 || outside(tenths, 2800, 31160);
    tonesRepaired = tonesRepaired || repaired;
    mayChange(repaired, x[at], y[at]);
    mayChange(repaired, x[at + 1], y[at + 1]);
  }
  // The decode tones, and the dividers in the next loop, may change as soon as the format or one
  // of the four tones was repaired, and must stay otherwise. Both loops rely on the header's
  // layout, each block ending where the next named field begins.
  for (int at = H::kDecodeTone1; at < H::kDecodeFormat; ++at)
    mayChange(tonesRepaired, x[at], y[at]);
  for (int at = H::kDecodeDivider1; at < H::kDecodeTime; ++at)
    mayChange(tonesRepaired, x[at], y[at]);
}

void alertRepairs(DataFileType &e, const DataFileType &a) {
  AlertType &x = e.RadioSettings.AlertData;
  const AlertType &y = a.RadioSettings.AlertData;
  mayChange(outside(x.AlarmMode, 0, 3), x.AlarmMode, y.AlarmMode);
  mayChange(outside(x.IdCodeType, 0, 2), x.IdCodeType, y.IdCodeType);
  // The test for 16 comes first and keeps the index inside the code memories. A group counts as
  // defined only when its code has a length above 0.
  const bool codeDefined =
      x.IdCodeGroup < 16 && e.RadioSettings.DtmfData.Codes[x.IdCodeGroup].Length > 0;
  // By now x holds the type that OK left, not an outside one from before. With type 1 the group
  // may move if it names no defined code; with type 2 it has to stay.
  mayChange(x.IdCodeType != 2 && (x.IdCodeType == 1 || outside(x.IdCodeType, 0, 2)) && !codeDefined,
            x.IdCodeGroup, y.IdCodeGroup);
  for (byte AlertType::*f :
       {&AlertType::AlarmTime, &AlertType::AlarmTxTime, &AlertType::AlarmRxTime})
    mayChange(x.*f == 0, x.*f, y.*f);
  mayChange(outside(x.ChannelSelect, 0, 1), x.ChannelSelect, y.ChannelSelect);
  mayChange(!isMemoryChannelNumber(x.EmergencyChannel), x.EmergencyChannel, y.EmergencyChannel);
  mayChange(x.AutoDetect > 1, x.AutoDetect, y.AutoDetect);
  mayChange(outside(x.LoneWorkerTime, 1, 254), x.LoneWorkerTime, y.LoneWorkerTime);
  mayChange(outside(x.PreAlertTime, 5, 255), x.PreAlertTime, y.PreAlertTime);
}

void scanRepairs(DataFileType &e, const DataFileType &a) {
  ScanType &x = e.RadioSettings.ScanData;
  const ScanType &y = a.RadioSettings.ScanData;
  mayChange(outside(x.ScanMode, 0, 1), x.ScanMode, y.ScanMode);
  // Kept in a variable because the next line may replace the mode, while the rule for the revert
  // channel needs to know whether it was repaired.
  const bool modeRepaired = outside(x.PriorityMode, 0, 3);
  mayChange(modeRepaired, x.PriorityMode, y.PriorityMode);
  const std::vector<int> offered = {0, 1, 4, 5}; // every mode offers these
  // Mode 1 adds items 2 and 6 to the common four, mode 2 adds 3 and 7, and mode 3 offers all of 0
  // to 7. So revert channel 6 must stay in mode 1 but may change in mode 2. Where the mode itself
  // was repaired, each revert channel may change.
  const bool revertOffered =
      !modeRepaired &&
      (std::find(offered.begin(), offered.end(), x.RevertChannel) != offered.end() ||
       (x.RevertChannel <= 7 && x.PriorityMode == 3) ||
       ((x.RevertChannel == 2 || x.RevertChannel == 6) && x.PriorityMode == 1) ||
       ((x.RevertChannel == 3 || x.RevertChannel == 7) && x.PriorityMode == 2));
  mayChange(!revertOffered, x.RevertChannel, y.RevertChannel);
  mayChange(outside(x.LookBackTimeA, 0, 45), x.LookBackTimeA, y.LookBackTimeA);
  mayChange(outside(x.LookBackTimeB, 0, 45), x.LookBackTimeB, y.LookBackTimeB);
  mayChange(outside(x.RxResumeDelay, 0, 49), x.RxResumeDelay, y.RxResumeDelay);
  mayChange(outside(x.TxResumeDelay, 0, 49), x.TxResumeDelay, y.TxResumeDelay);
  mayChange(outside(x.ScanKind, 0, 3), x.ScanKind, y.ScanKind);
  mayChange(outside(x.WaitTime, 2, 255), x.WaitTime, y.WaitTime);
  mayChange(x.EntryBeep > 1, x.EntryBeep, y.EntryBeep);
  mayChange(!isMemoryChannelNumber(x.PriorityChannel1), x.PriorityChannel1, y.PriorityChannel1);
  mayChange(!isMemoryChannelNumber(x.PriorityChannel2), x.PriorityChannel2, y.PriorityChannel2);
}

void bookRepairs(DataFileType &e, const DataFileType &) {
  // Does not look at the result: the old book is sorted with the program's own function and the
  // dialog has to arrive at the same order, with each entry's bytes kept.
  SortCommBook(e.CommBook);
}

void fiveToneCodeRepairs(Tone5CodeType &x, const Tone5CodeType &y, const QString &ownId) {
  mayChange(x.DigitCount > 40, x.DigitCount, y.DigitCount);
  mayChange(x.Standard > 14, x.Standard, y.Standard);
  // OK brings a code into its stored form, its digit count following.
  const QString code = x.Digits.asciiText();
  // Read before the digits are replaced below. Codes of one or two characters have to stay as they
  // are; for longer ones the stored form also depends on the own ID, which is why it is passed in.
  const bool notStored = code.size() > 2 && storedTone5Code(code, ownId) != code;
  mayChange(notStored, x.Digits, y.Digits);
  mayChange(notStored, x.DigitCount, y.DigitCount);
}

void fiveToneRepairs(DataFileType &e, const DataFileType &a) {
  Tone5Type &x = e.RadioSettings.Tone5Data;
  const Tone5Type &y = a.RadioSettings.Tone5Data;
  mayChange(outside(x.TonePeriod, 30, 100), x.TonePeriod, y.TonePeriod);
  mayChange(x.Standard > 14, x.Standard, y.Standard);
  // No rule releases the own ID, so the old and the new data have to agree on it and either could
  // serve here.
  const QString ownId = x.OwnId.asciiText();
  mayChange(!inTone5List(Tone5List::Delay, x.DelayA), x.DelayA, y.DelayA);
  mayChange(!inTone5List(Tone5List::DecodeTime, x.DecodeTime), x.DecodeTime, y.DecodeTime);
  mayChange(!inTone5List(Tone5List::Delay, x.DelayB), x.DelayB, y.DelayB);
  mayChange(!inTone5List(Tone5List::ExtraTime, x.ExtraTime), x.ExtraTime, y.ExtraTime);
  mayChange(!inTone5List(Tone5List::FirstDigitDelay, x.FirstDigitDelay), x.FirstDigitDelay,
            y.FirstDigitDelay);
  mayChange(!inTone5List(Tone5List::PauseTime, x.PauseTime), x.PauseTime, y.PauseTime);
  mayChange(!inTone5List(Tone5List::PauseCode, x.PauseCode), x.PauseCode, y.PauseCode);
  mayChange(!inTone5List(Tone5List::PauseDelay, x.PauseDelay), x.PauseDelay, y.PauseDelay);
  // This time lies in the data file's record itself and not in the 5-Tone block, hence e and a
  // instead of x and y. makeOdd() sets it to 250, past the list.
  mayChange(!inTone5List(Tone5List::Tone5DecodeTime, e.Tone5DecodeTime), e.Tone5DecodeTime,
            a.Tone5DecodeTime);
  for (int i = 0; i < 2; ++i) {
    // The same rules hold for the code sent at the beginning and the one at the end; the loop only
    // picks the matching pair from the old and the new data.
    Tone5CodeType &c = i == 0 ? x.PttIdBegin : x.PttIdEnd;
    const Tone5CodeType &d = i == 0 ? y.PttIdBegin : y.PttIdEnd;
    fiveToneCodeRepairs(c, d, ownId);
    mayChange(outside(c.Period, 30, 100), c.Period, d.Period);
  }
  // The whole call list is covered, entries not in use as well: their Empty flag is not asked and
  // must itself stay unchanged.
  for (std::size_t k = 0; k < x.CallList.size(); ++k) {
    fiveToneCodeRepairs(x.CallList[k], y.CallList[k], ownId);
    mayChange(outside(x.CallList[k].Period, 30, 100), x.CallList[k].Period, y.CallList[k].Period);
  }
}

// The special-call composer writes call-list entry 0 and the ANI separator.
void composedCallRepairs(DataFileType &e, const DataFileType &a) {
  e.RadioSettings.Tone5Data.CallList[0] = a.RadioSettings.Tone5Data.CallList[0];
  e.RadioSettings.Tone5Data.AniSeparator = a.RadioSettings.Tone5Data.AniSeparator;
}

// The DTMF special call writes code memory M1.
void composedDtmfRepairs(DataFileType &e, const DataFileType &a) {
  // The special call is opened from the DTMF dialog, whose own OK follows, so that dialog's
  // repairs apply as well.
  dtmfRepairs(e, a);
  e.RadioSettings.DtmfData.Codes[0] = a.RadioSettings.DtmfData.Codes[0];
}

// The channel dialog completes a short PTT-ID code and brings a custom tone
// outside its range to 151.1 Hz; its display's rules untick reverse beside
// talk-around, show the DTMF PTT-ID off beside a 5-Tone one and choose a
// squelch mode the tone and signalling allow, which OK stores.
void channelRepairs(ChannelRecord &x, const ChannelRecord &y) {
  // The "12" from makeOdd() has two characters and may be completed; the other code has five and
  // must stay, its byte 0xFE included.
  mayChange(TrimNull(x.PttIdCode.raw()).size() < 5, x.PttIdCode, y.PttIdCode);
  mayChange(outside(x.CustomCtcss, 625, 2541), x.CustomCtcss, y.CustomCtcss);
  const bool talkAround = x.TalkAround == 1;
  mayChange(talkAround && x.Reverse != 0, x.Reverse, y.Reverse);
  // Both PTT-IDs have to be on, 1 to 3, for the DTMF one to be released. A value outside that
  // range in either field leaves the DTMF setting where it was.
  mayChange(!outside(x.FiveTonePttId, 1, 3) && !outside(x.DtmfPttId, 1, 3), x.DtmfPttId,
            y.DtmfPttId);
  const int reverse = talkAround ? 0 : x.Reverse;
  // With reverse in force the encode tone takes the place of the decode tone. Talk-around takes
  // reverse out first, so a channel with both set is judged by its decode tone.
  const bool tone = (reverse == 1 ? x.En_CTC_Type : x.De_CTC_Type) != 0;
  const std::vector<int> offered = squelchModesOffered(tone, x.OptSignal != 0).modes;
  // Only a mode that exists but is not offered for this tone and signalling may change. A number
  // that is no mode at all, such as -3, has to stay.
  mayChange(!outside(x.SquelchMode, 0, kSquelchModeCount - 1) &&
                std::find(offered.begin(), offered.end(), x.SquelchMode) == offered.end(),
            x.SquelchMode, y.SquelchMode);
}

struct DialogCase {
  const char *name;
  std::function<void(UntouchedDialogTest &)> run;
  Repairs repairs;
  // With 0, as for the other dialogs and the row without a channel, no channel record at all may
  // change.
  int repairedSlot = 0; // the channel dialog's slot
  bool refuses = false; // OK refuses with a message (nothing to print chosen)
};

// gtest prints a parameter through this function; the name says more than the bytes of the struct
// would.
void PrintTo(const DialogCase &c, std::ostream *os) {
  *os << c.name;
}

// The bytes of the settings where they differ, for the failure message.
std::string differences(const DataFileType &expected, const DataFileType &after) {
  // Both sides are encoded as the data file, so the offsets in the message are places in that
  // file. At most twelve differences are named, to keep the message readable.
  const QByteArray x = encodeDataFile(expected);
  const QByteArray y = encodeDataFile(after);
  std::string said;
  int shown = 0;
  for (qsizetype i = 0; i < std::min(x.size(), y.size()) && shown < 12; ++i)
    if (x[i] != y[i]) {
      // Cast to byte because a plain char may be negative: 0xFF is to read 255 and not -1.
      said += " @" + std::to_string(i) + ":" + std::to_string(static_cast<byte>(x[i])) + "->" +
              std::to_string(static_cast<byte>(y[i]));
      ++shown;
    }
  return said;
}

std::string channelDifferences(const ChannelRecord &x, const ChannelRecord &y) {
  std::string said;
  // A word is named by its place in kChannelWordFields, as in "word3:1->0". To find the field,
  // count from 0 in that table.
  for (std::size_t f = 0; f < kChannelWordFields.size(); ++f)
    if (x.*kChannelWordFields[f] != y.*kChannelWordFields[f])
      said += " word" + std::to_string(f) + ":" + std::to_string(x.*kChannelWordFields[f]) + "->" +
              std::to_string(y.*kChannelWordFields[f]);
  if (x.RxFreq != y.RxFreq || x.Offset != y.Offset)
    said += " rx/offset:" + x.RxFreq.raw() + "/" + x.Offset.raw() + "->" + y.RxFreq.raw() + "/" +
            y.Offset.raw();
  if (x.Name != y.Name)
    said += " name";
  if (x.PttIdCode != y.PttIdCode)
    said += " pttid:" + x.PttIdCode.raw() + "->" + y.PttIdCode.raw();
  if (x.Valid != y.Valid || x.ScanFlag != y.ScanFlag || x.Slot != y.Slot)
    said += " valid/scan/slot";
  return said;
}

using DialogParam = std::tuple<DialogCase, int, Data>;

class UntouchedDialogCases : public UntouchedDialogTest,
                             public ::testing::WithParamInterface<DialogParam> {};

TEST_P(UntouchedDialogCases, OkChangesNothingButTheRepairs) {
  const auto &[c, language, data] = GetParam();
  // start() may fail inside its helpers without ending this test, so the failure is asked for
  // before the dialog is opened.
  start(data, language);
  if (HasFatalFailure())
    return;
  c.run(*this);
  if (HasFatalFailure())
    return;
  // Checked both ways. A dialog that refuses unexpectedly is left by Cancel and changes nothing,
  // so the comparisons below would pass without OK ever having worked.
  EXPECT_EQ(refused, c.refuses) << boxes.texts().join(u'|').toStdString();

  DataFileType expected = before;
  const DataFileType &after = state().WorkingData;
  c.repairs(expected, after);
  EXPECT_TRUE(expected == after) << "changed:" << differences(expected, after);

  ChannelArray expectedChannels = channelsBefore;
  if (c.repairedSlot > 0 && ChannelExists(c.repairedSlot)) {
    // The same index serves the old and the new list, so the dialog must not reorder the channels;
    // the loop below would report that as well.
    const auto at = static_cast<std::size_t>(FindChannelIndex(c.repairedSlot));
    channelRepairs(expectedChannels[at], state().ChannelList[at]);
  }
  EXPECT_EQ(state().WorkingData.ChannelCount, countBefore);
  for (int i = 0; i < countBefore; ++i) {
    const auto at = static_cast<std::size_t>(i);
    EXPECT_TRUE(expectedChannels[at] == state().ChannelList[at])
        << "slot " << expectedChannels[at].Slot << ":"
        << channelDifferences(expectedChannels[at], state().ChannelList[at]);
  }

  // Measured against the untouched copies and not against the expected data: a permitted repair is
  // a change too, and the program has to know of it.
  const bool changed = !(before == after) || !(channelsBefore == state().ChannelList);
  EXPECT_EQ(IsDataChanged(), changed);
  boxes.clear();
  // Prepares the answer for the question Exit asks after a repair, so that the window can close
  // without saving.
  boxes.answer(platform::MsgResult::No);
  w->mnuFileExit->trigger();
  if (!changed) {
    EXPECT_TRUE(boxes.shown().empty()) << "Exit offered to save edits nobody made";
  }
  EXPECT_FALSE(w->isVisible());
}

// Declared ahead because the template below calls it while the definition follows the case table.
void openChannelDialog(UntouchedDialogTest &t, int slot);

// The slot is a template argument, so that each table row can name a plain function without a
// lambda.
template <int Slot> void channelDialogAt(UntouchedDialogTest &t) {
  openChannelDialog(t, Slot);
}

const DialogCase kDialogCases[] = {
    {"FrmOption", [](auto &t) { t.openAndOk(DialogId::FrmOption); }, optionRepairs},
    {"FrmDTMF", [](auto &t) { t.openAndOk(DialogId::FrmDTMF); }, dtmfRepairs},
    {"FrmDTMFSpecial",
     [](auto &t) {
       // The lambda is generic and the type of t depends on its argument, so the keyword template
       // has to stand before the member's template arguments.
       t.template openAndOk<FrmDTMF>(DialogId::FrmDTMF, [&t](FrmDTMF &form) {
         bool composed = false;
         // The inner dialog's handler is set before the click that opens it. It is closed first,
         // and the outer OK then stores what both have done.
         testing::whenShown<FrmDTMFSpecial>([&t](FrmDTMFSpecial &special) { t.pressOk(special); },
                                            &composed);
         form.CommandSpecial->click();
         EXPECT_TRUE(composed) << "the special call did not open";
         t.pressOk(form);
       });
     },
     composedDtmfRepairs},
    {"FrmAlert", [](auto &t) { t.openAndOk(DialogId::FrmAlert); }, alertRepairs},
    {"FrmScan", [](auto &t) { t.openAndOk(DialogId::FrmScan); }, scanRepairs},
    {"Frm2Tone", [](auto &t) { t.openAndOk(DialogId::Frm2Tone); }, twoToneRepairs},
    {"Frm5Tone", [](auto &t) { t.openAndOk(DialogId::Frm5Tone); }, fiveToneRepairs},
    {"Frm5ToneWithTheToneSetOk",
     [](auto &t) {
       t.template openAndOk<Frm5Tone>(DialogId::Frm5Tone, [&t](Frm5Tone &form) {
         bool shown = false;
         // Same order as for the special call: the handler first, then the click, and the OK of
         // the outer dialog last.
         testing::whenShown<QDialog>([&t](QDialog &set) { t.pressOk(set); }, &shown);
         form.Command4->click();
         EXPECT_TRUE(shown) << "the tone set did not open";
         t.pressOk(form);
       });
     },
     fiveToneRepairs},
    {"Frm5ToneDefTS", [](auto &t) { t.openAndOk(DialogId::Frm5ToneDefTS); }, noRepairs},
    {"FrmSpecial", [](auto &t) { t.openAndOk(DialogId::FrmSpecial); }, composedCallRepairs},
    {"FrmCommuBook", [](auto &t) { t.openAndOk(DialogId::FrmCommuBook); }, bookRepairs},
    {"FrmModel", [](auto &t) { t.openAndOk(DialogId::FrmModel); }, noRepairs},
    {"FrmLanguage", [](auto &t) { t.openAndOk(DialogId::FrmLanguage); }, noRepairs},
    {"frmAbout", [](auto &t) { t.openAndOk(DialogId::frmAbout); }, noRepairs},
    {"FrmComSet", [](auto &t) { t.openAndOk(DialogId::FrmComSet); }, noRepairs},
    {"FrmPassWord", [](auto &t) { t.openAndOk(DialogId::FrmPassWord); }, noRepairs},
    {"FrmTestData", [](auto &t) { t.openAndOk(DialogId::FrmTestData); }, noRepairs},
    {"FrmPrintList", [](auto &t) { t.openAndOk(DialogId::FrmPrintList); }, noRepairs, 0, true},
    {"FrmCHBatchClosed", [](auto &t) { t.openAndOk(DialogId::FrmCHBatch); }, noRepairs},
    {"FrmCHEditChannel1", channelDialogAt<kChannel1Slot>, noRepairs, kChannel1Slot},
    {"FrmCHEditChannel2", channelDialogAt<kChannel2Slot>, noRepairs, kChannel2Slot},
    {"FrmCHEdit2ToneChannel", channelDialogAt<kTwoToneChannelSlot>, noRepairs, kTwoToneChannelSlot},
    {"FrmCHEdit5ToneChannel", channelDialogAt<kFiveToneChannelSlot>, noRepairs,
     kFiveToneChannelSlot},
    {"FrmCHEditRowWithoutChannel", channelDialogAt<kEmptyRowSlot>, noRepairs},
    {"FrmCHEditPL1", channelDialogAt<kSlotPL1>, noRepairs, kSlotPL1},
    {"FrmCHEditPU1", channelDialogAt<kSlotPU1>, noRepairs, kSlotPU1},
    {"FrmCHEditPL2", channelDialogAt<kSlotPL2>, noRepairs, kSlotPL2},
    {"FrmCHEditPU2", channelDialogAt<kSlotPU2>, noRepairs, kSlotPU2},
    {"FrmCHEditVFO1", channelDialogAt<kSlotVFO1>, noRepairs, kSlotVFO1},
    {"FrmCHEditVFO2", channelDialogAt<kSlotVFO2>, noRepairs, kSlotVFO2},
};

void openChannelDialog(UntouchedDialogTest &t, int slot) {
  t.channelDialogOk(slot);
}

std::string dialogCaseName(const ::testing::TestParamInfo<DialogParam> &info) {
  // gtest wants each name within an instantiation to be unique, so two table rows must not share
  // one. The language forms the suffix.
  return std::string(std::get<0>(info.param).name) +
         (std::get<1>(info.param) == kLanguageChinese ? "_zh" : "_en");
}

// The data kind appears only in the prefix, so each kind has its own instantiation; one for all
// three would yield each name three times. Thirty rows in two languages make 60 tests here.
INSTANTIATE_TEST_SUITE_P(NewData, UntouchedDialogCases,
                         ::testing::Combine(::testing::ValuesIn(kDialogCases),
                                            ::testing::Values(kLanguageEnglish, kLanguageChinese),
                                            ::testing::Values(Data::New)),
                         dialogCaseName);
INSTANTIATE_TEST_SUITE_P(OddFile, UntouchedDialogCases,
                         ::testing::Combine(::testing::ValuesIn(kDialogCases),
                                            ::testing::Values(kLanguageEnglish, kLanguageChinese),
                                            ::testing::Values(Data::OddFile)),
                         dialogCaseName);
INSTANTIATE_TEST_SUITE_P(RadioRead, UntouchedDialogCases,
                         ::testing::Combine(::testing::ValuesIn(kDialogCases),
                                            ::testing::Values(kLanguageEnglish, kLanguageChinese),
                                            ::testing::Values(Data::RadioRead)),
                         dialogCaseName);

// ---- The table of repairs -------------------------------------------------------------

// Every row of the table names a form the program has and a control of that
// form, so that no repair is lost to a misspelt name.
TEST_F(UntouchedDialogTest, EveryRepairOfTheTableNamesAControlOfItsForm) {
  setLanguage(kLanguageEnglish);
  state().CurrentSlot = kChannel1Slot;
  // Each entry makes its form only when called. A form newly named in the table of repairs needs
  // an entry here, or the test reports that there is no such form.
  const std::map<QString, std::function<std::unique_ptr<QWidget>()>> forms = {
      {QStringLiteral("FrmCHEdit"), [] { return std::make_unique<FrmCHEdit>(); }},
      {QStringLiteral("FrmOption"), [] { return std::make_unique<FrmOption>(); }},
      {QStringLiteral("FrmDTMF"), [] { return std::make_unique<FrmDTMF>(); }},
      {QStringLiteral("Frm2Tone"), [] { return std::make_unique<Frm2Tone>(); }},
      {QStringLiteral("FrmCommuBook"), [] { return std::make_unique<FrmCommuBook>(); }},
      {QStringLiteral("FrmAlert"), [] { return std::make_unique<FrmAlert>(); }},
      {QStringLiteral("FrmScan"), [] { return std::make_unique<FrmScan>(); }},
      {QStringLiteral("Frm5Tone"), [] { return std::make_unique<Frm5Tone>(); }},
  };
  // An empty table would let the loop below pass without checking anything.
  ASSERT_FALSE(platform::okRepairs().empty());
  for (const platform::OkRepair &row : platform::okRepairs()) {
    const QString form = QString::fromLatin1(row.form);
    const QString control = QString::fromLatin1(row.control);
    SCOPED_TRACE((form + QLatin1Char(' ') + control).toStdString());
    const auto made = forms.find(form);
    ASSERT_NE(made, forms.end()) << "no such form";
    const std::unique_ptr<QWidget> dialog = made->second();
    // className() includes the namespace; the part behind the last colon is the bare name that the
    // table uses.
    EXPECT_EQ(QString::fromLatin1(dialog->metaObject()->className()).section(u':', -1), form);
    QStringList names;
    for (const QWidget *child : dialog->findChildren<QWidget *>())
      names << child->objectName();
    // A control is written in one of three ways: a bare name, one element as in Text1(2), or a run
    // of elements as in Text1(2-5). The two positions tell them apart.
    const qsizetype open = control.indexOf(u'(');
    const qsizetype dash = control.indexOf(u'-');
    if (open < 0) {
      // A lone control, or an array's controls.
      EXPECT_TRUE(
          names.contains(control) ||
          !names.filter(QRegularExpression(QLatin1Char('^') + control + "\\(\\d+\\)$")).isEmpty());
    } else if (dash < 0) {
      // One element of an array; its object name carries the index in parentheses, so the text can
      // be compared as it stands.
      EXPECT_TRUE(names.contains(control));
    } else {
      const QString array = control.left(open);
      // For Text1(2-5) the bracket is at 5 and the dash at 7. One character from position 6 gives
      // 2, and what follows the dash, less the closing bracket, gives 5, so the elements 2, 3, 4
      // and 5 must exist.
      for (int i = control.mid(open + 1, dash - open - 1).toInt();
           i <= control.mid(dash + 1).chopped(1).toInt(); ++i)
        EXPECT_TRUE(names.contains(QStringLiteral("%1(%2)").arg(array).arg(i))) << i;
    }
  }
}

// ---- The channel grid's editors ---------------------------------------------------------

// The rows the grid walk edits: memory channels, the channels that call tone
// entries, a special channel of each kind and a row without a channel.
constexpr int kGridRows[] = {kChannel1Slot,        kChannel2Slot, kTwoToneChannelSlot,
                             kFiveToneChannelSlot, kSlotPL1,      kSlotVFO1,
                             kEmptyRowSlot};
// Every column with an editor: receive, transmit, name, step, bandwidth,
// power, decode and encode tone, signalling.
constexpr int kEditedColumns[] = {1, 2, 3, 4, 5, 7, 8, 9, 10};

using GridParam = std::tuple<int, Data>;

class UntouchedGridCases : public UntouchedDialogTest,
                           public ::testing::WithParamInterface<GridParam> {
public:
  // A click on the cell, Enter on the grid (the editor opens), then Enter in
  // each editor that takes the focus (a tone type's list gives way to its tone
  // list) until none is open.
  void enterEnter(int row, int col) {
    testing::clickCell(channels(), row, col);
    channels().setFocus();
    QTest::keyClick(&channels(), Qt::Key_Return);
    // Three rounds allow for two editors: Enter in the first, Enter in the one that follows it,
    // and a last look that finds none open.
    for (int step = 0; step < 3; ++step) {
      QWidget *editor = QApplication::focusWidget();
      // The focus back on the grid, a hidden widget or one that is neither a text box nor a list
      // means that no editor is open any more.
      if (!editor || editor == &channels() || editor->isHidden() ||
          !(qobject_cast<platform::TextBox *>(editor) ||
            qobject_cast<platform::DropDownList *>(editor))) {
        // In the first round this would mean that Enter on the grid had no effect, and the cell
        // would pass untested.
        EXPECT_GT(step, 0) << "Enter on the grid opened no editor";
        return;
      }
      QTest::keyClick(editor, Qt::Key_Return);
    }
    ADD_FAILURE() << "an editor stayed open";
  }
};

TEST_P(UntouchedGridCases, EveryEditorLeftWithEnterChangesNothing) {
  const auto &[language, data] = GetParam();
  start(data, language);
  if (HasFatalFailure())
    return;
  for (int row : kGridRows) {
    // Read before the first editor of the row opens; it is compared after each column, since
    // receive, step or offset handling could move the shown frequency.
    const QString transmit = channels().TextMatrix(row, 2);
    for (int col : kEditedColumns) {
      SCOPED_TRACE(::testing::Message() << "row " << row << ", column " << col);
      enterEnter(row, col);
      // Compared with the copies directly, without any repairs: leaving an editor with Enter must
      // keep values outside its list as well. As the comparison follows each cell, the first trace
      // reported names the cell at fault.
      EXPECT_TRUE(state().WorkingData == before)
          << "changed:" << differences(before, state().WorkingData);
      EXPECT_EQ(state().WorkingData.ChannelCount, countBefore);
      for (int i = 0; i < countBefore; ++i) {
        const auto at = static_cast<std::size_t>(i);
        EXPECT_TRUE(channelsBefore[at] == state().ChannelList[at])
            << "slot " << channelsBefore[at].Slot << ":"
            << channelDifferences(channelsBefore[at], state().ChannelList[at]);
      }
      // The transmit frequency reads as before, off the raster too.
      EXPECT_EQ(channels().TextMatrix(row, 2), transmit);
    }
  }
  // An odd value must not bring up a message either when its editor is merely left.
  EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join(u'|').toStdString();
  EXPECT_FALSE(IsDataChanged());
  w->mnuFileExit->trigger();
  EXPECT_TRUE(boxes.shown().empty()) << "Exit offered to save edits nobody made";
  EXPECT_FALSE(w->isVisible());
}

std::string gridCaseName(const ::testing::TestParamInfo<GridParam> &info) {
  // The language is enough, as the data kind stands in the prefix of each instantiation.
  return std::get<0>(info.param) == kLanguageChinese ? "zh" : "en";
}

INSTANTIATE_TEST_SUITE_P(NewData, UntouchedGridCases,
                         ::testing::Combine(::testing::Values(kLanguageEnglish, kLanguageChinese),
                                            ::testing::Values(Data::New)),
                         gridCaseName);
INSTANTIATE_TEST_SUITE_P(OddFile, UntouchedGridCases,
                         ::testing::Combine(::testing::Values(kLanguageEnglish, kLanguageChinese),
                                            ::testing::Values(Data::OddFile)),
                         gridCaseName);
INSTANTIATE_TEST_SUITE_P(RadioRead, UntouchedGridCases,
                         ::testing::Combine(::testing::Values(kLanguageEnglish, kLanguageChinese),
                                            ::testing::Values(Data::RadioRead)),
                         gridCaseName);

} // namespace kt36::mainwin::untoucheddialogs
