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

#include <initializer_list>

namespace batchtest {

// Only these DTMF memories hold digits, and only these 2-Tone entries and
// 5-Tone call-list entries are in use.
inline void useSignalling(std::initializer_list<int> dtmfMemories,
                          std::initializer_list<int> twoToneEntries,
                          std::initializer_list<int> fiveToneEntries) {
  auto &settings = kt36::state().WorkingData.RadioSettings;
  for (auto &code : settings.DtmfData.Codes)
    code.Length = 0;
  for (const int memory : dtmfMemories)
    settings.DtmfData.Codes[static_cast<std::size_t>(memory)].Length = 3;
  for (auto &entry : settings.TwoToneData.Entries)
    entry.Empty = 1;
  for (const int entry : twoToneEntries)
    settings.TwoToneData.Entries[static_cast<std::size_t>(entry)].Empty = 0;
  for (auto &call : settings.Tone5Data.CallList)
    call.Empty = 1;
  for (const int call : fiveToneEntries)
    settings.Tone5Data.CallList[static_cast<std::size_t>(call)].Empty = 0;
}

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
