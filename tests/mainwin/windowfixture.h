#pragma once

// A main window over an installed program folder in a scratch folder, with
// every message box, file dialog and dialog answered by test doubles. The
// data are the built-in ones: two memory channels, the six special channels,
// FM preset 0 and the FM VFO at 108.0 MHz.

#include "core/channels.h"
#include "core/channelvalues.h"
#include "core/datafiles.h"
#include "core/defaults.h"
#include "core/langtext.h"
#include "core/messages.h"
#include "core/state.h"
#include "core/uihooks.h"
#include "core/version.h"
#include "link/radiomap.h"
#include "mainwin/dialoglauncher.h"
#include "mainwin/frmMain.h"
#include "mainwin/placement.h"
#include "platform/dropdownlist.h"
#include "platform/filedialog.h"
#include "platform/keyedstatusbar.h"
#include "platform/keyedtoolbar.h"
#include "platform/keyedtree.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/qtgrid.h"
#include "platform/textbox.h"
#include "tests/testsupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace kt36::mainwin::testing {

class WindowFixture : public ::testing::Test {
protected:
  void SetUp() override {
    resetProgramState();
    QDir().mkpath(dir.file(QStringLiteral("V100/language")));
    platform::setProgramDirForTests(dir.file(QStringLiteral("V100")));
    platform::setProgramDirWritableForTests(true);
    const QString resources = QStringLiteral(KT36_SOURCE_DIR "/resources/");
    for (const char *name : {"english.ini", "chinese.ini"})
      QFile::copy(resources + "language/" + name,
                  dir.file(QStringLiteral("V100/language/")) + name);
    QFile::copy(resources + "Version.ini", dir.file(QStringLiteral("Version.ini")));
    resetVersionTables();
    ASSERT_TRUE(ReadVersionIni());
    setLanguage(kLanguageEnglish);
    InitMessageTables();
    InitButtonCaptions();
    setPlacementStoreFileForTests(dir.file(QStringLiteral("placement.ini")));
    clearDialogOpeners();
    for (int i = 0; i < kDialogIdCount; ++i) {
      const auto id = static_cast<DialogId>(i);
      setDialogOpener(id, [this, id](QWidget *owner) { opened.push_back({id, owner}); });
    }
    SetAllDefaults();
    SetFmDefaults();
    CreateDefaultChannels();
    SaveDataSnapshot();
    // An open names what the check of the radio's memory map finds, as in
    // the program.
    installRadioMapCheck();
  }

  void TearDown() override {
    setFieldFaultCheck({});
    w.reset();
    setRadioBusyForTests(std::nullopt);
    ui::clearHooks();
    clearDialogOpeners();
    setPlacementStoreFileForTests(QString());
    platform::setProgramDirWritableForTests(std::nullopt);
    platform::setProgramDirForTests(QString());
    resetVersionTables();
  }

  frmMain &load() {
    w = std::make_unique<frmMain>();
    return *w;
  }

  // Shows the loaded window at a size and makes it active: focus, the lists'
  // popups and scrolling need a shown, active window.
  void showActive(int width, int height) {
    w->resize(width, height);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  }

  platform::FlexGrid &channels() { return *w->MSFlexGrid1[frmMain::kChannelGrid]; }
  platform::FlexGrid &fm() { return *w->MSFlexGrid1[frmMain::kFmGrid]; }
  ChannelRecord &channelOf(int slot) {
    return state().ChannelList[static_cast<std::size_t>(FindChannelIndex(slot))];
  }

  struct Opened {
    DialogId id;
    QWidget *owner;
  };

  testsupport::ScratchDir dir;
  platform::ScriptedMessageBox boxes;
  platform::ScriptedFileDialog fileDialog;
  std::vector<Opened> opened;
  std::unique_ptr<frmMain> w;
};

// Works the modal dialog of type Form once it is up (a command opens it with
// exec(), which returns only when the dialog has closed).
template <class Form> void whenShown(std::function<void(Form &)> work, bool *seen) {
  auto *poll = new QTimer;
  poll->setInterval(5);
  QObject::connect(poll, &QTimer::timeout, [poll, work, seen] {
    auto *form = qobject_cast<Form *>(QApplication::activeModalWidget());
    if (!form)
      return;
    poll->stop();
    poll->deleteLater();
    *seen = true;
    work(*form);
  });
  poll->start();
}

// Where a click on a grid's cell lands: its centre in the grid's viewport,
// once the cell is scrolled into view.
inline QPoint cellCentre(platform::FlexGrid &grid, int row, int col) {
  grid.showCell(row, col);
  return grid.viewport()->mapFrom(&grid, grid.cellRect(row, col).center());
}

inline void clickCell(platform::FlexGrid &grid, int row, int col) {
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, row, col));
}

// A double click on a cell as the system delivers it.
inline void doubleClickCell(platform::FlexGrid &grid, int row, int col) {
  const QPoint p = cellCentre(grid, row, col);
  QWidget *v = grid.viewport();
  QTest::mousePress(v, Qt::LeftButton, {}, p);
  QTest::mouseRelease(v, Qt::LeftButton, {}, p);
  QTest::mousePress(v, Qt::LeftButton, {}, p);
  QTest::mouseDClick(v, Qt::LeftButton, {}, p);
  QTest::mouseRelease(v, Qt::LeftButton, {}, p);
}

// The five channel references of the settings, in the order they are
// repaired: ChannelA, ChannelB, the emergency channel and the two priority
// channels.
inline std::vector<int> channelReferences() {
  const RadioSettingsType &r = state().WorkingData.RadioSettings;
  return {r.OptionData.ChannelA, r.OptionData.ChannelB, r.AlertData.EmergencyChannel,
          r.ScanData.PriorityChannel1, r.ScanData.PriorityChannel2};
}

// The cells the grid-editing tests type into: the name of default channel
// "1" and the frequency of FM preset 5, which is not in use.
inline constexpr int kEditedSlot = 2;
inline constexpr int kNameColumn = 3;
inline constexpr int kEditedFmRow = 6;

inline FmChannelRecord &preset(int index) {
  return state().WorkingData.FmChannels[static_cast<std::size_t>(index)];
}

// The same with the window loaded at once, for the tests that edit its grids.
class GridEditTest : public WindowFixture {
protected:
  void SetUp() override {
    WindowFixture::SetUp();
    if (!HasFatalFailure())
      load();
  }
};

} // namespace kt36::mainwin::testing
