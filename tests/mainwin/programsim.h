#pragma once

// The main window over the radio simulator bound as COM60 in mysetup.ini,
// with its own link and the check of the radio's memory map, as the program
// builds them.

#include "core/channelvalues.h"
#include "link/radiomap.h"
#include "mainwin/dialoglauncher.h"
#include "mainwin/frmMain.h"
#include "mainwin/placement.h"
#include "mainwin/radiolink.h"
#include "tests/link/ops_sim.h"

#include <memory>
#include <optional>

namespace kt36::mainwin::testing {

class ProgramOverSim : public opstest::SimFixture {
protected:
  ~ProgramOverSim() override {
    setFieldFaultCheck({});
    window.reset();
    clearDialogOpeners();
    setPlacementStoreFileForTests(QString());
  }

  void startProgram(QStringList simArgs, const std::optional<RadioImage> &memory) {
    startSim(std::move(simArgs), memory);
    dropOperations(); // the window brings its own
    setPlacementStoreFileForTests(install.scratch.file(QStringLiteral("placement.ini")));
    clearDialogOpeners();
    installRadioMapCheck(); // as the program's start does
    window = std::make_unique<frmMain>();
    attachRadioLink(*window);
  }

  std::unique_ptr<frmMain> window;
};

} // namespace kt36::mainwin::testing
