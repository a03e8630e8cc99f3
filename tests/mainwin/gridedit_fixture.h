#pragma once

// The main window loaded offscreen on the built-in data (two memory channels,
// the six special channels, FM presets 0 and the FM VFO at 108.0 MHz), with
// message boxes answered by a script, for the tests that edit its grids.

#include "core/channels.h"
#include "core/datafiles.h"
#include "core/defaults.h"
#include "core/langtext.h"
#include "core/messages.h"
#include "core/state.h"
#include "core/uihooks.h"
#include "core/version.h"
#include "mainwin/frmMain.h"
#include "mainwin/placement.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/qtgrid.h"
#include "tests/testsupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <memory>

namespace kt36::mainwin::testing {

class GridEditTest : public ::testing::Test {
protected:
  void SetUp() override {
    resetProgramState();
    QDir().mkpath(dir.file(QStringLiteral("V100/language")));
    platform::setProgramDirForTests(dir.file(QStringLiteral("V100")));
    const QString resources = QStringLiteral(KT36_SOURCE_DIR "/resources/");
    QFile::copy(resources + "language/english.ini",
                dir.file(QStringLiteral("V100/language/english.ini")));
    QFile::copy(resources + "Version.ini", dir.file(QStringLiteral("Version.ini")));
    resetVersionTables();
    ASSERT_TRUE(ReadVersionIni());
    setLanguage(kLanguageEnglish);
    InitMessageTables();
    setPlacementStoreFileForTests(dir.file(QStringLiteral("placement.ini")));
    SetAllDefaults();
    SetFmDefaults();
    CreateDefaultChannels();
    SaveDataSnapshot();
    w = std::make_unique<frmMain>();
  }

  void TearDown() override {
    w.reset();
    ui::clearHooks();
    setPlacementStoreFileForTests(QString());
    platform::setProgramDirForTests(QString());
    resetVersionTables();
  }

  platform::FlexGrid &channels() { return *w->MSFlexGrid1[frmMain::kChannelGrid]; }
  platform::FlexGrid &fm() { return *w->MSFlexGrid1[frmMain::kFmGrid]; }
  ChannelRecord &channelOf(int slot) {
    return state().ChannelList[static_cast<std::size_t>(FindChannelIndex(slot))];
  }

  testsupport::ScratchDir dir;
  platform::ScriptedMessageBox boxes;
  std::unique_ptr<frmMain> w;
};

} // namespace kt36::mainwin::testing
