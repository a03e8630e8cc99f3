// Every field of the radio's memory map, walked through the user's paths: a
// value outside its domain, or beyond what its place carries, is named by
// File > Open, shown marked in the grids, named by the question of
// Program > Write (Cancel sends nothing) or refused by the write before
// anything is sent, and, once the user has said OK, reaches the radio as
// named. A read of a radio holding such values names them. The cases come
// from the map itself, so a field added to it later is walked as well.

#include "channel/FrmCHEdit.h"
#include "core/channels.h"
#include "core/channelvalues.h"
#include "core/datafiles.h"
#include "core/defaults.h"
#include "core/freq.h"
#include "core/langtext.h"
#include "core/state.h"
#include "core/tables.h"
#include "core/tone5code.h"
#include "fivetone/Frm5Tone.h"
#include "fivetone/tone5lists.h"
#include "link/codec_channels.h"
#include "link/commdata.h"
#include "link/radiomap.h"
#include "mainwin/channelgrid_format.h"
#include "mainwin/dialoglauncher.h"
#include "mainwin/frmMain.h"
#include "mainwin/placement.h"
#include "mainwin/radiolink.h"
#include "platform/codepage.h"
#include "platform/filedialog.h"
#include "platform/qtgrid.h"
#include "settings/Frm2Tone.h"
#include "settings/FrmAlert.h"
#include "settings/FrmDTMF.h"
#include "settings/FrmOption.h"
#include "settings/FrmScan.h"
#include "tests/link/ops_sim.h"
#include "tests/mainwin/programsim.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kt36::mainwin {
namespace {

MutableRadioRecords programRecords() {
  ProgramState &s = state();
  return {&s.WorkingData, &s.ChannelList, &s.EmbeddedInfo};
}

// The channel every channel field is tried on: decode CTCSS, encode DCS and
// DTMF signalling, so that the grid shows those fields.
constexpr int kTriedSlot = 40;

// New data, made so that each field can be put outside its domain alone: a
// channel to try the channel fields on, a 5-Tone own ID whose length can
// change, and an entry in use in every list whose values count only there.
// Made once; each case starts from a copy (new data keep some fields of the
// data before, such as the 5-Tone PTT-ID codes and the list entries' names).
void makeCleanData() {
  static const auto clean = [] {
    ResetToNewData();
    EXPECT_TRUE(NewChannelAt(kTriedSlot, QStringLiteral("431.5")));
    ChannelRecord &tried =
        state().ChannelList[static_cast<std::size_t>(FindChannelIndex(kTriedSlot))];
    tried.De_CTC_Type = 1;
    tried.En_CTC_Type = 2;
    tried.OptSignal = 1;
    Tone5Type &tone5 = state().WorkingData.RadioSettings.Tone5Data;
    tone5.OwnId.assign("12345");
    tone5.OwnIdLength = 5;
    for (Tone5CodeType *code : {&tone5.PttIdBegin, &tone5.PttIdEnd}) {
      *code = Tone5CodeType{};
      code->DigitCount = 2;
      code->Digits.assign("12");
      code->Period = static_cast<byte>(kTone5DefaultPeriod);
    }
    for (InfoCodeType &info : tone5.InfoCodes)
      info.Name.setNul();
    for (Tone5CodeType &call : tone5.CallList)
      call.Name.setNul();
    tone5.CallList[3].Empty = 0;
    for (TwoToneEntryType &entry : state().WorkingData.RadioSettings.TwoToneData.Entries)
      entry.Name.setNul();
    return std::make_pair(state().WorkingData, state().ChannelList);
  }();
  state().WorkingData = clean.first;
  state().ChannelList = clean.second;
}

// The faults of one entry of a block.
std::vector<FieldFault> faultsOf(const MapBlock &block, int entry) {
  std::vector<FieldFault> all;
  blockFaults(block, programRecords().view(), all);
  std::erase_if(all, [entry](const FieldFault &f) { return f.entry != entry; });
  return all;
}

// The entry of a block a field is tried on: the tried channel; else an entry
// of the list that the radio uses and that holds nothing to name.
int triedEntry(const MapBlock &block) {
  const RadioRecords records = programRecords().view();
  if (block.id == kFaultBlockChannels)
    return FindChannelIndex(kTriedSlot);
  for (int entry = std::min(3, block.entries(records) - 1); entry >= 0; --entry)
    if ((!block.inUse || block.inUse(records, entry)) && faultsOf(block, entry).empty())
      return entry;
  ADD_FAILURE() << "no entry of block " << block.id << " is in use with nothing to name";
  return 0;
}

// One field of one entry and the value it is tried with.
struct Tried {
  const MapBlock *block;
  int entry;
  const MapField *field = nullptr; // a whole number, or
  const MapText *text = nullptr;   // a text
  int value = 0;
  std::string textValue;
  bool refused = false;          // its place cannot carry it
  bool twoByteCharacter = false; // tried on a Chinese system
  QString what;                  // what the messages say of it
};

QString shownName(const FieldName &name) {
  return name.shown();
}

// A value the field's record can hold that stands as wanted; nothing when
// there is none (a field whose domain is all its place carries).
std::optional<int> valueStanding(const MapField &f, int entry, FieldStanding wanted) {
  MutableRadioRecords records = programRecords();
  const int before = f.access.get(records.view(), entry);
  const FieldDomain carries = f.takes ? *f.takes : placeCarries(f.place);
  std::vector<int> candidates;
  for (const FieldDomain &d : {f.domain, carries}) {
    candidates.push_back(d.high() + 1);
    candidates.push_back(d.low() - 1);
    for (std::size_t i = 0; i + 1 < d.spans().size(); ++i)
      candidates.push_back(d.spans()[i].high + 1);
  }
  std::optional<int> found;
  for (int c : candidates) {
    f.access.set(records, entry, c);
    if (f.access.get(records.view(), entry) == c &&
        standingOf(f, c, domainOf(f, records.view(), entry)) == wanted) {
      found = c;
      break;
    }
  }
  f.access.set(records, entry, before);
  return found;
}

// The field of an entry whose value is the count of a code's digits.
const MapField *countOf(const MapBlock &block, const MapText &t, int entry) {
  if (!t.count)
    return nullptr;
  MutableRadioRecords records = programRecords();
  for (const MapField &f : block.fields) {
    const int before = f.access.get(records.view(), entry);
    f.access.set(records, entry, 2);
    const bool counts = t.count(records.view(), entry) == 2;
    f.access.set(records, entry, before);
    if (counts && before != 2)
      return &f;
  }
  return nullptr;
}

// Every field of every block the radio is written with, each with a value
// outside its domain that its place carries and one that it cannot carry,
// where the field's record can hold such values. Made on the clean data.
std::vector<Tried> everyTried() {
  std::vector<Tried> cases;
  for (const MapBlock *block : radioMap()) {
    if (!block->written)
      continue;
    const int entry = triedEntry(*block);
    const RadioRecords records = programRecords().view();
    for (const MapField &f : block->fields) {
      // The slot is where the channel lies, not a value the radio gets.
      if (f.place.kind == Place::Kind::None)
        continue;
      const QString name = shownName(f.name);
      if (const auto v = valueStanding(f, entry, FieldStanding::OutsideDomain)) {
        const int sent = sentValue(f, *v);
        const QString domain = domainOf(f, records, entry).text();
        cases.push_back({block,
                         entry,
                         &f,
                         nullptr,
                         *v,
                         {},
                         false,
                         false,
                         sent == *v ? GetLangText(9421).arg(name).arg(*v).arg(domain)
                                    : GetLangText(9422).arg(name).arg(*v).arg(domain).arg(sent)});
      }
      if (const auto v = valueStanding(f, entry, FieldStanding::BeyondPlace)) {
        const FieldDomain carries = f.takes ? *f.takes : placeCarries(f.place);
        cases.push_back({block,
                         entry,
                         &f,
                         nullptr,
                         *v,
                         {},
                         true,
                         false,
                         GetLangText(9423).arg(name).arg(*v).arg(carries.text())});
      }
    }
    for (const MapText &t : block->texts) {
      const QString name = shownName(t.name);
      switch (t.rule) {
      case TextRule::Name:
      case TextRule::PowerOnText:
        cases.push_back({block, entry, nullptr, &t, 0, std::string{'A', 1, 'B'}, false, false,
                         GetLangText(9408).arg(name)});
        cases.push_back(
            {block, entry, nullptr, &t, 0, "\xD6\xD0", true, true, GetLangText(9424).arg(name)});
        break;
      case TextRule::DtmfOwnId:
        cases.push_back({block, entry, nullptr, &t, 0, "A1", false, false,
                         GetLangText(9427).arg(name, QStringLiteral("A1"), "000")});
        break;
      case TextRule::CallId:
        cases.push_back({block, entry, nullptr, &t, 0, "12A", false, false,
                         GetLangText(9427).arg(name, QStringLiteral("12A"), GetLangText(9428))});
        break;
      default: // digits of a code: a letter no digit has, at a count of two
        cases.push_back({block, entry, nullptr, &t, 2, "G1", true, false,
                         GetLangText(9425).arg(name, QStringLiteral("G1"))});
        break;
      }
    }
  }
  return cases;
}

// Puts the case's value into the program's records.
void apply(const Tried &c) {
  MutableRadioRecords records = programRecords();
  if (c.field) {
    c.field->access.set(records, c.entry, c.value);
    return;
  }
  if (const MapField *count = countOf(*c.block, *c.text, c.entry))
    count->access.set(records, c.entry, c.value);
  c.text->access.set(records, c.entry, c.textValue);
}

std::string describe(const Tried &c) {
  return c.what.toStdString() + " at entry " + std::to_string(c.entry) + " of block " +
         std::to_string(c.block->id);
}

// The line of the lists that names the case: its channel, FM entry or block
// entry, and what is wrong.
QString lineOf(const Tried &c) {
  const RadioRecords records = programRecords().view();
  switch (c.block->id) {
  case kFaultBlockChannels:
    return GetLangText(9412).arg(
        SlotToText((*records.channels)[static_cast<std::size_t>(c.entry)].Slot), c.what);
  case kFaultBlockFm:
    return c.entry == kFmVfo ? GetLangText(9414).arg(c.what)
                             : GetLangText(9413).arg(QString::number(c.entry), c.what);
  default:
    return GetLangText(9419).arg(c.block->where(records, c.entry), c.what);
  }
}

class RadioMapWalk : public testing::ProgramOverSim {
protected:
  ~RadioMapWalk() override { platform::setSystemCodePage(codePage); }

  void startProgram() {
    ProgramOverSim::startProgram({}, opstest::makeRadioMemory(opstest::MemoryPlan{}));
  }

  // Saves the program's data as `name` and opens that file through File >
  // Open over new data; the texts of the boxes the open showed.
  QStringList saveAndOpen(const QString &name) {
    const QString path = install.scratch.file(name);
    EXPECT_TRUE(WriteDataFile(path));
    ResetToNewData();
    install.box.clear();
    fileDialog.answer(path);
    window->mnuFileOpen_Click();
    EXPECT_EQ(state().DataFilePath, path);
    EXPECT_FALSE(IsDataChanged());
    return install.box.texts();
  }

  platform::CodePage codePage = platform::systemCodePage();
  platform::ScriptedFileDialog fileDialog;
};

const QString kWriteAsks = QStringLiteral("Write data to radio.\r\nDo you wish continue?");

// The texts of the grid's cells, as the main window takes them.
ChannelGridTexts gridTexts() {
  ChannelGridTexts texts;
  texts.noTone = GetLangText(1206);
  texts.powerHigh = GetLangText(1204);
  texts.powerLow = GetLangText(1205);
  texts.relationAnd = GetLangText(1202);
  texts.relationOr = GetLangText(1203);
  texts.customTone = GetLangText(4031);
  return texts;
}

// The grid never shows a value outside its field's domain as a value the
// field may hold: the row it gives differs from the row of every value of the
// domain (unless the field is not shown at all: then they are all one row).
void expectNotShownAsAnotherValue(const ChannelRecord &spoiled, const MapField &field) {
  const ChannelGridTexts texts = gridTexts();
  const ChannelRowCells shown = formatChannelRow(spoiled, texts);
  ChannelArray channels{};
  DataFileType data;
  data.ChannelCount = 1;
  MutableRadioRecords one{&data, &channels, nullptr};
  std::vector<ChannelRowCells> rows;
  for (const ValueSpan &span : field.domain.spans())
    for (int v = span.low; v <= span.high; ++v) {
      channels[0] = spoiled;
      field.access.set(one, 0, v);
      rows.push_back(formatChannelRow(channels[0], texts));
    }
  if (std::all_of(rows.begin(), rows.end(), [&](const auto &r) { return r == rows.front(); }))
    return; // not shown
  for (const ChannelRowCells &row : rows)
    EXPECT_NE(row, shown) << "the grid shows it as a value of its domain";
}

TEST_F(RadioMapWalk, EveryFieldOutsideItsDomainIsNamedShownAskedForAndSentAsNamed) {
  ASSERT_NO_FATAL_FAILURE(startProgram());
  ASSERT_NO_FATAL_FAILURE(makeCleanData());
  const std::vector<Tried> cases = everyTried();
  ASSERT_GT(cases.size(), 100u);
  // The clean data hold nothing to name: each case below names its field alone.
  ASSERT_EQ(saveAndOpen(QStringLiteral("clean.dat")), QStringList());

  for (const Tried &c : cases) {
    SCOPED_TRACE(describe(c));
    platform::setSystemCodePage(c.twoByteCharacter ? platform::CodePage::Gbk : codePage);
    makeCleanData();
    apply(c);
    const QString line = lineOf(c);

    // The open names it, alone.
    EXPECT_EQ(saveAndOpen(QStringLiteral("case.dat")),
              QStringList{GetLangText(9404) + QStringLiteral("\r\n") + line});

    // The grids show it as itself, marked, or not at all.
    const RadioRecords records = programRecords().view();
    if (c.block->id == kFaultBlockChannels && c.field) {
      const ChannelRecord &r = (*records.channels)[static_cast<std::size_t>(c.entry)];
      const ChannelRowCells cells = formatChannelRow(r, gridTexts());
      for (int col = 1; col < static_cast<int>(cells.size()); ++col)
        EXPECT_EQ(window->MSFlexGrid1[frmMain::kChannelGrid]->TextMatrix(r.Slot, col),
                  cells[static_cast<std::size_t>(col)])
            << "column " << col;
      expectNotShownAsAnotherValue(r, *c.field);
    }
    if (c.block->id == kFaultBlockFm && c.field) {
      EXPECT_EQ(
          window->MSFlexGrid1[frmMain::kFmGrid]->TextMatrix(c.entry + 1, 1),
          markedStoredValue(StoredFmToText(
              records.data->FmChannels[static_cast<std::size_t>(c.entry)].Frequency.asciiText())));
    }

    // The write's question names what it would send; Cancel sends nothing. A
    // value that cannot be written is refused, naming it, before anything is
    // sent.
    const qsizetype framesBefore = received().size();
    install.box.clear();
    if (!c.refused) {
      install.box.answer(platform::MsgResult::Cancel);
      window->MnuProWrite_Click();
      ASSERT_EQ(install.box.texts().size(), 1);
      EXPECT_EQ(install.box.texts()[0], GetLangText(9409) + QStringLiteral("\r\n") + line +
                                            QStringLiteral("\r\n") + kWriteAsks);
    } else {
      install.box.answer(platform::MsgResult::Ok);
      window->MnuProWrite_Click();
      ASSERT_EQ(install.box.texts().size(), 2);
      EXPECT_EQ(install.box.texts()[0], kWriteAsks);
      EXPECT_EQ(install.box.texts()[1], (QStringList{QString::fromLatin1(c.block->encoder),
                                                     GetLangText(9410), line, GetLangText(9411)})
                                            .join(u'\n'));
    }
    EXPECT_EQ(received().size(), framesBefore) << "nothing sent";
    EXPECT_FALSE(isRadioBusy());
  }
}

// Every value outside its domain that its place carries, at once (each channel
// field on a channel of its own): after the question and OK, every field of
// every entry the radio received holds what the records held, as named (the
// value as stored, or the codec's own repair that the question named).
TEST_F(RadioMapWalk, OkSendsEveryFieldAsNamed) {
  ASSERT_NO_FATAL_FAILURE(startProgram());
  ASSERT_NO_FATAL_FAILURE(makeCleanData());
  std::vector<Tried> cases = everyTried();
  int slot = kTriedSlot;
  for (Tried &c : cases) {
    if (c.refused)
      continue;
    if (c.block->id == kFaultBlockChannels) {
      ASSERT_TRUE(NewChannelAt(++slot, QStringLiteral("431.5")));
      c.entry = FindChannelIndex(slot);
    }
    apply(c);
  }
  const QStringList opened = saveAndOpen(QStringLiteral("all.dat"));
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(opened[0].startsWith(GetLangText(9404))) << opened[0].toStdString();

  install.box.clear();
  install.box.answer(platform::MsgResult::Ok);
  window->MnuProWrite_Click();
  ASSERT_EQ(install.box.texts().size(), 2) << install.box.texts().join("\n").toStdString();
  EXPECT_TRUE(install.box.texts()[0].startsWith(GetLangText(9409)));
  EXPECT_EQ(install.box.texts()[1], GetLangText(2005));

  // The records as the write leaves them (the book sorted, the DTMF own ID
  // normalised), against the radio's memory. The write skips the blocks of
  // list entries not in use: the radio keeps what it held there.
  const RadioImage radio = radioMemory();
  const RadioRecords records = programRecords().view();
  for (const MapBlock *block : radioMap()) {
    if (!block->written)
      continue;
    for (int entry = 0; entry < block->entries(records); ++entry) {
      if (block->inUse && !block->inUse(records, entry))
        continue;
      const int address = block->address(records, entry);
      const int bit = block->bitIndex ? block->bitIndex(records, entry) : -1;
      for (const MapField &f : block->fields) {
        const bool bitmap =
            f.place.kind == Place::Kind::SetBitIsOne || f.place.kind == Place::Kind::SetBitIsZero;
        if (f.place.kind == Place::Kind::None || (bitmap && bit < 0))
          continue;
        EXPECT_EQ(readPlace(radio, address, block->entrySize, bit, f.place),
                  sentValue(f, f.access.get(records, entry)))
            << shownName(f.name).toStdString() << " at entry " << entry << " of block "
            << block->id;
      }
      for (const MapText &t : block->texts) {
        const auto sent = sentText(t, records, entry);
        ASSERT_TRUE(sent.has_value());
        EXPECT_EQ(
            QByteArray(reinterpret_cast<const char *>(radio.bytes.data()) + address + t.offset,
                       static_cast<qsizetype>(sent->size())),
            QByteArray::fromStdString(*sent))
            << shownName(t.name).toStdString() << " at entry " << entry << " of block "
            << block->id;
      }
    }
  }
  // And the values the question named as stored went as stored.
  for (const Tried &c : cases) {
    if (c.refused || !c.field || c.field->sent)
      continue;
    const int bit = c.block->bitIndex ? c.block->bitIndex(records, c.entry) : -1;
    EXPECT_EQ(readPlace(radio, c.block->address(records, c.entry), c.block->entrySize, bit,
                        c.field->place),
              c.value)
        << describe(c);
  }
}

// A radio holding, in an entry of every block, every field outside its domain
// that its place carries: after
// Program > Read each value the records keep as read is named after the
// read's success, and those a decoder repairs come in
// within their domain.
TEST_F(RadioMapWalk, AReadNamesEveryValueOutsideItsDomainThatItKeeps) {
  ASSERT_NO_FATAL_FAILURE(startProgram());
  ASSERT_NO_FATAL_FAILURE(makeCleanData());
  RadioImage memory;
  InitRadioImage(memory);
  ASSERT_TRUE(SetCommData(memory));
  memory.bytes[memmap::kBandCode] = static_cast<std::uint8_t>(state().BandPlanIndex);

  struct Planted {
    const MapBlock *block;
    int entry;
    const MapField *field;
    int value;
  };
  std::vector<Planted> planted;
  for (const MapBlock *block : radioMap()) {
    // The embedded information holds the radio's band-plan code, which a read
    // refuses when it is unknown (text 2021); the viewer of an information
    // read marks it (codec.FrmEMGTest).
    if (!block->written)
      continue;
    const int entry = triedEntry(*block);
    const RadioRecords records = programRecords().view();
    const int address = block->address(records, entry);
    const int bit = block->bitIndex ? block->bitIndex(records, entry) : -1;
    for (const MapField &f : block->fields) {
      if (f.place.kind == Place::Kind::None || f.place.kind == Place::Kind::SetBitIsOne ||
          f.place.kind == Place::Kind::SetBitIsZero)
        continue;
      const std::optional<int> v = valueStanding(f, entry, FieldStanding::OutsideDomain);
      if (!v || !placeCarries(f.place).contains(*v))
        continue;
      writePlace(memory, address, block->entrySize, bit, f.place, *v);
      planted.push_back({block, entry, &f, *v});
    }
  }
  ASSERT_GT(planted.size(), 80u);

  startSim({}, memory);
  dropOperations();
  SaveDataSnapshot(); // nothing to offer for saving first
  install.box.clear();
  window->mnuProRead_Click();
  ASSERT_EQ(install.box.texts().size(), 2) << install.box.texts().join(" | ").toStdString();
  const QStringList report = install.box.texts()[1].split(QStringLiteral("\r\n"));
  ASSERT_GE(report.size(), 3);
  EXPECT_EQ(report[0], GetLangText(2004));
  EXPECT_EQ(report[1], GetLangText(9438));
  EXPECT_FALSE(report.last().startsWith(GetLangText(9403).section(u'%', 0, 0)))
      << "every line is named";

  const MutableRadioRecords records = programRecords();
  for (const Planted &p : planted) {
    // The channels come back in slot order.
    const int entry = p.block->id == kFaultBlockChannels ? FindChannelIndex(kTriedSlot) : p.entry;
    const int read = p.field->access.get(records.view(), entry);
    const FieldDomain domain = domainOf(*p.field, records.view(), entry);
    const QString name = shownName(p.field->name);
    SCOPED_TRACE(name.toStdString() + " of block " + std::to_string(p.block->id));
    if (read != p.value) {
      EXPECT_TRUE(domain.contains(read)) << "repaired to " << read;
      continue;
    }
    const QString what = QStringLiteral("%1 holds %2, which is not one of its values (%3)")
                             .arg(name)
                             .arg(p.value)
                             .arg(domain.text());
    const Tried at{p.block, entry, p.field, nullptr, p.value, {}, false, false, QString()};
    const QString prefix = lineOf(at);
    const auto line = std::find_if(report.begin(), report.end(),
                                   [&prefix](const QString &l) { return l.startsWith(prefix); });
    ASSERT_NE(line, report.end()) << prefix.toStdString();
    EXPECT_TRUE(line->contains(what)) << line->toStdString();
  }
}

// The data the program makes itself hold nothing to name: new data of both
// band plans, as the shipped initial data files hold them, and what a read
// gives back of a radio written with them.
TEST(RadioMapOwnData, NewDataHoldNoValueOutsideItsDomain) {
  opstest::Install install;
  for (int plan = 0; plan < kBandPlanCount; ++plan) {
    SCOPED_TRACE(plan);
    const DataFileBytes files = makeNewDataFiles(plan);
    DataFileType data = decodeDataFile(files.dat);
    ChannelArray channels{};
    for (int n = 0; n < data.ChannelCount; ++n)
      channels[static_cast<std::size_t>(n)] = decodeChannelRecord(files.fre, n * kFreRecordSize);
    EXPECT_TRUE(radioMapFaults({&data, &channels, nullptr}).empty());

    state().BandPlanIndex = static_cast<int16>(plan);
    MakeNewData();
    ProgramState &s = state();
    EXPECT_EQ(describeValueFaults(s.WorkingData, s.ChannelList, kFaultsNamedByOpen,
                                  radioMapFaults({&s.WorkingData, &s.ChannelList, nullptr})),
              QStringList());
    RadioImage image;
    InitRadioImage(image);
    ASSERT_TRUE(SetCommData(image));
    GetCommData(image);
    EXPECT_EQ(describeValueFaults(s.WorkingData, s.ChannelList, kFaultsNamedByOpen,
                                  radioMapFaults({&s.WorkingData, &s.ChannelList, nullptr})),
              QStringList());
  }
  EXPECT_TRUE(install.box.shown().empty());
}

// What the dialogs' lists offer is what the domains of the map accept: each
// list holds as many items as the domain of the field it stores has values
// (the new data's own 0 of the alarm and wait times, and the 5-Tone ID-code
// type the alarm list does not offer, aside).
TEST(RadioMapOwnData, EveryListOffersTheValuesOfItsFieldsDomain) {
  opstest::Install install;
  const auto count = [](const platform::DropDownList *list) { return list->ListCount(); };
  const auto positions = [](int n) { return FieldDomain::positions(n).size(); };
  {
    FrmOption form;
    const struct {
      int list;
      int values;
    } lists[] = {
        {FrmOption::cboDisplayMode, positions(kDisplayModeCount)},
        {FrmOption::cboDisplayStyle1, positions(kDisplayStyleCount)},
        {FrmOption::cboDisplayStyle2, positions(kDisplayStyleCount)},
        {FrmOption::cboFmDisplayStyle, positions(kDisplayStyleCount)},
        {FrmOption::cboSquelchLevel1, positions(kSquelchLevelCount)},
        {FrmOption::cboSquelchLevel2, positions(kSquelchLevelCount)},
        {FrmOption::cboScanTime, positions(kScanTimeCount)},
        {FrmOption::cboFunctionKeyTime, positions(kKeyTimeCount)},
        {FrmOption::cboBacklight, positions(kBacklightCount)},
        {FrmOption::cboBacklightColour, positions(kBacklightColourCount)},
        {FrmOption::cboSubDisplay, positions(kSubDisplayCount)},
        {FrmOption::cboSqlKey, positions(kSqlKeyCount)},
        {FrmOption::cboMainBand, positions(kMainSelectCount)},
        {FrmOption::cboTot, positions(kTotSteps + 1)},
        {FrmOption::cboAutoPowerOff, positions(kAutoPowerOffCount)},
        {FrmOption::cboDisplayDetail, positions(kDisplayOptionCount)},
        {FrmOption::cboBusyLock, positions(kBusyLockOptionCount)},
        {FrmOption::cboPowerSave, positions(kPowerSaveCount)},
        {FrmOption::cboToneBurst, positions(kToneBurstCount)},
        {FrmOption::cboVoxLevel, positions(kVoxLevelCount)},
        {FrmOption::cboVoxDelay, positions(kVoxDelayLastTenths - kVoxDelayFirstTenths + 1)},
        {FrmOption::cboTailEliminationMode, positions(kTailEliminationModeCount)},
        {FrmOption::cboPf1Key, positions(kPf1KeyCount)},
    };
    for (const auto &l : lists)
      EXPECT_EQ(count(form.Combo1[l.list]), l.values) << "FrmOption Combo1(" << l.list << ")";
  }
  {
    FrmCHEdit form;
    EXPECT_EQ(count(form.Combo1[FrmCHEdit::cboStep]), static_cast<int>(kStepKHz.size()));
    EXPECT_EQ(count(form.Combo1[FrmCHEdit::cboPower]), 2);
    EXPECT_EQ(count(form.Combo1[FrmCHEdit::cboDecodeToneType]), kToneTypeCount);
    EXPECT_EQ(count(form.Combo1[FrmCHEdit::cboEncodeToneType]), kToneTypeCount);
    EXPECT_EQ(count(form.Combo1[FrmCHEdit::cboDtmfPttId]), kPttIdChoiceCount);
    EXPECT_EQ(count(form.Combo1[FrmCHEdit::cboFiveTonePttId]), kPttIdChoiceCount);
    EXPECT_EQ(count(form.Combo1[FrmCHEdit::cboAllSquelchModes]), kSquelchModeCount);
    EXPECT_EQ(count(form.Combo1[FrmCHEdit::cboBusyLock]), kBusyLockCount);
    EXPECT_EQ(count(form.Combo5), kOptSignalCount);
    EXPECT_EQ(count(form.Combo3[FrmCHEdit::cboDecodeCtcss]), kCtcssToneCount + 1);
    EXPECT_EQ(count(form.Combo3[FrmCHEdit::cboDecodeDcs]), kDcsCodeCount);
    EXPECT_EQ(count(form.Combo4[FrmCHEdit::cboDtmfCode]), memmap::kDtmfCodeCount);
  }
  {
    FrmScan form;
    EXPECT_EQ(count(form.Combo1[FrmScan::cboScanMode]), kScanModeCount);
    EXPECT_EQ(count(form.Combo1[FrmScan::cboPriorityMode]), kScanPriorityModeCount);
    EXPECT_EQ(count(form.Combo1[FrmScan::cboLookBackTimeA]), kScanLookBackCount);
    EXPECT_EQ(count(form.Combo1[FrmScan::cboRxResumeDelay]), kScanResumeDelayCount);
    EXPECT_EQ(count(form.Combo1[FrmScan::cboScanKind]), kScanKindCount);
    EXPECT_EQ(count(form.Combo1[FrmScan::cboWaitTime]), kScanWaitTimes.size() - 1);
    EXPECT_EQ(count(form.Combo2), kScanRevertCount);
  }
  {
    FrmAlert form;
    EXPECT_EQ(count(form.Combo1[FrmAlert::cboAlarmMode]), kAlarmModeCount);
    EXPECT_EQ(count(form.Combo1[FrmAlert::cboIdCodeType]), kAlarmIdCodeTypeCount - 1);
    EXPECT_EQ(count(form.Combo1[FrmAlert::cboAlarmTime]), kAlarmTimes.size() - 1);
    EXPECT_EQ(count(form.Combo1[FrmAlert::cboAlarmPeriod]), FieldDomain::bits(8).size());
    EXPECT_EQ(count(form.Combo2[FrmAlert::cboPreAlertTime]), kAlarmPreAlertTimes.size());
    EXPECT_EQ(count(form.Combo2[FrmAlert::cboLoneWorkerTime]), kAlarmLoneWorkerTimes.size());
  }
  {
    FrmDTMF form;
    EXPECT_EQ(count(form.Combo1[FrmDTMF::cboSendTime]), kDtmfSendTimeCount);
    EXPECT_EQ(count(form.Combo1[FrmDTMF::cboSeparator]), kDtmfSpecialDigitValues.size());
    EXPECT_EQ(count(form.Combo1[FrmDTMF::cboGroupCode]), kDtmfSpecialDigitValues.size() + 1);
    EXPECT_EQ(count(form.Combo1[FrmDTMF::cboDecodeResponse]), kDtmfDecodeResponseCount);
    EXPECT_EQ(count(form.Combo1[FrmDTMF::cboFirstDigitDelay]), kDtmfMaxDelayStep + 1);
    EXPECT_EQ(count(form.Combo1[FrmDTMF::cboPreSendDelay]), kDtmfMaxDelayStep);
    EXPECT_EQ(count(form.Combo1[FrmDTMF::cboResetTime]), kDtmfMaxDelayStep + 1);
    EXPECT_EQ(count(form.Combo1[FrmDTMF::cboPostSendDelay]), kDtmfMaxDelayStep);
    EXPECT_EQ(count(form.Combo1[FrmDTMF::cboPauseTime]), kDtmfPauseTimes.size());
  }
  {
    Frm2Tone form;
    for (int i :
         {Frm2Tone::cboFirstToneTime, Frm2Tone::cboSecondToneTime, Frm2Tone::cboLongToneTime})
      EXPECT_EQ(count(form.Combo1[i]), kTwoToneDurations.size()) << i;
    EXPECT_EQ(count(form.Combo1[Frm2Tone::cboGapTime]), kTwoToneGaps.size());
    EXPECT_EQ(count(form.Combo1[Frm2Tone::cboResetTime]), kTwoToneResetTimes.size());
    EXPECT_EQ(count(form.Combo2[Frm2Tone::cboDecodeFormat]), kTwoToneDecodeFormatCount);
    EXPECT_EQ(count(form.Combo2[Frm2Tone::cboDecodeResponse]), kTwoToneDecodeResponseCount);
  }
  // The 5-Tone lists stand for values: each value of the domain once.
  const struct {
    Tone5List list;
    FieldDomain domain;
  } tone5[] = {
      {Tone5List::Standard, FieldDomain::positions(kTone5StandardCount)},
      {Tone5List::DecodeResponse, FieldDomain::positions(kTone5DecodeResponseCount)},
      {Tone5List::Period, {kTone5MinPeriod, kTone5MaxPeriod}},
      {Tone5List::DecodeTime, kTone5DecodeTimes},
      {Tone5List::Delay, kTone5Delays},
      {Tone5List::ExtraTime, kTone5ExtraTimes},
      {Tone5List::FirstDigitDelay, kTone5Delays},
      {Tone5List::PauseTime, kTone5PauseTimes},
      {Tone5List::PauseCode, kTone5PauseCodes},
      {Tone5List::Tone5DecodeTime, kTone5OptionDecodeTimes},
      {Tone5List::PauseDelay, kTone5PauseDelays},
  };
  for (const auto &t : tone5) {
    SCOPED_TRACE(static_cast<int>(t.list));
    ASSERT_EQ(tone5ListCount(t.list), t.domain.size());
    for (int i = 0; i < tone5ListCount(t.list); ++i)
      EXPECT_TRUE(t.domain.contains(tone5ListValue(t.list, i))) << tone5ListValue(t.list, i);
  }
}

} // namespace
} // namespace kt36::mainwin
