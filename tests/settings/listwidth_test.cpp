// The signalling and scan dialogs show the chosen item of every list whole,
// in English and in Chinese: no item is wider than its list's text field.

#include "core/channels.h"
#include "core/defaults.h"
#include "core/langtext.h"
#include "core/state.h"
#include "settings/Frm2Tone.h"
#include "settings/FrmAlert.h"
#include "settings/FrmDTMF.h"
#include "settings/FrmScan.h"
#include "settings/alertlogic.h"
#include "tests/core/installfolder.h"
#include "tests/testsupport.h"

#include <gtest/gtest.h>

#include <QStackedWidget>

#include <functional>
#include <memory>

namespace {

// Shown on its form: neither it nor a frame around it is hidden. A tab page
// in the back counts as shown.
bool shownOn(const QWidget *widget, const QWidget *form) {
  for (const QWidget *w = widget; w && w != form; w = w->parentWidget())
    if (w->isHidden() && !qobject_cast<const QStackedWidget *>(w->parentWidget()))
      return false;
  return true;
}

// Items of the lists shown on the form that do not fit their list's text field.
QStringList itemsCutOff(const QWidget &form) {
  QStringList cut;
  for (const auto *list : form.findChildren<platform::DropDownList *>()) {
    if (!shownOn(list, &form))
      continue;
    const int room = testsupport::comboTextRoom(list);
    for (int i = 0; i < list->ListCount(); ++i)
      if (list->fontMetrics().horizontalAdvance(list->List(i)) > room)
        cut << list->objectName() + QStringLiteral(": ") + list->List(i);
  }
  return cut;
}

struct DialogCase {
  const char *name;
  std::function<std::unique_ptr<QWidget>()> open;
};

class SettingsListWidthTest : public ::testing::TestWithParam<DialogCase> {
protected:
  void SetUp() override {
    SetAllDefaults();
    // Channels shown as 1, 9 and 199; every revert item and a DTMF alarm
    // code offered.
    for (int slot : {2, 10, 200, kSlotVFO1})
      NewChannelAt(slot, QStringLiteral("430.000"));
    RadioSettingsType &r = state().WorkingData.RadioSettings;
    r.ScanData.ScanMode = 1;
    r.ScanData.PriorityMode = 3;
    r.DtmfData.Codes[1].Digits.assign("123");
    r.DtmfData.Codes[1].Length = 3;
    alertByte(r.AlertData, 1) = 1;
  }
  installtest::InstallFolder install;
};

TEST_P(SettingsListWidthTest, EveryShownListShowsEachOfItsItemsWhole) {
  for (const int language : {kLanguageEnglish, kLanguageChinese}) {
    setLanguage(language);
    const std::unique_ptr<QWidget> form = GetParam().open();
    EXPECT_EQ(itemsCutOff(*form).join(QStringLiteral(" | ")).toStdString(), "")
        << "language " << language;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, SettingsListWidthTest,
    ::testing::Values(DialogCase{"DTMF", [] { return std::make_unique<FrmDTMF>(); }},
                      DialogCase{"Alarm", [] { return std::make_unique<FrmAlert>(); }},
                      DialogCase{"TwoTone", [] { return std::make_unique<Frm2Tone>(); }},
                      DialogCase{"Scan", [] { return std::make_unique<FrmScan>(); }}),
    [](const ::testing::TestParamInfo<DialogCase> &info) { return std::string(info.param.name); });

} // namespace
