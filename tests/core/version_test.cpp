/*
 * Checks the version strings, the reading of Version.ini into pairs of program and firmware
 * versions, and the switch to the program that serves a given firmware. The switch tests write the
 * file and read it before they call SwitchToVersion, because the lookup works on the pairs loaded
 * last. Those pairs, the working data and the hooks outlive a single test, so a test that sets a
 * hook clears it at its end.
 */
#include "core/version.h"

#include "core/state.h"
#include "platform/launcher.h"
#include "tests/core/installfolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>

using installtest::InstallFolder;

TEST(VersionTexts, ParentFolder) {
  // Both kinds of separator count. A path with no separator, or with only a leading one, has no
  // parent to give and comes back unchanged.
  struct Case {
    QString path, parent;
  } cases[] = {
      {"C:\\Tools\\Radio", "C:\\Tools"},
      {"/opt/kt36/V100", "/opt/kt36"},
      {"plain", "plain"},
      {"\\top", "\\top"},
      {"/top", "/top"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ParentFolder(c.path), c.parent) << c.path.toStdString();
}

TEST(VersionTexts, IsVersionText) {
  // Trailing NULs and blanks are ignored, but a leading NUL is not. What remains must be a capital
  // "V" and three more characters that read as a number, so "V1.0" passes and "VABC" does not.
  struct Case {
    QString text;
    bool valid;
  } cases[] = {
      {"V100", true},   {QStringLiteral("V100") + QChar(0), true},
      {"V100  ", true}, {"V1.0", true},
      {"v100", false},  {"V10", false},
      {"V1000", false}, {"VABC", false},
      {"", false},      {QChar(0) + QStringLiteral("V100"), false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(IsVersionText(c.text), c.valid) << c.text.toStdString();
}

TEST(VersionTexts, ModelNames) {
  EXPECT_EQ(ModelDisplayName(QStringLiteral("KT-36") + QChar(0) + "   "), "KT-36");
  EXPECT_EQ(ModelInternalName("KT-36"), "KT-36");
  EXPECT_EQ(ShownVersionText("V102"), "V1.02");
}

TEST(VersionIni, PairsAsListed) {
  InstallFolder install;
  // A Firm entry holds the program version in its first four characters and the firmware version
  // in its last four, so a separator between them makes no difference.
  install.scratch.write("Version.ini", "[Version]\nCurrentVersion=V100\nSoftVersionCount=2\n"
                                       "FirmVersionCount=3\n[Soft]\nVersion0=V100\nVersion1=V101\n"
                                       "[Firm]\nFirm0=V100V102\nFirm1=V101,V103\nFirm2=V1\n");
  ASSERT_TRUE(ReadVersionIni());
  const VersionTables &t = versionTables();
  EXPECT_EQ(t.CurrentVersion, "V100");
  EXPECT_EQ(t.SoftVersionList, (QStringList{"V100", "V101"}));
  EXPECT_TRUE(IsKnownVersionPair("V100", "V102"));
  EXPECT_TRUE(IsKnownVersionPair("V101", "V103"));
  EXPECT_FALSE(IsKnownVersionPair("V100", "V100"));
  // The list is flat, two strings per Firm entry, so mid(4) skips the first two entries. "V1" is
  // shorter than four characters and serves as both halves.
  EXPECT_EQ(t.VersionPairList.mid(4), (QStringList{"V1", "V1"})); // short: matches no version
  EXPECT_EQ(SoftForFirm("V102"), "V100");
  EXPECT_EQ(SoftForFirm("V103"), "V101");
  // The lookup goes from firmware to program only; V100 appears just on the program side.
  EXPECT_EQ(SoftForFirm("V100"), "");
  EXPECT_EQ(state().WorkingData.Version.text(), std::string("V100"));
}

TEST(VersionIni, BrokenFileStopsTheStart) {
  struct Case {
    const char *name;
    const char *content; // nullptr: no file
  } cases[] = {
      {"missing", nullptr},
      {"no soft count", "[Version]\nFirmVersionCount=1\n"},
      {"firm count not a number", "[Version]\nSoftVersionCount=1\nFirmVersionCount=one\n"},
      {"count below one", "[Version]\nSoftVersionCount=1\nFirmVersionCount=0\n"},
      {"count with a huge exponent",
       "[Version]\nSoftVersionCount=1e11111111111111111112\nFirmVersionCount=1\n"},
  };
  for (const Case &c : cases) {
    InstallFolder install;
    // Clears the way for the "missing" case, whatever the folder was set up with.
    QFile::remove(install.scratch.file("Version.ini"));
    if (c.content)
      install.scratch.write("Version.ini", c.content);
    QString error;
    EXPECT_FALSE(ReadVersionIni(&error)) << c.name;
    EXPECT_TRUE(error.contains("Version.ini")) << c.name;
  }
}

TEST(VersionSwitch, MessageAndStart) {
  InstallFolder install;
  install.scratch.write("Version.ini", "[Version]\nSoftVersionCount=1\nFirmVersionCount=1\n"
                                       "[Firm]\nFirm0=V100V102\n");
  ASSERT_TRUE(ReadVersionIni());
  EXPECT_EQ(VersionMismatchText("V100", "V102", kVersionOfRadio),
            "The version does not match this program. Start the program version that serves "
            "it?\r\nRadio firmware version: V1.02\r\nProgram version: V1.00");

  // Fresh data hold no edits, so no answer about saving has to be scripted here.
  MakeNewData();
  platform::RecordingLauncher launcher;
  int portsClosed = 0;
  setCloseSerialPortHook([&] { ++portsClosed; });

  // V105 is in no loaded pair, so the call reports that and starts nothing.
  EXPECT_FALSE(SwitchToVersion("V105"));
  EXPECT_EQ(install.box.texts(),
            QStringList{"No program version that serves this version is installed."});
  EXPECT_TRUE(launcher.started.empty());

  EXPECT_TRUE(SwitchToVersion("V102"));
  ASSERT_EQ(launcher.started.size(), 1u);
  // Firmware V102 maps to program V100: the folder is named after the program version, and the
  // file name is that of the running executable.
  EXPECT_EQ(launcher.started[0], install.scratch.file("V100/") +
                                     QFileInfo(QCoreApplication::applicationFilePath()).fileName());
  EXPECT_TRUE(launcher.ended);
  EXPECT_EQ(portsClosed, 1);
  // The hook refers to the local portsClosed and must not outlive it.
  setCloseSerialPortHook({});
}

TEST(VersionSwitch, UntitledChangedDataUseTheSaveCommand) {
  InstallFolder install;
  install.scratch.write("Version.ini", "[Version]\nSoftVersionCount=1\nFirmVersionCount=1\n"
                                       "[Firm]\nFirm0=V101V102\n");
  ASSERT_TRUE(ReadVersionIni());
  platform::RecordingLauncher launcher;
  MakeNewData();
  // The edit makes the data differ from the last snapshot, which is what brings up the save
  // question.
  state().WorkingData.OptPf1Key = 3;

  // Without the main window's Save, untitled data cannot be saved: no switch.
  install.box.answer(platform::MsgResult::Yes);
  EXPECT_FALSE(SwitchToVersion("V102"));
  EXPECT_TRUE(launcher.started.empty());

  // The Save command that leaves the data changed (its dialog cancelled) keeps
  // the program running; one that saves lets it switch.
  bool saveWorks = false;
  int saves = 0;
  // Taking the snapshot is what makes the data count as saved; a hook that merely returns leaves
  // them changed, and the switch is refused.
  setSaveCommandHook([&] {
    ++saves;
    if (saveWorks)
      SaveDataSnapshot();
  });
  install.box.answer(platform::MsgResult::Yes);
  EXPECT_FALSE(SwitchToVersion("V102"));
  saveWorks = true;
  install.box.answer(platform::MsgResult::Yes);
  EXPECT_TRUE(SwitchToVersion("V102"));
  EXPECT_EQ(saves, 2);
  EXPECT_EQ(launcher.started.size(), 1u);

  // No gives the data up.
  state().WorkingData.OptPf1Key = 4;
  // The new edit is needed because the successful save above left nothing unsaved. The save hook
  // does not run for this answer, so saves stays at 2.
  install.box.answer(platform::MsgResult::No);
  EXPECT_TRUE(SwitchToVersion("V102"));
  EXPECT_EQ(saves, 2);
  // The hook holds references to saves and saveWorks, which end with this test.
  setSaveCommandHook({});
}
