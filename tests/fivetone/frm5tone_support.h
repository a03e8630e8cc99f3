#pragma once

// The 5-Tone dialog over an installed program folder with the shipped
// language files (English), the default data with own ID "12345", scripted
// message boxes, and helpers to set call-list entries and to work the dialog
// as the user does.

#include "core/defaults.h"
#include "core/state.h"
#include "fivetone/Frm5Tone.h"
#include "fivetone/tone5data.h"
#include "tests/core/installfolder.h"
#include "tests/fivetone/fivetone_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include <cstring>
#include <memory>
#include <string>

namespace frm5tonetest {

using fivetonetest::str;

class Frm5ToneTest : public ::testing::Test {
protected:
  void SetUp() override {
    kt36::SetAllDefaults();
    data().OwnId.assign("12345");
    data().OwnIdLength = 5;
  }
  void TearDown() override { form.reset(); }

  kt36::Tone5Type &data() { return kt36::state().WorkingData.RadioSettings.Tone5Data; }
  kt36::Tone5Type &edit() { return kt36::Tone5Edit(); }
  kt36::Tone5CodeType &entry(int k) { return data().CallList[static_cast<std::size_t>(k)]; }
  // An entry in use holding a stored code (its digit count the code's length
  // unless given).
  void setEntry(int k, const char *code, int count = -1) {
    kt36::Tone5CodeType &e = entry(k);
    e.Empty = 0;
    e.Digits.assign(code);
    e.DigitCount = static_cast<kt36::byte>(count >= 0 ? count : static_cast<int>(strlen(code)));
  }
  static QString code(const kt36::Tone5CodeType &e) { return e.Digits.asciiText(); }

  // Loads the dialog, as printing does (nothing shown).
  kt36::Frm5Tone &load() {
    form = std::make_unique<kt36::Frm5Tone>();
    return *form;
  }
  // Loads it and shows it active: keys, focus and the grid editors need that.
  kt36::Frm5Tone &open() {
    load();
    form->show();
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    return *form;
  }
  QString cell(int row, int col) const { return form->MSHFlexGrid1->TextMatrix(row, col); }
  // A mouse click on a cell of the call list, scrolled into view first.
  void clickCell(int row, int col) {
    kt36::platform::FlexGrid *grid = form->MSHFlexGrid1;
    grid->showCell(row, col);
    const QPoint at = grid->viewport()->mapFrom(grid, grid->cellRect(row, col).center());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
  }
  // Lets queued steps (Enter as Tab) run.
  static void settle() { QCoreApplication::processEvents(); }

  installtest::InstallFolder install{false};
  std::unique_ptr<kt36::Frm5Tone> form;
};

} // namespace frm5tonetest
