#include "core/datafiles.h"

#include "core/channels.h"
#include "core/channelvalues.h"
#include "core/defaults.h"
#include "core/fixedtext.h"
#include "core/freq.h"
#include "core/langtext.h"
#include "core/messages.h"
#include "core/messagetexts.h"
#include "core/state.h"
#include "core/tables.h"
#include "core/uihooks.h"
#include "core/userfile.h"
#include "core/version.h"
#include "platform/filecommit.h"
#include "platform/msgbox.h"
#include "platform/samefile.h"
#include "platform/savefile.h"
#include "platform/standing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <memory>
#include <vector>

namespace kt36 {

namespace {

// ---- Byte access in file order --------------------------------------------------
//
// The files hold the records' fields in their order, packed, 16-bit values
// little-endian, texts one byte per character. One walk per record names the
// fields in that order; the same walk encodes (FieldWriter over a const record)
// and decodes (FieldReader over a mutable one), so both always agree. The
// offsets at which the blocks of a `.dat` record start are named once below
// and checked by the walk.

class FieldWriter {
public:
  explicit FieldWriter(QByteArray &out) : out_(out) {}
  void word(const int16 &v) {
    put(static_cast<byte>(static_cast<std::uint16_t>(v) & 0xFF));
    put(static_cast<byte>(static_cast<std::uint16_t>(v) >> 8));
  }
  void octet(const byte &v) { put(v); }
  template <std::size_t N> void text(const FixedText<N> &t) {
    for (char c : t.bytes)
      put(static_cast<byte>(c));
  }
  template <std::size_t N> void octets(const std::array<byte, N> &bytes) {
    for (byte b : bytes)
      put(b);
  }
  qsizetype position() const { return out_.size(); }

private:
  void put(byte b) { out_.append(static_cast<char>(b)); }
  QByteArray &out_;
};

// Reads from a byte range; bytes beyond its end read as zero, as the program
// always read a shorter file.
class FieldReader {
public:
  FieldReader(const QByteArray &in, qsizetype start) : in_(in), at_(start), start_(start) {}
  void word(int16 &v) {
    const byte lo = take();
    const byte hi = take();
    v = static_cast<int16>(static_cast<std::uint16_t>(lo | hi << 8));
  }
  void octet(byte &v) { v = take(); }
  template <std::size_t N> void text(FixedText<N> &t) {
    for (char &c : t.bytes)
      c = static_cast<char>(take());
  }
  template <std::size_t N> void octets(std::array<byte, N> &bytes) {
    for (byte &b : bytes)
      b = take();
  }
  qsizetype position() const { return at_ - start_; }

private:
  byte take() {
    const byte b = at_ < in_.size() ? static_cast<byte>(in_.at(at_)) : byte{0};
    ++at_;
    return b;
  }
  const QByteArray &in_;
  qsizetype at_;
  qsizetype start_;
};

// Where the blocks of the `.dat` record start.
struct DatLayout {
  static constexpr int kBandPlanIndex = 0;
  static constexpr int kDtmfData = 2;
  static constexpr int kTwoToneData = 529;
  static constexpr int kTone5Data = 1097;
  static constexpr int kOptionData = 6738;
  static constexpr int kScanData = 6814;
  static constexpr int kAlertData = 6828;
  static constexpr int kChannelCount = 6840;
  static constexpr int kFmChannels = 6842;
  static constexpr int kCommBook = 8054;
  static constexpr int kTone5DecodeTime = 9718;
  static constexpr int kOptPf1Key = 9719;
  static constexpr int kOptRadioFlag = 9720;
  static constexpr int kModel = 9721;
  static constexpr int kVersion = 9737;
  static constexpr int kSize = kDatFileSize;
};
static_assert(DatLayout::kOptPf1Key == kOldDatFileSize, "the older form ends before OptPf1Key");
static_assert(DatLayout::kTone5DecodeTime - DatLayout::kCommBook == kCommBookBytes,
              "the book block holds the 128 entries and nothing else");

// Where the parts of a `.fre` record start.
struct FreLayout {
  static constexpr int kSlot = 0;
  static constexpr int kRxFreq = 6;
  static constexpr int kWords = 30;
  static constexpr int kPttIdCode = 104;
  static constexpr int kSize = kFreRecordSize;
};

// A walk that does not reach a block where the file has it is a fault of
// this code, never of the data.
template <class IO> void expectAt([[maybe_unused]] const IO &io, [[maybe_unused]] int offset) {
  assert(io.position() == offset && "a block is not where the file has it");
}

template <class IO, class Code> void walkDtmfCode(IO &io, Code &c) {
  io.text(c.Digits);
  io.word(c.Length);
}

template <class IO, class Dtmf> void walkDtmf(IO &io, Dtmf &d) {
  for (auto &code : d.Codes)
    walkDtmfCode(io, code);
  walkDtmfCode(io, d.PttIdBegin);
  walkDtmfCode(io, d.PttIdEnd);
  walkDtmfCode(io, d.KillCode);
  walkDtmfCode(io, d.StunCode);
  io.word(d.Ani);
  io.word(d.SendTime);
  io.word(d.PttIdMode);
  io.text(d.OwnId);
  io.word(d.Separator);
  io.word(d.GroupCode);
  io.word(d.DecodeResponse);
  io.word(d.FirstDigitDelay);
  io.word(d.PreSendDelay);
  io.word(d.ResetTime);
  io.word(d.PostSendDelay);
  io.word(d.PauseTime);
  io.word(d.SideTone);
}

template <class IO, class TwoTone> void walkTwoTone(IO &io, TwoTone &t) {
  io.octets(t.Header.Bytes);
  for (auto &e : t.Entries) {
    io.word(e.Empty);
    io.octets(e.Bytes);
    io.text(e.Name);
  }
}

template <class IO, class Code> void walkTone5Code(IO &io, Code &c) {
  io.word(c.Empty);
  io.octet(c.CodeSpare);
  io.octet(c.Standard);
  io.octet(c.DigitCount);
  io.octet(c.Period);
  io.text(c.Digits);
  io.text(c.Name);
}

template <class IO, class Tone5> void walkTone5(IO &io, Tone5 &t) {
  io.octet(t.Tone5Spare);
  io.octet(t.DecodeResponse);
  io.octet(t.Standard);
  io.octet(t.OwnIdLength);
  io.octet(t.TonePeriod);
  io.text(t.OwnId);
  io.octet(t.DecodeTime);
  io.octet(t.DelayA);
  io.octet(t.DelayB);
  io.octet(t.ExtraTime);
  io.word(t.FirstDigitDelay);
  io.word(t.PauseTime);
  io.word(t.PauseCode);
  io.word(t.PauseDelay);
  io.word(t.SideTone);
  io.word(t.AniSeparator);
  for (auto &info : t.InfoCodes) {
    io.octet(info.Function);
    io.octet(info.Response);
    io.octet(info.CodeLength);
    io.text(info.Code);
    io.text(info.Name);
  }
  walkTone5Code(io, t.PttIdBegin);
  walkTone5Code(io, t.PttIdEnd);
  for (auto &code : t.CallList)
    walkTone5Code(io, code);
  for (auto &f : t.UserToneFreq)
    io.word(f);
}

template <class IO, class Option> void walkOption(IO &io, Option &o) {
  for (auto word : kOptionWords)
    io.word(o.*word);
  io.text(o.PowerOnText);
}

// One communication-book entry, as the `.dat` record and the `.cb` file hold it.
template <class IO, class Entry> void walkBookEntry(IO &io, Entry &entry) {
  io.word(entry.Index);
  io.text(entry.CallId);
  io.text(entry.Name);
}

template <class IO, class Data> void walkDataFile(IO &io, Data &d) {
  expectAt(io, DatLayout::kBandPlanIndex);
  io.word(d.BandPlanIndex);
  expectAt(io, DatLayout::kDtmfData);
  walkDtmf(io, d.RadioSettings.DtmfData);
  expectAt(io, DatLayout::kTwoToneData);
  walkTwoTone(io, d.RadioSettings.TwoToneData);
  expectAt(io, DatLayout::kTone5Data);
  walkTone5(io, d.RadioSettings.Tone5Data);
  expectAt(io, DatLayout::kOptionData);
  walkOption(io, d.RadioSettings.OptionData);
  expectAt(io, DatLayout::kScanData);
  for (auto b : kScanBytes)
    io.octet(d.RadioSettings.ScanData.*b);
  expectAt(io, DatLayout::kAlertData);
  for (auto b : kAlertBytes)
    io.octet(d.RadioSettings.AlertData.*b);
  expectAt(io, DatLayout::kChannelCount);
  io.word(d.ChannelCount);
  expectAt(io, DatLayout::kFmChannels);
  for (auto &fm : d.FmChannels) {
    io.word(fm.Number);
    io.word(fm.Used);
    io.text(fm.Frequency);
  }
  expectAt(io, DatLayout::kCommBook);
  for (auto &entry : d.CommBook)
    walkBookEntry(io, entry);
  expectAt(io, DatLayout::kTone5DecodeTime);
  io.octet(d.Tone5DecodeTime);
  expectAt(io, DatLayout::kOptPf1Key);
  io.octet(d.OptPf1Key);
  expectAt(io, DatLayout::kOptRadioFlag);
  io.octet(d.OptRadioFlag);
  expectAt(io, DatLayout::kModel);
  io.text(d.Model);
  expectAt(io, DatLayout::kVersion);
  io.text(d.Version);
  expectAt(io, DatLayout::kSize);
}

template <class IO, class Channel> void walkChannel(IO &io, Channel &c) {
  expectAt(io, FreLayout::kSlot);
  io.word(c.Slot);
  io.word(c.Valid);
  io.word(c.ScanFlag);
  expectAt(io, FreLayout::kRxFreq);
  io.text(c.RxFreq);
  io.text(c.Offset);
  io.text(c.Name);
  expectAt(io, FreLayout::kWords);
  for (auto word : kChannelWordFields)
    io.word(c.*word);
  expectAt(io, FreLayout::kPttIdCode);
  io.text(c.PttIdCode);
  expectAt(io, FreLayout::kSize);
}

// ---- Files ----------------------------------------------------------------------

// While an open reads a folder it cannot write, the files of a save that a
// crash left counted but unfinished stand under their temporaries' names:
// the open takes the data file's files from there (the factory companion's
// too, which its own code reads through readWholeFile), and the files stay
// as they are until a save into the folder finishes that save.
const platform::LeftOverFiles *g_openedLeftOver = nullptr;

// The file that holds `path`'s contents for the open under way.
QString fileHoldingContentsOf(const QString &path) {
  return g_openedLeftOver ? g_openedLeftOver->contentsOf(path) : path;
}

// For its lifetime, an open's reads are taken where `leftOver` says.
class LeftOverReads {
public:
  explicit LeftOverReads(const platform::LeftOverFiles &leftOver) { g_openedLeftOver = &leftOver; }
  ~LeftOverReads() { g_openedLeftOver = nullptr; }
  LeftOverReads(const LeftOverReads &) = delete;
  LeftOverReads &operator=(const LeftOverReads &) = delete;
};

// What a `.fre` file held against what its `.dat` record expects.
struct ChannelFileCheck {
  bool present = false;  // the file exists
  qsizetype records = 0; // whole records in the file
  int foreign = 0;       // records that belong to no channel, a record cut short among them
  int expected = 0;      // the `.dat` record's channel count
  // The slots of the first records after the count (at most kNamedAtMost):
  // the count decides what is opened, so these are left out.
  std::vector<int> slotsBeyond;
  bool matches() const { return (present || expected == 0) && records == expected && foreign == 0; }
  qsizetype recordsBeyond() const { return std::max<qsizetype>(records - expected, 0); }
};

// The channel records of a `.fre` file: a missing or shorter file gives
// all-zero records (slot 0) for what it does not hold. Nothing when the file
// exists but cannot be read (`failure` then says why). `check` learns how the
// file fits the count.
std::optional<std::vector<ChannelRecord>> ReadChannelFile(const QString &path, int count,
                                                          ChannelFileCheck *check = nullptr,
                                                          QString *failure = nullptr) {
  ChannelFileCheck found;
  found.expected = count;
  QByteArray bytes;
  const QString source = fileHoldingContentsOf(path);
  // A link that leads back to itself, or a file in a folder that may not be
  // searched, is there but cannot be read: the read says why.
  const platform::NameLookUp there = platform::lookUp(source);
  if (!there.isMissing()) {
    found.present = true;
    // The records after the count are read only to be named.
    const qint64 wanted = static_cast<qint64>(std::max(count, 0)) + kNamedAtMost;
    const auto read = readWholeFile(path, wanted * kFreRecordSize, failure);
    if (!read)
      return std::nullopt;
    const qint64 size = there.size;
    found.records = static_cast<qsizetype>(size / kFreRecordSize);
    if (size % kFreRecordSize != 0)
      ++found.foreign;
    // A record cut short is not held by the file.
    bytes = read->left(read->size() - read->size() % kFreRecordSize);
    for (qsizetype n = std::max(count, 0); n < bytes.size() / kFreRecordSize; ++n)
      found.slotsBeyond.push_back(decodeChannelRecord(bytes, n * kFreRecordSize).Slot);
  }
  std::vector<ChannelRecord> records;
  records.reserve(static_cast<std::size_t>(std::max(count, 0)));
  std::array<bool, kLastSlot + 1> seen{};
  for (int n = 0; n < count; ++n) {
    records.push_back(decodeChannelRecord(bytes, static_cast<qsizetype>(n) * kFreRecordSize));
    if (n >= found.records)
      continue;
    // Channel "0" (slot 1) is kept in files and dropped on loading; anything
    // outside the slots, or a slot met twice, cannot be a channel of this file.
    const int slot = records.back().Slot;
    if (slot < 1 || slot > kLastSlot || seen[static_cast<std::size_t>(slot)])
      ++found.foreign;
    else
      seen[static_cast<std::size_t>(slot)] = true;
  }
  if (check)
    *check = found;
  return records;
}

// The lines that tell the user how a data file's channel file does not fit
// it: the file named, the records found and expected, those left out, and
// how many channels were opened (`opened`). The data are loaded all the same.
QStringList channelFileMismatchLines(const QString &channelFile, const ChannelFileCheck &check,
                                     int opened) {
  QStringList lines{
      messageText(check.present ? MessageText::ChannelFileMismatchHead
                                : MessageText::ChannelFileMissingHead),
      channelFile,
      messageText(MessageText::ChannelFileCounts).arg(check.records).arg(check.expected)};
  if (check.foreign > 0)
    lines << messageText(MessageText::ChannelFileForeign).arg(check.foreign);
  if (check.recordsBeyond() == 0) {
    lines << messageText(MessageText::ChannelFileLoadedAnyway);
    return lines;
  }
  QStringList leftOut;
  for (std::size_t k = 0; k < check.slotsBeyond.size(); ++k)
    leftOut << messageText(MessageText::LeftOutRecord)
                   .arg(QString::number(check.expected + static_cast<int>(k) + 1),
                        SlotToText(check.slotsBeyond[k]));
  lines << messageText(MessageText::LeftOutAfter)
               .arg(QString::number(check.expected),
                    namedAtMost(leftOut, check.recordsBeyond()).join(QStringLiteral(", ")));
  lines << messageText(MessageText::OpenedFromFirst).arg(opened).arg(check.expected);
  return lines;
}

// After an open: what did not fit, and the channels whose values the radio
// cannot take (they were opened as stored). Nothing when all is well.
void reportOpenedFile(const QString &channelFile, const ChannelFileCheck &check) {
  const ProgramState &s = state();
  QStringList lines;
  if (!check.matches())
    lines = channelFileMismatchLines(channelFile, check, s.WorkingData.ChannelCount);
  const QStringList faults = describeValueFaults(s.WorkingData, s.ChannelList, kFaultsNamedByOpen);
  if (!faults.isEmpty())
    lines << messageText(MessageText::FaultsHead) << faults;
  if (lines.isEmpty())
    return;
  platform::showMessage(lines.join(QStringLiteral("\r\n")), platform::MsgButtons::Ok,
                        platform::MsgIcon::Exclamation);
}

// A save's failure as the line after "file error." says it. The journal and
// its temporary are the program's own files: the user is told about the data
// file they chose, unless something else stands under such a name, which is
// then named with what to do about it. Every reason comes in the user's
// language; a full disk also says what to do.
QString commitFailureText(const DataFileSet &data, const platform::CommitFailure &failure) {
  const bool ownFile =
      !failure.inTheWay &&
      (failure.path == data.journal || failure.path == platform::pendingFilePath(data.journal));
  QString reason;
  switch (failure.problem) {
  case platform::CommitProblem::System:
    reason = failure.error == ENOSPC ? messageText(MessageText::DiskFull)
                                     : systemErrorText(failure.error);
    break;
  case platform::CommitProblem::NotAFile:
    reason = fileFaultText({platform::Standing::NotAFile, 0});
    break;
  case platform::CommitProblem::ContentsGone:
    reason = messageText(MessageText::SavedContentsGone);
    break;
  case platform::CommitProblem::GivenTwice:
    reason = messageText(MessageText::GivenTwiceInOneSave);
    break;
  case platform::CommitProblem::OutsideFolder:
    reason = messageText(MessageText::OutsideJournalFolder)
                 .arg(QDir::toNativeSeparators(QFileInfo(data.journal).absolutePath()));
    break;
  }
  QString text = fileFailure(ownFile ? data.dataFile : failure.path, reason);
  if (failure.inTheWay)
    text += QStringLiteral("\r\n") + messageText(MessageText::OwnNameInTheWay);
  return text;
}

// Tells the user of a journal whose save can no longer be finished (its new
// files are gone): the data file stands as saved before, and the journal was
// set aside as `setAsideAs`, or (empty) stays where the folder cannot be
// written.
void reportSetAsideJournal(const DataFileSet &data, const QString &setAsideAs) {
  const QString crlf = QStringLiteral("\r\n");
  const bool setAside = !setAsideAs.isEmpty();
  platform::showMessage(
      messageText(MessageText::SaveCutShort) + crlf + QDir::toNativeSeparators(data.dataFile) +
          crlf + messageText(setAside ? MessageText::JournalSetAside : MessageText::JournalStays) +
          crlf + QDir::toNativeSeparators(setAside ? setAsideAs : data.journal),
      platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
}

// Finishes or undoes what a crash left of a save of the data file, before its
// files are read (open) or replaced (save). False, with the failure, when
// that cannot be done. `reader`: for an open; where the folder cannot be
// written, nothing is changed and it learns where the files' contents stand.
bool settleDataFiles(const DataFileSet &data, QString *failure,
                     platform::LeftOverFiles *reader = nullptr) {
  platform::CommitFailure why;
  QString setAsideAs;
  platform::Recovery settled =
      platform::recoverFiles(data.journal, data.files(), &why, &setAsideAs);
  if (settled == platform::Recovery::Unwritable && reader) {
    *reader = platform::inspectFiles(data.journal, data.files(), &why);
    settled = reader->settles;
  }
  if (settled == platform::Recovery::SetAside)
    reportSetAsideJournal(data, setAsideAs);
  if (settled != platform::Recovery::Failed && settled != platform::Recovery::Unwritable)
    return true;
  *failure = commitFailureText(data, why);
  // A journal that holds the files up is named, with what to do about it.
  if (settled == platform::Recovery::Failed && !why.inTheWay && platform::nameTaken(data.journal))
    *failure += QStringLiteral("\r\n") + messageText(MessageText::SaveNotFinished) +
                QStringLiteral("\r\n") + QDir::toNativeSeparators(data.journal);
  return false;
}

// A name whose companion would be the data file itself (a data file saved
// as "x.fre") makes one file of two. Letter case is not told apart, as some
// file systems do not.
bool isOwnCompanion(const QString &dataPath, const std::vector<platform::FileContent> &files,
                    QString *failure) {
  for (std::size_t i = 1; i < files.size(); ++i)
    if (files[i].path.compare(dataPath, Qt::CaseInsensitive) == 0) {
      *failure = fileFailure(
          dataPath, messageText(MessageText::OwnCompanion).arg(QFileInfo(dataPath).suffix()));
      return true;
    }
  return false;
}

// The question before a save over the companions of a data file that does
// not exist yet: they may belong to another data file of the same name (a
// save as x.bak writes x.fre, which x.dat opens with). Empty when the data
// file exists or none of its companions does.
QString companionReplaceQuestion(const std::vector<platform::FileContent> &files) {
  if (platform::lookUp(files.front().path).exists())
    return QString();
  QStringList replaced;
  for (std::size_t i = 1; i < files.size(); ++i)
    if (platform::lookUp(files[i].path).isFile())
      replaced << QDir::toNativeSeparators(files[i].path);
  if (replaced.isEmpty())
    return QString();
  const QString crlf = QStringLiteral("\r\n");
  return messageText(MessageText::AlsoReplaces) + crlf + replaced.join(crlf) + crlf +
         messageText(MessageText::SaveAllTheSame);
}

// Keeps, in their order, the records of slots 2..206 and of each slot only the
// first; they go to the front of `out`. Returns how many.
int compactChannels(const std::vector<ChannelRecord> &records, ChannelArray &out) {
  std::array<bool, kLastSlot + 1> seen{};
  int n = 0;
  for (const ChannelRecord &r : records) {
    if (r.Slot < kFirstShownSlot || r.Slot > kLastSlot || seen[static_cast<std::size_t>(r.Slot)])
      continue;
    seen[static_cast<std::size_t>(r.Slot)] = true;
    out[static_cast<std::size_t>(n++)] = r;
  }
  return n;
}

// The book sort relies on each entry's Index being its position.
void renumberCommBook(DataFileType &data) {
  for (std::size_t i = 0; i < data.CommBook.size(); ++i)
    data.CommBook[i].Index = static_cast<int16>(i);
}

bool validChannelCount(int count) {
  return count >= 0 && count <= kMaxChannels;
}
bool validBandPlan(int index) {
  return index >= 0 && index < kBandPlanCount;
}

// ---- Factory test-data companion -------------------------------------------------

bool builtInLoadTestData(const QString &dataPath, TestDataType &out) {
  const auto bytes = readWholeFile(companionPath(dataPath, QStringLiteral("ted")), kTedFileSize);
  if (!bytes)
    return false;
  out = decodeTestDataFile(*bytes);
  return true;
}

TestDataCompanionHooks &companionHooks() {
  static TestDataCompanionHooks hooks;
  return hooks;
}

bool loadTestDataCompanion(const QString &dataPath, TestDataType &out) {
  const auto &load = companionHooks().load;
  return load ? load(dataPath, out) : builtInLoadTestData(dataPath, out);
}

// The `.ted` file a save in factory mode writes with the data file, if any.
std::optional<platform::FileContent> testDataCompanionFile(const QString &dataPath,
                                                           const TestDataType &data) {
  const auto &save = companionHooks().save;
  if (save)
    return save(dataPath, data);
  return platform::FileContent{companionPath(dataPath, QStringLiteral("ted")),
                               encodeTestDataFile(data)};
}

// A data file read in and checked, not yet taken over.
struct LoadedDataFile {
  DataFileType data;
  ChannelArray channels{};
  TestDataType testData{};
};

// Reads the channels and the test-data companion of an accepted `.dat` record
// into `file`, with the loading rules of every loader. False when the `.fre`
// file exists but cannot be read (`failure` then says why).
bool readCompanions(const DataFileSet &data, LoadedDataFile &file,
                    ChannelFileCheck *check = nullptr, QString *failure = nullptr) {
  const ProgramState &s = state();
  const auto records = ReadChannelFile(data.channelFile, file.data.ChannelCount, check, failure);
  if (!records)
    return false;
  file.channels = s.SavedChannelList;
  file.data.ChannelCount = static_cast<int16>(compactChannels(*records, file.channels));
  renumberCommBook(file.data);
  file.testData = s.TestDataSnapshot;
  if (s.FactoryTestMode)
    loadTestDataCompanion(data.dataFile, file.testData);
  return true;
}

// Makes a loaded file the snapshot, then the working data.
void takeOver(const LoadedDataFile &file) {
  ProgramState &s = state();
  s.IncompleteChannelFile.reset();
  s.SavedData = file.data;
  s.SavedChannelList = file.channels;
  if (s.FactoryTestMode)
    s.TestDataSnapshot = file.testData;
  RestoreDataSnapshot();
}

// An initial data file: it must exist and hold a whole record (either form).
std::optional<LoadedDataFile> readInitFile(const QString &path) {
  const auto bytes = readWholeFile(path, kDatFileSize + 1);
  if (!bytes || (bytes->size() != kDatFileSize && bytes->size() != kOldDatFileSize))
    return std::nullopt;
  LoadedDataFile file;
  file.data = decodeDataFile(*bytes);
  if (!validChannelCount(file.data.ChannelCount))
    return std::nullopt;
  file.data.BandPlanIndex = state().BandPlanIndex;
  if (!readCompanions(dataFilesOf(path), file))
    return std::nullopt;
  return file;
}

// ---- Change test helpers ------------------------------------------------------------

template <std::size_t N> bool sameTrimmed(const FixedText<N> &a, const FixedText<N> &b) {
  return a.text() == b.text();
}

// The first `length` characters, compared only when the length lies in
// 1..limit: digits beyond the length are not part of a code.
template <std::size_t N>
bool sameLeading(const FixedText<N> &a, const FixedText<N> &b, int length, int limit) {
  if (length < 1 || length > limit)
    return true;
  const auto n = static_cast<std::size_t>(std::min<int>(length, static_cast<int>(N)));
  return std::equal(a.bytes.begin(), a.bytes.begin() + n, b.bytes.begin());
}

template <class Code> bool sameDtmfCode(const Code &a, const Code &b, int limit) {
  return a.Length == b.Length && sameLeading(a.Digits, b.Digits, a.Length, limit);
}

bool sameTone5Code(const Tone5CodeType &a, const Tone5CodeType &b) {
  return a.CodeSpare == b.CodeSpare && a.Standard == b.Standard && a.DigitCount == b.DigitCount &&
         a.Period == b.Period &&
         sameLeading(a.Digits, b.Digits, a.DigitCount, static_cast<int>(a.Digits.size()));
}

bool isIgnoredChannelWord(int16 ChannelRecord::*field) {
  // The DCS bit-8 copies are left by the radio decoder and Spare5 by nothing;
  // no editor sets them.
  return field == &ChannelRecord::En_DcsBit8 || field == &ChannelRecord::De_DcsBit8 ||
         field == &ChannelRecord::Spare5;
}

bool sameChannel(const ChannelRecord &a, const ChannelRecord &b) {
  if (!sameTrimmed(a.RxFreq, b.RxFreq) || !sameTrimmed(a.Offset, b.Offset) ||
      !sameTrimmed(a.Name, b.Name) || !sameTrimmed(a.PttIdCode, b.PttIdCode) ||
      a.Valid != b.Valid || a.ScanFlag != b.ScanFlag)
    return false;
  for (auto field : kChannelWordFields)
    if (!isIgnoredChannelWord(field) && a.*field != b.*field)
      return false;
  return true;
}

bool sameChannels() {
  const ProgramState &s = state();
  const int count = s.SavedData.ChannelCount;
  const int used = std::clamp<int>(s.WorkingData.ChannelCount, 0, kMaxChannels);
  for (int p = 0; p < std::clamp(count, 0, kMaxChannels); ++p) {
    const ChannelRecord &saved = s.SavedChannelList[static_cast<std::size_t>(p)];
    const ChannelRecord *working = nullptr;
    if (p < used && s.ChannelList[static_cast<std::size_t>(p)].Slot == saved.Slot) {
      working = &s.ChannelList[static_cast<std::size_t>(p)];
    } else {
      for (int q = 0; q < used && !working; ++q)
        if (s.ChannelList[static_cast<std::size_t>(q)].Slot == saved.Slot)
          working = &s.ChannelList[static_cast<std::size_t>(q)];
    }
    if (!working || !sameChannel(saved, *working))
      return false;
  }
  return true;
}

bool sameDtmf(const DtmfType &a, const DtmfType &b) {
  if (a.OwnId != b.OwnId || a.Ani != b.Ani || a.SendTime != b.SendTime ||
      a.PttIdMode != b.PttIdMode || a.Separator != b.Separator || a.GroupCode != b.GroupCode ||
      a.DecodeResponse != b.DecodeResponse || a.FirstDigitDelay != b.FirstDigitDelay ||
      a.PreSendDelay != b.PreSendDelay || a.ResetTime != b.ResetTime ||
      a.PostSendDelay != b.PostSendDelay || a.PauseTime != b.PauseTime || a.SideTone != b.SideTone)
    return false;
  constexpr int kShortCode = 14;
  constexpr int kLongCode = 24;
  if (!sameDtmfCode(a.KillCode, b.KillCode, kShortCode) ||
      !sameDtmfCode(a.StunCode, b.StunCode, kShortCode) ||
      !sameDtmfCode(a.PttIdBegin, b.PttIdBegin, kLongCode) ||
      !sameDtmfCode(a.PttIdEnd, b.PttIdEnd, kLongCode))
    return false;
  for (std::size_t k = 0; k < a.Codes.size(); ++k)
    if (!sameDtmfCode(a.Codes[k], b.Codes[k], kLongCode))
      return false;
  return true;
}

bool sameTwoTone(const TwoToneType &a, const TwoToneType &b) {
  if (a.Header != b.Header)
    return false;
  for (std::size_t k = 0; k < a.Entries.size(); ++k) {
    const TwoToneEntryType &x = a.Entries[k];
    const TwoToneEntryType &y = b.Entries[k];
    if (x.Empty != y.Empty || x.Bytes != y.Bytes || !sameTrimmed(x.Name, y.Name))
      return false;
  }
  return true;
}

bool sameTone5(const Tone5Type &a, const Tone5Type &b) {
  if (a.UserToneFreq != b.UserToneFreq || a.Tone5Spare != b.Tone5Spare ||
      a.DecodeResponse != b.DecodeResponse || a.Standard != b.Standard ||
      a.OwnIdLength != b.OwnIdLength || a.TonePeriod != b.TonePeriod ||
      a.DecodeTime != b.DecodeTime || a.DelayA != b.DelayA || a.DelayB != b.DelayB ||
      a.ExtraTime != b.ExtraTime || a.FirstDigitDelay != b.FirstDigitDelay ||
      a.PauseTime != b.PauseTime || a.PauseCode != b.PauseCode || a.PauseDelay != b.PauseDelay ||
      a.SideTone != b.SideTone || a.AniSeparator != b.AniSeparator)
    return false;
  constexpr int kOwnIdDigits = 5;
  constexpr int kInfoCodeDigits = 12;
  if (!sameLeading(a.OwnId, b.OwnId, a.OwnIdLength, kOwnIdDigits))
    return false;
  if (!sameTone5Code(a.PttIdBegin, b.PttIdBegin) || !sameTone5Code(a.PttIdEnd, b.PttIdEnd))
    return false;
  for (std::size_t k = 0; k < a.InfoCodes.size(); ++k) {
    const InfoCodeType &x = a.InfoCodes[k];
    const InfoCodeType &y = b.InfoCodes[k];
    if (x.Function != y.Function || x.Response != y.Response || x.CodeLength != y.CodeLength ||
        !sameLeading(x.Code, y.Code, x.CodeLength, kInfoCodeDigits) || !sameTrimmed(x.Name, y.Name))
      return false;
  }
  for (std::size_t k = 0; k < a.CallList.size(); ++k) {
    const Tone5CodeType &x = a.CallList[k];
    const Tone5CodeType &y = b.CallList[k];
    if (x.Empty != y.Empty || !sameTone5Code(x, y) || !sameTrimmed(x.Name, y.Name))
      return false;
  }
  return true;
}

bool sameOption(const OptionType &a, const OptionType &b) {
  for (auto word : kOptionWords)
    if (a.*word != b.*word)
      return false;
  return sameTrimmed(a.PowerOnText, b.PowerOnText);
}

// Set by the initial-file loaders, so that new data without any initial file
// still end with a snapshot.
bool g_initLoaderRan = false;

} // namespace

// ---- Layouts ------------------------------------------------------------------

QByteArray encodeDataFile(const DataFileType &data) {
  QByteArray out;
  out.reserve(kDatFileSize);
  FieldWriter w(out);
  walkDataFile(w, data);
  return out;
}

DataFileType decodeDataFile(const QByteArray &bytes) {
  DataFileType data;
  FieldReader r(bytes, 0);
  walkDataFile(r, data);
  return data;
}

QByteArray encodeBookEntries(const CommBookArray &book) {
  QByteArray out;
  out.reserve(kCommBookBytes);
  FieldWriter w(out);
  for (const BookEntryType &entry : book)
    walkBookEntry(w, entry);
  return out;
}

CommBookArray decodeBookEntries(const QByteArray &bytes, qsizetype offset) {
  CommBookArray book{};
  FieldReader r(bytes, offset);
  for (BookEntryType &entry : book)
    walkBookEntry(r, entry);
  return book;
}

QByteArray encodeChannelRecord(const ChannelRecord &channel) {
  QByteArray out;
  out.reserve(kFreRecordSize);
  FieldWriter w(out);
  walkChannel(w, channel);
  return out;
}

ChannelRecord decodeChannelRecord(const QByteArray &bytes, qsizetype offset) {
  ChannelRecord channel;
  FieldReader r(bytes, offset);
  walkChannel(r, channel);
  return channel;
}

QByteArray encodeChannelFile(const ChannelArray &channels, int count) {
  const int n = std::clamp(count, 0, kMaxChannels);
  QByteArray out;
  out.reserve(static_cast<qsizetype>(n) * kFreRecordSize);
  for (int p = 0; p < n; ++p)
    out += encodeChannelRecord(channels[static_cast<std::size_t>(p)]);
  return out;
}

QByteArray encodeTestDataFile(const TestDataType &data) {
  return QByteArray(reinterpret_cast<const char *>(data.data()),
                    static_cast<qsizetype>(data.size()));
}

TestDataType decodeTestDataFile(const QByteArray &bytes) {
  TestDataType data{};
  std::copy_n(reinterpret_cast<const byte *>(bytes.constData()),
              std::min<qsizetype>(bytes.size(), kTedFileSize), data.begin());
  return data;
}

// ---- File names -----------------------------------------------------------------

QString companionPath(const QString &dataPath, const QString &extension) {
  const qsizetype nameStart = std::max(dataPath.lastIndexOf(u'/'), dataPath.lastIndexOf(u'\\')) + 1;
  const qsizetype dot = dataPath.lastIndexOf(u'.');
  if (dot < nameStart)
    return dataPath + u'.' + extension;
  return dataPath.left(dot + 1) + extension;
}

QString withDataFileExtension(const QString &path) {
  const qsizetype nameStart = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1;
  const qsizetype dot = path.lastIndexOf(u'.');
  if (dot < nameStart)
    return path + QStringLiteral(".dat");
  if (dot == path.size() - 1)
    return path + QStringLiteral("dat");
  return path;
}

std::optional<QByteArray> readWholeFile(const QString &path, qint64 limit, QString *failure) {
  platform::FileFault why;
  auto bytes = platform::readFileBytes(fileHoldingContentsOf(path), limit, &why);
  if (!bytes && failure)
    *failure = fileFailure(path, fileFaultText(why));
  return bytes;
}

bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *failure) {
  platform::SaveFile f(path);
  const bool written = f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
  if (!written && failure)
    *failure = fileFailure(path, saveFileFailureReason(f));
  return written;
}

// ---- The files of a data file ---------------------------------------------------

QString DataFileSet::fileNamedBy(const QString &path) const {
  for (const QString &file : files())
    if (platform::namesSameFile(path, file))
      return file;
  return QString();
}

DataFileSet dataFilesOf(const QString &path) {
  // Through a symbolic link, the file it points to: every step of an open
  // or a save works on that file and its companions, so that a save cut
  // short through one name is found and finished through any other, and
  // never taken for leftovers to remove.
  DataFileSet data;
  data.dataFile = QFileInfo(path).isSymLink() ? platform::resolvedTarget(path) : path;
  data.channelFile = companionPath(data.dataFile, QStringLiteral("fre"));
  data.testDataFile = companionPath(data.dataFile, QStringLiteral("ted"));
  data.journal = data.dataFile + QStringLiteral(".journal");
  return data;
}

std::optional<DataFileSet> openDataFiles() {
  const ProgramState &s = state();
  if (s.UntitledFlag != 0 || s.DataFilePath.isEmpty())
    return std::nullopt;
  return dataFilesOf(s.DataFilePath);
}

bool isSaveOwnName(const QString &path) {
  static const QRegularExpression ownName(QStringLiteral(R"(\.(new|journal(\.stale(\.\d+)?)?)$)"),
                                          QRegularExpression::CaseInsensitiveOption);
  return ownName.match(QFileInfo(path).fileName()).hasMatch();
}

void setTestDataCompanionHooks(TestDataCompanionHooks hooks) {
  companionHooks() = std::move(hooks);
}

// ---- Snapshots and change tracking ---------------------------------------------

QString GetBandPlanText(int index) {
  return BandPlanTextOf(index);
}

void SaveDataSnapshot() {
  ProgramState &s = state();
  s.IncompleteChannelFile.reset();
  if (s.FactoryTestMode)
    s.TestDataSnapshot = s.TestData;
  s.WorkingData.BandPlanIndex = s.BandPlanIndex;
  s.WorkingData.Model.assignAscii(s.ModelName);
  s.WorkingData.Version.assignAscii(kSoftwareVersion);
  s.SavedData = s.WorkingData;
  const int count = std::clamp<int>(s.SavedData.ChannelCount, 0, kMaxChannels);
  std::copy_n(s.ChannelList.begin(), count, s.SavedChannelList.begin());
}

void RestoreDataSnapshot() {
  ProgramState &s = state();
  if (s.FactoryTestMode)
    s.TestData = s.TestDataSnapshot;
  s.WorkingData = s.SavedData;
  s.BandPlanIndex = s.WorkingData.BandPlanIndex;
  s.BandPlanText = GetBandPlanText(s.BandPlanIndex);
  ParseBandPlan();
  const int count = std::clamp<int>(s.SavedData.ChannelCount, 0, kMaxChannels);
  std::copy_n(s.SavedChannelList.begin(), count, s.ChannelList.begin());
}

bool IsDataSameAsSnapshot() {
  const ProgramState &s = state();
  const DataFileType &w = s.WorkingData;
  const DataFileType &v = s.SavedData;
  if (s.BandPlanIndex != v.BandPlanIndex)
    return false;
  for (std::size_t i = 0; i < w.FmChannels.size(); ++i)
    if (!sameTrimmed(w.FmChannels[i].Frequency, v.FmChannels[i].Frequency) ||
        w.FmChannels[i].Used != v.FmChannels[i].Used)
      return false;
  if (w.ChannelCount != v.ChannelCount || w.Tone5DecodeTime != v.Tone5DecodeTime)
    return false;
  if (!sameChannels())
    return false;
  const RadioSettingsType &a = w.RadioSettings;
  const RadioSettingsType &b = v.RadioSettings;
  if (!sameDtmf(a.DtmfData, b.DtmfData) || !sameTwoTone(a.TwoToneData, b.TwoToneData) ||
      !sameTone5(a.Tone5Data, b.Tone5Data) || !sameOption(a.OptionData, b.OptionData))
    return false;
  if (w.OptPf1Key != v.OptPf1Key || w.OptRadioFlag != v.OptRadioFlag)
    return false;
  for (std::size_t i = 0; i < w.CommBook.size(); ++i)
    if (!sameTrimmed(w.CommBook[i].Name, v.CommBook[i].Name) ||
        !sameTrimmed(w.CommBook[i].CallId, v.CommBook[i].CallId))
      return false;
  if (a.ScanData != b.ScanData || a.AlertData != b.AlertData)
    return false;
  if (s.FactoryTestMode && s.TestData != s.TestDataSnapshot)
    return false;
  return true;
}

bool IsDataChanged() {
  return !IsDataSameAsSnapshot();
}

void MakeNewData() {
  g_initLoaderRan = false;
  InitAllData();
  // Without any initial file the defaults are the new data as they stand.
  if (!g_initLoaderRan)
    SaveDataSnapshot();
}

void ResetToNewData() {
  MakeNewData();
  ui::ReShowListByData();
  ui::ReShowRadioListByData();
}

// ---- Saving and opening ------------------------------------------------------------

namespace {

// Every file a save writes passes the gate of the files the user chose
// (core/userfile.h): the data file under the name chosen, and its companions.
// A companion that may belong to other data is the user's to decide
// (companionReplaceQuestion). False, with the refusal, where one is refused.
bool refusedByTheGate(const QString &chosen, const std::vector<platform::FileContent> &files,
                      QString *failure) {
  for (std::size_t i = 0; i < files.size(); ++i) {
    const UserFileRefusal refusal =
        refuseUserFile(i == 0 ? chosen : files[i].path, UserFileWriter::DataFile);
    if (refusal) {
      *failure = refusal.text();
      return true;
    }
  }
  return false;
}

// Saves the data to `path` (WriteDataFile); `confirm`, where given, is asked
// companionReplaceQuestion first, and its false ends the save quietly.
bool writeDataFileTo(const QString &path, const std::function<bool(const QString &)> &confirm) {
  ProgramState &s = state();
  const DataFileType savedBefore = s.SavedData;
  const auto channelsBefore = std::make_unique<ChannelArray>(s.SavedChannelList);
  const TestDataType testDataBefore = s.TestDataSnapshot;
  const auto incompleteBefore = s.IncompleteChannelFile;
  // Saved as opened, the data still hold only what the channel file held.
  const auto incompleteAfter = IsDataChanged() ? std::nullopt : incompleteBefore;
  auto restoreSnapshot = [&] {
    s.SavedData = savedBefore;
    s.SavedChannelList = *channelsBefore;
    s.TestDataSnapshot = testDataBefore;
    s.IncompleteChannelFile = incompleteBefore;
  };

  SaveDataSnapshot();
  // The files are replaced as one: a crash at any moment leaves the old pair
  // or the new one, never the new `.dat` beside the old `.fre`.
  const DataFileSet data = dataFilesOf(path);
  std::vector<platform::FileContent> files{
      {data.dataFile, encodeDataFile(s.SavedData)},
      {data.channelFile, encodeChannelFile(s.SavedChannelList, s.SavedData.ChannelCount)}};
  // In factory mode the test data are part of the same commit.
  std::optional<platform::FileContent> ted;
  if (s.FactoryTestMode)
    ted = testDataCompanionFile(data.dataFile, s.TestDataSnapshot);
  if (ted)
    files.push_back(*ted);

  QString failure;
  bool ok =
      !isOwnCompanion(data.dataFile, files, &failure) && !refusedByTheGate(path, files, &failure);
  if (ok && confirm) {
    const QString question = companionReplaceQuestion(files);
    if (!question.isEmpty() && !confirm(question)) {
      restoreSnapshot();
      return false;
    }
  }
  // What an earlier save left unfinished is settled before this one starts.
  // A folder or anything else that is not a file in the way fails the save
  // before any file is replaced.
  ok = ok && settleDataFiles(data, &failure);
  platform::CommitFailure commitFailure;
  if (ok && !platform::commitFiles(data.journal, files, &commitFailure)) {
    failure = commitFailureText(data, commitFailure);
    ok = false;
  }

  if (!ok) {
    restoreSnapshot();
    showFileError(failure);
    return false;
  }
  s.IncompleteChannelFile = incompleteAfter;
  s.DataFilePath = path;
  s.UntitledFlag = 0;
  if (ted && companionHooks().saved)
    companionHooks().saved(ted->path);
  return true;
}

} // namespace

bool WriteDataFile(const QString &path) {
  return writeDataFileTo(path, {});
}

bool WriteDataFile() {
  return WriteDataFile(state().DataFilePath);
}

bool SaveDataFileAs(const QString &path, const std::function<bool(const QString &)> &confirm) {
  return writeDataFileTo(withDataFileExtension(path), confirm);
}

OpenResult ReadDataFile(const QString &path) {
  ProgramState &s = state();
  // A save that a crash interrupted is finished or undone first, so the pair
  // read is the one saved before it or the one it saved.
  QString failure;
  platform::LeftOverFiles leftOver;
  const DataFileSet data = dataFilesOf(path);
  const QString &file = data.dataFile;
  const bool settled = settleDataFiles(data, &failure, &leftOver);
  const LeftOverReads reads(leftOver);
  const auto bytes = settled ? readWholeFile(file, kDatFileSize + 1, &failure) : std::nullopt;
  if (!bytes) {
    showFileError(failure);
    return OpenResult::Refused;
  }
  auto loaded = std::make_unique<LoadedDataFile>();
  loaded->data = decodeDataFile(*bytes);
  const DataFileType &d = loaded->data;

  auto offerSwitch = [](const QString &firm) {
    const auto answer =
        platform::showMessage(VersionMismatchText(kSoftwareVersion, firm, kVersionOfDataFile),
                              platform::MsgButtons::YesNo);
    if (answer == platform::MsgResult::Yes && SwitchToVersion(firm))
      return OpenResult::Switched;
    return OpenResult::Refused;
  };

  if (QString::fromLatin1(d.Model.text()) != s.ModelName) {
    // The older form carries no model; the version that wrote it may read it,
    // but this one cannot, so it does not offer itself.
    if (bytes->size() == kOldDatFileSize && SoftForFirm(kSoftwareVersion) != kSoftwareVersion)
      return offerSwitch(kSoftwareVersion);
    platform::showMessage(messageText(MessageText::OtherModel));
    return OpenResult::Refused;
  }
  const QString version = QString::fromLatin1(d.Version.raw());
  if (!IsVersionText(version)) {
    platform::showMessage(messageText(MessageText::BadVersion));
    return OpenResult::Refused;
  }
  if (!IsKnownVersionPair(kSoftwareVersion, TrimNull(version)))
    return offerSwitch(TrimNull(version));

  ChannelFileCheck channelFile;
  bool accepted = false;
  if (bytes->size() != kDatFileSize)
    failure = fileFailure(file, messageText(MessageText::NotADataFile).arg(kDatFileSize));
  else if (!validBandPlan(d.BandPlanIndex))
    failure = fileFailure(file, messageText(MessageText::UnknownBandPlan).arg(d.BandPlanIndex));
  else if (!validChannelCount(d.ChannelCount))
    failure = fileFailure(
        file, messageText(MessageText::ChannelCount).arg(d.ChannelCount).arg(kMaxChannels));
  else
    accepted = readCompanions(data, *loaded, &channelFile, &failure);
  if (!accepted) {
    showFileError(failure);
    return OpenResult::Refused;
  }
  takeOver(*loaded);
  ui::ReShowListByData();
  ui::ReShowRadioListByData();
  s.UntitledFlag = 0;
  s.DataFilePath = path;
  if (!channelFile.matches())
    s.IncompleteChannelFile =
        ProgramState::IncompleteChannelFileNote{data.channelFile, channelFile.expected};
  reportOpenedFile(data.channelFile, channelFile);
  return OpenResult::Loaded;
}

QString incompleteChannelFileWarning() {
  const ProgramState &s = state();
  // Edits do not end it: the channels the file lacked are still missing.
  if (!s.IncompleteChannelFile)
    return QString();
  const QString crlf = QStringLiteral("\r\n");
  return messageText(MessageText::SaveNotWhole) + crlf +
         QDir::toNativeSeparators(s.IncompleteChannelFile->path) + crlf +
         messageText(MessageText::ChannelsWritten)
             .arg(s.WorkingData.ChannelCount)
             .arg(s.IncompleteChannelFile->expected);
}

bool LoadInitDataFile(const QString &path) {
  g_initLoaderRan = true;
  const auto file = readInitFile(path);
  if (!file) {
    SaveDataSnapshot();
    return false;
  }
  takeOver(*file);
  return true;
}

bool LoadInitSettingsFile(const QString &path) {
  g_initLoaderRan = true;
  const auto file = readInitFile(path);
  if (!file) {
    SaveDataSnapshot();
    return false;
  }
  takeOver(*file);
  state().WorkingData.ChannelCount = 0;
  CreateDefaultChannels();
  SaveDataSnapshot();
  return true;
}

DataFileBytes makeNewDataFiles(int bandPlanIndex) {
  ProgramState &s = state();
  const auto before = std::make_unique<ProgramState>(s);
  s.BandPlanIndex = static_cast<int16>(bandPlanIndex);
  s.BandPlanText = GetBandPlanText(bandPlanIndex);
  ParseBandPlan();
  s.FactoryTestMode = 0;
  // New data as InitAllData makes them before any initial file is read.
  SetAllDefaults();
  s.WorkingData.ChannelCount = 0;
  SetFmDefaults();
  CreateDefaultChannels();
  SaveDataSnapshot();
  DataFileBytes files;
  files.dat = encodeDataFile(s.SavedData);
  files.fre = encodeChannelFile(s.SavedChannelList, s.SavedData.ChannelCount);
  s = *before;
  return files;
}

void installInitFileLoaders() {
  setInitDataFileLoader(LoadInitDataFile);
  setInitSettingsFileLoader(LoadInitSettingsFile);
}

} // namespace kt36
