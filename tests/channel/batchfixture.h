#pragma once

// The batch editor's logic runs over the process-wide state and reads two
// language texts (no tone, custom tone). The fixture gives it a scratch
// program folder with a small language file, a chosen band plan, an empty
// channel list, a scripted message box and a counted grid redraw.

#include "core/freq.h"
#include "core/langtext.h"
#include "core/state.h"
#include "core/tables.h"
#include "core/uihooks.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "tests/testsupport.h"

#include <gtest/gtest.h>

namespace batchtest {

inline const QString kNoToneText = QStringLiteral("None");
inline const QString kCustomToneText = QStringLiteral("Custom Tone");

class BatchFixture : public ::testing::Test {
protected:
  void SetUp() override {
    kt36::resetProgramState();
    kt36::ui::clearHooks();
    kt36::platform::setProgramDirForTests(scratch.file(QStringLiteral("V100")));
    scratch.write(QStringLiteral("V100/language/english.ini"),
                  "[OTHER]\r\n4030=" + kCustomToneText.toUtf8() +
                      "\r\n4070=" + kNoToneText.toUtf8() + "\r\n");
    kt36::setLanguage(kt36::kLanguageEnglish);
    kt36::ui::hooks().reShowListByData = [this] { ++redraws; };
    useBandPlan(1);
  }
  void TearDown() override {
    kt36::ui::clearHooks();
    kt36::platform::setProgramDirForTests(QString());
    kt36::resetProgramState();
  }

public:
  static void useBandPlan(int index) {
    kt36::state().BandPlanIndex = static_cast<kt36::int16>(index);
    kt36::state().BandPlanText = kt36::BandPlanTextOf(index);
    ASSERT_TRUE(kt36::ParseBandPlan());
  }

protected:
  testsupport::ScratchDir scratch;
  kt36::platform::ScriptedMessageBox box;
  int redraws = 0;
};

} // namespace batchtest
