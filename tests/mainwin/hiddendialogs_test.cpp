// The 2-Tone and scan dialogs behind the main window's hidden commands: the
// commands open them though nothing shows them, tools/dialogrun takes a file
// through them unchanged, and the 2-Tone edits reach a saved file and the
// radio image.

#include "link/commdata.h"
#include "settings/Frm2Tone.h"
#include "settings/FrmScan.h"
#include "tests/mainwin/windowfixture.h"

#include <QApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

#include <functional>

namespace kt36::mainwin::testing {
namespace {

using H = TwoToneHeaderType;
using E = TwoToneEntryType;

// Hands out a reference into the program state, so what a test writes here is what the dialogs,
// the save and the radio image work from.
TwoToneType &twoTone() {
  return state().WorkingData.RadioSettings.TwoToneData;
}
ScanType &scan() {
  return state().WorkingData.RadioSettings.ScanData;
}

// Data the two dialogs keep as they are: values their lists offer, decode
// tones and dividers as OK computes them, encode entries in use and free.
void useValidTwoToneAndScanData() {
  H &h = twoTone().Header;
  // Two-byte values stand high byte first in the first twelve bytes: 12, 145 is 3217, a tone of
  // 321.7 Hz in tenths. Its divider 58, 72 is 14920, which is 4,800,000 / 321.7 with the fraction
  // dropped; 36, 65 (928.1 Hz) gives 20, 51 = 5171 likewise. From 145, 12 on, the same tones are
  // repeated low byte first. A tone changed here needs its divider and its repeat changed with it,
  // or OK would no longer leave the bytes alone.
  h.Bytes = {12,  145, 36, 65, 0,   58, 72,  20, 51, 30, 1,  1,
             145, 12,  65, 36, 121, 24, 214, 79, 5,  7,  10, 3};
  for (E &e : twoTone().Entries) {
    // Cleared first so that no bytes of an earlier entry remain; the flag is 1 for a free entry
    // and 0 for one in use.
    e = E{};
    e.Empty = 1;
    e.Name.assign("");
  }
  E &fire = twoTone().Entries[0];
  fire.Empty = 0;
  // Dividers come first, then the tones in tenths of a hertz: 39, 16 is 10000 (1000.0 Hz) and
  // 6,000,000 / 10000 = 600 is 2, 88; 58, 152 is 15000 and gives 400, which is 1, 144.
  fire.Bytes = {2, 88, 1, 144, 39, 16, 58, 152};
  fire.Name.assign("FIRE");
  E &lone = twoTone().Entries[17];
  lone.Empty = 0;
  // An entry with a single tone: 12, 145 is 3217 and 6,000,000 / 3217 = 1865 is 7, 73. The absent
  // tone has zero for both its divider and its value.
  lone.Bytes = {7, 73, 0, 0, 12, 145, 0, 0};
  lone.Name.assign("ONE");

  ScanType &s = scan();
  s.ScanMode = 1;
  s.PriorityMode = 3;
  s.RevertChannel = 6;
  s.LookBackTimeA = 12;
  s.LookBackTimeB = 0;
  s.RxResumeDelay = 49;
  s.TxResumeDelay = 3;
  s.ScanKind = 3;
  s.EntryBeep = 1;
  s.WaitTime = 255;
  // The two spares carry different bit patterns, so a dialog that dropped, cleared or swapped them
  // would change the saved file.
  s.ScanSpareA = 0x33;
  s.PriorityChannel1 = 1;
  s.ScanSpareB = 0xCC;
  s.PriorityChannel2 = 2;
}

using testsupport::readFile;

// Stops at the end of the data, so a file that is too short gives a shorter list and a failed
// comparison, not a read past the end. The cast keeps bytes above 127 positive where char is
// signed: 192 would otherwise come out as -64.
std::vector<int> bytesAt(const QByteArray &bytes, int start, int count) {
  std::vector<int> out;
  for (int i = start; i < start + count && i < bytes.size(); ++i)
    out.push_back(static_cast<unsigned char>(bytes[i]));
  return out;
}
// Takes the range as given, without the end check of the other overload: start + count must lie
// within the image.
std::vector<int> bytesAt(const RadioImage &image, int start, int count) {
  return {image.bytes.begin() + start, image.bytes.begin() + start + count};
}

class HiddenDialogsTest : public WindowFixture {
protected:
  void SetUp() override {
    WindowFixture::SetUp();
    RegisterProgramDialogs(); // the real dialogs in place of the recorders
  }
};

} // namespace

TEST_F(HiddenDialogsTest, TheHiddenCommandsOpenTheDialogsThatNothingShows) {
  frmMain &win = load();
  EXPECT_FALSE(win.MnuView2Tone->isVisible());
  EXPECT_FALSE(win.MnuViewScan->isVisible());
  EXPECT_FALSE(win.tvTreeView->hasNode(QStringLiteral("N6")));
  EXPECT_FALSE(win.tvTreeView->hasNode(QStringLiteral("N10")));

  bool twoToneSeen = false;
  // The handler is set up before the command is triggered, since it has to press Cancel while the
  // dialog is up. The flag is what fails the test if no dialog appears, because nothing inside the
  // handler would run then.
  whenShown<Frm2Tone>([](Frm2Tone &form) { form.CommandCancel->click(); }, &twoToneSeen);
  win.MnuView2Tone->trigger();
  EXPECT_TRUE(twoToneSeen);

  bool scanSeen = false;
  whenShown<FrmScan>(
      [](FrmScan &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Scan Setting"));
        form.CommandCancel->click();
      },
      &scanSeen);
  win.MnuViewScan->trigger();
  EXPECT_TRUE(scanSeen);

  // Still hidden afterwards, and the tree unchanged.
  EXPECT_FALSE(win.MnuView2Tone->isVisible());
  EXPECT_FALSE(win.MnuViewScan->isVisible());
  EXPECT_FALSE(win.tvTreeView->hasNode(QStringLiteral("N6")));
}

TEST_F(HiddenDialogsTest, TwoToneEditsReachTheSavedFileAndTheRadioImage) {
  useValidTwoToneAndScanData();
  ChannelRecord &signalling = channelOf(2);
  signalling.OptSignal = 2;
  signalling.TwoToneIndex = 17; // emptied below
  frmMain &win = load();

  bool seen = false;
  whenShown<Frm2Tone>(
      [](Frm2Tone &form) {
        form.Combo2[Frm2Tone::cboDecodeFormat]->setListIndex(13); // Long B
        form.Text2[Frm2Tone::txtToneB]->setText(QStringLiteral("1000"));
        platform::FlexGrid *grid = form.MSHFlexGrid1;
        // Row 0 is not an entry, so entry k is in row k + 1. The cell has to be chosen before the
        // text is set, as the edit goes to the current cell.
        grid->setCurrentCell(6, 1); // entry 5
        form.Text1->setText(QStringLiteral("700"));
        grid->setCurrentCell(6, 3);
        form.Text3->setText(QStringLiteral("TEST"));
        grid->setCurrentCell(18, 1); // entry 17
        form.Text1->setText(QString());
        form.CommandOK->click();
      },
      &seen);
  win.MnuView2Tone->trigger();
  ASSERT_TRUE(seen);
  EXPECT_EQ(channelOf(2).TwoToneIndex, 0) << "the reference to the emptied entry is repaired";

  // The data file: the 2-Tone block at 529, entry k at 24 + 17 k.
  const QString path = dir.file(QStringLiteral("edited.dat"));
  ASSERT_TRUE(SaveDataFileAs(path));
  const QByteArray file = readFile(path);
  const int block = 529;
  // 39, 16 is 10000, the 1000.0 Hz typed as tone B, which has moved into the first tone's place;
  // the second is zero. 13 is the list index of the format, and 18, 192 is the divider 4800 =
  // 4,800,000 / 1000.
  EXPECT_EQ(bytesAt(file, block, 9), (std::vector<int>{39, 16, 0, 0, 13, 18, 192, 0, 0}));
  EXPECT_EQ(bytesAt(file, block + 14, 2), (std::vector<int>{16, 39})) << "tone B, low byte first";
  const int entry5 = block + 24 + 17 * 5;
  // The flag 0 marks the entry as in use. 27, 88 is 7000 (700.0 Hz) and 3, 89 is 857, from
  // 6,000,000 / 7000 with the fraction dropped. The name starts at byte 10 and is padded with
  // spaces to seven characters.
  EXPECT_EQ(bytesAt(file, entry5, 17),
            (std::vector<int>{0, 0, 3, 89, 0, 0, 27, 88, 0, 0, 'T', 'E', 'S', 'T', ' ', ' ', ' '}));
  const int entry17 = block + 24 + 17 * 17;
  EXPECT_EQ(bytesAt(file, entry17, 10), (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

  // The radio image: header pairs reversed, entry 5 in use in the bitmap.
  RadioImage image;
  InitRadioImage(image); // as a write does
  ASSERT_TRUE(SetCommData(image));
  EXPECT_EQ(bytesAt(image, 0x0300, 8), (std::vector<int>{16, 39, 0, 0, 192, 18, 0, 0}));
  EXPECT_EQ(image.bytes[0x030F], 13);
  EXPECT_EQ(bytesAt(image, 0x0312, 2), (std::vector<int>{39, 16}));
  // One bit for each entry, cleared when it is in use: entry 5 is bit 5 (0x20) of the first byte.
  // Entry 17 falls to bit 1 of the third byte, 0x0382.
  EXPECT_EQ(image.bytes[0x0380], 0xFF & ~0x01 & ~0x20) << "entries 0 and 5 in use";
  EXPECT_EQ(image.bytes[0x0382], 0xFF) << "entry 17 free";
  // Entries take 16 bytes here against 17 in the file, as the flag is not among them. Each group
  // of four is reversed as a whole, so 0, 0, 3, 89 becomes 89, 3, 0, 0.
  EXPECT_EQ(bytesAt(image, 0x0B00 + 16 * 5, 16),
            (std::vector<int>{89, 3, 0, 0, 88, 27, 0, 0, 'T', 'E', 'S', 'T', ' ', ' ', ' ', 0}));
}

// ---- tools/dialogrun ----------------------------------------------------------------

TEST_F(HiddenDialogsTest, DialogrunTakesAFileThroughEachDialogByteForByte) {
  // Only data that OK would compute again to the same bytes can come through unchanged, hence the
  // matching tones and dividers.
  useValidTwoToneAndScanData();
  const QString in = dir.file(QStringLiteral("in.dat"));
  ASSERT_TRUE(SaveDataFileAs(in));

  for (const char *dialog : {"Frm2Tone", "FrmScan"}) {
    for (const char *language : {"en", "zh"}) {
      SCOPED_TRACE(::testing::Message() << dialog << " " << language);
      const QString out = dir.file(QStringLiteral("out_%1_%2.dat").arg(dialog, language));
      QProcess tool;
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      // The tool is a separate process with its own Qt application, so it has to be told by its
      // environment to run without a display, and that before it starts.
      env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
      tool.setProcessEnvironment(env);
      tool.start(QStringLiteral(KT36_BINARY_DIR "/tools/dialogrun/dialogrun"),
                 {QStringLiteral("--lang"), QString::fromLatin1(language),
                  QStringLiteral("--accept"), in, out, QString::fromLatin1(dialog)});
      ASSERT_TRUE(tool.waitForFinished(testsupport::programWaitMs()));
      ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
      EXPECT_EQ(readFile(out), readFile(in));
      QString fre = out;
      fre.replace(QStringLiteral(".dat"), QStringLiteral(".fre"));
      // Saving in.dat also wrote in.fre beside it; the tool must reproduce that companion file as
      // well.
      EXPECT_EQ(readFile(fre), readFile(dir.file(QStringLiteral("in.fre"))));
    }
  }
}

} // namespace kt36::mainwin::testing
