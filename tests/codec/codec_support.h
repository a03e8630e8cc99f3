/*
 * Supplies program state in two ways: by hand, one channel at a time through
 * CodecTest::addChannel, or at random through CanonicalGenerator::fill. Both write into the state
 * the codecs work on, so a test can encode it to an image and decode that image over it again. The
 * fixture resets this shared state around each test. The generator draws values that already have
 * the form a read returns, so that records before and after a round trip can be compared for plain
 * equality. The byte helpers and the mask from writableBytes serve checks on the image itself.
 */
#pragma once

// Shared helpers of the image codec tests: a fixture with a fresh state and a
// scripted message box, byte helpers, the map of every byte an encoder may
// write, and a generator of records in the form the decoders produce.

#include "core/commbook_sort.h"
#include "core/state.h"
#include "link/radioimage.h"
#include "platform/msgbox.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace codectest {

using Bytes = std::vector<std::uint8_t>;

// Returns a copy, so later changes to the image do not affect it. The whole range must lie inside
// the image, since the iterators are not checked.
inline Bytes bytesAt(const RadioImage &image, int address, int count) {
  return Bytes(image.bytes.begin() + address, image.bytes.begin() + address + count);
}

// Overwrites in place and changes nothing else; a test that puts in a record by hand must also
// clear its bitmap bit.
inline void putBytes(RadioImage &image, int address, const Bytes &bytes) {
  std::copy(bytes.begin(), bytes.end(), image.bytes.begin() + address);
}

inline RadioImage blankImage() {
  RadioImage image;
  InitRadioImage(image);
  return image;
}

// A fixed text as its raw bytes, for readable expectations ("AB\0    ").
template <std::size_t N> std::string rawOf(const FixedText<N> &t) {
  return t.raw();
}
inline std::string withNul(const std::string &s) {
  // The count-and-character constructor is needed: appending the literal "\0" would add nothing,
  // as a C string ends at its first NUL.
  return s + std::string(1, '\0');
}

class CodecTest : public ::testing::Test {
protected:
  // state() is shared by the tests of a process, so it is reset before a test to give a known
  // start and again afterwards to leave nothing for the next one.
  void SetUp() override { resetProgramState(); }
  void TearDown() override { resetProgramState(); }

  ProgramState &st() { return state(); }
  DataFileType &data() { return state().WorkingData; }
  RadioSettingsType &settings() { return state().WorkingData.RadioSettings; }

  // One channel in the list at the next position.
  ChannelRecord &addChannel(int slot, const std::string &rx = "043500000") {
    // Appends at the current count without sorting or looking for an existing entry of that slot.
    // The returned reference points into the list itself, so fields set through it are seen by the
    // next encode, and a later read overwrites them.
    ChannelRecord &rec = st().ChannelList[data().ChannelCount++];
    // Clears whatever an earlier channel left at this list position before the defaults go in.
    rec = ChannelRecord{};
    rec.Slot = static_cast<int16>(slot);
    rec.Valid = 1;
    rec.ScanFlag = 1;
    rec.RxFreq.assign(rx);
    rec.Offset.assign("000000000");
    rec.Name.setNul();
    // 1511 is also what the decoder puts in place of a tone it cannot hold, and 00000 below is
    // what a read gives a slot that had no channel.
    rec.CustomCtcss = 1511;
    rec.PttIdCode.assign("00000");
    return rec;
  }
  // Searches the entries within ChannelCount and returns the first match, or null if the slot is
  // not listed. The pointer refers to the live list, so look the slot up again after a read.
  const ChannelRecord *channelOfSlot(int slot) {
    for (int i = 0; i < data().ChannelCount; ++i)
      if (st().ChannelList[i].Slot == slot)
        return &st().ChannelList[i];
    return nullptr;
  }

  // As a member of the fixture it exists before SetUp runs and outlives TearDown, so it covers the
  // whole test. Tests look at shown() to learn whether a codec raised a message.
  platform::ScriptedMessageBox boxes;
};

// ---- Which bytes the encoders may write ---------------------------------------------

struct Run {
  int first;
  int last; // inclusive
};

// Every byte that belongs to a field of some block, as the radio lays them
// out. Bytes an entry leaves unused are not listed.
inline std::vector<bool> writableBytes() {
  // One flag for each image byte, all false at first, so a byte that no line below marks counts as
  // not writable.
  std::vector<bool> mask(kRadioImageSize, false);
  // Both ends are included. Marking a byte twice does no harm, but last must stay below
  // kRadioImageSize because the index is not checked.
  const auto mark = [&](int first, int last) {
    for (int a = first; a <= last; ++a)
      mask[a] = true;
  };
  mark(0x0100, 0x013F); // channel bitmaps
  // Channel records outside the main table, among them both VFOs at 0x01C0 and 0x01E0. They are 32
  // bytes long like the others, and the last two bytes are left unmarked.
  const int specials[] = {0x0180, 0x01A0, 0x01C0, 0x01E0, 0x0280, 0x02A0};
  for (int b : specials)
    mark(b, b + 29);
  // Here s is the slot number minus 1. The last record starts at 0x2000 + 32 * 199 = 0x38E0 and is
  // marked up to 0x38FD.
  for (int s = 0; s < 200; ++s)
    mark(0x2000 + 32 * s, 0x2000 + 32 * s + 29);
  mark(0x0220, 0x023C); // options
  // Thirteen bytes give 104 bits, enough for the 100 presets.
  mark(0x0260, 0x026C); // FM bitmap
  mark(0x02E0, 0x02EB); // DTMF settings and own ID
  // Starts at 0x02ED, which leaves 0x02EC unmarked; the 5-Tone settings below have a similar gap
  // at 0x032A.
  mark(0x02ED, 0x02FF); // DTMF settings, kill and stun
  mark(0x0300, 0x0317); // 2-Tone header
  mark(0x0320, 0x0329); // 5-Tone settings and own ID
  mark(0x032B, 0x0335);
  mark(0x0340, 0x034C); // DTMF PTT-ID codes
  mark(0x0350, 0x035C);
  mark(0x0361, 0x036F); // 5-Tone PTT-ID codes (byte 0 is never written)
  mark(0x0371, 0x037F);
  mark(0x0380, 0x0383); // 2-Tone bitmap
  mark(0x0390, 0x039C); // 5-Tone bitmap
  mark(0x03A0, 0x03AC); // alert
  mark(0x03B0, 0x03BD); // scan
  mark(0x03E0, 0x03EB); // power-on text
  for (int m = 0; m < 16; ++m)
    mark(0x0400 + 16 * m, 0x0400 + 16 * m + 12);
  // Each 32-byte entry has two marked parts, offsets 0 to 14 and 16 to 22; offset 15 and the tail
  // from 23 on stay unmarked.
  for (int i = 0; i < 8; ++i) {
    mark(0x0500 + 32 * i, 0x0500 + 32 * i + 14);
    mark(0x0500 + 32 * i + 16, 0x0500 + 32 * i + 22);
  }
  mark(0x0600, 0x0603);
  // These are 0x190 = 400 bytes, four for each of the 100 presets. The FM VFO has its own four
  // bytes just above.
  mark(0x0610, 0x079F);
  for (int j = 0; j < 32; ++j)
    mark(0x0B00 + 16 * j, 0x0B00 + 16 * j + 14);
  // Offsets 0 and 31 of each 32-byte entry are left out.
  for (int k = 0; k < 100; ++k)
    mark(0x0D00 + 32 * k + 1, 0x0D00 + 32 * k + 30);
  // 0x280 = 640 bytes, five characters for each of the 128 book entries. The names follow
  // separately, six bytes in every eight.
  mark(0x1980, 0x1BFF); // book IDs
  for (int a = 0; a < 128; ++a)
    mark(0x1C00 + 8 * a, 0x1C00 + 8 * a + 5);
  return mask;
}

// ---- Records in the form the decoders produce ---------------------------------------

class CanonicalGenerator {
public:
  // The same seed repeats the same records, which makes a failure repeatable. This holds for one
  // standard library, since the algorithm of uniform_int_distribution is left to the
  // implementation.
  explicit CanonicalGenerator(unsigned seed) : rng_(seed) {}

  // Both limits are included, and lo must not exceed hi.
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool coin() { return pick(0, 1) == 1; }
  // Drawn as an int and then narrowed, because the standard does not define
  // uniform_int_distribution for character types.
  byte anyByte() { return static_cast<byte>(pick(0, 255)); }

  std::string digits(int count, const char *alphabet = "0123456789") {
    // The length leaves out the terminating NUL, so the NUL is never picked. The alphabet must not
    // be empty, or the range would run from 0 to -1.
    const int n = static_cast<int>(std::char_traits<char>::length(alphabet));
    std::string s;
    for (int i = 0; i < count; ++i)
      s.push_back(alphabet[pick(0, n - 1)]);
    return s;
  }
  std::string hex(int count) { return digits(count, "0123456789ABCDEF"); }
  // Printable text that does not end in a blank.
  std::string name(int maxLength) {
    const int n = pick(0, maxLength);
    std::string s;
    // The range starts above the blank, so blanks do not occur at all and the decoder's trimming
    // of trailing blanks cannot change the text.
    for (int i = 0; i < n; ++i)
      s.push_back(static_cast<char>(pick(0x21, 0x7E)));
    return s;
  }
  // A stored frequency whose ninth digit is the one the decoder rebuilds.
  std::string storedFreq() {
    // The ninth digit follows the decoder's rule: 04350062 ends in 2 and gets 5, while 04350001
    // gets 0. A random ninth digit would mostly be lost in four BCD bytes and make the comparison
    // fail.
    std::string eight = digits(8);
    const char last = eight.back();
    const char ninth = last == '2' || last == '7' ? '5'
                       : last == '3'              ? '3'
                       : last == '6'              ? '6'
                                                  : '0';
    return eight + ninth;
  }
  template <std::size_t N> FixedText<N> nulWhenShort(const std::string &s) {
    // A text that fills the field has no room for a NUL and is used as it is; a shorter one gets
    // the NUL that the decoder also puts behind it.
    return FixedText<N>::of(s.size() < N ? withNul(s) : s);
  }

  // Fills the working data and channel list with random records that every
  // block carries exactly.
  void fill(ProgramState &st) {
    // All the fillers draw from the same generator in turn, so adding or moving a draw changes
    // every later value for a given seed.
    fillChannels(st);
    fillFm(st.WorkingData);
    fillOptions(st.WorkingData);
    fillScanAlert(st.WorkingData.RadioSettings);
    fillBook(st.WorkingData);
    fillDtmf(st.WorkingData.RadioSettings.DtmfData);
    fillTwoTone(st.WorkingData.RadioSettings.TwoToneData);
    fillFiveTone(st.WorkingData);
  }

private:
  void fillChannels(ProgramState &st) {
    int count = 0;
    // Starts at 2 because slot 1 is not read back, and goes upwards because the decoder returns
    // the channels in slot order.
    for (int slot = 2; slot <= 206; ++slot) {
      // Keeps roughly one memory slot in four. The VFOs at 205 and 206 are not skipped, since a
      // read lists them even from a blank image.
      if (slot < 205 && pick(0, 3) != 0)
        continue;
      ChannelRecord r;
      r.Slot = static_cast<int16>(slot);
      r.Valid = 1;
      // VFO1's scan bit is read but never written, so it reads back as set.
      r.ScanFlag = slot == 205 ? 1 : static_cast<int16>(pick(0, 1));
      r.RxFreq.assign(storedFreq());
      r.Offset.assign(storedFreq());
      r.Name = nulWhenShort<6>(name(6));
      r.StepIndex = static_cast<int16>(pick(0, 255));
      r.TxInhibit = static_cast<int16>(pick(0, 1));
      r.Reverse = static_cast<int16>(pick(0, 1));
      r.Bandwidth = static_cast<int16>(pick(0, 3));
      r.En_DcsInvert = static_cast<int16>(pick(0, 1));
      r.En_CDCSS = static_cast<int16>(pick(0, 511));
      // Must agree with the ninth bit of the code, 0x1A5 >> 8 = 1 for example, because the decoder
      // rebuilds it from there and would otherwise change the record.
      r.En_DcsBit8 = static_cast<int16>(r.En_CDCSS >> 8);
      r.De_CDCSS = static_cast<int16>(pick(0, 511));
      r.De_DcsBit8 = static_cast<int16>(r.De_CDCSS >> 8);
      // The radio does not hold this field; nor does it hold Scrambler, ExtraDisplay, PttIdFlag,
      // PttIdDecode or PttIdCode. Random values are still fine, as a read keeps them with their
      // slot.
      r.SignalRelation = static_cast<int16>(pick(0, 1));
      r.ShiftDir = static_cast<int16>(pick(0, 2));
      r.Power = static_cast<int16>(pick(0, 1));
      r.TalkAround = static_cast<int16>(pick(0, 1));
      r.De_DcsInvert = static_cast<int16>(pick(0, 1));
      r.Compander = static_cast<int16>(pick(0, 1));
      r.En_CTC_Type = static_cast<int16>(pick(0, 3));
      r.De_CTC_Type = static_cast<int16>(pick(0, 3));
      r.Spare1 = static_cast<int16>(pick(0, 9));
      r.En_CTCSS = static_cast<int16>(pick(0, 255));
      r.De_CTCSS = static_cast<int16>(pick(0, 255));
      r.OptSignal = static_cast<int16>(pick(0, 255));
      r.TwoToneIndex = static_cast<int16>(pick(0, 255));
      r.FiveToneIndex = static_cast<int16>(pick(0, 255));
      r.Scrambler = static_cast<int16>(pick(0, 9));
      // The two PTT-ID values share one byte, four bits each, hence the limit of 15.
      r.DtmfPttId = static_cast<int16>(pick(0, 15));
      r.FiveTonePttId = static_cast<int16>(pick(0, 15));
      r.SquelchMode = static_cast<int16>(pick(0, 255));
      // A larger value would come back as 1511.
      r.CustomCtcss = static_cast<int16>(pick(0, 0x7FFF));
      r.PttIdFlag = static_cast<int16>(pick(0, 1));
      r.DtmfCodeIndex = static_cast<int16>(pick(0, 15));
      r.ExtraDisplay = static_cast<int16>(pick(0, 5));
      r.BusyLock = static_cast<int16>(pick(0, 255));
      r.PttIdDecode = static_cast<int16>(pick(0, 1));
      r.PttIdCode.assign(digits(5));
      st.ChannelList[count++] = r;
    }
    st.WorkingData.ChannelCount = static_cast<int16>(count);
  }

  void fillFm(DataFileType &d) {
    for (int i = 0; i <= 100; ++i) {
      FmChannelRecord &f = d.FmChannels[i];
      f.Number = static_cast<int16>(i + 1);
      // Kind 0 is a used preset, kind 1 an unused one that keeps its digits, and kind 2 an unused
      // one without a frequency. Used together with F characters is not generated, because the
      // decoder turns that into unused. Index 100, the FM VFO, is used whatever the kind.
      const int kind = pick(0, 2);
      if (i == 100 || kind == 0) {
        f.Frequency.assign(digits(8));
        f.Used = 1;
      } else {
        f.Frequency.assign(kind == 1 ? digits(8) : std::string("FFFFFFFF"));
        f.Used = 0;
      }
    }
  }

  void fillOptions(DataFileType &d) {
    OptionType &o = d.RadioSettings.OptionData;
    // The list holds member pointers, so a field added to kOptionWords gets random values here
    // without further change. Values stop at 255, what a single byte can hold.
    for (auto field : kOptionWords)
      o.*field = static_cast<int16>(pick(0, 255));
    for (auto field : {&OptionType::SqlKey, &OptionType::TailElimination, &OptionType::FullBand,
                       &OptionType::MainSelect, &OptionType::Alarm, &OptionType::VoicePrompt,
                       &OptionType::DisplayOption, &OptionType::FunctionFlagA,
                       &OptionType::FunctionFlagB, &OptionType::FunctionFlagC})
      o.*field = static_cast<int16>(pick(0, 1));
    o.PowerOnText = nulWhenShort<12>(name(12));
    d.OptPf1Key = static_cast<byte>(pick(0, 4));
    d.OptRadioFlag = static_cast<byte>(pick(0, 1));
    // These two DTMF fields are filled here and not in fillDtmf, so both functions must run to
    // cover the DTMF settings.
    d.RadioSettings.DtmfData.Ani = static_cast<int16>(pick(0, 1));
    d.RadioSettings.DtmfData.SendTime = static_cast<int16>(pick(0, 255));
  }

  void fillScanAlert(RadioSettingsType &s) {
    for (auto field : kScanBytes)
      s.ScanData.*field = anyByte();
    for (auto field : kAlertBytes)
      s.AlertData.*field = anyByte();
  }

  void fillBook(DataFileType &d) {
    for (int a = 0; a < 128; ++a) {
      BookEntryType &e = d.CommBook[a];
      e.Index = static_cast<int16>(a);
      // About a quarter of the entries get an empty call ID; the others have one to five digits,
      // and just the five-digit ones carry no NUL.
      e.CallId = nulWhenShort<5>(pick(0, 3) == 0 ? std::string() : digits(pick(1, 5)));
      e.Name = nulWhenShort<6>(name(6));
    }
    // Sorting comes last, so that the book's order reflects the finished entries and not the order
    // in which they were drawn.
    SortCommBook(d.CommBook);
  }

  template <std::size_t N> void fillCode(FixedText<N> &digitsField, int16 &length) {
    // The length is drawn first and the text then gets exactly that many hex digits, so the two
    // fields agree. N is taken from the field's type, and both an empty and a completely full code
    // can occur.
    length = static_cast<int16>(pick(0, N));
    digitsField = nulWhenShort<N>(hex(length));
  }

  void fillDtmf(DtmfType &t) {
    for (auto &code : t.Codes)
      fillCode(code.Digits, code.Length);
    fillCode(t.PttIdBegin.Digits, t.PttIdBegin.Length);
    fillCode(t.PttIdEnd.Digits, t.PttIdEnd.Length);
    fillCode(t.KillCode.Digits, t.KillCode.Length);
    fillCode(t.StunCode.Digits, t.StunCode.Length);
    t.PttIdMode = static_cast<int16>(pick(0, 3));
    t.OwnId.assign(digits(3));
    t.Separator = static_cast<int16>(pick(10, 15));
    // Half the time 255, otherwise 10 to 15, so values in between do not occur.
    t.GroupCode = static_cast<int16>(coin() ? 255 : pick(10, 15));
    t.DecodeResponse = static_cast<int16>(pick(0, 2));
    t.FirstDigitDelay = static_cast<int16>(pick(0, 250));
    t.PreSendDelay = static_cast<int16>(pick(0, 255));
    t.ResetTime = static_cast<int16>(pick(0, 255));
    t.PostSendDelay = static_cast<int16>(pick(0, 255));
    t.PauseTime = static_cast<int16>(pick(0, 255));
    t.SideTone = static_cast<int16>(pick(0, 255));
  }

  void fillTwoTone(TwoToneType &t) {
    for (auto &b : t.Header.Bytes)
      b = anyByte();
    // Must follow the loop, which has just put an unrestricted byte here; this one is limited to 0
    // to 14.
    t.Header.Bytes[TwoToneHeaderType::kDecodeFormat] = static_cast<byte>(pick(0, 14));
    for (auto &e : t.Entries) {
      e.Empty = static_cast<int16>(pick(0, 1));
      for (auto &b : e.Bytes)
        b = anyByte();
      const std::string n = name(7);
      // Unlike nulWhenShort, a short name gets no added NUL here; just the empty name takes the
      // NUL form.
      e.Name = n.empty() ? FixedText<7>::nul() : FixedText<7>::of(n);
    }
  }

  void fillFiveToneCode(Tone5CodeType &c, int capacity, bool named) {
    c.Empty = static_cast<int16>(pick(0, 1));
    c.CodeSpare = anyByte();
    c.Standard = anyByte();
    // Includes 0 and the full capacity, and the digits two lines below are made to match this
    // count.
    c.DigitCount = static_cast<byte>(pick(0, capacity));
    c.Period = static_cast<byte>(pick(30, 100));
    c.Digits.assign(hex(c.DigitCount));
    const std::string n = name(7);
    if (named)
      c.Name = n.empty() ? FixedText<7>::nul() : FixedText<7>::of(n);
    else
      c.Name.assign(n); // not carried: kept as it is
  }

  void fillFiveTone(DataFileType &d) {
    Tone5Type &t = d.RadioSettings.Tone5Data;
    t.Tone5Spare = anyByte();
    t.DecodeResponse = anyByte();
    t.Standard = anyByte();
    t.OwnIdLength = static_cast<byte>(pick(0, 5));
    // The NUL is added at every length, even for five digits, which differs from the texts made by
    // nulWhenShort.
    t.OwnId.assign(withNul(digits(t.OwnIdLength)));
    t.TonePeriod = anyByte();
    t.DecodeTime = anyByte();
    t.DelayA = anyByte();
    t.DelayB = anyByte();
    t.ExtraTime = anyByte();
    for (auto field : {&Tone5Type::FirstDigitDelay, &Tone5Type::PauseTime, &Tone5Type::PauseCode,
                       &Tone5Type::PauseDelay, &Tone5Type::SideTone, &Tone5Type::AniSeparator})
      t.*field = static_cast<int16>(pick(0, 255));
    for (auto &info : t.InfoCodes) {
      // Here and for Response the range stops at 254, so 255 is left out.
      info.Function = static_cast<byte>(pick(0, 254));
      info.Response = static_cast<byte>(pick(0, 254));
      info.CodeLength = static_cast<byte>(pick(0, 12));
      info.Code.assign(hex(info.CodeLength));
      info.Name = nulWhenShort<7>(name(7));
    }
    // The PTT-ID codes hold up to 24 digits and their names are not carried, while the call list
    // below allows 40 digits and carries names.
    fillFiveToneCode(t.PttIdBegin, 24, false);
    fillFiveToneCode(t.PttIdEnd, 24, false);
    for (auto &c : t.CallList)
      fillFiveToneCode(c, 40, true);
    for (auto &f : t.UserToneFreq)
      f = static_cast<int16>(pick(2885, 31060));
    // This value lies in DataFileType itself and not in Tone5Data, which is why the function takes
    // the whole working data.
    d.Tone5DecodeTime = anyByte();
  }

  std::mt19937 rng_;
};

} // namespace codectest
