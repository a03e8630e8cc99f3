// Round trips of the whole image: records -> image -> records for every
// block, image -> records -> image on the bytes the program owns, and random
// images that must decode without failure and re-encode inside their entries.

#include "codec_support.h"

#include "link/commdata.h"

namespace codectest {
namespace {

class RoundTripTest : public CodecTest {
protected:
  RadioImage encodeState() {
    RadioImage image = blankImage();
    EXPECT_TRUE(SetCommData(image));
    EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join(", ").toStdString();
    return image;
  }

  // A state that holds none of the decoded values: only what the image does
  // not carry, taken from `source`. The channels stand in another list order,
  // so a decoder that copied by position instead of by slot would show.
  void keepOnlyWhatTheImageDoesNotCarry(const ProgramState &source) {
    resetProgramState();
    const int count = source.WorkingData.ChannelCount;
    for (int i = 0; i < count; ++i)
      st().ChannelList[i] = source.ChannelList[count - 1 - i];
    data().ChannelCount = static_cast<int16>(count);
    const RadioSettingsType &from = source.WorkingData.RadioSettings;
    RadioSettingsType &to = settings();
    to.DtmfData.PttIdMode = from.DtmfData.PttIdMode;
    to.Tone5Data.UserToneFreq = from.Tone5Data.UserToneFreq;
    for (auto code : {&Tone5Type::PttIdBegin, &Tone5Type::PttIdEnd}) {
      (to.Tone5Data.*code).Empty = (from.Tone5Data.*code).Empty;
      (to.Tone5Data.*code).CodeSpare = (from.Tone5Data.*code).CodeSpare;
      (to.Tone5Data.*code).Name = (from.Tone5Data.*code).Name;
    }
    for (int k = 0; k < 100; ++k)
      to.Tone5Data.CallList[k].CodeSpare = from.Tone5Data.CallList[k].CodeSpare;
    for (int i = 0; i <= 100; ++i)
      data().FmChannels[i].Number = source.WorkingData.FmChannels[i].Number;
  }
};

TEST_F(RoundTripTest, RecordsThroughTheImageComeBackEqualForEveryBlock) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    resetProgramState();
    CanonicalGenerator(seed).fill(st());
    const ProgramState original = st();
    const RadioImage image = encodeState();

    keepOnlyWhatTheImageDoesNotCarry(original);
    GetCommData(image);
    const DataFileType &got = data();
    const DataFileType &want = original.WorkingData;
    EXPECT_EQ(got.RadioSettings.DtmfData, want.RadioSettings.DtmfData);
    EXPECT_EQ(got.RadioSettings.TwoToneData, want.RadioSettings.TwoToneData);
    EXPECT_EQ(got.RadioSettings.Tone5Data, want.RadioSettings.Tone5Data);
    EXPECT_EQ(got.RadioSettings.OptionData, want.RadioSettings.OptionData);
    EXPECT_EQ(got.RadioSettings.ScanData, want.RadioSettings.ScanData);
    EXPECT_EQ(got.RadioSettings.AlertData, want.RadioSettings.AlertData);
    EXPECT_EQ(got.FmChannels, want.FmChannels);
    EXPECT_EQ(got.CommBook, want.CommBook);
    EXPECT_EQ(got.Tone5DecodeTime, want.Tone5DecodeTime);
    EXPECT_EQ(got.OptPf1Key, want.OptPf1Key);
    EXPECT_EQ(got.OptRadioFlag, want.OptRadioFlag);
    ASSERT_EQ(got.ChannelCount, want.ChannelCount);
    for (int i = 0; i < want.ChannelCount; ++i)
      EXPECT_EQ(st().ChannelList[i], original.ChannelList[i]) << "position " << i;
  }
}

TEST_F(RoundTripTest, OwnedBytesOfARadioImageSurviveAReadAndAWrite) {
  const std::vector<bool> owned = writableBytes();
  std::mt19937 rng(7);
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    resetProgramState();
    CanonicalGenerator(seed).fill(st());
    const RadioImage written = encodeState();
    // What a radio holds besides: anything in the bytes the program does not own.
    RadioImage radio = written;
    for (int a = 0x0010; a < kRadioImageSize; ++a)
      if (!owned[a])
        radio.bytes[a] = static_cast<std::uint8_t>(rng());
    // ... and the unused bits and spare bytes inside the blocks it does own.
    const ProgramState before = st();
    for (int i = 0; i < before.WorkingData.ChannelCount; ++i) {
      const int at = memmap::channelBlockAddress(before.ChannelList[i].Slot);
      radio.bytes[at + 9] |= static_cast<std::uint8_t>(rng() & 0xC0);
      radio.bytes[at + 10] |= static_cast<std::uint8_t>(rng() & 0x80);
    }
    radio.bytes[0x022E] = static_cast<std::uint8_t>(rng());
    radio.bytes[0x0233] = static_cast<std::uint8_t>(rng());
    radio.bytes[0x023C] |= static_cast<std::uint8_t>(rng() & 0xF4);
    radio.bytes[0x03A7] = static_cast<std::uint8_t>(rng());
    keepOnlyWhatTheImageDoesNotCarry(before);
    GetCommData(radio);
    RadioImage again = blankImage();
    again.bytes = written.bytes; // the reserved area and test data as the read left them
    InitRadioImage(again);
    ASSERT_TRUE(SetCommData(again));
    for (int a = 0; a < kRadioImageSize; ++a)
      ASSERT_EQ(again.bytes[a], written.bytes[a]) << std::hex << "at 0x" << a;
  }
}

TEST_F(RoundTripTest, RandomImagesDecodeAndReencodeInsideTheirEntries) {
  const std::vector<bool> owned = writableBytes();
  std::mt19937 rng(20240611);
  constexpr std::uint8_t kSentinel = 0xA5;
  for (int round = 0; round < 150; ++round) {
    SCOPED_TRACE(round);
    resetProgramState();
    RadioImage random;
    for (auto &b : random.bytes)
      b = static_cast<std::uint8_t>(rng());
    // Some rounds look more like a radio: mostly blank with a few entries.
    if (round % 3 == 0)
      for (auto &b : random.bytes)
        if (rng() % 4 != 0)
          b = 0xFF;
    GetCommData(random);
    EXPECT_TRUE(boxes.shown().empty());

    // The decoded values stay inside what their places hold.
    const DataFileType &d = data();
    EXPECT_LE(d.ChannelCount, 205);
    for (int i = 0; i < d.ChannelCount; ++i) {
      EXPECT_GE(st().ChannelList[i].CustomCtcss, 0);
      EXPECT_NE(st().ChannelList[i].Slot, kSlotHiddenChannel);
    }
    const Tone5Type &t = d.RadioSettings.Tone5Data;
    for (const auto &c : t.CallList)
      EXPECT_LE(c.DigitCount, 40);
    EXPECT_LE(t.PttIdBegin.DigitCount, 24);
    EXPECT_LE(t.PttIdEnd.DigitCount, 24);
    for (const auto &i : t.InfoCodes)
      EXPECT_LE(i.CodeLength, 12);
    const DtmfType &dt = d.RadioSettings.DtmfData;
    EXPECT_TRUE(dt.GroupCode == 255 || (dt.GroupCode >= 10 && dt.GroupCode <= 15));
    EXPECT_LE(dt.KillCode.Length, 14);
    for (const auto &m : dt.Codes)
      EXPECT_LE(m.Length, 24);

    // Re-encoding succeeds and writes nothing outside the fields of the entries.
    RadioImage sentinel;
    sentinel.bytes.fill(kSentinel);
    ASSERT_TRUE(SetCommData(sentinel)) << boxes.texts().join(", ").toStdString();
    for (int a = 0; a < kRadioImageSize; ++a) {
      if (!owned[a]) {
        ASSERT_EQ(sentinel.bytes[a], kSentinel) << std::hex << "written at 0x" << a;
      }
    }

    // Reading back what was written soon stops changing anything: texts lose
    // their trailing blanks and NULs once, and then image and records hold.
    RadioImage previous = encodeState();
    bool settled = false;
    for (int cycle = 0; cycle < 4 && !settled; ++cycle) {
      GetCommData(previous);
      const DataFileType records = data();
      const RadioImage next = encodeState();
      GetCommData(next);
      settled = next == previous && data() == records;
      previous = next;
    }
    EXPECT_TRUE(settled);
  }
}

} // namespace
} // namespace codectest
